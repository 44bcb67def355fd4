/*
 * Exercises the command line and process code in both directions: how the arguments of this
 * program become the text of rt::Command, and how a line given to rt::Shell, win::CreateProcess or
 * win::WinExec becomes a program, arguments and a working folder. The LaunchRecorder in the
 * fixture receives the launch requests, and the tests read the starts, releases and wait timeouts
 * from it or tell it to fail or to end a program. Programs are small executable files below the
 * sandbox, named without .EXE, so most lookups also cross from Windows names to host names.
 */
#include "Sandbox.h"

#include "Drives.h"
#include "Handles.h"
#include "LaunchRecorder.h"
#include "Process.h"
#include "SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace process = platform::process;

class ProcessTest : public Sandbox
{
protected:
    // An executable host file, as a program of the suite or any other program is on Linux.
    QString makeProgram(const QString &relativeToBase)
    {
        const QString path = makeFile(relativeToBase, "#!/bin/false\n");
        // setPermissions replaces the whole set, so reading and writing are named again beside the
        // execute permission.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Each test gets a new fixture and with it a new recorder, so the counts of starts and
    // releases begin at zero.
    LaunchRecorder recorder;
};

TEST_F(ProcessTest, CommandJoinsArgumentsAndQuotesThoseWithBlanks)
{
    // Quotes are added just where they are needed: C:\a.pxs has no blank and stays bare, while an
    // empty argument becomes a pair of quotes so that it is not lost. A backslash before the
    // closing quote is not doubled.
    const struct
    {
        QStringList arguments;
        QString command;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("ABOUT")}, QStringLiteral("ABOUT")},
        {{QStringLiteral("/EDIT"), QStringLiteral("C:\\My Shows\\Trip.pxs")},
         QStringLiteral("/EDIT \"C:\\My Shows\\Trip.pxs\"")},
        {{QStringLiteral("SCRNSAVE"), QStringLiteral("C:\\a.pxs")},
         QStringLiteral("SCRNSAVE C:\\a.pxs")},
        {{QString()}, QStringLiteral("\"\"")},
        {{QStringLiteral("C:\\Setup Folder\\")}, QStringLiteral("\"C:\\Setup Folder\\\"")},
    };
    for (const auto &c : cases) {
        process::setArguments(c.arguments);
        EXPECT_EQ(rt::Command(), c.command) << c.command.toStdString();
    }
}

TEST_F(ProcessTest, CommandGivesFilesFromTheDesktopAsWindowsPaths)
{
    const QString picture = makeFile(QStringLiteral("c/My Pictures/Beach 1.jpg"));
    const QString missing = hostC() + QStringLiteral("/gone.jpg");
    const QString outside = QStringLiteral("/nonexistent-folder/a.jpg");

    process::setArguments({picture});
    EXPECT_EQ(rt::Command(), QStringLiteral("\"C:\\My Pictures\\Beach 1.jpg\""));
    // The same file given as a URL must come out as the same Windows path.
    process::setArguments({QStringLiteral("/FULLSCREEN"), QUrl::fromLocalFile(picture).toString()});
    EXPECT_EQ(rt::Command(), QStringLiteral("/FULLSCREEN \"C:\\My Pictures\\Beach 1.jpg\""));
    // Folders are converted like files, while /THUMBNAIL, which also begins with a slash, is left
    // as a word.
    process::setArguments({QStringLiteral("/THUMBNAIL"), hostC() + QStringLiteral("/My Pictures")});
    EXPECT_EQ(rt::Command(), QStringLiteral("/THUMBNAIL \"C:\\My Pictures\""));
    // A missing file on a drive keeps its name (and its leading slash) for the message that it
    // is missing; one on no drive stays as it came, and so does a word such as /C.
    process::setArguments({missing, outside, QStringLiteral("/C")});
    EXPECT_EQ(rt::Command(), QStringLiteral("C:\\gone.jpg ") + outside + QStringLiteral(" /C"));
}

