#pragma once

// The list inside the list boxes (ListBox, DirListBox, FileListBox): a list view that reports the
// runtime's mouse and key events and tells a user's change of the selection apart from the
// program's own. A Windows list box raises Click when the user clicks an entry (also the one
// already selected) and when a key moves the selection; a change that the program makes through the
// control's properties raises it from there, once.
//
// Only the left button selects: a right or middle press leaves the selection as it is, as a
// Windows list box does, so that a popup menu on the right button works on the entry that was
// selected before. A list of one selection cannot be emptied by the user (Ctrl and a click on
// the selected entry keeps it), as in Windows: a click always leaves an entry to act on.

#include <QAbstractListModel>
#include <QEvent>
#include <QListView>
#include <QListWidget>
#include <QStringList>

#include <functional>

namespace forms::detail {

// The handlers a list box gives its list.
struct ListBoxHandlers
{
    // A mouse press, release or move: the runtime's button code (the buttons held for a
    // move), shift state and position in twips within the list box.
    std::function<void(QEvent::Type type, int button, int shift, double x, double y)> mouse;
    // A key went down; true when the box handled it itself (the list does nothing more).
    std::function<bool(int keyCode, int shift)> keyDown;
    std::function<void(int keyCode, int shift)> keyUp;
    // The user clicked an entry or moved the selection with a key.
    std::function<void()> click;
    std::function<void()> dblClick;
    std::function<void()> scroll;
};

// What the list box asks of its list, whichever view it is.
class ListBoxEvents
{
public:
    virtual ~ListBoxEvents() = default;
    void setHandlers(ListBoxHandlers handlers) { m_handlers = std::move(handlers); }
    virtual QAbstractItemView &itemView() = 0;

protected:
    ListBoxHandlers m_handlers;
    // Set by every change of the current entry or the selection; the event handlers clear it
    // before the list's own handling and look at it afterwards.
    bool m_changed = false;
};

// The runtime's events on a list view: a list widget for the boxes whose entries are items
// (ListBoxView), a plain list view over a model for the file list's many names (NameListView).
template <class View> class ListBoxViewOf : public View, public ListBoxEvents
{
public:
    explicit ListBoxViewOf(QWidget *parent);
    QAbstractItemView &itemView() override { return *this; }

protected:
    // Watches the selection model; called once the view has its model.
    void watchSelection();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    void reportMouse(QEvent::Type type, int button, const QMouseEvent &event);
};

class ListBoxView : public ListBoxViewOf<QListWidget>
{
public:
    explicit ListBoxView(QWidget *parent);
    using Handlers = ListBoxHandlers;
};

// A list of names held once, as one string list, without an item of its own for each: a
// folder of a hundred thousand files costs little more than their names.
class NameListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(const QStringList &names);
    const QStringList &names() const { return m_names; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_names;
};

class NameListView : public ListBoxViewOf<QListView>
{
public:
    explicit NameListView(QWidget *parent);

    // Replaces the names; nothing is selected or current afterwards.
    void setNames(const QStringList &names);
    int currentRow() const;
    void setCurrentRow(int row, QItemSelectionModel::SelectionFlags command);
    bool isSelected(int row) const;
    void scrollToRow(int row);

private:
    NameListModel *m_model;
};

} // namespace forms::detail
