#include "Metafile.h"

#include "PictureSamples.h"

#include <gtest/gtest.h>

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
