/*
 * Tests the slide show editor as a whole: adding, removing, moving and selecting slides, the busy
 * guard, closing, saving and layout. The View List holds the file names, while descriptions, times
 * and other settings sit in the global arrays of ModuleSlides under the same index. Commands that
 * add, remove or reorder lines must therefore move both together, and the fill and order helpers
 * make a mismatch visible. Each test gets a source folder with four pictures; answers to dialogs
 * are queued before the command that opens them.
 */
#include "SlideLoadFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "ExitFrm.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "Forms.h"
#include "KitFixture.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SlideEntries.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace ModuleSlides;

class SlideLoadFrmTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The main window keeps the recent shows; here nobody does.
        m_recentShows = MainModule::AddRecentShowHook.install([](const QString &) {});
        // Three switches, one per character. With the first at 0, closing a changed show asks;
        // with it at 1, the second decides whether a titled show is written back without asking.
        MainModule::PromptSavePXS = QStringLiteral("010");
        // The time that new and vacated entries take. It differs from the times given by fill,
        // which start at 100, so a default can be told from a moved value.
        MainModule::SlideInterval = 7;
        MainModule::EnlargeImages = true;
        // The source folder, with four pictures and a file of no picture type.
        for (const char *name : {"a.jpg", "b.bmp", "c.gif", "d.jpg", "notes.txt"})
            makeFile(QStringLiteral("c/Source/") + QLatin1String(name), "x");
        // The first use of editor() loads the form, so the defaults above are already in place by
        // then.
        editor().Dir1->setPath(QStringLiteral("C:\\Source"));
    }

    // Keeps hold of the hook's installation for the fixture's lifetime.
    platform::HookInstallation m_recentShows;

    // Loads the editor if it is not loaded. After a test has closed it, a reference kept from
    // before is no longer valid and must be fetched again here.
    static SlideLoadFrm &editor() { return forms::Form<SlideLoadFrm>::get(); }
    static QListWidget &list() { return *editor().ListView; }

    // A show of `n` slides "s0" ... with descriptions "d0" ... and the given lines selected.
    static void fill(int n, std::initializer_list<int> selected = {})
    {
        list().clear();
        for (int i = 0; i < n; ++i) {
            list().addItem(QStringLiteral("C:\\s%1.jpg").arg(i));
            // Description and time carry the number of their line, so an entry that ends up under
            // the wrong line can be recognised.
            SlideDescription[size_t(i)] = QStringLiteral("d%1").arg(i);
            SlideTime[size_t(i)] = qint16(100 + i);
        }
        for (int row : selected)
            list().item(row)->setSelected(true);
        // Reset last, so that a mark seen afterwards comes from the command under test.
        ShowModified = false;
    }

    // The lines as "s<i>" and their descriptions as "d<i>", which must agree.
    static QStringList order()
    {
        QStringList names;
        for (int i = 0; i < list().count(); ++i) {
            // Cuts "C:\" from the front and ".jpg" from the end: "C:\s12.jpg" gives "s12", whose
            // entry must then read "d12".
            const QString name = list().item(i)->text().mid(3).chopped(4);
            EXPECT_EQ(SlideDescription[size_t(i)], QStringLiteral("d") + name.mid(1))
                << "entry " << i << " left its line";
            names << name;
        }
        return names;
    }

    static QList<int> selection()
    {
        QList<int> rows;
        for (int i = 0; i < list().count(); ++i) {
            if (list().item(i)->isSelected())
                rows << i;
        }
        return rows;
    }

    QStringList messages() const
    {
        QStringList texts;
        // The driver is reached only through a non-const object; the cast lets this reading helper
        // stay const.
        for (const forms::ShownWindow &shown :
             const_cast<SlideLoadFrmTest *>(this)->driver().shown())
            texts << shown.text;
        return texts;
    }
};

TEST_F(SlideLoadFrmTest, OpensUntitledAndEmptyAndCountsByTheRule)
{
    EXPECT_EQ(editor().lblFilename->text(), QStringLiteral("Untitled.PXS"));
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("Zero slides (images) total..."));
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("Pictavo - [Slide Show Editor]"));
    // The fifth file, notes.txt, is of no picture type and is left out of the count.
    EXPECT_EQ(editor().lblSourceMsg->text(), QStringLiteral("4 valid files total..."));
    // The wording has separate forms for zero, one and several, and larger numbers are grouped:
    // 1234 reads "1,234".
    EXPECT_EQ(SlideLoadFrm::slideCountText(1), QStringLiteral("One slide (image) total..."));
    EXPECT_EQ(SlideLoadFrm::slideCountText(1234), QStringLiteral("1,234 slides (images) total..."));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitFrm")));
}

