#pragma once

// The Delete Image(s) dialog: the user picks a folder, selects image and movie files and
// deletes them through the program's delete service (to the desktop's trash or for good, as the
// settings say), which keeps the folder's descriptions and the favourite files in step; the
// recent files forget what is gone. A folder that is empty, or that the deletion empties, is
// offered for removal. The image open in the main window is never deleted: the Delete button
// and both Delete keys refuse it, whatever the letter case of its path.
//
// Opened modally by the main window; its quick toolbar may call CmdFF_Click on the loaded
// dialog first. It hands nothing back.

#include "FileManagementDialog.h"

class DeleteImgFrm : public FileManagementDialog
{
    Q_OBJECT

public:
    DeleteImgFrm();
    ~DeleteImgFrm() override;

    static constexpr int HelpContextID = 690;
    // The images of the suite and the movies.
    static const QString Pattern;

    QPushButton *CmdSelectAll = nullptr;
    QPushButton *CmdSelectNone = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdDelete = nullptr;

    void CmdDelete_Click();
    void CmdSelectAll_Click();
    void CmdSelectNone_Click();
    void CmdInverse_Click();
    void Dir1_KeyUp(int keyCode, int shift);
    void File1_KeyUp(int keyCode, int shift);
    // The favourite-folder button, public for the main window's quick toolbar.
    void CmdFF_Click();

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    // P holds no sub-folder and no file that a normal search finds (hidden and system files
    // do not count).
    bool folderIsEmpty(const QString &folder) const;
    // Asks whether to remove the empty folder P; Yes removes it and closes the dialog.
    // False when the user said No.
    bool offerFolderRemoval(const QString &folder);
    void removeFolder(const QString &folder);
    void closingSteps();
    // Deletes one file and forgets it in the recent lists.
    static void deleteOne(const QString &path, bool confirm);
};
