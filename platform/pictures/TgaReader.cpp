/*
 * Decodes a TGA picture held in memory into a QImage, and judges from the header alone whether
 * bytes could be one. read() runs looksLikeTga() first and relies on it, since the format has no
 * signature at its start and the later steps take the header length and the type and depth
 * pairings as settled. It then narrows the data range by the footer, loads or skips the colour
 * map, weighs the claimed size against the bytes left, and only then allocates and fills the
 * image. Any failure along the way gives a null image, never a partly painted one.
 */
#include "TgaReader.h"

#include "PictureLoader.h"

#include <QColor>

#include <optional>
#include <vector>

namespace {

constexpr qsizetype headerSize = 18;
constexpr qsizetype footerSize = 26;
constexpr char footerSignature[] = "TRUEVISION-XFILE.";

// Little-endian whatever the host. The quint8 casts keep a byte of 0x80 or more from being
// sign-extended over its neighbour. Neither this nor le32 checks bounds: the caller must know the
// bytes exist.
quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(le16(b, at)) | (quint32(le16(b, at + 2)) << 16);
}

// One stored pixel or palette entry of 1 to 4 bytes as a colour.
QRgb colour(const uchar *p, int depth, bool grey, bool alpha)
{
    // Stored bytes run blue, green, red, alpha. An 8-bit value reaches this only as a grey level,
    // because toColour looks mapped pixels up in the palette instead.
    switch (depth) {
    case 8:
        return qRgb(p[0], p[0], p[0]);
    case 15:
    case 16: {
        if (grey)
            return qRgba(p[0], p[0], p[0], alpha ? p[1] : 255);
        const int v = p[0] | (p[1] << 8);
        // Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7
        // = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
        auto five = [](int c) { return (c << 3) | (c >> 2); };
        return qRgba(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31),
                     alpha && depth == 16 ? ((v & 0x8000) ? 255 : 0) : 255);
    }
    case 24:
        return qRgb(p[2], p[1], p[0]);
    default:
        return qRgba(p[2], p[1], p[0], alpha ? p[3] : 255);
    }
}

} // namespace

