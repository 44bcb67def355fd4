#pragma once

// Files and folders: FindFirstFile and its kin, attributes, open handles for times and sizes,
// copying, moving and deleting (Windows wildcard matching: Wildcards.h).
//
// Attributes on Linux:
// - directory: the entry is a folder (symbolic links are followed);
// - read-only: the entry lacks write permission for this user (by its mode bits, so that
//   the answer is the same when the programs run as root). SetFileAttributes makes a file
//   read-only by taking every write permission away and writable again by giving the owner
//   write permission. A folder's read-only flag does not stop Windows from creating files in
//   it, so on folders it is kept with the other flags below and the permissions stay;
// - hidden: the name starts with a dot, or the flag was set;
// - system: the flag was set;
// - archive: the flag as set; a file that never had its flags set has it, as freshly written
//   Windows files do, and a folder does not.
// Flags that SetFileAttributes sets are kept in the extended attribute "user.DOSATTRIB" of the
// file, in the text form file servers use ("0x21"; the older "user.pictavo.attrib" is read).
// Where the file system keeps no extended attributes (or the file cannot take one), they are
// kept in memory for the life of the process. A dot-name stays hidden whatever
// is set.
//
// Listings never show a name that a Windows path could not address as that one entry: names
// holding \ : * ? " < > | or control characters are left out (a name "*.jpg" handed back to
// Kill would otherwise delete every picture of the folder), as are names whose bytes are
// not valid text. Short (8.3) names are the long names: cAlternateFileName stays empty, which
// is how Windows says that a name needs no alias.

#include "FileTime.h"
#include "Handles.h"
#include "Wildcards.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace win {

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// CreateFile access, sharing, disposition and flags.
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;

// One entry of a file search.
struct WIN32_FIND_DATA
{
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwReserved0 = 0;
    DWORD dwReserved1 = 0;
    QString cFileName;
    QString cAlternateFileName;
};

// Starts a search: a folder followed by a name or a pattern of * and ? (C:\Pictures\*.jpg), or
// a pattern alone for the current folder. Entries come in name order (ignoring case), after
// "." and ".." in a folder that is not a drive root. A name without wildcards finds that one
// entry, spelled as on disk (a missing NAME.EXE found through the program rule keeps the
// name asked for). INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches (or
// the text ends in a backslash, naming no entry), ERROR_PATH_NOT_FOUND for a missing folder,
// ERROR_NOT_READY for a drive without a disk, ERROR_ACCESS_DENIED for an unreadable folder,
// ERROR_INVALID_NAME for wildcards in the folder part.
HANDLE FindFirstFile(const QString &fileName, WIN32_FIND_DATA &findData);

// The next entry; FALSE with ERROR_NO_MORE_FILES after the last. Entries removed since the
// search started are passed over.
BOOL FindNextFile(HANDLE findFile, WIN32_FIND_DATA &findData);
BOOL FindClose(HANDLE findFile);

// INVALID_FILE_ATTRIBUTES when the entry does not exist (ERROR_FILE_NOT_FOUND, or
// ERROR_PATH_NOT_FOUND for a missing folder on the way). A plain file with no flag set gives
// FILE_ATTRIBUTE_NORMAL alone.
DWORD GetFileAttributes(const QString &fileName);

// Sets read-only, hidden, system and archive as given (FILE_ATTRIBUTE_NORMAL alone clears
// them); the directory flag is ignored.
BOOL SetFileAttributes(const QString &fileName, DWORD fileAttributes);

// Opens an existing file, or a folder with FILE_FLAG_BACKUP_SEMANTICS, for GetFileTime and
// GetFileSize; close it with CloseHandle. Only OPEN_EXISTING is offered (the programs open
// files for writing through the runtime's file statements); other dispositions fail with
// ERROR_INVALID_PARAMETER. GENERIC_WRITE on a read-only file, and any access to a device,
// pipe or socket, fail with ERROR_ACCESS_DENIED. Sharing modes are accepted and have no effect:
// Linux does not lock files against other openers.
HANDLE CreateFile(const QString &fileName, DWORD desiredAccess, DWORD shareMode,
                  DWORD creationDisposition, DWORD flagsAndAttributes);

