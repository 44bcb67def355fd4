/*
 * Checks the conversion between twips and pixels, 15 to 1, and the helpers that place widgets and
 * measure windows and the screen with it. A window's size in twips includes its frame and caption,
 * while a control's does not.
 */
#include "KitFixture.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>

using namespace forms;

namespace {

class TwipsTest : public KitTest
{
};

TEST_F(TwipsTest, PixelsFromTwipsRoundsToTheNearestPixel)
{
    // Halves round away from zero: 22.5 / 15 is 1.5 and gives 2, and -22.5 gives -2. Too large a
    // value stops at the int maximum, and NaN becomes 0.
    const std::pair<double, int> cases[] = {
        {0, 0},
        {15, 1},
        {22, 1},
        {22.5, 2},
        {7, 0},
        {8, 1},
        {-22.5, -2},
        {9510, 634},
        {1e30, std::numeric_limits<int>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &[twips, pixels] : cases)
        EXPECT_EQ(pixelsFromTwips(twips), pixels) << twips;
    EXPECT_EQ(twipsFromPixels(634), 9510);
}

TEST_F(TwipsTest, ControlIsPlacedAtItsTwipsRectangle)
{
    QWidget window;
    QWidget control(&window);
    moveInTwips(control, 6240, 5520, 1455, 495);
    EXPECT_EQ(control.geometry(), QRect(416, 368, 97, 33));
    EXPECT_EQ(twipsGeometry(control), QRect(6240, 5520, 1455, 495));

    // -300 twips would be -20 pixels; the width stops at 0.
    moveInTwips(control, 0, 0, -300, 200);
    EXPECT_EQ(control.width(), 0);
}

TEST_F(TwipsTest, WindowSizeInTwipsIsTheOuterSize)
{
    QWidget window;
    resizeInTwips(window, 9510, 7110);
    const WindowFrame frame = windowFrame();
    // 9510 / 15 is 634 pixels outside; the frame, itself in twips, is taken off.
    EXPECT_EQ(window.width(), 634 - frame.width / 15);
    EXPECT_EQ(window.height(), 474 - (frame.height + frame.caption) / 15);
    EXPECT_EQ(twipsGeometry(window).size(), QSize(9510, 7110));

    setWindowFrame({0, 0, 0});
    EXPECT_EQ(twipsGeometry(window).size(), QSize(window.width() * 15, window.height() * 15));
}

TEST_F(TwipsTest, ScreenIsMeasuredInTwips)
{
    const QSize pixels = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(Screen::Width(), pixels.width() * 15);
    EXPECT_EQ(Screen::Height(), pixels.height() * 15);
    EXPECT_EQ(Screen::TwipsPerPixelX(), 15);
    EXPECT_EQ(Screen::TwipsPerPixelY(), 15);
}

} // namespace
