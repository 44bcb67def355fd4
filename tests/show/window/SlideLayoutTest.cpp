/*
 * Checks the pure geometry and colour rules for showing a slide: background, scaled size, picture
 * position, caption position and shadow offset. Each test passes plain numbers to static
 * SlideLayout functions and compares the exact result, so no window is opened. Randomness comes in
 * as an argument, either a float or a callable, which keeps the random modes repeatable. Most
 * position and size cases share one screen size, and the expected pixels are worked out from it.
 */
#include "SlideLayout.h"

#include <gtest/gtest.h>

namespace {

// The expected values below depend on this size. Its 4:3 shape is why 1600x1200, 4000x3000 and
// 400x300 can fill it exactly, while other shapes leave one side short.
const QSize screen(1024, 768);

} // namespace

TEST(SlideLayoutTest, BackgroundColours)
{
    // This grey differs from every fixed colour expected below, so code 2 can only pass by
    // returning the argument itself.
    const QRgb face = qRgb(192, 192, 192);
    EXPECT_EQ(SlideLayout::backgroundColour(0, 0x123456, face), qRgb(0, 0, 0));
    EXPECT_EQ(SlideLayout::backgroundColour(1, 0x123456, face), qRgb(255, 255, 255));
    EXPECT_EQ(SlideLayout::backgroundColour(2, 0x123456, face), face);
    EXPECT_EQ(SlideLayout::backgroundColour(3, 0x123456, face), qRgb(0, 0, 64));
    EXPECT_EQ(SlideLayout::backgroundColour(4, 0x123456, face), qRgb(64, 0, 0));
    EXPECT_EQ(SlideLayout::backgroundColour(5, 0x123456, face), qRgb(64, 64, 64));
    // The slide's own colour has red in its low byte.
    EXPECT_EQ(SlideLayout::backgroundColour(6, 0x123456, face), qRgb(0x56, 0x34, 0x12));
    // A negative code also takes the slide's own colour: low byte 0xFF becomes red 255.
    EXPECT_EQ(SlideLayout::backgroundColour(-1, 0x0000FF, face), qRgb(255, 0, 0));
}

