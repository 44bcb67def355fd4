#pragma once

// The Save Copy dialog: copies one image file, byte for byte, under a name and into a folder the
// user picks. SaveCopyMode says which file: 0 the main window's current image (CurrentImageFile),
// which the main window then shows under the copy's path; 1 the thumbnail browser's selected file
// (DialogReturn), with nothing changed beyond the copy and its description. The caller sets the
// mode and the source, the hourglass pointer, and shows the dialog modally; a caller may place
// the lists on a folder (Drive1 and Dir1, or CmdFF_Click) between loading and showing it.
//
// Every way out unloads the dialog, and the process's current drive and folder stay on the
// folder it showed last. A copy attempt always ends the dialog; a refused name keeps it open.

#include <QDialog>
#include <QString>

class FolderDialogKit;
class QuickFolderPopup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
} // namespace forms

class SaveCopyFrm : public QDialog
{
    Q_OBJECT

public:
    SaveCopyFrm();
    ~SaveCopyFrm() override;

    // F1's page; the dialog has no Help button.
    static constexpr int HelpContextID = 310;

    // At most this many characters are typed into the name box.
    static constexpr int MaxNameLength = 100;

    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdNew = nullptr;
    QLineEdit *txtFilename = nullptr;
    forms::Label *lblCurMsg = nullptr;
    forms::Label *lblCurrent = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdSave = nullptr;

    void CmdSave_Click();
    void CmdCancel_Click();
    void CmdNew_Click();
    // Public for the main window's quick toolbar, which places the dialog before showing it.
    void CmdFF_Click();
    void ImageCombo1_Click();
    void File1_Click();
    void File1_DblClick();
    void lblCurrent_Click();
    void lblCurMsg_Click();

    // The name the copy takes: `typed` when it already ends in the source's extension (either
    // JPEG spelling for a JPEG source), else `typed` with the source's extension appended.
    static QString completedName(const QString &typed, const QString &sourcePath);
    // The file list's pattern for a source: its own extension, both spellings for JPEG.
    static QString patternFor(const QString &fileName);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();

    FolderDialogKit *m_folderKit = nullptr;
};
