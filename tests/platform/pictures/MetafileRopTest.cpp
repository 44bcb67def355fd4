#include "Metafile.h"

#include "Fixtures.h"
#include "MetafilePlayer.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using platform::metafile::render;
using samples::emfPage;
using samples::emfRecord;
using samples::put16;
using samples::put32;
using samples::wmfFile;
using samples::wmfRecord;
namespace rop = platform::metafile::detail::rop;

namespace {

// Each colour bit of the three layers: per channel, the eight bits of P, S and D together take
// every one of the eight entries of a truth table, each channel in another order.
constexpr QRgb pattern = qRgb(0xF0, 0xCC, 0xAA);
constexpr QRgb source = qRgb(0xCC, 0xAA, 0xF0);
constexpr QRgb destination = qRgb(0xAA, 0xF0, 0xCC);

// The colour the truth table of `code` gives, read bit by bit as the format documents it.
QRgb byTable(quint32 code, QRgb p, QRgb s, QRgb d)
{
    const quint32 table = (code >> 16) & 0xFF;
    quint32 result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int entry = int((p >> bit) & 1) << 2 | int((s >> bit) & 1) << 1 | int((d >> bit) & 1);
        result |= ((table >> entry) & 1) << bit;
    }
    return 0xFF000000u | result;
}

// The table of a binary operation (1-16): entry P << 1 | D of the mode less one.
QRgb byBinaryTable(int mode, QRgb p, QRgb d)
{
    quint32 result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int entry = int((p >> bit) & 1) << 1 | int((d >> bit) & 1);
        result |= quint32(((mode - 1) >> entry) & 1) << bit;
    }
    return 0xFF000000u | result;
}

quint32 colourRef(QRgb c)
{
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

// A device-independent bitmap of 24 bits, `width` by `height`, every pixel the colour.
QByteArray dib24(int width, int height, QRgb colour)
{
    QByteArray b;
    for (quint32 v : {40u, quint32(width), quint32(height)})
        put32(b, v);
    put16(b, 1);
    put16(b, 24);
    const int stride = (width * 3 + 3) / 4 * 4;
    for (quint32 v : {0u, quint32(stride * height), 0u, 0u, 0u, 0u})
        put32(b, v);
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x)
            row.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
        row.resize(stride, '\0');
        b.append(row);
    }
    return b;
}

// A device-independent bitmap of one bit a pixel, its rows given top first as bytes.
QByteArray dib1(int width, const QList<quint8> &rowsTopFirst)
{
    QByteArray b;
    for (quint32 v : {40u, quint32(width), quint32(rowsTopFirst.size())})
        put32(b, v);
    put16(b, 1);
    put16(b, 1);
    for (quint32 v : {0u, quint32(4 * rowsTopFirst.size()), 0u, 0u, 2u, 0u})
        put32(b, v);
    put32(b, 0x000000);
    put32(b, 0xFFFFFF);
    for (qsizetype i = rowsTopFirst.size() - 1; i >= 0; --i)
        put32(b, rowsTopFirst[i]);
    return b;
}

// The WMF words of bytes (a bitmap), low byte first.
QList<int> words(const QByteArray &bytes)
{
    QList<int> w;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        w << (quint8(bytes[i]) | quint8(bytes[i + 1]) << 8);
    return w;
}

constexpr int side = 32;
constexpr quint32 emfCreateBrush = 39, emfCreatePen = 38, emfSelect = 37, emfRectangle = 43,
                  emfNullPen = 0x80000008, emfSetRop2 = 20, emfMoveTo = 27, emfLineTo = 54,
                  emfSaveDc = 33, emfRestoreDc = 34, emfBkMode = 18, emfBkColor = 25;
constexpr quint32 identity = 0x3F800000; // 1.0f

