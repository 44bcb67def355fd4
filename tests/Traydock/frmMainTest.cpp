/*
 * Drives the launcher's main window through its command handlers, its menus, the keyboard and the
 * tray icon, then checks which programs were started, which boxes were shown and what reached the
 * settings file. A test writes its settings and loads them before the window is created, because
 * the window takes its lists, tab and tray icon from them. Replies to message boxes and work for
 * dialogs are queued on the driver before the action that brings them up. Closing has two outcomes
 * that shape the tests: with a tray icon the window is only hidden and can be used again, without
 * one it is unloaded and the program ends.
 */
#include "LauncherFixture.h"

#include "Application.h"
#include "Controls.h"
#include "FileReplacements.h"
#include "FileListBox.h"
#include "Forms.h"
#include "LaunchRecorder.h"
#include "MenuArray.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "TabControl.h"
#include "TrayIcon.h"
#include "frmMain.h"
#include "frmPreferences.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>

using namespace LauncherModule;

namespace {

// Fixture for the main window. It puts a switchable answer in place of the real question whether
// the desktop has a system tray, so the result does not depend on the machine that runs the tests.
class frmMainTest : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // The callback reads the member when it is called, not now, so a test can still change the
        // answer after SetUp() as long as it does so before open().
        TrayIcon::setAvailability([this] { return trayAvailable; });
    }

    // An executable host file in the program folder; its host path is returned.
    QString program(const QString &name)
    {
        const QString host = makeFile(QStringLiteral("c/Pictavo/") + name, "#!/bin/false\n");
        // setPermissions() replaces the whole set, so read and write are named along with the
        // execute right that makes the file count as a program.
        QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return host;
    }

    // Writes the settings, loads them and shows the window, in that order. The reference holds
    // only while the window stays loaded: after a close that ends the program, tests ask
    // forms::Form<frmMain>::isLoaded() and leave the reference alone.
    frmMain &open(const QStringList &settings = {})
    {
        writeSettings(settings);
        LoadLauncherSettings();
        frmMain &w = forms::Form<frmMain>::get();
        w.show();
        return w;
    }

    // Change it before open(): the tray icon is already there, or missing, when open() returns.
    bool trayAvailable = true;
    // Keeps the program and arguments of the starts for the tests to compare; failWith() makes the
    // starts that follow fail with the given error.
    LaunchRecorder recorder;
};

// Both paths contain a blank, so a command line that was split at blanks would show up as extra
// arguments. Each path is expected as exactly one list element.
const QString Image = QStringLiteral("C:\\My Pictures\\a b.jpg");
const QString Show = QStringLiteral("C:\\My Shows\\trip.PxS");

