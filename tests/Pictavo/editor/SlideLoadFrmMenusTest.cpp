/*
 * Checks the popup menu of the editor's View List: which items an empty list leaves enabled, how
 * the current line's file type switches the view items, and that a chosen item has its effect. The
 * expected values are read inside a callback that the dialog driver runs on the open menu. That
 * callback is queued before the mouse event that opens the popup, so it is waiting when the menu
 * appears. The two tests that only read the menu close it themselves at the end of the callback.
 */
#include "SlideEditorCommandsFixture.h"

#include "FileListBox.h"
#include "MenuArray.h"
#include "PopupMenu.h"
#include "Twips.h"

#include <QMenu>

namespace {

class SlideLoadFrmMenusTest : public SlideEditorCommandsTest
{
protected:
    // Opens the View List's popup and reads it while it is open.
    void readViewPopup(const std::function<void(QMenu &)> &read)
    {
        // Must come before ListView_MouseUp: the popup is read while that call is still in
        // progress, so a callback queued afterwards would be too late.
        driver().work<QMenu>([&](QMenu &menu) { read(menu); });
        editor().ListView_MouseUp(forms::vbRightButton, 0, 2000, 2000);
    }

    static bool enabled(QMenu &menu, const char *item)
    {
        // An item that is not found gives false just like a disabled one, so only a true result
        // proves that the item exists under this name.
        const QAction *action = forms::findMenuItem(menu, QString::fromLatin1(item));
        return action && action->isEnabled();
    }
    static bool visible(QMenu &menu, const char *item)
    {
        const QAction *action = forms::findMenuItem(menu, QString::fromLatin1(item));
        return action && action->isVisible();
    }
};

TEST_F(SlideLoadFrmMenusTest, AnEmptyViewListDisablesTheSlideItems)
{
    withShow(MainModule::UntitledShow, {});
    readViewPopup([&](QMenu &menu) {
        // The slide and show-file items expected to be off when the list has no lines and the show
        // is untitled; the list of names after it must stay usable in the same state.
        for (const char *item : {"mnuSelect2",
                                 "mnuRemoveAll",
                                 "mnuRemoveSelected",
                                 "mnuRemoveUnSel",
                                 "mnuOrder",
                                 "mnuUtilities",
                                 "mnuSlideDescriptions",
                                 "mnuSlideTransitions",
                                 "mnuSlideSounds",
                                 "mnuSlideProperties",
                                 "mnuSlideThumbnails",
                                 "mnuExploreSlideFolder",
                                 "mnuCopyImages",
                                 "mnuListFilenames",
                                 "mnuShowImagePath",
                                 "mnuViewImage2",
                                 "mnuAddToShowList",
                                 "mnuExploreShowFolder",
                                 "mnuRenameShow",
                                 "mnuDeleteShow"})
            EXPECT_FALSE(enabled(menu, item)) << item;
        for (const char *item : {"mnuFavoriteShows", "mnuArrangeList", "mnuLoadFavoriteShow",
                                 "mnuMediaPlayer2", "mnuSlideShowInfo"})
            EXPECT_TRUE(enabled(menu, item)) << item;
        EXPECT_TRUE(visible(menu, "mnuViewImage2"));
        EXPECT_FALSE(visible(menu, "mnuViewMovie2"));
        EXPECT_FALSE(visible(menu, "mnuViewAnimatedGIF2"));
        // 30 twips inside the list's corner, wherever the button was let go.
        const auto info = forms::popupInfo(menu);
        // Guards the reads through info below. A failure leaves only this lambda, not the test
        // function.
        ASSERT_TRUE(info.has_value());
        const QRect list = forms::twipsGeometry(*editor().ListView);
        EXPECT_FALSE(info->atPointer);
        EXPECT_EQ(info->x, list.left() + 30);
        EXPECT_EQ(info->y, list.top() + 30);
        EXPECT_EQ(info->defaultItem, QStringLiteral("mnuCloseMenu2"));
        menu.close();
    });
}

TEST_F(SlideLoadFrmMenusTest, TheCurrentLineDecidesTheViewItems)
{
    // The image item is expected whenever movie is false, so a .gif line shows both the image item
    // and the animated GIF item.
    struct Case
    {
        const char *line;
        bool movie;
        bool gif;
    };
    const Case cases[] = {
        {"C:\\a\\clip.mpeg", true, false},  {"C:\\a\\b.qt", true, false},
        {"C:\\a\\Sunset.gif", false, true}, {"C:\\a\\photo.jpeg", false, false},
        {"C:\\a\\noext", false, false},
    };
    for (const Case &c : cases) {
        SlideLoadFrm &e = withShow(Show, {QString::fromLatin1(c.line)});
        // The case's line is the only entry, so row 0 makes it the current line by which the menu
        // is judged.
        e.ListView->setCurrentRow(0);
        readViewPopup([&](QMenu &menu) {
            EXPECT_EQ(visible(menu, "mnuViewMovie2"), c.movie) << c.line;
            EXPECT_EQ(visible(menu, "mnuViewImage2"), !c.movie) << c.line;
            EXPECT_EQ(visible(menu, "mnuViewAnimatedGIF2"), c.gif) << c.line;
            // One item serves both kinds of file and changes its caption: clip.mpeg gives "Show
            // Movie", while noext falls to "Show Image".
            EXPECT_EQ(forms::findMenuItem(menu, QStringLiteral("mnuShowImagePath"))->text(),
                      c.movie ? QStringLiteral("Show Movie &Information          [F11]")
                              : QStringLiteral("Show Image &Information          [F11]"))
                << c.line;
            menu.close();
        });
    }
}

// A menu item runs its command once the menu has closed.
TEST_F(SlideLoadFrmMenusTest, AnItemRunsItsCommand)
{
    withShow(MainModule::UntitledShow, {QStringLiteral("C:\\a.jpg")});
    driver().work<QMenu>(
        [](QMenu &menu) { EXPECT_TRUE(forms::choose(menu, "mnuClearTransitions")); });
    // Answers the message box of the chosen command, which opens after the menu; the message
    // therefore stands at index 1 of the shown windows.
    driver().answer(forms::vbOK);
    editor().CmdMenu2_Click();
    EXPECT_EQ(shownText(1), QStringLiteral("All slides are already set to \"No Transition\", "
                                           "nothing to clear..."));
}

} // namespace
