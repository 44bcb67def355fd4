#include "SlideOrder.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A show of `count` slides: entries 0 to count - 1 hold files.
SlideOrder::Filled show(int count)
{
    return [count](int index) { return index >= 0 && index < count; };
}

} // namespace

TEST(SlideOrderTest, NextSlideInOrderAndAtRandom)
{
    struct Case
    {
        const char *name;
        qint16 current;
        bool random;
        float rnd;
        bool loop;
        bool saver;
        qint16 slide;
        bool endShow;
    };
    // Three slides: 0, 1, 2; entry 3 is empty.
    const Case cases[] = {
        {"in order, the next one", 0, false, 0, false, false, 1, false},
        {"a key's wish: one less than the slide", -1, false, 0, false, false, 0, false},
        {"past the last, not looping: the end", 2, false, 0, false, false, 0, true},
        {"past the last, looping: the first", 2, false, 0, true, false, 0, false},
        {"past the last in the screen saver: the first", 2, false, 0, false, true, 0, false},
        {"beyond the highest index: the first", 30000, false, 0, false, false, 0, false},
        {"random: the draw decides, not the current", 2, true, 0.30f, false, false, 1, false},
        {"random: the lowest draw", 1, true, 0.0f, false, false, 0, false},
        {"random: the empty entry ends a plain show", 0, true, 0.99f, false, false, 0, true},
        {"random: the empty entry shows the first when looping", 0, true, 0.99f, true, false, 0,
         false},
    };
    for (const Case &c : cases) {
        const SlideOrder::Next next =
            SlideOrder::nextSlide(c.current, c.random, 3, c.rnd, c.loop, c.saver, show(3));
        EXPECT_EQ(next.slide, c.slide) << c.name;
        EXPECT_EQ(next.endShow, c.endShow) << c.name;
    }
}

TEST(SlideOrderTest, RandomDrawsCoverEverySlideAndTheEnd)
{
    // Int((3 + 1) x rnd): the quarters of [0, 1) give 0, 1, 2 and the empty entry 3.
    QList<int> drawn;
    for (float rnd : {0.0f, 0.24f, 0.25f, 0.5f, 0.74f, 0.75f, 0.999f}) {
        const SlideOrder::Next next = SlideOrder::nextSlide(0, true, 3, rnd, false, false, show(3));
        drawn << (next.endShow ? 3 : next.slide);
    }
    EXPECT_EQ(drawn, QList<int>({0, 0, 1, 2, 2, 3, 3}));
}

TEST(SlideOrderTest, FirstSlide)
{
    struct Case
    {
        const char *name;
        SlideOrder::FirstSlideInput input;
        float rnd;
        qint16 expected;
        bool draws;
    };
    const Case cases[] = {
        {"the first by default", {}, 0.9f, 0, false},
        {"the caller's start", {false, 0, 5, false, true}, 0.9f, 5, false},
        {"the caller's start wins over random", {false, 0, 5, true, true}, 0.1f, 5, false},
        {"random without a start", {false, 0, -1, true, true}, 0.5f, 3, true},
        {"random landing on the empty entry", {false, 0, -1, true, true}, 0.99f, 0, true},
        {"the screen saver resumes, also at random", {true, 4, -1, true, true}, 0.1f, 4, false},
        {"resuming beyond the last slide", {true, 40, -1, false, true}, 0.1f, 0, false},
    };
    for (const Case &c : cases) {
        bool drew = false;
        const qint16 first = SlideOrder::firstSlide(
            c.input, 6,
            [&] {
                drew = true;
                return c.rnd;
            },
            show(6));
        EXPECT_EQ(first, c.expected) << c.name;
        EXPECT_EQ(drew, c.draws) << c.name;
    }
}

TEST(SlideOrderTest, Intervals)
{
    EXPECT_EQ(SlideOrder::slideTimeInterval(7, false), 7000);
    EXPECT_EQ(SlideOrder::slideTimeInterval(0, false), 0); // waits for a key
    EXPECT_EQ(SlideOrder::slideTimeInterval(0, true), 5000);
    EXPECT_EQ(SlideOrder::slideTimeInterval(120, false), 120000);

    const int delays[] = {0, 5000, 10000, 30000, 60000};
    for (qint16 delay = 0; delay <= 4; ++delay)
        EXPECT_EQ(SlideOrder::passwordDelayInterval(delay, 777), delays[delay]) << delay;
    EXPECT_EQ(SlideOrder::passwordDelayInterval(9, 777), 777);
}

TEST(SlideOrderTest, SaverMouseMovesWithinFiveSeconds)
{
    const qint64 start = QDateTime(QDate(2026, 5, 1), QTime(12, 0, 0)).toMSecsSinceEpoch();
    struct Case
    {
        const char *name;
        int stepMs;     // time between moves
        int movesToEnd; // the move that ends the show, 0 none in ten moves
    };
    // Sensitivity 4: moves one to five are counted, the sixth quick one ends the show.
    const Case cases[] = {
        {"quick moves", 100, 6},
        {"moves a second apart", 900, 6},
        {"moves spread over twelve seconds", 2000, 0},
    };
    for (const Case &c : cases) {
        SlideOrder::SaverMouseCount count;
        qint32 moves = 0;
        int ended = 0;
        for (int i = 1; i <= 10 && ended == 0; ++i)
            if (count.move(start + qint64(i) * c.stepMs, moves, 4))
                ended = i;
        EXPECT_EQ(ended, c.movesToEnd) << c.name;
    }
}

TEST(SlideOrderTest, SlowMovesAcrossMidnightDoNotAddUp)
{
    // Moves two seconds apart from 23:59:50 to 00:00:10: the five-second window closes and
    // opens again across midnight as at any other time. (Counted by the time of day, the window
    // opened before midnight never closed and the moves after it ended the show.)
    const qint64 start = QDateTime(QDate(2026, 5, 1), QTime(23, 59, 50)).toMSecsSinceEpoch();
    SlideOrder::SaverMouseCount count;
    qint32 moves = 0;
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(count.move(start + qint64(i) * 2000, moves, 4)) << "move " << i;
}
