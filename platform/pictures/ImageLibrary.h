#pragma once

// The outside image library's calls (NViewLib): it reads PCX and TGA files as well as every
// type the picture loader reads, keeps the image it read last as its current image, and
// writes that image as a JPEG file at a quality from 0 to 100.
//
// The library gives a bitmap handle for each load, which the caller selects into a memory
// device context and deletes when done; here the handle stands for a copy of the picture in
// the layer's handle table (bitmapImage reads it, deleteBitmap frees it).

#include "WinTypes.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace win {
using HBITMAP = HANDLE;
}

namespace nviewlib {

// Loads a picture file (a Windows path) and makes it the library's current image. The flag
// is accepted as callers pass it; loading is the same either way. Gives a new bitmap handle,
// or 0 when the file cannot be read or is no picture (the current image is then empty).
win::HBITMAP NViewLibLoad(const QString &fileName, qint16 flag);

// Width and height in pixels of the current image; 0 when there is none.
win::LONG GetWidth();
win::LONG GetHeight();

// Writes the current image as a JPEG file (a Windows path) at this quality, replacing the
// file there. Non-zero on success; 0 for a quality outside 0 to 100, no current image, or a
// file that cannot be written, and then no file is left behind (an existing one stays whole).
qint16 NViewLibSaveAsJPG(win::LONG quality, const QString &fileName);

} // namespace nviewlib

namespace platform::imagelibrary {

// The picture a bitmap handle of NViewLibLoad stands for; null for any other handle.
QImage bitmapImage(win::HBITMAP bitmap);

// Frees a bitmap handle of NViewLibLoad; false when it is no such handle.
bool deleteBitmap(win::HBITMAP bitmap);

// The library's reading of a picture file held in memory: PCX, then the picture loader's
// types, then TGA. Null when it is none of them.
QImage decode(const QByteArray &bytes);

// Loads a picture file (a Windows path) no larger than `bound`, keeping its shape: the
// library's scaled loading, for thumbnails. JPEG photos are scaled while they are decoded.
// Null when the file cannot be read or is no picture. Does not change the current image.
QImage loadScaled(const QString &fileName, QSize bound);

// The current image (null when none).
QImage currentImage();

// Empties the current image and frees every bitmap handle the library gave out.
void reset();

} // namespace platform::imagelibrary
