/*
 * Holds the state that the removal's windows and steps share, and the guarded deletions they use.
 * LoadRemoveSettings fills the names from PICTAVO.INI and needs TargetFolder set beforehand. Every
 * deletion here first passes refuseLogged, which compares the path's real place with the allowed
 * folders and logs a refusal. The outcome comes back as a text or a bool, while RemoveLog gathers
 * the lines for the user.
 */
#include "RemoverModule.h"

#include "Application.h"
#include "CancelFlag.h"
#include "ModuleIO.h"
#include "MsgBox.h"

#include "Drives.h"
#include "Files.h"
#include "Profile.h"
#include "Registry.h"
#include "RuntimeDate.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"
#include "ShellServices.h"
#include "SpecialFolders.h"
#include "WindowFinder.h"

#include <QDir>
#include <QFileInfo>

namespace RemoverModule {

QString AppPath;
QString TargetFolder;
// Either empty or an existing folder other than AppPath, with its closing backslash.
QString RegisteredFolder;
QString ProgramName;
QString DisplayName;
QString StartMenuGroup;
// Runs parallel to SavedClassKeys, index by index. An empty entry means that no class was saved.
std::array<QString, 10> SavedImageClass;
bool ProgramNamed = false;
bool RemoveCancelled = false;
bool UnloadAllowed = false;
bool RemoveProblems = false;
QString RemoveLog;
bool OldWindowsNT = false;
bool MoveToRecycleBin = true;

namespace {

// Values of [Remove] are read with a buffer of 260 characters, one for the end.
constexpr int ValueBuffer = 260;

// The function object is empty by default, and anotherCopyRunning then makes the real check.
std::function<bool()> &copyTest()
{
    static std::function<bool()> test;
    return test;
}

// TargetFolder is joined directly to the file name, so it must end with a backslash. A missing key
// gives an empty text, the same as a blank one.
QString readRemoveKey(const QString &key)
{
    QString value;
    win::GetPrivateProfileString(QStringLiteral("Remove"), key, QString(), value, ValueBuffer,
                                 TargetFolder + QStringLiteral("PICTAVO.INI"));
    return value.trimmed();
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// The host folder a Windows folder really is, every link on its way followed; empty when it
// does not exist.
QString canonicalHost(const QString &windowsFolder)
{
    const QString host = platform::toHost(windowsFolder);
    return host.isEmpty() ? QString() : QFileInfo(host).canonicalFilePath();
}

// The slash is added so that only whole folder names match: /a/bc is not inside /a/b, while /a/b/c
// and /a/b itself are. The root / already ends with one.
bool isInside(const QString &canonical, const QString &root)
{
    return canonical == root || canonical.startsWith(root == u'/' ? root : root + u'/');
}

// Codes without a case of their own, including those returned by SHFileOperation, read as File not
// found.
QString describe(win::DWORD error)
{
    switch (error) {
    case win::ERROR_ACCESS_DENIED:
    case win::ERROR_WRITE_PROTECT:
        return QStringLiteral("Permission denied");
    case win::ERROR_SHARING_VIOLATION:
        return QStringLiteral("Path/File access error");
    case win::ERROR_PATH_NOT_FOUND:
        return QStringLiteral("Path not found");
    default:
        return QStringLiteral("File not found");
    }
}

} // namespace

void LoadRemoveSettings()
{
    ProgramName = readRemoveKey(QStringLiteral("RemoveProgram1"));
    ProgramNamed = !ProgramName.isEmpty();
    StartMenuGroup = readRemoveKey(QStringLiteral("StartMenu1"));
    for (std::size_t i = 0; i < SavedClassKeys.size(); ++i)
        SavedImageClass[i] = readRemoveKey(QString::fromLatin1(SavedClassKeys[i].key));
}

// Takes the EXEPath setting only if it names an existing directory different from AppPath.
// RegisteredFolder is cleared first, so each early return leaves it empty.
void GetProgramFolderSetting()
{
    QString folder = rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                    QStringLiteral("EXEPath"));
    RegisteredFolder.clear();
    if (folder.isEmpty())
        return;
    folder = withBackslash(folder);
    // AppPath must carry its closing backslash too, or the same folder would count as a different
    // one.
    if (folder.compare(AppPath, Qt::CaseInsensitive) == 0)
        return;
    const win::DWORD attributes = win::GetFileAttributes(folder.chopped(1));
    if (attributes == win::INVALID_FILE_ATTRIBUTES || !(attributes & win::FILE_ATTRIBUTE_DIRECTORY))
        return;
    RegisteredFolder = folder;
}

bool removalCancelled()
{
    return forms::CancelFlag(RemoveCancelled).raised();
}

void ShowCancelledMessage()
{
    forms::MsgBox(QStringLiteral("REMOVER has been CANCELED...") + rt::vbCrLf2 +
                      QStringLiteral("You may safely run this program (REMOVER.EXE) at a later "
                                     "time if you decide to remove ") +
                      Quoted + QStringLiteral(" from your system..."),
                  forms::vbInformation, Title);
}

void AppendLog(const QString &line)
{
    RemoveLog += line + rt::vbCrLf;
}

QString LogDateTime()
{
    const QDateTime now = rt::Now();
    return rt::Format(now.date(), QStringLiteral("Short Date")) + u' ' +
           rt::Format(now.time(), QStringLiteral("Long Time"));
}

// Hidden files, system files and folders count as not there, so DeleteToRecycleBin passes over
// them without a word.
bool NormalFileExists(const QString &windowsPath)
{
    const win::DWORD attributes = win::GetFileAttributes(windowsPath);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           !(attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN |
                           win::FILE_ATTRIBUTE_SYSTEM));
}

