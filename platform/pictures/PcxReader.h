#pragma once

// The image library's reader for ZSoft PCX files: monochrome (1 bit, 1 plane), 16 colours
// (1 bit in 4 planes, or 4 bits in 1 plane, with the header's palette), 256 colours (8 bits,
// with the palette at the end of the file, or grey levels when it is missing), true colour
// (8 bits in 3 planes) and true colour with alpha (8 bits in 4 planes), run-length encoded or
// not. A 16-colour file of a version without palette information shows in the EGA's colours.

#include <QByteArray>
#include <QImage>

namespace platform::pcx {

// True when the bytes start with a PCX header.
bool looksLikePcx(const QByteArray &bytes);

// The picture, or null for a file that is not a whole PCX picture of a supported kind: a
// short file, a header whose size the data cannot fill, or a kind the reader does not know.
QImage read(const QByteArray &bytes);

} // namespace platform::pcx
