#include "PictureLoader.h"

#include "Drives.h"
#include "Files.h"
#include "JpegReader.h"
#include "Metafile.h"
#include "WorkerPools.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace {

using platform::pictures::boundedSize;
using platform::pictures::Depth;
using platform::pictures::Kind;
using platform::pictures::stopRaised;

// A file larger than this is no picture the suite could show: even a 100-megapixel photo
// stored as an uncompressed bitmap stays well below it.
constexpr qint64 maxFileBytes = qint64(512) * 1024 * 1024;

// The icon size Windows shows an icon file at; of several sizes in one file, the nearest wins.
constexpr int iconSize = 32;

// The readers carry no thread restriction, so the count is kept exact from any thread.
std::atomic<quint64> decodes{0};

quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(le16(b, at)) | (quint32(le16(b, at + 2)) << 16);
}

quint16 be16(const QByteArray &b, qsizetype at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

// Walks an RLE4 or RLE8 pixel stream without decoding it: the number of pixels its runs paint
// when it ends with the end of bitmap mark, or fills every row, before the data runs out; else
// -1. The pixels its line ends, jumps and early end pass over stay blank.
qint64 rlePainted(const QByteArray &b, qsizetype pos, qint64 height, bool fourBit)
{
    qint64 y = 0;
    qint64 painted = 0;
    const qsizetype size = b.size();
    while (pos + 2 <= size) {
        const int count = quint8(b[pos]);
        const int value = quint8(b[pos + 1]);
        pos += 2;
        if (count > 0) {
            painted += count;
            continue;
        }
        if (value == 0) {
            ++y;
        } else if (value == 1) {
            return painted;
        } else if (value == 2) {
            if (pos + 2 > size)
                return -1;
            y += quint8(b[pos + 1]);
            pos += 2;
        } else {
            qsizetype bytes = fourBit ? (value + 1) / 2 : value;
            bytes += bytes & 1;
            if (pos + bytes > size)
                return -1;
            pos += bytes;
            painted += value;
        }
        if (y >= height)
            return painted;
    }
    return -1;
}

// Qt draws whatever part of a short bitmap it finds and fills the rest; the Windows loader
// refuses such a file, and so do we. Also refuses sizes no bitmap can have, and sizes out of
// proportion to the pixels the file holds.
bool bitmapWhole(const QByteArray &b, QSize &claimed)
{
    if (b.size() < 26)
        return false;
    const quint32 offBits = le32(b, 10);
    const quint32 headerSize = le32(b, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = le16(b, 18);
        height = le16(b, 20);
        bitCount = le16(b, 24);
    } else if (headerSize >= 40 && b.size() >= 14 + 40) {
        width = qint32(le32(b, 18));
        height = qint32(le32(b, 22));
        bitCount = le16(b, 28);
        compression = le32(b, 30);
    } else {
        return false;
    }
    const qint64 rows = std::llabs(height);
    if (width <= 0 || rows == 0 || !platform::pictures::sizeAllowed(width, rows))
        return false;
    claimed = QSize(int(width), int(rows));
    if (offBits < 14 + headerSize || offBits >= quint32(b.size()))
        return false;
    switch (compression) {
    case 0:   // uncompressed
    case 3: { // bit fields
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32)
            return false;
        const qint64 stride = ((width * bitCount + 31) / 32) * 4;
        // The last row's padding may be missing: some writers leave it out.
        const qint64 lastRow = (width * bitCount + 7) / 8;
        return qint64(offBits) + stride * (rows - 1) + lastRow <= b.size();
    }
    case 1:
    case 2: {
        // A few bytes of line ends and an early end make a bitmap of any size, nearly all of
        // it blank: its size is held to what its runs paint.
        const bool fourBit = compression == 2;
        if (bitCount != (fourBit ? 4 : 8) || height <= 0)
            return false;
        const qint64 painted = rlePainted(b, offBits, height, fourBit);
        return painted >= 0 && platform::pictures::inProportion(width * rows, painted);
    }
    default:
        return false;
    }
}

// Honest photos carry a handful of marker segments (JFIF or EXIF, an ICC profile in a few
// parts, XMP, the tables) and progressive ones a few dozen scans at most (libjpeg's own script
// takes ten). Either costs the decoder more than its bytes: Qt's reader keeps every APP1, APP2
// and comment segment, each after a walk over all it kept before, so that their cost grows
// with the square of their count; and every scan is a pass over all the blocks of its
// components, however few bytes it takes. A file past either count is refused; at these counts
// the segments cost a few milliseconds, and the scans ten times the passes of libjpeg's script.
constexpr int jpegSegmentLimit = 1000;
constexpr int jpegScanLimit = 100;

// The end of the entropy-coded data of a scan that starts at `pos`: the position of the first
// marker that is neither a stuffed 0xFF nor a restart mark. libjpeg also finds the marker that
// follows stray bytes this way.
qsizetype scanEnd(const QByteArray &b, qsizetype pos)
{
    const char *const data = b.constData();
    const qsizetype size = b.size();
    while (pos < size) {
        const void *found = std::memchr(data + pos, 0xFF, size_t(size - pos));
        if (!found)
            return size;
        const qsizetype mark = static_cast<const char *>(found) - data;
        if (mark + 1 >= size)
            return size;
        const int next = quint8(data[mark + 1]);
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            return mark;
        pos = mark + (next == 0xFF ? 1 : 2);
    }
    return size;
}

// Steps over the fill bytes and the markers that have no segment (start of image, restarts)
// at `pos`: the position of the next marker with a segment, or of the end of image mark, or
// of the first byte that is no marker.
qsizetype jpegSegmentStart(const QByteArray &b, qsizetype pos)
{
    while (pos + 2 <= b.size() && quint8(b[pos]) == 0xFF) {
        const int marker = quint8(b[pos + 1]);
        if (marker == 0xFF)
            ++pos;
        else if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            pos += 2;
        else
            break;
    }
    return pos;
}

