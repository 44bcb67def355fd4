#include "Process.h"

#include "DesktopPrograms.h"
#include "Drives.h"
#include "Handles.h"
#include "ProgramVersion.h"
#include "SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace platform::process {

namespace {

struct ProcessState
{
    QString programHost;
    rt::AppObject app;
    std::optional<QStringList> arguments;
    Launcher *launcher = nullptr;
    std::function<win::DWORD()> tickSource;
};

ProcessState &state()
{
    static ProcessState s;
    return s;
}

QString ownExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool endsWithProgramExtension(const QString &name)
{
    for (const QLatin1StringView ext :
         {QLatin1StringView(".exe"), QLatin1StringView(".com"), QLatin1StringView(".scr")}) {
        if (name.endsWith(ext, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString withoutProgramExtension(const QString &name)
{
    return endsWithProgramExtension(name) ? name.chopped(4) : name;
}

namespace {

// A host program file: an existing, executable file.
bool isRunnable(const QString &host)
{
    const QFileInfo info(host);
    return info.isFile() && info.isExecutable();
}

// The entry of a host folder named `name`, found without regard to case as Windows finds it.
QString entryInFolder(const QString &folder, const QString &name)
{
    const QString exact = folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return {};
}

// The host program a name stands for inside a host folder: the file itself, the executable
// without its Windows extension, or (for a name without extension) the name with .EXE added.
QString programInFolder(const QString &folder, const QString &name)
{
    QStringList candidates = {name};
    if (endsWithProgramExtension(name))
        candidates << withoutProgramExtension(name);
    else if (!name.contains(u'.'))
        candidates << name + QStringLiteral(".exe");
    for (const QString &candidate : std::as_const(candidates)) {
        const QString host = entryInFolder(folder, candidate);
        if (!host.isEmpty() && isRunnable(host))
            return host;
    }
    return {};
}

bool isBareName(const QString &text)
{
    return !text.contains(u'\\') && !text.contains(u'/') && !text.contains(u':');
}

// A Windows path made absolute against a Windows folder (or the current folder).
QString absoluteIn(const QString &windowsPath, const QString &folder)
{
    const bool relative = !(windowsPath.size() >= 2 && windowsPath.at(1) == u':') &&
                          !windowsPath.startsWith(u'\\') && !windowsPath.startsWith(u'/');
    if (relative && !folder.isEmpty()) {
        QString base = folder;
        if (!base.endsWith(u'\\'))
            base += u'\\';
        return fullWindowsPath(base + windowsPath);
    }
    return fullWindowsPath(windowsPath);
}

// The host program at a Windows path; empty when there is none.
QString programAtPath(const QString &windowsPath, const QString &workingFolder)
{
    const QString full = absoluteIn(windowsPath, workingFolder);
    if (full.isEmpty())
        return {};
    const qsizetype slash = full.lastIndexOf(u'\\');
    const QString folderHost = toHost(full.left(slash + 1));
    if (folderHost.isEmpty() || !QFileInfo(folderHost).isDir())
        return {};
    return programInFolder(folderHost, full.mid(slash + 1));
}

// The Windows programs that the suite starts by name, and what stands for them here.
enum class Stand { None, Editor, Explorer, MediaPlayer, Missing };

Stand standIn(const QString &programText)
{
    QString name =
        programText.mid(qMax(programText.lastIndexOf(u'\\'), programText.lastIndexOf(u'/')) + 1)
            .toLower();
    name = withoutProgramExtension(name);
    if (name == u"notepad" || name == u"wordpad" || name == u"write")
        return Stand::Editor;
    if (name == u"explorer")
        return Stand::Explorer;
    if (name == u"mplayer" || name == u"mplayer2" || name == u"mplay32" || name == u"wmplayer")
        return Stand::MediaPlayer;
    // Control panel applets, the format and disk copy dialogs: nothing stands for them, and
    // they fail as a program that is not installed fails.
    if (name == u"rundll32" || name == u"rundll" || name == u"control")
        return Stand::Missing;
    return Stand::None;
}

QString programOnPath(const QString &name)
{
    const QString bare = withoutProgramExtension(name);
    for (const QString &candidate : {name, name.toLower(), bare, bare.toLower()}) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

struct Found
{
    QString host;
    Stand stand = Stand::None;
    bool matched() const { return !host.isEmpty() || stand != Stand::None; }
};

Found findProgram(const QString &text, const QString &workingFolder)
{
    if (text.isEmpty())
        return {};
    if (!isBareName(text)) {
        if (const QString host = programAtPath(text, workingFolder); !host.isEmpty())
            return {host, Stand::None};
        return {QString(), standIn(text)};
    }
    // Not the current folder, where Windows also looked: pictures copied from a Windows disk
    // carry the execute permission, and a folder the user merely browses must never decide
    // what "NOTEPAD.EXE" runs.
    const QStringList folders = {programFolderHost(), systemroot::systemHost(),
                                 systemroot::windowsHost()};
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        if (const QString host = programInFolder(folder, text); !host.isEmpty())
            return {host, Stand::None};
    }
    if (const Stand stand = standIn(text); stand != Stand::None)
        return {QString(), stand};
    return {programOnPath(text), Stand::None};
}

QString unquoted(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// A new, empty document for an editor started without a file, as Notepad starts "Untitled".
QString newEmptyDocument()
{
    QTemporaryFile file(systemroot::tempHost() + QStringLiteral("/Untitled-XXXXXX.txt"));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

// The start of a stand-in program on a host file or folder: the desktop's text editor for the
// editors (the opener would show a web page in the browser, not its text), the desktop's
// opener for the others.
bool standInRequest(Stand stand, const QString &target, const QString &working,
                    LaunchRequest &request, win::DWORD &error)
{
    if (stand != Stand::Editor) {
        request = openerRequest(target, working);
        return true;
    }
    const QStringList line =
        desktop::commandWith(desktop::Program::TextEditor, QStringList{target});
    if (line.isEmpty()) {
        error = win::ERROR_NO_ASSOCIATION;
        return false;
    }
    request = LaunchRequest{line.first(), line.mid(1), working, win::SW_SHOWNORMAL};
    return true;
}

// What a stand-in program is given: the whole rest of the line as one path (Notepad and the
// media player take an unquoted path with blanks whole), else its first argument.
bool standInStart(Stand stand, const QString &rest, const QString &workingFolder,
                  LaunchRequest &request, win::DWORD &error)
{
    if (stand == Stand::Missing) {
        error = win::ERROR_FILE_NOT_FOUND;
        return false;
    }
    QString working;
    if (!workingFolderHost(workingFolder, working)) {
        error = win::ERROR_DIRECTORY;
        return false;
    }
    const QString document = unquoted(rest);
    QString target;
    if (!document.isEmpty()) {
        target = toHost(absoluteIn(document, workingFolder));
        if (target.isEmpty() || !QFileInfo::exists(target)) {
            const QString first = splitArguments(rest).value(0);
            const QString firstHost = toHost(absoluteIn(first, workingFolder));
            if (!firstHost.isEmpty() && QFileInfo::exists(firstHost))
                target = firstHost;
        }
        if (target.isEmpty()) {
            error = win::ERROR_PATH_NOT_FOUND;
            return false;
        }
    } else if (stand == Stand::Explorer) {
        const Drive *drive = drives::find(u'C');
        target = drive ? drive->hostRoot : QDir::homePath();
    } else if (stand == Stand::Editor) {
        if (desktop::command(desktop::Program::TextEditor).isEmpty()) {
            error = win::ERROR_NO_ASSOCIATION;
            return false;
        }
        target = newEmptyDocument();
    }
    if (target.isEmpty()) {
        // A media player without a file: the desktop has no player to start on nothing.
        error = win::ERROR_FILE_NOT_FOUND;
        return false;
    }
    return standInRequest(stand, target, working, request, error);
}

bool isWindowsAbsolutePath(const QString &text)
{
    return text.size() >= 3 && text.at(0).isLetter() && text.at(1) == u':' &&
           (text.at(2) == u'\\' || text.at(2) == u'/') && drives::find(text.at(0));
}

// The suite's own programs read Windows paths; any other program is a host program and gets
// the host paths of the Windows paths it is handed.
QStringList argumentsFor(const QString &programHost, const QStringList &arguments)
{
    const QString ownFolder = QFileInfo(programFolderHost()).canonicalFilePath();
    if (!ownFolder.isEmpty() && QFileInfo(programHost).canonicalPath() == ownFolder)
        return arguments;
    QStringList converted;
    for (const QString &argument : arguments) {
        const QString host = isWindowsAbsolutePath(argument) ? toHost(argument) : QString();
        converted << (host.isEmpty() ? argument : host);
    }
    return converted;
}

// The real launcher: the program is spawned directly with its own argument list.

win::DWORD errorFromErrno(int code)
{
    switch (code) {
    case ENOENT:
        return win::ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return win::ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return win::ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return win::ERROR_BAD_EXE_FORMAT;
    default:
        return win::ERROR_FILE_NOT_FOUND;
    }
}

qint64 realStart(const LaunchRequest &request, win::DWORD &error)
{
    if (request.program.isEmpty()) {
        error = win::ERROR_FILE_NOT_FOUND;
        return 0;
    }
    std::vector<QByteArray> items;
    items.push_back(QFile::encodeName(request.program));
    for (const QString &argument : request.arguments)
        items.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &item : items)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folder = QFile::encodeName(request.workingFolder);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // Nothing of ours (window locks, open files) is handed down to the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A session of its own: the started program outlives this one and its terminal.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    const int result =
        posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        error = errorFromErrno(result);
        return 0;
    }
    return pid;
}

win::DWORD exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return win::DWORD(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return win::DWORD(128 + WTERMSIG(status));
    return 0;
}

WaitOutcome collect(pid_t pid, win::DWORD &exitCode)
{
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == pid) {
        exitCode = exitCodeOf(status);
        return WaitOutcome::Ended;
    }
    return done == 0 ? WaitOutcome::Running : WaitOutcome::Failed;
}

qint64 nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

WaitOutcome realWait(qint64 pid, int timeoutMs, win::DWORD &exitCode)
{
    WaitOutcome outcome = collect(pid_t(pid), exitCode);
    if (outcome != WaitOutcome::Running || timeoutMs == 0)
        return outcome;
    const qint64 deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
    // A process descriptor becomes readable when the process ends, so the wait costs nothing.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    for (;;) {
        const qint64 left = deadline < 0 ? -1 : qMax<qint64>(0, deadline - nowMs());
        if (pidfd >= 0) {
            pollfd entry{pidfd, POLLIN, 0};
            ::poll(&entry, 1, left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX)));
        } else {
            // Kernels without process descriptors: look again every few milliseconds.
            const timespec step{0, 5 * 1000 * 1000};
            if (left != 0)
                ::nanosleep(&step, nullptr);
        }
        outcome = collect(pid_t(pid), exitCode);
        if (outcome != WaitOutcome::Running || (deadline >= 0 && nowMs() >= deadline))
            break;
    }
    if (pidfd >= 0)
        ::close(pidfd);
    return outcome;
}

void realRelease(qint64 pid)
{
    win::DWORD ignored = 0;
    if (collect(pid_t(pid), ignored) != WaitOutcome::Running)
        return;
    // Collect its end when it comes, so that no ended program lingers as a zombie.
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid_t(pid), &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::exception &) {
        // Without a thread the ended program stays a zombie until this one ends: harmless.
    }
}

// Ending a started program. Every program is started in a session of its own, so its process
// group holds it and whatever it started (a player behind a wrapper script). The process has
// not been released, so an ended one is still a zombie of ours and its number cannot have
// gone to another program meanwhile. A program that will not end when asked is killed after a
// short grace, so a stopped sound never plays on.
bool realTerminate(qint64 pid)
{
    if (pid <= 0)
        return false;
    win::DWORD ignored = 0;
    if (collect(pid_t(pid), ignored) != WaitOutcome::Running)
        return false;
    const auto signalGroup = [pid](int signal) {
        return ::kill(-pid_t(pid), signal) == 0 || ::kill(pid_t(pid), signal) == 0;
    };
    if (!signalGroup(SIGTERM))
        return false;
    constexpr int graceMs = 500;
    if (realWait(pid, graceMs, ignored) == WaitOutcome::Running) {
        signalGroup(SIGKILL);
        if (realWait(pid, graceMs, ignored) == WaitOutcome::Running)
            realRelease(pid);
    }
    return true;
}

// A process handle. Closing it lets the process run on.
class ProcessObject : public handles::Object
{
public:
    explicit ProcessObject(qint64 pid) : pid(pid) {}
    ~ProcessObject() override
    {
        if (!ended)
            release(pid);
    }

