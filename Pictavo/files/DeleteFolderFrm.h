#pragma once

// The Delete Empty Folder dialog: the user opens a folder in the folder list and removes it.
// A drive's root and a folder that holds any file (hidden and system files too) are refused;
// the removal itself only takes an empty folder, so sub-folders make it fail with a message
// and nothing inside is ever deleted. When the file browser pane is shown it moves to the
// program folder afterwards.

#include "FileManagementDialog.h"

class DeleteFolderFrm : public FileManagementDialog
{
    Q_OBJECT

public:
    DeleteFolderFrm();
    ~DeleteFolderFrm() override;

    static constexpr int HelpContextID = 710;

    QPushButton *CmdDelete = nullptr;

    void CmdDelete_Click();
    void Dir1_KeyUp(int keyCode, int shift);
    void CmdFF_Click();

private:
    void Form_Load();
};
