#include "SlideEditorCommandsFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Keys.h"
#include "SlideEditorKeys.h"
#include "frmEditSounds.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

namespace {

using SlideEditorKeys::Command;
using SlideEditorKeys::Focus;

constexpr int Shift = forms::vbShiftMask, Ctrl = forms::vbCtrlMask, Alt = forms::vbAltMask;
constexpr int F2 = 113, F3 = 114, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121,
              F11 = 122, F12 = 123;

// Where a key released in the window goes: the window's command, then (unless the window
// consumed it) the focused list's.
struct Dispatch
{
    std::optional<Command> window;
    std::optional<Command> list;
};

Dispatch release(int key, int shift, Focus focus, bool addToListShown = false)
{
    Dispatch d;
    bool passOn = true;
    if (const auto w = SlideEditorKeys::windowKey(key, shift, addToListShown)) {
        d.window = w->command;
        passOn = !w->consumed;
    }
    if (passOn && focus == Focus::ViewList)
        d.list = SlideEditorKeys::viewListKey(key, shift);
    if (passOn && focus == Focus::SourceList)
        d.list = SlideEditorKeys::sourceListKey(key, shift);
    return d;
}

struct KeyCase
{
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
    const Dispatch d = release(c.key, c.shift, c.focus);
    EXPECT_EQ(d.window, c.window) << c.what;
    EXPECT_EQ(d.list, c.list) << c.what;
}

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

INSTANTIATE_TEST_SUITE_P(Keys, SlideLoadFrmKeysTable, ::testing::ValuesIn(KeyCases));

// The Add To List button takes Alt+T as its access key when it shows; the release then runs
// nothing more, so one key press runs one command.
TEST(SlideLoadFrmKeys, AltTRunsOneCommandWhileTheAddToListButtonShows)
{
    EXPECT_FALSE(SlideEditorKeys::windowKey('T', Alt, true).has_value());
    EXPECT_EQ(SlideEditorKeys::windowKey('T', Alt, false)->command, Command::ThumbnailBrowser);
}

// A bound key is kept from the list while it goes down (Ctrl+A would select every line, "-"
// would jump to a line), navigation keys are not.
TEST(SlideLoadFrmKeys, BoundKeysAreKnownForTheFocusedListOnly)
{
    EXPECT_TRUE(SlideEditorKeys::isBound('A', Ctrl, Focus::ViewList));
    EXPECT_TRUE(SlideEditorKeys::isBound(forms::VK_OEM_MINUS, 0, Focus::ViewList));
    EXPECT_FALSE(SlideEditorKeys::isBound(forms::VK_OEM_MINUS, 0, Focus::SourceList));
    EXPECT_FALSE(SlideEditorKeys::isBound(forms::VK_DOWN, Shift, Focus::ViewList));
    EXPECT_FALSE(SlideEditorKeys::isBound('A', 0, Focus::SourceList));
}

// The window's keys, as the keyboard sends them.
class SlideLoadFrmKeysWindow : public SlideEditorCommandsTest
{
protected:
    // The editor on the screen and in front, its keyboard focus in `focus`.
    SlideLoadFrm &inFront(SlideLoadFrm &e, QWidget &focus)
    {
        e.show();
        QApplication::setActiveWindow(&e);
        focus.setFocus();
        return e;
    }

    // A key pressed and let go wherever the editor's keyboard focus is.
    static void typeKey(SlideLoadFrm &e, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *focus = e.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
};

// Enter starts the show wherever the focus is but on a button, which Enter presses instead;
// Escape closes the editor.
TEST_F(SlideLoadFrmKeysWindow, EnterStartsTheShowAndEscapeCloses)
{
    // Where the editor puts the focus as it opens, and in the View List.
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {});
    e.show();
    QApplication::setActiveWindow(&e);
    driver().answer(forms::vbOK);
    typeKey(e, Qt::Key_Return);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("There are no slides in the View List to "
                                                      "show.")));
    inFront(e, *e.ListView);
    driver().answer(forms::vbOK);
    typeKey(e, Qt::Key_Return);
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("There are no slides in the View List to "
                                                      "show.")));

    e.CmdRemoveAll->setFocus();
    driver().answer(forms::vbOK);
    typeKey(e, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(shownText(2), QStringLiteral("There are no files in the View List to remove..."));

    e.ListView->setFocus();
    typeKey(e, Qt::Key_Escape);
    EXPECT_EQ(forms::Form<SlideLoadFrm>::find(), nullptr);
    EXPECT_EQ(driver().shown().size(), 3) << "an unchanged show closes without a question";
}

