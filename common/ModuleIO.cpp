#include "ModuleIO.h"

#include "Drives.h"
#include "FileTime.h"
#include "Files.h"
#include "MainModule.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "SpecialFolders.h"
#include "TimeZone.h"
#include "Wildcards.h"

namespace ModuleIO {

namespace {

// The one folder search of the module: the folders found, read whole when it starts (a folder
// of many files and few sub-folders is read once, its files passed over by kind), and the
// place of the next one to give; -1 while no search is open.
QStringList FolderNames;
qsizetype NextFolder = -1;

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

} // namespace

void ChangeToAppFolder()
{
    const QString &appPath = MainModule::AppPath;
    if (rt::ChDrive(appPath.left(2)).failed())
        return;
    rt::ChDir(appPath);
}

QString FindFirstFolder(const QString &pattern)
{
    // A search left open is abandoned.
    CloseFolderSearch();
    const qsizetype cut = pattern.lastIndexOf(u'\\');
    const QString folder = cut < 0 ? QStringLiteral(".") : pattern.left(cut);
    const QString mask = pattern.mid(cut + 1);
    win::DWORD error = win::ERROR_SUCCESS;
    QStringList names = platform::files::listFolders(withBackslash(folder), {mask}, error);
    if (error != win::ERROR_SUCCESS)
        return {};
    // Every folder but a drive's root holds "." and ".." first, as a search shows them.
    const bool driveRoot = folder.size() == 2 && folder.at(1) == u':';
    const platform::WildcardPattern wanted(mask);
    if (!driveRoot) {
        for (const QString &dots : {QStringLiteral(".."), QStringLiteral(".")}) {
            if (wanted.matches(dots))
                names.prepend(dots);
        }
    }
    FolderNames = std::move(names);
    NextFolder = 0;
    return FindNextFolder();
}

QString FindNextFolder()
{
    if (NextFolder < 0 || NextFolder >= FolderNames.size())
        return {};
    return FolderNames.at(NextFolder++);
}

void CloseFolderSearch()
{
    FolderNames.clear();
    NextFolder = -1;
}

QString GetCdRomDrive()
{
    QString buffer;
    if (win::GetLogicalDriveStrings(buffer) == 0)
        return {};
    // The list is a run of "X:\" roots, each followed by a NUL, ended by a second NUL.
    for (const QString &root : buffer.split(QChar(0), Qt::SkipEmptyParts)) {
        if (win::GetDriveType(root) == win::DRIVE_CDROM)
            return root.left(2);
    }
    return {};
}

QString GetWindowsFolder()
{
    QString folder;
    if (win::GetWindowsDirectory(folder) == 0)
        return {};
    return withBackslash(folder);
}

QString GetTempFolder()
{
    QString folder;
    if (win::GetTempPath(folder) == 0)
        return MainModule::AppPath;
    folder = rt::Trim(folder);
    if (folder.isEmpty())
        return MainModule::AppPath;
    return withBackslash(folder);
}

QString GetSystemFolder()
{
    QString folder;
    if (win::GetSystemDirectory(folder) < 1)
        return {};
    const qsizetype nul = folder.indexOf(QChar(0));
    if (nul >= 0)
        folder.truncate(nul);
    return withBackslash(folder);
}

QString FormatFileTime(const win::FILETIME &fileTime, bool withTimeOfDay)
{
    win::SYSTEMTIME universal;
    win::SYSTEMTIME local;
    if (!win::FileTimeToSystemTime(fileTime, universal) ||
        !win::SystemTimeToTzSpecificLocalTime(universal, local)) {
        return QStringLiteral("Unknown");
    }
    // Date and time are formatted apart: a wall-clock time that the host's own zone skips (the
    // hour lost to daylight saving time) must not be moved by the date type.
    const QDate date(local.wYear, local.wMonth, local.wDay);
    QString text = rt::Format(date, QStringLiteral("DDDD MMMM D, YYYY"));
    if (withTimeOfDay) {
        const QTime time(local.wHour, local.wMinute, local.wSecond);
        text += u' ' + rt::Format(time, QStringLiteral("ttttt"));
    }
    return text;
}

QString GetFileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

QString GetShortPath(const QString &path)
{
    QString shortPath;
    if (win::GetShortPathName(path, shortPath) == 0)
        return {};
    shortPath = rt::Trim(shortPath);
    return withBackslash(shortPath);
}

double GetDiskFreeBytes(const QString &root)
{
    quint64 available = 0;
    quint64 total = 0;
    quint64 free = 0;
    if (win::GetDiskFreeSpaceEx(root, available, total, free))
        return double(available);
    // A drive that is not mapped or holds no disk has nothing to offer; one that is there but
    // cannot be measured is "cannot tell", which callers take as room enough.
    const QString full = platform::fullWindowsPath(root);
    const QChar letter = full.isEmpty() ? QChar() : full.at(0).toUpper();
    return !letter.isNull() && platform::drives::isReady(letter) ? -1.0 : 0.0;
}

void reset()
{
    CloseFolderSearch();
}

} // namespace ModuleIO