// Runs one table of commands against a single window and compares program, argument list and
// whether the window goes away.
TEST_F(frmMainTest, CommandsStartThePictavoCommandLines)
{
    const QString pictavo = program(QStringLiteral("Pictavo"));
    const QString pagemint = program(QStringLiteral("Pagemint"));
    const QString fixkit = program(QStringLiteral("Fixkit"));
    // One command with what it must start. The handler is held as a pointer to a member function,
    // so the loop can call them all in the same way.
    struct Row
    {
        const char *what;
        int tab;
        void (frmMain::*command)();
        QString program;
        QStringList arguments;
        // True where the command puts the window away after a successful start; the about box, the
        // previews and the saver settings leave it open.
        bool closes;
    };
    // The expected arguments depend on the kind of file. A picture is opened by its path alone and
    // previewed with /FULLSCREEN before it, while a show is opened with /EDIT before it and
    // previewed by its path alone. The thumbnail row expects the folder of the selected picture
    // with its backslash: C:\My Pictures\a b.jpg gives C:\My Pictures\.
    const Row rows[] = {
        {"start", 0, &frmMain::CmdStart_Click, pictavo, {}, true},
        {"about", 0, &frmMain::mnuAboutPT_Click, pictavo, {QStringLiteral("ABOUT")}, false},
        {"editor", 0, &frmMain::mnuSlideShowEditor_Click, pictavo, {QStringLiteral("/SHOW")}, true},
        {"thumbnails",
         0,
         &frmMain::mnuThumbnail_Click,
         pictavo,
         {QStringLiteral("/THUMBNAIL"), QStringLiteral("C:\\My Pictures\\")},
         true},
        {"thumbnailer", 0, &frmMain::mnuThumbnailer_Click, pagemint, {}, true},
        {"utility", 0, &frmMain::mnuUtilityModule_Click, fixkit, {}, true},
        {"open image", 0, &frmMain::CmdOpen_Click, pictavo, {Image}, true},
        {"open show", 2, &frmMain::CmdOpen_Click, pictavo, {QStringLiteral("/EDIT"), Show}, true},
        {"preview image",
         0,
         &frmMain::CmdPreview_Click,
         pictavo,
         {QStringLiteral("/FULLSCREEN"), Image},
         false},
        {"preview show", 2, &frmMain::CmdPreview_Click, pictavo, {Show}, false},
        {"saver settings",
         0,
         &frmMain::mnuSSSettings_Click,
         pictavo,
         {QStringLiteral("/C")},
         false},
    };
    // The tray option is on so that a command which closes the window hides it instead of
    // unloading it; the same window then serves all the rows.
    frmMain &w = open({QStringLiteral("[Viewer]"), QStringLiteral("FavoriteFile1=") + Image,
                       QStringLiteral("FavoriteShow1=") + Show, QStringLiteral("[Launcher]"),
                       QStringLiteral("SystemTray=True")});
    // Stops here if there is no icon, since the first closing command would unload the window and
    // the next row would use a dead reference.
    ASSERT_NE(w.trayIcon(), nullptr);
    for (const Row &row : rows) {
        // The row before may have hidden the window, and the visibility check below means
        // something only if it starts out visible.
        w.show();
        // The tab decides which list the path comes from: tab 0 holds the favourite picture, tab 2
        // the favourite show.
        w.SSTab1->setTab(row.tab);
        (w.*row.command)();
        ASSERT_FALSE(recorder.starts().isEmpty()) << row.what;
        EXPECT_EQ(recorder.last().program, row.program) << row.what;
        EXPECT_EQ(recorder.last().arguments, row.arguments) << row.what;
        // Closing the window while the tray icon is on only hides it.
        EXPECT_EQ(w.isVisible(), !row.closes) << row.what;
    }
}

// Enter, as the keyboard sends it, presses Preview, the window's default button, where the
// focus starts, and on a button with the focus presses that button.
TEST_F(frmMainTest, EnterPreviewsTheEntryOrPressesTheFocusedButton)
{
    const QString pictavo = program(QStringLiteral("Pictavo"));
    frmMain &w = open({QStringLiteral("[Viewer]"), QStringLiteral("FavoriteFile1=") + Image,
                       QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    w.SSTab1->setTab(0);
    // Qt reports a focus widget only for the active window, so without this the next line could
    // give null.
    QApplication::setActiveWindow(&w);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), &w);
    // A focused push button would take Enter for itself, and the key would then prove nothing
    // about the default button.
    ASSERT_EQ(qobject_cast<QPushButton *>(focus), nullptr) << "the focus starts on a button";
    QTest::keyClick(focus, Qt::Key_Return);
    // Preview leaves the window open, so the second half can go on with the same window.
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, (QStringList{QStringLiteral("/FULLSCREEN"), Image}));

    w.CmdOpen->setFocus();
    // This is the Enter of the number pad, a different key code from the Return used above, so
    // both keys are covered.
    QTest::keyClick(w.CmdOpen, Qt::Key_Enter, Qt::KeypadModifier);
    // Exactly one more start: the focused Open button took the key and Preview was not pressed as
    // well.
    ASSERT_EQ(recorder.starts().size(), 2);
    EXPECT_EQ(recorder.last().arguments, QStringList{Image});
}

// Alt+O opens the Options menu at the first press, though the Open button shares its letter,
// and P then reaches the launcher's preferences; Open is not pressed.
TEST_F(frmMainTest, AltOThenPOpensThePreferences)
{
    frmMain &w = open();
    QApplication::setActiveWindow(&w);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), &w);
    bool openPressed = false;
    // Listens to pressed and not to clicked, so even a press that is never completed into a click
    // would be noticed.
    QObject::connect(w.CmdOpen, &QPushButton::pressed, [&openPressed] { openPressed = true; });
    bool preferences = false;
    // Queued before the keys are sent, because the flag is checked right after the P key: the
    // dialog has to appear, be noted and be closed again within that key press.
    driver().work<frmPreferences>([&preferences](frmPreferences &dialog) {
        preferences = true;
        dialog.close();
    });

    QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
    QWidget *menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no menu dropped down";
    EXPECT_EQ(menu, w.mnuOptions);
    // The open menu is a popup and leaves the focus widget as it was; that is why the next key is
    // sent to the menu itself.
    EXPECT_EQ(QApplication::focusWidget(), focus);
    QTest::keyClick(menu, Qt::Key_P);
    EXPECT_TRUE(preferences);
    EXPECT_FALSE(openPressed);
}