// An EMF page of `side` pixels: the destination colour over it all, a brush of `brush`
// selected, then the records.
QByteArray emfOver(const QByteArray &records, QRgb brush = pattern, int hatch = -1)
{
    QByteArray r;
    emfRecord(r, emfSelect, {emfNullPen});
    emfRecord(r, emfCreateBrush, {1, 0, colourRef(destination), 0});
    emfRecord(r, emfSelect, {1});
    emfRecord(r, emfRectangle, {0, 0, side + 1, side + 1});
    emfRecord(r, emfCreateBrush,
              {2, hatch < 0 ? 0u : 2u, colourRef(brush), quint32(std::max(hatch, 0))});
    emfRecord(r, emfSelect, {2});
    return emfPage(r + records, QSize(side, side));
}

// A WMF page of `side` units and pixels likewise: a null pen, the destination, the brush.
QByteArray wmfOver(const QByteArray &records)
{
    QByteArray r;
    wmfRecord(r, 0x020C, {side, side});
    wmfRecord(r, 0x02FA, {5, 0, 0, 0, 0});
    wmfRecord(r, 0x012D, {0});
    const quint32 d = colourRef(destination), p = colourRef(pattern);
    wmfRecord(r, 0x02FC, {0, int(d & 0xFFFF), int(d >> 16), 0});
    wmfRecord(r, 0x012D, {1});
    wmfRecord(r, 0x041B, {side + 1, side + 1, 0, 0});
    wmfRecord(r, 0x02FC, {0, int(p & 0xFFFF), int(p >> 16), 0});
    wmfRecord(r, 0x012D, {2});
    return wmfFile(r + records);
}

// The records that draw by `code` over (8,8)-(24,24), each as its writer writes it: the bitmap
// records with a 2x2 bitmap of the source colour, stretched.
enum class Record {
    StretchDiBits,
    BitBlt,
    StretchBlt,
    EmfPatBlt,
    WmfStretchDib,
    WmfDibStretchBlt,
    WmfDibBitBlt,
    WmfPatBlt,
    WmfBitBltWithoutBitmap,
    WmfStretchBltWithoutBitmap,
};

QByteArray drawing(Record record, quint32 code)
{
    const QByteArray bitmap = dib24(2, 2, source);
    const QByteArray header = bitmap.left(40), bits = bitmap.mid(40);
    const QByteArray big = dib24(16, 16, source);
    QByteArray r;
    switch (record) {
    case Record::StretchDiBits:
        emfRecord(
            r, 81,
            {8, 8, 23, 23, 8, 8, 0, 0, 2, 2, 80, 40, 120, quint32(bits.size()), 0, code, 16, 16},
            bitmap);
        return emfOver(r);
    case Record::BitBlt:
    case Record::StretchBlt: {
        // The two share their fields up to the bitmap's place; StretchBlt's source size follows,
        // and its bitmap after that.
        const bool stretch = record == Record::StretchBlt;
        const QByteArray &dib = stretch ? bitmap : big;
        QByteArray tail;
        if (stretch) {
            put32(tail, 2);
            put32(tail, 2);
        }
        const quint32 at = stretch ? 108 : 100;
        emfRecord(r, stretch ? 77 : 76,
                  {8,
                   8,
                   23,
                   23,
                   8,
                   8,
                   16,
                   16,
                   code,
                   0,
                   0,
                   identity,
                   0,
                   0,
                   identity,
                   0,
                   0,
                   0xFFFFFF,
                   0,
                   at,
                   40,
                   at + 40,
                   quint32(dib.size() - 40)},
                  tail + dib);
        return emfOver(r);
    }
    case Record::EmfPatBlt:
        emfRecord(r, 76, {8, 8, 23,       23, 8, 8, 16, 16, code, 0, 0, identity,
                          0, 0, identity, 0,  0, 0, 0,  0,  0,    0, 0});
        return emfOver(r);
    case Record::WmfStretchDib:
        wmfRecord(r, 0x0F43,
                  QList<int>{int(code & 0xFFFF), int(code >> 16), 0, 2, 2, 0, 0, 16, 16, 8, 8} +
                      words(bitmap));
        return wmfOver(r);
    case Record::WmfDibStretchBlt:
        wmfRecord(r, 0x0B41,
                  QList<int>{int(code & 0xFFFF), int(code >> 16), 2, 2, 0, 0, 16, 16, 8, 8} +
                      words(bitmap));
        return wmfOver(r);
    case Record::WmfDibBitBlt:
        wmfRecord(r, 0x0940,
                  QList<int>{int(code & 0xFFFF), int(code >> 16), 0, 0, 16, 16, 8, 8} + words(big));
        return wmfOver(r);
    case Record::WmfPatBlt:
        wmfRecord(r, 0x061D, {int(code & 0xFFFF), int(code >> 16), 16, 16, 8, 8});
        return wmfOver(r);
    case Record::WmfBitBltWithoutBitmap:
        wmfRecord(r, 0x0922, {int(code & 0xFFFF), int(code >> 16), 0, 0, 0, 16, 16, 8, 8});
        return wmfOver(r);
    case Record::WmfStretchBltWithoutBitmap:
        wmfRecord(r, 0x0B23, {int(code & 0xFFFF), int(code >> 16), 2, 2, 0, 0, 0, 16, 16, 8, 8});
        return wmfOver(r);
    }
    return {};
}

