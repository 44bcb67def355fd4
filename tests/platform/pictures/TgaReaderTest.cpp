/*
 * Builds small TGA files in memory and checks what platform::tga::read makes of them: the right
 * pixels for sound files, a null image for damaged ones. tga() turns a picture and a Layout into
 * file bytes, which a test decodes and compares with the picture, or first spoils at a fixed
 * offset. Headers that tga() cannot produce are appended by hand in the same 18-byte order.
 * Offsets such as 2 (type) and 7 (palette entry size) rest on that order.
 */
#include "TgaReader.h"

#include "Fixtures.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

namespace {

using samples::put16;
using samples::put32;

struct Layout
{
    // The bit of value 8 means run-length packets and the rest picks the pixel kind, so 10 is 2
    // (colour) stored in packets.
    int type;
    bool topDown;
    bool rightToLeft;
    bool footer;
};

// A TGA file of the picture: types 1 and 9 with a palette of its colours, 3 and 11 grey from
// the red channel, 2 and 10 in 24 bits.
QByteArray tga(const QImage &image, const Layout &l)
{
    const int base = l.type & ~8;
    // A pixel is stored as a one-byte index into this list, so a picture for types 1 and 9 may
    // have at most 256 colours.
    QList<QRgb> palette;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!palette.contains(image.pixel(x, y)))
                palette.append(image.pixel(x, y));
    QByteArray b;
    b.append(char(3)); // an image id, which the reader must skip
    b.append(char(base == 1 ? 1 : 0));
    b.append(char(l.type));
    put16(b, 0);
    put16(b, base == 1 ? int(palette.size()) : 0);
    b.append(char(base == 1 ? 24 : 0));
    put16(b, 0);
    put16(b, 0);
    put16(b, image.width());
    put16(b, image.height());
    b.append(char(base == 2 ? 24 : 8));
    b.append(char((l.topDown ? 0x20 : 0) | (l.rightToLeft ? 0x10 : 0)));
    b.append("id!");
    if (base == 1)
        for (QRgb c : palette) {
            b.append(char(qBlue(c)));
            b.append(char(qGreen(c)));
            b.append(char(qRed(c)));
        }
    QList<QByteArray> pixels;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            // The loops run in file order and look up the pixel that belongs there: bottom up, row
            // 0 of a picture 4 high is y = 3.
            const int y = l.topDown ? row : image.height() - 1 - row;
            const int x = l.rightToLeft ? image.width() - 1 - column : column;
            const QRgb c = image.pixel(x, y);
            if (base == 1)
                pixels.append(QByteArray(1, char(palette.indexOf(c))));
            else if (base == 3)
                pixels.append(QByteArray(1, char(qRed(c))));
            else
                pixels.append(QByteArray() + char(qBlue(c)) + char(qGreen(c)) + char(qRed(c)));
        }
    if (l.type & 8) {
        // Runs of equal pixels, raw packets of the rest.
        for (qsizetype i = 0; i < pixels.size();) {
            qsizetype run = 1;
            // The low seven bits of a packet's first byte hold its length less one, so a run stops
            // at 128 (0xFF). The list is flat, so a run may go on into the next row.
            while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
                ++run;
            if (run > 1) {
                b.append(char(0x80 | (run - 1)));
                b.append(pixels[i]);
            } else {
                b.append(char(0));
                b.append(pixels[i]);
            }
            i += run;
        }
    } else {
        for (const QByteArray &p : pixels)
            b.append(p);
    }
    // The footer is 26 bytes: two offsets, zero as there are no further areas, then 17 characters
    // and a NUL that append() of a literal leaves out.
    if (l.footer) {
        put32(b, 0);
        put32(b, 0);
        b.append("TRUEVISION-XFILE.");
        b.append('\0');
    }
    return b;
}

} // namespace

TEST(TgaReaderTest, ReadsEveryTypeInEveryOrientation)
{
    const QImage picture = samples::quarters(6, 4);
    for (int type : {1, 2, 3, 9, 10, 11})
        for (bool topDown : {false, true})
            for (bool rightToLeft : {false, true})
                for (bool footer : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "type " << type << " top down " << topDown << " right to left "
                                 << rightToLeft << " footer " << footer);
                    const QImage image =
                        platform::tga::read(tga(picture, {type, topDown, rightToLeft, footer}));
                    ASSERT_EQ(image.size(), picture.size());
                    for (QPoint p : {QPoint(0, 0), QPoint(5, 0), QPoint(0, 3), QPoint(5, 3)}) {
                        const QRgb want = picture.pixel(p);
                        const QRgb grey = qRgb(qRed(want), qRed(want), qRed(want));
                        EXPECT_EQ(image.pixel(p), (type & ~8) == 3 ? grey : want);
                    }
                }
}

