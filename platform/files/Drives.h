#pragma once

// Drive letters and Windows paths on a Linux host.
//
// Inside the programs every path is a Windows path (C:\Pictures\a.jpg, folders ending in \).
// The drive map ties each letter to a host folder and a drive type; paths are converted at
// this boundary only. Existing names are found case-insensitively, as Windows finds them;
// new names are created as given.
//
// A removable, CD-ROM or network drive whose host folder is missing is a drive without a disk:
// it stays in the drive list with its type, and reaching into it fails with ERROR_NOT_READY.
// Short (8.3) names are the long names. The host's pseudo file systems (/proc, /sys, /dev,
// /run) are not part of any drive that merely contains them: they are never listed and their
// entries are not found.

#include "WinTypes.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace win {

// GetDriveType results.
inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

// GetVolumeInformation file system flags.
inline constexpr DWORD FILE_CASE_SENSITIVE_SEARCH = 0x1;
inline constexpr DWORD FILE_CASE_PRESERVED_NAMES = 0x2;
inline constexpr DWORD FILE_UNICODE_ON_DISK = 0x4;
inline constexpr DWORD FILE_READ_ONLY_VOLUME = 0x80000;

// Bit n set for each mapped drive (bit 0 is A:).
DWORD GetLogicalDrives();

// Fills `buffer` with the roots of the mapped drives in letter order, each followed by a NUL,
// and a final NUL: "A:\<NUL>C:\<NUL><NUL>". Returns the length without the final NUL.
DWORD GetLogicalDriveStrings(QString &buffer);

// The type of the drive of a root ("C:\" or "C:"); an empty root means the current drive.
// DRIVE_NO_ROOT_DIR for an unmapped letter or a text that is not a drive root.
UINT GetDriveType(const QString &rootPath);

// Label, serial number, longest name, flags and file system name of the volume of a drive
// root. The label is the one the drive map names; without one, a fixed disk or RAM disk is
// labelled with its folder's name ("File System" for the host's root), a removable drive has
// none, and a CD-ROM or network drive shows the host volume's own (empty when it has none).
// The serial number is derived from the host device, so two drives on one volume share it,
// as SUBST drives do. The file system name is the Windows name where one fits (FAT, FAT32,
// NTFS, CDFS, UDF), else the host's in capitals (EXT4). FALSE with ERROR_NOT_READY for a
// drive without a disk.
BOOL GetVolumeInformation(const QString &rootPath, QString &volumeName, DWORD &serialNumber,
                          DWORD &maximumComponentLength, DWORD &fileSystemFlags,
                          QString &fileSystemName);

// Free space the way Windows 9x reports it: 512-byte sectors, clusters of the host's block
// size, and both cluster counts capped so that no product of the outputs exceeds 2 GiB - 1.
// A program that multiplies them in 32 bits therefore reads a large disk as "about 2 GiB
// free" instead of overflowing into a negative or tiny figure; GetDiskFreeSpaceEx gives the
// true 64-bit counts.
BOOL GetDiskFreeSpace(const QString &rootPath, DWORD &sectorsPerCluster, DWORD &bytesPerSector,
                      DWORD &numberOfFreeClusters, DWORD &totalNumberOfClusters);

// Free bytes available to the caller, total bytes and free bytes of the volume holding a
// folder (any existing folder, not only a root; empty means the current folder).
BOOL GetDiskFreeSpaceEx(const QString &directoryName, quint64 &freeBytesAvailableToCaller,
                        quint64 &totalNumberOfBytes, quint64 &totalNumberOfFreeBytes);

// The full path of an existing file or folder with each step as it is spelled on disk; a
// trailing backslash is kept. Short names are the long names, so both calls give the same.
// 0 when the path does not exist (ERROR_FILE_NOT_FOUND, or ERROR_PATH_NOT_FOUND for a
// missing folder on the way), else the length of the result.
DWORD GetShortPathName(const QString &longPath, QString &shortPath);
DWORD GetLongPathName(const QString &shortPath, QString &longPath);

// Makes the folder's drive the current drive and the folder that drive's current folder.
// FALSE with ERROR_FILE_NOT_FOUND for a missing folder, ERROR_DIRECTORY for a file,
// ERROR_NOT_READY for a drive without a disk.
BOOL SetCurrentDirectory(const QString &pathName);

// The current folder of the current drive: "C:\Pictures" (no trailing backslash except for a
// root, "C:\"). Returns its length.
DWORD GetCurrentDirectory(QString &buffer);

} // namespace win

