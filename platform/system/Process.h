#pragma once

// The running program (its command line, folder and version), the tick count, and starting
// other programs: the runtime's Shell, CreateProcess with WaitForSingleObject, WinExec.
//
// Command lines are Windows command lines: a program path, quoted or not, and the rest of the
// line. The program is found as CreateProcess finds it and started directly, never through a
// shell. The Windows programs that the suite starts by name (Notepad, WordPad, the file
// explorer, the media player) stand for the desktop's own handlers: the editors open their
// document in the desktop's text editor (platform::desktop), the others open the document or
// folder they are given with the desktop's opener (xdg-open). Every start goes through one
// launcher, which tests replace with a recorder, so that no test starts a real program.

#include "RuntimeError.h"
#include "WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace win {

// WaitForSingleObject.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// GetExitCodeProcess of a process that has not ended.
inline constexpr DWORD STILL_ACTIVE = 259;

// Window states of CreateProcess, WinExec and ShellExecute (recorded, not applied: the
// desktop places the windows of the programs it starts).
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;

struct PROCESS_INFORMATION
{
    HANDLE hProcess = 0;
    HANDLE hThread = 0;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// Starts a program and gives handles to wait on. `applicationName`, when given, is the program
// and `commandLine` its whole command line, program first; otherwise the program is the first
// item of `commandLine`, found as described above. `currentDirectory` (a Windows path; empty:
// the current folder) is the folder it starts in. FALSE with the last error (2 file not found,
// 3 path not found, 5 access denied, 193 not a program, 267 no such folder) when it cannot
// start. Both handles are closed with CloseHandle.
BOOL CreateProcess(const QString &applicationName, const QString &commandLine,
                   const QString &currentDirectory, WORD showWindow,
                   PROCESS_INFORMATION &information);

// Waits for a process handle to be signalled (the process ended), at most `milliseconds`
// (INFINITE: as long as it takes). WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED with
// ERROR_INVALID_HANDLE.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// The exit code of an ended process, or STILL_ACTIVE. A process killed by a signal gives
// 128 plus the signal number, as the shells report it.
BOOL GetExitCodeProcess(HANDLE process, DWORD &exitCode);

// Starts a command line without waiting: above 31 when it started, else 2 (file not found),
// 3 (path not found), 5 (access denied) or 11 (not a program).
UINT WinExec(const QString &commandLine, UINT showCommand);

// Milliseconds since the machine started; wraps after 49.7 days as on Windows.
DWORD GetTickCount();

} // namespace win

namespace rt {

// The runtime's window styles for Shell.
inline constexpr int vbHide = 0;
inline constexpr int vbNormalFocus = 1;
inline constexpr int vbMinimizedFocus = 2;
inline constexpr int vbMaximizedFocus = 3;
inline constexpr int vbNormalNoFocus = 4;
inline constexpr int vbMinimizedNoFocus = 6;

// The runtime's App object.
struct AppObject
{
    QString Path;    // the program folder as a Windows path, no trailing backslash but at a root
    QString EXEName; // the program's file name without extension
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};
const AppObject &App();

// Command$: the arguments the program was started with as one line. Arguments are joined by
// single blanks, one holding a blank (or empty) is put in double quotes, and one that is a host
// path (or file: address) becomes its Windows path, so that files handed over by the desktop
// open. A host path is an absolute path of an existing file or folder, or any argument with a
// dot, or with a slash after its first character (a missing file keeps its name, for the
// message that it is missing); a relative one is found from the process's working folder.
// Words such as /EDIT or SCRNSAVE, and Windows paths, pass unchanged.
QString Command();

// Starts a command line without waiting and gives its task id (the process id). On failure
// the result is 0 and `error` (when given) holds 53 "File not found" (70 when the program may
// not be run, 5 for an empty line).
double Shell(const QString &pathname, int windowStyle = vbMinimizedFocus, Error *error = nullptr);

// Shell with the program and its arguments apart (platform::process::resolveProgram): every
// argument reaches the program as it is, whatever blanks or quotes it holds.
double ShellProgram(const QString &program, const QStringList &arguments,
                    int windowStyle = vbNormalFocus, Error *error = nullptr);

} // namespace rt