const char *recordName(Record r)
{
    static const char *names[] = {"StretchDIBits",
                                  "BitBlt",
                                  "StretchBlt",
                                  "EMF BitBlt without bitmap",
                                  "WMF StretchDib",
                                  "WMF DibStretchBlt",
                                  "WMF DibBitBlt",
                                  "WMF PatBlt",
                                  "WMF BitBlt without bitmap",
                                  "WMF StretchBlt without bitmap"};
    return names[int(r)];
}

} // namespace

TEST(MetafileRopTest, EveryRecordDrawsByItsRasterOperationsTruthTable)
{
    const struct
    {
        const char *name;
        quint32 code;
    } operations[] = {
        {"SRCCOPY", rop::srcCopy},
        {"SRCPAINT", rop::srcPaint},
        {"SRCAND", rop::srcAnd},
        {"SRCINVERT", rop::srcInvert},
        {"SRCERASE", rop::srcErase},
        {"NOTSRCCOPY", rop::notSrcCopy},
        {"NOTSRCERASE", rop::notSrcErase},
        {"MERGECOPY", rop::mergeCopy},
        {"MERGEPAINT", rop::mergePaint},
        {"PATCOPY", rop::patCopy},
        {"PATPAINT", rop::patPaint},
        {"PATINVERT", rop::patInvert},
        {"DSTINVERT", rop::dstInvert},
        {"BLACKNESS", rop::blackness},
        {"WHITENESS", rop::whiteness},
        // Codes without names, by their tables alone.
        {"PSDPXAX", 0x00B8074A},
        {"DSPDXAX", 0x00E20746},
        {"SDPSAOXXN", 0x001E01A8},
        {"DPSAX", 0x006A01E9},
        {"DPa", 0x00A000C9},
        {"PDSnaon", 0x00010289},
    };
    const Record withSource[] = {Record::StretchDiBits,    Record::BitBlt,
                                 Record::StretchBlt,       Record::WmfStretchDib,
                                 Record::WmfDibStretchBlt, Record::WmfDibBitBlt};
    const Record withoutSource[] = {Record::EmfPatBlt, Record::WmfPatBlt,
                                    Record::WmfBitBltWithoutBitmap,
                                    Record::WmfStretchBltWithoutBitmap};
    for (const auto &op : operations) {
        QList<Record> records(std::begin(withSource), std::end(withSource));
        if (!rop::readsSource(rop::table(op.code)))
            records.append(QList<Record>(std::begin(withoutSource), std::end(withoutSource)));
        for (Record record : records) {
            const QImage image = render(drawing(record, op.code));
            ASSERT_FALSE(image.isNull()) << op.name << " " << recordName(record);
            const QRgb expected = byTable(op.code, pattern, source, destination);
            for (QPoint at : {QPoint(8, 8), QPoint(16, 16), QPoint(23, 23)})
                EXPECT_EQ(image.pixel(at), expected)
                    << op.name << " " << recordName(record) << " at " << at.x() << "," << at.y();
            for (QPoint at : {QPoint(7, 16), QPoint(24, 16), QPoint(16, 7), QPoint(16, 24)})
                EXPECT_EQ(image.pixel(at), destination)
                    << op.name << " " << recordName(record) << " outside at " << at.x() << ","
                    << at.y();
        }
    }
}

