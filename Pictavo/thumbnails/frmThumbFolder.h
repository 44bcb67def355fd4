#pragma once

// The folder choice dialog of the thumbnail browser, "Thumbnail Browser - [Select Folder to
// Browse]": the user picks a folder and an order, and OK fills the thumbnail list with every
// picture and movie of the folder (hidden files left out), at most 5,000 of them. It starts in
// the command line's THUMBNAIL folder, which it then consumes and confirms by itself once, or
// else in the folder of the image open in the main window.
//
// Result, read after the modal showing: a list was built (ThumbFolder is the folder,
// ThumbFileCount 1 to 5000, ThumbnailsLoaded false); a build stopped or failed (list erased,
// ThumbFolder empty); or nothing changed (Cancel, or every OK refused).

#include "ThumbnailListDialog.h"

class frmThumbFolder : public ThumbnailListDialog
{
    Q_OBJECT

public:
    frmThumbFolder();
    ~frmThumbFolder() override;

    static constexpr int HelpContextID = 1260;
    static const QString Pattern;

    void CmdOK_Click() override;
    void File1_PathChange();

protected:
    void Form_Activate() override;
    void Dir1_Change() override;

private:
    void Form_Load();
    bool m_commandLineDone = false;
};
