/*
 * Tests the commands of the slide show editor that edit, clear or describe the slides, together
 * with the dialogs they open. A test fills the View List through withShow(), sets the global slide
 * arrays and settings, queues answers or work for the dialogs and calls a menu handler. The View
 * List decides which slides count, and the arrays are brought into line with it. Some dialogs open
 * inside the handler; slide properties wait for TimerPopup. The mouse pointer is shared state: the
 * hourglass marks a running command and has to be gone when it ends.
 */
#include "SlideEditorCommandsFixture.h"

#include "SlideOptionsFrm.h"
#include "frmDescription.h"
#include "frmListFilenames.h"
#include "frmShowFavorites.h"
#include "frmSlideProperties.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Adds nothing to the inherited fixture; it gives these tests a suite name of their own.
class SlideLoadFrmAttributesTest : public SlideEditorCommandsTest
{
};

// The slides are the View List's lines: a SlideCount left behind by an earlier show (0 here)
// must not hide the descriptions of the slides added since.
TEST_F(SlideLoadFrmAttributesTest, ClearDescriptionsLooksAtTheViewListsLines)
{
    SlideLoadFrm &e =
        withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // Set after withShow(), so that the count contradicts the three lines in the list. A loop up
    // to SlideCount would stop before index 2 and find no description to clear.
    ModuleSlides::SlideCount = 0;
    ModuleSlides::SlideDescription[2] = QStringLiteral("The harbour");
    driver().answer(forms::vbYes);
    e.mnuClearDescriptions_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(shownText(), QStringLiteral("You are about to clear ALL of the image descriptions "
                                          "for this slide show.\r\n\r\nAre you sure?"));
    EXPECT_TRUE(ModuleSlides::SlideDescription[2].isEmpty());
    EXPECT_TRUE(ModuleSlides::ShowModified);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(SlideLoadFrmAttributesTest, NoToAClearQuestionChangesNothing)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    ModuleSlides::SlideTransition[0] = 1;
    ModuleSlides::SlideTransition[1] = 1;
    // The first round ends with the transitions and the modified flag untouched; the second runs
    // the same command on the same data, so the answer alone makes the difference.
    driver().answer(forms::vbNo);
    e.mnuClearTransitions_Click();
    EXPECT_EQ(ModuleSlides::SlideTransition[0], 1);
    EXPECT_FALSE(ModuleSlides::ShowModified);
    EXPECT_EQ(MainModule::DialogResult, forms::vbNo);

    // Transition 1 (no transition without a blank screen) counts as set.
    driver().answer(forms::vbYes);
    e.mnuClearTransitions_Click();
    EXPECT_EQ(ModuleSlides::SlideTransition[1], 0);
    EXPECT_TRUE(ModuleSlides::ShowModified);
}

TEST_F(SlideLoadFrmAttributesTest, ClearSoundsEmptiesThePlayListEvenWithoutSlides)
{
    // With no slides, the play list alone gives the command something to clear.
    SlideLoadFrm &e = withShow(Show, {});
    MainModule::UsePlayList = true;
    MainModule::SoundMode = 3;
    ModuleSlides::PlayList[0] = QStringLiteral("C:\\Music\\a.wav");
    ModuleSlides::PlayListCount = 1;
    // Slot 0 lies beyond the end of the empty View List, so the command leaves it alone, and the
    // sound is still there afterwards.
    ModuleSlides::SlideSound[0] = QStringLiteral("C:\\Music\\b.wav");
    driver().answer(forms::vbYes);
    e.mnuClearSounds_Click();
    EXPECT_TRUE(ModuleSlides::PlayList[0].isEmpty());
    EXPECT_EQ(ModuleSlides::PlayListCount, 0);
    EXPECT_FALSE(MainModule::UsePlayList);
    EXPECT_EQ(MainModule::SoundMode, 0);
    EXPECT_EQ(ModuleSlides::SlideSound[0], QStringLiteral("C:\\Music\\b.wav"));
}

