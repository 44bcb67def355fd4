#include "PictureLoader.h"

#include "AddressSpaceLimit.h"
#include "Fixtures.h"
#include "NoPermissionOverride.h"
#include "PictureSamples.h"
#include "Sandbox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

using platform::pictures::Kind;

namespace {

class PictureLoaderTest : public Sandbox
{
protected:
    // Writes the bytes as C:\pics\<name> and loads it.
    rt::LoadedPicture load(const QString &name, const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/pics/") + name, bytes);
        return rt::LoadPicture(QStringLiteral("C:\\pics\\") + name);
    }
};

struct TypeCase
{
    const char *name;
    Kind kind;
    QByteArray (*make)();
    QSize size;
    QPoint probe;
    QRgb colour;
};

QByteArray jpegBytes()
{
    return samples::encode(samples::quarters(16, 16), "jpeg", 95);
}
QByteArray bmpBytes()
{
    return samples::encode(samples::quarters(), "bmp");
}
QByteArray icoBytes()
{
    return samples::encode(samples::quarters(32, 32), "ico");
}
QByteArray curBytes()
{
    QByteArray b = icoBytes();
    b[2] = 2;
    return b;
}
QByteArray placeableWmf()
{
    return samples::wmf(true);
}
QByteArray plainWmf()
{
    return samples::wmf(false);
}
QByteArray emfBytes()
{
    return samples::emf();
}

const TypeCase typeCases[] = {
    {"a.bmp", Kind::Bmp, bmpBytes, {8, 6}, {0, 0}, qRgb(255, 0, 0)},
    {"a.dib", Kind::Bmp, bmpBytes, {8, 6}, {7, 5}, qRgb(255, 255, 255)},
    {"a.rle", Kind::Bmp, samples::rle8Bitmap, {4, 2}, {3, 0}, qRgb(0, 0, 255)},
    {"a.gif", Kind::Gif, samples::gif, {4, 2}, {1, 0}, qRgb(0, 255, 0)},
    {"a.jpg", Kind::Jpeg, jpegBytes, {16, 16}, {2, 13}, qRgb(0, 0, 255)},
    {"a.jif", Kind::Jpeg, jpegBytes, {16, 16}, {2, 2}, qRgb(255, 0, 0)},
    {"a.jpe", Kind::Jpeg, jpegBytes, {16, 16}, {13, 2}, qRgb(0, 255, 0)},
    {"a.jpeg", Kind::Jpeg, jpegBytes, {16, 16}, {13, 13}, qRgb(255, 255, 255)},
    {"a.ico", Kind::Icon, icoBytes, {32, 32}, {0, 31}, qRgb(0, 0, 255)},
    {"a.cur", Kind::Cursor, curBytes, {32, 32}, {31, 0}, qRgb(0, 255, 0)},
    {"a.wmf", Kind::Wmf, placeableWmf, {96, 96}, {30, 30}, qRgb(255, 0, 0)},
    {"b.wmf", Kind::Wmf, plainWmf, {64, 64}, {20, 20}, qRgb(255, 0, 0)},
    {"a.emf", Kind::Emf, emfBytes, {96, 96}, {30, 30}, qRgb(255, 0, 0)},
};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
           std::abs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

TEST_F(PictureLoaderTest, OpensOneFileOfEveryType)
{
    for (const TypeCase &c : typeCases) {
        SCOPED_TRACE(c.name);
        if (!platform::pictures::formatAvailable(c.kind)) {
            // A stripped Qt lacks this reader: the row is skipped, and says so.
            std::cout << "[  SKIPPED ] " << c.name << ": Qt's image format plugin is missing\n";
            continue;
        }
        const QByteArray bytes = c.make();
        EXPECT_EQ(platform::pictures::sniff(bytes), c.kind);
        const rt::LoadedPicture result = load(QString::fromLatin1(c.name), bytes);
        ASSERT_TRUE(result.ok()) << result.error.number;
        EXPECT_EQ(result.picture.size(), c.size);
        EXPECT_TRUE(near(result.picture.pixel(c.probe), c.colour))
            << std::hex << result.picture.pixel(c.probe);
    }
}

TEST_F(PictureLoaderTest, RefusesEveryTypeCutShort)
{
    for (const TypeCase &c : typeCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.make();
        for (double part : {0.9, 0.5, 0.1}) {
            const rt::LoadedPicture result =
                load(QString::fromLatin1(c.name), bytes.left(qsizetype(bytes.size() * part)));
            EXPECT_EQ(result.error.number, rt::errInvalidPicture) << part;
            EXPECT_TRUE(result.picture.isNull());
        }
    }
}

TEST_F(PictureLoaderTest, MetafilesWithoutTheirEndRecordAreRefused)
{
    EXPECT_EQ(load(QStringLiteral("a.wmf"), samples::wmf(true, false)).error.number,
              rt::errInvalidPicture);
    EXPECT_EQ(load(QStringLiteral("a.emf"), samples::emf(false)).error.number,
              rt::errInvalidPicture);
}

TEST_F(PictureLoaderTest, ContentsDecideTheTypeNotTheExtension)
{
    const rt::LoadedPicture photo = load(QStringLiteral("photo.bmp"), jpegBytes());
    EXPECT_TRUE(photo.ok());
    EXPECT_EQ(photo.picture.size(), QSize(16, 16));

    const rt::LoadedPicture text = load(QStringLiteral("notes.jpg"), "just some text");
    EXPECT_EQ(text.error.number, rt::errInvalidPicture);
    EXPECT_EQ(text.description(), QStringLiteral("Invalid picture"));

    // Qt reads PNG, the Windows loader never did.
    EXPECT_EQ(
        load(QStringLiteral("a.png"), samples::encode(samples::quarters(), "png")).error.number,
        rt::errInvalidPicture);
    EXPECT_EQ(load(QStringLiteral("empty.bmp"), QByteArray()).error.number, rt::errInvalidPicture);
}

TEST_F(PictureLoaderTest, PathFailuresGiveTheRuntimeErrors)
{
    QDir().mkpath(hostC() + QStringLiteral("/pics/folder"));
    struct Case
    {
        const char *path;
        int error;
    } cases[] = {
        {"C:\\pics\\missing.jpg", rt::errFileNotFound},
        {"C:\\nowhere\\a.jpg", rt::errPathNotFound},
        {"Q:\\a.jpg", rt::errPathNotFound},
        {"C:\\pics\\folder", rt::errPathFileAccess},
    };
    for (const Case &c : cases) {
        const rt::LoadedPicture result = rt::LoadPicture(QString::fromLatin1(c.path));
        EXPECT_EQ(result.error.number, c.error) << c.path;
        EXPECT_TRUE(result.picture.isNull());
    }
}

// A picture the user may not read is an access error, whether the file itself is closed to them
// or the folder it lies in (whose missing names cannot be told from present ones either); only a
// name missing from a folder the user may read is "File not found". The superuser reads
// anything, so the test drops that override, and is skipped where it cannot.
TEST_F(PictureLoaderTest, AFileOrFolderTheUserMayNotReadIsAnAccessError)
{
    const QByteArray picture = samples::encode(samples::quarters(), "bmp");
    const struct
    {
        const char *folder;
        mode_t folderMode;
        mode_t fileMode;
    } folders[] = {
        {"closed", 0, 0644},       // neither listed nor searched
        {"unsearchable", 0644, 0644}, // listed, but its entries cannot be reached
        {"unlisted", 0311, 0644},  // searched by exact name only
        {"open", 0755, 0},         // the file itself is closed
    };
    for (const auto &f : folders)
        makeFile(QStringLiteral("c/%1/a.bmp").arg(QLatin1String(f.folder)), picture);
    const auto restore = qScopeGuard([this, &folders] {
        for (const auto &f : folders)
            ::chmod(QFile::encodeName(hostC() + u'/' + QLatin1String(f.folder)).constData(), 0755);
    });
    for (const auto &f : folders) {
        const QString folder = hostC() + u'/' + QLatin1String(f.folder);
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QStringLiteral("/a.bmp")).constData(),
                          f.fileMode),
                  0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), f.folderMode), 0);
    }
    NoPermissionOverride noOverride;
    if (!noOverride.active())
        GTEST_SKIP() << "the superuser's permission override cannot be dropped here";

    const struct
    {
        const char *path;
        int error;
    } cases[] = {
        {"C:\\closed\\a.bmp", rt::errPathFileAccess},
        {"C:\\closed\\missing.bmp", rt::errPathFileAccess},
        {"C:\\unsearchable\\a.bmp", rt::errPathFileAccess},
        {"C:\\unlisted\\a.bmp", rt::errNone},
        {"C:\\unlisted\\A.BMP", rt::errPathFileAccess},
        {"C:\\open\\a.bmp", rt::errPathFileAccess},
        {"C:\\open\\missing.bmp", rt::errFileNotFound},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(rt::LoadPicture(path).error.number, c.error);
        platform::pictures::Thumbnail thumb;
        platform::pictures::ThumbnailJob job = platform::pictures::thumbnailJob(path, QSize(8, 8));
        std::thread worker([&] { thumb = job(); });
        worker.join();
        EXPECT_EQ(thumb.error.number, c.error);
    }
}

