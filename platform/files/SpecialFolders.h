#pragma once

// The Windows, system and temporary folders and the shell's special folders.
//
// All of them are given as Windows paths, so they must lie under a mapped drive. The system
// root normally does (C: is the home folder, D: the host root); when a folder lies under no
// drive the call fails with 0 and the last error ERROR_PATH_NOT_FOUND, and callers take
// their own fallback (the program folder for the temporary folder, for instance).
//
// Special folders, by their shell numbers. When the system root is sandboxed
// (PICTAVO_SYSTEM_ROOT), every one of them lives under it, laid out as on Windows 98:
//
//   Desktop, DesktopDirectory          WINDOWS\Desktop
//   StartMenu / Programs / Startup     WINDOWS\Start Menu, ...\Programs, ...\Programs\StartUp
//   Personal                           My Documents (beside WINDOWS, as C:\My Documents)
//   Favorites, Recent, SendTo          WINDOWS\Favorites, WINDOWS\Recent, WINDOWS\SendTo
//   NetHood, PrintHood, Fonts          WINDOWS\NetHood, WINDOWS\PrintHood, WINDOWS\Fonts
//   Templates                          WINDOWS\ShellNew
//   AppData                            WINDOWS\Application Data
//   Common_*                           WINDOWS\All Users\Start Menu, ...\Programs,
//                                      ...\Programs\StartUp, WINDOWS\All Users\Desktop
//
// Otherwise the folders that have a freedesktop.org counterpart are the user's real ones:
//
//   Desktop, DesktopDirectory          the XDG desktop folder
//   Personal                           the XDG documents folder
//   Templates                          the XDG templates folder (XDG_TEMPLATES_DIR)
//   StartMenu, Programs                $XDG_DATA_HOME/applications (the user's menu entries)
//   Startup                            $XDG_CONFIG_HOME/autostart
//   Fonts                              $XDG_DATA_HOME/fonts
//   AppData                            $XDG_DATA_HOME
//   Common_*                           the same as the user's own: Linux has no shared menu or
//                                      desktop that a user may write, as Windows 9x without
//                                      user profiles has one set for all
//
// and the others (Favorites, Recent, SendTo, NetHood, PrintHood) keep the Windows 98 places
// under the system root. A folder is created when it is first asked for. The folders with no
// file-system equivalent (Internet, Controls, Printers, BitBucket, Drives, Network) have an
// item id but no path, as on Windows.

#include "WinTypes.h"

#include <QString>

namespace win {

// The shell's special folder numbers.
inline constexpr int CSIDL_DESKTOP = 0;
inline constexpr int CSIDL_INTERNET = 1;
inline constexpr int CSIDL_PROGRAMS = 2;
inline constexpr int CSIDL_CONTROLS = 3;
inline constexpr int CSIDL_PRINTERS = 4;
inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_FAVORITES = 6;
inline constexpr int CSIDL_STARTUP = 7;
inline constexpr int CSIDL_RECENT = 8;
inline constexpr int CSIDL_SENDTO = 9;
inline constexpr int CSIDL_BITBUCKET = 10;
inline constexpr int CSIDL_STARTMENU = 11;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_DRIVES = 17;
inline constexpr int CSIDL_NETWORK = 18;
inline constexpr int CSIDL_NETHOOD = 19;
inline constexpr int CSIDL_FONTS = 20;
inline constexpr int CSIDL_TEMPLATES = 21;
inline constexpr int CSIDL_COMMON_STARTMENU = 22;
inline constexpr int CSIDL_COMMON_PROGRAMS = 23;
inline constexpr int CSIDL_COMMON_STARTUP = 24;
inline constexpr int CSIDL_COMMON_DESKTOPDIRECTORY = 25;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_PRINTHOOD = 27;

// The shell's item id list of a special folder. A value: there is nothing to free.
struct ITEMIDLIST
{
    int csidl = -1;      // -1: no folder
    QString windowsPath; // empty for a folder with no file-system equivalent
};

// The Windows folder and its SYSTEM folder without a trailing backslash (C:\WINDOWS); the
// result is the length, 0 on failure.
UINT GetWindowsDirectory(QString &buffer);
UINT GetSystemDirectory(QString &buffer);

// The private temporary folder, with the trailing backslash Windows gives it; the result is
// the length, 0 on failure (ERROR_ACCESS_DENIED when the folder cannot be made private).
DWORD GetTempPath(QString &buffer);

// The item id list of a special folder. S_OK; E_INVALIDARG for a number the shell does not
// know; E_FAIL when the folder lies under no mapped drive or cannot be created. `owner` is
// the window that would own a message; none is shown.
HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, ITEMIDLIST &idList);

// The path of an item id list, without a trailing backslash. FALSE (and an empty path) for a
// folder with no file-system equivalent.
BOOL SHGetPathFromIDList(const ITEMIDLIST &idList, QString &path);

} // namespace win

namespace platform::specialfolders {

// Puts the module's state back to its start values.
void reset();

// The Windows path of a special folder without a trailing backslash, created when missing.
// Empty for an unknown number, a virtual folder, or a folder under no mapped drive.
QString path(int csidl);

// The same folder as a host path; empty in the same cases.
QString hostPath(int csidl);

} // namespace platform::specialfolders
