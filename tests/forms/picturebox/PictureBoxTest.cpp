/*
 * Draws on picture boxes and related canvases and compares single pixels, sizes, events and error
 * numbers with worked-out values. Most tests take a black, borderless box that measures in pixels
 * from the fixture, so coordinates are pixel positions unless a test changes the scale. Image()
 * gives the persistent image and Point() what the box shows now; the two differ once drawing is
 * not persistent. The win:: calls reach the same pixels through the device context that hDC()
 * gives. Pictures that hold their own coordinates in their colours let a check tell which source
 * pixel landed where.
 */
#include "KitFixture.h"

#include "Keys.h"
#include "PictureBox.h"
#include "Twips.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

using namespace forms;

namespace {

// The window is the parent of the boxes and outlives them: a box held by a test goes when the test
// body ends, before the fixture's members. It is shown only by the tests that need painting or
// events.
class PictureBoxTest : public KitTest
{
protected:
    // A box of the given inner size in pixels, without border, measuring in pixels.
    std::unique_ptr<PictureBox> makeBox(int width, int height, bool persistent = true)
    {
        // The box has both a parent and a unique_ptr. That works because a widget that is deleted
        // takes itself out of its parent, so the window does not delete it again.
        auto box = std::make_unique<PictureBox>(&m_window);
        box->setBorderStyle(vbBSNone);
        box->setScaleMode(vbPixels);
        box->setAutoRedraw(persistent);
        box->setBackColor(vbBlack);
        // Without a border the outer size is the inner size. Tests that turn the border on have to
        // allow for two pixels on each side.
        box->resize(width, height);
        return box;
    }

