#include "SetupFixture.h"
#include "SetupInstall.h"

#include "Application.h"
#include "MsgBox.h"
#include "Profile.h"
#include "Registry.h"
#include "SignalRows.h"
#include "SystemInfo.h"

#include <csignal>
#include <cstdlib>

namespace {

using SetupBootstrap::LoadString;

QString runOnceValue()
{
    win::HKEY key{};
    QString text;
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, SetupInstall::RunOnceKey, 0, win::KEY_READ,
                          key) != win::ERROR_SUCCESS)
        return QStringLiteral("<none>");
    win::DWORD type = 0;
    if (win::RegQueryValueEx(key, SetupInstall::RunOnceValue, type, text) != win::ERROR_SUCCESS)
        text = QStringLiteral("<none>");
    win::RegCloseKey(key);
    return text;
}

} // namespace

// Lists the bootstrap refuses (none at all among them), each with the one message, nothing
// installed or started, and the failure code.
TEST_F(SetupTest, RefusedListsStopWithTheListMessage)
{
    const QList<QByteArray> lists{
        {},                                                  // no SETUP.LST at all
        "[Setup]\r\nSetup=SETUP1.EXE\r\n",                   // no [BootStrap]
        "[BootStrap]\r\nFile1=\r\nFile2=A.DLL\r\n",          // FILE1 empty, FILE2 set
        "[BootStrap]\r\nFile1=..\\..\\WINDOWS\\WIN.INI\r\n", // a name with a folder part
        "[BootStrap]\r\nFile1=A.DLL\r\nFile2=C:EVIL.DLL\r\n",
    };
    for (const QByteArray &list : lists) {
        QFile::remove(packageHost() + QStringLiteral("/SETUP.LST"));
        if (!list.isEmpty())
            setupList(list);
        packageFile(QStringLiteral("A.DLL"), "a");
        driver().answer(forms::vbOK);
        LaunchRecorder recorder;
        // A failure, once its box is answered: never reported as a success.
        EXPECT_EQ(SetupBootstrap::WinMain(), SetupBootstrap::FailureCode) << list.constData();
        EXPECT_EQ(driver().shown().last().text, LoadString(113)) << list.constData();
        EXPECT_EQ(driver().shown().last().title, QStringLiteral("Setup"));
        EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
        EXPECT_TRUE(recorder.starts().isEmpty());
        EXPECT_FALSE(QFile::exists(systemHost() + QStringLiteral("/A.DLL")));
    }
}

TEST_F(SetupTest, ListReadsTwentyEntriesCutsLongValuesAndDefaultsTheMainProgram)
{
    QByteArray list = "[bootstrap]\r\n";
    for (int i = 1; i <= 21; ++i)
        list += "file" + QByteArray::number(i) + "=F" + QByteArray::number(i) + ".DLL\r\n";
    list[list.indexOf("F20.DLL")] = 'X';
    list.replace("F7.DLL", QByteArray(250, 'L'));
    setupList(list);
    SetupBootstrap::GetCurrentFolder();
    ASSERT_EQ(SetupBootstrap::ReadSetupList(), 1);
    const SetupBootstrap::State &s = SetupBootstrap::state();
    EXPECT_EQ(s.setupFolder, QStringLiteral("C:\\Package\\"));
    EXPECT_EQ(s.entries[0], QStringLiteral("F1.DLL"));
    EXPECT_EQ(s.entries[6], QString(199, u'L'));
    EXPECT_EQ(s.entries[19], QStringLiteral("X20.DLL"));
    EXPECT_EQ(s.mainSetup, QStringLiteral("SETUP1.EXE"));
}

TEST_F(SetupTest, CommandLineQuotesTheProgramAndTheFolderWithItsBackslash)
{
    SetupBootstrap::state().setupFolder = QStringLiteral("D:\\");
    SetupBootstrap::state().mainSetup = QStringLiteral("SETUP1.EXE");
    EXPECT_EQ(SetupInstall::CommandLine(), QStringLiteral("\"D:\\SETUP1.EXE\" \"D:\\\""));
}

