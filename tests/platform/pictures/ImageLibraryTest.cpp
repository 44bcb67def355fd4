/*
 * Exercises loading, saving and scaling pictures around one current image that the library holds
 * between calls. NViewLibLoad replaces that image, or empties it on failure, and returns a bitmap
 * handle with a life of its own. GetWidth and GetHeight report the current image and
 * NViewLibSaveAsJPG writes it out, so a load has to come first, while loadScaled works apart from
 * it. Pictures are named by drive paths, and the tests look for the results in the host directory
 * behind C:.
 */
#include "ImageLibrary.h"

#include "AddressSpaceLimit.h"
#include "PictureSamples.h"
#include "Sandbox.h"

#include <QFile>
#include <QImageReader>

class ImageLibraryTest : public Sandbox
{
protected:
    void TearDown() override { Sandbox::TearDown(); }
};

TEST_F(ImageLibraryTest, LoadMakesTheCurrentImageAndGivesABitmap)
{
    // A 24-bit PCX of 3 by 2 pixels, uncompressed.
    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[3] = 8;
    // The header holds the last column and row, not the size: with the first ones left at 0, 2
    // means 3 pixels across and the 1 below means 2 rows.
    pcx[8] = 2;
    pcx[10] = 1;
    pcx[65] = 3;
    pcx[66] = 4;
    pcx.append(QByteArray(2 * 3 * 4, char(0x80)));
    makeFile(QStringLiteral("c/a.pcx"), pcx);

    // The file was made as a.pcx, so this also needs the name to be found whatever its case.
    const win::HBITMAP bitmap = nviewlib::NViewLibLoad(QStringLiteral("C:\\A.PCX"), 0);
    ASSERT_NE(bitmap, 0);
    EXPECT_EQ(nviewlib::GetWidth(), 3);
    EXPECT_EQ(nviewlib::GetHeight(), 2);
    EXPECT_EQ(platform::imagelibrary::bitmapImage(bitmap).size(), QSize(3, 2));
    EXPECT_TRUE(platform::imagelibrary::deleteBitmap(bitmap));
    // The handle is gone after the first delete, so a second one reports failure and the lookup
    // below gives a null image.
    EXPECT_FALSE(platform::imagelibrary::deleteBitmap(bitmap));
    EXPECT_TRUE(platform::imagelibrary::bitmapImage(bitmap).isNull());
    // Deleting the bitmap leaves the library's own image.
    EXPECT_EQ(nviewlib::GetWidth(), 3);
}

TEST_F(ImageLibraryTest, FailedLoadEmptiesTheCurrentImage)
{
    makeFile(QStringLiteral("c/a.bmp"), samples::rle8Bitmap());
    // A good load comes first, so that the zero sizes at the end show an image being dropped, not
    // one that was never there.
    ASSERT_NE(nviewlib::NViewLibLoad(QStringLiteral("C:\\a.bmp"), 1), 0);
    EXPECT_EQ(nviewlib::GetWidth(), 4);
    makeFile(QStringLiteral("c/bad.tga"), "not a picture at all");
    EXPECT_EQ(nviewlib::NViewLibLoad(QStringLiteral("C:\\bad.tga"), 0), 0);
    EXPECT_EQ(nviewlib::NViewLibLoad(QStringLiteral("C:\\missing.pcx"), 0), 0);
    EXPECT_EQ(nviewlib::GetWidth(), 0);
    EXPECT_EQ(nviewlib::GetHeight(), 0);
}

TEST_F(ImageLibraryTest, SavesJpegAtTheQualityGiven)
{
    makeFile(QStringLiteral("c/a.bmp"), samples::encode(samples::quarters(64, 64), "bmp"));
    ASSERT_NE(nviewlib::NViewLibLoad(QStringLiteral("C:\\a.bmp"), 0), 0);
    qint64 previous = 0;
    // The qualities rise from one end of the range to the other, so each file must be larger than
    // the one before; starting from 0 bytes, the first must merely not be empty.
    for (int quality : {0, 80, 100}) {
        const QString name = QStringLiteral("q%1.jpg").arg(quality);
        EXPECT_NE(nviewlib::NViewLibSaveAsJPG(quality, QStringLiteral("C:\\") + name), 0);
        const QByteArray bytes = readFile(hostC() + QLatin1Char('/') + name);
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
        EXPECT_GT(bytes.size(), previous) << quality;
        previous = bytes.size();
        EXPECT_EQ(QImageReader(hostC() + QLatin1Char('/') + name).size(), QSize(64, 64));
    }
}

