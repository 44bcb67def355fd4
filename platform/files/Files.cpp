#include "Files.h"

#include "Drives.h"
#include "RuntimeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

// The extended attribute that keeps the flags Linux has no place for: the one file servers
// keep DOS attributes in, in its text form ("0x21"), so that a share serves them as set here.
constexpr char flagsAttribute[] = "user.DOSATTRIB";
// Where earlier builds kept them, as a decimal number; still read.
constexpr char legacyFlagsAttribute[] = "user.pictavo.attrib";

QByteArray flagsValue(win::DWORD flags)
{
    return "0x" + QByteArray::number(flags, 16);
}

// The flags of a stored value: "0x.." text (hexadecimal) or a plain decimal number. Any other
// form (a server's binary record) is not ours to read.
std::optional<win::DWORD> parsedFlags(const QByteArray &value)
{
    bool ok = false;
    const uint flags = value.startsWith("0x") || value.startsWith("0X")
                           ? value.mid(2).toUInt(&ok, 16)
                           : value.toUInt(&ok, 10);
    return ok ? std::optional<win::DWORD>(win::DWORD(flags)) : std::nullopt;
}
constexpr win::DWORD keptFlagMask = win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN |
                                    win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE;

using FileKey = std::pair<quint64, quint64>; // device and inode

struct FolderListing;

// A folder as a stat tells it: itself, and when its entries last changed. Every new, removed
// or renamed entry sets the modification time; a time set by hand sets the change time too.
struct FolderStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modified = 0; // nanoseconds since 1970
    qint64 changed = 0;

    bool operator==(const FolderStamp &) const = default;
};

// The last folder whose every entry was read, while it had been still long enough to keep.
struct KeptListing
{
    QByteArray hostFolder;
    FolderStamp stamp;
    std::shared_ptr<const FolderListing> listing;
};

struct FilesState
{
    // Flags of files on file systems without extended attributes, for the life of the process.
    QHash<FileKey, win::DWORD> memoryFlags;
    KeptListing kept;
    // Test seam: moves take the copying way even within one file system.
    bool copyEveryMove = false;
    // Test seam: whether file systems keep the flags on disk; unset, each one says.
    std::optional<bool> flagsOnDisk;
};

FilesState &state()
{
    static FilesState s;
    return s;
}

QByteArray encoded(const QString &hostPath)
{
    return QFile::encodeName(hostPath);
}

// What the layer needs to know of one host entry, from one statx call.
struct Info
{
    bool ok = false;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    quint64 size = 0;
    FileKey key{0, 0};
    win::FILETIME created;
    win::FILETIME accessed;
    win::FILETIME written;

    bool isFolder() const { return S_ISDIR(mode); }
    bool isRegular() const { return S_ISREG(mode); }
};

win::FILETIME fileTimeOf(const statx_timestamp &t)
{
    return files::fileTimeFromUnix(t.tv_sec, t.tv_nsec);
}

Info infoFromStatx(const struct statx &sx)
{
    Info info;
    info.ok = true;
    info.mode = sx.stx_mode;
    info.uid = sx.stx_uid;
    info.gid = sx.stx_gid;
    info.size = sx.stx_size;
    info.key = {quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor)), quint64(sx.stx_ino)};
    info.accessed = fileTimeOf(sx.stx_atime);
    info.written = fileTimeOf(sx.stx_mtime);
    if (sx.stx_mask & STATX_BTIME) {
        info.created = fileTimeOf(sx.stx_btime);
    } else {
        const bool changedFirst = sx.stx_ctime.tv_sec < sx.stx_mtime.tv_sec ||
                                  (sx.stx_ctime.tv_sec == sx.stx_mtime.tv_sec &&
                                   sx.stx_ctime.tv_nsec < sx.stx_mtime.tv_nsec);
        info.created = fileTimeOf(changedFirst ? sx.stx_ctime : sx.stx_mtime);
    }
    return info;
}

// One statx of an entry named relative to a folder descriptor (AT_FDCWD: the path alone).
Info infoAt(int folderFd, const char *path)
{
    struct statx sx;
    if (::statx(folderFd, path, AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return {};
    return infoFromStatx(sx);
}

Info infoOf(const QByteArray &hostPath)
{
    return infoAt(AT_FDCWD, hostPath.constData());
}

Info infoOf(const QString &hostPath)
{
    return infoOf(encoded(hostPath));
}

Info infoOfDescriptor(int fd)
{
    struct statx sx;
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME,
                &sx) != 0)
        return {};
    return infoFromStatx(sx);
}

win::DWORD errorFromErrno(int error, win::DWORD notFound = win::ERROR_FILE_NOT_FOUND)
{
    switch (error) {
    case ENOENT:
        return notFound;
    case ENOTDIR:
    case ELOOP:
        return win::ERROR_PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a file beyond what the volume can hold, as a FAT volume's 4 GiB
        return win::ERROR_DISK_FULL;
    case EROFS:
        return win::ERROR_WRITE_PROTECT;
    case EEXIST:
        return win::ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return win::ERROR_DIR_NOT_EMPTY;
    case EXDEV:
        return win::ERROR_NOT_SAME_DEVICE;
    case ENAMETOOLONG:
        return win::ERROR_FILENAME_EXCED_RANGE;
    case EBUSY:
    case ETXTBSY:
        return win::ERROR_SHARING_VIOLATION;
    case EIO:
        return win::ERROR_GEN_FAILURE;
    default:
        return win::ERROR_ACCESS_DENIED;
    }
}

win::BOOL fail(win::DWORD code)
{
    win::SetLastError(code);
    return win::FALSE_;
}

win::HANDLE failHandle(win::DWORD code)
{
    win::SetLastError(code);
    return win::INVALID_HANDLE_VALUE;
}

// Windows calls read a path up to its first NUL.
QString beforeNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// A name that a Windows path cannot address as one entry of its folder: one holding a control
// character or one of \ / : * ? " < > |. Listings ask this of every name, so the characters
// are marked in a table of the first 128 code points. The host bytes of a name give the same
// answer as its text: these characters stand for themselves in UTF-8, and no other byte or
// character is one of them.
bool unsafeCharacter(char16_t u)
{
    static constexpr std::array<bool, 128> unsafe = [] {
        std::array<bool, 128> table{};
        for (unsigned c = 0; c < 32; ++c)
            table[c] = true;
        for (const char c : std::string_view("\\/:*?\"<>|"))
            table[unsigned(c)] = true;
        return table;
    }();
    return u < 128 && unsafe[u];
}

bool unsafeName(QStringView name)
{
    return std::any_of(name.begin(), name.end(),
                       [](QChar c) { return unsafeCharacter(c.unicode()); });
}