// Whether the segments before a JPEG's first scan are within the count: reading a photo's
// size reads them all, and Qt's reader keeps them as it does when it decodes.
bool jpegHeaderCounted(const QByteArray &b)
{
    qsizetype pos = 2;
    for (int segments = 0;;) {
        pos = jpegSegmentStart(b, pos);
        if (pos + 4 > b.size())
            return true;
        if (quint8(b[pos]) != 0xFF) {
            pos = scanEnd(b, pos);
            continue;
        }
        const int marker = quint8(b[pos + 1]);
        if (marker == 0xDA || marker == 0xD9)
            return true;
        if (++segments > jpegSegmentLimit)
            return false;
        pos += 2 + be16(b, pos + 2);
    }
}

// A JPEG file is whole when its first scan starts and an end of image mark follows it; a
// photo cut short by a failed copy has none, and libjpeg would paint its missing part grey.
//
// Its size must be in proportion to its scans. In Huffman coding every 8 by 8 block of a
// component takes at least one bit in the scan that first codes its DC value (a code is never
// shorter than a bit), so each component's blocks are at most the bits of its first DC scans:
// a sound bound that no whole photo comes near. Arithmetic coding can code a block of one
// colour in a small fraction of a bit, so a blank page of any size takes a hundred bytes: such
// a picture may claim eight blocks a bit of its scans, beyond the allowance for blank pixels.
//
// Every segment and scan up to the end of image mark is counted, as libjpeg reads them all.
bool jpegWhole(const QByteArray &b, QSize &claimed)
{
    struct Component
    {
        int id;
        int across; // sampling factors
        int down;
        qint64 firstDcBits = 0;
    };
    std::vector<Component> components;
    qsizetype pos = 2;
    qint64 width = 0;
    qint64 height = 0;
    bool framed = false;
    bool arithmetic = false;
    qint64 scanBits = 0;
    qsizetype firstScan = -1;
    int segments = 0;
    int scans = 0;
    for (;;) {
        pos = jpegSegmentStart(b, pos);
        if (pos + 4 > b.size())
            break;
        if (quint8(b[pos]) != 0xFF) {
            if (firstScan < 0)
                return false;
            // Bytes where a marker belongs, after a scan: libjpeg passes over them to the
            // next marker, and reads on from there.
            pos = scanEnd(b, pos);
            continue;
        }
        const int marker = quint8(b[pos + 1]);
        if (marker == 0xD9)
            break;
        if (++segments > jpegSegmentLimit)
            return false;
        const int length = be16(b, pos + 2);
        if (length < 2)
            return false;
        const qsizetype next = pos + 2 + length;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !framed && pos + 10 <= b.size()) {
            framed = true;
            height = be16(b, pos + 5);
            width = be16(b, pos + 7);
            arithmetic = marker >= 0xC9;
            const int count = quint8(b[pos + 9]);
            for (int i = 0; i < count && pos + 12 + 3 * i < qsizetype(b.size()); ++i) {
                const int factors = quint8(b[pos + 11 + 3 * i]);
                components.push_back({quint8(b[pos + 10 + 3 * i]), std::max(1, factors >> 4),
                                      std::max(1, factors & 0x0F)});
            }
        } else if (marker == 0xDA) {
            if (++scans > jpegScanLimit)
                return false;
            if (firstScan < 0)
                firstScan = pos;
            if (next > b.size() || length < 6)
                break;
            const int count = quint8(b[pos + 4]);
            const qsizetype spectrum = pos + 5 + 2 * count;
            if (spectrum + 3 > next)
                break;
            const qsizetype end = scanEnd(b, next);
            const qint64 bits = qint64(end - next) * 8;
            scanBits += bits;
            // The first scan of a component's DC values: the spectrum starts at 0 and no bit
            // of it was sent before (successive approximation).
            const bool firstDc = quint8(b[spectrum]) == 0 && (quint8(b[spectrum + 2]) >> 4) == 0;
            for (int i = 0; firstDc && i < count; ++i) {
                const int id = quint8(b[pos + 5 + 2 * i]);
                for (Component &component : components) {
                    if (component.id == id)
                        component.firstDcBits += bits;
                }
            }
            pos = end;
            continue;
        }
        pos = next;
    }
    if (firstScan < 0 || width <= 0 || height <= 0)
        return false;
    if (!platform::pictures::sizeAllowed(width, height))
        return false;
    claimed = QSize(int(width), int(height));
    if (b.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) <= firstScan)
        return false;
    qint64 paintable = 0;
    if (arithmetic) {
        paintable = scanBits * 8 * 64;
    } else if (!components.empty()) {
        // A block of a component sampled less than the most covers more pixels, by the ratio
        // on each axis.
        int across = 1;
        int down = 1;
        for (const Component &component : components) {
            across = std::max(across, component.across);
            down = std::max(down, component.down);
        }
        paintable = std::numeric_limits<qint64>::max();
        for (const Component &component : components)
            paintable = std::min(paintable, component.firstDcBits * 64 * across * down /
                                                (component.across * component.down));
    }
    return platform::pictures::inProportion(width * height, paintable);
}

// Walks the data sub-blocks that start at `pos`: the position after their terminator, or -1
// when the file ends inside them.
qsizetype skipSubBlocks(const QByteArray &b, qsizetype pos)
{
    while (pos < b.size()) {
        const int length = quint8(b[pos]);
        pos += 1 + length;
        if (length == 0)
            return pos;
    }
    return -1;
}

