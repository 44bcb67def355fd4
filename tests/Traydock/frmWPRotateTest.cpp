/*
 * Works the dialog that picks the files, the folder and the timing for rotating wallpapers or
 * screen savers, and checks the lists, the boxes and what is kept. The tests set up the shared
 * Wallpaper and Saver states and put matching files on disk, since entries without a file are
 * dropped when the dialog loads. The dialog opens from the main window's menu commands through a
 * timer, and a function queued beforehand operates it. OK stores the result in the shared state
 * and applies it, while Cancel leaves the state as it was before the dialog opened.
 */
#include "LauncherFixture.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Forms.h"
#include "LaunchRecorder.h"
#include "ModuleRotate.h"
#include "QuickFolderPopup.h"
#include "SystemInfo.h"
#include "Timer.h"
#include "frmGetFolder.h"
#include "frmMain.h"
#include "frmWPRotate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace LauncherModule;

namespace {

// Fixture for the dialog. It gives each kind its own folder and loads the main window, whose menu
// commands and timer the tests rely on.
class frmWPRotateTest : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        QDir().mkpath(hostC() + QStringLiteral("/Walls"));
        QDir().mkpath(hostC() + QStringLiteral("/Savers"));
        Wallpaper.folder = QStringLiteral("C:\\Walls\\");
        Saver.folder = QStringLiteral("C:\\Savers\\");
        // The window reads the (missing) list files when it loads; the tests' lists come after.
        forms::Form<frmMain>::get();
    }

    // Opens the dialog for a kind as the menu does (through the one-shot timer) and works it.
    // `loadAnswers` answer the boxes its load shows, `answers` those its work brings up.
    void openDialog(int mode, std::function<void(frmWPRotate &)> work,
                    std::initializer_list<int> answers = {},
                    std::initializer_list<int> loadAnswers = {})
    {
        // The window was loaded in SetUp(), so this does not load it again and the lists set by
        // the test survive.
        frmMain &w = forms::Form<frmMain>::get();
        for (int answer : loadAnswers)
            driver().answer(answer);
        // Queued before the timer fires, since the dialog is opened, worked and closed within
        // fire(). The replies for the load come first in the queue because those boxes appear
        // before the work begins.
        driver().work<frmWPRotate>(std::move(work));
        for (int answer : answers)
            driver().answer(answer);
        // Mode 0 is for wallpapers, any other value for screen savers.
        if (mode == 0)
            w.mnuRotate_Click();
        else
            w.mnuRotateSS_Click();
        // The menu command only starts the timer. Firing it by hand spares the wait, and the check
        // after it shows that it runs once and does not repeat. ASSERT leaves only this helper, so
        // the test itself goes on after a failure here.
        ASSERT_TRUE(w.TimerPopup->isEnabled());
        w.TimerPopup->fire();
        EXPECT_FALSE(w.TimerPopup->isEnabled());
    }

    // The texts of the message boxes shown so far (the driver also lists the windows).
    QStringList boxes()
    {
        // Filtering by kind lets the tests number the boxes from 0, however many dialogs were
        // opened in between.
        QStringList texts;
        for (const forms::ShownWindow &shown : driver().shown())
            if (shown.kind == forms::ShownWindow::MessageBox)
                texts << shown.text;
        return texts;
    }

    // Asks the system layer for the current wallpaper, so it shows what was really applied and not
    // what the rotation state says.
    static QString wallpaper()
    {
        QString path;
        win::SystemParametersInfo(win::SPI_GETDESKWALLPAPER, 0, path, 0);
        return path;
    }
};

