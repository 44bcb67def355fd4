// The shell link object: IShellLink and IPersistFile over the file format of
// ShellLinkFormat.cpp.

#include "ShellLink.h"

#include "Drives.h"
#include "TextFile.h"

#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace platform::shelllink {

namespace {

using namespace win;

// What the file system says about a target now; nothing when it does not exist.
std::optional<WIN32_FIND_DATA> findEntry(const QString &windowsPath)
{
    // A pattern would find some other entry.
    if (windowsPath.contains(u'*') || windowsPath.contains(u'?'))
        return std::nullopt;
    WIN32_FIND_DATA data;
    // Going through FindFirstFile also yields the entry's name as the disk has it, which
    // describeTarget stores.
    const HANDLE search = FindFirstFile(windowsPath, data);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(search);
    return data;
}

// "\\server\share\rest" split into the share and the rest.
bool splitNetworkPath(const QString &path, QString &share, QString &rest)
{
    if (!path.startsWith(QStringLiteral("\\\\")))
        return false;
    const qsizetype serverEnd = path.indexOf(u'\\', 2);
    // Position 2 or less means no server name, or no backslash after it. For "\\srv\pub\a\b.txt"
    // serverEnd is 5, the share is "\\srv\pub" and the rest "a\b.txt"; "\\srv\" fails the last
    // test, as its share name is empty.
    if (serverEnd <= 2)
        return false;
    const qsizetype shareEnd = path.indexOf(u'\\', serverEnd + 1);
    share = shareEnd < 0 ? path : path.left(shareEnd);
    rest = shareEnd < 0 ? QString() : path.mid(shareEnd + 1);
    return share.size() > serverEnd + 1;
}

// Keeps the closing backslash, so a relative path can be appended directly.
QString folderOf(const QString &windowsPath)
{
    const qsizetype slash = windowsPath.lastIndexOf(u'\\');
    return slash < 0 ? QString() : windowsPath.left(slash + 1);
}

// The target as seen from the folder of the link file: ".\a.txt", "..\Pictures\b.jpg". Empty
// when the two lie on different drives.
QString relativePath(const QString &linkFile, const QString &target)
{
    if (linkFile.size() < 3 || target.size() < 3 || linkFile.at(1) != u':' ||
        target.at(1) != u':' || linkFile.at(0).toUpper() != target.at(0).toUpper())
        return {};
    QStringList from = folderOf(linkFile).mid(3).split(u'\\', Qt::SkipEmptyParts);
    QStringList to = target.mid(3).split(u'\\', Qt::SkipEmptyParts);
    qsizetype common = 0;
    // The target's last step is left out of the comparison, so the result still names it: from
    // C:\a\b\x.lnk to the folder C:\a\b only "a" is common, which gives "..\b".
    while (common < from.size() && common + 1 < to.size() &&
           from.at(common).compare(to.at(common), Qt::CaseInsensitive) == 0)
        ++common;
    QString result;
    for (qsizetype i = common; i < from.size(); ++i)
        result += QStringLiteral("..\\");
    if (result.isEmpty())
        result = QStringLiteral(".\\");
    return result + to.mid(common).join(u'\\');
}

DWORD errorOf(textfile::FileError error)
{
    switch (error) {
    case textfile::FileError::None:
        return ERROR_SUCCESS;
    case textfile::FileError::FileNotFound:
        return ERROR_FILE_NOT_FOUND;
    case textfile::FileError::PathNotFound:
        return ERROR_PATH_NOT_FOUND;
    case textfile::FileError::AccessDenied:
    case textfile::FileError::ReadOnly:
    case textfile::FileError::NotAFile:
        return ERROR_ACCESS_DENIED;
    case textfile::FileError::DiskFull:
        return ERROR_DISK_FULL;
    case textfile::FileError::IoError:
        return ERROR_GEN_FAILURE;
    }
    return ERROR_GEN_FAILURE;
}

// Reads a whole ordinary file of at most maximumFileSize bytes. A named pipe or device is
// refused without waiting on it.
HRESULT readLinkFile(const QString &hostPath, QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(hostPath);
    // O_NONBLOCK lets the open of a pipe without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type is then checked on the descriptor, so
    // it is that of the very file that is read.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return HRESULT_FROM_WIN32(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    // Checked before the buffer is made, so the size of the file cannot demand more memory than
    // the limit.
    if (st.st_size > maximumFileSize)
        return E_FAIL;
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    // One read may deliver less than was asked for, and a signal may interrupt it, so the loop
    // goes on until the buffer is full or nothing more comes.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    // A file that shrank while it was read is what it is now.
    bytes.truncate(got);
    return S_OK;
}

// Holds a link in one of two states. After Load or a successful Save, m_link is complete and
// targetPath works the target out from it. After SetPath, m_rebuild is set and m_target is the
// authority, while the item ids and LinkInfo in m_link stay empty until Save makes them. The other
// setters write straight into m_link and mark it dirty. The object must live on the heap, because
// Release deletes it, and its reference count is not atomic, so threads must not share it without
// a lock.
class ShellLinkObject final : public IShellLink, public IPersistFile
{
public:
    // IUnknown
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // The two interfaces are separate bases with addresses of their own, so the casts are
        // needed before the pointer becomes void. IUnknown is answered from the IShellLink side
        // each time, since COM compares objects by that pointer.
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IShellLinkA || iid == IID_IShellLinkW) {
            *object = static_cast<IShellLink *>(this);
        } else if (iid == IID_IPersistFile || iid == IID_IPersist) {
            *object = static_cast<IPersistFile *>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_references; }