// LibreOffice's pair for a transparent picture: the mask ORed in, then the picture ANDed, and
// the page shows through where the picture is clear.
TEST(MetafileRopTest, AMaskPairShowsThePageThroughTheClearPixels)
{
    QByteArray r;
    // Mask: black where clear (the left half), white where the picture is; picture: white
    // where clear, red where it is.
    QByteArray mask = dib24(2, 1, qRgb(255, 255, 255));
    mask[40] = mask[41] = mask[42] = 0;
    QByteArray picture = dib24(2, 1, qRgb(255, 0, 0));
    picture[40] = picture[41] = picture[42] = char(0xFF);
    emfRecord(r, 81, {8, 8, 23, 23, 8, 8, 0, 0, 2, 1, 80, 40, 120, 8, 0, rop::srcPaint, 16, 16},
              mask);
    emfRecord(r, 81, {8, 8, 23, 23, 8, 8, 0, 0, 2, 1, 80, 40, 120, 8, 0, rop::srcAnd, 16, 16},
              picture);
    const QImage image = render(emfOver(r));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(10, 16), destination);
    EXPECT_EQ(image.pixel(20, 16), qRgb(255, 0, 0));
}

// The pattern of a ternary operation is the brush as a shape's fill lays it: a hatch with its
// background colour where the mode is opaque, its gaps left alone where it is transparent.
TEST(MetafileRopTest, AHatchedPatternIsLaidAsAShapesFillWithItsBackgroundMode)
{
    const QRgb hatch = qRgb(0x12, 0x34, 0x56), background = qRgb(0x80, 0x40, 0xC0);
    for (bool opaque : {true, false}) {
        QByteArray mode;
        emfRecord(mode, emfBkMode, {opaque ? 2u : 1u});
        emfRecord(mode, emfBkColor, {colourRef(background)});
        QByteArray filled = mode, inverted = mode;
        emfRecord(filled, emfRectangle, {8, 8, 24, 24});
        emfRecord(inverted, 76,
                  {8, 8, 23, 23, 8, 8, 16, 16, rop::patInvert, 0, 0, identity, 0, 0, identity,
                   0, 0, 0,  0,  0, 0, 0,  0});
        const QImage fill = render(emfOver(filled, hatch, 5));
        const QImage image = render(emfOver(inverted, hatch, 5));
        ASSERT_FALSE(fill.isNull());
        ASSERT_FALSE(image.isNull());
        int hatchPixels = 0, gapPixels = 0;
        for (int y = 8; y < 24; ++y) {
            for (int x = 8; x < 24; ++x) {
                const QRgb laid = fill.pixel(x, y);
                hatchPixels += laid == hatch;
                gapPixels += laid != hatch;
                const QRgb expected = laid == destination
                                          ? destination
                                          : (0xFF000000u | ((laid ^ destination) & 0xFFFFFF));
                EXPECT_EQ(image.pixel(x, y), expected)
                    << "opaque " << opaque << " at " << x << "," << y;
            }
        }
        EXPECT_GT(hatchPixels, 16);
        EXPECT_GT(gapPixels, 16);
    }
}

