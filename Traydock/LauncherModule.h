#pragma once

// The launcher's program-wide state and its settings: the lists it borrows from the main
// program's [Viewer] section of PICTAVO.INI (read, never written) and its own [Launcher]
// section (17 keys, read at start-up and on Refresh, written at exit and on Refresh).
//
// Every other part of the launcher works on these variables; only LoadLauncherSettings and
// SaveLauncherSettings move them between the file and memory, key by key through the profile
// functions, so the main program's lines of the same file are never touched.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace LauncherModule {

// The launcher's name in its message boxes, its tray tip and its start-up entry.
inline const QString LauncherTitle = QStringLiteral("Pictavo Launcher");

// The suite's shared settings file in the program folder.
QString settingsFile();

// --- [Viewer], as the main program writes it ---------------------------------------------------

extern std::array<QString, 8> RecentFiles;      // 1 to 7
extern std::array<QString, 20> MoreRecentFiles; // 0 to 19
extern std::array<QString, 20> RecentShows;
extern std::array<QString, 20> FavoriteShows;
extern std::array<QString, 20> FavoriteFiles;
extern QString FavoriteFolder;                  // never empty after loading
extern std::array<QString, 13> QuickFolderName; // 1 to 12, at most 40 characters
extern std::array<QString, 13> QuickFolderPath; // 1 to 12, with a trailing backslash or empty

// --- [Launcher] ------------------------------------------------------------------------------

extern qint16 LastOpenTab; // 0 to 4
extern QString LastSelected;
extern qint16 MainPosX; // twips
extern qint16 MainPosY;
extern bool SystemTray;

// One kind of rotation (the wallpaper or the screen saver): its settings, its list and its
// place in the list.
struct Rotation
{
    bool on = false;
    qint16 interval = 10; // index into the interval table, 0 to 41
    qint16 rotateAt = 0;  // index into the time-of-day table, 0 to 23
    QString folder;       // with a trailing backslash
    QDateTime lastTime;
    QString lastFile;
    QStringList list; // bare file names, at most `limit`
    qint16 index = 0; // the next entry; not stored
};

enum class Kind { Wallpaper = 0, Saver = 1 };

// The most names a list may hold: the lists' files and the dialog stop there.
inline constexpr int WallpaperLimit = 5000;
inline constexpr int SaverLimit = 1000;
int limitOf(Kind kind);

extern Rotation Wallpaper; // RotateWallpaper, WallpaperInterval, ... LastWPFile, WallpaperList
extern Rotation Saver;     // RotateSaver, SaverInterval, ... LastSSFile, SaverList
Rotation &rotation(Kind kind);

// The number of interval and time-of-day choices.
inline constexpr int IntervalCount = 42;
inline constexpr int RotateAtCount = 24;

// The size of the screen in twips, which the saved window position is kept inside. By default
// the primary screen's; tests set their own. An empty function puts the default back.
void setScreenSource(std::function<QSize()> source);
QSize screenTwips();

// The selection and the window position that SaveLauncherSettings writes; the launcher window
// supplies them while it is loaded (it sets and clears this itself).
struct WindowState
{
    std::function<QString()> selection;
    std::function<QPoint()> positionTwips;
};
void setWindowState(WindowState state);

// Reads every key of [Viewer] and [Launcher]; never reports anything. A missing file gives the
// defaults.
void LoadLauncherSettings();

// Writes the 17 [Launcher] keys, as one rewrite of the file; never reports anything.
// LastSelected and the position are taken from the window at this moment.
void SaveLauncherSettings();

// Writes the rotation's last time and last file (LastWPTime and LastWPFile, or the saver's),
// as one rewrite of the file: a rotation records the picture it is about to put up.
void SaveRotationPlace(Kind kind);

// Writes SystemTray alone (the Preferences dialog's OK).
void SaveSystemTray();

// The date written for the last rotation times ("m/d/yyyy h:mm:ss AM/PM").
QString formatRotationTime(const QDateTime &time);

// Puts every value back to its start value.
void reset();

} // namespace LauncherModule
