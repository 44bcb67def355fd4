/*
 * Makes windows findable by caption across processes through small locked files in one folder, and
 * detects a second running copy of a program through lock files in the same folder. An entry
 * counts as live while its owner's descriptor holds an exclusive flock, so owners keep theirs open
 * and searchers test the lock before reading. Only reset() assigns the folder, so it has to run
 * first: until then readyFolder() returns empty, registrations fail, folder searches return 0 and
 * claims return true.
 */
#include "WindowFinder.h"

#include "SystemRoot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QWindow>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::windowfinder {

namespace {

struct FinderState
{
    QString folder;
    bool folderReady = false;
    QHash<QString, int> instanceLocks; // lower-cased program name -> open, locked file
    // Counts up for each entry this process tries to create. reset() does not put it back, so
    // names of entries still open are not reused.
    quint32 serial = 0;
};

FinderState &state()
{
    static FinderState s;
    return s;
}

QString folderFromEnvironment()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo info(runtime);
        if (info.isDir() && info.isWritable())
            return runtime + QStringLiteral("/pictavo/windows");
    }
    return systemroot::tempHost() + QStringLiteral("/windows");
}

// The folder, created private to the user on first use; empty when it cannot be made.
QString readyFolder()
{
    FinderState &s = state();
    if (s.folderReady)
        return s.folder;
    if (!QDir().mkpath(s.folder))
        return {};
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(s.folder, privateMode);
    const QString parent = QFileInfo(s.folder).path();
    if (QFileInfo(parent).fileName() == u"pictavo")
        QFile::setPermissions(parent, privateMode);
    s.folderReady = true;
    return s.folder;
}

// Gives 40 hex digits whatever the caption holds, so slashes, wildcards and length cannot disturb
// file names or search patterns, and no dot can shift the parts that handleOfEntry() splits.
QString captionHash(const QString &caption)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QByteArray encodedPath(const QString &path)
{
    return QFile::encodeName(path);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

// Creates a locked entry for the caption. The file is written and locked under a temporary
// name and only then renamed into place, so a searcher never meets an entry without its lock
// (which it would take for the leftover of a dead process and remove).
int createEntry(const QString &caption, QString &path)
{
    const QString folder = readyFolder();
    if (folder.isEmpty())
        return -1;
    FinderState &s = state();
    const QString tag =
        QStringLiteral("%1.%2").arg(QCoreApplication::applicationPid()).arg(++s.serial);
    const QString pending = folder + QStringLiteral("/.pending.") + tag;
    const QByteArray pendingName = encodedPath(pending);
    // O_CLOEXEC matters to the lock: a started program that inherited the descriptor would keep
    // the flock alive after this process ends.
    const int fd = ::open(pendingName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    const QString final =
        folder + u'/' + captionHash(caption) + u'.' + tag + QStringLiteral(".win");
    // The flock belongs to the open file, not to its name, so it survives the rename. Each step
    // runs only when the one before it succeeded, and on failure the caller's path stays
    // untouched.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, caption.toUtf8()) ||
        ::rename(pendingName.constData(), encodedPath(final).constData()) != 0) {
        ::unlink(pendingName.constData());
        ::close(fd);
        return -1;
    }
    path = final;
    return fd;
}

void removeEntry(int fd, const QString &path)
{
    // Unlinked while still locked: a searcher must never find it unlocked and in place.
    ::unlink(encodedPath(path).constData());
    ::close(fd);
}

// A stable, non-zero identity for an entry "<hash>.<pid>.<serial>.win".
win::HWND handleOfEntry(const QString &fileName)
{
    const QStringList parts = fileName.split(u'.');
    const qint64 pid = parts.value(1).toLongLong();
    const qint64 serial = parts.value(2).toLongLong();
    // Process 1000 with serial 3 gives 1000 << 20 = 1048576000, then 1048576003 after the XOR,
    // which the 31-bit mask leaves unchanged. A result of 0 would mean "not found" to callers, so
    // it becomes 1.
    const win::HWND handle = win::HWND((pid << 20) ^ serial) & 0x7fffffff;
    return handle != 0 ? handle : 1;
}

// Searches the registered entries; a null caption matches any live entry.
win::HWND findRegistered(const QString &caption)
{
    const QString folder = readyFolder();
    if (folder.isEmpty())
        return 0;
    // Only names ending in .win match, which passes over the .pending files and the instance
    // locks.
    const QString pattern =
        (caption.isNull() ? QStringLiteral("*") : captionHash(caption)) + QStringLiteral(".*.win");
    const QStringList names = QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = folder + u'/' + name;
        const QByteArray encoded = encodedPath(path);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // flock treats two separate opens of a file as rivals even inside one process, so this
        // process's own entries also read as held and count as live.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // Nobody holds it: the leftover of a program that ended without withdrawing it.
            ::unlink(encoded.constData());
            ::close(fd);
            continue;
        }
        const QString held = QString::fromUtf8(readAll(fd));
        ::close(fd);
        if (caption.isNull() || held == caption)
            return handleOfEntry(name);
    }
    return 0;
}

