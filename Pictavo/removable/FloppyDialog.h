#pragma once

// What the floppy dialogs share (copy from the floppy, floppy to floppy, delete on the floppy):
// the file list File1 of the floppy's root folder (DefaultFloppy, "A:\" or "B:\", whatever the
// drive map makes of that letter: a real floppy, a USB stick or a plain folder), with its
// commands Select All, Select None, Invert, the sweep selection and Read Another Disk, the check
// on activation that closes the dialog when the floppy could not be read as it loaded, Cancel and
// Escape, and the unloading step.
//
// A dialog passes its caption, help topic and size, adds its own controls, and at the end of its
// constructor calls pointAtFloppy() (the load step's reading of the disk). The copy progress
// window of the copy commands is reached through FloppyProgress; the steps of the copies to and
// from the floppy after their confirmation are FloppyCopy's.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace forms {
class FileListBox;
}
class WaitCopyFrm;

class FloppyDialog : public QDialog
{
    Q_OBJECT

public:
    ~FloppyDialog() override;

    // The suite's image types and its movie types.
    static const QString Pattern;

    forms::FileListBox *File1 = nullptr;

    // Set by the load step when the list could not be pointed at the floppy.
    bool FloppyUnreadable = false;

    // While the left button alone is held over the list, the entry at the caret is selected; it
    // never deselects.
    void File1_MouseMove(int button, int shift, double x, double y);
    void CmdCancel_Click();

public Q_SLOTS:
    void reject() override;

protected:
    FloppyDialog(const QString &caption, int helpTopic, int widthTwips, int heightTwips);

    // Points File1 at the floppy's root; false (and FloppyUnreadable) when the disk cannot be
    // read.
    bool pointAtFloppy();

    void selectAll(const QString &emptyMessage);
    void selectNone();
    void invertSelection();
    // Reads the disk again; `failure` is the box's text before the error's description, or the
    // whole text when `withError` is off.
    void readAnotherDisk(const QString &failure, bool withError);

    // The names of the selected entries, in list order.
    QStringList selectedNames() const;

    // The box that the check on activation shows before the dialog closes.
    virtual void sayUnreadable();
    // The hourglass: the opener sets the normal pointer when its modal showing returns.
    virtual void Form_Unload();

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The messages of the dialog join their paragraphs so.
    static QString joined(std::initializer_list<QString> paragraphs);

private:
    void Form_Activate();

    bool m_activated = false;
};

// The copy progress window as the floppy copies drive it: loaded with a message and a maximum,
// hidden around the copy's own questions, advanced after each file and unloaded at the end.
class FloppyProgress
{
public:
    FloppyProgress() = default;
    ~FloppyProgress();
    FloppyProgress(const FloppyProgress &) = delete;
    FloppyProgress &operator=(const FloppyProgress &) = delete;

    // Loads it (which clears CopyCancelled), shows it and lets events run.
    void load(const QString &message, int maximum);
    void setMessage(const QString &message);
    // One step, never beyond the maximum; events run.
    void step();
    void complete();
    void hide();
    void show();
    void unload();
    bool loaded() const;

private:
    WaitCopyFrm *window() const;
};

namespace FloppyCopy {

// The disk check after a copy's confirmation: asks for a disk in `drive` until its root can be
// read or the user gives up. With an `emptyMessage`, a disk without files ends the copy too,
// after that box. False when the copy ends there: the pointer is normal again and `dialog` is
// unloaded.
bool waitForDisk(QWidget &dialog, const QString &drive, const QString &emptyMessage = {});

// The files of one copy and the words its boxes show.
struct Files
{
    QStringList names;
    QString from;            // the source folder, ending in a backslash
    QString to;              // the destination folder, ending in a backslash
    QString shownFrom;       // the source folder as the abort box names it
    QString shownTo;         // the destination folder as the replace question names it
    QString replaceQuestion; // the last paragraph of the replace question
    QString cancelled;       // the box after Cancel in the progress window
};

// Copies the files one by one under the progress window, each with its description. A file
// already in the destination is replaced after Yes, kept after No; Cancel ends the copy there.
// Cancel in the progress window ends it before the next file, a failed copy with the abort box.
// Every way out unloads `dialog` with the normal pointer.
void copy(QWidget &dialog, const Files &files);

} // namespace FloppyCopy