// The most pixels, up to `wanted`, that `bytes` bytes of LZW data coded from `minCodeSize`
// can give. Each code gives one string of the table, or the one it is adding (the string
// before and one more character): so at most one more than the longest string so far. Each
// code but the last adds a string one longer, until the table holds 4,096, and the codes widen
// by a bit each time the table passes a power of two, up to 12 bits. A clear code starts the
// table again with short strings, which gives fewer pixels: without one the strings grow
// longest.
qint64 lzwMostPixels(int minCodeSize, qint64 bytes, qint64 wanted)
{
    constexpr int tableSize = 4096;
    qint64 bits = bytes * 8;
    int width = minCodeSize + 1;
    int next = (1 << minCodeSize) + 2;
    qint64 longest = 1;
    qint64 pixels = 0;
    while (next < tableSize && pixels < wanted) {
        if (bits < width)
            return pixels;
        bits -= width;
        pixels += longest + 1;
        ++longest;
        ++next;
        if (next >= (1 << width) && width < 12)
            ++width;
    }
    if (pixels >= wanted)
        return wanted;
    // The table is full: every code from here on has the same width and gives at most the
    // longest string and one more.
    const qint64 codes = bits / width;
    return codes >= (wanted - pixels) / (longest + 1) + 1 ? wanted : pixels + codes * (longest + 1);
}

// The length of the image data whose sub-blocks start at `pos`, and where they end (the
// position after their terminator, or -1 when the file ends inside them).
qint64 subBlockBytes(const QByteArray &b, qsizetype pos, qsizetype &end)
{
    qint64 bytes = 0;
    while (pos < b.size()) {
        const int length = quint8(b[pos]);
        pos += 1 + length;
        if (length == 0) {
            end = pos;
            return bytes;
        }
        bytes += std::min<qint64>(length, b.size() - (pos - length));
    }
    end = -1;
    return bytes;
}

// The bytes of a GIF colour table that the flags of a screen or image descriptor announce.
qsizetype gifColourTableBytes(int flags)
{
    return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0;
}

// Where a GIF's blocks begin, past its header, screen descriptor and global colour table.
qsizetype gifBlocksStart(const QByteArray &b)
{
    return 13 + gifColourTableBytes(quint8(b[10]));
}

// The size of a GIF's picture: its logical screen, a side the screen leaves at 0 reaching the
// first image's far edge, as Qt's decoder lays it out (and QMovie plays it). Qt's reader, asked
// for the size alone, takes a screen more than ten times as wide or high as the first image
// (and over 2,000 pixels) for a mistake and gives the first image's extent instead: but an
// honest animation crops its first frame to what it paints (ImageMagick's -layers Optimize) or
// places it on a large screen (gifsicle), and its picture is the whole screen. Invalid when the
// header ends before what it needs.
QSize gifScreenSize(const QByteArray &b)
{
    if (b.size() < 13)
        return {};
    qint64 width = le16(b, 6);
    qint64 height = le16(b, 8);
    if (width > 0 && height > 0)
        return QSize(int(width), int(height));
    qsizetype pos = gifBlocksStart(b);
    while (pos >= 0 && pos < b.size() && quint8(b[pos]) == 0x21) // extensions
        pos = pos + 2 <= b.size() ? skipSubBlocks(b, pos + 2) : -1;
    if (pos < 0 || pos + 10 > b.size() || quint8(b[pos]) != 0x2C)
        return {};
    if (width == 0)
        width = le16(b, pos + 1) + le16(b, pos + 5);
    if (height == 0)
        height = le16(b, pos + 3) + le16(b, pos + 7);
    if (width == 0 || height == 0)
        return {};
    return QSize(int(width), int(height));
}

// A GIF is whole when its first image arrives complete: Qt shows a cut-off image as far as its
// data goes, and so an image whose data cannot fill its rectangle is refused too.
//
// The logical screen is the picture's size (gifScreenSize), and may be larger than the images
// on it; nothing but the images paints it, though, and each at most as many pixels as its data
// can give. A screen out of proportion to them (a few bytes claiming a gigabyte of blank
// screen) is refused before anything is allocated.
bool gifWhole(const QByteArray &b, QSize &claimed)
{
    const QSize screen = gifScreenSize(b);
    if (!screen.isValid())
        return false;
    const qint64 width = screen.width();
    const qint64 height = screen.height();
    if (!platform::pictures::sizeAllowed(width, height))
        return false;
    qsizetype pos = gifBlocksStart(b);
    bool first = true;
    qint64 paintable = 0;
    while (pos >= 0 && pos < b.size()) {
        const int introducer = quint8(b[pos]);
        if (introducer == 0x21) { // extension: label, then sub-blocks
            pos = pos + 2 <= b.size() ? skipSubBlocks(b, pos + 2) : -1;
            continue;
        }
        if (introducer != 0x2C || pos + 10 > b.size()) // the trailer, or the file ends
            break;
        const qint64 left = le16(b, pos + 1);
        const qint64 top = le16(b, pos + 3);
        const qint64 imageWidth = le16(b, pos + 5);
        const qint64 imageHeight = le16(b, pos + 7);
        pos += 10 + gifColourTableBytes(quint8(b[pos + 9]));
        if (pos >= b.size())
            break;
        // The LZW minimum code size, then the image data.
        const int minCodeSize = quint8(b[pos]);
        qsizetype end = -1;
        const qint64 data = subBlockBytes(b, pos + 1, end);
        if (first) {
            if (end < 0 || minCodeSize > 12)
                return false;
            claimed = QSize(int(width), int(height));
            const qint64 area = imageWidth * imageHeight;
            if (lzwMostPixels(minCodeSize, data, area) < area)
                return false;
            first = false;
        }
        // Only the part of an image on the screen paints it.
        const qint64 shown = std::max<qint64>(0, std::min(left + imageWidth, width) - left) *
                             std::max<qint64>(0, std::min(top + imageHeight, height) - top);
        if (minCodeSize <= 12)
            paintable += lzwMostPixels(minCodeSize, data, shown);
        if (end < 0 || paintable >= width * height)
            break;
        pos = end;
    }
    // Qt's reader holds the screen twice while it decodes (the canvas and the picture it
    // gives), so each of its pixels weighs as two of a photo's.
    return !first && platform::pictures::inProportion(2 * width * height, 2 * paintable);
}