// The last step of a Windows path, without a trailing backslash.
QString lastStep(const QString &windowsPath)
{
    QString path = windowsPath;
    if (path.endsWith(u'\\'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'\\');
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isHostFolder(const QString &hostPath)
{
    return infoOf(hostPath).isFolder();
}

QString hostParent(const QString &hostPath)
{
    return QFileInfo(hostPath).path();
}

// Who the process is, for the read-only test: asked once per listing rather than per entry.
struct Identity
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    std::vector<gid_t> groups = supplementaryGroups();

    static std::vector<gid_t> supplementaryGroups()
    {
        const int count = ::getgroups(0, nullptr);
        if (count <= 0)
            return {};
        std::vector<gid_t> groups(size_t(count), 0);
        const int got = ::getgroups(count, groups.data());
        groups.resize(size_t(qMax(got, 0)));
        return groups;
    }

    bool inGroup(gid_t group) const
    {
        return group == gid || std::find(groups.begin(), groups.end(), group) != groups.end();
    }
};

// Write permission by the mode bits alone: root may write anything, yet a file without write
// bits is still read-only to the programs, as it is to every other user.
bool writableByMode(const Info &info, const Identity &me)
{
    if (me.uid == 0)
        return (info.mode & 0222) != 0;
    if (info.uid == me.uid)
        return (info.mode & S_IWUSR) != 0;
    if (me.inGroup(info.gid))
        return (info.mode & S_IWGRP) != 0;
    return (info.mode & S_IWOTH) != 0;
}

bool writableByMode(const Info &info)
{
    return writableByMode(info, Identity{});
}

// An entry as the extended attribute calls name it: by its name in an open folder, which the
// kernel looks up in that folder alone, or by its whole host path (`folderFd` AT_FDCWD).
// `folderPath`, the folder's host path ending in '/', names the entry where the kernel offers
// no calls relative to a folder.
struct EntryAt
{
    int folderFd = AT_FDCWD;
    const char *name = nullptr;
    const QByteArray *folderPath = nullptr;
};

// The calls that read an entry's extended attributes relative to a folder (Linux 6.13); on
// other systems, or where a sandbox refuses them, the entry's whole path is looked up instead.
#if defined(SYS_listxattrat) && defined(SYS_getxattrat)
constexpr long listAttributesAtCall = SYS_listxattrat;
constexpr long readAttributeAtCall = SYS_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long listAttributesAtCall = 465;
constexpr long readAttributeAtCall = 464;
#else
constexpr long listAttributesAtCall = -1;
constexpr long readAttributeAtCall = -1;
#endif

std::atomic<bool> &attributeCallsAtFolder()
{
    static std::atomic<bool> offered{listAttributesAtCall >= 0};
    return offered;
}

// Runs an extended attribute call: `atFolder` with the entry's folder and name where the
// kernel offers that, else `byPath` with its whole path.
template <typename AtFolder, typename ByPath>
ssize_t attributeCall(const EntryAt &entry, AtFolder atFolder, ByPath byPath)
{
    if (entry.folderFd == AT_FDCWD)
        return byPath(entry.name);
    if (attributeCallsAtFolder().load(std::memory_order_relaxed)) {
        const ssize_t result = atFolder(entry.folderFd, entry.name);
        if (result >= 0 || (errno != ENOSYS && errno != EPERM))
            return result;
        attributeCallsAtFolder().store(false, std::memory_order_relaxed);
    }
    const QByteArray path = *entry.folderPath + entry.name;
    return byPath(path.constData());
}

ssize_t listAttributes(const EntryAt &entry, char *list, size_t size)
{
    return attributeCall(
        entry,
        [&](int folderFd, const char *name) {
            return ssize_t(::syscall(listAttributesAtCall, folderFd, name, 0, list, size));
        },
        [&](const char *path) { return ::listxattr(path, list, size); });
}

ssize_t readAttribute(const EntryAt &entry, const char *attribute, char *value, size_t size)
{
    return attributeCall(
        entry,
        [&](int folderFd, const char *name) {
            // The kernel's struct xattr_args.
            struct
            {
                quint64 value;
                quint32 size;
                quint32 flags;
            } args{quint64(quintptr(value)), quint32(size), 0};
            return ssize_t(
                ::syscall(readAttributeAtCall, folderFd, name, 0, attribute, &args, sizeof args));
        },
        [&](const char *path) { return ::getxattr(path, attribute, value, size); });
}

// The flags of an entry. `info` may be null only while no flags are kept in memory: the
// memory is keyed by the entry's device and inode. `gone`, when given, tells whether the entry
// was found missing.
std::optional<win::DWORD> keptFlags(const EntryAt &entry, const Info *info, bool *gone = nullptr)
{
    if (info) {
        const auto remembered = state().memoryFlags.constFind(info->key);
        if (remembered != state().memoryFlags.constEnd())
            return *remembered;
    }
    // Most files carry none of these attributes: one listing of the names they do carry
    // answers for them at the cost of one call, where reading each name would take two. A list
    // too long for the buffer leaves each name to be read; where there is no list to give (a
    // file system without extended attributes, a file gone) there is nothing to read either.
    char names[256];
    const ssize_t listed = listAttributes(entry, names, sizeof names);
    if (listed < 0 && errno != ERANGE) {
        if (gone)
            *gone = errno == ENOENT;
        return std::nullopt;
    }
    if (listed == 0)
        return std::nullopt;
    const auto mayHold = [&](const char *name) {
        if (listed < 0)
            return true;
        for (ssize_t at = 0; at < listed;) {
            const size_t size = ::strnlen(names + at, size_t(listed - at));
            if (size < size_t(listed - at) && std::strcmp(name, names + at) == 0)
                return true;
            at += ssize_t(size) + 1;
        }
        return false;
    };
    for (const char *name : {flagsAttribute, legacyFlagsAttribute}) {
        if (!mayHold(name))
            continue;
        char buffer[64];
        const ssize_t size = readAttribute(entry, name, buffer, sizeof buffer - 1);
        if (size <= 0)
            continue;
        const auto flags = parsedFlags(QByteArray(buffer, size).trimmed());
        if (flags)
            return *flags & keptFlagMask;
    }
    return std::nullopt;
}

std::optional<win::DWORD> keptFlags(const char *hostPath, const Info *info)
{
    return keptFlags(EntryAt{AT_FDCWD, hostPath, nullptr}, info);
}

std::optional<win::DWORD> keptFlags(const QString &hostPath, const Info &info)
{
    return keptFlags(encoded(hostPath).constData(), &info);
}

void keepFlags(const QString &hostPath, const Info &info, win::DWORD flags)
{
    const QByteArray value = flagsValue(flags & keptFlagMask);
    // Where the file system takes no attributes (or the test seam says so), the flags are
    // kept in memory.
    if (state().flagsOnDisk.value_or(true) &&
        ::setxattr(encoded(hostPath).constData(), flagsAttribute, value.constData(),
                   size_t(value.size()), 0) == 0)
        state().memoryFlags.remove(info.key);
    else
        state().memoryFlags.insert(info.key, flags & keptFlagMask);
}

constexpr win::DWORD everyAttribute = 0xFFFFFFFF;

// Whether any of the attributes in `wanted` depends on the flags kept for an entry.
bool flagsWanted(win::DWORD wanted, bool hiddenByName, bool folder)
{
    return (wanted & (win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE |
                      win::FILE_ATTRIBUTE_NORMAL)) != 0 ||
           ((wanted & win::FILE_ATTRIBUTE_HIDDEN) && !hiddenByName) ||
           ((wanted & win::FILE_ATTRIBUTE_READONLY) && folder);
}

// The attributes of an entry with the flags kept for it (none, or not read when no wanted
// attribute depends on them), of which FILE_ATTRIBUTE_DIRECTORY and those in `wanted` are
// given. FILE_ATTRIBUTE_NORMAL among them asks for all, and comes for an entry that has none.
win::DWORD attributesFrom(const std::optional<win::DWORD> &flags, bool hiddenByName,
                          const Info &info, const Identity &me, win::DWORD wanted)
{
    win::DWORD attributes = 0;
    if (!writableByMode(info, me))
        attributes |= win::FILE_ATTRIBUTE_READONLY;
    if (info.isFolder()) {
        attributes |= win::FILE_ATTRIBUTE_DIRECTORY;
        if (flags)
            attributes |= *flags & win::FILE_ATTRIBUTE_READONLY;
    }
    if (hiddenByName)
        attributes |= win::FILE_ATTRIBUTE_HIDDEN;
    if (flags) {
        attributes |= *flags & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM |
                                win::FILE_ATTRIBUTE_ARCHIVE);
    } else if (!info.isFolder()) {
        attributes |= win::FILE_ATTRIBUTE_ARCHIVE;
    }
    if (wanted & win::FILE_ATTRIBUTE_NORMAL)
        return attributes ? attributes : win::FILE_ATTRIBUTE_NORMAL;
    return attributes & (wanted | win::FILE_ATTRIBUTE_DIRECTORY);
}

// The attributes of an entry, reading only what those in `wanted` need (attributesFrom).
win::DWORD attributesOf(const QByteArray &hostPath, QStringView name, const Info &info,
                        const Identity &me, bool dotEntry = false,
                        win::DWORD wanted = everyAttribute)
{
    const bool hiddenByName = !dotEntry && name.startsWith(u'.');
    std::optional<win::DWORD> flags;
    if (flagsWanted(wanted, hiddenByName, info.isFolder()))
        flags = keptFlags(hostPath.constData(), &info);
    return attributesFrom(flags, hiddenByName, info, me, wanted);
}

win::DWORD attributesOf(const QString &hostPath, QStringView name, const Info &info)
{
    return attributesOf(encoded(hostPath), name, info, Identity{});
}

// One entry of a host folder as the folder itself tells it, before any stat.
struct FolderEntry
{
    QString name;
    quint32 raw = 0; // where its host name is in the listing's bytes
    quint32 rawSize = 0;
};

// Entries of a host folder, and their host names in one buffer, each ending in NUL.
struct FolderListing
{
    // The host names, each after a byte of its kind and ending in NUL.
    std::string bytes;
    std::vector<FolderEntry> entries;

    const char *raw(const FolderEntry &entry) const { return bytes.data() + entry.raw; }
    // The entry's kind as the folder tells it (DT_DIR, DT_REG ... DT_UNKNOWN).
    unsigned char type(const FolderEntry &entry) const
    {
        return static_cast<unsigned char>(bytes[entry.raw - 1]);
    }
};

class Search : public handles::Object
{
public:
    // An entry: its name, where its host name relative to the folder searched (or its whole
    // host path when the search has no folder open) is in `hostNames`, and its kind as the
    // folder tells it.
    struct Item
    {
        QString name;
        quint32 raw = 0;
        quint32 rawSize = 0;
        bool dotEntry = false;
        unsigned char type = DT_UNKNOWN;
    };

    Search(win::DWORD wanted, bool sizesAndTimes) : m_wanted(wanted), m_sizesAndTimes(sizesAndTimes)
    {}
    ~Search() override { release(); }
    Search(const Search &) = delete;
    Search &operator=(const Search &) = delete;

    bool closedByCloseHandle() const override { return false; }

    // Takes the open folder whose entries the items name; `hostFolder` is its path.
    void setFolder(DIR *dir, const QByteArray &hostFolder)
    {
        release();
        m_dir = dir;
        m_folderFd = ::dirfd(dir);
        m_folderPath = hostFolder == "/" ? hostFolder : hostFolder + '/';
    }

