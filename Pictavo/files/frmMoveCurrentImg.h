#pragma once

// The Move Current Image dialog: the user chooses the folder to which the image open in the
// main window is to go. The dialog moves nothing itself: Move hands the chosen folder back in
// DialogReturn, with exactly one trailing backslash, and the main window does the move. Cancel
// and the close box leave DialogReturn as the main window set it (empty), also after a new
// folder was made here.

#include "FileManagementDialog.h"

class frmMoveCurrentImg : public FileManagementDialog
{
    Q_OBJECT

public:
    frmMoveCurrentImg();
    ~frmMoveCurrentImg() override;

    static constexpr int HelpContextID = 750;

    QLabel *lblCurMsg = nullptr;
    QLabel *lblCurrent = nullptr;
    QPushButton *CmdMove = nullptr;
    QPushButton *CmdFF2 = nullptr; // the pane's favourite-folder button

    void CmdMove_Click();
    void CmdNew_Click();
    void lblCurrent_Click();
    void lblCurMsg_Click();
    // The favourite-folder button, public for the main window's quick toolbar.
    void CmdFF2_Click();

private:
    void Form_Load();
};
