#pragma once

// The rotation dialog: one form for both kinds (RotationDialogMode 0 wallpapers, 1 screen
// savers). On the left the files that can be found (the Windows folder, the system folder and
// the kind's rotation folder), on the right the rotation list being built; below, the folder
// and the rotation options. OK stores the kind's choices, writes its list file and restarts the
// schedule; Cancel and the close box keep everything, the rotation folders included.

#include "LauncherModule.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace forms {
class FileListBox;
class Label;
class ListBox;
} // namespace forms

class frmWPRotate : public QDialog
{
    Q_OBJECT

public:
    frmWPRotate();
    ~frmWPRotate() override;

    // 0 while the dialog edits the wallpaper rotation, any other value the screen saver one.
    static qint16 RotationDialogMode;
    static LauncherModule::Kind kind();

    forms::Label *lblFiles = nullptr;
    forms::ListBox *ListFiles = nullptr;
    forms::FileListBox *File1 = nullptr; // hidden: reads the folders
    QPushButton *CmdView = nullptr;
    QPushButton *CmdAddAll = nullptr;
    QPushButton *CmdAddFile = nullptr;
    QPushButton *CmdBrowse = nullptr;
    forms::Label *lblFolderMsg = nullptr;
    forms::Label *lblFolder = nullptr;
    QCheckBox *CheckRotate = nullptr;
    forms::Label *lblInterval = nullptr;
    QComboBox *ComboInterval = nullptr;
    forms::Label *lblRotate = nullptr;
    QComboBox *ComboRotate = nullptr;
    forms::Label *lblListMsg = nullptr;
    QPushButton *CmdRemove = nullptr;
    QPushButton *CmdClearList = nullptr;
    QPushButton *CmdView2 = nullptr;
    forms::ListBox *ListRotate = nullptr;
    QPushButton *CmdUp = nullptr;
    QPushButton *CmdDown = nullptr;
    QPushButton *CmdTop = nullptr;
    QPushButton *CmdBottom = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    void ShowAllFiles();
    void CheckRotateFiles();

    void CmdAddAll_Click();
    void CmdAddFile_Click();
    void CmdRemove_Click();
    void CmdClearList_Click();
    void CmdUp_Click();
    void CmdDown_Click();
    void CmdTop_Click();
    void CmdBottom_Click();
    void CmdView_Click();
    void CmdView2_Click();
    void CmdBrowse_Click();
    void CmdHelp_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CheckRotate_Click();
    void ComboInterval_Click();
    void lblFolder_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void UpdateRotationCount();
    void enableOptions(bool on);
    // The move buttons: where the selected entry goes (-1 up, +1 down, or to either end).
    enum class Move { Top, Up, Down, Bottom };
    void moveSelected(Move move);
    void preview(const QString &name);
    int helpContext() const;

    bool m_notConfirmed = true;
    QString m_wallpaperFolder;
    QString m_saverFolder;
};