    // Takes entries of a folder's listing, those at `matched` in their order, after the items.
    void setListing(std::shared_ptr<const FolderListing> listing, std::vector<quint32> matched)
    {
        m_listing = std::move(listing);
        m_matched = std::move(matched);
    }

    // Fills the next entry that still exists; false after the last. Each entry is looked up
    // in the open folder by its own name alone, and only for what the search wants of it.
    bool next(win::WIN32_FIND_DATA &data)
    {
        Entry entry;
        while (entryAt(m_next++, entry)) {
            const EntryAt at{m_folderFd, entry.raw, &m_folderPath};
            const bool hiddenByName = !entry.dotEntry && entry.name->startsWith(u'.');
            Info info;
            std::optional<win::DWORD> flags;
            if (needsStat(entry.type)) {
                info = infoAt(m_folderFd, entry.raw);
                if (!info.ok)
                    continue;
                if (flagsWanted(m_wanted, hiddenByName, info.isFolder()))
                    flags = keptFlags(at, &info);
            } else {
                // The folder's word on the kind; a file gone since shows in its flags' read.
                info.ok = true;
                info.mode = entry.type == DT_DIR ? S_IFDIR : S_IFREG;
                if (flagsWanted(m_wanted, hiddenByName, info.isFolder())) {
                    bool gone = false;
                    flags = keptFlags(at, nullptr, &gone);
                    if (gone)
                        continue;
                }
            }
            data.dwFileAttributes = attributesFrom(flags, hiddenByName, info, m_me, m_wanted);
            if (!m_sizesAndTimes)
                info.created = info.accessed = info.written = win::FILETIME{};
            data.ftCreationTime = info.created;
            data.ftLastAccessTime = info.accessed;
            data.ftLastWriteTime = info.written;
            const quint64 size = info.isFolder() || !m_sizesAndTimes ? 0 : info.size;
            data.nFileSizeHigh = win::DWORD(size >> 32);
            data.nFileSizeLow = win::DWORD(size & 0xFFFFFFFFu);
            data.dwReserved0 = 0;
            data.dwReserved1 = 0;
            data.cFileName = *entry.name;
            data.cAlternateFileName.clear();
            return true;
        }
        release();
        return false;
    }

    // Adds an entry before the others.
    void prepend(const QString &name, std::string_view raw, bool dotEntry)
    {
        items.prepend({name, quint32(hostNames.size()), quint32(raw.size()), dotEntry});
        hostNames.append(raw);
        hostNames.push_back('\0');
    }

    QList<Item> items;
    // The host names of the items, each ending in NUL.
    std::string hostNames;

private:
    // One entry to give, from the items or the listing.
    struct Entry
    {
        const QString *name = nullptr;
        const char *raw = nullptr;
        bool dotEntry = false;
        unsigned char type = DT_UNKNOWN;
    };

    bool entryAt(qsizetype index, Entry &entry) const
    {
        if (index < items.size()) {
            const Item &item = items[index];
            entry = {&item.name, hostNames.data() + item.raw, item.dotEntry, item.type};
            return true;
        }
        const auto at = size_t(index - items.size());
        if (!m_listing || at >= m_matched.size())
            return false;
        const FolderEntry &listed = m_listing->entries[m_matched[at]];
        entry = {&listed.name, m_listing->raw(listed), false, m_listing->type(listed)};
        return true;
    }

    // An entry needs a stat for its sizes and times, its permissions (read-only, and normal,
    // which needs every attribute), a kind the folder does not tell (links among them), or the
    // flags kept in memory, which are found by device and inode.
    bool needsStat(unsigned char type) const
    {
        return m_sizesAndTimes || type == DT_UNKNOWN || type == DT_LNK ||
               (m_wanted & (win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_NORMAL)) ||
               !state().memoryFlags.isEmpty();
    }

    void release()
    {
        if (m_dir)
            ::closedir(m_dir);
        m_dir = nullptr;
        m_folderFd = AT_FDCWD;
    }

    qsizetype m_next = 0;
    std::shared_ptr<const FolderListing> m_listing;
    std::vector<quint32> m_matched;
    const Identity m_me{};
    const win::DWORD m_wanted;
    const bool m_sizesAndTimes;
    DIR *m_dir = nullptr;
    int m_folderFd = AT_FDCWD;
    // The host path of the open folder, ending in '/'.
    QByteArray m_folderPath;
};

class OpenFile : public handles::Object
{
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile() override { ::close(m_fd); }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool isPseudoRootName(std::string_view hostName)
{
    return hostName == "proc" || hostName == "sys" || hostName == "dev" || hostName == "run";
}

// The name of a directory entry, or a null string when its bytes are not valid text: such a
// name could not be handed back to the host unchanged. `ascii` says that every byte is below
// 0x80: such a name decodes one to one, as most do.
QString decodedName(const char *raw, size_t size, bool ascii)
{
    if (ascii)
        return QString::fromLatin1(raw, qsizetype(size));
    const QByteArray bytes = QByteArray::fromRawData(raw, qsizetype(size));
    const QString name = QFile::decodeName(bytes);
    return QFile::encodeName(name) == bytes ? name : QString();
}

// Sorts a folder's entries in the order of files::listedBefore. Plain ASCII names, which most
// folders hold alone, sort by their bytes in lower case: their first sixteen bytes as one
// number, which decides most comparisons, and the rest, gathered in one buffer, where these
// are equal. The sort moves these small records, and the entries once at the end.
void sortEntries(FolderListing &listing)
{
    struct Order
    {
        unsigned __int128 head; // the first bytes, big-endian, zeros after a shorter name
        quint32 rest;           // where the name goes on in `folded`
        quint32 restSize;
        quint32 index;
        bool ascii;
    };
    std::vector<FolderEntry> &entries = listing.entries;
    std::string folded;
    std::vector<Order> order;
    order.reserve(entries.size());
    bool allAscii = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto *raw = reinterpret_cast<const unsigned char *>(listing.raw(entries[i]));
        const quint32 size = entries[i].rawSize;
        Order o{0, quint32(folded.size()), 0, quint32(i), true};
        unsigned char head[16] = {};
        unsigned char bits = 0;
        for (quint32 at = 0; at < size; ++at) {
            bits |= raw[at];
            const unsigned char c = raw[at] - unsigned('A') < 26 ? raw[at] + ('a' - 'A') : raw[at];
            if (at < 16)
                head[at] = c;
            else
                folded.push_back(char(c));
        }
        o.head = static_cast<unsigned __int128>(qFromBigEndian<quint64>(head)) << 64 |
                 qFromBigEndian<quint64>(head + 8);
        o.ascii = bits < 0x80;
        o.restSize = quint32(folded.size()) - o.rest;
        order.push_back(o);
        allAscii = allAscii && o.ascii;
    }
    const std::string_view all(folded);
    // The whole order, for names whose first sixteen bytes are equal or that are not plain
    // ASCII. It is called out of line so that the sort's own comparison, of the heads alone,
    // stays small enough to be inlined.
    const auto before = [&](const Order &a, const Order &b) __attribute__((noinline))
    {
        const FolderEntry &x = entries[a.index];
        const FolderEntry &y = entries[b.index];
        if (!a.ascii || !b.ascii)
            return files::listedBefore(x.name, y.name);
        const int c = all.substr(a.rest, a.restSize).compare(all.substr(b.rest, b.restSize));
        return c != 0 ? c < 0 : std::strcmp(listing.raw(x), listing.raw(y)) < 0;
    };
    // Where every name is plain ASCII, as in most folders, the sort need not ask.
    const auto sortBy = [&](auto everyNameAscii) {
        std::sort(order.begin(), order.end(), [&](const Order &a, const Order &b) {
            if ((everyNameAscii || (a.ascii && b.ascii)) && a.head != b.head)
                return a.head < b.head;
            return before(a, b);
        });
    };
    if (allAscii)
        sortBy(std::true_type{});
    else
        sortBy(std::false_type{});
    // Each entry goes to its place one cycle of the order at a time, so that a folder of many
    // names never holds its entries twice.
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i].index == i)
            continue;
        FolderEntry held = std::move(entries[i]);
        size_t at = i;
        while (order[at].index != i) {
            const size_t from = order[at].index;
            entries[at] = std::move(entries[from]);
            order[at].index = quint32(at);
            at = from;
        }
        entries[at] = std::move(held);
        order[at].index = quint32(at);
    }
}

// Gives the entries still without a name (plain ASCII ones) their names, all in one block that
// every name shares: a string of its own for each of a folder's many short names would cost
// the allocator's room around each, more than the name itself. Each name ends in NUL, as a
// string's own data does; the block lives while any of its names does, and a name changed
// later is copied out of it first, as any shared string is.
void shareOneBlock(FolderListing &listing, size_t chars)
{
    QString block(qsizetype(chars), Qt::Uninitialized);
    QString::DataPointer &shared = block.data_ptr();
    char16_t *at = shared.data();
    for (FolderEntry &entry : listing.entries) {
        if (!entry.name.isNull())
            continue;
        const char *raw = listing.raw(entry);
        for (quint32 i = 0; i < entry.rawSize; ++i)
            at[i] = char16_t(static_cast<unsigned char>(raw[i]));
        at[entry.rawSize] = u'\0';
        shared.d_ptr()->ref();
        entry.name = QString(QString::DataPointer(shared.d_ptr(), at, qsizetype(entry.rawSize)));
        at += entry.rawSize + 1;
    }
}