TEST_F(SlideLoadFrmTest, AddInsertsBeforeTheFirstSelectedSlideAndEntriesMoveWithTheirLines)
{
    // Rows 4 and 7 are selected, so the insertion point is row 4, the lower of the two.
    fill(8, {4, 7});
    editor().File1->setSelected(0, true); // a.jpg
    editor().File1->setSelected(3, true); // d.jpg
    editor().CmdAdd_Click();
    ASSERT_EQ(list().count(), 10);
    EXPECT_EQ(list().item(4)->text(), QStringLiteral("C:\\Source\\a.jpg"));
    EXPECT_EQ(list().item(5)->text(), QStringLiteral("C:\\Source\\d.jpg"));
    // Two lines were inserted at row 4, so s4 moves to row 6 and must bring along its description
    // d4, its time 104 and its selection.
    EXPECT_EQ(list().item(6)->text(), QStringLiteral("C:\\s4.jpg"));
    EXPECT_EQ(SlideDescription[6], QStringLiteral("d4"));
    EXPECT_EQ(SlideTime[6], 104);
    EXPECT_TRUE(list().item(6)->isSelected());
    EXPECT_FALSE(list().item(4)->isSelected());
    // The new slides take the defaults of the moment.
    EXPECT_EQ(SlideDescription[4], QString());
    // Comes from SlideInterval, set to 7 in the set-up; had the arrays not been shifted, the old
    // 104 would still stand here.
    EXPECT_EQ(SlideTime[4], 7);
    EXPECT_EQ(SlideEnlarge[5], 1);
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("10 slides (images) total..."));
    EXPECT_TRUE(ShowModified);

    // Add All with no selected slide appends every source file in list order.
    list().clearSelection();
    editor().CmdAddAll_Click();
    ASSERT_EQ(list().count(), 14);
    EXPECT_EQ(list().item(13)->text(), QStringLiteral("C:\\Source\\d.jpg"));
}

TEST_F(SlideLoadFrmTest, AddWithNothingSelectedSaysSoAndStillMarksTheShow)
{
    driver().answer(forms::vbOK);
    editor().CmdAdd_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("No files are selected, nothing to add...")});
    // The mark is set even though nothing was added, unlike the refusals at the slide limit, which
    // leave it off.
    EXPECT_TRUE(ShowModified);
    EXPECT_EQ(list().count(), 0);
}

TEST_F(SlideLoadFrmTest, EveryWayOfAddingStopsAtTheLimit)
{
    const QString limit = QStringLiteral("You can only have 30,000 slides in a Slide Show...");
    // refused means that the limit message appears; expectedLines tells whether some of the files
    // were still added before it.
    struct Case
    {
        const char *name;
        int lines;
        std::function<void(SlideLoadFrm &)> add;
        int expectedLines;
        bool refused;
    };
    const forms::DataObject twoPictures(
        {QStringLiteral("C:\\Source\\a.jpg"), QStringLiteral("C:\\Source\\d.jpg")}, QString());
    // Add and Add All are refused as a whole: 29,999 + 2 and 29,997 + 4 both pass 30,000, so
    // nothing is added. A drop works file by file: from 29,999 the first picture fits and stays,
    // and the second brings the message.
    const Case cases[] = {
        {"Add fits exactly", 29998,
         [](SlideLoadFrm &e) {
             e.File1->setSelected(0, true);
             e.File1->setSelected(1, true);
             e.CmdAdd_Click();
         },
         30000, false},
        {"Add one too many", 29999,
         [](SlideLoadFrm &e) {
             e.File1->setSelected(0, true);
             e.File1->setSelected(1, true);
             e.CmdAdd_Click();
         },
         29999, true},
        {"Add All counts every source file", 29997, [](SlideLoadFrm &e) { e.CmdAddAll_Click(); },
         29997, true},
        {"one-file drag into a full list", 30000,
         [](SlideLoadFrm &e) {
             e.SourceDragKind = 0;
             e.File1->setListIndex(0);
             e.ListView->setCurrentRow(0);
             e.ListView_DragDrop();
         },
         30000, true},
        {"a drop stops at the limit and keeps what fitted", 29999,
         [&](SlideLoadFrm &e) { e.ListView_OLEDragDrop(twoPictures); }, 30000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("C:\\x.jpg");
        list().clear();
        list().addItems(lines);
        // The controls are shared between cases, so the source selection is cleared here; files
        // left selected by one case would otherwise be counted in the next.
        editor().File1->setMultiSelect(forms::vbMultiSelectExtended);
        for (int i = 0; i < editor().File1->listCount(); ++i)
            editor().File1->setSelected(i, false);
        ShowModified = false;
        if (c.refused)
            driver().answer(forms::vbOK);
        // The record of shown windows grows over the whole test, so each case counts only what it
        // added.
        const qsizetype before = driver().shown().size();
        c.add(editor());
        EXPECT_EQ(list().count(), c.expectedLines);
        EXPECT_EQ(driver().shown().size() - before, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(driver().shown().last().text, limit);
        }
        // Changed exactly when the number of lines changed: the stopped drop marks the show, the
        // refusals as a whole do not.
        EXPECT_EQ(ShowModified, c.expectedLines != c.lines);
        EXPECT_EQ(editor().lblNumSlides->text().isEmpty(), false);
    }
}

TEST_F(SlideLoadFrmTest, ShellDropsAppendPicturesAndSayWhatTheySkip)
{
    // One answer is enough: the .tif is skipped without a message of its own as long as other
    // files are accepted.
    driver().answer(forms::vbOK); // the .TGA notice
    editor().ListView_OLEDragDrop(
        forms::DataObject({QStringLiteral("C:\\p\\PHOTO.JPEG"), QStringLiteral("C:\\p\\x.tif"),
                           QStringLiteral("C:\\p\\y.tga"), QStringLiteral("C:\\p\\clip.qt"),
                           QStringLiteral("C:\\p\\Clip.Mpg")},
                          QString()));
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              ".TGA files must be imported into Pictavo before they can be used "
                              "in Slide Shows...")});
    // The JPEG and both movies are taken, whatever the case of their extensions, and keep the
    // order of the drop.
    ASSERT_EQ(list().count(), 3);
    EXPECT_EQ(list().item(1)->text(), QStringLiteral("C:\\p\\clip.qt"));
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("3 slides (images) total..."));
    EXPECT_TRUE(ShowModified);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // With nothing usable in the drop, the skipped .tif is reported after all and the show stays
    // unmarked.
    ShowModified = false;
    driver().answer(forms::vbOK);
    editor().ListView_OLEDragDrop(forms::DataObject({QStringLiteral("C:\\p\\x.tif")}, QString()));
    EXPECT_EQ(messages().last(), QStringLiteral("No valid image files were dropped, unable to "
                                                "add these items to the View List..."));
    EXPECT_FALSE(ShowModified);
}

