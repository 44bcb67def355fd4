/*
 * Exercises drawing a picture file into a box and saving one as JPEG through ModuleIO. Set-up
 * writes a small bitmap to the sandbox's drive C, and both actions read it from there. The
 * expected JPEG comes from calling nviewlib directly, so the tests compare whole files byte for
 * byte.
 */
#include "KitFixture.h"

#include "Drives.h"
#include "ImageLibrary.h"
#include "ModuleIO.h"
#include "ModuleIOImageLibrary.h"
#include "PictureBox.h"

#include <QFile>
#include <QImage>

class ModuleIOImageLibraryTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        QImage picture(12, 7, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // One yellow pixel off the centre shows up a shifted or mirrored drawing: mirrored, it
        // would land in column 8 or row 4.
        picture.setPixelColor(3, 2, Qt::yellow);
        ASSERT_TRUE(picture.save(hostC() + QStringLiteral("/photo.bmp"), "BMP"));
        box.setAutoRedraw(true);
    }

    // What the library writes at a quality, for comparison.
    QByteArray libraryJpeg(int quality)
    {
        nviewlib::NViewLibLoad(photo, 0);
        const QString path = QStringLiteral("C:\\reference.jpg");
        EXPECT_NE(nviewlib::NViewLibSaveAsJPG(quality, path), 0);
        return readFile(platform::toHost(path));
    }

    const QString photo = QStringLiteral("C:\\photo.bmp");
    forms::PictureBox box;
};

TEST_F(ModuleIOImageLibraryTest, DrawnPictureSizesTheBoxInTwips)
{
    // Without a border the picture alone sets the size: 12 pixels at 15 twips give 180, and 7 give
    // 105.
    box.setBorderStyle(forms::vbBSNone);
    ModuleIO::DrawImageFile(box, photo, true);
    EXPECT_EQ(box.Width(), 12 * 15);
    EXPECT_EQ(box.Height(), 7 * 15);
    EXPECT_EQ(box.Image().pixelColor(3, 2), QColor(Qt::yellow));

    // A file that cannot be loaded must leave the size from the first drawing.
    ModuleIO::DrawImageFile(box, QStringLiteral("C:\\missing.pcx"), false);
    EXPECT_EQ(box.Width(), 12 * 15);
}

TEST_F(ModuleIOImageLibraryTest, QualityIndexIsTenthsOfTheLibraryQualityAndClamped)
{
    const struct
    {
        int index;
        int quality;
    } cases[] = {{8, 80}, {0, 0}, {10, 100}, {11, 100}, {-1, 0}};
    for (const auto &row : cases) {
        const QString target = QStringLiteral("C:\\out.jpg");
        ModuleIO::SaveAsJpeg(box, row.index, target, photo);
        const QByteArray written = readFile(platform::toHost(target));
        EXPECT_FALSE(written.isEmpty()) << row.index;
        EXPECT_EQ(written, libraryJpeg(row.quality)) << row.index;
        // Removed so that the next row cannot pass on the file this row wrote.
        QFile::remove(platform::toHost(target));
    }
}

TEST_F(ModuleIOImageLibraryTest, AFailedSaveLeavesNoFileAndNoTemporaryBitmap)
{
    const QString target = QStringLiteral("C:\\No Such Folder\\out.jpg");
    ModuleIO::SaveAsJpeg(box, 8, target, photo);
    EXPECT_FALSE(QFile::exists(platform::toHost(target)));
    EXPECT_FALSE(
        QFile::exists(platform::toHost(ModuleIO::GetTempFolder() + QStringLiteral("~temp.BMP"))));
}
