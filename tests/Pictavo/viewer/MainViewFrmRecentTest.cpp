/*
 * Covers the recent and favourite file lists as the main window's menu handlers use them: adding,
 * clearing, arranging and opening entries, and the pages of the Open dialog they lead to. The
 * lists are arrays in MainModule that the tests fill directly, and reactions to dialogs are queued
 * in the driver before the handler is called. Afterwards the tests compare the lists, the open
 * image, the recorded windows and the mouse pointer, which has to be back at its default once a
 * command has ended.
 */
#include "MainWindowTest.h"

#include "Controls.h"
#include "MainModuleOpen.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "OpenFrm.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "WorkerPools.h"
#include "frmArrangeList.h"

#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <functional>

using namespace forms;

class MainViewFrmRecentTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so that it cannot overwrite the two options set here.
        // With recent files kept, an empty recent list means that nothing was entered, not that
        // the option was off.
        MainWindowTest::SetUp();
        MainModule::KeepRecent = true;
        MainModule::ViewFullScreen = false;
    }

    // Makes a path only, with no file behind it. That is enough for tests that manage the list
    // without opening an entry.
    static QString favorite(int n) { return QStringLiteral("C:\\Pictures\\f%1.bmp").arg(n); }
};

TEST_F(MainViewFrmRecentTest, MoreOpensTheRecentPageOnTheNewestOfTheOlderFiles)
{
    // The recent files are filled from index 1 to 7, while the older ones start at index 0.
    for (int n = 1; n <= 7; ++n)
        MainModule::RecentFiles[std::size_t(n)] = picture(QStringLiteral("r%1.bmp").arg(n));
    MainModule::MoreRecentFiles[0] = picture(QStringLiteral("older.bmp"));
    MainModule::MoreRecentFiles[1] = picture(QStringLiteral("oldest.bmp"));
    MainViewFrm &w = window();

    // The value -1 stays if the dialog never appears, so a reaction that did not run cannot pass
    // for a result.
    int tab = -1;
    int line = -1;
    driver().work<OpenFrm>([&](OpenFrm &dialog) {
        tab = dialog.SSTab1->tab();
        line = dialog.ListRecent->listIndex();
        dialog.CmdCancel->click();
    });
    w.mnuMoreRecent_Click();
    EXPECT_EQ(tab, 2);
    EXPECT_EQ(line, 7);
    EXPECT_EQ(mousePointer(), vbDefault);

    // No to the unsaved image leaves the dialog closed.
    MainModule::CurrentImageFile = MainModule::AppPath + QStringLiteral("Untitled.BMP");
    driver().answer(vbNo);
    w.mnuMoreRecent_Click();
    // The two windows are the dialog from the first call and the question about the unsaved image.
    // A third would mean that the dialog opened in spite of the No.
    EXPECT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(mousePointer(), vbDefault);
}

TEST_F(MainViewFrmRecentTest, AddFillsTheLowestFreeEntryAndRefusesTwinsAndTheUnsavedImage)
{
    MainViewFrm &w = window();
    // Nothing open: nothing to add, nothing said.
    w.mnuFavoritesAdd_Click();
    EXPECT_TRUE(driver().shown().isEmpty());

    // Entry n is stored at index n - 1, so the twenty entries fill indexes 0 to 19 and leave no
    // room.
    for (int n = 1; n <= 20; ++n)
        MainModule::FavoriteFiles[std::size_t(n - 1)] = favorite(n);
    MainModule::CurrentImageFile = QStringLiteral("C:\\Pictures\\new.bmp");
    // The rows build on each other. The second frees entry 3 and fills it with new.bmp; the third
    // then finds that file again in other letter case. The list is full once more by then, so the
    // last two rows also show that their own messages come before the one about a full list.
    const struct
    {
        const char *current;
        int freed; // entry emptied first (1 to 20), or 0
        const char *message;
    } rows[] = {
        {"C:\\Pictures\\new.bmp", 0, "Your favorites list is full, only 20 items may be added"},
        {"C:\\Pictures\\new.bmp", 3, ""},
        {"c:\\pictures\\NEW.BMP", 0, "This file is already in your favorites list..."},
        {"UNTITLED", 0, "You may not add \"Untitled.BMP\" (a temporary image) to your favorites"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.current);
        MainModule::CurrentImageFile = QString::fromLatin1(row.current);
        // The temporary folder is known only at run time, so the row holds a mark that is replaced
        // by the real path here.
        if (MainModule::CurrentImageFile == u"UNTITLED")
            MainModule::CurrentImageFile =
                ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
        if (row.freed)
            MainModule::FavoriteFiles[std::size_t(row.freed - 1)].clear();
        const qsizetype before = driver().shown().size();
        // An answer is queued only where a box is expected. One left over would be taken by the
        // next row's box.
        if (*row.message)
            driver().answer(vbOK);
        w.mnuFavoritesAdd_Click();
        if (*row.message) {
            ASSERT_EQ(driver().shown().size(), before + 1);
            // The count from before the call is also the index of the new box in the driver's
            // list.
            const ShownWindow &box = driver().shown().at(before);
            EXPECT_TRUE(box.text.startsWith(QString::fromLatin1(row.message)));
            EXPECT_EQ(box.title, QStringLiteral("Pictavo - [Add To Favorite Files List]"));
            EXPECT_TRUE(box.helpButton);
            EXPECT_EQ(box.helpContext, 880);
        } else {
            EXPECT_EQ(driver().shown().size(), before);
        }
        EXPECT_EQ(mousePointer(), vbDefault);
    }
    // Entry 3 is index 2, both in the stored list and in the menu array, so the file went into the
    // freed gap.
    EXPECT_EQ(MainModule::FavoriteFiles[2], QStringLiteral("C:\\Pictures\\new.bmp"));
    EXPECT_EQ(w.mnuFavoritesList->item(2)->text(), QStringLiteral("C:\\Pictures\\new.bmp"));
}

