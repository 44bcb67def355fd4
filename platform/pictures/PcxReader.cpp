/*
 * Turns the bytes of a PCX file into a QImage. The header is checked first, then its depth, window
 * and line length, so that a picture the data cannot fill is refused before its pixels are
 * allocated. The pixel bytes are unpacked into one buffer of whole lines, and a last pass turns
 * each pixel into a colour, straight from its planes or through a palette. A file refused at any
 * step gives a null image.
 */
#include "PcxReader.h"

#include "PictureLoader.h"

#include <QColor>

namespace {

constexpr qsizetype headerSize = 128;
constexpr qsizetype paletteSize = 769; // the 0x0C mark and 256 RGB triples

quint16 le16(const QByteArray &b, qsizetype at)
{
    // Through quint8 first: a plain char may be signed, and a byte of 0x80 or more would then
    // spread its sign over the high byte.
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

QRgb triple(const QByteArray &b, qsizetype at)
{
    return qRgb(quint8(b[at]), quint8(b[at + 1]), quint8(b[at + 2]));
}

// The EGA's sixteen colours, which a 16-colour file without palette information (version 0
// or 3) was shown in: its header palette holds nothing meaningful, often zeros.
constexpr QRgb egaPalette[16] = {
    qRgb(0, 0, 0),     qRgb(0, 0, 170),    qRgb(0, 170, 0),    qRgb(0, 170, 170),
    qRgb(170, 0, 0),   qRgb(170, 0, 170),  qRgb(170, 85, 0),   qRgb(170, 170, 170),
    qRgb(85, 85, 85),  qRgb(85, 85, 255),  qRgb(85, 255, 85),  qRgb(85, 255, 255),
    qRgb(255, 85, 85), qRgb(255, 85, 255), qRgb(255, 255, 85), qRgb(255, 255, 255),
};

} // namespace

namespace platform::pcx {

bool looksLikePcx(const QByteArray &b)
{
    // The size test comes first: it keeps this function's reads, and the fixed header offsets in
    // read, inside the array.
    if (b.size() < headerSize || quint8(b[0]) != 0x0A || quint8(b[2]) > 1)
        return false;
    const int version = quint8(b[1]);
    return version == 0 || version == 2 || version == 3 || version == 4 || version == 5;
}

QImage read(const QByteArray &b)
{
    if (!looksLikePcx(b))
        return {};
    const bool rle = quint8(b[2]) == 1;
    const int bits = quint8(b[3]);
    const int planes = quint8(b[65]);
    // The window's corners are inclusive: 0 to 639 is 640 pixels. In 64 bits a reversed window
    // comes out zero or negative and is refused below.
    const qint64 width = qint64(le16(b, 8)) - le16(b, 4) + 1;
    const qint64 height = qint64(le16(b, 10)) - le16(b, 6) + 1;
    const qint64 bytesPerLine = le16(b, 66);
    const bool mono = bits == 1 && planes == 1;
    const bool ega = (bits == 1 && planes == 4) || (bits == 4 && planes == 1);
    const bool indexed = bits == 8 && planes == 1;
    const bool rgb = bits == 8 && planes == 3;
    // The fourth plane holds alpha: how current tools write pictures with transparency.
    const bool rgba = bits == 8 && planes == 4;
    if (!(mono || ega || indexed || rgb || rgba))
        return {};
    if (width <= 0 || height <= 0 || !pictures::sizeAllowed(width, height))
        return {};
    // A plane's line must hold the whole width, or the pixel loop would read into the next plane:
    // 10 pixels of 1 bit need 2 bytes.
    if (bytesPerLine * 8 < width * bits)
        return {};

    qsizetype dataEnd = b.size();
    bool hasPalette = false;
    if (indexed && b.size() >= headerSize + paletteSize &&
        quint8(b[b.size() - paletteSize]) == 0x0C) {
        hasPalette = true;
        // The palette is cut off the data, so that the run decoder cannot take its bytes for
        // pixels.
        dataEnd = b.size() - paletteSize;
    }
    const qint64 lineBytes = bytesPerLine * planes;
    const qint64 total = lineBytes * height;
    const qint64 available = dataEnd - headerSize;
    // A run of up to 63 bytes takes two bytes of the file: no honest file expands more, so a
    // header claiming more than that is refused before anything is allocated.
    if (total > (rle ? available * 32 : available))
        return {};

    QByteArray pixels;
    pixels.reserve(total);
    qsizetype pos = headerSize;
    if (rle) {
        // Runs may cross the end of a line: many writers let them.
        while (pixels.size() < total && pos < dataEnd) {
            const int c = quint8(b[pos++]);
            if ((c & 0xC0) == 0xC0) {
                if (pos >= dataEnd)
                    break;
                // The low six bits are the count: 0xC5 repeats the next byte five times. Clipping
                // it to what is left keeps the buffer at exactly the total.
                const qsizetype count = qMin<qsizetype>(c & 0x3F, total - pixels.size());
                pixels.append(count, b[pos++]);
            } else {
                pixels.append(char(c));
            }
        }
    } else {
        pixels = b.mid(pos, total);
    }
    // The pixel loop indexes the buffer unchecked and relies on this length.
    if (pixels.size() < total)
        return {};

    QImage image(int(width), int(height), rgba ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    QRgb palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(i, i, i);
    if (hasPalette) {
        // 768 and not 769 steps over the mark to the first triple.
        for (int i = 0; i < 256; ++i)
            palette[i] = triple(b, b.size() - 768 + 3 * i);
    } else if (ega) {
        const int version = quint8(b[1]);
        for (int i = 0; i < 16; ++i)
            palette[i] = version == 0 || version == 3 ? egaPalette[i] : triple(b, 16 + 3 * i);
    } else if (mono) {
        palette[0] = qRgb(0, 0, 0);
        palette[1] = qRgb(255, 255, 255);
    }
    const auto *data = reinterpret_cast<const uchar *>(pixels.constData());
    for (qint64 y = 0; y < height; ++y) {
        const uchar *line = data + y * lineBytes;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            if (rgb) {
                out[x] = qRgb(line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x]);
            } else if (rgba) {
                out[x] = qRgba(line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x],
                               line[3 * bytesPerLine + x]);
            } else if (indexed) {
                out[x] = palette[line[x]];
            } else if (bits == 4) {
                // The left pixel of a pair is in the high half: 0x3A gives 3, then 10.
                out[x] = palette[(line[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F];
            } else {
                // Plane p gives bit p of the index, leftmost pixel in the highest bit: pixel 10 is
                // byte 1 shifted by 5, and set in planes 0 and 2 it gives colour 5.
                int index = 0;
                for (int p = 0; p < planes; ++p)
                    index |= ((line[p * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
                out[x] = palette[index];
            }
        }
    }
    return image;
}

} // namespace platform::pcx
