#pragma once

// The Save Slide Show dialog: the user picks a folder and types a file name; Save checks the
// name, asks before replacing or confirms a new name, offers to copy the show's media into the
// folder and hands folder and name to the show writer (SaveSlideShowFile). The caller sets
// SaveShowName (and, for the writer, SaveFromSlideArray and SlideCount) and shows the dialog
// modally; it unloads itself on every way out.

#include <QDialog>

class FolderDialogKit;
class QuickFolderPopup;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class SaveSlideFile : public QDialog
{
    Q_OBJECT

public:
    SaveSlideFile();
    ~SaveSlideFile() override;

    static constexpr int HelpContextID = 220;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    // The right-click menu of CmdFF and Dir1 (mnuPopup, mnuFolder1 to 12, mnuCloseMenu).
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdNew = nullptr;
    QPushButton *CmdCancel = nullptr;
    QLineEdit *txtFilename = nullptr;
    QPushButton *CmdOK = nullptr;
    QCheckBox *CheckAddFavorite = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdNew_Click();
    void CmdFF_Click();
    void ImageCombo1_Click();
    void File1_Click();
    void File1_DblClick();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();

    // Creates and wires the drive, folder and file lists, the picker and CmdFF and CmdNew.
    FolderDialogKit *m_folderKit = nullptr;
};
