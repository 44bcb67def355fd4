#pragma once

// Windows found by caption across the user's processes, and single-instance programs.

#include "WinTypes.h"

#include <QString>

namespace platform::windowfinder {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::windowfinder
