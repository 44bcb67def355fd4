#include "MainWindowTest.h"
#include "frmTip.h"

#include "FileListBox.h"
#include "OpenFrm.h"
#include "frmFileBrowser.h"

#include "Application.h"
#include "CommonDialog.h"
#include "Drives.h"
#include "FakeWindowManager.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleCommandStates.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleStartup.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "NoPermissionOverride.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeFiles.h"
#include "SoundDevices.h"
#include "StatusBar.h"
#include "Timer.h"
#include "Toolbar.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "WindowPlace.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <csignal>
#include <functional>
#include <map>

#include <sys/stat.h>

using MainModuleStartup::Outcome;

namespace {

const QString InvalidCommandEnd = QStringLiteral(") was passed at the command prompt...");
const QString HelpMessage =
    QStringLiteral("Start the program normally (don't pass command line parameters) and press "
                   "the F1 key to view help on this product...");

// The texts of the message boxes shown, in order.
QStringList messages(const forms::DialogDriver &driver)
{
    QStringList texts;
    for (const forms::ShownWindow &shown : driver.shown()) {
        if (shown.kind == forms::ShownWindow::MessageBox)
            texts << shown.text;
    }
    return texts;
}

// Counts the Click events of the window's start-action items.
class ItemClicks
{
public:
    explicit ItemClicks(MainViewFrm &window)
    {
        watch(window.mnuAbout, QStringLiteral("About"));
        watch(window.mnuSlideShow, QStringLiteral("SlideShow"));
        watch(window.mnuThumbnailBrowse, QStringLiteral("Thumbnails"));
        watch(window.mnuTipOfDay, QStringLiteral("TipOfDay"));
    }

    QStringList clicked;

private:
    void watch(forms::MenuItem *item, const QString &name)
    {
        QObject::connect(item, &forms::MenuItem::Click, item, [this, name] { clicked << name; });
    }
};

} // namespace

class MainViewFrmLifeCycleTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        platform::sounddevices::setWaveOutputPresent(true);
        platform::process::setTickSource([] { return win::DWORD(5000); });
        // A program that has run here before, from this folder: no registry notice.
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("EXEPath"), MainModule::AppPath);
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("ProgramRun"), QStringLiteral("1"));
    }

    void TearDown() override
    {
        platform::process::setTickSource({});
        platform::process::setArguments(QStringList());
        platform::sounddevices::setWaveOutputPresent(std::nullopt);
        MainWindowTest::TearDown();
    }

    // A start of the program with these arguments, as the desktop hands them over.
    Outcome start(const QStringList &arguments)
    {
        platform::process::setArguments(arguments);
        return MainModuleStartup::Main();
    }

    // The next start is a fresh process.
    void endProcess()
    {
        forms::unloadAll();
        MainModuleStartup::reset();
        MainModule::resetSettings();
        MainModule::resetStartupState();
        ModuleSlides::reset();
        MainModule::CurrentImageFile.clear();
        rt::ChDrive(QStringLiteral("C"));
        rt::ChDir(QStringLiteral("C:\\"));
        QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));
    }

    // The window loaded with the command line as start-up leaves it.
    MainViewFrm &load(const QString &commandLine = QString())
    {
        MainModule::CommandLine = commandLine;
        return window();
    }

    // The first activation and the start timer, as the shown window gets them.
    static void activateAndStart(MainViewFrm &w)
    {
        w.Form_Activate();
        w.TimerStart->fire();
    }
};

