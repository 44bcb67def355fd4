// The slide show editor's keys. The window sees every key released in it before the focused
// list does (the window's key preview): its own table runs first, then, unless it consumed
// the key, the table of the list that has the focus. The tables themselves are data
// (SlideEditorKeys.h); this file dispatches them to the commands and keeps the lists from
// acting on a bound key while it is down.

#include "KeyPreview.h"
#include "SlideLoadFrm.h"

#include "Controls.h"
#include "Timer.h"

#include "FileListBox.h"
#include "Forms.h"
#include "Keys.h"
#include "SlideEditorKeys.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace {

using SlideEditorKeys::Command;

} // namespace

// The window's key preview hands the window the keys of its own controls first.
void SlideLoadFrm::installKeyPreview()
{
    new forms::WindowKeyPreview(*this, [this](QWidget &control, QKeyEvent &key) {
        if (key.type() == QEvent::KeyPress && cancelKey(control, key))
            return true;
        const int code = forms::virtualKey(key);
        const int shift = forms::shiftState(key.modifiers());
        const SlideEditorKeys::Focus focus = keyFocusOf(&control);
        // A bound key does nothing while it is down (a list would select every line on Ctrl+A
        // or jump to a line on "-"); it runs its command once, when it is let go.
        if (!SlideEditorKeys::isBound(code, shift, focus))
            return false;
        if (key.type() == QEvent::KeyRelease && !key.isAutoRepeat())
            keyReleased(focus, code, shift);
        // Taken here, the event does not go on to the list or the window behind it, so a key
        // runs its command once.
        return true;
    });
}

bool SlideLoadFrm::cancelKey(const QWidget &receiver, const QKeyEvent &key)
{
    // Menus and list popups are windows of their own and keep their Escape.
    if (receiver.window() != this || key.key() != Qt::Key_Escape || key.modifiers())
        return false;
    // Held down, the key runs its button once: the kit takes its repeats.
    CmdCancel->click();
    return true;
}

SlideEditorKeys::Focus SlideLoadFrm::keyFocusOf(const QObject *receiver) const
{
    if (forms::isWithin(*receiver, *ListView))
        return SlideEditorKeys::Focus::ViewList;
    if (forms::isWithin(*receiver, *File1))
        return SlideEditorKeys::Focus::SourceList;
    return SlideEditorKeys::Focus::Other;
}

void SlideLoadFrm::keyReleased(SlideEditorKeys::Focus focus, int keyCode, int shift)
{
    Form_KeyUp(keyCode, shift);
    // A command of the window's table may have closed the window.
    if (!forms::stands(*this))
        return;
    if (focus == SlideEditorKeys::Focus::ViewList && !takeKeyConsumed())
        ListView_KeyUp(keyCode, shift);
    else if (focus == SlideEditorKeys::Focus::SourceList)
        File1_KeyUp(keyCode, shift);
    takeKeyConsumed();
}

bool SlideLoadFrm::takeKeyConsumed()
{
    return std::exchange(m_keyConsumed, false);
}

void SlideLoadFrm::Form_KeyUp(int keyCode, int shift)
{
    m_keyConsumed = false;
    const bool addToListShown = CmdAddToList && CmdAddToList->isVisible();
    const auto key = SlideEditorKeys::windowKey(keyCode, shift, addToListShown);
    if (!key)
        return;
    m_keyConsumed = key->consumed;
    runKeyCommand(key->command);
}

void SlideLoadFrm::ListView_KeyUp(int keyCode, int shift)
{
    if (const auto command = SlideEditorKeys::viewListKey(keyCode, shift))
        runKeyCommand(*command);
}

void SlideLoadFrm::File1_KeyUp(int keyCode, int shift)
{
    if (takeKeyConsumed())
        return;
    if (const auto command = SlideEditorKeys::sourceListKey(keyCode, shift))
        runKeyCommand(*command);
}

