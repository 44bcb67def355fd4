#include "Controls.h"

#include "FileListBoxView.h"
#include "Twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace forms {

namespace {

void place(QWidget &widget, const QRect &twips)
{
    moveInTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}

void name(QObject &control, const char *objectName)
{
    if (objectName)
        control.setObjectName(QString::fromLatin1(objectName));
}

// Lives as a child of the text box it guards, so it goes with it.
class TypingGuard : public QObject
{
public:
    TypingGuard(QWidget &textBox, const QString &refused) : QObject(&textBox), m_refused(refused)
    {
        textBox.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed.size() == 1 && m_refused.contains(typed.front()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_refused;
};

} // namespace

QPushButton *button(QWidget &parent, const char *objectName, const QString &caption,
                    const QRect &twips, const QString &toolTip)
{
    auto *result = new QPushButton(caption, &parent);
    name(*result, objectName);
    result->setToolTip(toolTip);
    result->setAutoDefault(false);
    place(*result, twips);
    return result;
}

QCheckBox *checkBox(QWidget &parent, const char *objectName, const QString &caption,
                    const QRect &twips)
{
    auto *result = new QCheckBox(caption, &parent);
    name(*result, objectName);
    place(*result, twips);
    return result;
}

Label::Label(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

HiddenWhileChanged::HiddenWhileChanged(QWidget &control) : m_control(control)
{
    QWidget *focus = control.window()->focusWidget();
    if (focus == &control || control.isAncestorOf(focus))
        m_focus = focus;
    control.hide();
}

HiddenWhileChanged::~HiddenWhileChanged()
{
    m_control.show();
    if (m_focus)
        m_focus->setFocus();
}

Label *label(QWidget &parent, const char *objectName, const QString &caption, const QRect &twips)
{
    auto *result = new Label(&parent);
    name(*result, objectName);
    result->setText(caption);
    place(*result, twips);
    return result;
}

ListBox::ListBox(QWidget *parent)
    : ListBoxBase(
          parent, [](int) { return false; }, [this] { Q_EMIT DblClick(); })
{}

ListBox::~ListBox() = default;

int ListBox::listCount() const
{
    return m_view->count();
}

QString ListBox::list(int index) const
{
    const QListWidgetItem *item = m_view->item(index);
    return item ? item->text() : QString();
}

int ListBox::find(const QString &text) const
{
    for (int i = 0; i < m_view->count(); ++i) {
        if (m_view->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ListBox::addItem(const QString &text)
{
    m_view->addItem(text);
}

void ListBox::addItems(const QStringList &texts)
{
    m_view->addItems(texts);
}

rt::Error ListBox::removeItem(int index)
{
    if (index < 0 || index >= m_view->count())
        return {rt::errInvalidProcedureCall};
    delete m_view->takeItem(index);
    return {};
}

void ListBox::clear()
{
    m_view->clear();
}

void ListBox::setItems(const QStringList &texts)
{
    m_view->clear();
    m_view->addItems(texts);
    if (!texts.isEmpty())
        setListIndex(0);
}

int ListBox::listIndex() const
{
    const QModelIndexList selection = m_view->selectionModel()->selectedIndexes();
    return selection.isEmpty() ? -1 : selection.first().row();
}

rt::Error ListBox::setListIndex(int index)
{
    if (index < -1 || index >= m_view->count())
        return {rt::errInvalidPropertyValue};
    if (index == -1) {
        m_view->clearSelection();
        m_view->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return {};
    }
    m_view->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollToItem(m_view->currentItem());
    Q_EMIT Click();
    return {};
}

ListBox *listBox(QWidget &parent, const char *objectName, const QRect &twips)
{
    auto *result = new ListBox(&parent);
    name(*result, objectName);
    place(*result, twips);
    return result;
}

void refuseTyped(QWidget &textBox, const QString &refused)
{
    new TypingGuard(textBox, refused);
}

} // namespace forms
