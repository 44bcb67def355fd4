#pragma once

// The image library's reader for Truevision TGA files: colour-mapped (types 1 and 9), true
// colour (2 and 10) and grey (3 and 11), uncompressed or run-length encoded, stored from the
// bottom up or from the top down, from the left or from the right, with or without the
// footer of the format's second version. Alpha counts only where the file says it does.

#include <QByteArray>
#include <QImage>

namespace platform::tga {

// True when the header is one this reader can read (TGA files carry no signature at the
// start, so this is a plausibility test of the header's fields).
bool looksLikeTga(const QByteArray &bytes);

// The picture, or null for a file that is not a whole TGA picture of a supported kind.
QImage read(const QByteArray &bytes);

} // namespace platform::tga