TEST_F(MainViewFrmRecentTest, ClearEmptiesTheListOnlyOnYesAndRemoveThenHasNothingToDo)
{
    // Entries 1 and 5 leave a gap between them, so clearing has to go through the whole array and
    // cannot stop at the first empty entry.
    MainModule::FavoriteFiles[0] = favorite(1);
    MainModule::FavoriteFiles[4] = favorite(5);
    MainViewFrm &w = window();
    // The list was filled behind the menu's back, so the menu is brought up to date by hand.
    // Otherwise the separator would have no reason to be visible before the clearing.
    MainModule::UpdateFavoriteFilesMenu();
    ASSERT_TRUE(w.mnuFavoritesLine1->isVisible());

    driver().answer(vbNo);
    w.mnuFavoritesClear_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Remove all of the images from your favorite files list?"));
    EXPECT_EQ(driver().shown().at(0).helpContext, 900);
    // The No leaves even the entry behind the gap in place.
    EXPECT_EQ(MainModule::FavoriteFiles[4], favorite(5));

    driver().answer(vbYes);
    w.mnuFavoritesClear_Click();
    EXPECT_TRUE(std::all_of(MainModule::FavoriteFiles.begin(), MainModule::FavoriteFiles.end(),
                            [](const QString &entry) { return entry.isEmpty(); }));
    // Clearing also updates the menu: the separator and the list item are hidden and the Organize
    // submenu is disabled.
    EXPECT_FALSE(w.mnuFavoritesLine1->isVisible());
    EXPECT_FALSE(w.mnuOrganize->menuAction()->isEnabled());
    EXPECT_FALSE(w.mnuFavoritesList->item(0)->isVisible());

    driver().answer(vbOK);
    w.mnuFavoritesRemove_Click();
    // The count covers the No, the Yes and this last message. Remove finds nothing to list, so it
    // opens no dialog.
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(2).text,
              QStringLiteral("There are no Favorite Files to remove from the list..."));
    EXPECT_EQ(mousePointer(), vbDefault);
}

TEST_F(MainViewFrmRecentTest, ArrangeNeedsTwoEntries)
{
    MainViewFrm &w = window();
    const struct
    {
        int entries;
        const char *message;
    } rows[] = {
        {0, "There are no favorite files in the list, nothing to arrange..."},
        {1, "There is only one favorite file in the list, nothing to arrange..."},
        // Two open the arrangement dialog.
        {2, "frmArrangeList"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.entries);
        // The entries are placed from index 7 on, behind empty ones. What counts is thus the
        // number of filled entries, not their position. The rows rise from 0 to 2, so each can
        // fill the list over what the last one left.
        for (int n = 0; n < row.entries; ++n)
            MainModule::FavoriteFiles[std::size_t(7 + n)] = favorite(n);
        if (row.entries == 2)
            driver().work<frmArrangeList>([](frmArrangeList &d) { d.CmdCancel->click(); });
        else
            driver().answer(vbOK);
        w.mnuArrangeList_Click();
        // The arrangement dialog is recognised by its name and a message by its text, and the
        // row's string is compared with whichever applies.
        const auto &last = driver().shown().last();
        EXPECT_TRUE((row.entries == 2 ? last.name : last.text)
                        .startsWith(QString::fromLatin1(row.message)));
        EXPECT_EQ(mousePointer(), vbDefault);
    }
    // While another command runs, nothing.
    setMousePointer(vbHourglass);
    w.mnuArrangeList_Click();
    // One window for each of the three rows; the call under the hourglass added none.
    EXPECT_EQ(driver().shown().size(), 3);
}

