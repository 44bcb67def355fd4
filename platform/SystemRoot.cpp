#include "SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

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

void ensureFile(const QString &path, const QByteArray &contents)
{
    if (QFile::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}

} // namespace

void reset()
{
    RootState &s = state();
    const QByteArray env = qgetenv("PICTAVO_SYSTEM_ROOT");
    s.sandboxed = !env.isEmpty();
    s.root = s.sandboxed
                 ? QDir::cleanPath(QString::fromLocal8Bit(env))
                 : QDir::cleanPath(QStandardPaths::writableLocation(
                                       QStandardPaths::GenericDataLocation) +
                                   QStringLiteral("/pictavo/system"));
    QDir().mkpath(systemHost());
    QDir().mkpath(registryHost());
    // The temporary folder holds fixed names (~undo.tmp, ~temp.bmp): nobody else may reach it.
    QDir().mkpath(tempHost());
    QFile::setPermissions(tempHost(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ensureFile(windowsHost() + QStringLiteral("/SYSTEM.INI"), "[boot]\r\n");
    ensureFile(windowsHost() + QStringLiteral("/WIN.INI"), "[Desktop]\r\n");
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

} // namespace platform::systemroot
