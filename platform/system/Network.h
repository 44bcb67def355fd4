#pragma once

// The network side of the drive map: the remote name behind a network drive, which the drive
// lists show in brackets ("x: [\\server\share]").
//
// A drive mapped with the type remote is a network drive. Its remote name comes from the host
// mount that holds its folder: an SMB share (//server/share), an NFS export (server:/path), an
// SSH file system (user@server:/path) or a share that the desktop mounted under its gvfs folder
// (smb-share:server=...,share=...), each written as \\server\share followed by the steps of the
// drive's folder below the mount point. A folder on no such mount (a local folder mapped as a
// network drive, or a share that is not mounted now) is named after this machine and the
// folder itself: \\machine\srv\photos for /srv/photos.

#include "WinTypes.h"

#include <QString>

namespace win {

// The remote name of a drive ("X:" or "X:\"). ERROR_SUCCESS for a network drive whose folder is
// there; ERROR_CONNECTION_UNAVAIL, with the remote name filled all the same, for one whose
// folder is missing (a remembered connection that is not connected now); ERROR_NOT_CONNECTED
// for a local drive; ERROR_BAD_DEVICE for a text that names no mapped drive. Like the Windows
// call, it gives its result as the return value and leaves the last error alone.
DWORD WNetGetConnection(const QString &localName, QString &remoteName);

} // namespace win

namespace platform::network {

// A host mount as the system lists it.
struct Mount
{
    QString mountPoint;     // host folder, no trailing slash (except "/")
    QString device;         // the mount's source: "//nas/photos", "nas:/export", "/dev/sda1"
    QString fileSystemType; // "cifs", "nfs4", "fuse.sshfs", "ext4"
};

// The remote name of a host folder that lies on `mount` (or, with an empty mount point, on no
// network mount), for a machine called `machineName`.
QString remoteName(const QString &hostFolder, const Mount &mount, const QString &machineName);

} // namespace platform::network