TEST(TgaReaderTest, RefusesCorruptFiles)
{
    const QByteArray whole = tga(samples::quarters(6, 4), {10, false, false, false});
    // Without a footer the last byte is a pixel's index. Its 24 pixels give at most 24 palette
    // entries, so 200 lies outside.
    QByteArray badIndex = tga(samples::quarters(6, 4), {1, false, false, false});
    badIndex[badIndex.size() - 1] = char(200); // past the palette
    QByteArray badType = whole;
    badType[2] = 5;
    // Ten bytes end inside the header. Taking off three leaves the last packet's count byte
    // without its blue, green and red.
    for (const QByteArray &bad : {whole.left(10), whole.left(whole.size() - 3), badIndex, badType,
                                  readFixture(QStringLiteral("lying-size.tga"))})
        EXPECT_TRUE(platform::tga::read(bad).isNull());
}

TEST(TgaReaderTest, AlphaCountsOnlyWhereTheFileSaysSo)
{
    QByteArray b;
    b.append(char(0));
    b.append(char(0));
    b.append(char(2));
    b.append(QByteArray(5, '\0'));
    put16(b, 0);
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    b.append(char(32));
    // The low four bits give the number of alpha bits, here 8; 0x20 puts the first row at the top.
    b.append(char(8 | 0x20));
    b.append(QByteArray("\x10\x20\x30\x40", 4));
    const QImage withAlpha = platform::tga::read(b);
    ASSERT_FALSE(withAlpha.isNull());
    EXPECT_EQ(qAlpha(withAlpha.pixel(0, 0)), 0x40);

    // An extension area whose attribute type says the alpha bits are undefined.
    QByteArray extended = b;
    // Taken before the area is appended, so it is the area's offset: 18 header bytes and 4 of
    // pixel make 22.
    const quint32 extensionAt = quint32(extended.size());
    QByteArray extension(495, '\0');
    extension[0] = char(495 & 0xFF);
    extension[1] = char(495 >> 8);
    extension[494] = 0;
    extended.append(extension);
    put32(extended, extensionAt);
    put32(extended, 0);
    extended.append("TRUEVISION-XFILE.");
    extended.append('\0');
    const QImage opaque = platform::tga::read(extended);
    ASSERT_FALSE(opaque.isNull());
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255);
    // qRgb() sets alpha to 255, so this also shows that the colours survive when the stored 0x40
    // is dropped.
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
}

TEST(TgaReaderTest, ColourMapOfAnUnmappedImageIsPassedOverWhateverItsEntrySize)
{
    // A map of three entries of 1 bit each, on a 1 by 1 picture of 32 bits whose pixel is
    // missing: each entry was once read as four bytes, past the end of the file.
    EXPECT_TRUE(
        platform::tga::read(readFixture(QStringLiteral("one-bit-colour-map.tga"))).isNull());

    for (int type : {2, 3, 10, 11})
        for (int entryBits : {0, 1, 4, 7, 8, 24}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << type << ", entries of " << entryBits << " bits");
            // Entries take whole bytes: 1, 4, 7 and 8 bits take one, 24 take three and 0 none, so
            // the map is 3, 9 or 0 bytes long.
            const int entryBytes = (entryBits + 7) / 8;
            const bool grey = (type & ~8) == 3;
            QByteArray b;
            b.append(char(0));
            b.append(char(1)); // a colour map is present
            b.append(char(type));
            put16(b, 0);
            put16(b, 3);
            b.append(char(entryBits));
            put16(b, 0);
            put16(b, 0);
            put16(b, 2);
            put16(b, 1);
            b.append(char(grey ? 8 : 24));
            b.append(char(0x20));
            // The filler differs from the pixel bytes, so a reader that skips too little of the
            // map shows 0x55 in the picture.
            b.append(QByteArray(3 * entryBytes, char(0x55)));
            const QByteArray pixel = grey ? QByteArray("\x80", 1) : QByteArray("\x10\x20\x30", 3);
            if (type & 8) {
                b.append(char(0x81)); // one run of both pixels
                b.append(pixel);
            } else {
                b.append(pixel + pixel);
            }
            const QImage image = platform::tga::read(b);
            ASSERT_EQ(image.size(), QSize(2, 1));
            EXPECT_EQ(image.pixel(1, 0), grey ? qRgb(0x80, 0x80, 0x80) : qRgb(0x30, 0x20, 0x10));
        }
}

TEST(TgaReaderTest, MappedImageWithAnEntrySizeNotDecodedIsRefused)
{
    QByteArray b = tga(samples::quarters(6, 4), {1, false, false, false});
    // The unchanged file must read, or the refusals below would not be due to the entry size
    // alone.
    ASSERT_FALSE(platform::tga::read(b).isNull());
    for (int entryBits : {0, 1, 8, 33}) {
        b[7] = char(entryBits);
        EXPECT_TRUE(platform::tga::read(b).isNull()) << entryBits;
    }
}
