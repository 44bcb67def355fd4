// Pattern brushes, gradient fills, alpha and transparent bitmaps, and the background of hatches:
// each record in a small file made here, its picture compared with what GDI draws by its
// documented rules.

#include "Metafile.h"

#include "AddressSpaceLimit.h"
#include "MetafilePlayer.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRegion>

#include <cstring>
#include <functional>
#include <optional>

using platform::metafile::render;
using samples::emfAround;
using samples::emfPage;
using samples::emfRecord;
using samples::put16;
using samples::put32;
using samples::wmfFile;
using samples::wmfRecord;

namespace {

constexpr quint32 emfCreateBrush = 39, emfSelect = 37, emfRectangle = 43, emfSetBkMode = 18,
                  emfSetTextColor = 24, emfSetBkColor = 25, emfSetBrushOrg = 13,
                  emfCreateMonoBrush = 93, emfCreateDibPatternBrush = 94, emfGradientFill = 118,
                  emfAlphaBlend = 114, emfTransparentBlt = 116, emfSetWorldTransform = 35,
                  emfIntersectClipRect = 30, emfFillRgn = 71, emfPaintRgn = 74;
constexpr quint32 nullPen = 0x80000008;
constexpr quint32 transparentMode = 1, opaqueMode = 2;

// An EMF of 96 pixels square (its device units the picture's pixels) around the records.
QByteArray emf96(QByteArray records)
{
    emfRecord(records, 14, {0, 16, 20});
    return emfAround(records);
}

quint32 bgr(QRgb c)
{
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

// A BITMAPINFOHEADER of the size and depth, with `colours` entries in its table.
QByteArray infoHeader(int width, int height, int bitCount, int colours, quint32 compression = 0)
{
    QByteArray b;
    for (quint32 v : {40u, quint32(width), quint32(height)})
        put32(b, v);
    put16(b, 1);
    put16(b, bitCount);
    for (quint32 v : {compression, 0u, 0u, 0u, quint32(colours), 0u})
        put32(b, v);
    return b;
}

struct Dib
{
    QByteArray header; // with the colour table
    QByteArray bits;
    QByteArray packed() const { return header + bits; }
};

// A 24-bit bitmap of the rows (top down).
Dib dib24(const QList<QList<QRgb>> &rows)
{
    Dib d;
    const int width = int(rows.first().size());
    d.header = infoHeader(width, int(rows.size()), 24, 0);
    for (qsizetype y = rows.size() - 1; y >= 0; --y) {
        QByteArray row;
        for (const QRgb c : rows[y]) {
            row.append(char(qBlue(c)));
            row.append(char(qGreen(c)));
            row.append(char(qRed(c)));
        }
        while (row.size() % 4)
            row.append('\0');
        d.bits += row;
    }
    return d;
}

// A one-bit bitmap of the rows (top down, '1' a set bit), its table of entries of
// `entryBytes` each (4: colours; 2: palette indices).
Dib dib1(const QList<QByteArray> &rows, const QList<quint32> &table, int entryBytes = 4)
{
    Dib d;
    d.header = infoHeader(int(rows.first().size()), int(rows.size()), 1, int(table.size()));
    for (const quint32 entry : table) {
        if (entryBytes == 2)
            put16(d.header, int(entry));
        else
            put32(d.header, entry);
    }
    while (d.header.size() % 4)
        d.header.append('\0');
    for (qsizetype y = rows.size() - 1; y >= 0; --y) {
        QByteArray row(4, '\0');
        for (qsizetype x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '1')
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        d.bits += row;
    }
    return d;
}

// A pattern brush record of the bitmap at `handle` (DIB pattern, or monochrome).
void emfPatternBrush(QByteArray &r, quint32 type, quint32 handle, quint32 usage, const Dib &d)
{
    emfRecord(r, type,
              {handle, usage, 32, quint32(d.header.size()), quint32(32 + d.header.size()),
               quint32(d.bits.size())},
              d.packed());
}

// A stretching bitmap record (AlphaBlend, TransparentBlt) of the bitmap over the destination,
// the whole bitmap its source; `operation` the record's blend function or key colour.
void emfBlit(QByteArray &r, quint32 type, QRect to, const Dib &d, QSize source, quint32 operation)
{
    emfRecord(r, type,
              {quint32(to.left()),
               quint32(to.top()),
               quint32(to.right()),
               quint32(to.bottom()),
               quint32(to.left()),
               quint32(to.top()),
               quint32(to.width()),
               quint32(to.height()),
               operation,
               0,
               0,
               0x3F800000,
               0,
               0,
               0x3F800000,
               0,
               0,
               0,
               0,
               108,
               quint32(d.header.size()),
               quint32(108 + d.header.size()),
               quint32(d.bits.size()),
               quint32(source.width()),
               quint32(source.height())},
              d.packed());
}

quint32 floatBits(float f)
{
    quint32 bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void emfScale(QByteArray &r, float scale)
{
    emfRecord(r, emfSetWorldTransform,
              {floatBits(scale), 0, 0, floatBits(scale), floatBits(0), floatBits(0)});
}

// The pixels of `area` of the picture that are not what `expected` says of them.
int wrongPixels(const QImage &image, QRect area, const std::function<QRgb(int, int)> &expected)
{
    int wrong = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            wrong += image.pixel(x, y) != expected(x, y);
    return wrong;
}

// Within `tolerance` on each channel.
::testing::AssertionResult near(QRgb actual, QRgb expected, int tolerance = 1)
{
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QStringLiteral("#%1, not #%2")
                                                .arg(actual & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                                .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                                .toStdString();
}

// A 4 by 4 tile of sixteen colours, each pixel its own.
QList<QList<QRgb>> sixteenColours()
{
    QList<QList<QRgb>> rows;
    for (int y = 0; y < 4; ++y) {
        rows.append(QList<QRgb>());
        for (int x = 0; x < 4; ++x)
            rows.last().append(qRgb(40 + 60 * x, 40 + 60 * y, 200 - 10 * (x + 4 * y)));
    }
    return rows;
}

// The tile's colour at the picture's pixel, laid from the origin.
QRgb tileAt(const QList<QList<QRgb>> &tile, QPoint origin, int x, int y, int scale = 1)
{
    const qsizetype h = tile.size(), w = tile.first().size();
    const auto wrap = [](qint64 v, qint64 n) { return ((v % n) + n) % n; };
    return tile[wrap((y / scale) - origin.y(), h)][wrap((x / scale) - origin.x(), w)];
}

} // namespace

// A DIB pattern brush is laid in device pixels from the brush origin, in every record that
// fills with it: a shape, a path, a PatBlt, a region; a world transform scales the shape, not
// the tiles.
TEST(MetafileFillsTest, DibPatternBrushesTileFromTheBrushOrigin)
{
    const QList<QList<QRgb>> tile = sixteenColours();
    const QRect area(8, 8, 40, 40);
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> fill;
    };
    const QList<Case> fills = {
        {"rectangle",
         [&](QByteArray &r) {
             emfRecord(r, emfRectangle, {8, 8, 48, 48});
         }},
        {"rectangle under a world transform of 2",
         [&](QByteArray &r) {
             emfScale(r, 2);
             emfRecord(r, emfRectangle, {4, 4, 24, 24});
         }},
        {"filled path",
         [&](QByteArray &r) {
             emfRecord(r, 59, {});
             emfRecord(r, emfRectangle, {8, 8, 48, 48});
             emfRecord(r, 60, {});
             emfRecord(r, 62, {0, 0, 96, 96});
         }},
        {"PatBlt", [&](QByteArray &r) { samples::emfPatBlt(r, area); }},
        {"PaintRgn",
         [&](QByteArray &r) {
             QByteArray region;
             for (quint32 v :
                  {32u, 1u, 2u, 32u, 8u, 8u, 48u, 48u, 8u, 8u, 48u, 28u, 8u, 28u, 48u, 48u})
                 put32(region, v);
             emfRecord(r, emfPaintRgn, {8, 8, 48, 48, quint32(region.size())}, region);
         }},
    };
    for (const QPoint origin : {QPoint(0, 0), QPoint(1, 2)}) {
        for (const Case &c : fills) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << origin.x() << "," << origin.y());
            QByteArray r;
            emfPatternBrush(r, emfCreateDibPatternBrush, 1, 0, dib24(tile));
            emfRecord(r, emfSelect, {1});
            emfRecord(r, emfSelect, {nullPen});
            emfRecord(r, emfSetBrushOrg, {quint32(origin.x()), quint32(origin.y())});
            c.fill(r);
            const QImage image = render(emf96(r));
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(wrongPixels(image, area.adjusted(0, 0, -1, -1),
                                  [&](int x, int y) { return tileAt(tile, origin, x, y); }),
                      0);
            EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 255));
        }
    }
}