// Creation, last-access and last-write times of an open file (each pointer may be null). The
// creation time is the file's birth time where the file system keeps one, else the earlier
// of its last change and last write.
BOOL GetFileTime(HANDLE file, FILETIME *creationTime, FILETIME *lastAccessTime,
                 FILETIME *lastWriteTime);

// The low 32 bits of the size of an open file, the high ones in *fileSizeHigh when given.
// INVALID_FILE_SIZE with ERROR_INVALID_HANDLE for a handle that is not an open file.
DWORD GetFileSize(HANDLE file, DWORD *fileSizeHigh);

// Copies a file with its attributes and last-write time. The copy is written beside the
// target and renamed over it, so a full disk never leaves half a file. FALSE with
// ERROR_FILE_EXISTS when the target exists and failIfExists is set, ERROR_ACCESS_DENIED for a
// read-only target, a folder, or a source that is not a plain file, ERROR_SHARING_VIOLATION
// when source and target are the same file, ERROR_DISK_FULL when the volume is full.
BOOL CopyFile(const QString &existingFileName, const QString &newFileName, BOOL failIfExists);

// Renames or moves a file or folder; never replaces an existing entry (ERROR_ALREADY_EXISTS).
// A new spelling of the same name (a.jpg to A.JPG) is a rename. A file moves to another
// volume by copy and delete; a folder cannot (ERROR_NOT_SAME_DEVICE).
BOOL MoveFile(const QString &existingFileName, const QString &newFileName);

// Deletes a file (hidden and system files too). FALSE with ERROR_ACCESS_DENIED for a
// read-only file or a folder, ERROR_INVALID_NAME for a name with wildcards.
BOOL DeleteFile(const QString &fileName);

// FALSE with ERROR_ALREADY_EXISTS when the entry exists, ERROR_PATH_NOT_FOUND when the folder
// above it does not, ERROR_INVALID_NAME for a name Windows cannot hold.
BOOL CreateDirectory(const QString &pathName);

// Removes an empty folder. FALSE with ERROR_DIR_NOT_EMPTY for a folder with entries (hidden
// ones too), ERROR_DIRECTORY for a file, ERROR_SHARING_VIOLATION for the current folder of the
// current drive (Windows keeps it open), ERROR_ACCESS_DENIED for a drive root.
BOOL RemoveDirectory(const QString &pathName);

} // namespace win

namespace platform {

// A tree walk's record of the folders it has entered. Symbolic links can make a folder its
// own descendant; a walk that enters only folders for which enter() is true visits each
// folder once and always ends.
class VisitedFolders
{
public:
    // True the first time a folder (a Windows path) is entered; false when it was entered
    // before under any name, or when it is not an existing folder.
    bool enter(const QString &windowsFolder);
    void clear() { m_seen.clear(); }

