#pragma once

// The uninstaller's program-wide state, the [Remove] section that the main setup program left
// in PICTAVO.INI, the removal log, and the one way every file and folder is removed.
//
// The uninstaller changes only what it was made to remove, and it says so for everything it
// leaves: each path is resolved (drive map, existing names, symbolic links) before anything is
// deleted, and a file or folder that the resolved path puts outside the folders the removal
// works in (the program folder, the system and Windows folders, the temporary folder, the
// desktop and the Start menu) is refused with a log line. A folder reached through a link that
// leads elsewhere is never entered, a folder is only removed when it is empty, and what
// remains of the program folder at the end is listed in the log by name.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace RemoverModule {

// The caption of every window and the title of every message box.
inline const QString Title = QStringLiteral("Pictavo - [REMOVER]");
inline const QString Product = QStringLiteral("Pictavo");
inline const QString Quoted = QStringLiteral("\"Pictavo\"");

// The image extensions whose earlier classes the main setup program recorded, with their keys.
struct SavedClassKey
{
    const char *extension;
    const char *key;
};
inline constexpr std::array<SavedClassKey, 10> SavedClassKeys{{
    {".jpg", "RegJPG"},
    {".jpe", "RegJPE"},
    {".jpeg", "RegJPEG"},
    {".jif", "RegJIF"},
    {".gif", "RegGIF"},
    {".bmp", "RegBMP"},
    {".dib", "RegDIB"},
    {".rle", "RegRLE"},
    {".wmf", "RegWMF"},
    {".emf", "RegEMF"},
}};

extern QString AppPath;          // the uninstaller's own folder, ending with a backslash
extern QString TargetFolder;     // the folder whose files are removed
extern QString RegisteredFolder; // EXEPath of the program settings, when usable
extern QString ProgramName;
extern QString DisplayName;
extern QString StartMenuGroup;
extern std::array<QString, 10> SavedImageClass;
extern bool ProgramNamed;
extern bool RemoveCancelled;
extern bool UnloadAllowed;
extern bool RemoveProblems;
extern QString RemoveLog;
extern bool OldWindowsNT;
// The state of the main window's "Move files to Recycle Bin." box, which every delete reads.
extern bool MoveToRecycleBin;

// Reads the twelve [Remove] keys of PICTAVO.INI in TargetFolder.
void LoadRemoveSettings();
// Sets RegisteredFolder from EXEPath of the program settings' Settings section.
void GetProgramFolderSetting();
void ShowCancelledMessage();
// The removal's test after each step: the wait window's Cancel, or the program's end (a
// signal's request waits while the removal runs), which cancels the removal as Cancel does and
// sets RemoveCancelled. The request is taken once the removal has returned.
bool removalCancelled();

// Appends one line (a carriage return and line feed follow it).
void AppendLog(const QString &line);
// The local date and time as the log writes them: the short date, a blank, the long time.
QString LogDateTime();

// True when a file of that name exists and is neither hidden nor a system file.
bool NormalFileExists(const QString &windowsPath);

// Deletes one file, to the recycle bin when MoveToRecycleBin is set. Nothing happens when no
// normal file of that name exists. Returns an empty text when the file is gone or was never
// there, else the failure's description; a path the removal may not change is refused with a
// log line and counts as done.
QString DeleteToRecycleBin(const QString &path, bool ask = false);

// The same for a folder with all it holds, without asking.
QString DeleteFolderToRecycleBin(const QString &folder);

// WIN.INI's wallpaper when it names an existing normal file; empty otherwise and for "(None)".
QString GetIniWallpaper();

// --- Where the removal may work --------------------------------------------------------------
// The folders (Windows paths) inside which files may be deleted and empty folders removed.
QStringList allowedFolders();
// Empty when a file or folder may be removed; otherwise why not (the end of a log line).
QString refusalFor(const QString &windowsPath);
// Writes the refusal line of a path and returns true when the path is refused.
bool refuseLogged(const QString &windowsPath);
// Removes an empty folder that lies where the removal may work; false when it stays.
bool removeEmptyFolder(const QString &windowsFolder);

// The single-copy test; tests put their own answer in place (empty: the layer's lock).
bool anotherCopyRunning();
void setAnotherCopyTest(std::function<bool()> test);

void reset();

} // namespace RemoverModule