// A picture shown smaller is the page shrunk: the tiles shrink with the shapes, a tile's four
// pixels two in a thumbnail of half the size.
TEST(MetafileFillsTest, PatternBrushesShrinkWithTheirPage)
{
    const QList<QList<QRgb>> tile = {
        {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)},
        {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)}};
    QByteArray r;
    emfPatternBrush(r, emfCreateDibPatternBrush, 1, 0, dib24(tile));
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfSelect, {nullPen});
    emfRecord(r, emfRectangle, {0, 0, 192, 192});
    const QImage half = platform::metafile::detail::renderEmf(
        emfPage(r, QSize(192, 192)), platform::metafile::detail::whiteCanvas,
        platform::metafile::detail::PlayBounds(), QSize(96, 96));
    ASSERT_EQ(half.size(), QSize(96, 96));
    EXPECT_EQ(
        wrongPixels(half, QRect(0, 0, 96, 96),
                    [](int x, int) { return x % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }),
        0);
    // A WMF likewise: its page of 192 pixels shown in 96.
    QByteArray w;
    wmfRecord(w, 0x020C, {192, 192});
    const Dib d = dib24(tile);
    QByteArray params;
    put16(params, 5); // BS_DIBPATTERNPT
    put16(params, 0);
    params += d.packed();
    QList<int> words;
    for (qsizetype i = 0; i < params.size(); i += 2)
        words.append(quint8(params[i]) | quint8(params[i + 1]) << 8);
    wmfRecord(w, 0x0142, words);
    wmfRecord(w, 0x012D, {0});
    wmfRecord(w, 0x02FA, {5, 0, 0, 0, 0}); // no pen
    wmfRecord(w, 0x012D, {1});
    wmfRecord(w, 0x041B, {192, 192, 0, 0});
    const QImage wmfHalf = platform::metafile::detail::renderWmf(
        wmfFile(w), platform::metafile::detail::whiteCanvas,
        platform::metafile::detail::PlayBounds(), QSize(96, 96));
    ASSERT_EQ(wmfHalf.size(), QSize(96, 96));
    EXPECT_EQ(
        wrongPixels(wmfHalf, QRect(0, 0, 95, 95),
                    [](int x, int) { return x % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }),
        0);
}

