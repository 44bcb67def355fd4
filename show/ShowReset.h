#pragma once

// The one reset of the show library and every layer below it.

#include <QString>

namespace show {

// Puts the loaded show, its options, the movie preview and the show toolbar's description
// editor back to their start values, after the shared routines' reset
// (common::resetProgram(programPath)). Tests reach it through their fixture.
void resetProgram(const QString &programPath = QString());

} // namespace show