namespace platform::tga {

bool looksLikeTga(const QByteArray &b)
{
    if (b.size() < headerSize)
        return false;
    const int mapType = quint8(b[1]);
    const int type = quint8(b[2]);
    const int depth = quint8(b[16]);
    if (mapType > 1 || le16(b, 12) == 0 || le16(b, 14) == 0)
        return false;
    // Bit 3 marks run-length packing, so types 9, 10 and 11 are judged as 1, 2 and 3.
    switch (type & ~8) {
    case 1:
        return mapType == 1 && (depth == 8 || depth == 16) &&
               (quint8(b[7]) == 15 || quint8(b[7]) == 16 || quint8(b[7]) == 24 ||
                quint8(b[7]) == 32);
    case 2:
        return depth == 15 || depth == 16 || depth == 24 || depth == 32;
    case 3:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

QImage read(const QByteArray &b)
{
    if (!looksLikeTga(b))
        return {};
    const int idLength = quint8(b[0]);
    const bool mapped = (quint8(b[2]) & ~8) == 1;
    const bool grey = (quint8(b[2]) & ~8) == 3;
    const bool rle = quint8(b[2]) & 8;
    const int mapFirst = le16(b, 3);
    const int mapLength = le16(b, 5);
    const int mapDepth = quint8(b[7]);
    // Kept in 64 bits because the product of two 16-bit sides, up to 65535 * 65535, overflows an
    // int.
    const qint64 width = le16(b, 12);
    const qint64 height = le16(b, 14);
    const int depth = quint8(b[16]);
    const int descriptor = quint8(b[17]);
    const bool rightToLeft = descriptor & 0x10;
    const bool topDown = descriptor & 0x20;
    if (!pictures::sizeAllowed(width, height))
        return {};

    // The second version's footer says through its extension area whether the alpha bits
    // hold transparency; without it, the descriptor's alpha bit count decides.
    bool alpha = (descriptor & 0x0F) != 0;
    qsizetype dataEnd = b.size();
    if (b.size() >= headerSize + footerSize &&
        b.mid(b.size() - 18, 17) == QByteArray(footerSignature)) {
        dataEnd = b.size() - footerSize;
        const quint32 extension = le32(b, b.size() - footerSize);
        // Widened before adding, so an offset near 4 GB cannot wrap round and pass. An offset of
        // zero fails the first test and leaves the descriptor's answer standing.
        if (extension >= headerSize && qint64(extension) + 495 <= dataEnd) {
            const int attributes = quint8(b[qsizetype(extension) + 494]);
            alpha = alpha && (attributes == 3 || attributes == 4);
            // Pixel data may not run into the extension area, so the bounds checks below stop at
            // its start.
            dataEnd = qMin<qsizetype>(dataEnd, extension);
        }
    }

    qsizetype pos = headerSize + idLength;
    std::vector<QRgb> palette;
    if (quint8(b[1]) == 1) {
        // Rounds up to whole bytes: a 15-bit entry takes (15 + 7) / 8 = 2.
        const int entryBytes = (mapDepth + 7) / 8;
        const qsizetype mapBytes = qsizetype(mapLength) * entryBytes;
        if (pos + mapBytes > dataEnd)
            return {};
        // A true-colour or grey image may still carry a colour map (for displays of fewer
        // colours), of any entry size: it is passed over by its length, never decoded. Only a
        // mapped image's entries are read, and only in the sizes colour() decodes.
        if (mapped) {
            if (mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32)
                return {};
            for (int i = 0; i < mapLength; ++i)
                palette.push_back(colour(reinterpret_cast<const uchar *>(b.constData()) + pos +
                                             qsizetype(i) * entryBytes,
                                         mapDepth, false, alpha));
        }
        pos += mapBytes;
    }
    const int pixelBytes = (depth + 7) / 8;
    const qint64 count = width * height;
    const qint64 available = dataEnd - pos;
    // An RLE packet of one byte and one pixel gives at most 128 pixels: a header claiming more
    // than the data can hold is refused before anything is allocated.
    if (available <= 0 ||
        count > (rle ? available / (1 + pixelBytes) * 128 + 128 : available / pixelBytes))
        return {};

    QImage image(int(width), int(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto *data = reinterpret_cast<const uchar *>(b.constData());
    auto toColour = [&](const uchar *p) -> std::optional<QRgb> {
        if (!mapped)
            return colour(p, depth, grey, alpha);
        // The palette holds only the stored entries, so with mapFirst 16 a pixel value of 20 picks
        // entry 4. A value outside them refuses the whole picture.
        const int index = (depth == 8 ? p[0] : (p[0] | (p[1] << 8))) - mapFirst;
        if (index < 0 || index >= int(palette.size()))
            return std::nullopt;
        return palette[size_t(index)];
    };
    // Takes the pixel's number in file order. Rows are stored bottom first unless the descriptor
    // says otherwise: in a 4 by 4 picture, pixel 6 is x 2, y 1 and lands in row 2.
    auto put = [&](qint64 n, QRgb c) {
        const qint64 x = n % width;
        const qint64 y = n / width;
        const int row = int(topDown ? y : height - 1 - y);
        const int column = int(rightToLeft ? width - 1 - x : x);
        reinterpret_cast<QRgb *>(image.scanLine(row))[column] = c;
    };
    qint64 n = 0;
    while (n < count) {
        if (!rle) {
            if (pos + pixelBytes > dataEnd)
                return {};
            const auto c = toColour(data + pos);
            if (!c)
                return {};
            put(n++, *c);
            pos += pixelBytes;
            continue;
        }
        if (pos >= dataEnd)
            return {};
        const int packet = data[pos++];
        // A packet may cross from one row into the next, as n simply counts on. One that runs past
        // the last pixel is cut short, which keeps put() inside the image.
        const qint64 run = qMin<qint64>((packet & 0x7F) + 1, count - n);
        if (packet & 0x80) {
            if (pos + pixelBytes > dataEnd)
                return {};
            const auto c = toColour(data + pos);
            if (!c)
                return {};
            pos += pixelBytes;
            for (qint64 i = 0; i < run; ++i)
                put(n++, *c);
        } else {
            for (qint64 i = 0; i < run; ++i) {
                if (pos + pixelBytes > dataEnd)
                    return {};
                const auto c = toColour(data + pos);
                if (!c)
                    return {};
                pos += pixelBytes;
                put(n++, *c);
            }
        }
    }
    return image;
}

} // namespace platform::tga
