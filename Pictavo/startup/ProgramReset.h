#pragma once

// The one reset of the main program: every program-wide value of every layer it is built on.

#include <QString>

namespace Pictavo {

// Puts the main program's modules back to their start values, after the show library's reset
// (show::resetProgram(programPath)), which puts back everything below it. `programPath` is the
// host path of the program; empty means the running executable. Tests reach it through their
// fixture; a module with program-wide state adds its reset here and nowhere else.
void resetProgram(const QString &programPath = QString());

} // namespace Pictavo
