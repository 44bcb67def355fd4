#pragma once

// The layer's player for Windows metafiles: WMF (with or without the placeable header that
// drawing programs put in front) and EMF. Qt reads neither, so the picture loader plays their
// records onto a QPainter: pens, brushes, fonts, lines, polylines and polygons, rectangles,
// rounded rectangles, ellipses, arcs, chords and pies, text, the bitmaps of the records that
// copy a device-independent bitmap, EMF paths (figures collected between BeginPath and
// EndPath, then filled or stroked as one) and the clip records (rectangles, paths and regions).
// Records that only matter to a printer or a palette device are passed over, as Windows passes over
// records it does not know.
//
// Every record is checked against the data before it is read: a corrupt or hostile file gives
// a null image, never a read past the buffer, and the number of records is bounded by the
// file's size, so no file plays forever. The chain of records is walked whole before the
// picture is made, so a broken file costs no page-sized picture.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <atomic>
#include <functional>

namespace platform::metafile {

// True when the bytes start like a WMF file (placeable or not), or an EMF file.
bool isWmf(const QByteArray &bytes);
bool isEmf(const QByteArray &bytes);

// The size a metafile shows at, in screen pixels (96 a logical inch): from the placeable
// header's box, the EMF header's frame, or else the window extent the records set. Invalid
// when the file is not a metafile or gives no usable size.
QSize naturalSize(const QByteArray &bytes);

// Plays the metafile onto a white picture of its natural size, or of that size fitted into
// `bound` (its shape kept, never enlarged) when one is given: the records are drawn straight at
// that size, so a thumbnail of a page-sized drawing costs a picture of the thumbnail's size,
// not the page's. Null for a file that is not a whole metafile, and once `stop` (when given) is
// raised (platform::pictures::stopRaised): the records are played one at a time, and none is
// played after it.
// `progress` (when given) is called on the drawing thread before the first record and after
// every 1,024 records played, as a decoder asks for more of its file.
QImage render(const QByteArray &bytes, QSize bound = QSize(),
              const std::atomic<bool> *stop = nullptr, const std::function<void()> &progress = {});

} // namespace platform::metafile