TEST_F(SlideLoadFrmTest, ADropFailingHalfWayKeepsTheCountAndTheChangedMark)
{
    // Has the extension of a shortcut but not its content, so finding its target fails in the
    // middle of the drop.
    makeFile(QStringLiteral("c/p/broken.lnk"), "not a shortcut");
    driver().answer(forms::vbOK);
    editor().ListView_OLEDragDrop(
        forms::DataObject({QStringLiteral("C:\\p\\a.jpg"), QStringLiteral("C:\\p\\broken.lnk"),
                           QStringLiteral("C:\\p\\b.jpg")},
                          QString()));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith(
        QStringLiteral("Invalid data was encountered during drag and drop.")));
    // The file before the bad one stays and the one after it is not reached; count, changed mark
    // and mouse pointer must still be brought up to date on this path.
    EXPECT_EQ(list().count(), 1);
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("One slide (image) total..."));
    EXPECT_TRUE(ShowModified);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(SlideLoadFrmTest, RemoveClosesUpTheEntriesAndLeavesDefaultsBehind)
{
    // Three of ten lines go, so entries from row 3 on move down by one and those from row 7 on by
    // three.
    fill(10, {2, 5, 6});
    editor().CmdRemove_Click();
    EXPECT_EQ(order(), (QStringList{"s0", "s1", "s3", "s4", "s7", "s8", "s9"}));
    EXPECT_TRUE(selection().isEmpty());
    // Seven slides remain, so slots 7 to 9 are vacated. They must hold defaults, or a slide added
    // later could inherit the data of an old one.
    for (size_t k : {7u, 8u, 9u}) {
        EXPECT_EQ(SlideDescription[k], QString());
        EXPECT_EQ(SlideTime[k], 7);
    }
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("7 slides (images) total..."));
    EXPECT_TRUE(ShowModified);
}

TEST_F(SlideLoadFrmTest, RemoveUnselectedKeepsTheSelectedAndRemoveAllAsksFirst)
{
    fill(5, {1, 3});
    // Keeps s1 and s3 with their descriptions, and clears the selection that decided it.
    editor().mnuRemoveUnSel_Click();
    EXPECT_EQ(order(), (QStringList{"s1", "s3"}));
    EXPECT_TRUE(selection().isEmpty());

    // Nothing selected: the Remove All question; No keeps everything.
    driver().answer(forms::vbNo);
    // With no selection every line would go, so the command asks the same question as Remove All.
    editor().mnuRemoveUnSel_Click();
    EXPECT_EQ(list().count(), 2);
    driver().answer(forms::vbYes);
    // The sound list and the show options belong to the show as well, so emptying it must reset
    // them along with the slides.
    PlayList[0] = QStringLiteral("C:\\a.wav");
    Options.UseSlideIntervals = true;
    editor().CmdRemoveAll_Click();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(PlayList[0], QString());
    EXPECT_FALSE(Options.UseSlideIntervals);
    EXPECT_EQ(SlideTime[0], 7);
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("Zero slides (images) total..."));
    EXPECT_EQ(messages().at(0), QStringLiteral("Remove all of the files from the current slide "
                                               "show?"));
}

