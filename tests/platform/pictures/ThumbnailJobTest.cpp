// The thumbnail job's cost and its stop: a large bitmap is shrunk without ever being held at 32
// bits a pixel at its full size, and a job its owner gave up on is given no more of its file.

#include "PictureLoader.h"

#include "AddressSpaceLimit.h"
#include "PictureSamples.h"
#include "Sandbox.h"

#include <QColor>
#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

namespace {

namespace pictures = platform::pictures;

class ThumbnailJobTest : public Sandbox
{
protected:
    QString put(const QString &name, const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/pics/") + name, bytes);
        return QStringLiteral("C:\\pics\\") + name;
    }
};

// An RLE8 bitmap whose left half is red and right half blue, in runs of 255 pixels.
QByteArray halvesRle8(int width, int height)
{
    QByteArray row;
    const auto runs = [&row](int count, char index) {
        for (; count > 0; count -= 255) {
            row.append(char(std::min(255, count)));
            row.append(index);
        }
    };
    runs(width / 2, 1);
    runs(width - width / 2, 2);
    row.append(QByteArray("\0\0", 2));
    QByteArray pixels = row.repeated(height);
    pixels.append(QByteArray("\0\1", 2));
    return samples::bitmapFile(width, height, 8, 1, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)},
                      pixels);
}

// A 1-bit bitmap of black and white pixels in a checkerboard one pixel a square: grey once
// shrunk.
QByteArray checkerMono(int width, int height)
{
    const int stride = ((width + 31) / 32) * 4;
    QByteArray pixels;
    pixels.reserve(qsizetype(stride) * height);
    for (int y = 0; y < height; ++y)
        pixels.append(QByteArray(stride, char(y % 2 ? 0x55 : 0xAA)));
    return samples::bitmapFile(width, height, 1, 0, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, pixels);
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST_F(ThumbnailJobTest, ALargeBitmapIsShrunkWithoutBeingHeldAt32BitsAPixel)
{
    // Each picture at 32 bits a pixel takes 256 MB; as decoded (a byte a pixel at most) a
    // quarter of that. The thumbnail may take what the decoded picture takes and a little
    // more, never the picture again at four times its size.
    constexpr int side = 8192;
    constexpr qint64 decoded = qint64(side) * side;
    const struct
    {
        const char *name;
        QByteArray bytes;
        QRgb left;
        QRgb right;
    } rows[] = {
        {"halves.rle", halvesRle8(side, side), qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"checker.bmp", checkerMono(side, side), qRgb(128, 128, 128), qRgb(128, 128, 128)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = put(QString::fromLatin1(row.name), row.bytes);
        pictures::Thumbnail thumb;
        {
            std::optional<AddressSpaceLimit> memory;
            if (addressSpaceLimitWorks)
                memory.emplace(decoded + 96 * 1024 * 1024);
            thumb = pictures::thumbnailJob(path, QSize(160, 120))();
        }
        ASSERT_EQ(thumb.error.number, rt::errNone);
        EXPECT_EQ(thumb.sourceSize, QSize(side, side));
        ASSERT_EQ(thumb.picture.size(), QSize(120, 120));
        // Each pixel is the mean of those it covers: the halves keep their colours up to the
        // seam, and the checkerboard becomes an even grey.
        EXPECT_TRUE(near(thumb.picture.pixel(2, 60), row.left, 4));
        EXPECT_TRUE(near(thumb.picture.pixel(58, 0), row.left, 4));
        EXPECT_TRUE(near(thumb.picture.pixel(61, 119), row.right, 4));
        EXPECT_TRUE(near(thumb.picture.pixel(117, 30), row.right, 4));
    }
    if (!addressSpaceLimitWorks)
        std::cout << "[  SKIPPED ] the memory bound: no address-space limit under "
                     "AddressSanitizer\n";
}

// A metafile's thumbnail is drawn at the thumbnail's size: a page of 4096 by 2048 pixels, 32 MB
// at its full size, gives its thumbnail in far less memory than that, and the thumbnail shows
// what the full view shows.
TEST_F(ThumbnailJobTest, AMetafilesThumbnailIsDrawnWithoutItsFullPage)
{
    const QSize page(4096, 2048);
    const QString path = put(QStringLiteral("page.wmf"), samples::pageWmf(page));
    pictures::Thumbnail thumb;
    {
        std::optional<AddressSpaceLimit> memory;
        if (addressSpaceLimitWorks)
            memory.emplace(24 * 1024 * 1024);
        thumb = pictures::thumbnailJob(path, QSize(160, 120))();
    }
    ASSERT_EQ(thumb.error.number, rt::errNone);
    EXPECT_EQ(thumb.sourceSize, page);
    ASSERT_EQ(thumb.picture.size(), QSize(160, 80));
    const rt::LoadedPicture full = rt::LoadPicture(path);
    ASSERT_EQ(full.picture.size(), page);
    for (const samples::PageProbe &probe : samples::pageProbes()) {
        const QPoint inThumbnail(int(probe.at.x() * 160), int(probe.at.y() * 80));
        const QPoint inFull(int(probe.at.x() * page.width()), int(probe.at.y() * page.height()));
        EXPECT_TRUE(near(thumb.picture.pixel(inThumbnail), full.picture.pixel(inFull), 40));
        EXPECT_TRUE(near(thumb.picture.pixel(inThumbnail), probe.colour, 40));
    }
    if (!addressSpaceLimitWorks)
        std::cout << "[  SKIPPED ] the memory bound: no address-space limit under "
                     "AddressSanitizer\n";
}

// A photo of fine detail, which a JPEG keeps in many kilobytes.
QImage grain(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint v = uint(x) * 2654435761u ^ uint(y) * 40503u;
            image.setPixel(x, y, qRgb(int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255)));
        }
    return image;
}

