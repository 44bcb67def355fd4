// The bounds of the metafile player's memory and work where a file's clips and paths ask for
// more than a drawing program's: every point of a path counted as it is read, detailed clip
// regions drawn whole at what the painter spends on them, regions past the painter's memory
// drawn in bands of rows, and pattern fills kept on the drawing thread or charged.

#include "Metafile.h"

#include "AddressSpaceLimit.h"
#include "MetafilePlayer.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

namespace detail = platform::metafile::detail;
using samples::emfRecord;
using samples::put16;
using samples::put32;

constexpr int side = detail::maxSide;
constexpr quint32 emfCreateBrush = 39, emfSelect = 37, emfRectangle = 43, emfMoveTo = 27,
                  emfBeginPath = 59, emfEndPath = 60, emfFillPath = 62, emfSelectClipPath = 67,
                  emfPolylineTo16 = 89, emfExtSelectClipRegion = 75, emfWorldTransform = 35,
                  nullPen = 0x80000008;
const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);

QByteArray page(const QByteArray &records, int width = side)
{
    return samples::emfPage(records, QSize(width, width));
}

// A red brush as the first object, no pen.
void redBrush(QByteArray &r)
{
    emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfSelect, {nullPen});
}

// The clip reset, then a green square in the page's bottom right corner, drawn last: whether
// the play got there.
void lastSquare(QByteArray &r, int width = side)
{
    emfRecord(r, emfExtSelectClipRegion, {0, 5});
    emfRecord(r, emfCreateBrush, {2, 0, 0x00FF00, 0});
    emfRecord(r, emfSelect, {2});
    const quint32 s = quint32(width);
    emfRecord(r, emfRectangle, {s - 10, s - 10, s, s});
}

// ExtSelectClipRgn of the region's rectangles (in the picture's pixels).
void selectRegion(QByteArray &r, const QRegion &region)
{
    QByteArray data;
    const QRect box = region.boundingRect();
    for (const quint32 v : {32u, 1u, quint32(region.rectCount()), quint32(16 * region.rectCount()),
                            quint32(box.left()), quint32(box.top()), quint32(box.right() + 1),
                            quint32(box.bottom() + 1)})
        put32(data, v);
    for (const QRect &rect : region)
        for (const int v : {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1})
            put32(data, quint32(v));
    emfRecord(r, emfExtSelectClipRegion, {quint32(data.size()), 5}, data);
}

QRegion fromRects(const QList<QRect> &rects)
{
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

// The outline of a page of text as a region: 1,000 rows from the page's top row to its bottom
// one, each of 80 runs of its own, the first on some rows at the page's left column.
QRegion textOutline(int shift)
{
    QList<QRect> rects;
    for (int row = 0; row < 1000; ++row) {
        const int y = row * (side - 1) / 999;
        for (int k = 0; k < 80; ++k)
            rects.append(QRect(k * 51 + (row + shift) % 7, y, 20 + row % 5, 1));
    }
    return fromRects(rects);
}

// A dithered mask: every other pixel of 512 rows, from the page's left column.
QRegion ditheredMask()
{
    QList<QRect> rects;
    for (int y = 0; y < 512; ++y)
        for (int k = 0; k < 256; ++k)
            rects.append(QRect(2 * k + y % 2, side - 512 + y, 1, 1));
    return fromRects(rects);
}

QRegion stripes(int count)
{
    QList<QRect> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(2 * i, 0, 1, side));
    return fromRects(rects);
}

// The pixels that differ between two pictures of one size.
qint64 differences(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return qint64(x.width()) * x.height() + 1;
    qint64 count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            count += p[col] != q[col];
    }
    return count;
}

// Plays the file with only `headroom` more address space than the process holds, where such a
// limit can be set.
QImage renderWithin(const QByteArray &file, rlim_t headroom)
{
    std::optional<AddressSpaceLimit> shortOfMemory;
    if (addressSpaceLimitWorks)
        shortOfMemory.emplace(headroom);
    return platform::metafile::render(file);
}

} // namespace

