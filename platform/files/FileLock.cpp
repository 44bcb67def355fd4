#include "FileLock.h"

#include "SystemRoot.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace platform::files {

namespace {

std::atomic<int> &defaultTimeout()
{
    static std::atomic<int> milliseconds{FileWriteLock::DefaultTimeoutMs};
    return milliseconds;
}

QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo info(runtime);
        if (info.isDir() && info.isWritable())
            return runtime + QStringLiteral("/pictavo/locks");
    }
    return systemroot::tempHost() + QStringLiteral("/locks");
}

// The folder, made private to the user when it is new; empty when it cannot be made.
QString readyLockFolder()
{
    const QString folder = lockFolder();
    if (QFileInfo(folder).isDir())
        return folder;
    if (!QDir().mkpath(folder))
        return {};
    const auto privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(folder, privateMode);
    const QString parent = QFileInfo(folder).path();
    if (QFileInfo(parent).fileName() == u"pictavo")
        QFile::setPermissions(parent, privateMode);
    return folder;
}

// The file's real path: through symbolic links (a rewrite goes to the file a link names), and
// without regard to case, since the programs find names without it and two spellings of one
// file must share its lock (two files that differ only in case merely share one).
QString lockKey(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    QString real = info.canonicalFilePath();
    if (real.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        real = (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    }
    return real.toLower();
}

void pause(long nanoseconds)
{
    const timespec wait{0, nanoseconds};
    ::nanosleep(&wait, nullptr);
}

} // namespace

QString writeLockPath(const QString &hostPath)
{
    const QByteArray hash =
        QCryptographicHash::hash(lockKey(hostPath).toUtf8(), QCryptographicHash::Sha1).toHex();
    return lockFolder() + u'/' + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

void setWriteLockTimeout(int milliseconds)
{
    defaultTimeout() = milliseconds;
}

void resetWriteLocks()
{
    defaultTimeout() = FileWriteLock::DefaultTimeoutMs;
}

FileWriteLock::FileWriteLock(const QString &hostPath, int timeoutMs)
{
    if (timeoutMs < 0)
        timeoutMs = defaultTimeout();
    if (readyLockFolder().isEmpty())
        return;
    const QByteArray name = QFile::encodeName(writeLockPath(hostPath));
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    // Writers hold the lock for the few milliseconds of one rewrite: a short wait that grows
    // finds it free soon after it is let go, without spinning.
    const QDeadlineTimer deadline(timeoutMs);
    long wait = 200'000;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system that has no locks: the write goes ahead as it would without one.
            ::close(fd);
            return;
        }
        if (deadline.hasExpired())
            break;
        pause(std::min<long>(wait, deadline.remainingTimeNSecs()));
        wait = std::min<long>(wait * 2, 10'000'000);
    }
    ::close(fd);
    m_busy = true;
}

FileWriteLock::~FileWriteLock()
{
    // Closing the descriptor lets go of the lock. The lock file stays: removing it would let a
    // writer that opened it a moment earlier lock a file no longer in the folder.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform::files