QStringList allowedFolders()
{
    QStringList folders{TargetFolder, AppPath, ModuleIO::GetSystemFolder(),
                        ModuleIO::GetWindowsFolder(), ModuleIO::GetTempFolder()};
    for (const int csidl : {win::CSIDL_DESKTOP, win::CSIDL_STARTMENU, win::CSIDL_PROGRAMS}) {
        // A folder that is unknown is skipped before withBackslash, which would otherwise turn the
        // empty path into a lone backslash.
        const QString folder = platform::specialfolders::path(csidl);
        if (!folder.isEmpty())
            folders << withBackslash(folder);
    }
    folders.removeAll(QString());
    return folders;
}

// An empty result means that the path may be changed; otherwise the text is the end of a log
// sentence. The list of folders is built anew on each call, so it follows the present TargetFolder
// and AppPath.
QString refusalFor(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    if (host.isEmpty())
        return QStringLiteral("it lies on no drive of this machine.");
    // A link is never followed: it goes as a link, and where it lies is its folder once every
    // link on the way there is followed. A real folder lies where it is itself.
    const QFileInfo info(host);
    // isDir follows links, hence the extra isSymLink test. A link in the target folder that points
    // to /home/x is judged by the target folder, not by /home/x.
    const QString where = info.isDir() && !info.isSymLink()
                              ? info.canonicalFilePath()
                              : QFileInfo(info.absolutePath()).canonicalFilePath();
    // An empty place means that the folder does not exist, and that ends in a refusal.
    if (!where.isEmpty()) {
        for (const QString &folder : allowedFolders()) {
            const QString root = canonicalHost(folder);
            if (!root.isEmpty() && isInside(where, root))
                return QString();
        }
    }
    return QStringLiteral("it lies outside the folders that REMOVER may change.");
}

bool refuseLogged(const QString &windowsPath)
{
    const QString refusal = refusalFor(windowsPath);
    if (refusal.isEmpty())
        return false;
    AppendLog(QStringLiteral("(-) ") + windowsPath + QStringLiteral(" was not REMOVED, ") +
              refusal);
    return true;
}