// Which entries of a folder a listing wants, told from the folder's own word on their kind;
// Any: every entry, whatever the masks say.
enum class EntryKinds { All, Folders, Any };

// The entries of an open host folder whose names match one of the masks, in name order
// without regard to case. Only the names are looked at here: whatever else a caller needs is
// read for the matches alone. A listing of folders passes over the entries the folder says are
// something else before their names are even decoded (a link, or a file system that does not
// say, is kept for the caller to stat).
FolderListing matchingNames(DIR *dir, bool hostRoot, const std::vector<WildcardPattern> &masks,
                            EntryKinds kinds = EntryKinds::All)
{
    FolderListing listing;
    // The folder's own words first, each name after its kind, so that the entries are made
    // at their final count: a folder of many names never holds a grown array's spare room.
    std::string &bytes = listing.bytes;
    size_t count = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        if (kinds == EntryKinds::Folders && entry->d_type != DT_DIR &&
            entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
            continue;
        bytes.push_back(char(entry->d_type));
        bytes.append(raw, std::strlen(raw) + 1);
        ++count;
    }
    bytes.shrink_to_fit();
    listing.entries.reserve(count);
    size_t asciiChars = 0;
    for (size_t at = 0; at < bytes.size();) {
        const char *raw = bytes.data() + at + 1;
        // One pass over the bytes: the name's length, whether any byte makes it unsafe, and
        // whether all are ASCII.
        size_t size = 0;
        bool unsafe = false;
        unsigned char any = 0;
        for (; raw[size]; ++size) {
            const auto byte = static_cast<unsigned char>(raw[size]);
            unsafe |= unsafeCharacter(byte);
            any |= byte;
        }
        const auto rawAt = quint32(at + 1);
        at += size + 2;
        if (unsafe)
            continue;
        // Only a drive rooted at the host root lists it; its pseudo file systems stay out.
        if (hostRoot && isPseudoRootName(std::string_view(raw, size)))
            continue;
        // Every entry's plain ASCII name is made below, in one block for them all.
        if (kinds == EntryKinds::Any && any < 0x80) {
            listing.entries.push_back({QString(), rawAt, quint32(size)});
            asciiChars += size + 1;
            continue;
        }
        QString name = decodedName(raw, size, any < 0x80);
        if (name.isNull())
            continue;
        if (kinds != EntryKinds::Any &&
            std::none_of(masks.begin(), masks.end(),
                         [&](const WildcardPattern &mask) { return mask.matches(name); }))
            continue;
        listing.entries.push_back({std::move(name), rawAt, quint32(size)});
    }
    if (asciiChars > 0)
        shareOneBlock(listing, asciiChars);
    sortEntries(listing);
    return listing;
}

QByteArray hostChild(const QByteArray &hostFolder, const QByteArray &raw)
{
    return hostFolder == "/" ? '/' + raw : hostFolder + '/' + raw;
}

// The stamp of an open folder; nothing when it cannot be had.
std::optional<FolderStamp> stampOf(int folderFd)
{
    struct statx sx;
    if (::statx(folderFd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT,
                STATX_INO | STATX_MTIME | STATX_CTIME, &sx) != 0 ||
        (sx.stx_mask & (STATX_INO | STATX_MTIME | STATX_CTIME)) !=
            (STATX_INO | STATX_MTIME | STATX_CTIME))
        return std::nullopt;
    const auto nanoseconds = [](const statx_timestamp &t) {
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return FolderStamp{quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor)), quint64(sx.stx_ino),
                       nanoseconds(sx.stx_mtime), nanoseconds(sx.stx_ctime)};
}

qint64 nanosecondsNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The kept listing of an open host folder, when it is of this folder and the folder has not
// changed since; null otherwise.
std::shared_ptr<const FolderListing> keptEntries(DIR *dir, const QByteArray &hostFolder)
{
    const KeptListing &kept = state().kept;
    if (!kept.listing || kept.hostFolder != hostFolder)
        return nullptr;
    const std::optional<FolderStamp> stamp = stampOf(::dirfd(dir));
    return stamp && *stamp == kept.stamp ? kept.listing : nullptr;
}

// Every entry of an open host folder (unsafe names and, at the host root, the pseudo file
// systems left out) in name order without regard to case: the kept listing where it serves,
// else read now and kept when the folder had been still long enough before the read that any
// later change must give it other times.
std::shared_ptr<const FolderListing> everyEntry(DIR *dir, const QByteArray &hostFolder)
{
    if (auto kept = keptEntries(dir, hostFolder))
        return kept;
    const std::optional<FolderStamp> stamp = stampOf(::dirfd(dir));
    const qint64 readAt = nanosecondsNow();
    auto listing = std::make_shared<const FolderListing>(
        matchingNames(dir, hostFolder == "/", {}, EntryKinds::Any));
    constexpr qint64 still = qint64(files::KeptListingStillSeconds) * 1000000000;
    // One listing at a time: the one kept goes whether or not this one may take its place.
    state().kept = {};
    if (stamp && stamp->modified + still < readAt)
        state().kept = {hostFolder, *stamp, listing};
    return listing;
}

// The entries of a host folder that match a pattern, in name order without regard to case,
// for a search that keeps the folder open. False when the folder cannot be read; `error` then
// says why.
bool findMatchingEntries(Search &search, const QString &hostFolder, const QString &pattern,
                         win::DWORD &error)
{
    const QByteArray folder = encoded(hostFolder);
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        error = errorFromErrno(errno, win::ERROR_PATH_NOT_FOUND);
        return false;
    }
    search.setFolder(dir, folder);
    std::shared_ptr<const FolderListing> listing = everyEntry(dir, folder);
    const WildcardPattern mask(pattern);
    std::vector<quint32> matched;
    matched.reserve(listing->entries.size());
    for (size_t i = 0; i < listing->entries.size(); ++i)
        if (mask.matches(listing->entries[i].name))
            matched.push_back(quint32(i));
    search.setListing(std::move(listing), std::move(matched));
    return true;
}

// Renames without ever replacing an existing entry. Returns 0 or an errno value.
int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // File systems without the no-replace rename: a hard link fails atomically on an
    // existing name; where links are not offered either, test and rename.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    struct stat st;
    if (::lstat(target.constData(), &st) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// Removes a temporary file unless it was handed on.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd = -1;
    QByteArray path;
};

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies a plain host file to `target` through a temporary file in the target's folder, with
// the source's permissions, last-write time and kept flags (archive set, as on a fresh copy).
win::DWORD copyHostFile(const QString &sourceHost, const QString &targetHost, bool replace)
{
    const int in = ::open(encoded(sourceHost).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return errorFromErrno(errno);
    const auto closeIn = qScopeGuard([in] { ::close(in); });
    const Info source = infoOfDescriptor(in);
    if (!source.ok || !source.isRegular())
        return win::ERROR_ACCESS_DENIED;

    TemporaryFile temp;
    temp.path = encoded(hostParent(targetHost) + QStringLiteral("/.~pictavo-copy-XXXXXX"));
    temp.fd = ::mkostemp(temp.path.data(), O_CLOEXEC);
    if (temp.fd < 0) {
        const int error = errno;
        temp.path.clear();
        return errorFromErrno(error, win::ERROR_PATH_NOT_FOUND);
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errorFromErrno(errno);
        }
        if (got == 0)
            break;
        if (!writeAll(temp.fd, buffer.constData(), got))
            return errorFromErrno(errno);
    }
    if (::fdatasync(temp.fd) != 0 && errno != EINVAL)
        return errorFromErrno(errno);

    // Flags first: once the copy is read-only it can take no extended attribute.
    const auto flags = keptFlags(sourceHost, source);
    bool flagsKept = true;
    if (flags) {
        const QByteArray value = flagsValue(*flags | win::FILE_ATTRIBUTE_ARCHIVE);
        flagsKept =
            ::fsetxattr(temp.fd, flagsAttribute, value.constData(), size_t(value.size()), 0) == 0;
    }
    // Windows keeps the last-write time of a copied file.
    struct stat st;
    if (::fstat(in, &st) == 0) {
        const struct timespec times[2] = {{0, UTIME_NOW}, st.st_mtim};
        ::futimens(temp.fd, times);
    }
    if (::fchmod(temp.fd, source.mode & 07777) != 0)
        return errorFromErrno(errno);
    if (::close(temp.fd) != 0) {
        temp.fd = -1;
        return errorFromErrno(errno);
    }
    temp.fd = -1;

    const QString tempPath = QFile::decodeName(temp.path);
    const int error =
        replace ? (::rename(temp.path.constData(), encoded(targetHost).constData()) ? errno : 0)
                : renameNoReplace(tempPath, targetHost);
    if (error != 0)
        return error == EEXIST ? win::ERROR_FILE_EXISTS : errorFromErrno(error);
    temp.path.clear();
    if (flags && !flagsKept) {
        const Info copy = infoOf(targetHost);
        if (copy.ok)
            state().memoryFlags.insert(copy.key, *flags | win::FILE_ATTRIBUTE_ARCHIVE);
    }
    return win::ERROR_SUCCESS;
}

