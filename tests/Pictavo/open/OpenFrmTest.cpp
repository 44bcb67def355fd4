/*
 * Exercises the image-opening dialog: how it fills its lists, opens, deletes and previews files
 * and takes dropped ones. Tests lay out files under a host directory that stands for drive C, set
 * the MainModule globals the dialog reads, load it with dialog(), then check widgets, globals, the
 * mouse pointer and the boxes recorded by driver(). Files, globals and the current folder are put
 * in place before loading, since the lists are filled then. Answers to boxes are queued ahead of
 * the command that raises them. Previews come from worker threads, so tests wait in settle()
 * before looking, and HeldPreviews decides when a chosen decode may run.
 */
#include "MainWindowTest.h"
#include "NoPermissionOverride.h"

#include "Controls.h"
#include "DirListBox.h"
#include "Drives.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModuleOpen.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "OpenFrm.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "Timer.h"
#include "Twips.h"
#include "WorkerPools.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using namespace forms;

namespace {

// The blank line between the paragraphs of a message. Most expected texts are compared whole, so
// both carriage returns and line feeds count.
const QString Para = QStringLiteral("\r\n\r\n");

} // namespace

// Adds to the main window's fixture the ways to make pictures, look for files by their Windows
// path, load the dialog and wait for its previews. Tests use Windows paths throughout; only
// pictureIn() and exists() translate them to the host's directory.
class OpenFrmTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With the bin off, the recent list's question says the file is deleted for good. The one
        // check that needs the Recycle Bin wording switches this on for itself.
        MainModule::UseRecycleBin = false;
        MainModule::KeepRecent = true;
        // The main window is there to open files into, as it always is for this dialog.
        window();
    }

    // A picture at C:\<folder>\<name>; `folder` is written with slashes.
    QString pictureIn(const QString &folder, const QString &name, int width = 4, int height = 3)
    {
        // QImage::save makes no directories, so makeFile() goes first to bring the folder and a
        // file into being; the picture then overwrites that file. The leading "c/" is the drive as
        // makeFile() expects it.
        makeFile(QStringLiteral("c/") + folder + u'/' + name);
        QImage image(width, height, QImage::Format_RGB32);
        // A solid colour lets a test tell by one pixel whose picture is shown, once it has painted
        // another file differently.
        image.fill(Qt::blue);
        // The format is named outright, so the content is a BMP whatever extension the name
        // carries. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(image.save(hostC() + u'/' + folder + u'/' + name, "BMP"));
        // For example "Pictures/Sub" and "a.bmp" give C:\Pictures\Sub\a.bmp. The folder is copied
        // first because replace() changes the string it is called on.
        return QStringLiteral("C:\\") + QString(folder).replace(u'/', u'\\') + u'\\' + name;
    }

    bool exists(const QString &windowsPath) const
    {
        // mid(3) cuts off "C:\", so C:\Pictures\b.bmp is looked for as Pictures/b.bmp under
        // hostC(). The drive letter itself is not checked: pass paths on C.
        return QFile::exists(hostC() + u'/' + QString(windowsPath).mid(3).replace(u'\\', u'/'));
    }

    // Lets the previews being made arrive: they are decoded on worker threads.
    static void settle(OpenFrm &frm)
    {
        // qWaitFor keeps the event loop running, which a finished decode needs to reach the
        // dialog; a plain sleep would block it. The 30 seconds are an upper limit, not a delay. A
        // failed ASSERT here leaves settle() but not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&frm] { return frm.previewsBeingMade() == 0; }, 30000));
    }

    // The dialog as its caller loads it, under the caller's hourglass, then shown.
    static OpenFrm &dialog()
    {
        // A dialog that is already loaded is returned as it stands, with no new hourglass and no
        // second showing. To get a fresh one, a test first closes or unloads the old one, and from
        // then on the old reference must not be used.
        if (OpenFrm *loaded = Form<OpenFrm>::find())
            return *loaded;
        // The hourglass goes up before the form is created, because the first showing is what
        // takes it down again; tests check for vbDefault afterwards.
        setMousePointer(vbHourglass);
        OpenFrm &frm = Form<OpenFrm>::get();
        frm.show();
        return frm;
    }
};

// --- Loading ------------------------------------------------------------------------------------

TEST_F(OpenFrmTest, OpensOnTheCurrentImageWithItSelectedInEveryList)
{
    pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"));
    makeFile(QStringLiteral("c/Pictures/notes.txt"));
    MainModule::CurrentImageFile = b;
    MainModule::FavoriteFiles[0] = QStringLiteral("C:\\Other\\x.bmp");
    // Stored in lower case on purpose: the entry must still be found as the current image, so the
    // match has to ignore case. Slots 0 and 3 are filled with a gap between them, and the list is
    // to show them as rows 0 and 1.
    MainModule::FavoriteFiles[3] = b.toLower();
    MainModule::RecentFiles[1] = QStringLiteral("C:\\Other\\y.bmp");
    MainModule::RecentFiles[2] = b;
    // The recent list is built from two arrays. RecentFiles 1 and 2 become rows 0 and 1, and this
    // entry follows as row 2, so the current image in slot 2 is expected at list index 1.
    MainModule::MoreRecentFiles[0] = QStringLiteral("C:\\Other\\z.bmp");

    OpenFrm &frm = dialog();

    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Open Image"));
    EXPECT_EQ(frm.SSTab1->tab(), OpenFrm::BrowseTab);
    EXPECT_EQ(frm.Dir1->path(), QStringLiteral("C:\\Pictures"));
    ASSERT_EQ(frm.File1->listCount(), 2); // the text file is no image
    EXPECT_EQ(frm.File1->fileName(), QStringLiteral("b.bmp"));
    EXPECT_EQ(frm.lblStatus->text(), b);
    EXPECT_EQ(frm.lblStatus->toolTip(), b);
    ASSERT_EQ(frm.ListFavorite->listCount(), 2);
    EXPECT_EQ(frm.ListFavorite->listIndex(), 1);
    ASSERT_EQ(frm.ListRecent->listCount(), 3);
    EXPECT_EQ(frm.ListRecent->list(2), QStringLiteral("C:\\Other\\z.bmp"));
    EXPECT_EQ(frm.ListRecent->listIndex(), 1);
    // The first showing hands the pointer back; no preview unless the setting asks for one.
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_FALSE(frm.ChkPreview->isChecked());
    EXPECT_FALSE(frm.picPreview->isVisible());
    EXPECT_FALSE(frm.CmdNext->isVisible());
}

