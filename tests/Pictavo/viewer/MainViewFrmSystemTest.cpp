/*
 * Runs the commands that reach outside the program, such as settings pages, the file manager,
 * wallpaper, help pages, editors and the zip program, and checks what would be started and what
 * the user is told. Starts are collected in recorder, while program lookups and gsettings are
 * answered by functions the test installs, so the outcome does not depend on the machine. Both
 * recorder.starts() and driver().shown() grow through a test, which is why loops note the size
 * before a command and compare afterwards. The hourglass pointer marks a running command: some
 * commands then do nothing, others still work.
 */
#include "MainWindowTest.h"

#include "DesktopPrograms.h"
#include "Drives.h"
#include "LaunchRecorder.h"
#include "MainModuleSaver.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Registry.h"
#include "SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>

namespace desktop = platform::desktop;

// Begins each test with no desktop program to be found. A test that needs one names it through
// installed(), or makes a file with program().
class MainViewFrmSystemTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A machine without the desktop's settings programs unless a test installs them.
        installed({});
    }

    // Replaces the whole finder, so a later call forgets the names of an earlier one, and an empty
    // list uninstalls everything.
    void installed(const QStringList &names)
    {
        const QSet<QString> set(names.begin(), names.end());
        // The set is captured by value because the finder is used long after this call has
        // returned. For example, "totem" gives "/usr/bin/totem" if listed and an empty string if
        // not; no such file has to exist.
        desktop::setProgramFinder([set](const QString &name) {
            return set.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        });
    }

    // An executable host file at a sandbox path; its Windows path is returned.
    QString program(const QString &relative)
    {
        const QString host = makeFile(relative, "#!/bin/false\n");
        QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return host;
    }

    // A member rather than a local, so it is in place before SetUp() runs and outlasts TearDown().
    LaunchRecorder recorder;
};

TEST_F(MainViewFrmSystemTest, SettingsPagesOpenTheDesktopsOwnOrSayTheyCannot)
{
    using Command = void (MainViewFrm::*)();
    // Pairs a command with the program it looks for, the arguments that program must get and the
    // message shown when it cannot be found.
    struct Row
    {
        Command command;
        const char *installedProgram;
        QStringList started;
        const char *failure;
    };
    // The last two rows share gnome-disks and differ in their message alone, so the failing half
    // of the loop is what tells them apart.
    const Row rows[] = {
        {&MainViewFrm::mnuDisplayProperties_Click,
         "gnome-control-center",
         {"display"},
         "An error occurred while trying to open the display properties dialog..."},
        {&MainViewFrm::mnuMultimediaProperties_Click,
         "pavucontrol",
         {},
         "An error occurred while trying to open the multimedia properties dialog..."},
        {&MainViewFrm::mnuSetScreenSaver_Click,
         "xscreensaver-settings",
         {},
         "An error occurred while trying to open the screen saver properties dialog..."},
        {&MainViewFrm::mnuFormatFloppy_Click,
         "gnome-disks",
         {},
         "An error occurred while trying to open the format floppy dialog..."},
        {&MainViewFrm::mnuShellDiskcopy_Click,
         "gnome-disks",
         {},
         "An error occurred while trying to open the diskcopy dialog..."},
    };
    MainViewFrm &w = window();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.installedProgram);
        // A desktop without the program: the message, nothing started.
        installed({});
        // Taken anew for each row, since the starts of earlier rows stay in the recorder.
        const qsizetype before = recorder.starts().size();
        driver().answer(forms::vbOK);
        (w.*row.command)();
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.failure));
        EXPECT_EQ(driver().shown().last().icon, forms::vbInformation);
        EXPECT_EQ(recorder.starts().size(), before);

        // With it, even while a command runs.
        installed({QString::fromLatin1(row.installedProgram)});
        // These commands are expected to work under the hourglass, unlike the folder commands
        // tested below.
        forms::setMousePointer(forms::vbHourglass);
        (w.*row.command)();
        // Reset before the checks, so that a failing ASSERT cannot leave the hourglass set.
        forms::setMousePointer(forms::vbDefault);
        ASSERT_EQ(recorder.starts().size(), before + 1);
        EXPECT_EQ(recorder.last().program,
                  QStringLiteral("/usr/bin/") + QString::fromLatin1(row.installedProgram));
        EXPECT_EQ(recorder.last().arguments, row.started);
        EXPECT_FALSE(w.isMinimized());
    }
}

