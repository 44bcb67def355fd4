#include "Drives.h"

#include "SystemRoot.h"
#include "TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <array>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// The case-insensitive lookup reads whole folders; the last few listings are kept so that a
// folder of pictures is read once, not once for every file in it.
constexpr qsizetype listingCacheLimit = 64;

// A listing is trusted again only when its folder was last changed longer ago than its time
// stamps can tell apart: a folder changed within that window may change again without its
// time stamp moving. File systems with fine time stamps still take them from a clock that
// ticks every few milliseconds; FAT keeps two seconds, and its stamps have no nanoseconds.
constexpr qint64 fineSettleNanoseconds = 50'000'000;
constexpr qint64 coarseSettleNanoseconds = 2'000'000'000;

struct FolderListing
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    bool settled = false;
    QHash<QString, QString> byFoldedName; // case-folded name -> name on disk
    QSet<QString> caseTwins;              // folded names spelled more than one way
    quint64 lastUse = 0;
};

struct DriveState
{
    QList<Drive> drives;
    std::array<qint8, 26> index{}; // letter -> position in drives, -1 when unmapped
    QChar currentDrive = u'C';
    QHash<QChar, QString> currentFolder; // per drive: "\Pictures\" style, always ending in '\'
    drives::SpaceProbe spaceProbe;
    QHash<QString, FolderListing> listings;
    quint64 useCounter = 0;
    std::optional<drives::ReachedFolder> programFolderDrive;
    std::optional<drives::ReachedFolder> systemRootDrive;
};

DriveState &state()
{
    static DriveState s;
    return s;
}

void indexDrives(DriveState &s)
{
    s.index.fill(-1);
    for (qsizetype i = 0; i < s.drives.size(); ++i)
        s.index[s.drives[i].letter.unicode() - u'A'] = qint8(i);
}

QByteArray encoded(const QString &hostPath)
{
    return QFile::encodeName(hostPath);
}

bool statHost(const QString &hostPath, struct stat &st)
{
    return ::stat(encoded(hostPath).constData(), &st) == 0;
}

bool isFolder(const QString &hostPath)
{
    struct stat st;
    return statHost(hostPath, st) && S_ISDIR(st.st_mode);
}

// A folder whose entries the process may not look up or list: a name missing from it may yet
// be there.
bool closedFolder(const QString &hostFolder)
{
    return ::faccessat(AT_FDCWD, encoded(hostFolder).constData(), R_OK | X_OK, AT_EACCESS) != 0 &&
           errno == EACCES;
}

QString joinHost(const QString &folder, const QString &name)
{
    return folder == u"/" ? u'/' + name : folder + u'/' + name;
}

// The drive map's words for each drive type; a type's first word is the one mapText writes.
struct TypeWord
{
    const char16_t *word;
    win::UINT type;
};
constexpr TypeWord typeWords[] = {
    {u"fixed", win::DRIVE_FIXED},      {u"hd", win::DRIVE_FIXED},
    {u"disk", win::DRIVE_FIXED},       {u"removable", win::DRIVE_REMOVABLE},
    {u"floppy", win::DRIVE_REMOVABLE}, {u"cdrom", win::DRIVE_CDROM},
    {u"cd-rom", win::DRIVE_CDROM},     {u"cd", win::DRIVE_CDROM},
    {u"remote", win::DRIVE_REMOTE},    {u"network", win::DRIVE_REMOTE},
    {u"ramdisk", win::DRIVE_RAMDISK},
};

std::optional<win::UINT> typeFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    for (const TypeWord &entry : typeWords) {
        if (n == QStringView(entry.word))
            return entry.type;
    }
    return std::nullopt;
}

// The map's word for a type; any other type is written as fixed.
QString typeName(win::UINT type)
{
    for (const TypeWord &entry : typeWords) {
        if (entry.type == type)
            return QString::fromUtf16(entry.word);
    }
    return QString::fromUtf16(typeWords[0].word);
}

QString cleanHostRoot(const QString &path)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (clean.size() > 1 && clean.endsWith(u'/'))
        clean.chop(1);
    return clean;
}

