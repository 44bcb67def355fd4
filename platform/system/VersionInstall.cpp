#include "VersionInstall.h"

#include "Drives.h"
#include "Files.h"
#include "Process.h"
#include "Profile.h"
#include "Registry.h"
#include "SpecialFolders.h"
#include "SystemRoot.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace platform::versioninstall {

namespace {

// Version resources sit in the resource section of a program, which is seldom more than a few
// megabytes into the file; a file is searched this far and no further, so that a large data
// file named like a library costs one bounded read.
constexpr qint64 MaxSearchedBytes = 64 * 1024 * 1024;
constexpr int FixedInfoSize = 13 * 4;
constexpr win::DWORD Signature = 0xFEEF04BD;

struct State
{
    std::function<bool(const QString &)> inUse;
    int restarts = 0;
};

State &state()
{
    static State s;
    return s;
}

const QString RunOnceKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce");
const QString SessionManagerKey =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\Session Manager");
const QString PendingValue = QStringLiteral("PendingFileRenameOperations");

QString windowsFolder()
{
    QString folder;
    win::GetWindowsDirectory(folder);
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// The pending moves of the NT family: pairs of source and target (target empty: delete),
// kept as the multi-string Windows keeps them ("\??\" before each path, "!" before a target
// that may be replaced).
QStringList pendingMoves()
{
    win::HKEY key{};
    QStringList items;
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, SessionManagerKey, 0, win::KEY_READ, key) !=
        win::ERROR_SUCCESS)
        return items;
    win::RegValue value;
    if (win::RegQueryValueEx(key, PendingValue, value) == win::ERROR_SUCCESS &&
        value.type == win::REG_MULTI_SZ) {
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t *>(value.bytes.constData()), value.bytes.size() / 2);
        items = text.split(QChar(0));
        // The list ends in two NULs; a source and an empty target stand for a delete, so
        // only the final pair of empties is trimmed.
        while (items.size() % 2 != 0 || (items.size() >= 2 && items.last().isEmpty() &&
                                         items.at(items.size() - 2).isEmpty()))
            items.removeLast();
    }
    win::RegCloseKey(key);
    return items;
}

bool storePendingMoves(const QStringList &items)
{
    win::HKEY key{};
    if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, SessionManagerKey, 0, win::KEY_ALL_ACCESS,
                            key) != win::ERROR_SUCCESS)
        return false;
    win::LONG result = win::ERROR_SUCCESS;
    if (items.isEmpty()) {
        win::RegDeleteValue(key, PendingValue);
    } else {
        const QString text = items.join(QChar(0)) + QChar(0) + QChar(0);
        const QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        result = win::RegSetValueEx(key, PendingValue,
                                    win::RegValue::fromBytes(bytes, win::REG_MULTI_SZ));
    }
    win::RegCloseKey(key);
    return result == win::ERROR_SUCCESS;
}

QString stripPrefix(QString path)
{
    if (path.startsWith(u'!'))
        path.remove(0, 1);
    if (path.startsWith(QStringLiteral("\\??\\")))
        path.remove(0, 4);
    return path;
}

// One move of the restart: the file takes the target's place (replacing it), or is deleted.
void carryOutMove(const QString &source, const QString &target)
{
    if (target.isEmpty() || target.compare(QStringLiteral("NUL"), Qt::CaseInsensitive) == 0) {
        win::DeleteFile(source);
        return;
    }
    files::moveFile(source, target, true);
}

void runStartupRenames()
{
    const QString list = windowsFolder() + QStringLiteral("WININIT.INI");
    if (win::GetFileAttributes(list) != win::INVALID_FILE_ATTRIBUTES) {
        const QString section = QStringLiteral("rename");
        for (const QString &target : profile::keyNames(list, section)) {
            QString source;
            win::GetPrivateProfileString(section, target, QString(), source, list);
            if (!source.isEmpty())
                carryOutMove(source, target);
        }
        // Windows keeps the list it has carried out as WININIT.BAK.
        const QString kept = windowsFolder() + QStringLiteral("WININIT.BAK");
        win::DeleteFile(kept);
        win::MoveFile(list, kept);
    }
    const QStringList moves = pendingMoves();
    for (qsizetype i = 0; i + 1 < moves.size(); i += 2)
        carryOutMove(stripPrefix(moves.at(i)), stripPrefix(moves.at(i + 1)));
    if (!moves.isEmpty())
        storePendingMoves({});
}

