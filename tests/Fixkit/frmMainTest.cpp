// The main window: start-up and closing, the merge of shows through its buttons, and its
// configuration commands.

#include "FixkitTest.h"

#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "TabControl.h"
#include "UtilityModule.h"
#include "UtilityShow.h"
#include "UtilityStartup.h"
#include "frmMain.h"

#include "Controls.h"
#include "Forms.h"
#include "Twips.h"

#include "FileReplacements.h"
#include "Profile.h"

#include <QComboBox>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace UtilityModule;

// Each test gets the main window from start(), which runs the real start-up, and then works it
// through its buttons. A click runs its command to the end before it returns, so file choices and
// message answers are queued on driver() beforehand, in the order the command will ask for them.
// Settings files and folders that start-up is to read must be on the disk before start() is
// called.
class frmMainTest : public FixkitTest
{
protected:
    void TearDown() override
    {
        // This is also reached with no window loaded, as after a refused second copy or a test
        // that closed the window with OK. The unload comes before the base's TearDown, while the
        // surroundings set up for the test still stand.
        forms::Form<frmMain>::unload();
        FixkitTest::TearDown();
    }

    frmMain &start()
    {
        // An ASSERT cannot be used in a function that returns a value, so a failed start-up is
        // recorded here and the test still goes on to get().
        EXPECT_EQ(UtilityStartup::Main(), UtilityStartup::Outcome::Running);
        return forms::Form<frmMain>::get();
    }

    void openShow(frmMain &w, const QString &path)
    {
        driver().chooseFile(path);
        w.CmdOpenSS->click();
    }

    // Fits only a file that raises no question. For one that is already listed, or that cannot be
    // read whole, the test queues the answer itself between the choice and the click.
    void appendShow(frmMain &w, const QString &path)
    {
        driver().chooseFile(path);
        w.CmdAppendSS->click();
    }
};

