#include "SystemRoot.h"
#include "RuntimeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::systemroot {

namespace {

struct RootState
{
    QString root;
    bool sandboxed = false;
    // The place of this copy among the copies running at once (0: none held yet) and the
    // descriptor of its lock file.
    int copy = 0;
    int copyLock = -1;
};

// The copies that can run at once, each with a temporary folder of its own.
constexpr int maxCopies = 64;

void releaseCopy(RootState &s)
{
    if (s.copyLock >= 0)
        ::close(s.copyLock);
    s.copyLock = -1;
    s.copy = 0;
}

RootState &state()
{
    static RootState s;
    return s;
}

// Creates a start file unless the folder already holds it in any letter case: a Windows
// folder copied from a real machine often has system.ini in lower case, and a second,
// empty SYSTEM.INI beside it would hide it.
void ensureFile(const QString &folder, const QString &name, const QByteArray &contents)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    QFile file(folder + u'/' + name);
    if (file.open(QIODevice::NewOnly))
        file.write(contents);
}

constexpr QFileDevice::Permissions privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ExeUser;

constexpr QFileDevice::Permissions othersMode = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

void reset()
{
    RootState &s = state();
    releaseCopy(s);
    const QByteArray env = qgetenv("PICTAVO_SYSTEM_ROOT");
    s.sandboxed = !env.isEmpty();
    s.root = s.sandboxed ? QDir::cleanPath(QString::fromLocal8Bit(env))
                         : QDir::cleanPath(QStandardPaths::writableLocation(
                                               QStandardPaths::GenericDataLocation) +
                                           QStringLiteral("/pictavo/system"));
    QDir().mkpath(systemHost());
    QDir().mkpath(registryHost());
    // The temporary folder holds fixed names (~undo.tmp, ~temp.bmp): nobody else may reach it.
    ensurePrivateTemp();
    ensureFile(windowsHost(), QStringLiteral("SYSTEM.INI"), QByteArray("[boot]") + rt::crLf);
    ensureFile(windowsHost(), QStringLiteral("WIN.INI"), QByteArray("[Desktop]") + rt::crLf);
}

QString hostRoot()
{
    return state().root;
}

QString windowsHost()
{
    return state().root + QStringLiteral("/WINDOWS");
}

QString systemHost()
{
    return windowsHost() + QStringLiteral("/SYSTEM");
}

QString tempHost()
{
    return state().root + QStringLiteral("/TEMP");
}

QString registryHost()
{
    return state().root + QStringLiteral("/registry");
}

bool sandboxed()
{
    return state().sandboxed;
}

bool ensurePrivateTemp()
{
    const QString path = tempHost();
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkpath(path))
            return false;
        info.refresh();
    }
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return false;
    if (info.permissions().testAnyFlags(othersMode)) {
        if (!QFile::setPermissions(path, privateMode))
            return false;
        info.refresh();
        if (info.permissions().testAnyFlags(othersMode))
            return false;
    }
    return true;
}

QString copyLockHost(int copy)
{
    return tempHost() + QStringLiteral("/.copy-%1.lock").arg(copy);
}

QString copyTempHost()
{
    RootState &s = state();
    if (!ensurePrivateTemp())
        return {};
    // A lock file removed with the folder under a running copy no longer keeps others out: the
    // place is taken afresh.
    if (s.copy != 0) {
        struct stat held {};
        struct stat named {};
        if (::fstat(s.copyLock, &held) != 0 ||
            ::stat(QFile::encodeName(copyLockHost(s.copy)).constData(), &named) != 0 ||
            held.st_ino != named.st_ino || held.st_dev != named.st_dev)
            releaseCopy(s);
    }
    if (s.copy == 0) {
        for (int copy = 1; copy <= maxCopies; ++copy) {
            const int fd = ::open(QFile::encodeName(copyLockHost(copy)).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0)
                continue;
            // The lock goes with the descriptor: it ends with the process however it ends.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                s.copy = copy;
                s.copyLock = fd;
                break;
            }
            ::close(fd);
        }
        if (s.copy == 0)
            return {};
    }
    if (s.copy == 1)
        return tempHost();
    const QString folder = tempHost() + QStringLiteral("/copy-%1").arg(s.copy);
    QDir().mkdir(folder);
    QFile::setPermissions(folder, privateMode);
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return {};
    return folder;
}

} // namespace platform::systemroot
