/*
 * Checks that the pictures the windows ask for by number can be loaded, have the right size and
 * differ where they must. Icons are loaded both as a picture and as a window icon, and bitmaps as
 * a picture. Failure is read from the rt::Error passed in and from an empty result.
 */
#include "ResPictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QList>

namespace {

// Stops at the first fully opaque pixel. An image that has the right size but was left transparent
// gives false, which a size check alone would miss.
bool hasOpaquePixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() == 255)
                return true;
    return false;
}

} // namespace

// Every icon number a window of the programs loads, as an image, a window icon or a dialog's
// decoration: a number missing here leaves that window's picture blank.
TEST(ResPicturesTest, EveryIconTheWindowsLoadIsDrawnAtBothSizes)
{
    const QList<int> icons = {101, 102, 103, 105, 106, 107, 108, 109,
                              111, 112, 114, 122, 124, 126, 127, 129};
    // Keeps the pictures already seen. QImage compares by content, so a picture reused under a
    // second number is found.
    QList<QImage> drawn;
    for (const int icon : icons) {
        rt::Error error;
        const QPixmap picture = rt::LoadResPicture(icon, rt::vbResIcon, &error);
        EXPECT_EQ(picture.size(), QSize(32, 32)) << icon;
        EXPECT_FALSE(error.failed()) << icon;
        const QIcon windowIcon = ResPictures::windowIcon(icon);
        EXPECT_EQ(windowIcon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}))
            << icon;
        EXPECT_TRUE(hasOpaquePixels(windowIcon.pixmap(16, 16).toImage())) << icon;
        EXPECT_FALSE(drawn.contains(picture.toImage())) << icon << " repeats another picture";
        drawn << picture.toImage();
    }
}

TEST(ResPicturesTest, EveryBitmapTheWindowsLoadHasItsSize)
{
    const struct
    {
        int id;
        QSize size;
    } bitmaps[] = {{101, QSize(126, 68)}, {105, QSize(213, 156)}, {127, QSize(216, 216)}};
    for (const auto &bitmap : bitmaps) {
        rt::Error error;
        EXPECT_EQ(rt::LoadResPicture(bitmap.id, rt::vbResBitmap, &error).size(), bitmap.size)
            << bitmap.id;
        EXPECT_FALSE(error.failed()) << bitmap.id;
    }
}

TEST(ResPicturesTest, BlinkFramesDiffer)
{
    // These two icons alternate, so equal pictures would show no blinking.
    EXPECT_NE(rt::LoadResPicture(108, rt::vbResIcon).toImage(),
              rt::LoadResPicture(109, rt::vbResIcon).toImage());
}

TEST(ResPicturesTest, UnknownResourceGivesNoPictureAndError326)
{
    rt::Error error;
    EXPECT_TRUE(rt::LoadResPicture(4242, rt::vbResIcon, &error).isNull());
    EXPECT_EQ(error.number, rt::errResourceNotFound);
    // Number 109 exists as an icon but not as a bitmap, so the kind must take part in the lookup.
    EXPECT_TRUE(rt::LoadResPicture(109, rt::vbResBitmap, &error).isNull());
    EXPECT_EQ(error.number, rt::errResourceNotFound);
    EXPECT_TRUE(ResPictures::windowIcon(4242).isNull());
}