// A volume label as Windows allows one: no control characters (a list line would break) and
// no backslash (the drive lists take a text with "\\" for a network path), at most 32
// characters, as NTFS keeps.
QString cleanLabel(const QString &text)
{
    QString label;
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control && c != u'\\')
            label += c;
    }
    return label.trimmed().left(32).trimmed();
}

std::optional<Drive> parseEntry(const QString &key, const QString &value)
{
    const QString letterText = key.trimmed();
    if (letterText.size() != 1)
        return std::nullopt;
    const QChar letter = letterText.at(0).toUpper();
    if (letter < u'A' || letter > u'Z')
        return std::nullopt;
    QString folder = value.trimmed();
    win::UINT type = win::DRIVE_FIXED;
    QString label;
    const qsizetype last = folder.lastIndexOf(u':');
    const qsizetype middle = last > 0 ? folder.lastIndexOf(u':', last - 1) : -1;
    // "folder:type:label" is tried before "folder:type", so that a label may be a word that
    // also names a type ("C=/home/me:fixed:Disk").
    const std::optional<win::UINT> typeBefore =
        middle > 0 ? typeFromName(folder.mid(middle + 1, last - middle - 1)) : std::nullopt;
    if (typeBefore) {
        type = *typeBefore;
        label = cleanLabel(folder.mid(last + 1));
        folder.truncate(middle);
    } else if (last > 0) {
        if (const auto named = typeFromName(folder.mid(last + 1))) {
            type = *named;
            folder.truncate(last);
        }
    }
    folder = folder.trimmed();
    if (folder == u"~" || folder.startsWith(u"~/"))
        folder = QDir::homePath() + folder.mid(1);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    return Drive{letter, cleanHostRoot(folder), type, label};
}

void addOrReplace(QList<Drive> &list, const Drive &drive)
{
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const Drive &d) { return d.letter == drive.letter; });
    if (same != list.end())
        *same = drive;
    else
        list.append(drive);
}

