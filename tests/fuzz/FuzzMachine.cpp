/*
 * Keeps one throwaway drive C: for the whole process and gives every input a reset program state
 * and a new dialog driver. The file helpers share one mapping from Windows paths to the temporary
 * folder. That mapping needs the machine, so begin must run before any of them.
 * expectStableRewrite runs two such rounds, and a difference between their results ends in
 * mismatch, which aborts.
 */
#include "FuzzMachine.h"

#include "DialogDriver.h"
#include "Process.h"
#include "ScreenSaverInhibit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {
namespace {

class RefusingLauncher : public platform::process::Launcher
{
public:
    // Sets the error as well as returning 0, so the caller sees a start that was denied.
    qint64 start(const platform::process::LaunchRequest &, win::DWORD &error) override
    {
        error = win::ERROR_ACCESS_DENIED;
        return 0;
    }
    platform::process::WaitOutcome wait(qint64, int, win::DWORD &) override
    {
        return platform::process::WaitOutcome::Failed;
    }
    void release(qint64) override {}
};

// The readers' writers replace files through temporary files that they flush to the disk, many
// times for each input: in memory (tmpfs) that costs nothing, on a disk it is most of the run.
QString machineTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base =
        memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    // QTemporaryDir replaces the trailing XXXXXX with a unique suffix, so runs side by side get
    // separate folders.
    return base + QStringLiteral("/pictavo-fuzz-XXXXXX");
}

// Never deleted, so the folder's own clean-up on destruction does not run; the exit handler in
// startMachine removes it instead.
struct Machine
{
    QTemporaryDir folder{machineTemplate()};
    RefusingLauncher launcher;
    std::unique_ptr<forms::DialogDriver> driver;
};

Machine *g_machine = nullptr;

QString hostPathOf(const QString &windowsPath)
{
    QString rest = windowsPath;
    if (rest.startsWith(QStringLiteral("C:\\"), Qt::CaseInsensitive))
        rest = rest.mid(3);
    rest.replace(u'\\', u'/');
    return hostC() + u'/' + rest;
}

void startMachine()
{
    // The application object and the machine live as long as the process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must outlive this function.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);

    g_machine = new Machine;
    if (!g_machine->folder.isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    // The machine lives until the process ends; its folder goes with it.
    std::atexit([] { g_machine->folder.remove(); });
    const QString base = g_machine->folder.path();
    for (const QString &sub :
         {QStringLiteral("/c/PICTAVO"), QStringLiteral("/c/FUZZ"), QStringLiteral("/xdg/data"),
          QStringLiteral("/xdg/config"), QStringLiteral("/xdg/runtime")})
        QDir().mkpath(base + sub);
    // The XDG rules want a runtime folder that only its owner can enter.
    QFile::setPermissions(base + QStringLiteral("/xdg/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The variables are set before begin calls reset, so platform start-up done there already
    // finds these folders.
    qputenv("PICTAVO_SYSTEM_ROOT", (base + QStringLiteral("/c")).toLocal8Bit());
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1/c:fixed;D=/:fixed").arg(base).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/xdg/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/xdg/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/xdg/runtime")).toLocal8Bit());
    platform::process::setLauncher(&g_machine->launcher);
    platform::screensaver::setBackend(&platform::screensaver::noDesktop());
}

} // namespace

void begin(const std::function<void(const QString &programPath)> &reset)
{
    if (!g_machine)
        startMachine();
    // A fresh driver for each input: what the last one recorded is dropped with it.
    g_machine->driver.reset();
    // Runs while no driver exists: the old one is gone and the next is made only afterwards. Files
    // of earlier inputs stay on the drive; a target that needs one absent calls remove.
    reset(hostApp() + QStringLiteral("/Pictavo"));
    g_machine->driver = std::make_unique<forms::DialogDriver>();
}

QString hostC()
{
    return g_machine->folder.path() + QStringLiteral("/c");
}

QString hostApp()
{
    return hostC() + QStringLiteral("/PICTAVO");
}

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    // Copies the bytes, so the result does not depend on the caller's buffer.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString put(const QString &windowsPath, const QByteArray &bytes)
{
    const QString host = hostPathOf(windowsPath);
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(host));
        std::abort();
    }
    // The file is closed by the time the caller has the path, so the call can stand directly as a
    // reader's argument.
    return windowsPath;
}

QByteArray contentsOf(const QString &windowsPath)
{
    QFile file(hostPathOf(windowsPath));
    // A file that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void remove(const QString &windowsPath)
{
    QFile::remove(hostPathOf(windowsPath));
}

void mismatch(const char *what, const QString &first, const QString &second)
{
    std::fprintf(stderr, "fuzz: %s differs after a round trip\n--- first\n%s\n--- second\n%s\n",
                 what, qPrintable(first), qPrintable(second));
    std::abort();
}

void expectSame(const char *what, const QString &first, const QString &second)
{
    if (first != second)
        mismatch(what, first, second);
}

// Compares raw bytes but reports them in hex, so "A" and a line feed show as 41 0a.
void expectSame(const char *what, const QByteArray &first, const QByteArray &second)
{
    if (first != second)
        mismatch(what, QString::fromLatin1(first.toHex(' ')),
                 QString::fromLatin1(second.toHex(' ')));
}

// The input itself is never compared, since the first writing may tidy it: input X gives F1, F1
// gives F2, and only F1 and F2 must match.
void expectStableRewrite(const char *what,
                         const std::function<void(const QString &programPath)> &reset,
                         const std::function<QByteArray(const QByteArray &)> &readAndWrite,
                         const QByteArray &bytes)
{
    begin(reset);
    const QByteArray first = readAndWrite(bytes);
    if (first.isEmpty())
        return;
    // Without this second reset, values left from the first reading could hide something the
    // writer lost.
    begin(reset);
    expectSame(what, first, readAndWrite(first));
}

} // namespace fuzz
