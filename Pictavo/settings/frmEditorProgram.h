#pragma once

// The editor chooser: the program and the menu caption of one of the five image editors of the
// main window's "Open With..." menu. The editor's number is the last character of the caption,
// which the opener sets to "Select Program 2" to "Select Program 5" between loading and showing
// (editor 1 keeps the designed caption). OK stores the chosen program and caption and names the
// menu item after it; "No Editor" clears both; Cancel keeps everything.
//
// The programs of this machine have no extension, so the file list shows every file and OK
// takes only one that is a program (an executable file).

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FolderDialogKit;
class QuickFolderPopup;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class frmEditorProgram : public QDialog
{
    Q_OBJECT

public:
    frmEditorProgram();
    ~frmEditorProgram() override;

    static constexpr int HelpContextID = 1500;

    // The editor this dialog is for: the caption's last character (1 to 5).
    int editor() const;

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *FrameDesc = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *CmdProgFile = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdOK_Click();
    void CmdClear_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdProgFile_Click();
    void File1_Click();
    void File1_PathChange();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    // Stores editor n's program and caption in the settings file and names its menu item.
    void storeEditor(int n, const QString &program, const QString &caption);

    FolderDialogKit *m_folderKit = nullptr;
    bool m_activated = false;
};