namespace platform::process {

// Puts the module's state back to its start values. `programPath` is the host path of the
// running executable; empty means QCoreApplication's (or /proc/self/exe without one).
// A launcher or tick source put in place stays.
void reset(const QString &programPath);

// The arguments Command() is built from (argv without the program); by default the
// application's own.
void setArguments(const QStringList &arguments);

// The host folder of the running program.
QString programFolderHost();

// One start: the program (a host path, or a bare name looked up on PATH), its arguments
// handed over one by one, the host folder it starts in and the window state asked for.
struct LaunchRequest
{
    QString program;
    QStringList arguments;
    QString workingFolder;
    int showCommand = win::SW_SHOWNORMAL;

    bool operator==(const LaunchRequest &) const = default;
};

enum class WaitOutcome { Ended, Running, Failed };

class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts the program: its process id, or 0 with a Windows error code in `error`.
    virtual qint64 start(const LaunchRequest &request, win::DWORD &error) = 0;
    // Waits at most `timeoutMs` (negative: as long as it takes) for a started process.
    virtual WaitOutcome wait(qint64 pid, int timeoutMs, win::DWORD &exitCode) = 0;
    // Nobody will wait for the process: it runs on, and its end is collected when it comes.
    virtual void release(qint64 pid) = 0;
    // Ending a started program: the process (and the programs it started in turn) is asked to
    // end, and killed when it will not; its end is collected. False when it could not be asked
    // (already gone, or a launcher that cannot end processes).
    virtual bool terminate(qint64 pid)
    {
        static_cast<void>(pid);
        return false;
    }
};

// Puts a launcher in place of the real one (not owned); nullptr puts the real one back.
void setLauncher(Launcher *launcher);
Launcher *launcher();

// The one way every start of the layer goes.
qint64 launch(const LaunchRequest &request, win::DWORD &error);
WaitOutcome wait(qint64 pid, int timeoutMs, win::DWORD &exitCode);
void release(qint64 pid);
// Ending a started program (see Launcher::terminate).
bool terminate(qint64 pid);

// The clock of GetTickCount; an empty function puts the machine's clock back.
void setTickSource(std::function<win::DWORD()> source);

// Splits a Windows argument text: blanks and tabs separate, double quotes group (and are
// removed; "" gives an empty argument). Backslashes are plain characters, so a quoted folder
// that ends in a backslash keeps it.
QStringList splitArguments(const QString &text);

// The opposite of splitArguments: single blanks, quotes around an argument that holds a blank
// or tab or is empty.
QString joinArguments(const QStringList &arguments);

// Works out the start a Windows command line stands for. An unquoted program path with blanks
// is tried prefix by prefix up to each blank, as CreateProcess does, until a program exists.
// A bare name is looked for in the program folder, the system and Windows folders, among the
// Windows programs that stand for desktop handlers, and on PATH (never in the current folder). A
// name ending in .EXE, .COM or .SCR that does not exist as such is the executable without the
// extension. Programs outside the suite's folder get Windows paths among their arguments as
// host paths. `workingFolder` is a Windows folder (empty: the current folder). False with a
// Windows error code when there is nothing to start.
bool resolveCommandLine(const QString &commandLine, const QString &workingFolder,
                        LaunchRequest &request, win::DWORD &error);

// Works out the start of `program` (a Windows path, or a bare name found as resolveCommandLine
// finds one) with `arguments` handed over one by one: a file name with blanks or quotes stays
// one argument, as no command line is built and split again. Windows paths among the
// arguments reach a program outside the suite as host paths. A Windows program that stands
// for a desktop handler opens its first argument with that handler. False with a
// Windows error code when there is nothing to start.
bool resolveProgram(const QString &program, const QStringList &arguments,
                    const QString &workingFolder, LaunchRequest &request, win::DWORD &error);

// The start that opens a document, folder or web address with the desktop's opener.
LaunchRequest openerRequest(const QString &hostPathOrAddress, const QString &workingFolderHost);

// A Windows path made absolute against a Windows folder (empty: the current folder).
QString absolutePath(const QString &windowsPath, const QString &folder);

// True for a name that Windows runs as a program (.EXE, .COM, .SCR, .BAT, .PIF).
bool hasProgramExtension(const QString &name);

// The name of the host program that a program file of Windows stands for: NAME.EXE, NAME.COM
// and NAME.SCR are the executable NAME, as programs are started by name; any other name is
// its own.
QString withoutProgramExtension(const QString &name);

// The host folder of a Windows working folder (empty: the current folder, or the program
// folder when the current one is gone). False when the folder does not exist.
bool workingFolderHost(const QString &workingFolder, QString &host);

} // namespace platform::process
