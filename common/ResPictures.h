#pragma once

// The pictures of the programs' resources, named by their resource numbers as the windows load
// them: 101 the program's icon, 108 and 109 the two frames of the please-wait window's
// blinking picture, 126 the copy progress window's picture (icons, 32 by 32 and 16 by 16
// pixels), 127 the texture tiled behind both wait windows (a bitmap, 216 by 216 pixels), and
// the bitmap 101, the main window's picture while no image is open (126 by 68 pixels).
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
