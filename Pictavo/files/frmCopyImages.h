#pragma once

// The Copy Image(s) dialog: selected image and movie files are copied from the source folder to
// the destination folder (ImageTransferDialog); the image open in the main window is copied
// like any other. Opened modally by the main window (its quick toolbar may call CmdFF_Click,
// the source pane's favourite folder, first) and by the thumbnail browser, which names the file
// to start on in DialogReturn (CopyFilesCaller 2).

#include "ImageTransferDialog.h"

class frmCopyImages : public ImageTransferDialog
{
    Q_OBJECT

public:
    frmCopyImages();
    ~frmCopyImages() override;

    static constexpr int HelpContextID = 640;

    QPushButton *CmdFF2 = nullptr; // the destination pane's favourite-folder button

    // The source pane's favourite folder, public for the main window's quick toolbar.
    void CmdFF_Click();
    // The destination pane's.
    void CmdFF2_Click();

private:
    void Form_Load();
};