// Covers the path where the system refuses the start: the box names the purpose and the whole
// command line.
TEST_F(frmMainTest, AFailedStartSaysWhichProgramAndTheWindowStays)
{
    frmMain &w = open();
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(forms::vbOK);
    w.mnuSlideShowEditor_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    // Only the beginning is compared; more text may follow the command line after the blank line.
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to start Pictavo to open the Slide Show Editor.\r\n\r\n") +
        appPath() + QStringLiteral("Pictavo.EXE /SHOW\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbCritical);
    // On success this command closes the window, as the table of commands above expects, so a
    // visible window shows that the closing depends on the start having worked.
    EXPECT_TRUE(w.isVisible());
}

// The handlers are called directly although the Open button is disabled, which shows that they
// check for an empty selection themselves.
TEST_F(frmMainTest, NothingPickedGivesTheNoticesAndStartsNothing)
{
    frmMain &w = open();
    EXPECT_EQ(w.GetTheFilename(), QString());
    EXPECT_FALSE(w.CmdOpen->isEnabled());
    // One reply for each of the two boxes that follow.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    w.CmdOpen_Click();
    w.CmdPreview_Click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Nothing has been selected to open.\r\n\r\nSelect a file and then "
                             "try again..."));
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Nothing has been selected to preview.")));
    EXPECT_TRUE(recorder.starts().isEmpty());
    // The thumbnail browser opens without a folder.
    program(QStringLiteral("Pictavo"));
    // With no selection there is no folder to pass on, so the argument list shrinks to the switch
    // alone instead of carrying an empty string.
    w.mnuThumbnail_Click();
    EXPECT_EQ(recorder.last().arguments, QStringList{QStringLiteral("/THUMBNAIL")});
}

// The recent files come from two groups of keys shown as one list: 7 Recent keys and 20
// MoreRecentFiles keys make 27 entries. Indexes 0 to 6 are the first group, so index 7 is the
// first of the second group, more1.jpg.
TEST_F(frmMainTest, ListsFillFromTheViewerSettingsAndTheCommandsFollowThePick)
{
    QStringList settings{QStringLiteral("[Viewer]")};
    for (int i = 1; i <= 7; ++i)
        settings << QStringLiteral("Recent%1=C:\\r%1.jpg").arg(i);
    for (int i = 1; i <= 20; ++i)
        settings << QStringLiteral("MoreRecentFiles%1=C:\\more%1.jpg").arg(i);
    settings << QStringLiteral("RecentShow1=C:\\s\\one.pxs");
    makeC(QStringLiteral("Pictavo/SLIDES/show.PXS"));
    makeC(QStringLiteral("Pictavo/SLIDES/zebra.gif"));
    frmMain &w = open(settings);
    EXPECT_EQ(w.ListRecentFile->listCount(), 27);
    EXPECT_EQ(w.ListRecentFile->list(0), QStringLiteral("C:\\r1.jpg"));
    EXPECT_EQ(w.ListRecentFile->list(7), QStringLiteral("C:\\more1.jpg"));
    // The label shows the bare file name, although the list entry holds the full path.
    EXPECT_EQ(w.lblRecentFile->text(), QStringLiteral("r1.jpg"));

    struct Row
    {
        int tab;
        int file; // on the folder tab: the entry to select
        bool open, wallpaper, saver;
    };
    // Open and Preview need just any selected file. Set as wallpaper is offered for pictures only
    // and set as screen saver for shows only, also where the extension is written in capitals, as
    // in show.PXS.
    const Row rows[] = {
        {frmMain::FavoriteFilesTab, -1, false, false, false}, // empty list
        {frmMain::RecentFilesTab, -1, true, true, false},
        {frmMain::RecentShowsTab, -1, true, false, true},
        {frmMain::QuickFoldersTab, 0, true, false, true}, // show.PXS
        {frmMain::QuickFoldersTab, 1, true, true, false}, // zebra.gif
    };
    for (const Row &row : rows) {
        w.SSTab1->setTab(row.tab);
        // With -1 the tab keeps whatever entry it selects by itself, which is the first one if the
        // list has any.
        if (row.file >= 0)
            w.File1->setListIndex(row.file);
        EXPECT_EQ(w.CmdOpen->isEnabled(), row.open) << row.tab << row.file;
        EXPECT_EQ(w.mnuPreview->isEnabled(), row.open) << row.tab << row.file;
        EXPECT_EQ(w.mnuWallpaperSet->isEnabled(), row.wallpaper) << row.tab << row.file;
        EXPECT_EQ(w.mnuSetSaver->isEnabled(), row.saver) << row.tab << row.file;
    }
    // Follows from the last row, which left zebra.gif selected in the folder shown on the Quick
    // Folders tab.
    EXPECT_EQ(w.GetTheFilename(), appPath() + QStringLiteral("SLIDES\\zebra.gif"));
    EXPECT_EQ(w.lblPath->text(), appPath() + QStringLiteral("SLIDES"));
}