TEST_F(MainViewFrmLifeCycleTest, CommandWordsSetTheStartActionOrEndTheProgram)
{
    struct Case
    {
        QStringList arguments;
        Outcome outcome;
        int action;
        QString thumbnailFolder;
        QString message; // the one message shown, "" for none
    };
    const QString invalidTxt =
        QStringLiteral("An invalid command (C:\\Pics\\notes.txt") + InvalidCommandEnd;
    const QList<Case> cases = {
        {{"?"}, Outcome::Ended, 0, "", HelpMessage},
        {{"h"}, Outcome::Ended, 0, "", HelpMessage},
        {{"/HELP"}, Outcome::Ended, 0, "", HelpMessage},
        {{"about"}, Outcome::MainWindow, MainViewFrm::StartAbout, "", ""},
        {{"A"}, Outcome::MainWindow, MainViewFrm::StartAbout, "", ""},
        {{"slide", "show"}, Outcome::MainWindow, MainViewFrm::StartSlideShowEditor, "", ""},
        {{"Slides"}, Outcome::MainWindow, MainViewFrm::StartSlideShowEditor, "", ""},
        {{"s"}, Outcome::MainWindow, MainViewFrm::StartSlideShowEditor, "", ""},
        {{"SLIDESHOW"},
         Outcome::MainWindow,
         0,
         "",
         QStringLiteral("An invalid command (SLIDESHOW") + InvalidCommandEnd},
        {{"OPEN"}, Outcome::MainWindow, MainViewFrm::StartOpenImage, "", ""},
        {{"o"}, Outcome::MainWindow, MainViewFrm::StartOpenImage, "", ""},
        {{"THUMBNAILS"}, Outcome::MainWindow, MainViewFrm::StartThumbnails, "S", ""},
        {{"thumbnail", "C:\\Pics\\"},
         Outcome::MainWindow,
         MainViewFrm::StartThumbnails,
         "C:\\Pics\\",
         ""},
        {{"LANGUAGEfr"}, Outcome::MainWindow, MainViewFrm::StartLanguage, "", ""},
        {{"C:\\Pics\\notes.txt"}, Outcome::MainWindow, 0, "", invalidTxt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        forms::DialogDriver caseDriver;
        if (!c.message.isEmpty())
            caseDriver.answer(forms::vbOK);

        EXPECT_EQ(start(c.arguments), c.outcome);

        EXPECT_EQ(messages(caseDriver),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(caseDriver.problems().isEmpty())
            << caseDriver.problems().join(u'\n').toStdString();
        // The help words end the program before the window is ever shown.
        EXPECT_EQ(forms::isLoaded(QStringLiteral("MainViewFrm")), c.outcome == Outcome::MainWindow);
        if (auto *w = forms::Form<MainViewFrm>::find()) {
            EXPECT_EQ(w->StartAction, c.action);
            EXPECT_EQ(MainModule::ThumbnailCmdFolder, c.thumbnailFolder);
            EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
        }
        endProcess();
    }
}

TEST_F(MainViewFrmLifeCycleTest, AnImageOnTheCommandLineIsShownWhateverFormItArrivesIn)
{
    const QString beach = picture(QStringLiteral("beach.jpg"), 6, 5);
    makeFile(QStringLiteral("c/My Trip/x"));
    QFile::copy(hostC() + QStringLiteral("/Pictures/beach.jpg"),
                hostC() + QStringLiteral("/My Trip/sea view.JPEG"));
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString shown;
    };
    const QList<Case> cases = {
        // A file manager's Open With hands over the host path.
        {"host path", {hostC() + QStringLiteral("/Pictures/beach.jpg")}, beach},
        {"host path with a blank",
         {hostC() + QStringLiteral("/My Trip/sea view.JPEG")},
         QStringLiteral("C:\\My Trip\\sea view.JPEG")},
        {"Windows path", {QStringLiteral("C:\\Pictures\\beach.jpg")}, beach},
        {"LOADTIME and a quoted path",
         {QStringLiteral("LOADTIME"), QStringLiteral("\"C:\\Pictures\\beach.jpg\"")},
         beach},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 decodes = platform::pictures::decodeCount();
        ASSERT_EQ(start(c.arguments), Outcome::MainWindow);
        MainViewFrm &w = window();
        // A full path is decoded while the program starts; the window shows that picture and
        // does not decode it again.
        EXPECT_EQ(platform::pictures::decodeCount() - decodes, 1u);
        EXPECT_EQ(MainModule::CurrentImageFile, c.shown);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + c.shown + QStringLiteral("]"));
        EXPECT_EQ(panel(2), ModuleIO::GetFileNamePart(c.shown));
        EXPECT_EQ(panel(4), QStringLiteral("6x5 pixels"));
        EXPECT_EQ(w.MainImage->Picture().size(), QSize(6, 5));
        EXPECT_EQ(MainModule::RecentFiles[1], c.shown);
        EXPECT_EQ(w.StartAction, MainViewFrm::StartNothing);
        EXPECT_TRUE(w.mnuFullScreen->isEnabled());
        // A picture that is no GIF cannot be animated.
        EXPECT_FALSE(w.mnuAnimatedGIF->isEnabled());
        EXPECT_EQ(rt::CurDir() + u'\\', c.shown.left(c.shown.lastIndexOf(u'\\') + 1));
        endProcess();
    }
}

// A picture the user names gets a message naming it when it cannot be opened, whatever form its
// path takes; the remembered one fails silently. Either way the dialogs and the pane
// then start where the user's pictures are: the named picture's folder, else the remembered
// one's, else C:\, never the program folder that start-up left current.
TEST_F(MainViewFrmLifeCycleTest, AStartPictureThatCannotBeOpenedIsReportedOnlyWhenNamed)
{
    picture(QStringLiteral("small/photo01.jpg"), 6, 5);
    makeFile(QStringLiteral("c/Pictures/broken.gif"), "not a picture");
    makeFile(QStringLiteral("c/Photos/x"));
    const auto cannotOpen = [](const char *path) {
        return QStringLiteral("Unable to open the selected file:\r\n\r\n") +
               QString::fromLatin1(path) + QStringLiteral("\r\n\r\n");
    };
    const auto notFound = [&cannotOpen](const char *path) {
        return cannotOpen(path) + rt::errorText(rt::errFileNotFound) + QStringLiteral("...");
    };
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString remembered; // LastOpenedFile, shown when nothing is named
        QString shown;
        QString message; // its beginning; "" for none
        QString folder;  // the current folder afterwards
    };
    const QList<Case> cases = {
        // Typed in a shell standing in C:\Pictures.
        {"relative",
         {"small/photo01.jpg"},
         "",
         "C:\\Pictures\\small\\photo01.jpg",
         "",
         "C:\\Pictures\\small"},
        {"relative, missing",
         {"missing.jpg"},
         "",
         "",
         notFound("C:\\Pictures\\missing.jpg"),
         "C:\\Pictures"},
        {"host path, missing",
         {hostC() + QStringLiteral("/Pictures/gone.jpg")},
         "",
         "",
         notFound("C:\\Pictures\\gone.jpg"),
         "C:\\Pictures"},
        {"corrupt",
         {"C:\\Pictures\\broken.gif"},
         "",
         "",
         cannotOpen("C:\\Pictures\\broken.gif"),
         "C:\\Pictures"},
        {"in a missing folder, a remembered one",
         {"C:\\Gone\\a.jpg"},
         "C:\\Photos\\b.jpg",
         "",
         cannotOpen("C:\\Gone\\a.jpg"),
         "C:\\Photos"},
        {"in a missing folder",
         {"C:\\Gone\\a.jpg"},
         "",
         "",
         cannotOpen("C:\\Gone\\a.jpg"),
         "C:\\"},
        {"remembered, missing", {}, "C:\\Photos\\b.jpg", "", "", "C:\\Photos"},
    };
    const QString shellFolder = QDir::currentPath();
    const auto back = qScopeGuard([&shellFolder] { QDir::setCurrent(shellFolder); });
    QDir::setCurrent(hostC() + QStringLiteral("/Pictures"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainModule::DisplayLastOpened = true;
        MainModule::CurrentImageFile = c.remembered;
        // Start-up leaves the program folder current.
        rt::ChDir(QStringLiteral("C:\\Pictavo"));
        forms::DialogDriver caseDriver;
        if (!c.message.isEmpty())
            caseDriver.answer(forms::vbOK);

        platform::process::setArguments(c.arguments);
        MainModule::CommandLine = rt::Command();
        MainViewFrm &w = window();

        const QStringList shown = messages(caseDriver);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
        }
        EXPECT_TRUE(caseDriver.problems().isEmpty());
        EXPECT_EQ(MainModule::CurrentImageFile, c.shown);
        EXPECT_EQ(w.mnuFullScreen->isEnabled(), !c.shown.isEmpty());
        EXPECT_EQ(rt::CurDir(), c.folder);
        endProcess();
    }
}