TEST_F(PictureLoaderTest, EmptyPathGivesAnEmptyPictureWithoutError)
{
    const rt::LoadedPicture result = rt::LoadPicture(QString());
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.picture.isNull());
}

TEST_F(PictureLoaderTest, LyingHeadersAreRefusedWithoutAHugeAllocation)
{
    QByteArray bitmap = bmpBytes();
    bitmap[18] = char(0xFF); // width 65535 + ...
    bitmap[19] = char(0x7F);
    bitmap[22] = char(0xFF);
    bitmap[23] = char(0x7F);
    EXPECT_EQ(load(QStringLiteral("huge.bmp"), bitmap).error.number, rt::errInvalidPicture);

    QByteArray gifBytes = samples::gif();
    gifBytes[6] = gifBytes[7] = gifBytes[8] = gifBytes[9] = char(0xFF);
    EXPECT_EQ(load(QStringLiteral("huge.gif"), gifBytes).error.number, rt::errInvalidPicture);

    // A JPEG frame header claiming 60000 by 60000 pixels on a few hundred bytes.
    QByteArray photo = jpegBytes();
    const qsizetype frame = photo.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    photo[frame + 5] = char(0xEA);
    photo[frame + 6] = char(0x60);
    photo[frame + 7] = char(0xEA);
    photo[frame + 8] = char(0x60);
    EXPECT_EQ(load(QStringLiteral("huge.jpg"), photo).error.number, rt::errInvalidPicture);

    QByteArray metafile = samples::emf();
    metafile[32] = char(0x7F); // a frame far wider than any picture
    metafile[35] = char(0x7F);
    const rt::LoadedPicture wide = load(QStringLiteral("wide.emf"), metafile);
    if (wide.ok()) {
        EXPECT_LE(wide.picture.width(), 4096);
    }
}

