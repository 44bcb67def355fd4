/*
 * Checks the dialog that reorders, sorts, trims and verifies the favourite shows and files.
 * Opening it blocks until it closes, so a test first queues a handler with driver().work and then
 * opens the dialog. The handler clicks buttons and reads widgets, and the answer to a message box
 * has to be queued before the click that raises it. Once the dialog has closed, the tests look at
 * the recorded windows and at MainModule's slots. The dialog is itself the first recorded window,
 * so its messages start at index 1.
 */
#include "SlideEditorCommandsFixture.h"

#include "ModuleINI.h"
#include "frmArrangeList.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Reads the list from top to bottom, so one comparison covers both the order and the number of
// entries.
QStringList rows(const frmArrangeList &d)
{
    QStringList list;
    for (int i = 0; i < d.List1->count(); ++i)
        list << d.List1->item(i)->text();
    return list;
}

} // namespace

class frmArrangeListTest : public SlideEditorCommandsTest
{
protected:
    void SetUp() override
    {
        SlideEditorCommandsTest::SetUp();
        // The names are out of alphabetical order on purpose of the sort checks: the slots give b,
        // A, c, while sorting gives A, b, c, which is {b, a, c} in terms of these fields.
        a = makeShow(QStringLiteral("b.pxs"));
        b = makeShow(QStringLiteral("A.pxs"));
        c = makeShow(QStringLiteral("c.pxs"));
        // Free places may lie between used ones.
        MainModule::FavoriteShows[1] = a;
        // Slots 1, 4 and 9 become rows 0, 1 and 2 of the list, so a row number is not a slot
        // number.
        MainModule::FavoriteShows[4] = b;
        MainModule::FavoriteShows[9] = c;
    }

    // Creates a real file and returns the C: path that names it, because Verify looks for the
    // files on disk.
    QString makeShow(const QString &name)
    {
        makeFile(QStringLiteral("c/Shows/") + name);
        return QStringLiteral("C:\\Shows\\") + name;
    }

    // Returns after the dialog has closed, so the handler must be queued before this call.
    void arrangeFromEditor() { editor().mnuArrangeList_Click(); }

    QString a, b, c;
};

// Moving: each refusal says why; a moved entry stays selected and named under the list.
TEST_F(frmArrangeListTest, MovingEntries)
{
    driver().work<frmArrangeList>([this](frmArrangeList &d) {
        EXPECT_EQ(d.windowTitle(), "Arrange Favorite Shows List");
        EXPECT_EQ(d.helpContext(), 1600);
        EXPECT_EQ(rows(d), (QStringList{a, b, c}));
        EXPECT_EQ(d.lblSelFile->text(), "b.pxs");
        EXPECT_EQ(d.lblNumFiles->text(), "There are 3 files in your Favorite Shows List.");
        // One answer for each of the five refusals below: two at the top, two at the bottom and
        // one with nothing selected.
        for (int i = 0; i < 5; ++i)
            driver().answer(forms::vbOK);
        d.CmdMoveUp->click();
        d.CmdTop->click();
        d.List1->setCurrentRow(2);
        d.CmdMoveDown->click();
        d.CmdBottom->click();
        // Row 2 (c) goes to the top and pushes the others down, which turns a, b, c into c, a, b.
        d.CmdTop->click();
        EXPECT_EQ(rows(d), (QStringList{c, a, b}));
        EXPECT_EQ(d.lblSelFile->text(), "c.pxs");
        d.CmdMoveDown->click();
        EXPECT_EQ(rows(d), (QStringList{a, c, b}));
        EXPECT_EQ(d.List1->currentRow(), 1);
        // Clearing the selection leaves Qt's current row at 1, so the refusal that follows depends
        // on the selection and not on the current row.
        d.List1->clearSelection();
        d.CmdMoveUp->click();
        d.CmdSort->click();
        EXPECT_EQ(rows(d), (QStringList{b, a, c}));
        d.CmdCancel->click();
    });
    arrangeFromEditor();
    // The dialog is recorded too, so only the message boxes are picked out before the texts are
    // compared.
    const QStringList shown = [this] {
        QStringList texts;
        for (const auto &w : driver().shown())
            if (w.kind == forms::ShownWindow::MessageBox)
                texts << w.text;
        return texts;
    }();
    EXPECT_EQ(shown, (QStringList{"The selected file is already at the top of the list...",
                                  "The selected file is already at the top of the list...",
                                  "The selected file is already at the bottom of the list...",
                                  "The selected file is already at the bottom of the list...",
                                  "Select the file to move and then try again..."}));
    // Cancel keeps the list as it was.
    EXPECT_EQ(MainModule::FavoriteShows[1], a);
    EXPECT_EQ(MainModule::FavoriteShows[4], b);
}

