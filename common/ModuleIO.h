#pragma once

// The folder and path routines that every window and module calls: the program, Windows,
// system and temporary folders, cutting and shortening paths, walking the sub-folders of a
// folder, the CD-ROM drive, free disk space and file times as text. Folder results end with a
// backslash, as every folder path of the suite does. No routine shows a message or lets an
// error reach its caller: each gives its failure result instead.
//
// ModuleIO is one namespace spread over several file pairs named for what they hold; this pair
// is the part that every program of the suite compiles in.

#include "WinTypes.h"

#include <QString>

namespace ModuleIO {

// Makes the program folder's drive the current drive and the program folder the current
// folder. A drive that is not ready ends it silently, as far as it got.
void ChangeToAppFolder();

// The folder search. Only one runs at a time: starting a new one ends the one before.
// FindFirstFolder takes a folder followed by "\*" and gives the name of the first entry that
// is a folder ("." and ".." count, except in a drive root, which has neither; callers skip
// them), FindNextFolder the next one; both give an empty text when there are no more.
// CloseFolderSearch ends the search; call it once after the last name.
QString FindFirstFolder(const QString &pattern);
QString FindNextFolder();
void CloseFolderSearch();

// The first CD-ROM drive as a letter and a colon ("E:"); empty when the machine has none.
QString GetCdRomDrive();

// The Windows folder with a trailing backslash; empty when the system cannot give it (the
// Windows folder lies on no drive), so that no caller builds a path on the current drive's
// root by mistake.
QString GetWindowsFolder();

// The temporary folder with exactly one trailing backslash; the program folder when the
// system gives none.
QString GetTempFolder();

// The Windows system folder with a trailing backslash; empty on failure.
QString GetSystemFolder();

// A file time (UTC) as local text: "Monday October 30, 2000", and with `withTimeOfDay` the
// time in the long time format after one blank. The local time is the one the machine's time
// zone had at the file's own date, so a summer file read in winter shows the hour it was
// written at. "Unknown" when the time cannot be converted (its top bit is set).
QString FormatFileTime(const win::FILETIME &fileTime, bool withTimeOfDay);

// The text after the last backslash; the whole text when it holds none. Only the backslash
// separates: a slash or a drive colon does not.
QString GetFileNamePart(const QString &path);

// The short (8.3) form of an existing file's or folder's path with a trailing backslash, for
// a file too (callers that shorten a file path drop the last character); empty when the path
// does not exist.
QString GetShortPath(const QString &path);

// Free bytes on the drive of a root ("C:\"), counted in 64 bits so that a large disk reports
// its true figure. 0 when the drive cannot be read (not mapped, or no disk in it); -1 when the
// drive is there but its free space cannot be told.
double GetDiskFreeBytes(const QString &root);

// Ends a folder search left open and puts the module back to its start values.
void reset();

} // namespace ModuleIO