// A few bytes can claim a picture of a gigabyte: a GIF's logical screen, an RLE bitmap that
// ends at once, a JPEG frame over a scan of a few blocks, a PNG inside an icon. Each is refused
// from its headers and the layout of its data, before any pixel is allocated or decoded.
TEST_F(PictureLoaderTest, PicturesClaimingFarMoreThanTheirDataCanPaintAreRefusedAtOnce)
{
    const struct
    {
        const char *fixture;
        Kind kind;
    } rows[] = {
        {"huge-screen-tiny-data.gif", Kind::Gif}, // 43,008 by 4,164, the image as large
        {"huge-screen-one-pixel.gif", Kind::Gif}, // one pixel on 22,022 by 11,272
        {"one-pixel-on-8192x8192-screen.gif", Kind::Gif}, // Qt's reader would hold it twice
        {"tall-screen-small-image.gif", Kind::Gif}, // 16 by 16 on 4,608 by 46,232
        // A screen of no size, which Qt's reader takes from the image: one pixel far out.
        {"image-far-out-on-an-empty-screen.gif", Kind::Gif},
        {"rle-bitmap-ending-at-once.bmp", Kind::Bmp},    // 16,000 by 16,000
        {"huge-frame-few-scan-bytes.jpg", Kind::Jpeg},   // 16,000 by 12,000 on one block
        {"arithmetic-coded-blank-16000x16000.jpg", Kind::Jpeg},
        {"icon-holding-huge-png.ico", Kind::Icon}, // 4,000 by 4,000 in two kilobytes
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fixture);
        if (!platform::pictures::formatAvailable(row.kind)) {
            std::cout << "[  SKIPPED ] " << row.fixture << ": Qt's image format plugin is missing\n";
            continue;
        }
        const QString name = QString::fromLatin1(row.fixture);
        const QByteArray bytes = readFixture(name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(platform::pictures::wholePicture(bytes));
        const quint64 decodes = platform::pictures::decodeCount();
        rt::LoadedPicture result;
        platform::pictures::Thumbnail thumb;
        {
            // Far less memory than any of them claims.
            std::optional<AddressSpaceLimit> shortOfMemory;
            if (addressSpaceLimitWorks)
                shortOfMemory.emplace(128 * 1024 * 1024);
            result = load(name, bytes);
            thumb = platform::pictures::thumbnailJob(QStringLiteral("C:\\pics\\") + name,
                                                     QSize(64, 48))();
        }
        EXPECT_EQ(result.error.number, rt::errInvalidPicture);
        EXPECT_EQ(result.description(), QStringLiteral("Invalid picture"));
        EXPECT_EQ(thumb.error.number, rt::errInvalidPicture);
        EXPECT_EQ(platform::pictures::decodeCount(), decodes) << "its pixels were decoded";
    }
}

namespace {

// A white picture in an RLE8 bitmap, every pixel painted by runs of 255 (as Windows' own
// encoder writes them): a blank picture takes two bytes for 255 pixels.
QByteArray blankRle8Bitmap(int width, int height)
{
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 255) {
            pixels.append(char(std::min(255, width - x)));
            pixels.append('\0');
        }
        pixels.append(QByteArray("\0\0", 2));
    }
    pixels.append(QByteArray("\0\1", 2));
    return samples::bitmapFile(width, height, 8, 1, {qRgb(255, 255, 255)}, pixels);
}

QByteArray blankJpeg(QSize size, bool progressive)
{
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    return samples::encode(white, "jpeg", -1, progressive);
}

} // namespace

// The limit on what a picture may claim is sound: pictures of one colour, packed as tightly as
// their formats allow, still open at sizes beyond the blank any picture may hold.
TEST_F(PictureLoaderTest, TheMostTightlyPackedHonestPicturesStillOpen)
{
    const QSize size(8200, 8200);
    ASSERT_GT(qint64(size.width()) * size.height(), platform::pictures::unpaintedAllowance);
    const struct
    {
        const char *name;
        Kind kind;
        QByteArray bytes;
    } rows[] = {
        {"cleared.gif", Kind::Gif, samples::plainGif(size.width(), size.height(), true)},
        {"never-cleared.gif", Kind::Gif, samples::plainGif(size.width(), size.height(), false)},
        {"runs.bmp", Kind::Bmp, blankRle8Bitmap(size.width(), size.height())},
        {"baseline.jpg", Kind::Jpeg, blankJpeg(size, false)},
        {"progressive.jpg", Kind::Jpeg, blankJpeg(size, true)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (!platform::pictures::formatAvailable(row.kind)) {
            std::cout << "[  SKIPPED ] " << row.name << ": Qt's image format plugin is missing\n";
            continue;
        }
        EXPECT_TRUE(platform::pictures::wholePicture(row.bytes));
        const rt::LoadedPicture result = load(QString::fromLatin1(row.name), row.bytes);
        ASSERT_TRUE(result.ok()) << result.error.number;
        EXPECT_EQ(result.picture.size(), size);
        EXPECT_TRUE(near(result.picture.pixel(size.width() - 1, size.height() - 1),
                         qRgb(255, 255, 255)));
    }
}

// A page of thumbnails decodes on every core: the pictures being decoded at once share one
// budget of memory, so that a page of large ones cannot take it many times over.
TEST_F(PictureLoaderTest, AThumbnailWaitsWhileOthersHoldTheDecodingMemory)
{
    namespace pictures = platform::pictures;
    // 600 by 600 pixels take 1.4 MB to decode, more than the whole budget.
    makeFile(QStringLiteral("c/pics/large.bmp"),
             samples::encode(samples::quarters(600, 600), "bmp"));
    pictures::detail::setDecodeBudget(1024 * 1024);
    std::mutex lock;
    std::condition_variable changed;
    bool waited = false;
    pictures::detail::setDecodeWaitProbe([&] {
        const std::lock_guard<std::mutex> hold(lock);
        waited = true;
        changed.notify_all();
    });
    const auto job = [] {
        return pictures::thumbnailJob(QStringLiteral("C:\\pics\\large.bmp"), QSize(64, 64))();
    };

    // Alone it goes at once, however large the picture.
    EXPECT_EQ(job().error.number, rt::errNone);
    EXPECT_FALSE(waited);

    // Beside a decoding that holds half of it, it waits until that is done.
    std::optional<pictures::DecodeReservation> other(std::in_place, 512 * 1024);
    std::atomic<bool> done{false};
    pictures::Thumbnail thumb;
    std::thread worker([&] {
        thumb = job();
        done = true;
    });
    {
        std::unique_lock<std::mutex> hold(lock);
        // The deadline only keeps a broken budget from hanging the test.
        EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(30), [&] { return waited; }));
    }
    EXPECT_FALSE(done) << "decoded while the budget was taken";
    other.reset();
    worker.join();
    EXPECT_EQ(thumb.error.number, rt::errNone);
    EXPECT_EQ(thumb.sourceSize, QSize(600, 600));
}