// Each RunOnce command line runs once: its value goes before it starts, as on Windows, so a
// command that fails to start is not tried at every later start.
void runOnce(win::HKEY root)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(root, RunOnceKey, 0, win::KEY_ALL_ACCESS, key) != win::ERROR_SUCCESS)
        return;
    QList<std::pair<QString, QString>> commands;
    QString name;
    win::RegValue value;
    for (win::DWORD i = 0; win::RegEnumValue(key, i, name, value) == win::ERROR_SUCCESS; ++i) {
        if (value.isString())
            commands.append({name, value.text});
    }
    for (const auto &[valueName, command] : commands) {
        win::RegDeleteValue(key, valueName);
        if (!command.trimmed().isEmpty())
            win::WinExec(command, win::SW_SHOWNORMAL);
    }
    win::RegCloseKey(key);
}

} // namespace

void reset()
{
    state() = State{};
}

void setInUseProbe(std::function<bool(const QString &)> probe)
{
    state().inUse = std::move(probe);
}

std::optional<win::VS_FIXEDFILEINFO> findFixedInfo(const QByteArray &bytes)
{
    // The block starts with its signature and the structure version 1.0; the signature alone
    // could turn up by chance in any binary.
    char pattern[8];
    qToLittleEndian<quint32>(Signature, pattern);
    qToLittleEndian<quint32>(0x00010000u, pattern + 4);
    // Nor could the two: a compiler may keep them as one 64-bit constant in the machine code of
    // a program that looks for them, ahead of its own block. The fields after them tell a block
    // from a chance match: the flags lie within their mask and the system and file type are
    // values Windows defines.
    for (qsizetype at = bytes.indexOf(QByteArrayView(pattern, 8)); at >= 0;
         at = bytes.indexOf(QByteArrayView(pattern, 8), at + 1)) {
        if (bytes.size() - at < FixedInfoSize)
            return std::nullopt;
        win::DWORD fields[13];
        for (int i = 0; i < 13; ++i)
            fields[i] = qFromLittleEndian<quint32>(bytes.constData() + at + 4 * i);
        win::VS_FIXEDFILEINFO info;
        std::memcpy(&info, fields, sizeof fields);
        const bool flagsFit =
            (info.dwFileFlags & ~info.dwFileFlagsMask) == 0 && (info.dwFileFlagsMask & ~0x3Fu) == 0;
        const bool knownSystem = (info.dwFileOS >> 16) <= 5 && (info.dwFileOS & 0xFFFF) <= 5;
        if (flagsFit && knownSystem && info.dwFileType <= 7)
            return info;
    }
    return std::nullopt;
}

QByteArray fixedInfoBytes(const win::VS_FIXEDFILEINFO &info)
{
    static_assert(sizeof(win::VS_FIXEDFILEINFO) == FixedInfoSize);
    QByteArray bytes(FixedInfoSize, '\0');
    win::DWORD fields[13];
    std::memcpy(fields, &info, sizeof fields);
    for (int i = 0; i < 13; ++i)
        qToLittleEndian<quint32>(fields[i], bytes.data() + 4 * i);
    return bytes;
}

win::VS_FIXEDFILEINFO fixedInfo(int a, int b, int c, int d)
{
    win::VS_FIXEDFILEINFO info;
    info.dwFileVersionMS = win::DWORD(a & 0xFFFF) << 16 | win::DWORD(b & 0xFFFF);
    info.dwFileVersionLS = win::DWORD(c & 0xFFFF) << 16 | win::DWORD(d & 0xFFFF);
    info.dwProductVersionMS = info.dwFileVersionMS;
    info.dwProductVersionLS = info.dwFileVersionLS;
    info.dwFileOS = 0x40004; // VOS_NT_WINDOWS32
    info.dwFileType = 0x2;   // VFT_DLL
    return info;
}

void restartMachine()
{
    ++state().restarts;
    runStartupRenames();
    runOnce(win::HKEY_LOCAL_MACHINE);
    runOnce(win::HKEY_CURRENT_USER);
}

int restartCount()
{
    return state().restarts;
}

} // namespace platform::versioninstall

