#include "SystemRoot.h"
#include "RuntimeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform::systemroot {

namespace {

struct RootState
{
    QString root;
    bool sandboxed = false;
};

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

} // namespace platform::systemroot