TEST_F(PictureLoaderTest, RleBitmapThatStopsMidwayIsRefused)
{
    QByteArray bitmap = samples::rle8Bitmap();
    bitmap.chop(2); // no end of bitmap, and the top row never filled
    bitmap.chop(4);
    EXPECT_EQ(load(QStringLiteral("cut.rle"), bitmap).error.number, rt::errInvalidPicture);
}

TEST_F(PictureLoaderTest, IconFilePicksTheSizeWindowsShows)
{
    if (!platform::pictures::formatAvailable(Kind::Icon))
        GTEST_SKIP() << "Qt's ICO plugin is missing";
    // Qt writes one image per file; an icon file of several sizes is put together here.
    QList<QByteArray> images;
    for (int side : {16, 32, 48})
        images.append(samples::encode(samples::quarters(side, side), "ico"));
    QByteArray file;
    samples::put16(file, 0);
    samples::put16(file, 1);
    samples::put16(file, int(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QByteArray &one : images) {
        QByteArray entry = one.mid(6, 16);
        const quint32 length = quint32(one.size() - 22);
        entry.replace(12, 4, QByteArray(reinterpret_cast<const char *>(&offset), 4));
        file.append(entry);
        offset += length;
    }
    for (const QByteArray &one : images)
        file.append(one.mid(22));
    const rt::LoadedPicture result = load(QStringLiteral("sizes.ico"), file);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.picture.size(), QSize(32, 32));

    // A header that claims far more images than the file holds: the image there is shown, and
    // the missing ones are not looked for (Qt logs a failed seek for each one it is sent to).
    QByteArray claims = samples::encode(samples::quarters(32, 32), "ico");
    claims[4] = char(0xff);
    claims[5] = char(0xff);
    static int qtReports;
    qtReports = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &) { ++qtReports; });
    const rt::LoadedPicture claimed = load(QStringLiteral("claims.ico"), claims);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(claimed.ok());
    EXPECT_EQ(claimed.picture.size(), QSize(32, 32));
    EXPECT_EQ(qtReports, 0);
}

TEST_F(PictureLoaderTest, ScaledDecodingKeepsTheShape)
{
    const QImage thumb = platform::pictures::decodeScaled(
        samples::encode(samples::quarters(400, 200), "jpeg"), QSize(100, 100));
    EXPECT_EQ(thumb.size(), QSize(100, 50));
    const QImage small = platform::pictures::decodeScaled(samples::rle8Bitmap(), QSize(100, 100));
    EXPECT_EQ(small.size(), QSize(4, 2));
}

TEST_F(PictureLoaderTest, AThumbnailFillsItsBoxInEveryFormat)
{
    // The long side takes the whole box and the short side is rounded, whatever the format:
    // a second fit of the fitted size would lose a pixel or two to truncation.
    const struct
    {
        QSize picture;
        QSize thumb;
    } rows[] = {
        {{300, 100}, {128, 43}}, {{100, 300}, {43, 128}}, {{1000, 999}, {128, 128}},
        {{640, 480}, {128, 96}}, {{129, 2}, {128, 2}},
    };
    for (const char *format : {"bmp", "jpeg"}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(QStringLiteral("%1 %2x%3")
                             .arg(QLatin1String(format))
                             .arg(row.picture.width())
                             .arg(row.picture.height())
                             .toStdString());
            QImage picture(row.picture, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            const QImage thumb =
                platform::pictures::decodeScaled(samples::encode(picture, format), QSize(128, 128));
            EXPECT_EQ(thumb.size(), row.thumb);
        }
    }
}