namespace platform {

struct Drive
{
    QChar letter;     // upper case, 'A' to 'Z'
    QString hostRoot; // absolute host folder, no trailing slash (except "/" itself)
    win::UINT type = win::DRIVE_FIXED;
    QString label; // the volume label the map names; empty when it names none
};

// The space figures of a host volume, in bytes.
struct DiskSpace
{
    quint64 availableToCaller = 0;
    quint64 total = 0;
    quint64 free = 0;
    quint32 blockSize = 4096;
};

namespace drives {

// Rebuilds the map from PICTAVO_DRIVES, else drives.ini in the system root, else the default
// (C: the home folder, D: the host root, both fixed), and resets the current drive and folders.
void reset();

// The map in letter order.
const QList<Drive> &all();
const Drive *find(QChar letter);

// True when the drive is mapped and its host folder exists (a disk is in the drive).
bool isReady(QChar letter);

// Is the path on a floppy drive: does it start with A:\ or B:\, in either letter case? The
// programs ask for the disk and follow their floppy settings by these two letters, as the
// machines they were made for had them, whatever kind of drive the map makes of the letter.
// A name without a drive is in the current folder, so it is not on a floppy by its spelling.
bool isFloppyPath(const QString &windowsPath);

// The process's current drive, and each drive's current folder as "\Pictures\" (always
// ending in a backslash). ChDrive and ChDir of the runtime change them.
QChar currentDrive();
QString currentFolder(QChar letter);
void setCurrentDrive(QChar letter);
void setCurrentFolder(QChar letter, const QString &folderInDrive);

// The program folder and the system root are always on a drive: the programs read their
// settings and data files in the one and the Windows folder, the registry and the special
// folders in the other, all by drive paths, and copy themselves from the program folder into
// packages. When no drive of the map holds such a folder (a PICTAVO_DRIVES that leaves its
// drive out), it becomes a drive of its own, the first free letter from D on (A and B are
// floppies by habit, C the system drive): the system root as the map is read (reset), the
// program folder as the program starts. The map says what it did until the next reset, so
// that a program can tell the user once at start; `letter` is null when every letter was taken
// and the folder stays out of reach.
struct ReachedFolder
{
    QString hostFolder;
    QChar letter;
};
void reachProgramFolder(const QString &hostFolder);
std::optional<ReachedFolder> programFolderDrive();
std::optional<ReachedFolder> systemRootDrive();

// Parses a map text such as "A=/tmp/floppy:removable;C=/home/me:fixed:Home". Each entry is a
// letter, "=", a folder and optionally ":" and a type, optionally followed by ":" and a volume
// label. The type is one of fixed (hd, disk), removable (floppy), cdrom (cd, cd-rom), remote
// (network) or ramdisk; without a known type the whole text is the folder and the drive is
// fixed, so a folder may hold colons. A folder may start with "~/" for the home folder. A label
// keeps what Windows allows in one: no control characters or backslashes, at most 32
// characters. Malformed entries are skipped.
QList<Drive> parse(const QString &text);

// The map text of a list of drives, as parse reads it back: "A=/tmp/floppy:removable;...".
QString mapText(const QList<Drive> &drives);

// Replaces the measurement of free space (tests use it to stand for a full disk or a very
// large one); an empty function restores the host's own figures. The probe gets a host folder
// and gives nothing when the volume cannot be measured.
using SpaceProbe = std::function<std::optional<DiskSpace>(const QString &hostFolder)>;
void setSpaceProbe(SpaceProbe probe);
std::optional<DiskSpace> measureSpace(const QString &hostFolder);

} // namespace drives

// Makes a Windows path absolute (against the current drive and its current folder), turns
// slashes into backslashes and removes "." and ".." steps. Text after a NUL is ignored, as the
// Windows calls ignore it. Empty when the drive is not mapped or the path is a network path.
QString fullWindowsPath(const QString &windowsPath);

// A Windows path resolved against the drive map.
struct ResolvedPath
{
    // ERROR_SUCCESS, or why the path cannot be reached: ERROR_PATH_NOT_FOUND for no mapped
    // drive (or a network path), ERROR_NOT_READY for a drive without a disk.
    win::DWORD error = win::ERROR_SUCCESS;
    QChar drive;
    // The full path, each existing step spelled as on disk and missing steps as given; a
    // trailing backslash is kept.
    QString windowsPath;
    QString hostPath;
    // The path names an existing file or folder (symbolic links followed).
    bool exists = false;
    // An existing file reached through the program rule: a missing NAME.EXE or NAME.SCR
    // stands for the executable NAME beside it.
    bool programRule = false;
    // The path was not found in a folder that the process may not search or read, so whether
    // it exists cannot be told.
    bool denied = false;
};
ResolvedPath resolvePath(const QString &windowsPath);

// Why a resolved path that does not exist cannot be opened, as Windows says it:
// ERROR_ACCESS_DENIED where a folder on the way may not be searched or read,
// ERROR_FILE_NOT_FOUND where the folder above it exists, else ERROR_PATH_NOT_FOUND.
win::DWORD missingError(const ResolvedPath &resolved);

// The host path of a Windows path: each existing step is found case-insensitively, missing
// steps are kept as given, and a missing last step NAME.EXE or NAME.SCR resolves to the host
// executable NAME when there is one. Empty when the path lies on no mapped drive.
QString toHost(const QString &windowsPath);

// The Windows path of a host path, through the longest matching drive root. Empty when the
// host path lies under no drive.
QString toWindows(const QString &hostPath);

// True when the Windows path names an existing program: a file named .EXE or .SCR, or an
// executable file of any name (the host's programs have no extension).
bool isProgramFile(const QString &windowsPath);

// True when a host path lies in one of the host's pseudo file systems (/proc, /sys, /dev,
// /run) and the drive that reaches it does not have its root inside that file system.
bool isPseudoFileSystemPath(const QString &hostPath);

} // namespace platform