constexpr qsizetype iconHeaderBytes = 6;
constexpr qsizetype iconEntryBytes = 16;
// An icon image is at most 256 pixels a side: its directory entry has a byte for each.
constexpr int iconLargestSide = 256;

// The images whose directory entries lie in an icon or cursor file: a header may claim up to
// 65535 images, and Qt's reader goes through each one it is sent to.
int iconEntriesHeld(const QByteArray &file)
{
    const qsizetype held = std::max<qsizetype>(0, file.size() - iconHeaderBytes) / iconEntryBytes;
    return int(std::min<qsizetype>(le16(file, 4), held));
}

// Whether image `i` of an icon or cursor file lies in the file and is no larger than an icon
// can be. Qt's reader decodes an image stored as PNG at whatever size the PNG claims, and a
// few kilobytes of one can claim a gigabyte.
bool iconImageUsable(const QByteArray &file, int i)
{
    const qsizetype entry = iconHeaderBytes + iconEntryBytes * i;
    const quint32 length = le32(file, entry + 8);
    const quint32 offset = le32(file, entry + 12);
    if (length == 0 || offset < iconHeaderBytes || offset > quint64(file.size()) ||
        length > quint64(file.size()) - offset)
        return false;
    static const QByteArray pngSignature("\x89PNG\r\n\x1A\n", 8);
    if (length < 24 || file.mid(offset, 8) != pngSignature)
        return true;
    const auto be32 = [&file](qsizetype at) {
        return (quint32(be16(file, at)) << 16) | be16(file, at + 2);
    };
    return be32(offset + 16) <= quint32(iconLargestSide) &&
           be32(offset + 20) <= quint32(iconLargestSide);
}

bool iconWhole(const QByteArray &file)
{
    const int count = iconEntriesHeld(file);
    for (int i = 0; i < count; ++i) {
        if (iconImageUsable(file, i))
            return true;
    }
    return false;
}