TEST_F(MainViewFrmSystemTest, TheFileManagerGetsEachFolderAsOneArgument)
{
    // The folder's name has both blanks and quotes, so an argument that was split at blanks or
    // wrapped in further quotes would not match it.
    const QString image = makeFile(QStringLiteral("c/My \"Trip\" 2024/beach 1.jpg"));
    makeFile(QStringLiteral("a/readme.txt"));
    MainModule::DefaultFloppy = QStringLiteral("A:\\");
    makeFile(QStringLiteral("c/Favs/x.jpg"));
    MainModule::FavoriteFolder = QStringLiteral("C:\\Favs\\");
    const QString windows = platform::toHost(ModuleIO::GetWindowsFolder());
    // Creates the Windows folder on the host, so that its row has a folder to open.
    ASSERT_TRUE(QDir().mkpath(windows));
    using Command = void (MainViewFrm::*)();
    // The folders are host paths, while the settings above are Windows paths; the commands have to
    // translate them.
    const struct
    {
        Command command;
        QString folder;
    } rows[] = {
        {&MainViewFrm::mnuExploreFolder_Click, QFileInfo(image).absolutePath()},
        {&MainViewFrm::mnuExplorer_Click, hostC()},
        {&MainViewFrm::mnuExploreFloppy_Click, hostA()},
        {&MainViewFrm::mnuExploreFavFolder_Click, hostC() + QStringLiteral("/Favs")},
        {&MainViewFrm::mnuWinFolder_Click, windows},
    };
    MainViewFrm &w = window();
    // The window's loading would open the last image itself.
    MainModule::CurrentImageFile = QStringLiteral("C:\\My \"Trip\" 2024\\beach 1.jpg");
    w.show();
    for (const auto &row : rows) {
        // Each command runs twice, first with the window in its ordinary place and then with it
        // kept on top.
        for (const bool topmost : {false, true}) {
            // Undoes the minimising of the topmost pass before, which would otherwise spoil the
            // check at the end of this one.
            w.showNormal();
            MainModule::TopMostWindow = topmost;
            const qsizetype before = recorder.starts().size();
            (w.*row.command)();
            ASSERT_EQ(recorder.starts().size(), before + 1);
            EXPECT_EQ(recorder.last().program, QStringLiteral("xdg-open"));
            ASSERT_EQ(recorder.last().arguments.size(), 1);
            // Compared as directories rather than as text, so a closing separator makes no
            // difference: a path ending in "/Favs/" matches one ending in "/Favs".
            EXPECT_EQ(QDir(recorder.last().arguments.at(0)), QDir(row.folder));
            // Out of the way of the file manager only while the window stays on top.
            EXPECT_EQ(w.isMinimized(), topmost);
        }
    }
    MainModule::TopMostWindow = false;

    // While a command runs they do nothing.
    forms::setMousePointer(forms::vbHourglass);
    // One count is enough for all five commands, as none of them may add a start.
    const qsizetype before = recorder.starts().size();
    for (const auto &row : rows)
        (w.*row.command)();
    forms::setMousePointer(forms::vbDefault);
    EXPECT_EQ(recorder.starts().size(), before);
}

TEST_F(MainViewFrmSystemTest, AFailedStartSaysWhatFailedAndWhy)
{
    // The folder really exists, so the failure below can come only from the recorder.
    makeFile(QStringLiteral("c/Pictures/a.jpg"));
    MainViewFrm &w = window();
    MainModule::CurrentImageFile = QStringLiteral("C:\\Pictures\\a.jpg");
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(forms::vbOK);
    w.mnuExploreFolder_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to start Windows Explorer to show the current image "
                             "folder.\r\n\r\nFile not found..."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);

    driver().answer(forms::vbOK);
    // The recorder still fails, and the floppy command has a message of its own. Its opening words
    // are compared and the reason after them is left open.
    w.mnuExploreFloppy_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        u"Error, unable to start Windows Explorer.\r\n\r\n"));
}