TEST_F(SlideLoadFrmAttributesTest, ClearSoundsOfAShowWithOneSoundFileAsks)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    // The mode alone is enough to make the command ask, though neither a slide sound nor a play
    // list is set up here.
    MainModule::SoundMode = 1;
    driver().answer(forms::vbYes);
    e.mnuClearSounds_Click();
    EXPECT_EQ(MainModule::SoundMode, 0);

    // The mode is 0 by now, so the second call has nothing to clear and shows a notice in place of
    // the question.
    driver().answer(forms::vbOK);
    e.mnuClearSounds_Click();
    EXPECT_EQ(shownText(1), QStringLiteral("All slides are already set to \"No Sound\", nothing "
                                           "to clear..."));
}

TEST_F(SlideLoadFrmAttributesTest, AnEmptyViewListIsToldApartFromANewShow)
{
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {});
    driver().answer(forms::vbOK);
    e.mnuEditTransitions_Click();
    driver().answer(forms::vbOK);
    e.mnuEditSounds_Click();
    // Nothing but the label changes between the two calls for sounds, so its text decides which of
    // the two messages appears.
    e.lblFilename->setText(Show);
    driver().answer(forms::vbOK);
    e.mnuEditSounds_Click();
    EXPECT_EQ(shownText(0), QStringLiteral("A slide show has not been loaded or created, unable "
                                           "to edit transitions..."));
    EXPECT_EQ(shownText(1), QStringLiteral("A slide show has not been loaded or created, unable "
                                           "to edit sounds..."));
    EXPECT_EQ(shownText(2), QStringLiteral("There are no slides in the View List, unable to edit "
                                           "sounds..."));
    // A refused command must not leave the timer running, or a dialog would open after the
    // message.
    EXPECT_FALSE(e.TimerPopup->isEnabled());
}

// The slide properties dialog opens from the timer, on the slide selected in the View List;
// the hourglass goes away after it.
TEST_F(SlideLoadFrmAttributesTest, SlidePropertiesOpenThroughTheTimer)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // The click does just the first half: it copies the View List into the slide arrays, notes
    // which dialog is wanted and starts the timer. No window opens yet.
    e.mnuSlideProperties_Click();
    EXPECT_EQ(ModuleSlides::SlideCount, 2);
    EXPECT_EQ(ModuleSlides::SlideFile[1], QStringLiteral("b.jpg"));
    EXPECT_TRUE(e.TimerPopup->isEnabled());
    EXPECT_EQ(MainModule::PopupCode, SlideLoadFrm::PopupSlideProperties);
    EXPECT_TRUE(driver().shown().isEmpty());
    // The row is chosen between the click and the tick, so the dialog must take the selection as
    // it stands when the timer fires.
    e.ListView->setCurrentRow(1);
    driver().work<frmSlideProperties>([](frmSlideProperties &dialog) {
        EXPECT_EQ(dialog.CurrentSlide, 1);
        // The list holds the bare name "b.jpg"; the dialog shows it joined to the folder of the
        // show.
        EXPECT_EQ(dialog.lblFilename->text(), QStringLiteral("C:\\Shows\\b.jpg"));
        dialog.CmdCancel->click();
    });
    // Runs the tick by hand, without waiting. The handler switches the timer off, so the dialog
    // does not open a second time.
    e.TimerPopup->fire();
    EXPECT_FALSE(e.TimerPopup->isEnabled());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// Every command tests the one busy flag: while another command waits with the hourglass, none