// SetROP2's sixteen operations for a pen's line and a shape's inside, in EMF and WMF; SaveDC
// keeps the operation and RestoreDC puts it back, and text is drawn as it is.
TEST(MetafileRopTest, BinaryRasterOperationsDrawLinesAndFillsByTheirTruthTables)
{
    for (int mode = 1; mode <= 16; ++mode) {
        const QRgb expected = byBinaryTable(mode, pattern, destination);
        QByteArray e;
        emfRecord(e, emfCreatePen, {3, 0, 0, 0, colourRef(pattern)});
        emfRecord(e, emfSaveDc, {});
        emfRecord(e, emfSetRop2, {quint32(mode)});
        emfRecord(e, emfRectangle, {4, 16, 28, 28}); // the null pen is selected
        emfRecord(e, emfSelect, {3});
        emfRecord(e, emfMoveTo, {4, 10});
        emfRecord(e, emfLineTo, {28, 10});
        emfRecord(e, emfRestoreDc, {0xFFFFFFFF});
        emfRecord(e, emfRectangle, {4, 29, 28, 32});
        const QByteArray emf = emfOver(e);
        QByteArray w;
        wmfRecord(w, 0x02FA,
                  {0, 0, 0, int(colourRef(pattern) & 0xFFFF), int(colourRef(pattern) >> 16)});
        wmfRecord(w, 0x001E, {});
        wmfRecord(w, 0x0104, {mode});
        wmfRecord(w, 0x041B, {28, 28, 16, 4});
        wmfRecord(w, 0x012D, {3});
        wmfRecord(w, 0x0214, {10, 4});
        wmfRecord(w, 0x0213, {10, 28});
        wmfRecord(w, 0x0127, {-1});
        wmfRecord(w, 0x041B, {32, 28, 29, 4});
        for (const QByteArray &file : {emf, wmfOver(w)}) {
            const QImage image = render(file);
            ASSERT_FALSE(image.isNull()) << mode;
            // The line's row: the EMF's page of whole hundredths of a millimetre is a little
            // more than 32 pixels, and puts it on the row above.
            const int row = image.pixel(16, 9) != destination ? 9 : 10;
            EXPECT_EQ(image.pixel(16, row), expected) << "line, mode " << mode;
            EXPECT_EQ(image.pixel(16, 19 - row), destination) << "line, mode " << mode;
            EXPECT_EQ(image.pixel(16, 22), expected) << "fill, mode " << mode;
            EXPECT_EQ(image.pixel(16, 4), destination) << "mode " << mode;
            EXPECT_EQ(image.pixel(16, 30), pattern) << "restored, mode " << mode;
        }
    }
}

// GDI draws text as it is, whatever the binary operation of pens and fills: its opaque box in
// the background colour and its letters in the text colour.
TEST(MetafileRopTest, TextIsDrawnAsItIsWhateverTheBinaryOperation)
{
    QByteArray r;
    emfRecord(r, emfSetRop2, {6}); // R2_NOT
    emfRecord(r, emfRectangle, {0, 0, 4, 4});
    QByteArray text;
    put16(text, 'W');
    put16(text, 'W');
    // Bounds, graphics mode, scales, reference point, characters, their offset, options, the
    // rectangle, the offset of the advances.
    emfRecord(r, 84, {0, 0, 31, 31, 1, 0, 0, 8, 8, 2, 76, 0, 0, 0, 0, 0, 0}, text);
    const QImage image = render(emfOver(r));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(1, 1), byBinaryTable(6, pattern, destination));
    int box = 0, letters = 0;
    for (int y = 8; y < 20; ++y) {
        for (int x = 8; x < 20; ++x) {
            box += image.pixel(x, y) == qRgb(255, 255, 255);
            letters += qGray(image.pixel(x, y)) < 96;
        }
    }
    EXPECT_GT(box, 10);
    EXPECT_GT(letters, 3);
}

