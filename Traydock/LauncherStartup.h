#pragma once

// The launcher's start-up (Main) and its start with the desktop session.
//
// Main reads the settings, refuses a second copy (the first one is left alone), and creates
// the main window: shown, or only as a tray icon when the command line is STARTUP and the tray
// option is on. The start with the session is an autostart entry of the desktop, mirrored in
// the machine's Run value "Pictavo Launcher" (RunKey below), where the suite's other programs
// look for it.

#include <QString>

#include <functional>

namespace LauncherStartup {

enum class Outcome {
    Running, // the main window is loaded; the program runs its event loop
    Ended,   // a second copy: the program ends
};

Outcome Main();

// Whether this copy may run: by default it claims the single-instance lock of the user's
// session (platform/system/WindowFinder.h). Tests stand in for another running copy with their own
// answer; an empty function puts the default back.
void setInstanceClaim(std::function<bool()> claim);

// The Run key and value.
inline const QString RunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString RunValue = QStringLiteral("Pictavo Launcher");

// The command the session runs: the launcher in the program folder with the word STARTUP.
QString runCommand();

// True when the Run value is a non-empty string and the desktop's autostart entry exists.
bool IsLoadedAtStartup();

// Writes both (true) or deletes both (false); a failure is reported.
void SetLoadAtStartup(bool load);

void reset();

} // namespace LauncherStartup