// opens a box or a dialog, or changes anything.
TEST_F(SlideLoadFrmAttributesTest, NoCommandStartsInsideAnothersWait)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    // A selected slide with a description, and below a favourite show, give the commands something
    // to act on. Without them a command could return early for lack of data and hide a missing
    // test of the busy flag.
    e.ListView->item(0)->setSelected(true);
    ModuleSlides::SlideDescription[0] = QStringLiteral("x");
    using Handler = void (SlideLoadFrm::*)();
    // Handlers without parameters, called in turn below. A new command that respects the busy flag
    // should be added here.
    const Handler handlers[] = {
        &SlideLoadFrm::CmdOptions_Click,
        &SlideLoadFrm::mnuEditDescription_Click,
        &SlideLoadFrm::mnuClearDescriptions_Click,
        &SlideLoadFrm::mnuEditTransitions_Click,
        &SlideLoadFrm::mnuClearTransitions_Click,
        &SlideLoadFrm::mnuEditSounds_Click,
        &SlideLoadFrm::mnuClearSounds_Click,
        &SlideLoadFrm::mnuSlideProperties_Click,
        &SlideLoadFrm::CmdOK_Click,
        &SlideLoadFrm::CmdPreview_Click,
        &SlideLoadFrm::mnuViewImage2_Click,
        &SlideLoadFrm::mnuViewAnimatedGIF1_Click,
        &SlideLoadFrm::mnuViewAnimatedGIF2_Click,
        &SlideLoadFrm::mnuMediaPlayer1_Click,
        &SlideLoadFrm::mnuMediaPlayer2_Click,
        &SlideLoadFrm::mnuStartAtSelected_Click,
        &SlideLoadFrm::mnuStartLastShown_Click,
        &SlideLoadFrm::CmdThumbnails_Click,
        &SlideLoadFrm::mnuSlideThumbnails_Click,
        &SlideLoadFrm::mnuSourceThumbnails_Click,
        &SlideLoadFrm::mnuShowImagePath_Click,
        &SlideLoadFrm::mnuShowFileInfo_Click,
        &SlideLoadFrm::mnuDeleteFile_Click,
        &SlideLoadFrm::mnuRenameFile_Click,
        &SlideLoadFrm::mnuCopyFiles_Click,
        &SlideLoadFrm::mnuMoveFiles_Click,
        &SlideLoadFrm::mnuZipFiles_Click,
        &SlideLoadFrm::mnuExploreFolder_Click,
        &SlideLoadFrm::mnuSourceInfo_Click,
        &SlideLoadFrm::mnuAddToShowList_Click,
        &SlideLoadFrm::mnuArrangeList_Click,
        &SlideLoadFrm::mnuRemoveFromList_Click,
        &SlideLoadFrm::mnuClearShowList_Click,
        &SlideLoadFrm::mnuLoadFavoriteShow_Click,
        &SlideLoadFrm::mnuRenameShow_Click,
        &SlideLoadFrm::mnuDeleteShow_Click,
        &SlideLoadFrm::mnuCopyImages_Click,
        &SlideLoadFrm::mnuZipFiles2_Click,
        &SlideLoadFrm::mnuExploreShowFolder_Click,
        &SlideLoadFrm::mnuExploreSlideFolder_Click,
        &SlideLoadFrm::mnuSSFolder_Click,
        &SlideLoadFrm::mnuSlideFolder_Click,
        &SlideLoadFrm::mnuSlideShowInfo_Click,
    };
    MainModule::FavoriteShows[0] = QStringLiteral("C:\\Shows\\Other.pxs");
    // The pointer itself is the busy flag, so setting it is all it takes to act as a command that
    // is still waiting.
    forms::setMousePointer(forms::vbHourglass);
    // No answers are queued, since none of the calls may open a window.
    for (const Handler handler : handlers)
        (e.*handler)();
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_FALSE(e.TimerPopup->isEnabled());
    EXPECT_EQ(ModuleSlides::SlideDescription[0], QStringLiteral("x"));
    EXPECT_EQ(MainModule::FavoriteShows[0], QStringLiteral("C:\\Shows\\Other.pxs"));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    // A command that backs out must leave the hourglass alone, because it belongs to the one still
    // waiting.
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
    // The pointer is global, so it is put back before the next test runs.
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

TEST_F(SlideLoadFrmAttributesTest, OptionsAndRemoveFavouritesOpenTheirDialogs)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    MainModule::FavoriteShows[0] = Show;
    // Work is queued by dialog type just before the command that opens that dialog; Cancel closes
    // it so that the handler can return.
    driver().work<SlideOptionsFrm>([](SlideOptionsFrm &dialog) { dialog.CmdCancel->click(); });
    e.CmdOptions_Click();
    driver().work<frmShowFavorites>([](frmShowFavorites &dialog) { dialog.CmdCancel->click(); });
    e.mnuRemoveFromList_Click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("SlideOptionsFrm"));
    EXPECT_EQ(driver().shown().at(1).name, QStringLiteral("frmShowFavorites"));
    // The options dialog works on the View List as it stands.
    EXPECT_EQ(ModuleSlides::SlideCount, 2);
    // Leaving the favourites dialog with Cancel keeps the entry.
    EXPECT_EQ(MainModule::FavoriteShows[0], Show);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// Remove All empties the play list with the slides, and nothing says it still has entries.
