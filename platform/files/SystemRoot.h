#pragma once

// The emulated machine state lives in one host folder, the system root: the Windows folder
// (WINDOWS\ with SYSTEM.INI, WIN.INI and SYSTEM\), the private temporary folder, the registry
// files and, when sandboxed, the special folders. PICTAVO_SYSTEM_ROOT points it elsewhere
// and then puts every special folder under it too.

#include "WinTypes.h"

#include <QString>

namespace platform::systemroot {

// Reads PICTAVO_SYSTEM_ROOT (default $XDG_DATA_HOME/pictavo/system) and creates the Windows
// folder, its SYSTEM folder, SYSTEM.INI, WIN.INI and the temporary folder (mode 0700) when
// they are missing.
void reset();

// Host paths, without a trailing slash.
QString hostRoot();
QString windowsHost();  // <root>/WINDOWS
QString systemHost();   // <root>/WINDOWS/SYSTEM
QString tempHost();     // <root>/TEMP, private to the user
QString registryHost(); // <root>/registry, one REGEDIT4 file per root key

// True when PICTAVO_SYSTEM_ROOT was given: the special folders then live under the root.
bool sandboxed();

// Makes sure the temporary folder exists and is private: a real folder (not a link), owned by
// this user, with no access for anyone else. A folder that is missing is created with mode
// 0700 and one of ours with wider access is narrowed. False when the folder cannot be made
// private (someone else's folder, a link, a file in its place): fixed temporary names in it
// could then be taken over, so callers must not use it.
bool ensurePrivateTemp();

// The temporary folder of this running copy of a program (host path, no trailing slash). The
// programs keep fixed names there (Untitled.BMP, ~undo.tmp, ~temp.BMP), so two copies running
// at once must not share it: the first copy uses the private temporary folder itself, so that
// its files are found again after a restart, and each further copy a numbered folder inside it
// ("copy-2", ...). A copy holds its place by a lock on a file in the temporary folder for as long
// as it runs; a copy that ends (or crashes) frees it. reset() lets go of the place. Empty when
// no place can be had (the temporary folder is not private, or every place is taken).
QString copyTempHost();

// The lock file that holds place `copy` (1 for the first copy); for tests that stand in for
// another running copy.
QString copyLockHost(int copy);

} // namespace platform::systemroot
