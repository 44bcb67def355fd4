/*
 * Tests the PCX reader by a round trip: a small builder lays a picture out as PCX bytes, the
 * reader turns them back into an image, and chosen pixels are compared. The builder writes scan
 * lines with their planes one after another, packs them if asked, and adds the palette last,
 * because it fills up while the pixels are numbered. Some tests then patch bytes of the result, so
 * their offsets have to match the builder's header.
 */
#include "PcxReader.h"

#include "Fixtures.h"
#include "PictureSamples.h"

#include <gtest/gtest.h>

namespace {

using samples::put16;

// A PCX file of the picture in the given layout, run-length encoded or not.
QByteArray pcx(const QImage &image, int bits, int planes, bool rle)
{
    const int width = image.width();
    // Rounds up to whole bytes, then to an even count: 10 pixels of 4 bits take 5 bytes and are
    // stored as 6.
    const int bytesPerLine = ((width * bits + 7) / 8 + 1) & ~1;
    QList<QRgb> palette;
    QByteArray b(128, '\0');
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = rle ? 1 : 0;
    b[3] = char(bits);
    QByteArray size;
    // The size is stored as the last column and row, so 10 by 4 becomes 9 and 3; the first column
    // and row stay zero from the cleared header.
    put16(size, width - 1);
    put16(size, image.height() - 1);
    b.replace(8, 4, size);
    b[65] = char(planes);
    b[66] = char(bytesPerLine & 0xFF);
    b[67] = char(bytesPerLine >> 8);
    // A colour gets the next free number when first met, so numbers follow the scan order. The
    // 16-colour layouts have room for numbers 0 to 15.
    auto indexOf = [&](QRgb c) {
        qsizetype i = palette.indexOf(c);
        if (i < 0) {
            palette.append(c);
            i = palette.size() - 1;
        }
        return int(i);
    };
    QByteArray data;
    for (int y = 0; y < image.height(); ++y) {
        QByteArray line(bytesPerLine * planes, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y);
            if (bits == 8 && planes >= 3) {
                line[x] = char(qRed(c));
                line[bytesPerLine + x] = char(qGreen(c));
                line[2 * bytesPerLine + x] = char(qBlue(c));
                if (planes == 4)
                    line[3 * bytesPerLine + x] = char(qAlpha(c));
            } else if (bits == 8) {
                line[x] = char(indexOf(c));
            } else if (bits == 4) {
                line[x / 2] = char(line[x / 2] | (indexOf(c) << ((x & 1) ? 0 : 4)));
            } else {
                const int index = planes == 1 ? (qRed(c) > 127 ? 1 : 0) : indexOf(c);
                // Bit p of the number goes to plane p, the leftmost pixel in the highest bit:
                // number 3 at x = 9 sets 0x40 in the second byte of planes 0 and 1.
                for (int p = 0; p < planes; ++p)
                    if (index >> p & 1)
                        line[p * bytesPerLine + x / 8] =
                            char(line[p * bytesPerLine + x / 8] | (0x80 >> (x % 8)));
            }
        }
        data.append(line);
    }
    if (rle) {
        QByteArray packed;
        for (qsizetype i = 0; i < data.size();) {
            qsizetype run = 1;
            // A count has six bits, hence 63 at most. Runs are sought in the whole data and may
            // cross plane and line ends, so the reader has to carry them over too.
            while (i + run < data.size() && run < 63 && data[i + run] == data[i])
                ++run;
            // A lone byte with both top bits set would read as a count, so it goes out as a run of
            // one: 0xFF becomes 0xC1 0xFF.
            if (run > 1 || (quint8(data[i]) & 0xC0) == 0xC0) {
                packed.append(char(0xC0 | run));
                packed.append(data[i]);
            } else {
                packed.append(data[i]);
            }
            i += run;
        }
        data = packed;
    }
    b.append(data);
    if (bits == 4 || planes == 4)
        for (int i = 0; i < palette.size(); ++i) {
            b[16 + 3 * i] = char(qRed(palette[i]));
            b[17 + 3 * i] = char(qGreen(palette[i]));
            b[18 + 3 * i] = char(qBlue(palette[i]));
        }
    // This palette follows the pixel data behind a marker byte, padded with black to the full 768
    // bytes.
    if (bits == 8 && planes == 1) {
        b.append(char(0x0C));
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < palette.size() ? palette[i] : 0;
            b.append(char(qRed(c)));
            b.append(char(qGreen(c)));
            b.append(char(qBlue(c)));
        }
    }
    return b;
}

} // namespace