TEST_F(PictureLoaderTest, APhotoShrunkWhileDecodedLosesNoLine)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    // Thin dark lines, 11 pixels apart, shrunk to 0.36 of their size: between the decoder's
    // halving and the size asked for, every line must still darken the row where it lands.
    QImage lines(800, 600, QImage::Format_RGB32);
    lines.fill(Qt::white);
    std::vector<int> columns;
    for (int x = 5; x + 1 < lines.width(); x += 11) {
        columns.push_back(x);
        for (int y = 0; y < lines.height(); ++y) {
            lines.setPixel(x, y, qRgb(0, 0, 0));
            lines.setPixel(x + 1, y, qRgb(0, 0, 0));
        }
    }
    const QImage shrunk =
        platform::pictures::decodeScaled(samples::encode(lines, "jpeg", 95), QSize(288, 216));
    ASSERT_EQ(shrunk.size(), QSize(288, 216));
    for (const int x : columns) {
        const int centre = qRound((x + 1) * 288.0 / 800.0);
        int darkest = 255;
        for (int c = std::max(0, centre - 1); c <= std::min(287, centre + 1); ++c)
            darkest = std::min(darkest, qGray(shrunk.pixel(c, 108)));
        EXPECT_LT(darkest, 200) << "the line at " << x << " is gone";
    }
}

TEST_F(PictureLoaderTest, SmallPictureLoadsWhenMemoryIsShort)
{
    if (!addressSpaceLimitWorks)
        GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    makeFile(QStringLiteral("c/pics/small.jpg"), jpegBytes());
    ASSERT_TRUE(rt::LoadPicture(QStringLiteral("C:\\pics\\small.jpg")).ok());
    // Reading a picture file takes as much memory as the file holds, not the loader's limit.
    const AddressSpaceLimit shortOfMemory(256 * 1024 * 1024);
    const rt::LoadedPicture result = rt::LoadPicture(QStringLiteral("C:\\pics\\small.jpg"));
    EXPECT_TRUE(result.ok()) << result.error.number;
    EXPECT_EQ(result.picture.size(), QSize(16, 16));
    // So does the thumbnail browser's decoding.
    const platform::pictures::Thumbnail thumb =
        platform::pictures::thumbnailJob(QStringLiteral("C:\\pics\\small.jpg"), QSize(8, 8))();
    EXPECT_EQ(thumb.error.number, rt::errNone);
    EXPECT_EQ(thumb.sourceSize, QSize(16, 16));
}

TEST_F(PictureLoaderTest, FileTooLargeToHoldIsOutOfMemory)
{
    if (!addressSpaceLimitWorks)
        GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    // A sparse file: large to read, nothing on the disk.
    QFile file(makeFile(QStringLiteral("c/pics/large.bmp"), QByteArrayLiteral("BM")));
    ASSERT_TRUE(file.resize(qint64(300) * 1024 * 1024));
    const AddressSpaceLimit shortOfMemory(64 * 1024 * 1024);
    const rt::LoadedPicture result = rt::LoadPicture(QStringLiteral("C:\\pics\\large.bmp"));
    EXPECT_EQ(result.error.number, rt::errOutOfMemory);
    EXPECT_EQ(result.description(), QStringLiteral("Out of memory"));
    EXPECT_TRUE(result.picture.isNull());
}