// Remove and Verify keep the sorted copy in step; OK writes the list from the first place on
// and saves it.
TEST_F(frmArrangeListTest, RemoveVerifyAndOk)
{
    driver().work<frmArrangeList>([this](frmArrangeList &d) {
        d.List1->setCurrentRow(2);
        d.CmdRemove->click();
        EXPECT_EQ(rows(d), (QStringList{a, b}));
        // The last row was removed, so the selection moves up to the new last row, from 2 to 1.
        EXPECT_EQ(d.List1->currentRow(), 1);
        // The sorted copy has lost c as well but keeps its own order, A before b, while the
        // visible list still shows b first.
        EXPECT_EQ(d.sortedList(), (QStringList{b, a}));
        EXPECT_EQ(d.lblNumFiles->text(), "There are 2 files in your Favorite Shows List.");
        // Deletes the file behind a, so the next Verify drops that row and the one after it finds
        // nothing missing.
        QFile::remove(hostC() + QStringLiteral("/Shows/b.pxs"));
        d.CmdVerify->click();
        EXPECT_EQ(rows(d), (QStringList{b}));
        EXPECT_EQ(d.lblNumFiles->text(), "There is one file in your Favorite Shows List.");
        d.CmdVerify->click();
        d.CmdRemove->click();
        EXPECT_EQ(d.lblNumFiles->text(), "There are no files in your Favorite Shows List.");
        EXPECT_TRUE(d.lblSelFile->text().isEmpty());
        d.CmdRemove->click();
        d.CmdSort->click();
        d.CmdOK->click();
    });
    // Four messages need an answer: two from Verify, one from Remove and one from Sort on the
    // empty list. Removing an entry that exists asks nothing.
    for (int i = 0; i < 4; ++i)
        driver().answer(forms::vbOK);
    arrangeFromEditor();
    EXPECT_EQ(driver().shown().at(1).text,
              "One file could not be found in your Favorite Shows List, it has been removed...");
    EXPECT_EQ(driver().shown().at(2).text, "All of the files in your Favorite Shows List have "
                                           "been located, there are no problems...");
    EXPECT_EQ(driver().shown().at(3).text, "There are no more files to remove from the list...");
    EXPECT_EQ(driver().shown().at(4).text, "There are no files to sort...");
    // OK on an empty list clears the old slots 1, 4 and 9 too.
    for (const QString &entry : MainModule::FavoriteShows)
        EXPECT_TRUE(entry.isEmpty());
}

TEST_F(frmArrangeListTest, OkClosesTheGaps)
{
    // The entries from slots 1, 4 and 9 are written to 0, 1 and 2. Slot 4 must then be emptied, or
    // b would be listed twice.
    driver().work<frmArrangeList>([](frmArrangeList &d) { d.CmdOK->click(); });
    arrangeFromEditor();
    EXPECT_EQ(MainModule::FavoriteShows[0], a);
    EXPECT_EQ(MainModule::FavoriteShows[1], b);
    EXPECT_EQ(MainModule::FavoriteShows[2], c);
    EXPECT_TRUE(MainModule::FavoriteShows[4].isEmpty());
    // Reads the settings file back to show that OK also saved the list. The keys count from one,
    // so slot 1 is stored as FavoriteShow2.
    ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("FavoriteShow2")), b);
}

// The files list says "Files" and double-clicking an entry shows its full path.
TEST_F(frmArrangeListTest, TheFavouriteFiles)
{
    MainModule::FavoriteFiles[3] = a;
    MainModule::FavoriteFiles[7] = c;
    driver().work<frmArrangeList>([this](frmArrangeList &d) {
        EXPECT_EQ(d.windowTitle(), "Arrange Favorite Files List");
        EXPECT_EQ(d.helpContext(), 1580);
        EXPECT_EQ(d.lblNumFiles->text(), "There are 2 files in your Favorite Files List.");
        driver().answer(forms::vbOK);
        // The first row is already selected when the dialog opens, so the message names a without
        // any click on the list.
        d.List1_DblClick();
        d.CmdCancel->click();
    });
    // Passing false opens the files list instead of the shows list that the editor's menu opens.
    frmArrangeList::showFor(false);
    EXPECT_EQ(driver().shown().last().text, "Selected Favorite File:\r\n\r\n" + a);
}
