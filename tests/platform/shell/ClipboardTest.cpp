/*
 * Checks how the clipboard wrapper answers questions about formats, using the process-wide Qt
 * clipboard as the shared state. Content arrives either through the wrapper's own setters or
 * straight through Qt, as another program's offer would, and is then queried with format numbers.
 * Since that clipboard outlives a test, the fixture empties it before and after each one.
 */
#include "Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <memory>

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { rt::Clipboard::Clear(); }
    void TearDown() override { rt::Clipboard::Clear(); }

    static void offer(const QString &mimeType)
    {
        auto data = std::make_unique<QMimeData>();
        // The bytes are no real picture or metafile, so a format test that passes on them was
        // decided by the MIME type alone. The length of 4 is given because the data holds a NUL.
        data->setData(mimeType, QByteArray("\x01\x00\x09\x00", 4));
        // QClipboard takes ownership of the data, hence release() rather than get().
        QGuiApplication::clipboard()->setMimeData(data.release());
    }
};

TEST_F(ClipboardTest, AnEmptyClipboardHoldsNoFormat)
{
    for (const int format : {rt::vbCFText, rt::vbCFBitmap, rt::vbCFMetafile, rt::vbCFDIB,
                             rt::vbCFEMetafile, rt::vbCFFiles})
        EXPECT_FALSE(rt::Clipboard::GetFormat(format)) << format;
}

TEST_F(ClipboardTest, APictureIsBothBitmapAndDeviceIndependentBitmap)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    rt::Clipboard::SetData(picture);

    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFBitmap));
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFDIB));
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFMetafile));
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFText));
    EXPECT_EQ(rt::Clipboard::GetData().size(), QSize(4, 4));

    rt::Clipboard::Clear();
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFBitmap));
    // After clearing, GetData answers with a null image instead of failing.
    EXPECT_TRUE(rt::Clipboard::GetData().isNull());
}

TEST_F(ClipboardTest, PicturesOfferedByTypeCount)
{
    offer(QStringLiteral("image/png"));
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFBitmap));
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFMetafile));
}

TEST_F(ClipboardTest, AMetafileIsNotABitmap)
{
    offer(QStringLiteral("image/x-emf"));
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFMetafile));
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFEMetafile));
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFBitmap));
}

TEST_F(ClipboardTest, TextAndFiles)
{
    rt::Clipboard::SetText(QStringLiteral("C:\\Pictures\\a.jpg"));
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFText));
    EXPECT_FALSE(rt::Clipboard::GetFormat(rt::vbCFBitmap));
    EXPECT_EQ(rt::Clipboard::GetText(), QStringLiteral("C:\\Pictures\\a.jpg"));

    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"))});
    QGuiApplication::clipboard()->setMimeData(data.release());
    EXPECT_TRUE(rt::Clipboard::GetFormat(rt::vbCFFiles));
}

TEST_F(ClipboardTest, AnUnknownFormatNumberIsNotHeld)
{
    rt::Clipboard::SetText(QStringLiteral("x"));
    // Text is held at this point, so the refusals come from the numbers 0 and 99 and not from an
    // empty clipboard.
    EXPECT_FALSE(rt::Clipboard::GetFormat(0));
    EXPECT_FALSE(rt::Clipboard::GetFormat(99));
}
