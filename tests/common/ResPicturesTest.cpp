#include "ResPictures.h"

#include <gtest/gtest.h>

TEST(ResPicturesTest, WindowPicturesHaveTheirResourceSizes)
{
    for (const int icon : {101, 108, 109, 126}) {
        rt::Error error;
        const QPixmap picture = rt::LoadResPicture(icon, rt::vbResIcon, &error);
        EXPECT_EQ(picture.size(), QSize(32, 32)) << icon;
        EXPECT_FALSE(error.failed()) << icon;
        EXPECT_EQ(ResPictures::windowIcon(icon).availableSizes(),
                  (QList<QSize>{QSize(32, 32), QSize(16, 16)}))
            << icon;
    }
    EXPECT_EQ(rt::LoadResPicture(127, rt::vbResBitmap).size(), QSize(216, 216));
    EXPECT_EQ(rt::LoadResPicture(101, rt::vbResBitmap).size(), QSize(126, 68));
}

TEST(ResPicturesTest, BlinkFramesDiffer)
{
    EXPECT_NE(rt::LoadResPicture(108, rt::vbResIcon).toImage(),
              rt::LoadResPicture(109, rt::vbResIcon).toImage());
}

TEST(ResPicturesTest, UnknownResourceGivesNoPictureAndError326)
{
    rt::Error error;
    EXPECT_TRUE(rt::LoadResPicture(4242, rt::vbResIcon, &error).isNull());
    EXPECT_EQ(error.number, rt::errResourceNotFound);
    EXPECT_TRUE(rt::LoadResPicture(109, rt::vbResBitmap, &error).isNull());
    EXPECT_EQ(error.number, rt::errResourceNotFound);
    EXPECT_TRUE(ResPictures::windowIcon(4242).isNull());
}
