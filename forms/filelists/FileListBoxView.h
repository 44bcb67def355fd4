#pragma once

// The list inside the folder and file list boxes (DirListBox, FileListBox): a list widget that
// reports the runtime's mouse and key events and tells a user's change of the selection apart
// from the program's own. A Windows list box raises Click when the user clicks an entry (also
// the one already selected) and when a key moves the selection; a change that the program
// makes through the control's properties raises it from there, once.
//
// Only the left button selects: a right or middle press leaves the selection as it is, as a
// Windows list box does, so that a popup menu on the right button works on the entry that was
// selected before. A list of one selection cannot be emptied by the user (Ctrl and a click on
// the selected entry keeps it), as in Windows: a click always leaves an entry to act on.

#include <QEvent>
#include <QListWidget>

#include <functional>

namespace forms::detail {

class ListBoxView : public QListWidget
{
public:
    explicit ListBoxView(QWidget *parent);

    struct Handlers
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
    void setHandlers(Handlers handlers);

protected:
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

    Handlers m_handlers;
    // Set by every change of the current entry or the selection; the event handlers clear it
    // before the list's own handling and look at it afterwards.
    bool m_changed = false;
};

} // namespace forms::detail