// Of the usable images in an icon or cursor file, the one nearest the size Windows shows icons
// at; -1 when none is.
int nearestIconImage(QImageReader &reader, const QByteArray &file)
{
    const int count = std::min(reader.imageCount(), iconEntriesHeld(file));
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i) {
        if (!iconImageUsable(file, i))
            continue;
        if (!reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        const int distance = std::abs(size.width() - iconSize) + std::abs(size.height() - iconSize);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The checks of a picture's headers and data layout before Qt's reader is given it; `claimed`
// receives the size the picture is decoded at (at most, for an icon) when they pass.
bool structureWhole(const QByteArray &bytes, Kind kind, QSize &claimed)
{
    switch (kind) {
    case Kind::Bmp:
        return bitmapWhole(bytes, claimed);
    case Kind::Jpeg:
        return jpegWhole(bytes, claimed);
    case Kind::Gif:
        return gifWhole(bytes, claimed);
    case Kind::Icon:
    case Kind::Cursor:
        claimed = QSize(iconLargestSide, iconLargestSide);
        return iconWhole(bytes);
    case Kind::Wmf:
    case Kind::Emf:
        claimed = platform::metafile::naturalSize(bytes);
        return claimed.isValid();
    case Kind::Unknown:
        break;
    }
    return false;
}

// The size Qt's JPEG reader decodes a photo of `stored` size at for a picture of `wanted` size:
// the largest of the decoder's own reductions (1/1, 1/2, 1/4, 1/8) that stays at least as large.
// The reader picks its reduction from the ratio of the sizes it is given, and scales whatever
// the decoder gives to the size asked for; asking for the reduced size rounded down makes it
// pick that reduction and leaves it at most a row or column to take off.
QSize decoderScaledSize(QSize stored, QSize wanted)
{
    int factor = 1;
    while (factor < 8 && stored.width() / (factor * 2) >= wanted.width() &&
           stored.height() / (factor * 2) >= wanted.height())
        factor *= 2;
    return QSize(std::max(1, stored.width() / factor), std::max(1, stored.height() / factor));
}

// What a decode reads the picture's bytes through: once the job's owner has given up on the
// picture, the reader is given no more of them. Qt's readers read their data as they decode,
// a few kilobytes at a time, so a decode of many seconds then ends within moments (with a
// picture cut short, which is dropped), and its memory goes back to the budget. It is a device
// of its own and not a QBuffer: Qt's JPEG reader takes a QBuffer's bytes straight from its
// array, past every read, and a photo's decode would run to its end whatever its owner wants.
class StoppableDevice : public QIODevice
{
public:
    StoppableDevice(const QByteArray &bytes, const std::atomic<bool> *stop)
        : m_bytes(bytes), m_stop(stop)
    {
        // Unbuffered, as a QBuffer is: the readers ask for what they need, and every read of
        // theirs reaches readData, where the stop is seen.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return m_bytes.size(); }

    // From now on the reads are the decode's own (a small file's first is its last): the reader
    // for the file has been chosen. Qt chooses it under a lock that every image reader of the
    // program shares, and its format plugins peek at the file meanwhile, so the read probe is
    // not called before: a decode held there would hold every other decode with it.
    void beginDecode() { m_probe = decodeReadProbe(); }

    static platform::pictures::detail::DecodeReadProbe decodeReadProbe();

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_probe)
            m_probe(m_bytes);
        if (stopRaised(m_stop))
            return -1;
        const qint64 count = std::min(maxSize, m_bytes.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray &m_bytes;
    const std::atomic<bool> *m_stop;
    platform::pictures::detail::DecodeReadProbe m_probe;
};

// The rows of pixels a band of `shrunk` takes at a time: about four megabytes of them at 32 bits
// a pixel, however wide the picture.
constexpr qint64 shrinkBandBytes = qint64(4) * 1024 * 1024;

// Shrinks a picture to `wanted` (no larger on either side), each pixel of the result the mean of
// the pixels it covers. Qt's smooth scale first converts a picture to 32 bits a pixel at its
// full size unless it already is: an 8-bit or 1-bit bitmap of a quarter of a gigapixel would
// take a gigabyte more than its full view just to give a thumbnail. Here a band of rows is
// converted at a time and folded into the rows of the result it covers, so the memory beyond
// the picture itself stays a few megabytes. Null when `stop` is raised meanwhile.
QImage shrunk(const QImage &image, QSize wanted, const std::atomic<bool> *stop)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ||
        wanted.width() > image.width() || wanted.height() > image.height())
        return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int width = image.width();
    const int height = image.height();
    const int outWidth = wanted.width();
    const int outHeight = wanted.height();
    const QImage::Format bandFormat =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage result(wanted, bandFormat);
    if (result.isNull())
        return {};
    // Source column x falls in result column x * outWidth / width, so result column c takes
    // the source columns from edge[c] to edge[c + 1]; rows likewise.
    std::vector<int> edge(size_t(outWidth) + 1, width);
    for (int c = outWidth - 1; c >= 0; --c)
        edge[size_t(c)] = int((qint64(c) * width + outWidth - 1) / outWidth);
    std::vector<quint64> sums(size_t(outWidth) * 4, 0);
    quint64 rowsSummed = 0;
    int outRow = 0;
    const auto emitRow = [&] {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(outRow));
        for (int x = 0; x < outWidth; ++x) {
            const quint64 count = quint64(edge[size_t(x) + 1] - edge[size_t(x)]) * rowsSummed;
            const quint64 *s = &sums[size_t(x) * 4];
            const auto mean = [count](quint64 sum) { return int((sum + count / 2) / count); };
            line[x] = qRgba(mean(s[0]), mean(s[1]), mean(s[2]), mean(s[3]));
        }
        std::fill(sums.begin(), sums.end(), 0);
        rowsSummed = 0;
    };
    const int bandRows = int(std::clamp<qint64>(shrinkBandBytes / (qint64(width) * 4), 1, height));
    for (int top = 0; top < height; top += bandRows) {
        if (stopRaised(stop))
            return {};
        const int rows = std::min(bandRows, height - top);
        // The band's rows of the picture, shared and not copied, then at 32 bits a pixel.
        QImage slice(image.constScanLine(top), width, rows, image.bytesPerLine(), format);
        slice.setColorTable(image.colorTable());
        const QImage band = slice.convertToFormat(bandFormat);
        if (band.isNull())
            return {};
        for (int y = 0; y < rows; ++y) {
            const int target = int(qint64(top + y) * outHeight / height);
            if (target != outRow) {
                emitRow();
                outRow = target;
            }
            const auto *line = reinterpret_cast<const QRgb *>(band.constScanLine(y));
            for (int c = 0, x = 0; c < outWidth; ++c) {
                // A row of a column is at most 65535 pixels: its sums fit in 32 bits.
                quint32 red = 0, green = 0, blue = 0, alpha = 0;
                for (const int end = edge[size_t(c) + 1]; x < end; ++x) {
                    const QRgb pixel = line[x];
                    red += quint32(qRed(pixel));
                    green += quint32(qGreen(pixel));
                    blue += quint32(qBlue(pixel));
                    alpha += quint32(qAlpha(pixel));
                }
                quint64 *sum = &sums[size_t(c) * 4];
                sum[0] += red;
                sum[1] += green;
                sum[2] += blue;
                sum[3] += alpha;
            }
            ++rowsSummed;
        }
    }
    emitRow();
    return result;
}

