#pragma once

// The Zip Selected Folder dialog: the user picks a folder and Zip File(s) starts the zip
// program (ZipProgram) on the folder's files. The Windows zip programs took "folder\*.*" and
// expanded it themselves; here no shell expands a pattern, so the program gets the folder's
// files one argument each. The button is enabled only while the folder holds a file.
//
// The main window shows it on the current folder; the slide show editor and the thumbnail
// browser load it first and move its lists to the folder to zip (preset()), then show it.

#include "FileManagementDialog.h"

class frmZipFolder : public FileManagementDialog
{
    Q_OBJECT

public:
    frmZipFolder();
    ~frmZipFolder() override;

    static constexpr int HelpContextID = 1780;

    QPushButton *CmdZip = nullptr;

    // Moves the drive and folder lists to a folder before the dialog is shown; a folder that
    // cannot be opened leaves them where they were.
    void preset(const QString &folder);

    void CmdZip_Click();
    void CmdFF_Click();
    void File1_PathChange();

    // The arguments the zip program gets for a folder: its plain files, in name order.
    static QStringList zipArguments(const QString &folder);

protected:
    void Dir1_Change() override;

private:
    void Form_Load();
};
