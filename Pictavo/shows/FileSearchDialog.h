#pragma once

// The common body of the two find dialogs (Find Image(s) and Find Slide Show(s)): a search
// text, a drive, a Find button that walks every folder of the drive for matching file names
// and lists their full paths, sorted without regard to case; Cancel stops a running search
// and Close closes the dialog, which refuses to close while a search runs; the Delete key
// deletes the selected file. Each dialog describes its texts and its match once and adds its
// own Open command.
//
// A search runs inside the Find click and lets window events run while it walks; its Cancel
// button and the close box only set SearchCancelled, which the walk tests after every step.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class DriveListBox;
class ListBox;
} // namespace forms

class FileSearchDialog : public QDialog
{
    Q_OBJECT

public:
    ~FileSearchDialog() override;

    // Paths kept of one search; the count goes on past it.
    static constexpr int MaxFoundPaths = 200001;

    QLabel *Label4 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLabel *Label2 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    QCheckBox *CheckMovies = nullptr; // only in the image search
    QCheckBox *CheckSounds = nullptr; // only in the image search
    QPushButton *CmdFind = nullptr;
    QLabel *Label1 = nullptr;
    forms::ListBox *ListFiles = nullptr;
    QLabel *PicFound = nullptr;
    QPushButton *CmdOpen = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;
    QLabel *Image1 = nullptr;

    bool Searching = false;
    bool SearchCancelled = false;
    std::vector<QString> FoundPaths;
    qint32 FoundCount = 0;

    void CmdFind_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void Drive1_Change();
    void txtSearch_Change();
    void ListFiles_KeyDown(int keyCode, int shift);
    void ListFiles_MouseDown(int button, int shift, double x, double y);
    virtual void CmdOpen_Click() = 0;

    // The status line's one line of text.
    QString status() const;
    // Folders the last search could not read.
    int skippedFolders() const { return m_skipped; }

    // What a dialog says of itself.
    // The caption also names the dialog in the title of its message boxes
    // ("Pictavo - [Find Image(s)]"), in its picture's tip and in the status after Cancel.
    struct Design
    {
        QString caption;
        int helpTopic = 0;
        QString label4;
        QString searchTip;
        QString findTip;
        QString searchingTip; // CmdCancel's tip while a search runs
        QString kindOfAll;   // "image files", "slide show files" (the Find ALL question)
        QString searching;   // "Searching for files..."
        QString foundWord;   // "file(s)", "slide show(s)"
        QString deletedWord; // "images", "slide shows" (status after a deletion)
        bool mediaChecks = false;
    };

public Q_SLOTS:
    void reject() override;

protected:
    explicit FileSearchDialog(const Design &design);

    // The hidden file list's pattern for the next search.
    virtual QString searchPattern() const = 0;
    // Does a file name match the upper-cased search text?
    virtual bool nameMatches(const QString &name, const QString &pattern) const = 0;
    // The refusal of the Delete key for a path, shown instead of deleting; empty: delete.
    virtual bool refuseDeletion(const QString &path) { return (void)path, false; }
    // After the delete routine has had the file.
    virtual void afterDeletion(const QString &path) = 0;

    // Starts the dialog on a drive: made current and shown; left as it is when that fails.
    void startOnDrive(const QString &drive);
    void setStatus(const QString &text);
    void showPrompt();
    QString driveEntry() const;
    void notice(const QString &text, int style, const QString &title);
    // The title of the dialog's message boxes.
    QString boxTitle() const;
    const Design &design() const { return m_design; }

    void closeEvent(QCloseEvent *event) override;

private:
    void setSearchControlsEnabled(bool on);
    void setIdleButton();
    void walk(const QString &root, const QString &pattern);

    Design m_design;
    int m_skipped = 0;
    bool m_inDriveChange = false;
    bool m_findOnStack = false;
};
