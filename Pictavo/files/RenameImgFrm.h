#pragma once

// The Rename Image(s) dialog: the user picks a folder and one image file, types a new name,
// and the file is renamed within its folder. The rename never replaces another file (the
// layer's no-replace rename). The file's description goes with it, the recent lists forget
// the old path, and the first favourite file of the old path takes the new one. The image
// open in the main window is refused. The extension stays: a typed name that does not end in
// the old name's last four characters gets them appended.
//
// Opened modally by the main window; its quick toolbar may call CmdFF_Click on the loaded
// dialog first. It hands nothing back.

#include "FileManagementDialog.h"

class RenameImgFrm : public FileManagementDialog
{
    Q_OBJECT

public:
    RenameImgFrm();
    ~RenameImgFrm() override;

    static constexpr int HelpContextID = 780;
    static const QString Pattern;
    // The title of the dialog's boxes and of its name prompt.
    static const QString BoxTitle;

    QPushButton *CmdRename = nullptr;

    void CmdRename_Click();
    void File1_DblClick();
    // The favourite-folder button, public for the main window's quick toolbar.
    void CmdFF_Click();

private:
    void Form_Load();
    // Carries the description, the recent lists and the favourite along after the rename.
    void followRename(const QString &oldPath, const QString &newPath);
};
