/*
 * Tests how the recent and favourite lists of files and shows take in, move and drop entries, and
 * how those changes reach the menus and the settings file. The lists are global arrays in
 * MainModule: a test fills them directly, calls one of the module's functions, then looks at the
 * arrays, at the settings through stored(), or at the menu items of MainViewFrm. RecentFiles
 * counts from 1, while the other lists count from 0 although their settings keys count from 1, so
 * RecentShows[1] is stored as RecentShow2.
 */
#include "KitFixture.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleINI.h"
#include "ModuleIOFiles.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

class MainModuleRecentTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below stand whatever it assigned. The exit
        // test places its untitled image under this AppPath.
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        MainModule::UseRecentDocuments = false;
    }

    static QString path(int n) { return QStringLiteral("C:\\Pictures\\p%1.bmp").arg(n); }

    // Reads a key of the Viewer section from the settings file itself, not from the module's
    // arrays. The cache is cleared after the value has been taken, so that a later read loads the
    // file again and sees what was written in between. A key that was not written reads as empty.
    static QString stored(const QString &key)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }

    // Fills entries 1 to count in memory and writes no settings, so a value that stored() finds
    // afterwards came from the code under test. Entry 7 is the last one the tests use.
    static void fillRecent(int count)
    {
        for (int n = 1; n <= count; ++n)
            MainModule::RecentFiles[std::size_t(n)] = path(n);
    }
};

TEST_F(MainModuleRecentTest, OpeningEntryOneChangesNothing)
{
    fillRecent(7);
    // The path matches entry 1 apart from its case. It still counts as the same file, and neither
    // the entry nor the caller's string takes on the other's spelling.
    QString file = QStringLiteral("c:\\pictures\\P1.BMP");
    MainModule::AddRecentFile(file);
    EXPECT_EQ(MainModule::RecentFiles[1], path(1));
    EXPECT_EQ(file, QStringLiteral("c:\\pictures\\P1.BMP"));
    // No rebuild, so nothing was written.
    EXPECT_TRUE(stored(QStringLiteral("Recent1")).isEmpty());
}

TEST_F(MainModuleRecentTest, OpeningEntryFourMovesItToTheTopWithItsStoredCase)
{
    fillRecent(7);
    QString file = QStringLiteral("C:\\PICTURES\\P4.BMP");
    MainModule::AddRecentFile(file);
    // Entry 4 goes to the top, entries 1 to 3 move down one place to close the gap, and entries 5
    // to 7 stay where they are.
    const QStringList expected = {path(4), path(1), path(2), path(3), path(5), path(6), path(7)};
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(MainModule::RecentFiles[std::size_t(n)], expected[n - 1]) << n;
    EXPECT_EQ(stored(QStringLiteral("Recent1")), path(4));
}

TEST_F(MainModuleRecentTest, AnEighthFilePushesTheOldestIntoTheOlderList)
{
    fillRecent(7);
    MainModule::MoreRecentFiles[0] = QStringLiteral("C:\\old.bmp");
    // This is the file about to be opened, in another case. It has to leave the older list when it
    // enters the recent one: p7 drops into place 0, old.bmp moves to place 1, and place 2 ends up
    // empty instead of holding NEW.BMP.
    MainModule::MoreRecentFiles[1] = QStringLiteral("C:\\NEW.BMP");
    QString file = QStringLiteral("c:\\new.bmp");
    MainModule::AddRecentFile(file);

    // The argument is changed in place: its drive letter becomes a capital, and the rest keeps the
    // caller's case, not that of the entry in the older list.
    EXPECT_EQ(file, QStringLiteral("C:\\new.bmp"));
    EXPECT_EQ(MainModule::RecentFiles[1], QStringLiteral("C:\\new.bmp"));
    EXPECT_EQ(MainModule::RecentFiles[7], path(6));
    EXPECT_EQ(MainModule::MoreRecentFiles[0], path(7));
    EXPECT_EQ(MainModule::MoreRecentFiles[1], QStringLiteral("C:\\old.bmp"));
    EXPECT_TRUE(MainModule::MoreRecentFiles[2].isEmpty());
    EXPECT_EQ(stored(QStringLiteral("MoreRecentFiles1")), path(7));
}