TEST_F(SlideLoadFrmTest, RemoveMissingShowsWhatGoesAsksAndTrustsHiddenAndUnreadableFiles)
{
    makeFile(QStringLiteral("c/Shows/pics/here.jpg"), "x");
    makeFile(QStringLiteral("c/Shows/.hidden.jpg"), "x");
    makeFile(QStringLiteral("a/floppy.jpg"), "x");
    // Relative lines are resolved against the folder of this path, so "gone.jpg" is looked for in
    // C:\Shows.
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\Trip.PXS");
    // In order: a file that exists, one that does not, a hidden one, a missing full path, a file
    // on the drive removed below, and a folder.
    list().addItems({QStringLiteral("pics\\here.jpg"), QStringLiteral("gone.jpg"),
                     QStringLiteral(".hidden.jpg"), QStringLiteral("C:\\Shows\\gone2.jpg"),
                     QStringLiteral("A:\\floppy.jpg"), QStringLiteral("C:\\Shows\\pics")});
    // Each description is the original row number, which shows after the removal which entries
    // were kept.
    for (int i = 0; i < list().count(); ++i)
        SlideDescription[size_t(i)] = QString::number(i);
    // The floppy is taken out: its slide cannot be checked, and is not called missing.
    ASSERT_TRUE(QDir(hostA()).removeRecursively());

    forms::DialogDriver &d = driver();
    d.answer(forms::vbNo);
    editor().mnuRemoveMissing_Click();
    // Row 5 exists but is a folder, so it counts as missing. The hidden file in row 2 and the
    // unreachable one in row 4 do not. Answering No keeps the lines but leaves the missing ones
    // selected.
    EXPECT_EQ(selection(), (QList<int>{1, 3, 5}));
    EXPECT_EQ(list().count(), 6);
    ASSERT_EQ(d.shown().size(), 1);
    EXPECT_TRUE(d.shown().at(0).text.startsWith(
        QStringLiteral("3 missing slide show files were found and are selected")));
    EXPECT_TRUE(d.shown().at(0).text.contains(QStringLiteral("One slide could not be checked")));

    // Yes confirms the removal and OK closes the notice that follows; both must be queued before
    // the command runs.
    d.answer(forms::vbYes);
    d.answer(forms::vbOK);
    editor().mnuRemoveMissing_Click();
    ASSERT_EQ(list().count(), 3);
    EXPECT_EQ(list().item(2)->text(), QStringLiteral("A:\\floppy.jpg"));
    // Rows 0, 2 and 4 remain, so their descriptions have moved up to slots 0, 1 and 2.
    EXPECT_EQ(SlideDescription[1], QStringLiteral("2"));
    EXPECT_EQ(SlideDescription[2], QStringLiteral("4"));
    EXPECT_EQ(d.shown().last().text,
              QStringLiteral("3 missing slide show files were removed from the View List..."));
    EXPECT_TRUE(ShowModified);
}