// The saved selection is the second show, so merely falling back to the first entry would fail the
// test. The name is compared without regard to case, and the spelling returned is that of the
// list: c:\A\TWO.PXS finds C:\a\two.pxs.
TEST_F(frmMainTest, TheLastTabAndEntryComeBackIgnoringCase)
{
    frmMain &w =
        open({QStringLiteral("[Viewer]"), QStringLiteral("FavoriteShow1=C:\\a\\one.pxs"),
              QStringLiteral("FavoriteShow2=C:\\a\\two.pxs"), QStringLiteral("[Launcher]"),
              QStringLiteral("LastOpenTab=2"), QStringLiteral("LastSelected=c:\\A\\TWO.PXS")});
    EXPECT_EQ(w.SSTab1->tab(), 2);
    EXPECT_EQ(w.GetTheFilename(), QStringLiteral("C:\\a\\two.pxs"));
}

TEST_F(frmMainTest, AQuickFolderThatIsGoneIsReportedAndTheListStays)
{
    QDir().mkpath(hostC() + QStringLiteral("/Here"));
    frmMain &w = open({QStringLiteral("[Viewer]"), QStringLiteral("QuickFolder3=Away"),
                       QStringLiteral("QuickFolderPath3=C:\\Gone"),
                       QStringLiteral("QuickFolderPath4=C:\\Here")});
    // The button is enabled because a path is set; whether the folder exists is found out only at
    // the click. Button 3 has a name and shows it as its tip, button 4 has only a path and shows
    // that with a backslash added, and button 5 has neither and is disabled.
    EXPECT_TRUE(w.CmdQF[3]->isEnabled());
    EXPECT_EQ(w.CmdQF[3]->toolTip(), QStringLiteral("Away"));
    EXPECT_EQ(w.CmdQF[4]->toolTip(), QStringLiteral("C:\\Here\\"));
    EXPECT_FALSE(w.CmdQF[5]->isEnabled());
    const QString before = w.File1->path();
    driver().answer(forms::vbOK);
    w.CmdQF_Click(3);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to open Quick Folder 3.\r\n\r\nC:\\Gone\\\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbExclamation);
    // A failed change leaves the file list on the folder it had.
    EXPECT_EQ(w.File1->path(), before);
    w.CmdQF_Click(4);
    EXPECT_EQ(w.lblPath->text(), QStringLiteral("C:\\Here"));
}