// The name a new entry gets: the last step of the path as the caller spelled it.
QString newEntryName(const QString &windowsPath)
{
    return lastStep(fullWindowsPath(windowsPath));
}

bool validNewName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !unsafeName(name);
}

} // namespace

bool VisitedFolders::enter(const QString &windowsFolder)
{
    const ResolvedPath r = resolvePath(windowsFolder);
    if (r.error != win::ERROR_SUCCESS || !r.exists)
        return false;
    const Info info = infoOf(r.hostPath);
    if (!info.isFolder())
        return false;
    if (m_seen.contains(info.key))
        return false;
    m_seen.insert(info.key);
    return true;
}

namespace {

// False for a folder on a disk file system, which /proc, /sys, /dev and /run never are where
// they are mounted: a walk then need not ask where a link led.
bool mayBePseudoFileSystem(int folderFd)
{
    struct statfs fs;
    if (::fstatfs(folderFd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x9123683EUL: // btrfs
    case 0x58465342UL: // xfs
    case 0x2FC12FC1UL: // zfs
    case 0xF2F52010UL: // f2fs
    case 0x794C7630UL: // overlay
    case 0x4D44UL:     // vfat
    case 0x2011BAB0UL: // exfat
    case 0x5346544EUL: // ntfs
    case 0x6969UL:     // nfs
    case 0xFF534D42UL: // cifs
    case 0xFE534D42UL: // smb2
    case 0x9660UL:     // iso9660
    case 0x15013346UL: // udf
        return false;
    default:
        return true;
    }
}

} // namespace

VisitedFolders::Step VisitedFolders::enterAndList(const QString &windowsFolder,
                                                  const QStringList &fileMasks,
                                                  QStringList &folders, QStringList &files)
{
    folders.clear();
    files.clear();
    const ResolvedPath r = resolvePath(windowsFolder);
    if (r.error != win::ERROR_SUCCESS || !r.exists || isPseudoFileSystemPath(r.hostPath))
        return Step::Passed;
    const QByteArray host = encoded(r.hostPath);
    // Where a link led: the kernel names the folder it opened, which spares resolving every
    // step of the path again (realpath where /proc is not there to ask).
    const auto realPath = [&host](int fd) {
        char target[PATH_MAX];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t size =
            fd >= 0 ? ::readlink(link.constData(), target, sizeof target - 1) : ssize_t(-1);
        if (size > 0 && target[0] == '/')
            return QFile::decodeName(QByteArray(target, size));
        char *real = ::realpath(host.constData(), nullptr);
        const QString resolved = real ? QFile::decodeName(real) : QString();
        ::free(real);
        return resolved;
    };
    const int fd = ::open(host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        const Info info = infoOf(r.hostPath);
        if (!info.isFolder() || isPseudoFileSystemPath(realPath(-1)) || m_seen.contains(info.key))
            return Step::Passed;
        m_seen.insert(info.key);
        return openError == ENOTDIR ? Step::Passed : Step::Unreadable;
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return Step::Unreadable;
    }
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    const Info info = infoOfDescriptor(fd);
    if (!info.ok || m_seen.contains(info.key))
        return Step::Passed;
    if (mayBePseudoFileSystem(fd)) {
        const QString real = realPath(fd);
        if (!real.isEmpty() && isPseudoFileSystemPath(real))
            return Step::Passed;
    }
    m_seen.insert(info.key);

    if (fileMasks != m_masks || m_patterns.empty()) {
        m_masks = fileMasks;
        m_patterns.clear();
        for (const QString &mask : fileMasks)
            m_patterns.emplace_back(mask);
    }
    const FolderListing listing = matchingNames(dir, r.hostPath == u"/", {}, EntryKinds::Any);
    for (const FolderEntry &entry : listing.entries) {
        const unsigned char type = listing.type(entry);
        bool folder = type == DT_DIR;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            // A link to a folder is a folder, as a search shows it; one that leads nowhere
            // is neither.
            const Info target = infoAt(fd, listing.raw(entry));
            if (!target.ok)
                continue;
            folder = target.isFolder();
        }
        if (folder)
            folders.append(entry.name);
        else if (std::any_of(m_patterns.begin(), m_patterns.end(),
                             [&](const WildcardPattern &mask) { return mask.matches(entry.name); }))
            files.append(entry.name);
    }
    return Step::Entered;
}

namespace files {

bool keepsFlagsOnDisk(const QString &windowsPath)
{
    if (state().flagsOnDisk)
        return *state().flagsOnDisk;
    const QString host = toHost(windowsPath);
    if (host.isEmpty())
        return false;
    // Asking for the size of the attribute tells whether the file system has such attributes
    // at all: "no such attribute" means it has.
    const ssize_t size = ::getxattr(encoded(host).constData(), flagsAttribute, nullptr, 0);
    return size >= 0 || errno == ENODATA;
}

void setFlagsOnDiskOverride(std::optional<bool> onDisk)
{
    state().flagsOnDisk = onDisk;
}

void setAttributesReadByPath(bool byPath)
{
    attributeCallsAtFolder().store(!byPath && listAttributesAtCall >= 0);
}

void reset()
{
    resetRuntimeFiles();
    handles::reset();
    state() = FilesState{};
    setAttributesReadByPath(false);
}

struct FileListing::Reading
{
    Reading(DIR *folder, const QByteArray &host, const QStringList &masks, win::DWORD wanted)
        : dir(folder), folderFd(::dirfd(folder)), wanted(wanted),
          wantReadOnly(wanted & win::FILE_ATTRIBUTE_READONLY),
          flagsInMemory(!state().memoryFlags.isEmpty()),
          me(wantReadOnly ? std::optional<Identity>(std::in_place) : std::nullopt),
          folderPath(hostChild(host, QByteArray())), hostFolder(host),
          listing(everyEntry(folder, host))
    {
        patterns.reserve(size_t(masks.size()));
        for (const QString &mask : masks)
            patterns.emplace_back(mask);
    }
    ~Reading() { ::closedir(dir); }
    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;

    // The attributes asked for of a matching entry that is a file; nothing for a folder, or
    // an entry gone since the folder was read.
    std::optional<win::DWORD> fileAttributes(const FolderEntry &entry)
    {
        constexpr win::DWORD flagBits =
            win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE;
        const bool dotName = entry.name.startsWith(u'.');
        win::DWORD attributes = dotName ? win::FILE_ATTRIBUTE_HIDDEN : 0;
        // A dot-name is hidden whatever its flags say; only the other flags need reading.
        const bool wantFlags = (wanted & flagBits & ~attributes) != 0;
        // The folder's own word on the entry's kind spares a stat; a link, or a file system
        // that does not say, needs one.
        const unsigned char type = listing->type(entry);
        const bool knownKind = type != DT_UNKNOWN && type != DT_LNK;
        if (knownKind && type == DT_DIR)
            return std::nullopt;
        Info info;
        if (!knownKind || wantReadOnly || (wantFlags && flagsInMemory)) {
            info = infoAt(folderFd, listing->raw(entry));
            // Gone since the folder was read, or a link that leads nowhere.
            if (!info.ok || info.isFolder())
                return std::nullopt;
        }
        if (wantReadOnly && !writableByMode(info, *me))
            attributes |= win::FILE_ATTRIBUTE_READONLY;
        if (wantFlags) {
            const auto flags = keptFlags(EntryAt{folderFd, listing->raw(entry), &folderPath},
                                         info.ok ? &info : nullptr);
            attributes |= flags ? *flags & flagBits : win::FILE_ATTRIBUTE_ARCHIVE;
        }
        return attributes & wanted;
    }

    DIR *dir;
    const int folderFd;
    const win::DWORD wanted;
    const bool wantReadOnly;
    // Flags kept in memory are found by device and inode, which only a stat tells.
    const bool flagsInMemory;
    const std::optional<Identity> me;
    // The folder's host path ending in '/', for the entries' paths where these are needed.
    const QByteArray folderPath;
    const QByteArray hostFolder;
    std::vector<WildcardPattern> patterns;
    const std::shared_ptr<const FolderListing> listing;
    size_t next = 0;
};

FileListing::FileListing(const QString &windowsFolder, const QStringList &masks, win::DWORD wanted)
{
    const ResolvedPath where = resolvePath(windowsFolder);
    if (where.error != win::ERROR_SUCCESS) {
        m_error = where.error;
        return;
    }
    if (!where.exists) {
        m_error = win::ERROR_PATH_NOT_FOUND;
        return;
    }
    const QByteArray folder = encoded(where.hostPath);
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        m_error = errorFromErrno(errno, win::ERROR_PATH_NOT_FOUND);
        return;
    }
    m_reading = std::make_unique<Reading>(dir, folder, masks, wanted);
}