TEST_F(OpenFrmTest, WithoutAFolderToOpenTheListsStartInTheCurrentFolder)
{
    pictureIn(QStringLiteral("Here"), QStringLiteral("first.bmp"));
    pictureIn(QStringLiteral("Here"), QStringLiteral("second.bmp"));
    pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    // Four values of CurrentImageFile that give the dialog no folder to start in. In each case it
    // must fall back to the current folder and select the first file there.
    const struct
    {
        const char *why;
        QString current;
    } cases[] = {
        {"no image", QString()},
        {"the unsaved image", ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP")},
        {"a drive that is gone", QStringLiteral("Q:\\Pictures\\a.bmp")},
        {"a folder that is gone", QStringLiteral("C:\\Gone\\a.bmp")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Closing the dialog sets the current folder, so each case states its own start instead of
        // relying on what the one before it left.
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Here")).failed());
        MainModule::CurrentImageFile = c.current;
        OpenFrm &frm = dialog();
        EXPECT_EQ(frm.Dir1->path(), QStringLiteral("C:\\Here"));
        EXPECT_EQ(frm.File1->listIndex(), 0);
        EXPECT_EQ(frm.lblStatus->text(), QStringLiteral("C:\\Here\\first.bmp"));
        frm.CmdCancel_Click();
        EXPECT_FALSE(Form<OpenFrm>::isLoaded());
    }
    // The fallback is silent: neither the missing drive nor the missing folder may raise a box in
    // the four rounds above.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(OpenFrmTest, TheSavedSizeIsKeptWithinTheDesignedAndTheScreensSize)
{
    // This first load only measures the designed size in twips. It is unloaded at once, so that
    // the next load reads the saved sizes set below.
    const QSize design = twipsGeometry(dialog()).size();
    Form<OpenFrm>::unload();

    // A saved size of zero is below the design, so loading raises it to the designed size and also
    // writes the corrected width back to OpenDlgX.
    MainModule::OpenDlgX = 0;
    MainModule::OpenDlgY = 0;
    EXPECT_EQ(twipsGeometry(dialog()).size(), design);
    EXPECT_EQ(MainModule::OpenDlgX, design.width());
    Form<OpenFrm>::unload();

    // The width is far above the upper limit and comes back as the screen's width. The height lies
    // 1500 twips above the design and is expected unchanged, so the two directions are limited
    // separately.
    MainModule::OpenDlgX = 10 * Screen::Width();
    MainModule::OpenDlgY = design.height() + 1500;
    OpenFrm &frm = dialog();
    EXPECT_EQ(MainModule::OpenDlgX, Screen::Width());
    EXPECT_EQ(twipsGeometry(frm).size(), QSize(Screen::Width(), design.height() + 1500));

    // Narrower than designed takes the designed width and keeps the height asked for.
    resizeInTwips(frm, design.width() - 1500, design.height() + 750);
    EXPECT_EQ(twipsGeometry(frm).size(), QSize(design.width(), design.height() + 750));
    // The tabs and the button panel follow the frame.
    EXPECT_EQ(frm.PicHoldButtons->geometry().right() + pixelsFromTwips(120), frm.width() - 1);
    EXPECT_LT(frm.SSTab1->geometry().right(), frm.PicHoldButtons->x());
    // Closing is what stores the size: the height reached by the resize above, design plus 750,
    // has to turn up in OpenDlgY.
    frm.CmdCancel_Click();
    EXPECT_EQ(MainModule::OpenDlgY, design.height() + 750);
}

TEST_F(OpenFrmTest, ChoosingATabSelectsItsFirstEntryOrBlanksTheStatusLine)
{
    // Slots 5 and 9 are filled and the rest left empty. The list closes the gaps, so slot 5 is row
    // 0 and is the entry that choosing the tab selects.
    MainModule::FavoriteFiles[5] = QStringLiteral("C:\\Fav\\one.bmp");
    MainModule::FavoriteFiles[9] = QStringLiteral("C:\\Fav\\two.bmp");
    OpenFrm &frm = dialog();
    frm.SSTab1->setTab(OpenFrm::FavoriteTab);
    EXPECT_EQ(frm.ListFavorite->listIndex(), 0);
    EXPECT_EQ(frm.lblStatus->text(), QStringLiteral("C:\\Fav\\one.bmp"));
    // The favourites tab shows the bare file name in its own label, while the status line has the
    // whole path.
    EXPECT_EQ(frm.lblFavorite->text(), QStringLiteral("one.bmp"));

    // No recent files were set, so there is nothing to select. Both the status line and its
    // tooltip must be emptied, or the favourite's path would stay behind under another tab.
    frm.SSTab1->setTab(OpenFrm::RecentTab);
    EXPECT_EQ(frm.lblStatus->text(), QString());
    EXPECT_EQ(frm.lblStatus->toolTip(), QString());
}

// --- Opening ------------------------------------------------------------------------------------

TEST_F(OpenFrmTest, OpenTakesTheFileOfTheActiveTabIntoTheMainWindowAndCloses)
{
    // The two pictures differ in size, 7 by 5 and 3 by 2, so the size in the main window proves
    // which file was read and not just which path was noted.
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 7, 5);
    const QString fav = pictureIn(QStringLiteral("Fav"), QStringLiteral("f.bmp"), 3, 2);
    MainModule::FavoriteFiles[0] = fav;
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    // Adding a favourite is the main window's own command; the test only counts its calls.
    MainViewFrm &w = window();
    // The null arguments work as wildcards and cut off every receiver of the action's signals. The
    // counter connected next is then the only one left, so no favourite is really added.
    QObject::disconnect(w.mnuFavoritesAdd, nullptr, nullptr, nullptr);
    int added = 0;
    QObject::connect(w.mnuFavoritesAdd, &QAction::triggered, [&added] { ++added; });

    OpenFrm &browse = dialog();
    browse.CheckAddFavorite->setChecked(true);
    // click() goes through the button's signal and so covers the wiring too; later calls to
    // CmdOpen_Click() enter the handler directly. A successful opening unloads the form, so the
    // reference is dead after this line.
    browse.CmdOpen->click();
    EXPECT_FALSE(Form<OpenFrm>::isLoaded());
    EXPECT_EQ(MainModule::CurrentImageFile, a);
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(7, 5));
    EXPECT_FALSE(w.picFrame->isHidden());
    EXPECT_EQ(added, 1);
    EXPECT_EQ(mousePointer(), vbDefault);

    // From the favourites the file already is one.
    OpenFrm &favourites = dialog();
    favourites.SSTab1->setTab(OpenFrm::FavoriteTab);
    // The box is ticked here as well, yet the count must stay at 1: opening from the favourites
    // tab does not run the add command.
    favourites.CheckAddFavorite->setChecked(true);
    favourites.ListFavorite->setListIndex(0);
    favourites.CmdOpen_Click();
    EXPECT_EQ(MainModule::CurrentImageFile, fav);
    EXPECT_EQ(added, 1);
    // The open image's folder is the current one, whatever the dialog showed.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Fav"));
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(OpenFrmTest, TheOpenImageIsOnlyReadAgainAfterYes)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 7, 5);
    // Opens the file without the dialog, so that the dialog loaded afterwards finds it as the
    // current image and has to ask before reading it a second time.
    MainModule::OpenChosenImageFile(a);
    ASSERT_EQ(MainModule::CurrentImageFile, a);
    const QString question = QStringLiteral("This image is already open.") + Para +
                             QStringLiteral("Read selected file again?");

    OpenFrm &frm = dialog();
    // The file changed on disk since it was opened.
    pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 9, 9);
    // Starts as false, so the test also fails if the question never comes and the handler below
    // does not run.
    bool hiddenDuringQuestion = false;
    // A queued answer would not do here, because the dialog's visibility has to be looked at while
    // the box is up. The handler runs in the middle of CmdOpen_Click() and must press a button
    // itself, or that call would not return.
    driver().work<MessageBoxDialog>([&](MessageBoxDialog &box) {
        hiddenDuringQuestion = !frm.isVisible();
        box.button(vbNo)->click();
    });
    frm.CmdOpen_Click();
    ASSERT_TRUE(Form<OpenFrm>::isLoaded());
    EXPECT_TRUE(hiddenDuringQuestion);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(driver().shown().at(0).text, question);
    EXPECT_EQ(MainModule::DialogResult, vbNo);
    // The file on disk is 9 by 9 by now. Still seeing 7 by 5 shows that No left the picture in
    // memory untouched; after Yes below, 9 by 9 shows that the file was read anew.
    EXPECT_EQ(window().MainImage->Picture().size(), QSize(7, 5));
    EXPECT_EQ(mousePointer(), vbDefault);

    driver().answer(vbYes);
    frm.CmdOpen_Click();
    EXPECT_FALSE(Form<OpenFrm>::isLoaded());
    EXPECT_EQ(window().MainImage->Picture().size(), QSize(9, 9));
}

