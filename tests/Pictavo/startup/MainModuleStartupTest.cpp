/*
 * Runs the whole start-up, MainModuleStartup::Main, against a prepared machine and checks where
 * each command line leads. The fixture sets up registry entries, pictures, shows, the clock and
 * the sound device; start and startWith hand over the arguments and return the Outcome. Modal
 * windows open inside Main, so their answers are queued in a DialogDriver first and its record is
 * read afterwards. Main leaves its results in the globals of MainModule and in the forms still
 * open, which is why a test that starts several times has to clear what the next start would trip
 * over.
 */
#include "KitFixture.h"
#include "ShowFiles.h"

#include "Controls.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSaver.h"
#include "MainModuleSettings.h"
#include "MainModuleStartup.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeFiles.h"
#include "SaverSetup.h"
#include "SlideLoadFrm.h"
#include "SoundDevices.h"
#include "SystemInfo.h"
#include "Timer.h"
#include "WaitFrm.h"
#include "WindowFinder.h"

#include <QApplication>
#include <QEvent>
#include <QFile>

#include <functional>
#include <optional>

#include <sys/stat.h>

using MainModuleStartup::Outcome;

namespace {

using showfiles::q;

// A version 3.0 show whose slides are the given files.
QByteArray showFile(const QStringList &slides)
{
    // The header lines come first, then the lines of each slide. An empty name in the list makes a
    // slide without a picture, as in empty-first.pxs.
    QStringList lines = showfiles::header30();
    for (const QString &file : slides)
        lines << showfiles::slide(file);
    return showfiles::lines(lines);
}

// Notes whether the please-wait window was ever shown.
class WaitWatcher : public QObject
{
public:
    // Stays true once set, so it also catches a window that has closed again before Main returns.
    // Whoever starts several times has to clear it in between.
    bool seen = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The filter is installed on the application and sees the events of all its objects, so
        // both the event type and the window's class are tested.
        if (event->type() == QEvent::Show && qobject_cast<WaitFrm *>(object))
            seen = true;
        // False passes the event on to its receiver; the watcher only looks.
        return false;
    }
};

// A 1x1 BMP picture.
QByteArray tinyBmp()
{
    QByteArray bmp("BM", 2);
    // BMP numbers are stored with the low byte first: 58 becomes 3A 00 00 00.
    auto put32 = [&bmp](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&bmp](quint16 v) {
        bmp.append(char(v & 0xFF));
        bmp.append(char(v >> 8));
    };
    // The size of the whole file: 14 bytes of file header, 40 of picture header and 4 of pixel
    // data make 58.
    put32(58);
    put32(0);
    // The pixel data starts right after both headers, at 14 + 40 = 54.
    put32(54);
    put32(40);
    put32(1);
    put32(1);
    put16(1);
    // 24 bits give three bytes per pixel. A BMP row is filled up to a multiple of four bytes, so
    // this one-pixel row takes 4 bytes, the data size given below.
    put16(24);
    put32(0);
    put32(4);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // One red pixel, stored as blue, green, red, and one filling byte. The length must be given
    // because the text begins with a zero byte, where a plain C string would end.
    bmp.append(QByteArray("\x00\x00\xff\x00", 4));
    return bmp;
}

} // namespace

class MainModuleStartupTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        platform::sounddevices::setWaveOutputPresent(true);
        // A fixed clock lets a test compare tick values exactly.
        platform::process::setTickSource([] { return win::DWORD(5000); });
        // A program that has run here before, from this folder: no registry notice.
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("EXEPath"), MainModule::AppPath);
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("ProgramRun"), QStringLiteral("1"));
        makeFile(QStringLiteral("c/Pics/a.jpg"), tinyBmp());
        // Six letters and four size bytes. The length is passed because the zero bytes would cut
        // the text short.
        makeFile(QStringLiteral("c/Pics/anim.gif"), QByteArray("GIF89a\x01\x00\x01\x00", 10));
        makeFile(QStringLiteral("c/Shows/demo.pxs"), showFile({QStringLiteral("C:\\Pics\\a.jpg")}));
        makeFile(QStringLiteral("c/Shows/empty-first.pxs"),
                 showFile({QString(), QStringLiteral("C:\\Pics\\a.jpg")}));
        // A folder and files whose names hold blanks: they reach the program quoted.
        makeFile(QStringLiteral("c/My Trip/sea view.jpg"), tinyBmp());
        makeFile(QStringLiteral("c/My Trip/my show.pxs"),
                 showFile({QStringLiteral("C:\\My Trip\\sea view.jpg")}));
        qApp->installEventFilter(&m_waitWatcher);
    }

    void TearDown() override
    {
        // The event filter, clock, arguments and sound device belong to the whole process and not
        // to this fixture, so they are undone here before another test runs.
        qApp->removeEventFilter(&m_waitWatcher);
        platform::process::setTickSource({});
        platform::process::setArguments(QStringList());
        platform::sounddevices::setWaveOutputPresent(std::nullopt);
        KitTest::TearDown();
    }

    // Splits at every blank, even inside quotes, so Main has to put the path together again:
    // FULLSCREEN "C:\My Trip\sea view.jpg" arrives as the four arguments FULLSCREEN, "C:\My,
    // Trip\sea and view.jpg". An empty line gives no arguments.
    Outcome start(const QString &line) { return startWith(line.split(u' ', Qt::SkipEmptyParts)); }

    // Takes the arguments as they are, so a single one may hold blanks.
    Outcome startWith(const QStringList &arguments)
    {
        platform::process::setArguments(arguments);
        return MainModuleStartup::Main();
    }

    // Settings the next start loads from PICTAVO.INI.
    void settings(const QByteArray &viewerLines)
    {
        // The given lines follow the section heading directly, so the caller ends each of them
        // with its own \r\n. This has to happen before the start that should load them.
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), "[Viewer]\r\n" + viewerLines);
    }

    WaitWatcher m_waitWatcher;
};

namespace {

struct LineCase
{
    const char *name;
    QString line;
    std::function<void()> arrange; // settings and other windows before start-up
    // Called before the start, because a modal window needs its answer ready by the time it opens
    // inside Main.
    std::function<void(forms::DialogDriver &)> answers;
    Outcome outcome;
    QStringList modal;   // the modal windows shown, in order
    QString openWindow;  // the window left open ("" when none)
    QString lastMessage; // the last message shown ("" when none)
    bool waitShown;      // the please-wait window appeared
    QString commandLine; // CommandLine afterwards (checked while the program lives on)
};

const QString NoPicturesInShow =
    QStringLiteral("There are no pictures in this slide show to view...");

} // namespace

