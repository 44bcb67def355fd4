/*
 * Tests the slide show editor's keyboard commands on two levels. The table and the plain tests
 * call the SlideEditorKeys functions directly, with release() joining the window's lookup and the
 * focused list's lookup as one key release would. The window tests load the real editor, send keys
 * to its lists and tell which command ran by the message box it shows. The table covers which
 * command a key means; the window tests cover that the key events really reach it.
 */
#include "SlideEditorCommandsFixture.h"

#include "FileListBox.h"
#include "Keys.h"
#include "SlideEditorKeys.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using SlideEditorKeys::Command;
using SlideEditorKeys::Focus;

constexpr int Shift = forms::vbShiftMask, Ctrl = forms::vbCtrlMask, Alt = forms::vbAltMask;
// Windows virtual key codes, where Fn is 111 + n: F2 is 113 and F12 is 123. They are not Qt::Key
// values, which the window tests further down use instead.
constexpr int F2 = 113, F3 = 114, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121,
              F11 = 122, F12 = 123;

// Where a key released in the window goes: the window's command, then (unless the window
// consumed it) the focused list's.
struct Dispatch
{
    // Empty when the window has no command for the key; both fields can be filled when the
    // window's command doesn't consume the key.
    std::optional<Command> window;
    std::optional<Command> list;
};

// Asks the window first and the focused list second. Plain F2 in the View List, for example, finds
// no window command, so passOn stays true and the list answers with ViewPopup. Shift+F2 gives
// CheckDuplicate from the window and nothing from the list.
Dispatch release(int key, int shift, Focus focus, bool addToListShown = false)
{
    Dispatch d;
    bool passOn = true;
    if (const auto w = SlideEditorKeys::windowKey(key, shift, addToListShown)) {
        d.window = w->command;
        passOn = !w->consumed;
    }
    // Focus::Other matches neither this test nor the next, so the list's command then stays empty.
    if (passOn && focus == Focus::ViewList)
        d.list = SlideEditorKeys::viewListKey(key, shift);
    if (passOn && focus == Focus::SourceList)
        d.list = SlideEditorKeys::sourceListKey(key, shift);
    return d;
}

// One row of the table: a key with its modifiers and focus, and the command expected from each of
// the two lookups.
struct KeyCase
{
    // Printed when the row fails, as the row's only description in the output.
    const char *what;
    int key;
    int shift;
    Focus focus;
    std::optional<Command> window;
    std::optional<Command> list;
};

class SlideLoadFrmKeysTable : public ::testing::TestWithParam<KeyCase>
{
};

// Every key a popup caption announces runs that item's command, and only that one.
TEST_P(SlideLoadFrmKeysTable, ARowRunsTheCommandItsCaptionNames)
{
    const KeyCase &c = GetParam();
    // The Add To List button counts as hidden for every row; the case where it shows has a test of
    // its own below.
    const Dispatch d = release(c.key, c.shift, c.focus);
    // Both lookups are compared, so a row also fails when a second, unexpected command would run.
    EXPECT_EQ(d.window, c.window) << c.what;
    EXPECT_EQ(d.list, c.list) << c.what;
}

