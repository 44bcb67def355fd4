#pragma once

// The version-checked installation of the setup list's system files, the replacement at the
// next restart of a file in use, and the start of the main setup program (or the restart with
// its command line in the RunOnce entry). Works on the state of SetupBootstrap.h.

#include <QString>

namespace SetupInstall {

// The RunOnce entry that carries the main setup program across a restart.
inline const QString RunOnceKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce");
inline const QString RunOnceValue = QStringLiteral("PictavoSetup");

// 1 when the main setup program is to follow, 0 when setup is to end now.
int InstallBootFiles();
// 1 when the setup folder's copy of `fileName` has a strictly higher file version than the
// installed one; 0 otherwise, also when either has no version information.
int IsNewerVersion(const QString &fileName);
// Copies the file beside the installed one under its temporary name and schedules the
// replacement for the next restart; 0 when that could not be done.
int ReplaceOnReboot(const QString &fileName);
// The main setup program's command line: its path and the setup folder, each in quotes.
QString CommandLine();
// Starts the main setup program, or after a file left for the restart asks for the restart.
// 0 when the main setup program would not start (after its message), else 1.
int StartMainSetup();
void RestartWindows();
void SetRunOnce(const QString &text);

} // namespace SetupInstall