// Returns a reason only when a deletion was tried and failed. Success, a missing file, a refusal
// and an abort all give an empty text, so a caller that must know whether the file is gone has to
// test again with NormalFileExists.
QString DeleteToRecycleBin(const QString &path, bool ask)
{
    if (!NormalFileExists(path))
        return QString();
    if (refuseLogged(path))
        return QString();
    const QString host = platform::toHost(path);
    // A link is removed as a link: the recycle bin would keep it pointing at a file the user
    // still has, and nothing of what it points at may go.
    if (!MoveToRecycleBin || OldWindowsNT || QFileInfo(host).isSymLink()) {
        if (!win::DeleteFile(path))
            return describe(win::GetLastError());
        return QString();
    }
    win::SHFILEOPSTRUCT operation;
    operation.wFunc = win::FO_DELETE;
    operation.pFrom = QStringList{path};
    // FOF_ALLOWUNDO is what sends the file to the recycle bin instead of deleting it outright.
    operation.fFlags = win::FOF_ALLOWUNDO | (ask ? 0 : win::FOF_NOCONFIRMATION);
    const int result = win::SHFileOperation(operation);
    // A file the recycle bin would not take is still there: that is a failure, not a removal.
    if (result != 0 && !operation.fAnyOperationsAborted)
        return describe(win::DWORD(result));
    return QString();
}

// Takes the folder with everything in it and asks nothing, unlike removeEmptyFolder. As above, a
// refusal is logged and gives an empty text.
QString DeleteFolderToRecycleBin(const QString &folder)
{
    if (refuseLogged(folder))
        return QString();
    win::SHFILEOPSTRUCT operation;
    operation.wFunc = win::FO_DELETE;
    operation.pFrom = QStringList{folder};
    operation.fFlags = (MoveToRecycleBin && !OldWindowsNT ? win::FOF_ALLOWUNDO : 0) |
                       win::FOF_NOCONFIRMATION | win::FOF_SILENT;
    const int result = win::SHFileOperation(operation);
    return result == 0 ? QString() : describe(win::DWORD(result));
}

// Gives the wallpaper's path only when it names a normal file; (None) and a file that has gone
// both give an empty text.
QString GetIniWallpaper()
{
    QString value;
    win::GetProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"), QString(), value,
                          ValueBuffer);
    value = value.trimmed();
    if (value.isEmpty() || value == QStringLiteral("(None)") || !NormalFileExists(value))
        return QString();
    return value;
}

bool removeEmptyFolder(const QString &windowsFolder)
{
    // The closing backslash is cut off, so callers may pass the folder either way.
    const QString folder = windowsFolder.endsWith(u'\\') ? windowsFolder.chopped(1) : windowsFolder;
    if (refuseLogged(folder))
        return false;
    return win::RemoveDirectory(folder) != 0;
}

bool anotherCopyRunning()
{
    if (copyTest())
        return copyTest()();
    // The claim succeeds for the first copy, so its failure means that another one holds it.
    return !platform::windowfinder::claimSingleInstance(QStringLiteral("Remover"));
}

void setAnotherCopyTest(std::function<bool()> test)
{
    copyTest() = std::move(test);
}

// Puts every variable above back to its starting value and drops the replaced copy test. A
// variable added above needs its line here too, or its value would survive a reset.
void reset()
{
    AppPath.clear();
    TargetFolder.clear();
    RegisteredFolder.clear();
    ProgramName.clear();
    DisplayName.clear();
    StartMenuGroup.clear();
    SavedImageClass = {};
    ProgramNamed = false;
    RemoveCancelled = false;
    UnloadAllowed = false;
    RemoveProblems = false;
    RemoveLog.clear();
    OldWindowsNT = false;
    MoveToRecycleBin = true;
    copyTest() = nullptr;
}

} // namespace RemoverModule