TEST_F(MainModuleRecentTest, KeepRecentOffLeavesTheListsAlone)
{
    MainModule::KeepRecent = false;
    QString file = QStringLiteral("c:\\a.bmp");
    MainModule::AddRecentFile(file);
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
    // With KeepRecent off even the drive letter stays small, so the argument is left untouched as
    // well as the lists.
    EXPECT_EQ(file, QStringLiteral("c:\\a.bmp"));
}

TEST_F(MainModuleRecentTest, MenuShowsLongPathsByTheirTail)
{
    MainViewFrm &w = forms::Form<MainViewFrm>::get();
    // The two paths sit on either side of the limit: 3 + 53 + 4 = 60 characters are shown whole,
    // 61 are cut to three dots and the last 57, which makes 60 again. The two spaces in front of a
    // recent file's caption are not counted.
    const QString sixty = QStringLiteral("C:\\") + QString(53, u'x') + QStringLiteral(".bmp");
    const QString sixtyOne = QStringLiteral("C:\\") + QString(54, u'y') + QStringLiteral(".bmp");
    ASSERT_EQ(sixty.size(), 60);
    MainModule::RecentFiles[1] = sixty;
    MainModule::RecentFiles[2] = sixtyOne;
    MainModule::FavoriteFiles[3] = sixtyOne;
    MainModule::UpdateRecentFilesMenu();
    MainModule::UpdateFavoriteFilesMenu();

    EXPECT_EQ(w.mnuLast[1]->caption(), QStringLiteral("  ") + sixty);
    EXPECT_EQ(w.mnuLast[2]->caption(), QStringLiteral("  ...") + sixtyOne.right(57));
    EXPECT_TRUE(w.mnuLast[2]->isVisible());
    EXPECT_FALSE(w.mnuLast[3]->isVisible());
    EXPECT_TRUE(w.mnuFileLine3->isVisible());
    EXPECT_FALSE(w.mnuMoreRecent->isVisible());
    // Favourite captions have no leading spaces, and an item's index in the menu equals its index
    // in the array, so an empty entry 0 is hidden while entry 3 shows.
    EXPECT_EQ(w.mnuFavoritesList->item(3)->caption(), QStringLiteral("...") + sixtyOne.right(57));
    EXPECT_TRUE(w.mnuFavoritesList->item(3)->isVisible());
    EXPECT_FALSE(w.mnuFavoritesList->item(0)->isVisible());
    EXPECT_TRUE(w.mnuFavoritesLine1->isVisible());
    EXPECT_TRUE(w.mnuOrganize->menuAction()->isEnabled());
}

TEST_F(MainModuleRecentTest, TheFirstFavoriteMenuBuildWritesNothing)
{
    forms::Form<MainViewFrm>::get(); // its load makes the first call
    EXPECT_TRUE(stored(QStringLiteral("FavoriteFile1")).isEmpty());
    // The entry is set after the window has loaded, which makes the next update the second call,
    // the one that writes.
    MainModule::FavoriteFiles[0] = QStringLiteral("C:\\fav.bmp");
    MainModule::UpdateFavoriteFilesMenu();
    EXPECT_EQ(stored(QStringLiteral("FavoriteFile1")), QStringLiteral("C:\\fav.bmp"));
    MainViewFrm &w = forms::Form<MainViewFrm>::get();
    // With no favourite left, the separator line goes and the Organize menu is disabled.
    MainModule::FavoriteFiles[0].clear();
    MainModule::UpdateFavoriteFilesMenu();
    EXPECT_FALSE(w.mnuFavoritesLine1->isVisible());
    EXPECT_FALSE(w.mnuOrganize->menuAction()->isEnabled());
}

