/*
 * Checks how a background texture is tiled over a window, from the plain arithmetic up to the
 * message for a file that fails. The first tests take the tile positions from texturePlaces and
 * paint them with paintTexture on a bare image. The TileTextureTest cases then run TileTexture on
 * a real window and a hidden holder, with BMP files written for the purpose, and read the result
 * back pixel by pixel. Failures go through the fixture's driver, which has to hold an answer
 * before the call that shows a message box.
 */
#include "MainModuleTexture.h"

#include "KitFixture.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

// Gives the distinct y values in the order they first occur, so the comparisons also check that
// the rows come from top to bottom.
QList<int> rowStarts(const QList<QPoint> &places)
{
    QList<int> rows;
    for (const QPoint &place : places) {
        if (!rows.contains(place.y()))
            rows << place.y();
    }
    return rows;
}

// Looks at the row at y = 0 alone, which stands for the others because the tiles form a grid.
QList<int> columnStarts(const QList<QPoint> &places)
{
    QList<int> columns;
    for (const QPoint &place : places) {
        if (place.y() == 0)
            columns << place.x();
    }
    return columns;
}

} // namespace

TEST(MainModuleTextureTest, RowsOverlapByOnePixelAndColumnsDoNot)
{
    // The row step is the texture's height less one and the column step its full width: 20 x 20
    // gives rows at 0, 19 and 38 and columns at 0, 20 and 40. The next ones, 57 and 60, lie beyond
    // 45 and 50.
    const QList<QPoint> places = MainModule::texturePlaces(QSize(20, 20), QSize(50, 45));
    EXPECT_EQ(rowStarts(places), (QList<int>{0, 19, 38}));
    EXPECT_EQ(columnStarts(places), (QList<int>{0, 20, 40}));
    EXPECT_EQ(places.size(), 9);
}

TEST(MainModuleTextureTest, WindowOfAMultipleOfTheTextureGetsAnExtraColumnAtItsEdge)
{
    // A position equal to the window's size still counts. Column 40 starts just outside a window
    // 40 wide, and row 19 just outside one 19 high.
    const QList<QPoint> places = MainModule::texturePlaces(QSize(20, 20), QSize(40, 19));
    EXPECT_EQ(columnStarts(places), (QList<int>{0, 20, 40}));
    EXPECT_EQ(rowStarts(places), (QList<int>{0, 19}));
}

TEST(MainModuleTextureTest, StepsBelowOnePixelStillEnd)
{
    // A height of 1 would give a row step of 0 and a loop without end, so the step is held at 1 or
    // more. Row 3 is the one at the window's edge.
    EXPECT_EQ(rowStarts(MainModule::texturePlaces(QSize(5, 1), QSize(5, 3))),
              (QList<int>{0, 1, 2, 3}));
    // An empty texture has nothing to tile and gives no places, not a grid of one-pixel steps.
    EXPECT_TRUE(MainModule::texturePlaces(QSize(0, 0), QSize(100, 100)).isEmpty());
}