TEST_F(OpenFrmTest, AFileThatWillNotOpenIsReportedAndTheDialogCloses)
{
    // The name ends in .bmp, so the file list offers it, but the content is text. The failure
    // therefore comes only when the file is read.
    makeFile(QStringLiteral("c/Pictures/broken.bmp"), "not a picture");
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();
    driver().answer(vbOK);
    frm.CmdOpen_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    // Only the fixed first paragraph is compared; the reason that follows it is left open.
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to open the selected file.") + Para));
    EXPECT_EQ(driver().shown().at(0).icon, vbCritical);
    EXPECT_FALSE(Form<OpenFrm>::isLoaded());
    // A failed opening leaves no current image behind, and the dialog closes all the same, unlike
    // the cases where nothing was selected and it stays loaded.
    EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
    EXPECT_FALSE(window().picFrame->isHidden());
    EXPECT_EQ(mousePointer(), vbDefault);
}

TEST_F(OpenFrmTest, OpenAndDetailsSayWhatIsMissingOnEachTab)
{
    pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    MainModule::FavoriteFiles[0] = QStringLiteral("C:\\Fav\\f.bmp");
    const struct
    {
        int tab;
        // False for the recent tab, whose list is empty to begin with. An empty list gets another
        // message than a filled list with no selection.
        bool selectNothing;
        QString first;
    } cases[] = {
        {OpenFrm::BrowseTab, true,
         QStringLiteral("Select an image in the file list and then try again.")},
        {OpenFrm::FavoriteTab, true,
         QStringLiteral("Select a favorite file from the list and then try again.")},
        {OpenFrm::RecentTab, false, QStringLiteral("There are no recent files.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
        OpenFrm &frm = dialog();
        frm.SSTab1->setTab(c.tab);
        if (c.selectNothing)
            c.tab == OpenFrm::BrowseTab ? frm.File1->setListIndex(-1)
                                        : frm.ListFavorite->setListIndex(-1);
        // The boxes pile up over the whole loop, two per case, so each case counts from here:
        // before is 0, then 2, then 4.
        const qsizetype before = driver().shown().size();
        driver().answer(vbOK);
        frm.CmdOpen_Click();
        // Each command raises its own box and uses up one queued answer. The first paragraph is
        // the same for both; the second names the command that failed.
        driver().answer(vbOK);
        frm.CmdDetails_Click();
        ASSERT_EQ(driver().shown().size(), before + 2);
        EXPECT_EQ(driver().shown().at(before).text,
                  c.first + Para + QStringLiteral("Unable to open file..."));
        EXPECT_EQ(driver().shown().at(before + 1).text,
                  c.first + Para + QStringLiteral("Unable to show image information..."));
        // With nothing to open the dialog stays, so the user can choose a file and try again. Each
        // case then closes it, and the next one loads a new dialog with its selections restored.
        EXPECT_TRUE(Form<OpenFrm>::isLoaded());
        EXPECT_EQ(mousePointer(), vbDefault);
        frm.CmdCancel_Click();
    }
}

TEST_F(OpenFrmTest, ClosingWithoutOpeningLeavesTheDialogsFolderCurrent)
{
    pictureIn(QStringLiteral("Pictures/Sub"), QStringLiteral("a.bmp"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\")).failed());
    OpenFrm &frm = dialog();
    ASSERT_FALSE(frm.Dir1->setPath(QStringLiteral("C:\\Pictures\\Sub")).failed());
    // Moving through folders inside the dialog does not touch the program's current folder; that
    // changes only at the close below.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\"));
    frm.ChkPreview->setChecked(true);
    frm.close();
    EXPECT_FALSE(Form<OpenFrm>::isLoaded());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures\\Sub"));
    // The tick set before closing is carried to the setting, which the next load of the dialog
    // starts from.
    EXPECT_TRUE(MainModule::OpenShowPreview);
}

// --- The favourite and recent lists -------------------------------------------------------------

TEST_F(OpenFrmTest, DeleteInTheFavouritesForgetsTheEntryAndKeepsTheFile)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"));
    MainModule::FavoriteFiles[2] = a;
    MainModule::FavoriteFiles[7] = b;
    OpenFrm &frm = dialog();
    frm.SSTab1->setTab(OpenFrm::FavoriteTab);

    // Delete with no selection must stop at a message and ask nothing, so a single OK is queued.
    frm.ListFavorite->setListIndex(-1);
    driver().answer(vbOK);
    frm.ListFavorite_KeyUp(OpenFrm::DeleteKey);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to remove file from favorite files list by pressing the "
                             "delete key, nothing is selected..."));

    // Row 1 of the list belongs to slot 7 of the array. The removal has to find its way back from
    // row to slot, or it would clear the wrong entry.
    frm.ListFavorite->setListIndex(1);
    driver().answer(vbNo);
    frm.ListFavorite_KeyUp(OpenFrm::DeleteKey);
    EXPECT_EQ(driver().shown().at(1).text, QStringLiteral("Remove the file:") + Para + b + Para +
                                               QStringLiteral("...from your Favorite Files list?"));
    EXPECT_EQ(frm.ListFavorite->listCount(), 2);
    EXPECT_EQ(MainModule::FavoriteFiles[7], b);

    driver().answer(vbYes);
    frm.ListFavorite_KeyUp(OpenFrm::DeleteKey);
    EXPECT_EQ(frm.ListFavorite->listCount(), 1);
    EXPECT_EQ(frm.ListFavorite->listIndex(), 0);
    EXPECT_EQ(frm.lblStatus->text(), a);
    // Removing an entry empties its own slot and moves no other: slot 2 keeps its file and slot 7
    // is blank. The list then has one row, which becomes the selection and fills the status line.
    EXPECT_EQ(MainModule::FavoriteFiles[2], a);
    EXPECT_TRUE(MainModule::FavoriteFiles[7].isEmpty());
    EXPECT_TRUE(exists(b));
    EXPECT_EQ(mousePointer(), vbDefault);
}

// Delete in the recent list deletes the file itself, so it says so and asks first; No keeps
// the file and its entry.
TEST_F(OpenFrmTest, DeleteInTheRecentListAsksBeforeDeletingTheFileItself)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"));
    MainModule::RecentFiles[1] = a;
    MainModule::RecentFiles[2] = b;
    OpenFrm &frm = dialog();
    frm.SSTab1->setTab(OpenFrm::RecentTab);
    frm.ListRecent->setListIndex(1);

    driver().answer(vbNo);
    frm.ListRecent_KeyUp(OpenFrm::DeleteKey);
    ASSERT_EQ(driver().shown().size(), 1);
    const ShownWindow &question = driver().shown().at(0);
    EXPECT_EQ(question.text,
              QStringLiteral("Delete the file:") + Para + b + Para +
                  QStringLiteral("...from the disk?") + Para +
                  QStringLiteral("The file itself is deleted for good; this is not the same as "
                                 "removing its entry from the Recent Files list."));
    EXPECT_EQ(question.icon, vbQuestion);
    // No is the default button, so an Enter pressed without reading keeps the file.
    EXPECT_EQ(question.defaultAnswer, vbNo);
    EXPECT_TRUE(exists(b));
    EXPECT_EQ(frm.ListRecent->listCount(), 2);
    EXPECT_EQ(frm.ListRecent->listIndex(), 0);

    // The refusal above put the selection back on row 0, so row 1 has to be chosen again. Without
    // this the second Delete would take a.bmp.
    frm.ListRecent->setListIndex(1);
    driver().answer(vbYes);
    frm.ListRecent_KeyUp(OpenFrm::DeleteKey);
    ASSERT_EQ(driver().shown().size(), 2); // no second question from the shell
    EXPECT_FALSE(exists(b));
    EXPECT_TRUE(exists(a));
    ASSERT_EQ(frm.ListRecent->listCount(), 1);
    EXPECT_EQ(frm.ListRecent->list(0), a);
    EXPECT_TRUE(MainModule::RecentFiles[2].isEmpty());
    EXPECT_EQ(frm.lblStatus->text(), a);

    // The setting changes the last paragraph of the question. The answer is No, because a.bmp is
    // the one entry left and has to remain for the check that follows.
    MainModule::UseRecycleBin = true;
    driver().answer(vbNo);
    frm.ListRecent_KeyUp(OpenFrm::DeleteKey);
    EXPECT_TRUE(driver().shown().at(2).text.endsWith(
        QStringLiteral("The file itself goes to the Recycle Bin; this is not the same as removing "
                       "its entry from the Recent Files list.")));

    frm.ListRecent->setListIndex(-1);
    driver().answer(vbOK);
    frm.ListRecent_KeyUp(OpenFrm::DeleteKey);
    EXPECT_EQ(driver().shown().at(3).text,
              QStringLiteral("Unable to delete file by pressing the delete key, nothing is "
                             "selected in the recent files list..."));
}

