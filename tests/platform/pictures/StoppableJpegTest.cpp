// A decode that can be stopped reads a JPEG photo through the layer's own libjpeg reader: it
// gives the very picture Qt's reader gives, and a raised stop ends it inside libjpeg's work,
// where a large progressive photo spends its seconds, not only when libjpeg next reads.

#include "JpegReader.h"
#include "PictureLoader.h"
#include "WorkerPools.h"

#include "Fixtures.h"
#include "PictureSamples.h"
#include "Sandbox.h"

#include <atomic>
#include <iostream>

namespace {

namespace pictures = platform::pictures;

class StoppableJpegTest : public Sandbox
{
protected:
    void TearDown() override
    {
        pictures::detail::setJpegProgressProbe({});
        pictures::detail::setDecodeReadProbe({});
        platform::workers::reset();
        Sandbox::TearDown();
    }
};

// A photo of fine detail in every channel, so that every scan and every step of the decoder
// shows in its pixels.
QImage grain(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint v = uint(x) * 2654435761u ^ uint(y) * 40503u;
            image.setPixel(
                x, y, qRgb(int(v & 255), (x * 3 + y) & 255, int((v >> 16) & 255) / 2 + y % 64));
        }
    return image;
}

TEST_F(StoppableJpegTest, AStoppableDecodeGivesThePictureOfQtsReader)
{
    if (!pictures::formatAvailable(pictures::Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    const QByteArray oddProgressive = samples::encode(grain(203, 157), "jpeg", 90, true);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } photos[] = {
        {"4:2:0", readFixture(QStringLiteral("photo-420.jpg"))},
        {"4:2:2 progressive", readFixture(QStringLiteral("photo-422-progressive.jpg"))},
        {"4:4:4 with restarts", readFixture(QStringLiteral("photo-444-restarts.jpg"))},
        {"stored as RGB", readFixture(QStringLiteral("photo-rgb-channels.jpg"))},
        {"arithmetic coded", readFixture(QStringLiteral("photo-arithmetic.jpg"))},
        {"grey", readFixture(QStringLiteral("photo-grey.jpg"))},
        {"CMYK, left to Qt's reader", readFixture(QStringLiteral("photo-cmyk.jpg"))},
        {"odd size, progressive", oddProgressive},
        {"mirrored", samples::withOrientation(oddProgressive, 2)},
        {"upside down", samples::withOrientation(oddProgressive, 3)},
        {"flipped", samples::withOrientation(oddProgressive, 4)},
        {"flipped and turned", samples::withOrientation(oddProgressive, 5)},
        {"turned clockwise", samples::withOrientation(oddProgressive, 6)},
        {"mirrored and turned", samples::withOrientation(oddProgressive, 7)},
        {"turned anticlockwise", samples::withOrientation(oddProgressive, 8)},
    };
    // Its own size; shrunk by libjpeg by a half, a quarter and an eighth with a remainder to
    // scale; and by the shrink that follows a whole decode.
    const QSize bounds[] = {QSize(), QSize(90, 90), QSize(45, 60), QSize(17, 17), QSize(5, 3)};
    const std::atomic<bool> neverRaised{false};
    for (const auto &photo : photos) {
        SCOPED_TRACE(photo.name);
        ASSERT_FALSE(photo.bytes.isEmpty());
        for (const QSize bound : bounds) {
            SCOPED_TRACE(testing::Message() << bound.width() << "x" << bound.height());
            for (const pictures::Depth depth : {pictures::Depth::Usual, pictures::Depth::Compact}) {
                QSize qtSize;
                const QImage byQt =
                    pictures::decodeScaled(photo.bytes, bound, nullptr, &qtSize, depth);
                ASSERT_FALSE(byQt.isNull());
                QSize ownSize;
                const QImage stoppable = pictures::decodeScaled(photo.bytes, bound, nullptr,
                                                                &ownSize, depth, &neverRaised);
                EXPECT_EQ(stoppable.format(), byQt.format());
                EXPECT_EQ(stoppable, byQt);
                EXPECT_EQ(ownSize, qtSize);
                EXPECT_EQ(stoppable.dotsPerMeterX(), byQt.dotsPerMeterX());
                EXPECT_EQ(stoppable.colorSpace(), byQt.colorSpace());
            }
        }
    }
}

// libjpeg reports its progress for every row of blocks of every scan, and for every row it gives
// out: a stop raised at any of these ends the decode there, with no picture, and libjpeg does no
// more work for it. The program's end stops it the same way.
TEST_F(StoppableJpegTest, AStopEndsTheDecodeInsideLibjpegsWork)
{
    if (!pictures::formatAvailable(pictures::Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    const QByteArray photo = samples::encode(grain(512, 384), "jpeg", 90, true);
    std::atomic<bool> stop{false};
    int calls = 0;
    int stopAt = -1;
    bool byTheEnd = false;
    pictures::detail::setJpegProgressProbe([&] {
        if (++calls != stopAt)
            return;
        if (byTheEnd)
            platform::workers::endAll();
        else
            stop = true;
    });
    const auto decode = [&] {
        return pictures::decodeScaled(photo, QSize(), nullptr, nullptr, pictures::Depth::Usual,
                                      &stop);
    };
    ASSERT_FALSE(decode().isNull());
    const int whole = calls;
    // Ten scans of 24 rows of blocks, and 384 rows given out.
    ASSERT_GT(whole, 384 + 10 * 24);

    const struct
    {
        const char *name;
        int at;
        bool byTheEnd;
    } rows[] = {
        {"in the first scan", 3, false},
        {"in a later scan", 120, false},
        {"while rows are given out", whole - 100, false},
        {"by the program's end", 120, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        stop = false;
        platform::workers::reset();
        calls = 0;
        stopAt = row.at;
        byTheEnd = row.byTheEnd;
        const quint64 decodes = pictures::decodeCount();
        EXPECT_TRUE(decode().isNull());
        EXPECT_EQ(calls, row.at) << "libjpeg went on after the stop";
        EXPECT_EQ(pictures::decodeCount(), decodes + 1);
    }
}

// A picture opened on the program's own thread (the viewer's) ends as soon as the program is
// asked to end, so that the thread gets back to its events where the request is taken; once the
// request is taken, pictures open again.
TEST_F(StoppableJpegTest, APictureOpenedEndsAtTheProgramsEndRequest)
{
    if (!pictures::formatAvailable(pictures::Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    makeFile(QStringLiteral("c/photo.jpg"), samples::encode(grain(512, 384), "jpeg", 90, true));
    int calls = 0;
    pictures::detail::setJpegProgressProbe([&calls] {
        if (++calls == 120)
            platform::workers::raiseEndRequest();
    });
    for (const auto depth : {pictures::Depth::Usual, pictures::Depth::Compact}) {
        calls = 0;
        const rt::LoadedPicture stopped =
            pictures::loadPicture(QStringLiteral("C:\\photo.jpg"), depth);
        EXPECT_TRUE(stopped.picture.isNull());
        EXPECT_EQ(calls, 120) << "the decode went on after the request";
        // A stopped load, not a broken file: its callers pass it over and change nothing.
        EXPECT_EQ(stopped.error.number, rt::errUserInterrupt);
        EXPECT_TRUE(stopped.stopped());
        platform::workers::lowerEndRequest();
        calls = 1000;
        EXPECT_FALSE(
            pictures::loadPicture(QStringLiteral("C:\\photo.jpg"), depth).picture.isNull());
    }
}

// Every kind of picture stops at the end request when its reader next asks for the file, a
// metafile before its next record, and a load begun while the request stands stops before it
// reads anything. Each is a stopped load, never an invalid picture; once the request is
// answered, the same file opens.
TEST_F(StoppableJpegTest, ALoadStoppedByTheEndRequestIsAStoppedLoadOfEveryKind)
{
    const struct
    {
        const char *name;
        const char *file;
        QByteArray bytes;
        bool askedBefore; // the request stands before the load begins
    } rows[] = {
        {"bitmap", "quarters.bmp", samples::encode(samples::quarters(64, 48), "bmp"), false},
        {"RLE bitmap", "runs.rle", samples::rle8Bitmap(), false},
        {"GIF", "colours.gif", samples::gif(), false},
        {"placeable WMF", "page.wmf", samples::wmf(true), false},
        {"EMF", "page.emf", samples::emf(), false},
        {"JPEG, asked before the load", "photo.jpg",
         samples::encode(grain(64, 48), "jpeg", 90, true), true},
        {"bitmap, asked before the load", "before.bmp",
         samples::encode(samples::quarters(64, 48), "bmp"), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const pictures::Kind kind = pictures::sniff(row.bytes);
        if (!pictures::qtFormat(kind).isEmpty() && !pictures::formatAvailable(kind)) {
            std::cout << "[  SKIPPED ] " << row.name << ": Qt's image format plugin is missing\n";
            continue;
        }
        makeFile(QStringLiteral("c/") + QLatin1String(row.file), row.bytes);
        const QString path = QStringLiteral("C:\\") + QLatin1String(row.file);
        int reads = 0;
        pictures::detail::setDecodeReadProbe([&reads](const QByteArray &) {
            ++reads;
            platform::workers::raiseEndRequest();
        });
        for (const auto depth : {pictures::Depth::Usual, pictures::Depth::Compact}) {
            reads = 0;
            platform::workers::lowerEndRequest();
            if (row.askedBefore)
                platform::workers::raiseEndRequest();
            const rt::LoadedPicture stopped = pictures::loadPicture(path, depth);
            EXPECT_TRUE(stopped.picture.isNull());
            EXPECT_EQ(stopped.error.number, rt::errUserInterrupt)
                << stopped.error.description().toStdString();
            EXPECT_TRUE(stopped.stopped());
            if (row.askedBefore)
                EXPECT_EQ(reads, 0) << "the load read the file while the request stood";
            else
                EXPECT_GT(reads, 0) << "the decode never reached the file";
        }
        pictures::detail::setDecodeReadProbe({});
        platform::workers::lowerEndRequest();
        const rt::LoadedPicture whole = rt::LoadPicture(path);
        EXPECT_TRUE(whole.ok()) << whole.error.description().toStdString();
        EXPECT_FALSE(whole.picture.isNull());
    }
}

} // namespace
