/*
 * Checks the random number generator, the replaceable clock and the default locale. All three are
 * state shared by the whole program: each draw moves the generator on, Randomize without an
 * argument takes its seed from the clock, and Now, Date, Time and Timer read that same clock. The
 * expected numbers therefore hold only for the exact order of calls in each test, starting from
 * the generator's start state.
 */
#include "Sandbox.h"

#include "Clock.h"

#include "Runtime.h"

class RuntimeTest : public Sandbox
{
};

TEST_F(RuntimeTest, RndFollowsTheRuntimesGeneratorFromItsStartState)
{
    // The first numbers every program gets without Randomize.
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.7055475f);
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.5334240f);
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.5795186f);
    // A number is the 24-bit state divided by 2^24: 0x945B55 is 9722709, and 9722709 / 16777216 is
    // the 0.5795186 just drawn.
    EXPECT_EQ(platform::runtime::generatorState(), 0x945B55u);
}

// Zero returns the last number without moving the generator on. A negative argument sets the state
// from the argument alone, so Rnd(-1) and the draw after it repeat whatever was drawn before.
TEST_F(RuntimeTest, RndZeroRepeatsAndANegativeArgumentReseeds)
{
    const float first = rt::Rnd();
    EXPECT_EQ(rt::Rnd(0), first);
    EXPECT_EQ(rt::Rnd(0), first);

    EXPECT_FLOAT_EQ(rt::Rnd(-1), 0.2240070f);
    const float afterReseed = rt::Rnd();
    EXPECT_FLOAT_EQ(rt::Rnd(-1), 0.2240070f);
    EXPECT_EQ(rt::Rnd(), afterReseed);
}

TEST_F(RuntimeTest, EveryNumberLiesInTheHalfOpenUnitInterval)
{
    // Starts with all 24 bits of the state set. The ASSERT checks below stop at the first bad
    // number instead of reporting thousands.
    platform::runtime::seed(0xFFFFFF);
    for (int i = 0; i < 5000; ++i) {
        const float r = rt::Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST_F(RuntimeTest, RandomizeMixesTheSeedIntoTheMiddleOfTheState)
{
    rt::Randomize(5);
    // As a double, 5 begins with the 32 bits 0x40140000. Their halves combined by exclusive or
    // give 0x4014, which matches the upper two bytes of the expected state; the low byte is the
    // old one, 00.
    EXPECT_EQ(platform::runtime::generatorState(), 0x401400u);
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.3257257f);

    // The low byte of the state survives, so the same seed after other draws gives another
    // series.
    rt::Randomize(5);
    EXPECT_NE(platform::runtime::generatorState(), 0x401400u);
}

TEST_F(RuntimeTest, RandomizeWithoutArgumentUsesTheTimerOfTheClock)
{
    platform::clock::set([] { return QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0, 500)); });
    // Seconds since midnight with their fraction: 12 x 3600 + 0.5. Fixing the clock is what makes
    // the state after Randomize predictable.
    EXPECT_DOUBLE_EQ(rt::Timer(), 43200.5);
    rt::Randomize();
    EXPECT_EQ(platform::runtime::generatorState(), 0x58F500u);
}

TEST_F(RuntimeTest, SeedAndResetGiveRepeatableSeries)
{
    platform::runtime::seed(0x123456);
    const float a = rt::Rnd();
    const float b = rt::Rnd();
    platform::runtime::seed(0x123456);
    EXPECT_EQ(rt::Rnd(), a);
    EXPECT_EQ(rt::Rnd(), b);

    // Unlike seed, this goes back to the start state, so the next draw is the first number of a
    // fresh program.
    platform::runtime::reset();
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.7055475f);
}

TEST_F(RuntimeTest, TheClockCanBeReplacedAndRestored)
{
    const QDateTime fixed(QDate(2000, 10, 30), QTime(23, 59, 58, 250));
    platform::clock::set([fixed] { return fixed; });
    EXPECT_EQ(rt::Now(), fixed);
    EXPECT_EQ(rt::Date(), QDate(2000, 10, 30));
    EXPECT_EQ(rt::Time(), QTime(23, 59, 58, 250));
    EXPECT_DOUBLE_EQ(rt::Timer(), 86398.25);

    // An empty function brings back the system clock. The two readings below are taken one after
    // the other, hence the tolerance of five seconds.
    platform::clock::set({});
    EXPECT_LE(std::abs(rt::Now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(RuntimeTest, WithoutAConfiguredLocaleTheTextsAreUsEnglish)
{
    // The C locale counts as no configured locale and is replaced by US English; a real one, such
    // as German, is kept.
    platform::runtime::setLocale(QLocale::c());
    EXPECT_EQ(platform::runtime::locale().language(), QLocale::English);
    EXPECT_EQ(platform::runtime::locale().territory(), QLocale::UnitedStates);
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(platform::runtime::locale().language(), QLocale::German);
}