// A named picture the user may not read is an access error, whether the file itself or its
// folder is closed to them, never "File not found". The superuser reads anything: the test drops
// that override, and is skipped where it cannot.
TEST_F(MainViewFrmLifeCycleTest, AStartPictureTheUserMayNotReadIsAnAccessError)
{
    picture(QStringLiteral("Closed/a.bmp"));
    picture(QStringLiteral("locked.bmp"));
    const QByteArray closed = QFile::encodeName(hostC() + QStringLiteral("/Pictures/Closed"));
    const QByteArray locked = QFile::encodeName(hostC() + QStringLiteral("/Pictures/locked.bmp"));
    const auto reopen = qScopeGuard([&] {
        ::chmod(closed.constData(), 0755);
        ::chmod(locked.constData(), 0644);
    });
    ASSERT_EQ(::chmod(closed.constData(), 0), 0);
    ASSERT_EQ(::chmod(locked.constData(), 0), 0);
    NoPermissionOverride noOverride;
    if (!noOverride.active())
        GTEST_SKIP() << "the superuser's permission override cannot be dropped here";

    for (const QString &path : {QStringLiteral("C:\\Pictures\\Closed\\a.bmp"),
                                QStringLiteral("C:\\Pictures\\locked.bmp")}) {
        SCOPED_TRACE(path.toStdString());
        forms::DialogDriver caseDriver;
        caseDriver.answer(forms::vbOK);
        platform::process::setArguments({path});
        MainModule::CommandLine = rt::Command();
        window();

        EXPECT_EQ(messages(caseDriver),
                  QStringList{QStringLiteral("Unable to open the selected file:\r\n\r\n") + path +
                              QStringLiteral("\r\n\r\n") + rt::errorText(rt::errPathFileAccess) +
                              QStringLiteral("...")});
        EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
        endProcess();
    }
}

