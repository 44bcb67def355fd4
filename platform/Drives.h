#pragma once

// Drive letters and Windows paths on a Linux host.
//
// Inside the programs every path is a Windows path (C:\Pictures\a.jpg, folders ending in \).
// The drive map ties each letter to a host folder and a drive type; paths are converted at
// this boundary only. Existing names are found case-insensitively, as Windows finds them;
// new names are created as given.

#include "WinTypes.h"

#include <QList>
#include <QString>

namespace win {

// GetDriveType results.
inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

} // namespace win

namespace platform {

struct Drive
{
    QChar letter;     // upper case, 'A' to 'Z'
    QString hostRoot; // absolute host folder, no trailing slash (except "/" itself)
    win::UINT type = win::DRIVE_FIXED;
};

namespace drives {

// Rebuilds the map from PICTAVO_DRIVES, else drives.ini in the system root, else the default
// (C: the home folder, D: the host root, both fixed), and resets the current drive and folders.
void reset();

// The map in letter order.
const QList<Drive> &all();
const Drive *find(QChar letter);

// The process's current drive, and each drive's current folder as "\Pictures\" (always
// ending in a backslash). ChDrive and ChDir of the runtime change them.
QChar currentDrive();
QString currentFolder(QChar letter);
void setCurrentDrive(QChar letter);
void setCurrentFolder(QChar letter, const QString &folderInDrive);

// Parses a map text such as "A=/tmp/floppy:removable;C=/home/me:fixed". Unknown types are
// fixed; malformed entries are skipped.
QList<Drive> parse(const QString &text);

} // namespace drives

// Makes a Windows path absolute (against the current drive and its current folder), turns
// slashes into backslashes and removes "." and ".." steps. Empty when the drive is not mapped.
QString fullWindowsPath(const QString &windowsPath);

// The host path of a Windows path: each existing step is found case-insensitively, missing
// steps are kept as given. Empty when the path lies on no mapped drive.
QString toHost(const QString &windowsPath);

// The Windows path of a host path, through the longest matching drive root. Empty when the
// host path lies under no drive.
QString toWindows(const QString &hostPath);

} // namespace platform