// A monochrome brush fills its 0 bits with the text colour and its 1 bits with the background
// colour of the moment it fills, whatever its own colour table and the background mode; a DIB
// pattern brush of one bit a pixel has its table's colours, palette indices looked up in the
// default palette.
TEST(MetafileFillsTest, MonochromeBrushesTakeTheTextAndBackgroundColours)
{
    const QList<QByteArray> rows = {"10000000", "01000000", "00100000", "00010000",
                                    "00001000", "00000100", "00000010", "00000001"};
    const auto diagonal = [](QRgb zero, QRgb one) {
        return [=](int x, int y) { return (x % 8) == (y % 8) ? one : zero; };
    };
    const QRgb blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0), red = qRgb(255, 0, 0),
               green = qRgb(0, 255, 0);
    // The mono brush, its table red and green, drawn twice with other colours each time.
    QByteArray r;
    emfPatternBrush(r, emfCreateMonoBrush, 1, 0, dib1(rows, {red & 0xFFFFFF, green & 0xFFFFFF}));
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfSelect, {nullPen});
    emfRecord(r, emfSetTextColor, {bgr(blue)});
    emfRecord(r, emfSetBkColor, {bgr(yellow)});
    emfRecord(r, emfSetBkMode, {transparentMode});
    emfRecord(r, emfRectangle, {0, 0, 40, 40});
    emfRecord(r, emfSetTextColor, {bgr(red)});
    emfRecord(r, emfSetBkColor, {bgr(green)});
    samples::emfPatBlt(r, QRect(48, 0, 40, 40));
    // A DIB pattern brush of one bit: its table, red and green.
    emfPatternBrush(r, emfCreateDibPatternBrush, 2, 0,
                    dib1(rows, {red & 0xFFFFFF, green & 0xFFFFFF}));
    emfRecord(r, emfSelect, {2});
    emfRecord(r, emfRectangle, {0, 48, 40, 88});
    // Its table as indices into the palette (DIB_PAL_COLORS): 13 red, 16 blue.
    emfPatternBrush(r, emfCreateDibPatternBrush, 1, 1, dib1(rows, {13, 16}, 2));
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfRectangle, {48, 48, 88, 88});
    const QImage image = render(emf96(r));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(wrongPixels(image, QRect(0, 0, 40, 40), diagonal(blue, yellow)), 0);
    EXPECT_EQ(wrongPixels(image, QRect(48, 0, 40, 40), diagonal(red, green)), 0);
    EXPECT_EQ(wrongPixels(image, QRect(0, 48, 40, 40), diagonal(red, green)), 0);
    EXPECT_EQ(wrongPixels(image, QRect(48, 48, 40, 40), diagonal(red, blue)), 0);
}

