#pragma once

// The quick folder browse dialog: picks the folder of one slot (BrowseQuickSlot) of the open
// Select Quick Folders dialog. It opens on the slot's path as that dialog shows it, and its OK
// writes the chosen folder (drive letter in upper case, one trailing backslash) back into that
// dialog's path label, and into its name box when that is empty; nothing else is stored. Its
// quick-folder popup lists the names and folders being edited, not the stored ones.

#include "FolderChooserDialog.h"

class frmQuickFolders;

class frmBrowseQuick : public FolderChooserDialog
{
    Q_OBJECT

public:
    frmBrowseQuick();
    ~frmBrowseQuick() override;

    static constexpr int HelpContextID = 1050;

    // The slot served: 1 to 11 as given, anything else 12.
    static int slot();

    void CmdOK_Click() override;

private:
    void Form_Load();
};
