#include "Metafile.h"

#include "AddressSpaceLimit.h"
#include "Fixtures.h"
#include "MetafileObjectTable.h"
#include "MetafilePlayer.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>

using platform::metafile::render;

TEST(MetafileTest, SizesComeFromTheHeaders)
{
    EXPECT_EQ(platform::metafile::naturalSize(samples::wmf(true)), QSize(96, 96));
    EXPECT_EQ(platform::metafile::naturalSize(samples::wmf(false)), QSize(64, 64));
    EXPECT_EQ(platform::metafile::naturalSize(samples::emf()), QSize(96, 96));
    EXPECT_FALSE(platform::metafile::naturalSize("not a metafile").isValid());
}

TEST(MetafileTest, PlaysShapesWithTheSelectedBrushAndPen)
{
    const QImage image = render(samples::wmf(true));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255));
}

TEST(MetafileTest, HostileRecordsAreRefused)
{
    // A record whose size runs past the end of the file.
    QByteArray longRecord = samples::wmf(false);
    longRecord[18] = char(0xFF);
    longRecord[19] = char(0xFF);
    // A record of size zero, which would otherwise be read forever.
    QByteArray zeroRecord = samples::wmf(false);
    zeroRecord[18] = zeroRecord[19] = zeroRecord[20] = zeroRecord[21] = 0;
    // A polygon claiming more points than its record holds.
    QByteArray polygon = samples::wmf(false);
    const QByteArray points("\x09\x00\x00\x00\x24\x03\xFF\x7F\x00\x00\x00\x00\x0A\x00\x0A\x00"
                            "\x00\x00",
                            18);
    polygon.insert(polygon.size() - 6, points);
    // An EMF record of an odd size.
    QByteArray emfOdd = samples::emf();
    emfOdd[88 + 4] = 7;
    for (const QByteArray &bad : {longRecord, zeroRecord, emfOdd})
        EXPECT_TRUE(render(bad).isNull());
    // A lying count is clipped to the record and the file still plays.
    EXPECT_FALSE(render(polygon).isNull());
}

namespace {

using samples::emfAround;
using samples::emfPage;
using samples::emfRecord;
using samples::put16;
using samples::put32;
using samples::wmfFile;
using samples::wmfRecord;

using platform::metafile::detail::CanvasMaker;

// One of the two players, WMF or EMF, as a test calls it.
using Player = QImage (*)(const QByteArray &, const CanvasMaker &,
                          const platform::metafile::detail::PlayBounds &, QSize,
                          const std::atomic<bool> *);

// Plays the file with only `headroom` more address space than the process holds, where such a
// limit can be set.
QImage renderWithin(const QByteArray &file, rlim_t headroom)
{
    std::optional<AddressSpaceLimit> shortOfMemory;
    if (addressSpaceLimitWorks)
        shortOfMemory.emplace(headroom);
    return render(file);
}

// An EMF one inch square at 96 pixels an inch around the given records, so that its device
// units are the picture's pixels; ended by the end-of-file record.
QByteArray emfFile(QByteArray records)
{
    emfRecord(records, 14, {0, 16, 20});
    return emfAround(records);
}

constexpr quint32 emfCreateBrush = 39, emfCreatePen = 38, emfSelect = 37, emfMoveTo = 27,
                  emfLineTo = 54, emfRectangle = 43, emfPolygon16 = 86, emfPolyline = 4,
                  emfBeginPath = 59, emfEndPath = 60, emfCloseFigure = 61, emfFillPath = 62,
                  emfStrokeAndFillPath = 63, emfStrokePath = 64, emfAbortPath = 68;

bool holdsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(MetafileTest, StretchDibitsDrawsItsBitmapAtTheDestination)
{
    // A 2 by 2 bitmap of 24 bits, bottom row first: red and green over blue and white.
    QByteArray bitmap;
    for (quint32 v : {40u, 2u, 2u})
        put32(bitmap, v);
    put16(bitmap, 1);
    put16(bitmap, 24);
    for (quint32 v : {0u, 16u, 0u, 0u, 0u, 0u})
        put32(bitmap, v);
    bitmap.append(QByteArray("\xFF\x00\x00\xFF\xFF\xFF\x00\x00"
                             "\x00\x00\xFF\x00\xFF\x00\x00\x00",
                             16));
    QByteArray records;
    // Bounds, destination 20,20, source 0,0 2x2, header at 80 (40 bytes), bits at 120 (16),
    // usage, raster operation, destination 40x40.
    emfRecord(records, 81,
              {20, 20, 59, 59, 20, 20, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 40, 40}, bitmap);
    const QImage image = render(emfFile(records));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 30), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(30, 50), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(70, 70), qRgb(255, 255, 255));
}

TEST(MetafileTest, TextFollowsTheCurrentBackgroundMode)
{
    // A shape drawn in the opaque mode with a blue background, then text in the given mode:
    // only opaque text may show the blue background.
    auto wmf = [](int mode) {
        QByteArray r;
        wmfRecord(r, 0x020B, {0, 0});
        wmfRecord(r, 0x020C, {96, 96});
        wmfRecord(r, 0x0201, {0x0000, 0x00FF});
        wmfRecord(r, 0x041B, {6, 6, 2, 2});
        wmfRecord(r, 0x0102, {mode});
        wmfRecord(r, 0x02FB, {40, 0, 0, 0, 400, 0, 0, 0, 0});
        wmfRecord(r, 0x012D, {0});
        wmfRecord(r, 0x0521, {4, 0x4D4D, 0x4D4D, 30, 10});
        return wmfFile(r);
    };
    auto emf = [](quint32 mode) {
        QByteArray r;
        emfRecord(r, 25, {0xFF0000});
        emfRecord(r, emfRectangle, {2, 2, 6, 6});
        emfRecord(r, 18, {mode});
        emfRecord(r, 82, {1, 40, 0, 0, 0, 400, 0});
        emfRecord(r, emfSelect, {1});
        // Bounds, graphics mode, scales, reference point, count, string offset, options,
        // rectangle, spacing offset; then the string.
        emfRecord(r, 84, {0, 0, 0, 0, 1, 0, 0, 10, 30, 4, 76, 0, 0, 0, 0, 0, 0},
                  QByteArray("M\0M\0M\0M\0", 8));
        return emfFile(r);
    };
    const struct
    {
        const char *name;
        QByteArray file;
        bool boxShows;
    } cases[] = {
        {"wmf transparent", wmf(1), false},
        {"wmf opaque", wmf(2), true},
        {"emf transparent", emf(1), false},
        {"emf opaque", emf(2), true},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(holdsColour(image, qRgb(0, 0, 255)), c.boxShows) << c.name;
    }
}

TEST(MetafileTest, PathsAreFilledAndStrokedAsTheirRecordsSay)
{
    // A red brush and a black pen six units wide; the figures lie on the square 20..70.
    auto file = [](const std::function<void(QByteArray &)> &figures) {
        QByteArray r;
        emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
        emfRecord(r, emfSelect, {1});
        emfRecord(r, emfCreatePen, {2, 0, 6, 0, 0x000000});
        emfRecord(r, emfSelect, {2});
        emfRecord(r, emfBeginPath, {});
        figures(r);
        return emfFile(r);
    };
    // Inside the square, on its right edge (where only a pen reaches), and well outside it.
    const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const struct
    {
        const char *name;
        QByteArray file;
        QRgb inside;
        QRgb edge;
    } cases[] = {
        {"lines filled", file([](QByteArray &r) {
             emfRecord(r, emfMoveTo, {20, 20});
             emfRecord(r, emfLineTo, {70, 20});
             emfRecord(r, emfLineTo, {70, 70});
             emfRecord(r, emfLineTo, {20, 70});
             emfRecord(r, emfCloseFigure, {});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfFillPath, {0, 0, 95, 95});
         }),
         red, white},
        {"polygon stroked and filled", file([](QByteArray &r) {
             emfRecord(r, emfPolygon16,
                       {20, 20, 70, 70, 4, 20 | (20 << 16), 70 | (20 << 16), 70 | (70 << 16),
                        20 | (70 << 16)});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfStrokeAndFillPath, {0, 0, 95, 95});
         }),
         red, black},
        {"open polyline closed to fill", file([](QByteArray &r) {
             emfRecord(r, emfPolyline, {20, 20, 70, 70, 3, 20, 20, 70, 20, 70, 70});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfStrokeAndFillPath, {0, 0, 95, 95});
         }),
         red, black},
        {"rectangle stroked only", file([](QByteArray &r) {
             emfRecord(r, emfRectangle, {20, 20, 70, 70});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfStrokePath, {0, 0, 95, 95});
         }),
         white, black},
        {"aborted path draws nothing", file([](QByteArray &r) {
             emfRecord(r, emfRectangle, {20, 20, 70, 70});
             emfRecord(r, emfAbortPath, {});
             emfRecord(r, emfStrokeAndFillPath, {0, 0, 95, 95});
         }),
         white, white},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.pixel(55, 35), c.inside) << c.name;
        EXPECT_EQ(image.pixel(70, 45), c.edge) << c.name;
        EXPECT_EQ(image.pixel(85, 85), white) << c.name;
    }
}

TEST(MetafileTest, BrokenRecordChainCostsNoPicture)
{
    // Headers asking for the largest picture, records that never reach a whole end.
    QByteArray wmfPastEnd;
    wmfRecord(wmfPastEnd, 0x020C, {32767, 32767});
    wmfRecord(wmfPastEnd, 0x041B, {750, 750, 150, 150});
    wmfPastEnd = wmfFile(wmfPastEnd);
    wmfPastEnd[18 + 10] = char(0xFF); // the rectangle's size runs past the end of the file
    QByteArray wmfNoEnd = wmfFile({});
    wmfNoEnd.insert(18, QByteArray("\x05\x00\x00\x00\x0C\x02\xFF\x7F\xFF\x7F", 10));
    wmfNoEnd.chop(6);
    QByteArray emfHuge = samples::emf();
    emfHuge[32] = char(0x7F);
    emfHuge[35] = char(0x7F);
    QByteArray emfOdd = emfHuge;
    emfOdd[88 + 4] = 7;
    QByteArray emfNoEnd = emfHuge;
    emfNoEnd.chop(20);
    int canvases = 0;
    const platform::metafile::detail::CanvasMaker counting = [&](QSize size) {
        ++canvases;
        return platform::metafile::detail::whiteCanvas(size);
    };
    for (const QByteArray &bad : {wmfPastEnd, wmfNoEnd})
        EXPECT_TRUE(platform::metafile::detail::renderWmf(bad, counting).isNull());
    for (const QByteArray &bad : {emfOdd, emfNoEnd})
        EXPECT_TRUE(platform::metafile::detail::renderEmf(bad, counting).isNull());
    EXPECT_EQ(canvases, 0);
    EXPECT_FALSE(platform::metafile::detail::renderEmf(samples::emf(), counting).isNull());
    EXPECT_EQ(canvases, 1);
}

