/*
 * Checks the date functions of the rt runtime against fixed tables of inputs and expected results:
 * reading text as a date, building and shifting dates, counting intervals and numbering weekdays.
 * The fixture pins the locale and the clock before each test, because text parsing depends on
 * both. A test that needs another locale sets it in its own body, and the next set-up puts US
 * English back.
 */
#include "Sandbox.h"

#include "Clock.h"

#include "Runtime.h"

using rt::Interval;

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // Parts out of range are not carried over here: Qt yields an invalid value, so expected values
    // must be real dates and times.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

class RuntimeDateTest : public Sandbox
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the locale and clock set below it are the ones the test
        // body sees.
        Sandbox::SetUp();
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // Text without a year takes it from this clock: "3/16" is expected as 16 March 2024.
        platform::clock::set([] { return at(2024, 3, 15, 9, 30); });
    }
};

TEST_F(RuntimeDateTest, CDateReadsTheDatesAndTimesTheLocaleWrites)
{
    struct Case
    {
        QString text;
        QDateTime value;
    };
    // Two-digit years fall in either century: 00 reads as 2000, 45 as 1945. A missing day becomes
    // the first of the month, and a time alone is placed on rt::zeroDate().
    const Case cases[] = {
        {QStringLiteral("3/15/2024 2:05:09 PM"), at(2024, 3, 15, 14, 5, 9)},
        {QStringLiteral("12/31/1999 12:00:00 AM"), at(1999, 12, 31, 0, 0, 0)},
        {QStringLiteral("1/2/2000 12:30:00 PM"), at(2000, 1, 2, 12, 30, 0)},
        {QStringLiteral("10/30/00"), at(2000, 10, 30)},
        {QStringLiteral("10/30/45"), at(1945, 10, 30)},
        {QStringLiteral("10-30-2000"), at(2000, 10, 30)},
        {QStringLiteral("2000-10-30 14:05"), at(2000, 10, 30, 14, 5)},
        {QStringLiteral("Monday October 30, 2000"), at(2000, 10, 30)},
        {QStringLiteral("30 Oct 2000"), at(2000, 10, 30)},
        {QStringLiteral("October 2000"), at(2000, 10, 1)},
        {QStringLiteral("3/16"), at(2024, 3, 16)},
        // No 13th month: the other order is taken.
        {QStringLiteral("13/1/2000"), at(2000, 1, 13)},
        {QStringLiteral("14:05"), QDateTime(rt::zeroDate(), QTime(14, 5))},
        {QStringLiteral("2 pm"), QDateTime(rt::zeroDate(), QTime(14, 0))},
        {QStringLiteral("  9:07:03  "), QDateTime(rt::zeroDate(), QTime(9, 7, 3))},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::CDate(c.text), c.value) << c.text.toStdString();
        // IsDate must accept whatever CDate can read, so both run on the same text.
        EXPECT_TRUE(rt::IsDate(c.text)) << c.text.toStdString();
    }
}

TEST_F(RuntimeDateTest, CDateRefusesWhatIsNoDate)
{
    // A lone number is no date, and "2/30/2000" fails in either order, as there is neither a 30
    // February nor a 30th month. "13:00 PM" mixes a 24-hour value with a marker, and the last
    // entry holds two times.
    const QString cases[] = {
        QString(),
        QStringLiteral("5"),
        QStringLiteral("hello"),
        QStringLiteral("2/30/2000"),
        QStringLiteral("25:00"),
        QStringLiteral("13:00 PM"),
        QStringLiteral("1/2/3/4"),
        QStringLiteral("10:61"),
        QStringLiteral("3/15/2024 2:05 PM 3:00"),
    };
    for (const QString &text : cases)
        EXPECT_FALSE(rt::IsDate(text)) << text.toStdString();
}

TEST_F(RuntimeDateTest, CDateUsesTheLocalesOrderFirst)
{
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Day comes first here, giving 1 February; the US order would give 2 January.
    EXPECT_EQ(rt::CDate(QStringLiteral("1.2.2000 14:05:00")), at(2000, 2, 1, 14, 5));
    EXPECT_EQ(rt::CDate(QStringLiteral("30. Oktober 2000")), at(2000, 10, 30));
    platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(rt::CDate(QStringLiteral("1/2/2000")), at(2000, 2, 1));
}

TEST_F(RuntimeDateTest, DateSerialCarriesOver)
{
    EXPECT_EQ(rt::DateSerial(2000, 13, 1), QDate(2001, 1, 1));
    // Day 0 is the day before the first, so March 0 is 29 February in a leap year; day -1 goes one
    // further back.
    EXPECT_EQ(rt::DateSerial(2000, 3, 0), QDate(2000, 2, 29));
    EXPECT_EQ(rt::DateSerial(2000, 1, -1), QDate(1999, 12, 30));
    EXPECT_EQ(rt::DateSerial(99, 1, 1), QDate(1999, 1, 1));
    EXPECT_EQ(rt::DateSerial(5, 1, 1), QDate(2005, 1, 1));
    // A year past 9999 gives an invalid date rather than a clamped one.
    EXPECT_FALSE(rt::DateSerial(10000, 1, 1).isValid());
}

