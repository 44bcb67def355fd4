/*
 * Derives a \\server\share name for a host folder and answers drive queries with it.
 * WNetGetConnection() finds the drive, describes the mount under its folder and passes both to
 * remoteName(). That tries a desktop share step in the path, then the mount's source, then the
 * machine's own name; an empty string from one helper hands over to the next.
 */
#include "Network.h"

#include "Drives.h"

#include <QStorageInfo>
#include <QStringList>
#include <QSysInfo>

namespace platform::network {

namespace {

// The steps of a slash path joined by backslashes: "a/b//c/" gives "a\b\c".
QString backslashed(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts).join(u'\\');
}

QString joined(const QString &root, const QString &below)
{
    // When nothing lies below, the root stays without a trailing backslash.
    const QString steps = backslashed(below);
    return steps.isEmpty() ? root : root + u'\\' + steps;
}

// \\server\share for the source of a network mount; empty when the source names no server.
QString shareOf(const Mount &mount)
{
    const QString type = mount.fileSystemType.toLower();
    const QString &source = mount.device;
    // The leading slashes alone decide here, whatever the file system type: "//nas/photos" gives
    // \\nas\photos.
    if (source.startsWith(QStringLiteral("//"))) {
        const QString steps = backslashed(source.mid(2));
        return steps.isEmpty() ? QString() : QStringLiteral("\\\\") + steps;
    }
    // A colon separates server from path only for these types; in another source it could be part
    // of a plain name.
    const bool serverColonPath =
        type.startsWith(QStringLiteral("nfs")) || type == u"fuse.sshfs" || type == u"sshfs";
    const qsizetype colon = source.indexOf(u':');
    if (!serverColonPath || colon <= 0)
        return {};
    QString server = source.left(colon);
    // Without an "@", lastIndexOf() gives -1 and mid(0) keeps the whole name. "user@nas:/srv/x"
    // ends as \\nas\srv\x.
    server = server.mid(server.lastIndexOf(u'@') + 1); // user@server
    if (server.isEmpty())
        return {};
    return joined(QStringLiteral("\\\\") + server, source.mid(colon + 1));
}

// The share of a folder that the desktop mounted for the user: a step of the form
// "smb-share:server=nas,share=photos" names it, and the steps after it lie on the share.
QString desktopShareOf(const QString &hostFolder)
{
    const QStringList steps = hostFolder.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!steps[i].startsWith(QStringLiteral("smb-share:")))
            continue;
        QString server;
        QString share;
        // Skips the 10 characters of "smb-share:". Fields with other keys are ignored, and their
        // order does not matter.
        for (const QString &field : steps[i].mid(10).split(u',')) {
            const qsizetype equals = field.indexOf(u'=');
            const QString key = field.left(equals);
            if (key == u"server")
                server = field.mid(equals + 1);
            else if (key == u"share")
                share = field.mid(equals + 1);
        }
        if (server.isEmpty() || share.isEmpty())
            return {};
        // For ".../smb-share:server=nas,share=photos/2020/a" the steps after the share are 2020
        // and a, giving \\nas\photos\2020\a.
        return joined(QStringLiteral("\\\\") + server + u'\\' + share, steps.mid(i + 1).join(u'/'));
    }
    return {};
}

bool lies(const QString &hostFolder, const QString &mountPoint)
{
    if (mountPoint.isEmpty())
        return false;
    // The root needs its own test, because adding a slash to it would make "//", which ordinary
    // absolute paths do not start with.
    if (mountPoint == u"/")
        return hostFolder.startsWith(u'/');
    // The added slash keeps /mnt/nas2 from counting as a folder on /mnt/nas.
    return hostFolder == mountPoint || hostFolder.startsWith(mountPoint + u'/');
}

} // namespace

QString remoteName(const QString &hostFolder, const Mount &mount, const QString &machineName)
{
    const QString desktopShare = desktopShareOf(hostFolder);
    if (!desktopShare.isEmpty())
        return desktopShare;
    if (lies(hostFolder, mount.mountPoint)) {
        const QString share = shareOf(mount);
        if (!share.isEmpty()) {
            // The rest keeps its leading slash, which joined() drops: /mnt/nas/2020 on a mount of
            // //nas/photos at /mnt/nas gives \\nas\photos\2020.
            const QString below =
                mount.mountPoint == u"/" ? hostFolder : hostFolder.mid(mount.mountPoint.size());
            return joined(share, below);
        }
    }
    // Folders on local disks arrive here too, as shareOf() finds no server in their source.
    const QString machine = machineName.isEmpty() ? QStringLiteral("localhost") : machineName;
    return joined(QStringLiteral("\\\\") + machine, hostFolder);
}

} // namespace platform::network

namespace win {

DWORD WNetGetConnection(const QString &localName, QString &remoteName)
{
    // The size is tested before at() reads a character, so short or empty text is refused without
    // an index out of range.
    const bool driveForm =
        (localName.size() == 2 || (localName.size() == 3 && localName.at(2) == u'\\')) &&
        localName.at(0).isLetter() && localName.at(1) == u':';
    const platform::Drive *drive =
        driveForm ? platform::drives::find(localName.at(0).toUpper()) : nullptr;
    // This return and the next leave the caller's remoteName untouched.
    if (!drive)
        return ERROR_BAD_DEVICE;
    if (drive->type != DRIVE_REMOTE)
        return ERROR_NOT_CONNECTED;
    const bool ready = platform::drives::isReady(drive->letter);
    platform::network::Mount mount;
    // If the folder is missing, the mount stays empty, so remoteName() skips the mount test and
    // works from the path and machine name alone.
    if (ready) {
        const QStorageInfo storage(drive->hostRoot);
        if (storage.isValid()) {
            mount.mountPoint = storage.rootPath();
            mount.device = QString::fromLocal8Bit(storage.device());
            mount.fileSystemType = QString::fromLatin1(storage.fileSystemType());
        }
    }
    remoteName = platform::network::remoteName(drive->hostRoot, mount, QSysInfo::machineHostName());
    return ready ? ERROR_SUCCESS : ERROR_CONNECTION_UNAVAIL;
}

} // namespace win
