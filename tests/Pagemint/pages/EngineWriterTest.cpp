// The web album engine's page writer: the pages, thumbnails and copies of an album, the
// preview page, the progress it reports, Cancel, and the failures that stop it.

#include "EngineWriterTest.h"
#include "Application.h"
#include "EngineHtmlCheck.h"
#include "Fixtures.h"
#include "Forms.h"
#include "HeldDecode.h"
#include "PageImport.h"
#include "PageText.h"
#include "PictureLoader.h"
#include "RuntimeFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <functional>

namespace {

using namespace Pagemint;
using namespace enginetest;

// Every test gets a fresh fixture and so a fresh sink, but within one test the sink goes on
// collecting over several writes unless the test replaces it.
class EngineWriter : public EngineFixture
{
protected:
    // The options as the editor starts them with its settings read: the file character set.
    static PageOptions album()
    {
        PageOptions o;
        o.ThumbChar = QStringLiteral("_");
        return o;
    }
    // Runs one write into the shared sink and hands back its result. An empty index asks for the
    // preview instead of an album.
    PageWriter::Result write(const PageOptions &options, const QStringList &images,
                             const QString &index = QStringLiteral("C:\\Web\\index.html"))
    {
        PageWriter::Result result;
        const qint16 answer = CreateWebPage(options, images, index, App, sink, &result);
        // The engine answers -1 for a finished write and 0 for a cancelled or failed one. Checking
        // it here ties the answer to result.written in every test that writes through this method.
        EXPECT_EQ(answer, result.written ? -1 : 0);
        return result;
    }
    void expectSoundPages(const PageWriter::Result &result)
    {
        // An ASSERT leaves only this helper, not the test that called it, so the caller's later
        // checks still run after a failure here.
        ASSERT_FALSE(result.pages.isEmpty());
        for (const QString &page : result.pages)
            EXPECT_EQ(checkHtml(text(page)), QString()) << page.toStdString();
    }
    RecordingSink sink;
};

TEST_F(EngineWriter, AlbumOfIndexPagesThumbnailsAndImagePages)
{
    QStringList images;
    // Each picture is one pixel wider than the one before, from 401 to 405, so a size printed on a
    // page tells which picture it belongs to.
    for (int n = 1; n <= 5; ++n)
        images << picture(QStringLiteral("Photos\\img%1.jpg").arg(n), QSize(400 + n, 300));
    PageOptions o = album();
    o.PageName = QStringLiteral("Summer by the sea, a long name for the caption");
    // Both positions count from 0, so this is 2 columns by 1 row. Five images then fill Album and
    // Album2 and half of Album3, and there must be no Album4.
    o.ThumbX = 1; // 2 wide
    o.ThumbY = 0; // 1 tall
    o.LogoFile = picture(QStringLiteral("Art\\logo.jpg"), QSize(40, 20));
    o.ThumbShowXY = true;
    o.FullShowFile = true;
    const PageWriter::Result result = write(o, images, QStringLiteral("C:\\Web\\Album"));

    ASSERT_TRUE(result.written) << result.message.toStdString();
    EXPECT_EQ(result.indexPath, "C:\\Web\\Album.html");
    // The long page name is cut to its first 35 characters and three dots are put after them.
    EXPECT_EQ(sink.caption,
              "Pictavo Thumbnailer - [Building Summer by the sea, a long name for ...]");
    // Two steps an image, one for each graphic copied (the logo and the program's badge).
    EXPECT_EQ(sink.maximum, 12);
    // The five images and two graphics make 2 * 5 + 2 = 12 steps. Each number must be reported
    // once and in order, so a step left out or repeated fails here.
    QList<int> steps;
    for (int n = 1; n <= 12; ++n)
        steps << n;
    EXPECT_EQ(sink.values, steps);
    // The expected text comes from the same format routine, so the test asks for the full 100
    // percent without fixing how it is spelled.
    EXPECT_EQ(sink.percents.last(), rt::Format(1.0, QStringLiteral("Percent")));

    const QString web = hostC() + "/Web/";
    // Each image gives three files: the thumbnail with the file character in front, the image's
    // own page and the copy of the picture. The two graphics are copied next to them.
    for (const char *name :
         {"Album.html", "Album2.html", "Album3.html", "_img1.jpg", "_img5.jpg", "img1.html",
          "img5.html", "img1.jpg", "img5.jpg", "logo.jpg", "pagemint-logo.svg"})
        EXPECT_TRUE(QFileInfo::exists(web + name)) << name;
    EXPECT_FALSE(QFileInfo::exists(web + "Album4.html"));
    const QImage thumb(web + "_img3.jpg");
    ASSERT_FALSE(thumb.isNull());
    // The picture is 403 x 300. Brought to a width of 64 it would be 47.6 high, which comes out as
    // 48.
    EXPECT_EQ(thumb.size(), QSize(64, 48));
    expectSoundPages(result);

    // The cells in list order, two to a page, with the picture's own size under each.
    const QString second = text("C:\\Web\\Album2.html");
    EXPECT_LT(second.indexOf("href=\"img3.html\""), second.indexOf("href=\"img4.html\""));
    EXPECT_TRUE(second.contains("src=\"_img3.jpg\""));
    EXPECT_TRUE(second.contains("403 x 300"));
    EXPECT_TRUE(second.contains("href=\"Album3.html\">Next</a>"));
    // img4 is the second image of the second index page, so its way back must lead to Album2 and
    // not to the first page.
    const QString page = text("C:\\Web\\img4.html");
    EXPECT_TRUE(page.contains("href=\"img5.html\">Next Image</a>"));
    EXPECT_TRUE(page.contains("href=\"Album2.html\">Back to Thumbnails</a>"));
    EXPECT_TRUE(page.contains("src=\"img4.jpg\""));
    // The photo and its links share a view of the window's height, and the photo is bounded
    // by that height as well as the width, so the links are never pushed below the window.
    const qsizetype view = page.indexOf("<div class=\"view\">");
    const qsizetype links = page.indexOf("Next Image");
    // The offset is used as the start of a search below, so the test stops here if the view was
    // not found.
    ASSERT_GE(view, 0);
    EXPECT_LT(view, page.indexOf("class=\"full\""));
    // The first closing div after the view's start is taken as the view's end. This holds only
    // while no other div opens and closes inside the view ahead of the links.
    EXPECT_LT(links, page.indexOf("</div>", view));
    EXPECT_TRUE(page.contains(".view{display:flex;flex-direction:column;height:100vh;"));
    EXPECT_TRUE(page.contains("max-width:100%;max-height:100%"));
}

TEST_F(EngineWriter, EveryUserTextIsEscapedWhereItLands)
{
    // The text first closes a quoted attribute and its tag and then opens elements of its own, so
    // it would show wherever it lands, inside an attribute or between tags. The & at the end tests
    // a bare ampersand.
    const QString attack = QStringLiteral("\"><img src=x onerror=alert(1)><script>x()</script>&");
    // The name holds characters that mean something in HTML (the quotation mark and &) and others
    // that mean something in a URL (#, % and the blank), so it needs both kinds of escaping.
    const QStringList images = {picture(QStringLiteral("Photos\\Tom's & Jerry's #1 (50%).jpg"))};
    PageOptions o = album();
    o.PageName = QStringLiteral("Tom & Jerry ") + attack;
    o.Email = QStringLiteral("me@example.com") + attack;
    o.HomeURL = QStringLiteral("https://example.com/?a=1&b=") + attack;
    o.Description = attack;
    o.Keywords = attack;
    o.AuthorName = attack;
    o.AuthorCopyright = QStringLiteral("\u00A9 2026 ") + attack;
    o.MetaLanguage = QStringLiteral("en (English)");
    o.MetaCharset = QStringLiteral("\"><script>");
    o.ThumShowFile = true;
    o.FullHeader = true;
    o.FullFooter = true;
    o.FullShowFile = true;
    o.FullLinkHome = true;
    o.IncludeStats = true;
    const PageWriter::Result result = write(o, images);
    ASSERT_TRUE(result.written) << result.message.toStdString();
    expectSoundPages(result);
    for (const QString &page : result.pages) {
        const QString html = text(page);
        // Only the raw tag is looked for. The escaped text still contains the word script, after
        // &lt;, and may do so.
        EXPECT_FALSE(html.contains("<script")) << page.toStdString();
        EXPECT_FALSE(html.contains("<img src=x")) << page.toStdString();
        EXPECT_FALSE(html.contains("<b>")) << page.toStdString();
    }
    const QString index = text("C:\\Web\\index.html");
    // Of "en (English)" only the code in front reaches the lang attribute, and the unusable
    // character set gives way to utf-8.
    EXPECT_TRUE(index.contains("<html lang=\"en\">"));
    EXPECT_TRUE(index.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(index.contains("&copy; 2026"));
    // The picture's file name is a link target as well as a text.
    EXPECT_TRUE(index.contains(QString::fromLatin1(
        QUrl::toPercentEncoding(QStringLiteral("Tom's & Jerry's #1 (50%).html")))));
}

TEST_F(EngineWriter, CancelStopsAtOnceAndKeepsWhatWasWritten)
{
    QStringList images;
    for (int n = 1; n <= 8; ++n)
        images << picture(QStringLiteral("Photos\\p%1.jpg").arg(n));
    PageOptions o = album();
    // The sink answers cancelled as soon as three steps are recorded, so the writer has to ask
    // again after each step for the count to stop at exactly three.
    sink.cancelAt = 3; // the program's badge, then two thumbnails
    const PageWriter::Result result = write(o, images);
    // A cancel is not a failure: the write is unfinished, but there is no message, so the caller
    // has nothing to report.
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(sink.values.size(), 3);
    const QString web = hostC() + "/Web/";
    EXPECT_TRUE(QFileInfo::exists(web + "pagemint-logo.svg"));
    EXPECT_TRUE(QFileInfo::exists(web + "_p2.jpg"));
    // Thumbnails decoded ahead of the cancel are dropped, not written.
    EXPECT_FALSE(QFileInfo::exists(web + "_p3.jpg"));
    // The index pages come after the thumbnails, so a cancel among the thumbnails leaves none of
    // them behind.
    EXPECT_FALSE(QFileInfo::exists(web + "index.html"));
}

// A photo can take seconds to decode: Cancel, pressed meanwhile, ends the write at once without
// it, and what its decode makes once the write has gone is written nowhere.
TEST_F(EngineWriter, CancelAnswersWhileAThumbnailDecodes)
{
    // The slow picture has a size of its own because its decode is picked out by the file's bytes.
    // p1 and p3 are alike byte for byte, and a slow picture of the same size and colour could not
    // be told from them.
    const QStringList images = {picture(QStringLiteral("Photos\\p1.jpg")),
                                picture(QStringLiteral("Photos\\slow.jpg"), QSize(640, 480)),
                                picture(QStringLiteral("Photos\\p3.jpg"))};
    bool cancelPressed = false;
    HeldDecode held(readFile(host(images[1])), [&] {
        // Nothing happens until the writer's latest label names the slow thumbnail, so Cancel
        // falls while the write is waiting for this picture and not for p1. The list must already
        // hold a label, since constLast() needs one.
        if (sink.imageLabels.constLast() != QStringLiteral("_slow.jpg"))
            return false;
        cancelPressed = true;
        return true;
    });
    // The sink reads the flag through a reference, so the press made inside the held decode is
    // seen the next time the writer asks.
    sink.userCancelled = [&] { return cancelPressed; };
    const PageWriter::Result result = write(album(), images);

    // The decode is still held after the write has returned, which proves that the write did not
    // wait for it to end.
    EXPECT_TRUE(held.holding()) << "the write waited for the decode";
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.message.isEmpty());
    const QString web = hostC() + "/Web/";
    EXPECT_TRUE(QFileInfo::exists(web + "_p1.jpg"));
    EXPECT_FALSE(QFileInfo::exists(web + "_slow.jpg"));
    EXPECT_FALSE(QFileInfo::exists(web + "index.html"));
    held.releaseAndWaitForEnd();
    EXPECT_FALSE(QFileInfo::exists(web + "_slow.jpg"));
    // The whole folder is compared, so a half-written file would be caught too. The list comes
    // sorted by name, which puts the underscore first.
    EXPECT_EQ(QDir(web).entryList(QDir::Files), QStringList({"_p1.jpg", "pagemint-logo.svg"}));
}

// The write waits for a photo in its progress window: when that window goes, or the program
// ends, while the photo decodes, the write ends at once without it, as a cancel ends it.
TEST_F(EngineWriter, AWriteEndsWithItsProgressWindowOrTheProgramWhileAThumbnailDecodes)
{
    const struct
    {
        const char *meanwhile;
        std::function<void(RecordingSink &)> act;
    } cases[] = {
        {"the progress window goes", [](RecordingSink &s) { s.window.reset(); }},
        {"the program ends", [](RecordingSink &) { forms::endProgram(0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // Each round begins with the forms reset, and the test ends with the same call, so a
        // program ended in one round is not still ended in the next round or the next test.
        forms::reset();
        // The folder is emptied because the end of the round compares everything in it. The files
        // of the first round would otherwise hide what the second one wrote.
        QDir(hostC() + "/Web").removeRecursively();
        QDir().mkpath(hostC() + "/Web");
        // A new sink brings a new progress window and empty labels. The first case deletes its
        // window, and progressWindow() dereferences the pointer, so the old sink could not serve
        // again.
        sink = RecordingSink();
        const QStringList images = {picture(QStringLiteral("Photos\\p1.jpg")),
                                    picture(QStringLiteral("Photos\\slow.jpg"), QSize(640, 480))};
        HeldDecode held(readFile(host(images[1])), [&] {
            if (sink.imageLabels.constLast() != QStringLiteral("_slow.jpg"))
                return false;
            // The act runs only once the label shows that the write has reached the slow picture.
            // _p1.jpg is therefore finished and must be in the folder afterwards.
            c.act(sink);
            return true;
        });
        const PageWriter::Result result = write(album(), images);

        EXPECT_TRUE(held.holding()) << "the write ended without waiting for the decode";
        EXPECT_TRUE(result.cancelled);
        EXPECT_TRUE(result.message.isEmpty());
        held.releaseAndWaitForEnd();
        EXPECT_EQ(QDir(hostC() + "/Web").entryList(QDir::Files),
                  QStringList({"_p1.jpg", "pagemint-logo.svg"}));
    }
    forms::reset();
}

TEST_F(EngineWriter, AThumbnailThatCannotBeMadeStopsTheWrite)
{
    makeFile(QStringLiteral("c/Photos/broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 14));
    // The order matters: the good picture comes first, so its thumbnail is there and stays. The
    // write stops at the first failure, so the message names broken.jpg and missing.jpg is never
    // mentioned.
    const QStringList images = {picture(QStringLiteral("Photos\\fine.jpg")),
                                QStringLiteral("C:\\Photos\\broken.jpg"),
                                QStringLiteral("C:\\Photos\\missing.jpg")};
    const PageWriter::Result result = write(album(), images);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.icon, PageWriter::Icon::Exclamation);
    EXPECT_EQ(result.message, "Unable to create a thumbnail of the following file:\r\n\r\n"
                              "C:\\Photos\\broken.jpg");
    EXPECT_TRUE(QFileInfo::exists(hostC() + "/Web/_fine.jpg"));
    EXPECT_FALSE(QFileInfo::exists(hostC() + "/Web/index.html"));
}

TEST_F(EngineWriter, WritingFailuresGiveTheirMessages)
{
    PageOptions o = album();
    // Without thumbnails and without the badge there is nothing to make before the page, so the
    // missing folder shows up as a failure of the HTML file itself.
    o.NoThumbs = true;
    o.CreatedWith = false;
    const QStringList images = {picture(QStringLiteral("Photos\\a.jpg"))};
    PageWriter::Result result = write(o, images, QStringLiteral("C:\\Nowhere\\index.htm"));
    EXPECT_FALSE(result.written);
    // A page that cannot be written is Critical, while a source file that cannot be used, here the
    // logo or a picture for its thumbnail, is an Exclamation.
    EXPECT_EQ(result.icon, PageWriter::Icon::Critical);
    // The start and the end of the message are checked apart, because the text between them is not
    // fixed by this test.
    EXPECT_TRUE(result.message.startsWith("Unable to create the specified HTML file:\r\n\r\n"
                                          "C:\\Nowhere\\index.htm\r\n\r\n"));
    EXPECT_TRUE(result.message.endsWith("..."));

    // The index goes back to the existing folder, so the missing logo is now the thing that stops
    // the write.
    o.LogoFile = QStringLiteral("C:\\Art\\gone.gif");
    result = write(o, images);
    EXPECT_EQ(result.icon, PageWriter::Icon::Exclamation);
    EXPECT_TRUE(result.message.startsWith("Unable to copy the following file:\r\n\r\n"
                                          "C:\\Art\\gone.gif"));
}

// An optimised animation's first frame is a patch of its logical screen: the album says the
// size of the whole screen, as the viewer shows the picture, under its thumbnail and on its own
// page, and the thumbnail has the screen's shape.
TEST_F(EngineWriter, AnAnimationIsSizedByItsWholeScreen)
{
    // Without the plugin Qt cannot read a GIF, so the test is skipped and not failed.
    if (!platform::pictures::formatAvailable(platform::pictures::Kind::Gif))
        GTEST_SKIP() << "Qt's GIF plugin is missing";
    makeFile(QStringLiteral("c/Photos/sprite.gif"),
             readFixture(QStringLiteral("sprite-animation-optimized-by-layers.gif")));
    const QStringList images = {QStringLiteral("C:\\Photos\\sprite.gif")};
    for (const bool thumbnails : {true, false}) {
        SCOPED_TRACE(thumbnails ? "thumbnails" : "links");
        PageOptions o = album();
        o.NoThumbs = !thumbnails;
        o.ThumbShowXY = true;
        o.FullShowXY = true;
        const PageWriter::Result result = write(o, images);
        ASSERT_TRUE(result.written) << result.message.toStdString();
        // The index shows the size only under a thumbnail, so the link form must not have it. The
        // image's own page shows it in both forms.
        EXPECT_EQ(thumbnails, text("C:\\Web\\index.html").contains("3000 x 2400"));
        EXPECT_TRUE(text("C:\\Web\\sprite.html").contains("3000 x 2400"));
        if (thumbnails) {
            const QImage thumb(hostC() + "/Web/_sprite.jpg");
            ASSERT_FALSE(thumb.isNull());
            // The screen of 3000 x 2400 is limited by its height: 48 / 2400 = 0.02, and 3000 *
            // 0.02 = 60. A thumbnail made from the first frame's patch alone would have the
            // patch's shape.
            EXPECT_EQ(thumb.size(), QSize(60, 48));
        }
    }
}

TEST_F(EngineWriter, LinkFormNamesTheImagesInsteadOfThumbnails)
{
    PageOptions o = album();
    o.NoThumbs = true;
    o.HideExtension = true;
    const PageWriter::Result result = write(o, {picture(QStringLiteral("Photos\\beach.jpg")),
                                                picture(QStringLiteral("Photos\\dunes.jpg"))});
    ASSERT_TRUE(result.written);
    expectSoundPages(result);
    const QString index = text("C:\\Web\\index.html");
    // HideExtension shortens only the text that is shown; the link still leads to the full name of
    // the image's page.
    EXPECT_TRUE(index.contains("<a href=\"beach.html\">beach</a>"));
    EXPECT_FALSE(index.contains("<img class=\"thumb\""));
    EXPECT_FALSE(QFileInfo::exists(hostC() + "/Web/_beach.jpg"));
}

// Two images of one name (one of them already in the destination folder) and no file
// character: copies and thumbnails must each get a name of their own, and the picture that
// lies in the destination must come out of the write as it went in.
TEST_F(EngineWriter, FilesOfOneNameNeverOverwriteEachOther)
{
    // The two pictures differ in colour and so in their bytes, which lets the checks below tell
    // whose content a file holds.
    const QString inPlace = picture(QStringLiteral("Web\\a.jpg"), QSize(300, 200), Qt::red);
    const QString other = picture(QStringLiteral("Photos\\a.jpg"), QSize(300, 200), Qt::blue);
    const QByteArray inPlaceBytes = readFile(host(inPlace));
    const QByteArray otherBytes = readFile(host(other));
    PageOptions o = album();
    // With no file character a thumbnail would bear the very name of its picture, so the
    // thumbnails compete with the copies for names as well.
    o.ThumbChar.clear();
    // The picture from elsewhere comes first in the list and still does not get the name a.jpg,
    // because the file already lying in the folder holds it. It becomes a-2.jpg, and its page
    // a-2.html.
    const PageWriter::Result result = write(o, {other, inPlace});
    ASSERT_TRUE(result.written) << result.message.toStdString();
    expectSoundPages(result);
    EXPECT_EQ(readFile(host(inPlace)), inPlaceBytes);
    // A copy keeps the source's bytes exactly; the picture is not encoded again.
    EXPECT_EQ(readFile(hostC() + "/Web/a-2.jpg"), otherBytes);
    const QString index = text("C:\\Web\\index.html");
    EXPECT_TRUE(index.contains("href=\"a-2.html\""));
    EXPECT_TRUE(index.contains("href=\"a.html\""));
    // There are two thumbnails, and neither may point at one of the pictures, so each must have
    // found a third or fourth name.
    EXPECT_EQ(index.count("class=\"thumb\""), 2);
    EXPECT_FALSE(index.contains("src=\"a.jpg\""));
    EXPECT_FALSE(index.contains("src=\"a-2.jpg\""));
}

TEST_F(EngineWriter, PreviewWritesOnePageThatShowsTheImagesWhereTheyAre)
{
    QStringList images;
    for (int n = 1; n <= 6; ++n)
        images << picture(QStringLiteral("Photos\\p%1.jpg").arg(n));
    PageOptions o = album();
    // Two columns by two rows show four of the six images, and the preview stops after that one
    // page.
    o.ThumbX = 1;
    o.ThumbY = 1;
    o.LogoFile = picture(QStringLiteral("Art\\logo.jpg"));
    // The empty path makes this a preview, which goes to a fixed file in the program folder.
    const PageWriter::Result result = write(o, images, QString());
    ASSERT_TRUE(result.written) << result.message.toStdString();
    EXPECT_EQ(result.indexPath, "C:\\Pictavo\\Pagemint.htm");
    EXPECT_EQ(result.pages, QStringList{"C:\\Pictavo\\Pagemint.htm"});
    EXPECT_EQ(sink.caption, "Pictavo Thumbnailer - [Building Preview]");
    // One step for each of the four images shown, where a full album counts two.
    EXPECT_EQ(sink.maximum, 4);
    EXPECT_EQ(sink.values.size(), 4);
    expectSoundPages(result);
    const QString page = text(result.indexPath);
    // images[3] is p4.jpg, the last one that fits; p5.jpg would be the first of a second page and
    // must not appear. The links are file URLs to the original pictures.
    const QString url = QUrl::fromLocalFile(host(images[3])).toString(QUrl::FullyEncoded);
    EXPECT_TRUE(page.contains("href=\"" + url + "\""));
    EXPECT_FALSE(page.contains("p5.jpg"));
    EXPECT_TRUE(page.contains(QUrl::fromLocalFile(host(o.LogoFile)).toString(QUrl::FullyEncoded)));
    // The program folder receives no thumbnails and no copies, neither of the images nor of the
    // logo.
    EXPECT_EQ(QDir(hostApp()).entryList({"*.jpg"}), QStringList());
    EXPECT_FALSE(QFileInfo::exists(hostC() + "/Web/index.html"));
}

TEST_F(EngineWriter, IndexNamesAndTheirPages)
{
    struct Case
    {
        const char *typed, *settled, *third;
    };
    // The endings htm, html and shtml are kept in the case they were typed; another ending is
    // replaced by .html, and a name without one gets it added. The page number goes before the
    // last dot, so my.album.htm gives my.album3.htm.
    const Case cases[] = {
        {"index.html", "index.html", "index3.html"},
        {"pics.HTM", "pics.HTM", "pics3.HTM"},
        {"a.shtml", "a.shtml", "a3.shtml"},
        {"album", "album.html", "album3.html"},
        {"page.txt", "page.html", "page3.html"},
        {"my.album.htm", "my.album.htm", "my.album3.htm"},
    };
    for (const Case &c : cases) {
        const QString settled = PageWriter::settleIndexName(QString::fromLatin1(c.typed));
        EXPECT_EQ(settled, QLatin1String(c.settled)) << c.typed;
        // Pages count from 1, and the first one bears the settled name without a number.
        EXPECT_EQ(PageWriter::indexPageName(settled, 1), settled);
        EXPECT_EQ(PageWriter::indexPageName(settled, 3), QLatin1String(c.third)) << c.typed;
    }
}

} // namespace