// The deletion routine reports nothing itself: a file that stays after the user agreed is a
// failure the user is told of, in either list.
TEST_F(OpenFrmTest, AFileThatCannotBeDeletedIsReported)
{
    const QString a = pictureIn(QStringLiteral("Locked"), QStringLiteral("a.bmp"));
    pictureIn(QStringLiteral("Locked"), QStringLiteral("b.bmp"));
    MainModule::RecentFiles[1] = a;
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Locked")).failed());
    // On a Unix-like system, deleting a file needs write permission on its folder, not on the
    // file. Read and execute stay, so the folder can still be listed and its files opened.
    QFile::setPermissions(hostC() + QStringLiteral("/Locked"), QFile::ReadOwner | QFile::ExeOwner);
    NoPermissionOverride noOverride;
    // A user such as root is not bound by these permissions, and the deletion would then succeed.
    // Where that cannot be ruled out, the failure cannot be produced and the test is skipped.
    if (!noOverride.active())
        GTEST_SKIP() << "the permissions cannot be enforced here";

    OpenFrm &frm = dialog();
    const QString failure = QStringLiteral("Unable to delete the selected file.") + Para +
                            QStringLiteral("Path/File access error...");
    frm.File1->setListIndex(0);
    driver().answer(vbYes); // the shell's question
    driver().answer(vbOK);
    frm.File1_KeyUp(OpenFrm::DeleteKey);
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(1).text, failure);
    EXPECT_EQ(driver().shown().at(1).icon, vbExclamation);

    frm.SSTab1->setTab(OpenFrm::RecentTab);
    // The recent list asks its own question here where the file list let the shell ask, but both
    // end in the same failure box. Two boxes for each list make four.
    driver().answer(vbYes);
    driver().answer(vbOK);
    frm.ListRecent_KeyUp(OpenFrm::DeleteKey);
    ASSERT_EQ(driver().shown().size(), 4);
    EXPECT_EQ(driver().shown().at(3).text, failure);
    EXPECT_TRUE(exists(a));
    // The entry stays because its file does; it may be cleared only once the file is really gone.
    EXPECT_EQ(MainModule::RecentFiles[1], a);
    // Write permission is given back so that the folder's files can be deleted again afterwards.
    QFile::setPermissions(hostC() + QStringLiteral("/Locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(OpenFrmTest, DeleteInTheFileListRefusesTheOpenImageAndAsksThroughTheShell)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"));
    const QString c = pictureIn(QStringLiteral("Pictures"), QStringLiteral("c.bmp"));
    // Makes a.bmp the open image. The dialog starts on it, so the first Delete meets the refusal,
    // and that must come before any question.
    MainModule::OpenChosenImageFile(a);
    OpenFrm &frm = dialog();
    ASSERT_EQ(frm.File1->fileName(), QStringLiteral("a.bmp"));

    driver().answer(vbOK);
    frm.File1_KeyUp(OpenFrm::DeleteKey);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to delete this file, image is currently open..."));
    EXPECT_TRUE(exists(a));

    frm.File1->setListIndex(2);
    driver().answer(vbNo);
    frm.File1_KeyUp(OpenFrm::DeleteKey);
    EXPECT_TRUE(exists(c));
    // Even after No the list ends on row 0 and not on c.bmp in row 2; the next step therefore
    // selects its own row again.
    EXPECT_EQ(frm.File1->listIndex(), 0);

    frm.File1->setListIndex(1);
    driver().answer(vbYes);
    frm.File1_KeyUp(OpenFrm::DeleteKey);
    EXPECT_FALSE(exists(b));
    EXPECT_EQ(frm.File1->listCount(), 2);
    EXPECT_EQ(frm.File1->listIndex(), 0);
    EXPECT_EQ(frm.lblStatus->text(), a);
    // One refusal and two questions from the shell. The dialog adds no box of its own for a
    // deletion that worked or was declined.
    EXPECT_EQ(driver().shown().size(), 3);
}

