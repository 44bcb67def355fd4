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

// Puts both back to 0.
void resetDialogState();

} // namespace MainModule
