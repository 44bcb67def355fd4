#include "DesktopPrograms.h"

#include "Drives.h"
#include "MimeAssociations.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeError.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <span>

namespace platform::desktop {

namespace {

// Where the desktop's program for an entry comes from when the user has named nothing.
enum class Source {
    // The entry is handed a folder or document: the desktop's opener serves it.
    Opener,
    // The program the desktop opens plain text with: the opener would hand a web page to the
    // browser, where the user asked to read its source.
    PlainTextHandler,
    // The first of the entry's candidates that is installed.
    Candidates,
};

struct Entry
{
    Program program;
    const char *name;
    Source source;
    // A program and its own arguments each.
    std::span<const char *const *const> candidates;
};

constexpr const char *gnomeDisplay[] = {"gnome-control-center", "display", nullptr};
constexpr const char *kdeDisplay[] = {"systemsettings", "kcm_kscreen", nullptr};
constexpr const char *xfceDisplay[] = {"xfce4-display-settings", nullptr};
constexpr const char *lxqtDisplay[] = {"lxqt-config-monitor", nullptr};
constexpr const char *const *displayCandidates[] = {gnomeDisplay, kdeDisplay, xfceDisplay,
                                                    lxqtDisplay};

constexpr const char *gnomeSound[] = {"gnome-control-center", "sound", nullptr};
constexpr const char *kdeSound[] = {"systemsettings", "kcm_pulseaudio", nullptr};
constexpr const char *pulseSound[] = {"pavucontrol", nullptr};
constexpr const char *const *soundCandidates[] = {gnomeSound, kdeSound, pulseSound};

constexpr const char *xscreensaverSettings[] = {"xscreensaver-settings", nullptr};
constexpr const char *xscreensaverDemo[] = {"xscreensaver-demo", nullptr};
constexpr const char *xfceSaver[] = {"xfce4-screensaver-preferences", nullptr};
constexpr const char *kdeSaver[] = {"systemsettings", "kcm_screenlocker", nullptr};
constexpr const char *gnomeSaver[] = {"gnome-control-center", "privacy", nullptr};
constexpr const char *const *saverCandidates[] = {xscreensaverSettings, xscreensaverDemo, xfceSaver,
                                                  kdeSaver, gnomeSaver};

// Players that open a window of their own when started without a file.
constexpr const char *totem[] = {"totem", nullptr};
constexpr const char *celluloid[] = {"celluloid", nullptr};
constexpr const char *vlc[] = {"vlc", nullptr};
constexpr const char *parole[] = {"parole", nullptr};
constexpr const char *dragon[] = {"dragon", nullptr};
constexpr const char *const *playerCandidates[] = {totem, celluloid, vlc, parole, dragon};

// The disk utility formats a disk and makes and writes disk images, the copy of a disk.
constexpr const char *gnomeDisks[] = {"gnome-disks", nullptr};
constexpr const char *kdePartitions[] = {"partitionmanager", nullptr};
constexpr const char *const *formatCandidates[] = {gnomeDisks, kdePartitions};
constexpr const char *const *copyCandidates[] = {gnomeDisks};

// Terminals that run a program given after -e with its own arguments, for a text editor whose
// desktop entry asks for a terminal.
constexpr const char *const terminalCandidates[] = {"x-terminal-emulator", "xterm"};

const Entry entries[] = {
    {Program::FileManager, "FileManager", Source::Opener, {}},
    {Program::TextEditor, "TextEditor", Source::PlainTextHandler, {}},
    {Program::MediaPlayer, "MediaPlayer", Source::Candidates, playerCandidates},
    {Program::DisplaySettings, "DisplaySettings", Source::Candidates, displayCandidates},
    {Program::ScreenSaverSettings, "ScreenSaverSettings", Source::Candidates, saverCandidates},
    {Program::SoundSettings, "SoundSettings", Source::Candidates, soundCandidates},
    {Program::FormatDisk, "FormatDisk", Source::Candidates, formatCandidates},
    {Program::DiskCopy, "DiskCopy", Source::Candidates, copyCandidates},
};

const Entry &entry(Program program)
{
    for (const Entry &candidate : entries)
        if (candidate.program == program)
            return candidate;
    // Every enumerator has its row; a new one without a row is a fault of this file.
    Q_UNREACHABLE();
}

QString defaultFinder(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

std::function<QString(const QString &)> &finder()
{
    static std::function<QString(const QString &)> current = defaultFinder;
    return current;
}

QString defaultHandlerLookup(const QString &mimeType)
{
    const std::optional<mimeassoc::Application> handler = mimeassoc::defaultApplication(mimeType);
    return handler ? mimeassoc::entryText(handler->id) : QString();
}

HandlerLookup &handlerLookup()
{
    static HandlerLookup current = defaultHandlerLookup;
    return current;
}

QString installedProgram(const char *name)
{
    return finder()(QString::fromLatin1(name));
}

// The last sentence of a text for the user, which the commands' messages end with "...".
QString whereToNameOne(const Entry &row)
{
    return QStringLiteral(" Name one as the value ") + QString::fromLatin1(row.name) +
           QStringLiteral(" under HKEY_CURRENT_USER\\Software\\Pictavo\\") +
           QString::fromLatin1(SettingsSection);
}

// The command that opens the host files with the entry's program, or why there is none.
struct Resolved
{
    QStringList line;
    QString missing;
};

Resolved plainTextHandler(const Entry &row, const QStringList &hostPaths)
{
    const QString handler = handlerLookup()(QStringLiteral("text/plain"));
    const QStringList line = mimeassoc::entryCommand(handler, hostPaths);
    if (line.isEmpty())
        return {{},
                QStringLiteral("The desktop has no program registered for plain text "
                               "(text/plain).") +
                    whereToNameOne(row)};
    if (!mimeassoc::entryTerminal(handler))
        return {line, {}};
    // A program that runs in a terminal, started without one, would run unseen.
    for (const char *terminal : terminalCandidates) {
        const QString found = installedProgram(terminal);
        if (!found.isEmpty())
            return {QStringList{found, QStringLiteral("-e")} + line, {}};
    }
    return {{},
            QStringLiteral("The desktop's program for plain text, ") +
                mimeassoc::entryName(handler) +
                QStringLiteral(", runs in a terminal, and no terminal program "
                               "(x-terminal-emulator or xterm) is installed.") +
                whereToNameOne(row)};
}

Resolved resolve(const Entry &row, const QStringList &hostPaths)
{
    const QString own =
        rt::GetSetting(QStringLiteral("Pictavo"), QString::fromLatin1(SettingsSection),
                       QString::fromLatin1(row.name))
            .trimmed();
    if (!own.isEmpty())
        return {process::splitArguments(own) + hostPaths, {}};
    switch (row.source) {
    case Source::Opener:
        // The opener is the freedesktop one every desktop has; on a machine without it the
        // start fails as a missing program does and the command says so.
        return {QStringList{QStringLiteral("xdg-open")} + hostPaths, {}};
    case Source::PlainTextHandler:
        return plainTextHandler(row, hostPaths);
    case Source::Candidates:
        break;
    }
    for (const char *const *candidate : row.candidates) {
        const QString found = installedProgram(candidate[0]);
        if (found.isEmpty())
            continue;
        QStringList line{found};
        for (const char *const *word = candidate + 1; *word; ++word)
            line << QString::fromLatin1(*word);
        return {line + hostPaths, {}};
    }
    return {{}, QStringLiteral("The desktop has no program for this.") + whereToNameOne(row)};
}

} // namespace

QString settingName(Program program)
{
    return QString::fromLatin1(entry(program).name);
}

QStringList command(Program program)
{
    return resolve(entry(program), {}).line;
}

QStringList commandWith(Program program, const QStringList &hostPaths)
{
    return resolve(entry(program), hostPaths).line;
}

Started start(Program program, const QStringList &windowsPaths)
{
    Started result;
    QStringList hostPaths;
    for (const QString &path : windowsPaths) {
        const QString host = toHost(path);
        if (host.isEmpty() || !QFileInfo::exists(host)) {
            result.error = win::ERROR_PATH_NOT_FOUND;
            result.errorText = rt::errorText(rt::errorFromWin(result.error));
            return result;
        }
        hostPaths << host;
    }
    const Resolved resolved = resolve(entry(program), hostPaths);
    if (resolved.line.isEmpty()) {
        result.error = win::ERROR_NO_ASSOCIATION;
        result.errorText = resolved.missing;
        return result;
    }
    process::LaunchRequest request;
    request.program = resolved.line.first();
    request.arguments = resolved.line.mid(1);
    request.workingFolder = process::programFolderHost();
    request.showCommand = win::SW_SHOWNORMAL;
    result.pid = process::launch(request, result.error);
    if (result.pid == 0) {
        if (result.error == win::ERROR_SUCCESS)
            result.error = win::ERROR_FILE_NOT_FOUND;
        result.errorText = rt::errorText(rt::errorFromWin(result.error));
        return result;
    }
    process::release(result.pid);
    return result;
}

namespace {

constexpr int GsettingsTimeoutMs = 10000;
const QString BackgroundSchema = QStringLiteral("org.gnome.desktop.background");

GsettingsRun runGsettings(const QStringList &arguments)
{
    GsettingsRun run;
    const QString program = finder()(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return run;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(GsettingsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ran = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

Gsettings &gsettings()
{
    static Gsettings current = runGsettings;
    return current;
}

bool gsettingsSet(const QString &key, const QString &value)
{
    const GsettingsRun run = gsettings()({QStringLiteral("set"), BackgroundSchema, key, value});
    return run.ran && run.exitCode == 0;
}

} // namespace

void setGsettings(Gsettings runner)
{
    gsettings() = runner ? std::move(runner) : runGsettings;
}

QString desktopWallpaper()
{
    const GsettingsRun run =
        gsettings()({QStringLiteral("get"), BackgroundSchema, QStringLiteral("picture-uri")});
    if (!run.ran || run.exitCode != 0)
        return {};
    // gsettings prints the value as a quoted string: 'file:///home/me/a.jpg'.
    QString text = run.output.trimmed();
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        text = text.mid(1, text.size() - 2);
    const QUrl url(text);
    if (!url.isLocalFile())
        return {};
    const QString host = url.toLocalFile();
    if (!QFileInfo(host).isFile())
        return {};
    return toWindows(host);
}

WallpaperHandover setDesktopWallpaper(const QString &windowsPath, bool tile)
{
    const QString host = toHost(windowsPath);
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return WallpaperHandover::RecordedOnly;
    const auto run = [](const QString &program, const QStringList &arguments) {
        process::LaunchRequest request;
        request.program = program;
        request.arguments = arguments;
        request.workingFolder = process::programFolderHost();
        request.showCommand = win::SW_HIDE;
        win::DWORD error = win::ERROR_SUCCESS;
        const qint64 pid = process::launch(request, error);
        if (pid != 0)
            process::release(pid);
        return pid != 0;
    };
    const QString own = rt::GetSetting(QStringLiteral("Pictavo"),
                                       QString::fromLatin1(SettingsSection),
                                       QString::fromLatin1(WallpaperSetting))
                            .trimmed();
    if (!own.isEmpty()) {
        const QStringList line = process::splitArguments(own);
        if (!line.isEmpty() &&
            run(line.first(), line.mid(1) << host
                                          << (tile ? QStringLiteral("tile")
                                                   : QStringLiteral("center"))))
            return WallpaperHandover::Command;
        return WallpaperHandover::RecordedOnly;
    }
    const QString uri = QUrl::fromLocalFile(host).toString();
    if (!gsettingsSet(QStringLiteral("picture-uri"), uri))
        return WallpaperHandover::RecordedOnly;
    // Desktops before the dark style have no key for it: refusing it takes nothing away.
    gsettingsSet(QStringLiteral("picture-uri-dark"), uri);
    return gsettingsSet(QStringLiteral("picture-options"),
                        tile ? QStringLiteral("wallpaper") : QStringLiteral("centered"))
               ? WallpaperHandover::Gnome
               : WallpaperHandover::RecordedOnly;
}

void setProgramFinder(std::function<QString(const QString &)> finder)
{
    desktop::finder() = finder ? std::move(finder) : defaultFinder;
}

void setHandlerLookup(HandlerLookup lookup)
{
    handlerLookup() = lookup ? std::move(lookup) : defaultHandlerLookup;
}

void reset()
{
    finder() = defaultFinder;
}

} // namespace platform::desktop