TEST_F(ThumbnailJobTest, AStoppedJobIsGivenNoMoreOfItsFileAndGivesNoPicture)
{
    // Files of a megabyte or so, read in many pieces, of each reader that reads as it decodes.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } rows[] = {
        {"large.bmp", samples::encode(samples::quarters(600, 600), "bmp")},
        {"large.jpg", samples::encode(grain(600, 600), "jpeg", 95)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = put(QString::fromLatin1(row.name), row.bytes);
        std::atomic<int> reads{0};
        std::atomic<int> stopAtRead{-1};
        pictures::JobStop stop;
        pictures::detail::setDecodeReadProbe([&](const QByteArray &) {
            if (++reads == stopAtRead.load())
                stop.raise();
        });

        // Whole, it takes many reads.
        EXPECT_EQ(pictures::thumbnailJob(path, QSize(64, 64))().error.number, rt::errNone);
        const int wholeReads = reads.exchange(0);
        ASSERT_GT(wholeReads, 8);

        // Stopped while decoding, the decoder gets nothing more and the job ends without a
        // picture: a stopped job, which says nothing of the file (no invalid picture).
        stopAtRead = wholeReads / 2;
        const pictures::Thumbnail cut =
            pictures::thumbnailJob(path, QSize(64, 64), pictures::Depth::Usual, stop)();
        EXPECT_TRUE(cut.picture.isNull());
        EXPECT_LT(reads.load(), wholeReads);
        EXPECT_EQ(cut.error.number, rt::errUserInterrupt);

        // Stopped before it begins, it does not decode at all.
        reads = 0;
        const quint64 decodes = pictures::decodeCount();
        const pictures::Thumbnail unbegun =
            pictures::thumbnailJob(path, QSize(64, 64), pictures::Depth::Usual, stop)();
        EXPECT_TRUE(unbegun.picture.isNull());
        EXPECT_EQ(unbegun.error.number, rt::errUserInterrupt);
        EXPECT_EQ(pictures::decodeCount(), decodes);
        EXPECT_EQ(reads.load(), 0);
        pictures::detail::setDecodeReadProbe({});
    }
}

// A test holds a decode at the read probe while it works the window that waits for it; the
// other pictures of the window decode meanwhile. Qt picks each file's reader under one lock for
// the whole program, and its format plugins peek at the file while it does: a decode held
// there would hold every other decode of the program until it was let go.
TEST_F(ThumbnailJobTest, ADecodeHeldAtTheReadProbeHoldsNoOtherDecode)
{
    const struct
    {
        const char *name;
        const char *format;
    } rows[] = {{"jpg", "jpeg"}, {"bmp", "bmp"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString ext = QString::fromLatin1(row.name);
        const QByteArray heldBytes = samples::encode(grain(300, 200), row.format, 90);
        const QString heldPath = put(QStringLiteral("held.") + ext, heldBytes);
        const QString otherPath =
            put(QStringLiteral("other.") + ext, samples::encode(samples::quarters(), row.format));

        std::mutex lock;
        std::condition_variable changed;
        bool holding = false;
        bool released = false;
        bool deadlinePassed = false;
        pictures::detail::setDecodeReadProbe([&](const QByteArray &bytes) {
            if (bytes != heldBytes)
                return;
            std::unique_lock<std::mutex> guard(lock);
            holding = true;
            changed.notify_all();
            // Without the fault the test lets it go long before.
            if (!changed.wait_for(guard, std::chrono::seconds(5), [&] { return released; }))
                deadlinePassed = released = true;
        });
        pictures::Thumbnail held;
        std::thread heldJob([&] { held = pictures::thumbnailJob(heldPath, QSize(64, 64))(); });
        {
            std::unique_lock<std::mutex> guard(lock);
            EXPECT_TRUE(changed.wait_for(guard, std::chrono::seconds(5), [&] { return holding; }))
                << "the decode was never held";
        }

        const pictures::Thumbnail other = pictures::thumbnailJob(otherPath, QSize(64, 64))();
        {
            const std::lock_guard<std::mutex> guard(lock);
            EXPECT_FALSE(deadlinePassed) << "the other picture waited for the held decode";
            released = true;
        }
        changed.notify_all();
        heldJob.join();
        pictures::detail::setDecodeReadProbe({});
        EXPECT_EQ(other.picture.size(), QSize(8, 6));
        EXPECT_EQ(held.picture.size(), QSize(64, 43));
    }
}

} // namespace