win::HWND findOwnWindow(const QString &caption)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        // isNull() keeps the wildcard apart from an empty caption, which equals a null one under
        // == but matches only untitled windows.
        if (caption.isNull() || window->title() == caption)
            return reinterpret_cast<win::HWND>(window);
    }
    return 0;
}

} // namespace

void reset()
{
    // Closing drops the flocks while the lock files remain. Live CaptionRegistration objects are
    // untouched: they keep their own descriptor and path, and later remove their entries from the
    // old folder.
    FinderState &s = state();
    for (const int fd : std::as_const(s.instanceLocks))
        ::close(fd);
    s.instanceLocks.clear();
    s.folder = folderFromEnvironment();
    s.folderReady = false;
}

QString registryFolder()
{
    return readyFolder();
}

CaptionRegistration::CaptionRegistration(const QString &caption) : m_caption(caption)
{
    m_fd = createEntry(caption, m_path);
}

CaptionRegistration::~CaptionRegistration()
{
    release();
}

CaptionRegistration::CaptionRegistration(CaptionRegistration &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)),
      m_caption(std::move(other.m_caption))
{}

CaptionRegistration &CaptionRegistration::operator=(CaptionRegistration &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_caption = std::move(other.m_caption);
    }
    return *this;
}

bool CaptionRegistration::setCaption(const QString &caption)
{
    if (isRegistered() && caption == m_caption)
        return true;
    QString path;
    const int fd = createEntry(caption, path);
    // A failed createEntry() still withdraws the old entry. The new caption is kept, and a
    // repeated call with it tries again because isRegistered() is then false.
    release();
    m_caption = caption;
    if (fd < 0)
        return false;
    m_fd = fd;
    m_path = path;
    return true;
}

void CaptionRegistration::release()
{
    if (m_fd >= 0)
        removeEntry(m_fd, m_path);
    m_fd = -1;
    m_path.clear();
}

CaptionRegistration registerCaption(const QString &caption)
{
    return CaptionRegistration(caption);
}

bool claimSingleInstance(const QString &programName)
{
    FinderState &s = state();
    const QString key = programName.toLower();
    // Needed for repeated claims: a second open of the file would collide with this process's own
    // flock and report another copy.
    if (s.instanceLocks.contains(key))
        return true;
    const QString folder = readyFolder();
    if (folder.isEmpty())
        return true;
    const QString path =
        folder + QStringLiteral("/instance.") + captionHash(key) + QStringLiteral(".lock");
    const int fd = ::open(encodedPath(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    // The file stays in place for good: removing a lock file lets two copies lock two files.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        s.instanceLocks.insert(key, fd);
        return true;
    }
    // Read before close(), which may change errno. Only a lock held elsewhere gives false; other
    // flock errors let the program start.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
}

} // namespace platform::windowfinder

namespace win {

HWND FindWindow(const QString &className, const QString &windowName)
{
    Q_UNUSED(className);
    // Own windows come first, since they can be found by title without being registered.
    if (const HWND own = platform::windowfinder::findOwnWindow(windowName))
        return own;
    return platform::windowfinder::findRegistered(windowName);
}

} // namespace win