namespace {

constexpr int largest = platform::metafile::detail::maxSide;
constexpr int wmfCreateBrush = 0x02FC, wmfSelect = 0x012D, wmfRectangle = 0x041B,
              wmfEllipse = 0x0418, wmfSaveDc = 0x001E, wmfRestoreDc = 0x0127, wmfPolygon = 0x0324,
              wmfWindowExt = 0x020C;
constexpr quint32 emfSaveDc = 33, emfRestoreDc = 34;

// A WMF brush of the colour (0xBBGGRR), as the object table's next slot.
void wmfBrush(QByteArray &r, quint32 colour)
{
    wmfRecord(r, wmfCreateBrush, {0, int(colour & 0xFFFF), int(colour >> 16), 0});
}

// An EMF `side` pixels square at 96 pixels an inch around the records, ended as EMF ends.
QByteArray emfOfSide(const QByteArray &records, int side)
{
    return emfPage(records, QSize(side, side));
}

// `count` shapes over the whole largest page in red, then one in green: a file of records each
// asking for a page of drawing.
QByteArray wmfPageShapes(int function, int count)
{
    QByteArray r;
    wmfRecord(r, wmfWindowExt, {largest, largest});
    wmfBrush(r, 0x0000FF);
    wmfBrush(r, 0x00FF00);
    wmfRecord(r, wmfSelect, {0});
    for (int i = 0; i < count; ++i)
        wmfRecord(r, function, {largest, largest, 0, 0});
    wmfRecord(r, wmfSelect, {1});
    wmfRecord(r, function, {largest, largest, 0, 0});
    return wmfFile(r);
}

QByteArray emfPageRectangles(int count)
{
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(r, emfCreateBrush, {2, 0, 0x00FF00, 0});
    emfRecord(r, emfSelect, {1});
    const quint32 side = quint32(largest);
    for (int i = 0; i < count; ++i)
        emfRecord(r, emfRectangle, {0, 0, side, side});
    emfRecord(r, emfSelect, {2});
    emfRecord(r, emfRectangle, {0, 0, side, side});
    return emfOfSide(r, largest);
}

} // namespace

// Each record of these asks for a page of drawing, and there are thousands: the picture is
// what the records drew until the picture's budget of drawing work was spent, so the last
// shape (green) is never reached.
TEST(MetafileTest, FilesAskingForEndlessDrawingAreDrawnInPart)
{
    const struct
    {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"wmf rectangles", wmfPageShapes(wmfRectangle, 20000)},
        {"emf rectangles", emfPageRectangles(20000)},
        {"wmf ellipses", wmfPageShapes(wmfEllipse, 5000)},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), QSize(largest, largest)) << c.name;
        EXPECT_EQ(image.pixel(largest / 2, largest / 2), qRgb(255, 0, 0)) << c.name;
    }
    // The budget is the picture's: a small one stops after the first shape, and a file that
    // fits its budget is drawn whole.
    const QByteArray few = wmfPageShapes(wmfRectangle, 3);
    using platform::metafile::detail::renderWmf;
    using platform::metafile::detail::whiteCanvas;
    EXPECT_EQ(renderWmf(few, whiteCanvas, 1.2e7).pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(renderWmf(few, whiteCanvas, 1.0e5).pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(render(few).pixel(10, 10), qRgb(0, 255, 0));
}

// A polygon whose edges all cross the same rows costs the antialiasing rasterizer time that
// grows with the square of their number: a few bytes of points cost seconds. Such a polygon is
// drawn with hard edges, and one with so many that even those cost too much is not drawn.
TEST(MetafileTest, PolygonsWhoseRowsHoldManyEdgesCostBoundedWork)
{
    const QByteArray zigzag = readFixture(QStringLiteral("eleven-points-crossing-every-row.emf"));
    ASSERT_EQ(zigzag.size(), 180);
    const QImage image = render(zigzag);
    ASSERT_FALSE(image.isNull());
    bool onlyBlackAndWhite = true;
    for (int y = 0; y < image.height() && onlyBlackAndWhite; y += 7)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255)) {
                onlyBlackAndWhite = false;
                break;
            }
        }
    EXPECT_TRUE(onlyBlackAndWhite) << "drawn with antialiased edges";

    // 4,000 points, every edge from the top of the page to its bottom, in red over green.
    QByteArray r;
    wmfRecord(r, wmfWindowExt, {largest, largest});
    wmfBrush(r, 0x00FF00);
    wmfBrush(r, 0x0000FF);
    wmfRecord(r, wmfSelect, {0});
    wmfRecord(r, wmfRectangle, {largest, largest, 0, 0});
    wmfRecord(r, wmfSelect, {1});
    QByteArray points;
    put32(points, quint32(3 + 1 + 2 * 4000));
    put16(points, wmfPolygon);
    put16(points, 4000);
    for (int i = 0; i < 4000; ++i) {
        put16(points, i * largest / 4000);
        put16(points, i % 2 ? largest : 0);
    }
    const QImage dense = render(wmfFile(r + points));
    ASSERT_FALSE(dense.isNull());
    EXPECT_EQ(dense.pixel(largest / 2 + 1, largest / 2), qRgb(0, 255, 0));
}

// SaveDC keeps a state at most so many levels deep, so a file of nothing but SaveDC records
// costs no memory to speak of; RestoreDC, by its relative or absolute number, still finds the
// states kept below the deepest.
TEST(MetafileTest, SavedStatesAreBoundedAndStillRestored)
{
    constexpr int deep = platform::metafile::detail::maxSavedStates;
    // A red brush saved, a green one selected, then `extra` saves more and one restore; the
    // rectangle shows the brush the restore brought back.
    auto file = [](int extra, int restore) {
        QByteArray r;
        wmfRecord(r, wmfWindowExt, {64, 64});
        wmfBrush(r, 0x0000FF);
        wmfBrush(r, 0x00FF00);
        wmfRecord(r, wmfSelect, {0});
        wmfRecord(r, wmfSaveDc, {});
        wmfRecord(r, wmfSelect, {1});
        for (int i = 0; i < extra; ++i)
            wmfRecord(r, wmfSaveDc, {});
        wmfRecord(r, wmfRestoreDc, {restore});
        wmfRecord(r, wmfRectangle, {48, 48, 16, 16});
        return wmfFile(r);
    };
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    const struct
    {
        const char *name;
        QByteArray file;
        QRgb brush;
    } cases[] = {
        {"the newest", file(0, -1), red},
        {"one of three", file(2, -3), red},
        {"by number", file(2, 1), red},
        {"the newest of two", file(1, -1), green},
        {"below more than are kept", file(deep + 50, -(deep + 51)), red},
        {"by number below more than are kept", file(deep + 50, 1), red},
        {"one past the deepest kept", file(deep + 50, -1), green},
        {"more than were saved", file(2, -4), green},
        {"number zero", file(2, 0), green},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.pixel(32, 32), c.brush) << c.name;
    }

    // Six megabytes of SaveDC records, in either format, under far less memory than a state
    // for each would take.
    QByteArray wmfSaves;
    wmfRecord(wmfSaves, wmfWindowExt, {64, 64});
    QByteArray emfSaves;
    for (int i = 0; i < 6 * 1024 * 1024 / 8; ++i) {
        wmfRecord(wmfSaves, wmfSaveDc, {});
        emfRecord(emfSaves, emfSaveDc, {});
    }
    emfRecord(emfSaves, emfRestoreDc, {quint32(-1)});
    for (const QByteArray &saves : {wmfFile(wmfSaves), emfFile(emfSaves)})
        EXPECT_FALSE(renderWithin(saves, 96 * 1024 * 1024).isNull());
}

// An EMF's header declares the size of its object table (index 0 is the metafile's own). A
// record that creates an object at an index outside it is ignored, as Windows ignores an
// invalid index, so that no file makes the table grow past what its header declares: not a
// create record at a huge index, nor a flood of them each at an index of its own.
TEST(MetafileTest, EmfObjectsOutsideTheDeclaredTableAreIgnored)
{
    // A red brush created at `index` of a table of `handles`, selected, then a rectangle.
    auto file = [](quint32 handles, quint32 index) {
        QByteArray r;
        emfRecord(r, emfCreateBrush, {index, 0, 0x0000FF, 0});
        emfRecord(r, emfSelect, {index});
        emfRecord(r, emfRectangle, {10, 10, 50, 50});
        QByteArray b = emfFile(r);
        b[56] = char(handles & 0xFF);
        b[57] = char(handles >> 8);
        return b;
    };
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    const struct
    {
        const char *name;
        QByteArray file;
        QRgb fill;
    } cases[] = {
        {"the last index of the table", file(3, 2), red},
        {"the first index past it", file(3, 3), white},
        {"far past it", file(3, 0x7FFFFFFF), white},
        {"the metafile's own index", file(3, 0), white},
        {"a table of no objects", file(0, 1), white},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.pixel(30, 30), c.fill) << c.name;
    }

    // Thirty megabytes of fonts, each at an index of its own past a table of three, then the
    // rectangle with a brush of the table: drawn under far less memory than an object for each.
    QByteArray fonts;
    for (quint32 i = 0; i < 30u * 1024 * 1024 / 36; ++i)
        emfRecord(fonts, 82, {3 + i, 40, 0, 0, 0, 400, 0});
    emfRecord(fonts, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(fonts, emfSelect, {1});
    emfRecord(fonts, emfRectangle, {10, 10, 50, 50});
    QByteArray flood = emfFile(fonts);
    flood[56] = 3;
    const QImage image = renderWithin(flood, 96 * 1024 * 1024);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(30, 30), red);
}