TEST_F(SlideLoadFrmAttributesTest, RemoveAllTakesThePlayListAlong)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    ModuleSlides::PlayList[0] = QStringLiteral("C:\\Sounds\\a.wav");
    ModuleSlides::PlayListCount = 1;
    // The setting exists twice, as an option of the show and as the value in use. Both start as
    // true, so a copy that is forgotten would show up below.
    ModuleSlides::Options.UsePlayList = true;
    MainModule::UsePlayList = true;
    driver().answer(forms::vbYes);
    e.CmdRemoveAll_Click();
    EXPECT_EQ(ModuleSlides::PlayList[0], QString());
    EXPECT_EQ(ModuleSlides::PlayListCount, 0);
    EXPECT_FALSE(ModuleSlides::Options.UsePlayList);
    EXPECT_FALSE(MainModule::UsePlayList);
}

// The options dialog's buttons each open their dialog, one after another: List Filenames opens
// its list and takes the hourglass down again.
TEST_F(SlideLoadFrmAttributesTest, OptionsButtonsOpenTheirDialogsOneAfterAnother)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    driver().work<SlideOptionsFrm>([this](SlideOptionsFrm &dialog) {
        // Queued from inside the outer work, because this dialog opens while the options dialog is
        // still running.
        driver().work<frmListFilenames>([](frmListFilenames &) {});
        dialog.CmdListFilenames->click();
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        driver().work<frmDescription>([](frmDescription &d) { d.CmdCancel->click(); });
        dialog.CmdEditDesc->click();
        for (QPushButton *button : {dialog.CmdSlideProperties, dialog.CmdEditTransitions,
                                    dialog.CmdEditSounds, dialog.CmdSlideShowInfo}) {
            // Each of the four dialogs is told to close before its button is clicked, since
            // click() comes back only after the dialog has gone.
            driver().closeWindow();
            button->click();
        }
        dialog.CmdCancel->click();
    });
    e.CmdOptions_Click();
    QStringList names;
    for (const forms::ShownWindow &shown : driver().shown())
        names << shown.name;
    // The options dialog is first because it opened first and stayed open beneath the other six,
    // which follow in the order of the clicks.
    EXPECT_EQ(names, QStringList({QStringLiteral("SlideOptionsFrm"),
                                  QStringLiteral("frmListFilenames"),
                                  QStringLiteral("frmDescription"),
                                  QStringLiteral("frmSlideProperties"),
                                  QStringLiteral("frmTransition"), QStringLiteral("frmEditSounds"),
                                  QStringLiteral("frmSlideInfo")}));
}

// Edit Descriptions starts from the options dialog's own "show descriptions" box and hands the
// choice back to it; the setting itself is the options dialog's to decide, on its OK.
TEST_F(SlideLoadFrmAttributesTest, TheDescriptionsBoxTravelsBetweenTheTwoDialogs)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    // Both copies of the setting are true while the box is unticked below, so the description
    // dialog can show false only if it reads the box.
    MainModule::ShowDescription = true;
    ModuleSlides::Options.ShowDescription = true;
    driver().work<SlideOptionsFrm>([this](SlideOptionsFrm &dialog) {
        dialog.CheckDescriptions->setChecked(false);
        driver().work<frmDescription>([](frmDescription &d) {
            EXPECT_FALSE(d.CheckDescriptions->isChecked()) << "the options dialog's choice";
            d.CheckDescriptions->setChecked(true);
            d.CmdOK->click();
        });
        dialog.CmdEditDesc->click();
        EXPECT_TRUE(dialog.CheckDescriptions->isChecked()) << "handed back";
        // The box has gone from false to true on its way through the other dialog. It is unticked
        // once more so that OK stores a value unlike both the starting setting and the one handed
        // back.
        dialog.CheckDescriptions->setChecked(false);
        dialog.CmdOK->click();
    });
    e.CmdOptions_Click();
    EXPECT_FALSE(MainModule::ShowDescription);
}