FileListing::~FileListing() = default;

qsizetype FileListing::remaining() const
{
    return m_reading ? qsizetype(m_reading->listing->entries.size() - m_reading->next) : 0;
}

QList<ListedFile> FileListing::step(qsizetype count)
{
    QList<ListedFile> files;
    if (!m_reading)
        return files;
    Reading &r = *m_reading;
    const std::vector<FolderEntry> &entries = r.listing->entries;
    const size_t end = std::min(entries.size(), r.next + size_t(std::max<qsizetype>(count, 0)));
    for (; r.next < end; ++r.next) {
        const FolderEntry &entry = entries[r.next];
        if (std::none_of(r.patterns.begin(), r.patterns.end(),
                         [&](const WildcardPattern &mask) { return mask.matches(entry.name); }))
            continue;
        if (const std::optional<win::DWORD> attributes = r.fileAttributes(entry))
            files.append({entry.name, *attributes});
    }
    // The folder is let go with the last entry, not with the listing.
    if (r.next == entries.size())
        m_reading.reset();
    return files;
}

bool FileListing::unchanged() const
{
    return m_reading && keptEntries(m_reading->dir, m_reading->hostFolder) == m_reading->listing;
}

QList<ListedFile> listFiles(const QString &windowsFolder, const QStringList &masks,
                            win::DWORD wanted, win::DWORD &error)
{
    FileListing listing(windowsFolder, masks, wanted);
    error = listing.error();
    return listing.step(listing.remaining());
}

namespace {

QStringList foldersOf(const QString &windowsFolder, const QStringList &masks, bool hiddenToo,
                      win::DWORD &error)
{
    error = win::ERROR_SUCCESS;
    QStringList folders;
    const ResolvedPath where = resolvePath(windowsFolder);
    if (where.error != win::ERROR_SUCCESS) {
        error = where.error;
        return folders;
    }
    if (!where.exists) {
        error = win::ERROR_PATH_NOT_FOUND;
        return folders;
    }
    const QByteArray folder = encoded(where.hostPath);
    DIR *dir = ::opendir(folder.constData());
    if (!dir) {
        error = errorFromErrno(errno, win::ERROR_PATH_NOT_FOUND);
        return folders;
    }
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    std::vector<WildcardPattern> patterns;
    patterns.reserve(size_t(masks.size()));
    for (const QString &mask : masks)
        patterns.emplace_back(mask);
    const int folderFd = ::dirfd(dir);
    const bool flagsInMemory = !state().memoryFlags.isEmpty();
    const auto add = [&](const FolderListing &listing, const FolderEntry &entry) {
        if (!hiddenToo && entry.name.startsWith(u'.'))
            return;
        // A link to a folder is a folder, as a search shows it; one that leads nowhere is not.
        const bool knownFolder = listing.type(entry) == DT_DIR;
        Info info;
        if (!knownFolder || (!hiddenToo && flagsInMemory)) {
            info = infoAt(folderFd, listing.raw(entry));
            if (!info.isFolder())
                return;
        }
        if (!hiddenToo) {
            const auto flags = keptFlags(EntryAt{folderFd, listing.raw(entry), &folder},
                                         info.ok ? &info : nullptr);
            if (flags && (*flags & win::FILE_ATTRIBUTE_HIDDEN))
                return;
        }
        folders.append(entry.name);
    };
    // A folder's folders are read without its files; a listing of them all is not made for
    // this, but one kept spares the read.
    if (const auto kept = keptEntries(dir, folder)) {
        for (const FolderEntry &entry : kept->entries) {
            const unsigned char type = kept->type(entry);
            if ((type == DT_DIR || type == DT_UNKNOWN || type == DT_LNK) &&
                std::any_of(patterns.begin(), patterns.end(),
                            [&](const WildcardPattern &mask) { return mask.matches(entry.name); }))
                add(*kept, entry);
        }
        return folders;
    }
    const FolderListing listing =
        matchingNames(dir, where.hostPath == u"/", patterns, EntryKinds::Folders);
    folders.reserve(qsizetype(listing.entries.size()));
    for (const FolderEntry &entry : listing.entries)
        add(listing, entry);
    return folders;
}

} // namespace

QStringList listFolders(const QString &windowsFolder, const QStringList &masks, win::DWORD &error)
{
    return foldersOf(windowsFolder, masks, true, error);
}

QStringList listShownFolders(const QString &windowsFolder, win::DWORD &error)
{
    return foldersOf(windowsFolder, {QStringLiteral("*")}, false, error);
}

win::DWORD hostAttributes(const QString &hostPath)
{
    const Info info = infoOf(hostPath);
    if (!info.ok)
        return win::INVALID_FILE_ATTRIBUTES;
    return attributesOf(hostPath, QFileInfo(hostPath).fileName(), info);
}