// A path of one PolylineTo of eight million points is a file of 32 MB: held as it is read it
// would be hundreds of megabytes. Every point counts toward what a figure may hold as it is
// read, and a path past it lets go of its points: made the clip, the clip is its bounds; filled,
// it is passed over. Both open within a bound of memory far below the points' worth, and the
// square drawn last shows; so does a path that passes the bound over many records.
TEST(MetafileBoundsTest, APathOfMillionsOfLinePointsIsBoundedAsItIsRead)
{
    constexpr int points = 8 << 20;
    QByteArray line;
    line.reserve(4 * points);
    for (int i = 0; i < points; ++i) {
        put16(line, 100 + (i % 2) * 2000);
        put16(line, 100 + (i / 4096) % 2000);
    }
    // `records` PolylineTo16 records of the points between BeginPath and EndPath.
    const auto path = [&line](int records) {
        QByteArray r;
        redBrush(r);
        emfRecord(r, emfBeginPath, {});
        emfRecord(r, emfMoveTo, {100, 100});
        const qsizetype each = line.size() / records;
        for (int i = 0; i < records; ++i)
            emfRecord(r, emfPolylineTo16, {0, 0, 4096, 4096, quint32(each / 4)},
                      line.mid(i * each, each));
        emfRecord(r, emfEndPath, {});
        return r;
    };
    QByteArray clip = path(1);
    emfRecord(clip, emfSelectClipPath, {5});
    emfRecord(clip, emfRectangle, {0, 0, side, side});
    lastSquare(clip);
    QByteArray filled = path(1);
    emfRecord(filled, emfFillPath, {0, 0, side, side});
    lastSquare(filled);
    // Sixteen records of half a million points each: the path passes its bound on the second.
    QByteArray pieces = path(16);
    emfRecord(pieces, emfSelectClipPath, {5});
    emfRecord(pieces, emfRectangle, {0, 0, side, side});
    lastSquare(pieces);
    const struct
    {
        const char *name;
        QByteArray file;
        QRgb inside; // at the middle of the path's bounds
    } cases[] = {
        {"clip", page(clip), red},
        {"filled", page(filled), white},
        {"clip of many records", page(pieces), red},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.file.size(), 32 << 20);
        const QImage image = renderWithin(c.file, 192u << 20);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(1100, 1100), c.inside);
        EXPECT_EQ(image.pixel(50, 50), white); // outside the path's bounds
        EXPECT_EQ(image.pixel(side - 5, side - 5), green);
    }
}

// Clip regions as detailed as a drawing program's: two outlines of a page of text (80 runs a
// row over 1,000 rows, from the page's top row to its bottom one) one after the other, and a
// dithered mask of 131,072 rectangles. The painter clips to each in a fraction of a second; each
// is drawn whole through it, to its edges, and the play goes on after them.
TEST(MetafileBoundsTest, DetailedClipRegionsAreDrawnWholeEdgesIncluded)
{
    const QRegion first = textOutline(0), second = textOutline(3), mask = ditheredMask();
    ASSERT_EQ(first.rectCount(), 80000);
    ASSERT_EQ(mask.rectCount(), 131072);
    QByteArray r;
    redBrush(r);
    for (const QRegion *region : {&first, &second, &mask}) {
        selectRegion(r, *region);
        emfRecord(r, emfRectangle, {0, 0, side, side});
    }
    lastSquare(r);
    QImage expected(side, side, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        for (const QRegion *region : {&first, &second, &mask})
            for (const QRect &rect : *region)
                painter.fillRect(rect, Qt::red);
        painter.fillRect(QRect(side - 10, side - 10, 10, 10), Qt::green);
    }
    const QImage image = renderWithin(page(r), 192u << 20);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(differences(image, expected), 0);
    // The page's first and last rows and its first column among them.
    EXPECT_EQ(image.pixel(0, 0), red);
    EXPECT_EQ(image.pixel(3, side - 1), red);
    EXPECT_EQ(image.pixel(0, side - 512), red);
}

