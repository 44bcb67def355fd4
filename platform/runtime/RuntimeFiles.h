#pragma once

// The runtime's file statements: Dir, GetAttr, SetAttr, FileCopy, Name, Kill, MkDir, RmDir,
// FileLen, FileDateTime, ChDrive, ChDir and CurDir.
//
// Where the runtime raises an error, these return it (rt::Error, or through the optional
// `error` argument of the functions that give a value), with the runtime's numbers: 52 Bad
// file name or number, 53 File not found, 58 File already exists, 61 Disk full, 68 Device
// unavailable (a drive that is not mapped), 70 Permission denied, 71 Disk not ready, 74 Can't
// rename with different drive, 75 Path/File access error, 76 Path not found.

#include "RuntimeError.h"

#include <QDateTime>
#include <QString>

namespace rt {

// File attributes as the runtime names them.
inline constexpr int vbNormal = 0;
inline constexpr int vbReadOnly = 1;
inline constexpr int vbHidden = 2;
inline constexpr int vbSystem = 4;
inline constexpr int vbVolume = 8;
inline constexpr int vbDirectory = 16;
inline constexpr int vbArchive = 32;

// The first name that matches a path or pattern (C:\Pictures\*.jpg; a folder ending in a
// backslash means every entry in it), empty when none does. Plain, read-only and archive files
// always match; hidden and system entries only when those attributes are asked for, folders
// (with "." and "..") only with vbDirectory. vbVolume gives the drive's volume label. A missing
// folder gives an empty name, not an error; a drive without a disk gives error 71 and an
// unmapped drive error 68. The search stays open for Dir().
QString Dir(const QString &pathName, int attributes = vbNormal, Error *error = nullptr);

// The next name of the open search; empty after the last. Called once more after that (or
// with no search started), it gives error 5, as the runtime does.
QString Dir(Error *error);
QString Dir();

// The attributes of a file or folder (vbNormal for a file with none set); error 53 when it
// does not exist.
int GetAttr(const QString &pathName, Error *error = nullptr);

// Sets read-only, hidden, system and archive (vbNormal clears them); error 5 for vbDirectory or
// vbVolume.
Error SetAttr(const QString &pathName, int attributes);

// Copies a file, replacing an existing target unless that is read-only (error 75).
Error FileCopy(const QString &source, const QString &destination);

// Renames or moves a file or folder within one drive. Never replaces: error 58 when the new
// name exists (a new spelling of the same name is allowed), error 74 across drives.
Error Name(const QString &oldPathName, const QString &newPathName);

// Deletes files; the name may hold wildcards. Only plain, read-only and archive files match
// (hidden and system files and folders do not); a read-only file is not deleted (error 75),
// but the other matches still are. Error 53 when nothing matches.
Error Kill(const QString &pathName);

// Error 75 when the folder exists, 76 when the folder above it does not.
Error MkDir(const QString &path);

// Removes an empty folder: error 75 when it holds entries (hidden ones too) or is the current
// folder, 76 when it does not exist.
Error RmDir(const QString &path);

// The size of a file in bytes (0 for a folder); error 53 when it does not exist.
qint64 FileLen(const QString &pathName, Error *error = nullptr);

// The last-write time of a file as local time; error 53 when it does not exist.
QDateTime FileDateTime(const QString &pathName, Error *error = nullptr);

// Makes the drive named by the first letter of the text current; an empty text does nothing.
Error ChDrive(const QString &drive);

// Makes a folder the current folder of its drive; the current drive stays as it is.
Error ChDir(const QString &path);

// The current folder of a drive ("C:\Pictures", "C:\" for a root); the current drive's when
// the text is empty.
QString CurDir(const QString &drive = QString(), Error *error = nullptr);

} // namespace rt

namespace platform::files {

// Ends the runtime's open Dir search.
void resetRuntimeFiles();

} // namespace platform::files