void sortByLetter(QList<Drive> &list)
{
    std::sort(list.begin(), list.end(),
              [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
}

QList<Drive> defaultDrives()
{
    return {Drive{u'C', cleanHostRoot(QDir::homePath()), win::DRIVE_FIXED, QString()},
            Drive{u'D', QStringLiteral("/"), win::DRIVE_FIXED, QString()}};
}

// drives.ini in the system root: [Drives] with one key per letter, C=/home/me:fixed. Read
// with the suite's text file rule, so a folder name in Windows-1252 or UTF-8 both load.
QList<Drive> drivesFromIni(const QString &file)
{
    QStringList lines;
    if (!textfile::readLines(file, lines))
        return {};
    QList<Drive> result;
    bool inDrives = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inDrives = line.compare(u"[Drives]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inDrives || eq < 0)
            continue;
        if (const auto drive = parseEntry(line.left(eq), line.mid(eq + 1)))
            addOrReplace(result, *drive);
    }
    sortByLetter(result);
    return result;
}

std::optional<DiskSpace> hostSpace(const QString &hostFolder)
{
    struct statvfs vfs;
    if (::statvfs(encoded(hostFolder).constData(), &vfs) != 0)
        return std::nullopt;
    const quint64 unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    DiskSpace space;
    space.availableToCaller = quint64(vfs.f_bavail) * unit;
    space.total = quint64(vfs.f_blocks) * unit;
    space.free = quint64(vfs.f_bfree) * unit;
    space.blockSize = quint32(qBound<quint64>(512, unit, 1u << 20));
    return space;
}

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The kept listing of a host folder whose own status is `st`, while the folder is unchanged;
// null when there is none to trust.
FolderListing *cachedListing(const QString &folder, const struct stat &st)
{
    DriveState &s = state();
    const auto cached = s.listings.find(folder);
    if (cached == s.listings.end() || !cached->settled || cached->device != st.st_dev ||
        cached->inode != st.st_ino || !sameTime(cached->modified, st.st_mtim) ||
        !sameTime(cached->changed, st.st_ctim))
        return nullptr;
    cached->lastUse = ++s.useCounter;
    return &*cached;
}

// Reads the listing of a host folder whose own status is `st` and keeps it. Null when the
// folder cannot be read.
const FolderListing *readListing(const QString &folder, const struct stat &st)
{
    DIR *dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return nullptr;
    FolderListing listing;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.modified = st.st_mtim;
    listing.changed = st.st_ctim;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        const QString name = QFile::decodeName(raw);
        // A name whose bytes do not survive the trip through text cannot be opened by its
        // text; letting it match would reach a different file or none.
        if (QFile::encodeName(name) != raw)
            continue;
        const QString folded = name.toCaseFolded();
        auto existing = listing.byFoldedName.find(folded);
        if (existing == listing.byFoldedName.end()) {
            listing.byFoldedName.insert(folded, name);
            continue;
        }
        // Two names that differ only in case: the lookup always takes the same one, unless
        // the path spells the other exactly.
        listing.caseTwins.insert(folded);
        if (name < *existing)
            *existing = name;
    }
    ::closedir(dir);
    const qint64 modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    const qint64 settle = st.st_mtim.tv_nsec != 0 ? fineSettleNanoseconds : coarseSettleNanoseconds;
    listing.settled = nowNs - modifiedNs > settle;
    DriveState &s = state();
    listing.lastUse = ++s.useCounter;
    if (!s.listings.contains(folder) && s.listings.size() >= listingCacheLimit) {
        auto oldest = s.listings.begin();
        for (auto it = s.listings.begin(); it != s.listings.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        s.listings.erase(oldest);
    }
    return &*s.listings.insert(folder, std::move(listing));
}

// One step of a path in an existing host folder whose status is `folderStatus`: the exact
// name when it exists, otherwise the entry whose name matches without regard to case.
// `found` tells whether either exists; `status` then holds the entry's status.
QString findStep(const QString &folder, const struct stat &folderStatus, const QString &step,
                 bool &found, struct stat &status)
{
    const QString exact = joinHost(folder, step);
    const FolderListing *listing = cachedListing(folder, folderStatus);
    if (!listing) {
        if (statHost(exact, status)) {
            found = true;
            return exact;
        }
        listing = readListing(folder, folderStatus);
    }
    found = false;
    if (!listing)
        return exact;
    const QString folded = step.toCaseFolded();
    const auto match = listing->byFoldedName.constFind(folded);
    if (match == listing->byFoldedName.constEnd())
        return exact;
    if (*match != step && listing->caseTwins.contains(folded) && statHost(exact, status)) {
        found = true;
        return exact;
    }
    const QString path = joinHost(folder, *match);
    found = statHost(path, status);
    return path;
}

bool hasProgramExtension(const QString &name)
{
    return name.endsWith(u".exe", Qt::CaseInsensitive) ||
           name.endsWith(u".scr", Qt::CaseInsensitive);
}

// A host file that is a program: executable, and either a compiled program or a script.
bool isHostProgram(const QString &hostPath)
{
    struct stat st;
    if (!statHost(hostPath, st) || !S_ISREG(st.st_mode) ||
        ::access(encoded(hostPath).constData(), X_OK) != 0)
        return false;
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayView("\x7f\x45\x4c\x46") || head.startsWith("#!");
}

constexpr std::array<QStringView, 4> pseudoRoots = {u"/proc", u"/sys", u"/dev", u"/run"};

bool isUnder(QStringView path, QStringView root)
{
    return path == root ||
           (path.startsWith(root) && path.size() > root.size() && path.at(root.size()) == u'/');
}

bool hiddenFromDrive(const QString &hostPath, const QString &driveRoot)
{
    if (hostPath.size() < 4 || hostPath.at(0) != u'/')
        return false;
    for (const QStringView root : pseudoRoots) {
        if (isUnder(hostPath, root))
            return !isUnder(driveRoot, root);
    }
    return false;
}

// A drive letter named by a root text: "C:", "C:\" or "C:/"; the current drive for "".
std::optional<QChar> rootLetter(const QString &rootPath)
{
    if (rootPath.isEmpty())
        return drives::currentDrive();
    const QString root = rootPath.section(QChar(0), 0, 0);
    if (root.size() < 2 || root.size() > 3 || root.at(1) != u':' || !root.at(0).isLetter())
        return std::nullopt;
    if (root.size() == 3 && root.at(2) != u'\\' && root.at(2) != u'/')
        return std::nullopt;
    const QChar letter = root.at(0).toUpper();
    if (letter < u'A' || letter > u'Z')
        return std::nullopt;
    return letter;
}

// The drive of a root text, or the error that Windows gives for it.
const Drive *readyDrive(const QString &rootPath, win::DWORD &error)
{
    const auto letter = rootLetter(rootPath);
    const Drive *drive = letter ? drives::find(*letter) : nullptr;
    if (!drive) {
        error = letter ? win::ERROR_PATH_NOT_FOUND : win::ERROR_INVALID_NAME;
        return nullptr;
    }
    if (!isFolder(drive->hostRoot)) {
        error = drive->type == win::DRIVE_FIXED || drive->type == win::DRIVE_RAMDISK
                    ? win::ERROR_PATH_NOT_FOUND
                    : win::ERROR_NOT_READY;
        return nullptr;
    }
    return drive;
}

// A disk is known on Windows by its label, and the file dialogs list a fixed disk without one
// as a removable disk: a fixed drive the map leaves unlabelled is named after its folder. A
// removable drive stands in for a floppy, whose label would come from the disk in it; a CD-ROM
// or network drive shows what the host knows of its volume.
QString labelOf(const Drive &drive, const QStorageInfo &storage)
{
    if (!drive.label.isEmpty())
        return drive.label;
    switch (drive.type) {
    case win::DRIVE_FIXED:
    case win::DRIVE_RAMDISK:
        return drive.hostRoot == u"/" ? QStringLiteral("File System")
                                      : cleanLabel(QFileInfo(drive.hostRoot).fileName());
    case win::DRIVE_REMOVABLE:
        return {};
    default:
        return storage.name();
    }
}

QString windowsFileSystemName(const QString &hostType, quint64 totalBytes)
{
    const QString type = hostType.toLower();
    if (type == u"vfat" || type == u"msdos" || type == u"fat")
        return totalBytes > (quint64(2) << 30) ? QStringLiteral("FAT32") : QStringLiteral("FAT");
    if (type == u"ntfs" || type == u"ntfs3")
        return QStringLiteral("NTFS");
    if (type == u"iso9660")
        return QStringLiteral("CDFS");
    if (type == u"udf")
        return QStringLiteral("UDF");
    if (type == u"exfat")
        return QStringLiteral("exFAT");
    return hostType.toUpper();
}

// FNV-1a over the host device number: stable while the volume stays mounted where it is.
win::DWORD volumeSerial(dev_t device)
{
    win::DWORD hash = 2166136261u;
    quint64 value = quint64(device);
    for (int i = 0; i < 8; ++i) {
        hash ^= win::DWORD(value & 0xFF);
        hash *= 16777619u;
        value >>= 8;
    }
    return hash;
}

} // namespace

namespace drives {

QList<Drive> parse(const QString &text)
{
    QList<Drive> result;
    for (const QString &entry : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            continue;
        if (const auto drive = parseEntry(entry.left(eq), entry.mid(eq + 1)))
            addOrReplace(result, *drive);
    }
    sortByLetter(result);
    return result;
}

QString mapText(const QList<Drive> &drives)
{
    QStringList entries;
    for (const Drive &d : drives) {
        QString entry = QString(d.letter) + u'=' + d.hostRoot + u':' + typeName(d.type);
        if (!d.label.isEmpty())
            entry += u':' + d.label;
        entries.append(entry);
    }
    return entries.join(u';');
}

namespace {

// Maps `hostFolder` as a fixed drive of the first free letter from D on, unless a drive holds
// it already.
std::optional<ReachedFolder> reach(const QString &hostFolder)
{
    if (hostFolder.isEmpty() || !toWindows(hostFolder).isEmpty())
        return std::nullopt;
    DriveState &s = state();
    ReachedFolder mapped{cleanHostRoot(QDir(hostFolder).absolutePath()), QChar()};
    for (char16_t letter = u'D'; letter <= u'Z'; ++letter) {
        if (s.index[letter - u'A'] >= 0)
            continue;
        mapped.letter = QChar(letter);
        s.drives.append(Drive{mapped.letter, mapped.hostFolder, win::DRIVE_FIXED, QString()});
        sortByLetter(s.drives);
        indexDrives(s);
        break;
    }
    return mapped;
}

} // namespace

void reset()
{
    DriveState &s = state();
    s = DriveState{};
    const QByteArray env = qgetenv("PICTAVO_DRIVES");
    if (!env.isEmpty())
        s.drives = parse(QString::fromLocal8Bit(env));
    if (s.drives.isEmpty())
        s.drives = drivesFromIni(systemroot::hostRoot() + QStringLiteral("/drives.ini"));
    if (s.drives.isEmpty())
        s.drives = defaultDrives();
    indexDrives(s);
    // The current drive starts on C: when it is mapped, else on the first fixed drive.
    const auto fixed = std::find_if(s.drives.cbegin(), s.drives.cend(),
                                    [](const Drive &d) { return d.type == win::DRIVE_FIXED; });
    s.currentDrive = find(u'C')                 ? QChar(u'C')
                     : fixed != s.drives.cend() ? fixed->letter
                                                : s.drives.first().letter;
    s.systemRootDrive = reach(systemroot::hostRoot());
}

const QList<Drive> &all()
{
    return state().drives;
}

const Drive *find(QChar letter)
{
    const char16_t upper = letter.toUpper().unicode();
    if (upper < u'A' || upper > u'Z')
        return nullptr;
    const DriveState &s = state();
    const qint8 i = s.index[upper - u'A'];
    // Before the first reset the index is empty, and so is the map.
    return i < 0 || i >= s.drives.size() ? nullptr : &s.drives[i];
}

bool isReady(QChar letter)
{
    const Drive *drive = find(letter);
    return drive && isFolder(drive->hostRoot);
}

bool isFloppyPath(const QString &windowsPath)
{
    const QString root = windowsPath.left(3).toUpper();
    return root == QLatin1String("A:\\") || root == QLatin1String("B:\\");
}

QChar currentDrive()
{
    return state().currentDrive;
}

QString currentFolder(QChar letter)
{
    return state().currentFolder.value(letter.toUpper(), QStringLiteral("\\"));
}

void setCurrentDrive(QChar letter)
{
    state().currentDrive = letter.toUpper();
}

void setCurrentFolder(QChar letter, const QString &folderInDrive)
{
    QString folder = folderInDrive;
    if (!folder.startsWith(u'\\'))
        folder.prepend(u'\\');
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    state().currentFolder.insert(letter.toUpper(), folder);
}

void reachProgramFolder(const QString &hostFolder)
{
    state().programFolderDrive = reach(hostFolder);
}

std::optional<ReachedFolder> programFolderDrive()
{
    return state().programFolderDrive;
}

std::optional<ReachedFolder> systemRootDrive()
{
    return state().systemRootDrive;
}

void setSpaceProbe(SpaceProbe probe)
{
    state().spaceProbe = std::move(probe);
}

std::optional<DiskSpace> measureSpace(const QString &hostFolder)
{
    const SpaceProbe &probe = state().spaceProbe;
    return probe ? probe(hostFolder) : hostSpace(hostFolder);
}

} // namespace drives

QString fullWindowsPath(const QString &windowsPath)
{
    QString path = windowsPath;
    const qsizetype nul = path.indexOf(QChar(0));
    if (nul >= 0)
        path.truncate(nul);
    if (path.isEmpty())
        return {};
    path.replace(u'/', u'\\');
    // Network paths (\\server\share) lead to no drive of this machine.
    if (path.startsWith(u"\\\\"))
        return {};
    QChar letter;
    QString rest;
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter()) {
        letter = path.at(0).toUpper();
        rest = path.mid(2);
        if (!rest.startsWith(u'\\'))
            rest = drives::currentFolder(letter) + rest;
    } else {
        letter = drives::currentDrive();
        rest = path.startsWith(u'\\') ? path : drives::currentFolder(letter) + path;
    }
    if (!drives::find(letter))
        return {};
    const bool folderForm = rest.endsWith(u'\\') || rest.endsWith(u"\\.") || rest.endsWith(u"\\..");
    QStringList steps;
    for (const QString &step : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (step == u".")
            continue;
        if (step == u"..") {
            if (!steps.isEmpty())
                steps.removeLast();
            continue;
        }
        steps.append(step);
    }
    QString result = QString(letter) + QStringLiteral(":\\") + steps.join(u'\\');
    if (folderForm && !steps.isEmpty())
        result += u'\\';
    return result;
}

