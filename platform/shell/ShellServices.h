#pragma once

// Shell services: opening documents, folders and web addresses (ShellExecute), deleting to the
// recycle bin (SHFileOperation) and the recently used documents list (SHAddToRecentDocs).
//
// Documents and addresses open with the desktop's opener (xdg-open) through the launcher of
// the process module; the recycle bin is the desktop's trash; the recent documents are the
// desktop's recently-used.xbel.

#include "WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace win {

// ShellExecute results: above 32 is success.
inline constexpr qintptr SE_ERR_FNF = 2;
inline constexpr qintptr SE_ERR_PNF = 3;
inline constexpr qintptr SE_ERR_ACCESSDENIED = 5;
inline constexpr qintptr SE_ERR_BAD_FORMAT = 11;
inline constexpr qintptr SE_ERR_NOASSOC = 31;

// Opens `file` with `operation` ("open", or empty for it; "explore" for a folder):
// - a web address (http:, https:, ftp:, mailto:) goes to the desktop's opener as it is;
// - a program (.EXE and its kin, or an executable host file) starts with `parameters`, split
//   as a command line, the Windows programs that stand for desktop handlers included;
// - a document or folder opens with the desktop's opener by its host path.
// A relative `file` is taken in `directory` (a Windows folder; empty: the current folder),
// the folder the program starts in. Returns 42 on success; SE_ERR_FNF or SE_ERR_PNF for a
// missing file or folder, SE_ERR_ACCESSDENIED, SE_ERR_BAD_FORMAT, or SE_ERR_NOASSOC for an
// operation, address kind or document that nothing opens (also when the desktop has no
// opener). The owner window and the show command change nothing here.
qintptr ShellExecute(HWND hwnd, const QString &operation, const QString &file,
                     const QString &parameters, const QString &directory, int showCommand);

// SHFileOperation.
inline constexpr UINT FO_MOVE = 1;
inline constexpr UINT FO_COPY = 2;
inline constexpr UINT FO_DELETE = 3;
inline constexpr UINT FO_RENAME = 4;

inline constexpr WORD FOF_SILENT = 0x0004;
inline constexpr WORD FOF_NOCONFIRMATION = 0x0010;
inline constexpr WORD FOF_ALLOWUNDO = 0x0040;
inline constexpr WORD FOF_FILESONLY = 0x0080;
inline constexpr WORD FOF_SIMPLEPROGRESS = 0x0100;
inline constexpr WORD FOF_NOERRORUI = 0x0400;

// The operation record. The sources are a list of Windows paths in place of the
// double-NUL-terminated text.
struct SHFILEOPSTRUCT
{
    HWND hwnd = 0;
    UINT wFunc = 0;
    QStringList pFrom;
    QStringList pTo;
    WORD fFlags = 0;
    BOOL fAnyOperationsAborted = FALSE_;
    QString lpszProgressTitle;
};

// FO_DELETE: deletes the files and folders (with their contents) of pFrom; with FOF_ALLOWUNDO
// they go to the recycle bin (the desktop's trash), except on removable, CD and network
// drives, which have none and where Windows deletes for good. Without FOF_NOCONFIRMATION the
// user is asked first (the question of platform::shell::setConfirmHandler); a No answer
// deletes nothing, sets fAnyOperationsAborted and gives ERROR_CANCELLED. Every source is
// checked before anything is deleted: a missing one gives ERROR_FILE_NOT_FOUND, an empty one
// ERROR_INVALID_PARAMETER and a drive root ERROR_ACCESS_DENIED, and nothing is deleted then.
// Returns 0 when everything was deleted, else the Windows error of the first failure.
// FOF_SILENT and FOF_NOERRORUI change nothing (no progress or error window is shown here).
// Copying, moving and renaming are not provided: ERROR_INVALID_PARAMETER.
int SHFileOperation(SHFILEOPSTRUCT &operation);

// SHAddToRecentDocs.
inline constexpr UINT SHARD_PIDL = 1;
inline constexpr UINT SHARD_PATH = 2;
inline constexpr UINT SHARD_PATHW = 3;

// Adds an existing file or folder (a Windows path) to the user's recently used documents,
// the desktop's recently-used.xbel in $XDG_DATA_HOME: a new entry, or a visit of the one there,
// with this program as the application that used it. Other entries and other applications'
// data are kept as they are; a file that cannot be read as such a list is left alone. A null
// path (Windows' "clear the list") removes this program's own records only: an entry that no
// other application used goes, the desktop's other entries stay.
void SHAddToRecentDocs(UINT flags, const QString &path);

} // namespace win

namespace platform::shell {

// Puts the module's state back to its start values. The confirmation handler stays.
void reset();

// The question the shell asks before it deletes.
struct DeleteConfirmation
{
    QString title;     // "Confirm File Delete", "Confirm Folder Delete", ...
    QString text;      // "Are you sure you want to send 'a.jpg' to the Recycle Bin?"
    QStringList paths; // the Windows paths to delete
    bool toRecycleBin = false;
};

// The window kit answers the question (true for Yes); without a handler the answer is Yes.
void setConfirmHandler(std::function<bool(const DeleteConfirmation &)> handler);

// The host path of the recently used documents list.
QString recentDocumentsFile();

} // namespace platform::shell
