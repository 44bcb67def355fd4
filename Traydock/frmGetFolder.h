#pragma once

// The rotation folder picker: a drive list, a folder list, the favourite-folder button with
// the quick-folder popup, and OK, Default, Cancel and Help. OK and Default make the chosen
// folder the rotation folder of the kind the rotation dialog edits and have that dialog list
// the folder's files; the Windows and system folders are never taken (their files are listed
// anyway), the default folder is taken instead.

#include <QDialog>

class QPushButton;
class QuickFolderPopup;

namespace forms {
class DirListBox;
class DriveListBox;
} // namespace forms

class frmGetFolder : public QDialog
{
    Q_OBJECT

public:
    frmGetFolder();
    ~frmGetFolder() override;

    static constexpr int HelpContextID = 10;

    // The folder Default takes: the program folder's Slides folder, or the program folder.
    static QString defaultFolder();

    forms::DriveListBox *Drive1 = nullptr;
    QPushButton *CmdFF = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    QuickFolderPopup *quickFolders = nullptr;

    void Drive1_Change();
    void CmdFF_Click();
    void CmdOK_Click();
    void CmdClear_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void handBack(const QString &folder);
};
