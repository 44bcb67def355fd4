#include "Align.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

constexpr char alignProperty[] = "kitAlign";
constexpr char dockerName[] = "kitDocker";

// Keeps the docked controls of one container in place. A child of the container, so it goes
// with it.
class Docker : public QObject
{
public:
    explicit Docker(QWidget &container) : QObject(&container), m_container(container)
    {
        setObjectName(QString::fromLatin1(dockerName));
        container.installEventFilter(this);
    }

    static Docker *of(const QWidget &container)
    {
        return container.findChild<Docker *>(QString::fromLatin1(dockerName),
                                             Qt::FindDirectChildrenOnly);
    }

    void dock(QWidget &control)
    {
        if (!m_controls.contains(&control)) {
            m_controls.append(&control);
            control.installEventFilter(this);
        }
        layOut();
    }

    void undock(QWidget &control)
    {
        m_controls.removeAll(&control);
        control.removeEventFilter(this);
    }

    void layOut()
    {
        if (m_busy)
            return;
        m_busy = true;
        m_controls.removeAll(nullptr);
        QRect room = m_container.contentsRect();
        for (const QPointer<QWidget> &control : std::as_const(m_controls)) {
            if (!control || control->isHidden())
                continue;
            switch (align(*control)) {
            case vbAlignTop: {
                const int height = heightFor(*control, room.width());
                control->setGeometry(room.left(), room.top(), room.width(), height);
                room.setTop(room.top() + height);
                break;
            }
            case vbAlignBottom: {
                const int height = heightFor(*control, room.width());
                control->setGeometry(room.left(), room.bottom() + 1 - height, room.width(), height);
                room.setBottom(room.bottom() - height);
                break;
            }
            case vbAlignLeft: {
                const int width = std::max(0, control->width());
                control->setGeometry(room.left(), room.top(), width, std::max(0, room.height()));
                room.setLeft(room.left() + width);
                break;
            }
            case vbAlignRight: {
                const int width = std::max(0, control->width());
                control->setGeometry(room.right() + 1 - width, room.top(), width,
                                     std::max(0, room.height()));
                room.setRight(room.right() - width);
                break;
            }
            default:
                break;
            }
        }
        m_busy = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::LayoutRequest:
            if (watched == &m_container || !m_busy)
                layOut();
            break;
        case QEvent::ParentChange:
            if (watched != &m_container) {
                auto *control = static_cast<QWidget *>(watched);
                if (control->parentWidget() != &m_container)
                    undock(*control);
                layOut();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static int heightFor(const QWidget &control, int width)
    {
        int height = control.hasHeightForWidth() ? control.heightForWidth(width) : -1;
        if (height < 0)
            height = control.height();
        return std::max(0, height);
    }

    QWidget &m_container;
    QList<QPointer<QWidget>> m_controls;
    bool m_busy = false;
};

} // namespace

void setAlign(QWidget &control, int align)
{
    if (align < vbAlignNone || align > vbAlignRight)
        return;
    QWidget *container = control.parentWidget();
    if (!container)
        return;
    control.setProperty(alignProperty, align);
    Docker *docker = Docker::of(*container);
    if (align == vbAlignNone) {
        if (docker) {
            docker->undock(control);
            docker->layOut();
        }
        return;
    }
    if (!docker)
        docker = new Docker(*container); // a child of the container, gone with it
    docker->dock(control);
}

int align(const QWidget &control)
{
    return control.property(alignProperty).toInt();
}

void realign(QWidget &container)
{
    if (Docker *docker = Docker::of(container))
        docker->layOut();
}

} // namespace forms