namespace win {

namespace vi = platform::versioninstall;

namespace {

std::optional<VS_FIXEDFILEINFO> fixedInfoOf(const QString &windowsPath)
{
    QByteArray bytes;
    if (platform::files::readHead(windowsPath, vi::MaxSearchedBytes, bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return vi::findFixedInfo(bytes);
}

quint64 fileVersion(const VS_FIXEDFILEINFO &info)
{
    return quint64(info.dwFileVersionMS) << 32 | info.dwFileVersionLS;
}

} // namespace

DWORD GetFileVersionInfoSize(const QString &fileName, DWORD &handle)
{
    handle = 0;
    QByteArray bytes;
    const DWORD error = platform::files::readHead(fileName, vi::MaxSearchedBytes, bytes);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return 0;
    }
    if (!vi::findFixedInfo(bytes)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return vi::FixedInfoSize;
}

BOOL GetFileVersionInfo(const QString &fileName, DWORD, DWORD length, QByteArray &data)
{
    data.clear();
    const std::optional<VS_FIXEDFILEINFO> info = fixedInfoOf(fileName);
    if (!info || length < DWORD(vi::FixedInfoSize)) {
        SetLastError(info ? ERROR_INSUFFICIENT_BUFFER : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE_;
    }
    data = vi::fixedInfoBytes(*info);
    return TRUE_;
}

BOOL VerQueryValue(const QByteArray &data, const QString &subBlock, VS_FIXEDFILEINFO &info)
{
    if (subBlock != QStringLiteral("\\"))
        return FALSE_;
    const std::optional<VS_FIXEDFILEINFO> found = vi::findFixedInfo(data);
    if (!found)
        return FALSE_;
    info = *found;
    return TRUE_;
}

DWORD VerInstallFile(DWORD flags, const QString &srcFileName, const QString &destFileName,
                     const QString &srcDir, const QString &destDir, const QString &,
                     QString &tmpFile)
{
    tmpFile.clear();
    const QString source = srcDir + srcFileName;
    const QString target = destDir + destFileName;
    QByteArray sourceBytes;
    if (platform::files::readHead(source, vi::MaxSearchedBytes, sourceBytes) != ERROR_SUCCESS)
        return VIF_CANNOTREADSRC;

    const DWORD present = GetFileAttributes(target);
    if (present != INVALID_FILE_ATTRIBUTES) {
        if (present & FILE_ATTRIBUTE_DIRECTORY)
            return VIF_ACCESSVIOLATION;
        if (!(flags & VIFF_FORCEINSTALL)) {
            const std::optional<VS_FIXEDFILEINFO> newInfo = vi::findFixedInfo(sourceBytes);
            const std::optional<VS_FIXEDFILEINFO> oldInfo = fixedInfoOf(target);
            if (newInfo && oldInfo) {
                if (fileVersion(*newInfo) < fileVersion(*oldInfo))
                    return VIF_SRCOLD;
                if (newInfo->dwFileType != oldInfo->dwFileType ||
                    newInfo->dwFileSubtype != oldInfo->dwFileSubtype ||
                    newInfo->dwFileOS != oldInfo->dwFileOS)
                    return VIF_DIFFTYPE | VIF_MISMATCH;
            }
        }
        if (present & FILE_ATTRIBUTE_READONLY)
            return VIF_WRITEPROT;
        const QString targetHost = platform::toHost(target);
        if (vi::state().inUse && vi::state().inUse(targetHost))
            return VIF_FILEINUSE;
    }
    if (CopyFile(source, target, FALSE_))
        return 0;
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
        return VIF_OUTOFSPACE;
    case ERROR_ACCESS_DENIED:
    case ERROR_PATH_NOT_FOUND:
        return VIF_ACCESSVIOLATION;
    case ERROR_SHARING_VIOLATION:
        return VIF_SHARINGVIOLATION;
    default:
        return VIF_CANNOTCREATE;
    }
}

BOOL MoveFileEx(const QString &existingFileName, const QString &newFileName, DWORD flags)
{
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) {
        QStringList moves = vi::pendingMoves();
        moves << QStringLiteral("\\??\\") + existingFileName
              << (newFileName.isEmpty()
                      ? QString()
                      : ((flags & MOVEFILE_REPLACE_EXISTING) ? QStringLiteral("!") : QString()) +
                            QStringLiteral("\\??\\") + newFileName);
        if (!vi::storePendingMoves(moves)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE_;
        }
        return TRUE_;
    }
    const platform::files::MoveResult moved = platform::files::moveFile(
        existingFileName, newFileName, (flags & MOVEFILE_REPLACE_EXISTING) != 0);
    if (moved.failed != platform::files::MoveStep::None) {
        SetLastError(moved.error);
        return FALSE_;
    }
    return TRUE_;
}

BOOL ExitWindowsEx(UINT flags, DWORD)
{
    if ((flags & 0xF) != EWX_REBOOT) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE_;
    }
    vi::restartMachine();
    return TRUE_;
}

} // namespace win
