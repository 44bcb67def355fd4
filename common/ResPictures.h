#pragma once

// The pictures of the programs' resources, named by their resource numbers as the windows load
// them. Icons, 32 by 32 and 16 by 16 pixels: 101 the program's icon, 102 the slide show
// editor's (two mounted slides), 103 an information sign, 105 a page passed on to another (open,
// import, save a copy, move, copy to a floppy), 106 a page with a red cross (delete), 107 a
// magnifier over a page (search), 108 and 109 the two frames of the please-wait window's
// blinking hourglass, 111 a compact disc, 112 a picture with arrows along its sides (its size),
// 114 a stopwatch, 122 a page with a light bulb (image information), 124 a computer, 126 an open
// folder with a page in it (the copy progress window, the copy and move dialogs, the list
// chooser), 127 a clipboard, 129 a film camera (movie information). Bitmaps: 127 the texture
// tiled behind both wait windows (216 by 216 pixels), 101, the main window's picture while
// no image is open (126 by 68 pixels), and 105, the slide show wizard's picture (a screen and
// slides, 213 by 156 pixels). The picture buttons' bitmaps and the hand cursor are not
// carried: those windows fall back to the suite's button pictures and the system's hand.
// They are drawn here in the sixteen colours of a standard Windows palette, so every program
// that compiles this folder in carries them without files beside it.

#include "RuntimeError.h"

#include <QIcon>
#include <QPixmap>

namespace rt {

// The format argument of LoadResPicture.
inline constexpr int vbResBitmap = 0;
inline constexpr int vbResIcon = 1;
inline constexpr int vbResCursor = 2;

// The runtime's error for a resource number the program does not carry.
inline constexpr int errResourceNotFound = 326;

// The picture of a resource: an icon at its large size (32 by 32 pixels), a bitmap at its own
// size. A number the program does not carry, or a format that does not fit it, gives a null
// picture and error 326.
QPixmap LoadResPicture(int id, int format, Error *error = nullptr);

} // namespace rt

namespace ResPictures {

// An icon resource with both its sizes, for a window's icon; a null icon for an unknown number.
QIcon windowIcon(int id);

} // namespace ResPictures
