/*
 * Checks the two dialogs that remove entries from the favourite shows and the favourite files.
 * Both are read through their common type FavoriteRemovalDialog. The handlers select rows, queue
 * the answer to the question and click Remove; afterwards the tests look at MainModule's slots and
 * at the settings file. Removal leaves the remaining entries in their slots instead of closing the
 * gaps. With a modal dialog the dialog is window 0, the question or first message window 1, and a
 * later message window 2.
 */
#include "KitFixture.h"

#include "Controls.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleINI.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "frmFavorites.h"
#include "frmShowFavorites.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

// The twin removal dialogs of the favourite shows and the favourite files.
class frmFavoritesTest : public KitTest
{
protected:
    // Looks a key up in the settings file itself, so a change made in memory alone does not count.
    // The cache is dropped afterwards so that the next call reads the file again.
    QString stored(const QString &key)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }

    // Gives the rows in list order; empty slots have no row, so slots 0, 3 and 8 appear as rows 0,
    // 1 and 2.
    static QStringList items(const FavoriteRemovalDialog &dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.ListRemove->count(); ++i)
            texts << dialog.ListRemove->item(i)->text();
        return texts;
    }
    // Asks every row for its own state, since several entries can be selected at once and the
    // current row would tell about one.
    static QList<int> selected(const FavoriteRemovalDialog &dialog)
    {
        QList<int> rows;
        for (int i = 0; i < dialog.ListRemove->count(); ++i) {
            if (dialog.ListRemove->item(i)->isSelected())
                rows << i;
        }
        return rows;
    }
};

TEST_F(frmFavoritesTest, RemovalEmptiesTheChosenSlotsWhereTheyStand)
{
    auto &shows = MainModule::FavoriteShows;
    shows[0] = QStringLiteral("C:\\Shows\\One.pxs");
    shows[3] = QStringLiteral("C:\\Shows\\Four.pxs");
    shows[8] = QStringLiteral("C:\\Shows\\Nine.pxs");
    // The list is saved first, so an empty FavoriteShow4 later proves that the removal reached the
    // file.
    ModuleIO::SaveFavoriteShows();
    driver().work<frmShowFavorites>([this](frmShowFavorites &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Remove Favorite Show(s)"));
        EXPECT_EQ(items(dialog), QStringList({QStringLiteral("C:\\Shows\\One.pxs"),
                                              QStringLiteral("C:\\Shows\\Four.pxs"),
                                              QStringLiteral("C:\\Shows\\Nine.pxs")}));
        // The editor's show, in another letter case, is preselected.
        EXPECT_EQ(selected(dialog), QList<int>{1});
        // The answer is queued before the click because Remove waits for the question to be
        // answered.
        driver().answer(forms::vbYes);
        dialog.CmdRemove->click();
    });
    // Differs from slot 3 in letter case alone, and still selects row 1.
    frmShowFavorites::showFor(QStringLiteral("c:\\SHOWS\\four.PXS"));
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Remove the selected slide show(s) from your favorite shows list?"));
    EXPECT_EQ(shows[0], QStringLiteral("C:\\Shows\\One.pxs"));
    EXPECT_TRUE(shows[3].isEmpty());
    EXPECT_EQ(shows[8], QStringLiteral("C:\\Shows\\Nine.pxs"));
    // The keys count from one: slot 3 is FavoriteShow4 and slot 8 is FavoriteShow9.
    EXPECT_TRUE(stored(QStringLiteral("FavoriteShow4")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("FavoriteShow9")), QStringLiteral("C:\\Shows\\Nine.pxs"));
    EXPECT_FALSE(forms::Form<frmShowFavorites>::isLoaded());
}

TEST_F(frmFavoritesTest, EqualEntriesEmptyTheirSlotsInOrder)
{
    auto &files = MainModule::FavoriteFiles;
    const QString same = QStringLiteral("C:\\a.jpg");
    files[1] = same;
    files[5] = same;
    driver().work<frmFavorites>([this](frmFavorites &dialog) {
        EXPECT_TRUE(selected(dialog).isEmpty()); // no image shown: nothing preselected
        // Row 1 comes from slot 5, but an entry is found by its text, and slot 1 holds the same
        // text and comes first. One selected row therefore empties slot 1 and leaves slot 5.
        dialog.ListRemove->item(1)->setSelected(true);
        driver().answer(forms::vbYes);
        dialog.CmdRemove->click();
    });
    forms::Form<frmFavorites>::showModal();
    EXPECT_TRUE(files[1].isEmpty());
    EXPECT_EQ(files[5], same);
}

