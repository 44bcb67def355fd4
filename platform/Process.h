#pragma once

// The running program (command line, App.Path, version) and starting other programs.

#include "WinTypes.h"

#include <QString>

namespace platform::process {

// Puts the module's state back to its start values. `programPath` is the host path of the
// running executable; empty means the application's own.
void reset(const QString &programPath);

} // namespace platform::process
