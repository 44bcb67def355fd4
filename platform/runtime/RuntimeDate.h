#pragma once

// The runtime's dates and times. A date value is a local QDateTime, as the runtime's dates
// carry no time zone; a value with only a time of day has the runtime's zero date, December
// 30, 1899. Date arithmetic works on the wall clock, so a change to or from daylight saving
// time never shifts a count.
//
// The clock behind Now, Date, Time and Timer is platform::clock, which tests replace.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace rt {

QDateTime Now();
QDate Date();
QTime Time();
// Seconds since midnight, with the milliseconds as the fraction.
double Timer();

// The date of a value with only a time of day.
QDate zeroDate();

// Text to date and time, as the user's locale writes them ("3/15/2024 2:05:09 PM",
// "October 30, 2000", "30.10.2000 14:05", "14:05"). Day, month and year are taken in the
// locale's order; where that gives no valid date, month-day-year and day-month-year are
// tried. Two-digit years 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. A lone number
// is not a date. Empty when the text is not a date.
std::optional<QDateTime> CDate(const QString &text);
bool IsDate(const QString &text);

// A date from year, month and day, where months and days beyond their range carry over
// (DateSerial(2000, 13, 1) is January 1, 2001; day 0 is the last day of the month before).
// A year from 0 to 99 is taken as in CDate. Invalid when the result lies outside 100..9999.
QDate DateSerial(int year, int month, int day);

enum class Interval {
    Year,      // "yyyy"
    Quarter,   // "q"
    Month,     // "m"
    DayOfYear, // "y"
    Day,       // "d"
    Weekday,   // "w": whole weeks of seven days
    Week,      // "ww": calendar weeks, counted by their first day
    Hour,      // "h"
    Minute,    // "n"
    Second,    // "s"
};

// Adds a number of intervals. Adding months keeps the day, or takes the month's last day
// where the month is shorter (January 31 plus one month is February 28 or 29).
QDateTime DateAdd(Interval interval, qint64 number, const QDateTime &date);

// The number of interval boundaries from `from` to `to` (negative when `to` is earlier),
// counted on the calendar and the clock, not as elapsed time: minutes count changes of the
// clock's minute, days count midnights, months count changes of the calendar month, calendar
// weeks count the week's first days passed (`to` counts when it is one, `from` does not).
// `firstDayOfWeek` is 1 for Sunday (the runtime's default) to 7 for Saturday.
qint64 DateDiff(Interval interval, const QDateTime &from, const QDateTime &to,
                int firstDayOfWeek = 1);

// The day of the week, 1 to 7, counted from `firstDayOfWeek` (1 Sunday ... 7 Saturday).
int Weekday(const QDate &date, int firstDayOfWeek = 1);

} // namespace rt