// The last two values of a row are the window's command and then the list's; nullopt in both means
// that the key does nothing. Modifiers are masks joined with |, and the rows with Ctrl and Shift
// together pin down which of the two wins: Shift for F9, Ctrl for F3. A row that differs from its
// neighbour only in modifier or focus guards against a lookup that ignores one of them.
const KeyCase KeyCases[] = {
    {"Shift+F2 checks duplicates without the popup", F2, Shift, Focus::ViewList,
     Command::CheckDuplicate, std::nullopt},
    {"plain F2 opens the focused list's popup", F2, 0, Focus::ViewList, std::nullopt,
     Command::ViewPopup},
    {"F2 with no list focused does nothing", F2, 0, Focus::Other, std::nullopt, std::nullopt},
    {"Alt+F2 in the source list: folder information", F2, Alt, Focus::SourceList, std::nullopt,
     Command::SourceInfo},
    {"Alt+F2 in the View List: show information", F2, Alt, Focus::ViewList, std::nullopt,
     Command::ShowInfo},
    {"Ctrl+Shift+F9: the Shift row comes first", F9, Ctrl | Shift, Focus::Other,
     Command::RemoveFromList, std::nullopt},
    {"Ctrl+Shift+F3: the Ctrl row comes first, the list goes on", F3, Ctrl | Shift, Focus::ViewList,
     Command::EditSounds, std::nullopt},
    {"F12 alone starts", F12, 0, Focus::ViewList, Command::Start, std::nullopt},
    {"Shift+F12 does not start", F12, Shift, Focus::ViewList, std::nullopt, std::nullopt},
    {"Alt+F12 views the slide instead", F12, Alt, Focus::ViewList, std::nullopt,
     Command::ViewImageView},
    {"= in the source list adds all", forms::VK_OEM_PLUS, 0, Focus::SourceList, std::nullopt,
     Command::AddAll},
    {"= in the View List moves down", forms::VK_OEM_PLUS, 0, Focus::ViewList, std::nullopt,
     Command::MoveDown},
    {"keypad minus moves up", forms::VK_SUBTRACT, 0, Focus::ViewList, std::nullopt,
     Command::MoveUp},
    {"Shift+F11 in the source list copies, as its caption says", F11, Shift, Focus::SourceList,
     std::nullopt, Command::CopyFiles},
    {"Ctrl+F11 in the source list moves, as its caption says", F11, Ctrl, Focus::SourceList,
     std::nullopt, Command::MoveFiles},
    {"Alt+F11 renames", F11, Alt, Focus::SourceList, std::nullopt, Command::RenameFile},
    {"F11 alone shows the file's information", F11, 0, Focus::SourceList, std::nullopt,
     Command::ImageInfoSource},
    {"Shift+F6 renames the show without selecting none", F6, Shift, Focus::ViewList,
     Command::RenameShow, std::nullopt},
    {"Ctrl+F7 selects some without moving them to the top", F7, Ctrl, Focus::ViewList,
     Command::SelectSomeView, std::nullopt},
    {"Shift+Delete in the View List deletes the show", forms::VK_DELETE, Shift, Focus::ViewList,
     std::nullopt, Command::DeleteShow},
    {"Ctrl+Delete removes slides", forms::VK_DELETE, Ctrl, Focus::ViewList, std::nullopt,
     Command::RemoveSelected},
    {"Alt+Backspace removes the unselected", forms::VK_BACK, Alt, Focus::ViewList, std::nullopt,
     Command::RemoveUnselected},
    {"Alt+F8 copies the show's files", F8, Alt, Focus::ViewList, std::nullopt,
     Command::CopyShowFiles},
    {"F8 moves to the bottom", F8, 0, Focus::ViewList, std::nullopt, Command::MoveToBottom},
    {"Shift+F8 in the source list explores its folder", F8, Shift, Focus::SourceList, std::nullopt,
     Command::ExploreSourceFolder},
    {"Ctrl+F5 in the source list animates", F5, Ctrl, Focus::SourceList, std::nullopt,
     Command::AnimatedGifSource},
    {"Shift+F10 loads a favourite", F10, Shift, Focus::ViewList, Command::LoadFavoriteShow,
     std::nullopt},
    {"F10 adds to the favourites", F10, 0, Focus::ViewList, Command::AddToShowList, std::nullopt},
    {"Ctrl+A arranges the favourites", 'A', Ctrl, Focus::ViewList, Command::ArrangeList,
     std::nullopt},
    {"Alt+Z zips the show's files", 'Z', Alt, Focus::ViewList, Command::ZipShowFiles, std::nullopt},
    {"Alt+T opens the thumbnail browser", 'T', Alt, Focus::ViewList, Command::ThumbnailBrowser,
     std::nullopt},
};

