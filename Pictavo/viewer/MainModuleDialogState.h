#pragma once

// The program-wide values through which a command hands a dialog over to a window's one-shot
// popup timer, and tells the image information dialog who opened it.

#include <QtGlobal>

namespace MainModule {

// The dialog that a window's popup timer opens once the menu or button event that asked for it
// has returned: 1 the image information dialog over the slide show editor, 2 the image
// information dialog over the thumbnail browser (the windows' own handlers give the others).
extern qint16 PopupCode;

// The caller code of the image information dialog, kept while it is open; the description
// dialogs test it.
extern qint16 FileInfoCaller;

// Slide editing dialogs: 1 while the show options dialog has the slide properties dialog open,
// else 0; which favourite list the arrangement dialog arranges (0 the files, else the shows).
extern qint16 SlidePropsFromOptions;
extern qint16 ArrangeShows;

// Puts them all back to 0.
void resetDialogState();

} // namespace MainModule