    qint64 pid;
    bool ended = false;
    win::DWORD exitCode = win::STILL_ACTIVE;
};

// The handle of the process's main thread, which CreateProcess gives beside the process.
class ThreadObject : public handles::Object
{
};

WaitOutcome waitFor(ProcessObject &process, int timeoutMs)
{
    if (process.ended)
        return WaitOutcome::Ended;
    win::DWORD code = 0;
    const WaitOutcome outcome = wait(process.pid, timeoutMs, code);
    if (outcome == WaitOutcome::Ended) {
        process.ended = true;
        process.exitCode = code;
    }
    return outcome;
}

} // namespace

void reset(const QString &programPath)
{
    ProcessState &s = state();
    s.arguments.reset();
    s.programHost =
        QFileInfo(programPath.isEmpty() ? ownExecutable() : programPath).absoluteFilePath();
    const QFileInfo program(s.programHost);
    const QString folder = program.absolutePath();
    drives::reachProgramFolder(folder);
    const QString windowsFolder = toWindows(folder);
    s.app = rt::AppObject{};
    s.app.Path = windowsFolder.isEmpty() ? folder : windowsFolder;
    if (s.app.Path.size() > 3 && s.app.Path.endsWith(u'\\'))
        s.app.Path.chop(1);
    s.app.EXEName = withoutProgramExtension(program.fileName());
    s.app.Major = programversion::Major;
    s.app.Minor = programversion::Minor;
    s.app.Revision = programversion::Revision;
}