TEST_F(RuntimeDateTest, DateAddKeepsTheDayWhereTheMonthAllowsIt)
{
    // 31 January plus a month is cut to the last day of February, and the time of day stays.
    EXPECT_EQ(rt::DateAdd(Interval::Month, 1, at(2000, 1, 31, 8)), at(2000, 2, 29, 8));
    EXPECT_EQ(rt::DateAdd(Interval::Year, -1, at(2000, 2, 29)), at(1999, 2, 28));
    EXPECT_EQ(rt::DateAdd(Interval::Quarter, 1, at(2000, 11, 30)), at(2001, 2, 28));
    EXPECT_EQ(rt::DateAdd(Interval::Day, 2, at(2000, 12, 31)), at(2001, 1, 2));
    EXPECT_EQ(rt::DateAdd(Interval::Week, -1, at(2000, 1, 3)), at(1999, 12, 27));
    EXPECT_EQ(rt::DateAdd(Interval::Hour, 25, at(2000, 1, 1, 23)), at(2000, 1, 3, 0));
    EXPECT_EQ(rt::DateAdd(Interval::Minute, -1, at(2000, 1, 1)), at(1999, 12, 31, 23, 59));
    EXPECT_EQ(rt::DateAdd(Interval::Second, 90, at(2000, 1, 1)), at(2000, 1, 1, 0, 1, 30));
}

TEST_F(RuntimeDateTest, DateDiffCountsBoundariesNotElapsedTime)
{
    struct Case
    {
        Interval interval;
        QDateTime from;
        QDateTime to;
        qint64 count;
    };
    // Only the units crossed matter: 10:00:59 to 10:01:00 is one minute, while 10:00:00 to
    // 10:00:59 is none. Going backwards gives a negative count. Weekday counts full seven-day
    // spans instead: 3 to 16 January is 13 days, so 1, where Week gives 2.
    const Case cases[] = {
        {Interval::Minute, at(2000, 1, 1, 10, 0, 59), at(2000, 1, 1, 10, 1, 0), 1},
        {Interval::Minute, at(2000, 1, 1, 10, 0, 0), at(2000, 1, 1, 10, 0, 59), 0},
        {Interval::Hour, at(2000, 1, 1, 10, 59), at(2000, 1, 1, 11, 0), 1},
        {Interval::Hour, at(2000, 1, 1, 11, 0), at(2000, 1, 1, 10, 59), -1},
        {Interval::Day, at(2000, 1, 1, 23, 59), at(2000, 1, 2, 0, 0), 1},
        {Interval::Day, at(2000, 1, 1, 0, 0), at(2000, 1, 1, 23, 59), 0},
        {Interval::Month, at(2000, 1, 31), at(2000, 2, 1), 1},
        {Interval::Month, at(1999, 12, 1), at(2001, 1, 31), 13},
        {Interval::Year, at(1999, 12, 31), at(2000, 1, 1), 1},
        {Interval::Quarter, at(2000, 3, 31), at(2000, 4, 1), 1},
        {Interval::Second, at(2000, 1, 1, 0, 0, 0), at(2000, 1, 2, 0, 0, 1), 86401},
        // Calendar weeks count Sundays: the later date counts when it is one (2000-01-02 and
        // 2000-01-09 are Sundays), the earlier date does not.
        {Interval::Week, at(2000, 1, 1), at(2000, 1, 2), 1},
        {Interval::Week, at(2000, 1, 2), at(2000, 1, 8), 0},
        {Interval::Week, at(2000, 1, 2), at(2000, 1, 9), 1},
        {Interval::Week, at(2000, 1, 3), at(2000, 1, 16), 2},
        {Interval::Weekday, at(2000, 1, 3), at(2000, 1, 16), 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::DateDiff(c.interval, c.from, c.to), c.count)
            << int(c.interval) << ' ' << c.from.toString().toStdString() << " - "
            << c.to.toString().toStdString();
    }
}

TEST_F(RuntimeDateTest, WeekdayCountsFromTheFirstDayOfTheWeek)
{
    const QDate sunday(2000, 1, 2);
    EXPECT_EQ(rt::Weekday(sunday), 1);
    EXPECT_EQ(rt::Weekday(sunday.addDays(6)), 7);
    // The second argument names the day that counts as 1, with Sunday as 1 by default; 2 starts on
    // Monday, which makes Sunday the seventh.
    EXPECT_EQ(rt::Weekday(sunday, 2), 7);
    EXPECT_EQ(rt::Weekday(sunday.addDays(1), 2), 1);
}
