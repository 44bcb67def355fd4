// The web album engine's importers (pages the writer wrote, slide shows) and its JPEG saver.

#include "EngineWriterTest.h"
#include "PageImport.h"
#include "ShowFiles.h"

#include <QBuffer>

namespace {

using namespace Pagemint;
using namespace enginetest;
using showfiles::header30;
using showfiles::lines;
using showfiles::q;
using showfiles::slide;

// The sink takes what CreateWebPage reports while it writes; the tests here judge the written
// files and the return value.
class EngineImport : public EngineFixture
{
protected:
    RecordingSink sink;
};

TEST_F(EngineImport, APageGivesBackTheOptionsItWasWrittenWith)
{
    // The options travel as HTML comments inside the page, so quotes, "&", line breaks, doubled
    // blanks and the "--" that could end a comment must all come back unchanged.
    PageOptions o;
    o.PageName = QStringLiteral("Tom & Jerry <3 \"caf\u00E9\" \u00A9");
    o.PageFilename = QStringLiteral("album.htm");
    o.HeadBack = QStringLiteral("#102030");
    o.HeadText = QStringLiteral("Yellow");
    o.FontSize = 7;
    o.HeaderHTML = QStringLiteral("<p class=\"x\">Line one</p>\r\n<p>-- two --&gt;</p>");
    // The text "%41" must return as these three characters. Stored values are percent-decoded on
    // import, so a percent sign written as it stands would come back as "A".
    o.FooterHTML = QStringLiteral("<em>%41  two  blanks</em>");
    o.Description = QStringLiteral("First line\r\nsecond \"line\"");
    o.Keywords = QStringLiteral("a, b  c");
    o.Email = QStringLiteral("me@example.com");
    o.CreatedWithLogo = false;
    o.ThumbX = 2;
    o.ThumbY = 0;
    o.PixelsX = 96;
    o.Quality = 3;
    o.NoThumbs = true;
    o.HideExtension = true;
    o.ThumbChar = QStringLiteral("t_");
    o.FullBack = QStringLiteral("Navy");
    o.FullLinkNext = false;
    o.FullBorder = true;
    o.FullBorderSize = 4;
    o.LinkColor = QStringLiteral("#FF8800");
    o.IncludeStats = true;
    o.AuthorName = QStringLiteral("Tom");
    o.MetaLanguage = QStringLiteral("fr (French)");
    o.MetaCharset = QStringLiteral("ISO-8859-1");
    QStringList images;
    for (int n = 1; n <= 4; ++n)
        images << picture(QStringLiteral("Photos\\p%1.jpg").arg(n));
    ASSERT_EQ(CreateWebPage(o, images, QStringLiteral("C:\\Web\\album.htm"), App, sink), -1);

    // The four images fill more than one index page, and each of them carries the full set of
    // options.
    for (const char *page : {"C:\\Web\\album.htm", "C:\\Web\\album2.htm"}) {
        PageOptions read;
        // The old text is there to be cleared: a successful import must leave no message behind.
        ImportMessage message{QStringLiteral("stale"), MessageIcon::Critical};
        ASSERT_TRUE(ImportWebPage(QLatin1String(page), read, &message)) << page;
        EXPECT_TRUE(message.text.isEmpty());
        // Page 2 on gives the name of the first index page too, as the writer recorded it.
        EXPECT_EQ(read, o) << page;
    }
}

TEST_F(EngineImport, GraphicsAreRecordedByTheirPlaceInTheAlbumOnly)
{
    PageOptions o;
    o.LogoFile = picture(QStringLiteral("Secret\\Private\\logo.jpg"));
    o.HeadTexture = picture(QStringLiteral("Secret\\Textures\\paper.jpg"));
    o.FullBackTexture = picture(QStringLiteral("Secret\\Other\\paper.jpg")); // same file name
    o.EmailGraphic = QString();
    const QStringList images{picture(QStringLiteral("Photos\\p1.jpg"))};
    ASSERT_EQ(CreateWebPage(o, images, QStringLiteral("C:\\Web\\album.htm"), App, sink), -1);
    // An empty target path writes the preview into the program's folder as Pagemint.htm.
    ASSERT_EQ(CreateWebPage(o, images, QString(), App, sink), -1); // the preview page

    // The published page names no folder of the author's machine; the preview, which shows the
    // graphics where they lie, records no folder either.
    EXPECT_FALSE(text(QStringLiteral("C:\\Web\\album.htm")).contains(QStringLiteral("Secret")));
    // The preview may name the author's folders where it shows the graphics, so only the option
    // lines are checked, one by one.
    const QStringList previewLines = text(App + "Pagemint.htm").split(u'\n');
    for (const QString &line : previewLines) {
        if (line.contains(QStringLiteral("Thumbnailer option"))) {
            EXPECT_FALSE(line.contains(QStringLiteral("Secret"))) << line.toStdString();
        }
    }

    PageOptions read;
    ASSERT_TRUE(ImportWebPage(QStringLiteral("C:\\Web\\album.htm"), read, nullptr));
    // The page holds just the file name; the importer puts the page's own folder in front of it.
    EXPECT_EQ(read.LogoFile, QStringLiteral("C:\\Web\\logo.jpg"));
    EXPECT_EQ(read.HeadTexture, QStringLiteral("C:\\Web\\paper.jpg"));
    // Two different graphics named paper.jpg meet in one folder. The second is copied as
    // paper-2.jpg, so neither overwrites the other.
    EXPECT_EQ(read.FullBackTexture, QStringLiteral("C:\\Web\\paper-2.jpg"));
    EXPECT_TRUE(read.EmailGraphic.isEmpty());
    for (const QString *copy : {&read.LogoFile, &read.HeadTexture, &read.FullBackTexture})
        EXPECT_TRUE(QFile::exists(host(*copy))) << copy->toStdString();
}

TEST_F(EngineImport, AnyPageGivesItsTitleAndFileName)
{
    // The title has upper-case tags, an attribute, a line break and runs of blanks. Each run of
    // white space becomes one blank and "&amp;" becomes "&", which gives "An old page & more".
    makeFile(QStringLiteral("c/Old/old page.HTM"),
             "<HTML><HEAD>\r\n<TITLE lang=en>An   old\r\n page &amp; more</TITLE></HEAD>"
             "<!--Pictavo Thumbnailer option ThumbX=\"77\"-->"
             "<!--Pictavo Thumbnailer option Quality=\"x\"-->"
             "<!--Pictavo Thumbnailer option Aspect=\"0\"-->"
             "<!--Pictavo Thumbnailer option LogoFile=\"D%3A%5CArt%5Clogo.gif\"-->"
             "<!--Pictavo Thumbnailer option HomeGraphic=\"home.gif\"--><BODY></BODY></HTML>");
    PageOptions read;
    // The page records no HeadBack, so the caller's value must survive: an import changes only
    // what the page gives.
    read.HeadBack = QStringLiteral("Red");
    ASSERT_TRUE(ImportWebPage(QStringLiteral("C:\\Old\\old page.HTM"), read, nullptr));
    PageOptions expected;
    expected.HeadBack = QStringLiteral("Red");
    expected.PageName = QStringLiteral("An old page & more");
    expected.PageFilename = QStringLiteral("old page.HTM");
    expected.Aspect = false; // the two values that name no position leave their options
    expected.LogoFile = QStringLiteral("D:\\Art\\logo.gif"); // an older page's full path
    // A bare file name gets the page's folder, while D%3A%5CArt%5Clogo.gif decodes to a full path
    // and is kept as it is.
    expected.HomeGraphic = QStringLiteral("C:\\Old\\home.gif");
    EXPECT_EQ(read, expected);
}

TEST_F(EngineImport, APageThatCannotBeReadChangesNothing)
{
    PageOptions read;
    read.PageName = QStringLiteral("mine");
    ImportMessage message;
    EXPECT_FALSE(ImportWebPage(QStringLiteral("C:\\none.htm"), read, &message));
    EXPECT_EQ(read.PageName, "mine");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    // Only the beginning and the end are compared; the reason between them is left open.
    EXPECT_TRUE(message.text.startsWith("Unable to open the specified file:\r\n\r\nC:\\none.htm"
                                        "\r\n\r\n"));
    EXPECT_TRUE(message.text.endsWith("..."));
    // A folder with a page's name exists but cannot be read as a file, so its existence alone must
    // not count as success.
    QDir().mkpath(hostC() + "/folder.htm");
    EXPECT_FALSE(ImportWebPage(QStringLiteral("C:\\folder.htm"), read, &message));
}

TEST_F(EngineImport, ASlideShowGivesTheImagesThatCanBeFound)
{
    const QString absolute = picture(QStringLiteral("Photos\\abs.jpg"));
    picture(QStringLiteral("Shows\\sub\\rel.jpg"));
    picture(QStringLiteral("Shows\\moved.jpg"));
    picture(QStringLiteral("Pictavo\\sample.bmp"));
    QStringList show = header30();
    // Entry 13 of the header is the show's description, stored in quotes like the other texts made
    // with q.
    show[13] = q(QStringLiteral("Our trip"));
    // Six slides, one for each way of looking: the path as given, relative to the show's folder,
    // by file name in the show's folder, by file name in the program's folder, not found at all,
    // and a repeat of the first. The lost one drops out and the repeat stays, which leaves five
    // images in slide order.
    show += slide(absolute);
    show += slide(QStringLiteral("sub\\rel.jpg"));
    show += slide(QStringLiteral("D:\\gone\\moved.jpg"));
    show += slide(QStringLiteral("E:\\elsewhere\\sample.bmp"));
    show += slide(QStringLiteral("C:\\nowhere\\lost.jpg"));
    show += slide(absolute);
    makeFile(QStringLiteral("c/Shows/Trip.pxs"), lines(show));

    // The 0 is the number of images already in the list, which counts towards the limit.
    const SlideShowImport result = ImportSlideShow(QStringLiteral("C:\\Shows\\Trip.pxs"), 0, App);
    EXPECT_TRUE(result.read);
    // The page name is the show's file name without its extension.
    EXPECT_EQ(result.pageName, "Trip");
    EXPECT_EQ(result.description, "Our trip");
    EXPECT_EQ(result.images,
              QStringList({absolute, "C:\\Shows\\sub\\rel.jpg", "C:\\Shows\\moved.jpg",
                           "C:\\Pictavo\\sample.bmp", absolute}));
    // A single lost image passes without a message; the case lost.pxs below shows that one comes
    // when no image is found.
    EXPECT_TRUE(result.messages.isEmpty());
}

TEST_F(EngineImport, SlideShowRefusalsAndLimits)
{
    // One refused show: the file's contents, how the first message must begin and end, and its
    // icon.
    struct Case
    {
        const char *name;
        QByteArray contents;
        const char *start;
        const char *end;
        MessageIcon icon;
    };
    QStringList nowhere = header30();
    nowhere += slide(QStringLiteral("C:\\nowhere\\lost.jpg"));
    QStringList cut = header30();
    // Keeping the first five lines of the slide makes the file end in the middle of a record.
    cut += slide(QStringLiteral("C:\\Photos\\a.jpg")).mid(0, 5);
    const Case cases[] = {
        {"text.pxs", "just some text\r\n", "The selected file is not a valid Pictavo Slide Show",
         "\r\n\r\nUnable to import data...", MessageIcon::Exclamation},
        {"v15.pxs", lines(header30(QStringLiteral("Version 1.5"))), "The selected Slide Show file",
         "(Version 1.5) of Pictavo.\r\n\r\nUnable to import data.", MessageIcon::Exclamation},
        {"lost.pxs", lines(nowhere), "None of the images from the slide show file could be added",
         "no longer available...", MessageIcon::Information},
        {"cut.pxs", lines(cut), "An error occurred while reading Slide Show data.", "...",
         MessageIcon::Exclamation},
    };
    for (const Case &c : cases) {
        makeFile(QStringLiteral("c/Shows/") + QLatin1String(c.name), c.contents);
        const SlideShowImport result =
            ImportSlideShow(QStringLiteral("C:\\Shows\\") + QLatin1String(c.name), 0, App);
        // The checks below index the first message, so an empty list has to end the test here.
        ASSERT_FALSE(result.messages.isEmpty()) << c.name;
        EXPECT_TRUE(result.messages[0].text.startsWith(QLatin1String(c.start))) << c.name;
        EXPECT_TRUE(result.messages[0].text.endsWith(QLatin1String(c.end))) << c.name;
        EXPECT_EQ(result.messages[0].icon, c.icon) << c.name;
        EXPECT_TRUE(result.images.isEmpty()) << c.name;
    }
    EXPECT_FALSE(ImportSlideShow(QStringLiteral("C:\\Shows\\missing.pxs"), 0, App).read);

    // A list one short of full takes one more image and says why the rest stay out.
    const QString image = picture(QStringLiteral("Photos\\a.jpg"));
    QStringList three = header30();
    // The list already holds 29,999 images, so of these three slides one fits. The result lists
    // just the newly added image, and the two left out share a single message.
    three += slide(image) + slide(image) + slide(image);
    makeFile(QStringLiteral("c/Shows/three.pxs"), lines(three));
    const SlideShowImport result =
        ImportSlideShow(QStringLiteral("C:\\Shows\\three.pxs"), MaxImages - 1, App);
    EXPECT_EQ(result.images, QStringList{image});
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_EQ(result.messages[0].text, "Unable to add more images to the image list, the maximum "
                                       "of 30,000 has been reached...");
}

TEST_F(EngineImport, JpegQualityFollowsTheListPosition)
{
    // The colours change from pixel to pixel, so that different qualities give different bytes; a
    // plain picture could hide a wrong setting. The largest values, 63 * 4 = 252 and 47 * 5 = 235,
    // stay within 255.
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    // Encodes the picture in memory with Qt's own writer at a known quality. The saved file must
    // match it byte for byte, so the saver has to use the same encoder with no other settings
    // changed.
    const auto encoded = [&](int quality) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(picture);
        return bytes;
    };
    // The quality is ten times the list position, so 3 gives 30. No selection, -1, gives 100.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 30}, {8, 80}, {9, 90}, {10, 100}, {-1, 100}};
    for (const auto &[position, quality] : cases) {
        // Each round saves to the same path, so an existing file must be replaced completely.
        ASSERT_TRUE(SavePictureAsJpeg(picture, position, QStringLiteral("C:\\q.jpg"))) << position;
        EXPECT_EQ(readFile(hostC() + "/q.jpg"), encoded(quality)) << position;
    }
    // A missing folder is not created, and an empty picture is refused; both are reported by the
    // return value alone.
    EXPECT_FALSE(SavePictureAsJpeg(picture, 8, QStringLiteral("C:\\no folder\\q.jpg")));
    EXPECT_FALSE(SavePictureAsJpeg(QImage(), 8, QStringLiteral("C:\\empty.jpg")));
}

} // namespace