TEST_F(MainViewFrmRecentTest, AFavouriteOpensWithoutEnteringTheRecentFiles)
{
    const QString path = picture(QStringLiteral("beach.bmp"), 6, 5);
    MainModule::FavoriteFiles[2] = path;
    MainViewFrm &w = window();

    // In help mode the click must not open the file. The pointer is then set back by hand, so the
    // same call can be tried as an ordinary command.
    setMousePointer(vbArrowQuestion);
    w.mnuFavoritesList_Click(2);
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    setMousePointer(vbDefault);

    w.mnuFavoritesList_Click(2);
    EXPECT_EQ(MainModule::CurrentImageFile, path);
    // The size of 6 by 5 shows that this very file was read, not merely that its name was noted.
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(6, 5));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [C:\\Pictures\\beach.bmp]"));
    EXPECT_EQ(panel(2), QStringLiteral("beach.bmp"));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
    EXPECT_TRUE(w.mnuFullScreen->isEnabled());
    // Index 1 is where the newest recent file goes. It stays empty although recent files are being
    // kept, so opening from the favourites goes past that list.
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainViewFrmRecentTest, AFavouriteThatCannotOpenLeavesTheWindowEmptyAndTheEntryInPlace)
{
    const QString gone = QStringLiteral("C:\\Pictures\\gone.bmp");
    MainModule::FavoriteFiles[0] = gone;
    // The missing file stands in both lists, to show that they treat it differently: the favourite
    // was chosen by the user and stays, the recent entry is dropped.
    MainModule::RecentFiles[1] = gone;
    const QString shown = picture(QStringLiteral("shown.bmp"));
    window();
    MainModule::OpenChosenImageFile(shown);

    driver().answer(vbOK);
    window().mnuFavoritesList_Click(0);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to open file from your favorites list:\r\n\r\n") + gone +
        QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(0).icon, vbCritical);
    // The image opened before is gone too. A failed favourite leaves the window empty instead of
    // falling back to the earlier picture.
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Pictavo"));
    EXPECT_EQ(MainModule::FavoriteFiles[0], gone);
    // The vanished file leaves the recent files.
    EXPECT_EQ(std::count(MainModule::RecentFiles.begin(), MainModule::RecentFiles.end(), gone), 0);
    // With the missing file taken out, the image opened earlier stands in first place.
    EXPECT_EQ(MainModule::RecentFiles[1], shown);
    EXPECT_EQ(mousePointer(), vbDefault);
}