TEST_F(frmMainTest, WithoutATrayTheWindowSaysSoAndCloseEndsTheProgram)
{
    // Has to come before open(), as the window is created there with or without its icon.
    trayAvailable = false;
    frmMain &w = open({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    EXPECT_EQ(w.trayIcon(), nullptr);
    EXPECT_TRUE(w.lblNoTray->isVisible());
    EXPECT_TRUE(w.lblNoTray->text().contains(QStringLiteral("no System Tray")));
    // Hiding the window would leave nothing to bring it back: Close ends the program and
    // writes the settings.
    w.CmdClose_Click();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    // The option stays True in the file although no icon could be shown, so it takes effect again
    // once a tray is available.
    EXPECT_TRUE(settingsText().contains("SystemTray=True"));
}

TEST_F(frmMainTest, WithTheTrayCloseAndTheCloseBoxHideTheWindow)
{
    frmMain &w = open({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    ASSERT_NE(w.trayIcon(), nullptr);
    EXPECT_FALSE(w.lblNoTray->isVisible());
    EXPECT_TRUE(w.mnuExit->isVisible());
    // Goes through the window's own close, as the close box does, and not through the Close
    // button's handler.
    w.close();
    EXPECT_TRUE(forms::Form<frmMain>::isLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(settingsText().contains("LastOpenTab")); // nothing is saved by hiding

    // A double click on the icon refreshes (writing the settings) and shows the window; a single
    // click does nothing.
    Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(w.isVisible());
    Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w.isVisible());
    // The double click has written the settings, which hiding the window did not do: the same key
    // was absent just before.
    EXPECT_TRUE(settingsText().contains("LastOpenTab=0"));

    // The right button's menu offers Hide while the window is shown.
    bool showEnabled = true;
    // Both flags start with the opposite of the expected value, so the checks also fail if the
    // menu never appears and the function is never run.
    bool hideEnabled = false;
    driver().work<QMenu>([&](QMenu &menu) {
        showEnabled = w.mnuSysTrayShow->isEnabled();
        hideEnabled = w.mnuSysTrayHide->isEnabled();
        EXPECT_EQ(menu.objectName(), QStringLiteral("mnuSystemTray"));
        forms::choose(menu, QStringLiteral("mnuSysTrayHide"));
    });
    // The queued function runs inside this signal, while the menu is up; the choice of Hide has
    // taken effect by the time it returns.
    Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(showEnabled);
    EXPECT_TRUE(hideEnabled);
    EXPECT_FALSE(w.isVisible());

    // A minimised window comes back from the icon too.
    w.showMinimized();
    Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
}

// Asked to end (a signal) while it waits in the tray, the launcher ends as at the session's end,
// writing its settings, instead of hiding as its close box does.
TEST_F(frmMainTest, AskedToEndFromTheTrayTheLauncherEnds)
{
    frmMain &w = open({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    ASSERT_NE(w.trayIcon(), nullptr);
    // Names the window that askProgramToEnd() has to unload.
    forms::setMainForm(w);
    w.close();
    // Makes sure the close above only hid the window; otherwise the unloading checked below would
    // prove nothing.
    ASSERT_TRUE(forms::Form<frmMain>::isLoaded());
    forms::askProgramToEnd();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_TRUE(forms::programEnded());
    EXPECT_TRUE(settingsText().contains("LastOpenTab=0"));
}

TEST_F(frmMainTest, WindowIsAFixedDialogEndingBelowItsButtons)
{
    // The round without a tray comes first and ends with the window unloaded, so that the second
    // open() builds a new window, this time with an icon.
    for (const bool tray : {false, true}) {
        SCOPED_TRACE(tray);
        trayAvailable = tray;
        frmMain &w = open({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
        EXPECT_EQ(w.windowType(), Qt::Dialog);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes are what keeps the window from being resized.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        // Below the lowest control (the note on the missing tray when it shows) only a margin.
        const QWidget *lowest = tray ? static_cast<QWidget *>(w.CmdClose) : w.lblNoTray;
        // The lower edge of the control is converted to window coordinates and taken from the
        // window's height. With a height of 300 and a lower edge at 292, 8 pixels remain, which is
        // within the accepted 0 to 12.
        const int below = w.height() - lowest->mapTo(&w, QPoint(0, lowest->height())).y();
        EXPECT_GE(below, 0);
        EXPECT_LE(below, 12);
        if (!tray)
            w.CmdClose_Click(); // without a tray, Close ends the program
    }
}

// Without settings the tray option is off, and this holds even though the fixture reports a tray
// as available.
TEST_F(frmMainTest, WithoutTheTrayOptionThereIsNoExitAndCloseEnds)
{
    frmMain &w = open();
    EXPECT_FALSE(w.mnuExit->isVisible());
    EXPECT_EQ(w.trayIcon(), nullptr);
    EXPECT_FALSE(w.lblNoTray->isVisible());
    w.trayMessage(TrayIcon::LeftDoubleClick); // an ordinary mouse move: ignored
    w.close();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    // The key is written with its default value although the settings did not contain it at the
    // start.
    EXPECT_TRUE(settingsText().contains("SystemTray=False"));
}

// The close's seventeen keys are one rewrite of the settings file, so an end in the middle of
// the close (a second signal, a kill) leaves the place, the selection and the rotations all new
// or all as they were.
TEST_F(frmMainTest, TheCloseRewritesTheSettingsFileOnce)
{
    frmMain &w = open({QStringLiteral("[Launcher]"), QStringLiteral("MainPosY=300"),
                       QStringLiteral("LastWPFile=a.bmp")});
    // Created after open() and before the close, so that only the replacements made by the close
    // are counted.
    const FileReplacements replaced;
    w.close();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_EQ(replaced.of(QStringLiteral("PICTAVO.INI")), 1) << replaced.summary().toStdString();
    const QByteArray ini = settingsText();
    // Having one rewrite is not enough if keys were lost, so the file must also contain the values
    // of the close. LastWPFile must keep the a.bmp it was loaded with, as no rotation took place.
    for (const char *key : {"LastOpenTab=", "LastSelected=", "MainPosX=", "MainPosY=",
                            "SystemTray=False", "RotateWallpaper=", "LastWPFile=a.bmp", "RotateSaver=",
                            "LastSSFile="})
        EXPECT_TRUE(ini.contains(key)) << key << " in " << ini.toStdString();
}

// Exit really ends the program even with a tray icon, unlike the close box, and therefore asks
// first. Answering No leaves the window loaded, so the same handler can be called again for Yes.
TEST_F(frmMainTest, ExitAsksAboutTheStartUpEntryOrTheTray)
{
    frmMain &w = open({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    // No start-up entry: No keeps the launcher running.
    driver().answer(forms::vbNo);
    w.mnuExit_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Remove \"Pictavo Launcher\" from the System Tray on your Taskbar?"));
    EXPECT_TRUE(forms::Form<frmMain>::isLoaded());
    driver().answer(forms::vbYes);
    w.mnuExit_Click();
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
}

} // namespace

namespace {

// The upgrade check asks before it goes online, while the site command opens its page without a
// question.
TEST_F(frmMainTest, WebPagesOpenInTheBrowserOrSayTheyCannot)
{
    frmMain &w = open();
    driver().answer(forms::vbNo);
    w.mnuCheckUpgrade_Click();
    EXPECT_TRUE(recorder.starts().isEmpty());

    const QString upgrade =
        QStringLiteral("https://pictavo.example.org/pictavo/version/check.htm?v=3.1.226");
    driver().answer(forms::vbYes);
    w.mnuCheckUpgrade_Click();
    ASSERT_EQ(recorder.starts().size(), 1);
    // The address, with its version query, reaches the browser as one argument.
    EXPECT_EQ(recorder.last().arguments, QStringList{upgrade});

    // No browser: each page says which address it could not show.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    // Three replies for two commands: Yes to the upgrade question, then OK to its failure box and
    // OK to the failure box of the site command.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    w.mnuCheckUpgrade_Click();
    w.mnuPictavoSite_Click();
    // The boxes count from the start of the test: 0 to 2 are the three upgrade questions, 3 is the
    // failed upgrade page and 4 the failed site page.
    EXPECT_EQ(driver().shown().at(3).text,
              QStringLiteral("Unable to start your web browser to view the Pictavo \"version\" "
                             "web page:\r\n") +
                  upgrade);
    EXPECT_EQ(driver().shown().at(4).text,
              QStringLiteral("Unable to start your web browser to view the following web "
                             "site:\r\nhttps://pictavo.example.org/pictavo/"));
    EXPECT_EQ(driver().shown().at(4).icon, forms::vbExclamation);

    // While another command shows the hourglass, the upgrade check does nothing.
    forms::setMousePointer(forms::vbHourglass);
    w.mnuCheckUpgrade_Click();
    forms::setMousePointer(forms::vbDefault);
    // Still the five boxes from before: under the hourglass the command did not even ask its
    // question.
    EXPECT_EQ(driver().shown().size(), 5);
}

} // namespace
