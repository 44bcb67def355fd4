#pragma once

// The main window's command states: every command that only makes sense while an image is
// shown is switched off together when none is, and on together when one is opened. Neither
// routine touches the picture, the caption or status panel 2; their callers do. Both do
// nothing while the main window is not loaded.

#include <QString>

namespace MainModule {

// Disables the image commands, hides the Edit menu and the full-screen button, and shows the
// program's version (App.Major and App.Minor) and "(No File)" in status panels 3 and 4. Undo is
// left as it is.
void SetNoImageState();

// Enables the image commands for CurrentImageFile (the animated GIF entries only for a ".gif"
// file, the zip entries only while the zip program's entry is enabled), shows the Edit menu and
// the full-screen button, and resets Undo to "Can't Undo".
void SetImageOpenState();

} // namespace MainModule
