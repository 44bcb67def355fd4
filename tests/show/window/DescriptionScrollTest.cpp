/*
 * Checks the arithmetic that moves a slide's description over the screen, first as plain numbers
 * and then on real widgets. The number tests hand step() a text rectangle in twips with options
 * and a Motion, and read back the new position and the changed direction. The widget tests let a
 * Scroller tick over five labels and check whole pixels, 15 twips to each. Motion carries the
 * direction and the jump count from tick to tick, so it has to start from the same location as the
 * options.
 */
#include "DescriptionScroll.h"

#include "KitFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace DescriptionScroll;

// A 12000 x 9000 twips screen (800 x 600 pixels) and a 3000 x 600 twips text.
const QSize Screen(12000, 9000);

// Sets just the two options that govern the movement; border, back box and shadow keep their
// defaults until a test changes them.
Options at(qint16 location, qint16 speed)
{
    Options options;
    options.SlideDescLoc = location;
    options.SlideDescSpeed = speed;
    return options;
}

// The state a text starts out with: the direction comes from its location, and the jump count
// keeps its default.
Motion moving(qint16 location)
{
    Motion motion;
    const QPoint direction = startDirection(location);
    motion.DescDirX = qint16(direction.x());
    motion.DescDirY = qint16(direction.y());
    return motion;
}