    ULONG Release() override
    {
        // The count is copied first: once the object is destroyed in the block below, the member
        // can no longer be read.
        const ULONG left = --m_references;
        if (left == 0) {
            // The last reference owns the object.
            std::unique_ptr<ShellLinkObject> self(this);
        }
        return left;
    }

    // IShellLink
    HRESULT GetPath(QString &file, WIN32_FIND_DATA *findData, DWORD getPathFlags) override
    {
        // A target just given to SetPath is returned as it stands, and the flags then have no
        // effect.
        file = m_rebuild ? m_target : targetPath(m_link, getPathFlags);
        if (findData) {
            *findData = WIN32_FIND_DATA{};
            // These are the facts recorded in the link, not a fresh look at the disk; Resolve and
            // SetPath bring them up to date.
            findData->dwFileAttributes = m_link.fileAttributes;
            findData->ftCreationTime = m_link.creationTime;
            findData->ftLastAccessTime = m_link.accessTime;
            findData->ftLastWriteTime = m_link.writeTime;
            findData->nFileSizeLow = m_link.fileSize;
            findData->cFileName = file.mid(file.lastIndexOf(u'\\') + 1);
        }
        // S_FALSE is a success code, so a caller that tests with SUCCEEDED must also look at
        // whether the path is empty.
        return file.isEmpty() ? S_FALSE : S_OK;
    }

    HRESULT GetIDList(ITEMIDLIST &idList) override
    {
        QString path;
        const HRESULT status = GetPath(path, nullptr, 0);
        idList = ITEMIDLIST{-1, path};
        return status;
    }

    HRESULT SetIDList(const ITEMIDLIST &idList) override
    {
        // Only a file-system item can be stored: the folders without a path (the printers, the
        // control panel) have no item ids in this layer.
        if (idList.windowsPath.isEmpty())
            return E_INVALIDARG;
        return SetPath(idList.windowsPath);
    }

    HRESULT GetDescription(QString &name) override { return get(m_link.description, name); }
    HRESULT SetDescription(const QString &name) override { return set(m_link.description, name); }
    HRESULT GetWorkingDirectory(QString &dir) override { return get(m_link.workingDirectory, dir); }
    HRESULT SetWorkingDirectory(const QString &dir) override
    {
        return set(m_link.workingDirectory, dir);
    }
    HRESULT GetArguments(QString &args) override { return get(m_link.arguments, args); }
    HRESULT SetArguments(const QString &args) override { return set(m_link.arguments, args); }

    HRESULT GetHotkey(WORD &hotkey) override
    {
        hotkey = m_link.hotKey;
        return S_OK;
    }

    HRESULT SetHotkey(WORD hotkey) override
    {
        m_link.hotKey = hotkey;
        m_dirty = true;
        return S_OK;
    }

    HRESULT GetShowCmd(int &showCmd) override
    {
        showCmd = m_link.showCommand;
        return S_OK;
    }

