/*
 * Checks the picture list on its own, without a control: how pictures are numbered and found,
 * which calls it refuses, how its common size is settled and when it announces a change. Numbers
 * start at 1 and shift as pictures are inserted or removed, whereas keys stay with their picture.
 * Zero is the answer for both a failed add and a failed lookup.
 */
#include "KitFixture.h"

#include "ImageList.h"

#include <QPixmap>

using namespace forms;

namespace {

class ImageListTest : public KitTest
{
};

QPixmap square(int side, Qt::GlobalColor colour)
{
    QPixmap picture(side, side);
    picture.fill(colour);
    return picture;
}

TEST_F(ImageListTest, PicturesAreNumberedFromOneAndFoundByKey)
{
    ImageList images;
    EXPECT_EQ(images.add(square(16, Qt::red)), 1);
    EXPECT_EQ(images.add(square(16, Qt::green), QStringLiteral("Copy")), 2);
    // Inserting at position 1 pushes red to 2 and "Copy" from 2 to 3, which the lookups below
    // confirm.
    EXPECT_EQ(images.add(square(16, Qt::blue), QStringLiteral("First"), 1), 1);

    EXPECT_EQ(images.count(), 3);
    EXPECT_EQ(images.indexOf(QStringLiteral("First")), 1);
    EXPECT_EQ(images.indexOf(QStringLiteral("Copy")), 3);
    EXPECT_EQ(images.indexOf(QStringLiteral("copy")), 0) << "keys are compared exactly";
    EXPECT_EQ(images.indexOf(4), 0);
    EXPECT_EQ(images.indexOf(ImageRef()), 0);
    EXPECT_EQ(images.pixmap(QStringLiteral("Copy")).toImage().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(images.picture(9).isNull());
}

TEST_F(ImageListTest, RefusesWhatTheControlRefuses)
{
    ImageList images;
    EXPECT_EQ(images.add(QPixmap()), 0) << "no picture";
    ASSERT_EQ(images.add(square(16, Qt::red), QStringLiteral("Copy")), 1);
    EXPECT_EQ(images.add(square(16, Qt::red), QStringLiteral("Copy")), 0) << "key taken";
    EXPECT_EQ(images.add(square(16, Qt::red), QString(), 5), 0) << "position out of range";
    EXPECT_FALSE(images.setImageSize(QSize(32, 32))) << "size is fixed while pictures are held";
    EXPECT_EQ(images.count(), 1);
}

TEST_F(ImageListTest, TheFirstPictureFixesTheSize)
{
    ImageList images;
    EXPECT_EQ(images.imageSize(), QSize(16, 16));
    // An empty list reports 16 by 16 until its first picture sets the size. A size set beforehand
    // wins instead, and then the 16-pixel picture comes back scaled to 32.
    images.add(square(24, Qt::red));
    EXPECT_EQ(images.imageSize(), QSize(24, 24));

    ImageList sized;
    EXPECT_TRUE(sized.setImageSize(QSize(32, 32)));
    sized.add(square(16, Qt::red));
    EXPECT_EQ(sized.imageSize(), QSize(32, 32));
    EXPECT_EQ(sized.pixmap(1).size(), QSize(32, 32));
}

TEST_F(ImageListTest, RemovingRenumbersAndTellsTheControls)
{
    ImageList images;
    images.add(square(16, Qt::red), QStringLiteral("a"));
    images.add(square(16, Qt::green), QStringLiteral("b"));
    int changed = 0;
    // Connected after the adds, so they are not counted. The successful remove and the clear make
    // 2; the refused remove must stay silent.
    QObject::connect(&images, &ImageList::changed, [&changed] { ++changed; });

    EXPECT_TRUE(images.remove(QStringLiteral("a")));
    EXPECT_EQ(images.indexOf(QStringLiteral("b")), 1);
    EXPECT_FALSE(images.remove(QStringLiteral("a")));
    images.clear();
    EXPECT_TRUE(images.isEmpty());
    EXPECT_EQ(changed, 2);
}

} // namespace