TEST_F(MainViewFrmLifeCycleTest, AStartImageOnAFloppyIsCheckedFirst)
{
    struct Case
    {
        const char *name;
        QString line;
        bool diskHasFiles;
        int answer; // 0: no question
        QString message;
        Outcome outcome;
        QString shown;
        bool openMessage = false; // the picture cannot be opened: the message naming it
    };
    const QString prompt = QStringLiteral(
        "Insert the disk that contains the file:\r\n\r\nPics\\a.jpg\r\n\r\n...into Floppy Drive "
        "A:\\\r\n\r\nPress the \"OK\" button to continue.");
    const QList<Case> cases = {
        {"seven characters", "a:\\.jpg", true, forms::vbOK,
         QStringLiteral("a:\\.jpg is not a valid filename..."), Outcome::Ended, ""},
        {"no disk, Cancel", "a:\\Pics\\a.jpg", false, forms::vbCancel, prompt, Outcome::Ended, ""},
        {"no disk, OK", "a:\\Pics\\a.jpg", false, forms::vbOK, prompt, Outcome::MainWindow, "",
         true},
        // The recent list spells the drive in upper case; the image stays the current one.
        {"disk with files, lower-case drive", "a:\\Pics\\a.jpg", true, 0, "", Outcome::MainWindow,
         "A:\\Pics\\a.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(hostA()).removeRecursively();
        QDir().mkpath(hostA());
        if (c.diskHasFiles) {
            picture(QStringLiteral("a.jpg"));
            QDir().mkpath(hostA() + QStringLiteral("/Pics"));
            QFile::copy(hostC() + QStringLiteral("/Pictures/a.jpg"),
                        hostA() + QStringLiteral("/Pics/a.jpg"));
            // The drive shows files when its root holds one.
            makeFile(QStringLiteral("a/readme.txt"));
        }
        forms::DialogDriver caseDriver;
        if (c.answer != 0)
            caseDriver.answer(c.answer);
        if (c.openMessage)
            caseDriver.answer(forms::vbOK);

        EXPECT_EQ(start({c.line}), c.outcome);

        QStringList shown = messages(caseDriver);
        if (c.openMessage && !shown.isEmpty()) {
            EXPECT_TRUE(shown.takeLast().startsWith(
                QStringLiteral("Unable to open the selected file:\r\n\r\n") + c.line))
                << c.line.toStdString();
        }
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(caseDriver.problems().isEmpty())
            << caseDriver.problems().join(u'\n').toStdString();
        EXPECT_EQ(forms::isLoaded(QStringLiteral("MainViewFrm")), c.outcome == Outcome::MainWindow);
        if (c.outcome == Outcome::MainWindow) {
            EXPECT_EQ(MainModule::CurrentImageFile, c.shown);
        }
        endProcess();
    }
}

// A word on the command line keeps the remembered image from being shown; the window then has
// no current image, rather than one that names a file it does not show.
TEST_F(MainViewFrmLifeCycleTest, TheRememberedImageIsTheCurrentImageOnlyWhenItIsShown)
{
    const QString remembered = picture(QStringLiteral("last.bmp"), 5, 4);
    struct Case
    {
        QString commandLine;
        bool displayLastOpened;
        QString current;
    };
    const QList<Case> cases = {
        {"", true, remembered}, {"", false, ""},       {"ABOUT", true, ""},
        {"ABOUT", false, ""},   {"rubbish", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString() + (c.displayLastOpened ? " on" : " off"));
        rt::ChDir(QStringLiteral("C:\\"));
        MainModule::DisplayLastOpened = c.displayLastOpened;
        MainModule::CurrentImageFile = remembered;
        if (c.commandLine == u"rubbish")
            driver().answer(forms::vbOK);

        MainViewFrm &w = load(c.commandLine);

        EXPECT_EQ(MainModule::CurrentImageFile, c.current);
        EXPECT_EQ(w.mnuFullScreen->isEnabled(), !c.current.isEmpty());
        EXPECT_EQ(panel(4),
                  c.current.isEmpty() ? QStringLiteral("(No File)") : QStringLiteral("5x4 pixels"));
        // The remembered image's folder becomes the current folder all the same.
        EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
        forms::unloadAll();
    }
}

TEST_F(MainViewFrmLifeCycleTest, TheWindowTakesItsRememberedPlaceOnlyWhenItFitsTheScreen)
{
    const int screenWidth = forms::Screen::Width();
    const int screenHeight = forms::Screen::Height();
    ASSERT_GE(screenWidth, 7000);
    ASSERT_GE(screenHeight, 6000);
    const QRect standard(0, 0, 9510, 7110);
    struct Case
    {
        const char *name;
        bool save;
        QRect stored;
        QRect expected; // null: the standard place, as far as the screen lets it be
    };
    const QList<Case> cases = {
        {"valid", true, {150, 300, 6000, 4950}, {150, 300, 6000, 4950}},
        {"not saved", false, {150, 300, 6000, 4950}, {}},
        {"4564 wide", true, {150, 300, 4564, 4950}, {}},
        {"4644 high", true, {150, 300, 6000, 4644}, {}},
        {"past the right edge", true, {screenWidth - 5985, 0, 6000, 4950}, {}},
        {"past the bottom edge", true, {0, screenHeight - 4935, 6000, 4950}, {}},
        {"negative left", true, {-15, 0, 6000, 4950}, {}},
        {"touching both edges",
         true,
         {screenWidth - 6000, screenHeight - 4950, 6000, 4950},
         {screenWidth - 6000, screenHeight - 4950, 6000, 4950}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainModule::SaveWindowSize = c.save;
        MainModule::MainPosX = c.stored.x();
        MainModule::MainPosY = c.stored.y();
        MainModule::MainSizeX = c.stored.width();
        MainModule::MainSizeY = c.stored.height();

        const MainViewFrm &w = load();

        const QRect placed = forms::twipsGeometry(w);
        if (c.expected.isNull()) {
            EXPECT_EQ(placed.topLeft(), standard.topLeft());
            // The offscreen screen may be smaller than the standard size; Qt keeps the window
            // on it, so only the intent is checked there.
            if (screenWidth >= standard.width() && screenHeight >= standard.height()) {
                EXPECT_EQ(placed.size(), standard.size());
            }
        } else {
            EXPECT_EQ(placed, c.expected);
        }
        EXPECT_FALSE(w.windowState().testFlag(Qt::WindowMaximized));
        forms::unloadAll();
    }

    MainModule::WindowMaximized = true;
    EXPECT_TRUE(load().windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(MainViewFrmLifeCycleTest, TheBackgroundTextureReportsOnlyAFileThatFails)
{
    picture(QStringLiteral("tile.bmp"), 3, 3);
    makeFile(QStringLiteral("c/Pictures/broken.bmp"), "not a picture");
    const QString advice =
        QStringLiteral("\r\n\r\nEdit the \"Appearance\" settings found in \"Preferences\" to "
                       "remove this message...");
    struct Case
    {
        QString value; // as the settings keep it: in upper case
        QString message;
    };
    const QList<Case> cases = {
        {"", ""},
        {"(NONE)", ""},
        {"(none)", ""},
        {"C:\\PICTURES\\TILE.BMP", ""},
        {"C:\\PICTURES\\GONE.BMP",
         QStringLiteral("Could not find the background texture specified for the Main Viewing "
                        "Window.\r\n\r\nC:\\PICTURES\\GONE.BMP") +
             advice},
        {"C:\\PICTURES\\BROKEN.BMP",
         QStringLiteral("Unable to load the background texture specified for the Main Viewing "
                        "Window.\r\n\r\nC:\\PICTURES\\BROKEN.BMP") +
             advice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        forms::DialogDriver caseDriver;
        if (!c.message.isEmpty())
            caseDriver.answer(forms::vbOK);
        MainModule::MainViewBackground = c.value;

        load();

        EXPECT_EQ(messages(caseDriver),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(caseDriver.problems().isEmpty())
            << caseDriver.problems().join(u'\n').toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(caseDriver.shown().at(0).icon, forms::vbExclamation);
        }
        forms::unloadAll();
    }
}

TEST_F(MainViewFrmLifeCycleTest, LoadingSetsTheBarsMenusAndListsByTheOptions)
{
    MainModule::ShowFileBrowser = true;
    MainModule::ShowMainToolbar = false;
    MainModule::ShowQuickToolbar = false;
    MainModule::ShowStatusBar = false;
    MainModule::LastQuickAction = 4;
    MainModule::KeepRecent = false;
    MainModule::RecentFiles[3] = QStringLiteral("C:\\Pictures\\old.bmp");
    MainModule::MoreRecentFiles[0] = QStringLiteral("C:\\Pictures\\older.bmp");
    MainModule::BackgroundColor = 3;
    MainModule::TopMostWindow = true;

    MainViewFrm &w = load();

    EXPECT_FALSE(w.mnuSelectLanguage->isVisible());
    EXPECT_FALSE(w.mnuOptionsLine4->isVisible());
    EXPECT_FALSE(w.mnuWebLanguages->isVisible());
    EXPECT_EQ(w.mnuFileBrowser->text(), QStringLiteral("Hide File &Browser          F10"));
    EXPECT_EQ(w.Toolbar2->button("tBrowser").toolTipText(),
              QStringLiteral("Hide File Browser  (F10)"));
    EXPECT_TRUE(w.mnuRefreshFBrowser->isEnabled());
    EXPECT_TRUE(w.Toolbar1->isHidden());
    EXPECT_TRUE(w.Toolbar2->isHidden());
    EXPECT_FALSE(w.StatusBar1->isEnabled());
    EXPECT_EQ(w.StatusBar1->height(), 2);
    EXPECT_EQ(w.ComboFAction->count(), 8);
    EXPECT_EQ(w.ComboFAction->itemText(7), QStringLiteral("<Define>"));
    EXPECT_EQ(w.ComboFAction->currentText(), QStringLiteral("Move"));
    EXPECT_TRUE(MainModule::RecentFiles[3].isEmpty());
    EXPECT_TRUE(MainModule::MoreRecentFiles[0].isEmpty());
    EXPECT_EQ(w.picFrame->BackColor(), 0x400000);
    EXPECT_EQ(w.CommonDialog1->HelpFile(), QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
    EXPECT_TRUE(w.mnuTopmost->checked());
    EXPECT_TRUE(w.topmost());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo"));
    EXPECT_EQ(w.StatusBar1->panel(2).toolTipText(), QStringLiteral("Pictavo"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    forms::unloadAll();

    MainModule::ShowFileBrowser = false;
    MainModule::TopMostWindow = false;
    MainViewFrm &plain = load();
    EXPECT_FALSE(plain.mnuRefreshFBrowser->isEnabled());
    EXPECT_FALSE(plain.mnuResizeFBrowser->isEnabled());
    EXPECT_FALSE(plain.mnuTopmost->checked());
    EXPECT_FALSE(plain.topmost());
}

TEST_F(MainViewFrmLifeCycleTest, EditorAndZipItemsNameOnlyProgramsThatCanStart)
{
    makeFile(QStringLiteral("c/Tools/PAINT.EXE"));
    makeFile(QStringLiteral("c/Tools/notes.txt"));
    makeFile(QStringLiteral("c/Tools/saver.scr"));
    const QString paint = QStringLiteral("C:\\Tools\\PAINT.EXE");
    MainModule::OpenWithProgram = {
        "", paint, paint, "C:\\Tools\\gone.exe", "C:\\Tools\\notes.txt", "Tools\\PAINT.EXE"};
    MainModule::OpenWithName = {"", "My Paint", "", "Gone", "Notes", "Relative"};
    MainModule::ZipProgram = QStringLiteral("C:\\Tools\\saver.scr");

    MainViewFrm &w = load();

    EXPECT_TRUE(w.mnuOpenEditor[1]->isEnabled());
    EXPECT_EQ(w.mnuOpenEditor[1]->text(), QStringLiteral("1 - My Paint"));
    EXPECT_EQ(w.mnuOpenEditor[2]->text(), QStringLiteral("2 - PAINT.EXE"));
    for (std::size_t n : {3, 4, 5})
        EXPECT_FALSE(w.mnuOpenEditor[n]->isEnabled()) << n;
    for (forms::MenuItem *item :
         {w.mnuZipStartProgram, w.mnuZipCurImage, w.mnuZipImgFolder, w.mnuZipFolder})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    forms::unloadAll();

    MainModule::ZipProgram = paint;
    MainModule::ZipName = QStringLiteral("Packer");
    MainViewFrm &zip = load();
    EXPECT_TRUE(zip.mnuZipStartProgram->isEnabled());
    EXPECT_EQ(zip.mnuZipStartProgram->text(), QStringLiteral("Open Packer"));
    EXPECT_TRUE(zip.mnuZipFolder->isEnabled());
}

TEST_F(MainViewFrmLifeCycleTest, OfferedDisplaySettingsMinimiseTheWindowAndSkipTheStartTimer)
{
    MainModule::OfferDisplaySettings = true;
    MainModule::FirstRun = true;
    MainViewFrm &w = load(QStringLiteral("OPEN"));
    forms::Form<WaitFrm>::get();
    bool minimisedDuringMessage = false;
    // No control panel stands for the display settings here, so their start fails.
    driver().work<forms::MessageBoxDialog>([&](forms::MessageBoxDialog &box) {
        minimisedDuringMessage = w.windowState().testFlag(Qt::WindowMinimized);
        box.button(forms::vbOK)->click();
    });

    w.Form_Activate();

    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitFrm")));
    EXPECT_EQ(messages(driver()),
              QStringList{QStringLiteral("An error occurred while trying to open the display "
                                         "properties dialog...")});
    EXPECT_TRUE(minimisedDuringMessage);
    EXPECT_FALSE(w.windowState().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(MainModule::ApiResult, 0);
    EXPECT_FALSE(w.TimerStart->isEnabled());
    EXPECT_TRUE(w.activated());
}

// The file pane lists the picture's folder, which may hold many thousands of files: that waits
// until the window has been on the screen with its picture.
TEST_F(MainViewFrmLifeCycleTest, TheStartTimerWaitsUntilTheWindowIsOnTheScreen)
{
    // The tick's duties stay out of the way: no pane, no start dialog.
    MainModule::ShowFileBrowser = false;
    MainModule::StartupDialog = 0;
    MainModule::FirstRun = false;
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    MainViewFrm &w = load();
    bool exposedAtTick = false;
    int ticks = 0;
    QObject::connect(w.TimerStart, &forms::Timer::Tick, &w, [&] {
        exposedAtTick = w.windowHandle() && w.windowHandle()->isExposed();
        ++ticks;
    });

    // Shown, and activated, before the window system has put the window on the screen.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    w.Form_Activate();
    EXPECT_FALSE(w.TimerStart->isEnabled());

    // The window system shows it.
    w.hide();
    w.setAttribute(Qt::WA_DontShowOnScreen, false);
    w.show();
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }));
    EXPECT_TRUE(exposedAtTick);
    EXPECT_EQ(ticks, 1);
}

namespace {

// Sees a widget's paint events while it lives; `onPaint` says whether to hold the paint back.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget &widget, std::function<bool()> onPaint) : m_onPaint(std::move(onPaint))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::Paint && m_onPaint();
    }

private:
    std::function<bool()> m_onPaint;
};

} // namespace

// With a start picture, the window on the screen is not enough: the start timer waits until the
// picture itself has been painted there.
TEST_F(MainViewFrmLifeCycleTest, TheStartTimerWaitsForTheStartPictureToBePainted)
{
    MainModule::ShowFileBrowser = false;
    MainViewFrm &w = load(picture(QStringLiteral("start.bmp"), 60, 40));
    int ticks = 0;
    bool paintedAtTick = false;
    bool painted = false;
    QObject::connect(w.TimerStart, &forms::Timer::Tick, &w, [&] {
        paintedAtTick = painted;
        ++ticks;
    });
    w.show();
    // The picture paints later than the window's exposure.
    auto heldBack = std::make_unique<PaintWatch>(*w.MainImage, [] { return true; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.activated(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(w.TimerStart->isEnabled());

    heldBack.reset();
    const PaintWatch watch(*w.MainImage, [&painted] {
        painted = true;
        return false;
    });
    w.MainImage->update();
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }));
    EXPECT_TRUE(paintedAtTick);
    EXPECT_EQ(ticks, 1);
}

TEST_F(MainViewFrmLifeCycleTest, TheStartTimerRunsOneStartAction)
{
    struct Case
    {
        const char *name;
        QString commandLine;
        QString editShow;
        int startupDialog;
        bool firstRun;
        QStringList clicked;
        int notices; // messages of the commands run
        QString modal;
    };
    const QList<Case> cases = {
        {"nothing", "", "", 0, false, {}, 0, ""},
        // The About box greets a first run.
        {"first run", "", "", 0, true, {"About"}, 0, "frmAbout"},
        {"preference: editor", "", "", 2, false, {"SlideShow"}, 0, ""},
        {"preference: About", "", "", 1, false, {"About"}, 0, "frmAbout"},
        {"ABOUT", "ABOUT", "", 0, false, {"About"}, 0, "frmAbout"},
        {"SHOW on a first run", "SHOW", "", 0, true, {"SlideShow"}, 0, ""},
        // The thumbnail browser starts with its folder dialog (closed here).
        {"THUMBNAIL", "THUMBNAIL", "", 0, false, {}, 0, "frmThumbFolder"},
        {"/EDIT with a preference", "", "C:\\Shows\\demo.pxs", 4, true, {"SlideShow"}, 1, ""},
        {"LANGUAGE", "LANGUAGE", "", 1, true, {}, 0, "frmLanguage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainModule::StartupDialog = qint16(c.startupDialog);
        MainModule::FirstRun = c.firstRun;
        MainModule::EditShowFile = c.editShow;
        forms::DialogDriver caseDriver;
        for (int n = 0; n < c.notices; ++n)
            caseDriver.answer(forms::vbOK);
        if (!c.modal.isEmpty())
            caseDriver.closeWindow();
        MainViewFrm &w = load(c.commandLine);
        ItemClicks clicks(w);

        activateAndStart(w);

        EXPECT_EQ(clicks.clicked, c.clicked);
        EXPECT_EQ(messages(caseDriver).size(), c.notices);
        // The editor opens a missing /EDIT show with the show reader's own message.
        for (const QString &text : messages(caseDriver))
            EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to open Slide Show file.")))
                << text.toStdString();
        QStringList modal;
        for (const forms::ShownWindow &shown : caseDriver.shown()) {
            if (shown.kind == forms::ShownWindow::Window)
                modal << shown.name;
        }
        EXPECT_EQ(modal, c.modal.isEmpty() ? QStringList() : QStringList{c.modal});
        EXPECT_TRUE(caseDriver.problems().isEmpty())
            << caseDriver.problems().join(u'\n').toStdString();
        EXPECT_FALSE(w.TimerStart->isEnabled());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        forms::unloadAll();
    }
}

TEST_F(MainViewFrmLifeCycleTest, TheTipOfTheDayGreetsEachStartUnlessTurnedOff)
{
    makeFile(QStringLiteral("c/Pictavo/TIPOFDAY.DAT"), "A tip.\r\n");
    const QList<std::pair<std::optional<QString>, bool>> cases = {
        {std::nullopt, true}, {QStringLiteral("1"), true}, {QStringLiteral("0"), false}};
    for (const auto &[value, shown] : cases) {
        SCOPED_TRACE(value.value_or(QStringLiteral("(missing)")).toStdString());
        if (value)
            rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                            QStringLiteral("Show Tips at Startup"), *value);
        else
            rt::DeleteSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                              QStringLiteral("Show Tips at Startup"));
        forms::DialogDriver caseDriver;
        QString tip;
        if (shown)
            caseDriver.work<frmTip>([&tip](frmTip &dialog) {
                tip = dialog.lblTipText->text();
                dialog.CmdOK->click();
            });
        MainViewFrm &w = load();
        ItemClicks clicks(w);
        activateAndStart(w);
        EXPECT_EQ(clicks.clicked, shown ? QStringList{"TipOfDay"} : QStringList());
        EXPECT_EQ(tip, shown ? QStringLiteral("A tip.") : QString());
        EXPECT_TRUE(caseDriver.problems().isEmpty())
            << caseDriver.problems().join(u'\n').toStdString();
        forms::unloadAll();
    }
}

TEST_F(MainViewFrmLifeCycleTest, OnAFirstRunTheOpenWordOpensTheOpenDialogAndNoAboutBox)
{
    const QString file = picture(QStringLiteral("chosen.bmp"), 7, 2);
    MainModule::FirstRun = true;
    MainViewFrm &w = load(QStringLiteral("OPEN"));
    ItemClicks clicks(w);
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    driver().work<OpenFrm>([](OpenFrm &dialog) {
        EXPECT_EQ(dialog.File1->fileName(), QStringLiteral("chosen.bmp"));
        dialog.CmdOpen->click();
    });

    activateAndStart(w);

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].name, QStringLiteral("OpenFrm"));
    EXPECT_EQ(MainModule::CurrentImageFile, file);
    EXPECT_TRUE(clicks.clicked.isEmpty());
}

TEST_F(MainViewFrmLifeCycleTest, TheStartTimerSetsTheBrowserPaneMeasuresAndReportsTheLoadTime)
{
    MainModule::FileBrowserWidth = -1;
    MainModule::FileBrowserBar = 1234;
    MainModule::LoadStartTick = 5000; // the tick count now: no time has passed
    MainViewFrm &w = load();
    driver().answer(forms::vbOK);

    activateAndStart(w);

    EXPECT_EQ(messages(driver()), QStringList{QStringLiteral("Load Time:  milliseconds...")});
    EXPECT_EQ(MainModule::FileBrowserWidth, 2550);
    EXPECT_EQ(MainModule::FileBrowserBar, forms::twipsGeometry(w).height() / 2);
}

TEST_F(MainViewFrmLifeCycleTest, TheStartTimerShowsThePaneAndTheExitKeepsItForTheNextStart)
{
    MainModule::ShowFileBrowser = true;
    MainModule::FileBrowserWidth = 3000;
    MainModule::FileBrowserBar = 1500;
    MainViewFrm &w = load();
    activateAndStart(w);
    frmFileBrowser *pane = forms::Form<frmFileBrowser>::find();
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->isHidden());
    pane->resize(forms::pixelsFromTwips(2700), pane->height());

    w.mnuExit_Click();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_TRUE(MainModule::MainUnloading);
    EXPECT_TRUE(MainModule::ShowFileBrowser) << "the pane comes back at the next start";
    EXPECT_EQ(MainModule::FileBrowserWidth, 2700);
    const QByteArray settings = readFile(hostApp() + QStringLiteral("/PICTAVO.INI"));
    EXPECT_TRUE(settings.contains("FileBrowserWidth=2700")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("ShowFileBrowser=True")) << settings.toStdString();
    forms::setMousePointer(forms::vbDefault);
}

