#include "MainModuleSaver.h"

#include "Drives.h"
#include "Files.h"
#include "MainModule.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Profile.h"
#include "Registry.h"
#include "ScreenSaverHost.h"
#include "SystemInfo.h"

namespace MainModule {

bool SaverUsePassword = false;

namespace {

const QString DesktopKey = QStringLiteral("Control Panel\\desktop");
const QString BootSection = QStringLiteral("boot");
const QString SaverEntry = QStringLiteral("SCRNSAVE.EXE");
// The word on Pictavo's command line that plays a show as the screen saver.
const QString ScreenSaverWord = QStringLiteral("SCRNSAVE");

// Action 17 with "update the user profile and broadcast".
constexpr win::UINT UpdateAndBroadcast = win::SPIF_UPDATEINIFILE | win::SPIF_SENDWININICHANGE;

QString systemIni()
{
    const QString windowsFolder = ModuleIO::GetWindowsFolder();
    return windowsFolder.isEmpty() ? QString() : windowsFolder + QStringLiteral("SYSTEM.INI");
}

// A plain string value; empty when the key or the value cannot be read or the value is not a
// plain string. The keys are only read, so they are opened for reading only: a key that
// refuses more access still answers.
QString readString(win::HKEY root, const QString &subKey, const QString &valueName)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(root, subKey, 0, win::KEY_READ, key) != win::ERROR_SUCCESS)
        return QString();
    win::DWORD type = win::REG_NONE;
    QString text;
    const bool read = win::RegQueryValueEx(key, valueName, type, text) == win::ERROR_SUCCESS &&
                      type == win::REG_SZ;
    win::RegCloseKey(key);
    return read ? text : QString();
}

void setScreenSaverActive(bool active)
{
    win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr,
                              UpdateAndBroadcast);
}

void writeSaverEntry(const QString &value)
{
    const QString ini = systemIni();
    if (!ini.isEmpty())
        win::WritePrivateProfileString(BootSection, SaverEntry, value, ini);
}

// The command that plays the saver show: the program folder's Pictavo with SCRNSAVE and the
// show, as host paths.
QStringList saverShowCommand()
{
    const QString show = rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                        QStringLiteral("CurrentSaver"));
    QString folder = platform::toHost(AppPath);
    if (folder.endsWith(u'/'))
        folder.chop(1);
    const QString program =
        folder.isEmpty() ? QStringLiteral("Pictavo") : folder + QStringLiteral("/Pictavo");
    const QString showHost = platform::toHost(show);
    return {program, ScreenSaverWord, showHost.isEmpty() ? show : showHost};
}

// A command as the user types it in a terminal, each part that needs it in single quotes, in
// which the shell expands nothing.
QString typedCommand(const QStringList &command)
{
    QStringList parts;
    for (const QString &part : command) {
        const bool plain = !part.isEmpty() && std::all_of(part.cbegin(), part.cend(), [](QChar c) {
            return c.isLetterOrNumber() || QStringLiteral("/._-+,:=@").contains(c);
        });
        parts << (plain ? part
                        : u'\'' + QString(part).replace(u'\'', QStringLiteral("'\"'\"'")) + u'\'');
    }
    return parts.join(u' ');
}

