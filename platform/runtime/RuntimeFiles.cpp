/*
 * Carries out the runtime's file and folder statements through the layer's Windows calls. Most of
 * them take the same path: cut the name at a NUL, let driveError check the drive, refuse names
 * that don't fit the statement, make the call and turn its last-error code into a runtime error
 * number. Statements return that number in an Error, while functions return their value and store
 * the number through an optional pointer. Dir alone keeps state here: one search for the whole
 * process, which Dir with a path starts and Dir without one continues.
 */
#include "RuntimeFiles.h"

#include "Drives.h"
#include "Files.h"

namespace rt {

namespace {

// Idle, `active` is false and there is no handle. During a file search `active` is true and
// `handle` is an open search that must be closed. After a volume label was returned, `active` is
// true without a handle.
struct DirSearch
{
    win::HANDLE handle = win::INVALID_HANDLE_VALUE;
    int attributes = vbNormal;
    // A search was started and has not yet reported its end.
    bool active = false;
};

DirSearch &dirSearch()
{
    static DirSearch s;
    return s;
}

// Also works when no search is open. The whole state is reset, so a following Dir without a path
// fails with error 5.
void closeDirSearch()
{
    DirSearch &s = dirSearch();
    if (s.handle != win::INVALID_HANDLE_VALUE)
        win::FindClose(s.handle);
    s = DirSearch{};
}

// Stores the number if the caller wants it and hands it back, so a check can be stored and tested
// in one expression.
int report(Error *error, int number)
{
    if (error)
        error->number = number;
    return number;
}

// A name ends at its first NUL, as it would in a Windows call that takes a C string.
QString beforeNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The error for a path whose drive part names no mapped drive (68), or a network path (52);
// 0 for a path the drive map can take.
int driveError(const QString &path)
{
    // Network paths are tested first, as they have no drive letter to look up. A path without a
    // colon in second place, such as "DATA\A.TXT", passes both tests.
    if (path.startsWith(u"\\\\") || path.startsWith(u"//"))
        return errBadFileNameOrNumber;
    if (path.size() >= 2 && path.at(1) == u':' &&
        (!path.at(0).isLetter() || !platform::drives::find(path.at(0))))
        return errDeviceUnavailable;
    return errNone;
}

// Hidden, system and folder entries match only when their attributes are asked for.
bool attributesMatch(win::DWORD entry, int requested)
{
    // Read-only and archive are left out of the comparison, so they never hide an entry. A hidden
    // file leaves the hidden bit over when vbNormal is asked for and is refused; with vbHidden
    // nothing is left over.
    const win::DWORD special = entry & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM |
                                        win::FILE_ATTRIBUTE_DIRECTORY);
    return (special & ~win::DWORD(requested)) == 0;
}

// True for read-only files too, which Kill therefore checks separately.
bool isPlainFile(win::DWORD attributes)
{
    return attributesMatch(attributes, vbNormal);
}

// The error of a statement that looks a file up: a missing file or folder on the way is
// "File not found", as the runtime reports it for GetAttr, FileLen and FileDateTime.
int lookupError(win::DWORD code)
{
    return code == win::ERROR_PATH_NOT_FOUND ? errFileNotFound : errorFromWin(code);
}

// Opens an existing file or folder for its size and times.
win::HANDLE openForQuery(const QString &pathName, int &number)
{
    // `number` is errNone exactly when the handle is valid, and the caller must then close the
    // handle. Each check runs only while no error is set, so the first one found is reported.
    const QString path = beforeNul(pathName);
    number = driveError(path);
    if (number == errNone && platform::hasWildcards(path))
        number = errBadFileNameOrNumber;
    if (number == errNone && path.isEmpty())
        number = errFileNotFound;
    if (number != errNone)
        return win::INVALID_HANDLE_VALUE;
    // Access 0 asks for neither reading nor writing, which is enough for size and times. Windows
    // opens a folder only with the backup flag.
    const win::HANDLE handle =
        win::CreateFile(path, 0, win::FILE_SHARE_READ | win::FILE_SHARE_WRITE, win::OPEN_EXISTING,
                        win::FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == win::INVALID_HANDLE_VALUE)
        number = lookupError(win::GetLastError());
    return handle;
}

// The folder part of a Kill pattern, to which each matching name is added.
QString folderPart(const QString &path)
{
    // "C:\LOGS\*.TMP" gives "C:\LOGS\", "C:*.TMP" gives "C:", and "*.TMP" gives nothing. Forward
    // slashes must already be turned, as Kill does.
    const qsizetype slash = path.lastIndexOf(u'\\');
    if (slash >= 0)
        return path.left(slash + 1);
    if (path.size() >= 2 && path.at(1) == u':')
        return path.left(2);
    return {};
}

} // namespace

