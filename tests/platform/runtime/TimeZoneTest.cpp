/*
 * Checks the conversion of UTC date and time fields into local ones. The local zone is taken from
 * the clock the test installs, not from the machine, so each test sets a clock before it converts.
 * The offset must come from the moment converted and not from the clock's own date, which is why
 * the clock stays in January while summer dates are read.
 */
#include "Sandbox.h"

#include "Clock.h"
#include "TimeZone.h"

#include <QTimeZone>

namespace {

class TimeZoneTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        // Without zone data the Berlin clock would have no valid zone. Skipping in SetUp keeps the
        // test body from running at all.
        if (!QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid())
            GTEST_SKIP() << "no time zone data on this machine";
    }

    // The clock reads a winter day in Berlin (one hour ahead of UTC).
    static void clockInBerlinWinter()
    {
        platform::clock::set([] {
            return QDateTime(QDate(2024, 1, 15), QTime(9, 0),
                             QTimeZone(QByteArrayLiteral("Europe/Berlin")));
        });
    }
};

// Builds the UTC input from plain numbers; months count from 1. Values are not checked here, so
// impossible dates can be passed on to the conversion.
win::SYSTEMTIME fields(int year, int month, int day, int hour, int minute)
{
    win::SYSTEMTIME st;
    st.wYear = win::WORD(year);
    st.wMonth = win::WORD(month);
    st.wDay = win::WORD(day);
    st.wHour = win::WORD(hour);
    st.wMinute = win::WORD(minute);
    return st;
}

} // namespace

// Berlin is two hours ahead in July and one in December, so 10:30 UTC becomes 12:30 and then
// 11:30, although the clock reads January both times.
TEST_F(TimeZoneTest, ASummerMomentReadInWinterKeepsItsSummerOffset)
{
    clockInBerlinWinter();
    win::SYSTEMTIME local;
    ASSERT_TRUE(win::SystemTimeToTzSpecificLocalTime(fields(2023, 7, 1, 10, 30), local));
    EXPECT_EQ(local.wHour, 12);
    EXPECT_EQ(local.wMinute, 30);
    ASSERT_TRUE(win::SystemTimeToTzSpecificLocalTime(fields(2023, 12, 1, 10, 30), local));
    EXPECT_EQ(local.wHour, 11);
}

// One hour added to 23:30 on New Year's Eve moves the day, month and year at once, and the weekday
// must belong to the new date.
TEST_F(TimeZoneTest, TheLocalDateFollowsTheShift)
{
    clockInBerlinWinter();
    win::SYSTEMTIME local;
    ASSERT_TRUE(win::SystemTimeToTzSpecificLocalTime(fields(2023, 12, 31, 23, 30), local));
    EXPECT_EQ(local.wYear, 2024);
    EXPECT_EQ(local.wMonth, 1);
    EXPECT_EQ(local.wDay, 1);
    EXPECT_EQ(local.wHour, 0);
    EXPECT_EQ(local.wDayOfWeek, 1); // Monday
}

// A clock with only an offset carries no daylight saving rules, so July gets the same five hours
// as January: 10:30 becomes 5:30.
TEST_F(TimeZoneTest, AClockWithAFixedOffsetStandsForAZoneWithoutDaylightSaving)
{
    platform::clock::set(
        [] { return QDateTime(QDate(2024, 1, 15), QTime(9, 0), Qt::OffsetFromUTC, -5 * 3600); });
    win::SYSTEMTIME local;
    ASSERT_TRUE(win::SystemTimeToTzSpecificLocalTime(fields(2023, 7, 1, 10, 30), local));
    EXPECT_EQ(local.wHour, 5);
}

TEST_F(TimeZoneTest, FieldsOutOfRangeAreRefused)
{
    clockInBerlinWinter();
    win::SYSTEMTIME local;
    EXPECT_FALSE(win::SystemTimeToTzSpecificLocalTime(fields(2023, 2, 30, 10, 0), local));
    // Read directly after the refused call, before another one can replace the error.
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(win::SystemTimeToTzSpecificLocalTime(fields(2023, 13, 1, 10, 0), local));
}
