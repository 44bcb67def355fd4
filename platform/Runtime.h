#pragma once

// The runtime's conversions: Val, CInt, CLng, IsNumeric, Format, date and time texts,
// Left/Mid/Right/InStr with 1-based positions, Rnd/Randomize, and the Input # / Write # field
// reader and writer.

#include "WinTypes.h"

#include <QString>

namespace platform::runtime {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::runtime