TEST_F(MainModuleStartupTest, EveryFormOfTheCommandLineReachesItsOutcome)
{
    using forms::DialogDriver;
    const auto closeNext = [](DialogDriver &d) { d.closeWindow(); };
    const auto none = [](DialogDriver &) {};
    const auto nothing = [] {};
    // Lives outside the lambdas so that the caption stays registered during the whole start and
    // can be dropped after the row.
    std::optional<platform::windowfinder::CaptionRegistration> otherWindow;
    const auto otherProgramShows = [&otherWindow](const QString &caption) {
        // The caption is copied because this inner lambda runs later, when the parameter of the
        // outer one is gone. The registration is taken by reference so that the loop can reset it.
        return [&otherWindow, caption] {
            otherWindow.emplace(platform::windowfinder::registerCaption(caption));
        };
    };
    const QString image = QStringLiteral("C:\\Pics\\a.jpg");
    const QString tripImage = QStringLiteral("C:\\My Trip\\sea view.jpg");
    const QString tripShow = QStringLiteral("C:\\My Trip\\my show.pxs");

    // Some rules run through the rows. The command words work with and without a leading slash.
    // CommandLine keeps the path without its quotes; THUMBNAIL stays in front of its folder,
    // FULLSCREEN, LOADTIME and SCRNSAVE are dropped, and /EDIT leaves CommandLine empty.
    // FULLSCREEN ends the program after the view unless CmdLineExit=False is set. The please-wait
    // window stays away in the SCRNSAVE rows and appears in all the others. Rows that expect Ended
    // carry an empty CommandLine that is not compared.
    const QList<LineCase> cases = {
        {"empty", "", nothing, none, Outcome::MainWindow, {}, "MainViewFrm", "", true, ""},
        {"single slash", "/", nothing, none, Outcome::MainWindow, {}, "MainViewFrm", "", true, ""},
        {"LOADTIME alone",
         "LOADTIME",
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         ""},
        {"quoted image",
         q(image),
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         image},
        {"leading quote only",
         u'"' + image,
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         image},
        {"image with a slash",
         "/" + image,
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         image},
        {"FULLSCREEN image, exit after",
         "FULLSCREEN " + image,
         nothing,
         closeNext,
         Outcome::Ended,
         {"FullViewFrm"},
         "",
         "",
         true,
         ""},
        {"FULLSCREEN image, main window after",
         "/FULLSCREEN " + image,
         [this] { settings("CmdLineExit=False\r\n"); },
         closeNext,
         Outcome::MainWindow,
         {"FullViewFrm"},
         "MainViewFrm",
         "",
         true,
         image},
        {"image with StartFullScreen",
         image,
         [this] { settings("StartFullScreen=True\r\nCmdLineExit=False\r\n"); },
         closeNext,
         Outcome::MainWindow,
         {"FullViewFrm"},
         "MainViewFrm",
         "",
         true,
         image},
        {"FULLSCREEN quoted image with a blank",
         "FULLSCREEN " + q(tripImage),
         [this] { settings("CmdLineExit=False\r\n"); },
         closeNext,
         Outcome::MainWindow,
         {"FullViewFrm"},
         "MainViewFrm",
         "",
         true,
         tripImage},
        {"LOADTIME quoted image with a blank",
         "LOADTIME " + q(tripImage),
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         tripImage},
        {"THUMBNAIL quoted folder with a blank",
         "/THUMBNAIL " + q("C:\\My Trip\\"),
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         "THUMBNAIL C:\\My Trip\\"},
        {"quoted show with a blank",
         q(tripShow),
         nothing,
         none,
         Outcome::ShowPlaying,
         {},
         "FullViewFrm",
         "",
         true,
         tripShow},
        {"SCRNSAVE quoted show with a blank",
         "SCRNSAVE " + q(tripShow),
         nothing,
         none,
         Outcome::ShowPlaying,
         {},
         "FullViewFrm",
         "",
         false,
         tripShow},
        {"C", "C", nothing, closeNext, Outcome::Ended, {"SaverSetup"}, "", "", true, ""},
        {"c", "c", nothing, closeNext, Outcome::Ended, {"SaverSetup"}, "", "", true, ""},
        {"/C", "/C", nothing, closeNext, Outcome::Ended, {"SaverSetup"}, "", "", true, ""},
        {"SCRNSAVE C",
         "SCRNSAVE C",
         nothing,
         closeNext,
         Outcome::Ended,
         {"SaverSetup"},
         "",
         "",
         false,
         ""},
        {"C with the settings dialog open",
         "/C",
         otherProgramShows(QStringLiteral("Pictavo - [Screen Saver Settings]")),
         none,
         Outcome::Ended,
         {},
         "",
         "",
         true,
         ""},
        {"C with the handler's window",
         "C",
         otherProgramShows(QStringLiteral("Screen Saver Main Form")),
         none,
         Outcome::Ended,
         {},
         "",
         "",
         true,
         ""},
        {"SCRNSAVE with the handler's window",
         "SCRNSAVE C:\\Shows\\demo.pxs",
         otherProgramShows(QStringLiteral("Screen Saver Main Form")),
         none,
         Outcome::Ended,
         {},
         "",
         "",
         false,
         ""},
        {"SCRNSAVE with a screen saver show running",
         "SCRNSAVE C:\\Shows\\demo.pxs",
         otherProgramShows(QStringLiteral("Pictavo_Pictavo_SS")),
         none,
         Outcome::Ended,
         {},
         "",
         "",
         false,
         ""},
        {"SCRNSAVE image",
         "SCRNSAVE " + image,
         nothing,
         none,
         Outcome::Ended,
         {},
         "",
         "",
         false,
         ""},
        {"show",
         "C:\\Shows\\demo.pxs",
         nothing,
         none,
         Outcome::ShowPlaying,
         {},
         "FullViewFrm",
         "",
         true,
         "C:\\Shows\\demo.pxs"},
        {"SCRNSAVE show",
         "SCRNSAVE C:\\Shows\\demo.pxs",
         nothing,
         none,
         Outcome::ShowPlaying,
         {},
         "FullViewFrm",
         "",
         false,
         "C:\\Shows\\demo.pxs"},
        {"show whose first slide is empty",
         "C:\\Shows\\empty-first.pxs",
         nothing,
         [](DialogDriver &d) { d.answer(forms::vbOK); },
         Outcome::Ended,
         {},
         "",
         NoPicturesInShow,
         true,
         ""},
        {"SCRNSAVE show whose first slide is empty",
         "SCRNSAVE C:\\Shows\\empty-first.pxs",
         nothing,
         [](DialogDriver &d) { d.answer(forms::vbOK); },
         Outcome::Ended,
         {},
         "",
         "There are no pictures in this screen saver to view...",
         false,
         ""},
        {"short floppy show",
         "A:\\.PXS",
         nothing,
         [](DialogDriver &d) { d.answer(forms::vbOK); },
         Outcome::Ended,
         {},
         "",
         "A:\\.PXS is not a valid filename...",
         true,
         ""},
        {"floppy show, Cancel",
         "A:\\Shows\\demo.pxs",
         nothing,
         [](DialogDriver &d) { d.answer(forms::vbCancel); },
         Outcome::Ended,
         {},
         "",
         "Please be sure the disk that contains the file:\r\n\r\nShows\\demo.pxs\r\n\r\n...is in "
         "Floppy Drive A:\\\r\n\r\nPress the \"OK\" button to continue.",
         true,
         ""},
        {"/EDIT with a show",
         "/EDIT C:\\Shows\\demo.pxs",
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         ""},
        {"LOADTIME /EDIT with a show",
         "LOADTIME /EDIT C:\\Shows\\demo.pxs",
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         ""},
        {"/EDIT without a drive",
         "/EDIT Shows\\demo.pxs",
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         ""},
        {"/EDIT with a missing show",
         "/EDIT C:\\Shows\\gone.pxs",
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         ""},
        {"a word",
         "ABOUT",
         nothing,
         none,
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "",
         true,
         "ABOUT"},
        {"anything else",
         "whatever this is",
         nothing,
         [](DialogDriver &d) { d.answer(forms::vbOK); },
         Outcome::MainWindow,
         {},
         "MainViewFrm",
         "An invalid command (whatever this is) was passed at the command prompt...",
         true,
         "whatever this is"},
    };

    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A driver for each row, so that its record holds the windows of this start alone.
        forms::DialogDriver caseDriver;
        // Settings and foreign windows must be in place before Main looks for them.
        c.arrange();
        c.answers(caseDriver);
        m_waitWatcher.seen = false;

        const Outcome outcome = start(c.line);

        EXPECT_EQ(outcome, c.outcome);
        QStringList modal;
        QStringList texts;
        for (const forms::ShownWindow &shown : caseDriver.shown()) {
            // Windows and message boxes are sorted into two lists: all windows are compared in
            // order, but only the last message text is.
            if (shown.kind == forms::ShownWindow::Window)
                modal << shown.name;
            else if (shown.kind == forms::ShownWindow::MessageBox)
                texts << shown.text;
        }
        EXPECT_EQ(modal, c.modal);
        // With no message the index is -1, for which value() returns an empty string, and that
        // matches the rows that expect none.
        EXPECT_EQ(texts.value(texts.size() - 1), c.lastMessage);
        EXPECT_TRUE(caseDriver.problems().isEmpty())
            << caseDriver.problems().join(u'\n').toStdString();
        EXPECT_EQ(m_waitWatcher.seen, c.waitShown);
        // Both forms are checked in every row. A row with an empty openWindow, as after Ended,
        // requires both to be closed.
        EXPECT_EQ(forms::isLoaded(QStringLiteral("MainViewFrm")), c.openWindow == "MainViewFrm");
        EXPECT_EQ(forms::isLoaded(QStringLiteral("FullViewFrm")), c.openWindow == "FullViewFrm");
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("SaverSetup")));
        // After Ended the program would be gone, so what is left in CommandLine does not matter.
        if (outcome != Outcome::Ended) {
            EXPECT_EQ(MainModule::CommandLine, c.commandLine);
        }

        // The next start is a fresh process.
        forms::unloadAll();
        // A caption left registered would make the later C and SCRNSAVE rows end at once.
        otherWindow.reset();
        MainModuleStartup::reset();
        MainModule::resetSettings();
        MainModule::resetStartupState();
        ModuleSlides::reset();
        rt::ChDrive(QStringLiteral("C"));
        rt::ChDir(QStringLiteral("C:\\"));
        // Without this, CmdLineExit=False from one row would still hold in the next, which may
        // rely on the default.
        QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));
    }
}