// A control with an Enter of its own keeps it: in the folder list Enter opens the highlighted
// folder and the list keeps the focus, so that a keyboard user moves through folders. From the
// file list beside it Enter starts the show.
TEST_F(SlideLoadFrmKeysWindow, EnterInTheFolderListOpensTheFolder)
{
    QDir().mkpath(hostC() + QStringLiteral("/Pictures/Alpha/Inner"));
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {});
    ASSERT_FALSE(e.Dir1->setPath(QStringLiteral("C:\\Pictures")).failed());
    QListWidget &folders = listbox::viewOf(*e.Dir1);
    inFront(e, folders);

    for (const char *folder : {"C:\\Pictures\\Alpha", "C:\\Pictures\\Alpha\\Inner"}) {
        typeKey(e, Qt::Key_Down);
        typeKey(e, Qt::Key_Return);
        EXPECT_EQ(e.Dir1->path(), QString::fromLatin1(folder));
        EXPECT_EQ(e.File1->path(), QString::fromLatin1(folder));
        EXPECT_EQ(QApplication::focusWidget(), &folders);
    }
    typeKey(e, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(driver().shown().isEmpty()) << "Enter in the folder list started the show";

    inFront(e, listbox::listOf(*e.File1));
    driver().answer(forms::vbOK);
    typeKey(e, Qt::Key_Return);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("There are no slides in the View List to "
                                                      "show.")));
}

// The View List keeps the keyboard focus through the commands that rebuild it, so the next key
// goes to it too.
TEST_F(SlideLoadFrmKeysWindow, TheViewListKeepsTheFocusThroughItsCommands)
{
    struct Row
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> answers; // to the message boxes the command shows
    };
    // Invert twice: all lines selected, then none, and the first one selected before Delete.
    const Row rows[] = {
        {"select all", Qt::Key_F5, {}, {}},
        {"select none", Qt::Key_F6, {}, {}},
        {"invert", Qt::Key_F9, {}, {}},
        {"invert again", Qt::Key_F9, {}, {}},
        {"reverse", Qt::Key_QuoteLeft, {}, {}},
        {"randomize", Qt::Key_Insert, {}, {}},
        {"delete", Qt::Key_Delete, {}, {}},
        {"remove missing", Qt::Key_F2, Qt::ControlModifier, {forms::vbYes, forms::vbOK}},
    };
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                      QStringLiteral("c.jpg"), QStringLiteral("d.jpg")});
    inFront(e, *e.ListView);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.key == Qt::Key_Delete)
            e.ListView->item(0)->setSelected(true);
        for (const int answer : row.answers)
            driver().answer(answer);
        const int lines = e.ListView->count();
        typeKey(e, row.key, row.modifiers);
        EXPECT_EQ(e.focusWidget(), e.ListView);
        // Each key reached the list: the two removals took lines away.
        if (row.key == Qt::Key_Delete) {
            EXPECT_EQ(e.ListView->count(), lines - 1);
        }
    }
    EXPECT_EQ(e.ListView->count(), 0) << "the missing slides went too";

    // Adding from the source list leaves the focus there.
    makeFile(QStringLiteral("c/Pics/e.jpg"), QByteArray("e"));
    e.File1->setPath(QStringLiteral("C:\\Pics"));
    e.File1->setSelected(0, true);
    inFront(e, *e.File1);
    QWidget *source = e.focusWidget();
    typeKey(e, Qt::Key_Insert);
    EXPECT_EQ(e.ListView->count(), 1);
    EXPECT_EQ(e.focusWidget(), source);
}

// The one slide every per-slide dialog opens on: the line with the caret, selected or not.
TEST_F(SlideLoadFrmKeysWindow, TheDialogsOpenOnTheCurrentLine)
{
    SlideLoadFrm &e =
        withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    EXPECT_EQ(e.selectedSlide(), 0) << "no current line";
    e.ListView->item(0)->setSelected(true);
    e.ListView->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(e.selectedSlide(), 2);
    EXPECT_EQ(frmEditSounds::fromSlideEditor(e).selectedSlide, 2);
}

// Ctrl+A arranges the favourites, as the menu says; the View List does not also select every
// line on the way down.
TEST_F(SlideLoadFrmKeysWindow, CtrlAArrangesWithoutSelectingTheSlides)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    driver().answer(forms::vbOK);
    QTest::keyClick(e.ListView, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(shownText(), QStringLiteral("There are no favorite shows in the list, nothing to "
                                          "arrange..."));
    EXPECT_TRUE(e.ListView->selectedItems().isEmpty());
}

// Shift+F11 in the source list copies, as its caption announces, rather than showing the
// file's information.
TEST_F(SlideLoadFrmKeysWindow, ShiftF11InTheSourceListCopies)
{
    SlideLoadFrm &e = withShow(Show, {});
    makeFile(QStringLiteral("c/Pics/a.jpg"), QByteArray("a"));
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
    QTest::keyClick(e.ListView, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(driver().shown().isEmpty());
    driver().answer(forms::vbOK);
    QTest::keyClick(e.ListView, Qt::Key_F12);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("There are no slides in the View List to "
                                                      "show.")));
}

} // namespace
