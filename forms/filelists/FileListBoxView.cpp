/*
 * Wraps a Qt list view so that the box around it hears of mouse, key and scroll events through
 * handlers. The overrides give left-button and key events to the view and then call the handlers
 * the box has set. Changes of the current entry or selection only set the shared flag m_changed;
 * mouse moves and key presses clear it before the view's handling and raise a click if it is set
 * afterwards, so a program's own change raises none here.
 */
#include "FileListBoxView.h"

#include "Keys.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace forms::detail {

template <class View> ListBoxViewOf<View>::ListBoxViewOf(QWidget *parent) : View(parent)
{
    // With uniform sizes the view measures one entry and takes the others to be alike, which keeps
    // the layout of a very long list quick.
    this->setUniformItemSizes(true);
    this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->setDragEnabled(false);
    // The runtime's MouseMove comes without a button held too.
    this->viewport()->setMouseTracking(true);
}

template <class View> void ListBoxViewOf<View>::watchSelection()
{
    // The connections hold for the selection model of this moment. setModel gives the view a new
    // one, so watching before it would miss every later change.
    QItemSelectionModel *selection = this->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::currentChanged, this,
                     [this] { m_changed = true; });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, this,
                     [this] { m_changed = true; });
}

template <class View>
void ListBoxViewOf<View>::reportMouse(QEvent::Type type, int button, const QMouseEvent &event)
{
    if (!m_handlers.mouse)
        return;
    // The event's position counts from the viewport, the handler's from the list box, so the
    // viewport's offset is added before the change to twips. With the viewport at (2, 2), a point
    // at (10, 5) goes out as 12 and 7 pixels, each times TwipsPerPixel.
    const QWidget *box = this->parentWidget() ? this->parentWidget() : this;
    const QPointF at = event.position() + QPointF(this->viewport()->mapTo(box, QPoint(0, 0)));
    m_handlers.mouse(type, button, shiftState(event.modifiers()), at.x() * TwipsPerPixel,
                     at.y() * TwipsPerPixel);
}

template <class View> void ListBoxViewOf<View>::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        View::mousePressEvent(event);
        // Looks at the entry under the pointer and not at m_changed, so a click on the selected
        // entry counts and one on the empty area does not.
        if (this->indexAt(event->position().toPoint()).isValid() && m_handlers.click)
            m_handlers.click();
    } else {
        event->accept();
    }
    reportMouse(QEvent::MouseButtonPress, mouseButton(event->button()), *event);
}

template <class View> void ListBoxViewOf<View>::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        View::mouseReleaseEvent(event);
    else
        event->accept();
    reportMouse(QEvent::MouseButtonRelease, mouseButton(event->button()), *event);
}

template <class View> void ListBoxViewOf<View>::mouseMoveEvent(QMouseEvent *event)
{
    m_changed = false;
    // The held buttons are compared as a whole: with left and right down together neither test
    // holds, and the move does not drag the selection along.
    if (event->buttons() == Qt::LeftButton || event->buttons() == Qt::NoButton)
        View::mouseMoveEvent(event);
    else
        event->accept();
    if (m_changed && m_handlers.click)
        m_handlers.click();
    reportMouse(QEvent::MouseMove, mouseButtons(event->buttons()), *event);
}

template <class View> void ListBoxViewOf<View>::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    View::mouseDoubleClickEvent(event);
    if (m_handlers.dblClick)
        m_handlers.dblClick();
}

template <class View> void ListBoxViewOf<View>::keyPressEvent(QKeyEvent *event)
{
    const int keyCode = virtualKey(*event);
    // The box sees the key before the list does. True ends the event here, so the selection cannot
    // move and no click follows.
    if (m_handlers.keyDown && m_handlers.keyDown(keyCode, shiftState(event->modifiers()))) {
        event->accept();
        return;
    }
    // Cleared after the keyDown handler, so a selection that the handler changes itself does not
    // count as moved by the key.
    m_changed = false;
    View::keyPressEvent(event);
    if (m_changed && m_handlers.click)
        m_handlers.click();
}

template <class View> void ListBoxViewOf<View>::keyReleaseEvent(QKeyEvent *event)
{
    View::keyReleaseEvent(event);
    if (m_handlers.keyUp)
        m_handlers.keyUp(virtualKey(*event), shiftState(event->modifiers()));
}

template <class View> void ListBoxViewOf<View>::scrollContentsBy(int dx, int dy)
{
    // The handler runs after the contents have moved, also when scrollToRow causes the scrolling.
    View::scrollContentsBy(dx, dy);
    if (m_handlers.scroll)
        m_handlers.scroll();
}

template <class View>
QItemSelectionModel::SelectionFlags ListBoxViewOf<View>::selectionCommand(const QModelIndex &index,
                                                                          const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags flags = View::selectionCommand(index, event);
    // On a Ctrl click on the selected entry the view asks for Deselect. ClearAndSelect picks the
    // same entry again instead; other selection modes keep the view's flags.
    if (this->selectionMode() == QAbstractItemView::SingleSelection &&
        flags.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect;
    return flags;
}

// The template's members are defined here and not in the header, so each view type in use needs
// its own instantiation or it does not link.
template class ListBoxViewOf<QListWidget>;
template class ListBoxViewOf<QListView>;

ListBoxView::ListBoxView(QWidget *parent) : ListBoxViewOf<QListWidget>(parent)
{
    watchSelection();
}

void NameListModel::setNames(const QStringList &names)
{
    // The names may change only between these two calls. The reset makes the view drop its current
    // entry and selection, whose rows may no longer exist.
    beginResetModel();
    m_names = names;
    endResetModel();
}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    // Any role but the display text gets an empty value, and so does a row out of range: with
    // three names, rows 0 to 2 answer and row 3 does not.
    if (role != Qt::DisplayRole || index.parent().isValid() || index.row() < 0 ||
        index.row() >= m_names.size())
        return {};
    return m_names.at(index.row());
}

NameListView::NameListView(QWidget *parent)
    : ListBoxViewOf<QListView>(parent), m_model(new NameListModel(this))
{
    setModel(m_model);
    watchSelection();
}

void NameListView::setNames(const QStringList &names)
{
    m_model->setNames(names);
}

int NameListView::currentRow() const
{
    // An invalid index has row -1, so that is the result when no entry is current.
    return currentIndex().row();
}

void NameListView::setCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(m_model->index(row), command);
}

bool NameListView::isSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void NameListView::scrollToRow(int row)
{
    scrollTo(m_model->index(row));
}

} // namespace forms::detail