// Typed in a shell: a relative path is found from the shell's folder, not from C:\.
TEST_F(ProcessTest, CommandFindsRelativePathsFromTheWorkingFolder)
{
    makeFile(QStringLiteral("c/My Pictures/small/photo01.jpg"));
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QString shellFolder = QDir::currentPath();
    // The folder exists because makeFile has just created it on the way to the photo.
    QDir::setCurrent(hostC() + QStringLiteral("/My Pictures"));
    // The path is resolved even when the file is missing: ../photo.jpg from C:\My Pictures gives
    // C:\photo.jpg, which has no blank and so gets no quotes.
    const struct
    {
        QStringList arguments;
        QString command;
    } cases[] = {
        {{QStringLiteral("small/photo01.jpg")},
         QStringLiteral("\"C:\\My Pictures\\small\\photo01.jpg\"")},
        {{QStringLiteral("./missing.jpg")}, QStringLiteral("\"C:\\My Pictures\\missing.jpg\"")},
        {{QStringLiteral("../photo.jpg")}, QStringLiteral("C:\\photo.jpg")},
        {{QStringLiteral("FULLSCREEN"), QStringLiteral("small/photo01.jpg")},
         QStringLiteral("FULLSCREEN \"C:\\My Pictures\\small\\photo01.jpg\"")},
        // Words and Windows paths are no host paths.
        {{QStringLiteral("ABOUT"), QStringLiteral("C")}, QStringLiteral("ABOUT C")},
        {{QStringLiteral("C:\\Shows\\a.pxs")}, QStringLiteral("C:\\Shows\\a.pxs")},
    };
    for (const auto &c : cases) {
        process::setArguments(c.arguments);
        EXPECT_EQ(rt::Command(), c.command) << c.command.toStdString();
    }
    QDir::setCurrent(shellFolder);
}

TEST_F(ProcessTest, SplitAndJoinGiveTheCommandLineBack)
{
    // The first line has an unquoted blank: it splits into /EDIT, C:\My and Shows\Trip.pxs, and
    // joining these with single blanks gives the same text again. The suite's programs depend on
    // this to rebuild a path that was passed without quotes.
    for (const QString &line :
         {QStringLiteral("/EDIT C:\\My Shows\\Trip.pxs"), QStringLiteral("\"C:\\Setup Folder\\\""),
          QStringLiteral("SCRNSAVE \"C:\\Shows\\a b.pxs\""), QStringLiteral("a \"\" b")}) {
        EXPECT_EQ(process::joinArguments(process::splitArguments(line)), line)
            << line.toStdString();
    }
    // Blanks and tabs separate arguments, but a closing quote does not: "b c"d is the one argument
    // b cd. An empty pair of quotes counts as an argument.
    EXPECT_EQ(process::splitArguments(QStringLiteral("  a\t\"b c\"d  \"\" ")),
              QStringList({QStringLiteral("a"), QStringLiteral("b cd"), QString()}));
    // A quote that is never closed runs to the end of the line.
    EXPECT_EQ(process::splitArguments(QStringLiteral("\"C:\\Pictures\\a.jpg")),
              QStringList({QStringLiteral("C:\\Pictures\\a.jpg")}));
}

TEST_F(ProcessTest, AppGivesTheProgramFolderAsTheRuntimeDoes)
{
    EXPECT_EQ(rt::App().Path, QStringLiteral("C:\\Pictavo"));
    EXPECT_EQ(rt::App().EXEName, QStringLiteral("Pictavo"));

    // In the root the path keeps its backslash, unlike C:\Pictavo above, since C: alone would not
    // name the root. The extension is dropped from the name in upper case too.
    process::reset(hostC() + QStringLiteral("/Traydock.EXE"));
    EXPECT_EQ(rt::App().Path, QStringLiteral("C:\\"));
    EXPECT_EQ(rt::App().EXEName, QStringLiteral("Traydock"));
    EXPECT_EQ(process::programFolderHost(), hostC());
}

