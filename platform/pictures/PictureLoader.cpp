#include "PictureLoader.h"

#include "Drives.h"
#include "Files.h"
#include "JpegRgbReader.h"
#include "Metafile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>

namespace {

using platform::pictures::Depth;
using platform::pictures::Kind;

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

// Walks an RLE4 or RLE8 pixel stream without decoding it: true when it ends with the end of
// bitmap mark, or fills every row, before the data runs out.
bool rleComplete(const QByteArray &b, qsizetype pos, qint64 height, bool fourBit)
{
    qint64 y = 0;
    const qsizetype size = b.size();
    while (pos + 2 <= size) {
        const int count = quint8(b[pos]);
        const int value = quint8(b[pos + 1]);
        pos += 2;
        if (count > 0)
            continue;
        if (value == 0) {
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (pos + 2 > size)
                return false;
            y += quint8(b[pos + 1]);
            pos += 2;
        } else {
            qsizetype bytes = fourBit ? (value + 1) / 2 : value;
            bytes += bytes & 1;
            if (pos + bytes > size)
                return false;
            pos += bytes;
        }
        if (y >= height)
            return true;
    }
    return false;
}

// Qt draws whatever part of a short bitmap it finds and fills the rest; the Windows loader
// refuses such a file, and so do we. Also refuses sizes no bitmap can have.
bool bitmapWhole(const QByteArray &b)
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
        return bitCount == 8 && height > 0 && rleComplete(b, offBits, height, false);
    case 2:
        return bitCount == 4 && height > 0 && rleComplete(b, offBits, height, true);
    default:
        return false;
    }
}

// A JPEG file is whole when its first scan starts and an end of image mark follows it; a
// photo cut short by a failed copy has none, and libjpeg would paint its missing part grey.
// The frame's size is bounded by the allocation limit, not guessed from the file's size: an
// arithmetic-coded picture of one colour takes a few hundred bytes at any size.
bool jpegWhole(const QByteArray &b)
{
    qsizetype pos = 2;
    qint64 width = 0;
    qint64 height = 0;
    qsizetype scan = -1;
    while (pos + 4 <= b.size()) {
        if (quint8(b[pos]) != 0xFF)
            return false;
        const int marker = quint8(b[pos + 1]);
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xDA) {
            scan = pos;
            break;
        }
        const int length = be16(b, pos + 2);
        if (length < 2)
            return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && pos + 9 <= b.size()) {
            height = be16(b, pos + 5);
            width = be16(b, pos + 7);
        }
        pos += 2 + length;
    }
    if (scan < 0 || width <= 0 || height <= 0)
        return false;
    if (!platform::pictures::sizeAllowed(width, height))
        return false;
    return b.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) > scan;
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

// A GIF is whole when its first image arrives complete: Qt shows a cut-off image as far as its
// data goes. The logical screen is the picture's size, and may be far larger than the images
// on it (a 1 by 1 image on a 3000 by 3000 screen is a valid file): it is bounded by the
// allocation limit before anything is allocated, not guessed from the file's size.
bool gifWhole(const QByteArray &b)
{
    if (b.size() < 13)
        return false;
    const qint64 width = le16(b, 6);
    const qint64 height = le16(b, 8);
    if (!platform::pictures::sizeAllowed(width, height))
        return false;
    const int flags = quint8(b[10]);
    qsizetype pos = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    while (pos >= 0 && pos < b.size()) {
        const int introducer = quint8(b[pos]);
        if (introducer == 0x21) { // extension: label, then sub-blocks
            pos = pos + 2 <= b.size() ? skipSubBlocks(b, pos + 2) : -1;
        } else if (introducer == 0x2C) { // image descriptor
            if (pos + 10 > b.size())
                return false;
            const int local = quint8(b[pos + 9]);
            pos += 10 + ((local & 0x80) ? 3 * (2 << (local & 7)) : 0);
            // The LZW minimum code size, then the image data.
            return pos + 1 < b.size() && skipSubBlocks(b, pos + 1) > 0;
        } else {
            return false;
        }
    }
    return false;
}