void setArguments(const QStringList &arguments)
{
    state().arguments = arguments;
}

QString programFolderHost()
{
    return QFileInfo(state().programHost).absolutePath();
}

void setLauncher(Launcher *launcher)
{
    state().launcher = launcher;
}

Launcher *launcher()
{
    return state().launcher;
}

qint64 launch(const LaunchRequest &request, win::DWORD &error)
{
    error = win::ERROR_SUCCESS;
    if (Launcher *replaced = state().launcher)
        return replaced->start(request, error);
    return realStart(request, error);
}

WaitOutcome wait(qint64 pid, int timeoutMs, win::DWORD &exitCode)
{
    if (Launcher *replaced = state().launcher)
        return replaced->wait(pid, timeoutMs, exitCode);
    return realWait(pid, timeoutMs, exitCode);
}

void release(qint64 pid)
{
    if (Launcher *replaced = state().launcher)
        replaced->release(pid);
    else
        realRelease(pid);
}

bool terminate(qint64 pid)
{
    if (Launcher *replaced = state().launcher)
        return replaced->terminate(pid);
    return realTerminate(pid);
}

void setTickSource(std::function<win::DWORD()> source)
{
    state().tickSource = std::move(source);
}

QStringList splitArguments(const QString &text)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QString joinArguments(const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : arguments) {
        const bool needsQuotes =
            argument.isEmpty() || argument.contains(u' ') || argument.contains(u'\t');
        parts << (needsQuotes ? u'"' + argument + u'"' : argument);
    }
    return parts.join(u' ');
}