// A WMF's pattern brushes: the DIB pattern brush of DibCreatePatternBrush, the monochrome brush
// of a BS_PATTERN one and of CreatePatternBrush's device-dependent bitmap, each from the
// page's origin (a WMF sets none).
TEST(MetafileFillsTest, WmfPatternBrushesFillFromThePageOrigin)
{
    const QList<QList<QRgb>> tile = sixteenColours();
    const auto words = [](const QByteArray &bytes) {
        QList<int> list;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            list.append(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8);
        return list;
    };
    const QList<QByteArray> rows = {"11110000", "11110000", "11110000", "11110000",
                                    "00000000", "00000000", "00000000", "00000000"};
    QByteArray dibBrush, patternStyle, ddb;
    put16(dibBrush, 5);
    put16(dibBrush, 0);
    dibBrush += dib24(tile).packed();
    put16(patternStyle, 3); // BS_PATTERN: monochrome
    put16(patternStyle, 0);
    patternStyle += dib1(rows, {0xFFFFFF, 0x000000}).packed();
    // Bitmap16: type, width, height, bytes a row, planes, bits a pixel, bits (ignored); 18
    // reserved bytes; the rows top down, two bytes each.
    for (int v : {0, 8, 8, 2})
        put16(ddb, v);
    ddb.append(char(1));
    ddb.append(char(1));
    ddb.append(QByteArray(4 + 18, '\0'));
    for (const QByteArray &row : rows) {
        ddb.append(char(row.toInt(nullptr, 2)));
        ddb.append('\0');
    }
    QByteArray r;
    wmfRecord(r, 0x020C, {96, 96});
    wmfRecord(r, 0x0209, {0x0000, 0x00FF}); // text colour blue
    wmfRecord(r, 0x0201, {0xFFFF, 0x0000}); // background yellow
    wmfRecord(r, 0x02FA, {5, 0, 0, 0, 0});  // 0: no pen
    wmfRecord(r, 0x012D, {0});
    wmfRecord(r, 0x0142, words(dibBrush)); // 1
    wmfRecord(r, 0x012D, {1});
    wmfRecord(r, 0x041B, {40, 40, 0, 0});
    wmfRecord(r, 0x0142, words(patternStyle)); // 2
    wmfRecord(r, 0x012D, {2});
    wmfRecord(r, 0x041B, {40, 96, 0, 56});
    wmfRecord(r, 0x01F9, words(ddb)); // 3
    wmfRecord(r, 0x012D, {3});
    wmfRecord(r, 0x061D, {0x0021, 0x00F0, 40, 40, 56, 0}); // PatBlt, PATCOPY
    const QImage image = render(wmfFile(r, 6));
    ASSERT_EQ(image.size(), QSize(96, 96));
    EXPECT_EQ(wrongPixels(image, QRect(0, 0, 40, 40),
                          [&](int x, int y) { return tileAt(tile, QPoint(), x, y); }),
              0);
    const auto squares = [](int x, int y) {
        return (x % 8) < 4 && (y % 8) < 4 ? qRgb(255, 255, 0) : qRgb(0, 0, 255);
    };
    EXPECT_EQ(wrongPixels(image, QRect(56, 0, 40, 40), squares), 0);
    EXPECT_EQ(wrongPixels(image, QRect(0, 56, 40, 40), squares), 0);
}

