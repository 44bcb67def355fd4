/*
 * Turns a key code and its shift bits into an editor command by looking them up in constant
 * tables. windowKey, viewListKey and sourceListKey each run the shared search, find, over their
 * own table; find asks matches about one row at a time. The caller tries windowKey first and goes
 * on to the focused list's table unless the result says the key is consumed. isBound searches the
 * same tables, so its answer follows any change to a row. Nothing here is stored between calls;
 * the meaning lies in the rows and their order.
 */
#include "SlideEditorKeys.h"

#include "Keys.h"

#include <array>
#include <span>

namespace SlideEditorKeys {

namespace {

using forms::vbAltMask;
using forms::vbCtrlMask;
using forms::vbShiftMask;

// What a row asks of the shift state.
enum class Held {
    Any,     // whatever is held ("any", and "any other" below the rows of the same key)
    Shift,   // the Shift bit, whatever else
    Ctrl,    // the Ctrl bit, whatever else
    Alt,     // the Alt bit, whatever else
    Nothing, // no modifier at all
};

// The tables fill rows by position, so the order of these fields must stay as it is.
struct Row
{
    int key;
    Held held;
    Command command;
    // The list tables leave this false, and their lookups return the command alone, so setting it
    // there would have no effect.
    bool consumed = false; // window table only
};

// The modifier tests look at one bit each, so Ctrl+Shift satisfies a Ctrl row as well as a Shift
// row; the order of the rows then decides between them.
bool matches(const Row &row, int keyCode, int shift)
{
    if (row.key != keyCode)
        return false;
    switch (row.held) {
    case Held::Any:
        return true;
    case Held::Shift:
        return (shift & vbShiftMask) != 0;
    case Held::Ctrl:
        return (shift & vbCtrlMask) != 0;
    case Held::Alt:
        return (shift & vbAltMask) != 0;
    case Held::Nothing:
        // An exact comparison: a single extra modifier bit makes the row fail, unlike the bit
        // tests above.
        return shift == 0;
    }
    // Each Held value returns inside the switch; this line satisfies the compiler and refuses a
    // value outside the enum.
    return false;
}

// Returns the first match, so rows for a modifier must stand above the Held::Any row of the same
// key, or they could not be reached. With F3, Ctrl+Shift gives EditSounds because the Ctrl row
// precedes the Shift row. The pointer leads into the table itself, which lives as long as the
// program.
const Row *find(std::span<const Row> rows, int keyCode, int shift)
{
    for (const Row &row : rows)
        if (matches(row, keyCode, shift))
            return &row;
    return nullptr;
}

// Windows virtual-key codes, which run on without gaps from F2 to F12. Letter rows use the
// capital's character code, so a lower-case code would match nothing.
constexpr int F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
              F10 = 121, F11 = 122, F12 = 123;

// Ctrl+F6, Ctrl+F7 and Shift+F6 are consumed: passed on, the View List's own F6 (select
// none) and F7 (move to top) would undo at once what Select SOME and Rename had just done.
constexpr std::array WindowRows{
    Row{F6, Held::Ctrl, Command::SelectSomeSource, true},
    Row{F7, Held::Ctrl, Command::SelectSomeView, true},
    Row{F6, Held::Shift, Command::RenameShow, true},
    Row{F3, Held::Ctrl, Command::EditSounds},
    Row{F3, Held::Shift, Command::EditTransitions},
    Row{F3, Held::Any, Command::EditDescription},
    Row{F4, Held::Ctrl, Command::ClearSounds},
    Row{F4, Held::Shift, Command::ClearTransitions},
    Row{F4, Held::Any, Command::ClearDescriptions},
    Row{F2, Held::Shift, Command::CheckDuplicate, true},
    Row{F10, Held::Alt, Command::SlideProperties, true},
    Row{F10, Held::Ctrl, Command::ListFilenames, true},
    Row{F10, Held::Shift, Command::LoadFavoriteShow, true},
    Row{F10, Held::Any, Command::AddToShowList, true},
    Row{F9, Held::Shift, Command::RemoveFromList, true},
    Row{F9, Held::Ctrl, Command::ClearShowList, true},
    Row{'B', Held::Ctrl, Command::SourceThumbnails, true},
    Row{'T', Held::Ctrl, Command::SlideThumbnails, true},
    Row{'S', Held::Ctrl, Command::SelectRangeSource},
    Row{'V', Held::Ctrl, Command::SelectRangeView},
    Row{'R', Held::Ctrl, Command::Refresh},
    Row{'A', Held::Ctrl, Command::ArrangeList},
    Row{'M', Held::Ctrl, Command::MediaPlayerSource},
    Row{'M', Held::Alt, Command::MediaPlayerView},
    Row{F12, Held::Nothing, Command::Start},
    Row{'T', Held::Alt, Command::ThumbnailBrowser},
    Row{'E', Held::Ctrl, Command::StartAtSelected},
    Row{'L', Held::Ctrl, Command::StartLastShown},
    Row{'F', Held::Ctrl, Command::ShowFolderAsSource},
    Row{'F', Held::Alt, Command::SlideFolderAsSource},
    Row{'Z', Held::Ctrl, Command::ZipSourceFiles},
    Row{'Z', Held::Alt, Command::ZipShowFiles},
};

// Shift+Delete stands above plain Delete, since the Any row would otherwise take it and remove the
// selected lines instead of deleting the show. The Any rows of F2, F6, F7 and F9 need no
// exceptions for the combinations the window table consumes. Alt+F12 can work here because the
// window's F12 row asks for no modifier at all.
constexpr std::array ViewListRows{
    Row{forms::VK_DELETE, Held::Shift, Command::DeleteShow},
    Row{forms::VK_DELETE, Held::Any, Command::RemoveSelected},
    Row{forms::VK_SUBTRACT, Held::Any, Command::MoveUp},
    Row{forms::VK_OEM_MINUS, Held::Any, Command::MoveUp},
    Row{forms::VK_ADD, Held::Any, Command::MoveDown},
    Row{forms::VK_OEM_PLUS, Held::Any, Command::MoveDown},
    Row{forms::VK_BACK, Held::Alt, Command::RemoveUnselected},
    Row{forms::VK_BACK, Held::Any, Command::RemoveAll},
    Row{F5, Held::Shift, Command::SelectMissing},
    Row{F5, Held::Ctrl, Command::AnimatedGifView},
    Row{F5, Held::Any, Command::SelectAllView},
    Row{F6, Held::Any, Command::SelectNoneView},
    Row{forms::VK_OEM_3, Held::Any, Command::Reverse},
    Row{F11, Held::Any, Command::ImageInfoView},
    Row{F12, Held::Alt, Command::ViewImageView},
    Row{F2, Held::Alt, Command::ShowInfo},
    Row{F2, Held::Ctrl, Command::RemoveMissing},
    Row{F2, Held::Any, Command::ViewPopup},
    Row{F7, Held::Any, Command::MoveToTop},
    Row{F8, Held::Alt, Command::CopyShowFiles},
    Row{F8, Held::Shift, Command::ExploreShowFolder},
    Row{F8, Held::Ctrl, Command::ExploreSlideFolder},
    Row{F8, Held::Any, Command::MoveToBottom},
    Row{F9, Held::Any, Command::InvertView},
    Row{forms::VK_INSERT, Held::Any, Command::Randomize},
};

// The source popup announces Copy File(s) as Shift+F11 and Move File(s) as Ctrl+F11: those two
// rows come before the plain F11 of the information command, so the keys do what the menu says.
constexpr std::array SourceListRows{
    Row{forms::VK_DELETE, Held::Any, Command::DeleteFiles},
    Row{forms::VK_INSERT, Held::Any, Command::AddSelected},
    Row{forms::VK_OEM_PLUS, Held::Any, Command::AddAll},
    Row{F2, Held::Alt, Command::SourceInfo},
    Row{F2, Held::Any, Command::SourcePopup},
    Row{F9, Held::Any, Command::InvertSource},
    Row{F11, Held::Alt, Command::RenameFile},
    Row{F11, Held::Shift, Command::CopyFiles},
    Row{F11, Held::Ctrl, Command::MoveFiles},
    Row{F11, Held::Any, Command::ImageInfoSource},
    Row{F5, Held::Ctrl, Command::AnimatedGifSource},
    Row{F8, Held::Shift, Command::ExploreSourceFolder},
};

} // namespace

// Gives nullopt both for a key without a row and for the suppressed thumbnail key; otherwise it
// copies the row's command and consumed flag.
std::optional<WindowKey> windowKey(int keyCode, int shift, bool addToListShown)
{
    const Row *row = find(WindowRows, keyCode, shift);
    if (!row)
        return std::nullopt;
    // The test is on the command found, not on the key, so Ctrl+T still works while the button is
    // shown. Ctrl+Alt+T does too, as the Ctrl row of T comes first. Neither list table has a row
    // for T, so a suppressed Alt+T runs nothing there either.
    if (row->command == Command::ThumbnailBrowser && addToListShown)
        return std::nullopt;
    return WindowKey{row->command, row->consumed};
}

std::optional<Command> viewListKey(int keyCode, int shift)
{
    const Row *row = find(ViewListRows, keyCode, shift);
    return row ? std::optional(row->command) : std::nullopt;
}

std::optional<Command> sourceListKey(int keyCode, int shift)
{
    const Row *row = find(SourceListRows, keyCode, shift);
    return row ? std::optional(row->command) : std::nullopt;
}

// Consumption plays no part here: a match in either table is enough for a yes.
bool isBound(int keyCode, int shift, Focus focus)
{
    if (find(WindowRows, keyCode, shift))
        return true;
    switch (focus) {
    case Focus::ViewList:
        return find(ViewListRows, keyCode, shift) != nullptr;
    case Focus::SourceList:
        return find(SourceListRows, keyCode, shift) != nullptr;
    // With the focus elsewhere, the window's rows alone count, and they have already failed to
    // match.
    case Focus::Other:
        break;
    }
    return false;
}

} // namespace SlideEditorKeys