// A thumbnail of a metafile is drawn straight at its own size: the one picture the records are
// played onto is the thumbnail's (the page's shape kept), whatever the page's size, and it shows
// what the full view shrunk to that size shows.
TEST(MetafileTest, ThumbnailsAreDrawnAtTheirOwnSize)
{
    // The drawing of samples::pageWmf as an EMF page of the largest side.
    const quint32 side = quint32(largest);
    QByteArray r;
    emfRecord(r, emfSelect, {0x80000008});
    emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(r, emfCreateBrush, {2, 0, 0xFF0000, 0});
    emfRecord(r, emfCreateBrush, {3, 0, 0x00FF00, 0});
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfRectangle, {0, 0, side / 2, side / 2});
    emfRecord(r, emfSelect, {2});
    emfRecord(r, 42, {side / 2, side / 2, side, side});
    emfRecord(r, emfSelect, {3});
    emfRecord(r, emfRectangle, {side / 8, side * 5 / 8, side * 3 / 8, side * 7 / 8});
    const QSize bound(160, 120);
    const struct
    {
        const char *name;
        Player play;
        QByteArray file;
        QSize page;
        QSize thumbnail;
    } cases[] = {
        {"wmf",
         platform::metafile::detail::renderWmf,
         samples::pageWmf({largest, largest / 2}),
         {largest, largest / 2},
         {160, 80}},
        {"emf",
         platform::metafile::detail::renderEmf,
         emfOfSide(r, largest),
         {largest, largest},
         {120, 120}},
    };
    // Shapes' edges are antialiased, and shrinking blends them; inside, the colours are plain.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QSize> canvases;
        const CanvasMaker recording = [&](QSize size) {
            canvases << size;
            return platform::metafile::detail::whiteCanvas(size);
        };
        const QImage thumb = c.play(c.file, recording, {}, bound, nullptr);
        EXPECT_EQ(canvases, QList<QSize>{c.thumbnail});
        ASSERT_EQ(thumb.size(), c.thumbnail);
        EXPECT_EQ(render(c.file, bound), thumb);

        const QImage full = render(c.file);
        ASSERT_EQ(full.size(), c.page);
        const QImage shrunk =
            full.scaled(c.thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const samples::PageProbe &probe : samples::pageProbes()) {
            const QPoint at(int(probe.at.x() * c.thumbnail.width()),
                            int(probe.at.y() * c.thumbnail.height()));
            EXPECT_TRUE(near(shrunk.pixel(at), probe.colour)) << at.x() << "," << at.y();
            EXPECT_TRUE(near(thumb.pixel(at), shrunk.pixel(at))) << at.x() << "," << at.y();
        }
    }
}

// Drawings as drawing programs write them (thousands of shapes, text, a bitmap, polygons,
// states saved and restored a few levels deep) are drawn whole: the last record shows.
TEST(MetafileTest, HonestDrawingsAreDrawnWhole)
{
    auto drawing = [](int side, int shapes) {
        QByteArray r;
        wmfRecord(r, 0x020B, {0, 0});
        wmfRecord(r, wmfWindowExt, {side, side});
        wmfBrush(r, 0x00FF00);
        wmfRecord(r, 0x02FB, {24, 0, 0, 0, 400, 0, 0, 0, 0});
        wmfRecord(r, wmfSelect, {1});
        // A background over the whole page and a few large shapes.
        wmfBrush(r, 0xC0C0C0);
        wmfRecord(r, wmfSelect, {2});
        wmfRecord(r, wmfRectangle, {side, side, 0, 0});
        for (int i = 0; i < 8; ++i)
            wmfRecord(r, i % 2 ? wmfEllipse : wmfRectangle,
                      {side - i * 8, side - i * 8, i * 8, i * 8});
        for (int i = 0; i < shapes; ++i) {
            const int x = (i * 37) % (side - 40), y = (i * 53) % (side - 40);
            if (i % 50 == 0) {
                wmfRecord(r, wmfSaveDc, {});
                wmfRecord(r, wmfSaveDc, {});
                wmfRecord(r, wmfSaveDc, {});
            }
            switch (i % 5) {
            case 0:
                wmfRecord(r, wmfEllipse, {y + 30, x + 40, y, x});
                break;
            case 1:
                wmfRecord(r, wmfPolygon,
                          {5, x, y, x + 30, y + 5, x + 35, y + 30, x + 10, y + 38, x + 2, y + 20});
                break;
            case 2:
                wmfRecord(r, 0x0521, {6, 0x6548, 0x6C6C, 0x216F, y + 20, x});
                break;
            case 3:
                wmfRecord(r, 0x061C, {8, 8, y + 25, x + 40, y, x});
                break;
            default:
                wmfRecord(r, 0x0325, {4, x, y, x + 40, y + 10, x, y + 20, x + 40, y + 30});
                break;
            }
            if (i % 50 == 49)
                wmfRecord(r, wmfRestoreDc, {-3});
        }
        // The last: a green square in the middle.
        wmfRecord(r, wmfSelect, {0});
        wmfRecord(r, wmfRectangle, {side / 2 + 8, side / 2 + 8, side / 2 - 8, side / 2 - 8});
        return wmfFile(r);
    };
    for (const int side : {800, largest}) {
        const QImage image = render(drawing(side, 4000));
        ASSERT_FALSE(image.isNull()) << side;
        EXPECT_EQ(image.pixel(side / 2, side / 2), qRgb(0, 255, 0)) << side;
    }
}

// A decode whose owner gave up on it (the user stopped a page of thumbnails, the program ends)
// plays no further record once its stop is raised, and gives no picture: a metafile of many
// thousands of records ends between two of them rather than at its end. The play tells its
// progress every 1,024 records; the stop is raised at the second telling, part-way through the
// file, and no record is played after it.
TEST(MetafileTest, APlayStopsBetweenRecordsOnceItsStopIsRaised)
{
    // 20,000 small rectangles, then one over the page.
    QByteArray wmfRecords;
    wmfRecord(wmfRecords, wmfWindowExt, {64, 64});
    QByteArray emfRecords;
    for (int i = 0; i < 20000; ++i) {
        wmfRecord(wmfRecords, wmfRectangle, {2, 2, 1, 1});
        emfRecord(emfRecords, emfRectangle, {1, 1, 2, 2});
    }
    const struct
    {
        const char *name;
        Player play;
        QByteArray file;
    } rows[] = {
        {"wmf", platform::metafile::detail::renderWmf, wmfFile(wmfRecords)},
        {"emf", platform::metafile::detail::renderEmf, emfFile(emfRecords)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::atomic<bool> stop{false};
        int tellings = 0;
        int afterStop = 0;
        platform::metafile::detail::PlayBounds bounds;
        bounds.progress = [&] {
            if (stop)
                ++afterStop;
            if (++tellings == 2)
                stop = true;
        };
        EXPECT_TRUE(
            row.play(row.file, platform::metafile::detail::whiteCanvas, bounds, QSize(), &stop)
                .isNull());
        EXPECT_EQ(tellings, 2);
        EXPECT_EQ(afterStop, 0);
        // Unstopped, the same play tells its progress all through the file.
        stop = false;
        tellings = 0;
        bounds.progress = [&] { ++tellings; };
        EXPECT_FALSE(
            row.play(row.file, platform::metafile::detail::whiteCanvas, bounds, QSize(), &stop)
                .isNull());
        EXPECT_GE(tellings, 19);
        // Through the loader, as a thumbnail job decodes it: a stop raised before gives nothing.
        stop = true;
        EXPECT_TRUE(platform::pictures::decodeScaled(row.file, QSize(160, 120), nullptr, nullptr,
                                                     platform::pictures::Depth::Usual, &stop)
                        .isNull());
    }
}

// The object table of a WMF as Windows keeps it: a create takes the lowest free place, which
// the records that select and delete objects count on, and a create into a full table is
// refused. A file that declares the largest table and then creates objects by the hundred
// thousand costs no search of the table for each.
TEST(MetafileTest, WmfObjectsTakeTheLowestFreePlaceAndAFullTableRefusesMore)
{
    constexpr int wmfDelete = 0x01F0, wmfCreatePalette = 0x00F7;
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
    // A table of `size` places: `before` records, then the rectangle's brush selected from
    // `place` and the rectangle drawn.
    auto file = [](int size, const std::function<void(QByteArray &)> &before, int place) {
        QByteArray r;
        wmfRecord(r, wmfWindowExt, {64, 64});
        before(r);
        wmfRecord(r, wmfSelect, {place});
        wmfRecord(r, wmfRectangle, {48, 48, 16, 16});
        QByteArray b = wmfFile(r);
        b[10] = char(size & 0xFF);
        b[11] = char(size >> 8);
        return b;
    };
    const struct
    {
        const char *name;
        QByteArray file;
        QRgb fill;
    } cases[] = {
        {"a create into a full table is refused",
         file(
             2,
             [](QByteArray &r) {
                 wmfBrush(r, 0x0000FF);
                 wmfBrush(r, 0x00FF00);
                 wmfBrush(r, 0xFF0000);
             },
             2),
         white},
        {"the lowest of the places freed",
         file(
             4,
             [](QByteArray &r) {
                 for (int i = 0; i < 4; ++i)
                     wmfBrush(r, 0x000000);
                 wmfRecord(r, wmfDelete, {2});
                 wmfRecord(r, wmfDelete, {1});
                 wmfBrush(r, 0x0000FF);
                 wmfBrush(r, 0x00FF00);
             },
             2),
         green},
        {"a place freed before the never taken",
         file(
             4,
             [](QByteArray &r) {
                 wmfBrush(r, 0x000000);
                 wmfBrush(r, 0x000000);
                 wmfRecord(r, wmfDelete, {0});
                 wmfBrush(r, 0x0000FF);
                 wmfBrush(r, 0x00FF00);
             },
             0),
         red},
        {"a place deleted twice is free once",
         file(
             3,
             [](QByteArray &r) {
                 wmfBrush(r, 0x000000);
                 wmfRecord(r, wmfDelete, {0});
                 wmfRecord(r, wmfDelete, {0});
                 wmfBrush(r, 0x0000FF);
                 wmfBrush(r, 0x00FF00);
             },
             1),
         green},
        // 65,535 places, 200,000 palettes (none deleted), then one place freed and taken.
        {"the largest table flooded",
         file(
             65535,
             [](QByteArray &r) {
                 for (int i = 0; i < 200000; ++i)
                     wmfRecord(r, wmfCreatePalette, {});
                 wmfRecord(r, wmfDelete, {40000});
                 wmfBrush(r, 0x00FF00);
                 wmfBrush(r, 0x0000FF);
             },
             40000),
         green},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.pixel(32, 32), c.fill) << c.name;
    }

    // The same flood on the table itself: each create looks at one place, not at the places
    // before the free one.
    using platform::metafile::detail::GdiObject;
    platform::metafile::detail::WmfObjects table(65535);
    GdiObject palette;
    palette.type = GdiObject::Other;
    for (int i = 0; i < 200000; ++i)
        table.create(palette);
    table.remove(40000);
    GdiObject brush;
    brush.type = GdiObject::Brush;
    table.create(brush);
    EXPECT_EQ(table.at(40000).type, GdiObject::Brush);
    EXPECT_EQ(table.at(40001).type, GdiObject::Other);
    EXPECT_LE(table.looked(), 200001);
}