namespace {

// A TriVertex: x, y, and red, green, blue and alpha in sixteen bits.
void triVertex(QByteArray &b, int x, int y, QRgb c)
{
    put32(b, quint32(x));
    put32(b, quint32(y));
    for (int v : {qRed(c) << 8, qGreen(c) << 8, qBlue(c) << 8, 0})
        put16(b, v);
}

void emfGradient(QByteArray &r, quint32 mode, const QList<std::tuple<int, int, QRgb>> &vertices,
                 const QList<quint32> &indices, std::optional<quint32> claimedVertices = {},
                 std::optional<quint32> claimedShapes = {})
{
    QByteArray tail;
    for (const auto &[x, y, c] : vertices)
        triVertex(tail, x, y, c);
    for (const quint32 i : indices)
        put32(tail, i);
    const quint32 perShape = mode == 2 ? 3 : 2;
    emfRecord(r, emfGradientFill,
              {0, 0, 96, 96, claimedVertices.value_or(quint32(vertices.size())),
               claimedShapes.value_or(quint32(indices.size()) / perShape), mode},
              tail);
}

} // namespace

// GradientFill shades rectangles across or down between their two vertices' colours, the first
// column (or row) the first colour, and triangles between their corners' colours; the right and
// bottom edges are outside, as GDI fills a rectangle. Clipped, and under the world transform.
TEST(MetafileFillsTest, GradientFillsShadeRectanglesAndTriangles)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0),
               white = qRgb(255, 255, 255);
    // Across: red at x = 10 to blue at x = 110 over 100 columns.
    const auto across = [&](int x) {
        const double f = (x - 10) / 100.0;
        return qRgb(int(255 * (1 - f)), 0, int(255 * f));
    };
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "under a world transform of 2" : "");
        QByteArray r;
        const int k = scaled ? 2 : 1;
        if (scaled)
            emfScale(r, 2);
        emfGradient(r, 0, {{10 / k, 10 / k, red}, {110 / k, 30 / k, blue}}, {0, 1});
        emfGradient(r, 1, {{10 / k, 40 / k, red}, {30 / k, 140 / k, blue}}, {0, 1});
        const QImage image = platform::metafile::detail::renderEmf(emfPage(r, QSize(160, 160)));
        ASSERT_EQ(image.size(), QSize(160, 160));
        for (const int x : {10, 11, 35, 60, 85, 109}) {
            SCOPED_TRACE(x);
            EXPECT_TRUE(near(image.pixel(x, 10), across(x)));
            EXPECT_TRUE(near(image.pixel(x, 29), across(x)));
        }
        EXPECT_EQ(image.pixel(10, 10), red);
        EXPECT_EQ(image.pixel(110, 20), white);
        EXPECT_EQ(image.pixel(60, 30), white);
        EXPECT_EQ(image.pixel(9, 20), white);
        for (const int y : {40, 65, 90, 139}) {
            SCOPED_TRACE(y);
            EXPECT_TRUE(near(image.pixel(20, y), across(y - 30)));
        }
        EXPECT_EQ(image.pixel(20, 140), white);
        EXPECT_EQ(image.pixel(30, 90), white);
    }
    // A triangle: each corner's pixel its colour, an edge's middle the two ends' mix, a point
    // inside its weights' mix; a pixel whose centre is on the edge from green to blue is
    // outside (a right edge), on the top and left edges inside.
    QByteArray r;
    emfGradient(r, 2, {{10, 10, red}, {90, 10, green}, {10, 90, blue}}, {0, 1, 2});
    const QImage triangle = render(emf96(r));
    ASSERT_FALSE(triangle.isNull());
    EXPECT_EQ(triangle.pixel(10, 10), red);
    EXPECT_TRUE(near(triangle.pixel(88, 10), qRgb(6, 248, 0)));
    EXPECT_TRUE(near(triangle.pixel(10, 88), qRgb(6, 0, 248)));
    EXPECT_EQ(triangle.pixel(89, 10), white);
    EXPECT_TRUE(near(triangle.pixel(50, 10), qRgb(127, 127, 0)));
    EXPECT_TRUE(near(triangle.pixel(10, 50), qRgb(127, 0, 127)));
    EXPECT_TRUE(near(triangle.pixel(30, 30), qRgb(127, 63, 63)));
    EXPECT_EQ(triangle.pixel(50, 50), white);
    EXPECT_EQ(triangle.pixel(60, 60), white);
    EXPECT_EQ(triangle.pixel(9, 30), white);

    // Through a clip: nothing outside it.
    QByteArray clipped;
    emfRecord(clipped, emfIntersectClipRect, {0, 0, 50, 96});
    emfGradient(clipped, 0, {{0, 0, red}, {96, 96, blue}}, {0, 1});
    const QImage cut = render(emf96(clipped));
    EXPECT_TRUE(near(cut.pixel(49, 40), qRgb(124, 0, 130), 2));
    EXPECT_EQ(cut.pixel(50, 40), white);
}