// A region whose spans are past the painter's memory (768 and 2,048 stripes down the largest
// page, each row a span of each) is drawn through in bands of rows: the stripes, not a block.
TEST(MetafileBoundsTest, StripesPastThePaintersMemoryAreDrawnAsStripes)
{
    for (const int count : {768, 2048}) {
        SCOPED_TRACE(count);
        QByteArray r;
        redBrush(r);
        selectRegion(r, stripes(count));
        emfRecord(r, emfRectangle, {0, 0, side, side});
        lastSquare(r);
        const QImage image = renderWithin(page(r), 192u << 20);
        ASSERT_FALSE(image.isNull());
        int wrong = 0;
        for (int y = 0; y < side; y += 97)
            for (int x = 0; x < std::min(side, 2 * count + 8); ++x)
                wrong += image.pixel(x, y) != (x % 2 == 0 && x < 2 * count ? red : white);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(image.pixel(side - 5, side - 5), green);
    }
}

// The runs a row of a clip region are read once and kept for the region: known by the region
// itself, which the entry holds on to, never by where its rectangles lie in memory. A region
// made where one just let go of lay, with as many rectangles and the same bounds, has runs of
// its own.
TEST(MetafileBoundsTest, TheClipsRunsAreKeptForTheRegionNotItsPlace)
{
    QImage image(200, 200, QImage::Format_RGB32);
    detail::Player player(image, QTransform());
    // Thirty rectangles in one row; then thirty in two rows of fifteen, over the same bounds.
    const auto wide = [] {
        QList<QRect> rects;
        for (int i = 0; i < 30; ++i)
            rects.append(QRect(4 * i, 0, 2, 100));
        return fromRects(rects);
    };
    const auto twoRows = [] {
        QList<QRect> rects;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 15; ++i)
                rects.append(QRect(8 * i + 4 * row, 50 * row, 2, 50));
        return fromRects(rects);
    };
    player.dc.clip.region = wide();
    EXPECT_EQ(player.clipRunsPerRow(), 30);
    player.dc.clip.region.reset();
    player.dc.clip.region = twoRows();
    ASSERT_EQ(player.dc.clip.region->rectCount(), 30);
    EXPECT_EQ(player.clipRunsPerRow(), 15);
    player.dc.clip.region = wide();
    EXPECT_EQ(player.clipRunsPerRow(), 30);
}

// Two regions of 30 rectangles a row, each followed by a hatched PatBlt, selected A,B,B,A and
// A,B,A,B: the same pixels either way, and no call of the fills the painter hands to its
// threads (told through the play's watcher, whatever the machine's cores). Selecting a region
// of a few stripes anew costs the painter far less than the fill through it, so a budget that
// cuts the play cuts either order at nearly the same fill: A,B,A,B, which gives the painter a
// region before every fill, is not stopped well before A,B,B,A.
TEST(MetafileBoundsTest, RegionsSelectedInEitherOrderDrawAlikeOnTheDrawingThread)
{
    constexpr int width = 400;
    const auto region = [](int offset) {
        QList<QRect> rects;
        for (int i = 0; i < 30; ++i)
            rects.append(QRect(offset + 12 * i, 0, 5, width));
        return fromRects(rects);
    };
    const QRegion a = region(0), b = region(6);
    const auto file = [&](const QList<const QRegion *> &order) {
        QByteArray r;
        emfRecord(r, emfCreateBrush, {1, 2, 0x008000, 5});
        emfRecord(r, emfSelect, {1});
        for (int round = 0; round < 50; ++round)
            for (const QRegion *clip : order) {
                selectRegion(r, *clip);
                samples::emfPatBlt(r, QRect(0, 0, width, width));
            }
        return page(r, width);
    };
    QImage images[2];
    qint64 cutAfter[2] = {};
    int i = 0;
    for (const QList<const QRegion *> &order :
         {QList<const QRegion *>{&a, &b, &b, &a}, QList<const QRegion *>{&a, &b, &a, &b}}) {
        qint64 most = 0;
        detail::PlayBounds bounds;
        bounds.patternCall = [&most](qint64 runs) { most = std::max(most, runs); };
        images[i] = detail::renderEmf(file(order), detail::whiteCanvas, bounds);
        ASSERT_FALSE(images[i].isNull());
        EXPECT_LT(most, detail::handOffFrom) << i;
        // A budget of about 60 of the 200 fills: the rows filled before it is spent.
        detail::PlayBounds cut(60 * detail::WorkEstimator(QSize(width, width))
                                        .rectangleFill(QRectF(0, 0, width, width), true, 30));
        cut.patternCall = [&cutAfter, i](qint64 runs) { cutAfter[i] += runs; };
        ASSERT_FALSE(detail::renderEmf(file(order), detail::whiteCanvas, cut).isNull());
        ++i;
    }
    EXPECT_LT(cutAfter[0], qint64(200) * width * 30);
    EXPECT_GT(cutAfter[1], cutAfter[0] * 8 / 10) << cutAfter[0];
    QImage expected(width, width, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setClipRegion(a + b);
        painter.fillRect(expected.rect(), QBrush(QColor(0, 128, 0), Qt::DiagCrossPattern));
    }
    EXPECT_EQ(differences(images[0], images[1]), 0);
    EXPECT_EQ(differences(images[0], expected), 0);
}