TEST_F(SlideLoadFrmTest, MovesKeepEntriesWithTheirLines)
{
    // A current value of -2 means that the current row is not checked for that command.
    struct Case
    {
        const char *name;
        void (SlideLoadFrm::*command)();
        int lines;
        std::initializer_list<int> selected;
        QStringList after;
        QList<int> selectedAfter;
        int current;
    };
    // A moved block keeps its inner order and its selection. Down with rows 2 and 3 puts s4 in
    // front of them, giving s0 s1 s4 s2 s3. Bottom with rows 0 and 3 brings s0 up to s3, which is
    // already last. Two slides have only one other order, so Randomize must swap them, which makes
    // its result predictable.
    const Case cases[] = {
        {"down",
         &SlideLoadFrm::mnuMoveFileDown_Click,
         5,
         {2, 3},
         {"s0", "s1", "s4", "s2", "s3"},
         {3, 4},
         3},
        {"up",
         &SlideLoadFrm::mnuMoveFileUp_Click,
         5,
         {2, 3},
         {"s0", "s2", "s3", "s1", "s4"},
         {1, 2},
         2},
        {"top", &SlideLoadFrm::mnuMoveToTop_Click, 4, {1, 3}, {"s1", "s3", "s0", "s2"}, {0, 1}, -2},
        {"bottom",
         &SlideLoadFrm::mnuMoveToBottom_Click,
         4,
         {1, 3},
         {"s0", "s2", "s1", "s3"},
         {2, 3},
         -2},
        {"bottom with the last among them",
         &SlideLoadFrm::mnuMoveToBottom_Click,
         4,
         {0, 3},
         {"s1", "s2", "s0", "s3"},
         {2, 3},
         -2},
        {"reverse", &SlideLoadFrm::mnuReverseOrder_Click, 3, {1}, {"s2", "s1", "s0"}, {}, -2},
        {"randomize two", &SlideLoadFrm::mnuRandomizeOrder_Click, 2, {1}, {"s1", "s0"}, {0}, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.lines, c.selected);
        (editor().*c.command)();
        // order() also checks that each description still belongs to its line.
        EXPECT_EQ(order(), c.after);
        EXPECT_EQ(selection(), c.selectedAfter);
        if (c.current != -2) {
            EXPECT_EQ(list().currentRow(), c.current);
        }
        EXPECT_TRUE(ShowModified);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    // Reverse leaves the old order in SlideFile.
    EXPECT_EQ(SlideFile[0], QStringLiteral("C:\\s0.jpg"));
    EXPECT_EQ(SlideFile[3], QString());
}

// Covers moves that cannot be carried out. Each must show its message and leave lines, entries,
// the changed mark and the mouse pointer as they were.
TEST_F(SlideLoadFrmTest, RefusedMovesChangeNothing)
{
    struct Case
    {
        const char *name;
        void (SlideLoadFrm::*command)();
        int lines;
        std::initializer_list<int> selected;
        const char *message;
    };
    // In the first case row 3 could move up, but row 0 cannot, and the command is refused as a
    // whole instead of moving only part of the selection.
    const Case cases[] = {
        {"up with the first line",
         &SlideLoadFrm::mnuMoveFileUp_Click,
         4,
         {0, 3},
         "The selected file(s) are already at top of the View List, unable to move file(s) "
         "up..."},
        {"down without selection",
         &SlideLoadFrm::mnuMoveFileDown_Click,
         4,
         {},
         "Select the image(s) to move down and then try again..."},
        {"top of the first alone",
         &SlideLoadFrm::mnuMoveToTop_Click,
         4,
         {0},
         "The selected file is already at the top of the View List, unable to move file..."},
        {"randomize one",
         &SlideLoadFrm::mnuRandomizeOrder_Click,
         1,
         {},
         "There is only one item in the View List, unable to randomize files..."},
        {"reverse none",
         &SlideLoadFrm::mnuReverseOrder_Click,
         0,
         {},
         "There is nothing in the View List, unable to reverse the order of images..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.lines, c.selected);
        // Taken after fill and before the command, so the comparison covers the exact starting
        // order.
        const QStringList before = order();
        driver().answer(forms::vbOK);
        (editor().*c.command)();
        EXPECT_EQ(messages().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(order(), before);
        EXPECT_FALSE(ShowModified);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

TEST_F(SlideLoadFrmTest, RandomizeGivesEveryOrderOfThreeSlides)
{
    std::set<QStringList> seen;
    // Three slides have 3! = 6 orders, and the loop stops once they have all been seen. If the
    // orders are equally likely, the chance of missing one in 300 runs is about 6 * (5/6)^300, or
    // 1e-23, so a failure points to an order that cannot come up.
    for (int run = 0; run < 300 && seen.size() < 6; ++run) {
        // Goes back to s0 s1 s2 each time, so every run shuffles the same starting order.
        fill(3);
        editor().mnuRandomizeOrder_Click();
        seen.insert(order());
    }
    EXPECT_EQ(seen.size(), 6u);
}

// The hourglass pointer serves as the editor's busy flag: a command that finds it set must return
// without doing anything. This keeps two commands from changing the list and its entries at the
// same time.
TEST_F(SlideLoadFrmTest, NoCommandStartsWhileAnotherShowsTheHourglass)
{
    const std::pair<const char *, void (SlideLoadFrm::*)()> commands[] = {
        {"Add", &SlideLoadFrm::CmdAdd_Click},
        {"Add All", &SlideLoadFrm::CmdAddAll_Click},
        {"Remove", &SlideLoadFrm::CmdRemove_Click},
        {"Remove All", &SlideLoadFrm::CmdRemoveAll_Click},
        {"Remove unselected", &SlideLoadFrm::mnuRemoveUnSel_Click},
        {"Remove missing", &SlideLoadFrm::mnuRemoveMissing_Click},
        {"Move up", &SlideLoadFrm::mnuMoveFileUp_Click},
        {"Move to bottom", &SlideLoadFrm::mnuMoveToBottom_Click},
        {"Reverse", &SlideLoadFrm::mnuReverseOrder_Click},
        {"Randomize", &SlideLoadFrm::mnuRandomizeOrder_Click},
        {"Select all", &SlideLoadFrm::mnuListSelectAll_Click},
        {"Invert", &SlideLoadFrm::mnuInverse2_Click},
        {"Select missing", &SlideLoadFrm::mnuSelectMissing_Click},
        {"Duplicates", &SlideLoadFrm::mnuCheckDuplicate_Click},
        {"Save", &SlideLoadFrm::CmdSave_Click},
        {"Save As", &SlideLoadFrm::CmdSaveAs_Click},
        {"Load", &SlideLoadFrm::CmdLoad_Click},
        {"Close", &SlideLoadFrm::CmdCancel_Click},
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        // Lines, a selection, a selected source file and the changed mark together give most of
        // the commands something to do, so doing nothing is the guard's work and not for lack of
        // input.
        fill(4, {1, 2});
        editor().File1->setSelected(0, true);
        ShowModified = true;
        forms::setMousePointer(forms::vbHourglass);
        (editor().*command)();
        EXPECT_EQ(order(), (QStringList{"s0", "s1", "s2", "s3"}));
        EXPECT_EQ(selection(), (QList<int>{1, 2}));
        EXPECT_TRUE(forms::isLoaded(QStringLiteral("SlideLoadFrm")));
        // The pointer belongs to the command that set it, so the refused one may not reset it on
        // its way out.
        EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
        forms::setMousePointer(forms::vbDefault);
    }
    // No answers were queued, and none may be needed: the guard comes before questions and
    // messages.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(SlideLoadFrmTest, SelectionCommandsOnTheViewList)
{
    fill(4, {1});
    editor().mnuInverse2_Click();
    EXPECT_EQ(selection(), (QList<int>{0, 2, 3}));
    editor().mnuListSelectNone_Click();
    EXPECT_TRUE(selection().isEmpty());
    editor().CmdAll2_Click();
    EXPECT_EQ(selection().size(), 4);
    // Selecting is not a change to the show, so it must not lead to a question about saving.
    EXPECT_FALSE(ShowModified);

    // Select missing answered No leaves the selection; Yes selects exactly the missing.
    MainModule::LastSlideShow = QStringLiteral("C:\\Source\\show.pxs");
    list().clear();
    list().addItems({QStringLiteral("a.jpg"), QStringLiteral("zz.jpg")});
    // Selects the file that is present, so both outcomes are visible: No must keep row 0, Yes must
    // replace it with row 1.
    list().item(0)->setSelected(true);
    driver().answer(forms::vbNo);
    editor().mnuSelectMissing_Click();
    EXPECT_EQ(selection(), QList<int>{0});
    driver().answer(forms::vbYes);
    // Yes is followed by a notice giving the number found, which needs its own answer.
    driver().answer(forms::vbOK);
    editor().mnuSelectMissing_Click();
    EXPECT_EQ(selection(), QList<int>{1});
    EXPECT_EQ(messages().last(),
              QStringLiteral("One missing slide show file was found in the View List..."));
}

TEST_F(SlideLoadFrmTest, DuplicateKeysFollowTheShowFolder)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        QString filename;
        QStringList duplicates;
    };
    // Keys are full paths in capitals, built with the folder of the show's file name. "pics\a.jpg"
    // in C:\Shows and "C:\SHOWS\pics\A.jpg" give the same key and so count as one file. An
    // untitled show has no folder, so its relative lines stay relative. A file used three times is
    // still listed once.
    const Case cases[] = {
        {"case aside", {"a.jpg", "A.JPG"}, "C:\\Shows\\Trip.PXS", {"C:\\SHOWS\\A.JPG"}},
        {"relative and full",
         {"pics\\a.jpg", "C:\\SHOWS\\pics\\A.jpg", "b.jpg"},
         "C:\\Shows\\Trip.PXS",
         {"C:\\SHOWS\\PICS\\A.JPG"}},
        {"three uses listed once",
         {"x.jpg", "x.jpg", "y.jpg", "x.jpg", "y.jpg"},
         "Untitled.PXS",
         {"X.JPG", "Y.JPG"}},
        {"none", {"a.jpg", "b.jpg"}, "Untitled.PXS", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SlideLoadFrm::duplicateKeys(c.lines, c.filename), c.duplicates) << c.name;
}

// The close command's outcomes by the three prompt switches and the state of the show.
TEST_F(SlideLoadFrmTest, CloseFollowsThePromptSwitches)
{
    // closes and saved are checked separately, because Discard closes without writing while the
    // update switch does both.
    struct Case
    {
        const char *name;
        const char *switches;
        bool modified;
        bool titled;
        int exitAnswer; // -1: no prompt expected
        bool closes;
        bool saved;
    };
    // In the switches, "110" writes a titled show back without a prompt. An untitled show has no
    // file to write to, so the prompt comes anyway and the changes are not lost. "100" turns both
    // the prompt and the update off, and here too the editor asks.
    const Case cases[] = {
        {"unchanged closes at once", "010", false, true, -1, true, false},
        {"changed: Cancel stays", "010", true, true, ExitFrm::Cancel, false, false},
        {"changed: Discard closes", "010", true, true, ExitFrm::Discard, true, false},
        {"no prompt, update: written back", "110", true, true, -1, true, true},
        {"no prompt, untitled: asked, not lost", "110", true, false, ExitFrm::Cancel, false, false},
        {"no prompt, no update: asked", "100", true, true, ExitFrm::Discard, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched in each pass, because a case that closes the editor destroys the object this
        // refers to.
        SlideLoadFrm &e = editor();
        MainModule::PromptSavePXS = QString::fromLatin1(c.switches);
        // Creates the Shows folder, which a save needs, without creating the show file itself.
        makeFile(QStringLiteral("c/Shows/keep"));
        const QString show = QStringLiteral("C:\\Shows\\Trip.pxs");
        // Removes what an earlier case saved, so that the file's existence is decided by this case
        // alone.
        QFile::remove(hostC() + QStringLiteral("/Shows/Trip.pxs"));
        fill(2);
        e.lblFilename->setText(c.titled ? show : QStringLiteral("Untitled.PXS"));
        ShowModified = c.modified;
        if (c.exitAnswer >= 0) {
            const int answer = c.exitAnswer;
            // Queued only where a prompt is expected; the button is pressed while ExitFrm is open
            // inside the close command.
            driver().work<ExitFrm>([answer](ExitFrm &prompt) {
                (answer == ExitFrm::Cancel    ? prompt.CmdCancel
                 : answer == ExitFrm::Discard ? prompt.CmdDiscard
                                              : prompt.CmdSave)
                    ->click();
            });
        }
        e.CmdCancel_Click();
        // The closed form is deleted through Qt's event queue; this carries it out before the
        // loaded state is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(forms::isLoaded(QStringLiteral("SlideLoadFrm")), !c.closes);
        EXPECT_EQ(QFile::exists(hostC() + QStringLiteral("/Shows/Trip.pxs")), c.saved);
        if (!c.closes) {
            EXPECT_TRUE(ShowModified);
            // e may be used here because the editor has stayed open; after a closing case it would
            // refer to a deleted form.
            EXPECT_TRUE(e.StayOpen);
        }
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // Loads a fresh editor for the next case and points it at the source folder, as the set-up
        // did.
        if (c.closes)
            editor().Dir1->setPath(QStringLiteral("C:\\Source"));
    }
}

TEST_F(SlideLoadFrmTest, CancelWithDontAskAgainTicksStoresNothing)
{
    const QString settings = hostApp() + QStringLiteral("/PICTAVO.INI");
    struct Case
    {
        const char *name;
        bool cancel;
        QString stored;
    };
    // With the box ticked, Discard turns "010" into "100": no prompt and no update. Cancel comes
    // first on purpose of the file check below, since an entry written by Discard would still be
    // in the settings file afterwards.
    const Case cases[] = {{"Cancel", true, QStringLiteral("010")},
                          {"Discard", false, QStringLiteral("100")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainModule::PromptSavePXS = QStringLiteral("010");
        fill(1);
        ShowModified = true;
        const bool cancel = c.cancel;
        driver().work<ExitFrm>([cancel](ExitFrm &prompt) {
            // The box is ticked before the button is pressed, because the press ends the prompt.
            prompt.CheckNoPrompt->setChecked(true);
            (cancel ? prompt.CmdCancel : prompt.CmdDiscard)->click();
        });
        editor().CmdCancel_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(MainModule::PromptSavePXS, c.stored);
        // Looks at the file as well as the variable: the tick must reach the disk with Discard and
        // leave no trace with Cancel.
        EXPECT_EQ(readFile(settings).contains("PromptSavePXS=100"), !c.cancel);
    }
}

TEST_F(SlideLoadFrmTest, SaveWritesTheShowAndItComesBackAsSaved)
{
    makeFile(QStringLiteral("c/Shows/keep"));
    editor().CmdAddAll_Click();
    editor().lblFilename->setText(QStringLiteral("C:\\Shows\\Trip.pxs"));
    // Set after adding, since new slides take an empty description.
    SlideDescription[1] = QStringLiteral("second");
    driver().answer(forms::vbYes);
    editor().CmdSave_Click();
    EXPECT_EQ(messages().at(0), QStringLiteral("About to update the slide show file:\r\n\r\n"
                                               "C:\\Shows\\Trip.pxs\r\n\r\nAre you sure?"));
    EXPECT_FALSE(ShowModified);
    ASSERT_TRUE(QFile::exists(hostC() + QStringLiteral("/Shows/Trip.pxs")));

    // Saving cleared the changed mark, so the second Save shows a notice instead of the question;
    // one OK is enough.
    driver().answer(forms::vbOK);
    editor().CmdSave_Click();
    EXPECT_EQ(messages().last(),
              QStringLiteral("The current slide show has not changed, nothing to save..."));

    // Reopened: the same slides in the same order, with their descriptions.
    editor().CmdCancel_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(forms::isLoaded(QStringLiteral("SlideLoadFrm")));
    // Closing has emptied the arrays, so the description found after loading can only come from
    // the file.
    EXPECT_EQ(SlideDescription[1], QString());
    // Loads a new editor first, because loadShowIntoEditor is to fill an editor that is already
    // open.
    editor();
    MainModule::loadShowIntoEditor(QStringLiteral("C:\\Shows\\Trip.pxs"));
    ASSERT_EQ(list().count(), 4);
    EXPECT_EQ(list().item(0)->text(), QStringLiteral("C:\\Source\\a.jpg"));
    EXPECT_EQ(SlideDescription[1], QStringLiteral("second"));
    EXPECT_EQ(editor().lblFilename->text(), QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(editor().lblNumSlides->text(), QStringLiteral("4 slides (images) total..."));
}

// The save reads every line as it stands: lines the editor added, one renamed in place, and one
// that came into the list as a plain item, as a drop onto the list gives.
TEST_F(SlideLoadFrmTest, SaveWritesEveryViewListLineAsItStands)
{
    makeFile(QStringLiteral("c/Shows/keep"));
    editor().CmdAddAll_Click();
    // Changes the list directly, past the editor's commands, so the save has to read the text of
    // the lines rather than anything noted when they were added.
    list().item(1)->setText(QStringLiteral("C:\\Source\\renamed.bmp"));
    list().addItem(QStringLiteral("C:\\Elsewhere\\dropped.jpg"));
    // Save does nothing for an unchanged show, so the mark is set here after the direct changes to
    // the list.
    ShowModified = true;
    editor().lblFilename->setText(QStringLiteral("C:\\Shows\\Trip.pxs"));
    driver().answer(forms::vbYes);
    editor().CmdSave_Click();
    ASSERT_FALSE(ShowModified);
    QStringList written;
    const QString file = QString::fromLatin1(readFile(hostC() + QStringLiteral("/Shows/Trip.pxs")));
    // Picks out the slide lines of the saved file: lines end in a carriage return and line feed,
    // and a slide stands in quotes starting with its drive. Comparing the whole list checks order
    // as well as content.
    for (const QString &line : file.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("\"C:\\")))
            written << line;
    }
    EXPECT_EQ(written, QStringList({"\"C:\\Source\\a.jpg\"", "\"C:\\Source\\renamed.bmp\"",
                                    "\"C:\\Source\\c.gif\"", "\"C:\\Source\\d.jpg\"",
                                    "\"C:\\Elsewhere\\dropped.jpg\""}));
}

TEST_F(SlideLoadFrmTest, LayoutKeepsTheMinimumAndShowsExtraButtonsWhereThereIsRoom)
{
    SlideLoadFrm &e = editor();
    const forms::WindowFrame frame = forms::windowFrame();
    // Sizes are given in twips beyond the design's client area and turned into pixels; Form_Resize
    // is called directly so that the layout is finished before the checks.
    const auto sizeTo = [&](int extraWidth, int extraHeight) {
        e.resize(forms::pixelsFromTwips(SlideLoadFrm::DesignClientWidth + extraWidth),
                 forms::pixelsFromTwips(SlideLoadFrm::DesignClientHeight + extraHeight));
        e.Form_Resize();
    };
    // The minimum is that of the whole window, so the frame's width is added to the client width.
    EXPECT_EQ(e.MinFormWidth, SlideLoadFrm::DesignClientWidth + frame.width);
    // At exactly the design size there is no room to spare, so the optional buttons must be
    // hidden.
    sizeTo(0, 0);
    for (QPushButton *b : {e.CmdUp1, e.CmdDown1, e.CmdAll2, e.CmdNone2, e.CmdPreview2, e.CmdRename,
                           e.CmdDelete, e.CmdAddToList, e.CmdArrangeList})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // A middle size: some of the extra buttons fit and appear, while CmdAll2 and CmdUp1 still have
    // to stay hidden.
    sizeTo(6000, 1650);
    EXPECT_FALSE(e.CmdRename->isHidden());
    EXPECT_FALSE(e.CmdAddToList->isHidden());
    EXPECT_FALSE(e.CmdPreview2->isHidden());
    EXPECT_FALSE(e.CmdNone2->isHidden());
    EXPECT_TRUE(e.CmdAll2->isHidden());
    EXPECT_TRUE(e.CmdUp1->isHidden());
    // Narrower than the design: the window takes its minimum back.
    e.resize(100, 100);
    e.Form_Resize();
    // Form_Resize has widened the window again from 100 pixels to the design width.
    EXPECT_EQ(e.width(), forms::pixelsFromTwips(SlideLoadFrm::DesignClientWidth));
    // The correction itself resizes the window; the busy flag must be released afterwards, so that
    // later resizes are handled.
    EXPECT_FALSE(e.ResizeBusy);
}

} // namespace