    HRESULT SetShowCmd(int showCmd) override
    {
        m_link.showCommand = showCmd;
        m_dirty = true;
        return S_OK;
    }

    HRESULT GetIconLocation(QString &iconPath, int &iconIndex) override
    {
        // The plain location wins; the form with environment variables is used when that is empty.
        iconPath =
            m_link.iconLocation.isEmpty() ? m_link.iconEnvironmentTarget : m_link.iconLocation;
        iconIndex = m_link.iconIndex;
        return S_OK;
    }

    HRESULT SetIconLocation(const QString &iconPath, int iconIndex) override
    {
        m_link.iconLocation = iconPath;
        // Without this, setting an empty icon path would bring the old environment path back
        // through GetIconLocation.
        m_link.iconEnvironmentTarget.clear();
        m_link.iconIndex = iconIndex;
        m_dirty = true;
        return S_OK;
    }

    HRESULT SetRelativePath(const QString &pathRel, DWORD) override
    {
        // Stores the path to count from, not a relative path. Its last step is taken as a file
        // name and cut off; Save and searchTarget use it instead of the link's own file.
        m_relativeBase = fullWindowsPath(pathRel);
        m_dirty = true;
        return S_OK;
    }

    // Brings the link into line with the disk. An existing target has its recorded facts
    // refreshed, and a missing one is looked for through the relative path and, when found, set as
    // the new target. S_FALSE means that the target is still missing; a link without any target
    // counts as resolved.
    HRESULT Resolve(HWND, DWORD resolveFlags) override
    {
        QString target;
        GetPath(target, nullptr, 0);
        if (target.isEmpty())
            return S_OK;
        if (findEntry(target)) {
            if (!(resolveFlags & SLR_NOUPDATE))
                refreshFacts(target);
        } else {
            const QString found = (resolveFlags & SLR_NOSEARCH) ? QString() : searchTarget();
            if (found.isEmpty())
                return S_FALSE;
            SetPath(found);
        }
        // The file is written only when the caller asks for it, something changed and the link has
        // a file. The empty name makes Save use that file.
        if ((resolveFlags & SLR_UPDATE) && !(resolveFlags & SLR_NOUPDATE) && m_dirty &&
            !m_currentFile.isEmpty())
            Save(QString(), TRUE_);
        return S_OK;
    }

    HRESULT SetPath(const QString &file) override
    {
        if (file.isEmpty())
            return E_INVALIDARG;
        const QString full = fullWindowsPath(file);
        // Text that cannot be made a full path is kept as given, and describeTarget later decides
        // how to store it.
        m_target = full.isEmpty() ? file : full;
        m_rebuild = true;
        // What the old target's file recorded about it goes with it.
        m_link.idList.clear();
        m_link.hasVolumeId = false;
        m_link.volumeId = {};
        m_link.localBasePath.clear();
        m_link.netName.clear();
        m_link.deviceName.clear();
        m_link.commonPathSuffix.clear();
        // Until Save works out a new one, searchTarget has nothing to follow.
        m_link.relativePath.clear();
        m_link.environmentTarget.clear();
        m_link.otherExtraData.clear();
        // The flag tells readers to ignore the LinkInfo, which would defeat the one that Save
        // makes for the new target.
        m_link.linkFlags &= ~flags::ForceNoLinkInfo;
        // The target need not exist: a missing one is accepted, with its facts set to zero.
        refreshFacts(m_target);
        m_dirty = true;
        return S_OK;
    }

    // IPersistFile
    HRESULT GetClassID(CLSID &classId) override
    {
        classId = CLSID_ShellLink;
        return S_OK;
    }

    HRESULT IsDirty() override { return m_dirty ? S_OK : S_FALSE; }

