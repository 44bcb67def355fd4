#include "ModuleIOFiles.h"

#include "ComObjects.h"
#include "Drives.h"
#include "Files.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "Pointer.h"
#include "RuntimeText.h"
#include "ShellServices.h"
#include "ShortcutterTypeLib.h"

namespace ModuleIO {

namespace {

bool hasWildcards(const QString &path)
{
    return path.contains(u'*') || path.contains(u'?');
}

// The directory search with normal attributes: plain, read-only and archive files are found;
// hidden and system files and folders are not.
bool foundByNormalSearch(const QString &path)
{
    win::WIN32_FIND_DATA data;
    const win::HANDLE search = win::FindFirstFile(path, data);
    if (search == win::INVALID_HANDLE_VALUE)
        return false;
    win::FindClose(search);
    constexpr win::DWORD notNormal =
        win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_DIRECTORY;
    return (data.dwFileAttributes & notNormal) == 0;
}

bool exists(const QString &path)
{
    return win::GetFileAttributes(path) != win::INVALID_FILE_ATTRIBUTES;
}

// Removes a deleted file's description from its folder's description file.
void forgetDescription(const QString &path)
{
    if (MainModule::GetFileDescription(path).isEmpty())
        return;
    const QString fileTitle = GetFileNamePart(path);
    MainModule::RemoveFileDescription(fileTitle);
    SaveDescriptionFile(path.left(path.size() - fileTitle.size()));
}

// Empties the first favourite file entry that names the deleted file.
void forgetFavorite(const QString &path)
{
    const QString upper = path.toUpper();
    for (QString &entry : MainModule::FavoriteFiles) {
        if (!entry.isEmpty() && entry.toUpper() == upper) {
            entry.clear();
            MainModule::UpdateFavoriteFilesMenu();
            return;
        }
    }
}

} // namespace

void DeleteFileOrRecycle(const QString &path, bool shellConfirmation)
{
    // A pattern names no single file: the search would find one file and the delete take
    // another, or many.
    if (path.isEmpty() || hasWildcards(path) || !foundByNormalSearch(path))
        return;
    if ((shellConfirmation || MainModule::UseRecycleBin) && !MainModule::OldWindowsNT) {
        win::SHFILEOPSTRUCT operation;
        operation.wFunc = win::FO_DELETE;
        operation.pFrom = QStringList{path};
        operation.fFlags = win::WORD((MainModule::UseRecycleBin ? win::FOF_ALLOWUNDO : 0) |
                                     (shellConfirmation ? 0 : win::FOF_NOCONFIRMATION));
        MainModule::ApiResult = win::SHFileOperation(operation);
    } else {
        win::DeleteFile(path);
    }
    forms::DoEvents();
    // The user said No to the shell's question, or the delete failed: the file keeps its
    // description and its place among the favourites.
    if (exists(path))
        return;
    forgetDescription(path);
    forgetFavorite(path);
}

QString undoCopyPath()
{
    return GetTempFolder() + QStringLiteral("~undo.tmp");
}

void SaveUndoCopy()
{
    const QString undo = undoCopyPath();
    // A copy of a read-only image would itself be read-only, and the next edit could not
    // replace it: Undo would then bring back an older picture.
    if (exists(undo))
        win::SetFileAttributes(undo, win::FILE_ATTRIBUTE_NORMAL);
    if (MainModule::CurrentImageFile.isEmpty() ||
        !win::CopyFile(MainModule::CurrentImageFile, undo, win::FALSE_))
        return;
    win::SetFileAttributes(undo, win::FILE_ATTRIBUTE_NORMAL);
}

QString GetShortcutTarget(const QString &path, rt::Error *error)
{
    if (error)
        *error = rt::Error{};
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    if (win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                        Shortcutter::IID__cPTShellLink, link))) {
        if (error)
            error->number = rt::errCantCreateObject;
        return {};
    }
    QString exeFile;
    QString workDir;
    QString exeArgs;
    QString iconFile;
    win::LONG iconIndex = 0;
    win::LONG showCommand = 0;
    win::LONG result = 0;
    link->GetShellLinkInfo(path, exeFile, workDir, exeArgs, iconFile, iconIndex, showCommand,
                           result);
    // The target ends in the NUL that closed it inside its buffer.
    QString target = rt::Trim(exeFile);
    if (target.isEmpty()) {
        if (error)
            error->number = rt::errInvalidProcedureCall;
        return {};
    }
    target.chop(1);
    return target;
}

bool IsAnimatedGif(const QString &path)
{
    if (!path.toUpper().endsWith(QStringLiteral(".GIF")) || !MainModule::AnimateGIF89)
        return false;
    QByteArray head;
    if (platform::files::readHead(path, 6, head) != win::ERROR_SUCCESS)
        return false;
    return QString::fromLatin1(head).toUpper() == QStringLiteral("GIF89A");
}

} // namespace ModuleIO
