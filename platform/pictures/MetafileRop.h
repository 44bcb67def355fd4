#pragma once

// The raster operations of GDI: how a bitmap record, a pattern fill or a pen combines what it
// draws with the pixels already on the picture.
//
// A ternary operation (the bitmap records and PatBlt) names in its code's third byte a truth
// table of eight entries: bit (P << 2 | S << 1 | D) of it is the result for a pattern bit P, a
// source bit S and a destination bit D, applied to every bit of every colour on its own. So
// SRCCOPY (0xCC) is S, SRCPAINT (0xEE) S | D, SRCAND (0x88) S & D, PATCOPY (0xF0) P, DSTINVERT
// (0x55) ~D; the other 241 follow from their tables the same way. A binary operation (SetROP2,
// for pens and the insides of shapes) is a table of four entries, P and D.

#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QtGlobal>

#include <cstdint>

namespace platform::metafile::detail::rop {

// The codes metafiles write, each a table in its third byte (the other bytes say how GDI's
// own code computes it, and are not read).
constexpr quint32 srcCopy = 0x00CC0020;
constexpr quint32 srcPaint = 0x00EE0086;
constexpr quint32 srcAnd = 0x008800C6;
constexpr quint32 srcInvert = 0x00660046;
constexpr quint32 srcErase = 0x00440328;
constexpr quint32 notSrcCopy = 0x00330008;
constexpr quint32 notSrcErase = 0x001100A6;
constexpr quint32 mergeCopy = 0x00C000CA;
constexpr quint32 mergePaint = 0x00BB0226;
constexpr quint32 patCopy = 0x00F00021;
constexpr quint32 patPaint = 0x00FB0A09;
constexpr quint32 patInvert = 0x005A0049;
constexpr quint32 dstInvert = 0x00550009;
constexpr quint32 blackness = 0x00000042;
constexpr quint32 whiteness = 0x00FF0062;

// The truth table of a ternary code.
constexpr quint8 table(quint32 code)
{
    return quint8((code >> 16) & 0xFF);
}
// The table that leaves the destination as it is.
constexpr quint8 keepsDestination = 0xAA;
constexpr quint8 copiesSource = 0xCC;
constexpr quint8 copiesPattern = 0xF0;

// Whether the table's result depends on the pattern, the source or the destination.
constexpr bool readsPattern(quint8 t)
{
    return ((t >> 4) ^ t) & 0x0F;
}
constexpr bool readsSource(quint8 t)
{
    return ((t >> 2) ^ t) & 0x33;
}
constexpr bool readsDestination(quint8 t)
{
    return ((t >> 1) ^ t) & 0x55;
}

// The table applied to every bit of three colours (0xAARRGGBB; the result is opaque).
inline QRgb apply(quint8 t, QRgb p, QRgb s, QRgb d)
{
    quint32 result = 0;
    for (int entry = 0; entry < 8; ++entry) {
        if (!((t >> entry) & 1))
            continue;
        result |= ((entry & 4) ? p : ~p) & ((entry & 2) ? s : ~s) & ((entry & 1) ? d : ~d);
    }
    return result | 0xFF000000u;
}

// What the records hand to combine(): a band of the picture's rows, each layer the band's size
// in Format_RGB32 (or null where the tables do not read it), and which of its pixels the
// operation covers (a byte a pixel, row by row; not zero: covered).
struct Layers
{
    const QImage *pattern = nullptr;
    const QImage *source = nullptr;
    // Where a mask is given, its set pixels (not black) take the foreground table and the
    // others the background table, as MaskBlt's and PlgBlt's masks choose; without one, every
    // pixel takes the foreground table.
    const QImage *mask = nullptr;
    const uchar *covered = nullptr;
    QRgb solidPattern = 0; // the pattern where `pattern` is null
};

// The destination band `d` (Format_RGB32) with the tables applied where the layers cover it.
void combine(QImage &d, const Layers &layers, quint8 foreground, quint8 background);

// The painter's composition mode for a binary operation of SetROP2 (1 to 16), and whether the
// operation draws at all (R2_NOP leaves the picture as it is). Outside 1-16: R2_COPYPEN, as
// GDI refuses such a mode and keeps the one before; the caller keeps it.
constexpr int copyPen = 13;
constexpr int noOp = 11;
constexpr bool validBinary(quint32 mode)
{
    return mode >= 1 && mode <= 16;
}
QPainter::CompositionMode binaryMode(int mode);

// The work of a raster operation for each pixel of the picture it covers, in the player's
// units (MetafileWork.h): the destination, pattern and source are each drawn and read back
// before the tables are applied, several times a plain fill's work.
constexpr double workPixel = 24;
// The most pixels of the picture a raster operation holds at once in each of its layers: a
// band of rows of about four megabytes, whatever the size of the record's destination.
constexpr qint64 bandPixels = qint64(1) << 20;

// A device-independent bitmap of one bit a pixel as a mask: set bits white, clear bits black,
// whatever its colours. Null when the bitmap is not of one bit a pixel, or its bits do not hold
// it.
QImage monochromeMask(const QByteArray &dib);

} // namespace platform::metafile::detail::rop