ResolvedPath resolvePath(const QString &windowsPath)
{
    ResolvedPath r;
    const QString full = fullWindowsPath(windowsPath);
    if (full.isEmpty()) {
        r.error = win::ERROR_PATH_NOT_FOUND;
        return r;
    }
    const Drive *drive = drives::find(full.at(0));
    r.drive = drive->letter;
    r.windowsPath = full;
    const QStringList steps = full.mid(3).split(u'\\', Qt::SkipEmptyParts);

    // Most paths reach the layer spelled as they are on disk (from a listing or a stored
    // setting): one look-up settles them.
    QString asGiven = drive->hostRoot;
    for (const QString &step : steps)
        asGiven = joinHost(asGiven, step);
    struct stat st;
    if (statHost(asGiven, st)) {
        r.hostPath = asGiven;
        r.exists = !hiddenFromDrive(asGiven, drive->hostRoot);
        return r;
    }
    struct stat folderStatus;
    if (!statHost(drive->hostRoot, folderStatus) || !S_ISDIR(folderStatus.st_mode)) {
        r.error = drive->type == win::DRIVE_FIXED || drive->type == win::DRIVE_RAMDISK
                      ? win::ERROR_PATH_NOT_FOUND
                      : win::ERROR_NOT_READY;
        r.hostPath = asGiven;
        return r;
    }

    QString host = drive->hostRoot;
    QStringList onDisk;
    onDisk.reserve(steps.size());
    bool existing = true;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        if (!existing) {
            host = joinHost(host, step);
            onDisk.append(step);
            continue;
        }
        const QString parent = host;
        const qsizetype nameStart = parent == u"/" ? 1 : parent.size() + 1;
        struct stat status;
        host = findStep(parent, folderStatus, step, existing, status);
        onDisk.append(host.mid(nameStart));
        if (existing) {
            folderStatus = status;
            continue;
        }
        if (i == steps.size() - 1 && hasProgramExtension(step)) {
            bool stemFound = false;
            const QString stem = findStep(parent, folderStatus, step.chopped(4), stemFound, status);
            if (stemFound && isHostProgram(stem)) {
                host = stem;
                onDisk.last() = stem.mid(nameStart) + step.right(4);
                existing = true;
                r.programRule = true;
            }
        }
        if (!existing)
            r.denied = closedFolder(parent);
    }
    r.hostPath = host;
    r.exists = existing && !hiddenFromDrive(host, drive->hostRoot);
    QString spelled = QString(drive->letter) + QStringLiteral(":\\") + onDisk.join(u'\\');
    if (full.endsWith(u'\\') && !onDisk.isEmpty())
        spelled += u'\\';
    r.windowsPath = spelled;
    return r;
}

