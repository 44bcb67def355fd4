#pragma once

// The main window's background duties: the picture MainImage shows while no image is open,
// and the texture options of the main program.

#include "MainModuleTexture.h"

namespace MainModule {

// The built-in picture shown while no image is open: bitmap resource 101.
inline constexpr int DefaultPictureResource = 101;

// How TileTexture treats a texture that fails to load in the main program: silently while a
// slide show runs that passes over failing slides, otherwise with the message, the pointer
// made visible first.
TextureOptions mainTextureOptions();

// Puts the picture named by DefaultImage into MainImage: the built-in picture for the empty
// text, none for exactly "(None)" (MainImage then shrinks to one unit each way), otherwise the
// picture file. A file that cannot be loaded gives the built-in picture and empties
// DefaultImage, without a message. Does nothing while the main window is not loaded.
void ApplyMainBackground();

} // namespace MainModule