    QWidget m_window;
};

// A picture whose pixel (x, y) has red x and green y, so every pixel says where it came from.
QImage coordinatePicture(int width, int height)
{
    // Red and green hold eight bits each, so neither side may go over 256 pixels or the
    // coordinates would no longer be unique.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

// Turns Qt's pixel value, with red in the high part, into the form with red in the low byte, so
// that results compare directly with vbRed, RGB() and Point().
long at(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Delivers the event at once, without the queue. The first button is the one that changed and the
// second set is those held after the change, so a release passes Qt::NoButton there.
void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), widget.mapToGlobal(QPointF(pos)), button, buttons,
                      modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(PictureBoxTest, ColoursAreWindowsValuesWithRedInTheLowByte)
{
    EXPECT_EQ(qColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(qColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    // Blue 30 is 0x1E, green 20 is 0x14 and red 10 is 0x0A, which gives 0x1E140A from the high
    // byte down.
    EXPECT_EQ(rgbValue(QColor(10, 20, 30)), 0x1E140A);
    // 300 becomes 255, -5 becomes 0 and 128 stays, giving 0x8000FF.
    EXPECT_EQ(RGB(300, -5, 128), 0x8000FF) << "parts are held to 0 ... 255";
    // A system colour read through a signed 32-bit variable is the same colour.
    const qint32 workspace = qint32(0x8000000C);
    EXPECT_EQ(qColor(workspace), qColor(vbApplicationWorkspace));
    EXPECT_EQ(qColor(vbApplicationWorkspace), QApplication::palette().color(QPalette::Dark));
}

TEST_F(PictureBoxTest, PersistentDrawingSurvivesHidingShrinkingAndGrowing)
{
    auto box = makeBox(20, 10);
    box->PSet(5, 5, vbRed);
    // The line ends before x = 10, so the last green pixel is at 9, which is the one checked
    // below.
    box->Line(0, 0, 10, 0, vbGreen);
    box->hide();
    box->show();
    // Both drawings now reach beyond the 4 x 4 box. Image() shrinks to the box, but the part
    // outside has to be kept, since growing again brings it back.
    box->resize(4, 4);
    EXPECT_EQ(box->Image().size(), QSize(4, 4));
    EXPECT_EQ(box->Point(5, 5), -1) << "outside the box while it is small";
    box->resize(30, 12);
    const QImage image = box->Image();
    ASSERT_EQ(image.size(), QSize(30, 12));
    EXPECT_EQ(at(image, 5, 5), vbRed);
    EXPECT_EQ(at(image, 9, 0), vbGreen);
    EXPECT_EQ(at(image, 25, 11), vbBlack) << "the new part shows the back colour";
}

TEST_F(PictureBoxTest, PictureReplacesTheDrawingAndClsBringsThePictureBack)
{
    auto box = makeBox(8, 8);
    box->setCurrentX(3);
    box->PSet(1, 1, vbWhite);
    box->setPicture(coordinatePicture(4, 4));
    QImage image = box->Image();
    EXPECT_EQ(at(image, 1, 1), RGB(1, 1, 0)) << "the drawing went with the old picture";
    EXPECT_EQ(at(image, 6, 6), vbBlack) << "beside the picture: the back colour";
    // Drawn in the row below the 4 x 4 picture, so that Cls has to clear the back colour area as
    // well as restore the picture.
    box->Line(0, 7, 7, 7, vbBlue, Box::None);
    box->Cls();
    image = box->Image();
    EXPECT_EQ(at(image, 2, 3), RGB(2, 3, 0));
    EXPECT_EQ(at(image, 3, 7), vbBlack);
    // Cls also puts the current position back to the origin; the line had left it elsewhere.
    EXPECT_EQ(box->CurrentX(), 0);
    EXPECT_EQ(box->CurrentY(), 0);

    box->setPicture(QImage());
    EXPECT_EQ(at(box->Image(), 1, 1), vbBlack) << "no picture: the back colour only";
    box->PSet(2, 2, vbRed);
    box->setBackColor(vbWhite);
    EXPECT_EQ(at(box->Image(), 2, 2), vbWhite) << "a new back colour erases the drawing";
}

TEST_F(PictureBoxTest, DrawingWithoutPersistenceGoesToTheScreenOnly)
{
    auto box = makeBox(10, 10, false);
    int paints = 0;
    QObject::connect(box.get(), &PictureBox::Paint, [&] { ++paints; });
    m_window.show();
    QCoreApplication::processEvents();
    // Showing the window has already raised Paint, so the count starts again and the single
    // refresh below can be counted exactly.
    paints = 0;

    box->PSet(3, 3, vbRed);
    EXPECT_EQ(box->Point(3, 3), vbRed);
    // The device context of a box without persistence reads the screen drawing, the same pixels as
    // Point(), while Image() still has only the background.
    EXPECT_EQ(win::GetPixel(box->hDC(), 3, 3), win::COLORREF(vbRed));
    EXPECT_EQ(at(box->Image(), 3, 3), vbBlack) << "nothing reached the persistent image";

    box->Refresh();
    EXPECT_EQ(paints, 1) << "a refresh paints afresh and asks the program to draw";
    EXPECT_EQ(box->Point(3, 3), vbBlack);
}

TEST_F(PictureBoxTest, PersistentDrawingIsTheBackgroundWhenPersistenceIsSwitchedOff)
{
    auto box = makeBox(10, 10);
    box->PSet(1, 1, vbGreen);
    // What was drawn so far becomes the background. Later drawing goes on top of it, and Cls takes
    // only that later layer away.
    box->setAutoRedraw(false);
    box->PSet(2, 2, vbRed);
    EXPECT_EQ(box->Point(2, 2), vbRed);
    box->Cls();
    EXPECT_EQ(box->Point(2, 2), vbBlack) << "Cls removes what was drawn on the screen";
    EXPECT_EQ(box->Point(1, 1), vbGreen) << "but not the persistent drawing";
    box->setAutoRedraw(true);
    EXPECT_EQ(box->Point(1, 1), vbGreen);
}

TEST_F(PictureBoxTest, TheBoxShowsItsDrawingInsideItsBorder)
{
    auto box = makeBox(12, 12);
    box->setBorderStyle(vbFixedSingle);
    // The border takes two pixels on each side, so 16 outside leaves 12 inside.
    box->resize(16, 16);
    box->PSet(3, 4, vbRed);
    // A grab takes in the border, so the inner point (3, 4) is found at (5, 6).
    EXPECT_EQ(box->grab().toImage().pixel(5, 6), qRgb(255, 0, 0));

    auto screen = makeBox(6, 6, false);
    win::SetPixelV(screen->hDC(), 1, 1, win::COLORREF(vbGreen));
    EXPECT_EQ(screen->grab().toImage().pixel(1, 1), qRgb(0, 255, 0))
        << "a copy into a box without persistence shows at once";

    ImageControl image(&m_window);
    image.setStretch(true);
    image.resize(8, 8);
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    image.setPicture(blue);
    // The picture is 2 x 2, so the far corner is blue only if it was stretched over all 8 x 8
    // pixels.
    EXPECT_EQ(image.grab().toImage().pixel(7, 7), qRgb(0, 0, 255));
}

TEST_F(PictureBoxTest, ScaleModesMeasureTheInsideOfTheBox)
{
    auto box = std::make_unique<PictureBox>(&m_window);
    box->resize(165, 125); // a two-pixel border on each side leaves 161 x 121
    struct Case
    {
        int mode;
        double width;
        double height;
    };
    // A pixel is 15 twips at 96 pixels to the inch. 161 pixels are then 2415 twips, 120.75 points,
    // or 20.125 characters of 8 pixels; a character is 16 pixels high.
    const Case cases[] = {
        {vbTwips, 161 * 15, 121 * 15},         {vbPixels, 161, 121},
        {vbPoints, 161 * 0.75, 121 * 0.75},    {vbInches, 161 * 15 / 1440.0, 121 * 15 / 1440.0},
        {vbCharacters, 161 / 8.0, 121 / 16.0}, {vbCentimeters, 161 * 2.54 / 96, 121 * 2.54 / 96},
    };
    for (const Case &c : cases) {
        box->setScaleMode(c.mode);
        EXPECT_DOUBLE_EQ(box->ScaleWidth(), c.width) << c.mode;
        EXPECT_DOUBLE_EQ(box->ScaleHeight(), c.height) << c.mode;
        EXPECT_EQ(box->ScaleLeft(), 0);
    }
    box->setScaleMode(vbTwips);
    EXPECT_DOUBLE_EQ(box->ScaleX(1, vbInches, vbTwips), 1440);
    EXPECT_DOUBLE_EQ(box->ScaleY(30, vbPixels), 450);
    EXPECT_DOUBLE_EQ(box->ScaleX(2540, vbHimetric, vbPixels), 96);
}

TEST_F(PictureBoxTest, UserScaleMapsTheCornersGiven)
{
    auto box = makeBox(100, 50);
    // Two units across 100 pixels make 50 pixels a unit, so x = 0 falls on pixel 50. Downwards y
    // runs from 1 to -1 over 50 pixels, so y = 0 falls on pixel 25 and the scale height is
    // negative.
    box->Scale(-1, 1, 1, -1); // y grows upwards
    EXPECT_EQ(box->ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(box->ScaleWidth(), 2);
    EXPECT_DOUBLE_EQ(box->ScaleHeight(), -2);
    box->PSet(0, 0, vbRed);
    EXPECT_EQ(at(box->Image(), 50, 25), vbRed);
    box->setScaleWidth(200);
    EXPECT_DOUBLE_EQ(box->ScaleLeft(), -1) << "the other values stay";
    EXPECT_DOUBLE_EQ(box->ScaleHeight(), -2);
    // Without corners the user scale is dropped and the box measures in twips again, not in the
    // pixels it had before.
    box->Scale();
    EXPECT_EQ(box->ScaleMode(), vbTwips);
}

TEST_F(PictureBoxTest, LinesLeaveOutTheirLastPointAndBoxesDrawBothCorners)
{
    auto box = makeBox(12, 12);
    box->Line(1, 1, 6, 1, vbWhite);
    QImage image = box->Image();
    EXPECT_EQ(at(image, 1, 1), vbWhite);
    EXPECT_EQ(at(image, 5, 1), vbWhite);
    EXPECT_EQ(at(image, 6, 1), vbBlack);
    // The end point is not drawn, yet it becomes the current position, so a line that goes on from
    // there leaves no gap and draws no pixel twice.
    EXPECT_EQ(box->CurrentX(), 6);

    // The corners are given from lower right to upper left. The box must come out the same, with
    // both corners drawn.
    box->Line(8, 8, 3, 3, vbRed, Box::B);
    image = box->Image();
    for (const QPoint p : {QPoint(3, 3), QPoint(8, 3), QPoint(3, 8), QPoint(8, 8), QPoint(5, 8)})
        EXPECT_EQ(at(image, p.x(), p.y()), vbRed) << p.x() << "," << p.y();
    EXPECT_EQ(at(image, 5, 5), vbBlack) << "a box without fill style is hollow";

    box->Line(3, 3, 8, 8, vbGreen, Box::BF);
    EXPECT_EQ(at(box->Image(), 5, 5), vbGreen);
    EXPECT_EQ(at(box->Image(), 9, 9), vbBlack);

    // The filled box ended at (8, 8), so this line covers pixels 8 and 9 and leaves out 10.
    box->LineTo(10, 8, vbBlue);
    EXPECT_EQ(at(box->Image(), 9, 8), vbBlue) << "from the current position";
}

TEST_F(PictureBoxTest, InvertedBoxDrawnTwiceRestoresEveryPixel)
{
    // The selection rectangle of the main window is drawn and erased this way.
    struct Case
    {
        int style;
        int width;
    };
    // Broken lines matter here because the second drawing must hit exactly the same pixels as the
    // first. The wide pen checks that edges overlapping at the corners do not invert a pixel
    // twice.
    for (const Case c : {Case{vbSolid, 1}, Case{vbDot, 1}, Case{vbDashDot, 1}, Case{vbSolid, 3}}) {
        auto box = makeBox(40, 30);
        box->setPicture(coordinatePicture(40, 30));
        const QImage before = box->Image();
        box->setDrawStyle(c.style);
        box->setDrawWidth(c.width);
        box->setDrawMode(vbInvert);
        box->Line(30, 25, 2, 3, DefaultColor, Box::B);
        const QImage drawn = box->Image();
        EXPECT_NE(drawn, before);
        // Pixel (2, 3) is 0x000302 and must become 0xFFFCFD. If two edges both inverted the corner
        // it would look untouched, and the second drawing alone would not reveal that.
        EXPECT_EQ(at(drawn, 2, 3), at(before, 2, 3) ^ 0xFFFFFF)
            << "the corner is inverted once, not twice; style " << c.style;
        box->Line(30, 25, 2, 3, DefaultColor, Box::B);
        EXPECT_EQ(box->Image(), before) << "style " << c.style << " width " << c.width;
    }
}

TEST_F(PictureBoxTest, FarOffCoordinatesDrawOnlyWhatIsInside)
{
    auto box = makeBox(10, 10);
    // Such coordinates do not fit an int, so they have to be cut to the box before they are turned
    // into pixels. The part inside must still fill row 5 from edge to edge.
    box->Line(-1e12, 5, 1e12, 5, vbRed);
    box->Line(-1e9, -1e9, 1e9, 1e9, vbGreen, Box::B);
    box->PSet(1e300, -1e300, vbBlue);
    const QImage image = box->Image();
    EXPECT_EQ(at(image, 0, 5), vbRed);
    EXPECT_EQ(at(image, 9, 5), vbRed);
    EXPECT_EQ(at(image, 3, 3), vbBlack) << "the box's edges lie far outside";
    // Outside the box Point() answers -1, which no colour value can be.
    EXPECT_EQ(box->Point(1e300, 0), -1);
}

TEST_F(PictureBoxTest, ASizeBeyondMemoryDrawsNothingAndFailsNothing)
{
    auto box = makeBox(10, 10);
    // At four bytes a pixel this would take 160 GB. The drawing calls and the copy below must come
    // through without an image to work on.
    box->resize(200000, 200000);
    box->PSet(5, 5, vbRed);
    box->Line(0, 0, 100, 100, vbRed, Box::BF);
    // A copy with nothing to copy into still reports success, as it does when the rectangle lies
    // wholly outside.
    EXPECT_EQ(win::BitBlt(box->hDC(), 0, 0, 5, 5, box->hDC(), 1, 1, win::SRCCOPY), win::TRUE_);
    box->resize(10, 10);
    EXPECT_EQ(box->Image().size(), QSize(10, 10));
}

TEST_F(PictureBoxTest, DottedLinesSkipPixels)
{
    auto box = makeBox(20, 3);
    box->setDrawStyle(vbDot);
    // Dots and gaps are three pixels long: 0 to 2 are drawn, 3 to 5 are left, and 6 begins the
    // next dot.
    box->Line(0, 1, 20, 1, vbWhite);
    const QImage image = box->Image();
    EXPECT_EQ(at(image, 0, 1), vbWhite);
    EXPECT_EQ(at(image, 2, 1), vbWhite);
    EXPECT_EQ(at(image, 3, 1), vbBlack);
    EXPECT_EQ(at(image, 6, 1), vbWhite);
}

TEST_F(PictureBoxTest, PenModesCombineWithWhatIsDrawn)
{
    struct Case
    {
        int mode;
        long result; // pen 0x0000FF over 0x00FF0F
    };
    // Each mode combines the bits of the pen with those already there. Exclusive or of 0x0000FF
    // and 0x00FF0F gives 0x00FFF0, and leaves 0x00000F; vbInvert ignores the pen and turns
    // 0x00FF0F into 0xFF00F0.
    const Case cases[] = {
        {vbCopyPen, 0x0000FF},   {vbXorPen, 0x00FFF0},    {vbMergePen, 0x00FFFF},
        {vbMaskPen, 0x00000F},   {vbInvert, 0xFF00F0},    {vbNop, 0x00FF0F},
        {vbBlackness, 0x000000}, {vbWhiteness, 0xFFFFFF}, {vbNotCopyPen, 0xFFFF00},
    };
    for (const Case &c : cases) {
        auto box = makeBox(2, 2);
        // Written while the box is still in its default draw mode, so that the value arrives
        // unchanged as the ground for the second pen.
        box->PSet(0, 0, 0x00FF0F);
        box->setDrawMode(c.mode);
        box->PSet(0, 0, 0x0000FF);
        EXPECT_EQ(box->Point(0, 0), c.result) << "mode " << c.mode;
    }
}

TEST_F(PictureBoxTest, BoxesAreFilledByTheFillStyle)
{
    auto box = makeBox(20, 20);
    box->setFillStyle(vbFSSolid);
    box->setFillColor(vbYellow);
    // The outline takes the line colour and the inside the fill colour, although the box is drawn
    // with B and not BF.
    box->Line(2, 2, 12, 12, vbRed, Box::B);
    EXPECT_EQ(box->Point(7, 7), vbYellow);
    EXPECT_EQ(box->Point(2, 7), vbRed);

    box->Cls();
    box->setFillStyle(vbHorizontalLine);
    box->Line(0, 0, 19, 19, vbRed, Box::B);
    // The hatching lines take the fill colour, yellow as set before, and the rows between them
    // keep the back colour.
    EXPECT_EQ(box->Point(5, 8), vbYellow) << "every eighth row";
    EXPECT_EQ(box->Point(5, 9), vbBlack);
}

TEST_F(PictureBoxTest, PrintWritesLinesAndMovesTheCurrentPosition)
{
    auto box = makeBox(200, 100);
    box->setForeColor(vbWhite);
    const double lineHeight = box->TextHeight(QStringLiteral("Ag"));
    EXPECT_GT(lineHeight, 0);
    // A carriage return with a line feed is one line break, so the text measures two lines and not
    // three.
    EXPECT_DOUBLE_EQ(box->TextHeight(QStringLiteral("a\r\nb")), 2 * lineHeight);
    EXPECT_GT(box->TextWidth(QStringLiteral("Wide text")), box->TextWidth(QStringLiteral("W")));

    box->setCurrentX(0);
    box->setCurrentY(10);
    box->Print(QStringLiteral("   Unable to show"));
    EXPECT_EQ(box->CurrentX(), 0);
    EXPECT_DOUBLE_EQ(box->CurrentY(), 10 + lineHeight);
    // False keeps the position on the line, right behind the text. Without it Print goes to the
    // start of the next line, as the first call did.
    box->Print(QStringLiteral("ab"), false);
    EXPECT_DOUBLE_EQ(box->CurrentX(), box->TextWidth(QStringLiteral("ab")));

    const QImage image = box->Image();
    bool inked = false;
    // Only the rows of the first printed line are searched, and one pixel that is not black is
    // enough, because the exact shapes depend on the font.
    for (int y = 10; y < 10 + int(lineHeight); ++y)
        for (int x = 0; x < 200; ++x)
            inked = inked || at(image, x, y) != vbBlack;
    EXPECT_TRUE(inked);
    EXPECT_EQ(at(image, 1, 2), vbBlack) << "above the first line nothing is drawn";

    box->Cls();
    box->setFontTransparent(false);
    box->setBackColor(vbBlue);
    box->Print(QStringLiteral("x"));
    EXPECT_EQ(box->Point(0, 0), vbBlue);
}

TEST_F(PictureBoxTest, PaintPictureStretchesCutsAndMirrors)
{
    auto box = makeBox(8, 4);
    const QImage picture = coordinatePicture(4, 2);

    box->PaintPicture(picture, 0, 0, 8, 4);
    // Each source pixel covers two by two, so the source position is half the destination, rounded
    // down: (7, 3) takes (3, 1), and (2, 1) takes (1, 0).
    EXPECT_EQ(box->Point(7, 3), RGB(3, 1, 0)) << "stretched twice, nearest pixel";
    EXPECT_EQ(box->Point(2, 1), RGB(1, 0, 0));

    // A flip: the destination starts at the right edge with a negative width.
    box->Cls();
    // Starting at 4 with width -4 covers columns 0 to 3 in reverse: column 0 takes source column 3
    // and column 3 takes source column 0. Column 4 itself is not touched.
    box->PaintPicture(picture, 4, 0, -4, 2, 0, 0, 4, 2);
    EXPECT_EQ(box->Point(0, 0), RGB(3, 0, 0));
    EXPECT_EQ(box->Point(3, 1), RGB(0, 1, 0));
    EXPECT_EQ(box->Point(4, 0), vbBlack);

    box->Cls();
    // Cuts two pixels from (2, 1) of the source and puts them at (1, 1), so the destination and
    // source offsets cannot be mixed up unnoticed.
    box->PaintPicture(picture, 1, 1, 2, 1, 2, 1, 2, 1);
    EXPECT_EQ(box->Point(1, 1), RGB(2, 1, 0));
    EXPECT_EQ(box->Point(2, 1), RGB(3, 1, 0));

    EXPECT_FALSE(box->PaintPicture(QImage(), 0, 0));
}

TEST_F(PictureBoxTest, PaintPictureMeasuresTheSourceInTheBoxScale)
{
    auto box = makeBox(8, 8);
    box->setScaleMode(vbTwips);
    // At 15 twips a pixel this copies a 2 x 2 part from (2, 2) to (1, 1). Had the source been
    // taken in pixels, 30 would lie far outside the 4 x 4 picture.
    box->PaintPicture(coordinatePicture(4, 4), 15, 15, 30, 30, 30, 30, 30, 30);
    EXPECT_EQ(box->Point(15, 15), RGB(2, 2, 0));
    EXPECT_EQ(box->Point(30, 30), RGB(3, 3, 0));
}

TEST_F(PictureBoxTest, PaintPictureRasterOperations)
{
    auto box = makeBox(1, 1);
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(qRgb(0x0F, 0xF0, 0x00)); // RGB value 0x00F00F
    // The three operations build on each other. 0x00FF00 exclusive or 0x00F00F gives 0x000F0F;
    // inverting that without the source gives 0xFFF0F0; and with 0x00F00F leaves 0x00F000.
    box->PSet(0, 0, 0x00FF00);
    box->PaintPicture(picture, 0, 0, 1, 1, 0, 0, 1, 1, vbSrcInvert);
    EXPECT_EQ(box->Point(0, 0), 0x000F0F);
    box->PaintPicture(picture, 0, 0, 1, 1, 0, 0, 1, 1, vbDstInvert);
    EXPECT_EQ(box->Point(0, 0), 0xFFF0F0);
    box->PaintPicture(picture, 0, 0, 1, 1, 0, 0, 1, 1, vbSrcAnd);
    EXPECT_EQ(box->Point(0, 0), 0x00F000);
}

TEST_F(PictureBoxTest, TransparentPicturesLetTheBackColourThrough)
{
    auto box = makeBox(2, 1);
    box->setBackColor(vbBlue);
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // Fully transparent but with red still in its colour part, so a box that ignored the alpha
    // value would show red here and not blue.
    icon.setPixel(1, 0, qRgba(255, 0, 0, 0));
    box->setPicture(icon);
    EXPECT_EQ(box->Point(0, 0), vbRed);
    EXPECT_EQ(box->Point(1, 0), vbBlue);
}

TEST_F(PictureBoxTest, BitBltCopiesBetweenBoxesAndClipsAtTheEdges)
{
    auto source = makeBox(6, 6);
    source->setPicture(coordinatePicture(6, 6));
    auto dest = makeBox(6, 6, false);

    // Partly outside both pictures: only the part inside both is copied.
    EXPECT_EQ(win::BitBlt(dest->hDC(), 4, 4, 5, 5, source->hDC(), 4, 4, win::SRCCOPY), win::TRUE_);
    EXPECT_EQ(dest->Point(5, 5), RGB(5, 5, 0));
    EXPECT_EQ(dest->Point(3, 3), vbBlack);
    // Wholly outside: nothing changes, and it is no failure.
    EXPECT_EQ(win::BitBlt(dest->hDC(), 10, 10, 3, 3, source->hDC(), 0, 0, win::SRCCOPY),
              win::TRUE_);
    // A source rectangle off the picture leaves the destination as it is.
    EXPECT_EQ(win::BitBlt(dest->hDC(), 0, 0, 2, 2, source->hDC(), -2, -2, win::SRCCOPY),
              win::TRUE_);
    EXPECT_EQ(dest->Point(0, 0), vbBlack);

    // The destination draws without persistence: its persistent image never saw the copies.
    EXPECT_EQ(at(dest->Image(), 5, 5), vbBlack);
    // After a run of copies to the screen, setting the picture is what gets the final state into
    // the persistent image.
    dest->setPicture(source->Image());
    EXPECT_EQ(at(dest->Image(), 2, 3), RGB(2, 3, 0)) << "the lasting picture of a transition";
}

TEST_F(PictureBoxTest, CopyWithinOneBoxReadsThePixelsAsTheyWere)
{
    auto box = makeBox(4, 1);
    box->setPicture(coordinatePicture(4, 1));
    // Source and destination overlap by two pixels. Copying from left to right in place would
    // carry pixel 0 into all the others; the result must be 0, 1, 2 as before the copy.
    win::BitBlt(box->hDC(), 1, 0, 3, 1, box->hDC(), 0, 0, win::SRCCOPY);
    EXPECT_EQ(box->Point(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(box->Point(2, 0), RGB(1, 0, 0));
    EXPECT_EQ(box->Point(3, 0), RGB(2, 0, 0));
}

TEST_F(PictureBoxTest, StretchBltMirrorsAndPixelCallsReadAndWrite)
{
    auto box = makeBox(4, 4);
    const DeviceContext memory = DeviceContext::memory(coordinatePicture(4, 4));
    // Starting at row 4 with height -4 turns the picture upside down, so row 0 takes source row 3
    // and pixel (1, 0) becomes RGB(1, 3, 0).
    win::StretchBlt(box->hDC(), 0, 4, 4, -4, memory, 0, 0, 4, 4, win::SRCCOPY);
    EXPECT_EQ(win::GetPixel(box->hDC(), 1, 0), win::COLORREF(RGB(1, 3, 0)));
    EXPECT_EQ(win::GetPixel(box->hDC(), 1, 4), win::CLR_INVALID);

    // SetPixel returns the colour it wrote, while SetPixelV only tells whether it wrote, which is
    // false for a point outside.
    EXPECT_EQ(win::SetPixel(box->hDC(), 2, 2, RGB(9, 8, 7)), win::COLORREF(RGB(9, 8, 7)));
    EXPECT_EQ(box->Point(2, 2), RGB(9, 8, 7));
    EXPECT_EQ(win::SetPixelV(box->hDC(), -1, 0, 0), win::FALSE_);
}

TEST_F(PictureBoxTest, ContextOfAGoneBoxIsAnInvalidHandle)
{
    auto box = makeBox(4, 4);
    const DeviceContext dc = box->hDC();
    // The context is held longer than its box. It has to notice that the box is gone and turn
    // null, not go on pointing at it.
    box.reset();
    EXPECT_TRUE(dc.isNull());
    // Cleared first, so that the invalid handle error read below can only come from the copy.
    win::SetLastError(0);
    EXPECT_EQ(win::BitBlt(dc, 0, 0, 1, 1, DeviceContext::memory(coordinatePicture(1, 1)), 0, 0,
                          win::SRCCOPY),
              win::FALSE_);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);
    EXPECT_EQ(win::GetPixel(dc, 0, 0), win::CLR_INVALID);
    // Operations that read no source need none.
    auto other = makeBox(2, 2);
    EXPECT_EQ(win::BitBlt(other->hDC(), 0, 0, 2, 2, DeviceContext(), 0, 0, win::WHITENESS),
              win::TRUE_);
    EXPECT_EQ(other->Point(1, 1), vbWhite);
}

TEST_F(PictureBoxTest, WindowHandlesLeadToTheBoxAndTheDesktop)
{
    auto box = makeBox(3, 3);
    box->PSet(1, 1, vbRed);
    // The handle is a plain number that outlives the box. Looking it up has to give the box while
    // it exists and a null pointer afterwards.
    const win::HWND handle = box->hWnd();
    EXPECT_NE(handle, 0);
    EXPECT_EQ(Canvas::fromHandle(handle), box.get());
    EXPECT_EQ(win::GetPixel(win::GetDC(handle), 1, 1), win::COLORREF(vbRed));

    const DeviceContext desktop = win::GetDC(win::GetDesktopWindow());
    ASSERT_FALSE(desktop.isNull());
    EXPECT_FALSE(desktop.size().isEmpty());
    EXPECT_EQ(win::ReleaseDC(win::GetDesktopWindow(), desktop), 1);

    box.reset();
    EXPECT_EQ(Canvas::fromHandle(handle), nullptr);
    EXPECT_TRUE(win::GetDC(handle).isNull());
}

TEST_F(PictureBoxTest, AutoSizeTakesThePictureSizeWithTheBorder)
{
    PictureBox box(&m_window);
    int resizes = 0;
    int changes = 0;
    QObject::connect(&box, &PictureBox::Resize, [&] { ++resizes; });
    QObject::connect(&box, &PictureBox::Change, [&] { ++changes; });
    box.setAutoSize(true);
    box.setPicture(coordinatePicture(126, 68));
    // The picture's 126 x 68 plus two border pixels on each side. Width() counts the border, 130 *
    // 15 twips, and ScaleWidth() does not, 126 * 15.
    EXPECT_EQ(box.size(), QSize(130, 72));
    EXPECT_EQ(box.Width(), 130 * 15);
    EXPECT_EQ(box.ScaleWidth(), 126 * 15);
    EXPECT_EQ(changes, 1);
    EXPECT_GE(resizes, 1) << "raised although the box was never shown";

    // With AutoSize on, taking the border away fits the box to the picture again.
    box.setBorderStyle(vbBSNone);
    EXPECT_EQ(box.size(), QSize(126, 68));
    resizes = 0;
    // Width and height each change the size once, so each raises its own Resize: two in all, even
    // on a box that is not shown.
    box.setWidth(15);
    box.setHeight(15);
    EXPECT_EQ(box.size(), QSize(1, 1));
    EXPECT_EQ(resizes, 2);
}

// A photo fills the main window's box many megabytes at a time: the box shows it from the
// picture's own pixels, and the first drawing makes the box its own copy.
TEST_F(PictureBoxTest, APictureIsShownFromItsOwnPixelsAndDrawingLeavesItWhole)
{
    auto box = makeBox(40, 30);
    const QImage picture = coordinatePicture(40, 30);
    box->setPicture(picture);
    // Equal addresses show that the box shares the pixels of the picture. The const access is
    // needed, since a writable one could make a copy of its own.
    EXPECT_EQ(box->Image().constBits(), picture.constBits());

    box->PSet(1, 1, vbWhite);
    {
        // The inner block ends the painter before the image is read. This is a second way to draw,
        // and it must leave the caller's picture alone just as PSet does.
        CanvasPainter painter(*box);
        painter.fillRect(10, 10, 2, 2, Qt::blue);
    }
    EXPECT_EQ(at(box->Image(), 1, 1), vbWhite);
    EXPECT_EQ(at(box->Image(), 10, 10), vbBlue);
    EXPECT_EQ(at(picture, 1, 1), RGB(1, 1, 0)) << "the caller's picture is untouched";
    EXPECT_EQ(at(picture, 10, 10), RGB(10, 10, 0));
    EXPECT_EQ(at(box->Picture(), 1, 1), RGB(1, 1, 0));
    box->Cls();
    EXPECT_EQ(at(box->Image(), 1, 1), RGB(1, 1, 0)) << "Cls brings the picture back";

    // The box keeps the whole 60 x 50 picture though only 40 x 30 of it show, which is why growing
    // can bring up the rest without setting it again.
    box->setPicture(coordinatePicture(60, 50));
    const QImage larger = box->Image();
    ASSERT_EQ(larger.size(), QSize(40, 30)) << "a larger picture shows as far as the box goes";
    EXPECT_EQ(at(larger, 39, 29), RGB(39, 29, 0));
    box->resize(60, 50);
    EXPECT_EQ(at(box->Image(), 59, 49), RGB(59, 49, 0)) << "growing shows the rest of it";
}

// A box that nothing drew on paints its back colour and picture straight from them; drawing,
// reading and device contexts then find both as ever, with or without persistent drawing.
TEST_F(PictureBoxTest, ABoxNotDrawnOnShowsItsBackColourAndPicture)
{
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "persistent" : "screen only");
        auto box = makeBox(30, 20, persistent);
        box->setBackColor(vbRed);
        box->setPicture(coordinatePicture(10, 8));
        // The grab comes before any drawing or reading of pixels, so it goes through the painting
        // that works straight from colour and picture.
        QImage shown = box->grab().toImage();
        EXPECT_EQ(shown.pixel(4, 5), qRgb(4, 5, 0));
        EXPECT_EQ(shown.pixel(25, 15), qRgb(255, 0, 0));
        // Changing colour and size while nothing is drawn must still reach the later device
        // context, the point read and the pixel drawn, all of which need real pixels.
        box->setBackColor(vbBlue);
        box->resize(40, 30);
        shown = box->grab().toImage();
        EXPECT_EQ(shown.pixel(35, 25), qRgb(0, 0, 255)) << "grown: the new back colour";
        EXPECT_EQ(win::GetPixel(box->hDC(), 9, 7), win::COLORREF(RGB(9, 7, 0)));
        EXPECT_EQ(box->Point(35, 25), vbBlue);
        box->PSet(20, 20, vbGreen);
        EXPECT_EQ(box->grab().toImage().pixel(20, 20), qRgb(0, 255, 0));
        EXPECT_EQ(box->grab().toImage().pixel(3, 2), qRgb(3, 2, 0));
    }
}

// The main window's box keeps a photo in three bytes a pixel while it only shows it; whoever
// asks for the picture, its image or its pixels gets the picture as it was handed over, and
// drawing acts on the whole of it.
TEST_F(PictureBoxTest, ACompactBoxGivesBackThePictureItWasHandedExactly)
{
    auto box = makeBox(50, 40, false);
    box->setCompactPicture(true);
    box->setAutoSize(true);
    const QImage original = coordinatePicture(60, 45);
    QImage handed = original.copy();
    // The copy is moved in, so the box alone holds its pixels and may store them in another form.
    // A picture the caller also holds is the other case, checked at the end.
    box->setPicture(std::move(handed));
    EXPECT_EQ(box->size(), QSize(60, 45));
    // A grab may come in another pixel format, so it is converted before the two images are
    // compared as wholes.
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, original);
    EXPECT_EQ(box->Picture(), original);
    EXPECT_EQ(box->Picture().format(), QImage::Format_RGB32);
    EXPECT_EQ(box->Image(), original);
    EXPECT_EQ(win::GetPixel(box->hDC(), 59, 44), win::COLORREF(RGB(59, 44, 0)));

    // Handed over again, and drawn on through the persistent image as an edit does.
    handed = original.copy();
    box->setPicture(std::move(handed));
    box->setAutoRedraw(true);
    // The last pixel of the picture lies outside the 50 x 40 the box began with, so this also
    // shows that the persistent image has the picture's full size.
    box->PSet(59, 44, vbWhite);
    const QImage drawn = box->Image();
    ASSERT_EQ(drawn.size(), original.size());
    EXPECT_EQ(at(drawn, 59, 44), vbWhite);
    EXPECT_EQ(at(drawn, 30, 20), RGB(30, 20, 0));
    EXPECT_EQ(box->Picture(), original) << "the picture itself is untouched";

    // A picture the caller keeps as well is shared, never copied.
    box->setPicture(original);
    EXPECT_EQ(box->Picture().constBits(), original.constBits());
    box->setPicture(original.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(box->Picture(), original) << "three bytes a pixel come back as four";
}

// Browsing a folder turns the box from landscape to upright pictures and back: each time the
// whole of the new picture shows, of whatever kind, and the program hears of the new size
// after the box was cleared to the picture, so what it draws then stays.
TEST_F(PictureBoxTest, AnAutoSizedBoxShowsEachPictureWholeWhateverItsShape)
{
    PictureBox box(&m_window);
    box.setBorderStyle(vbBSNone);
    box.setScaleMode(vbPixels);
    box.setAutoRedraw(true);
    box.setAutoSize(true);
    m_window.show();
    int changes = 0;
    // Draws from within the Resize handler. If the box were cleared to the new picture after
    // raising the event, this white pixel would be lost.
    QObject::connect(&box, &PictureBox::Resize, [&] { box.PSet(0, 0, vbWhite); });
    QObject::connect(&box, &PictureBox::Change, [&] { ++changes; });

    // Each picture differs in size from the one before it, so each one resizes the box. They
    // alternate between wide and tall, so one side grows while the other shrinks.
    const QImage pictures[] = {
        coordinatePicture(60, 40),
        coordinatePicture(40, 60),
        coordinatePicture(30, 70).convertToFormat(QImage::Format_RGB888),
        coordinatePicture(70, 30).convertToFormat(QImage::Format_ARGB32),
        coordinatePicture(60, 40),
    };
    for (const QImage &picture : pictures) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()).toStdString());
        box.setPicture(picture);
        const QImage image = box.Image();
        ASSERT_EQ(image.size(), picture.size());
        EXPECT_EQ(at(image, 0, 0), vbWhite) << "drawn while the size was reported";
        // The three corners other than (0, 0), where the handler drew. An area left over from the
        // shape before would show at one of them.
        for (const QPoint corner : {QPoint(picture.width() - 1, 0), QPoint(0, picture.height() - 1),
                                    QPoint(picture.width() - 1, picture.height() - 1)})
            EXPECT_EQ(at(image, corner.x(), corner.y()), at(picture, corner.x(), corner.y()));
    }
    EXPECT_EQ(changes, 5);
}

TEST_F(PictureBoxTest, ControlsOnABoxMeasureInItsScale)
{
    auto holder = std::make_unique<PictureBox>(&m_window);
    holder->resize(165, 125);
    holder->setScaleMode(vbPixels);
    // The holder owns the image control, and with it as parent the control measures in the
    // holder's scale, pixels here.
    auto *preview = new ImageControl(holder.get());
    preview->setPicture(coordinatePicture(40, 30));
    EXPECT_EQ(preview->Width(), 40);
    preview->setStretch(true);
    // The position counts from inside the border, so (10, 20) becomes (12, 22) in the widget's own
    // geometry while Left() still answers 10.
    preview->Move(10, 20, 160, 120);
    EXPECT_EQ(preview->geometry(), QRect(12, 22, 160, 120)) << "inside the two-pixel border";
    EXPECT_EQ(preview->Left(), 10);
    EXPECT_EQ(preview->Height(), 120);

    ImageControl onWindow(&m_window);
    onWindow.setPicture(coordinatePicture(32, 32));
    EXPECT_EQ(onWindow.Width(), 32 * 15) << "twips on a window";
    onWindow.setStretch(true);
    onWindow.setPicture(coordinatePicture(8, 8));
    EXPECT_EQ(onWindow.size(), QSize(32, 32)) << "a stretched image keeps its size";
}

TEST_F(PictureBoxTest, MouseEventsComeInTheBoxScaleInWindowsOrder)
{
    // The border set next lies inside these 50 pixels, because nothing resizes the box afterwards.
    auto box = makeBox(50, 50);
    box->setBorderStyle(vbFixedSingle);
    box->setScaleMode(vbTwips);
    QStringList events;
    QObject::connect(
        box.get(), &PictureBox::MouseDown, [&](int button, int shift, double x, double y) {
            events << QStringLiteral("down %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
        });
    QObject::connect(box.get(), &PictureBox::MouseUp, [&](int button, int, double, double) {
        events << QStringLiteral("up %1").arg(button);
    });
    QObject::connect(box.get(), &PictureBox::MouseMove, [&](int buttons, int, double x, double) {
        events << QStringLiteral("move %1 %2").arg(buttons).arg(x);
    });
    QObject::connect(box.get(), &PictureBox::Click, [&] { events << QStringLiteral("click"); });
    QObject::connect(box.get(), &PictureBox::DblClick, [&] { events << QStringLiteral("dbl"); });

    const QPoint p(12, 7); // (10, 5) inside the border
    sendMouse(*box, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // One pixel further right is 11 inside the border, so 11 * 15 = 165 twips. The move reports
    // the buttons held, not one that changed.
    sendMouse(*box, QEvent::MouseMove, p + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(*box, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    // The second press of a double click arrives as DblClick in place of MouseDown, and the
    // release after it raises MouseUp without another Click.
    sendMouse(*box, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    sendMouse(*box, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, QStringList({QStringLiteral("down 1 1 150 75"), QStringLiteral("move 1 165"),
                                   QStringLiteral("up 1"), QStringLiteral("click"),
                                   QStringLiteral("dbl"), QStringLiteral("up 1")}));
}

TEST_F(PictureBoxTest, KeysArriveAsVirtualKeyCodes)
{
    auto box = makeBox(5, 5);
    QList<int> keys;
    QList<int> typed;
    QObject::connect(box.get(), &PictureBox::KeyDown,
                     [&](int key, int shift) { keys << key << shift; });
    QObject::connect(box.get(), &PictureBox::KeyPress, [&](int ascii) { typed << ascii; });
    // An arrow key carries no text, so it raises KeyDown but no KeyPress.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    QCoreApplication::sendEvent(box.get(), &right);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    QCoreApplication::sendEvent(box.get(), &letter);
    // Codes and shift states stand in pairs. The letter has the code of the capital 'P' whatever
    // was typed, while KeyPress hands over the character itself, 'p'.
    EXPECT_EQ(keys, QList<int>({VK_RIGHT, vbAltMask, 'P', 0}));
    EXPECT_EQ(typed, QList<int>({'p'}));
}

TEST_F(PictureBoxTest, EscapeStillReachesTheDialogsCancel)
{
    QDialog dialog;
    PictureBox box(&dialog);
    int keys = 0;
    QObject::connect(&box, &PictureBox::KeyDown, [&](int, int) { ++keys; });
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The box raises KeyDown but must not accept the key. Qt then passes it on to the parent,
    // where the dialog takes Escape as cancel and hides itself.
    QCoreApplication::sendEvent(&box, &escape);
    EXPECT_EQ(keys, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(PictureBoxTest, AWindowCanvasKeepsATiledTexture)
{
    QDialog window;
    // A canvas on an ordinary window, with no picture box involved. It is declared after the
    // window and so goes before it.
    struct Backdrop : Canvas
    {
        explicit Backdrop(QWidget &w) : Canvas(w) {}
    } canvas(window);
    window.resize(50, 30);
    canvas.setAutoRedraw(true);
    const QImage tile = coordinatePicture(20, 20);
    // The scale is twips. Columns step by 300, the 20 pixels of a tile, and rows by 285, only 19
    // pixels, so a window 30 pixels high takes rows of tiles at 0 and 19.
    for (double y = 0; y <= canvas.ScaleHeight(); y += 20 * 15 - 15)
        for (double x = 0; x <= canvas.ScaleWidth(); x += 20 * 15)
            canvas.PaintPicture(tile, x, y);
    const QImage image = canvas.Image();
    ASSERT_EQ(image.size(), QSize(50, 30));
    // The third tile begins at column 40, so column 45 shows its column 5. In row 19 the second
    // row of tiles has covered the last line of the first, hence green 0 and not 19.
    EXPECT_EQ(at(image, 45, 0), RGB(5, 0, 0));
    EXPECT_EQ(at(image, 3, 19), RGB(3, 0, 0)) << "rows overlap by one pixel";
    window.show();
    window.hide();
    EXPECT_EQ(canvas.Image(), image);
}

TEST_F(PictureBoxTest, CanvasPainterDrawsIntoThePersistentImage)
{
    auto box = makeBox(10, 10);
    {
        // The block ends the painter before Point() reads the pixel, so the drawing is complete by
        // then.
        CanvasPainter painter(*box);
        painter.fillRect(QRect(2, 2, 3, 3), Qt::red);
    }
    EXPECT_EQ(box->Point(3, 3), vbRed);
}

TEST_F(PictureBoxTest, SavePictureWritesAWindowsBitmap)
{
    auto box = makeBox(5, 3);
    box->setPicture(coordinatePicture(5, 3));
    // A pixel on top of the picture shows that the file holds the whole image with its drawing,
    // not just the picture that was set.
    box->PSet(4, 2, vbWhite);
    const QString path = QStringLiteral("C:\\Untitled.BMP");
    ASSERT_FALSE(rt::SavePicture(box->Image(), path).failed());
    const QString host = hostC() + QStringLiteral("/Untitled.BMP");
    EXPECT_TRUE(readFile(host).startsWith("BM"));
    // Reading the file back with Qt's own reader checks the size and that rows and colours are in
    // the right order: (2, 1) must be RGB(2, 1, 0).
    QImageReader reader(host);
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(5, 3));
    EXPECT_EQ(at(back, 2, 1), RGB(2, 1, 0));
    EXPECT_EQ(at(back, 4, 2), vbWhite);
}

TEST_F(PictureBoxTest, SavePictureFailuresLeaveTheOldFile)
{
    const QString host = makeFile(QStringLiteral("c/old.bmp"), "old");
    // Only reading is allowed, so saving over the file must be refused, and its old content must
    // be intact afterwards.
    QFile::setPermissions(host, QFile::ReadOwner);
    const QImage picture = coordinatePicture(2, 2);
    EXPECT_EQ(rt::SavePicture(picture, QStringLiteral("C:\\old.bmp")).number,
              rt::errPathFileAccess);
    EXPECT_EQ(readFile(host), "old");
    EXPECT_EQ(rt::SavePicture(QImage(), QStringLiteral("C:\\new.bmp")).number,
              rt::errInvalidPicture);
    EXPECT_EQ(rt::SavePicture(picture, QStringLiteral("C:\\no such folder\\a.bmp")).number,
              rt::errPathNotFound);
    // A drive that is not there is reported as a missing path when saving, while the file list's
    // setPath() calls it an unavailable device.
    EXPECT_EQ(rt::SavePicture(picture, QStringLiteral("Q:\\a.bmp")).number, rt::errPathNotFound);
}

} // namespace
