#pragma once

// The wallpaper and screen saver rotation: the two list files ROTATEWP.DAT and ROTATESS.DAT in
// the program folder, the schedule that decides when a kind is due and which name comes next,
// and the routines that make a file the wallpaper or the current screen saver.
//
// The lists and settings live in LauncherModule (Wallpaper, Saver). The timer that runs the
// schedule every five seconds belongs to the launcher window; it calls RotateTick and stops
// itself when the tick says there is nothing left to rotate.
//
// Time is the layer's clock (rt::Now), so tests drive the schedule with a clock of their own.

#include "LauncherModule.h"
#include "MainModuleSaver.h"

#include <QString>
#include <QTime>

namespace ModuleRotate {

// The list files' names in the program folder.
QString listFileName(LauncherModule::Kind kind);

// Reads a list from its file: names whose file is in none of the three folders are dropped
// (the next name moves up), reading stops at the kind's limit, a missing file is an empty
// list. Failures to open or read are reported; what was read stays.
void LoadWallpaperRotation();
void LoadSaverRotation();
void loadRotation(LauncherModule::Kind kind);

// Writes a list to its file, one name in double quotes a line. Failures are reported.
void SaveWallpaperRotation();
void SaveSaverRotation();
void saveRotation(LauncherModule::Kind kind);

// The name looked up in the Windows folder, the system folder, then the kind's rotation folder;
// the first that holds a file of that name gives its path. Empty when none does.
QString resolveName(LauncherModule::Kind kind, const QString &name);

// The captions of the interval and time-of-day choices, in index order.
QStringList intervalCaptions();
QStringList rotateAtCaptions();

// The time of day of a Rotate At index: index 0 is noon, 12 midnight; others give noon.
QTime GetRotateAtTime(int index);

// Whether the kind's next step is due now; when it is, its last time becomes now. A last time
// that is invalid or later than now becomes now first (a clock set back waits a full interval).
bool IsRotationDue(LauncherModule::Kind kind);

// Finds each kind's place in its list again from the last name applied. True when a kind that
// is on has a list, that is when the schedule has work.
bool prepareResume();

// One step of the schedule: each kind that is on and due applies its next name. False when
// both kinds are off (the caller stops its timer).
bool RotateTick();

// --- Setting the wallpaper and the screen saver ----------------------------------------------

// Hands a picture to the desktop as its wallpaper (an empty path: no wallpaper), through the
// same setter as the main program's wallpaper command.
void applyWallpaper(const QString &windowsPath);

// Makes a screen saver program current (its short path in SYSTEM.INI) and switches the screen
// saver on; a path that does not exist changes nothing.
void SetRotatedScreenSaver(const QString &path);
// No current screen saver, and the screen saver off.
void ClearCurrentScreenSaver();
// The current screen saver's file title when its file exists, else empty.
QString GetCurrentScreenSaver();

// Makes a slide show the suite's screen saver show (CurrentSaver) and the suite's own screen
// saver current.
void makeShowScreenSaver(const QString &show,
                         MainModule::SaverNotice notice = MainModule::SaverNotice::Tell);

} // namespace ModuleRotate