win::DWORD missingError(const ResolvedPath &resolved)
{
    if (resolved.denied)
        return win::ERROR_ACCESS_DENIED;
    return isFolder(QFileInfo(resolved.hostPath).path()) ? win::ERROR_FILE_NOT_FOUND
                                                         : win::ERROR_PATH_NOT_FOUND;
}

QString toHost(const QString &windowsPath)
{
    return resolvePath(windowsPath).hostPath;
}

QString toWindows(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return {};
    const QString clean = cleanHostRoot(QDir(hostPath).absolutePath());
    const Drive *best = nullptr;
    for (const Drive &d : drives::all()) {
        const bool under =
            d.hostRoot == u"/" || clean == d.hostRoot || clean.startsWith(d.hostRoot + u'/');
        if (under && (!best || d.hostRoot.size() > best->hostRoot.size()))
            best = &d;
    }
    if (!best)
        return {};
    QString rest = best->hostRoot == u"/" ? clean.mid(1) : clean.mid(best->hostRoot.size() + 1);
    rest.replace(u'/', u'\\');
    return QString(best->letter) + QStringLiteral(":\\") + rest;
}

bool isProgramFile(const QString &windowsPath)
{
    const ResolvedPath r = resolvePath(windowsPath);
    if (r.error != win::ERROR_SUCCESS || !r.exists)
        return false;
    struct stat st;
    if (!statHost(r.hostPath, st) || !S_ISREG(st.st_mode))
        return false;
    return r.programRule || hasProgramExtension(r.windowsPath) || isHostProgram(r.hostPath);
}