// --- The preview --------------------------------------------------------------------------------

TEST_F(OpenFrmTest, PreviewSizesKeepTheProportionsWithinTheBox)
{
    // The box is 160 by 120. A larger picture is scaled by the tighter side: 800 by 1200 is
    // divided by 10 to 80 by 120, and 161 by 120 gives a height of 119.25, cut to 119. A picture
    // that fits keeps its size. For 5000 by 1 the height would come to nothing and is held at 1,
    // while an empty size stays empty.
    const struct
    {
        QSize picture;
        QSize shown;
        bool stretched;
    } cases[] = {
        {{1024, 768}, {160, 120}, true}, {{800, 1200}, {80, 120}, true},
        {{100, 300}, {40, 120}, true},   {{100, 80}, {100, 80}, false},
        {{160, 120}, {160, 120}, false}, {{161, 120}, {160, 119}, true},
        {{5000, 1}, {160, 1}, true},     {{0, 0}, {0, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << 'x' << c.picture.height());
        // Starts as the opposite of what is expected, so the check also fails if previewSize()
        // leaves the flag unset.
        bool stretched = !c.stretched;
        EXPECT_EQ(OpenFrm::previewSize(c.picture, &stretched), c.shown);
        EXPECT_EQ(stretched, c.stretched);
    }
}

TEST_F(OpenFrmTest, PreviewShowsThePictureCentredAndStepsThroughTheList)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 320, 240);
    // Smaller than the box on both sides, as c.bmp is, so these two are shown at their own size,
    // while a.bmp is halved from 320 by 240 to 160 by 120.
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"), 20, 10);
    const QString c = pictureIn(QStringLiteral("Pictures"), QStringLiteral("c.bmp"), 30, 60);
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();

    frm.CmdPreview->click();
    settle(frm);
    EXPECT_TRUE(frm.picPreview->isVisible());
    EXPECT_EQ(frm.picPreview->size(), QSize(160, 120));
    EXPECT_TRUE(frm.picPreview->Stretch());
    EXPECT_EQ(frm.picPreview->toolTip(), a);
    EXPECT_EQ(frm.picHoldPreview->toolTip(), QString());
    EXPECT_TRUE(frm.CmdNext->isVisible());
    EXPECT_TRUE(frm.CmdPrevious->isVisible());
    EXPECT_FALSE(frm.lblMsg->isVisible());
    const QRect inner = frm.picHoldPreview->contentsRect();
    // Half of the width left over goes to the left of the picture. It is measured from
    // contentsRect(), which leaves out the holder's frame.
    EXPECT_EQ(frm.picPreview->x(), inner.x() + (inner.width() - 160) / 2);

    // Previous from the first entry wraps to the last; Next from the last to the first; a
    // click on the picture is Next.
    const struct
    {
        // A member function pointer lets one table drive three different commands. The rows depend
        // on each other: from row 0 the selection goes to 2, 0, 1 and back to 0.
        void (OpenFrm::*command)();
        int index;
        QString file;
        QSize size;
    } steps[] = {
        {&OpenFrm::CmdPrevious_Click, 2, c, {30, 60}},
        {&OpenFrm::CmdNext_Click, 0, a, {160, 120}},
        {&OpenFrm::picPreview_MouseUp, 1, b, {20, 10}},
        {&OpenFrm::CmdPrevious_Click, 0, a, {160, 120}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.index);
        (frm.*s.command)();
        settle(frm);
        EXPECT_EQ(frm.File1->listIndex(), s.index);
        EXPECT_EQ(frm.lblStatus->text(), s.file);
        EXPECT_EQ(frm.picPreview->toolTip(), s.file);
        EXPECT_EQ(frm.picPreview->size(), s.size);
    }
    // With nothing selected Next starts at the first entry.
    frm.File1->setListIndex(-1);
    frm.CmdNext_Click();
    settle(frm);
    EXPECT_EQ(frm.File1->listIndex(), 0);
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(OpenFrmTest, PreviewSaysWhyItShowsNothing)
{
    // The list goes by the extension and shows this file; that it holds no picture is found only
    // by the decoder.
    makeFile(QStringLiteral("c/Pictures/text-named-as.jpg"), "plain text, no picture");
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();

    driver().answer(vbOK);
    frm.CmdPreview_Click();
    settle(frm);
    EXPECT_EQ(driver().shown().at(0).text, QStringLiteral("Unable to preview the selected file.") +
                                               Para + QStringLiteral("Invalid picture"));
    // After a failed preview the step buttons stay hidden and the waiting message is gone, so the
    // box looks as it did before the attempt.
    EXPECT_FALSE(frm.picPreview->isVisible());
    EXPECT_FALSE(frm.CmdNext->isVisible());
    EXPECT_FALSE(frm.lblMsg->isVisible());
    EXPECT_EQ(mousePointer(), vbDefault);

    frm.File1->setListIndex(-1);
    driver().answer(vbOK);
    frm.CmdPreview_Click();
    EXPECT_EQ(driver().shown().at(1).text, QStringLiteral("Select a file to preview first..."));

    const struct
    {
        int tab;
        QString text;
    } empty[] = {
        {OpenFrm::FavoriteTab, QStringLiteral("There are no favorite files to preview...")},
        {OpenFrm::RecentTab, QStringLiteral("There are no recent files to preview...")},
    };
    for (const auto &e : empty) {
        frm.SSTab1->setTab(e.tab);
        // An empty list stops all three commands with the same text. Two tabs with three commands
        // each add six boxes to the two raised above, which is the 8 counted at the end.
        for (void (OpenFrm::*command)() :
             {&OpenFrm::CmdPreview_Click, &OpenFrm::CmdNext_Click, &OpenFrm::CmdPrevious_Click}) {
            driver().answer(vbOK);
            (frm.*command)();
            EXPECT_EQ(driver().shown().last().text, e.text);
        }
    }

    // A busy pointer holds every preview command back.
    setMousePointer(vbHourglass);
    // No answer is queued for these two calls, because none may raise a box: the hourglass must
    // turn them away before the empty list is even noticed.
    frm.CmdPreview_Click();
    frm.CmdNext_Click();
    EXPECT_EQ(driver().shown().size(), 8);
    setMousePointer(vbDefault);
}

