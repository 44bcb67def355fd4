#pragma once

// The slide show editor's keys: the window's own table, which sees every key released in the
// window first, and the tables of the View List and of the source list, which see the keys
// released while their list has the focus. Each table is a list of rows tried from the top;
// the first row whose key matches and whose modifier is held wins. A row "with Ctrl" matches
// whenever the Ctrl bit is set, whatever else is held.
//
// The tables are data, so that the window dispatches through one switch and a test can read
// every key the popup menus announce in their captions.

#include <optional>

namespace SlideEditorKeys {

// The editor commands a key can run, named after the menu item or handler they run.
enum class Command {
    SelectSomeSource,    // mnuSelectSome1
    SelectSomeView,      // mnuSelectSome2
    RenameShow,          // mnuRenameShow
    EditSounds,          // mnuEditSounds
    EditTransitions,     // mnuEditTransitions
    EditDescription,     // mnuEditDescription
    ClearSounds,         // mnuClearSounds
    ClearTransitions,    // mnuClearTransitions
    ClearDescriptions,   // mnuClearDescriptions
    CheckDuplicate,      // mnuCheckDuplicate
    SlideProperties,     // mnuSlideProperties
    ListFilenames,       // mnuListFilenames
    LoadFavoriteShow,    // mnuLoadFavoriteShow
    AddToShowList,       // mnuAddToShowList
    RemoveFromList,      // mnuRemoveFromList
    ClearShowList,       // mnuClearShowList
    SourceThumbnails,    // mnuSourceThumbnails
    SlideThumbnails,     // mnuSlideThumbnails
    SelectRangeSource,   // mnuSelectRange
    SelectRangeView,     // mnuSelectRange2
    Refresh,             // mnuRefresh
    ArrangeList,         // mnuArrangeList
    MediaPlayerSource,   // mnuMediaPlayer1
    MediaPlayerView,     // mnuMediaPlayer2
    Start,               // CmdOK_Click
    ThumbnailBrowser,    // CmdThumbnails_Click
    StartAtSelected,     // mnuStartAtSelected
    StartLastShown,      // mnuStartLastShown
    ShowFolderAsSource,  // mnuSSFolder
    SlideFolderAsSource, // mnuSlideFolder
    ZipSourceFiles,      // mnuZipFiles
    ZipShowFiles,        // mnuZipFiles2
    // The View List's own keys.
    DeleteShow,         // mnuDeleteShow
    RemoveSelected,     // CmdRemove_Click
    MoveUp,             // mnuMoveFileUp
    MoveDown,           // mnuMoveFileDown
    RemoveUnselected,   // mnuRemoveUnSel
    RemoveAll,          // CmdRemoveAll_Click
    SelectMissing,      // mnuSelectMissing
    AnimatedGifView,    // mnuViewAnimatedGIF2
    SelectAllView,      // mnuListSelectAll
    SelectNoneView,     // mnuListSelectNone
    Reverse,            // mnuReverseOrder
    ImageInfoView,      // mnuShowImagePath
    ViewImageView,      // mnuViewImage2
    ShowInfo,           // mnuSlideShowInfo
    RemoveMissing,      // mnuRemoveMissing
    ViewPopup,          // ListView_MouseUp with the right button
    MoveToTop,          // mnuMoveToTop
    CopyShowFiles,      // mnuCopyImages
    ExploreShowFolder,  // mnuExploreShowFolder
    ExploreSlideFolder, // mnuExploreSlideFolder
    MoveToBottom,       // mnuMoveToBottom
    InvertView,         // mnuInverse2
    Randomize,          // mnuRandomizeOrder
    // The source list's own keys.
    DeleteFiles,         // mnuDeleteFile
    AddSelected,         // CmdAdd_Click
    AddAll,              // CmdAddAll_Click
    SourceInfo,          // mnuSourceInfo
    SourcePopup,         // File1_MouseUp with the right button
    InvertSource,        // mnuInverse1
    RenameFile,          // mnuRenameFile
    CopyFiles,           // mnuCopyFiles
    MoveFiles,           // mnuMoveFiles
    ImageInfoSource,     // mnuShowFileInfo
    AnimatedGifSource,   // mnuViewAnimatedGIF1
    ExploreSourceFolder, // mnuExploreFolder
};

// What a window key runs, and whether the focused list's table still sees the key.
struct WindowKey
{
    Command command;
    bool consumed;
};

// The window's table. `addToListShown`: the Add To List button is on the window, and its
// access key Alt+T has already run Add To List when the key went down, so the release of the
// same key runs nothing more (one key, one command).
std::optional<WindowKey> windowKey(int keyCode, int shift, bool addToListShown);

// The View List's table and the source list's table.
std::optional<Command> viewListKey(int keyCode, int shift);
std::optional<Command> sourceListKey(int keyCode, int shift);

// Which list has the focus, for the tables that follow the window's.
enum class Focus { ViewList, SourceList, Other };

// Whether a key with these modifiers is bound in the window's table or in the table of the
// focused list. The editor
// keeps the lists from acting on such a key when it goes down (a list would select all on
// Ctrl+A, or jump to a line starting with "-"), so that the release runs the command alone.
bool isBound(int keyCode, int shift, Focus focus);

} // namespace SlideEditorKeys