void registerWithDesktop(SaverNotice notice)
{
    namespace saver = platform::screensaver;
    const QStringList command = saverShowCommand();
    const saver::Registration done =
        saver::registerProgram(OwnScreenSaverName, command.front(), command.mid(1));
    if (done == saver::Registration::Registered || notice == SaverNotice::Quiet)
        return;
    const QString howTo =
        QStringLiteral("To play the screen saver show, run:") + CrLf2 + typedCommand(command);
    if (done == saver::Registration::NoHost) {
        forms::MsgBox(QStringLiteral("The screen saver show is set. This computer has no screen "
                                     "saver program that can run it (xscreensaver is not "
                                     "installed).") +
                          CrLf2 + howTo,
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    const std::optional<saver::XScreenSaver> host = saver::xscreensaver();
    forms::MsgBox(QStringLiteral("The screen saver show is set, but it could not be added to "
                                 "xscreensaver's programs in ") +
                      (host ? host->settingsFile : QString()) + QStringLiteral(".") + CrLf2 + howTo,
                  forms::vbOKOnly | forms::vbExclamation);
}

} // namespace

void ReadScreenSaverPasswordFlag()
{
    SaverUsePassword = readString(win::HKEY_CURRENT_USER, DesktopKey,
                                  QStringLiteral("ScreenSaveUsePassword")) != QStringLiteral("0");
}

void ClearScreenSaver()
{
    // An empty (not null) value keeps the key in the file with nothing after the equals sign.
    writeSaverEntry(QStringLiteral(""));
    setScreenSaverActive(false);
}

void SetScreenSaver(const QString &path)
{
    writeSaverEntry(path.isNull() ? QStringLiteral("") : path);
    forms::DoEvents();
    setScreenSaverActive(true);
    forms::DoEvents();
}

QString GetScreenSaverPath()
{
    // The entry is read as Windows reads it, without regard to the case of the section and key
    // names, so that a SYSTEM.INI written as "[Boot]" or "scrnsave.exe" still names the user's
    // screen saver and a show puts it back afterwards.
    const QString ini = systemIni();
    if (ini.isEmpty())
        return QString();
    QString value;
    win::GetPrivateProfileString(BootSection, SaverEntry, QString(), value, ini);
    return value.trimmed();
}

bool IsScreenSaverActive()
{
    return readString(win::HKEY_CURRENT_USER, DesktopKey, QStringLiteral("ScreenSaveActive")) ==
           QStringLiteral("1");
}

QString GetDesktopWallpaper()
{
    const QString wallpaper =
        readString(win::HKEY_CURRENT_USER, DesktopKey, QStringLiteral("Wallpaper"));
    return wallpaper == QStringLiteral("(None)") ? QString() : wallpaper;
}

QString GetScreenSaverName()
{
    const QString path = GetScreenSaverPath();
    if (path.isEmpty())
        return QString();
    win::WIN32_FIND_DATA found;
    const win::HANDLE search = win::FindFirstFile(path, found);
    if (search == win::INVALID_HANDLE_VALUE)
        return QString();
    win::FindClose(search);
    return found.cFileName.isEmpty() ? QString()
                                     : found.cFileName.chopped(qMin(4, found.cFileName.size()));
}

void MakeOwnScreenSaverCurrent(SaverNotice notice)
{
    const QString systemFolder = ModuleIO::GetSystemFolder();
    const QString saverFile = systemFolder.isEmpty()
                                  ? QString()
                                  : systemFolder + OwnScreenSaverName + QStringLiteral(".SCR");
    QString shortPath = saverFile.isEmpty() ? QString() : ModuleIO::GetShortPath(saverFile);
    if (shortPath.isEmpty()) {
        // No .SCR host on this machine: the entry names the suite's saver all the same, and
        // the desktop's own screen saver runs the show where it can run a program.
        if (!saverFile.isEmpty())
            writeSaverEntry(saverFile);
        forms::DoEvents();
        setScreenSaverActive(true);
        registerWithDesktop(notice);
        return;
    }
    if (shortPath.endsWith(u'\\'))
        shortPath.chop(1);
    writeSaverEntry(shortPath);
    forms::DoEvents();
    setScreenSaverActive(true);
}

QString GetFileTypeDefault(const QString &extension)
{
    const QString value = readString(win::HKEY_LOCAL_MACHINE,
                                     QStringLiteral("SOFTWARE\\Classes\\") + extension, QString());
    forms::DoEvents();
    forms::DoEvents();
    return value;
}

void resetSaver()
{
    SaverUsePassword = false;
}

} // namespace MainModule