TEST(MainModuleTextureTest, PaintCoversTheWindowWithTheTexture)
{
    // Three lines high gives a row step of 2, so the second row's red first line lands on the blue
    // pixel at y = 2.
    QImage tile(4, 3, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.setPixelColor(0, 2, Qt::blue); // the last row, covered by the next row's first
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&target);
        MainModule::paintTexture(painter, QPixmap::fromImage(tile), target.size());
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            EXPECT_NE(target.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
    // Row 1 starts at y = 2 and paints over row 0's last line; the very last line keeps it.
    EXPECT_EQ(target.pixelColor(0, 2), QColor(Qt::red));
}

namespace {

// A window with a texture holder on it, as the programs' windows carry one: the window keeps
// what is drawn on it, the holder is hidden, without border and takes its picture's size.
class TileTextureTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        window = std::make_unique<forms::PictureBox>();
        window->setBorderStyle(forms::vbBSNone);
        window->setAutoRedraw(true);
        // With a 20 x 20 texture this size gives three rows and three columns, the last of each
        // cut off by the window's edge.
        window->resize(50, 45);
        // The window is the holder's parent and deletes it, so holder is a plain pointer that
        // TearDown does not free.
        holder = new forms::PictureBox(window.get());
        holder->setBorderStyle(forms::vbBSNone);
        holder->setAutoSize(true);
        holder->hide();
    }

    void TearDown() override
    {
        // The window goes, and the holder with it, before the fixture beneath them is taken down.
        window.reset();
        KitTest::TearDown();
    }

    // A bitmap at C:\<name>: red, with its last row blue and its last column green.
    QString texture(const QString &name, int width, int height)
    {
        makeFile(QStringLiteral("c/") + name);
        EXPECT_TRUE(marked(width, height).save(hostC() + u'/' + name, "BMP"));
        return QStringLiteral("C:\\") + name;
    }

    // The green column is drawn after the blue row, so the bottom right corner is green. An image
    // one pixel wide is green all over. None of its pixels is white, which lets a test use white
    // for places left unpainted.
    static QImage marked(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, height - 1, Qt::blue);
        for (int y = 0; y < height; ++y)
            image.setPixelColor(width - 1, y, Qt::green);
        return image;
    }

    QColor at(int x, int y) { return window->Image().pixelColor(x, y); }

    std::unique_ptr<forms::PictureBox> window;
    forms::PictureBox *holder = nullptr;
};

const QString failureText = QStringLiteral(
    "Unable to load the background texture that was specified.\r\n\r\nFile not found...");

} // namespace

TEST_F(TileTextureTest, TilesTheFileRowsNineteenApartColumnsTwenty)
{
    // A picture is set beforehand so that the null check below shows that TileTexture removed it.
    window->setPicture(marked(3, 3));
    MainModule::TileTexture(*window, *holder, texture(QStringLiteral("t.bmp"), 20, 20));

    EXPECT_TRUE(window->Picture().isNull());
    // Each row's blue last line is covered by the next row's first line, except the last.
    EXPECT_EQ(at(0, 18), QColor(Qt::red));
    // Row 0 has its blue line at y = 19 and row 1 at 19 + 19 = 38. Both are starts of a following
    // row and so come out red.
    EXPECT_EQ(at(0, 19), QColor(Qt::red));
    EXPECT_EQ(at(0, 37), QColor(Qt::red));
    EXPECT_EQ(at(0, 38), QColor(Qt::red));
    EXPECT_EQ(at(0, 44), QColor(Qt::red));
    // Columns meet without overlap, so every column keeps its green last line.
    EXPECT_EQ(at(19, 5), QColor(Qt::green));
    EXPECT_EQ(at(20, 5), QColor(Qt::red));
    EXPECT_EQ(at(39, 5), QColor(Qt::green));
    // The texture's memory is let go.
    EXPECT_TRUE(holder->Picture().isNull());
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(TileTextureTest, TexturesOnePixelHighOrWideCoverTheWindowAndEnd)
{
    // The sizes with height 1 need the row step raised from 0 to 1, while 2 x 2 reaches a step of
    // 1 by itself.
    const struct
    {
        int width;
        int height;
    } cases[] = {{1, 1}, {1, 7}, {9, 1}, {2, 2}};
    for (const auto &c : cases) {
        // White does not occur in the texture, so a white pixel found below is a gap between
        // tiles.
        window->setBackColor(0xFFFFFF);
        const QString path = texture(QStringLiteral("thin.bmp"), c.width, c.height);
        MainModule::TileTexture(*window, *holder, path);
        const QImage image = window->Image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_NE(image.pixelColor(x, y), QColor(Qt::white))
                    << c.width << "x" << c.height << " at " << x << "," << y;
        }
    }
}

TEST_F(TileTextureTest, EmptyPathTilesWhatTheHolderHoldsAndEmptiesIt)
{
    QImage yellow(8, 8, QImage::Format_RGB32);
    yellow.fill(Qt::yellow);
    holder->setPicture(yellow);
    MainModule::TileTexture(*window, *holder, QString());

    EXPECT_EQ(at(0, 0), QColor(Qt::yellow));
    // This is the last pixel of the 50 x 45 window. With an 8 x 8 picture it belongs to the tile
    // at column 48, row 42.
    EXPECT_EQ(at(49, 44), QColor(Qt::yellow));
    EXPECT_TRUE(holder->Picture().isNull());
}