// Of the images in an icon or cursor file, the one nearest the size Windows shows icons at.
// Only images whose directory entry and bytes lie in the file are weighed: a header may claim
// up to 65535 images, and Qt's reader goes through each one it is sent to.
int nearestIconImage(QImageReader &reader, const QByteArray &file)
{
    constexpr qsizetype headerBytes = 6;
    constexpr qsizetype entryBytes = 16;
    const qsizetype held = std::max<qsizetype>(0, file.size() - headerBytes) / entryBytes;
    const int count = int(std::min<qsizetype>(reader.imageCount(), held));
    const auto inFile = [&file](int i) {
        const qsizetype entry = headerBytes + entryBytes * i;
        const quint32 length = le32(file, entry + 8);
        const quint32 offset = le32(file, entry + 12);
        return length > 0 && offset >= headerBytes && offset <= quint64(file.size()) &&
               length <= quint64(file.size()) - offset;
    };
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i) {
        if (!inFile(i))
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

QImage decodeWithQt(const QByteArray &bytes, Kind kind, QSize bound, bool *outOfMemory,
                    QSize *sourceSize, Depth depth)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, platform::pictures::qtFormat(kind));
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return {};
    if (kind == Kind::Icon || kind == Kind::Cursor) {
        const int index = nearestIconImage(reader, bytes);
        if (!reader.jumpToImage(index))
            return {};
    }
    const QSize size = reader.size();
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
    if (depth == Depth::Compact && kind == Kind::Jpeg && wanted == shown && !turned &&
        reader.transformation() == QImageIOHandler::TransformationNone) {
        QImage image = platform::pictures::readJpegRgb(bytes, outOfMemory);
        // What the compact reader leaves (grey and CMYK photos) Qt's reader reads below.
        if (!image.isNull() || (outOfMemory && *outOfMemory))
            return image;
    }
    if (shrunkWhileDecoded) {
        // The decoder shrinks a photo by a half, a quarter or an eighth as it decodes it. It
        // is asked for just that, and the rest of the way is a smooth scale below: the
        // reader's own last step would drop whole rows and columns of the picture.
        reader.setScaledSize(decoderScaledSize(size, turned ? wanted.transposed() : wanted));
        // A picture shrunk to a fraction of its size loses nothing to the decoder's fast
        // integer transform and plain upsampling, and a page of thumbnails decodes in much
        // less time.
        reader.setQuality(25);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (outOfMemory && reader.error() == QImageReader::InvalidDataError && size.isValid() &&
            qint64(size.width()) * size.height() * 4 > platform::pictures::allocationLimitBytes())
            *outOfMemory = true;
        return {};
    }
    if (shrunkWhileDecoded) {
        if (image.size() != wanted)
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (const QSize fitted = boundedSize(image.size(), bound); image.size() != fitted) {
        // The size is fitted already: fitting it again would truncate the short side twice.
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace

namespace platform::pictures {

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

QImage decodeScaled(const QByteArray &bytes, QSize bound, bool *outOfMemory)
{
    return decodeScaled(bytes, bound, outOfMemory, nullptr);
}

QImage decodeScaled(const QByteArray &bytes, QSize bound, bool *outOfMemory, QSize *sourceSize,
                    Depth depth)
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
        QImage image = metafile::render(bytes);
        if (sourceSize)
            *sourceSize = image.size();
        if (const QSize fitted = boundedSize(image.size(), bound);
            !image.isNull() && image.size() != fitted)
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    case Kind::Bmp:
        if (!bitmapWhole(bytes))
            return {};
        break;
    case Kind::Jpeg:
        if (!jpegWhole(bytes))
            return {};
        break;
    case Kind::Gif:
        if (!gifWhole(bytes))
            return {};
        break;
    case Kind::Icon:
    case Kind::Cursor:
        break;
    }
    if (!formatAvailable(kind))
        return {};
    ++decodes;
    QImage image = decodeWithQt(bytes, kind, bound, outOfMemory, sourceSize, depth);
    if (sourceSize && !image.isNull() && !sourceSize->isValid())
        *sourceSize = image.size();
    return image;
}

QSize shownSize(const QByteArray &bytes)
{
    const Kind kind = sniff(bytes);
    if (kind == Kind::Unknown || kind == Kind::Wmf || kind == Kind::Emf || !formatAvailable(kind))
        return {};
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

ThumbnailJob thumbnailJob(const QString &windowsPath, QSize bound, Depth depth)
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
    return [error, hostPath, bound, depth]() {
        Thumbnail result;
        result.error.number = error;
        if (error != rt::errNone)
            return result;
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
            result.picture = decodeScaled(bytes, bound, &outOfMemory, &result.sourceSize, depth);
        } catch (const std::bad_alloc &) {
            outOfMemory = true;
            result.picture = QImage();
        }
        if (result.picture.isNull()) {
            result.sourceSize = QSize();
            result.error.number = outOfMemory ? rt::errOutOfMemory : rt::errInvalidPicture;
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
    bool outOfMemory = false;
    try {
        QByteArray bytes;
        result.error.number = readFile(windowsPath, bytes);
        if (result.error.failed())
            return result;
        result.picture = decodeScaled(bytes, QSize(), &outOfMemory, nullptr, depth);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
        result.picture = QImage();
    }
    if (result.picture.isNull())
        result.error.number = outOfMemory ? errOutOfMemory : errInvalidPicture;
    return result;
}

} // namespace platform::pictures