bool isPseudoFileSystemPath(const QString &hostPath)
{
    const Drive *best = nullptr;
    for (const Drive &d : drives::all()) {
        if (isUnder(hostPath, d.hostRoot) || d.hostRoot == u"/") {
            if (!best || d.hostRoot.size() > best->hostRoot.size())
                best = &d;
        }
    }
    if (!best) {
        for (const QStringView root : pseudoRoots) {
            if (isUnder(hostPath, root))
                return true;
        }
        return false;
    }
    return hiddenFromDrive(hostPath, best->hostRoot);
}

} // namespace platform

namespace win {

DWORD GetLogicalDrives()
{
    DWORD mask = 0;
    for (const platform::Drive &d : platform::drives::all())
        mask |= DWORD(1) << (d.letter.unicode() - u'A');
    return mask;
}

DWORD GetLogicalDriveStrings(QString &buffer)
{
    buffer.clear();
    for (const platform::Drive &d : platform::drives::all()) {
        buffer += d.letter;
        buffer += QStringLiteral(":\\");
        buffer += QChar(0);
    }
    buffer += QChar(0);
    return DWORD(buffer.size() - 1);
}

UINT GetDriveType(const QString &rootPath)
{
    const auto letter = platform::rootLetter(rootPath);
    const platform::Drive *drive = letter ? platform::drives::find(*letter) : nullptr;
    return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformation(const QString &rootPath, QString &volumeName, DWORD &serialNumber,
                          DWORD &maximumComponentLength, DWORD &fileSystemFlags,
                          QString &fileSystemName)
{
    DWORD error = ERROR_SUCCESS;
    const platform::Drive *drive = platform::readyDrive(rootPath, error);
    if (!drive) {
        SetLastError(error);
        return FALSE_;
    }
    struct stat st;
    struct statvfs vfs;
    const QByteArray root = platform::encoded(drive->hostRoot);
    if (::stat(root.constData(), &st) != 0 || ::statvfs(root.constData(), &vfs) != 0) {
        SetLastError(ERROR_NOT_READY);
        return FALSE_;
    }
    const QStorageInfo storage(drive->hostRoot);
    volumeName = platform::labelOf(*drive, storage);
    serialNumber = platform::volumeSerial(st.st_dev);
    maximumComponentLength = DWORD(vfs.f_namemax ? vfs.f_namemax : 255);
    fileSystemFlags = FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
    if ((vfs.f_flag & ST_RDONLY) || storage.isReadOnly())
        fileSystemFlags |= FILE_READ_ONLY_VOLUME;
    fileSystemName = platform::windowsFileSystemName(QString::fromLatin1(storage.fileSystemType()),
                                                     quint64(vfs.f_blocks) * vfs.f_frsize);
    return TRUE_;
}

BOOL GetDiskFreeSpace(const QString &rootPath, DWORD &sectorsPerCluster, DWORD &bytesPerSector,
                      DWORD &numberOfFreeClusters, DWORD &totalNumberOfClusters)
{
    DWORD error = ERROR_SUCCESS;
    const platform::Drive *drive = platform::readyDrive(rootPath, error);
    if (!drive) {
        SetLastError(error);
        return FALSE_;
    }
    const auto space = platform::drives::measureSpace(drive->hostRoot);
    if (!space) {
        SetLastError(ERROR_NOT_READY);
        return FALSE_;
    }
    constexpr DWORD sector = 512;
    // Clusters of the host's block size, a power of two between one and 128 sectors.
    DWORD sectors = 1;
    while (sectors < 128 && sectors * 2 * sector <= space->blockSize)
        sectors *= 2;
    const quint64 cluster = quint64(sectors) * sector;
    const quint64 cap = quint64(0x7FFFFFFF) / cluster;
    sectorsPerCluster = sectors;
    bytesPerSector = sector;
    numberOfFreeClusters = DWORD(qMin(space->availableToCaller / cluster, cap));
    totalNumberOfClusters = DWORD(qMin(space->total / cluster, cap));
    return TRUE_;
}

BOOL GetDiskFreeSpaceEx(const QString &directoryName, quint64 &freeBytesAvailableToCaller,
                        quint64 &totalNumberOfBytes, quint64 &totalNumberOfFreeBytes)
{
    QString folder = directoryName;
    if (folder.isEmpty()) {
        const QChar letter = platform::drives::currentDrive();
        folder = QString(letter) + u':' + platform::drives::currentFolder(letter);
    }
    const platform::ResolvedPath r = platform::resolvePath(folder);
    if (r.error != ERROR_SUCCESS) {
        SetLastError(r.error);
        return FALSE_;
    }
    if (!r.exists) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE_;
    }
    if (!platform::isFolder(r.hostPath)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE_;
    }
    const auto space = platform::drives::measureSpace(r.hostPath);
    if (!space) {
        SetLastError(ERROR_NOT_READY);
        return FALSE_;
    }
    freeBytesAvailableToCaller = space->availableToCaller;
    totalNumberOfBytes = space->total;
    totalNumberOfFreeBytes = space->free;
    return TRUE_;
}

namespace {

DWORD spelledPath(const QString &path, QString &result)
{
    const platform::ResolvedPath r = platform::resolvePath(path);
    if (r.error != ERROR_SUCCESS) {
        SetLastError(r.error);
        return 0;
    }
    if (!r.exists) {
        SetLastError(platform::missingError(r));
        return 0;
    }
    result = r.windowsPath;
    return DWORD(result.size());
}

} // namespace

DWORD GetShortPathName(const QString &longPath, QString &shortPath)
{
    return spelledPath(longPath, shortPath);
}

DWORD GetLongPathName(const QString &shortPath, QString &longPath)
{
    return spelledPath(shortPath, longPath);
}

BOOL SetCurrentDirectory(const QString &pathName)
{
    const platform::ResolvedPath r = platform::resolvePath(pathName);
    if (r.error != ERROR_SUCCESS) {
        SetLastError(r.error);
        return FALSE_;
    }
    if (!r.exists) {
        SetLastError(platform::missingError(r));
        return FALSE_;
    }
    if (!platform::isFolder(r.hostPath)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE_;
    }
    platform::drives::setCurrentDrive(r.drive);
    platform::drives::setCurrentFolder(r.drive, r.windowsPath.mid(2));
    return TRUE_;
}

DWORD GetCurrentDirectory(QString &buffer)
{
    const QChar letter = platform::drives::currentDrive();
    buffer = QString(letter) + u':' + platform::drives::currentFolder(letter);
    if (buffer.size() > 3)
        buffer.chop(1);
    return DWORD(buffer.size());
}

} // namespace win