TEST_F(TileTextureTest, MissingFileIsReportedOnceAndLeavesTheBackgroundEmpty)
{
    window->setBackColor(0xFFFFFF);
    window->setPicture(marked(3, 3));
    const QImage before = marked(5, 5);
    // Unlike the window's picture, the holder's must survive a failed load, so it gets one of its
    // own size to compare with.
    holder->setPicture(before);
    // Two calls take the pointer's display count below zero, as a running slide show that hides
    // the pointer would.
    forms::ShowCursor(false);
    forms::ShowCursor(false);

    driver().answer(forms::vbOK);
    MainModule::TileTexture(*window, *holder, QStringLiteral("C:\\missing.bmp"));

    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().first();
    EXPECT_EQ(box.text, failureText);
    EXPECT_EQ(box.icon, forms::vbInformation);
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
    EXPECT_EQ(box.title, forms::appTitle());
    EXPECT_TRUE(window->Picture().isNull());
    EXPECT_EQ(at(0, 0), QColor(Qt::white));
    EXPECT_EQ(holder->Picture(), before);
    // The pointer was raised step by step until it shows whatever the show did to it.
    EXPECT_EQ(forms::ShowCursor(false), 5);
}

TEST_F(TileTextureTest, WhoStaysSilentWhenTheTextureFails)
{
    const struct
    {
        const char *program;
        bool slideShowMode;
        bool slideIgnoreError;
        bool ignoreOutsideShows;
        bool message;
    } cases[] = {
        {"main, show passing over failures", true, true, false, false},
        {"main, show stopping at failures", true, false, false, true},
        {"main, no show", false, true, false, true},
        {"player, no show", false, true, true, false},
        {"player, not passing over", true, false, true, true},
    };
    for (const auto &c : cases) {
        MainModule::TextureOptions options;
        options.slideShowMode = c.slideShowMode;
        options.slideIgnoreError = c.slideIgnoreError;
        options.ignoreOutsideShows = c.ignoreOutsideShows;
        // An answer is queued just for the rows that expect a box, so none is left over for a
        // later row.
        if (c.message)
            driver().answer(forms::vbOK);
        // The list of shown windows grows over all the rows, so each row counts from where it
        // stood before.
        const qsizetype before = driver().shown().size();
        MainModule::TileTexture(*window, *holder, QStringLiteral("C:\\missing.bmp"), options);
        EXPECT_EQ(driver().shown().size() - before, c.message ? 1 : 0) << c.program;
    }
}

TEST_F(TileTextureTest, WebAlbumMessageKeepsThePointerAndTakesItsOwnTitle)
{
    MainModule::TextureOptions options;
    options.showPointer = false;
    options.title = QStringLiteral("Pagemint");
    forms::ShowCursor(false);

    driver().answer(forms::vbOK);
    MainModule::TileTexture(*window, *holder, QStringLiteral("C:\\missing.bmp"), options);

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().first().title, QStringLiteral("Pagemint"));
    // The count went to -1 above and TileTexture left it there, so one step up gives 0.
    EXPECT_EQ(forms::ShowCursor(true), 0);
}

TEST_F(TileTextureTest, CorruptFileGivesTheInvalidPictureMessage)
{
    // The file has the two letters a bitmap starts with but no valid header after them, so it is
    // found and then fails to load.
    makeFile(QStringLiteral("c/bad.bmp"), "BM not really");
    driver().answer(forms::vbOK);
    MainModule::TileTexture(*window, *holder, QStringLiteral("C:\\bad.bmp"));
    ASSERT_EQ(driver().shown().size(), 1);
    // The reason is taken from LoadPicture for the same file, so the test fixes the text around it
    // and not the wording of the error.
    EXPECT_EQ(driver().shown().first().text,
              QStringLiteral("Unable to load the background texture that was specified.\r\n\r\n") +
                  rt::LoadPicture(QStringLiteral("C:\\bad.bmp")).description() +
                  QStringLiteral("..."));
}