TEST_F(ImageLibraryTest, FailedSaveWritesNothing)
{
    // Nothing has been loaded yet in this test, so there is no image to save.
    EXPECT_EQ(nviewlib::NViewLibSaveAsJPG(80, QStringLiteral("C:\\none.jpg")), 0);
    makeFile(QStringLiteral("c/a.bmp"), samples::rle8Bitmap());
    ASSERT_NE(nviewlib::NViewLibLoad(QStringLiteral("C:\\a.bmp"), 0), 0);
    // The values just outside 0 to 100 are refused, not clamped.
    for (int quality : {-1, 101})
        EXPECT_EQ(nviewlib::NViewLibSaveAsJPG(quality, QStringLiteral("C:\\bad.jpg")), 0);
    EXPECT_EQ(nviewlib::NViewLibSaveAsJPG(80, QStringLiteral("C:\\missing\\a.jpg")), 0);
    EXPECT_EQ(nviewlib::NViewLibSaveAsJPG(80, QStringLiteral("Q:\\a.jpg")), 0);
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/none.jpg")));
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/bad.jpg")));
    // The save must not create the folder it lacked either.
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/missing")));
}

TEST_F(ImageLibraryTest, ScaledLoadingFitsTheBoundWithoutTouchingTheCurrentImage)
{
    makeFile(QStringLiteral("c/photo.jpg"), samples::encode(samples::quarters(300, 200), "jpeg"));
    const QImage thumb =
        platform::imagelibrary::loadScaled(QStringLiteral("C:\\photo.jpg"), QSize(60, 60));
    // The width decides: 60 / 300 is 0.2, and 200 * 0.2 gives 40, so the proportions are kept
    // inside the square.
    EXPECT_EQ(thumb.size(), QSize(60, 40));
    EXPECT_EQ(nviewlib::GetWidth(), 0);
    EXPECT_TRUE(
        platform::imagelibrary::loadScaled(QStringLiteral("C:\\none.jpg"), QSize(60, 60)).isNull());
}

TEST_F(ImageLibraryTest, FileTooLargeToHoldIsRefusedQuietly)
{
    if (!addressSpaceLimitWorks)
        GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    makeFile(QStringLiteral("c/small.jpg"), samples::encode(samples::quarters(16, 16), "jpeg"));
    ASSERT_NE(nviewlib::NViewLibLoad(QStringLiteral("C:\\small.jpg"), 0), 0);
    // A sparse file: large to read, nothing on the disk.
    QFile large(makeFile(QStringLiteral("c/large.pcx"), QByteArray(1, char(0x0A))));
    ASSERT_TRUE(large.resize(qint64(300) * 1024 * 1024));
    // Set only once the files are in place, and in force to the end of the test: the 300 MB file
    // cannot fit in 64 MB, and the small loads below run under the same limit.
    const AddressSpaceLimit shortOfMemory(64 * 1024 * 1024);
    EXPECT_EQ(nviewlib::NViewLibLoad(QStringLiteral("C:\\large.pcx"), 0), 0);
    EXPECT_EQ(nviewlib::GetWidth(), 0);
    EXPECT_TRUE(platform::imagelibrary::loadScaled(QStringLiteral("C:\\large.pcx"), QSize(60, 60))
                    .isNull());
    // A small picture still loads: reading takes what the file holds, not the largest file.
    EXPECT_NE(nviewlib::NViewLibLoad(QStringLiteral("C:\\small.jpg"), 0), 0);
    EXPECT_EQ(
        platform::imagelibrary::loadScaled(QStringLiteral("C:\\small.jpg"), QSize(8, 8)).size(),
        QSize(8, 8));
}
