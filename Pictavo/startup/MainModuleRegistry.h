#pragma once

// The program settings area in the registry that every program of the suite shares
// (HKEY_CURRENT_USER\Software\Pictavo): where the main program is installed, which show the
// screen saver plays, and whether the main program has run before.

namespace MainModuleRegistry {

// Run once per start, after AppPath and the help file are set. Takes the screen saver over
// from an installed player package, checks that the recorded program folder is the running one
// (asking the user when it is not) and records the first start in FirstRun. False when the
// user answered Cancel: the program must end at once.
bool ProgramRegistrySettings();

} // namespace MainModuleRegistry
