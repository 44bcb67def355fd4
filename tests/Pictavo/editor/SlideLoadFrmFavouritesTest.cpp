/*
 * Calls the click handlers of the editor's favourite-show commands (add, clear, arrange, load) and
 * checks their message boxes, the entries in MainModule::FavoriteShows and the values saved in the
 * settings file. An answer is queued with driver().answer before each click, because the handler
 * asks while it runs. shownText(n) then reads the boxes back in order of appearance, counting from
 * zero.
 */
#include "SlideEditorCommandsFixture.h"

#include "LoadSlideFile.h"
#include "MainModuleDialogState.h"
#include "ModuleINI.h"
#include "ModuleIOSettings.h"
#include "Timer.h"

namespace {

class SlideLoadFrmFavouritesTest : public SlideEditorCommandsTest
{
protected:
    // Takes the one-based number used in the settings key, so FavoriteShows[1] is checked with
    // stored(2). It loads the settings file afresh and clears the cache afterwards, so that a
    // later read does not rest on this copy.
    static QString stored(int n)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"),
                                                     QStringLiteral("FavoriteShow%1").arg(n));
        ModuleINI::ClearIniCache();
        return value;
    }
};

TEST_F(SlideLoadFrmFavouritesTest, AnUntitledShowIsNotAdded)
{
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {});
    driver().answer(forms::vbOK);
    e.mnuAddToShowList_Click();
    // With a line in the list the refusal changes from "Create" to "Save", although the show is
    // still untitled.
    e.ListView->addItem(QStringLiteral("C:\\a.jpg"));
    driver().answer(forms::vbOK);
    e.mnuAddToShowList_Click();
    EXPECT_EQ(shownText(0), QStringLiteral("Unable to add file to favorite shows list.\r\n\r\n"
                                           "Create a slide show and then try again..."));
    EXPECT_EQ(shownText(1), QStringLiteral("Unable to add file to favorite shows list.\r\n\r\n"
                                           "Save the current slide show and then try again..."));
    EXPECT_EQ(driver().shown().at(1).helpContext, 1410);
    EXPECT_TRUE(MainModule::FavoriteShows[0].isEmpty());
}

TEST_F(SlideLoadFrmFavouritesTest, ASavedShowIsAddedAfterYes)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    // The first entry is taken, so the new favourite has to land in the second.
    MainModule::FavoriteShows[0] = QStringLiteral("C:\\Shows\\Other.pxs");
    driver().answer(forms::vbNo);
    e.mnuAddToShowList_Click();
    EXPECT_TRUE(MainModule::FavoriteShows[1].isEmpty());
    driver().answer(forms::vbYes);
    e.mnuAddToShowList_Click();
    EXPECT_EQ(MainModule::FavoriteShows[1], Show);
    EXPECT_EQ(stored(2), Show);
}

TEST_F(SlideLoadFrmFavouritesTest, ClearListAsksFirst)
{
    SlideLoadFrm &e = withShow(Show, {});
    // Only the last entry used here is filled, so clearing has to reach beyond the first one.
    MainModule::FavoriteShows[6] = Show;
    driver().answer(forms::vbNo);
    e.mnuClearShowList_Click();
    EXPECT_EQ(MainModule::FavoriteShows[6], Show);
    driver().answer(forms::vbYes);
    e.mnuClearShowList_Click();
    EXPECT_TRUE(MainModule::FavoriteShows[6].isEmpty());
    EXPECT_TRUE(stored(7).isEmpty());
    driver().answer(forms::vbOK);
    e.mnuClearShowList_Click();
    // Boxes 0 and 1 were the two questions, so the notice is box 2.
    EXPECT_EQ(shownText(2), QStringLiteral("Your Favorite Shows list is already empty, nothing to "
                                           "clear..."));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// A lone favourite in the seventh entry counts: free entries may lie before used ones.
TEST_F(SlideLoadFrmFavouritesTest, ALoneFavouriteIsFoundWherever)
{
    SlideLoadFrm &e = withShow(Show, {});
    MainModule::FavoriteShows[6] = Show;
    driver().answer(forms::vbOK);
    e.mnuArrangeList_Click();
    EXPECT_EQ(shownText(), QStringLiteral("There is only one favorite show in the list, nothing "
                                          "to arrange..."));

    // The modified flag makes loading ask first; No must leave the popup timer off and the pointer
    // at its default.
    ModuleSlides::ShowModified = true;
    driver().answer(forms::vbNo);
    e.mnuLoadFavoriteShow_Click();
    EXPECT_EQ(shownText(1), QStringLiteral("The current slide show has changed.\r\n\r\nLoad a new "
                                           "slide show anyway?"));
    EXPECT_FALSE(e.TimerPopup->isEnabled());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

} // namespace