win::DWORD readHead(const QString &windowsPath, qint64 count, QByteArray &bytes)
{
    bytes.clear();
    const ResolvedPath r = resolvePath(windowsPath);
    if (r.error != win::ERROR_SUCCESS)
        return r.error;
    if (!r.exists)
        return missingError(r);
    if (!infoOf(r.hostPath).isRegular())
        return win::ERROR_ACCESS_DENIED;
    // Non-blocking, and checked again once open: a pipe put in the file's place meanwhile
    // must not hang the open.
    const int fd =
        ::open(encoded(r.hostPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errorFromErrno(errno, missingError(r));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    const Info info = infoOfDescriptor(fd);
    if (!info.ok || !info.isRegular())
        return win::ERROR_ACCESS_DENIED;
    const qint64 wanted = qBound<qint64>(0, qint64(info.size), qMax<qint64>(count, 0));
    try {
        QByteArray buffer(qsizetype(wanted), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < buffer.size()) {
            const ssize_t n = ::read(fd, buffer.data() + done, size_t(buffer.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return errorFromErrno(errno);
            if (n == 0)
                break; // the file shrank since it was measured
            done += n;
        }
        buffer.truncate(done);
        bytes = std::move(buffer);
    } catch (const std::bad_alloc &) {
        bytes.clear();
        return win::ERROR_OUTOFMEMORY;
    }
    return win::ERROR_SUCCESS;
}

} // namespace files

} // namespace platform

namespace win {

using platform::ResolvedPath;
using platform::resolvePath;

namespace {

HANDLE startSearch(const QString &fileName, WIN32_FIND_DATA &findData, DWORD wanted,
                   bool sizesAndTimes)
{
    QString path = platform::beforeNul(fileName);
    if (path.isEmpty())
        return platform::failHandle(ERROR_PATH_NOT_FOUND);
    path.replace(u'/', u'\\');
    QString folder;
    QString pattern;
    const qsizetype slash = path.lastIndexOf(u'\\');
    if (slash >= 0) {
        folder = path.left(slash + 1);
        pattern = path.mid(slash + 1);
    } else if (path.size() >= 2 && path.at(1) == u':') {
        folder = path.left(2);
        pattern = path.mid(2);
    } else {
        pattern = path;
    }
    if (pattern.isEmpty())
        return platform::failHandle(ERROR_FILE_NOT_FOUND);
    if (platform::hasWildcards(folder))
        return platform::failHandle(ERROR_INVALID_NAME);

    const ResolvedPath where = resolvePath(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (where.error != ERROR_SUCCESS)
        return platform::failHandle(where.error);
    if (!where.exists || !platform::isHostFolder(where.hostPath))
        return platform::failHandle(ERROR_PATH_NOT_FOUND);
    QString windowsFolder = where.windowsPath;
    if (!windowsFolder.endsWith(u'\\'))
        windowsFolder += u'\\';

    auto search = std::make_unique<platform::Search>(wanted, sizesAndTimes);
    if (!platform::hasWildcards(pattern) && pattern != u"." && pattern != u"..") {
        const ResolvedPath entry = resolvePath(windowsFolder + pattern);
        const QString name = platform::lastStep(entry.windowsPath);
        if (entry.error != ERROR_SUCCESS || !entry.exists || platform::unsafeName(name))
            return platform::failHandle(ERROR_FILE_NOT_FOUND);
        search->prepend(name, platform::encoded(entry.hostPath).toStdString(), false);
    } else {
        DWORD error = ERROR_SUCCESS;
        if (!platform::findMatchingEntries(*search, where.hostPath, pattern, error))
            return platform::failHandle(error);
        // Windows lists "." and ".." in every folder but a drive root.
        if (windowsFolder.size() > 3) {
            if (platform::matchesPattern(QStringLiteral(".."), pattern))
                search->prepend(QStringLiteral(".."), "..", true);
            if (platform::matchesPattern(QStringLiteral("."), pattern))
                search->prepend(QStringLiteral("."), ".", true);
        }
    }
    if (!search->next(findData))
        return platform::failHandle(ERROR_FILE_NOT_FOUND);
    return platform::handles::add(std::move(search));
}

} // namespace

HANDLE FindFirstFile(const QString &fileName, WIN32_FIND_DATA &findData)
{
    return startSearch(fileName, findData, platform::everyAttribute, true);
}

BOOL FindNextFile(HANDLE findFile, WIN32_FIND_DATA &findData)
{
    auto *search = platform::handles::findAs<platform::Search>(findFile);
    if (!search)
        return platform::fail(ERROR_INVALID_HANDLE);
    if (!search->next(findData))
        return platform::fail(ERROR_NO_MORE_FILES);
    return TRUE_;
}

BOOL FindClose(HANDLE findFile)
{
    if (!platform::handles::findAs<platform::Search>(findFile))
        return platform::fail(ERROR_INVALID_HANDLE);
    platform::handles::remove(findFile);
    return TRUE_;
}

namespace {

// Resolves the path of an existing entry for a call that takes no wildcards. Sets the last
// error and gives false when there is no such entry.
bool existingEntry(const QString &fileName, ResolvedPath &r, platform::Info &info)
{
    const QString path = platform::beforeNul(fileName);
    if (platform::hasWildcards(path)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    r = resolvePath(path);
    if (r.error != ERROR_SUCCESS) {
        SetLastError(r.error);
        return false;
    }
    if (!r.exists) {
        SetLastError(platform::missingError(r));
        return false;
    }
    info = platform::infoOf(r.hostPath);
    if (!info.ok) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

bool isRoot(const ResolvedPath &r)
{
    return r.windowsPath.size() <= 3;
}

} // namespace

DWORD GetFileAttributes(const QString &fileName)
{
    ResolvedPath r;
    platform::Info info;
    if (!existingEntry(fileName, r, info))
        return INVALID_FILE_ATTRIBUTES;
    return platform::attributesOf(r.hostPath,
                                  isRoot(r) ? QString() : platform::lastStep(r.windowsPath), info);
}

BOOL SetFileAttributes(const QString &fileName, DWORD fileAttributes)
{
    ResolvedPath r;
    platform::Info info;
    if (!existingEntry(fileName, r, info))
        return FALSE_;
    const DWORD wanted = fileAttributes == FILE_ATTRIBUTE_NORMAL ? 0 : fileAttributes;
    const DWORD flags =
        wanted & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                  (info.isFolder() ? FILE_ATTRIBUTE_READONLY : 0));
    const QByteArray host = platform::encoded(r.hostPath);
    if (info.isFolder()) {
        platform::keepFlags(r.hostPath, info, flags);
        return TRUE_;
    }
    const bool readOnly = wanted & FILE_ATTRIBUTE_READONLY;
    const bool writable = platform::writableByMode(info);
    // The flags go on while the file can still be written: a read-only file takes none.
    if (readOnly && writable) {
        platform::keepFlags(r.hostPath, info, flags);
        if (::chmod(host.constData(), info.mode & 07777 & ~0222) != 0)
            return platform::fail(platform::errorFromErrno(errno));
        return TRUE_;
    }
    if (!readOnly && !writable) {
        if (::chmod(host.constData(), (info.mode & 07777) | S_IWUSR) != 0)
            return platform::fail(platform::errorFromErrno(errno));
    }
    platform::keepFlags(r.hostPath, info, flags);
    return TRUE_;
}

HANDLE CreateFile(const QString &fileName, DWORD desiredAccess, DWORD shareMode,
                  DWORD creationDisposition, DWORD flagsAndAttributes)
{
    Q_UNUSED(shareMode);
    if (creationDisposition != OPEN_EXISTING)
        return platform::failHandle(ERROR_INVALID_PARAMETER);
    ResolvedPath r;
    platform::Info info;
    if (!existingEntry(fileName, r, info))
        return INVALID_HANDLE_VALUE;
    if (info.isFolder() ? !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) : !info.isRegular())
        return platform::failHandle(ERROR_ACCESS_DENIED);
    if ((desiredAccess & GENERIC_WRITE) && !platform::writableByMode(info))
        return platform::failHandle(ERROR_ACCESS_DENIED);
    // Non-blocking, so that a pipe put in the file's place meanwhile cannot hang the open.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (info.isFolder() ? O_DIRECTORY : 0);
    flags |= (desiredAccess & (GENERIC_READ | GENERIC_WRITE)) ? O_RDONLY : O_PATH;
    const int fd = ::open(platform::encoded(r.hostPath).constData(), flags);
    if (fd < 0)
        return platform::failHandle(platform::errorFromErrno(errno));
    auto file = std::make_unique<platform::OpenFile>(fd);
    const platform::Info opened = platform::infoOfDescriptor(fd);
    if (!opened.ok || !(opened.isFolder() || opened.isRegular()))
        return platform::failHandle(ERROR_ACCESS_DENIED);
    return platform::handles::add(std::move(file));
}

BOOL GetFileTime(HANDLE file, FILETIME *creationTime, FILETIME *lastAccessTime,
                 FILETIME *lastWriteTime)
{
    const auto *open = platform::handles::findAs<platform::OpenFile>(file);
    if (!open)
        return platform::fail(ERROR_INVALID_HANDLE);
    const platform::Info info = platform::infoOfDescriptor(open->fd());
    if (!info.ok)
        return platform::fail(ERROR_ACCESS_DENIED);
    if (creationTime)
        *creationTime = info.created;
    if (lastAccessTime)
        *lastAccessTime = info.accessed;
    if (lastWriteTime)
        *lastWriteTime = info.written;
    return TRUE_;
}

DWORD GetFileSize(HANDLE file, DWORD *fileSizeHigh)
{
    const auto *open = platform::handles::findAs<platform::OpenFile>(file);
    if (!open) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    const platform::Info info = platform::infoOfDescriptor(open->fd());
    if (!info.ok) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_FILE_SIZE;
    }
    const quint64 size = info.isFolder() ? 0 : info.size;
    if (fileSizeHigh)
        *fileSizeHigh = DWORD(size >> 32);
    // A size whose low half reads as INVALID_FILE_SIZE is told apart by a clear last error.
    SetLastError(ERROR_SUCCESS);
    return DWORD(size & 0xFFFFFFFFu);
}

BOOL CopyFile(const QString &existingFileName, const QString &newFileName, BOOL failIfExists)
{
    ResolvedPath source;
    platform::Info sourceInfo;
    if (!existingEntry(existingFileName, source, sourceInfo))
        return FALSE_;
    if (!sourceInfo.isRegular())
        return platform::fail(ERROR_ACCESS_DENIED);
    const QString target = platform::beforeNul(newFileName);
    if (platform::hasWildcards(target))
        return platform::fail(ERROR_INVALID_NAME);
    const ResolvedPath dest = resolvePath(target);
    if (dest.error != ERROR_SUCCESS)
        return platform::fail(dest.error);
    if (!platform::validNewName(platform::newEntryName(target)))
        return platform::fail(dest.exists ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
    if (!platform::isHostFolder(platform::hostParent(dest.hostPath)))
        return platform::fail(ERROR_PATH_NOT_FOUND);
    if (dest.exists) {
        const platform::Info destInfo = platform::infoOf(dest.hostPath);
        if (destInfo.key == sourceInfo.key)
            return platform::fail(ERROR_SHARING_VIOLATION);
        if (failIfExists)
            return platform::fail(ERROR_FILE_EXISTS);
        if (!destInfo.isRegular() || !platform::writableByMode(destInfo))
            return platform::fail(ERROR_ACCESS_DENIED);
    }
    const DWORD error =
        platform::copyHostFile(source.hostPath, dest.hostPath, dest.exists && !failIfExists);
    if (error != ERROR_SUCCESS)
        return platform::fail(error);
    return TRUE_;
}

BOOL MoveFile(const QString &existingFileName, const QString &newFileName)
{
    ResolvedPath source;
    platform::Info sourceInfo;
    if (!existingEntry(existingFileName, source, sourceInfo))
        return FALSE_;
    if (isRoot(source))
        return platform::fail(ERROR_ACCESS_DENIED);
    const QString target = platform::beforeNul(newFileName);
    if (platform::hasWildcards(target))
        return platform::fail(ERROR_INVALID_NAME);
    const ResolvedPath dest = resolvePath(target);
    if (dest.error != ERROR_SUCCESS)
        return platform::fail(dest.error);
    const QString name = platform::newEntryName(target);
    if (isRoot(dest))
        return platform::fail(ERROR_ALREADY_EXISTS);
    if (!platform::validNewName(name))
        return platform::fail(ERROR_INVALID_NAME);
    const QString folder = platform::hostParent(dest.hostPath);
    if (!platform::isHostFolder(folder))
        return platform::fail(ERROR_PATH_NOT_FOUND);
    const QString targetHost = folder == u"/" ? u'/' + name : folder + u'/' + name;
    const QByteArray from = platform::encoded(source.hostPath);

    if (dest.exists) {
        const platform::Info destInfo = platform::infoOf(dest.hostPath);
        if (destInfo.key != sourceInfo.key)
            return platform::fail(ERROR_ALREADY_EXISTS);
        // The same entry under a new spelling: a rename of its case.
        if (targetHost == source.hostPath)
            return TRUE_;
        if (::rename(from.constData(), platform::encoded(targetHost).constData()) != 0)
            return platform::fail(platform::errorFromErrno(errno));
        return TRUE_;
    }
    const int error = platform::renameNoReplace(source.hostPath, targetHost);
    if (error == 0)
        return TRUE_;
    if (error == EEXIST)
        return platform::fail(ERROR_ALREADY_EXISTS);
    if (error == EINVAL)
        return platform::fail(ERROR_ACCESS_DENIED); // a folder into its own sub-folder
    if (error != EXDEV)
        return platform::fail(platform::errorFromErrno(error));
    if (sourceInfo.isFolder())
        return platform::fail(ERROR_NOT_SAME_DEVICE);
    const DWORD copied = platform::copyHostFile(source.hostPath, targetHost, false);
    if (copied != ERROR_SUCCESS)
        return platform::fail(copied == ERROR_FILE_EXISTS ? ERROR_ALREADY_EXISTS : copied);
    if (::unlink(from.constData()) != 0) {
        // Moved means gone from the source: a copy left beside an undeletable original would
        // leave the file twice.
        const int unlinkError = errno;
        ::unlink(platform::encoded(targetHost).constData());
        return platform::fail(platform::errorFromErrno(unlinkError));
    }
    return TRUE_;
}

BOOL DeleteFile(const QString &fileName)
{
    ResolvedPath r;
    platform::Info info;
    if (!existingEntry(fileName, r, info))
        return FALSE_;
    if (info.isFolder() || !platform::writableByMode(info))
        return platform::fail(ERROR_ACCESS_DENIED);
    if (::unlink(platform::encoded(r.hostPath).constData()) != 0)
        return platform::fail(platform::errorFromErrno(errno));
    platform::state().memoryFlags.remove(info.key);
    return TRUE_;
}

BOOL CreateDirectory(const QString &pathName)
{
    const QString path = platform::beforeNul(pathName);
    if (platform::hasWildcards(path))
        return platform::fail(ERROR_INVALID_NAME);
    const ResolvedPath r = resolvePath(path);
    if (r.error != ERROR_SUCCESS)
        return platform::fail(r.error);
    if (r.exists || isRoot(r))
        return platform::fail(ERROR_ALREADY_EXISTS);
    if (!platform::validNewName(platform::newEntryName(path)))
        return platform::fail(ERROR_INVALID_NAME);
    if (!platform::isHostFolder(platform::hostParent(r.hostPath)))
        return platform::fail(ERROR_PATH_NOT_FOUND);
    if (::mkdir(platform::encoded(r.hostPath).constData(), 0777) != 0)
        return platform::fail(platform::errorFromErrno(errno, ERROR_PATH_NOT_FOUND));
    return TRUE_;
}

BOOL RemoveDirectory(const QString &pathName)
{
    ResolvedPath r;
    platform::Info info;
    if (!existingEntry(pathName, r, info))
        return FALSE_;
    if (!info.isFolder())
        return platform::fail(ERROR_DIRECTORY);
    if (isRoot(r))
        return platform::fail(ERROR_ACCESS_DENIED);
    const QChar drive = platform::drives::currentDrive();
    const ResolvedPath current =
        resolvePath(QString(drive) + u':' + platform::drives::currentFolder(drive));
    if (current.exists && platform::infoOf(current.hostPath).key == info.key)
        return platform::fail(ERROR_SHARING_VIOLATION);
    const QByteArray host = platform::encoded(r.hostPath);
    struct stat link;
    // A link to a folder goes as a link, the way a junction is removed on Windows.
    const int result = ::lstat(host.constData(), &link) == 0 && S_ISLNK(link.st_mode)
                           ? ::unlink(host.constData())
                           : ::rmdir(host.constData());
    if (result != 0)
        return platform::fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY
                                              : platform::errorFromErrno(errno));
    platform::state().memoryFlags.remove(info.key);
    return TRUE_;
}

} // namespace win

namespace platform::files {

namespace {

MoveResult moveFailed(MoveStep step, win::DWORD error)
{
    MoveResult result;
    result.failed = step;
    result.error = error;
    return result;
}

} // namespace

void setCopyEveryMove(bool on)
{
    state().copyEveryMove = on;
}

MoveResult moveFile(const QString &source, const QString &target, bool replace)
{
    ResolvedPath from;
    Info sourceInfo;
    if (!win::existingEntry(source, from, sourceInfo))
        return moveFailed(MoveStep::Source, win::GetLastError());
    if (!sourceInfo.isRegular())
        return moveFailed(MoveStep::Source, win::ERROR_ACCESS_DENIED);
    const QString targetPath = beforeNul(target);
    if (hasWildcards(targetPath))
        return moveFailed(MoveStep::Target, win::ERROR_INVALID_NAME);
    const ResolvedPath to = resolvePath(targetPath);
    if (to.error != win::ERROR_SUCCESS)
        return moveFailed(MoveStep::Target, to.error);
    const QString name = newEntryName(targetPath);
    if (!validNewName(name))
        return moveFailed(MoveStep::Target, win::ERROR_INVALID_NAME);
    const QString folder = hostParent(to.hostPath);
    if (!isHostFolder(folder))
        return moveFailed(MoveStep::Target, win::ERROR_PATH_NOT_FOUND);
    // An existing target keeps its own spelling; a new one takes the name as given.
    const QString targetHost =
        to.exists ? to.hostPath : (folder == u"/" ? u'/' + name : folder + u'/' + name);
    if (to.exists) {
        const Info targetInfo = infoOf(targetHost);
        // The same file under another path: replacing it would delete the file being moved.
        if (targetInfo.key == sourceInfo.key)
            return moveFailed(MoveStep::Source, win::ERROR_SHARING_VIOLATION);
        if (!replace)
            return moveFailed(MoveStep::Target, win::ERROR_ALREADY_EXISTS);
        if (targetInfo.isFolder())
            return moveFailed(MoveStep::Target, win::ERROR_ACCESS_DENIED);
    }
    const QByteArray fromHost = encoded(from.hostPath);
    const QByteArray toHost = encoded(targetHost);

    if (!state().copyEveryMove) {
        const int error =
            replace ? (::rename(fromHost.constData(), toHost.constData()) == 0 ? 0 : errno)
                    : renameNoReplace(from.hostPath, targetHost);
        if (error == 0)
            return {};
        if (error != EXDEV)
            return moveFailed(MoveStep::Target,
                              error == EEXIST ? win::ERROR_ALREADY_EXISTS : errorFromErrno(error));
    }

    // Across file systems. The copy waits under a temporary name in the target's folder.
    QByteArray temp = encoded(folder + QStringLiteral("/.~pictavo-move-XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return moveFailed(MoveStep::Copy, errorFromErrno(errno, win::ERROR_PATH_NOT_FOUND));
    ::close(fd);
    ::unlink(temp.constData());
    const QString tempHost = QFile::decodeName(temp);
    const win::DWORD copied = copyHostFile(from.hostPath, tempHost, false);
    if (copied != win::ERROR_SUCCESS)
        return moveFailed(MoveStep::Copy, copied);
    const Info copy = infoOf(temp);
    const Info original = infoOf(fromHost);
    if (!copy.ok || !original.ok || copy.size != original.size) {
        ::unlink(temp.constData());
        return moveFailed(MoveStep::Check, win::ERROR_GEN_FAILURE);
    }
    if (::unlink(fromHost.constData()) != 0) {
        // Moved means gone from the source: a copy beside an undeletable original would
        // leave the file twice.
        const int error = errno;
        ::unlink(temp.constData());
        return moveFailed(MoveStep::DeleteSource, errorFromErrno(error));
    }
    state().memoryFlags.remove(sourceInfo.key);
    const int placed = replace ? (::rename(temp.constData(), toHost.constData()) == 0 ? 0 : errno)
                               : renameNoReplace(tempHost, targetHost);
    if (placed != 0) {
        MoveResult result = moveFailed(MoveStep::Place, placed == EEXIST ? win::ERROR_ALREADY_EXISTS
                                                                         : errorFromErrno(placed));
        result.keptCopy = toWindows(tempHost);
        return result;
    }
    return {};
}

// Folder walks of the searches.
bool isPseudoFileSystemFolder(const QString &windowsFolder)
{
    const ResolvedPath where = resolvePath(windowsFolder);
    if (where.error != win::ERROR_SUCCESS || !where.exists)
        return false;
    if (isPseudoFileSystemPath(where.hostPath))
        return true;
    char *real = ::realpath(encoded(where.hostPath).constData(), nullptr);
    if (!real)
        return false;
    const QString resolved = QFile::decodeName(real);
    ::free(real);
    return isPseudoFileSystemPath(resolved);
}

int renameHostNoReplace(const QString &fromHost, const QString &toHost)
{
    return renameNoReplace(fromHost, toHost);
}

win::HANDLE findFirstFile(const QString &fileName, win::WIN32_FIND_DATA &findData,
                          win::DWORD wanted, bool sizesAndTimes)
{
    return win::startSearch(fileName, findData, wanted, sizesAndTimes);
}

} // namespace platform::files
