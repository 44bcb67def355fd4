#include "LauncherModule.h"

#include "MainModule.h"
#include "MainModuleChecks.h"
#include "Profile.h"
#include "RuntimeDate.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "RuntimeNumber.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>

namespace LauncherModule {

std::array<QString, 8> RecentFiles;
std::array<QString, 20> MoreRecentFiles;
std::array<QString, 20> RecentShows;
std::array<QString, 20> FavoriteShows;
std::array<QString, 20> FavoriteFiles;
QString FavoriteFolder;
std::array<QString, 13> QuickFolderName;
std::array<QString, 13> QuickFolderPath;

qint16 LastOpenTab = 0;
QString LastSelected;
qint16 MainPosX = 0;
qint16 MainPosY = 0;
bool SystemTray = false;

Rotation Wallpaper;
Rotation Saver;

namespace {

const QString Viewer = QStringLiteral("Viewer");
const QString Launcher = QStringLiteral("Launcher");

// Values come back through a buffer of 260 characters, so at most 259 of them.
constexpr int ValueBuffer = 260;

std::function<QSize()> &screenSource()
{
    static std::function<QSize()> source;
    return source;
}

WindowState &windowState()
{
    static WindowState state;
    return state;
}

// The value of a key, trimmed; empty when the key is missing or empty.
QString readKey(const QString &section, const QString &key, bool trim = true)
{
    QString value;
    const win::DWORD count =
        win::GetPrivateProfileString(section, key, QString(), value, ValueBuffer, settingsFile());
    if (count == 0)
        return QString();
    value = value.left(int(count));
    return trim ? value.trimmed() : value;
}

void writeKey(const QString &key, const QString &value)
{
    // An empty value is written as one: a null text would delete the key.
    win::WritePrivateProfileString(Launcher, key, value.isNull() ? QStringLiteral("") : value,
                                   settingsFile());
}

bool hasDriveColonAndLength(const QString &text)
{
    return text.contains(u':') && text.size() > 7;
}

bool isShowEntry(const QString &text)
{
    return hasDriveColonAndLength(text) && text.toUpper().endsWith(QStringLiteral(".PXS"));
}

// A directory search that finds anything counts as existing (a file of that name too).
bool folderExists(const QString &path)
{
    rt::Error error;
    const QString found = rt::Dir(path, rt::vbDirectory, &error);
    return !error.failed() && !found.isEmpty();
}

QString readFlagText(const QString &key)
{
    return readKey(Launcher, key).toUpper();
}

// A 16-bit number clamped to [low, high]; `fallback` when missing or not a number.
qint16 readIndex(const QString &key, qint16 low, qint16 high, qint16 fallback)
{
    const QString text = readKey(Launcher, key);
    if (text.isEmpty())
        return fallback;
    const std::optional<qint16> value = rt::CInt(text);
    if (!value)
        return fallback;
    return std::clamp(*value, low, high);
}

QString readRotationFolder(const QString &key)
{
    QString folder = readKey(Launcher, key);
    if (!folder.isEmpty() && folderExists(folder)) {
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
        return folder;
    }
    const QString slides = MainModule::AppPath + QStringLiteral("Slides\\");
    rt::Error error;
    const QString found = rt::Dir(slides, rt::vbDirectory, &error);
    // An error while looking counts as finding it, as the folder picker's default does.
    if (error.failed() || !found.isEmpty())
        return slides;
    return MainModule::AppPath;
}

QDateTime yearAgo()
{
    return rt::Now().addYears(-1);
}

QDateTime readTime(const QString &key)
{
    const QString text = readKey(Launcher, key).left(100).trimmed();
    if (text.isEmpty())
        return yearAgo();
    const std::optional<QDateTime> time = rt::CDate(text);
    return time ? *time : yearAgo();
}

qint16 readPosition(const QString &key, qint16 current, int bound)
{
    const QString text = readKey(Launcher, key);
    qint16 value = current;
    if (text.isEmpty())
        value = 0;
    else if (const std::optional<qint16> number = rt::CInt(text))
        value = *number;
    if (value > bound)
        value = qint16(std::clamp(bound, -32768, 32767));
    if (value < 0)
        value = 0;
    return value;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The window position is a 16-bit field: a window off the ends of that range keeps the
// nearest value it can hold.
QString positionText(int twips)
{
    return QString::number(std::clamp(twips, -32768, 32767));
}

struct RotationKeys
{
    QString on, interval, rotateAt, folder, lastTime, lastFile;
};

const RotationKeys &keysOf(Kind kind)
{
    static const RotationKeys wallpaper{
        QStringLiteral("RotateWallpaper"),   QStringLiteral("WallpaperInterval"),
        QStringLiteral("WallpaperRotateAt"), QStringLiteral("WPRotateFolder"),
        QStringLiteral("LastWPTime"),        QStringLiteral("LastWPFile")};
    static const RotationKeys saver{
        QStringLiteral("RotateSaver"),   QStringLiteral("SaverInterval"),
        QStringLiteral("SaverRotateAt"), QStringLiteral("SSRotateFolder"),
        QStringLiteral("LastSSTime"),    QStringLiteral("LastSSFile")};
    return kind == Kind::Wallpaper ? wallpaper : saver;
}

void loadRotation(Kind kind)
{
    const RotationKeys &keys = keysOf(kind);
    Rotation &r = rotation(kind);
    r.on = readFlagText(keys.on) == QStringLiteral("TRUE");
    r.interval = readIndex(keys.interval, 0, IntervalCount - 1, 10);
    r.rotateAt = readIndex(keys.rotateAt, 0, RotateAtCount - 1, 0);
    r.folder = readRotationFolder(keys.folder);
    r.lastTime = readTime(keys.lastTime);
    r.lastFile = readKey(Launcher, keys.lastFile).left(100).trimmed();
}

void saveRotation(Kind kind)
{
    const RotationKeys &keys = keysOf(kind);
    const Rotation &r = rotation(kind);
    writeKey(keys.on, boolText(r.on));
    writeKey(keys.interval, QString::number(r.interval));
    writeKey(keys.rotateAt, QString::number(r.rotateAt));
    writeKey(keys.folder, r.folder);
    writeKey(keys.lastTime, formatRotationTime(r.lastTime));
    writeKey(keys.lastFile, r.lastFile);
}

void loadViewerLists()
{
    for (int i = 1; i <= 7; ++i)
        RecentFiles[std::size_t(i)] = readKey(Viewer, QStringLiteral("Recent%1").arg(i));
    for (int i = 0; i < 20; ++i) {
        const QString n = QString::number(i + 1);
        const QString more = readKey(Viewer, QStringLiteral("MoreRecentFiles") + n);
        MoreRecentFiles[std::size_t(i)] = hasDriveColonAndLength(more) ? more : QString();
        const QString show = readKey(Viewer, QStringLiteral("RecentShow") + n);
        RecentShows[std::size_t(i)] = isShowEntry(show) ? show : QString();
        const QString favoriteShow = readKey(Viewer, QStringLiteral("FavoriteShow") + n);
        FavoriteShows[std::size_t(i)] = isShowEntry(favoriteShow) ? favoriteShow : QString();
        const QString favoriteFile = readKey(Viewer, QStringLiteral("FavoriteFile") + n);
        FavoriteFiles[std::size_t(i)] =
            hasDriveColonAndLength(favoriteFile) ? favoriteFile : QString();
    }

    const QString favorite = readKey(Viewer, QStringLiteral("FavoriteFolder"));
    if (!favorite.isEmpty() && folderExists(favorite))
        FavoriteFolder = favorite;
    else if (folderExists(MainModule::AppPath + QStringLiteral("SLIDES")))
        FavoriteFolder = MainModule::AppPath + QStringLiteral("SLIDES");
    else
        FavoriteFolder = MainModule::AppPath;

    for (int slot = 1; slot <= 12; ++slot) {
        const auto s = std::size_t(slot);
        QuickFolderName[s] =
            readKey(Viewer, QStringLiteral("QuickFolder%1").arg(slot), false).left(40).trimmed();
        QString path = readKey(Viewer, QStringLiteral("QuickFolderPath%1").arg(slot));
        if (!path.isEmpty() && !path.endsWith(u'\\'))
            path += u'\\';
        QuickFolderPath[s] = path;
    }
    for (int slot = 1; slot <= 12; ++slot) {
        const auto s = std::size_t(slot);
        if (QuickFolderName[s].isEmpty())
            QuickFolderName[s] = QuickFolderPath[s].left(40);
    }
}

} // namespace

QString settingsFile()
{
    return MainModule::AppPath + QStringLiteral("PICTAVO.INI");
}

int limitOf(Kind kind)
{
    return kind == Kind::Wallpaper ? WallpaperLimit : SaverLimit;
}

Rotation &rotation(Kind kind)
{
    return kind == Kind::Wallpaper ? Wallpaper : Saver;
}

void setScreenSource(std::function<QSize()> source)
{
    screenSource() = std::move(source);
}

QSize screenTwips()
{
    if (screenSource())
        return screenSource()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
    return pixels * 15;
}

void setWindowState(WindowState state)
{
    windowState() = std::move(state);
}

void LoadLauncherSettings()
{
    loadViewerLists();

    const QString tab = readKey(Launcher, QStringLiteral("LastOpenTab"));
    LastOpenTab = 0;
    for (int i = 1; i <= 4; ++i)
        if (tab == QString::number(i))
            LastOpenTab = qint16(i);
    LastSelected = readKey(Launcher, QStringLiteral("LastSelected"));
    const QSize screen = screenTwips();
    MainPosX = readPosition(QStringLiteral("MainPosX"), MainPosX, screen.width() - 7000);
    MainPosY = readPosition(QStringLiteral("MainPosY"), MainPosY, screen.height() - 5500);
    SystemTray = !MainModule::OldWindowsNT &&
                 readFlagText(QStringLiteral("SystemTray")) == QStringLiteral("TRUE");
    loadRotation(Kind::Wallpaper);
    loadRotation(Kind::Saver);
}

void SaveLauncherSettings()
{
    const WindowState &window = windowState();
    if (window.selection)
        LastSelected = window.selection();
    const QPoint position =
        window.positionTwips ? window.positionTwips() : QPoint(MainPosX, MainPosY);
    // One rewrite of the file for all of them: an end in the middle of the save leaves the
    // window's place and the rotations all new or all as they were.
    platform::profile::WriteBatch batch;
    writeKey(QStringLiteral("LastOpenTab"), QString::number(LastOpenTab));
    writeKey(QStringLiteral("LastSelected"), LastSelected);
    writeKey(QStringLiteral("MainPosX"), positionText(position.x()));
    writeKey(QStringLiteral("MainPosY"), positionText(position.y()));
    writeKey(QStringLiteral("SystemTray"), boolText(SystemTray));
    saveRotation(Kind::Wallpaper);
    saveRotation(Kind::Saver);
}

void SaveRotationPlace(Kind kind)
{
    const RotationKeys &keys = keysOf(kind);
    const Rotation &r = rotation(kind);
    platform::profile::WriteBatch batch;
    writeKey(keys.lastTime, formatRotationTime(r.lastTime));
    writeKey(keys.lastFile, r.lastFile);
}

void SaveSystemTray()
{
    writeKey(QStringLiteral("SystemTray"), boolText(SystemTray));
}

QString formatRotationTime(const QDateTime &time)
{
    return rt::Format(time, QStringLiteral("m/d/yyyy h:mm:ss AM/PM"));
}

void reset()
{
    RecentFiles = {};
    MoreRecentFiles = {};
    RecentShows = {};
    FavoriteShows = {};
    FavoriteFiles = {};
    FavoriteFolder.clear();
    QuickFolderName = {};
    QuickFolderPath = {};
    LastOpenTab = 0;
    LastSelected.clear();
    MainPosX = 0;
    MainPosY = 0;
    SystemTray = false;
    Wallpaper = Rotation();
    Saver = Rotation();
    screenSource() = nullptr;
    windowState() = WindowState();
}

} // namespace LauncherModule