// A width of 10 leaves padding in the 1-bit and 4-bit layouts, which the reader has to skip.
TEST(PcxReaderTest, ReadsEveryDepthPackedOrNot)
{
    struct Case
    {
        int bits;
        int planes;
    } cases[] = {{8, 1}, {8, 3}, {4, 1}, {1, 4}};
    const QImage picture = samples::quarters(10, 4);
    for (const Case &c : cases)
        for (bool rle : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.bits << " bits, " << c.planes << " planes, rle " << rle);
            const QImage image = platform::pcx::read(pcx(picture, c.bits, c.planes, rle));
            ASSERT_EQ(image.size(), picture.size());
            for (QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 3), QPoint(9, 3)})
                EXPECT_EQ(image.pixel(p), picture.pixel(p));
        }
}

TEST(PcxReaderTest, MonochromeIsBlackAndWhite)
{
    const QImage image = platform::pcx::read(pcx(samples::quarters(10, 4), 1, 1, true));
    ASSERT_EQ(image.size(), QSize(10, 4));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)); // red is light
    EXPECT_EQ(image.pixel(0, 3), qRgb(0, 0, 0));       // blue is dark
}

TEST(PcxReaderTest, RefusesCorruptFiles)
{
    const QByteArray whole = pcx(samples::quarters(10, 4), 8, 3, true);
    QByteArray lying = whole;
    // A last column and row of 65535 claim 65536 by 65536 pixels over a few bytes of data.
    lying[8] = lying[9] = lying[10] = lying[11] = char(0xFF);
    QByteArray oddDepth = whole;
    oddDepth[3] = 2;
    QByteArray narrowLines = whole;
    narrowLines[66] = 1;
    narrowLines[67] = 0;
    // The cuts fall inside the 128-byte header and 12 bytes into the pixel data.
    for (const QByteArray &bad : {whole.left(100), whole.left(140), lying, oddDepth, narrowLines,
                                  readFixture(QStringLiteral("truncated-header.pcx"))})
        EXPECT_TRUE(platform::pcx::read(bad).isNull());
    EXPECT_FALSE(platform::pcx::looksLikePcx(readFixture(QStringLiteral("truncated-header.pcx"))));
}

TEST(PcxReaderTest, SixteenColoursWithoutPaletteInformationUseTheEgaColours)
{
    // The builder numbers the colours as they first appear: red 0, green 1, blue 2, white 3.
    const QImage picture = samples::quarters(10, 4);
    // Without a palette the number alone picks the colour: blue, number 2, comes back as the green
    // (0, 170, 0). Versions 2 and 5 take the palette in the header instead.
    const struct
    {
        int version;
        QRgb topLeft, topRight, bottomLeft, bottomRight;
    } rows[] = {
        {0, qRgb(0, 0, 0), qRgb(0, 0, 170), qRgb(0, 170, 0), qRgb(0, 170, 170)},
        {3, qRgb(0, 0, 0), qRgb(0, 0, 170), qRgb(0, 170, 0), qRgb(0, 170, 170)},
        {2, picture.pixel(0, 0), picture.pixel(9, 0), picture.pixel(0, 3), picture.pixel(9, 3)},
        {5, picture.pixel(0, 0), picture.pixel(9, 0), picture.pixel(0, 3), picture.pixel(9, 3)},
    };
    for (const auto &row : rows)
        for (auto [bits, planes] : {std::pair{1, 4}, std::pair{4, 1}}) {
            SCOPED_TRACE(testing::Message() << "version " << row.version << ", " << bits
                                            << " bits, " << planes << " planes");
            QByteArray file = pcx(picture, bits, planes, true);
            file[1] = char(row.version);
            if (row.version == 0 || row.version == 3)
                file.replace(16, 48, QByteArray(48, '\0')); // no palette written
            const QImage image = platform::pcx::read(file);
            ASSERT_EQ(image.size(), picture.size());
            EXPECT_EQ(image.pixel(0, 0), row.topLeft);
            EXPECT_EQ(image.pixel(9, 0), row.topRight);
            EXPECT_EQ(image.pixel(0, 3), row.bottomLeft);
            EXPECT_EQ(image.pixel(9, 3), row.bottomRight);
        }
}

TEST(PcxReaderTest, FourPlanesOfEightBitsCarryAlpha)
{
    QImage picture = samples::quarters(10, 4).convertToFormat(QImage::Format_ARGB32);
    // Full red under zero alpha: the exact comparison fails if the colour is lost or multiplied by
    // its alpha.
    picture.setPixel(0, 0, qRgba(255, 0, 0, 0));
    picture.setPixel(9, 3, qRgba(255, 255, 255, 0x80));
    for (bool rle : {true, false}) {
        SCOPED_TRACE(rle);
        const QImage image = platform::pcx::read(pcx(picture, 8, 4, rle));
        ASSERT_EQ(image.size(), picture.size());
        EXPECT_TRUE(image.hasAlphaChannel());
        for (QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 3), QPoint(9, 3), QPoint(1, 1)})
            EXPECT_EQ(image.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
    }
}