// The start picture's window makes room for the pane that the start timer shows beside it, so
// that a picture that fits the screen is seen whole: at the remembered width, or at the
// default one on a first start. The pane waits hidden until then, without reading a folder;
// unloaded before it was ever shown, it keeps the remembered sizes.
TEST_F(MainViewFrmLifeCycleTest, TheStartPictureFitsBesideThePaneTheStartTimerShows)
{
    MainModule::ShowFileBrowser = true;
    MainModule::ShowMainToolbar = false;
    MainModule::ShowQuickToolbar = false;
    MainModule::AutosizeWindow = true;
    // The window's frame as start-up measures it.
    MainModule::FrameWidth = forms::windowFrame().width;
    MainModule::FrameHeight = forms::windowFrame().height;
    const QString start = picture(QStringLiteral("start.bmp"), 400, 300);
    for (const int remembered : {3000, -1}) {
        SCOPED_TRACE(remembered);
        MainModule::MainUnloading = false;
        MainModule::FileBrowserWidth = remembered;
        MainModule::FileBrowserBar = remembered == -1 ? -1 : 1500;
        MainViewFrm &w = load(start);
        const frmFileBrowser *waiting = forms::Form<frmFileBrowser>::find();
        ASSERT_TRUE(waiting);
        EXPECT_TRUE(waiting->isHidden());
        EXPECT_EQ(waiting->DirTree->topLevelItemCount(), 0) << "no folder is read before it shows";

        // The start timer shows the pane once the start picture is on the screen.
        w.show();
        w.Form_Activate();
        ASSERT_TRUE(QTest::qWaitFor([] {
            const frmFileBrowser *shown = forms::Form<frmFileBrowser>::find();
            return shown && !shown->isHidden();
        }));
        const frmFileBrowser *pane = forms::Form<frmFileBrowser>::find();
        EXPECT_EQ(pane->width(), forms::pixelsFromTwips(remembered == -1 ? 2550 : remembered));
        EXPECT_EQ(w.picFrame->geometry(), QRect(pane->width(), 0, 400, 300));
        EXPECT_TRUE(w.hsbPict->isHidden());
        EXPECT_TRUE(w.vsbPict->isHidden());
        forms::unloadAll();
    }

    MainModule::MainUnloading = false;
    MainModule::FileBrowserWidth = 3000;
    MainModule::FileBrowserBar = 1500;
    load(QString());
    ASSERT_TRUE(forms::Form<frmFileBrowser>::find());
    forms::Form<frmFileBrowser>::unload();
    EXPECT_EQ(MainModule::FileBrowserWidth, 3000);
    EXPECT_EQ(MainModule::FileBrowserBar, 1500);
}

