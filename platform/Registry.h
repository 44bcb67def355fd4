#pragma once

// The registry: keys and values under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, kept as
// REGEDIT4 files in the system root, and the program settings area (GetSetting/SaveSetting).

#include "WinTypes.h"

#include <QString>

namespace platform::registry {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::registry