// The available files come from the Windows folder, the system folder and the kind's own folder,
// filtered by the extensions of the kind without regard to case.
TEST_F(frmWPRotateTest, OpeningListsTheKindsFilesAndDropsEntriesThatAreGone)
{
    makeC(QStringLiteral("WINDOWS/clouds.BMP"));
    makeC(QStringLiteral("WINDOWS/SYSTEM/logo.bmp"));
    makeC(QStringLiteral("Walls/beach.bmp"));
    makeC(QStringLiteral("Walls/notes.txt"));
    makeC(QStringLiteral("Savers/stars.scr"));
    makeC(QStringLiteral("Savers/trip.PXS"));
    makeC(QStringLiteral("WINDOWS/SYSTEM/maze.SCR"));
    // One of the four names has a file on disk. The three others must be reported in a single box
    // and not one by one.
    Wallpaper.list = {QStringLiteral("beach.bmp"), QStringLiteral("gone1.bmp"),
                      QStringLiteral("gone2.bmp"), QStringLiteral("gone3.bmp")};
    openDialog(
        0,
        [](frmWPRotate &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rotate Wallpapers"));
            QStringList files;
            for (int i = 0; i < dialog.ListFiles->listCount(); ++i)
                files << dialog.ListFiles->list(i);
            // The order is by folder, not by name over all: Windows, then system, then the chosen
            // folder. The text file is left out.
            EXPECT_EQ(files, (QStringList{QStringLiteral("clouds.BMP"), QStringLiteral("logo.bmp"),
                                          QStringLiteral("beach.bmp")}));
            EXPECT_EQ(dialog.ListRotate->listCount(), 1);
            // A single entry has its own wording, as do an empty list and counts above one.
            EXPECT_EQ(dialog.lblListMsg->text(), QStringLiteral("Rotation List:     (One File)"));
            EXPECT_EQ(dialog.lblFolderMsg->text(), QStringLiteral("Wallpaper Folder:"));
            dialog.CmdCancel->click();
        },
        {}, {forms::vbOK});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().at(0),
              QStringLiteral("3 files in the rotation list could no longer be found, they have "
                             "been removed..."));
    // Cancel keeps the kind's list as it was.
    EXPECT_EQ(Wallpaper.list.size(), 4);

    openDialog(1, [](frmWPRotate &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rotate Screen Savers"));
        QStringList files;
        for (int i = 0; i < dialog.ListFiles->listCount(); ++i)
            files << dialog.ListFiles->list(i);
        // The saver list takes both .scr and .pxs files, and the bitmaps in the same Windows
        // folders do not appear.
        EXPECT_EQ(files, (QStringList{QStringLiteral("maze.SCR"), QStringLiteral("stars.scr"),
                                      QStringLiteral("trip.PXS")}));
        dialog.CmdCancel->click();
    });
}

TEST_F(frmWPRotateTest, CountCaptionAndTheRotateAtChoice)
{
    makeC(QStringLiteral("Walls/a.bmp"));
    // One existing file repeated 1234 times is enough: duplicates are allowed in the rotation
    // list, and no entry is dropped because the file exists.
    Wallpaper.list = QStringList(1234, QStringLiteral("a.bmp"));
    openDialog(0,
               [](frmWPRotate &dialog) {
                   EXPECT_EQ(dialog.lblListMsg->text(),
                             QStringLiteral("Rotation List:     (1,234 Files)"));
                   EXPECT_EQ(dialog.ComboInterval->count(), 42);
                   EXPECT_EQ(dialog.ComboInterval->itemText(41), QStringLiteral("One Month"));
                   EXPECT_EQ(dialog.ComboRotate->itemText(12), QStringLiteral("12:00 (Midnight)"));
                   // Indexes 32 and 33 are the two sides of the limit. Below one day the time of
                   // day has no meaning and its choice is hidden; from one day on it is offered.
                   dialog.ComboInterval->setCurrentIndex(32); // 23 Hours
                   dialog.ComboInterval_Click();
                   // isHidden() looks at the widget's own state, so the result does not depend on
                   // whether its parents are on screen.
                   EXPECT_TRUE(dialog.ComboRotate->isHidden());
                   dialog.ComboInterval->setCurrentIndex(33); // One Day
                   dialog.ComboInterval_Click();
                   EXPECT_FALSE(dialog.ComboRotate->isHidden());
                   dialog.CmdClearList->click(); // answered Yes below
                   EXPECT_EQ(dialog.lblListMsg->text(),
                             QStringLiteral("Rotation List:     (No Files)"));
                   // An empty list cannot be rotated, so the box is off after clearing.
                   EXPECT_FALSE(dialog.CheckRotate->isChecked());
                   dialog.CmdCancel->click();
               },
               {forms::vbYes});
}