// Each row becomes a test of its own, numbered from 0 in table order, so a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Keys, SlideLoadFrmKeysTable, ::testing::ValuesIn(KeyCases));

// The Add To List button takes Alt+T as its access key when it shows; the release then runs
// nothing more, so one key press runs one command.
TEST(SlideLoadFrmKeys, AltTRunsOneCommandWhileTheAddToListButtonShows)
{
    // The same key and modifier are asked twice, and only the button's visibility decides between
    // no command and the thumbnail browser.
    EXPECT_FALSE(SlideEditorKeys::windowKey('T', Alt, true).has_value());
    EXPECT_EQ(SlideEditorKeys::windowKey('T', Alt, false)->command, Command::ThumbnailBrowser);
}

// A bound key is kept from the list while it goes down (Ctrl+A would select every line, "-"
// would jump to a line), navigation keys are not.
TEST(SlideLoadFrmKeys, BoundKeysAreKnownForTheFocusedListOnly)
{
    // The answer depends on the focus and on the modifiers: minus is bound in the View List but
    // not in the source list, and an A without Ctrl stays with the list.
    EXPECT_TRUE(SlideEditorKeys::isBound('A', Ctrl, Focus::ViewList));
    EXPECT_TRUE(SlideEditorKeys::isBound(forms::VK_OEM_MINUS, 0, Focus::ViewList));
    EXPECT_FALSE(SlideEditorKeys::isBound(forms::VK_OEM_MINUS, 0, Focus::SourceList));
    EXPECT_FALSE(SlideEditorKeys::isBound(forms::VK_DOWN, Shift, Focus::ViewList));
    EXPECT_FALSE(SlideEditorKeys::isBound('A', 0, Focus::SourceList));
}

// The window's keys, as the keyboard sends them.
class SlideLoadFrmKeysWindow : public SlideEditorCommandsTest
{
};

// Ctrl+A arranges the favourites, as the menu says; the View List does not also select every
// line on the way down.
TEST_F(SlideLoadFrmKeysWindow, CtrlAArrangesWithoutSelectingTheSlides)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // The answer has to be queued before the key press, because the message box comes and goes
    // inside keyClick().
    driver().answer(forms::vbOK);
    QTest::keyClick(e.ListView, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(driver().shown().size(), 1);
    // With no favourites to arrange, the command ends at this message, which shows that it was the
    // one that ran.
    EXPECT_EQ(shownText(), QStringLiteral("There are no favorite shows in the list, nothing to "
                                          "arrange..."));
    // Two lines are in the list so that a select-all on the key press would leave a selection to
    // find here.
    EXPECT_TRUE(e.ListView->selectedItems().isEmpty());
}

// Shift+F11 in the source list copies, as its caption announces, rather than showing the
// file's information.
TEST_F(SlideLoadFrmKeysWindow, ShiftF11InTheSourceListCopies)
{
    SlideLoadFrm &e = withShow(Show, {});
    makeFile(QStringLiteral("c/Pics/a.jpg"), QByteArray("a"));
    // The list has a file but none is selected, so the command stops at its refusal before
    // copying. The wording of that refusal tells copying from moving or showing information.
    e.File1->setPath(QStringLiteral("C:\\Pics"));
    driver().answer(forms::vbOK);
    QTest::keyClick(e.File1, Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(shownText(), QStringLiteral("No source files are selected, nothing to copy..."));
}

// F12 alone starts the show; with a modifier held it does nothing.
TEST_F(SlideLoadFrmKeysWindow, F12StartsOnlyWithoutModifiers)
{
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {});
    // Shift+F12 goes first and with no answer queued: the record must still be empty, so the
    // single box counted afterwards belongs to plain F12.
    QTest::keyClick(e.ListView, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(driver().shown().isEmpty());
    driver().answer(forms::vbOK);
    // The View List is empty, so the start command ends in a message instead of running a show.
    QTest::keyClick(e.ListView, Qt::Key_F12);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("There are no slides in the View List to "
                                                      "show.")));
}

} // namespace