// Each font a picture draws with that it has not drawn with before (a face, size or style of its
// own) is made by the painter, about a millisecond however little it draws: the picture's budget
// pays for it, so a file of thousands of fonts is drawn in part, in its full view as in its
// thumbnail. A face this machine lacks is drawn with the face that stands in for it, resolved
// once: fonts of a thousand made-up faces at one size are one font to the painter.
TEST(MetafileTest, EachNewFontIsChargedAndMadeUpFacesAreOneFont)
{
    using platform::metafile::detail::renderEmf;
    using platform::metafile::detail::whiteCanvas;
    // Fonts drawing letters in the picture's top left, then a green square in its bottom right.
    auto file = [](int fonts, bool sizes) {
        QByteArray r = samples::madeUpFaceRecords(fonts, sizes);
        emfRecord(r, emfCreateBrush, {2, 0, 0x00FF00, 0});
        emfRecord(r, emfSelect, {2});
        emfRecord(r, emfSelect, {0x80000008});
        emfRecord(r, emfRectangle, {85, 85, 95, 95});
        return emfFile(r);
    };
    // Enough for forty fonts and everything else the files draw.
    const double budget = 40 * platform::metafile::detail::work::fontLookup;
    const QRgb green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
    const struct
    {
        const char *name;
        QByteArray file;
        QRgb square;
    } cases[] = {
        {"thirty sizes", file(30, true), green},
        {"a hundred sizes", file(100, true), white},
        {"a thousand made-up faces of one size", file(1000, false), green},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QSize bound : {QSize(), QSize(48, 48)}) {
            const QImage image = renderEmf(c.file, whiteCanvas, budget, bound);
            ASSERT_FALSE(image.isNull());
            const QPoint at(image.width() * 90 / 96, image.height() * 90 / 96);
            EXPECT_EQ(image.pixel(at), c.square) << image.width();
        }
    }
}

namespace {

using samples::emfGeometricPen;
using samples::emfRleBitmap;
using samples::emfText;

constexpr quint32 emfCreateFont = 82;

// A green square in the page's bottom right corner, drawn last: whether the play got there.
void emfLastSquare(QByteArray &r, int side)
{
    emfRecord(r, emfCreateBrush, {2, 0, 0x00FF00, 0});
    emfRecord(r, emfSelect, {2});
    emfRecord(r, emfSelect, {0x80000008});
    const quint32 s = quint32(side);
    emfRecord(r, emfRectangle, {s - 10, s - 10, s, s});
}

} // namespace