TEST_F(MainModuleStartupTest, LoadTimeAndEditShowReachTheMainWindow)
{
    // Both words are used up by this start: LOADTIME leaves the start tick and /EDIT the show's
    // path, so nothing stays in CommandLine.
    ASSERT_EQ(start(QStringLiteral("LOADTIME /EDIT C:\\Shows\\demo.pxs")), Outcome::MainWindow);
    EXPECT_EQ(MainModule::LoadStartTick, 5000);
    EXPECT_EQ(MainModule::EditShowFile, QStringLiteral("C:\\Shows\\demo.pxs"));
    EXPECT_TRUE(MainModule::CommandLine.isEmpty());

    // Moves the clock on by 250 ticks, so the load time reported below is 5250 - 5000 = 250
    // milliseconds.
    platform::process::setTickSource([] { return win::DWORD(5250); });
    auto *window = forms::Form<MainViewFrm>::find();
    ASSERT_NE(window, nullptr);
    // Called directly instead of waiting for the window system. By the time it returns, the
    // please-wait window must be gone.
    window->Form_Activate();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitFrm")));
    driver().answer(forms::vbOK);
    // The tip of the day is not what this start is about.
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    // Fired by hand, so no real time has to pass. This one call reports the load time and then
    // opens the editor.
    window->TimerStart->fire();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].text, QStringLiteral("Load Time: 250 milliseconds..."));
    // The show given after /EDIT opens in the slide show editor.
    ASSERT_TRUE(forms::isLoaded(QStringLiteral("SlideLoadFrm")));
    EXPECT_EQ(forms::Form<SlideLoadFrm>::get().lblFilename->text(),
              QStringLiteral("C:\\Shows\\demo.pxs"));
}