TEST(SlideLayoutTest, ShrinkAndEnlarge)
{
    struct Case
    {
        const char *name;
        QSize picture;
        bool shrink;
        bool enlarge;
        QSize expected;
    };
    // Scaling keeps the proportions. For 2000x500 the width becomes 1024 and the height 500 * 1024
    // / 2000 = 256; for 1000x2000 the height limits, giving 1000 * 768 / 2000 = 384. Results are
    // rounded, not cut: 300 * 1024 / 2000 = 153.6 gives 154, and the tie 512.5 gives 512. One
    // short side is enough to stop enlarging, as 20x400 shows.
    const Case cases[] = {
        {"large, shrunk", {1600, 1200}, true, false, {1024, 768}},
        {"large, left alone", {1600, 1200}, false, false, {1600, 1200}},
        {"wide: width first, height then fits", {2000, 500}, true, false, {1024, 256}},
        {"high after the width", {2000, 1000}, true, false, {1024, 512}},
        {"tall: the height decides", {1000, 2000}, true, false, {384, 768}},
        {"a 12-megapixel photo", {4000, 3000}, true, false, {1024, 768}},
        {"small, enlarged to fill", {400, 300}, false, true, {1024, 768}},
        {"small and wide, enlarged to the width", {400, 100}, false, true, {1024, 256}},
        {"small and tall, enlarged to the height", {100, 400}, false, true, {192, 768}},
        {"an icon is never enlarged", {31, 31}, false, true, {31, 31}},
        {"a thin strip is never enlarged", {20, 400}, false, true, {20, 400}},
        {"both: larger one way is only shrunk", {2000, 300}, true, true, {1024, 154}},
        {"a half rounds to even", {2048, 1025}, true, false, {1024, 512}},
        {"no size", {0, 0}, true, true, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SlideLayout::fittedSize(c.picture, screen, c.shrink, c.enlarge), c.expected)
            << c.name;
}

TEST(SlideLayoutTest, Places)
{
    const QSize picture(400, 300);
    const QPoint custom(100, 50);
    // Free room is 1024 - 400 = 624 across and 768 - 300 = 468 down, so centring gives 312 and
    // 234. The index is the placement code: centre, four edge middles, then four corners.
    const QPoint expected[] = {{312, 234}, {312, 0}, {312, 468}, {0, 234},  {624, 234},
                               {0, 0},     {624, 0}, {0, 468},   {624, 468}};
    for (qint16 code = 0; code <= 8; ++code)
        EXPECT_EQ(SlideLayout::place(code, screen, picture, custom), expected[code]) << code;
    EXPECT_EQ(SlideLayout::place(10, screen, picture, custom), custom);
    // An unknown code falls back to the centre.
    EXPECT_EQ(SlideLayout::place(42, screen, picture, custom), expected[0]);
    // Larger than the screen: centring overhangs every edge alike (and drops a half pixel
    // towards zero).
    EXPECT_EQ(SlideLayout::place(0, screen, QSize(1601, 1201), custom), QPoint(-288, -216));
}

TEST(SlideLayoutTest, RandomPlacementDrawsOneOfTheNine)
{
    EXPECT_EQ(SlideLayout::placement(9, 0.0f), 0);
    EXPECT_EQ(SlideLayout::placement(9, 0.5f), 4);
    // A draw close to 1 must still land on 8, the last of the nine codes.
    EXPECT_EQ(SlideLayout::placement(9, 0.999f), 8);
    // Codes other than 9 ignore the draw and come back unchanged.
    EXPECT_EQ(SlideLayout::placement(10, 0.5f), 10);
    EXPECT_EQ(SlideLayout::placement(3, 0.5f), 3);
}

TEST(SlideLayoutTest, DescriptionPlaces)
{
    const QSize label(200, 20);
    struct Case
    {
        qint16 location;
        QPoint at;
        qint16 dirX;
        qint16 dirY;
    };
    // W - w = 824, H - h = 748; the bottom rows keep three pixels clear: 745.
    const Case cases[] = {
        {0, {412, 374}, 1, 0},   {2, {0, 374}, 1, 0},      {3, {824, 374}, -1, 0},
        {4, {412, 0}, 1, 0},     {5, {412, 745}, 1, 0},    {6, {0, 0}, 1, 0},
        {7, {824, 0}, -1, 0},    {8, {0, 745}, 1, 0},      {9, {824, 745}, -1, 0},
        {10, {0, 0}, 0, 1},      {11, {824, 0}, 0, 1},     {12, {0, 745}, 0, -1},
        {13, {824, 745}, 0, -1}, {14, {0, 0}, 1, 1},       {15, {824, 0}, -1, 1},
        {16, {0, 745}, 1, -1},   {17, {824, 745}, -1, -1}, {18, {412, 0}, 0, 1},
        {19, {412, 745}, 0, -1}, {22, {412, 374}, 1, 0},   {-1, {412, 374}, 1, 0},
    };
    // Counted by reference, so a draw in any of the fixed cases shows up in the check after the
    // loop.
    int draws = 0;
    auto rnd = [&draws] {
        ++draws;
        return 0.5f;
    };
    for (const Case &c : cases) {
        const SlideLayout::DescriptionPlace p =
            SlideLayout::descriptionPlace(c.location, screen, label, rnd);
        EXPECT_EQ(QPoint(p.left, p.top), c.at) << c.location;
        EXPECT_EQ(p.dirX, c.dirX) << c.location;
        EXPECT_EQ(p.dirY, c.dirY) << c.location;
    }
    EXPECT_EQ(draws, 0) << "only the random places draw";

    // Random, jumping and bouncing draw x first, then y, over one pixel more than the room.
    for (const auto &[location, dirX, dirY] :
         {std::tuple<qint16, qint16, qint16>{1, 1, 0}, {20, 0, 0}, {21, 1, 1}}) {
        // Two different values reveal the draw order: swapped, they would give (825, 187). There
        // are only two, so a place may draw no more than twice. The 1.0 gives y = 749, so the
        // three-pixel margin does not apply here.
        float next[] = {0.25f, 1.0f};
        int i = 0;
        const SlideLayout::DescriptionPlace p =
            SlideLayout::descriptionPlace(location, screen, label, [&] { return next[i++]; });
        EXPECT_EQ(QPoint(p.left, p.top), QPoint(206, 749)) << location; // 825 x .25 rounds even
        EXPECT_EQ(p.dirX, dirX) << location;
        EXPECT_EQ(p.dirY, dirY) << location;
    }
}

TEST(SlideLayoutTest, ShadowSteps)
{
    // Over steps 0 to 3, bit 0 sets the sign of x and bit 1 the sign of y, which visits the four
    // diagonals.
    EXPECT_EQ(SlideLayout::shadowStep(0), QPoint(-1, -1));
    EXPECT_EQ(SlideLayout::shadowStep(1), QPoint(1, -1));
    EXPECT_EQ(SlideLayout::shadowStep(2), QPoint(-1, 1));
    EXPECT_EQ(SlideLayout::shadowStep(3), QPoint(1, 1));
    // A step beyond 3 still gives a valid diagonal, here the same as step 3.
    EXPECT_EQ(SlideLayout::shadowStep(7), QPoint(1, 1));
}