TEST_F(OpenFrmTest, WithAlwaysShowPreviewTheSelectionIsPreviewedAfterTheDelay)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 8, 8);
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"), 6, 4);
    // Both settings are read as the dialog loads, so they have to be set before dialog() is
    // called. The interval checked below is this value.
    MainModule::OpenPreviewTimer = 700;
    MainModule::OpenShowPreview = true;
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());

    OpenFrm &frm = dialog();
    settle(frm);
    // The first showing ticks the box and previews the selection once.
    EXPECT_TRUE(frm.ChkPreview->isChecked());
    EXPECT_EQ(frm.picPreview->toolTip(), a);
    EXPECT_EQ(frm.TimerPreview->interval(), 700);

    // A new selection only restarts the delay; the timer makes the preview.
    frm.File1->setListIndex(1);
    // The handler is called directly, standing for the key's release. The old tooltip shows that
    // nothing was previewed yet, and the running timer that it is due.
    frm.File1_KeyUp(VK_DOWN);
    EXPECT_EQ(frm.picPreview->toolTip(), a);
    EXPECT_TRUE(frm.TimerPreview->isRunning());
    // Clearing the box clears the preview but leaves the scheduled one.
    frm.ChkPreview->setChecked(false);
    EXPECT_FALSE(frm.picPreview->isVisible());
    // Runs the timer's work at once, so the test does not have to wait out the 700 milliseconds.
    // The timer stops itself after firing, so one selection gives one preview.
    frm.TimerPreview->fire();
    settle(frm);
    EXPECT_FALSE(frm.TimerPreview->isRunning());
    // The preview appears although the box is no longer ticked: the tick decides whether a preview
    // is scheduled, not whether one already due is made.
    EXPECT_TRUE(frm.picPreview->isVisible());
    EXPECT_EQ(frm.picPreview->toolTip(), b);

    // Another folder clears the preview, and its first file is previewed after the delay.
    frm.ChkPreview->setChecked(true);
    pictureIn(QStringLiteral("Other"), QStringLiteral("z.bmp"), 5, 5);
    ASSERT_FALSE(frm.Dir1->setPath(QStringLiteral("C:\\Other")).failed());
    // Checked without settle(), because the old picture must go at the moment the folder changes
    // and not when its successor arrives.
    EXPECT_FALSE(frm.picPreview->isVisible());
    EXPECT_EQ(frm.lblStatus->text(), QStringLiteral("C:\\Other\\z.bmp"));
    frm.TimerPreview->fire();
    settle(frm);
    EXPECT_EQ(frm.picPreview->toolTip(), QStringLiteral("C:\\Other\\z.bmp"));
    EXPECT_TRUE(driver().shown().isEmpty());
}

// The first showing previews the selected file once, whether the caller's hourglass is still
// up or already gone: an unreadable file's error box comes once, and the next key or click
// goes to the dialog (Open gives its own message), not to a second copy of the box.
TEST_F(OpenFrmTest, AlwaysShowPreviewPreviewsOnceAtTheFirstShowing)
{
    makeFile(QStringLiteral("c/Pictures/broken.jpg"), "not a picture");
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    MainModule::OpenShowPreview = true;
    for (const MousePointer pointer : {vbDefault, vbHourglass}) {
        SCOPED_TRACE(int(pointer));
        const int before = int(driver().shown().size());
        // The form is loaded and shown in separate steps so that the pointer can be set in
        // between. dialog() would put up the hourglass in both rounds.
        OpenFrm &frm = Form<OpenFrm>::get();
        setMousePointer(pointer);
        driver().answer(vbOK);
        frm.show();
        settle(frm);
        // Exactly one more box than before this round. A second preview would raise a second one,
        // and the count is taken after settle(), when no decode is outstanding.
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_EQ(driver().shown().last().text, QStringLiteral("Unable to preview the selected "
                                                               "file.") +
                                                    Para + QStringLiteral("Invalid picture"));
        EXPECT_EQ(mousePointer(), vbDefault);

        driver().answer(vbOK);
        // A real click with one answer queued. Its message is about opening, which shows that the
        // click reached the button and was not spent on another preview box.
        frm.CmdOpen->click();
        EXPECT_TRUE(driver().shown().last().text.startsWith(
            QStringLiteral("Unable to open the selected file.") + Para));
        EXPECT_FALSE(Form<OpenFrm>::isLoaded());
    }
}

// What the dialog asks of the preview's decoder, and a hold on the decode of one file: the
// decode runs on its worker thread only once the test lets it go. Whatever happens to the test,
// the held decode is let go when this goes, so that no worker waits for ever.
class HeldPreviews
{
public:
    // What the held decode does with the dialog's stop: looks at it as every decode does, or has
    // gone past its last look before the stop came, and delivers the whole picture.
    enum class Held { Stops, PastItsStop };

    // Puts a job maker of its own in the place of the dialog's. The outer function runs when a
    // preview is asked for, on the dialog's thread, and notes the request; the function it returns
    // does the decoding on a worker. Only jobs for heldFile wait at the gate, and others run
    // straight through.
    explicit HeldPreviews(const QString &heldFile, Held kind = Held::Stops)
    {
        // The shared state is captured as a shared_ptr, because a decode may still be running on
        // its worker when this object is gone. The returned function must not use this, which only
        // the outer one captures.
        m_installation = OpenFrm::PreviewJobHook.install(
            [this, heldFile, kind, shared = m_shared](const QString &path, QSize bound,
                                                      platform::pictures::JobStop stop) {
                // Records the stop that the dialog handed over, even when the job below gets
                // another one. A test can thus see the dialog raise it although the decode never
                // looks at it.
                asked.push_back({path, bound, stop});
                const bool held = path == heldFile;
                // For PastItsStop the job is given a fresh JobStop that the dialog knows nothing
                // of. It therefore decodes to the end and delivers a whole picture after the
                // dialog has given it up.
                platform::pictures::ThumbnailJob job = platform::pictures::thumbnailJob(
                    path, bound, platform::pictures::Depth::Usual,
                    held && kind == Held::PastItsStop ? platform::pictures::JobStop() : stop);
                // main is set when the job is built, on the asking thread, and compared later
                // where the job runs. Read inside the function body, it would always equal the
                // current thread.
                return [job, held, shared, main = QThread::currentThread()] {
                    if (QThread::currentThread() == main)
                        shared->onMainThread = true;
                    if (held)
                        shared->gate.acquire();
                    platform::pictures::Thumbnail made = job();
                    // Counted after the decode and not at its start, so once finished() equals the
                    // number asked for, no decode is still at work.
                    shared->finished.fetch_add(1);
                    return made;
                };
            });
    }
    ~HeldPreviews() { letGo(); }

    // The permits stay in the semaphore, so the gate is open from then on: later jobs for the held
    // file take one each and do not wait. A thousand is far more than a test asks for, and a
    // second call only adds to them.
    void letGo() { m_shared->gate.release(1000); }
    int finished() const { return m_shared->finished.load(); }
    bool ranOnTheDialogsThread() const { return m_shared->onMainThread.load(); }