// A shell or a file manager hands the path over as one argument of the host; it reaches the
// word's routine as the Windows path, without the quotes the command line carries it in.
TEST_F(MainModuleStartupTest, APathWithABlankFromTheDesktopReachesItsWordWithoutQuotes)
{
    // The folder as the host names it. Main has to turn it into C:\My Trip, and startWith is used
    // because start would split the path at its blank.
    const QString trip = hostC() + QStringLiteral("/My Trip");
    driver().closeWindow();
    ASSERT_EQ(startWith({QStringLiteral("FULLSCREEN"), trip + QStringLiteral("/sea view.jpg")}),
              Outcome::Ended);
    EXPECT_EQ(MainModule::FullScreenFile, QStringLiteral("C:\\My Trip\\sea view.jpg"));

    // Closes the windows of the first start; the globals are not reset here.
    forms::unloadAll();
    ASSERT_EQ(startWith({QStringLiteral("/EDIT"), trip + QStringLiteral("/my show.pxs")}),
              Outcome::MainWindow);
    EXPECT_EQ(MainModule::EditShowFile, QStringLiteral("C:\\My Trip\\my show.pxs"));
}

TEST_F(MainModuleStartupTest, TheScreenSaverShowRunsUnderTheCaptionTheHandlerLooksFor)
{
    ASSERT_EQ(start(QStringLiteral("SCRNSAVE C:\\Shows\\demo.pxs")), Outcome::ShowPlaying);
    EXPECT_TRUE(MainModule::ScreenSaverMode);
    EXPECT_TRUE(MainModule::SlideShowMode);
    EXPECT_TRUE(MainModule::StandaloneShow);
    // StartFolder remembers where the program was started, while the current folder has moved to
    // that of the show. Closing the show has to lead back to C:\, which is checked below.
    EXPECT_EQ(MainModule::StartFolder, QStringLiteral("C:\\"));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Shows"));
    auto *show = forms::Form<FullViewFrm>::find();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->windowTitle(), FullViewFrm::SaverCaption);
    // IsWindowAbsent answers the reverse question, so false means that the caption was found.
    EXPECT_FALSE(MainModule::IsWindowAbsent(FullViewFrm::SaverCaption));
    // The password flag is read for the screen saver: none is set here, so it counts as on.
    EXPECT_TRUE(MainModule::SaverUsePassword);

    forms::unload(*show);
    // Qt carries out a deferred delete only when its event is handled. Sending it here destroys
    // the form now, before the folder and the caption are checked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\"));
    EXPECT_TRUE(MainModule::IsWindowAbsent(FullViewFrm::SaverCaption));
}

