/*
 * Makes a uniquely named folder with mkdtemp inside a parent given as a Windows path. The parent
 * is resolved to its host path, the name pattern is built and filled in there, and the result is
 * turned back into a Windows path. Each failure leaves through one lambda, which stores the code
 * if the caller asked for it and returns an empty string.
 */
#include "PrivateFolder.h"

#include "Drives.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>

namespace platform::files {

namespace {

// Errors not listed, EACCES and EPERM among them, come out as access denied.
win::DWORD windowsError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return win::ERROR_PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
        return win::ERROR_DISK_FULL;
    case EROFS:
        return win::ERROR_WRITE_PROTECT;
    case ENAMETOOLONG:
        return win::ERROR_FILENAME_EXCED_RANGE;
    default:
        return win::ERROR_ACCESS_DENIED;
    }
}

} // namespace

QString makePrivateFolder(const QString &windowsParent, const QString &prefix, win::DWORD *error)
{
    const auto fail = [error](win::DWORD code) {
        if (error)
            *error = code;
        return QString();
    };
    const ResolvedPath parent = resolvePath(windowsParent);
    if (parent.error != win::ERROR_SUCCESS)
        return fail(parent.error);
    if (!parent.exists)
        return fail(win::ERROR_PATH_NOT_FOUND);
    QString host = parent.hostPath;
    if (!host.endsWith(u'/'))
        host += u'/';
    // The prefix is the program's own text; a separator in it would make the folder elsewhere.
    QString name = prefix;
    name.remove(u'/');
    name.remove(u'\\');
    // mkdtemp overwrites the six X in this buffer and returns a pointer into it, so the pattern
    // must be writable and outlive `made`. With host /tmp and prefix "ab" it starts as
    // /tmp/abXXXXXX.
    QByteArray pattern = QFile::encodeName(host + name + QStringLiteral("XXXXXX"));
    const char *made = ::mkdtemp(pattern.data());
    if (!made)
        return fail(windowsError(errno));
    const QString windows = toWindows(QFile::decodeName(made));
    if (windows.isEmpty())
        return fail(win::ERROR_PATH_NOT_FOUND);
    if (error)
        *error = win::ERROR_SUCCESS;
    return windows.endsWith(u'\\') ? windows : windows + u'\\';
}

} // namespace platform::files