    HRESULT Load(const QString &fileName, DWORD) override
    {
        if (fileName.isEmpty())
            return E_INVALIDARG;
        const ResolvedPath resolved = resolvePath(fileName);
        if (resolved.error != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(resolved.error);
        if (!resolved.exists) {
            // The file, or a folder on the way to it, is missing.
            const DWORD missing = GetFileAttributes(resolved.windowsPath) == INVALID_FILE_ATTRIBUTES
                                      ? GetLastError()
                                      : ERROR_FILE_NOT_FOUND;
            return HRESULT_FROM_WIN32(missing);
        }
        QByteArray bytes;
        const HRESULT status = readLinkFile(resolved.hostPath, bytes);
        if (FAILED(status))
            return status;
        // Parsed into a link of its own, so a damaged file leaves the object as it was.
        LinkData link;
        if (!parse(bytes, link))
            return E_FAIL;
        m_link = std::move(link);
        // A target or base set earlier belonged to the old link; left in place, m_target would
        // hide the target just loaded.
        m_target.clear();
        m_rebuild = false;
        m_relativeBase.clear();
        m_currentFile = resolved.windowsPath;
        m_dirty = false;
        return S_OK;
    }

    HRESULT Save(const QString &fileName, BOOL remember) override
    {
        const QString name = fileName.isEmpty() ? m_currentFile : fileName;
        if (name.isEmpty())
            return E_INVALIDARG;
        const ResolvedPath resolved = resolvePath(name);
        if (resolved.error != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(resolved.error);
        // Everything is built in a copy. If the link cannot be stored or the write fails, m_link
        // and m_rebuild are unchanged and Save can be tried again.
        LinkData link = m_link;
        if (m_rebuild)
            describeTarget(link);
        const QString base = m_relativeBase.isEmpty() ? resolved.windowsPath : m_relativeBase;
        // Worked out anew for a new target or when a base was given; otherwise the link keeps the
        // relative path it was loaded with. m_rebuild must still be set here, as targetOf relies
        // on it.
        if (m_rebuild || !m_relativeBase.isEmpty())
            link.relativePath = relativePath(base, targetOf(link));
        const QByteArray bytes = serialize(link);
        if (bytes.isEmpty())
            return E_INVALIDARG;
        textfile::FileError error = textfile::FileError::None;
        if (!textfile::writeAtomically(resolved.hostPath, bytes, &error))
            return HRESULT_FROM_WIN32(errorOf(error));
        m_link = std::move(link);
        // m_link now holds the finished item ids, so the pending target is done with even when
        // only a copy was saved. In that case the current file and the dirty mark stay as they
        // were.
        m_rebuild = false;
        if (remember) {
            m_currentFile = resolved.windowsPath;
            m_dirty = false;
        }
        return S_OK;
    }

    HRESULT SaveCompleted(const QString &) override { return S_OK; }

    HRESULT GetCurFile(QString &fileName) override
    {
        if (m_currentFile.isEmpty()) {
            // With no file yet, COM expects the default file name pattern for a save dialog,
            // together with S_FALSE.
            fileName = QStringLiteral("*.lnk");
            return S_FALSE;
        }
        fileName = m_currentFile;
        return S_OK;
    }

private:
    HRESULT get(const QString &field, QString &text) const
    {
        text = field;
        return S_OK;
    }

    // Marks the link dirty even when the text is the same as before.
    HRESULT set(QString &field, const QString &text)
    {
        field = text;
        m_dirty = true;
        return S_OK;
    }

    QString targetOf(const LinkData &link) const
    {
        return m_rebuild ? m_target : targetPath(link, 0);
    }

    // The recorded attributes, times and size of the target as the file system has them now;
    // all zero for a target that does not exist.
    void refreshFacts(const QString &target)
    {
        const std::optional<WIN32_FIND_DATA> entry = findEntry(target);
        const WIN32_FIND_DATA data = entry.value_or(WIN32_FIND_DATA{});
        const DWORD attributes = entry ? data.dwFileAttributes : 0;
        // A changed creation or access time alone does not count, so merely reading the target
        // does not cause the link to be written again. The size is the low 32 bits: a file of 5
        // GiB is recorded as 1 GiB.
        if (attributes != m_link.fileAttributes || data.nFileSizeLow != m_link.fileSize ||
            files::ticks(data.ftLastWriteTime) != files::ticks(m_link.writeTime))
            m_dirty = true;
        m_link.fileAttributes = attributes;
        m_link.creationTime = data.ftCreationTime;
        m_link.accessTime = data.ftLastAccessTime;
        m_link.writeTime = data.ftLastWriteTime;
        m_link.fileSize = data.nFileSizeLow;
    }

    // The item ids and the LinkInfo of the target set with SetPath. A target on a drive gets
    // both (the LinkInfo only when the drive holds a disk to name); a network target gets its
    // share in the LinkInfo; anything else is kept as text.
    void describeTarget(LinkData &link) const
    {
        QString share;
        QString rest;
        if (splitNetworkPath(m_target, share, rest)) {
            link.netName = share;
            link.commonPathSuffix = rest;
            return;
        }
        // Only a full path from a drive's root ("C:\...") can be turned into item ids.
        if (m_target.size() < 3 || m_target.at(1) != u':' || m_target.at(2) != u'\\') {
            // A bare program name or a relative path: kept as the target text, which the
            // shell takes as it stands (after expanding any environment variables in it).
            link.environmentTarget = m_target;
            return;
        }
        const QString root = m_target.left(3);
        // The ids run from the computer through the drive to one item per step: "C:\Docs\a.txt"
        // gives four, the last two looked up as "C:\Docs" and "C:\Docs\a.txt".
        link.idList = {myComputerItem(), driveItem(root)};
        const QStringList steps = m_target.mid(3).split(u'\\', Qt::SkipEmptyParts);
        QString path = root;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            path += steps.at(i);
            const bool last = i + 1 == steps.size();
            EntryFacts facts;
            facts.name = steps.at(i);
            // An assumption for a step that does not exist: whatever has a step after it must be a
            // folder, and the last is taken for a file. An entry on the disk overrides this and
            // also supplies the name in its own upper and lower case.
            facts.isFolder = !last;
            if (const std::optional<WIN32_FIND_DATA> entry = findEntry(path)) {
                facts.name = entry->cFileName;
                facts.isFolder = entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
                facts.size = entry->nFileSizeLow;
                facts.attributes = WORD(entry->dwFileAttributes & 0xFFFF);
                facts.creationTime = entry->ftCreationTime;
                facts.accessTime = entry->ftLastAccessTime;
                facts.writeTime = entry->ftLastWriteTime;
            }
            link.idList.append(entryItem(facts));
            // Added after the lookup, so findEntry gets the path without a closing backslash.
            path += u'\\';
        }
        QString label;
        DWORD serial = 0;
        DWORD longestName = 0;
        DWORD systemFlags = 0;
        QString fileSystem;
        if (GetVolumeInformation(root, label, serial, longestName, systemFlags, fileSystem)) {
            link.hasVolumeId = true;
            link.volumeId = VolumeId{GetDriveType(root), serial, label};
            // The base holds the whole path. Readers join base and suffix, so the suffix has to be
            // empty.
            link.localBasePath = m_target;
            link.commonPathSuffix.clear();
        }
    }

    // A missing target looked for where the relative path from the link's folder leads.
    QString searchTarget() const
    {
        // Tries a single place and does not search the disk. If a link and its target "a.txt"
        // moved together to D:\New, the relative path ".\a.txt" leads to "D:\New\.\a.txt", which
        // is taken when it exists.
        const QString base = m_relativeBase.isEmpty() ? m_currentFile : m_relativeBase;
        if (m_link.relativePath.isEmpty() || base.isEmpty())
            return {};
        const QString candidate = fullWindowsPath(folderOf(base) + m_link.relativePath);
        if (candidate.isEmpty() || !findEntry(candidate))
            return {};
        return candidate;
    }

    // Starts at 1 for the creator, which createObject gives up again once the caller has a
    // reference.
    ULONG m_references = 1;
    LinkData m_link;
    // The target given to SetPath, whose item ids and LinkInfo are made when the link is saved.
    QString m_target;
    bool m_rebuild = false;
    // The full path of a file set with SetRelativePath, not of a folder; empty means that the
    // link's own file is the base. Load clears it, Save does not.
    QString m_relativeBase;
    QString m_currentFile;
    bool m_dirty = false;
};

} // namespace

win::HRESULT createObject(win::IUnknown *outer, const win::IID &iid, void **object)
{
    if (!object)
        return win::E_POINTER;
    *object = nullptr;
    if (outer)
        return win::CLASS_E_NOAGGREGATION;
    ShellLinkObject *link = std::make_unique<ShellLinkObject>().release();
    // On success the count goes to 2 and the Release below leaves the caller's one. For an unknown
    // interface it drops from 1 to 0, which destroys the object, and the caller is left with a
    // null pointer.
    const win::HRESULT status = link->QueryInterface(iid, object);
    link->Release();
    return status;
}

} // namespace platform::shelllink
