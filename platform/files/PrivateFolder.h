#pragma once

// A working folder of the program's own inside another folder, made the way mkdtemp makes one:
// a name nobody else holds (a prefix and six random characters), created in one step with
// access for this user only. No other program can have put a file there beforehand or claim the
// name meanwhile, so whatever the folder holds was put there by its maker, who may remove it
// without touching anything of anyone else's.

#include "WinTypes.h"

#include <QString>

namespace platform::files {

// Makes the folder inside `windowsParent` (a Windows folder, with or without its trailing
// backslash) and gives its Windows path with a trailing backslash. Empty when it cannot be made,
// with the Windows error in `error`: ERROR_PATH_NOT_FOUND for a parent that is not there (or lies
// on no drive), ERROR_NOT_READY for a drive without a disk, ERROR_ACCESS_DENIED, ERROR_DISK_FULL,
// ERROR_WRITE_PROTECT.
QString makePrivateFolder(const QString &windowsParent, const QString &prefix,
                          win::DWORD *error = nullptr);

} // namespace platform::files