QString Dir(const QString &pathName, int attributes, Error *error)
{
    report(error, errNone);
    // The old search ends before anything is checked, so a call that fails leaves no earlier
    // search to continue by mistake.
    closeDirSearch();
    QString path = beforeNul(pathName);
    path.replace(u'/', u'\\');
    if (report(error, driveError(path)) != errNone)
        return {};

    // Asking for the volume label overrides the other attributes, and the part of the path after
    // the drive is not used.
    if (attributes & vbVolume) {
        const QString root =
            path.size() >= 2 && path.at(1) == u':' ? path.left(2) + u'\\' : QString();
        QString label;
        QString fileSystem;
        win::DWORD serial = 0;
        win::DWORD longest = 0;
        win::DWORD flags = 0;
        if (!win::GetVolumeInformation(root, label, serial, longest, flags, fileSystem)) {
            report(error, errorFromWin(win::GetLastError()));
            return {};
        }
        // There is just one label, so the next Dir without a path gives an empty name, the normal
        // end, instead of error 5.
        dirSearch().active = true;
        return label;
    }

    // A folder or drive alone means all that is in it: "C:\DATA\" becomes "C:\DATA\*.*". "C:\DATA"
    // without the backslash looks for the entry DATA itself, which matches only when folders are
    // asked for.
    if (path.isEmpty() || path.endsWith(u'\\') || (path.size() == 2 && path.at(1) == u':'))
        path += QStringLiteral("*.*");
    // Dir gives names alone: of each entry only what its filter asks about is read.
    const win::DWORD wanted =
        (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM) & ~win::DWORD(attributes);
    win::WIN32_FIND_DATA data;
    const win::HANDLE handle = platform::files::findFirstFile(path, data, wanted, false);
    if (handle == win::INVALID_HANDLE_VALUE) {
        const win::DWORD code = win::GetLastError();
        // Nothing found, a missing or unreadable folder: an empty name, as the runtime gives.
        if (code != win::ERROR_FILE_NOT_FOUND && code != win::ERROR_PATH_NOT_FOUND &&
            code != win::ERROR_ACCESS_DENIED && code != win::ERROR_NO_MORE_FILES)
            report(error, errorFromWin(code));
        return {};
    }
    DirSearch &s = dirSearch();
    s.handle = handle;
    s.attributes = attributes;
    s.active = true;
    // The first entry is already in `data`, so it is tested before the search moves on. A match
    // returns with the search left open for the next call.
    do {
        if (attributesMatch(data.dwFileAttributes, attributes))
            return data.cFileName;
    } while (win::FindNextFile(handle, data));
    // Entries were found but none passed the filter. The search has ended, so continuing it is
    // error 5, as when nothing was found at all.
    closeDirSearch();
    return {};
}

// Gives the next matching name. After the last one it returns an empty name once without an error;
// the call after that finds no active search and fails with error 5.
QString Dir(Error *error)
{
    report(error, errNone);
    DirSearch &s = dirSearch();
    if (!s.active) {
        report(error, errInvalidProcedureCall);
        return {};
    }
    if (s.handle != win::INVALID_HANDLE_VALUE) {
        win::WIN32_FIND_DATA data;
        while (win::FindNextFile(s.handle, data)) {
            if (attributesMatch(data.dwFileAttributes, s.attributes))
                return data.cFileName;
        }
    }
    closeDirSearch();
    return {};
}

