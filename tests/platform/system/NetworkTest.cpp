/*
 * Checks how a host folder gets a Windows share name, first by giving remoteName invented mounts
 * and then by asking WNetGetConnection about mapped drives. The second way depends on mapDrives,
 * which sets the environment variable before it initialises the sandbox again.
 */
#include "Sandbox.h"

#include "Drives.h"
#include "Network.h"

#include <QDir>
#include <QSysInfo>

using platform::network::Mount;
using platform::network::remoteName;

class NetworkTest : public Sandbox
{
protected:
    // Entries are separated by semicolons, each a letter, a host folder and a kind, as in
    // "C=/folder:fixed".
    void mapDrives(const QString &map)
    {
        qputenv("PICTAVO_DRIVES", map.toLocal8Bit());
        reinitialise();
    }
};

TEST_F(NetworkTest, NamesTheShareBehindEachKindOfMount)
{
    struct Case
    {
        const char *folder;
        Mount mount;
        const char *expected;
    };
    // The part of the folder below the mount point is added to the share: /mnt/nas/2001/May on
    // /mnt/nas leaves 2001\May, and the slash that ends "//nas/photos/" is not doubled. The sshfs
    // source loses its "me@", and for gvfs the server and share come from the folder's own name,
    // as the mount source names neither.
    const Case cases[] = {
        {"/mnt/nas", {"/mnt/nas", "//nas/photos", "cifs"}, R"(\\nas\photos)"},
        {"/mnt/nas/2001/May", {"/mnt/nas", "//nas/photos/", "smb3"}, R"(\\nas\photos\2001\May)"},
        {"/srv/pics",
         {"/srv/pics", "fileserver:/export/pics", "nfs4"},
         R"(\\fileserver\export\pics)"},
        {"/home/me/remote/a", {"/home/me/remote", "me@box:/data", "fuse.sshfs"}, R"(\\box\data\a)"},
        {"/run/user/1000/gvfs/smb-share:server=nas,share=photos/2001",
         {"/run/user/1000/gvfs", "gvfsd-fuse", "fuse.gvfsd-fuse"},
         R"(\\nas\photos\2001)"},
        // A local disk, or a mount that is not the folder's: the machine and the folder.
        {"/srv/photos", {"/", "/dev/sda1", "ext4"}, R"(\\box1\srv\photos)"},
        {"/srv/photos", {"/mnt/nas", "//nas/photos", "cifs"}, R"(\\box1\srv\photos)"},
        {"/srv/photos", {}, R"(\\box1\srv\photos)"},
        // An NFS source without a server part names none.
        {"/mnt/odd", {"/mnt/odd", ":/export", "nfs"}, R"(\\box1\mnt\odd)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(remoteName(QString::fromUtf8(c.folder), c.mount, QStringLiteral("box1")),
                  QString::fromUtf8(c.expected))
            << c.folder;
    }
    // An empty machine name becomes localhost, and the root folder adds nothing after it.
    EXPECT_EQ(remoteName(QStringLiteral("/"), {}, QString()), QStringLiteral(R"(\\localhost)"));
}

TEST_F(NetworkTest, AnswersForEachKindOfDrive)
{
    QDir().mkpath(base() + QStringLiteral("/share"));
    // Only the share folder is created; "gone" is mapped but never made, which is what the check
    // of Y: needs.
    mapDrives(QStringLiteral("A=%1:removable;C=%2:fixed;X=%3/share:remote;Y=%3/gone:remote")
                  .arg(hostA(), hostC(), base()));
    QString name;
    EXPECT_EQ(win::WNetGetConnection(QStringLiteral("x:"), name), win::ERROR_SUCCESS);
    // The sandbox lies on a local disk: the share is named after the machine and the folder.
    const QString machine = QSysInfo::machineHostName().isEmpty() ? QStringLiteral("localhost")
                                                                  : QSysInfo::machineHostName();
    // mid(1) drops the leading slash, as the separator after the machine name is already there.
    const QString expected = QStringLiteral("\\\\") + machine + u'\\' +
                             (base() + QStringLiteral("/share")).mid(1).replace(u'/', u'\\');
    EXPECT_EQ(name, expected);
    EXPECT_EQ(win::WNetGetConnection(QStringLiteral("X:\\"), name), win::ERROR_SUCCESS);

    // A remembered connection whose folder is missing still has its name.
    name.clear();
    EXPECT_EQ(win::WNetGetConnection(QStringLiteral("Y:"), name), win::ERROR_CONNECTION_UNAVAIL);
    // The name was cleared before the call, so this ending shows that the call fills it in even
    // though it returns an error.
    EXPECT_TRUE(name.endsWith(QStringLiteral("\\gone")));

    EXPECT_EQ(win::WNetGetConnection(QStringLiteral("C:"), name), win::ERROR_NOT_CONNECTED);
    EXPECT_EQ(win::WNetGetConnection(QStringLiteral("A:"), name), win::ERROR_NOT_CONNECTED);
    // An unmapped letter, a letter without its colon and longer paths are no devices; just "X:"
    // and "X:\" were accepted above.
    for (const char *bad : {"Q:", "", "X", "X:\\Pictures", "\\\\nas\\photos"})
        EXPECT_EQ(win::WNetGetConnection(QString::fromUtf8(bad), name), win::ERROR_BAD_DEVICE)
            << bad;
}
