#pragma once

// The removal itself: a fixed sequence of steps that removes the suite's files and folders, its
// program group, shortcuts and registry entries, and writes one log line per outcome. Runs
// inside the Remove button's click while the wait window shows the current step; pending
// events run after every file, and the wait window's Cancel ends it at the next test.

#include <QString>

namespace RemoveProgram {

void RemoveProgram();

// The wait window's step text; nothing when the window is not loaded.
void setStatus(const QString &text);

// Steps 12 to 14: the program group, the shortcuts, the registry (RemoveShortcuts.cpp). Each
// returns false when the removal is to end at once (a cancel).
bool RemoveProgramGroup(bool &skipShortcuts);
bool RemoveShortcuts();
bool RemoveRegistryEntries();
void RestoreFileAssociation(const QString &extension, const QString &savedClass);

} // namespace RemoveProgram
