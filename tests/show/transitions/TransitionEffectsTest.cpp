/*
 * Checks the step lists that effectSteps builds for each transition number, and the drawing of
 * such lists onto an image. A Steps object is a sequence of steps, each with zero or more copies
 * of a source rectangle to a target point; drawSteps carries out a range of them. Some tests
 * compare counts and exact rectangles, others draw onto a white picture and look at the pixels.
 * Random effects get a fixed series of numbers, so their steps are the same in every run. Several
 * effects leave part of the picture to a final copy made after the last step, and the expected
 * values include that remainder.
 */
#include "TransitionSteps.h"
#include "Transitions.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <utility>
#include <vector>

using namespace Transitions;

namespace {

// A fixed series in [0, 1) for the random blocks.
RandomSource fixedSeries()
{
    // The state is shared, so copies of the returned function continue one series and do not each
    // start again from 1.
    auto state = std::make_shared<quint32>(1);
    // Unsigned arithmetic wraps at 2^32, and the mask keeps the low 24 bits, so dividing by 2^24
    // stays below 1. From state 1 the sum is 1153491648, the mask leaves 12640960, and the first
    // number is about 0.753.
    return [state] {
        *state = (*state * 1140671485u + 12820163u) & 0xFFFFFFu;
        return *state / 16777216.0;
    };
}

// Starts a new series at each call, so the same number and size give identical steps and two calls
// can be compared.
Steps stepsOf(qint16 number, QSize size)
{
    return effectSteps(number, size, fixedSeries());
}

// Joins the targets of the steps from (inclusive) to (exclusive) in drawing order. Where every
// step has one copy, the index in the result is also the step number.
std::vector<QPoint> targets(const Steps &steps, int from, int to)
{
    std::vector<QPoint> points;
    for (int i = from; i < to; ++i)
        for (const Copy *copy = steps.begin(i); copy != steps.end(i); ++copy)
            points.push_back(copy->target);
    return points;
}

// A black source drawn onto a white destination: the pixels still white.
int whiteLeft(const Steps &steps, QSize size, int upTo)
{
    QImage source(size, QImage::Format_RGB32);
    source.fill(Qt::black);
    QImage destination(size, QImage::Format_RGB32);
    destination.fill(Qt::white);
    // Draws the steps before upTo from the beginning onto a fresh destination, so one call does
    // not build on another.
    drawSteps(destination, source, steps, 0, upTo);
    int white = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            white += destination.pixel(x, y) == qRgb(255, 255, 255);
    return white;
}

// Expected figures for one effect. A step may hold several copies, so copies can exceed steps.
struct SmallPicture
{
    qint16 number;
    int steps;
    int copies;
    int whiteLeft; // what the final copy still has to bring
};

// Every effect on a 64 x 48 picture: its steps, its copies and what it leaves uncovered. The
// uncovered parts are the ones the effects leave by design: the bottom slide stops a step
// short (26), the venetian slats of a 48-pixel picture are one pixel thick (18), the upward
// block paths never reach row 0 when the last row index is odd (40, 41), the growing
// rectangle stops before the border (52) and the inward diamond starts at ring 30, far
// outside so small a picture (53).
const SmallPicture smallPictures[] = {
    {2, 21, 21, 0},   {3, 42, 42, 0},     {4, 6, 6, 0},    {5, 12, 12, 0},     {6, 5, 10, 0},
    {7, 6, 12, 0},    {8, 4, 8, 0},       {9, 6, 12, 0},   {10, 35, 70, 0},    {11, 36, 72, 0},
    {12, 6, 12, 0},   {13, 9, 18, 0},     {14, 8, 8, 0},   {15, 8, 8, 0},      {16, 8, 8, 0},
    {17, 8, 8, 0},    {18, 1, 41, 448},   {19, 2, 82, 0},  {20, 3, 48, 0},     {21, 4, 64, 0},
    {22, 81, 81, 0},  {23, 81, 81, 0},    {24, 81, 81, 0}, {25, 81, 81, 0},    {26, 16, 16, 192},
    {27, 17, 17, 0},  {28, 17, 17, 0},    {29, 17, 17, 0}, {30, 9, 24, 0},     {31, 7, 16, 0},
    {32, 9, 24, 0},   {33, 12, 30, 0},    {34, 4, 4, 0},   {35, 4, 4, 0},      {36, 3, 3, 0},
    {37, 4, 4, 0},    {38, 20, 20, 0},    {39, 20, 20, 0}, {40, 20, 20, 1024}, {41, 20, 20, 1024},
    {42, 24, 24, 0},  {43, 24, 24, 0},    {44, 24, 24, 0}, {45, 24, 24, 0},    {46, 22, 38, 0},
    {47, 19, 29, 0},  {48, 18, 28, 0},    {49, 18, 28, 0}, {50, 21, 35, 0},    {51, 28, 28, 0},
    {52, 5, 5, 2748}, {53, 3, 348, 3072}, {54, 3, 25, 0},  {55, 43, 43, 0},    {56, 27, 27, 0},
    {57, 21, 21, 0},
};

// Runs the tests below once for each row of smallPictures, so a failure names the effect it
// belongs to.
class EveryEffect : public ::testing::TestWithParam<SmallPicture>
{
};

// The white that remains follows from the geometry. Effect 26 stops 3 pixels short, which leaves 3
// rows of 64 pixels, or 192. Effect 18 draws 41 slats of one pixel in 48 rows, so 7 rows remain,
// or 448. Effect 53 leaves all 64 x 48 = 3072.
TEST_P(EveryEffect, CoversThePictureAsItsRegionsSay)
{
    const SmallPicture &row = GetParam();
    const QSize size(64, 48);
    const Steps steps = stepsOf(row.number, size);
    EXPECT_EQ(steps.count(), row.steps);
    EXPECT_EQ(steps.copyCount(), row.copies);
    EXPECT_EQ(whiteLeft(steps, size, steps.count()), row.whiteLeft);
    // Drawing never uncovers: each step leaves at most as much white as the one before.
    int before = size.width() * size.height();
    for (int i = 1; i <= steps.count(); ++i) {
        const int now = whiteLeft(steps, size, i);
        EXPECT_LE(now, before) << "step " << i;
        before = now;
    }
}

TEST_P(EveryEffect, CopiesInPlaceExceptTheMovingOnes)
{
    const SmallPicture &row = GetParam();
    const Steps steps = stepsOf(row.number, QSize(64, 48));
    // Effects 2 to 5 and 22 to 29 show parts of the picture away from their own place while they
    // run. All the others must copy each block to where it came from, since a later step need not
    // correct it.
    const bool moves = row.number <= 5 || (row.number >= 22 && row.number <= 29);
    for (int i = 0; i < steps.count(); ++i) {
        for (const Copy *copy = steps.begin(i); copy != steps.end(i); ++copy) {
            if (!moves) {
                EXPECT_EQ(copy->source.topLeft(), copy->target) << "step " << i;
            }
            EXPECT_FALSE(copy->source.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Transitions, EveryEffect, ::testing::ValuesIn(smallPictures),
                         [](const auto &info) {
                             // gtest needs a unique name of letters, digits and underscores for
                             // each row; the effect number meets that as long as no number appears
                             // twice in the table.
                             return "Number" + std::to_string(info.param.number);
                         });

TEST(TransitionTable, NamesAndNumbersWithoutAnEffect)
{
    const QStringList &names = TransitionNames();
    // The names run from 0 to 57, and the first two stand for having no transition. Position in
    // the list and effect number must agree, so inserting a name would shift every later effect.
    ASSERT_EQ(names.size(), 58);
    EXPECT_EQ(names.at(0), QStringLiteral(">> No Transition - Blank Screen <<"));
    EXPECT_EQ(names.at(1), QStringLiteral(">> No Transition - Don't Blank Screen <<"));
    EXPECT_EQ(names.at(3), QStringLiteral("Drop Paint - Small Strips - 2 Pass"));
    EXPECT_EQ(names.at(21), QStringLiteral("Vertical Venetian Blinds - Large Stripes"));
    EXPECT_EQ(names.at(57), QStringLiteral("Random Blocks - Large"));
    // Numbers without an effect, below, between and above the valid range, give an empty list and
    // not an error. The caller then has nothing to draw step by step.
    for (const qint16 number : {-1, 0, 1, 58, 32767})
        EXPECT_TRUE(stepsOf(number, QSize(64, 48)).empty()) << number;
    EXPECT_TRUE(stepsOf(34, QSize(0, 48)).empty()) << "an empty picture";
    EXPECT_EQ(delayBase(4), 60);
    EXPECT_EQ(delayBase(5), 40);
    EXPECT_EQ(delayBase(21), 120);
    EXPECT_EQ(delayBase(1), 0);
}

// Expected number of steps for an effect at one picture size, for effects whose count depends on
// the size.
struct StepCount
{
    qint16 number;
    QSize size;
    int steps;
};

// The step counts of a 640 x 480 picture (and the odd sizes the effects treat specially).
const StepCount stepCounts[] = {
    {2, {640, 480}, 1225}, // 48 strips of 10 pixels: 49 x 50 / 2
    {34, {640, 480}, 40},   {34, {630, 480}, 39}, {36, {640, 480}, 25},   {37, {640, 480}, 26},
    {18, {640, 480}, 12},   {20, {640, 480}, 32}, {27, {640, 480}, 17},   {26, {640, 480}, 16},
    {28, {630, 480}, 17},   {22, {640, 480}, 81}, {38, {640, 480}, 1312}, {40, {640, 480}, 1312},
    {10, {640, 480}, 2501}, // 41 sweeps of 61 steps
    {30, {640, 480}, 72},   {31, {640, 480}, 70}, {33, {640, 480}, 107},  {46, {640, 480}, 148},
    {52, {640, 480}, 15},   {53, {640, 480}, 32}, {54, {640, 480}, 32},   {53, {165, 125}, 8},
    {55, {640, 480}, 1719}, {2, {64, 5}, 0},      {3, {64, 5}, 0},        {4, {64, 10}, 0},
    {5, {64, 10}, 0}, // a strip count of 0: nothing is drawn
};

TEST(TransitionTable, StepCounts)
{
    // Examples: bands of 16 pixels give effect 34 its 640 / 16 = 40 steps, and 630 / 16 is cut to
    // 39. The message names effect and size, since one effect occurs in several rows.
    for (const StepCount &row : stepCounts)
        EXPECT_EQ(stepsOf(row.number, row.size).count(), row.steps)
            << row.number << " on " << row.size.width() << "x" << row.size.height();
}

TEST(StripEffects, WipesCutBandsAcrossThePicture)
{
    // Band 38 starts at 38 x 16 = 608 and ends at column 623, the last whole band within 630
    // columns.
    const Steps right = stepsOf(34, {630, 480});
    EXPECT_EQ(right.copiesOf(0).at(0).source, QRect(0, 0, 16, 480));
    EXPECT_EQ(right.copiesOf(38).at(0).source, QRect(608, 0, 16, 480))
        << "the last 6 columns come with the final copy";
    // Step i lies at y = 480 - 20i. Of the 26 steps the first starts just below the picture and
    // the last, at 480 - 500 = -20, just above it, so 24 show something.
    const Steps up = stepsOf(37, {640, 480});
    EXPECT_EQ(up.copiesOf(0).at(0).source, QRect(0, 480, 640, 20)) << "below the picture";
    EXPECT_EQ(up.copiesOf(25).at(0).source, QRect(0, -20, 640, 20));
    // Each step has one band from the top and one from the bottom. Both start a full band height
    // outside the picture.
    const Steps in = stepsOf(8, {640, 480});
    EXPECT_EQ(in.copiesOf(0), (std::vector<Copy>{{QRect(0, -8, 640, 8), {0, -8}},
                                                 {QRect(0, 480, 640, 8), {0, 480}}}))
        << "the first step changes nothing on screen";
    const Steps out = stepsOf(6, {640, 480});
    EXPECT_EQ(out.copiesOf(0).at(0), out.copiesOf(0).at(1)) << "the middle band twice";
}

TEST(StripEffects, BlindsDoubleTheirStripsPastTheMiddle)
{
    // n = 7 strips of 6 pixels (42 high) and n = 8 (48 high): doubled from i = 4 on.
    for (const int height : {42, 48}) {
        const Steps steps = stepsOf(14, {64, height});
        for (int i = 0; i < steps.count(); ++i) {
            // Steps come in pairs that share a strip number. Step 3 gives 3 / 2 * 2 = 2 and a
            // single height of 6; steps 4 and 5 both give 4 and the double height of 12.
            const int strip = i / 2 * 2;
            EXPECT_EQ(steps.copiesOf(i).at(0).source.height(), strip >= 4 ? 12 : 6)
                << height << " step " << i;
            EXPECT_EQ(steps.checked(i), i % 2 == 1) << "the flags are read after the pair";
        }
    }
    // The slats start 12 pixels apart, so slat 40 begins at 40 x 12 = 480, below the picture. In
    // the last of the 12 steps they are 12 pixels high and close the gaps between them.
    const Steps venetian = stepsOf(18, {640, 480});
    EXPECT_EQ(venetian.copiesOf(0).size(), 41u);
    EXPECT_EQ(venetian.copiesOf(11).at(40).source, QRect(0, 480, 640, 12));
}

TEST(StripEffects, DropPaintFallsFromTheTop)
{
    // 48 high: 5 strips of 10; strip 5 (below the picture) falls first, strip 0 last.
    const Steps steps = stepsOf(2, {64, 48});
    // Strip s passes through the slots 0 to s and needs s + 1 steps. Strip 5 takes the steps 0 to
    // 5, strip 4 starts at step 6, and 6 + 5 + 4 + 3 + 2 + 1 = 21 steps end with strip 0 at step
    // 20.
    EXPECT_EQ(steps.copiesOf(0).at(0), (Copy{QRect(0, 50, 64, 10), {0, 0}}));
    EXPECT_EQ(steps.copiesOf(5).at(0), (Copy{QRect(0, 50, 64, 10), {0, 50}}));
    EXPECT_EQ(steps.copiesOf(6).at(0), (Copy{QRect(0, 40, 64, 10), {0, 0}}));
    // The lowest strip has to go first: a strip paints over all slots above its own, and the
    // strips after it stop higher up, so each slot ends with its own strip.
    EXPECT_EQ(steps.copiesOf(20).at(0), (Copy{QRect(0, 0, 64, 10), {0, 0}}));
    // The two-pass effect first raises every strip to the top, top strip first.
    const Steps twice = stepsOf(3, {64, 48});
    EXPECT_EQ(twice.copiesOf(1).at(0), (Copy{QRect(0, 10, 64, 10), {0, 10}}));
    EXPECT_EQ(twice.copiesOf(2).at(0), (Copy{QRect(0, 10, 64, 10), {0, 0}}));
    // The raising pass takes 1 + 2 + 3 + 4 + 5 + 6 = 21 steps, so step 21 is the first of the
    // falling pass.
    EXPECT_EQ(twice.copiesOf(21).at(0), steps.copiesOf(0).at(0));
}

TEST(SlideEffects, FramesMoveTheWholePicture)
{
    // Targets of the first, second and last frame; the first two together fix the distance moved
    // in a frame.
    struct Row
    {
        qint16 number;
        QSize size;
        QPoint first;
        QPoint second;
        QPoint last;
    };
    // Effects 26 to 29 move by a sixteenth of the height or width, 22 to 25 by an eightieth of
    // both. A width of 630 gives 39 pixels, and 16 such moves reach -630 + 624 = -6, so the last 6
    // pixels are left to the final copy.
    const Row rows[] = {
        {27, {640, 480}, {0, -480}, {0, -450}, {0, 0}},
        {26, {640, 480}, {0, 480}, {0, 450}, {0, 30}}, // a step short of its place
        {28, {630, 480}, {-630, 0}, {-591, 0}, {-6, 0}},
        {29, {630, 480}, {630, 0}, {591, 0}, {6, 0}},
        {22, {640, 480}, {-640, -480}, {-632, -474}, {0, 0}},
        {23, {640, 480}, {640, -480}, {632, -474}, {0, 0}},
        {24, {640, 480}, {-640, 480}, {-632, 474}, {0, 0}},
        {25, {640, 480}, {640, 480}, {632, 474}, {0, 0}},
    };
    for (const Row &row : rows) {
        const Steps steps = stepsOf(row.number, row.size);
        // These effects have one copy in each step, so an index in this list is a frame number.
        const std::vector<QPoint> at = targets(steps, 0, steps.count());
        EXPECT_EQ(at.front(), row.first) << row.number;
        EXPECT_EQ(at.at(1), row.second) << row.number;
        EXPECT_EQ(at.back(), row.last) << row.number;
        EXPECT_EQ(steps.copiesOf(0).at(0).source, QRect(QPoint(0, 0), row.size));
    }
    // 700 x 500: x reaches its place at frame 78, y at frame 72; the rest repeat it.
    const std::vector<QPoint> at = targets(stepsOf(22, {700, 500}), 0, 81);
    // Here x moves by 9 and y by 7 a frame. Frame 71 stands at 639 - 700 = -61 and 497 - 500 = -3.
    // In frame 72 y would reach 504 - 500 = 4 and is held at 0, as x is from frame 78 on; without
    // that limit the picture would slide past its place.
    EXPECT_EQ(at.at(77), QPoint(-7, 0));
    EXPECT_EQ(at.at(71), QPoint(-61, -3));
    EXPECT_EQ(at.at(72), QPoint(-52, 0));
    EXPECT_EQ(at.at(78), QPoint(0, 0));
    EXPECT_EQ(at.at(80), QPoint(0, 0));
}

TEST(BlockEffects, PathsRunBackAndForth)
{
    // 640 x 480, 16-pixel blocks: 41 columns (0 to 40) and rows 0 to 31.
    const Steps down = stepsOf(38, {640, 480});
    // Even rows run to the right and odd rows back to the left, so step 41 starts row 1 at column
    // 40. The 41 x 32 = 1312 blocks end with row 31, which is odd and so finishes at the left
    // edge, at y = 31 x 16 = 496.
    EXPECT_EQ(down.copiesOf(0).at(0).target, QPoint(0, 0));
    EXPECT_EQ(down.copiesOf(40).at(0).target, QPoint(640, 0));
    EXPECT_EQ(down.copiesOf(41).at(0).target, QPoint(640, 16)) << "row 1 from the right";
    EXPECT_EQ(down.copiesOf(1311).at(0).target, QPoint(0, 496)) << "row 31, below the picture";
    const Steps up = stepsOf(40, {640, 480});
    // Upwards the rows come in reverse order but keep their direction: row 31 runs from the right
    // and row 30 from the left.
    EXPECT_EQ(up.copiesOf(0).at(0).target, QPoint(640, 496)) << "starts below the picture";
    EXPECT_EQ(up.copiesOf(41).at(0).target, QPoint(0, 480));
    EXPECT_EQ(whiteLeft(up, {640, 480}, 41), 640 * 480) << "nothing shows for 41 steps";
    // On a picture 48 high a column has 4 blocks, at y = 48, 32, 16 and 0, so step 4 opens the
    // next column.
    const Steps columns = stepsOf(44, {64, 48});
    EXPECT_EQ(columns.copiesOf(0).at(0).target, QPoint(80, 48)) << "column 5, bottom up";
    EXPECT_EQ(columns.copiesOf(4).at(0).target, QPoint(64, 0)) << "then column 4, top down";

    // Neighbouring stripes of 4 pixels fill from opposite ends, two copies a step; the second
    // stripe starts at the bottom. Effect 10, below, does the same with rows, its second one
    // starting at the right.
    const Steps stripes = stepsOf(11, {640, 480});
    EXPECT_EQ(stripes.copiesOf(0).at(1), (Copy{QRect(4, 480, 4, 16), {4, 480}}));
    EXPECT_EQ(stripes.copiesOf(stripes.count() - 1).at(0).target, QPoint(640, 480));
    const Steps sideways = stepsOf(10, {640, 480});
    EXPECT_EQ(sideways.copiesOf(0),
              (std::vector<Copy>{{QRect(0, 0, 16, 4), {0, 0}}, {QRect(640, 4, 16, 4), {640, 4}}}));
}

TEST(DiagonalEffects, ChainsAndPhases)
{
    const Steps one = stepsOf(30, {640, 480});
    // Phase 1 ends with the chain from (624, 0); phase 2 starts with the same one.
    EXPECT_EQ(one.copiesOf(40), one.copiesOf(41));
    // In phase 1 the chain of step i starts at x = 16i - 16 on the top row: -16 for step 0, 16 for
    // step 2 and 624 for step 40. Each further block lies 16 pixels to the left and 16 down.
    EXPECT_EQ(one.copiesOf(0).at(0).target, QPoint(-16, 0));
    EXPECT_EQ(one.copiesOf(2).size(), 3u) << "(16, 0), (0, 16) and (-16, 32), down to the bound";

    const Steps lines = stepsOf(46, {640, 480});
    const std::vector<Copy> phase3 = lines.copiesOf(42 + 31);
    ASSERT_FALSE(phase3.empty());
    EXPECT_EQ(phase3.front().target, QPoint(656, 480)) << "nothing of it visible";
    // A step may hold no copies and still counts as a step with its pause, so code that walks the
    // steps must not expect a first copy.
    const Steps left = stepsOf(47, {64, 48});
    EXPECT_TRUE(left.copiesOf(0).empty()) << "starts below the bottom bound: only a pause";

    // The chains of a line effect leave a block's gap between their blocks.
    for (const Copy &copy : stepsOf(48, {640, 480}).copiesOf(10))
        EXPECT_EQ((copy.target.x() + 16) % 32, copy.target.y() % 32 == 0 ? 0 : 16);
}

TEST(SpiralEffects, SpiralInFollowsTheRings)
{
    // The exact order for a picture of 4 x 4 blocks. The blocks at 64 lie outside it, and several
    // places are drawn more than once, but the 28 visible blocks together reach all 16 places.
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},   {0, 16},  {0, 32},  {0, 48},  {0, 64},  {0, 48},  {16, 48}, {32, 48},
        {48, 48}, {64, 48}, {48, 64}, {48, 48}, {48, 32}, {48, 16}, {48, 0},  {64, 0},
        {48, 0},  {32, 0},  {16, 0},  {0, 0},   {0, 16},  {0, 32},  {0, 48},  {16, 32},
        {32, 32}, {48, 32}, {32, 48}, {32, 32}, {32, 16}, {48, 16}, {32, 16}, {16, 16}};
    const Steps steps = stepsOf(51, {64, 64});
    // Has to stop the test on a mismatch, because the loop uses the step number as an index into
    // expected.
    ASSERT_EQ(steps.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < steps.count(); ++i)
        EXPECT_EQ(steps.copiesOf(i),
                  (std::vector<Copy>{{QRect(expected[i].first, expected[i].second, 16, 16),
                                      {expected[i].first, expected[i].second}}}))
            << "block " << i;
}

TEST(SpiralEffects, TheRectangleGrowsFromNearTheMiddle)
{
    const Steps steps = stepsOf(52, {640, 480});
    // From step to step the corner moves by (-20, -15) and the size grows by 40 x 30. After 14
    // steps that is 304 - 280 = 24, 224 - 210 = 14 and 580 x 435, which still leaves a border on
    // all four sides.
    EXPECT_EQ(steps.copiesOf(0).at(0).source, QRect(304, 224, 20, 15));
    EXPECT_EQ(steps.copiesOf(14).at(0).source, QRect(24, 14, 580, 435));
}

TEST(SpiralEffects, DiamondRings)
{
    // With blocks of 20 pixels, ring r holds the blocks whose column and row distances from the
    // middle add up to r, 4r in all. Step r - 1 draws ring r.
    const Steps out = stepsOf(54, {640, 480});
    ASSERT_EQ(out.count(), 32);
    EXPECT_EQ(out.copiesOf(0).at(0).target, QPoint(320, 240)) << "the middle block first";
    for (int ring = 1; ring <= 32; ++ring) {
        const std::vector<Copy> copies = out.copiesOf(ring - 1);
        // Step 0 also carries the middle block, so it has 5 copies and those of the ring start at
        // index 1.
        const size_t middle = ring == 1 ? 1 : 0;
        ASSERT_EQ(copies.size(), 4u * ring + middle);
        // The count alone would accept a block drawn twice in place of a missing one; the set
        // shows that all places differ.
        std::set<std::pair<int, int>> places;
        for (size_t i = middle; i < copies.size(); ++i) {
            const int u = (copies[i].target.x() - 320) / 20;
            const int v = (copies[i].target.y() - 240) / 20;
            EXPECT_EQ(std::abs(u) + std::abs(v), ring);
            places.insert({u, v});
        }
        EXPECT_EQ(places.size(), 4u * ring) << "ring " << ring << " repeats a block";
    }
    // Step i draws ring 30 - i. With 32 steps the last two fall on ring 0 and ring -1, which have
    // no blocks, so the middle block is left to the final copy.
    const Steps in = stepsOf(53, {640, 480});
    EXPECT_EQ(in.copiesOf(0).size(), 120u) << "ring 30";
    EXPECT_TRUE(in.copiesOf(30).empty()) << "ring 0";
    EXPECT_TRUE(in.copiesOf(31).empty()) << "ring -1";
    for (int i = 0; i < in.count(); ++i)
        for (const Copy &copy : in.copiesOf(i))
            EXPECT_NE(copy.target, QPoint(320, 240)) << "the middle block is never copied";
    EXPECT_EQ(whiteLeft(stepsOf(53, {165, 125}), {165, 125}, 8), 165 * 125)
        << "rings 30 to 23 lie outside the picture";
}

TEST(SpiralEffects, RandomBlocksDoubleEachPass)
{
    const Steps steps = stepsOf(55, {640, 480});
    // Number of blocks in each pass, while the block size doubles from 20 to 2560. The sum is
    // 1719, the step count the table above gives for this size.
    const int passes[] = {1238, 332, 95, 30, 14, 6, 2, 2};
    int first = 0;
    int size = 20;
    for (const int count : passes) {
        for (int i = first; i < first + count; ++i) {
            const Copy copy = steps.copiesOf(i).at(0);
            ASSERT_EQ(copy.source.size(), QSize(size, size)) << "step " << i;
            EXPECT_EQ(copy.target.x() % size, 0);
            // The last block column is the rounded quotient. For size 1280 the quotient 0.5 rounds
            // to 1 and allows x = 1280; for 2560 it is 0.25, which rounds to 0 and leaves only x =
            // 0.
            EXPECT_LE(copy.target.x(), qRound(640.0 / size) * size);
        }
        first += count;
        size *= 2;
    }
    EXPECT_EQ(first, steps.count());
    EXPECT_EQ(steps.copiesOf(first - 1).at(0).target, QPoint(0, 0)) << "one block covers all";
    // r = 0 gives block 0, and r just below 1 the last index, which lies partly outside.
    Steps edges;
    // Each block takes two numbers, first for x and then for y. On 64 x 48 the last indexes are 3
    // and 2, so the pair 0.0 and 0.999 gives (0, 40), and 0.999 and 0.0 gives (60, 0).
    const double series[] = {0.0, 0.999, 0.999, 0.0};
    int next = 0;
    // The index wraps round because the call may ask for more than four numbers.
    RandomBlocks(edges, 64, 48, 20, [&] { return series[next++ % 4]; });
    EXPECT_EQ(edges.copiesOf(0).at(0).target, QPoint(0, 40));
    EXPECT_EQ(edges.copiesOf(1).at(0).target, QPoint(60, 0));
}

} // namespace

namespace {

// A picture whose every pixel says where it came from.
QImage coordinatePicture(QSize size)
{
    // Red holds the column and green the row, so both sides must stay within 256 pixels for the
    // colours to be unique. Blue is 7 everywhere, so no source pixel can be mistaken for the white
    // background.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

TEST(DrawingSteps, EachPartLandsAtItsPlace)
{
    const QSize size(200, 150);
    const QImage source = coordinatePicture(size);
    QImage destination(size, QImage::Format_RGB32);
    destination.fill(Qt::white);
    // The three copies gather in step 0 until pause() closes it, so drawing the range 0 to 1
    // performs them all, in this order.
    Steps steps;
    steps.copy(QRect(0, 0, 200, 150), {-120, 30});   // a slide frame, up and left of its place
    steps.copy(QRect(-10, 140, 30, 20), {-10, 140}); // a block across two edges
    steps.copy(QRect(0, 20, 200, 10), {0, 0});       // a drop-paint strip, drawn higher up
    steps.pause();
    drawSteps(destination, source, steps, 0, 1);
    // The frame is moved by (-120, 30), so a pixel shows the source 120 columns to the right and
    // 30 rows up: (0, 30) shows (120, 0), and (79, 139) shows (199, 109).
    EXPECT_EQ(destination.pixel(0, 30), qRgb(120, 0, 7));
    EXPECT_EQ(destination.pixel(79, 139), qRgb(199, 109, 7));
    // This pixel would need source column 200, just past the edge, so it has to stay white.
    EXPECT_EQ(destination.pixel(80, 30), qRgb(255, 255, 255));
    // The block is cut at the left and bottom edges but not shifted by the cut. It is drawn after
    // the frame, which had left the source pixel (120, 119) here.
    EXPECT_EQ(destination.pixel(0, 149), qRgb(0, 149, 7));
    EXPECT_EQ(destination.pixel(19, 140), qRgb(19, 140, 7));
    // The strip moves up by 20 rows, so row 9 shows source row 29.
    EXPECT_EQ(destination.pixel(5, 9), qRgb(5, 29, 7));
}

// Drawing many steps in one frame skips the copies that later ones paint over and fills a
// falling strip's run of slots at once; what shows after every frame must be what drawing the
// steps one by one shows. The 95-pixel picture has a last drop-paint strip that only partly
// lies inside it.
TEST(DrawingSteps, AFrameOfManyStepsShowsWhatTheStepsOneByOneShow)
{
    for (const QSize size : {QSize(160, 100), QSize(160, 95)}) {
        const QImage source = coordinatePicture(size);
        for (const qint16 number : {2, 3, 5, 10, 22, 26, 28, 30, 38, 46, 51, 55}) {
            const Steps steps = stepsOf(number, size);
            // Both ways of drawing start from the same white picture, so pixels that no step has
            // reached yet are compared too.
            QImage white(size, QImage::Format_RGB32);
            white.fill(Qt::white);
            for (const int frame : {7, 50, 400}) {
                QImage oneByOne = white;
                QImage inFrames = white;
                for (int i = 0; i < steps.count(); i += frame) {
                    for (int k = i; k < std::min(i + frame, steps.count()); ++k)
                        drawSteps(oneByOne, source, steps, k, k + 1);
                    // The range may run past the last step, for example 0 to 400 for a shorter
                    // effect, and drawSteps has to accept that. The loop above asks for single
                    // steps and stops at the count itself.
                    drawSteps(inFrames, source, steps, i, i + frame);
                    // Compared after every frame and not just at the end, because later copies
                    // could cover a block that was wrongly skipped.
                    ASSERT_EQ(inFrames, oneByOne)
                        << number << " at " << size.height() << " high, with " << frame
                        << " steps a frame, after step " << i;
                }
            }
        }
    }
}

} // namespace