TEST_F(ProcessTest, ShellStartsAProgramOfTheSuiteWithTheRestOfTheLine)
{
    const QString pictavo = makeProgram(QStringLiteral("c/Pictavo/Pictavo"));
    rt::Error error;
    // The line says Pictavo.EXE while the file on disk is Pictavo, so the lookup has to allow for
    // the absent extension.
    const double task =
        rt::Shell(QStringLiteral("C:\\Pictavo\\Pictavo.EXE /EDIT C:\\My Shows\\a.pxs"),
                  rt::vbNormalFocus, &error);
    EXPECT_FALSE(error.failed());
    ASSERT_EQ(recorder.starts().size(), 1);
    // The task number that Shell returns is the process id, as a double.
    EXPECT_EQ(task, double(recorder.lastPid()));
    const process::LaunchRequest start = recorder.last();
    EXPECT_EQ(start.program, pictavo);
    // The suite's programs read Windows paths, and rebuild the same line from these.
    EXPECT_EQ(process::joinArguments(start.arguments), QStringLiteral("/EDIT C:\\My Shows\\a.pxs"));
    // No folder has been chosen in this test, so the program starts in the root of C.
    EXPECT_EQ(start.workingFolder, hostC());
    EXPECT_EQ(start.showCommand, rt::vbNormalFocus);
    // Shell hands out no handle that could be closed later, so it lets go of the process as soon
    // as it has started.
    EXPECT_EQ(recorder.released(), QList<qint64>({recorder.lastPid()}));
}

TEST_F(ProcessTest, UnquotedProgramPathWithBlanksIsFoundPrefixByPrefix)
{
    const QString zipper = makeProgram(QStringLiteral("c/Program Files/Zip Tool/zipper"));
    makeFile(QStringLiteral("c/Pictures/a b.jpg"));

    // The line is tried up to each blank in turn: C:\Program is no program, C:\Program Files\Zip
    // is none, and C:\Program Files\Zip Tool\ZIPPER.EXE matches the file zipper. What follows is
    // the arguments.
    rt::Shell(QStringLiteral("C:\\Program Files\\Zip Tool\\ZIPPER.EXE \"C:\\Pictures\\a b.jpg\""),
              rt::vbNormalFocus);
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, zipper);
    // A program outside the suite reads host paths.
    EXPECT_EQ(recorder.last().arguments,
              QStringList({hostC() + QStringLiteral("/Pictures/a b.jpg")}));

    // With quotes the end of the program path is given. The words -r and x are no paths and pass
    // through unchanged.
    rt::Shell(QStringLiteral("\"C:\\Program Files\\Zip Tool\\zipper.exe\" -r x"),
              rt::vbNormalFocus);
    EXPECT_EQ(recorder.last().program, zipper);
    EXPECT_EQ(recorder.last().arguments, QStringList({QStringLiteral("-r"), QStringLiteral("x")}));
}

TEST_F(ProcessTest, ShortestPrefixThatIsAProgramWins)
{
    const QString run = makeProgram(QStringLiteral("c/Tools/run"));
    makeProgram(QStringLiteral("c/Tools/run me/go"));
    // C:\Tools\run is tried before C:\Tools\run me\go and is a program, so the search stops there
    // and the rest of the path becomes its argument.
    rt::Shell(QStringLiteral("C:\\Tools\\run me\\go"), rt::vbNormalFocus);
    EXPECT_EQ(recorder.last().program, run);
    EXPECT_EQ(recorder.last().arguments, QStringList({QStringLiteral("me\\go")}));
}