TEST_F(MainViewFrmSystemTest, MyDocumentsIsCreatedWhenTheUserAsks)
{
    // The first three characters are the drive and its root: from a folder such as C:\Windows this
    // gives C:\My Documents.
    const QString folder = ModuleIO::GetWindowsFolder().left(3) + QStringLiteral("My Documents");
    const QString host = platform::toHost(folder);
    // The folder may already be missing, so the result is ignored; what counts is that it is gone
    // before the first click.
    QDir(host).removeRecursively();
    MainViewFrm &w = window();

    // No must leave the folder uncreated and start nothing.
    driver().answer(forms::vbNo);
    w.mnuExploreMyDocuments_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        u"The following directory does not exist:\r\n\r\n"));
    EXPECT_FALSE(QFileInfo(host).isDir());
    EXPECT_TRUE(recorder.starts().isEmpty());

    // Yes does both steps in one click: the folder is created and then opened.
    driver().answer(forms::vbYes);
    w.mnuExploreMyDocuments_Click();
    EXPECT_TRUE(QFileInfo(host).isDir());
    ASSERT_EQ(recorder.starts().size(), 1);
    // value(0) gives an empty string when there is no argument, so a wrong start fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(QDir(recorder.last().arguments.value(0)), QDir(host));
}

TEST_F(MainViewFrmSystemTest, AMissingFavoriteFolderAsksAndStillExploresTheOldPathAfterCancel)
{
    MainModule::FavoriteFolder = QStringLiteral("C:\\Gone\\");
    MainViewFrm &w = window();
    // No ends the command at once, without the dialog and without the file manager, and the
    // pointer must be back to normal.
    driver().answer(forms::vbNo);
    w.mnuExploreFavFolder_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        u"The Favorite Folder that was selected does not exist:\r\n\r\nC:\\Gone\\"));
    EXPECT_TRUE(recorder.starts().isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // Yes: the favourite folder dialog (which cannot open the missing folder either), then,
    // after Cancel, the explorer on the old path, which fails as the folder is missing.
    driver().answer(forms::vbYes);
    // Replies are used in the order they are queued: Yes for the question, OK for the folder that
    // cannot be selected, closing for the dialog, OK for the failed start.
    driver().answer(forms::vbOK);
    driver().closeWindow();
    driver().answer(forms::vbOK);
    w.mnuExploreFavFolder_Click();
    // One message from the first click and four from the second: the question at 1, the failed
    // selection at 2, the dialog at 3 and the failed start at 4.
    ASSERT_EQ(driver().shown().size(), 5);
    EXPECT_TRUE(driver().shown().at(2).text.startsWith(
        u"Unable to select the current Favorite Folder:"));
    EXPECT_EQ(driver().shown().at(3).name, QStringLiteral("frmFavFolder"));
    EXPECT_TRUE(driver().shown().at(4).text.startsWith(
        u"Error, unable to start Windows Explorer to show the contents of your Favorite "
        u"Folder."));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainViewFrmSystemTest, TheMediaPlayerIsTheDesktopsOrTheUsersChoice)
{
    MainViewFrm &w = window();
    w.show();
    // A bare name without a folder; here the desktop's own player is started. The full path set
    // further down is started itself.
    MainModule::MPlayerEXE = QStringLiteral("MPlayer2.exe");
    installed({QStringLiteral("totem")});
    w.mnuMediaPlayer_Click();
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, QStringLiteral("/usr/bin/totem"));

    // None installed: the message, and the window stays (or comes back) in its normal state.
    installed({});
    MainModule::TopMostWindow = true;
    // Minimised beforehand, so the check below proves that the failing command brings the window
    // back and did not merely leave it alone.
    w.showMinimized();
    driver().answer(forms::vbOK);
    w.mnuMediaPlayer_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(u"Unable to start Media Player.\r\n\r\n"));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_FALSE(w.isMinimized());
    MainModule::TopMostWindow = false;

    const QString player = program(QStringLiteral("c/Tools/my player"));
    MainModule::MPlayerEXE = QStringLiteral("C:\\Tools\\my player");
    w.mnuMediaPlayer_Click();
    // The second start and not the third, because the attempt without a player started nothing.
    ASSERT_EQ(recorder.starts().size(), 2);
    EXPECT_EQ(recorder.last().program, player);
}

