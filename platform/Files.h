#pragma once

// Files and folders: FindFirstFile and its kin, attributes, file times, and the runtime's file
// statements (Dir, GetAttr, SetAttr, FileCopy, Name, Kill, MkDir, RmDir, FileLen, ChDrive, ChDir, CurDir).

#include "WinTypes.h"

#include <QString>

namespace platform::files {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::files
