#pragma once

// The bridge to the outside image library: drawing any picture file it reads (PCX and TGA
// among them) into a picture box at the picture's own size, and saving the image open in the
// main window as a JPEG file at the user's quality. Neither routine shows a message.

#include <QString>

namespace forms {
class PictureBox;
}

namespace ModuleIO {

// Loads a picture file through the library, sizes the box to the picture (in twips at the
// screen's resolution) and draws the picture at its origin without scaling. `loadFlag` goes to
// the library's load unchanged. A file the library cannot read leaves the box as it was.
void DrawImageFile(forms::PictureBox &box, const QString &path, bool loadFlag);

// Draws `currentImageFile` into the box and saves it as a JPEG file at `target` with the
// library's quality 10 times `qualityIndex`. An index outside 0 to 10 is taken as the nearest
// end of that range, so a damaged setting still saves. When the library cannot save its own
// image, the box's persistent image goes through the temporary bitmap "~temp.BMP" and is saved
// from there; the temporary file is always deleted. True when one of the two saves wrote the
// file (a failed save leaves a file already at `target` whole).
bool SaveAsJpeg(forms::PictureBox &box, int qualityIndex, const QString &target,
                const QString &currentImageFile);

} // namespace ModuleIO