TEST_F(MainViewFrmSystemTest, WallpaperIsShownAsAnUnsavedImageAndClearedOnYes)
{
    MainViewFrm &w = window();
    // None set: both only say so.
    driver().answer(forms::vbOK);
    w.mnuLoadWallpaper_Click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Nothing to display, desktop wallpaper is currently not in use..."));
    driver().answer(forms::vbOK);
    w.mnuClearWallpaper_Click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Nothing to clear, desktop wallpaper is currently not in use..."));

    // The unusual size of 6 by 5 identifies the picture once it has been opened under another
    // name.
    const QString wallpaper = picture(QStringLiteral("paper.bmp"), 6, 5);
    QString path = wallpaper;
    ASSERT_TRUE(
        win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path, win::SPIF_UPDATEINIFILE));
    w.mnuLoadWallpaper_Click();
    const QString untitled = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    // The wallpaper is opened under an untitled name in the temporary folder, so saving or
    // changing the image does not touch the wallpaper's own file.
    EXPECT_EQ(MainModule::CurrentImageFile, untitled);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + untitled + u']');
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(6, 5));
    EXPECT_TRUE(QFileInfo::exists(platform::toHost(untitled)));

    // Again: the unsaved image is asked about first; No keeps it.
    driver().answer(forms::vbNo);
    // The untitled image counts as unsaved, so loading again has to ask before replacing it.
    w.mnuLoadWallpaper_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(u"The current file has not been saved."));

    driver().answer(forms::vbNo);
    // Clearing asks as well: after No the setting still names the file, after Yes it is empty.
    w.mnuClearWallpaper_Click();
    EXPECT_EQ(MainModule::GetDesktopWallpaper(), wallpaper);
    driver().answer(forms::vbYes);
    w.mnuClearWallpaper_Click();
    EXPECT_TRUE(MainModule::GetDesktopWallpaper().isEmpty());
    // The file itself stays.
    EXPECT_TRUE(QFileInfo::exists(platform::toHost(wallpaper)));
}

TEST_F(MainViewFrmSystemTest, GetWallpaperShowsTheDesktopsPictureWhereTheDesktopNamesOne)
{
    MainViewFrm &w = window();
    // The recorded picture is 6 by 5 and the desktop's 9 by 7, so the size alone tells which one
    // was opened.
    const QString recorded = picture(QStringLiteral("recorded.bmp"), 6, 5);
    QString path = recorded;
    ASSERT_TRUE(
        win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path, win::SPIF_UPDATEINIFILE));
    const QString shown = picture(QStringLiteral("desk.bmp"), 9, 7);
    const QString shownUri = QUrl::fromLocalFile(platform::toHost(shown)).toString();
    // What the desktop answers when asked for its picture, and the picture then opened.
    const struct
    {
        const char *what;
        desktop::GsettingsRun answer;
        QSize opened;
    } rows[] = {
        {"the desktop's picture", {true, 0, u'\'' + shownUri + QStringLiteral("'\n")}, {9, 7}},
        {"no GNOME settings", {}, {6, 5}},
        {"gsettings fails", {true, 1, QString()}, {6, 5}},
        {"not a file", {true, 0, QStringLiteral("'https://example.org/a.jpg'\n")}, {6, 5}},
        {"a missing file", {true, 0, QStringLiteral("'file:///nowhere/gone.jpg'\n")}, {6, 5}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        QList<QStringList> asked;
        // Captures the row and the list by reference, so it is valid only within this pass; the
        // next pass installs its own.
        desktop::setGsettings([&](const QStringList &arguments) {
            asked << arguments;
            return row.answer;
        });
        // Forgets the untitled image of the row before. Otherwise the command would ask about
        // saving it, and no answer is queued here.
        MainModule::CurrentImageFile.clear();
        w.mnuLoadWallpaper_Click();
        EXPECT_EQ(w.MainImage->Picture().size(), row.opened);
        // The outer list holds a single inner list of three words, so the comparison also fails if
        // the desktop is asked twice.
        const QList<QStringList> asking{{QStringLiteral("get"),
                                         QStringLiteral("org.gnome.desktop.background"),
                                         QStringLiteral("picture-uri")}};
        EXPECT_EQ(asked, asking);
    }
    // The last function refers to variables of the loop that are gone by now, so it is replaced
    // before anything else can call it.
    desktop::setGsettings([](const QStringList &) { return desktop::GsettingsRun(); });
}