// A photo turned by its EXIF orientation as Qt's reader turns it when it reads it: mirrored,
// then a quarter turn clockwise. Each step only moves pixels, so the result is the very picture
// Qt's reader gives.
QImage turnedAsTold(QImage image, QImageIOHandler::Transformations orientation)
{
    if (orientation == QImageIOHandler::TransformationNone)
        return image;
    const bool mirror = orientation.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = orientation.testFlag(QImageIOHandler::TransformationFlip);
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

QImage decodeWithQt(const QByteArray &bytes, Kind kind, QSize bound, bool *outOfMemory,
                    QSize *sourceSize, Depth depth, const std::atomic<bool> *stop)
{
    StoppableDevice device(bytes, stop);
    QImageReader reader(&device, platform::pictures::qtFormat(kind));
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return {};
    device.beginDecode();
    if (kind == Kind::Icon || kind == Kind::Cursor) {
        const int index = nearestIconImage(reader, bytes);
        if (index < 0 || !reader.jumpToImage(index))
            return {};
    }
    const QSize size = kind == Kind::Gif ? gifScreenSize(bytes) : reader.size();
    if (size.isValid() && !platform::pictures::sizeAllowed(size.width(), size.height())) {
        if (outOfMemory)
            *outOfMemory = true;
        return {};
    }
    // A camera stores a photo as its sensor saw it and says in its EXIF orientation how to turn
    // it: the picture is shown turned, so that it stands as it was taken, and so are its size
    // and its thumbnail. The scaled size is asked for before the turn, in the stored shape.
    const bool turned =
        kind == Kind::Jpeg && (reader.transformation() & QImageIOHandler::TransformationRotate90);
    if (kind == Kind::Jpeg)
        reader.setAutoTransform(true);
    const QSize shown = turned ? size.transposed() : size;
    if (sourceSize)
        *sourceSize = shown;
    const QSize wanted = boundedSize(shown, bound);
    const bool shrunkWhileDecoded = kind == Kind::Jpeg && size.isValid() && wanted != shown;
    const QSize decoderSize =
        shrunkWhileDecoded ? decoderScaledSize(size, turned ? wanted.transposed() : wanted)
                           : QSize();
    const bool compact = depth == Depth::Compact && kind == Kind::Jpeg && wanted == shown &&
                         reader.transformation() == QImageIOHandler::TransformationNone;
    QImage image;
    bool read = false;
    if (kind == Kind::Jpeg && (compact || stop)) {
        // A decode that can be stopped goes through the layer's own reader, which sees the stop
        // inside libjpeg's work; a compact photo too. What it leaves (CMYK photos) Qt's reader
        // reads below.
        platform::pictures::JpegRequest request;
        request.scaledSize = decoderSize;
        request.fast = shrunkWhileDecoded;
        request.compact = compact;
        request.stop = stop;
        if (const platform::pictures::detail::DecodeReadProbe probe =
                StoppableDevice::decodeReadProbe())
            request.onRead = [probe, &bytes] { probe(bytes); };
        platform::pictures::JpegOutcome outcome = platform::pictures::JpegOutcome::Refused;
        image = platform::pictures::readJpeg(bytes, request, &outcome);
        switch (outcome) {
        case platform::pictures::JpegOutcome::Decoded:
            image = turnedAsTold(std::move(image), reader.transformation());
            read = true;
            break;
        case platform::pictures::JpegOutcome::OutOfMemory:
            if (outOfMemory)
                *outOfMemory = true;
            return {};
        case platform::pictures::JpegOutcome::Stopped:
        case platform::pictures::JpegOutcome::Refused:
            return {};
        case platform::pictures::JpegOutcome::LeftToQt:
            break;
        }
    }
    if (!read) {
        if (shrunkWhileDecoded) {
            // The decoder shrinks a photo by a half, a quarter or an eighth as it decodes it.
            // It is asked for just that, and the rest of the way is a smooth scale below: the
            // reader's own last step would drop whole rows and columns of the picture.
            reader.setScaledSize(decoderSize);
            // A picture shrunk to a fraction of its size loses nothing to the decoder's fast
            // integer transform and plain upsampling, and a page of thumbnails decodes in much
            // less time.
            reader.setQuality(25);
        }
        image = reader.read();
        if (stopRaised(stop))
            return {};
        if (image.isNull()) {
            if (outOfMemory && reader.error() == QImageReader::InvalidDataError &&
                size.isValid() &&
                qint64(size.width()) * size.height() * 4 >
                    platform::pictures::allocationLimitBytes())
                *outOfMemory = true;
            return {};
        }
    }
    if (shrunkWhileDecoded) {
        if (image.size() != wanted)
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (const QSize fitted = boundedSize(image.size(), bound); image.size() != fitted) {
        // The size is fitted already: fitting it again would truncate the short side twice.
        image = shrunk(image, fitted, stop);
    }
    return image;
}

// The memory the thumbnail jobs decode into, shared by all of them.
class DecodeBudget
{
public:
    static DecodeBudget &instance()
    {
        // Never destroyed: a job given up on may still be ending on its thread while the
        // program's statics go, and it gives its memory back here.
        static DecodeBudget *budget = new DecodeBudget;
        return *budget;
    }

    // Takes `bytes` of the budget (all of it at most), waiting while other reservations leave
    // too little: what was taken.
    qint64 reserve(qint64 bytes)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        const qint64 budget = m_budget > 0 ? m_budget : platform::pictures::allocationLimitBytes();
        if (budget > 0)
            bytes = std::min(bytes, budget);
        bytes = std::max<qint64>(bytes, 0);
        const auto fits = [&] { return m_used == 0 || budget <= 0 || m_used + bytes <= budget; };
        if (!fits()) {
            if (const std::function<void()> probe = m_waitProbe) {
                lock.unlock();
                probe();
                lock.lock();
            }
            m_freed.wait(lock, fits);
        }
        m_used += bytes;
        return bytes;
    }

    void release(qint64 bytes)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_used -= bytes;
        }
        m_freed.notify_all();
    }

    void setBudget(qint64 bytes)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_budget = bytes;
    }

    void setWaitProbe(std::function<void()> probe)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_waitProbe = std::move(probe);
    }

    void setReadProbe(platform::pictures::detail::DecodeReadProbe probe)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_readProbe = std::move(probe);
    }

    platform::pictures::detail::DecodeReadProbe readProbe()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_readProbe;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_freed;
    qint64 m_used = 0;
    qint64 m_budget = 0; // 0: the allocation limit
    std::function<void()> m_waitProbe;
    platform::pictures::detail::DecodeReadProbe m_readProbe;
};

platform::pictures::detail::DecodeReadProbe StoppableDevice::decodeReadProbe()
{
    return DecodeBudget::instance().readProbe();
}

// The memory decoding a picture takes: its pixels at four bytes each, at the size it is decoded
// at; a JPEG photo shrunk while it is decoded takes that size, and libjpeg's coefficients of the
// whole photo besides (two bytes a sample in progressive mode). Nothing for a file the checks
// refuse.
qint64 decodeMemory(const QByteArray &bytes, QSize bound)
{
    const Kind kind = platform::pictures::sniff(bytes);
    QSize claimed;
    if (!structureWhole(bytes, kind, claimed))
        return 0;
    const qint64 pixels = qint64(claimed.width()) * claimed.height();
    if (kind == Kind::Wmf || kind == Kind::Emf) {
        const QSize drawn = boundedSize(claimed, bound);
        return qint64(drawn.width()) * drawn.height() * 4;
    }
    if (kind != Kind::Jpeg)
        return pixels * 4;
    const QSize wanted = boundedSize(claimed, bound);
    const QSize decoded = wanted == claimed ? claimed : decoderScaledSize(claimed, wanted);
    return qint64(decoded.width()) * decoded.height() * 4 + pixels * 2;
}

} // namespace