TEST_F(ProcessTest, NothingOfTheLineReachesAShell)
{
    const QString pictavo = makeProgram(QStringLiteral("c/Pictavo/Pictavo"));
    // The line is split at blanks and nothing else is interpreted: a;rm stays one argument, and
    // the tilde, the pipe and the redirection sign arrive as plain characters.
    rt::Shell(QStringLiteral("C:\\Pictavo\\Pictavo.EXE a;rm -rf ~ $(id) `id` | x > y"),
              rt::vbNormalFocus);
    EXPECT_EQ(recorder.last().program, pictavo);
    EXPECT_EQ(recorder.last().arguments,
              QStringList({QStringLiteral("a;rm"), QStringLiteral("-rf"), QStringLiteral("~"),
                           QStringLiteral("$(id)"), QStringLiteral("`id`"), QStringLiteral("|"),
                           QStringLiteral("x"), QStringLiteral(">"), QStringLiteral("y")}));
}

TEST_F(ProcessTest, BareNameIsFoundInTheProgramFolderThenOnThePath)
{
    const QString fixkit = makeProgram(QStringLiteral("c/Pictavo/Fixkit"));
    rt::Shell(QStringLiteral("Fixkit.EXE"), rt::vbNormalFocus);
    EXPECT_EQ(recorder.last().program, fixkit);

    const QString onPath = makeProgram(QStringLiteral("bin/zipper"));
    const QByteArray savedPath = qgetenv("PATH");
    // PATH belongs to the whole process. It holds just the sandbox's bin folder for this one call
    // and is put back before the checks.
    qputenv("PATH", (base() + QStringLiteral("/bin")).toLocal8Bit());
    rt::Shell(QStringLiteral("ZIPPER.EXE C:\\a.jpg"), rt::vbNormalFocus);
    qputenv("PATH", savedPath);
    EXPECT_EQ(recorder.last().program, onPath);
    EXPECT_EQ(recorder.last().arguments, QStringList({hostC() + QStringLiteral("/a.jpg")}));
}

TEST_F(ProcessTest, ProgramInTheBrowsedFolderNeverAnswersForABareName)
{
    // Files from a Windows disk often carry the execute permission.
    makeProgram(QStringLiteral("c/Pictures/NOTEPAD.EXE"));
    // Both spellings are there because the lookup also accepts a file without its extension, so
    // either one could be picked up by mistake.
    makeProgram(QStringLiteral("c/Pictures/notepad"));
    const QString text = makeFile(QStringLiteral("c/Pictures/a.txt"));
    platform::drives::setCurrentFolder(u'C', QStringLiteral("\\Pictures\\"));
    plainTextEditor(QStringLiteral("text-editor %F"));
    // The browsed folder still counts for the argument: a.txt is found there, although the program
    // of that folder is passed over.
    rt::Shell(QStringLiteral("NOTEPAD.EXE a.txt"), rt::vbNormalFocus);
    EXPECT_EQ(recorder.last().program, QStringLiteral("text-editor"));
    EXPECT_EQ(recorder.last().arguments, QStringList({text}));
}