// While the program's end request stands (a signal not yet taken), an open stops before it reads
// the file. Should the user keep the program, that was no missing or broken file: no message,
// the image shown stays with its name, the file stays in the recent and favourite lists, and
// the same open then opens it.
TEST_F(MainViewFrmRecentTest, AnOpenStoppedByTheEndRequestKeepsTheImageAndTheListsAndWorksNextTime)
{
    const QString other = picture(QStringLiteral("other.bmp"), 7, 2);
    // The first three rows open another file; Reload has an empty path, which stands for the shown
    // file itself and selects the different expectations below. Each action is a function because
    // it is run twice, once with the end request standing and once without.
    const struct
    {
        const char *name;
        QString opened; // what the open shows once it works
        std::function<void()> open;
    } rows[] = {
        {"a favourite", other, [] { window().mnuFavoritesList_Click(0); }},
        {"a recent file", other, [other] { MainModule::OpenRecentFile(other); }},
        {"a file chosen in Open", other, [other] { MainModule::OpenChosenImageFile(other); }},
        {"Reload", QString(), [] { ASSERT_TRUE(window().runMenuItem("mnuReloadImage")); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Successful opens of the previous row may have entered the recent files. They are cleared
        // so that the count of exactly one entry holds in each row.
        std::fill(MainModule::RecentFiles.begin(), MainModule::RecentFiles.end(), QString());
        const QString shownPath = picture(QStringLiteral("shown.bmp"), 4, 3);
        window();
        MainModule::OpenChosenImageFile(shownPath);
        ASSERT_EQ(MainModule::CurrentImageFile, shownPath);
        MainModule::FavoriteFiles[0] = other;
        MainModule::RecentFiles[2] = other;
        MainViewFrm &w = window();
        const QString title = w.windowTitle();
        // The driver's list is not emptied between the rows, so new boxes are measured against
        // this count.
        const qsizetype boxes = driver().shown().size();
        // The shown file changes on disk: only a Reload that reads it again shows the change.
        if (row.opened.isEmpty())
            picture(QStringLiteral("shown.bmp"), 5, 6);
        {
            platform::workers::raiseEndRequest();
            // The guard lowers the request when the block ends, even if it is left early. A
            // request left standing would stop every later open as well.
            const auto answered = qScopeGuard([] { platform::workers::lowerEndRequest(); });
            row.open();
            // The text after the check is built only if the check fails. That matters because
            // last() may not be called on an empty list, which is what a passing run can have.
            EXPECT_EQ(driver().shown().size(), boxes)
                << "a box: " << [&] { return driver().shown().last().text.toStdString(); }();
            EXPECT_EQ(MainModule::CurrentImageFile, shownPath);
            EXPECT_EQ(w.windowTitle(), title);
            // The picture on screen is still the old one of 4 by 3, also for Reload, whose file
            // already holds 5 by 6 on disk.
            EXPECT_EQ(w.MainImage->Picture().size(), QSize(4, 3));
            EXPECT_FALSE(w.picFrame->isHidden());
            EXPECT_EQ(MainModule::FavoriteFiles[0], other);
            EXPECT_EQ(
                std::count(MainModule::RecentFiles.begin(), MainModule::RecentFiles.end(), other),
                1);
            EXPECT_EQ(mousePointer(), vbDefault);
        }
        // The same function runs again with the request lowered. It can succeed only if the
        // stopped attempt left nothing behind that blocks it.
        row.open();
        EXPECT_EQ(driver().shown().size(), boxes);
        const QString opened = row.opened.isEmpty() ? shownPath : row.opened;
        EXPECT_EQ(MainModule::CurrentImageFile, opened);
        // Reload must show the changed file, 5 by 6, and the other rows the second file, 7 by 2.
        // Both differ from the 4 by 3 shown before, so an open that did nothing would be noticed.
        EXPECT_EQ(w.MainImage->Picture().size(), row.opened.isEmpty() ? QSize(5, 6) : QSize(7, 2));
    }
}

TEST_F(MainViewFrmRecentTest, AFloppyFavouriteAsksForTheDiskEveryTime)
{
    // QImage::save creates no folders, so the file is made first, together with its folder, and
    // then overwritten with a real bitmap.
    makeFile(QStringLiteral("a/Photos/sea.bmp"));
    QImage(4, 4, QImage::Format_RGB32).save(hostA() + QStringLiteral("/Photos/sea.bmp"), "BMP");
    MainModule::FavoriteFiles[0] = QStringLiteral("a:\\Photos\\sea.bmp");
    MainViewFrm &w = window();

    driver().answer(vbCancel);
    w.mnuFavoritesList_Click(0);
    // Cancel ends the command with the question alone: no error message follows and no image is
    // opened.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(
        driver().shown().at(0).text,
        QStringLiteral("Insert the disk that contains the file:\r\n\r\nPhotos\\sea.bmp\r\n\r\n"
                       "...into Floppy Drive A:\\\r\n\r\nPress the \"OK\" button to "
                       "continue."));
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());

    // In the second round the file is already the open image, and the disk is asked for all the
    // same. With the cancelled attempt that makes three questions.
    for (int time = 0; time < 2; ++time) {
        driver().answer(vbOK);
        w.mnuFavoritesList_Click(0);
        EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("a:\\Photos\\sea.bmp"));
    }
    EXPECT_EQ(driver().shown().size(), 3);
}

TEST_F(MainViewFrmRecentTest, OpenFaveFileOpensTheFavouritesPageWhenThereAreAny)
{
    MainViewFrm &w = window();
    // With an empty list the command only shows a message, so a plain OK is enough and no dialog
    // has to be handled.
    driver().answer(vbOK);
    w.OpenFaveFile();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("There are no Favorite Files to open..."));

    MainModule::FavoriteFiles[0] = picture(QStringLiteral("a.bmp"));
    MainModule::FavoriteFiles[1] = picture(QStringLiteral("b.bmp"));
    int tab = -1;
    int line = -1;
    // The values are read while the dialog is open, since its controls may be gone once Cancel has
    // closed it.
    driver().work<OpenFrm>([&](OpenFrm &dialog) {
        tab = dialog.SSTab1->tab();
        line = dialog.ListFavorite->listIndex();
        dialog.CmdCancel->click();
    });
    w.OpenFaveFile();
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(mousePointer(), vbDefault);
}
