#include "ModuleEdit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <cmath>

using namespace ModuleEdit;

namespace {

// A picture whose pixel at (x, y) is a colour of its own: red x, green y.
QImage numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

// The picture as rows of "x,y" names of the source pixels (red, green), "-" for blue ones.
QStringList rows(const QImage &image)
{
    QStringList lines;
    for (int y = 0; y < image.height(); ++y) {
        QStringList cells;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            cells << (qBlue(p) ? QStringLiteral("-")
                               : QStringLiteral("%1,%2").arg(qRed(p)).arg(qGreen(p)));
        }
        lines << cells.join(u' ');
    }
    return lines;
}

QImage blueCanvas(QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 0, 255));
    return canvas;
}

} // namespace

TEST(ModuleEditTest, QuarterAndHalfTurnsMoveEveryPixelExactly)
{
    const QImage picture = numbered(3, 2);
    const struct
    {
        Turn turn;
        QStringList expected;
    } cases[] = {
        {Turn::Clockwise90, {"0,1 0,0", "1,1 1,0", "2,1 2,0"}},
        {Turn::CounterClockwise90, {"2,0 2,1", "1,0 1,1", "0,0 0,1"}},
        {Turn::Half, {"2,1 1,1 0,1", "2,0 1,0 0,0"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows(turnImage(picture, c.turn)), c.expected) << int(c.turn);
}

TEST(ModuleEditTest, EvenSizedPicturesTurnWithoutLosingARowOrColumn)
{
    // Turning about a whole centre pixel would shift an even-sized picture by one pixel, with a
    // row lost and a column of background: every turn here is exact, also through the general
    // rotation on a canvas of the turned size.
    const QImage picture = numbered(4, 2);
    for (const double degrees : {90.0, -90.0, 180.0}) {
        QImage canvas = blueCanvas(degrees == 180.0 ? QSize(4, 2) : QSize(2, 4));
        rotateOnto(picture, canvas, degrees * M_PI / 180.0);
        const Turn turn = degrees == 180.0 ? Turn::Half
                          : degrees > 0    ? Turn::CounterClockwise90
                                           : Turn::Clockwise90;
        EXPECT_EQ(rows(canvas), rows(turnImage(picture, turn))) << degrees;
    }
}

TEST(ModuleEditTest, FlipsMirrorAndTwoFlipsGiveThePictureBack)
{
    const QImage picture = numbered(3, 2);
    EXPECT_EQ(rows(flipImage(picture, true)), (QStringList{"2,0 1,0 0,0", "2,1 1,1 0,1"}));
    EXPECT_EQ(rows(flipImage(picture, false)), (QStringList{"0,1 1,1 2,1", "0,0 1,0 2,0"}));
    EXPECT_EQ(flipImage(flipImage(picture, true), true), picture);
    // One pixel wide: a horizontal flip changes nothing.
    EXPECT_EQ(flipImage(numbered(1, 3), true), numbered(1, 3));
}

TEST(ModuleEditTest, ArbitraryTurnFillsTheBoundingCanvasAndLeavesCornersBackground)
{
    const QImage picture = numbered(100, 50);
    const QSize size = rotateCanvasSize(picture.size(), 45, false);
    EXPECT_EQ(size, QSize(108, 108));
    QImage clockwise = blueCanvas(size);
    QImage counter = blueCanvas(size);
    rotateOnto(picture, clockwise, -30 * M_PI / 180);
    rotateOnto(picture, counter, 30 * M_PI / 180);
    // The corners show the background; the centre shows the picture's centre.
    for (const QPoint corner : {QPoint(0, 0), QPoint(107, 0), QPoint(0, 107), QPoint(107, 107)})
        EXPECT_EQ(qBlue(clockwise.pixel(corner)), 255);
    EXPECT_EQ(qBlue(clockwise.pixel(53, 53)), 0);
    // Opposite turns are mirror images of each other across the vertical axis... of a picture
    // that is itself mirrored: checked through the picture's left end, which goes down on a
    // clockwise turn and up on a counter-clockwise one.
    const auto rowOf = [](const QImage &canvas, int red) {
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (qBlue(canvas.pixel(x, y)) == 0 && qRed(canvas.pixel(x, y)) == red &&
                    qGreen(canvas.pixel(x, y)) == 25)
                    return y;
        return -1;
    };
    EXPECT_LT(rowOf(clockwise, 0), 53);
    EXPECT_GT(rowOf(counter, 0), 53);
}

TEST(ModuleEditTest, RotateCanvasSizes)
{
    const struct
    {
        int degrees;
        bool preserve;
        QSize expected;
    } cases[] = {
        {180, false, {640, 480}}, {180, true, {640, 480}}, {90, false, {480, 640}},
        {90, true, {640, 480}},   {45, true, {640, 480}},  {135, true, {640, 480}},
        {30, false, {796, 738}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rotateCanvasSize({640, 480}, c.degrees, c.preserve), c.expected) << c.degrees;
}

TEST(ModuleEditTest, ResizeLimitsHoldForEachSideBeforeAnyPictureIsMade)
{
    const struct
    {
        QSize size;
        SizeCheck expected;
    } cases[] = {
        {{10, 10}, SizeCheck::TooSmall},
        {{10, 50}, SizeCheck::Fits},
        {{16, 16}, SizeCheck::Fits},
        {{10000, 10000}, SizeCheck::Fits},
        {{12000, 12000}, SizeCheck::TooLarge},
        // One side far beyond the limit is refused too: growing one side again and again would
        // otherwise end in a picture no memory holds.
        {{12000, 150}, SizeCheck::TooLarge},
        {{100, 60000}, SizeCheck::TooLarge},
        {{0, 500}, SizeCheck::TooSmall},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkResize(c.size), c.expected) << c.size.width() << 'x' << c.size.height();
    EXPECT_TRUE(resizeImage(numbered(4, 4), {100, 60000}).isNull());
}

TEST(ModuleEditTest, PercentSidesRoundInTwipsHalvesToEven)
{
    EXPECT_EQ(percentSide(101, 0.5, 15), 151);  // 2272.5 twips -> 2272
    EXPECT_EQ(percentSide(101, 0.25, 15), 126); // 1893.75 -> 1894
    EXPECT_EQ(percentSide(32, -0.5, 15), 16);
    EXPECT_EQ(percentSide(640, -0.25, 15), 480);
    EXPECT_EQ(percentSide(percentSide(100, 0.5, 15), -0.5, 15), 75);
}

TEST(ModuleEditTest, ResizeStretchesTheWholePicture)
{
    const QImage smaller = resizeImage(numbered(32, 32), {16, 16});
    EXPECT_EQ(smaller.size(), QSize(16, 16));
    EXPECT_GE(qRed(smaller.pixel(15, 15)), 30);
    const QImage larger = resizeImage(numbered(16, 16), {32, 32});
    EXPECT_EQ(larger.pixel(31, 31), numbered(16, 16).pixel(15, 15));
    EXPECT_EQ(larger.pixel(0, 0), numbered(16, 16).pixel(0, 0));
}

TEST(ModuleEditTest, SelectionPieceIsTheSameWhicheverWayTheRectangleWasDragged)
{
    const QPoint a(10, 20);
    const QPoint b(110, 100);
    const QRect expected(11, 21, 98, 78);
    EXPECT_EQ(selectionPiece(a, b), expected);
    EXPECT_EQ(selectionPiece(b, a), expected);
    EXPECT_EQ(selectionPiece({10, 100}, {110, 20}), expected);
    EXPECT_EQ(selectionPiece({110, 20}, {10, 100}), expected);
    EXPECT_EQ(selectionInside(a, b), QRect(11, 21, 99, 79));
    // Corners too close for any inside.
    EXPECT_TRUE(selectionPiece({5, 5}, {7, 40}).isEmpty());
    EXPECT_TRUE(selectionPiece({5, 5}, {5, 5}).isEmpty());
    EXPECT_TRUE(selectionInside({5, 5}, {6, 40}).isEmpty());
}

TEST(ModuleEditTest, CutPieceCopiesPixelForPixel)
{
    const QImage piece = cutPiece(numbered(6, 5), selectionPiece({0, 0}, {5, 4}));
    EXPECT_EQ(rows(piece), (QStringList{"1,1 2,1 3,1", "1,2 2,2 3,2"}));
    EXPECT_TRUE(cutPiece(numbered(6, 5), QRect()).isNull());
}

TEST(ModuleEditTest, PasteIntoTheSelectionStretchedOrUnstretched)
{
    QImage picture = blueCanvas({6, 6});
    const QImage pasted = numbered(2, 2);
    const QRect inside(1, 1, 4, 2);
    const QImage stretched = pasteInto(picture, pasted, inside, PasteFit::Stretch);
    EXPECT_EQ(rows(stretched).at(1), QStringLiteral("- 0,0 0,0 1,0 1,0 -"));
    EXPECT_EQ(rows(stretched).at(3), QStringLiteral("- - - - - -"));
    // Unstretched: the picture at its own size; the rest of the inside keeps the image.
    const QImage plain = pasteInto(picture, pasted, inside, PasteFit::Unstretched);
    EXPECT_EQ(rows(plain).at(1), QStringLiteral("- 0,0 1,0 - - -"));
    EXPECT_EQ(rows(plain).at(2), QStringLiteral("- 0,1 1,1 - - -"));
    // A larger picture is cut to the inside, never scaled down.
    const QImage large = pasteInto(picture, numbered(10, 10), inside, PasteFit::Unstretched);
    EXPECT_EQ(rows(large).at(2), QStringLiteral("- 0,1 1,1 2,1 3,1 -"));
    EXPECT_EQ(rows(large).at(3), QStringLiteral("- - - - - -"));
}

TEST(ModuleEditTest, PasteWithoutSelectionCentresOrReplaces)
{
    const QImage picture = blueCanvas({10, 10});
    // 5 narrower and 7 lower: 2 from the left (2.5 to 2), 4 from the top (3.5 to 4).
    const QImage centred = pasteCentred(picture, numbered(5, 3));
    EXPECT_EQ(centred.size(), QSize(10, 10));
    EXPECT_EQ(rows(centred).at(4), QStringLiteral("- - 0,0 1,0 2,0 3,0 4,0 - - -"));
    EXPECT_EQ(rows(centred).at(3), QStringLiteral("- - - - - - - - - -"));
    // As wide but lower, or one pixel narrower and lower.
    EXPECT_EQ(pasteCentred(picture, numbered(10, 2)), numbered(10, 2));
    EXPECT_EQ(pasteCentred(picture, numbered(9, 9)).size(), QSize(10, 10));
}

TEST(ModuleEditTest, PrintFitting)
{
    bool tooSmall = false;
    const QSize page(9000, 12000);
    EXPECT_EQ(fitPrintEnlarge({31 * 15, 100 * 15}, page, 15, &tooSmall), QSize(465, 1500));
    EXPECT_TRUE(tooSmall);
    EXPECT_EQ(fitPrintEnlarge({32 * 15, 32 * 15}, page, 15, &tooSmall), QSize(9000, 9000));
    EXPECT_FALSE(tooSmall);
    EXPECT_EQ(fitPrintEnlarge({600, 1200}, page, 15, &tooSmall), QSize(6000, 12000));
    // As large as the page: not enlarged.
    EXPECT_EQ(fitPrintEnlarge(page, page, 15, &tooSmall), page);
    EXPECT_EQ(fitPrintShrink({18000, 6000}, page), QSize(9000, 3000));
    EXPECT_EQ(fitPrintShrink({9000, 24000}, page), QSize(4500, 12000));
    EXPECT_EQ(fitPrintShrink({30000, 60000}, page), QSize(6000, 12000));
}

TEST(ModuleEditTest, WallpaperSizes)
{
    const QSize screen(1024, 768);
    const struct
    {
        QSize picture;
        bool stretch;
        bool aspect;
        QSize expected;
    } cases[] = {
        {{400, 300}, false, false, {400, 300}}, {{400, 300}, true, false, {1024, 768}},
        {{400, 300}, true, true, {1024, 768}},  {{300, 400}, true, true, {576, 768}},
        {{500, 500}, true, true, {768, 768}},   {{500, 450}, true, true, {1024, 921}},
        {{2048, 768}, true, true, {1024, 384}}, {{1024, 500}, true, true, {1024, 500}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wallpaperSize(c.picture, screen, c.stretch, c.aspect), c.expected)
            << c.picture.width() << 'x' << c.picture.height();
}