namespace platform::pictures {

DecodeReservation::DecodeReservation(qint64 bytes)
    : m_bytes(DecodeBudget::instance().reserve(bytes))
{}

DecodeReservation::~DecodeReservation()
{
    DecodeBudget::instance().release(m_bytes);
}

namespace detail {

void setDecodeBudget(qint64 bytes)
{
    DecodeBudget::instance().setBudget(bytes);
}

void setDecodeWaitProbe(std::function<void()> probe)
{
    DecodeBudget::instance().setWaitProbe(std::move(probe));
}

void setDecodeReadProbe(DecodeReadProbe probe)
{
    DecodeBudget::instance().setReadProbe(std::move(probe));
}

} // namespace detail

bool stopRaised(const std::atomic<bool> *stop)
{
    return stop && (stop->load() || workers::ending());
}

void reset()
{
    detail::setDecodeBudget(0);
    detail::setDecodeWaitProbe({});
    detail::setDecodeReadProbe({});
}

Kind sniff(const QByteArray &b)
{
    if (b.size() >= 2 && b.startsWith("BM"))
        return Kind::Bmp;
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return Kind::Gif;
    if (b.size() >= 3 && quint8(b[0]) == 0xFF && quint8(b[1]) == 0xD8 && quint8(b[2]) == 0xFF)
        return Kind::Jpeg;
    if (b.size() >= 6 && le16(b, 0) == 0 && le16(b, 4) > 0) {
        if (le16(b, 2) == 1)
            return Kind::Icon;
        if (le16(b, 2) == 2)
            return Kind::Cursor;
    }
    if (metafile::isWmf(b))
        return Kind::Wmf;
    if (metafile::isEmf(b))
        return Kind::Emf;
    return Kind::Unknown;
}

QByteArray qtFormat(Kind kind)
{
    switch (kind) {
    case Kind::Bmp:
        return QByteArrayLiteral("bmp");
    case Kind::Gif:
        return QByteArrayLiteral("gif");
    case Kind::Jpeg:
        return QByteArrayLiteral("jpeg");
    case Kind::Icon:
    case Kind::Cursor:
        return QByteArrayLiteral("ico");
    default:
        return {};
    }
}

bool formatAvailable(Kind kind)
{
    const QByteArray format = qtFormat(kind);
    if (format.isEmpty())
        return kind == Kind::Wmf || kind == Kind::Emf;
    return QImageReader::supportedImageFormats().contains(format);
}

qint64 allocationLimitBytes()
{
    return qint64(QImageReader::allocationLimit()) * 1024 * 1024;
}

bool sizeAllowed(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return false;
    const qint64 limit = allocationLimitBytes();
    return limit <= 0 || width * height * 4 <= limit;
}

QSize boundedSize(QSize size, QSize bound)
{
    if (!bound.isValid() || bound.isEmpty() ||
        (size.width() <= bound.width() && size.height() <= bound.height()))
        return size;
    // The long side fills the bound and the short side is rounded to the nearest pixel (Qt's
    // own fit truncates it).
    const bool wide =
        qint64(size.width()) * bound.height() >= qint64(size.height()) * bound.width();
    const QSize fitted =
        wide ? QSize(bound.width(), qRound(double(size.height()) * bound.width() / size.width()))
             : QSize(qRound(double(size.width()) * bound.height() / size.height()), bound.height());
    return fitted.expandedTo(QSize(1, 1));
}

bool inProportion(qint64 claimedPixels, qint64 paintablePixels)
{
    return claimedPixels <= unpaintedAllowance ||
           claimedPixels - unpaintedAllowance <= paintablePixels;
}

QImage decodeScaled(const QByteArray &bytes, QSize bound, bool *outOfMemory)
{
    return decodeScaled(bytes, bound, outOfMemory, nullptr);
}

QImage decodeScaled(const QByteArray &bytes, QSize bound, bool *outOfMemory, QSize *sourceSize,
                    Depth depth, const std::atomic<bool> *stop)
{
    if (outOfMemory)
        *outOfMemory = false;
    const Kind kind = sniff(bytes);
    switch (kind) {
    case Kind::Unknown:
        return {};
    case Kind::Wmf:
    case Kind::Emf: {
        ++decodes;
        // Drawn straight at the size wanted: a thumbnail of a page-sized drawing costs a picture
        // of its own size, never the page.
        // The read probe is told of the records' progress as of a decoder's reads.
        const detail::DecodeReadProbe probe = DecodeBudget::instance().readProbe();
        QImage image = metafile::render(bytes, bound, stop,
                                        probe ? std::function<void()>([&] { probe(bytes); })
                                              : std::function<void()>());
        if (sourceSize)
            *sourceSize = image.isNull() ? QSize() : metafile::naturalSize(bytes);
        return image;
    }
    case Kind::Bmp:
    case Kind::Jpeg:
    case Kind::Gif:
    case Kind::Icon:
    case Kind::Cursor:
        if (QSize claimed; !structureWhole(bytes, kind, claimed))
            return {};
        break;
    }
    if (!formatAvailable(kind))
        return {};
    ++decodes;
    QImage image = decodeWithQt(bytes, kind, bound, outOfMemory, sourceSize, depth, stop);
    if (sourceSize && !image.isNull() && !sourceSize->isValid())
        *sourceSize = image.size();
    return image;
}

bool wholePicture(const QByteArray &bytes)
{
    QSize claimed;
    return structureWhole(bytes, sniff(bytes), claimed);
}

QSize shownSize(const QByteArray &bytes)
{
    const Kind kind = sniff(bytes);
    if (kind == Kind::Unknown || kind == Kind::Wmf || kind == Kind::Emf || !formatAvailable(kind))
        return {};
    if (kind == Kind::Jpeg && !jpegHeaderCounted(bytes))
        return {};
    if (kind == Kind::Gif)
        return gifScreenSize(bytes);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormat(kind));
    reader.setDecideFormatFromContent(false);
    if (kind == Kind::Icon || kind == Kind::Cursor)
        return {};
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    const bool turned =
        kind == Kind::Jpeg && (reader.transformation() & QImageIOHandler::TransformationRotate90);
    return turned ? size.transposed() : size;
}