// Versions decide: a newer or unversioned file is installed, an older one is passed over
// without a word, and entries after the first empty one are never looked at.
TEST_F(SetupTest, InstallsByVersionUpToTheFirstEmptyEntryAndStartsTheMainProgram)
{
    setupList("[BootStrap]\r\nFile1=NEW.DLL\r\nFile2=OLD.DLL\r\nFile3=\r\nFile4=LATE.DLL\r\n"
              "[Setup]\r\nSetup=Showplay.EXE\r\n");
    packageFile(QStringLiteral("NEW.DLL"), "new", {6, 0, 0, 2});
    installedFile(QStringLiteral("NEW.DLL"), "present", {6, 0, 0, 1});
    packageFile(QStringLiteral("OLD.DLL"), "offered", {1, 2, 3, 4});
    installedFile(QStringLiteral("OLD.DLL"), "kept", {1, 2, 3, 5});
    packageFile(QStringLiteral("LATE.DLL"), "late");
    mainProgram(QStringLiteral("Showplay.EXE"));
    LaunchRecorder recorder;
    EXPECT_EQ(SetupBootstrap::WinMain(), 0);
    EXPECT_EQ(installedText(QStringLiteral("NEW.DLL")), "new");
    EXPECT_EQ(installedText(QStringLiteral("OLD.DLL")), "kept");
    EXPECT_FALSE(QFile::exists(systemHost() + QStringLiteral("/LATE.DLL")));
    EXPECT_TRUE(driver().shown().isEmpty());
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_TRUE(recorder.last().program.endsWith(QStringLiteral("/Package/Showplay.EXE")));
    // The folder argument reaches the program as this machine's path of the setup folder.
    EXPECT_EQ(recorder.last().arguments, QStringList{packageHost()});
    EXPECT_EQ(runOnceValue(), QStringLiteral("<none>"));
}

// The session's end in the middle of the copy (it comes while the installation service looks at
// a file) lets that file's copy finish, installs no later file, starts nothing and ends setup
// with its failure code: at the first of two files the copy stops before the second; at the last
// file the list is installed, but the main setup is still not started. The copy runs no events,
// so the request is seen by the copy and setup itself, never by an event loop's end.
TEST_F(SetupTest, TheSessionsEndDuringTheCopyStopsItWithAFailureCode)
{
    const QByteArray row = signalrows::row();
    if (!row.isEmpty()) {
        setupList("[BootStrap]\r\nFile1=FIRST.DLL\r\nFile2=SECOND.DLL\r\n"
                  "[Setup]\r\nSetup=Showplay.EXE\r\n");
        for (const QString &name : {QStringLiteral("FIRST.DLL"), QStringLiteral("SECOND.DLL")}) {
            packageFile(name, "new", {6, 0, 0, 2});
            installedFile(name, "old", {6, 0, 0, 1});
        }
        mainProgram(QStringLiteral("Showplay.EXE"));
        LaunchRecorder recorder;
        // An end taken at an event loop would end the program with this code.
        forms::setInterruptedCode(4);
        forms::detail::endOnTerminationSignals();
        const QString signalled =
            row == "last file" ? QStringLiteral("/SECOND.DLL") : QStringLiteral("/FIRST.DLL");
        platform::versioninstall::setInUseProbe([signalled](const QString &host) {
            if (host.endsWith(signalled))
                std::raise(SIGTERM);
            return false;
        });
        const int code = SetupBootstrap::WinMain();
        const bool secondCopied = installedText(QStringLiteral("SECOND.DLL")) == "new";
        std::exit(!forms::endRequested()                                ? 10
                  : installedText(QStringLiteral("FIRST.DLL")) != "new" ? 11
                  : secondCopied != (row == "last file")                ? 12
                  : !recorder.starts().isEmpty()                        ? 13
                  : code != SetupBootstrap::FailureCode                 ? 14
                                                                        : 0);
    }
    for (const char *r : {"first file", "last file"}) {
        SCOPED_TRACE(r);
        const signalrows::Ended ended = signalrows::runRow(r);
        EXPECT_TRUE(ended.normally(0)) << "exit " << ended.code << "\n" << ended.output;
    }
}

