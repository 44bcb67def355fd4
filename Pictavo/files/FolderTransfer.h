#pragma once

// The steps of the dialogs that copy or move the files selected in a list into a destination
// folder list (Copy Image(s), Move Image(s), Copy Image(s) From Floppy Drive): the confirming
// question, the Delete key on the file list, and the drag from the file list onto the
// destination folder list.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace forms {
class FileListBox;
}

namespace FolderTransfer {

// The confirmation of the command `verb` ("Copy", "Move") for `names` going into `folder` (as
// the messages show it): one file is named, several are counted.
QString question(const QString &verb, const QStringList &names, const QString &folder);

// The Delete key on the file list: the file at the caret (however many are selected) goes to
// the recycle bin with the shell's own confirmation, unless the list is empty, no entry has the
// caret, or it is the image open in the main window. `forgetInRecentLists` also takes it off
// the recent lists. The list is read again, its caret on the first file, unselected.
void deleteFileAtCaret(forms::FileListBox &list, bool forgetInRecentLists);

// The drag from the file list onto the destination folder list. A press with exactly one of
// Shift, Ctrl and Alt held takes the file at the caret alone (Shift), the selected files (Ctrl)
// or every file of the list (Alt); releasing the button over the folder list selects them so
// and runs the dialog's command, anywhere else nothing.
class Drag : public QObject
{
public:
    enum DragKinds { dragCaretFile = 0, dragSelection = 1, dragEveryFile = 2 };

    Drag(forms::FileListBox &list, QWidget &destination, std::function<void()> command,
         QObject *parent);

    int DragKind = dragCaretFile;

    // The list's MouseDown with its Shift, Ctrl and Alt flags.
    void MouseDown(int shift);
    // The list's MouseUp at (x, y) in twips of the list.
    void MouseUp(double x, double y);
    // The button was let go over `target` (null: outside the program's windows).
    void endDrag(QWidget *target);
    // The drop on the destination folder list.
    void DragDrop();
    bool dragging() const { return m_dragging; }

private:
    forms::FileListBox &m_list;
    QWidget &m_destination;
    std::function<void()> m_command;
    bool m_dragging = false;
};

} // namespace FolderTransfer
