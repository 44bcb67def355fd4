#include "Sandbox.h"

#include "DesktopPrograms.h"
#include "Platform.h"
#include "ScreenSaverHost.h"
#include "ScreenSaverInhibit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Stands in for the real launcher in every test that did not ask for a recorder.
class RefusingLauncher : public platform::process::Launcher
{
public:
    qint64 start(const platform::process::LaunchRequest &request, win::DWORD &error) override
    {
        ADD_FAILURE() << "A test tried to start " << request.program.toStdString()
                      << " without a LaunchRecorder";
        error = win::ERROR_ACCESS_DENIED;
        return 0;
    }
    platform::process::WaitOutcome wait(qint64, int, win::DWORD &) override
    {
        return platform::process::WaitOutcome::Failed;
    }
    void release(qint64) override {}
};

} // namespace

void Sandbox::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    for (const QString &folder :
         {hostC(), hostA(), hostApp(), hostXdg() + QStringLiteral("/data"),
          hostXdg() + QStringLiteral("/config"), hostXdg() + QStringLiteral("/runtime")}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QFile::setPermissions(hostXdg() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PICTAVO_SYSTEM_ROOT", hostC().toLocal8Bit());
    qputenv("PICTAVO_DRIVES",
            QStringLiteral("A=%1:removable;C=%2:fixed").arg(hostA(), hostC()).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (hostXdg() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (hostXdg() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (hostXdg() + QStringLiteral("/runtime")).toLocal8Bit());
    resetProgram();
}

// The refusing launcher goes in before a test's own members are made, so that a LaunchRecorder
// among them takes over from it and hands back to it.
Sandbox::Sandbox() : m_refusingLauncher(std::make_unique<RefusingLauncher>())
{
    platform::process::setLauncher(m_refusingLauncher.get());
    // No test reaches the desktop's screen saver: a machine without a desktop stands in, and a
    // test that looks at the inhibition puts its own backend in its place.
    platform::screensaver::setBackend(&platform::screensaver::noDesktop());
    // Nor its settings: a machine without GNOME's settings tool stands in.
    platform::desktop::setGsettings(
        [](const QStringList &) { return platform::desktop::GsettingsRun(); });
    // Nor the user's xscreensaver settings: the machine has none, unless a test gives it one.
    platform::screensaver::setXScreenSaver(std::optional<platform::screensaver::XScreenSaver>());
    // Nor the programs the desktop opens files with: it names none, unless a test names one.
    platform::desktop::setHandlerLookup([](const QString &) { return QString(); });
}

Sandbox::~Sandbox()
{
    platform::process::setLauncher(nullptr);
    platform::screensaver::setBackend(nullptr);
    platform::desktop::setGsettings({});
    platform::screensaver::setXScreenSaver(std::nullopt);
    platform::desktop::setHandlerLookup({});
}

void Sandbox::plainTextEditor(const QString &exec)
{
    const QString entry =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Text Editor\nExec=") + exec + u'\n';
    platform::desktop::setHandlerLookup(
        [entry](const QString &mimeType) { return mimeType == u"text/plain" ? entry : QString(); });
}

void Sandbox::TearDown()
{
    // While the sandbox is still there: nothing a test left behind (a loaded window, an open
    // device, a hook that refers to the test) outlives it.
    resetProgram();
    qunsetenv("PICTAVO_SYSTEM_ROOT");
    qunsetenv("PICTAVO_DRIVES");
}

void Sandbox::reinitialise()
{
    platform::initialise(programPath());
}

QString Sandbox::makeFile(const QString &relativeToBase, const QByteArray &contents)
{
    const QString path = base() + u'/' + relativeToBase;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

QByteArray Sandbox::readFile(const QString &hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