TEST_F(MainViewFrmSystemTest, CompanionProgramsStartFromTheProgramFolder)
{
    MainViewFrm &w = window();
    w.show();
    const QString pagemint = program(QStringLiteral("c/Pictavo/Pagemint"));
    // With the window on top a successful start minimises it, which also sets up the failing start
    // below.
    MainModule::TopMostWindow = true;
    w.mnuRunThumbnailer_Click();
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, pagemint);
    EXPECT_TRUE(recorder.last().arguments.isEmpty());
    EXPECT_TRUE(w.isMinimized());

    // A missing program: the message names it, and the window comes back.
    driver().answer(forms::vbOK);
    // Here the failure comes from the missing file itself rather than from failWith().
    QFile::remove(pagemint);
    w.mnuRunThumbnailer_Click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to start the Pictavo Thumbnailer.\r\n\r\nC:\\Pictavo\\"
                             "Pagemint.EXE\r\n\r\nFile not found..."));
    EXPECT_FALSE(w.isMinimized());
    MainModule::TopMostWindow = false;

    // The readme goes to the desktop's text editor whole.
    plainTextEditor(QStringLiteral("text-editor %F"));
    const QString readme = makeFile(QStringLiteral("c/Pictavo/README.TXT"));
    w.mnuReadmeTxt_Click();
    EXPECT_EQ(recorder.last().program, QStringLiteral("text-editor"));
    // %F is the placeholder for files in a desktop entry's command line; the readme's path takes
    // its place as one argument.
    EXPECT_EQ(recorder.last().arguments, QStringList{readme});
}

TEST_F(MainViewFrmSystemTest, ExitToLauncherExitsEvenWhenTheLauncherIsMissing)
{
    MainViewFrm &w = window();
    w.show();
    driver().answer(forms::vbOK);
    w.mnuExitToLauncher_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        u"Unable to start Pictavo Launcher.\r\n\r\nFile not found"));
    // Looked up through Form rather than through w, since w refers to the very window that should
    // be gone.
    EXPECT_EQ(forms::Form<MainViewFrm>::find(), nullptr);
}

TEST_F(MainViewFrmSystemTest, HelpTopicsAndWebPagesOpen)
{
    // The help commands open local pages, so the files have to exist; each is named after its
    // topic number.
    for (const char *topic : {"1080", "220", "410", "10"})
        makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/") + QString::fromLatin1(topic) +
                     QStringLiteral(".html"),
                 "<html></html>");
    MainViewFrm &w = window();
    using Command = void (MainViewFrm::*)();
    const struct
    {
        Command command;
        // Just the end of the address is given, so the rows hold whatever folder or site comes
        // before it.
        const char *page;
    } rows[] = {
        {&MainViewFrm::mnuGettingStarted_Click, "/1080.html"},
        {&MainViewFrm::mnuHelpCreateShow_Click, "/220.html"},
        {&MainViewFrm::mnuFaq_Click, "/410.html"},
        {&MainViewFrm::mnuWebSite_Click, "/pictavo/"},
        {&MainViewFrm::mnuOnlineHelp_Click, "/pictavo/help.html"},
        {&MainViewFrm::mnuWebFaq_Click, "/pictavo/faq.html"},
        {&MainViewFrm::mnuMainWebSite_Click, "pictavo.example.org/"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.page);
        const qsizetype before = recorder.starts().size();
        (w.*row.command)();
        // At least one more start is required, not exactly one; the page is then looked for in the
        // first start the command made.
        ASSERT_GT(recorder.starts().size(), before);
        EXPECT_TRUE(
            recorder.starts().at(before).arguments.value(0).endsWith(QString::fromLatin1(row.page)))
            << recorder.starts().at(before).arguments.value(0).toStdString();
    }
    // While a command runs the version check does nothing; the web site still opens.
    forms::setMousePointer(forms::vbHourglass);
    const qsizetype before = recorder.starts().size();
    w.mnuCheckForUpgrade_Click();
    w.mnuWebLanguages_Click();
    EXPECT_EQ(recorder.starts().size(), before);
    w.mnuWebSite_Click();
    EXPECT_EQ(recorder.starts().size(), before + 1);
    forms::setMousePointer(forms::vbDefault);
    // No dialog came up in the whole test, so the commands that were skipped while busy were
    // skipped silently.
    EXPECT_TRUE(driver().shown().isEmpty());
}