// AlphaBlend lays its bitmap with its constant alpha, and through the bitmap's own
// premultiplied alpha where AC_SRC_ALPHA says so; TransparentBlt leaves out its key colour.
TEST(MetafileFillsTest, AlphaBlendAndTransparentBltLayTheirBitmapsAsGdi)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), magenta = qRgb(255, 0, 255),
               white = qRgb(255, 255, 255);
    QByteArray r;
    // Constant alpha of 128 (of 255): red over white.
    emfBlit(r, emfAlphaBlend, QRect(0, 0, 40, 40), dib24({{red, red}, {red, red}}), QSize(2, 2),
            128u << 16);
    // Per pixel: a 32-bit bitmap of premultiplied pixels, top left half red, top right clear,
    // bottom left opaque green, bottom right a quarter blue; the constant alpha 255.
    Dib alpha;
    alpha.header = infoHeader(2, 2, 32, 0);
    for (const QRgb bgra : {0xFF00FF00u, 0x40400000u, 0x80800000u, 0x00000000u}) // rows bottom up
        put32(alpha.bits, bgra);
    emfBlit(r, emfAlphaBlend, QRect(48, 0, 40, 40), alpha, QSize(2, 2), 255u << 16 | 1u << 24);
    // The same bitmap at half the constant alpha.
    emfBlit(r, emfAlphaBlend, QRect(48, 48, 40, 40), alpha, QSize(2, 2), 128u << 16 | 1u << 24);
    // TransparentBlt over a green square: its magenta pixels leave the green.
    emfRecord(r, emfCreateBrush, {1, 0, bgr(green), 0});
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfSelect, {nullPen});
    emfRecord(r, emfRectangle, {0, 48, 41, 89});
    emfBlit(r, emfTransparentBlt, QRect(0, 48, 40, 40), dib24({{magenta, red}, {red, magenta}}),
            QSize(2, 2), bgr(magenta));
    const QImage image = render(emf96(r));
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(near(image.pixel(10, 10), qRgb(255, 127, 127)));
    EXPECT_TRUE(near(image.pixel(58, 10), qRgb(255, 127, 127)));
    EXPECT_EQ(image.pixel(78, 10), white);
    EXPECT_EQ(image.pixel(58, 30), green);
    EXPECT_TRUE(near(image.pixel(78, 30), qRgb(255, 191, 191)));
    EXPECT_TRUE(near(image.pixel(58, 58), qRgb(255, 191, 191)));
    EXPECT_TRUE(near(image.pixel(58, 78), qRgb(127, 255, 127)));
    EXPECT_EQ(image.pixel(10, 58), green);
    EXPECT_EQ(image.pixel(30, 58), red);
    EXPECT_EQ(image.pixel(10, 78), red);
    EXPECT_EQ(image.pixel(30, 78), green);
}