namespace {

// Runs `seen` at each event of one type that a widget gets while it lives.
class EventWatch : public QObject
{
public:
    EventWatch(QWidget &widget, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

} // namespace

// A small start picture moves the window to the screen's corner twice while it loads (at the
// least size, then at the fitted one), and the window manager frames the window only after it
// is shown: the whole window, title bar included, stands on the screen then. The fitted size is
// the one the window shows with and keeps: a size that reaches the window system while the
// window manager is still framing the window comes back with the client area where the frame
// was to go.
TEST_F(MainViewFrmLifeCycleTest, AWindowStartedWithASmallPictureHasItsTitleBarOnTheScreen)
{
    struct Case
    {
        const char *name;
        QSize picture;
        bool pane;
    };
    const Case cases[] = {
        {"300 x 200 with the pane", {300, 200}, true},
        {"300 x 200", {300, 200}, false},
        {"200 x 200 with the pane", {200, 200}, true},
        {"200 x 200", {200, 200}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A start after the first, without start dialogs.
        MainModule::FirstRun = false;
        MainModule::StartupDialog = 0;
        MainModule::ShowFileBrowser = c.pane;
        MainModule::AutosizeWindow = true;
        // The window's frame as start-up measures it.
        MainModule::FrameWidth = forms::windowFrame().width;
        MainModule::FrameHeight = forms::windowFrame().height;
        const QString start =
            picture(QStringLiteral("small.bmp"), c.picture.width(), c.picture.height());
        {
            FakeWindowManager manager(FakeWindowManager::Framing::AfterShow);
            MainViewFrm &w = load(start);
            // The window system was last asked for the size the window has: a window system that
            // maps the window at an older one makes the layout raise it again on the screen.
            ASSERT_TRUE(w.windowHandle());
            EXPECT_EQ(w.windowHandle()->size(), w.size());
            // As the program's start shows its main window.
            forms::setMainForm(w);
            w.show();
            const QSize shown = w.size();
            QList<QSize> sizes;
            const EventWatch watch(w, QEvent::Resize, [&sizes, &w] { sizes << w.size(); });
            ASSERT_TRUE(QTest::qWaitFor([&w] { return forms::windowFrameMargins(w).has_value(); }));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();

            const QRect frame = forms::frameRect(w);
            const QRect screen = w.screen()->geometry();
            EXPECT_GE(frame.top(), screen.top()) << "the title bar lies above the screen";
            EXPECT_GE(frame.left(), screen.left()) << "the frame lies left of the screen";
            EXPECT_TRUE(screen.contains(frame));
            sizes << w.size();
            for (const QSize &size : sizes)
                EXPECT_EQ(size, shown) << "the window changed its size after it was shown";
        }
        endProcess();
    }
}

TEST_F(MainViewFrmLifeCycleTest, ClosingAsksOnlyForTheUnsavedImageAndEndsTheProgram)
{
    const QString untitled = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    MainViewFrm &w = load();
    MainModule::CurrentImageFile = untitled;
    w.ComboFAction->setCurrentIndex(6);

    driver().answer(forms::vbNo);
    w.mnuExit_Click();
    ASSERT_TRUE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_EQ(messages(driver()),
              QStringList{QStringLiteral("The current file has not been saved.\r\n\r\nDiscard "
                                         "changes and exit?")});
    EXPECT_EQ(driver().shown()[0].buttons, forms::vbYesNo);
    EXPECT_EQ(driver().shown()[0].icon, forms::vbQuestion);
    EXPECT_EQ(MainModule::DialogResult, forms::vbNo);

    // Yes: the exit state is saved and every window goes.
    forms::Form<WaitFrm>::get();
    driver().answer(forms::vbYes);
    w.mnuExit_Click();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitFrm")));
    EXPECT_EQ(MainModule::LastQuickAction, 6);
    EXPECT_TRUE(readFile(hostApp() + QStringLiteral("/PICTAVO.INI")).contains("LastQuickAction=6"));
    forms::setMousePointer(forms::vbDefault);

    // Any other image closes without a question.
    MainViewFrm &other = load();
    MainModule::CurrentImageFile = picture(QStringLiteral("saved.bmp"));
    other.mnuExit_Click();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_EQ(messages(driver()).size(), 2);
}

TEST_F(MainViewFrmLifeCycleTest, EscapeWhileBusyOrInHelpModeDoesNothing)
{
    MainViewFrm &w = load();
    for (forms::MousePointer pointer : {forms::vbHourglass, forms::vbArrowQuestion}) {
        forms::setMousePointer(pointer);
        int key = forms::VK_ESCAPE;
        int shift = 0;
        w.Form_KeyDown(key, shift);
        EXPECT_TRUE(forms::isLoaded(QStringLiteral("MainViewFrm"))) << int(pointer);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Tests and the program's own end take every window down at once: the main window then asks
// nothing and saves no exit state.
TEST_F(MainViewFrmLifeCycleTest, TakingEveryWindowDownIsNoUsersClose)
{
    MainViewFrm &w = load();
    MainModule::CurrentImageFile = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    w.ComboFAction->setCurrentIndex(5);
    QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));

    forms::unloadAll();

    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_FALSE(QFile::exists(hostApp() + QStringLiteral("/PICTAVO.INI")));
}

// The session's end (a signal) and Ctrl+C in the terminal that started the program close the
// main window as the user closes it: the same exit state is stored and the temporary files go,
// and an unsaved picture is asked about first.
TEST_F(MainViewFrmLifeCycleTest, TheSessionsEndStoresWhatTheUsersCloseStores)
{
    const std::pair<const char *, std::function<void(MainViewFrm &)>> ways[] = {
        {"the user's close", [](MainViewFrm &w) { forms::unload(w); }},
        {"the session's end", [](MainViewFrm &) { forms::askProgramToEnd(); }},
        {"Ctrl+C",
         [](MainViewFrm &) {
             forms::detail::endOnTerminationSignals();
             QObject steps;
             QTimer::singleShot(0, &steps, [] { std::raise(SIGINT); });
             QTimer::singleShot(10'000, &steps, [] { forms::endProgram(3); });
             EXPECT_EQ(forms::runProgram(), 0);
         }},
    };
    const QString settings = hostApp() + QStringLiteral("/PICTAVO.INI");
    QList<QByteArray> stored;
    for (const auto &[name, end] : ways) {
        SCOPED_TRACE(name);
        const QString undo =
            platform::toHost(ModuleIO::GetTempFolder() + QStringLiteral("~undo.tmp"));
        makeFile(QDir(base()).relativeFilePath(undo), "before");
        MainViewFrm &w = load();
        forms::setMainForm(w);
        MainModule::CurrentImageFile = picture(QStringLiteral("saved.bmp"));
        w.ComboFAction->setCurrentIndex(6);
        w.show();
        w.move(120, 90);
        end(w);
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
        EXPECT_TRUE(forms::programEnded());
        EXPECT_FALSE(QFile::exists(undo));
        stored << readFile(settings);
        EXPECT_TRUE(stored.last().contains("LastQuickAction=6")) << stored.last().toStdString();
        forms::setMousePointer(forms::vbDefault);
        endProcess();
        forms::reset();
    }
    // The exit state alike; what the tests' earlier starts left in the other groups may differ.
    const auto exitState = [](const QByteArray &file) {
        QByteArrayList kept;
        for (const QByteArray &line : file.split('\n'))
            if (line.startsWith("Main") || line.startsWith("Last"))
                kept << line;
        return kept;
    };
    EXPECT_EQ(exitState(stored[0]), exitState(stored[1]));
    EXPECT_EQ(exitState(stored[0]), exitState(stored[2]));
    EXPECT_FALSE(exitState(stored[1]).isEmpty());

    // An unsaved picture: No keeps the window and the program, Yes ends both.
    MainViewFrm &w = load();
    forms::setMainForm(w);
    MainModule::CurrentImageFile = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    driver().answer(forms::vbNo);
    forms::askProgramToEnd();
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_FALSE(forms::programEnded());
    driver().answer(forms::vbYes);
    forms::askProgramToEnd();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    EXPECT_TRUE(forms::programEnded());
    EXPECT_EQ(messages(driver()).size(), 2);
    forms::setMousePointer(forms::vbDefault);
}