TEST_F(MainModuleStartupTest, AShowPlayedWithoutTheMainWindowGoesToTheRecentShows)
{
    settings("KeepRecent=True\r\n");
    ASSERT_EQ(start(QStringLiteral("C:\\Shows\\demo.pxs")), Outcome::ShowPlaying);
    // With the main window not loaded, the entry below must come from the playing of the show
    // itself.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("MainViewFrm")));
    // The list counts from 0 and the file from 1, so RecentShows[0] is saved as RecentShow1.
    EXPECT_EQ(MainModule::RecentShows[0], QStringLiteral("C:\\Shows\\demo.pxs"));
    // The file is read while the show is still open, so the entry must be saved during the start
    // and not at the end of the program.
    EXPECT_TRUE(readFile(hostApp() + QStringLiteral("/PICTAVO.INI"))
                    .contains("RecentShow1=C:\\Shows\\demo.pxs"));
}

TEST_F(MainModuleStartupTest, AGifIsAnimatedOnlyWhenItIsAGif89aFile)
{
    // The same ten bytes as anim.gif except for the version, 87a instead of 89a, so the version
    // alone decides between the two.
    makeFile(QStringLiteral("c/Pics/still.gif"), QByteArray("GIF87a\x01\x00\x01\x00", 10));
    // A pipe of a picture's name would block start-up until something wrote to it.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(hostC() + QStringLiteral("/Pics/pipe.gif")).constData(), 0600),
        0);
    settings("CmdLineAnimate=True\r\n");
    // The animated file comes first on purpose of the check below: no reset follows it, so each
    // later start has to set ViewAnimatedGif back to false itself. The last two paths, a missing
    // file and a pipe, must be refused without waiting.
    const QList<std::pair<QString, bool>> cases = {{QStringLiteral("C:\\Pics\\anim.gif"), true},
                                                   {QStringLiteral("C:\\Pics\\still.gif"), false},
                                                   {QStringLiteral("C:\\Pics\\gone.gif"), false},
                                                   {QStringLiteral("C:\\Pics\\pipe.gif"), false}};
    for (const auto &[path, animated] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Answers are queued for each start: one closes the full view, and for a file that is not
        // animated a second confirms the report.
        driver().closeWindow();
        // A file that is no whole picture is reported, and the view ends.
        if (!animated)
            driver().answer(forms::vbOK);
        EXPECT_EQ(start(QStringLiteral("FULLSCREEN ") + path), Outcome::Ended);
        EXPECT_EQ(MainModule::FullScreenFile, path);
        EXPECT_EQ(MainModule::ViewAnimatedGif, animated);
    }
}