bool workingFolderHost(const QString &workingFolder, QString &host)
{
    if (!workingFolder.isEmpty()) {
        host = toHost(workingFolder);
        return !host.isEmpty() && QFileInfo(host).isDir();
    }
    const QChar drive = drives::currentDrive();
    host = toHost(QString(drive) + u':' + drives::currentFolder(drive));
    if (host.isEmpty() || !QFileInfo(host).isDir())
        host = programFolderHost();
    return true;
}

LaunchRequest openerRequest(const QString &hostPathOrAddress, const QString &workingFolderHost)
{
    return LaunchRequest{
        QStringLiteral("xdg-open"), {hostPathOrAddress}, workingFolderHost, win::SW_SHOWNORMAL};
}

QString absolutePath(const QString &windowsPath, const QString &folder)
{
    return absoluteIn(windowsPath, folder);
}

bool hasProgramExtension(const QString &name)
{
    return endsWithProgramExtension(name) ||
           name.endsWith(QLatin1StringView(".bat"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1StringView(".pif"), Qt::CaseInsensitive);
}

bool resolveCommandLine(const QString &commandLine, const QString &workingFolder,
                        LaunchRequest &request, win::DWORD &error)
{
    const QString line = commandLine.trimmed();
    if (line.isEmpty()) {
        error = win::ERROR_INVALID_PARAMETER;
        return false;
    }
    QString programText;
    QString rest;
    Found found;
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        programText = close < 0 ? line.mid(1) : line.mid(1, close - 1);
        rest = close < 0 ? QString() : line.mid(close + 1);
        found = findProgram(programText, workingFolder);
    } else {
        // An unquoted path with blanks: the shortest prefix up to a blank that names a
        // program wins, as CreateProcess decides.
        qsizetype end = 0;
        while (!found.matched()) {
            end = line.indexOf(u' ', end + 1);
            programText = end < 0 ? line : line.left(end);
            found = findProgram(programText, workingFolder);
            if (end < 0)
                break;
        }
        if (!found.matched()) {
            const qsizetype first = line.indexOf(u' ');
            programText = first < 0 ? line : line.left(first);
        }
        rest = programText.size() < line.size() ? line.mid(programText.size()) : QString();
    }
    if (found.stand != Stand::None)
        return standInStart(found.stand, rest, workingFolder, request, error);
    if (found.host.isEmpty()) {
        const QString full =
            isBareName(programText) ? QString() : absoluteIn(programText, workingFolder);
        const QString folder = full.left(full.lastIndexOf(u'\\') + 1);
        const bool folderMissing = !full.isEmpty() && !QFileInfo(toHost(folder)).isDir();
        error = folderMissing ? win::ERROR_PATH_NOT_FOUND : win::ERROR_FILE_NOT_FOUND;
        return false;
    }
    QString working;
    if (!workingFolderHost(workingFolder, working)) {
        error = win::ERROR_DIRECTORY;
        return false;
    }
    request = LaunchRequest{found.host, argumentsFor(found.host, splitArguments(rest)), working,
                            win::SW_SHOWNORMAL};
    return true;
}