TEST(MetafileRopTest, MaskBltTakesTheForegroundOperationWhereTheMaskIsSet)
{
    // A 4x4 source; the mask's left half set. Foreground SRCCOPY, background PATCOPY.
    const QByteArray bitmap = dib24(4, 4, source);
    const QByteArray mask = dib1(4, {0xC0, 0xC0, 0xC0, 0xC0});
    const auto maskBlt = [&](quint32 rop4, bool withMask) {
        QByteArray r;
        const quint32 bitsAt = 128 + 40, maskAt = bitsAt + 48;
        emfRecord(r, 78,
                  {8,
                   8,
                   11,
                   11,
                   8,
                   8,
                   4,
                   4,
                   rop4,
                   0,
                   0,
                   identity,
                   0,
                   0,
                   identity,
                   0,
                   0,
                   0,
                   0,
                   128,
                   40,
                   bitsAt,
                   48,
                   0,
                   0,
                   0,
                   withMask ? maskAt : 0u,
                   withMask ? 48u : 0u,
                   maskAt + 48,
                   withMask ? 16u : 0u},
                  bitmap + mask);
        return render(emfOver(r));
    };
    const quint32 rop4 = (rop::patCopy << 8 & 0xFF000000u) | rop::srcCopy;
    const QImage masked = maskBlt(rop4, true);
    ASSERT_FALSE(masked.isNull());
    EXPECT_EQ(masked.pixel(8, 8), source);
    EXPECT_EQ(masked.pixel(9, 11), source);
    EXPECT_EQ(masked.pixel(10, 8), pattern);
    EXPECT_EQ(masked.pixel(11, 11), pattern);
    EXPECT_EQ(masked.pixel(12, 8), destination);
    EXPECT_EQ(masked.pixel(7, 8), destination);
    // Without a mask, the foreground operation alone, as BitBlt.
    const QImage unmasked = maskBlt(rop4, false);
    ASSERT_FALSE(unmasked.isNull());
    EXPECT_EQ(unmasked.pixel(11, 11), source);
}

TEST(MetafileRopTest, PlgBltDrawsTheSourceOntoItsParallelogramThroughItsMask)
{
    const QByteArray bitmap = dib24(4, 4, source);
    const QByteArray mask = dib1(4, {0xC0, 0xC0, 0xC0, 0xC0});
    const auto plgBlt = [&](std::array<QPoint, 3> corners, bool withMask) {
        QByteArray r;
        const quint32 bitsAt = 140 + 40, maskAt = bitsAt + 48;
        emfRecord(r, 79,
                  {0,
                   0,
                   31,
                   31,
                   quint32(corners[0].x()),
                   quint32(corners[0].y()),
                   quint32(corners[1].x()),
                   quint32(corners[1].y()),
                   quint32(corners[2].x()),
                   quint32(corners[2].y()),
                   0,
                   0,
                   4,
                   4,
                   identity,
                   0,
                   0,
                   identity,
                   0,
                   0,
                   0,
                   0,
                   140,
                   40,
                   bitsAt,
                   48,
                   0,
                   0,
                   0,
                   withMask ? maskAt : 0u,
                   withMask ? 48u : 0u,
                   maskAt + 48,
                   withMask ? 16u : 0u},
                  bitmap + mask);
        return render(emfOver(r));
    };
    // Four times the source's size: the left half from the mask, the right half left alone.
    const QImage square = plgBlt({QPoint(8, 8), QPoint(24, 8), QPoint(8, 24)}, true);
    ASSERT_FALSE(square.isNull());
    EXPECT_EQ(square.pixel(9, 9), source);
    EXPECT_EQ(square.pixel(15, 22), source);
    EXPECT_EQ(square.pixel(17, 9), destination);
    EXPECT_EQ(square.pixel(23, 23), destination);
    EXPECT_EQ(square.pixel(9, 26), destination);
    // A sheared parallelogram without a mask: its middle drawn, the corners of its box not.
    const QImage sheared = plgBlt({QPoint(4, 8), QPoint(20, 8), QPoint(12, 24)}, false);
    ASSERT_FALSE(sheared.isNull());
    EXPECT_EQ(sheared.pixel(16, 16), source);
    EXPECT_EQ(sheared.pixel(5, 22), destination);
    EXPECT_EQ(sheared.pixel(26, 10), destination);
}

TEST(MetafileRopTest, SetDiBitsToDevicePlacesTheScansItHoldsWhereTheyLieInTheBitmap)
{
    // A bitmap of four scans, bottom first, of which the record holds the second and third:
    // red, then green above it.
    QByteArray bitmap = dib24(2, 4, qRgb(0, 0, 0));
    bitmap.truncate(40 + 16);
    for (int i = 0; i < 2; ++i)
        bitmap[40 + 3 * i + 2] = char(0xFF); // red, the first scan held
    for (int i = 0; i < 2; ++i)
        bitmap[48 + 3 * i + 1] = char(0xFF); // green, the second
    QByteArray r;
    emfRecord(r, 80, {8, 8, 9, 11, 8, 8, 0, 0, 2, 4, 76, 40, 116, 16, 0, 1, 2}, bitmap);
    const QImage image = render(emfOver(r));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(8, 8), destination);
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(8, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(9, 11), destination);
    EXPECT_EQ(image.pixel(10, 9), destination);
}