TEST_F(frmMainTest, OpensWithItsPathsAndDefaults)
{
    // Written for the sake of its folder, which the bonus path label is expected to show.
    onC("Suite\\BONUS\\readme.txt", "x");
    frmMain &w = start();
    EXPECT_EQ(w.windowTitle(), "Pictavo Utility Module");
    // The label shows the folder in capitals, while its tooltip keeps the spelling as it is.
    EXPECT_EQ(w.lblUtilModPath->text(), "C:\\PICTAVO\\");
    EXPECT_EQ(w.lblUtilModPath->toolTip(), "C:\\Pictavo\\");
    EXPECT_EQ(w.lblProgEXE->text(), "C:\\Suite\\");
    EXPECT_EQ(w.lblBonusPath->text(), "C:\\Suite\\BONUS\\");
    EXPECT_EQ(w.lblSCRPath->text(), "");
    EXPECT_FALSE(w.lblTempPath->text().isEmpty());
    EXPECT_EQ(w.lblDestVer->text(), "Version 3.0");
    EXPECT_EQ(w.lblSlides->text(), "A file has not been opened yet.");
    EXPECT_EQ(w.ComboAppend->currentText(), frmMain::appendPrompt());
    EXPECT_TRUE(w.CmdOpenSS->isEnabled());
    EXPECT_FALSE(w.CmdAppendSS->isEnabled() || w.CmdCreateSS->isEnabled() ||
                 w.CmdEditSSPaths->isEnabled() || w.CmdFilenames->isEnabled());
    // The window stands on whole pixels, so 2000 twips cannot be expected back exactly. At 96 dots
    // per inch a pixel is 15 twips: 2000 becomes 133 pixels, which is 1995 twips. The expected
    // value makes the same round trip.
    const int pixelTwips = forms::twipsFromPixels(forms::pixelsFromTwips(2000));
    EXPECT_EQ(forms::twipsGeometry(w).topLeft(), QPoint(pixelTwips, pixelTwips));
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(frmMainTest, SecondCopyIsRefused)
{
    // Stands in for the check for a running copy, so no second process is needed. The message
    // still has to be answered before Main() can return Ended.
    setAnotherCopyTest([] { return true; });
    driver().answer(forms::vbOK);
    EXPECT_EQ(UtilityStartup::Main(), UtilityStartup::Outcome::Ended);
    EXPECT_EQ(driver().shown().last().text,
              "You can only run one copy of the Pictavo Utility Module at a time...");
    EXPECT_EQ(driver().shown().last().icon, forms::vbInformation);
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
}

// A stored place off the screen is pulled back onto it, and the place the window really had is
// what closing stores.
TEST_F(frmMainTest, PlaceIsClampedToTheScreenAndStoredAtClose)
{
    // Ten screen widths lie off the right edge whatever screen the test runs on; the negative Y
    // tries the opposite side, above the top.
    const int right = 10 * forms::Screen::Width();
    onC("Suite\\PICTAVO.INI", QStringLiteral("[Utility]\r\nUtilWinPosX=%1\r\nUtilWinPosY=-300\r\n")
                                  .arg(right)
                                  .toLatin1());
    frmMain &w = start();
    const QRect outer = forms::twipsGeometry(w);
    // The whole window has to fit, frame included: on a screen 15360 twips wide, a window of 9000
    // is put at 6360.
    EXPECT_EQ(outer.left(), forms::Screen::Width() - outer.width());
    EXPECT_EQ(outer.top(), 0);

    w.CmdOK->click();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    const QByteArray ini = readFile(hostC() + "/Suite/PICTAVO.INI");
    // The expected X is read from the window and not from the settings, so writing the old
    // off-screen value back would fail here.
    EXPECT_TRUE(ini.contains(QStringLiteral("UtilWinPosX=%1\r\n").arg(outer.left()).toLatin1()))
        << ini.toStdString();
    // One string covers both the clamped Y and the key order, with the options following directly
    // after the place.
    EXPECT_TRUE(ini.contains("UtilWinPosY=0\r\nchkSlide=True")) << ini.toStdString();
}

// The close's eight keys are one rewrite of the settings file, so an end in the middle of the
// close (a second signal, a kill) leaves the place and the options all new or all as they were.
TEST_F(frmMainTest, TheCloseRewritesTheSettingsFileOnce)
{
    // A section the utility does not write at its close: it has to survive the rewrite, with the
    // new section placed after it.
    onC("Suite\\PICTAVO.INI", "[Viewer]\r\nLastSlideShow=C:\\a.pxs\r\n");
    frmMain &w = start();
    // Created after start() so that only what the close does to the files is looked at.
    const FileReplacements replaced;
    w.CmdOK->click();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_EQ(replaced.of("PICTAVO.INI"), 1) << replaced.summary().toStdString();
    const QByteArray ini = readFile(hostC() + "/Suite/PICTAVO.INI");
    EXPECT_TRUE(ini.startsWith("[Viewer]\r\nLastSlideShow=C:\\a.pxs\r\n[Utility]\r\nUtilWinPosX="))
        << ini.toStdString();
    // With the check of the beginning, this pins both ends of the file. The values of the place
    // are left open because they depend on the screen.
    EXPECT_TRUE(ini.endsWith("chkTexture=True\r\nchkSound=True\r\nchkPlayList=True\r\n"
                             "UseNotepad=False\r\nSlideNumbers=False\r\n"))
        << ini.toStdString();
}

// The user's whole path: open a show, append another, write the merge as a third file.
TEST_F(frmMainTest, TwoShowsMergeIntoAThird)
{
    const QString first = show("Shows\\First.pxs", {{"a.jpg"}, {"b.jpg"}});
    // The second show has another folder and an older version, so the merge has to bring both the
    // paths and the format together.
    const QString second = show("More\\second.pxs", {{"x.jpg"}}, {}, "Version 2.0");
    frmMain &w = start();

    openShow(w, first);
    EXPECT_EQ(w.lblSourceSS->text(), first);
    EXPECT_EQ(w.lblSourceVer->text(), "Version 3.0");
    EXPECT_EQ(w.lblSlides->text(), "2 slides");
    EXPECT_TRUE(w.CmdAppendSS->isEnabled() && w.CmdCreateSS->isEnabled());

    appendShow(w, second);
    // The count was 1 before as well: the first appended file takes the place of the prompt and
    // does not join it.
    EXPECT_EQ(w.ComboAppend->count(), 1);
    EXPECT_EQ(w.ComboAppend->currentText(), second);
    EXPECT_EQ(w.lblAppendVer->text(), "Version 2.0");
    EXPECT_EQ(w.lblSlides->text(), "3 slides");

    driver().chooseFile("C:\\Shows\\merged.pxs");
    w.CmdCreateSS->click();
    EXPECT_EQ(w.lblCreateSS->text(), "C:\\Shows\\merged.pxs");
    EXPECT_EQ(LastSlideShow, "C:\\Shows\\merged.pxs");
    const QByteArray merged = readFile(hostC() + "/Shows/merged.pxs");
    // The merge is written as Version 3.0 even though one of its shows is Version 2.0.
    EXPECT_TRUE(merged.startsWith("\"Pictavo Slide Show\"\r\n\"Version 3.0\"\r\n"));
    // Each picture carries the folder of the show it came from, so the merged file finds both
    // whatever folder it is in itself.
    EXPECT_TRUE(merged.contains("\"C:\\Shows\\b.jpg\"\r\n"));
    EXPECT_TRUE(merged.contains("\"C:\\More\\x.jpg\"\r\n"));

    // Opening again starts a new merge.
    openShow(w, second);
    // The one entry is the prompt again, not the file appended before.
    EXPECT_EQ(w.ComboAppend->count(), 1);
    EXPECT_EQ(w.ComboAppend->currentText(), frmMain::appendPrompt());
    EXPECT_FALSE(w.ComboAppend->isEnabled());
    EXPECT_EQ(w.lblSlides->text(), "One slide");
    EXPECT_EQ(w.lblAppendVer->text(), "None");
}

// The merge never takes the place of a show it was made from, however the path is spelled or
// whichever drive letter reaches it, nor asks before it replaces another file.
// Alt+H and Alt+F open the Help and File menus at the first press, though the Shortcuts tab
// and the Create Slide Show File button share their letters: no tab turns, nothing is created.
TEST_F(frmMainTest, AltLettersOfTheMenusOpenTheMenus)
{
    const QString first = show("Shows\\First.pxs", {{"a.jpg"}});
    frmMain &w = start();
    openShow(w, first);
    // A disabled button would not compete for Alt+F, and the test would then pass without proving
    // anything.
    ASSERT_TRUE(w.CmdCreateSS->isEnabled());
    w.show();
    // The window has to be active to have a focus widget, which receives the keys and is compared
    // again after the menu closes.
    QApplication::setActiveWindow(&w);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    bool created = false;
    // Listens for the press and not the click, so even a button that was only pushed down by the
    // access key is noticed.
    QObject::connect(w.CmdCreateSS, &QPushButton::pressed, [&created] { created = true; });
    for (const auto &[key, menu] : {std::pair{Qt::Key_H, "mnuHelp"}, std::pair{Qt::Key_F, "mnuFile"}}) {
        SCOPED_TRACE(menu);
        QTest::keyClick(focus, key, Qt::AltModifier);
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "no menu dropped down";
        EXPECT_EQ(popup->objectName(), QString::fromLatin1(menu));
        EXPECT_EQ(w.SSTab1->tab(), 0);
        EXPECT_FALSE(created);
        // As on Windows, the first Escape closes the menu and leaves its title lit on the bar;
        // the second gives the keyboard back to the control that had it.
        QTest::keyClick(popup, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // After the first Escape the keyboard belongs to the menu bar, so the key goes to
        // whichever widget has the focus now, not to the one remembered. The next round relies on
        // the focus being back where it began.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
}

TEST_F(frmMainTest, CreateRefusesTheShowsItWasMadeFrom)
{
    // Both letters lead to the same host folder, so E:\Shows\First.pxs and C:\Shows\First.pxs are
    // one file under two names. The variable is set before reinitialise() so that the new drives
    // are in force for the shows made below.
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed;E=%1:fixed").arg(hostC()).toLocal8Bit());
    reinitialise();
    const QString first = show("Shows\\First.pxs", {{"a.jpg"}});
    const QString second = show("Shows\\Second.pxs", {{"b.jpg"}});
    const QString other = show("Shows\\Other.pxs", {{"c.jpg"}});
    const QByteArray otherBytes = readFile(hostOf(other));
    frmMain &w = start();
    openShow(w, first);
    appendShow(w, second);

    // The rows try the opened show in other letter case, the opened show through the other drive,
    // and an appended show in other letter case. Comparing the path texts alone would miss the
    // second.
    const struct
    {
        const char *chosen;
        const char *message;
    } refused[] = {
        {"c:\\shows\\FIRST.PXS", "You may not replace the opened slide show file, choose another "
                                 "filename and then try again..."},
        {"E:\\Shows\\First.pxs", "You may not replace the opened slide show file, choose another "
                                 "filename and then try again..."},
        {"C:\\SHOWS\\second.pxs", "You may not replace a slide show file you have specified to "
                                  "append, choose another filename and then try again..."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.chosen);
        driver().chooseFile(QString::fromUtf8(c.chosen));
        driver().answer(forms::vbOK);
        w.CmdCreateSS->click();
        EXPECT_EQ(driver().shown().last().text, QString::fromUtf8(c.message));
    }
    // This file has no part in the merge, so replacing it is a question and not a refusal; No must
    // leave its bytes alone.
    driver().chooseFile(other);
    driver().answer(forms::vbNo);
    w.CmdCreateSS->click();
    EXPECT_EQ(driver().shown().last().text, "The specified filename already exists:\r\n\r\n" +
                                                other +
                                                "\r\n\r\nDo you want to replace this file?");
    EXPECT_EQ(readFile(hostOf(first)), readFile(hostOf(first)));
    EXPECT_EQ(readFile(hostOf(other)), otherBytes);
}

// A merge missing part of a show never replaces a file the user has; a new file it may write.
TEST_F(frmMainTest, IncompleteMergeDoesNotReplaceAFile)
{
    const QString first = show("Shows\\First.pxs", {{"a.jpg"}});
    const QString other = show("Shows\\Other.pxs", {{"c.jpg"}});
    const QByteArray otherBytes = readFile(hostOf(other));
    QStringList cut = showfiles::header30() + showfiles::slide("b.jpg");
    // Dropping the last three lines makes the file end too early, while its header remains intact
    // and still marks it as a show.
    const QString broken = onC("Shows\\broken.pxs", showfiles::lines(cut.mid(0, cut.size() - 3)));
    frmMain &w = start();
    openShow(w, first);
    driver().chooseFile(broken);
    driver().answer(forms::vbOK);
    w.CmdAppendSS->click();

    driver().chooseFile(other);
    // The only answer queued is OK, as the existing file brings a refusal here and not the usual
    // question about replacing it.
    driver().answer(forms::vbOK);
    w.CmdCreateSS->click();
    EXPECT_TRUE(
        driver().shown().last().text.startsWith("A slide show file could not be read whole"));
    EXPECT_EQ(readFile(hostOf(other)), otherBytes);

    // The same incomplete merge goes to a name that does not exist yet, where nothing can be lost.
    driver().chooseFile("C:\\Shows\\new.pxs");
    w.CmdCreateSS->click();
    EXPECT_TRUE(QFile::exists(hostC() + "/Shows/new.pxs"));
}

TEST_F(frmMainTest, AppendAsksBeforeTakingAFileTwice)
{
    const QString first = show("Shows\\First.pxs", {{"a.jpg"}});
    const QString second = show("Shows\\Second.pxs", {{"b.jpg"}});
    frmMain &w = start();
    openShow(w, first);

    // Spelled in other letter case than the opened path, so the comparison must ignore case to
    // raise the question.
    driver().chooseFile("C:\\SHOWS\\first.pxs");
    driver().answer(forms::vbNo);
    w.CmdAppendSS->click();
    EXPECT_EQ(driver().shown().last().text,
              "The file to append is the same as the source file.\r\n\r\nAppend this file anyway?");
    EXPECT_EQ(w.ComboAppend->currentText(), frmMain::appendPrompt());

    appendShow(w, second);
    driver().chooseFile(second);
    driver().answer(forms::vbYes);
    w.CmdAppendSS->click();
    EXPECT_EQ(driver().shown().last().text, "The file you selected is already in your list of "
                                            "files to append.\r\n\r\nAppend this file again?");
    // A file taken twice counts twice: two entries in the list, and one slide each from the source
    // and the two appended copies make 3.
    EXPECT_EQ(w.ComboAppend->count(), 2);
    EXPECT_EQ(w.lblSlides->text(), "3 slides");

    // A hundred listed files are the most.
    for (int i = w.ComboAppend->count(); i < 100; ++i)
        w.ComboAppend->addItem(second);
    // The loop filled the list directly, adding 98 entries to the 2 already there. No file is
    // chosen this time, because the limit is reported before one is asked for.
    driver().answer(forms::vbOK);
    w.CmdAppendSS->click();
    EXPECT_EQ(driver().shown().last().text, "You can only append 100 files at a time.\r\n\r\n"
                                            "Create this slide show file, open it, and then try "
                                            "again...");
}

TEST_F(frmMainTest, RefusedFileStillEnablesTheCommands)
{
    const QString text = onC("Shows\\notes.pxs", "some notes\r\n");
    frmMain &w = start();
    driver().chooseFile(text);
    driver().answer(forms::vbOK);
    w.CmdOpenSS->click();
    // The refused file still becomes the source shown in the window, with no slides and no
    // version.
    EXPECT_EQ(w.lblSlides->text(), "Zero slides");
    EXPECT_EQ(w.lblSourceSS->text(), text);
    EXPECT_EQ(w.lblSourceVer->text(), "None");
    EXPECT_TRUE(w.CmdAppendSS->isEnabled() && w.CmdEditSSPaths->isEnabled() &&
                w.CmdCreateSS->isEnabled() && w.CmdFilenames->isEnabled());
}

// While a command shows the hourglass, the show commands do nothing.
TEST_F(frmMainTest, BusyPointerHoldsTheShowCommands)
{
    frmMain &w = start();
    forms::setMousePointer(forms::vbHourglass);
    // The handlers are called directly because, with no show open, the append, create and path
    // buttons are disabled. Clicking those would do nothing anyway and would not test the busy
    // pointer.
    w.CmdOpenSS_Click();
    w.CmdAppendSS_Click();
    w.CmdCreateSS_Click();
    w.CmdEditSSPaths_Click();
    w.CmdEditINI_Click();
    // Put back before the check, so the pointer is not left busy for whatever runs next.
    forms::setMousePointer(forms::vbDefault);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(frmMainTest, ResetDeletesOnlyTheSettingsFileAfterTheQuestion)
{
    const QString ini = onC("Suite\\PICTAVO.INI", "[Viewer]\r\n");
    // A neighbour with the same extension, which would disappear if the command deleted more than
    // the one file.
    onC("Suite\\other.ini", "keep");
    frmMain &w = start();

    driver().answer(forms::vbCancel);
    w.CmdDefaults->click();
    EXPECT_EQ(driver().shown().last().text,
              "This command will delete your:\r\n\r\nC:\\Suite\\PICTAVO.INI\r\n\r\n...preferences "
              "file.\r\n\r\nIf you are not sure, press the CANCEL button...");
    EXPECT_TRUE(QFile::exists(hostOf(ini)));

    driver().answer(forms::vbOK);
    w.CmdDefaults->click();
    EXPECT_FALSE(QFile::exists(hostOf(ini)));
    EXPECT_TRUE(QFile::exists(hostC() + "/Suite/other.ini"));

    // Two answers are needed now: one for the question, which comes even though the file is
    // already gone, and one for the message that the deletion failed.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    w.CmdDefaults->click();
    EXPECT_EQ(driver().shown().last().text,
              "Unable to delete the preferences file.\r\n\r\nFile not found...");
    EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);
}

// Without a recorded suite folder the file is the one the settings are read from (the Windows
// folder's), never a file of that name in the current folder.
TEST_F(frmMainTest, ResetWithoutSuiteFolderTakesTheWindowsFoldersFile)
{
    setSuiteFolder(QString());
    const QString current = onC("Shows\\PICTAVO.INI", "not mine");
    // Makes the file that must survive the one a bare file name would reach.
    QDir::setCurrent(hostC() + "/Shows");
    frmMain &w = start();
    const QString windowsIni = platform::profile::hostPath("PICTAVO.INI");
    // makeFile() takes a path below base(), so the base and the separator after it are cut off:
    // with a base of 6 characters, the rest starts at position 7.
    makeFile(windowsIni.mid(base().size() + 1), "[Utility]\r\n");
    driver().answer(forms::vbOK);
    w.CmdDefaults->click();
    // The Windows folder differs between set-ups, so only the end of the path is checked.
    EXPECT_TRUE(driver().shown().last().text.contains("\\PICTAVO.INI\r\n"));
    EXPECT_FALSE(QFile::exists(windowsIni));
    EXPECT_TRUE(QFile::exists(hostOf(current)));
}

TEST_F(frmMainTest, EditOpensTheSettingsFileInTheTextEditor)
{
    // The space in the folder name shows whether the path reaches the editor as a single argument
    // or is split in two.
    setSuiteFolder("C:\\My Suite\\");
    onC("My Suite\\PICTAVO.INI", "[Viewer]\r\n");
    LaunchRecorder launches;
    plainTextEditor("text-editor %F");
    frmMain &w = start();
    w.CmdEditINI->click();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().program, "text-editor");
    EXPECT_EQ(launches.last().arguments, QStringList({hostC() + "/My Suite/PICTAVO.INI"}));

    // From here on launches fail, so the second click takes the error path. The message names
    // NOTEPAD.EXE whichever editor is set.
    launches.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(forms::vbOK);
    w.CmdEditINI->click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        "Unable to start NOTEPAD.EXE to edit the PICTAVO.INI file.\r\n\r\n"));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
}
