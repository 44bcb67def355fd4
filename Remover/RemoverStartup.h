#pragma once

// The uninstaller's start-up, and the one reset of the program for its tests.

#include <QString>

namespace RemoverStartup {

enum class Outcome {
    Running, // the main window is shown
    Ended,   // refused: another copy runs, or the program was started from a system folder
};

Outcome Main();

// Puts the program-wide state of the uninstaller and of every layer below it back to its start
// values; `programPath` is the host path of the running executable (empty: the real one).
void resetProgram(const QString &programPath = QString());

} // namespace RemoverStartup
