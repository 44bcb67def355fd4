#pragma once

// The fills of a metafile beyond a colour and a hatch: pattern brushes (a bitmap laid in tiles),
// gradient fills, and bitmaps drawn through their alpha or around a transparent colour. The
// player (MetafilePlayer.h) draws them; this file holds what reads them from the records' bytes.

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRgb>

#include <array>
#include <optional>
#include <vector>

namespace platform::metafile::detail {

// How a bitmap's colour table is read (DIBColors): colours, or indices into the logical palette.
namespace dibcolors {
constexpr quint32 rgb = 0, paletteIndices = 1, systemIndices = 2;
}

// The largest tile a pattern brush may have, in pixels. Brushes are tiles of a few pixels; a
// file can claim one of any size, and the player holds the tile of the brush it fills with,
// so a tile past this is no brush at all (the record is passed over).
constexpr qint64 maxPatternPixels = qint64(2048) * 2048;

// A pattern brush as its record gives it: the bitmap with its colours resolved (the palette
// indices of DIB_PAL_COLORS looked up), and whether it is monochrome, whose two colours are the
// text and background colours at the time it fills. The tile is decoded when it first fills
// (each a picture's decode, charged then), so a file of thousands of brushes in its object table
// holds their bytes, not their pixels. `id` tells the brushes apart: each created brush has its
// own, whatever its bytes and wherever they lie.
struct PatternBrush
{
    QByteArray dib;
    bool mono = false;
    quint64 id = 0;

    bool isNull() const { return dib.isEmpty(); }
};

// The brush of a bitmap (a packed DIB: header, colour table, bits) with its colour table read as
// `usage` says; mono: a monochrome brush, its bits the text colour (0) and the background colour
// (1). None when the bitmap's header is not one the reader knows, its tile is past
// maxPatternPixels, or its bits are fewer than its rows need.
std::optional<PatternBrush> patternBrush(const QByteArray &dib, quint32 usage, bool mono);
// The packed DIB of the device-dependent bitmap of a WMF's CreatePatternBrush record (a
// Bitmap16's width, height, bytes a row, planes and bits a pixel, then its rows top down); empty
// for one of other than one plane of one bit a pixel, the only kind such a brush is written with.
QByteArray bitmap16Dib(int width, int height, int widthBytes, int planes, int bitsPixel,
                       const QByteArray &bits);

// A vertex of a gradient fill: its place in logical units and its colour's red, green and blue
// in sixteen bits each.
struct GradientVertex
{
    QPointF at;
    std::array<int, 3> colour{};
};
namespace gradient {
constexpr quint32 rectHorizontal = 0, rectVertical = 1, triangle = 2;
}

// Fills the triangle's pixels in `band` (whose top-left pixel is the picture's `origin`) with
// the colours of its corners mixed by where each pixel lies (Gouraud shading), as GDI shades it:
// a pixel is the point at its top-left corner, taken when inside the triangle or on a top or a
// left edge, so that triangles sharing an edge share no pixel; the corners in picture pixels.
void shadeTriangle(QImage &band, QPoint origin, const std::array<QPointF, 3> &corners,
                   const std::array<std::array<int, 3>, 3> &colours);

// A 32-bit bitmap with its alpha, premultiplied as AlphaBlend takes it; the decoded bitmap
// without alpha for any other (AlphaBlend draws those opaque).
QImage dibWithAlpha(const QByteArray &dib);
// The picture with every pixel of the colour (red, green, blue) made transparent.
QImage keyedOut(const QImage &picture, QRgb key);

// How a bitmap record lays its bitmap over the picture: with a constant alpha (AlphaBlend's
// SourceConstantAlpha), through its own premultiplied alpha (AC_SRC_ALPHA), or leaving out
// the pixels of a key colour (TransparentBlt).
struct BitmapBlend
{
    int constantAlpha = 255;
    bool sourceAlpha = false;
    std::optional<QRgb> key;
};

} // namespace platform::metafile::detail
