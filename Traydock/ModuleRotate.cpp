#include "ModuleRotate.h"

#include "DesktopPrograms.h"
#include "FileIO.h"
#include "MainModule.h"
#include "MainModuleSaver.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Registry.h"
#include "RuntimeDate.h"
#include "RuntimeFiles.h"
#include "SystemInfo.h"

namespace ModuleRotate {

using LauncherModule::Kind;
using LauncherModule::Rotation;

namespace {

constexpr win::UINT UpdateAndBroadcast = win::SPIF_UPDATEINIFILE | win::SPIF_SENDWININICHANGE;

QString kindWords(Kind kind)
{
    return kind == Kind::Wallpaper ? QStringLiteral("wallpaper") : QStringLiteral("screen saver");
}

void report(const QString &phrase, Kind kind, int errorNumber)
{
    forms::MsgBox(phrase.arg(kindWords(kind)) + listFileName(kind) + MainModule::CrLf2 +
                      rt::errorText(errorNumber) + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbInformation, LauncherModule::LauncherTitle);
}

bool isFile(const QString &windowsPath)
{
    rt::Error error;
    const int attributes = rt::GetAttr(windowsPath, &error);
    return !error.failed() && (attributes & rt::vbDirectory) == 0;
}

// The interval table: the unit counted, the count that must be exceeded, and whether the
// time of day must have reached the Rotate At hour.
struct IntervalRow
{
    rt::Interval unit;
    int threshold;
    bool hourTest;
};

IntervalRow intervalRow(int index)
{
    static constexpr int minuteSteps[] = {0, 1, 2, 3, 4, 9, 14, 19, 24, 29};
    if (index >= 0 && index <= 9)
        return {rt::Interval::Minute, minuteSteps[index], false};
    if (index >= 10 && index <= 32)
        return {rt::Interval::Hour, index - 10, false};
    if (index >= 33 && index <= 38)
        return {rt::Interval::Day, index - 33, true};
    if (index == 39 || index == 40)
        return {rt::Interval::Week, index - 39, true};
    if (index == 41)
        return {rt::Interval::Month, 0, true};
    return {rt::Interval::Minute, 0, false};
}

void applySaver(const QString &path)
{
    if (path.right(4).toUpper() == QStringLiteral(".PXS"))
        // A rotation runs unattended: it tells nobody how to start the show.
        makeShowScreenSaver(path, MainModule::SaverNotice::Quiet);
    else
        SetRotatedScreenSaver(path);
}

void applyNext(Kind kind)
{
    Rotation &r = LauncherModule::rotation(kind);
    if (r.index < 0 || r.index >= r.list.size() || r.list.at(r.index).isEmpty())
        r.index = 0;
    const QString name = r.list.value(r.index);
    r.lastFile = name;
    // The launcher's record goes to disk before the system's setting (the registry, WIN.INI or
    // SYSTEM.INI): an end between the two leaves the record one step ahead, and the next start
    // puts up the picture it names when it is due. The other way round, the record would name
    // the picture before, and the next start step the desktop back to it.
    LauncherModule::SaveRotationPlace(kind);
    const QString path = name.isEmpty() ? QString() : resolveName(kind, name);
    if (!path.isEmpty() && isFile(path)) {
        if (kind == Kind::Wallpaper)
            applyWallpaper(path);
        else
            applySaver(path);
    }
    r.index = qint16(r.index + 1);
}

int findLast(const Rotation &r)
{
    for (int i = 0; i < r.list.size() && !r.list.at(i).isEmpty(); ++i)
        if (r.list.at(i).compare(r.lastFile, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// Whether the desktop tiles its wallpaper (the setting the main program's wallpaper dialog
// keeps), so a rotated picture is laid out as the user chose there.
bool wallpaperTiled()
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, QStringLiteral("Control Panel\\desktop"), 0,
                          win::KEY_READ, key) != win::ERROR_SUCCESS)
        return false;
    win::DWORD type = 0;
    QString text;
    const bool tiled = win::RegQueryValueEx(key, QStringLiteral("TileWallpaper"), type, text) ==
                           win::ERROR_SUCCESS &&
                       type == win::REG_SZ && text.trimmed() == QStringLiteral("1");
    win::RegCloseKey(key);
    return tiled;
}

} // namespace

QString listFileName(Kind kind)
{
    return kind == Kind::Wallpaper ? QStringLiteral("ROTATEWP.DAT")
                                   : QStringLiteral("ROTATESS.DAT");
}

QString resolveName(Kind kind, const QString &name)
{
    // No Windows file name holds a NUL or a quote; the list file could not keep such a name.
    if (name.isEmpty() || name.contains(QChar(u'\0')) || name.contains(u'"'))
        return QString();
    for (const QString &folder : {ModuleIO::GetWindowsFolder(), ModuleIO::GetSystemFolder(),
                                  LauncherModule::rotation(kind).folder}) {
        if (!folder.isEmpty() && isFile(folder + name))
            return folder + name;
    }
    return QString();
}

void loadRotation(Kind kind)
{
    Rotation &r = LauncherModule::rotation(kind);
    r.list.clear();
    const QString file = MainModule::AppPath + listFileName(kind);
    if (!isFile(file))
        return;
    rt::InputFile input;
    if (!input.open(file)) {
        report(QStringLiteral("Unable to open the %1 rotation data file: "), kind, input.error());
        return;
    }
    const int limit = LauncherModule::limitOf(kind);
    while (!input.eof() && r.list.size() < limit) {
        QString name;
        if (!input.input(name)) {
            report(QStringLiteral("Unable to read the entire contents of the %1 rotation data "
                                  "file: "),
                   kind, input.error());
            break;
        }
        if (!name.isEmpty() && !resolveName(kind, name).isEmpty())
            r.list.append(name);
    }
    input.close();
}

void LoadWallpaperRotation()
{
    loadRotation(Kind::Wallpaper);
}

void LoadSaverRotation()
{
    loadRotation(Kind::Saver);
}

void saveRotation(Kind kind)
{
    const Rotation &r = LauncherModule::rotation(kind);
    rt::OutputFile output;
    if (!output.open(MainModule::AppPath + listFileName(kind))) {
        report(QStringLiteral("Unable to save the %1 rotation data file: "), kind, output.error());
        return;
    }
    for (const QString &name : r.list) {
        if (name.isEmpty())
            break;
        output.write({name});
    }
    if (!output.close())
        report(QStringLiteral("Unable to save the entire contents of the %1 rotation data "
                              "file: "),
               kind, output.error());
}

void SaveWallpaperRotation()
{
    saveRotation(Kind::Wallpaper);
}

void SaveSaverRotation()
{
    saveRotation(Kind::Saver);
}

QStringList intervalCaptions()
{
    QStringList captions{QStringLiteral("One Minute")};
    for (int minutes : {2, 3, 4, 5, 10, 15, 20, 25, 30})
        captions << QStringLiteral("%1 Minutes").arg(minutes);
    captions << QStringLiteral("One Hour");
    for (int hours = 2; hours <= 23; ++hours)
        captions << QStringLiteral("%1 Hours").arg(hours);
    captions << QStringLiteral("One Day");
    for (int days = 2; days <= 6; ++days)
        captions << QStringLiteral("%1 Days").arg(days);
    captions << QStringLiteral("One Week") << QStringLiteral("2 Weeks")
             << QStringLiteral("One Month");
    return captions;
}

QStringList rotateAtCaptions()
{
    QStringList captions{QStringLiteral("12:00 (Noon)")};
    for (int hour = 1; hour <= 11; ++hour)
        captions << QStringLiteral("%1:00 PM").arg(hour);
    captions << QStringLiteral("12:00 (Midnight)");
    for (int hour = 1; hour <= 11; ++hour)
        captions << QStringLiteral("%1:00 AM").arg(hour);
    return captions;
}

QTime GetRotateAtTime(int index)
{
    if (index < 0 || index >= LauncherModule::RotateAtCount)
        index = 0;
    return QTime((12 + index) % 24, 0);
}

bool IsRotationDue(Kind kind)
{
    Rotation &r = LauncherModule::rotation(kind);
    const QDateTime now = rt::Now();
    if (!r.lastTime.isValid() || r.lastTime > now)
        r.lastTime = now;
    const IntervalRow row = intervalRow(r.interval);
    bool due = rt::DateDiff(row.unit, r.lastTime, now) > row.threshold;
    if (due && row.hourTest) {
        const QTime time = now.time();
        due = QTime(time.hour(), time.minute()) >= GetRotateAtTime(r.rotateAt);
    }
    if (due)
        r.lastTime = now;
    return due;
}

bool prepareResume()
{
    bool work = false;
    for (Kind kind : {Kind::Wallpaper, Kind::Saver}) {
        Rotation &r = LauncherModule::rotation(kind);
        r.index = 0;
        if (r.on && !r.list.isEmpty() && !r.list.first().isEmpty()) {
            work = true;
            r.index = qint16(findLast(r));
        }
    }
    return work;
}

bool RotateTick()
{
    using LauncherModule::Saver;
    using LauncherModule::Wallpaper;
    if (!Wallpaper.on && !Saver.on)
        return false;
    if (Wallpaper.on && IsRotationDue(Kind::Wallpaper))
        applyNext(Kind::Wallpaper);
    forms::DoEvents();
    // The flag is read again: a command run by the events above may have switched it off.
    if (Saver.on && IsRotationDue(Kind::Saver))
        applyNext(Kind::Saver);
    return true;
}

void applyWallpaper(const QString &windowsPath)
{
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, windowsPath, UpdateAndBroadcast);
    if (!windowsPath.isEmpty())
        platform::desktop::setDesktopWallpaper(windowsPath, wallpaperTiled());
}

void SetRotatedScreenSaver(const QString &path)
{
    QString shortPath = ModuleIO::GetShortPath(path);
    if (shortPath.isEmpty())
        return;
    if (shortPath.endsWith(u'\\'))
        shortPath.chop(1);
    MainModule::SetScreenSaver(shortPath);
}

void ClearCurrentScreenSaver()
{
    MainModule::ClearScreenSaver();
}

QString GetCurrentScreenSaver()
{
    return MainModule::GetScreenSaverName();
}

void makeShowScreenSaver(const QString &show, MainModule::SaverNotice notice)
{
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("CurrentSaver"), show);
    MainModule::MakeOwnScreenSaverCurrent(notice);
}

} // namespace ModuleRotate