TEST_F(MainModuleRecentTest, AMissingRecentFileLeavesAndTheNewestOlderEntryFillsEntrySeven)
{
    makeFile(QStringLiteral("c/Pictures/p1.bmp"), "x");
    makeFile(QStringLiteral("c/Pictures/p3.bmp"), "x");
    fillRecent(3);
    MainModule::MoreRecentFiles[0] = QStringLiteral("C:\\older.bmp");
    // p2 has no file on disk, so p3 moves up to entry 2. The older entry goes to entry 7, not to
    // the free entry 3. The argument is itself an element of the list being changed, so the
    // function must not depend on that element keeping its text while entries move.
    MainModule::RemoveMissingRecentFile(MainModule::RecentFiles[2]);

    EXPECT_EQ(MainModule::RecentFiles[1], path(1));
    EXPECT_EQ(MainModule::RecentFiles[2], path(3));
    EXPECT_EQ(MainModule::RecentFiles[7], QStringLiteral("C:\\older.bmp"));
    EXPECT_TRUE(MainModule::MoreRecentFiles[0].isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Recent2")), path(3));

    // A file that is there, and a drive that cannot be searched, keep their entries.
    MainModule::RemoveMissingRecentFile(path(1));
    MainModule::RemoveMissingRecentFile(QStringLiteral("Q:\\nowhere.bmp"));
    EXPECT_EQ(MainModule::RecentFiles[1], path(1));
}

TEST_F(MainModuleRecentTest, AHiddenRecentFileCountsAsMissing)
{
    // The file exists, but its leading dot hides it, and the search for missing files does not
    // find it.
    makeFile(QStringLiteral("c/.hidden.bmp"), "x");
    MainModule::RecentFiles[1] = QStringLiteral("C:\\.hidden.bmp");
    MainModule::RemoveMissingRecentFile(MainModule::RecentFiles[1]);
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
}

TEST_F(MainModuleRecentTest, ShowPathsNeedAColonAndEightCharacters)
{
    const struct
    {
        const char *path;
        bool taken;
    } cases[] = {
        {"c:\\a.pxs", true}, {"C:a.pxss", true}, {"\\\\a.pxs", false}, {"C:\\a.px", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        MainModule::RecentShows.fill(QString());
        QString show = QString::fromUtf8(c.path);
        MainModule::AddRecentShow(show);
        EXPECT_EQ(!MainModule::RecentShows[0].isEmpty(), c.taken);
    }
    EXPECT_EQ(MainModule::RecentShows[0], QString());
    MainModule::RecentShows.fill(QString());
    QString show = QStringLiteral("c:\\a.pxs");
    MainModule::AddRecentShow(show);
    EXPECT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\a.pxs"));
    QString second = QStringLiteral("C:\\b.pxs");
    MainModule::AddRecentShow(second);
    // A show already in the list stays where it is, whatever case it is given in: b remains first
    // and a second. This differs from recent files, where a known entry moves to the top.
    QString again = QStringLiteral("c:\\A.PXS");
    MainModule::AddRecentShow(again);
    EXPECT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\b.pxs"));
    EXPECT_EQ(MainModule::RecentShows[1], QStringLiteral("C:\\a.pxs"));
    EXPECT_EQ(stored(QStringLiteral("RecentShow2")), QStringLiteral("C:\\a.pxs"));
}

// A name the settings file cannot hold (one with a line break) leaves both recent lists as they
// were, in memory and in the file: written, every entry would have moved down over a key that
// kept its old value, and the list come back with its first entry twice.
TEST_F(MainModuleRecentTest, ANameWithALineBreakLeavesTheRecentListsAsTheyWere)
{
    fillRecent(3);
    MainModule::RecentShows[0] = QStringLiteral("C:\\Shows\\a.pxs");
    MainModule::RecentShows[1] = QStringLiteral("C:\\Shows\\b.pxs");
    // Both lists are saved first, so that the file holds known values to compare with after the
    // refused additions.
    ModuleIO::SaveRecentFiles();
    ModuleIO::SaveRecentShows();
    // These are copies, not references, so they keep the state from before the loop.
    const auto files = MainModule::RecentFiles;
    const auto shows = MainModule::RecentShows;
    for (const char *lineBreak : {"\n", "\r", "\r\n"}) {
        // Percent-encoding makes the line break readable in a failure message: a carriage return
        // with a line feed shows as %0D%0A.
        SCOPED_TRACE(QString::fromLatin1(lineBreak).toUtf8().toPercentEncoding().toStdString());
        QString file = QStringLiteral("C:\\Pictures\\two") + QLatin1String(lineBreak) +
                       QStringLiteral("lines.bmp");
        MainModule::AddRecentFile(file);
        QString show = QStringLiteral("C:\\Shows\\two") + QLatin1String(lineBreak) +
                       QStringLiteral("lines.pxs");
        MainModule::AddRecentShow(show);

        EXPECT_EQ(MainModule::RecentFiles, files);
        EXPECT_EQ(MainModule::RecentShows, shows);
        // Going to 4 takes in keys past the filled entries, three files and two shows, which must
        // still read as empty.
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(stored(QStringLiteral("Recent%1").arg(n)), files[std::size_t(n)]) << n;
            EXPECT_EQ(stored(QStringLiteral("RecentShow%1").arg(n)), shows[std::size_t(n - 1)])
                << n;
        }
    }
}

TEST_F(MainModuleRecentTest, TheShowLibraryHooksReachTheLists)
{
    makeFile(QStringLiteral("c/kept.pxs"), "x");
    const MainModule::RecentListHooks hooks = MainModule::installRecentListHooks();
    // The list holds kept.pxs above gone.pxs after these two calls. Removal then finds gone.pxs
    // despite the different case, while kept.pxs stays because its file was created above.
    MainModule::AddRecentShowHook(QStringLiteral("c:\\gone.pxs"));
    MainModule::AddRecentShowHook(QStringLiteral("C:\\kept.pxs"));
    MainModule::RemoveMissingRecentShowHook(QStringLiteral("C:\\GONE.PXS"));
    MainModule::RemoveMissingRecentShowHook(QStringLiteral("C:\\kept.pxs"));
    EXPECT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\kept.pxs"));
    EXPECT_TRUE(MainModule::RecentShows[1].isEmpty());

    MainModule::AddFavoriteShowHook(QStringLiteral("c:\\fav.pxs"));
    EXPECT_EQ(MainModule::FavoriteShows[0], QStringLiteral("C:\\fav.pxs"));
}

TEST_F(MainModuleRecentTest, TheMainWindowConnectsTheListsForItsLifetime)
{
    // The hooks are empty until the main window loads, and they must be empty again once it is
    // gone, so that nothing calls into a window that no longer exists.
    EXPECT_FALSE(MainModule::AddRecentShowHook);
    forms::Form<MainViewFrm>::get();
    ASSERT_TRUE(MainModule::AddRecentShowHook);
    EXPECT_TRUE(MainModule::RemoveMissingRecentShowHook);
    EXPECT_TRUE(MainModule::AddFavoriteShowHook);
    MainModule::AddRecentShowHook(QStringLiteral("c:\\window.pxs"));
    EXPECT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\window.pxs"));

    forms::Form<MainViewFrm>::unload();
    // A deferred delete waits for an event loop, which this test does not run. Delivering it by
    // hand destroys the window before the hooks are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(forms::Form<MainViewFrm>::isLoaded());
    EXPECT_FALSE(MainModule::AddRecentShowHook);
    EXPECT_FALSE(MainModule::RemoveMissingRecentShowHook);
    EXPECT_FALSE(MainModule::AddFavoriteShowHook);
}

TEST_F(MainModuleRecentTest, ANewFavoriteShowTakesTheFirstFreeEntry)
{
    for (std::size_t i = 0; i < 20; ++i)
        MainModule::FavoriteShows[i] = QStringLiteral("C:\\show%1.pxs").arg(i + 1);
    // The gap at index 4 is filled in place, which is key FavoriteShow5. The new show does not go
    // to the top as a recent one does.
    MainModule::FavoriteShows[4].clear();
    MainModule::AddFavoriteShow(QStringLiteral("d:\\new.pxs"));
    EXPECT_EQ(MainModule::FavoriteShows[4], QStringLiteral("D:\\new.pxs"));
    EXPECT_EQ(stored(QStringLiteral("FavoriteShow5")), QStringLiteral("D:\\new.pxs"));
}

TEST_F(MainModuleRecentTest, FavoriteShowMessagesForADuplicateAndAFullList)
{
    for (std::size_t i = 0; i < 20; ++i)
        MainModule::FavoriteShows[i] = QStringLiteral("C:\\show%1.pxs").arg(i + 1);
    // The answer is queued before the call because the message box opens inside it. The list is
    // full in both calls, so the first also shows that the duplicate check comes before the check
    // for a free entry.
    driver().answer(forms::vbOK);
    MainModule::AddFavoriteShow(QStringLiteral("c:\\SHOW3.pxs"));
    driver().answer(forms::vbOK);
    MainModule::AddFavoriteShow(QStringLiteral("C:\\another.pxs"));

    const auto &shown = driver().shown();
    ASSERT_EQ(shown.size(), 2);
    // The message quotes the path as it was passed, with a capital drive letter, and not the
    // spelling stored in the list.
    EXPECT_EQ(shown[0].text, QStringLiteral("The slide show:\r\n\r\nC:\\SHOW3.pxs\r\n\r\n...is "
                                            "already in your Favorite Shows List."));
    EXPECT_EQ(shown[0].icon, forms::vbInformation);
    EXPECT_TRUE(shown[0].helpButton);
    EXPECT_EQ(shown[0].helpContext, 1410);
    EXPECT_EQ(shown[1].text, QStringLiteral("Your \"Favorite Shows\" list is full, you need to "
                                            "remove an item first.\r\n\r\nUnable to add slide "
                                            "show to list..."));
    // Too short or without a drive: dropped without a word.
    MainModule::AddFavoriteShow(QStringLiteral("C:\\a.px"));
}

TEST_F(MainModuleRecentTest, DeletingAFavoriteRebuildsTheMenu)
{
    MainViewFrm &w = forms::Form<MainViewFrm>::get();
    makeFile(QStringLiteral("c/fav.bmp"), "x");
    // The entry's case differs from that of the deleted path, so the match must ignore case. The
    // update below also writes the entry to the settings, which makes the empty key at the end
    // proof that the deletion saved the list again.
    MainModule::FavoriteFiles[0] = QStringLiteral("C:\\FAV.bmp");
    MainModule::UpdateFavoriteFilesMenu();
    ASSERT_TRUE(w.mnuFavoritesList->item(0)->isVisible());
    MainModule::UseRecycleBin = false;
    ModuleIO::DeleteFileOrRecycle(QStringLiteral("C:\\fav.bmp"), false);
    EXPECT_TRUE(MainModule::FavoriteFiles[0].isEmpty());
    EXPECT_FALSE(w.mnuFavoritesList->item(0)->isVisible());
    EXPECT_TRUE(stored(QStringLiteral("FavoriteFile1")).isEmpty());
}

TEST_F(MainModuleRecentTest, ExitDropsAVanishedUntitledImageFromTheRecentFiles)
{
    // No file is created for this entry, so it counts as vanished. p1.bmp does exist and moves up
    // from entry 2 to entry 1, both in memory and in the settings.
    MainModule::RecentFiles[1] = QStringLiteral("C:\\Pictavo\\Untitled.BMP");
    MainModule::RecentFiles[2] = path(1);
    makeFile(QStringLiteral("c/Pictures/p1.bmp"), "x");
    MainModule::DeleteUntitled = true;
    MainModule::ClearClipboard = false;
    ModuleIO::SaveExitSettings(nullptr);
    EXPECT_EQ(MainModule::RecentFiles[1], path(1));
    EXPECT_EQ(stored(QStringLiteral("Recent1")), path(1));
}
