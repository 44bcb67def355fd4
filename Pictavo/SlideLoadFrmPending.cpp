// Stand-ins for the editor's commands that are built in their own files, until they land.
// Each says plainly that it is not there yet.

#include "SlideLoadFrm.h"

#include "MainViewFrmWaiting.h"
#include "MenuArray.h"

#include <QMenu>

namespace {

// Shows the shared notice for one command. The name must be a plain Latin-1 literal, since it is
// converted with fromLatin1.
void notYet(const char *command)
{
    MainViewFrmWaiting::sayNotAvailable(QString::fromLatin1(command),
                                        MainViewFrmWaiting::Waiting::SlideShows);
}

} // namespace

// Like the other handlers that call notYet, this one passes its own name as text. Nothing checks
// the literal against the function, so a renamed handler needs its literal changed as well.
void SlideLoadFrm::CmdOptions_Click()
{
    notYet("CmdOptions_Click");
}

void SlideLoadFrm::mnuEditDescription_Click()
{
    notYet("mnuEditDescription_Click");
}

void SlideLoadFrm::mnuClearDescriptions_Click()
{
    notYet("mnuClearDescriptions_Click");
}

void SlideLoadFrm::mnuEditTransitions_Click()
{
    notYet("mnuEditTransitions_Click");
}

void SlideLoadFrm::mnuClearTransitions_Click()
{
    notYet("mnuClearTransitions_Click");
}

void SlideLoadFrm::mnuEditSounds_Click()
{
    notYet("mnuEditSounds_Click");
}

void SlideLoadFrm::mnuClearSounds_Click()
{
    notYet("mnuClearSounds_Click");
}

void SlideLoadFrm::mnuSlideProperties_Click()
{
    notYet("mnuSlideProperties_Click");
}

// Shows the notice only: the window stays open and the View List is left as it is.
void SlideLoadFrm::CmdOK_Click()
{
    notYet("CmdOK_Click");
}

void SlideLoadFrm::CmdPreview_Click()
{
    notYet("CmdPreview_Click");
}

void SlideLoadFrm::CmdPreview2_Click()
{
    notYet("CmdPreview2_Click");
}

void SlideLoadFrm::mnuViewImage_Click()
{
    notYet("mnuViewImage_Click");
}

void SlideLoadFrm::mnuViewImage2_Click()
{
    notYet("mnuViewImage2_Click");
}

void SlideLoadFrm::mnuViewMovie_Click()
{
    notYet("mnuViewMovie_Click");
}

void SlideLoadFrm::mnuViewMovie2_Click()
{
    notYet("mnuViewMovie2_Click");
}

void SlideLoadFrm::mnuViewAnimatedGIF1_Click()
{
    notYet("mnuViewAnimatedGIF1_Click");
}

void SlideLoadFrm::mnuViewAnimatedGIF2_Click()
{
    notYet("mnuViewAnimatedGIF2_Click");
}

void SlideLoadFrm::mnuMediaPlayer1_Click()
{
    notYet("mnuMediaPlayer1_Click");
}

void SlideLoadFrm::mnuMediaPlayer2_Click()
{
    notYet("mnuMediaPlayer2_Click");
}

void SlideLoadFrm::mnuStartAtSelected_Click()
{
    notYet("mnuStartAtSelected_Click");
}

void SlideLoadFrm::mnuStartLastShown_Click()
{
    notYet("mnuStartLastShown_Click");
}

void SlideLoadFrm::CmdThumbnails_Click()
{
    notYet("CmdThumbnails_Click");
}

void SlideLoadFrm::mnuSlideThumbnails_Click()
{
    notYet("mnuSlideThumbnails_Click");
}

void SlideLoadFrm::mnuSourceThumbnails_Click()
{
    notYet("mnuSourceThumbnails_Click");
}

void SlideLoadFrm::mnuShowImagePath_Click()
{
    notYet("mnuShowImagePath_Click");
}

void SlideLoadFrm::mnuShowFileInfo_Click()
{
    notYet("mnuShowFileInfo_Click");
}

// No file is touched here, nor in the rename, copy, move and zip handlers below; each of them ends
// at the notice.
void SlideLoadFrm::mnuDeleteFile_Click()
{
    notYet("mnuDeleteFile_Click");
}

void SlideLoadFrm::mnuRenameFile_Click()
{
    notYet("mnuRenameFile_Click");
}