// Without the error, the end of a search and a call with no search look the same: an empty name.
QString Dir()
{
    return Dir(nullptr);
}

// A failure returns 0, which is also what a file without attributes gives, so the error has to be
// looked at to tell them apart.
int GetAttr(const QString &pathName, Error *error)
{
    report(error, errNone);
    const QString path = beforeNul(pathName);
    if (report(error, driveError(path)) != errNone)
        return 0;
    if (platform::hasWildcards(path)) {
        report(error, errBadFileNameOrNumber);
        return 0;
    }
    const win::DWORD attributes = win::GetFileAttributes(path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) {
        report(error, lookupError(win::GetLastError()));
        return 0;
    }
    // The mask drops the other bits Windows may set, such as compressed (0x800), so callers see
    // just the attributes kept by it.
    return attributes == win::FILE_ATTRIBUTE_NORMAL ? vbNormal : int(attributes & 0x37);
}

Error SetAttr(const QString &pathName, int attributes)
{
    Error result;
    // Any other bit, a folder's for example, is refused before the file is touched.
    if (attributes & ~(vbReadOnly | vbHidden | vbSystem | vbArchive)) {
        result.number = errInvalidProcedureCall;
        return result;
    }
    const QString path = beforeNul(pathName);
    if ((result.number = driveError(path)) != errNone)
        return result;
    // Windows has a value of its own for a file with no attributes, so 0 is passed on as that
    // value.
    if (!win::SetFileAttributes(path,
                                attributes ? win::DWORD(attributes) : win::FILE_ATTRIBUTE_NORMAL))
        result.number = lookupError(win::GetLastError());
    return result;
}

Error FileCopy(const QString &source, const QString &destination)
{
    Error result;
    const QString from = beforeNul(source);
    const QString to = beforeNul(destination);
    if ((result.number = driveError(from)) != errNone ||
        (result.number = driveError(to)) != errNone)
        return result;
    if (platform::hasWildcards(from) || platform::hasWildcards(to)) {
        result.number = errBadFileNameOrNumber;
        return result;
    }
    // The last argument lets the copy replace an existing destination.
    if (win::CopyFile(from, to, win::FALSE_))
        return result;
    // Saved at once, because the look at the source below sets the last error again. A drive that
    // is not ready also shows no attributes, so it is kept apart and gives its own error, not
    // "File not found".
    const win::DWORD code = win::GetLastError();
    // A missing source is "File not found" wherever the path breaks off.
    if (win::GetFileAttributes(from) == win::INVALID_FILE_ATTRIBUTES &&
        win::GetLastError() != win::ERROR_NOT_READY)
        result.number = errFileNotFound;
    else
        result.number = errorFromWin(code);
    return result;
}

Error Name(const QString &oldPathName, const QString &newPathName)
{
    Error result;
    const QString from = beforeNul(oldPathName);
    const QString to = beforeNul(newPathName);
    if ((result.number = driveError(from)) != errNone ||
        (result.number = driveError(to)) != errNone)
        return result;
    if (platform::hasWildcards(from) || platform::hasWildcards(to) || from.isEmpty() ||
        to.isEmpty()) {
        result.number = errBadFileNameOrNumber;
        return result;
    }
    // The source is looked up before the target is examined, so a missing file is reported as such
    // even if the new name is wrong too.
    const win::DWORD attributes = win::GetFileAttributes(from);
    if (attributes == win::INVALID_FILE_ATTRIBUTES) {
        result.number = lookupError(win::GetLastError());
        return result;
    }
    // The full paths serve to compare the drives; the move itself gets the names as they were
    // given. A relative name takes its drive from the current one, so the letters can't be
    // compared before this.
    const QString fullFrom = platform::fullWindowsPath(from);
    const QString fullTo = platform::fullWindowsPath(to);
    if (fullTo.isEmpty()) {
        result.number = errPathNotFound;
        return result;
    }
    // "C:\A.TXT" to "D:\A.TXT" is refused with error 74 and nothing is copied.
    if (fullFrom.at(0) != fullTo.at(0)) {
        result.number = errRenameAcrossDrives;
        return result;
    }
    if (!win::MoveFile(from, to))
        result.number = errorFromWin(win::GetLastError());
    return result;
}