bool resolveProgram(const QString &program, const QStringList &arguments,
                    const QString &workingFolder, LaunchRequest &request, win::DWORD &error)
{
    const QString programText = unquoted(program);
    if (programText.isEmpty()) {
        error = win::ERROR_INVALID_PARAMETER;
        return false;
    }
    const Found found = findProgram(programText, workingFolder);
    if (found.stand == Stand::Missing) {
        error = win::ERROR_FILE_NOT_FOUND;
        return false;
    }
    QString working;
    if (!workingFolderHost(workingFolder, working)) {
        error = win::ERROR_DIRECTORY;
        return false;
    }
    if (found.stand != Stand::None) {
        const QString document = arguments.value(0);
        if (document.isEmpty())
            return standInStart(found.stand, QString(), workingFolder, request, error);
        const QString target = toHost(absoluteIn(document, workingFolder));
        if (target.isEmpty() || !QFileInfo::exists(target)) {
            error = win::ERROR_PATH_NOT_FOUND;
            return false;
        }
        return standInRequest(found.stand, target, working, request, error);
    }
    if (found.host.isEmpty()) {
        const QString full =
            isBareName(programText) ? QString() : absoluteIn(programText, workingFolder);
        const QString folder = full.left(full.lastIndexOf(u'\\') + 1);
        const bool folderMissing = !full.isEmpty() && !QFileInfo(toHost(folder)).isDir();
        error = folderMissing ? win::ERROR_PATH_NOT_FOUND : win::ERROR_FILE_NOT_FOUND;
        return false;
    }
    request = LaunchRequest{found.host, argumentsFor(found.host, arguments), working,
                            win::SW_SHOWNORMAL};
    return true;
}

} // namespace platform::process

namespace win {

using platform::process::WaitOutcome;

BOOL CreateProcess(const QString &applicationName, const QString &commandLine,
                   const QString &currentDirectory, WORD showWindow,
                   PROCESS_INFORMATION &information)
{
    information = PROCESS_INFORMATION{};
    namespace process = platform::process;
    process::LaunchRequest request;
    DWORD error = ERROR_SUCCESS;
    QString line = commandLine;
    if (!applicationName.isEmpty()) {
        // The command line repeats the program as its first item; the arguments follow it.
        const QStringList items = process::splitArguments(commandLine);
        line =
            u'"' + applicationName + QStringLiteral("\" ") + process::joinArguments(items.mid(1));
    }
    if (!process::resolveCommandLine(line, currentDirectory, request, error)) {
        SetLastError(error);
        return FALSE_;
    }
    request.showCommand = showWindow;
    const qint64 pid = process::launch(request, error);
    if (pid == 0) {
        SetLastError(error);
        return FALSE_;
    }
    information.hProcess =
        platform::handles::add(std::make_unique<platform::process::ProcessObject>(pid));
    information.hThread =
        platform::handles::add(std::make_unique<platform::process::ThreadObject>());
    information.dwProcessId = DWORD(pid);
    information.dwThreadId = DWORD(pid);
    return TRUE_;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto *process = platform::handles::findAs<platform::process::ProcessObject>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const int timeout = milliseconds == INFINITE ? -1 : int(qMin<DWORD>(milliseconds, INT_MAX));
    switch (platform::process::waitFor(*process, timeout)) {
    case WaitOutcome::Ended:
        return WAIT_OBJECT_0;
    case WaitOutcome::Running:
        return WAIT_TIMEOUT;
    case WaitOutcome::Failed:
        break;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

BOOL GetExitCodeProcess(HANDLE processHandle, DWORD &exitCode)
{
    auto *process = platform::handles::findAs<platform::process::ProcessObject>(processHandle);
    if (!process || platform::process::waitFor(*process, 0) == WaitOutcome::Failed) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE_;
    }
    exitCode = process->ended ? process->exitCode : STILL_ACTIVE;
    return TRUE_;
}

UINT WinExec(const QString &commandLine, UINT showCommand)
{
    namespace process = platform::process;
    process::LaunchRequest request;
    DWORD error = ERROR_SUCCESS;
    qint64 pid = 0;
    if (process::resolveCommandLine(commandLine, QString(), request, error)) {
        request.showCommand = int(showCommand);
        pid = process::launch(request, error);
    }
    if (pid != 0) {
        process::release(pid);
        return 33;
    }
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return 3;
    case ERROR_ACCESS_DENIED:
        return 5;
    case ERROR_BAD_EXE_FORMAT:
        return 11;
    default:
        return 2;
    }
}

DWORD GetTickCount()
{
    if (const auto &source = platform::process::state().tickSource)
        return source();
    return DWORD(quint64(platform::process::nowMs()));
}

} // namespace win