TEST_F(MainModuleStartupTest, AShowPathWithoutADriveReportsTheDriveChangeAndStillPlays)
{
    // The name given below has neither drive nor folder, so the show is found through the current
    // folder.
    rt::ChDir(QStringLiteral("C:\\Shows"));
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);

    EXPECT_EQ(start(QStringLiteral("demo.pxs")), Outcome::ShowPlaying);

    // Stops the test here when no box was shown, because at(0) needs at least one entry.
    ASSERT_FALSE(driver().shown().isEmpty());
    const forms::ShownWindow &box = driver().shown().at(0);
    // Only the fixed beginning and the end are compared; the error text between them is left open.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral(
        "An error occurred while starting Pictavo, will try to continue anyway.\r\n\r\n")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("...")));
    EXPECT_EQ(box.icon, forms::vbCritical);
    EXPECT_TRUE(box.systemModal);
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("FullViewFrm")));
}

TEST_F(MainModuleStartupTest, TheEarlyEndsComeBeforeAnyWindowOpens)
{
    // Too few colours.
    platform::machine::Facts facts = platform::machine::Facts::windows98();
    // Four bits per pixel allow 2^4 = 16 colours, which ends the start after one message.
    facts.bitsPerPixel = 4;
    platform::machine::setFacts(facts);
    driver().answer(forms::vbOK);
    EXPECT_EQ(start(QString()), Outcome::Ended);
    EXPECT_TRUE(forms::loadedForms().isEmpty());

    // Cancel on the program folder question.
    platform::machine::setFacts(platform::machine::Facts::windows98());
    // The folder question is asked only if the program's own file exists, so it is created before
    // a different folder is stored.
    const QString program = makeFile(QStringLiteral("c/Pictavo/Pictavo"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("EXEPath"), QStringLiteral("C:\\Elsewhere\\"));
    driver().answer(forms::vbCancel);
    // The show is a good one and would play; Cancel on the question has to stop the start before
    // that.
    EXPECT_EQ(start(QStringLiteral("C:\\Shows\\demo.pxs")), Outcome::Ended);
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    // Both starts share the fixture's driver: one box about the colours and one about the folder,
    // and no others.
    EXPECT_EQ(driver().shown().size(), 2);
}

TEST_F(MainModuleStartupTest, CancelOnThe256ColourNoticeTurnsItOffForTheNextStart)
{
    platform::machine::Facts facts = platform::machine::Facts::windows98();
    // Eight bits per pixel allow 2^8 = 256 colours: enough to start, but with a notice.
    facts.bitsPerPixel = 8;
    platform::machine::setFacts(facts);
    driver().answer(forms::vbCancel);

    // Cancel here does not stop the program as it does on the folder question; it only turns the
    // notice off.
    EXPECT_EQ(start(QString()), Outcome::MainWindow);

    EXPECT_TRUE(MainModule::Mode256Colors);
    EXPECT_FALSE(MainModule::OfferDisplaySettings);
    // The choice must also reach the file, since the next start loads its settings from there.
    EXPECT_TRUE(readFile(hostApp() + QStringLiteral("/PICTAVO.INI")).contains("Color256Msg=False"));
}

TEST_F(MainModuleStartupTest, AMachineWithoutSoundPlaysShowsSilently)
{
    platform::sounddevices::setWaveOutputPresent(false);
    // A sound mode is set on purpose, so that the 0 expected below can only come from the missing
    // device.
    settings("SoundMode=3\r\n");
    EXPECT_EQ(start(QString()), Outcome::MainWindow);
    EXPECT_FALSE(MainModule::HasWaveDevice);
    // The mode used for playing is worked out from the device as well as the setting: 3 in the
    // file still gives 0 without a device.
    EXPECT_EQ(MainModule::playbackSoundMode(), 0);
}