TEST_F(frmFavoritesTest, NothingSelectedNoAndCancelChangeNothing)
{
    MainModule::FavoriteFiles[0] = QStringLiteral("C:\\a.jpg");
    // The image being shown is preselected although its letter case differs.
    MainModule::CurrentImageFile = QStringLiteral("C:\\A.JPG");
    driver().work<frmFavorites>([this](frmFavorites &dialog) {
        EXPECT_EQ(selected(dialog), QList<int>{0});
        driver().answer(forms::vbNo);
        dialog.CmdRemove->click();
        // Answering No keeps the selection, so the user can change it and try again.
        EXPECT_EQ(selected(dialog), QList<int>{0});
        dialog.ListRemove->item(0)->setSelected(false);
        driver().answer(forms::vbOK);
        dialog.CmdRemove->click();
        // The message about an empty selection must not close the dialog.
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    forms::Form<frmFavorites>::showModal();
    // The three windows are the dialog, the question answered with No and the message about the
    // missing selection.
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(2).text,
              QStringLiteral("Select a file to remove from the list and then try again..."));
    EXPECT_EQ(MainModule::FavoriteFiles[0], QStringLiteral("C:\\a.jpg"));
    // Without a removal nothing is saved, so the settings file has not even been created.
    EXPECT_FALSE(QFile::exists(hostApp() + QStringLiteral("/PICTAVO.INI")));
}

TEST_F(frmFavoritesTest, TheFileNameUnderTheListAndTheFullPaths)
{
    MainModule::FavoriteFiles[2] = QStringLiteral("C:\\Pictures\\beach.jpg");
    frmFavorites &dialog = forms::Form<frmFavorites>::get();
    driver().answer(forms::vbOK);
    // Nothing is selected yet, so the click reports that instead of showing a path.
    dialog.lblSelFile_Click();
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to show full path, select a file in the list and then try "
                             "again..."));
    dialog.ListRemove->setCurrentRow(0);
    // The handler is called directly; it puts the bare file name under the list, beach.jpg from
    // C:\Pictures\beach.jpg.
    dialog.ListRemove_Click();
    EXPECT_EQ(dialog.lblSelFile->text(), QStringLiteral("beach.jpg"));
    driver().answer(forms::vbOK);
    dialog.lblSelFile_Click();
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Complete path to selected file:\r\n\r\nC:\\Pictures\\beach.jpg"));
    // Noted beforehand because setCurrentRow may or may not have selected the row, depending on
    // the list's selection mode. The double-click has to reverse whichever state it finds.
    const bool before = dialog.ListRemove->item(0)->isSelected();
    driver().answer(forms::vbOK);
    dialog.ListRemove_DblClick();
    EXPECT_EQ(dialog.ListRemove->item(0)->isSelected(), !before);
    EXPECT_EQ(driver().shown().at(2).text, driver().shown().at(1).text);
}

TEST_F(frmFavoritesTest, AFailedSaveIsReported)
{
    MainModule::FavoriteShows[0] = QStringLiteral("C:\\One.pxs");
    // A folder takes the place of the settings file, so the save cannot write there.
    ASSERT_TRUE(QDir().mkpath(hostApp() + QStringLiteral("/PICTAVO.INI")));
    driver().work<frmShowFavorites>([this](frmShowFavorites &dialog) {
        dialog.ListRemove->item(0)->setSelected(true);
        // The answers are used in order: Yes for the question, then OK for the report of the
        // failed save.
        driver().answer(forms::vbYes);
        driver().answer(forms::vbOK);
        dialog.CmdRemove->click();
    });
    // An empty name preselects nothing, which is why the handler selects the row itself.
    frmShowFavorites::showFor(QString());
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_TRUE(driver().shown().at(2).text.startsWith(
        QStringLiteral("Unable to save your Favorite Shows list in the settings file:")));
    // The slot is emptied before the save and stays empty when the save fails.
    EXPECT_TRUE(MainModule::FavoriteShows[0].isEmpty());
}