TEST(DescriptionScrollTest, StartDirectionsAndShadowSteps)
{
    // The last two rows, 22 and -1, fall back to the same drift to the right as location 0, while
    // 20 has no direction at all.
    const struct
    {
        qint16 location;
        QPoint direction;
    } cases[] = {{0, {1, 0}},   {1, {1, 0}},   {2, {1, 0}},    {3, {-1, 0}},  {4, {1, 0}},
                 {5, {1, 0}},   {6, {1, 0}},   {7, {-1, 0}},   {8, {1, 0}},   {9, {-1, 0}},
                 {10, {0, 1}},  {11, {0, 1}},  {12, {0, -1}},  {13, {0, -1}}, {14, {1, 1}},
                 {15, {-1, 1}}, {16, {1, -1}}, {17, {-1, -1}}, {18, {0, 1}},  {19, {0, -1}},
                 {20, {0, 0}},  {21, {1, 1}},  {22, {1, 0}},   {-1, {1, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(startDirection(c.location), c.direction) << c.location;

    EXPECT_EQ(shadowStep(0), QPoint(-15, -15));
    EXPECT_EQ(shadowStep(1), QPoint(15, -15));
    EXPECT_EQ(shadowStep(2), QPoint(-15, 15));
    EXPECT_EQ(shadowStep(3), QPoint(15, 15));
    EXPECT_EQ(shadowStep(7), QPoint(15, 15));
}

// One tick of a drifting text: its step, and what happens once it has left the screen.
TEST(DescriptionScrollTest, DriftWrapAndBounce)
{
    // Speed counts 50 twips a tick. A text wraps once its whole rectangle is off the screen: at
    // speed 5 from -3100 it comes to -3350, its right edge at -350, and re-enters at 12000, while
    // from -2700 the right edge is still at 50 and it goes on. Lying exactly on the border is not
    // yet past it, so 11950 + 50 = 12000 stays. Bouncing keeps the overshot place and turns the
    // direction instead.
    const struct
    {
        const char *name;
        qint16 location;
        qint16 speed;
        QPoint from;
        QPoint expected;
        QPoint directionAfter;
    } cases[] = {
        {"right at speed 5 moves left", 3, 5, {6000, 100}, {5750, 100}, {-1, 0}},
        {"right: gone past the left edge", 3, 5, {-3100, 100}, {12000, 100}, {-1, 0}},
        {"right: still touching the left edge", 3, 5, {-2700, 100}, {-2950, 100}, {-1, 0}},
        {"left: gone past the right edge", 2, 1, {11980, 0}, {-3000, 0}, {1, 0}},
        {"left: at the right edge stays", 2, 1, {11950, 0}, {12000, 0}, {1, 0}},
        {"top to bottom: past the bottom", 18, 2, {500, 8950}, {500, -600}, {0, 1}},
        {"bottom to top: past the top", 19, 2, {500, -550}, {500, 9000}, {0, -1}},
        {"center drifts right", 0, 10, {4500, 4200}, {5000, 4200}, {1, 0}},
        {"diagonal both ways", 17, 4, {6000, 6000}, {5800, 5800}, {-1, -1}},
        {"bouncing turns right edge", 21, 1, {11980, 4000}, {12030, 4050}, {-1, 1}},
        {"bouncing does not turn while on screen", 21, 1, {11900, 4000}, {11950, 4050}, {1, 1}},
        {"bouncing turns at the bottom", 21, 1, {100, 8980}, {150, 9030}, {1, -1}},
    };
    for (const auto &c : cases) {
        const Options options = at(c.location, c.speed);
        Motion motion = moving(c.location);
        // Drifting draws no random numbers, so the source is left empty.
        const std::optional<QPoint> moved =
            step(QRect(c.from, QSize(3000, 600)), Screen, options, motion, {});
        ASSERT_TRUE(moved.has_value()) << c.name;
        EXPECT_EQ(*moved, c.expected) << c.name;
        EXPECT_EQ(QPoint(motion.DescDirX, motion.DescDirY), c.directionAfter) << c.name;
    }
}

TEST(DescriptionScrollTest, BouncingTurnsOnlyAfterLeavingTheScreen)
{
    const Options options = at(LocBouncing, 10);
    Motion motion = moving(LocBouncing);
    QRect text(QPoint(0, 0), QSize(3000, 600));
    int ticks = 0;
    // The limit ends the loop should the direction not turn. After 24 ticks the left edge is at
    // exactly 12000, which does not count as outside; the next tick, to 12500, turns it.
    while (motion.DescDirX == 1 && ticks < 1000) {
        text.moveTopLeft(*step(text, Screen, options, motion, {}));
        ++ticks;
    }
    // 500 twips a tick: the left edge passes 12000 on the 25th tick.
    EXPECT_EQ(ticks, 25);
    EXPECT_GT(text.left(), Screen.width());
}

TEST(DescriptionScrollTest, JumpingWaitsForItsCount)
{
    const struct
    {
        qint16 speed;
        int jumpTick;
    } cases[] = {{1, 49}, {2, 39}, {3, 30}, {4, 23}, {5, 17},
                 {6, 12}, {7, 8},  {8, 5},  {9, 3},  {10, 1}};
    for (const auto &c : cases) {
        const Options options = at(LocJumping, c.speed);
        Motion motion = moving(LocJumping);
        int draws = 0;
        // Counts its calls: the two expected draws belong to the jump itself, so a waiting tick
        // must not draw.
        const auto random = [&draws] {
            ++draws;
            return 0.5f;
        };
        // Zero stands for no jump yet, and the limit of 60 ticks lies beyond the longest wait in
        // the table, 49.
        int firstJump = 0;
        for (int tick = 1; tick <= 60 && firstJump == 0; ++tick) {
            if (step(QRect(100, 100, 3000, 600), Screen, options, motion, random))
                firstJump = tick;
        }
        EXPECT_EQ(firstJump, c.jumpTick) << c.speed;
        EXPECT_EQ(draws, 2) << c.speed;
        EXPECT_EQ(motion.DescJumpCount, 0) << c.speed;
    }
}

TEST(DescriptionScrollTest, JumpPlacesFromTheTwoDraws)
{
    // Speed 10 jumps on the first tick, so one call to step() is enough. The first draw places the
    // text across and the second down, over 9001 and 8401 twips: 0.25 x 8401 = 2100.25 gives 2100.
    const Options options = at(LocJumping, 10);
    const struct
    {
        float r1;
        float r2;
        QPoint expected;
    } cases[] = {
        {0.0f, 0.0f, {0, 0}},
        // The far corner: one twip past where the text's edges touch the screen's.
        {0.99999994f, 0.99999994f, {9001, 8401}},
        // (12000 - 3000 + 1) x 0.5 = 4500.5, which goes to the even 4500.
        {0.5f, 0.25f, {4500, 2100}},
    };
    for (const auto &c : cases) {
        Motion motion = moving(LocJumping);
        QList<float> series = {c.r1, c.r2};
        const auto random = [&series] { return series.takeFirst(); };
        const std::optional<QPoint> moved =
            step(QRect(100, 100, 3000, 600), Screen, options, motion, random);
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(*moved, c.expected) << c.r1 << " " << c.r2;
    }
}

// A screen of 800 x 600 pixels with five labels stacked at one place; their 200 x 40 pixels are
// the 3000 x 600 twips of the tests above.
class DescriptionScrollerTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        screen = std::make_unique<QWidget>();
        screen->resize(800, 600);
        for (QWidget **label : {&labels.lblDescription, &labels.lblDescBorder, &labels.lblDesc3D,
                                &labels.lblDescBack, &labels.lblDropShadow}) {
            *label = new QWidget(screen.get());
            (*label)->setGeometry(100, 100, 200, 40);
        }
    }
    void TearDown() override
    {
        // Deleting the screen deletes the labels too, as they are its children, so the pointers in
        // labels end here.
        screen.reset();
        KitTest::TearDown();
    }

    std::unique_ptr<QWidget> screen;
    Labels labels;
};

TEST_F(DescriptionScrollerTest, DressingFollowsTheText)
{
    const struct
    {
        const char *name;
        qint16 border;
        qint16 back;
        qint16 shadow;
        qint16 shadowDirection;
        qint16 distance;
        QList<bool> moved; // border, 3D, back, shadow
        QPoint shadowAt;
    } cases[] = {
        {"bare text", 0, 0, 0, 3, 0, {false, false, false, false}, {100, 100}},
        {"plain border", 1, 0, 0, 3, 0, {true, false, false, false}, {100, 100}},
        {"3D box", 2, 0, 0, 3, 0, {false, true, false, false}, {100, 100}},
        {"back box", 0, 1, 0, 3, 0, {false, false, true, false}, {100, 100}},
        {"shadow at distance 0 is one pixel off",
         0,
         0,
         1,
         3,
         0,
         {false, false, false, true},
         {111, 101}},
        {"shadow up and left, distance 4", 0, 0, 1, 0, 4, {false, false, false, true}, {105, 95}},
    };
    for (const auto &c : cases) {
        for (QWidget *label : {labels.lblDescription, labels.lblDescBorder, labels.lblDesc3D,
                               labels.lblDescBack, labels.lblDropShadow})
            label->move(100, 100);
        Scroller scroller;
        scroller.options = at(2, 3); // "Left": 150 twips, 10 pixels to the right
        scroller.options.SlideDescBorder = c.border;
        scroller.options.SlideDescUseBack = c.back;
        scroller.options.SlideDescShadow = c.shadow;
        scroller.options.SlideDescShadDist = c.distance;
        scroller.motion = moving(2);
        // The shadow lies distance + 1 of these steps from the text's new place: distance 4 up and
        // left is 5 pixels, from (110, 100) to (105, 95).
        const QPoint step = shadowStep(c.shadowDirection);
        scroller.motion.ShadowStepX = step.x();
        scroller.motion.ShadowStepY = step.y();
        scroller.tick(labels, *screen);
        EXPECT_EQ(labels.lblDescription->pos(), QPoint(110, 100)) << c.name;
        const QList<bool> moved = {labels.lblDescBorder->pos() != QPoint(100, 100),
                                   labels.lblDesc3D->pos() != QPoint(100, 100),
                                   labels.lblDescBack->pos() != QPoint(100, 100),
                                   labels.lblDropShadow->pos() != QPoint(100, 100)};
        EXPECT_EQ(moved, c.moved) << c.name;
        EXPECT_EQ(labels.lblDropShadow->pos(), c.shadowAt) << c.name;
    }
}

TEST_F(DescriptionScrollerTest, SlowScrollKeepsItsFractions)
{
    // 50 twips a tick is 3 1/3 pixels: three ticks make exactly 10 pixels.
    Scroller scroller;
    // The position is kept in twips between ticks: 1500 + 3 x 50 = 1650, which is pixel 110.
    // Cutting to whole pixels at each tick would end at 109.
    scroller.options = at(2, 1);
    scroller.motion = moving(2);
    for (int tick = 0; tick < 3; ++tick)
        scroller.tick(labels, *screen);
    EXPECT_EQ(labels.lblDescription->pos(), QPoint(110, 100));

    // A new slide's description placed elsewhere starts from its new place.
    labels.lblDescription->move(300, 50);
    // The label is no longer where the scroller left it, so its pixels count anew: 300 x 15 + 50 =
    // 4550 twips, pixel 303.
    scroller.tick(labels, *screen);
    EXPECT_EQ(labels.lblDescription->pos(), QPoint(303, 50));
}

TEST_F(DescriptionScrollerTest, JumpingStandsStillBetweenJumps)
{
    Scroller scroller;
    scroller.options = at(LocJumping, 9);
    scroller.options.SlideDescBorder = 1;
    scroller.motion = moving(LocJumping);
    // Two draws serve one jump, which speed 9 makes on the third tick; the waiting ticks take
    // nothing from the list. Two zeros mean the top left corner.
    QList<float> series = {0.0f, 0.0f};
    scroller.random = [&series] { return series.takeFirst(); };
    scroller.tick(labels, *screen);
    scroller.tick(labels, *screen);
    EXPECT_EQ(labels.lblDescription->pos(), QPoint(100, 100));
    EXPECT_EQ(labels.lblDescBorder->pos(), QPoint(100, 100));
    scroller.tick(labels, *screen);
    EXPECT_EQ(labels.lblDescription->pos(), QPoint(0, 0));
    EXPECT_EQ(labels.lblDescBorder->pos(), QPoint(0, 0));
}

} // namespace