Error Kill(const QString &pathName)
{
    Error result;
    QString path = beforeNul(pathName);
    path.replace(u'/', u'\\');
    if ((result.number = driveError(path)) != errNone)
        return result;
    // No file is named, and a folder's path is not taken to mean its contents, as Dir would take
    // it.
    if (path.isEmpty() || path.endsWith(u'\\')) {
        result.number = errFileNotFound;
        return result;
    }
    if (!platform::hasWildcards(path)) {
        // The order of the tests decides the error: hidden and system files and folders count as
        // not found, and a read-only file gives 75. A missing folder keeps its own error 76 here,
        // unlike in GetAttr.
        const win::DWORD attributes = win::GetFileAttributes(path);
        if (attributes == win::INVALID_FILE_ATTRIBUTES)
            result.number = errorFromWin(win::GetLastError());
        else if (!isPlainFile(attributes))
            result.number = errFileNotFound;
        else if (attributes & win::FILE_ATTRIBUTE_READONLY)
            result.number = errPathFileAccess;
        else if (!win::DeleteFile(path))
            result.number = errorFromWin(win::GetLastError());
        return result;
    }

    win::WIN32_FIND_DATA data;
    const win::HANDLE handle = win::FindFirstFile(path, data);
    if (handle == win::INVALID_HANDLE_VALUE) {
        result.number = errorFromWin(win::GetLastError());
        return result;
    }
    // The names are collected and the search closed before the first file is deleted, so deleting
    // can't disturb the search. Both lists share one index.
    QStringList names;
    QList<bool> readOnly;
    do {
        if (isPlainFile(data.dwFileAttributes)) {
            names.append(data.cFileName);
            readOnly.append(data.dwFileAttributes & win::FILE_ATTRIBUTE_READONLY);
        }
    } while (win::FindNextFile(handle, data));
    win::FindClose(handle);
    // Something matched the pattern, but it was all hidden, system or folders.
    if (names.isEmpty()) {
        result.number = errFileNotFound;
        return result;
    }
    const QString folder = folderPart(path);
    // One failure does not stop the rest, and the first one is returned. With three matches and
    // the second read-only, the first and third are deleted and the result is 75. A file that
    // vanished since the search is passed over.
    for (qsizetype i = 0; i < names.size(); ++i) {
        int number = errNone;
        if (readOnly[i])
            number = errPathFileAccess;
        else if (!win::DeleteFile(folder + names[i]) &&
                 win::GetLastError() != win::ERROR_FILE_NOT_FOUND)
            number = errorFromWin(win::GetLastError());
        if (number != errNone && !result.failed())
            result.number = number;
    }
    return result;
}

Error MkDir(const QString &path)
{
    Error result;
    const QString folder = beforeNul(path);
    if ((result.number = driveError(folder)) != errNone)
        return result;
    if (folder.isEmpty()) {
        result.number = errPathFileAccess;
        return result;
    }
    if (win::CreateDirectory(folder))
        return result;
    const win::DWORD code = win::GetLastError();
    // For a folder that exists already, errorFromWin would give 58; this statement reports 75.
    result.number = code == win::ERROR_ALREADY_EXISTS ? errPathFileAccess : errorFromWin(code);
    return result;
}

Error RmDir(const QString &path)
{
    Error result;
    const QString folder = beforeNul(path);
    if ((result.number = driveError(folder)) != errNone)
        return result;
    if (folder.isEmpty()) {
        result.number = errPathNotFound;
        return result;
    }
    if (win::RemoveDirectory(folder))
        return result;
    const win::DWORD code = win::GetLastError();
    // Has its own mapping because errorFromWin would tell a missing folder (53 or 76) apart in
    // ways this statement does not. Codes not named here, such as that of a folder with files in
    // it, become 75.
    switch (code) {
    case win::ERROR_FILE_NOT_FOUND:
    case win::ERROR_PATH_NOT_FOUND:
        result.number = errPathNotFound;
        break;
    case win::ERROR_NOT_READY:
        result.number = errDiskNotReady;
        break;
    default:
        result.number = errPathFileAccess;
        break;
    }
    return result;
}