// The failures that end setup: each its message and title, nothing started afterwards, and the
// failure code.
TEST_F(SetupTest, StoppingFailuresReportAndStartNothing)
{
    struct Case
    {
        const char *what;
        bool sourcePresent;
        int textId;
        QString title;
    };
    const QList<Case> cases{
        {"missing source", false, 110, QStringLiteral("GONE.DLL")},
        {"main program will not start", true, 112, QStringLiteral("SETUP1.EXE")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setupList("[BootStrap]\r\nFile1=GONE.DLL\r\n");
        if (c.sourcePresent)
            packageFile(QStringLiteral("GONE.DLL"), "here");
        driver().answer(forms::vbOK);
        LaunchRecorder recorder;
        recorder.failWith(win::ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(SetupBootstrap::WinMain(), SetupBootstrap::FailureCode);
        ASSERT_FALSE(driver().shown().isEmpty());
        EXPECT_EQ(driver().shown().last().text, LoadString(c.textId));
        EXPECT_EQ(driver().shown().last().title, c.title);
        EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    }
}

// A file of another type than the installed one asks Abort, Retry or Ignore, titled with its
// name, while the status window stays up. Retry repeats only the installation; Ignore goes on
// with the next entry; Abort ends setup with nothing further installed or started, and with the
// failure code.
TEST_F(SetupTest, QuestionAnswersRetryIgnoreAndAbort)
{
    struct Case
    {
        int answer;
        QByteArray installed;
        bool nextInstalled;
        bool started;
    };
    const QList<Case> cases{
        {forms::vbRetry, "fresh", true, true},
        {forms::vbIgnore, "other", true, true},
        {forms::vbAbort, "other", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        QFile::remove(systemHost() + QStringLiteral("/NEXT.DLL"));
        setupList("[BootStrap]\r\nFile1=TYPE.DLL\r\nFile2=NEXT.DLL\r\n");
        win::VS_FIXEDFILEINFO driverFile = platform::versioninstall::fixedInfo(2, 0, 0, 0);
        driverFile.dwFileType = 0x3; // a driver where the package has a library
        writeHost(systemHost() + QStringLiteral("/TYPE.DLL"),
                  QByteArray("other") + QByteArray(3, '\0') +
                      platform::versioninstall::fixedInfoBytes(driverFile));
        packageFile(QStringLiteral("TYPE.DLL"), "fresh", {2, 0, 0, 1});
        packageFile(QStringLiteral("NEXT.DLL"), "next");
        mainProgram(QStringLiteral("SETUP1.EXE"));
        const qsizetype before = driver().shown().size();
        bool statusShown = false;
        driver().work<forms::MessageBoxDialog>([&](forms::MessageBoxDialog &box) {
            statusShown =
                SetupBootstrap::statusWindow() && SetupBootstrap::statusWindow()->isVisible();
            // Retry finds the present copy replaced by a library of the same type.
            if (c.answer == forms::vbRetry)
                installedFile(QStringLiteral("TYPE.DLL"), "old", {1, 0, 0, 0});
            box.done(c.answer);
        });
        LaunchRecorder recorder;
        EXPECT_EQ(SetupBootstrap::WinMain(), c.started ? 0 : SetupBootstrap::FailureCode);
        EXPECT_TRUE(statusShown);
        ASSERT_EQ(driver().shown().size(), before + 1);
        const forms::ShownWindow &box = driver().shown().last();
        EXPECT_EQ(box.text, LoadString(124));
        EXPECT_EQ(box.title, QStringLiteral("TYPE.DLL"));
        EXPECT_EQ(box.buttons, forms::vbAbortRetryIgnore);
        EXPECT_EQ(box.defaultAnswer, forms::vbIgnore);
        EXPECT_EQ(installedText(QStringLiteral("TYPE.DLL")), c.installed);
        EXPECT_EQ(QFile::exists(systemHost() + QStringLiteral("/NEXT.DLL")), c.nextInstalled);
        EXPECT_EQ(recorder.starts().size(), c.started ? 1 : 0);
        SetupBootstrap::reset();
    }
}

// A newer file in use is copied beside the installed one under its temporary name and listed
// for the restart; the restart question follows the last entry. Yes leaves the main program's
// command line in RunOnce and restarts: the renames are carried out and the main program starts
// once with /STARTUP. No leaves no RunOnce value and starts nothing.
TEST_F(SetupTest, FileInUseWaitsForTheRestart)
{
    for (const int answer : {forms::vbYes, forms::vbNo}) {
        SCOPED_TRACE(answer);
        QFile::remove(platform::toHost(QStringLiteral("C:\\WINDOWS\\WININIT.BAK")));
        setupList("[BootStrap]\r\nFile1=OLEAUT32.DLL\r\nFile2=PLAIN.DLL\r\n");
        packageFile(QStringLiteral("OLEAUT32.DLL"), "newer", {2, 40, 4275, 1});
        installedFile(QStringLiteral("OLEAUT32.DLL"), "in use", {2, 40, 4265, 1});
        packageFile(QStringLiteral("PLAIN.DLL"), "plain");
        mainProgram(QStringLiteral("SETUP1.EXE"));
        platform::versioninstall::setInUseProbe(
            [](const QString &host) { return host.endsWith(QStringLiteral("OLEAUT32.DLL")); });
        const qsizetype before = driver().shown().size();
        QByteArray scheduled;
        driver().work<forms::MessageBoxDialog>([&](forms::MessageBoxDialog &box) {
            scheduled = readFile(platform::toHost(QStringLiteral("C:\\WINDOWS\\WININIT.INI")));
            box.done(answer);
        });
        LaunchRecorder recorder;
        // The files are installed either way: the restart is the user's to choose.
        EXPECT_EQ(SetupBootstrap::WinMain(), 0);
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_EQ(driver().shown().last().text, LoadString(115));
        EXPECT_EQ(driver().shown().last().buttons, forms::vbYesNo);
        const QString system = QStringLiteral("C:\\WINDOWS\\SYSTEM\\");
        EXPECT_EQ(QString::fromLatin1(scheduled),
                  QStringLiteral("[rename]\r\n%1OLEAUT32.DLL=%1OLEAUT32.TMP\r\n").arg(system));
        EXPECT_EQ(installedText(QStringLiteral("PLAIN.DLL")), "plain");
        if (answer == forms::vbYes) {
            EXPECT_EQ(platform::versioninstall::restartCount(), 1);
            EXPECT_EQ(installedText(QStringLiteral("OLEAUT32.DLL")), "newer");
            EXPECT_FALSE(QFile::exists(systemHost() + QStringLiteral("/OLEAUT32.TMP")));
            ASSERT_EQ(recorder.starts().size(), 1);
            EXPECT_EQ(recorder.last().arguments,
                      (QStringList{packageHost(), QStringLiteral("/STARTUP")}));
            // Run once: the value went before the program started.
            EXPECT_EQ(runOnceValue(), QStringLiteral("<none>"));
        } else {
            EXPECT_EQ(platform::versioninstall::restartCount(), 0);
            EXPECT_EQ(installedText(QStringLiteral("OLEAUT32.DLL")), "in use");
            EXPECT_TRUE(recorder.starts().isEmpty());
            EXPECT_EQ(runOnceValue(), QStringLiteral("<none>"));
        }
        SetupBootstrap::reset();
        platform::versioninstall::reset();
    }
}

TEST_F(SetupTest, RunOnceValueEndsWithStartupBehindTheQuotedFolder)
{
    SetupBootstrap::state().setupFolder = QStringLiteral("C:\\Package\\");
    SetupBootstrap::state().mainSetup = QStringLiteral("SETUP1.EXE");
    SetupInstall::SetRunOnce(SetupInstall::CommandLine() + QStringLiteral(" /STARTUP"));
    EXPECT_EQ(runOnceValue(),
              QStringLiteral("\"C:\\Package\\SETUP1.EXE\" \"C:\\Package\\\" /STARTUP"));
}

// Installing never writes through a link in the system folder: the link is replaced and the
// file it pointed at, outside the system folder, stays as it was.
TEST_F(SetupTest, LinkInTheSystemFolderIsReplacedNotFollowed)
{
    const QString outside = makeFile(QStringLiteral("c/Documents/letter.txt"), "mine");
    ASSERT_TRUE(QFile::link(outside, systemHost() + QStringLiteral("/LINKED.DLL")));
    setupList("[BootStrap]\r\nFile1=LINKED.DLL\r\n");
    packageFile(QStringLiteral("LINKED.DLL"), "library");
    mainProgram(QStringLiteral("SETUP1.EXE"));
    LaunchRecorder recorder;
    SetupBootstrap::WinMain();
    EXPECT_EQ(readFile(outside), "mine");
    EXPECT_FALSE(QFileInfo(systemHost() + QStringLiteral("/LINKED.DLL")).isSymLink());
    EXPECT_EQ(installedText(QStringLiteral("LINKED.DLL")), "library");
}

// A file in use that is not newer, or has no version information, stays without a word; one
// whose copy under the temporary name fails asks question 122, and the restart question still
// follows the last entry.
TEST_F(SetupTest, FileInUseThatCannotWaitForTheRestart)
{
    struct Case
    {
        const char *what;
        QList<int> offered;
        bool temporaryBlocked;
        QStringList texts;
    };
    const QList<Case> cases{
        {"unversioned", {}, false, {}},
        {"not newer", {2, 40, 4265, 1}, false, {}},
        {"temporary copy fails", {2, 40, 4275, 1}, true, {LoadString(122), LoadString(115)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(systemHost()).removeRecursively();
        setupList("[BootStrap]\r\nFile1=OLEAUT32.DLL\r\n");
        packageFile(QStringLiteral("OLEAUT32.DLL"), "offered", c.offered);
        installedFile(QStringLiteral("OLEAUT32.DLL"), "in use",
                      c.offered.isEmpty() ? QList<int>{} : QList<int>{2, 40, 4265, 1});
        if (c.temporaryBlocked)
            QDir().mkpath(systemHost() + QStringLiteral("/OLEAUT32.TMP"));
        mainProgram(QStringLiteral("SETUP1.EXE"));
        platform::versioninstall::setInUseProbe([](const QString &) { return true; });
        const qsizetype before = driver().shown().size();
        if (!c.texts.isEmpty()) {
            driver().answer(forms::vbIgnore);
            driver().answer(forms::vbNo);
        }
        LaunchRecorder recorder;
        SetupBootstrap::WinMain();
        QStringList texts;
        for (qsizetype i = before; i < driver().shown().size(); ++i)
            texts << driver().shown().at(i).text;
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(installedText(QStringLiteral("OLEAUT32.DLL")), "in use");
        // Without a restart to wait for, the main program starts at once.
        EXPECT_EQ(recorder.starts().size(), c.texts.isEmpty() ? 1 : 0);
        SetupBootstrap::reset();
    }
}

// On the Windows NT family the replacement waits as a pending move, which the restart carries
// out before the main program starts.
TEST_F(SetupTest, NtFamilySchedulesAPendingMove)
{
    platform::machine::setFacts(platform::machine::Facts::windowsNT4());
    setupList("[BootStrap]\r\nFile1=OLEAUT32.DLL\r\n");
    packageFile(QStringLiteral("OLEAUT32.DLL"), "newer", {2, 40, 4275, 1});
    installedFile(QStringLiteral("OLEAUT32.DLL"), "in use", {2, 40, 4265, 1});
    mainProgram(QStringLiteral("SETUP1.EXE"));
    platform::versioninstall::setInUseProbe([](const QString &) { return true; });
    bool pending = false;
    driver().work<forms::MessageBoxDialog>([&](forms::MessageBoxDialog &box) {
        win::HKEY key{};
        pending = win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE,
                                    QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\Session "
                                                   "Manager"),
                                    0, win::KEY_READ, key) == win::ERROR_SUCCESS;
        win::RegCloseKey(key);
        box.done(forms::vbYes);
    });
    LaunchRecorder recorder;
    SetupBootstrap::WinMain();
    EXPECT_TRUE(pending);
    EXPECT_FALSE(QFileInfo::exists(platform::toHost(QStringLiteral("C:\\WINDOWS\\WININIT.INI"))));
    EXPECT_EQ(installedText(QStringLiteral("OLEAUT32.DLL")), "newer");
    EXPECT_EQ(recorder.starts().size(), 1);
}