TEST_F(PictureLoaderTest, PipeNamedLikeAPictureIsRefusedWithoutWaiting)
{
    const QString pipe = hostC() + QStringLiteral("/pics/p.gif");
    QDir().mkpath(hostC() + QStringLiteral("/pics"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const rt::LoadedPicture result = rt::LoadPicture(QStringLiteral("C:\\pics\\p.gif"));
    EXPECT_EQ(result.error.number, rt::errPathFileAccess);
    EXPECT_TRUE(result.picture.isNull());
}

TEST_F(PictureLoaderTest, SmallImageOnALargeGifScreenOpens)
{
    if (!platform::pictures::formatAvailable(Kind::Gif))
        GTEST_SKIP() << "Qt's GIF plugin is missing";
    // The 4 by 2 image at the top left of a 2000 by 2000 logical screen: far more pixels than
    // bytes, as a valid GIF may have, within the blank that any picture may hold.
    QByteArray gifBytes = samples::gif();
    gifBytes.replace(6, 4, QByteArray("\xD0\x07\xD0\x07", 4));
    const rt::LoadedPicture result = load(QStringLiteral("screen.gif"), gifBytes);
    ASSERT_TRUE(result.ok()) << result.error.number;
    EXPECT_EQ(result.picture.size(), QSize(2000, 2000));
    EXPECT_TRUE(near(result.picture.pixel(1, 0), qRgb(0, 255, 0)));
}

TEST_F(PictureLoaderTest, ArithmeticCodedJpegOfManyPixelsInFewBytesOpens)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    // One white frame of 2000 by 2000 pixels in 109 bytes.
    const QByteArray bytes = readFixture(QStringLiteral("arithmetic-coded-2000x2000.jpg"));
    ASSERT_FALSE(bytes.isEmpty());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader codec(&buffer, "jpeg");
    if (codec.read().isNull())
        GTEST_SKIP() << "this machine's JPEG codec cannot decode arithmetic coding";
    const rt::LoadedPicture result = load(QStringLiteral("blank.jpg"), bytes);
    ASSERT_TRUE(result.ok()) << result.error.number;
    EXPECT_EQ(result.picture.size(), QSize(2000, 2000));
    EXPECT_TRUE(near(result.picture.pixel(1999, 1999), qRgb(255, 255, 255)));
}

namespace {

// Whether this machine's JPEG codec decodes arithmetic coding, which libjpeg may be built
// without.
bool arithmeticCodingDecodes()
{
    QBuffer buffer;
    buffer.setData(readFixture(QStringLiteral("arithmetic-coded-2000x2000.jpg")));
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader(&buffer, "jpeg").read().isNull();
}

} // namespace

// Pictures of common tools that claim many more pixels than their data paints, and open:
// animations whose small frames move over a large screen (ImageMagick's -layers Optimize crops
// even the first frame to what is painted; gifsicle places frames on the screen given), and
// blank pages that arithmetic coding packs into a few hundred bytes (cjpeg -arithmetic).
TEST_F(PictureLoaderTest, HonestPicturesOfFewBytesAndManyBlankPixelsOpen)
{
    const bool arithmetic =
        platform::pictures::formatAvailable(Kind::Jpeg) && arithmeticCodingDecodes();
    const struct
    {
        const char *fixture;
        Kind kind;
        QSize size;
        QPoint probe;
        QRgb colour;
    } rows[] = {
        {"sprite-animation-optimized-by-layers.gif",
         Kind::Gif,
         {3000, 2400},
         {275, 675},
         qRgb(255, 0, 0)},
        {"frames-on-3000x2400-screen.gif", Kind::Gif, {3000, 2400}, {105, 105}, qRgb(255, 0, 0)},
        {"frames-on-3840x2160-screen.gif", Kind::Gif, {3840, 2160}, {399, 0}, qRgb(0, 128, 0)},
        {"frames-on-5000x4000-screen.gif", Kind::Gif, {5000, 4000}, {2005, 1505}, qRgb(255, 0, 0)},
        {"blank-a4-grey-arithmetic.jpg",
         Kind::Jpeg,
         {2480, 3508},
         {2479, 3507},
         qRgb(128, 128, 128)},
        {"blank-6000x4000-arithmetic.jpg",
         Kind::Jpeg,
         {6000, 4000},
         {5999, 3999},
         qRgb(255, 255, 255)},
        {"blank-8000x8000-arithmetic.jpg",
         Kind::Jpeg,
         {8000, 8000},
         {7999, 7999},
         qRgb(255, 255, 255)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fixture);
        if (!platform::pictures::formatAvailable(row.kind) ||
            (row.kind == Kind::Jpeg && !arithmetic)) {
            std::cout << "[  SKIPPED ] " << row.fixture
                      << ": this machine's codec cannot read it\n";
            continue;
        }
        const QString name = QString::fromLatin1(row.fixture);
        const QByteArray bytes = readFixture(name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(platform::pictures::wholePicture(bytes));
        {
            const rt::LoadedPicture result = load(name, bytes);
            ASSERT_TRUE(result.ok()) << result.error.number;
            EXPECT_EQ(result.picture.size(), row.size);
            EXPECT_TRUE(near(result.picture.pixel(row.probe), row.colour));
        }
        const platform::pictures::Thumbnail thumb =
            platform::pictures::thumbnailJob(QStringLiteral("C:\\pics\\") + name, QSize(64, 48))();
        EXPECT_EQ(thumb.error.number, rt::errNone);
    }
}

// An animation's frames may be far smaller than its logical screen (ImageMagick's -layers
// Optimize crops the first one to what it paints; gifsicle places frames on a large screen).
// The full view is the whole screen with the first frame at its place, and so is every size
// read of the file and its thumbnail: the size read from the header, the thumbnail's picture and
// the size it says it was made from (which the thumbnail browser shapes its cell by and Image
// Information shows).
TEST_F(PictureLoaderTest, GifSizesAndThumbnailsAreTheScreenTheFullViewShows)
{
    if (!platform::pictures::formatAvailable(Kind::Gif))
        GTEST_SKIP() << "Qt's GIF plugin is missing";
    // The 4 by 2 sample at 3,1 on a screen of no size: the screen reaches the image's far edge.
    QByteArray noScreen = samples::gif();
    noScreen.replace(6, 4, QByteArray(4, '\0'));
    noScreen.replace(26, 4, QByteArray("\x03\x00\x01\x00", 4));
    const QSize bound(160, 120);
    const struct
    {
        const char *name;
        QByteArray bytes;
        QSize screen;
        QSize thumbnail;
        QPoint firstFrame; // a point inside it, on the screen
    } rows[] = {
        {"sprite-animation-optimized-by-layers.gif",
         readFixture(QStringLiteral("sprite-animation-optimized-by-layers.gif")),
         {3000, 2400},
         {150, 120},
         {275, 675}},
        {"frames-on-5000x4000-screen.gif",
         readFixture(QStringLiteral("frames-on-5000x4000-screen.gif")),
         {5000, 4000},
         {150, 120},
         {2150, 1650}},
        {"frames-on-3000x2400-screen.gif",
         readFixture(QStringLiteral("frames-on-3000x2400-screen.gif")),
         {3000, 2400},
         {150, 120},
         {250, 250}},
        {"no-screen.gif", noScreen, {7, 3}, {7, 3}, {4, 1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.bytes.isEmpty());
        const QString name = QString::fromLatin1(row.name);
        const rt::LoadedPicture full = load(name, row.bytes);
        ASSERT_TRUE(full.ok()) << full.error.number;
        ASSERT_EQ(full.picture.size(), row.screen);
        EXPECT_EQ(platform::pictures::shownSize(row.bytes), row.screen);
        const platform::pictures::Thumbnail thumb =
            platform::pictures::thumbnailJob(QStringLiteral("C:\\pics\\") + name, bound)();
        ASSERT_EQ(thumb.error.number, rt::errNone);
        EXPECT_EQ(thumb.sourceSize, row.screen);
        ASSERT_EQ(thumb.picture.size(), row.thumbnail);
        const QPoint inThumbnail(row.firstFrame.x() * row.thumbnail.width() / row.screen.width(),
                                 row.firstFrame.y() * row.thumbnail.height() / row.screen.height());
        EXPECT_TRUE(near(thumb.picture.pixel(inThumbnail), full.picture.pixel(row.firstFrame)));
    }
}

// Each marker segment and each scan costs the decoder more than its bytes: Qt's reader keeps
// every APP1 and comment segment after a walk over those it kept before, and every scan is a
// pass over its component's blocks. Files of more than any photo carries are refused on every
// path that reads a JPEG, before its reader is given them.
TEST_F(PictureLoaderTest, JpegsOfMoreSegmentsOrScansThanAnyPhotoAreRefused)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    const struct
    {
        const char *fixture;
        bool headerTooLong; // reading its size alone reads them all
    } rows[] = {
        {"too-many-app1-segments.jpg", true},            // 1,001 empty ones before an 8 by 8 frame
        {"too-many-comments-after-the-scan.jpg", false}, // 1,001 between its scan and its end
        {"repeated-ac-scan.jpg", false},                 // one AC scan of 16 by 16 sent 101 times
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fixture);
        const QString name = QString::fromLatin1(row.fixture);
        const QByteArray bytes = readFixture(name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(platform::pictures::wholePicture(bytes));
        const quint64 decodes = platform::pictures::decodeCount();
        const rt::LoadedPicture result = load(name, bytes);
        EXPECT_EQ(result.error.number, rt::errInvalidPicture);
        EXPECT_EQ(result.description(), QStringLiteral("Invalid picture"));
        const QString path = QStringLiteral("C:\\pics\\") + name;
        EXPECT_EQ(
            platform::pictures::loadPicture(path, platform::pictures::Depth::Compact).error.number,
            rt::errInvalidPicture);
        EXPECT_EQ(platform::pictures::thumbnailJob(path, QSize(64, 48))().error.number,
                  rt::errInvalidPicture);
        EXPECT_EQ(platform::pictures::decodeCount(), decodes) << "its pixels were decoded";
        EXPECT_EQ(platform::pictures::shownSize(bytes).isValid(), !row.headerTooLong);
    }
}

TEST_F(PictureLoaderTest, PhotosStandAsTheirOrientationTagSays)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    const struct
    {
        int orientation;
        QSize size;
        QRgb topLeft;  // the colour at (2, 2)
        QRgb topRight; // and at the same place from the right
    } rows[] = {
        {1, {32, 16}, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {3, {32, 16}, qRgb(255, 255, 255), qRgb(0, 0, 255)}, // upside down
        {6, {16, 32}, qRgb(0, 0, 255), qRgb(255, 0, 0)},     // turned a quarter clockwise
        {8, {16, 32}, qRgb(0, 255, 0), qRgb(255, 255, 255)}, // and anticlockwise
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.orientation);
        const QByteArray photo = samples::photoWithOrientation(row.orientation);
        const rt::LoadedPicture result = load(QStringLiteral("photo.jpg"), photo);
        ASSERT_TRUE(result.ok()) << result.error.number;
        EXPECT_EQ(result.picture.size(), row.size);
        EXPECT_TRUE(near(result.picture.pixel(2, 2), row.topLeft))
            << std::hex << result.picture.pixel(2, 2);
        EXPECT_TRUE(near(result.picture.pixel(row.size.width() - 3, 2), row.topRight))
            << std::hex << result.picture.pixel(row.size.width() - 3, 2);
        // Thumbnails stand the same way, scaled in the photo's shown shape.
        const QImage thumb = platform::pictures::decodeScaled(photo, QSize(8, 8));
        EXPECT_EQ(thumb.size(), row.size.scaled(QSize(8, 8), Qt::KeepAspectRatio));
        EXPECT_TRUE(near(thumb.pixel(0, 0), row.topLeft)) << std::hex << thumb.pixel(0, 0);
    }
}

// A decode job asks for memory by the size of its file: it decodes a small photo where the
// address space leaves no room for a buffer as large as the file size limit.
TEST_F(PictureLoaderTest, AThumbnailJobReadsItsFileIntoABufferOfTheFilesSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the whole address space";
#endif
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    makeFile(QStringLiteral("c/pics/small.jpg"),
             samples::encode(samples::quarters(64, 48), "jpeg", 90));
    platform::pictures::ThumbnailJob job =
        platform::pictures::thumbnailJob(QStringLiteral("C:\\pics\\small.jpg"), QSize());
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            QFile status(QStringLiteral("/proc/self/status"));
            status.open(QIODevice::ReadOnly);
            rlim_t used = 0;
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    used = rlim_t(line.mid(7).trimmed().split(' ').value(0).toLongLong()) * 1024;
            limit.rlim_cur = used + rlim_t(256) * 1024 * 1024;
            setrlimit(RLIMIT_AS, &limit);
            const platform::pictures::Thumbnail thumb = job();
            std::_Exit(thumb.picture.size() == QSize(64, 48) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PictureLoaderTest, ThumbnailJobsDecodeOnAnyThreadAndGiveTheSourceSize)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    makeFile(QStringLiteral("c/pics/big.jpg"),
             samples::encode(samples::quarters(1600, 1200), "jpeg", 90));
    makeFile(QStringLiteral("c/pics/turned.jpg"), samples::photoWithOrientation(6));
    makeFile(QStringLiteral("c/pics/text.jpg"), "not a picture");
    QDir().mkpath(hostC() + QStringLiteral("/pics/folder"));
    const struct
    {
        const char *path;
        int error;
        QSize source;
        QSize picture;
    } cases[] = {
        {"C:\\pics\\big.jpg", rt::errNone, {1600, 1200}, {160, 120}},
        {"C:\\pics\\turned.jpg", rt::errNone, {16, 32}, {16, 32}}, // as it stands, not enlarged
        {"C:\\pics\\text.jpg", rt::errInvalidPicture, {}, {}},
        {"C:\\pics\\missing.jpg", rt::errFileNotFound, {}, {}},
        {"C:\\nowhere\\a.jpg", rt::errPathNotFound, {}, {}},
        {"C:\\pics\\folder", rt::errPathFileAccess, {}, {}},
    };
    for (const auto &c : cases) {
        // The name is resolved now; the decoding runs on another thread.
        platform::pictures::ThumbnailJob job =
            platform::pictures::thumbnailJob(QString::fromLatin1(c.path), QSize(160, 120));
        platform::pictures::Thumbnail thumb;
        std::thread worker([&] { thumb = job(); });
        worker.join();
        EXPECT_EQ(thumb.error.number, c.error) << c.path;
        EXPECT_EQ(thumb.sourceSize, c.source) << c.path;
        EXPECT_EQ(thumb.picture.isNull() ? QSize() : thumb.picture.size(), c.picture) << c.path;
    }
}

namespace {

// A photo's JFIF header with its resolution set: the unit (0 none, 1 dots per inch, 2 dots per
// centimetre) and the dots each way.
QByteArray withDensity(QByteArray photo, int unit, int x, int y)
{
    photo[13] = char(unit);
    photo[14] = char(x >> 8);
    photo[15] = char(x & 0xFF);
    photo[16] = char(y >> 8);
    photo[17] = char(y & 0xFF);
    return photo;
}

} // namespace

// A colour photo decoded compact is the very picture Qt's reader gives, in three bytes a pixel;
// what the compact reader does not read comes from Qt's reader as it always did.
TEST_F(PictureLoaderTest, ACompactPhotoHoldsThePixelsOfTheUsualOne)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    using platform::pictures::Depth;
    const QByteArray photo = readFixture(QStringLiteral("photo-420.jpg"));
    QByteArray corrupt = readFixture(QStringLiteral("photo-444-restarts.jpg"));
    corrupt.replace(corrupt.size() - 200, 40, QByteArray(40, '\x5A'));
    const struct
    {
        const char *name;
        QByteArray bytes;
        QImage::Format compact;
    } cases[] = {
        {"4:2:0", photo, QImage::Format_RGB888},
        {"4:2:2 progressive", readFixture(QStringLiteral("photo-422-progressive.jpg")),
         QImage::Format_RGB888},
        {"4:4:4 with restarts", readFixture(QStringLiteral("photo-444-restarts.jpg")),
         QImage::Format_RGB888},
        {"stored as RGB", readFixture(QStringLiteral("photo-rgb-channels.jpg")),
         QImage::Format_RGB888},
        {"arithmetic coded", readFixture(QStringLiteral("photo-arithmetic.jpg")),
         QImage::Format_RGB888},
        {"corrupt stretch", corrupt, QImage::Format_RGB888},
        {"300 dots per inch", withDensity(photo, 1, 300, 300), QImage::Format_RGB888},
        {"40 by 50 dots per centimetre", withDensity(photo, 2, 40, 50), QImage::Format_RGB888},
        {"grey", readFixture(QStringLiteral("photo-grey.jpg")), QImage::Format_Grayscale8},
        {"CMYK", readFixture(QStringLiteral("photo-cmyk.jpg")), QImage::Format_RGB32},
        {"turned by its EXIF tag", samples::photoWithOrientation(6), QImage::Format_RGB32},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QImage usual = platform::pictures::decode(c.bytes);
        ASSERT_FALSE(usual.isNull());
        const quint64 before = platform::pictures::decodeCount();
        QSize size;
        const QImage compact =
            platform::pictures::decodeScaled(c.bytes, QSize(), nullptr, &size, Depth::Compact);
        EXPECT_EQ(platform::pictures::decodeCount(), before + 1) << "decoded once";
        EXPECT_EQ(compact.format(), c.compact);
        EXPECT_EQ(size, usual.size());
        EXPECT_EQ(compact.convertToFormat(usual.format()), usual);
        EXPECT_EQ(compact.dotsPerMeterX(), usual.dotsPerMeterX());
        EXPECT_EQ(compact.dotsPerMeterY(), usual.dotsPerMeterY());
    }
    // A photo asked for smaller is shrunk as always.
    EXPECT_EQ(
        platform::pictures::decodeScaled(photo, QSize(10, 10), nullptr, nullptr, Depth::Compact),
        platform::pictures::decodeScaled(photo, QSize(10, 10)));
}

TEST_F(PictureLoaderTest, ACompactLoadFailsAsTheUsualOne)
{
    if (!platform::pictures::formatAvailable(Kind::Jpeg))
        GTEST_SKIP() << "Qt's JPEG plugin is missing";
    const QByteArray photo = readFixture(QStringLiteral("photo-420.jpg"));
    makeFile(QStringLiteral("c/pics/whole.jpg"), photo);
    makeFile(QStringLiteral("c/pics/cut.jpg"), photo.left(photo.size() / 2));
    makeFile(QStringLiteral("c/pics/text.jpg"), "not a picture");
    for (const char *name : {"whole.jpg", "cut.jpg", "text.jpg", "missing.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral("C:\\pics\\") + QLatin1String(name);
        const rt::LoadedPicture usual = rt::LoadPicture(path);
        const rt::LoadedPicture compact =
            platform::pictures::loadPicture(path, platform::pictures::Depth::Compact);
        EXPECT_EQ(compact.error.number, usual.error.number);
        EXPECT_EQ(compact.picture.convertToFormat(QImage::Format_RGB32), usual.picture);
    }
}
