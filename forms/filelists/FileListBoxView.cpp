#include "FileListBoxView.h"

#include "Keys.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace forms::detail {

ListBoxView::ListBoxView(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // The runtime's MouseMove comes without a button held too.
    viewport()->setMouseTracking(true);
    connect(this, &QListWidget::currentRowChanged, this, [this] { m_changed = true; });
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { m_changed = true; });
}

void ListBoxView::setHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
}

void ListBoxView::reportMouse(QEvent::Type type, int button, const QMouseEvent &event)
{
    if (!m_handlers.mouse)
        return;
    const QWidget *box = parentWidget() ? parentWidget() : this;
    const QPointF at = event.position() + QPointF(viewport()->mapTo(box, QPoint(0, 0)));
    m_handlers.mouse(type, button, shiftState(event.modifiers()), at.x() * TwipsPerPixel,
                     at.y() * TwipsPerPixel);
}

void ListBoxView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        if (itemAt(event->position().toPoint()) && m_handlers.click)
            m_handlers.click();
    } else {
        event->accept();
    }
    reportMouse(QEvent::MouseButtonPress, mouseButton(event->button()), *event);
}

void ListBoxView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(event);
    else
        event->accept();
    reportMouse(QEvent::MouseButtonRelease, mouseButton(event->button()), *event);
}

void ListBoxView::mouseMoveEvent(QMouseEvent *event)
{
    m_changed = false;
    if (event->buttons() == Qt::LeftButton || event->buttons() == Qt::NoButton)
        QListWidget::mouseMoveEvent(event);
    else
        event->accept();
    if (m_changed && m_handlers.click)
        m_handlers.click();
    reportMouse(QEvent::MouseMove, mouseButtons(event->buttons()), *event);
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    if (m_handlers.dblClick)
        m_handlers.dblClick();
}

void ListBoxView::keyPressEvent(QKeyEvent *event)
{
    const int keyCode = virtualKey(*event);
    if (m_handlers.keyDown && m_handlers.keyDown(keyCode, shiftState(event->modifiers()))) {
        event->accept();
        return;
    }
    m_changed = false;
    QListWidget::keyPressEvent(event);
    if (m_changed && m_handlers.click)
        m_handlers.click();
}

void ListBoxView::keyReleaseEvent(QKeyEvent *event)
{
    QListWidget::keyReleaseEvent(event);
    if (m_handlers.keyUp)
        m_handlers.keyUp(virtualKey(*event), shiftState(event->modifiers()));
}

void ListBoxView::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    if (m_handlers.scroll)
        m_handlers.scroll();
}

QItemSelectionModel::SelectionFlags ListBoxView::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (selectionMode() == QAbstractItemView::SingleSelection &&
        flags.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect;
    return flags;
}

} // namespace forms::detail