// The kinds of drawing whose cost the estimate once missed, each in a file that asks for many
// times a budget of it: the play is cut by its budget (the clock here stands still), and the
// square drawn last never shows.
TEST(MetafileTest, CostsTheEstimateOnceMissedAreCharged)
{
    auto dashed = [](quint32 width) {
        QByteArray r;
        emfGeometricPen(r, 1, 1, width, 0x000080);
        emfRecord(r, emfSelect, {1});
        for (quint32 i = 0; i < 2000; ++i)
            emfRecord(r, emfPolyline,
                      {0, 0, 1023, 1023, 6, 0, i % 1024, 1023, (i * 7) % 1024, 0, (i * 13) % 1024,
                       1023, (i * 17) % 1024, 0, (i * 19) % 1024, 1023, 1023});
        emfLastSquare(r, 1024);
        return emfOfSide(r, 1024);
    };
    // Thirty characters of thirty scripts, at thirty sizes.
    const QString scripts = samples::thirtyScripts();
    QByteArray fonts;
    for (quint32 i = 0; i < 30; ++i) {
        emfRecord(fonts, emfCreateFont, {1, quint32(-int(10 + i)), 0, 0, 0, 400, 0});
        emfRecord(fonts, emfSelect, {1});
        emfText(fonts, 2, 2 + i * 3, scripts);
    }
    emfLastSquare(fonts, 96);
    // Forty bitmaps of 4096 by 4096 pixels, a few bytes of runs each, drawn into one pixel.
    QByteArray bitmaps;
    for (int i = 0; i < 40; ++i)
        emfRleBitmap(bitmaps, QSize(4096, 4096), QByteArray("\x00\x01", 2), QRect(5, 5, 1, 1));
    emfLastSquare(bitmaps, 96);
    // Twenty bitmaps of 1024 by 2048 pixels whose runs fill every row.
    QByteArray filled;
    for (int i = 0; i < 20; ++i)
        emfRleBitmap(filled, QSize(1024, 2048), samples::realRuns(1024, 2048), QRect(5, 5, 1, 1));
    emfLastSquare(filled, 96);
    // A hatched brush copied over the page a hundred times.
    QByteArray hatched;
    emfRecord(hatched, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(hatched, emfSelect, {1});
    for (int i = 0; i < 100; ++i)
        samples::emfPatBlt(hatched, QRect(0, 0, 1024, 1024));
    emfLastSquare(hatched, 1024);
    const struct
    {
        const char *name;
        QByteArray file;
        double budget;
    } cases[] = {
        {"dashes of a pen 2 wide", dashed(2), 3.0e8},
        {"dashes of a pen 20 wide", dashed(20), 3.0e8},
        {"dashes of a pen 2000 wide", dashed(2000), 3.0e8},
        {"thirty scripts at thirty sizes", emfFile(fonts), 3.0e8},
        {"decodes of bitmaps", emfFile(bitmaps), 3.0e8},
        {"bitmaps their runs fill", emfFile(filled), 3.0e8},
        {"a hatch pattern over the page", emfOfSide(hatched, 1024), 3.0e8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::metafile::detail::PlayBounds bounds(c.budget);
        bounds.clock = [] { return 0.0; };
        const QImage image = platform::metafile::detail::renderEmf(
            c.file, platform::metafile::detail::whiteCanvas, bounds);
        ASSERT_FALSE(image.isNull());
        EXPECT_NE(image.pixel(image.width() - 5, image.height() - 5), qRgb(0, 255, 0));
    }
}

// A bitmap whose runs claim more pixels than any picture needs (16384 by 16384, a gigabyte) is
// passed over without being decoded, and the records after it are drawn.
TEST(MetafileTest, ABitmapTooLargeToDecodeIsPassedOver)
{
    QByteArray r;
    for (int i = 0; i < 10; ++i)
        emfRleBitmap(r, QSize(16384, 16384), QByteArray("\x00\x01", 2), QRect(5, 5, 1, 1));
    emfLastSquare(r, 96);
    const QImage image = renderWithin(emfFile(r), 96 * 1024 * 1024);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(90, 90), qRgb(0, 255, 0));
}

namespace {

constexpr quint32 emfPolyBezier = 2, emfPolyBezierTo = 5, emfSelectClip = 67;

void emfClipRegion(QByteArray &r, quint32 mode, const QList<QList<int>> &rects);

// The points of `count` Bézier curves each across the whole of a page of `side` pixels, from its
// top left: the control points at two far corners, the end at a third (32-bit points).
QByteArray pageCurves(int count, int side)
{
    const quint32 far = quint32(side - 1);
    const quint32 corners[][2] = {{far, 0}, {far, far}, {0, far}, {0, 0}};
    QByteArray points;
    for (int i = 0; i < count; ++i)
        for (int k = 1; k <= 3; ++k) {
            put32(points, corners[(i + k) % 4][0]);
            put32(points, corners[(i + k) % 4][1]);
        }
    return points;
}

// The curves as one figure of a path, from the page's top left.
void curvesPath(QByteArray &r, const QByteArray &points, int side)
{
    const quint32 s = quint32(side);
    emfRecord(r, emfBeginPath, {});
    emfRecord(r, emfMoveTo, {0, 0});
    emfRecord(r, emfPolyBezierTo, {0, 0, s, s, quint32(points.size() / 8)}, points);
    emfRecord(r, emfEndPath, {});
}

} // namespace

// Flattening a curve makes points of it in proportion to its bend on the picture: a path of a
// hundred thousand curves across the page is tens of millions of points, hundreds of megabytes,
// in a file of 2.4 MB. Such a path is priced from its control points before anything is made
// of it, within little memory: filled, it is passed over; made the clip, the clip is its
// bounding rectangle; drawn with a line a pixel wide (which the painter draws a curve at a
// time), it is more than the picture's budget, and the picture ends before it. A drawing's long
// path of small curves is drawn whole.
TEST(MetafileTest, LongPathsOfCurvesArePricedBeforeTheyAreFlattened)
{
    constexpr int side = 1024;
    const quint32 s = quint32(side);
    const QByteArray curves = pageCurves(100000, side);
    QByteArray stroked;
    QByteArray start;
    put32(start, 0);
    put32(start, 0);
    emfRecord(stroked, emfPolyBezier, {0, 0, s, s, quint32(curves.size() / 8 + 1)}, start + curves);
    emfLastSquare(stroked, side);
    QByteArray filled;
    emfRecord(filled, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(filled, emfSelect, {1});
    curvesPath(filled, curves, side);
    emfRecord(filled, emfStrokeAndFillPath, {0, 0, s, s});
    emfLastSquare(filled, side);
    QByteArray clip;
    curvesPath(clip, curves, side);
    emfRecord(clip, emfSelectClip, {5});
    QByteArray clipped = samples::redRectangleClipped(clip, QRect(0, 0, side - 20, side));
    emfLastSquare(clipped, side);
    // An honest drawing's one path: two hundred rows of a hundred small waves each, every row
    // joined to the next.
    QByteArray waves;
    for (int row = 0; row < 200; ++row) {
        const int y = 12 + row * 5;
        for (int k = 0; k < 100; ++k) {
            const int x = row % 2 ? 1000 - 10 * k : 10 * k;
            const int to = row % 2 ? x - 10 : x + 10;
            for (const int v : {x + (to - x) / 3, y - 3, x + 2 * (to - x) / 3, y + 3, to, y})
                put32(waves, quint32(v));
        }
        for (const int v :
             {row % 2 ? 0 : 1000, y + 2, row % 2 ? 0 : 1000, y + 3, row % 2 ? 0 : 1000, y + 5})
            put32(waves, quint32(v));
    }
    QByteArray drawing;
    emfRecord(drawing, emfBeginPath, {});
    emfRecord(drawing, emfMoveTo, {0, 12});
    emfRecord(drawing, emfPolyBezierTo, {0, 0, s, s, quint32(waves.size() / 8)}, waves);
    emfRecord(drawing, emfEndPath, {});
    emfRecord(drawing, emfStrokePath, {0, 0, s, s});
    emfLastSquare(drawing, side);
    const struct
    {
        const char *name;
        QByteArray file;
        QPoint at;   // a pixel of the page
        QRgb colour; // its colour
        bool after;  // whether the square drawn after the path is drawn
    } cases[] = {
        {"stroked", emfOfSide(stroked, side), {side / 2, side / 3}, qRgb(255, 255, 255), false},
        {"filled", emfOfSide(filled, side), {side / 2, side / 3}, qRgb(255, 255, 255), true},
        {"clip", emfOfSide(clipped, side), {side / 2, side / 3}, qRgb(255, 0, 0), true},
        {"a drawing's path of small curves",
         emfOfSide(drawing, side),
         {500, 12 + 199 * 5},
         qRgb(0, 0, 0),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = renderWithin(c.file, 96 * 1024 * 1024);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(c.at), c.colour);
        EXPECT_EQ(image.pixel(side - 5, side - 5) == qRgb(0, 255, 0), c.after);
    }
}

// The painter hands a fill of a hundred rows or more in a pattern to threads of its own and
// waits for them: in a thumbnail, each such fill is two wake-ups of threads for a few
// microseconds of work, and all of it escapes the drawing thread's clock. A pattern copied over
// a rectangle is drawn in bands of rows the painter keeps on the drawing thread, and the bands
// meet as one fill; a shape filled with a pattern, which the painter fills in one call, is
// charged the threads' work. What the play hands over is told through its watcher of pattern
// fills (the painter hands nothing over where it sees one core, so no clock can tell it).
TEST(MetafileTest, PatternFillsAreDrawnOrChargedOnTheDrawingThread)
{
    // The most runs of one pattern fill the play gives the painter.
    qint64 most = 0;
    const auto watch = [&most](platform::metafile::detail::PlayBounds &bounds) {
        most = 0;
        bounds.patternCall = [&most](qint64 runs) { most = std::max(most, runs); };
    };
    QByteArray blits;
    emfRecord(blits, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(blits, emfSelect, {1});
    for (int i = 0; i < 2000; ++i)
        samples::emfPatBlt(blits, QRect(0, 0, 1440, 1200));
    const QByteArray page = emfPage(blits, QSize(1600, 1200));
    platform::metafile::detail::PlayBounds bounds(1e12);
    bounds.cpuSeconds = 1e9;
    watch(bounds);
    const QImage thumbnail = platform::metafile::detail::renderEmf(
        page, platform::metafile::detail::whiteCanvas, bounds, QSize(160, 120));
    ASSERT_EQ(thumbnail.size(), QSize(160, 120));
    EXPECT_GT(most, 0);
    EXPECT_LT(most, platform::metafile::detail::handOffFrom) << "a fill went to other threads";
    // The hatch runs on unbroken across the bands: each pixel as the one eight pixels on.
    int seams = 0;
    for (int y = 0; y + 8 < 120; ++y)
        for (int x = 0; x + 8 < 144; ++x)
            seams += thumbnail.pixel(x, y) != thumbnail.pixel(x, y + 8) ||
                     thumbnail.pixel(x, y) != thumbnail.pixel(x + 8, y);
    EXPECT_EQ(seams, 0);
    EXPECT_TRUE(holdsColour(thumbnail, qRgb(0, 128, 0)));

    // Through a clip of stripes, fewer in a row than the painter hands over and more: the bands
    // draw the pixels one fill draws, and through the fewer, on the drawing thread.
    for (const int stripes : {40, 100}) {
        SCOPED_TRACE(stripes);
        constexpr int side = 400;
        QList<QList<int>> rects;
        QRegion region;
        for (int i = 0; i < stripes; ++i) {
            rects.append({i * 4, 0, i * 4 + 2, side});
            region += QRect(i * 4, 0, 2, side);
        }
        QByteArray r;
        emfClipRegion(r, 5, rects);
        emfRecord(r, emfCreateBrush, {1, 2, 0x008000, 5});
        emfRecord(r, emfSelect, {1});
        const bool fewer = stripes < platform::metafile::detail::handOffFrom;
        for (int i = 0; i < (fewer ? 200 : 1); ++i)
            samples::emfPatBlt(r, QRect(0, 0, side, 300));
        platform::metafile::detail::PlayBounds played;
        watch(played);
        const QImage image = platform::metafile::detail::renderEmf(
            emfOfSide(r, side), platform::metafile::detail::whiteCanvas, played);
        // Through fewer stripes than the painter hands over, a band of rows at a time; through
        // more, a row at a time, which the painter hands over (and the play is charged for).
        EXPECT_EQ(most < platform::metafile::detail::handOffFrom, fewer);
        QImage expected(QSize(side, side), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setClipRegion(region);
        painter.fillRect(QRect(0, 0, side, 300), QBrush(QColor(0, 128, 0), Qt::DiagCrossPattern));
        painter.end();
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), expected);
    }

    // A thousand hatched rectangles over a page of 1200 pixels, shown within 120: each hands
    // two parts of its rows to the threads, and the budget that drew them before is spent
    // before the last square.
    QByteArray shapes;
    emfRecord(shapes, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(shapes, emfSelect, {1});
    emfRecord(shapes, emfSelect, {0x80000008});
    for (int i = 0; i < 1000; ++i)
        emfRecord(shapes, emfRectangle, {0, 0, 1100, 1100});
    emfLastSquare(shapes, 1200);
    platform::metafile::detail::PlayBounds budget(2.0e8);
    budget.clock = [] { return 0.0; };
    const QImage cut = platform::metafile::detail::renderEmf(
        emfOfSide(shapes, 1200), platform::metafile::detail::whiteCanvas, budget, QSize(120, 120));
    ASSERT_EQ(cut.size(), QSize(120, 120));
    EXPECT_NE(cut.pixel(119, 119), qRgb(0, 255, 0));
    // A tenth of them is drawn whole within it.
    QByteArray few;
    emfRecord(few, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(few, emfSelect, {1});
    emfRecord(few, emfSelect, {0x80000008});
    for (int i = 0; i < 100; ++i)
        emfRecord(few, emfRectangle, {0, 0, 1100, 1100});
    emfLastSquare(few, 1200);
    EXPECT_EQ(platform::metafile::detail::renderEmf(emfOfSide(few, 1200),
                                                    platform::metafile::detail::whiteCanvas, budget,
                                                    QSize(120, 120))
                  .pixel(119, 119),
              qRgb(0, 255, 0));
}

// The clock bounds a play wherever the estimate is wrong: a record that runs long (a polyline
// of many points, a long text, a bitmap of many rows) is cut inside itself, between the pieces
// it is drawn in, once the play has taken its time. Here each reading of the clock takes a
// second; what the record drew before the cut stays, the rest of it and the records after it
// are not drawn.
TEST(MetafileTest, ARecordThatRunsLongIsCutInsideItByTheClock)
{
    constexpr int side = 1024;
    // A red line from the page's top left to its bottom right, of 20,480 points.
    QByteArray line;
    emfGeometricPen(line, 1, 0, 5, 0x0000FF);
    emfRecord(line, emfSelect, {1});
    put32(line, emfPolyline);
    put32(line, quint32(28 + 8 * 20480));
    for (quint32 v : {0u, 0u, quint32(side), quint32(side), 20480u})
        put32(line, v);
    for (int i = 0; i < 20480; ++i) {
        put32(line, quint32(i / 20));
        put32(line, quint32(i / 20));
    }
    emfLastSquare(line, side);
    // A text of 20,000 letters from the page's left.
    QByteArray text;
    emfRecord(text, emfCreateFont, {1, quint32(-40), 0, 0, 0, 700, 0});
    emfRecord(text, emfSelect, {1});
    emfText(text, 0, 0, QString(20000, QLatin1Char('M')));
    emfLastSquare(text, side);
    // Full blocks, then in a font of a new size blocks and thirty scripts: the fonts
    // the painter makes for the scripts, one by one, are where the clock cuts it.
    QByteArray scripts;
    emfRecord(scripts, emfCreateFont, {1, quint32(-40), 0, 0, 0, 400, 0});
    emfRecord(scripts, emfSelect, {1});
    emfText(scripts, 0, 0, QString(4, QChar(0x2588)));
    emfRecord(scripts, emfCreateFont, {1, quint32(-60), 0, 0, 0, 400, 0});
    emfRecord(scripts, emfSelect, {1});
    emfText(scripts, 0, side / 2, QString(4, QChar(0x2588)) + samples::thirtyScripts());
    emfLastSquare(scripts, side);
    // A bitmap of 4,096 red rows over the whole page.
    QByteArray runs;
    for (int y = 0; y < 4096; ++y)
        runs.append(QByteArray("\x04\x01\x00\x00", 4)); // four red pixels, end of row
    runs.append(QByteArray("\x00\x01", 2));
    QByteArray bitmap;
    emfRleBitmap(bitmap, QSize(4, 4096), runs, QRect(0, 0, side, side));
    emfLastSquare(bitmap, side);
    const struct
    {
        const char *name;
        QByteArray file;
        double seconds; // the clock readings the play may take
        QPoint drawn;   // a point the record drew before it was cut
        QPoint undrawn; // one it would have drawn later
    } cases[] = {
        {"polyline", emfOfSide(line, side), 8, {20, 20}, {1000, 1000}},
        {"text", emfOfSide(text, side), 30, {4, 20}, {side - 40, side - 40}},
        {"bitmap", emfOfSide(bitmap, side), 8, {side / 2, 4}, {side / 2, side - 20}},
        {"fonts of new scripts", emfOfSide(scripts, side), 24, {8, 20}, {20, side / 2 + 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int readings = 0;
        platform::metafile::detail::PlayBounds bounds;
        bounds.cpuSeconds = c.seconds;
        bounds.clock = [&] { return double(readings++); };
        const QImage image = platform::metafile::detail::renderEmf(
            c.file, platform::metafile::detail::whiteCanvas, bounds);
        ASSERT_FALSE(image.isNull());
        EXPECT_NE(image.pixel(c.drawn), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(c.undrawn), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(side - 5, side - 5), qRgb(255, 255, 255));
        // With time to spare, the same file is drawn whole.
        bounds.cpuSeconds = 1e9;
        EXPECT_EQ(platform::metafile::detail::renderEmf(
                      c.file, platform::metafile::detail::whiteCanvas, bounds)
                      .pixel(side - 5, side - 5),
                  qRgb(0, 255, 0));
    }
}

// A drawing program's page of 8,000 lines three pixels wide across it, each written as a path
// stroked with a geometric pen with flat ends (as Inkscape writes them), then a band over the
// middle drawn last: drawn whole, with hard edges as GDI draws (no colour but the lines' own,
// the band's and the page's).
TEST(MetafileTest, APageOfEightThousandLinesIsDrawnWholeWithHardEdges)
{
    constexpr int side = 1600;
    QByteArray r;
    quint32 seed = 76;
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    const QList<quint32> colours{0x000080, 0x004000, 0x600000, 0x202020};
    for (int i = 0; i < 8000; ++i) {
        emfGeometricPen(r, 1, 0, 3, colours[i % 4]);
        emfRecord(r, emfSelect, {1});
        emfRecord(r, emfBeginPath, {});
        emfRecord(r, emfMoveTo, {0, next(side)});
        emfRecord(r, emfLineTo, {side, next(side)});
        emfRecord(r, emfEndPath, {});
        emfRecord(r, emfStrokePath, {0, 0, side, side});
        emfRecord(r, emfSelect, {0x80000007});
        emfRecord(r, 40, {1});
    }
    emfRecord(r, emfCreateBrush, {2, 0, 0x00FF00, 0});
    emfRecord(r, emfSelect, {2});
    emfRecord(r, emfSelect, {0x80000008});
    emfRecord(r, emfRectangle, {0, side * 3 / 10, side, side * 7 / 10});
    const QImage image = render(emfOfSide(r, side));
    ASSERT_EQ(image.size(), QSize(side, side));
    EXPECT_EQ(image.pixel(side / 2, side / 2), qRgb(0, 255, 0));
    QSet<QRgb> seen;
    for (int y = 0; y < side; y += 3)
        for (int x = 0; x < side; x += 7)
            seen.insert(image.pixel(x, y));
    const QSet<QRgb> drawn{qRgb(128, 0, 0),  qRgb(0, 64, 0),  qRgb(0, 0, 96),
                           qRgb(32, 32, 32), qRgb(0, 255, 0), qRgb(255, 255, 255)};
    EXPECT_TRUE(seen.subtract(drawn).isEmpty()) << seen.size() << " colours blended";
}

namespace {

bool dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The longest run of dark pixels in a row of the picture.
int longestDarkRun(const QImage &image, int y)
{
    int longest = 0, run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = dark(image.pixel(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The leftmost dark pixel of a row; the picture's width where there is none.
int leftmostDark(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (dark(image.pixel(x, y)))
            return x;
    return image.width();
}

} // namespace

// A WMF font's italic, underline and strike-out bytes follow its weight, before its character
// set and precisions: each flag draws its own style and nothing else, and a character set or
// precision draws no line under or through the letters.
TEST(MetafileTest, WmfFontsDrawTheStylesTheirFlagsName)
{
    // "I I I" in black letters 40 units high, their tops at y 10, in a font of the given words
    // after the weight: italic and underline, strike-out and character set, the precisions.
    auto file = [](int italicUnderline, int strikeOutCharset, int precisions) {
        QByteArray r;
        wmfRecord(r, 0x020B, {0, 0});
        wmfRecord(r, wmfWindowExt, {80, 200});
        wmfRecord(r, 0x0102, {1});
        wmfRecord(r, 0x02FB, {40, 0, 0, 0, 400, italicUnderline, strikeOutCharset, precisions, 0});
        wmfRecord(r, wmfSelect, {0});
        wmfRecord(r, 0x0521, {5, 0x2049, 0x2049, 0x0049, 10, 10});
        return wmfFile(r);
    };
    const QImage plain = render(file(0, 0, 0));
    ASSERT_FALSE(plain.isNull());
    // The rows the upright letters stand in, and how wide the text is.
    int top = -1, bottom = -1, left = plain.width(), right = -1;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (dark(plain.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GT(bottom - top, 12) << "no letters drawn";
    const int line = (right - left) * 2 / 3; // a run this long is a line along the text
    const struct
    {
        const char *name;
        QByteArray file;
        bool italic, underline, strikeOut;
    } cases[] = {
        {"italic", file(0x0001, 0, 0), true, false, false},
        {"underline", file(0x0100, 0, 0), false, true, false},
        {"strike-out", file(0, 0x0001, 0), false, false, true},
        {"character set and output precision", file(0, 0x0100, 0x0007), false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull());
        bool under = false, through = false;
        for (int y = bottom + 1; y < image.height(); ++y)
            under = under || longestDarkRun(image, y) >= line;
        for (int y = top + 2; y < bottom - 1; ++y)
            through = through || longestDarkRun(image, y) >= line;
        EXPECT_EQ(under, c.underline);
        EXPECT_EQ(through, c.strikeOut);
        // An upright I's stem stands straight; a slanted one leans right going up.
        const int lean = leftmostDark(image, bottom - 2) - leftmostDark(image, top + 2);
        EXPECT_EQ(std::abs(lean) >= 3, c.italic) << lean;
    }
}

namespace {

constexpr quint32 emfExtCreatePen = 95, emfSetMiterLimit = 58;

// An EMF pen of ExtCreatePen at index 1: style, width, colour black, user style entries.
void emfExtPen(QByteArray &r, quint32 style, quint32 width, const QList<quint32> &entries = {})
{
    QByteArray tail;
    for (quint32 entry : entries)
        put32(tail, entry);
    emfRecord(r, emfExtCreatePen, {1, 0, 0, 0, 0, style, width, 0, 0, 0, quint32(entries.size())},
              tail);
}

} // namespace

// Pens draw what their records say, as GDI draws them: ExtCreatePen's wide pens with their end
// caps, joins and dashes (in lengths of the pen's width, or the user style's own lengths), and
// the one-pixel line of either player with GDI's dash styles; CreatePen's wide pens end and join
// round unless their style says otherwise, and draw solid whatever dash style they name.
TEST(MetafileTest, PensDrawTheirCapsJoinsAndDashesAsGdiDraws)
{
    constexpr quint32 geometric = 0x10000, flat = 0x200, square = 0x100, bevel = 0x1000,
                      mitre = 0x2000;
    // A line from x 20 to 76 along y 48, in a picture 96 pixels square.
    auto emfLine = [](const std::function<void(QByteArray &)> &pen) {
        QByteArray r;
        pen(r);
        emfRecord(r, emfSelect, {1});
        emfRecord(r, emfMoveTo, {20, 48});
        emfRecord(r, emfLineTo, {76, 48});
        return emfFile(r);
    };
    auto wmfLine = [](int style, int width) {
        QByteArray r;
        wmfRecord(r, wmfWindowExt, {96, 96});
        wmfRecord(r, 0x02FA, {style, width, 0, 0, 0});
        wmfRecord(r, wmfSelect, {0});
        wmfRecord(r, 0x0214, {48, 20});
        wmfRecord(r, 0x0213, {48, 76});
        return wmfFile(r);
    };
    // What shows past the line's end: on its middle row 4 pixels on (a round or square end of
    // a line 16 wide reaches there, a flat one does not), and 6 pixels on and 6 off it (only a
    // square end reaches); a thinner line reaches neither.
    enum End { Flat, Round, Square, Thin };
    const struct
    {
        const char *name;
        QByteArray file;
        bool dashed;
        End end;
    } cases[] = {
        {"emf flat end", emfLine([](QByteArray &r) { emfExtPen(r, geometric | flat, 16); }), false,
         Flat},
        {"emf round end", emfLine([](QByteArray &r) { emfExtPen(r, geometric, 16); }), false,
         Round},
        {"emf square end", emfLine([](QByteArray &r) { emfExtPen(r, geometric | square, 16); }),
         false, Square},
        // Dashes 8 long, gaps 8; dashes three widths long, gaps one (9 and 3 pixels).
        {"emf user style", emfLine([](QByteArray &r) {
             emfExtPen(r, geometric | flat | 7, 4, {8, 8});
         }),
         true, Thin},
        {"emf wide dashes", emfLine([](QByteArray &r) { emfExtPen(r, geometric | flat | 1, 3); }),
         true, Thin},
        {"emf one-pixel dots", emfLine([](QByteArray &r) { emfExtPen(r, 2, 1); }), true, Thin},
        {"emf created one-pixel dashes", emfLine([](QByteArray &r) {
             emfRecord(r, emfCreatePen, {1, 1, 1, 0, 0});
         }),
         true, Thin},
        {"emf created wide dashes draw solid, round", emfLine([](QByteArray &r) {
             emfRecord(r, emfCreatePen, {1, 1, 16, 0, 0});
         }),
         false, Round},
        {"wmf one-pixel dashes", wmfLine(1, 0), true, Thin},
        {"wmf wide dashes draw solid, round", wmfLine(1, 16), false, Round},
        {"wmf flat end", wmfLine(int(flat), 16), false, Flat},
        {"wmf square end", wmfLine(int(square), 16), false, Square},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull());
        // A column the line inks, whichever of the rows around y 48 a thin line falls on.
        const auto inked = [&](int x) {
            return std::min({qGray(image.pixel(x, 47)), qGray(image.pixel(x, 48)),
                             qGray(image.pixel(x, 49))}) < 160;
        };
        bool gap = false;
        for (int x = 22; x < 74; ++x)
            gap = gap || !inked(x);
        EXPECT_EQ(gap, c.dashed);
        EXPECT_EQ(inked(80), c.end == Round || c.end == Square);
        EXPECT_EQ(dark(image.pixel(82, 42)), c.end == Square);
        if (c.end != Thin && !c.dashed) {
            EXPECT_TRUE(dark(image.pixel(74, 42))) << "a wide line";
            EXPECT_TRUE(dark(image.pixel(20, 42))) << "that starts at its start point";
        }
    }

    // Joins: a wedge whose apex is at (48, 30), 12 wide; a mitre reaches ten pixels above the
    // apex, a round join six, a bevel less than four. A mitre past the limit is bevelled.
    auto wedge = [](quint32 join, quint32 limit) {
        QByteArray r;
        emfExtPen(r, geometric | flat | join, 12);
        emfRecord(r, emfSelect, {1});
        if (limit != 0)
            emfRecord(r, emfSetMiterLimit, {limit});
        emfRecord(r, emfPolyline, {0, 0, 95, 95, 3, 20, 70, 48, 30, 76, 70});
        return emfFile(r);
    };
    const struct
    {
        const char *name;
        QByteArray file;
        bool reaches22, reaches25;
    } joins[] = {
        {"mitre", wedge(mitre, 0), true, true},
        {"round", wedge(0, 0), false, true},
        {"bevel", wedge(bevel, 0), false, false},
        {"mitre past its limit", wedge(mitre, 1), false, false},
        {"mitre within a limit given as a float", wedge(mitre, 0x40000000), true, true},
    };
    for (const auto &c : joins) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(dark(image.pixel(48, 22)), c.reaches22);
        EXPECT_EQ(dark(image.pixel(48, 25)), c.reaches25);
        EXPECT_TRUE(dark(image.pixel(48, 33)));
    }
}

namespace {

constexpr quint32 emfOffsetClip = 26, emfSetMetaRegion = 28, emfExcludeClip = 29,
                  emfIntersectClip = 30, emfSelectClipPath = 67, emfExtSelectClipRegion = 75;
constexpr int wmfIntersectClip = 0x0416, wmfExcludeClip = 0x0415, wmfOffsetClip = 0x0220,
              wmfCreateRegion = 0x06FF, wmfSelectClipRegion = 0x012C;

// EMF region data of the rectangles (left, top, right, bottom, right and bottom outside).
QByteArray regionData(const QList<QList<int>> &rects)
{
    QByteArray data;
    for (quint32 v : {32u, 1u, quint32(rects.size()), quint32(16 * rects.size()), 0u, 0u, 0u, 0u})
        put32(data, v);
    for (const QList<int> &r : rects)
        for (int v : r)
            put32(data, quint32(v));
    return data;
}

void emfClipRegion(QByteArray &r, quint32 mode, const QList<QList<int>> &rects)
{
    const QByteArray data = regionData(rects);
    emfRecord(r, emfExtSelectClipRegion, {quint32(data.size()), mode}, data);
}

} // namespace

// The clip records clip what the records after them draw, in either player: rectangles
// intersected and excluded, a path, region data and region objects, moved, kept as the meta
// region, and brought back by RestoreDC. A rectangle in logical units goes through the mapping
// of its moment.
namespace {

// Two states each clipped to an ellipse's path, the first restored before the second is saved.
void emfTwoClipGroups(QByteArray &r)
{
    for (const quint32 at : {0u, 20u}) {
        if (at > 0)
            emfRecord(r, emfRestoreDc, {quint32(-1)});
        emfRecord(r, emfSaveDc, {});
        emfRecord(r, emfBeginPath, {});
        emfRecord(r, 42, {at, at, at + 40, at + 40});
        emfRecord(r, emfEndPath, {});
        emfRecord(r, emfSelectClipPath, {5});
    }
}

} // namespace

TEST(MetafileTest, ClipRecordsClipWhatFollows)
{
    // The clip records, then a red rectangle over the whole picture (96 pixels square).
    auto emf = [](const std::function<void(QByteArray &)> &clip) {
        QByteArray r;
        emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
        emfRecord(r, emfSelect, {1});
        emfRecord(r, emfSelect, {0x80000008});
        clip(r);
        emfRecord(r, emfRectangle, {0, 0, 96, 96});
        return emfFile(r);
    };
    auto wmf = [](const std::function<void(QByteArray &)> &clip) {
        QByteArray r;
        wmfRecord(r, wmfWindowExt, {96, 96});
        wmfRecord(r, 0x02FA, {5, 0, 0, 0, 0});
        wmfRecord(r, wmfSelect, {0});
        wmfBrush(r, 0x0000FF);
        wmfRecord(r, wmfSelect, {1});
        clip(r);
        wmfRecord(r, wmfRectangle, {97, 97, 0, 0});
        return wmfFile(r);
    };
    const QRect middle(20, 20, 40, 40); // 20 to 59
    const struct
    {
        const char *name;
        QByteArray file;
        QRegion red; // where the rectangle shows
    } cases[] = {
        {"emf intersected rectangle", emf([](QByteArray &r) {
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
         }),
         middle},
        {"emf excluded rectangle", emf([](QByteArray &r) {
             emfRecord(r, emfExcludeClip, {20, 20, 60, 60});
         }),
         QRegion(0, 0, 96, 96) - middle},
        {"emf rectangle through the mapping", emf([](QByteArray &r) {
             emfRecord(r, 17, {8});
             emfRecord(r, 9, {48, 48});
             emfRecord(r, 11, {96, 96});
             emfRecord(r, emfIntersectClip, {10, 10, 30, 30});
         }),
         middle},
        {"emf path", emf([](QByteArray &r) {
             emfRecord(r, emfBeginPath, {});
             emfRecord(r, 42, {20, 20, 60, 60});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfSelectClipPath, {5});
         }),
         QRegion(middle, QRegion::Ellipse)},
        {"emf path taken from the clip", emf([](QByteArray &r) {
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
             emfRecord(r, emfBeginPath, {});
             emfRecord(r, emfRectangle, {40, 0, 96, 96});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfSelectClipPath, {4});
         }),
         QRegion(20, 20, 20, 40)},
        {"emf region data", emf([](QByteArray &r) {
             emfClipRegion(r, 5, {{10, 10, 30, 30}, {50, 50, 70, 70}});
         }),
         QRegion(10, 10, 20, 20) + QRegion(50, 50, 20, 20)},
        {"emf region joined to the clip", emf([](QByteArray &r) {
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
             emfClipRegion(r, 2, {{50, 50, 70, 70}});
         }),
         QRegion(middle) + QRegion(50, 50, 20, 20)},
        {"emf copy of no region resets the clip", emf([](QByteArray &r) {
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
             emfRecord(r, emfExtSelectClipRegion, {0, 5});
         }),
         QRegion(0, 0, 96, 96)},
        {"emf clip moved", emf([](QByteArray &r) {
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
             emfRecord(r, emfOffsetClip, {30, 10});
         }),
         middle.translated(30, 10)},
        {"emf meta region holds the later clip", emf([](QByteArray &r) {
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
             emfRecord(r, emfSetMetaRegion, {});
             emfClipRegion(r, 5, {{40, 40, 90, 90}});
         }),
         QRegion(40, 40, 20, 20)},
        // Two groups as a drawing program writes them, each a state of its own with a clip path
        // of an ellipse: the second clips what follows, over a transparent background (as
        // Inkscape sets it) and an opaque one.
        {"emf second clip path after a restore, transparent",
         emf([](QByteArray &r) {
             emfRecord(r, 18, {1});
             emfTwoClipGroups(r);
         }),
         QRegion(middle, QRegion::Ellipse)},
        {"emf second clip path after a restore, opaque", emf(emfTwoClipGroups),
         QRegion(middle, QRegion::Ellipse)},
        // Inkscape's group clipped by a circle nested in a group clipped by a rectangle: it
        // writes the circle alone, as a path of four curves, and the file clips by that.
        {"emf clip path of a circle's curves in a state of its own", emf([](QByteArray &r) {
             emfRecord(r, 18, {1});
             emfRecord(r, emfSaveDc, {});
             emfRecord(r, emfBeginPath, {});
             emfRecord(r, 27, {78, 48});
             for (const auto &c : {std::array<quint32, 6>{78, 65, 65, 78, 48, 78},
                                   std::array<quint32, 6>{31, 78, 18, 65, 18, 48},
                                   std::array<quint32, 6>{18, 31, 31, 18, 48, 18},
                                   std::array<quint32, 6>{65, 18, 78, 31, 78, 48}})
                 emfRecord(r, 5, {0, 0, quint32(-1), quint32(-1), 3, c[0], c[1], c[2], c[3],
                                  c[4], c[5]});
             emfRecord(r, 61, {});
             emfRecord(r, emfEndPath, {});
             emfRecord(r, emfSelectClipPath, {5});
         }),
         QRegion(18, 18, 60, 60, QRegion::Ellipse)},
        {"emf clip restored", emf([](QByteArray &r) {
             emfRecord(r, emfSaveDc, {});
             emfRecord(r, emfIntersectClip, {20, 20, 60, 60});
             emfRecord(r, emfRestoreDc, {quint32(-1)});
         }),
         QRegion(0, 0, 96, 96)},
        {"wmf intersected rectangle", wmf([](QByteArray &r) {
             wmfRecord(r, wmfIntersectClip, {60, 60, 20, 20});
         }),
         middle},
        {"wmf excluded rectangle", wmf([](QByteArray &r) {
             wmfRecord(r, wmfExcludeClip, {60, 60, 20, 20});
         }),
         QRegion(0, 0, 96, 96) - middle},
        {"wmf clip moved", wmf([](QByteArray &r) {
             wmfRecord(r, wmfIntersectClip, {60, 60, 20, 20});
             wmfRecord(r, wmfOffsetClip, {10, 30});
         }),
         middle.translated(30, 10)},
        {"wmf region object", wmf([](QByteArray &r) {
             // Two scans: rows 10 to 30 from x 10 to 30, rows 50 to 70 from 50 to 70 and 80
             // to 90.
             wmfRecord(r, wmfCreateRegion, {0,  6,  0,  0, 60, 2,  4,  10, 10, 90, 70, 2, 10,
                                            30, 10, 30, 2, 4,  50, 70, 50, 70, 80, 90, 4});
             wmfRecord(r, wmfSelectClipRegion, {2});
         }),
         QRegion(10, 10, 20, 20) + QRegion(50, 50, 20, 20) + QRegion(80, 50, 10, 20)},
        {"wmf clip restored", wmf([](QByteArray &r) {
             wmfRecord(r, wmfSaveDc, {});
             wmfRecord(r, wmfIntersectClip, {60, 60, 20, 20});
             wmfRecord(r, wmfRestoreDc, {-1});
         }),
         QRegion(0, 0, 96, 96)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.file);
        ASSERT_FALSE(image.isNull());
        // Every pixel red inside the region and white outside it; a pixel beside its edge may
        // be either (a curve's edge falls on whole pixels as its rasterizer rounds it).
        int wrong = 0;
        for (int y = 1; y < 95; ++y)
            for (int x = 1; x < 95; ++x) {
                const QRegion around = c.red.intersected(QRect(x - 1, y - 1, 3, 3));
                const bool in = around == QRegion(x - 1, y - 1, 3, 3), out = around.isEmpty();
                const QRgb pixel = image.pixel(x, y);
                if (((in && pixel != qRgb(255, 0, 0)) || (out && pixel != qRgb(255, 255, 255))) &&
                    ++wrong <= 3)
                    ADD_FAILURE() << x << "," << y << " " << std::hex << pixel;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A clip path of a few kilobytes can ask for millions of rectangles (a zigzag crossing every
// row of the largest page thousands of times), and each of a thousand saved states can hold a
// region of its own: past a bound, a coarser clip is made, never a region of that many, and the
// file is drawn within far less memory than the regions would take.
TEST(MetafileTest, ClipRegionsOfManyRectanglesCostBoundedMemory)
{
    const QRect page(0, 0, largest, largest);
    QByteArray zigzag;
    samples::emfZigzagPath(zigzag, largest, largest, 4000);
    emfRecord(zigzag, emfSelectClipPath, {5});
    const QByteArray dense = emfOfSide(samples::redRectangleClipped(zigzag, page), largest);
    const QByteArray kept =
        emfOfSide(samples::redRectangleClipped(samples::keptClipRegions(page), page), largest);
    // One region of a quarter of a million rectangles that the page is drawn through: the
    // painter would set aside room for each of them on each of the page's rows.
    QByteArray tall;
    samples::emfZigzagPath(tall, largest, largest, 120);
    emfRecord(tall, emfSelectClipPath, {5});
    const QByteArray drawnThrough = emfOfSide(samples::redRectangleClipped(tall, page), largest);
    // Regions whose spans the painter would keep in more memory than the picture itself: 2,048
    // stripes down the page (each row a span of each), and an ellipse over the page (a band for
    // nearly each row, and the painter sets room aside for every band's rectangles on each row).
    auto regionClipped = [page](const QRegion &region) {
        QList<QList<int>> rects;
        for (const QRect &r : region)
            rects.append({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        QByteArray r;
        emfClipRegion(r, 5, rects);
        return emfOfSide(samples::redRectangleClipped(r, page), largest);
    };
    QRegion striped;
    for (int i = 0; i < 2048; ++i)
        striped += QRect(2 * i, 0, 1, largest);
    const QRegion ellipse(page, QRegion::Ellipse);
    const QByteArray stripedFile = regionClipped(striped), ellipseFile = regionClipped(ellipse);
    for (const QByteArray &clipped : {dense, kept, drawnThrough, stripedFile, ellipseFile}) {
        const QImage image = renderWithin(clipped, 96 * 1024 * 1024);
        ASSERT_FALSE(image.isNull());
    }
    // The coarser clip of the dense path is its bounding rectangle: the page is drawn.
    EXPECT_EQ(render(dense).pixel(largest / 2, largest / 2), qRgb(255, 0, 0));
    // The stripes are drawn as stripes, through bands of rows each within the painter's memory.
    const QImage throughStripes = render(stripedFile);
    EXPECT_EQ(throughStripes.pixel(0, 10), qRgb(255, 0, 0));
    EXPECT_EQ(throughStripes.pixel(1, 10), qRgb(255, 255, 255));
    // The ellipse's spans are few: it clips as it is, within the memory.
    const QImage clippedByEllipse = renderWithin(ellipseFile, 96 * 1024 * 1024);
    ASSERT_FALSE(clippedByEllipse.isNull());
    int wrong = 0;
    for (int y = 0; y < largest; y += 31)
        for (int x = 0; x < largest; x += 3)
            if (ellipse.contains(QPoint(x, y)) !=
                (clippedByEllipse.pixel(x, y) == qRgb(255, 0, 0)))
                ++wrong;
    EXPECT_EQ(wrong, 0);
}

namespace {

// Region data of `count` one-pixel stripes down the whole largest page, `step` pixels apart.
QList<QList<int>> stripes(int count, int step)
{
    QList<QList<int>> rects;
    for (int i = 0; i < count; ++i)
        rects.append({i * step, 0, i * step + 1, largest});
    return rects;
}

// A green square in the page's middle, the EMF's second brush.
void emfGreenMiddle(QByteArray &r)
{
    emfRecord(r, emfCreateBrush, {2, 0, 0x00FF00, 0});
    emfRecord(r, emfSelect, {2});
    emfRecord(r, emfRectangle, {largest / 2 - 8, largest / 2 - 8, largest / 2 + 8,
                                largest / 2 + 8});
}

} // namespace

// The painter is given a clip region whole, and makes a span of each row of each of its
// rectangles before it draws through it: the play pays for those spans when it gives the region,
// and a region the painter holds already (selected again, or brought back by RestoreDC) costs
// nothing more, however many times a file asks for it.
TEST(MetafileTest, AClipRegionCostsTheSpansThePainterMakesOfItOnce)
{
    using platform::metafile::detail::PlayBounds;
    using platform::metafile::detail::renderEmf;
    using platform::metafile::detail::whiteCanvas;
    namespace clip = platform::metafile::detail::clip;
    // 512 stripes, a red rectangle through them, the same selection again and the green square
    // (which the stripes cut: the middle stripe at 2048).
    QByteArray twice;
    emfRecord(twice, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(twice, emfSelect, {1});
    emfRecord(twice, emfSelect, {0x80000008});
    emfClipRegion(twice, 5, stripes(512, 8));
    emfRecord(twice, emfRectangle, {0, 0, largest, largest});
    emfClipRegion(twice, 5, stripes(512, 8));
    emfGreenMiddle(twice);
    const QByteArray file = emfOfSide(twice, largest);
    const double spans = 512.0 * largest * clip::spanWork;
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
    // A budget short of the spans: nothing is drawn through the region.
    const QImage shortOfIt = renderEmf(file, whiteCanvas, PlayBounds(spans * 0.9));
    ASSERT_FALSE(shortOfIt.isNull());
    EXPECT_EQ(shortOfIt.pixel(0, 10), white);
    // A budget of the spans and a half: drawn whole, the second selection free, and striped.
    const QImage whole = renderEmf(file, whiteCanvas, PlayBounds(spans * 1.5));
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.pixel(8, 10), red);
    EXPECT_EQ(whole.pixel(9, 10), white);
    EXPECT_EQ(whole.pixel(largest / 2, largest / 2), green);
    EXPECT_EQ(whole.pixel(largest / 2 + 1, largest / 2), white);

    // A thousand shapes each in a state of its own under one clip, as LibreOffice writes every
    // shape (SaveDC, IntersectClipRect, the shape, RestoreDC), then the green square: drawn
    // whole within a budget far below a page of work for each restore.
    auto saved = [](const std::function<void(QByteArray &)> &clip) {
        QByteArray r;
        emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
        emfRecord(r, emfSelect, {1});
        clip(r);
        for (int i = 0; i < 1000; ++i) {
            emfRecord(r, emfSaveDc, {});
            emfRecord(r, emfIntersectClip, {0, 0, largest, largest});
            const quint32 x = quint32(i % 64) * 60, y = quint32(i / 64) * 60;
            emfRecord(r, emfRectangle, {x, y, x + 8, y + 8});
            emfRecord(r, emfRestoreDc, {quint32(-1)});
        }
        emfGreenMiddle(r);
        return emfOfSide(r, largest);
    };
    const struct
    {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"under a rectangle",
         saved([](QByteArray &r) { emfRecord(r, emfIntersectClip, {0, 0, largest, largest}); })},
        {"under a region", saved([](QByteArray &r) {
             QList<QList<int>> rows;
             for (int i = 0; i < 64; ++i)
                 rows.append({0, i * 64, largest, i * 64 + 60});
             emfClipRegion(r, 5, rows);
         })},
    };
    for (const auto &c : cases) {
        const QImage image = renderEmf(c.file, whiteCanvas, PlayBounds(1.0e8));
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.pixel(largest / 2, largest / 2), green) << c.name;
    }
}

// The painter is given its clip over either background mode (an opaque one is the files'
// default, a transparent one what drawing programs set), clips as the region, and keeps the mode
// it had for what is drawn next.
TEST(MetafileTest, ThePainterClipsAsTheRegionAndKeepsItsBackgroundMode)
{
    using platform::metafile::detail::PainterClip;
    QRegion region;
    for (int i = 0; i < 16; ++i)
        region += QRect(4 * i, 0, 2, 64);
    region += QRect(0, 70, 64, 10);
    for (const Qt::BGMode mode : {Qt::OpaqueMode, Qt::TransparentMode}) {
        SCOPED_TRACE(mode);
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBackgroundMode(mode);
        PainterClip clip;
        // A clip switched off in between, as a state restored without one leaves it.
        ASSERT_TRUE(clip.give(painter, QRegion(0, 0, 8, 8), {}));
        ASSERT_TRUE(clip.give(painter, std::nullopt, {}));
        ASSERT_TRUE(clip.give(painter, region, {}));
        EXPECT_EQ(painter.backgroundMode(), mode);
        painter.fillRect(image.rect(), Qt::red);
        painter.end();
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (region.contains(QPoint(x, y)) != (image.pixel(x, y) == qRgb(255, 0, 0)))
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}