    // One step of a search's walk, with one read of the folder: its sub-folders (links to
    // folders among them, dot-names too) and its files whose names match the masks, each in
    // listing order (files::listedBefore). Passed: not an existing folder, entered before, or
    // on a pseudo file system (/proc, /sys, /dev, /run, also when reached through a link);
    // Unreadable: the folder exists but cannot be read (it counts as entered).
    enum class Step { Entered, Passed, Unreadable };
    Step enterAndList(const QString &windowsFolder, const QStringList &fileMasks,
                      QStringList &folders, QStringList &files);

private:
    QSet<std::pair<quint64, quint64>> m_seen; // device and inode
    // The file masks of the last listing, read once for a whole walk.
    QStringList m_masks;
    std::vector<WildcardPattern> m_patterns;
};

namespace files {

// Puts the module's state back to its start values: closes every handle and search, forgets
// the flags kept in memory and the listing kept, reads extended attributes the kernel's own
// way again.
void reset();

// One file of a folder listing.
struct ListedFile
{
    QString name;
    // The attributes asked for, as GetFileAttributes gives them; the others are clear.
    win::DWORD attributes = 0;
};

// The order of a folder's names in listings: without regard to case, and names that differ
// only in case (a Linux folder may hold both) by their spelling, so that each has one place.
// QString::compare without regard to case, by its sign, with a quick path for the plain ASCII
// names most folders hold: a search sorts hundreds of thousands of them.
inline int compareWithoutCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive);
        if (char16_t(x - u'A') < 26)
            x += 32;
        if (char16_t(y - u'A') < 26)
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline bool listedBefore(const QString &a, const QString &b)
{
    const int c = compareWithoutCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

// The files of a folder (a Windows path) whose names match one of the masks (Windows wildcard
// rules, no folder part), in name order without regard to case; folders are left out, and so
// is every name FindFirstFile leaves out. This is the fast way to fill a file list: the names
// are matched before anything else is read, and of each match only what `wanted` asks for
// (FILE_ATTRIBUTE_READONLY, _HIDDEN, _SYSTEM, _ARCHIVE) is read, so that a list that needs no
// attribute costs one read of the folder. `error` is ERROR_SUCCESS (also when nothing matches),
// or as for FindFirstFile: ERROR_PATH_NOT_FOUND, ERROR_NOT_READY, ERROR_ACCESS_DENIED.
QList<ListedFile> listFiles(const QString &windowsFolder, const QStringList &masks,
                            win::DWORD wanted, win::DWORD &error);

// listFiles a piece at a time, for a list that fills while its window goes on answering: the
// folder's names are read when the listing is made, so its error is known at once, and each
// step looks at the next of them. The steps together give what listFiles gives.
//
//     FileListing listing(folder, masks, wanted);
//     while (!listing.atEnd())
//         files += listing.step(500);   // events may run between steps
class FileListing
{
public:
    FileListing(const QString &windowsFolder, const QStringList &masks, win::DWORD wanted);
    ~FileListing();
    FileListing(const FileListing &) = delete;
    FileListing &operator=(const FileListing &) = delete;

    // As listFiles' `error`.
    win::DWORD error() const { return m_error; }
    // The folder's entries not yet looked at, folders and names that match no mask among them.
    qsizetype remaining() const;
    bool atEnd() const { return remaining() == 0; }
    // Looks at up to `count` more entries: the files among them that match, in order.
    QList<ListedFile> step(qsizetype count);
    // Whether the folder's names are still those read: the folder has not changed since.
    bool unchanged() const;

private:
    struct Reading;
    std::unique_ptr<Reading> m_reading;
    win::DWORD m_error = win::ERROR_SUCCESS;
};

// A folder's names are read once for the listings that follow while it stays unchanged: the
// file pane, the browse commands and the runtime's Dir all list the folder of the open
// picture. Only a folder that has been still for this long is kept: a change after the read
// must show in the folder's times, which file systems keep to a granule of their own.
inline constexpr int KeptListingStillSeconds = 2;

// The sub-folders of a folder (a Windows path) whose names match one of the masks, in the order
// of listedBefore; "." and ".." are not among them, hidden and system folders are. Like
// listFiles it reads the folder once and looks closer only at entries whose kind the folder
// does not tell (links, file systems that do not say), so a folder of many files and few
// folders costs little more than reading its names. `error` as for listFiles.
QStringList listFolders(const QString &windowsFolder, const QStringList &masks, win::DWORD &error);

// The sub-folders that a folder list shows the user: those of listFolders without the hidden
// ones (a dot-name, or the hidden flag set), which Windows' folder lists leave out too. Each
// folder without a dot-name costs one call more, for its kept flags.
QStringList listShownFolders(const QString &windowsFolder, win::DWORD &error);

// The attributes of an existing host file or folder (its name decides "hidden" for
// dot-names); INVALID_FILE_ATTRIBUTES when it cannot be read.
win::DWORD hostAttributes(const QString &hostPath);

// Reads at most `count` bytes from the start of an ordinary file named by a Windows path: the
// one way the layer and the programs look at a file's first bytes to tell its type, and the
// way the picture readers take in a whole file. A folder, device, pipe or socket is refused
// before anything is read from it: a pipe named like a picture would block its reader until
// some other program wrote to it. The buffer is only as large as the bytes the file holds (at
// most `count`), so asking for a generous maximum costs nothing.
// ERROR_SUCCESS with the bytes (fewer than `count` for a shorter file); otherwise `bytes` is
// empty and the error is ERROR_PATH_NOT_FOUND or ERROR_FILE_NOT_FOUND for a missing one,
// ERROR_ACCESS_DENIED for anything but a readable ordinary file, ERROR_OUTOFMEMORY when the
// bytes cannot be held.
win::DWORD readHead(const QString &windowsPath, qint64 count, QByteArray &bytes);

// The steps of a move, so that a failure can say which of them went wrong.
enum class MoveStep {
    None,         // the move was done
    Source,       // the source is missing, not a plain file, or the same file as the target
    Target,       // the target folder cannot take the file (missing, full, read-only, exists)
    Copy,         // across file systems: copying the file beside the target
    Check,        // across file systems: the copy is not the size of the source
    DeleteSource, // across file systems: the source could not be deleted; the copy is gone again
    Place,        // the copy, complete and with the source already gone, could not take the
                  // target's name; it stays beside the target as `keptCopy`
};

struct MoveResult
{
    MoveStep failed = MoveStep::None;
    win::DWORD error = win::ERROR_SUCCESS;
    QString keptCopy; // Windows path of the copy left by a failed Place step
};

// Moves one plain file (Windows paths) and never leaves it twice or lost. Within a file system
// it is one rename: a no-replace rename, or, with `replace` (the user agreed to replace the
// target), a rename over the target. Across file systems the file is copied beside the target
// under a temporary name, the copy's size checked against the source, the source deleted, and
// only then the copy given the target's name (over the target with `replace`), so that a target
// the user agreed to replace stays until the file really has moved. A failed step undoes the
// steps before it: the source and the target are then as they were. A target that is the source
// itself (the same file reached by another path) is refused before anything changes.
MoveResult moveFile(const QString &source, const QString &target, bool replace);

// Test seam: moves within one file system take the copying way, as across file systems.
void setCopyEveryMove(bool on);

// Renames a host file or folder to a host name that must not exist yet, never replacing
// anything. Returns 0 or the errno value of the failure (EXDEV across file systems).
int renameHostNoReplace(const QString &fromHost, const QString &toHost);

// FindFirstFile for a walk that looks at some attributes only: of the attributes just
// FILE_ATTRIBUTE_DIRECTORY and those in `wanted` are given, the others are clear, and only what
// these need is read. FILE_ATTRIBUTE_NORMAL among `wanted` asks for every attribute, and comes
// alone for an entry that has none. Without `sizesAndTimes` the sizes and times stay zero, and
// an entry whose kind its folder tells is not looked at for them: a walk after names and kinds
// alone then costs little more than reading the folder (an entry removed meanwhile is passed
// over only where something of it was read). With every bit wanted, and sizes and
// times, this is FindFirstFile. The search goes on with FindNextFile, which gives the same, and
// ends with FindClose.
win::HANDLE findFirstFile(const QString &fileName, win::WIN32_FIND_DATA &findData,
                          win::DWORD wanted, bool sizesAndTimes);

// Folder walks of the searches.
// True when a folder (a Windows path) lies in one of the host's pseudo file systems (/proc,
// /sys, /dev, /run) once every symbolic link on its way is followed, so that a link to one
// of them is not a way in either. False for a folder that does not exist.
bool isPseudoFileSystemFolder(const QString &windowsFolder);

// Whether the file system of a file (a Windows path) keeps the system and archive flags on
// disk, in the file's extended attributes; where it does not they last only as long as the
// process, so dialogs offer them read-only there.
bool keepsFlagsOnDisk(const QString &windowsPath);
// Test seam: the answer of keepsFlagsOnDisk for every file, and false keeps the flags set
// from then on in memory, as on a file system without the attributes; unset, each file
// system's own.
void setFlagsOnDiskOverride(std::optional<bool> onDisk);

// Test seam: extended attributes are read by each entry's whole path, as where the kernel
// offers no calls relative to a folder; off, such calls are used where the kernel has them.
void setAttributesReadByPath(bool byPath);

} // namespace files

} // namespace platform
