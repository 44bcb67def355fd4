#pragma once

// The one reset of the launcher: every program-wide value of every layer it is built on.

#include <QString>

namespace Traydock {

// Puts the launcher's modules back to their start values, after the shared routines' reset
// (which puts back everything below them). Tests reach it through their fixture.
void resetProgram(const QString &programPath = QString());

} // namespace Traydock
