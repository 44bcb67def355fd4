#pragma once

// The Windows, system and temporary folders and the shell's special folders.

#include "WinTypes.h"

#include <QString>

namespace platform::specialfolders {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::specialfolders