void SlideLoadFrm::mnuCopyFiles_Click()
{
    notYet("mnuCopyFiles_Click");
}

void SlideLoadFrm::mnuMoveFiles_Click()
{
    notYet("mnuMoveFiles_Click");
}

void SlideLoadFrm::mnuZipFiles_Click()
{
    notYet("mnuZipFiles_Click");
}

void SlideLoadFrm::mnuExploreFolder_Click()
{
    notYet("mnuExploreFolder_Click");
}

void SlideLoadFrm::mnuSourceInfo_Click()
{
    notYet("mnuSourceInfo_Click");
}

// Both menus start without entries. They are children of the window, so Qt deletes them with it.
// Call this once per window: a second call would replace the pointers, while the first pair would
// live on as children until the window goes.
void SlideLoadFrm::createPopupMenus()
{
    mnuMenu1 = new QMenu(this);
    mnuMenu2 = new QMenu(this);
}

// Mouse releases on the list are ignored without a notice, unlike the click commands around it.
void SlideLoadFrm::ListView_MouseUp(int, int, double, double) {}

void SlideLoadFrm::File1_MouseUp(int, int, double, double) {}

void SlideLoadFrm::CmdMenu1_Click()
{
    notYet("CmdMenu1_Click");
}

void SlideLoadFrm::CmdMenu2_Click()
{
    notYet("CmdMenu2_Click");
}

// Silent, while CmdMenu1_Click shows the notice. The same split holds for the second menu button.
void SlideLoadFrm::CmdMenu1_MouseUp() {}

void SlideLoadFrm::CmdMenu2_MouseUp() {}

// The key handlers have empty bodies too, so a released key brings up no message box.
void SlideLoadFrm::Form_KeyUp(int, int) {}

void SlideLoadFrm::ListView_KeyUp(int, int) {}

void SlideLoadFrm::File1_KeyUp(int, int) {}

void SlideLoadFrm::lblFilename_Click()
{
    notYet("lblFilename_Click");
}

void SlideLoadFrm::lblNumSlides_Click()
{
    notYet("lblNumSlides_Click");
}

void SlideLoadFrm::lblSourceMsg_Click()
{
    notYet("lblSourceMsg_Click");
}

void SlideLoadFrm::mnuAddToShowList_Click()
{
    notYet("mnuAddToShowList_Click");
}

void SlideLoadFrm::mnuArrangeList_Click()
{
    notYet("mnuArrangeList_Click");
}

void SlideLoadFrm::mnuRemoveFromList_Click()
{
    notYet("mnuRemoveFromList_Click");
}

// The View List keeps its entries; this handler does not clear it.
void SlideLoadFrm::mnuClearShowList_Click()
{
    notYet("mnuClearShowList_Click");
}

void SlideLoadFrm::mnuLoadFavoriteShow_Click()
{
    notYet("mnuLoadFavoriteShow_Click");
}

void SlideLoadFrm::CmdAddToList_Click()
{
    notYet("CmdAddToList_Click");
}

void SlideLoadFrm::CmdArrangeList_Click()
{
    notYet("CmdArrangeList_Click");
}

void SlideLoadFrm::mnuRenameShow_Click()
{
    notYet("mnuRenameShow_Click");
}

// Ends at the notice as well, so the show stays where it is.
void SlideLoadFrm::mnuDeleteShow_Click()
{
    notYet("mnuDeleteShow_Click");
}

void SlideLoadFrm::mnuCopyImages_Click()
{
    notYet("mnuCopyImages_Click");
}

void SlideLoadFrm::mnuZipFiles2_Click()
{
    notYet("mnuZipFiles2_Click");
}

void SlideLoadFrm::mnuExploreShowFolder_Click()
{
    notYet("mnuExploreShowFolder_Click");
}

void SlideLoadFrm::mnuExploreSlideFolder_Click()
{
    notYet("mnuExploreSlideFolder_Click");
}

void SlideLoadFrm::mnuSSFolder_Click()
{
    notYet("mnuSSFolder_Click");
}

void SlideLoadFrm::mnuSlideFolder_Click()
{
    notYet("mnuSlideFolder_Click");
}

void SlideLoadFrm::CmdRename_Click()
{
    notYet("CmdRename_Click");
}

void SlideLoadFrm::CmdDelete_Click()
{
    notYet("CmdDelete_Click");
}

// Does nothing on a tick; a notice here could come up again with each one.
void SlideLoadFrm::TimerPopup_Timer() {}
