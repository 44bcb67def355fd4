#pragma once

// The utility's start-up, and the one reset of the program for its tests.

#include <QString>

namespace UtilityStartup {

enum class Outcome {
    Running, // the main window is shown; the program runs until it is closed
    Ended,   // another copy runs already: this one ends at once
};

// Refuses a second copy, reads the settings and shows the main window. The command line is
// ignored: the utility takes none.
Outcome Main();

// Puts the program-wide state of the utility and of every layer below it back to its start
// values; `programPath` is the host path of the running executable (empty: the real one).
void resetProgram(const QString &programPath = QString());

} // namespace UtilityStartup
