#pragma once

// The one reset of the shared routines and every layer below them.

#include <QString>

namespace common {

// Puts the program-wide state of the shared routines back to its start values, after the kit's
// and the stand-in layer's (forms::resetProgram(programPath)): AppPath first, since the
// routines' start values are read from it. Tests reach it through their fixture.
void resetProgram(const QString &programPath = QString());

} // namespace common