// A hatch's gaps are the background colour where the mode is OPAQUE and untouched where it is
// TRANSPARENT, in a PatBlt, a shape and a region alike, whatever mode and colour the record
// before them left.
TEST(MetafileFillsTest, HatchesFillTheirGapsUnderAnOpaqueBackground)
{
    const QRgb green = qRgb(0, 128, 0), yellow = qRgb(255, 255, 0), cyan = qRgb(0, 255, 255),
               white = qRgb(255, 255, 255);
    QRegion expectedHatch;
    {
        QImage probe(40, 40, QImage::Format_RGB32);
        probe.fill(white);
        QPainter painter(&probe);
        painter.fillRect(probe.rect(), QBrush(Qt::black, Qt::DiagCrossPattern));
        painter.end();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (probe.pixel(x, y) != white)
                    expectedHatch += QRect(x, y, 1, 1);
    }
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> fill; // over (48, 48, 40, 40)
    };
    const QList<Case> fills = {
        {"PatBlt", [](QByteArray &r) { samples::emfPatBlt(r, QRect(48, 48, 40, 40)); }},
        {"rectangle",
         [](QByteArray &r) {
             emfRecord(r, emfRectangle, {48, 48, 88, 88});
         }},
        {"FillRgn",
         [](QByteArray &r) {
             QByteArray region;
             for (quint32 v : {32u, 1u, 1u, 16u, 48u, 48u, 88u, 88u, 48u, 48u, 88u, 88u})
                 put32(region, v);
             emfRecord(r, emfFillRgn, {48, 48, 88, 88, quint32(region.size()), 2}, region);
         }},
    };
    for (const bool opaque : {true, false}) {
        for (const Case &c : fills) {
            SCOPED_TRACE(testing::Message() << c.name << (opaque ? " opaque" : " transparent"));
            QByteArray r;
            emfRecord(r, emfCreateBrush, {2, 2, bgr(green), 5});
            emfRecord(r, emfSelect, {2});
            emfRecord(r, emfSelect, {nullPen});
            // The record before leaves the other mode, and another colour.
            emfRecord(r, emfSetBkMode, {opaque ? transparentMode : opaqueMode});
            emfRecord(r, emfSetBkColor, {bgr(cyan)});
            emfRecord(r, emfRectangle, {0, 0, 40, 40});
            emfRecord(r, emfSetBkMode, {opaque ? opaqueMode : transparentMode});
            emfRecord(r, emfSetBkColor, {bgr(yellow)});
            c.fill(r);
            const QImage image = render(emf96(r));
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(wrongPixels(image, QRect(48, 48, 40, 40),
                                  [&](int x, int y) {
                                      return expectedHatch.contains(QPoint(x - 48, y - 48)) ? green
                                             : opaque                                       ? yellow
                                                                                            : white;
                                  }),
                      0);
        }
    }
}