    struct Ask
    {
        QString path;
        QSize bound;
        platform::pictures::JobStop stop;
    };
    // The requests in the order they came, so back() is the latest. It has no lock, because it is
    // filled and read on the dialog's thread alone.
    std::vector<Ask> asked;

private:
    // What the workers touch: a semaphore and two atomics, since they write while the test reads.
    struct Shared
    {
        QSemaphore gate;
        std::atomic<int> finished{0};
        std::atomic<bool> onMainThread{false};
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    // Held as a member because the installed function writes to asked through this; it must not
    // stay in use beyond the object's life.
    platform::HookInstallation m_installation;
};

TEST_F(OpenFrmTest, APreviewIsDecodedAtThePreviewsSizeAwayFromTheDialog)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 1600, 1200);
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"), 90, 300);
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();
    HeldPreviews previews(a);

    // While the photo decodes, the dialog says so and answers: its picture is not there yet.
    frm.CmdPreview->click();
    ASSERT_EQ(previews.asked.size(), 1u);
    EXPECT_EQ(previews.asked[0].path, a);
    // The decoder is given the preview's own size as its bound, so a large photo need not be
    // delivered whole and then shrunk by the dialog.
    EXPECT_EQ(previews.asked[0].bound, QSize(OpenFrm::PreviewWidth, OpenFrm::PreviewHeight));
    EXPECT_TRUE(frm.lblMsg->isVisible());
    EXPECT_FALSE(frm.picPreview->isVisible());
    // The pointer is free while the decode is still held, which tells that the command returned
    // without waiting for it.
    EXPECT_EQ(mousePointer(), vbDefault);
    previews.letGo();
    settle(frm);
    EXPECT_FALSE(previews.ranOnTheDialogsThread());

    // Shown as a picture decoded whole was: the same size, centred in the box.
    const struct
    {
        QString file;
        QSize shown;
    } cases[] = {{a, {160, 120}}, {b, {36, 120}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The file a.bmp is asked for again here although it is the held one; letGo() has left
        // permits over, so it passes the gate at once. Expected sizes are 1600 by 1200 divided by
        // 10, and 90 by 300 times 0.4, which is 36 by 120.
        frm.File1->setListIndex(c.file == a ? 0 : 1);
        frm.CmdPreview_Click();
        settle(frm);
        EXPECT_EQ(previews.asked.back().bound, QSize(160, 120));
        EXPECT_EQ(frm.picPreview->toolTip(), c.file);
        EXPECT_EQ(frm.picPreview->size(), c.shown);
        // The picture itself has the small size, not just the widget that shows it: the reduction
        // took place in the decode.
        EXPECT_EQ(frm.picPreview->Picture().size(), c.shown);
        const QRect inner = frm.picHoldPreview->contentsRect();
        EXPECT_EQ(frm.picPreview->pos(),
                  QPoint(inner.x() + (inner.width() - c.shown.width()) / 2,
                         inner.y() + (inner.height() - c.shown.height()) / 2));
        EXPECT_FALSE(frm.lblMsg->isVisible());
    }
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(OpenFrmTest, APreviewStillDecodingWhenTheSelectionMovesOnIsNeverShown)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 640, 480);
    const QString b = pictureIn(QStringLiteral("Pictures"), QStringLiteral("b.bmp"), 20, 10);
    {
        // Paints a.bmp red over the blue that pictureIn() gave it. If the late decode of a.bmp got
        // through, the pixel checked at the end would give it away.
        QImage red(640, 480, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(platform::toHost(a), "BMP"));
    }
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();
    // The first decode does not notice its stop in time: only the ticket keeps its picture out.
    HeldPreviews previews(a, HeldPreviews::Held::PastItsStop);

    frm.CmdPreview->click();
    ASSERT_EQ(previews.asked.size(), 1u);
    // The arrow key moves the selection on: the first preview is stopped and its message goes.
    frm.File1->setFocus();
    // The key must go to the widget that really has the focus, which need not be File1 itself, and
    // a null one would make keyClick fail.
    ASSERT_NE(frm.focusWidget(), nullptr);
    QTest::keyClick(frm.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(frm.File1->listIndex(), 1);
    EXPECT_TRUE(previews.asked[0].stop.raised());
    EXPECT_FALSE(frm.lblMsg->isVisible());
    frm.CmdPreview->click();
    // Waits for the tooltip because settle() would not do: the first decode is still held, and
    // settle() is relied on below to cover it too. The second decode has to run while the first
    // still occupies its worker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.picPreview->toolTip() == b; }, 30000));

    // The first decode ends, whole, after the second was shown: its picture is dropped.
    previews.letGo();
    settle(frm);
    // Both decodes came to their end, so the late picture was really delivered and turned away.
    // Without this check the test would also pass if the first decode had not run.
    EXPECT_EQ(previews.finished(), 2);
    EXPECT_EQ(frm.picPreview->toolTip(), b);
    EXPECT_EQ(frm.picPreview->size(), QSize(20, 10));
    EXPECT_EQ(QColor(frm.picPreview->Picture().pixel(5, 5)), QColor(Qt::blue));
    EXPECT_TRUE(frm.picPreview->isVisible());
    EXPECT_FALSE(frm.lblMsg->isVisible());
    EXPECT_TRUE(driver().shown().isEmpty());
}

// The program's end stops every decode, a preview's too: that says nothing of the file, so no
// box comes; the preview box stays empty, without its message.
TEST_F(OpenFrmTest, APreviewStoppedByTheProgramsEndTellsNothing)
{
    pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 64, 48);
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();
    // Comes before the click, so the decode starts out stopped whatever the speed of the machine.
    // The picture is a good one; a box here would blame the file for the program's ending.
    platform::workers::endAll();
    frm.CmdPreview->click();
    settle(frm);
    // value(0) gives an empty entry when no box was shown, where at(0) on an empty list would
    // fail.
    EXPECT_TRUE(driver().shown().isEmpty()) << driver().shown().value(0).text.toStdString();
    EXPECT_FALSE(frm.picPreview->isVisible());
    EXPECT_FALSE(frm.lblMsg->isVisible());
}