// Each kind has its own limit: 1000 entries for screen savers and 5000 for wallpapers. Adding one
// file to a full list adds nothing, while adding all files fills the list up to the limit and then
// says so.
TEST_F(frmWPRotateTest, ListsAtTheirLimitRefuseMore)
{
    makeC(QStringLiteral("Savers/a.scr"));
    // The numbers are padded to two digits, w00 to w19, so the order by name is also the order by
    // number.
    for (int i = 0; i < 20; ++i)
        makeC(QStringLiteral("Walls/w%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
    makeC(QStringLiteral("Walls/a.bmp"));
    Saver.list = QStringList(1000, QStringLiteral("a.scr"));
    openDialog(1,
               [](frmWPRotate &dialog) {
                   dialog.ListFiles->setListIndex(0);
                   dialog.CmdAddFile->click();
                   EXPECT_EQ(dialog.ListRotate->listCount(), 1000);
                   dialog.CmdCancel->click();
               },
               {forms::vbOK});
    EXPECT_EQ(boxes().at(0),
              QStringLiteral("You may not add any more screen savers to the rotation list..."));

    // Leaves room for 10 of the 21 available files. Index 4990 gets a.bmp, which sorts first, and
    // 4991 to 4999 get w00 to w08; the other eleven are left out.
    Wallpaper.list = QStringList(4990, QStringLiteral("a.bmp"));
    openDialog(0,
               [](frmWPRotate &dialog) {
                   dialog.CmdAddAll->click();
                   EXPECT_EQ(dialog.ListRotate->listCount(), 5000);
                   EXPECT_EQ(dialog.ListRotate->list(4990),
                             QStringLiteral("a.bmp")); // the first available
                   EXPECT_EQ(dialog.ListRotate->list(4991), QStringLiteral("w00.bmp"));
                   EXPECT_EQ(dialog.ListRotate->list(4999), QStringLiteral("w08.bmp"));
                   dialog.CmdCancel->click();
               },
               {forms::vbOK});
    // The first box belongs to the saver dialog above, so this one is number 1.
    EXPECT_EQ(boxes().at(1),
              QStringLiteral("There are too many wallpaper files to add to the rotation list, "
                             "only 5,000 files can be in the list..."));
}

TEST_F(frmWPRotateTest, OkStoresTheListAndAppliesItsFirstEntryAtOnce)
{
    makeC(QStringLiteral("Walls/a.bmp"));
    makeC(QStringLiteral("Walls/b.bmp"));
    openDialog(0, [](frmWPRotate &dialog) {
        // The files are added in reverse order, b before a, so that moving the second entry to the
        // top makes a visible difference.
        dialog.ListFiles->setListIndex(1); // b.bmp
        dialog.CmdAddFile->click();
        dialog.ListFiles->setListIndex(0);
        dialog.CmdAddFile->click();
        // Adding files has switched the rotation on; the test does not tick the box itself.
        EXPECT_TRUE(dialog.CheckRotate->isChecked());
        dialog.ListRotate->setListIndex(1);
        dialog.CmdTop->click();
        EXPECT_EQ(dialog.ListRotate->list(0), QStringLiteral("a.bmp"));
        // The selection moves along with the entry, so another move would act on the same file.
        EXPECT_EQ(dialog.ListRotate->listIndex(), 0);
        dialog.ComboInterval->setCurrentIndex(5);
        dialog.CmdOK->click();
    });
    EXPECT_TRUE(Wallpaper.on);
    // The stored interval is the index in the combo box, not a length of time.
    EXPECT_EQ(Wallpaper.interval, 5);
    EXPECT_EQ(Wallpaper.list, (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}));
    // The list file holds one name per line, in quotes and ended by CR and LF, in the order of the
    // rotation.
    EXPECT_EQ(readFile(hostApp() + QStringLiteral("/ROTATEWP.DAT")),
              QByteArray("\"a.bmp\"\r\n\"b.bmp\"\r\n"));
    // The first entry is applied by OK itself; the rotation timer was never fired here.
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\Walls\\a.bmp"));
    EXPECT_TRUE(forms::Form<frmMain>::get().TimerRotate->isEnabled());

    // With both kinds off, OK stops the timer.
    openDialog(0, [](frmWPRotate &dialog) {
        // The saver rotation was never switched on, so taking this one away leaves nothing for the
        // timer to do.
        dialog.CheckRotate->setChecked(false);
        dialog.CmdOK->click();
    });
    EXPECT_FALSE(forms::Form<frmMain>::get().TimerRotate->isEnabled());
}

// Four clicks on a list of a and b give three boxes: Up without a selection, Up on entry 0 and
// Bottom on entry 1. The last Up, on entry 1, is allowed and swaps the two, so b.bmp ends up
// first.
TEST_F(frmWPRotateTest, MoveButtonsRefuseAtTheEnds)
{
    makeC(QStringLiteral("Walls/a.bmp"));
    makeC(QStringLiteral("Walls/b.bmp"));
    Wallpaper.list = {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")};
    openDialog(0,
               [](frmWPRotate &dialog) {
                   dialog.ListRotate->setListIndex(-1);
                   dialog.CmdUp->click();
                   dialog.ListRotate->setListIndex(0);
                   dialog.CmdUp->click();
                   dialog.ListRotate->setListIndex(1);
                   dialog.CmdBottom->click();
                   dialog.CmdUp->click();
                   EXPECT_EQ(dialog.ListRotate->list(0), QStringLiteral("b.bmp"));
                   dialog.CmdCancel->click();
               },
               {forms::vbOK, forms::vbOK, forms::vbOK});
    ASSERT_EQ(boxes().size(), 3);
    EXPECT_TRUE(boxes().at(0).startsWith(QStringLiteral("Nothing has been selected to move.")));
    EXPECT_EQ(boxes().at(1),
              QStringLiteral("The selected file is already at the top of the list..."));
    EXPECT_EQ(boxes().at(2),
              QStringLiteral("The selected file is already at the bottom of the list..."));
}

TEST_F(frmWPRotateTest, ViewStartsThePreviewOrTheScreenSaver)
{
    // Has to exist before the dialog starts anything and last until the starts are compared.
    LaunchRecorder recorder;
    const QString pictavo = makeFile(QStringLiteral("c/Pictavo/Pictavo"), "#!/bin/false\n");
    QFile::setPermissions(pictavo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    makeC(QStringLiteral("Savers/trip.pxs"));
    const QString scr = makeC(QStringLiteral("Savers/stars.scr"), "#!/bin/false\n");
    // The screen saver is started as a program itself and so needs the execute right, just like
    // Pictavo above.
    QFile::setPermissions(scr, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    openDialog(1, [](frmWPRotate &dialog) {
        dialog.ListFiles->setListIndex(0); // stars.scr
        dialog.CmdView->click();
        dialog.ListFiles->setListIndex(1); // trip.pxs
        dialog.CmdView->click();
        dialog.CmdCancel->click();
    });
    ASSERT_EQ(recorder.starts().size(), 2);
    // A .scr file runs directly with /S, while a .pxs show is not a program and is handed to
    // Pictavo with SCRNSAVE and its full path.
    EXPECT_EQ(recorder.starts().at(0).program, scr);
    EXPECT_EQ(recorder.starts().at(0).arguments, QStringList{QStringLiteral("/S")});
    EXPECT_EQ(recorder.starts().at(1).program, pictavo);
    EXPECT_EQ(recorder.starts().at(1).arguments,
              (QStringList{QStringLiteral("SCRNSAVE"), QStringLiteral("C:\\Savers\\trip.pxs")}));
}

TEST_F(frmWPRotateTest, FolderPickerNeverTakesTheWindowsFoldersAndCancelKeepsTheOldFolder)
{
    QDir().mkpath(hostC() + QStringLiteral("/Elsewhere"));
    QDir().mkpath(hostApp() + QStringLiteral("/Slides"));
    makeC(QStringLiteral("Elsewhere/e.scr"));
    // The Windows folder, in another case and without its backslash, gives the default folder.
    openDialog(1, [this](frmWPRotate &dialog) {
        // The picker is opened from within the dialog, so its work is queued there, just before
        // the click on Browse.
        driver().work<frmGetFolder>([](frmGetFolder &picker) {
            EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Screen Saver Folder"));
            // The directory list gives the folder without the closing backslash that Saver.folder
            // carries.
            EXPECT_EQ(picker.Dir1->path(), QStringLiteral("C:\\Savers"));
            picker.Dir1->setPath(QStringLiteral("c:\\windows"));
            picker.CmdOK->click();
        });
        dialog.CmdBrowse->click();
        // The folder changes as soon as the picker is confirmed, before OK in the dialog itself,
        // because the file list has to show its contents at once.
        EXPECT_EQ(Saver.folder, appPath() + QStringLiteral("Slides\\"));
        EXPECT_EQ(dialog.lblFolder->text(), appPath() + QStringLiteral("Slides\\"));
        // Choosing a folder for one kind leaves the other kind's folder alone.
        EXPECT_EQ(Wallpaper.folder, QStringLiteral("C:\\Walls\\"));
        driver().work<frmGetFolder>([](frmGetFolder &picker) {
            picker.Dir1->setPath(QStringLiteral("C:\\Elsewhere"));
            picker.CmdOK->click();
        });
        dialog.CmdBrowse->click();
        EXPECT_EQ(Saver.folder, QStringLiteral("C:\\Elsewhere\\"));
        EXPECT_EQ(dialog.ListFiles->find(QStringLiteral("e.scr")), 0);
        dialog.CmdCancel->click();
    });
    // Cancel goes back to the folder from before the dialog opened, past both choices made in it.
    EXPECT_EQ(Saver.folder, QStringLiteral("C:\\Savers\\"));

    // OK keeps a folder chosen there.
    openDialog(1, [this](frmWPRotate &dialog) {
        driver().work<frmGetFolder>([](frmGetFolder &picker) {
            picker.Dir1->setPath(QStringLiteral("C:\\Elsewhere"));
            picker.CmdOK->click();
        });
        dialog.CmdBrowse->click();
        dialog.CmdOK->click();
    });
    EXPECT_EQ(Saver.folder, QStringLiteral("C:\\Elsewhere\\"));
}

} // namespace

namespace {

// The same lost quick folder is handled differently here than in the main window: after the box
// the picker moves to the program folder instead of staying where it was.
TEST_F(frmWPRotateTest, AQuickFolderThatIsGoneMovesThePickerToTheProgramFolder)
{
    // Set directly in the module, since the main window and its settings were already loaded in
    // SetUp().
    LauncherModule::QuickFolderName[3] = QStringLiteral("Old");
    LauncherModule::QuickFolderPath[3] = QStringLiteral("C:\\Old\\");
    openDialog(0, [this](frmWPRotate &dialog) {
        driver().work<frmGetFolder>([this](frmGetFolder &picker) {
            // Queued inside the picker's work, right before the click that brings up the box.
            driver().answer(forms::vbOK);
            picker.quickFolders->mnuFolder_Click(3);
            EXPECT_EQ(picker.Dir1->path(), QStringLiteral("C:\\Pictavo"));
            picker.CmdCancel->click();
        });
        dialog.CmdBrowse->click();
        dialog.CmdCancel->click();
    });
    // This index counts all the windows shown and not just the boxes: 0 is the dialog, 1 the
    // picker and 2 the message box.
    const forms::ShownWindow &box = driver().shown().at(2);
    EXPECT_TRUE(
        box.text.startsWith(QStringLiteral("Unable to change directory to Quick Path 3.\r\n\r\n")));
    EXPECT_EQ(box.title, QStringLiteral("Pictavo Launcher"));
    // The picker had moved to another folder, but its Cancel keeps that from reaching the
    // wallpaper folder.
    EXPECT_EQ(Wallpaper.folder, QStringLiteral("C:\\Walls\\"));
}

} // namespace
