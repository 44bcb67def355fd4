#pragma once

// Shell services: opening documents (ShellExecute), deleting to the recycle bin
// (SHFileOperation) and the recently used documents list.

#include "WinTypes.h"

#include <QString>

namespace platform::shell {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::shell