void SlideLoadFrm::runKeyCommand(SlideEditorKeys::Command command)
{
    switch (command) {
    case Command::SelectSomeSource:
        return mnuSelectSome1_Click();
    case Command::SelectSomeView:
        return mnuSelectSome2_Click();
    case Command::RenameShow:
        return mnuRenameShow_Click();
    case Command::EditSounds:
        return mnuEditSounds_Click();
    case Command::EditTransitions:
        return mnuEditTransitions_Click();
    case Command::EditDescription:
        return mnuEditDescription_Click();
    case Command::ClearSounds:
        return mnuClearSounds_Click();
    case Command::ClearTransitions:
        return mnuClearTransitions_Click();
    case Command::ClearDescriptions:
        return mnuClearDescriptions_Click();
    case Command::CheckDuplicate:
        return mnuCheckDuplicate_Click();
    case Command::SlideProperties:
        return mnuSlideProperties_Click();
    case Command::ListFilenames:
        return mnuListFilenames_Click();
    case Command::LoadFavoriteShow:
        return mnuLoadFavoriteShow_Click();
    case Command::AddToShowList:
        return mnuAddToShowList_Click();
    case Command::RemoveFromList:
        return mnuRemoveFromList_Click();
    case Command::ClearShowList:
        return mnuClearShowList_Click();
    case Command::SourceThumbnails:
        return mnuSourceThumbnails_Click();
    case Command::SlideThumbnails:
        return mnuSlideThumbnails_Click();
    case Command::SelectRangeSource:
        return mnuSelectRange_Click();
    case Command::SelectRangeView:
        return mnuSelectRange2_Click();
    case Command::Refresh:
        return mnuRefresh_Click();
    case Command::ArrangeList:
        return mnuArrangeList_Click();
    case Command::MediaPlayerSource:
        return mnuMediaPlayer1_Click();
    case Command::MediaPlayerView:
        return mnuMediaPlayer2_Click();
    case Command::Start:
        return CmdOK_Click();
    case Command::ThumbnailBrowser:
        return CmdThumbnails_Click();
    case Command::StartAtSelected:
        return mnuStartAtSelected_Click();
    case Command::StartLastShown:
        return mnuStartLastShown_Click();
    case Command::ShowFolderAsSource:
        return mnuSSFolder_Click();
    case Command::SlideFolderAsSource:
        return mnuSlideFolder_Click();
    case Command::ZipSourceFiles:
        return mnuZipFiles_Click();
    case Command::ZipShowFiles:
        return mnuZipFiles2_Click();
    case Command::DeleteShow:
        return mnuDeleteShow_Click();
    case Command::RemoveSelected:
        return CmdRemove_Click();
    case Command::MoveUp:
        return mnuMoveFileUp_Click();
    case Command::MoveDown:
        return mnuMoveFileDown_Click();
    case Command::RemoveUnselected:
        return mnuRemoveUnSel_Click();
    case Command::RemoveAll:
        return CmdRemoveAll_Click();
    case Command::SelectMissing:
        return mnuSelectMissing_Click();
    case Command::AnimatedGifView:
        return mnuViewAnimatedGIF2_Click();
    case Command::SelectAllView:
        return mnuListSelectAll_Click();
    case Command::SelectNoneView:
        return mnuListSelectNone_Click();
    case Command::Reverse:
        return mnuReverseOrder_Click();
    case Command::ImageInfoView:
        return mnuShowImagePath_Click();
    case Command::ViewImageView:
        return mnuViewImage2_Click();
    case Command::ShowInfo:
        return mnuSlideShowInfo_Click();
    case Command::RemoveMissing:
        return mnuRemoveMissing_Click();
    case Command::ViewPopup:
        return ListView_MouseUp(forms::vbRightButton, 0, 0, 0);
    case Command::MoveToTop:
        return mnuMoveToTop_Click();
    case Command::CopyShowFiles:
        return mnuCopyImages_Click();
    case Command::ExploreShowFolder:
        return mnuExploreShowFolder_Click();
    case Command::ExploreSlideFolder:
        return mnuExploreSlideFolder_Click();
    case Command::MoveToBottom:
        return mnuMoveToBottom_Click();
    case Command::InvertView:
        return mnuInverse2_Click();
    case Command::Randomize:
        return mnuRandomizeOrder_Click();
    case Command::DeleteFiles:
        return mnuDeleteFile_Click();
    case Command::AddSelected:
        return CmdAdd_Click();
    case Command::AddAll:
        return CmdAddAll_Click();
    case Command::SourceInfo:
        return mnuSourceInfo_Click();
    case Command::SourcePopup:
        return File1_MouseUp(forms::vbRightButton, 0, 0, 0);
    case Command::InvertSource:
        return mnuInverse1_Click();
    case Command::RenameFile:
        return mnuRenameFile_Click();
    case Command::CopyFiles:
        return mnuCopyFiles_Click();
    case Command::MoveFiles:
        return mnuMoveFiles_Click();
    case Command::ImageInfoSource:
        return mnuShowFileInfo_Click();
    case Command::AnimatedGifSource:
        return mnuViewAnimatedGIF1_Click();
    case Command::ExploreSourceFolder:
        return mnuExploreFolder_Click();
    }
}
