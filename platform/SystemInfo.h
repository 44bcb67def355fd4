#pragma once

// System settings (wallpaper, screen saver) and machine facts (Windows version, colour depth,
// metrics, memory).

#include "WinTypes.h"

#include <QString>

namespace platform::machine {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::machine