// A raster operation is charged by the pixels it covers, and held a band of rows at a time.
TEST(MetafileRopTest, RasterOperationsOverThePageAreChargedAndBounded)
{
    using platform::metafile::detail::maxSide;
    using platform::metafile::detail::PlayBounds;
    using platform::metafile::detail::renderEmf;
    using platform::metafile::detail::whiteCanvas;
    QByteArray r;
    for (int i = 0; i < 2; ++i)
        emfRecord(r, 76, {0, 0, 4095,     4095, 0, 0,        4096, 4096, rop::dstInvert,
                          0, 0, identity, 0,    0, identity, 0,    0,    0,
                          0, 0, 0,        0,    0});
    const QByteArray file = emfPage(r, QSize(maxSide, maxSide));
    // A budget of a page and a half of raster work draws the first inversion, not the second;
    // the clock stands still, so that the budget alone decides.
    const double page = double(maxSide) * maxSide * rop::workPixel;
    const auto within = [](double budget) {
        PlayBounds bounds(budget);
        bounds.clock = [] { return 0.0; };
        return bounds;
    };
    const QImage once = renderEmf(file, whiteCanvas, within(page * 1.5));
    ASSERT_FALSE(once.isNull());
    EXPECT_EQ(once.pixel(100, 3000), qRgb(0, 0, 0));
    const QImage twice = renderEmf(file, whiteCanvas, within(page * 3));
    ASSERT_FALSE(twice.isNull());
    EXPECT_EQ(twice.pixel(100, 3000), qRgb(255, 255, 255));
}

TEST(MetafileRopTest, BrokenBitmapRecordsAreRefusedOrPassedOver)
{
    const QByteArray bitmap = dib24(4, 4, source);
    const struct
    {
        const char *name;
        QByteArray file;
        bool plays;
    } cases[] = {
        // Records too short for their fields.
        {"short MaskBlt", emfOver([] {
             QByteArray r;
             emfRecord(r, 78, {8, 8, 11, 11, 8, 8, 4, 4});
             return r;
         }()),
         false},
        {"short PlgBlt", emfOver([] {
             QByteArray r;
             emfRecord(r, 79, {8, 8, 11, 11, 8, 8, 4, 4});
             return r;
         }()),
         false},
        {"short SetDIBitsToDevice", emfOver([] {
             QByteArray r;
             emfRecord(r, 80, {8, 8, 11, 11, 8, 8});
             return r;
         }()),
         false},
        // Bitmaps past their records.
        {"MaskBlt bitmap past the record", emfOver([&] {
             QByteArray r;
             emfRecord(r, 78, {8,          8, 11, 11,       8, 8, 4, 4, rop::srcCopy, 0,  0,
                               identity,   0, 0,  identity, 0, 0, 0, 0, 128,          40, 168,
                               0x7FFFFFF0, 0, 0,  0,        0, 0, 0, 0},
                       bitmap);
             return r;
         }()),
         false},
        // Absurd sizes and codes: drawn within bounds, or passed over.
        {"SetDIBitsToDevice of a billion scans", emfOver([&] {
             QByteArray r;
             emfRecord(r, 80,
                       {8, 8, 9, 11, 8, 8, 0, 0, 4, 0x7FFFFFFF, 76, 40, 116, 48, 0, 0x7FFFFFFF,
                        0x7FFFFFFF},
                       bitmap);
             return r;
         }()),
         true},
        {"PlgBlt onto a line", emfOver([&] {
             QByteArray r;
             emfRecord(r, 79,
                       {0,        0, 31, 31, 8, 8,   8,  8,   8,  8, 0, 0, 4, 4, identity, 0, 0,
                        identity, 0, 0,  0,  0, 140, 40, 180, 48, 0, 0, 0, 0, 0, 0,        0},
                       bitmap);
             return r;
         }()),
         true},
        {"a mask of a huge claimed size", emfOver([&] {
             QByteArray mask = dib1(4, {0xC0});
             mask[4] = mask[5] = mask[6] = char(0xFF);
             mask[7] = 0x0F;
             QByteArray r;
             emfRecord(r, 78, {8,        8, 11, 11,       8,   8,  4,   4, rop::srcCopy, 0,  0,
                               identity, 0, 0,  identity, 0,   0,  0,   0, 128,          40, 168,
                               48,       0, 0,  0,        216, 48, 264, 4},
                       bitmap + mask);
             return r;
         }()),
         true},
        {"a code past the tables", drawing(Record::StretchDiBits, 0xFFFFFFFF), true},
        {"a stretch of a huge destination", emfOver([&] {
             QByteArray r;
             emfRecord(r, 81,
                       {0, 0, 31, 31, 0x80000000u, 0x80000000u, 0, 0, 4, 4, 80, 40, 120, 48, 0,
                        rop::srcInvert, 0x7FFFFFFF, 0x7FFFFFFF},
                       bitmap);
             return r;
         }()),
         true},
    };
    for (const auto &c : cases) {
        const QImage image = render(c.file);
        EXPECT_EQ(!image.isNull(), c.plays) << c.name;
    }
}

