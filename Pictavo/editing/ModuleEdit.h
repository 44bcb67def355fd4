#pragma once

// The picture work of the main window's image editing commands, as plain functions on
// pictures: turns by quarter and half turns and by any angle, flips, resizing with its size
// limits, the piece of the picture inside the selection rectangle, pasting, and the sizes that
// the rotate, print and wallpaper commands compute. No function here touches a window, a file
// or program-wide state; the commands in MainViewFrmImageEdit.cpp put them together.
//
// Pictures come back in Format_RGB32 (the edited image is written as a bitmap without alpha).
// A function that cannot make its picture (no memory) gives a null image.

#include <QImage>
#include <QRect>
#include <QSize>

namespace ModuleEdit {

// --- Turns and flips ----------------------------------------------------------------------------

enum class Turn { Clockwise90, CounterClockwise90, Half };

// The picture turned exactly: every pixel lands on its turned place, whatever the sizes.
QImage turnImage(const QImage &picture, Turn turn);

// The picture mirrored left to right (`horizontally`) or top to bottom.
QImage flipImage(const QImage &picture, bool horizontally);

// Draws `source` turned by `radians` (positive: counter-clockwise as seen on the screen) about
// its centre onto the centre of `canvas`, which the caller has sized and filled with the colour
// the uncovered corners keep. Each canvas pixel takes the nearest source pixel; pixels that map
// outside the source are left alone. Quarter and half turns of a canvas of the turned size are
// exact.
void rotateOnto(const QImage &source, QImage &canvas, double radians);

// The canvas of a turn by `degrees` (1 to 180) of a picture of `size`: the picture's own size
// when `preserveSize` is set or for 180 degrees, the swapped size for 90 degrees, otherwise the
// bounding box of the turned picture and a margin of one pixel on each side.
QSize rotateCanvasSize(QSize size, int degrees, bool preserveSize);

// --- Resizing
// -------------------------------------------------------------------------------------

// The sizes a resized picture may take, in pixels.
inline constexpr int MinResize = 16;
inline constexpr int MaxResize = 10000;

enum class SizeCheck { Fits, TooSmall, TooLarge };

// Whether a picture may be resized to `size`. A side above MaxResize is refused on its own: a
// picture could otherwise be made larger again and again along one side until no memory holds
// it. Smaller is refused when both sides fall below MinResize, or when a side would vanish.
SizeCheck checkResize(QSize size);

// A side of `pixels` made larger or smaller by `factor` (0.25 for 25% larger, -0.5 for 50%
// smaller), computed as the window sizes pictures: in twips at `twipsPerPixel`, each rounded
// to a whole number with halves to the even one.
int percentSide(int pixels, double factor, int twipsPerPixel);

// The whole picture stretched to `size` (no smoothing). Null for a size that checkResize
// refuses, before any picture of that size is made.
QImage resizeImage(const QImage &picture, QSize size);

// --- The selection rectangle
// ----------------------------------------------------------------------

// The piece that Copy and Crop cut for a selection whose outline has the corners `anchor` and
// `corner` (pixels of the picture, either way round): from one pixel right of and below the
// outline's top-left corner, two pixels narrower and lower than the corners' distance. Empty
// when the corners are less than three pixels apart in either direction.
QRect selectionPiece(QPoint anchor, QPoint corner);

// The inside of the outline that Paste paints into: from one pixel right of and below its
// top-left corner up to its right and bottom edges. Empty when the corners are less than two
// pixels apart in either direction.
QRect selectionInside(QPoint anchor, QPoint corner);

// The part of the picture in `piece`, pixel for pixel.
QImage cutPiece(const QImage &picture, const QRect &piece);

// How a clipboard picture goes into the selection.
enum class PasteFit { Stretch, Unstretched };

// The picture with `pasted` painted into `inside`: stretched to fill it, or its top-left part
// at its own size cut to it (a smaller picture leaves the rest of the inside as it was).
QImage pasteInto(const QImage &picture, const QImage &pasted, const QRect &inside, PasteFit fit);

// Paste without a selection: a picture narrower and lower than the image is copied onto its
// middle (odd differences split with halves to the even side); any other replaces the image.
QImage pasteCentred(const QImage &picture, const QImage &pasted);

// --- Printing and the wallpaper
// -------------------------------------------------------------------

// The printed size enlarged to the printable area keeping its proportions, when both sides are
// strictly smaller than the area's. `tooSmall` is set (and nothing changes) for a picture under
// 32 pixels on a side, which is not enlarged. Sizes in twips, pixels at `twipsPerPixel`.
QSize fitPrintEnlarge(QSize printed, QSize printable, int twipsPerPixel, bool *tooSmall);

// The printed size shrunk to the printable area keeping its proportions: first to the width,
// then, if still too tall, to the height.
QSize fitPrintShrink(QSize printed, QSize printable);

// The size of the wallpaper bitmap for a picture on a screen of `screen` (both in the same
// unit) as the wallpaper options say.
QSize wallpaperSize(QSize picture, QSize screen, bool stretch, bool keepAspect);

} // namespace ModuleEdit
