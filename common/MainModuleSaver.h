#pragma once

// The Windows settings the suite touches outside its own files: the current screen saver (the
// SCRNSAVE.EXE entry of SYSTEM.INI's [boot] section) and whether it is on, whether it asks for
// a password, the desktop wallpaper, and the class registered for a file extension.

#include <QString>

namespace MainModule {

// The Windows screen saver asks for its password (set by ReadScreenSaverPasswordFlag).
extern bool SaverUsePassword;

// The title Windows gives the suite's own screen saver, Pictavo Screen Saver.SCR in the
// Windows system folder.
inline const QString OwnScreenSaverName = QStringLiteral("Pictavo Screen Saver");

// SaverUsePassword = ScreenSaveUsePassword is not exactly "0" (missing, or not a string,
// counts as on).
void ReadScreenSaverPasswordFlag();

// Empties the SCRNSAVE.EXE entry (the key stays) and turns the screen saver off.
void ClearScreenSaver();

// Makes `path` the current screen saver and turns it on.
void SetScreenSaver(const QString &path);

// The SCRNSAVE.EXE entry, trimmed; empty when missing.
QString GetScreenSaverPath();

// True when ScreenSaveActive is exactly "1".
bool IsScreenSaverActive();

// The wallpaper path; empty for none ("(None)").
QString GetDesktopWallpaper();

// The current screen saver's file name without its extension; empty when there is none or its
// file no longer exists.
QString GetScreenSaverName();

// Whether making the suite's saver current may tell the user how to start the show.
enum class SaverNotice { Tell, Quiet };

// Makes the suite's own screen saver current and turns it on. Where this machine has no
// "Pictavo Screen Saver.SCR" to run (it never has), the saver show (CurrentSaver) is entered in
// the desktop's screen saver as "Pictavo SCRNSAVE <show>" where xscreensaver is installed;
// otherwise, or when its settings file cannot be written, the user is told once how to start
// the show (unless Quiet).
void MakeOwnScreenSaverCurrent(SaverNotice notice = SaverNotice::Tell);

// The class name registered for an extension such as ".jpg"; empty when none.
QString GetFileTypeDefault(const QString &extension);

// Puts SaverUsePassword back to its start value.
void resetSaver();

} // namespace MainModule
