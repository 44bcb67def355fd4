/*
 * Tests the editor commands that act on the show's own file: renaming it, taking its folder as the
 * source folder, and deleting it. Each test starts with Trip.pxs on the simulated C: drive and
 * opens a show under that name. Prompts and message boxes are answered from a queue that must be
 * filled before the command runs. Results are checked in the places that can name a show: the
 * label, the favourites, the stored settings and the disk.
 */
#include "SlideEditorCommandsFixture.h"

#include "DirListBox.h"
#include "MainModuleDialogState.h"
#include "ModuleINI.h"
#include "ModuleIOSettings.h"
#include "Registry.h"
#include "Timer.h"

namespace {

class SlideLoadFrmShowFilesTest : public SlideEditorCommandsTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the show file is added to an environment that is
        // already prepared.
        SlideEditorCommandsTest::SetUp();
        makeFile(QStringLiteral("c/Shows/Trip.pxs"), QByteArray("show"));
    }

    // Takes a path with forward slashes below the host folder that stands for C:, so the check
    // looks at the real disk and not through the editor.
    bool exists(const QString &relative) const { return QFile::exists(hostC() + u'/' + relative); }
};

// The show file gets its new name, and everything that names it follows: the label, every
// favourite entry in its place, the screen saver's show.
TEST_F(SlideLoadFrmShowFilesTest, RenameShowFollowsEveryPlaceThatNamesIt)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    MainModule::FavoriteShows[1] = QStringLiteral("C:\\Shows\\Other.pxs");
    // Spelled in another case than the open show, as is the saver setting below; both must still
    // be recognised as the same file. Entry 1 names another show and must stay as it is.
    MainModule::FavoriteShows[4] = QStringLiteral("c:\\shows\\TRIP.PXS");
    MainModule::FavoriteShows[9] = Show;
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("CurrentSaver"), QStringLiteral("C:\\SHOWS\\trip.pxs"));
    // Typed without an extension: the rename adds .pxs, giving Holiday.pxs.
    driver().input(QStringLiteral("Holiday"));
    e.mnuRenameShow_Click();
    const QString renamed = QStringLiteral("C:\\Shows\\Holiday.pxs");
    EXPECT_TRUE(exists(QStringLiteral("Shows/Holiday.pxs")));
    EXPECT_FALSE(exists(QStringLiteral("Shows/Trip.pxs")));
    EXPECT_EQ(e.lblFilename->text(), renamed);
    EXPECT_EQ(MainModule::FavoriteShows[1], QStringLiteral("C:\\Shows\\Other.pxs"));
    EXPECT_EQ(MainModule::FavoriteShows[4], renamed);
    EXPECT_EQ(MainModule::FavoriteShows[9], renamed);
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("CurrentSaver")),
              renamed);
    // Reads the settings file back to prove that the favourites were written out and not just
    // changed in memory. The keys count from 1, so FavoriteShow5 is array entry 4.
    ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("FavoriteShow5")),
              renamed);
    // Drops what was loaded for this check, so that it does not stay behind in the shared cache.
    ModuleINI::ClearIniCache();
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(SlideLoadFrmShowFilesTest, RenameShowRefusals)
{
    makeFile(QStringLiteral("c/Shows/Taken.pxs"));
    struct Case
    {
        const char *typed;
        const char *message;
    };
    // Names are compared after the extension is added and without regard to case: "TRIP.pxs"
    // equals the current Trip.pxs, and "taken" becomes taken.pxs, which meets Taken.pxs on disk.
    const Case cases[] = {
        {"TRIP.pxs", "The new filename is the same as the current one, unable to rename slide "
                     "show..."},
        {"taken", "The filename that was specified already exists, unable to rename slide "
                  "show..."},
        {"a:b", "A filename may not contain any of the following characters:\r\n\r\n"
                "\\ / : * ? \" < > |\r\n\r\nEnter a new name and then try again..."},
    };
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    for (const Case &c : cases) {
        driver().input(QString::fromLatin1(c.typed));
        driver().answer(forms::vbOK);
        e.mnuRenameShow_Click();
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(c.message)) << c.typed;
        EXPECT_EQ(e.lblFilename->text(), Show);
    }
    EXPECT_TRUE(exists(QStringLiteral("Shows/Trip.pxs")));

    // With unsaved changes the refusal comes before the name prompt, so only an answer is queued
    // here and no input.
    ModuleSlides::ShowModified = true;
    driver().answer(forms::vbOK);
    e.mnuRenameShow_Click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("You should save the current changes to the slide show before "
                             "renaming its data file..."));
}

TEST_F(SlideLoadFrmShowFilesTest, TheShowFolderBecomesTheSourceFolder)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    e.mnuSSFolder_Click();
    EXPECT_EQ(e.Dir1->path(), QStringLiteral("C:\\Shows"));

    e.lblFilename->setText(MainModule::UntitledShow);
    // The selected slide has a full path with a usable folder, yet the command is still refused,
    // because the show is untitled.
    e.ListView->item(0)->setText(QStringLiteral("C:\\Pictavo\\a.jpg"));
    e.ListView->item(0)->setSelected(true);
    driver().answer(forms::vbOK);
    e.mnuSlideFolder_Click();
    EXPECT_EQ(shownText(), QStringLiteral("A slide show file has not been opened yet, unable to "
                                          "open selected slide folder..."));
}

// After the delete dialog the editor learns whether its own show file is gone.
TEST_F(SlideLoadFrmShowFilesTest, AnEditorWhoseShowFileWasDeletedIsEmptied)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    ModuleSlides::SlideDescription[1] = QStringLiteral("b");
    ModuleSlides::ShowModified = true;
    e.mnuDeleteShow_Click();
    // The command itself only arms the timer; the delete dialog opens when the timer fires.
    EXPECT_TRUE(e.TimerPopup->isEnabled());
    // Takes the place of a deletion made in the dialog. The file must be gone before the dialog
    // closes, since the editor looks for it afterwards.
    QFile::remove(hostC() + QStringLiteral("/Shows/Trip.pxs"));
    driver().closeWindow();
    e.TimerPopup->fire();
    EXPECT_TRUE(viewList().isEmpty());
    EXPECT_EQ(e.lblFilename->text(), MainModule::UntitledShow);
    EXPECT_EQ(e.lblNumSlides->text(), QStringLiteral("Zero slides (images) total..."));
    // The slide entries live outside the list, so emptying the list alone would leave the old
    // description behind.
    EXPECT_TRUE(ModuleSlides::SlideDescription[1].isEmpty());
    EXPECT_FALSE(ModuleSlides::ShowModified);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(SlideLoadFrmShowFilesTest, AnotherShowDeletedLeavesTheEditorAlone)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    e.mnuDeleteShow_Click();
    driver().closeWindow();
    e.TimerPopup->fire();
    // Proves that the dialog did open; Trip.pxs is still on disk, so the editor keeps its list and
    // name.
    EXPECT_EQ(driver().shown().last().name, QStringLiteral("DeleteSlideFrm"));
    EXPECT_EQ(viewList(), QStringList{QStringLiteral("a.jpg")});
    EXPECT_EQ(e.lblFilename->text(), Show);
}

} // namespace