// Records that claim more than they hold, or ask for absurd sizes, draw nothing of it, within
// bounded memory, and the records after them still draw.
TEST(MetafileFillsTest, HostileFillRecordsAreBounded)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const auto withLastSquare = [](QByteArray r) {
        emfRecord(r, emfCreateBrush, {1, 0, 0x00FF00, 0});
        emfRecord(r, emfSelect, {1});
        emfRecord(r, emfSelect, {nullPen});
        emfRecord(r, emfRectangle, {80, 80, 96, 96});
        return emf96(r);
    };
    QList<std::pair<const char *, QByteArray>> files;
    {
        // A brush whose bitmap runs past its record.
        QByteArray r;
        const Dib d = dib24(sixteenColours());
        emfRecord(r, emfCreateDibPatternBrush,
                  {2, 0, 32, quint32(d.header.size()), quint32(32 + d.header.size()), 4096},
                  d.packed());
        emfRecord(r, emfSelect, {2});
        emfRecord(r, emfRectangle, {0, 0, 60, 60});
        files.append({"brush bitmap past its record", withLastSquare(r)});
    }
    {
        // A brush bitmap claiming 30,000 pixels square in a few bytes, plain and in runs.
        for (const quint32 compression : {0u, 1u}) {
            QByteArray r;
            Dib d;
            d.header = infoHeader(30000, 30000, 8, 2, compression);
            put32(d.header, 0x0000FF);
            put32(d.header, 0xFF0000);
            d.bits = compression ? QByteArray("\xFF\x01\x00\x01", 4) : QByteArray(64, '\x01');
            emfPatternBrush(r, emfCreateDibPatternBrush, 2, 0, d);
            emfRecord(r, emfSelect, {2});
            emfRecord(r, emfRectangle, {0, 0, 60, 60});
            files.append({compression ? "huge brush in runs" : "huge brush", withLastSquare(r)});
        }
    }
    {
        QByteArray r;
        emfGradient(r, 2, {{0, 0, red}, {60, 0, blue}, {0, 60, blue}}, {0, 1, 7});
        files.append({"vertex index out of range", withLastSquare(r)});
    }
    {
        QByteArray r;
        emfGradient(r, 0, {{0, 0, red}, {60, 60, blue}}, {0, 1}, 0x7FFFFFFF, 1);
        emfGradient(r, 2, {{0, 0, red}, {60, 60, blue}}, {0, 1}, 2, 0x40000000);
        files.append({"huge counts", withLastSquare(r)});
    }
    {
        QByteArray r;
        emfGradient(r, 2,
                    {{-0x7FFFFFFF, -0x7FFFFFFF, red}, {0x7FFFFFFF, 0, blue}, {0, 0x7FFFFFFF, blue}},
                    {0, 1, 2});
        files.append({"huge triangle", withLastSquare(r)});
    }
    {
        // AlphaBlend and TransparentBlt of absurd sizes: a bitmap claiming 2^30 pixels a side,
        // and a small one stretched over a huge destination from a huge source.
        QByteArray r;
        Dib huge;
        huge.header = infoHeader(0x40000000, 0x40000000, 32, 0);
        huge.bits = QByteArray(64, '\x7F');
        emfBlit(r, emfAlphaBlend, QRect(0, 0, 60, 60), huge, QSize(0x40000000, 0x40000000),
                255u << 16 | 1u << 24);
        const Dib small = dib24({{red, red}, {red, red}});
        emfBlit(r, emfAlphaBlend, QRect(-0x3FFFFFFF, -0x3FFFFFFF, 0x7FFFFFFE, 0x7FFFFFFE), small,
                QSize(0x7FFFFFFF, 0x7FFFFFFF), 128u << 16);
        emfBlit(r, emfTransparentBlt, QRect(0, 0, 60, 60), small, QSize(-0x7FFFFFFF, 0x7FFFFFFF),
                0);
        files.append({"absurd blits", withLastSquare(r)});
    }
    for (const auto &[name, file] : files) {
        SCOPED_TRACE(name);
        std::optional<AddressSpaceLimit> shortOfMemory;
        if (addressSpaceLimitWorks)
            shortOfMemory.emplace(rlim_t(300) << 20);
        const QImage image = render(file);
        shortOfMemory.reset();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(90, 90), qRgb(0, 255, 0));
    }
}
