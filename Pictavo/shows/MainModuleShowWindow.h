#pragma once

// What the main program gives the full-screen show window of the show library: its settings
// (taken afresh each time a show window loads) and the slide show editor behind a show started
// from it.

namespace MainModule {

// Installs the routines the show window calls when it loads and unloads; start-up calls it
// once.
void installShowWindowLinks();

// Copies the settings the show window reads into the show library (what the installed routine
// does).
void prepareShowWindow();
// Takes back what a show changed of the settings: the show toolbar's place and whether it is
// shown (what the routine installed for a show window's unload does).
void showWindowFinished();

} // namespace MainModule