namespace rt {

namespace {

// The absolute host path an argument names, or nothing when it is a word of the command line.
// A program's words (SCRNSAVE, FULLSCREEN, /EDIT, /c ...) hold no dot and no slash after the
// first character, so an argument that does is a path even when its file is missing; the
// missing file then gets its message under its own name. A relative path is found from the
// folder the program was started in, as the shell that started it meant. A Windows path (a
// drive letter, a network name) and other addresses pass as they are.
QString hostPathArgument(const QString &argument)
{
    if (argument.startsWith(QLatin1StringView("file://")))
        return QUrl(argument).toLocalFile();
    if (argument.isEmpty() || argument.contains(u':') || argument.startsWith(u'\\'))
        return {};
    const bool pathLike = argument.indexOf(u'/', 1) > 0 || argument.contains(u'.');
    if (argument.startsWith(u'/'))
        return pathLike || QFileInfo::exists(argument) ? QDir::cleanPath(argument) : QString();
    return pathLike ? QDir::cleanPath(QDir::current().absoluteFilePath(argument)) : QString();
}

} // namespace

const AppObject &App()
{
    return platform::process::state().app;
}

QString Command()
{
    auto &s = platform::process::state();
    QStringList arguments;
    if (s.arguments)
        arguments = *s.arguments;
    else if (QCoreApplication::instance())
        arguments = QCoreApplication::arguments().mid(1);
    for (QString &argument : arguments) {
        const QString host = hostPathArgument(argument);
        if (host.isEmpty())
            continue;
        const QString windows = platform::toWindows(host);
        if (!windows.isEmpty())
            argument = windows;
    }
    return platform::process::joinArguments(arguments);
}

namespace {

// The rest of Shell once the start is worked out: the task id, or 0 with the runtime's error.
double startWithoutWaiting(bool resolved, platform::process::LaunchRequest &request,
                           win::DWORD code, int windowStyle, Error *error)
{
    namespace process = platform::process;
    qint64 pid = 0;
    if (resolved) {
        request.showCommand = windowStyle;
        pid = process::launch(request, code);
    }
    if (pid == 0) {
        if (error) {
            error->number = code == win::ERROR_INVALID_PARAMETER ? errInvalidProcedureCall
                            : code == win::ERROR_ACCESS_DENIED   ? errPermissionDenied
                                                                 : errFileNotFound;
        }
        return 0;
    }
    process::release(pid);
    return double(pid);
}

} // namespace

double Shell(const QString &pathname, int windowStyle, Error *error)
{
    if (error)
        *error = Error{};
    platform::process::LaunchRequest request;
    win::DWORD code = win::ERROR_SUCCESS;
    const bool resolved =
        platform::process::resolveCommandLine(pathname, QString(), request, code);
    return startWithoutWaiting(resolved, request, code, windowStyle, error);
}

double ShellProgram(const QString &program, const QStringList &arguments, int windowStyle,
                    Error *error)
{
    if (error)
        *error = Error{};
    platform::process::LaunchRequest request;
    win::DWORD code = win::ERROR_SUCCESS;
    const bool resolved =
        platform::process::resolveProgram(program, arguments, QString(), request, code);
    return startWithoutWaiting(resolved, request, code, windowStyle, error);
}

} // namespace rt