quint64 decodeCount()
{
    return decodes.load();
}

QImage decode(const QByteArray &bytes, bool *outOfMemory)
{
    return decodeScaled(bytes, QSize(), outOfMemory);
}

namespace {

// The error of a decode that gave no picture. A decode cut short by its stop fails however its
// file is made (a reader given no more bytes finds the file cut short), so a raised stop decides
// first: its result says nothing of the file.
int stoppedOr(const std::atomic<bool> *stop, bool outOfMemory)
{
    if (stopRaised(stop))
        return rt::errUserInterrupt;
    return outOfMemory ? rt::errOutOfMemory : rt::errInvalidPicture;
}

} // namespace

int readFile(const QString &windowsPath, QByteArray &bytes)
{
    bytes.clear();
    const ResolvedPath resolved = resolvePath(windowsPath);
    if (resolved.error != win::ERROR_SUCCESS)
        return rt::errorFromWin(resolved.error);
    if (!resolved.exists)
        return rt::errorFromWin(missingError(resolved));
    const QFileInfo info(resolved.hostPath);
    if (info.isDir())
        return rt::errPathFileAccess;
    if (info.size() > maxFileBytes)
        return rt::errOutOfMemory;
    // Read as much as the file holds: the buffer is sized by the file, never by the limit.
    switch (const win::DWORD error = files::readHead(windowsPath, maxFileBytes + 1, bytes)) {
    case win::ERROR_SUCCESS:
        break;
    case win::ERROR_OUTOFMEMORY:
        return rt::errOutOfMemory;
    case win::ERROR_ACCESS_DENIED: // a device or a pipe too
        return rt::errPathFileAccess;
    default:
        return rt::errorFromWin(error);
    }
    if (bytes.size() > maxFileBytes) { // it grew since it was measured
        bytes.clear();
        return rt::errOutOfMemory;
    }
    return rt::errNone;
}

ThumbnailJob thumbnailJob(const QString &windowsPath, QSize bound, Depth depth, JobStop stop)
{
    // The name is resolved here, on the caller's thread, where the drive map and the current
    // folder live; the job itself touches only the host file and the decoder.
    const ResolvedPath resolved = resolvePath(windowsPath);
    int error = rt::errNone;
    if (resolved.error != win::ERROR_SUCCESS)
        error = rt::errorFromWin(resolved.error);
    else if (!resolved.exists)
        error = rt::errorFromWin(missingError(resolved));
    else if (QFileInfo(resolved.hostPath).isDir())
        error = rt::errPathFileAccess;
    const QString hostPath = resolved.hostPath;
    return [error, hostPath, bound, depth, stop]() {
        Thumbnail result;
        result.error.number = error;
        if (error != rt::errNone)
            return result;
        if (stop.raised()) {
            result.error.number = rt::errUserInterrupt;
            return result;
        }
        QFile file(hostPath);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error.number = rt::errPathFileAccess;
            return result;
        }
        if (file.size() > maxFileBytes) {
            result.error.number = rt::errOutOfMemory;
            return result;
        }
        bool outOfMemory = false;
        try {
            // The buffer is sized by the file, never by the limit: a read of the limit itself
            // would ask for half a gigabyte for every picture.
            const QByteArray bytes = file.read(qMin(file.size(), maxFileBytes) + 1);
            const DecodeReservation memory(decodeMemory(bytes, bound));
            if (stop.raised()) {
                result.error.number = rt::errUserInterrupt;
                return result;
            }
            result.picture =
                decodeScaled(bytes, bound, &outOfMemory, &result.sourceSize, depth, stop.flag());
        } catch (const std::bad_alloc &) {
            outOfMemory = true;
            result.picture = QImage();
        }
        if (result.picture.isNull()) {
            result.sourceSize = QSize();
            result.error.number = stoppedOr(stop.flag(), outOfMemory);
        }
        return result;
    };
}

} // namespace platform::pictures

namespace rt {

QString LoadedPicture::description() const
{
    return error.description();
}

LoadedPicture LoadPicture(const QString &windowsPath)
{
    return platform::pictures::loadPicture(windowsPath, platform::pictures::Depth::Usual);
}

} // namespace rt

namespace platform::pictures {

rt::LoadedPicture loadPicture(const QString &windowsPath, Depth depth)
{
    using namespace rt;
    LoadedPicture result;
    if (windowsPath.isEmpty())
        return result;
    // The program's end, asked for while a large photo decodes, ends the decode: the user waits
    // for neither the picture nor the program. The request stands until the program's thread
    // takes it, and a load begun meanwhile ends before it reads the file.
    const std::atomic<bool> *stop = workers::endRequest();
    if (stopRaised(stop)) {
        result.error.number = errUserInterrupt;
        return result;
    }
    bool outOfMemory = false;
    try {
        QByteArray bytes;
        result.error.number = readFile(windowsPath, bytes);
        if (result.error.failed())
            return result;
        result.picture = decodeScaled(bytes, QSize(), &outOfMemory, nullptr, depth, stop);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
        result.picture = QImage();
    }
    if (result.picture.isNull())
        result.error.number = stoppedOr(stop, outOfMemory);
    return result;
}

} // namespace platform::pictures