namespace {

// The mean difference of two pictures of the same size, in parts of the full range, and the
// share of the pixels that are white in `ours` where `theirs` is not near white.
struct Difference
{
    double mean = 1;
    double whiteWhereNot = 1;
};

Difference compare(const QImage &ours, const QImage &theirs)
{
    Difference d;
    if (ours.size() != theirs.size() || ours.isNull())
        return d;
    double sum = 0;
    qint64 white = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
            const bool nearWhite = qRed(b) > 230 && qGreen(b) > 230 && qBlue(b) > 230;
            white += a == qRgb(255, 255, 255) && !nearWhite;
        }
    }
    const double pixels = double(ours.width()) * ours.height();
    d.mean = sum / (pixels * 3 * 255);
    d.whiteWhereNot = double(white) / pixels;
    return d;
}

// The drawing on a page that LibreOffice drew it on: the box of the page's pixels that are not
// white.
QImage drawingOnPage(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return page.copy(box);
}

} // namespace

// LibreOffice writes a pattern fill and a transparent picture as pairs of bitmap records, a
// mask and the picture, ORed and ANDed; its own reading of its files shows the page through
// them, and so does ours. The files are LibreOffice's exports of the two drawings, kept
// compressed (qCompress) as each tile's bitmaps are written in full; the reference is its own
// picture of them (the same for both files), cut to the drawing.
TEST(MetafileRopTest, LibreOfficesMaskPairsShowThePageAsItsOwnReadingDoes)
{
    for (const char *name : {"pattern-fill", "transparent-picture"}) {
        const QImage reference = drawingOnPage(
            QImage::fromData(
                readFixture(QStringLiteral("libreoffice-%1.png").arg(QLatin1String(name))))
                .convertToFormat(QImage::Format_RGB32));
        ASSERT_FALSE(reference.isNull()) << name;
        for (const char *type : {"emf", "wmf"}) {
            const QByteArray file =
                qUncompress(readFixture(QStringLiteral("libreoffice-%1.%2.qz")
                                            .arg(QLatin1String(name), QLatin1String(type))));
            ASSERT_FALSE(file.isEmpty()) << name << " " << type;
            const QImage image = render(file, reference.size());
            ASSERT_FALSE(image.isNull()) << name << " " << type;
            const QImage ours =
                image.scaled(reference.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const Difference d = compare(ours.convertToFormat(QImage::Format_RGB32),
                                         reference.convertToFormat(QImage::Format_RGB32));
            EXPECT_LT(d.mean, 0.03) << name << " " << type;
            EXPECT_LT(d.whiteWhereNot, 0.005) << name << " " << type;
        }
    }
}