// A failure returns 0, the same as an empty file, so the error must be checked to tell them apart.
qint64 FileLen(const QString &pathName, Error *error)
{
    report(error, errNone);
    int number = errNone;
    const win::HANDLE handle = openForQuery(pathName, number);
    if (handle == win::INVALID_HANDLE_VALUE) {
        report(error, number);
        return 0;
    }
    win::DWORD high = 0;
    const win::DWORD low = win::GetFileSize(handle, &high);
    win::CloseHandle(handle);
    // The upper half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // With high 1 and low 0 the length is 4294967296.
    return qint64((quint64(high) << 32) | low);
}

QDateTime FileDateTime(const QString &pathName, Error *error)
{
    report(error, errNone);
    int number = errNone;
    const win::HANDLE handle = openForQuery(pathName, number);
    if (handle == win::INVALID_HANDLE_VALUE) {
        report(error, number);
        return {};
    }
    win::FILETIME written;
    const bool ok = win::GetFileTime(handle, nullptr, nullptr, &written);
    // Closed before the result is tested, so the handle is freed on both ways out.
    win::CloseHandle(handle);
    if (!ok) {
        report(error, errPathFileAccess);
        return {};
    }
    return platform::files::localDateTimeFromFileTime(written);
}

// The first character alone counts, in either case, so "d:\DATA" selects D. An empty text changes
// nothing and succeeds.
Error ChDrive(const QString &drive)
{
    Error result;
    const QString text = beforeNul(drive).trimmed();
    if (text.isEmpty())
        return result;
    const QChar letter = text.at(0).toUpper();
    if (!platform::drives::find(letter))
        result.number = errDeviceUnavailable;
    else if (!platform::drives::isReady(letter))
        result.number = errDiskNotReady;
    else
        platform::drives::setCurrentDrive(letter);
    return result;
}

Error ChDir(const QString &path)
{
    Error result;
    const QString folder = beforeNul(path);
    if ((result.number = driveError(folder)) != errNone)
        return result;
    const platform::ResolvedPath r = platform::resolvePath(folder);
    const win::DWORD attributes = r.error == win::ERROR_SUCCESS && r.exists
                                      ? platform::files::hostAttributes(r.hostPath)
                                      : win::INVALID_FILE_ATTRIBUTES;
    // Tested first, because a drive that is not ready has no attributes either and would be
    // reported as a missing path.
    if (r.error == win::ERROR_NOT_READY)
        result.number = errDiskNotReady;
    else if (attributes == win::INVALID_FILE_ATTRIBUTES ||
             !(attributes & win::FILE_ATTRIBUTE_DIRECTORY))
        result.number = errPathNotFound;
    else
        platform::drives::setCurrentFolder(r.drive, r.windowsPath.mid(2));
    return result;
}

QString CurDir(const QString &drive, Error *error)
{
    report(error, errNone);
    const QString text = beforeNul(drive).trimmed();
    const QChar letter = text.isEmpty() ? platform::drives::currentDrive() : text.at(0).toUpper();
    if (!platform::drives::find(letter)) {
        report(error, errDeviceUnavailable);
        return {};
    }
    QString folder = QString(letter) + u':' + platform::drives::currentFolder(letter);
    // The closing backslash goes, except at the root: "C:\DATA\" becomes "C:\DATA", while "C:\"
    // has three characters and stays.
    if (folder.size() > 3)
        folder.chop(1);
    return folder;
}

} // namespace rt

namespace platform::files {

// Ends a search that Dir left open, so one user's search can't be continued by the next.
void resetRuntimeFiles()
{
    rt::closeDirSearch();
}

} // namespace platform::files