TEST_F(OpenFrmTest, ClosingTheDialogDuringAPreviewStopsItAndLeavesNothingBehind)
{
    const QString a = pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"), 640, 480);
    makeFile(QStringLiteral("c/Pictures/b.jpg"), "not a picture either");
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    // Created before the loop so that one gate and one list of requests serve all three dialogs.
    // The decodes stay held through the three closings and are let go together.
    HeldPreviews previews(a);
    // Cancel, Escape and the close box put the dialog away alike.
    const struct
    {
        const char *how;
        std::function<void(OpenFrm &)> close;
    } closings[] = {
        {"Cancel", [](OpenFrm &frm) { frm.CmdCancel->click(); }},
        {"Escape", [](OpenFrm &frm) { QTest::keyClick(&frm, Qt::Key_Escape); }},
        {"close box", [](OpenFrm &frm) { frm.close(); }},
    };
    for (const auto &c : closings) {
        SCOPED_TRACE(c.how);
        OpenFrm &frm = dialog();
        frm.File1->setListIndex(0);
        frm.CmdPreview->click();
        ASSERT_FALSE(previews.asked.empty());
        // Copied out before the closing, since the dialog is gone when it is looked at. The copy
        // still sees the dialog raise the stop.
        const platform::pictures::JobStop stop = previews.asked.back().stop;
        c.close(frm);
        EXPECT_FALSE(Form<OpenFrm>::isLoaded());
        EXPECT_TRUE(stop.raised());
    }
    const int asked = int(previews.asked.size());
    previews.letGo();
    // The dialogs are closed, so there is none for settle() to ask; the helper's own count has to
    // tell when the decodes are over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews.finished() == asked; }, 30000));
    // Lets results that the workers posted arrive while no dialog is loaded, which is when one
    // sent to a closed dialog would do harm.
    QCoreApplication::processEvents();
    // processEvents() alone does not carry out deferred deletions here, because the test never
    // returns to an event loop. They are sent by hand so that objects marked by deleteLater() are
    // gone before the dialog opens again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again, the dialog shows no picture of the last time, and no box came.
    OpenFrm &frm = dialog();
    EXPECT_FALSE(frm.picPreview->isVisible());
    EXPECT_FALSE(frm.lblMsg->isVisible());
    EXPECT_TRUE(driver().shown().isEmpty());
}

// --- Dropped files ------------------------------------------------------------------------------

TEST_F(OpenFrmTest, ADroppedPictureIsFoundInItsFolderAndPreviewed)
{
    pictureIn(QStringLiteral("Pictures"), QStringLiteral("a.bmp"));
    const QString dropped = pictureIn(QStringLiteral("Drop"), QStringLiteral("x.bmp"), 9, 3);
    // Comes before x.bmp in the list, so x.bmp being selected shows that the dropped file was
    // looked for and the first row was not simply taken.
    pictureIn(QStringLiteral("Drop"), QStringLiteral("w.bmp"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    OpenFrm &frm = dialog();
    frm.SSTab1->setTab(OpenFrm::RecentTab);

    // Several files: only the first counts; the tab stays.
    frm.picPreview_OLEDragDrop(
        DataObject({dropped.toLower(), QStringLiteral("C:\\Drop\\w.bmp")}, QString()),
        vbDropEffectCopy, vbLeftButton, 0, 0, 0);
    EXPECT_EQ(frm.SSTab1->tab(), OpenFrm::RecentTab);
    EXPECT_EQ(frm.Dir1->path(), QStringLiteral("C:\\Drop"));
    EXPECT_EQ(frm.File1->fileName(), QStringLiteral("x.bmp"));
    EXPECT_TRUE(frm.ChkPreview->isChecked());
    // The path was dropped in lower case, yet the status line has to show it in the spelling that
    // the file has on disk.
    EXPECT_EQ(frm.lblStatus->text(), dropped);
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(OpenFrmTest, DropsThatAreNoPictureSayWhy)
{
    // Making the inner file also makes C:\Drop\Folder, the folder that is dropped in the first
    // case. None of these files holds a picture, as the drops are turned away without a preview.
    makeFile(QStringLiteral("c/Drop/Folder/inner.bmp"));
    makeFile(QStringLiteral("c/Drop/photo.tga"));
    makeFile(QStringLiteral("c/Drop/scan.PCX"));
    makeFile(QStringLiteral("c/Drop/show.pxs"));
    makeFile(QStringLiteral("c/Drop/notes.txt"));
    const struct
    {
        QString file;
        QString text;
        // Whether the dialog has already gone to the file's folder when the message comes. That
        // holds only for notes.txt; the other drops are refused before the lists are touched.
        bool listsMoved;
    } cases[] = {
        {QStringLiteral("C:\\Drop\\Folder"),
         QStringLiteral("You may not drop a folder here, unable to show preview..."), false},
        {QStringLiteral("C:\\Drop\\photo.tga"),
         QStringLiteral(".TGA files must be imported into Pictavo and then saved as a supported "
                        "format first, unable to open:") +
             Para + QStringLiteral("C:\\Drop\\photo.tga"),
         false},
        {QStringLiteral("C:\\Drop\\scan.PCX"),
         QStringLiteral(".PCX files must be imported into Pictavo and then saved as a supported "
                        "format first, unable to open:") +
             Para + QStringLiteral("C:\\Drop\\scan.PCX"),
         false},
        {QStringLiteral("C:\\Drop\\show.pxs"),
         QStringLiteral("The Pictavo slide show file type (.PXS) is not an image file, unable to "
                        "open:") +
             Para + QStringLiteral("C:\\Drop\\show.pxs"),
         false},
        {QStringLiteral("C:\\Drop\\notes.txt"),
         QStringLiteral("This file can't be opened by Pictavo, it may not be a valid image.") +
             Para + QStringLiteral("Unable to show preview..."),
         true},
        {QStringLiteral("C:\\Gone\\lost.bmp"),
         QStringLiteral("Unable to show the selected file in the preview window.") + Para +
             QStringLiteral("Path not found..."),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\")).failed());
        OpenFrm &frm = dialog();
        frm.ChkPreview->setChecked(true);
        driver().answer(vbOK);
        frm.picPreview_OLEDragDrop(DataObject({c.file}, QString()), vbDropEffectCopy, vbLeftButton,
                                   0, 0, 0);
        EXPECT_EQ(driver().shown().last().text, c.text);
        EXPECT_EQ(frm.Dir1->path(),
                  c.listsMoved ? QStringLiteral("C:\\Drop") : QStringLiteral("C:\\"));
        EXPECT_EQ(mousePointer(), vbDefault);
        frm.CmdCancel_Click();
    }

    // A drop while another command holds the pointer, or one that names no file, is let be.
    OpenFrm &frm = dialog();
    // No answers are queued for the two drops that follow, because neither may raise a box. The
    // folder is used again for the first of them, since with a free pointer it is known to bring
    // up a message.
    const qsizetype before = driver().shown().size();
    setMousePointer(vbHourglass);
    frm.picPreview_OLEDragDrop(DataObject({QStringLiteral("C:\\Drop\\Folder")}, QString()),
                               vbDropEffectCopy, vbLeftButton, 0, 0, 0);
    setMousePointer(vbDefault);
    frm.picPreview_OLEDragDrop(DataObject({}, QStringLiteral("some text")), vbDropEffectCopy,
                               vbLeftButton, 0, 0, 0);
    EXPECT_EQ(driver().shown().size(), before);
    EXPECT_EQ(mousePointer(), vbDefault);
}