// What the player gives the painter in one call of a pattern fill, the painter hands to threads
// of its own from handOffFrom runs, where the drawing thread's clock does not see it: a hatched
// PatBlt is drawn in bands of rows too few for that, square or under a turning world transform,
// and the bands draw the pixels one fill draws; a shape filled with a pattern, which is one
// call, through a clip of stripes is charged each stripe's run of each row.
TEST(MetafileBoundsTest, PatternFillsAreKeptOnTheDrawingThreadOrCharged)
{
    constexpr int width = 800;
    for (const double degrees : {0.0, 1.0, 30.0}) {
        SCOPED_TRACE(degrees);
        QByteArray r;
        const double a = degrees * M_PI / 180;
        const float m[] = {float(std::cos(a)),
                           float(std::sin(a)),
                           float(-std::sin(a)),
                           float(std::cos(a)),
                           100.0f,
                           50.0f};
        QList<quint32> raw;
        for (const float v : m) {
            quint32 bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            raw.append(bits);
        }
        emfRecord(r, emfWorldTransform, {raw[0], raw[1], raw[2], raw[3], raw[4], raw[5]});
        emfRecord(r, emfCreateBrush, {1, 2, 0x008000, 5});
        emfRecord(r, emfSelect, {1});
        samples::emfPatBlt(r, QRect(0, 0, 600, 600));
        qint64 most = 0, calls = 0;
        detail::PlayBounds bounds;
        bounds.patternCall = [&](qint64 runs) {
            most = std::max(most, runs);
            ++calls;
        };
        const QImage image = detail::renderEmf(page(r, width), detail::whiteCanvas, bounds);
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(calls, 1);
        EXPECT_LT(most, detail::handOffFrom);
        QImage expected(width, width, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setTransform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5]));
            painter.fillRect(QRectF(0, 0, 600, 600),
                             QBrush(QColor(0, 128, 0), Qt::DiagCrossPattern));
        }
        // A pixel whose centre lies on a slanted edge may fall to either side of it.
        EXPECT_LE(differences(image, expected), degrees == 0 ? 0 : 8);
    }

    // Hatched rectangles through 100 stripes, in a budget that pays for them unclipped: each of
    // the clip's runs of each row is a run the painter hands over.
    QByteArray shapes;
    QList<QRect> rects;
    for (int i = 0; i < 100; ++i)
        rects.append(QRect(4 * i, 0, 2, width));
    emfRecord(shapes, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(shapes, emfSelect, {1});
    emfRecord(shapes, emfSelect, {nullPen});
    for (int i = 0; i < 20; ++i)
        emfRecord(shapes, emfRectangle, {0, 0, 400, 400});
    lastSquare(shapes, width);
    QByteArray clipped;
    selectRegion(clipped, fromRects(rects));
    clipped += shapes;
    detail::WorkEstimator estimator(QSize(width, width));
    const QPolygonF square(QRectF(0, 0, 401, 401));
    // The rectangles unclipped, and the clip's own spans, with room to spare.
    const double unclipped = 20 * estimator.shape({square}, true, true, detail::PenWork()) +
                             100.0 * width * detail::clip::spanWork + 2.0e7;
    detail::PlayBounds budget(unclipped);
    budget.clock = [] { return 0.0; };
    EXPECT_EQ(detail::renderEmf(page(shapes, width), detail::whiteCanvas, budget)
                  .pixel(width - 5, width - 5),
              green);
    EXPECT_NE(detail::renderEmf(page(clipped, width), detail::whiteCanvas, budget)
                  .pixel(width - 5, width - 5),
              green);
}
