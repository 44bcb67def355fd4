#pragma once

// What the main program gives the full-screen show window of the show library: its settings
// (taken afresh each time a show window loads) and the slide show editor behind a show started
// from it.

namespace MainModule {

// Installs the routine the show window calls when it loads; start-up calls it once.
void installShowWindowLinks();

// Copies the settings the show window reads into the show library (what the installed routine
// does).
void prepareShowWindow();

} // namespace MainModule
