#pragma once

// The Move Image(s) dialog: selected image and movie files move from the source folder to the
// destination folder (ImageTransferDialog). The image open in the main window is never moved.
// Opened modally by the main window; its quick toolbar may call CmdFF2_Click (the source pane's
// favourite folder) on the loaded dialog first.

#include "ImageTransferDialog.h"

class frmMoveImages : public ImageTransferDialog
{
    Q_OBJECT

public:
    frmMoveImages();
    ~frmMoveImages() override;

    // F1's page; the dialog has no Help button.
    static constexpr int HelpContextID = 760;

    // The move dialog names its buttons the other way round from the copy dialog: CmdFF2 is
    // the source pane's favourite-folder button and CmdFF the destination pane's.
    QPushButton *CmdFF2 = nullptr;
    QPushButton *CmdFF = nullptr;

    // The source pane's favourite folder, public for the main window's quick toolbar.
    void CmdFF2_Click();
    // The destination pane's.
    void CmdFF_Click();

private:
    void Form_Load();
};