// --- Editors and the zip program ----------------------------------------------------------------

TEST_F(MainViewFrmSystemTest, EditorsAndTheZipProgramGetTheImageAsOneArgument)
{
    const QString editor = program(QStringLiteral("c/Tools/paint"));
    const QString zip = program(QStringLiteral("c/Tools/zipper"));
    // Quotes and blanks within the name, so the path arrives intact only if it is handed over as a
    // separate argument.
    const QString image = makeFile(QStringLiteral("c/My Pictures/a \"b\" c.jpg"));
    const QString other = makeFile(QStringLiteral("c/My Pictures/d.png"));
    // Two blanks in a row, which would shrink to one or split the name if the files were joined
    // into one line and taken apart again.
    const QString blanks = makeFile(QStringLiteral("c/My Pictures/e  f.jpg"));
    MainModule::OpenWithProgram[3] = QStringLiteral("C:\\Tools\\paint");
    MainModule::ZipProgram = QStringLiteral("C:\\Tools\\zipper");
    MainViewFrm &w = window();

    // No image: the editor starts with nothing.
    w.mnuOpenEditor_Click(3);
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, editor);
    EXPECT_TRUE(recorder.last().arguments.isEmpty());

    MainModule::CurrentImageFile = QStringLiteral("C:\\My Pictures\\a \"b\" c.jpg");
    // The image is set as a Windows path, but the editor is expected to receive the host path.
    w.mnuOpenEditor_Click(3);
    EXPECT_EQ(recorder.last().arguments, QStringList{image});
    w.mnuZipCurImage_Click();
    EXPECT_EQ(recorder.last().program, zip);
    EXPECT_EQ(recorder.last().arguments, QStringList{image});
    // Starts the zip program bare, although an image is loaded.
    w.mnuZipStartProgram_Click();
    EXPECT_TRUE(recorder.last().arguments.isEmpty());
    w.mnuZipImgFolder_Click();
    // The folder's files, each whole (the program's folder searches list no name that Windows
    // could not hold, such as one with quotes).
    const QStringList folder = recorder.last().arguments;
    EXPECT_TRUE(folder.contains(other));
    EXPECT_TRUE(folder.contains(blanks));

    // Busy: the zip commands do nothing; the editors have no such test.
    forms::setMousePointer(forms::vbHourglass);
    // The three zip commands must leave this count unchanged; the editor then raises it by exactly
    // one.
    const qsizetype before = recorder.starts().size();
    w.mnuZipCurImage_Click();
    w.mnuZipImgFolder_Click();
    w.mnuZipStartProgram_Click();
    EXPECT_EQ(recorder.starts().size(), before);
    w.mnuOpenEditor_Click(3);
    EXPECT_EQ(recorder.starts().size(), before + 1);
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(MainViewFrmSystemTest, FailedEditorAndZipStartsSaySo)
{
    // Neither program exists on disk, so both starts fail without any help from the recorder.
    MainModule::OpenWithProgram[1] = QStringLiteral("C:\\Tools\\gone");
    MainModule::ZipProgram = QStringLiteral("C:\\Tools\\gone zip");
    MainViewFrm &w = window();
    w.show();
    driver().answer(forms::vbOK);
    w.mnuOpenEditor_Click(1);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to start the selected editor:\r\n\r\nC:\\Tools\\gone\r\n\r\n"
                             "File not found..."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);

    // Maximised first, because a failed zip start is expected to leave the window in its normal
    // state, neither maximised nor minimised.
    w.showMaximized();
    driver().answer(forms::vbOK);
    w.mnuZipStartProgram_Click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        u"Unable to start your zip program, you may need to select another application."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_FALSE(w.isMaximized());
    EXPECT_FALSE(w.isMinimized());
    // Neither failed attempt is listed as a start.
    EXPECT_TRUE(recorder.starts().isEmpty());
}