TEST_F(ProcessTest, ShellReportsAProgramThatCannotStart)
{
    makeProgram(QStringLiteral("c/Pictavo/Pictavo"));
    // In the rows with ERROR_SUCCESS the launcher would not fail, so the error has to come from
    // reading the line or finding the program. In the last two rows the program is found, and the
    // launcher's error is translated into a runtime error.
    const struct
    {
        QString line;
        win::DWORD launcherError;
        int runtimeError;
    } cases[] = {
        {QStringLiteral("C:\\Pictavo\\Nothing.EXE ABOUT"), win::ERROR_SUCCESS, rt::errFileNotFound},
        {QStringLiteral("C:\\Gone\\Pictavo.EXE"), win::ERROR_SUCCESS, rt::errFileNotFound},
        {QStringLiteral("Q:\\Pictavo.EXE"), win::ERROR_SUCCESS, rt::errFileNotFound},
        {QStringLiteral("   "), win::ERROR_SUCCESS, rt::errInvalidProcedureCall},
        {QStringLiteral("C:\\Pictavo\\Pictavo.EXE"), win::ERROR_FILE_NOT_FOUND,
         rt::errFileNotFound},
        {QStringLiteral("C:\\Pictavo\\Pictavo.EXE"), win::ERROR_ACCESS_DENIED,
         rt::errPermissionDenied},
    };
    for (const auto &c : cases) {
        // Set anew for each row, so that the failure of one row does not carry over to the next.
        recorder.failWith(c.launcherError);
        rt::Error error;
        EXPECT_EQ(rt::Shell(c.line, rt::vbNormalFocus, &error), 0.0) << c.line.toStdString();
        EXPECT_EQ(error.number, c.runtimeError) << c.line.toStdString();
        EXPECT_FALSE(error.description().isEmpty());
    }
    // Launches that the recorder refuses are not counted as starts either.
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(ProcessTest, WindowsProgramsStartedByNameOpenWithTheDesktop)
{
    const QString readme = makeFile(QStringLiteral("c/Pictavo/README.TXT"), "text");
    const QString pictures = hostC() + QStringLiteral("/My Pictures");
    QDir().mkpath(pictures);
    // The editors open the text in the desktop's text editor, which a web page would not
    // reach through the opener; folders and media go to the opener.
    plainTextEditor(QStringLiteral("text-editor %F"));
    const QString editor = QStringLiteral("text-editor");
    const QString opener = QStringLiteral("xdg-open");
    // The editors are known by name, in either case and with or without the Windows folder. The
    // file readme.txt is opened under its real spelling README.TXT, and explorer without a folder
    // opens the root of C.
    const struct
    {
        QString line;
        QString program;
        QString opened;
    } cases[] = {
        {QStringLiteral("NOTEPAD.EXE C:\\Pictavo\\README.TXT"), editor, readme},
        {QStringLiteral("C:\\WINDOWS\\NOTEPAD.EXE C:\\Pictavo\\readme.txt"), editor, readme},
        {QStringLiteral("notepad.exe \"C:\\Pictavo\\README.TXT\""), editor, readme},
        {QStringLiteral("WORDPAD.EXE C:\\Pictavo\\README.TXT"), editor, readme},
        {QStringLiteral("explorer.exe C:\\My Pictures\\"), opener, pictures},
        {QStringLiteral("explorer.exe"), opener, hostC()},
        {QStringLiteral("MPlayer2.exe C:\\Pictavo\\README.TXT"), opener, readme},
    };
    for (const auto &c : cases) {
        // The loop must stop when a start fails, as the checks below would then read the start of
        // the row before.
        ASSERT_NE(rt::Shell(c.line, rt::vbNormalFocus), 0.0) << c.line.toStdString();
        EXPECT_EQ(recorder.last().program, c.program) << c.line.toStdString();
        EXPECT_EQ(recorder.last().arguments, QStringList({c.opened})) << c.line.toStdString();
    }
}

TEST_F(ProcessTest, EditorStartedWithoutAFileGetsANewEmptyDocument)
{
    plainTextEditor(QStringLiteral("text-editor %F"));
    ASSERT_NE(rt::Shell(QStringLiteral("notepad.exe"), rt::vbNormalFocus), 0.0);
    // value(0) gives an empty string when there is no argument, so a wrong start fails the checks
    // below instead of reading past the end of the list.
    const QString document = recorder.last().arguments.value(0);
    // The slash is part of the comparison, so that a neighbouring folder whose name merely begins
    // like the temporary one does not pass.
    EXPECT_TRUE(document.startsWith(platform::systemroot::tempHost() + u'/'));
    EXPECT_TRUE(QFileInfo(document).isFile());
    EXPECT_EQ(QFileInfo(document).size(), 0);
}

TEST_F(ProcessTest, ProgramsWithoutADesktopEquivalentFailAsMissingPrograms)
{
    // MPlayer2 is in this list only because it has no file to play; with a file it goes to the
    // opener, as the test of programs started by name shows.
    for (const QString &line :
         {QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,@0,1"),
          QStringLiteral("rundll32.exe shell32.dll,SHFormatDrive"),
          QStringLiteral("control.exe desk.cpl"), QStringLiteral("MPlayer2.exe")}) {
        rt::Error error;
        EXPECT_EQ(rt::Shell(line, rt::vbNormalFocus, &error), 0.0) << line.toStdString();
        EXPECT_EQ(error.number, rt::errFileNotFound);
    }
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(ProcessTest, CreateProcessGivesAHandleToWaitOn)
{
    const QString pictavo = makeProgram(QStringLiteral("c/Pictavo/Pictavo"));
    // The working folder must exist before the call, or CreateProcess fails with ERROR_DIRECTORY.
    QDir().mkpath(hostC() + QStringLiteral("/Shows"));
    win::PROCESS_INFORMATION info;
    ASSERT_EQ(win::CreateProcess(QString(), QStringLiteral("C:\\Pictavo\\Pictavo.EXE /C"),
                                 QStringLiteral("C:\\Shows"), win::SW_SHOWNORMAL, info),
              win::TRUE_);
    EXPECT_EQ(recorder.last().program, pictavo);
    EXPECT_EQ(recorder.last().workingFolder, hostC() + QStringLiteral("/Shows"));
    EXPECT_EQ(info.dwProcessId, win::DWORD(recorder.lastPid()));

    win::DWORD code = 0;
    // The recorder has not been told that the program ended, so a limited wait runs out and the
    // exit code reads as still active.
    EXPECT_EQ(win::WaitForSingleObject(info.hProcess, 100), win::WAIT_TIMEOUT);
    ASSERT_EQ(win::GetExitCodeProcess(info.hProcess, code), win::TRUE_);
    EXPECT_EQ(code, win::STILL_ACTIVE);

    // From here on the program counts as ended with code 3, which both the wait and the exit code
    // have to show.
    recorder.finish(recorder.lastPid(), 3);
    EXPECT_EQ(win::WaitForSingleObject(info.hProcess, win::INFINITE), win::WAIT_OBJECT_0);
    ASSERT_EQ(win::GetExitCodeProcess(info.hProcess, code), win::TRUE_);
    EXPECT_EQ(code, 3u);
    // The first entry is the limited wait; the one without a limit was recorded after it.
    EXPECT_EQ(recorder.waitTimeouts().first(), 100);

    EXPECT_EQ(win::CloseHandle(info.hThread), win::TRUE_);
    EXPECT_EQ(win::CloseHandle(info.hProcess), win::TRUE_);
    EXPECT_TRUE(recorder.released().isEmpty()); // it had ended: nothing to let go of
    // Cleared so that the error checked below can only come from the wait on the closed handle.
    win::SetLastError(0);
    EXPECT_EQ(win::WaitForSingleObject(info.hProcess, 0), win::WAIT_FAILED);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);
}

TEST_F(ProcessTest, PlainWaitReturnsWhenTheProgramEnds)
{
    makeProgram(QStringLiteral("c/Pictavo/Showplay"));
    win::PROCESS_INFORMATION info;
    // The program is given separately here, so the first word of the line merely repeats its name
    // and is left out of the arguments.
    ASSERT_EQ(win::CreateProcess(QStringLiteral("C:\\Pictavo\\Showplay.EXE"),
                                 QStringLiteral("Showplay.EXE SCRNSAVE C:\\a.pxs"), QString(),
                                 win::SW_SHOWNORMAL, info),
              win::TRUE_);
    EXPECT_EQ(recorder.last().arguments,
              QStringList({QStringLiteral("SCRNSAVE"), QStringLiteral("C:\\a.pxs")}));
    // The test never calls finish: the recorder answers a wait without a limit as if the program
    // had ended.
    EXPECT_EQ(win::WaitForSingleObject(info.hProcess, win::INFINITE), win::WAIT_OBJECT_0);
    // INFINITE reaches the launcher as -1, not as a large number of milliseconds.
    EXPECT_EQ(recorder.waitTimeouts(), QList<int>({-1}));
    win::CloseHandle(info.hProcess);
    win::CloseHandle(info.hThread);
}

TEST_F(ProcessTest, ClosingTheHandleOfARunningProgramLetsItRunOn)
{
    makeProgram(QStringLiteral("c/Pictavo/Pictavo"));
    win::PROCESS_INFORMATION info;
    ASSERT_EQ(win::CreateProcess(QString(), QStringLiteral("C:\\Pictavo\\Pictavo.EXE"), QString(),
                                 win::SW_SHOWNORMAL, info),
              win::TRUE_);
    EXPECT_EQ(win::CloseHandle(info.hProcess), win::TRUE_);
    // The process is let go when its handle is closed while it still runs; had it ended first, the
    // list of releases would stay empty.
    EXPECT_EQ(recorder.released(), QList<qint64>({qint64(info.dwProcessId)}));
    win::CloseHandle(info.hThread);
}

TEST_F(ProcessTest, CreateProcessFailsAsWindowsDoes)
{
    makeProgram(QStringLiteral("c/Pictavo/Pictavo"));
    // The error tells which part is missing: the file in a folder that exists, the folder of the
    // program, or, in the last row, only the working folder of a program that is there.
    const struct
    {
        QString line;
        QString folder;
        win::DWORD error;
    } cases[] = {
        {QStringLiteral("C:\\Pictavo\\Missing.exe"), QString(), win::ERROR_FILE_NOT_FOUND},
        {QStringLiteral("\"C:\\No Folder\\Pictavo.exe\""), QString(), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\Pictavo\\Pictavo.exe"), QStringLiteral("C:\\Nowhere"),
         win::ERROR_DIRECTORY},
    };
    for (const auto &c : cases) {
        win::PROCESS_INFORMATION info;
        win::SetLastError(0);
        EXPECT_EQ(win::CreateProcess(QString(), c.line, c.folder, win::SW_SHOWNORMAL, info),
                  win::FALSE_)
            << c.line.toStdString();
        EXPECT_EQ(win::GetLastError(), c.error) << c.line.toStdString();
        // The handle stays 0 after a failure, so the caller has nothing to close.
        EXPECT_EQ(info.hProcess, 0);
    }
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(ProcessTest, WinExecReportsAsWindows9xDid)
{
    makeProgram(QStringLiteral("c/Setup/SETUP1"));
    // A result above 31 means success; below that it is the error code, 2 for a missing file and 3
    // for a missing folder, as the last two calls show.
    EXPECT_GT(win::WinExec(QStringLiteral("\"C:\\Setup\\SETUP1.EXE\" \"C:\\Setup\\\""),
                           win::SW_SHOWNORMAL),
              31u);
    // The closing quote ends the argument although a backslash stands before it, and the host path
    // comes without the final separator.
    EXPECT_EQ(recorder.last().arguments, QStringList({hostC() + QStringLiteral("/Setup")}));
    EXPECT_EQ(win::WinExec(QStringLiteral("C:\\Setup\\SETUP2.EXE"), win::SW_SHOWNORMAL), 2u);
    EXPECT_EQ(win::WinExec(QStringLiteral("C:\\Nothing\\SETUP1.EXE"), win::SW_SHOWNORMAL), 3u);
}

TEST_F(ProcessTest, TickCountComesFromTheClockInPlace)
{
    win::DWORD now = 0xFFFFFFF0u;
    // The clock reads the local variable by reference, so changing the variable moves the time. It
    // must be removed again before the variable goes out of scope.
    process::setTickSource([&now] { return now; });
    EXPECT_EQ(win::GetTickCount(), 0xFFFFFFF0u);
    now += 0x20; // wraps after 49.7 days, as on Windows
    EXPECT_EQ(win::GetTickCount(), 0x10u);
    process::setTickSource({});
    // The machine's clock never runs backwards between two readings.
    const win::DWORD first = win::GetTickCount();
    // The unsigned difference stays small even if the counter wraps between the two readings,
    // while a step backwards would give a value in the upper half of the range.
    EXPECT_LT(win::DWORD(win::GetTickCount() - first), 0x80000000u);
}
