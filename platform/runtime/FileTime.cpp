/*
 * Converts between file times, calendar fields, host time stamps and QDateTime, and answers the
 * Windows calls that read the clock. Most conversions pass through one 64-bit tick count, which is
 * split into days and a time of day; two calendar functions turn day numbers into dates and back.
 * They count from 1970, so daysTo1970 is added or subtracted around them. Local conversions ask
 * the clock for its offset on each call, so results can differ once that offset changes.
 */
#include "FileTime.h"

#include "Clock.h"

namespace platform::files {

namespace {

constexpr quint64 ticksPerMillisecond = 10'000;
constexpr quint64 ticksPerSecond = 10'000'000;
constexpr quint64 ticksPerDay = ticksPerSecond * 86'400;
constexpr quint64 topBit = quint64(1) << 63;
// Days from 1 January 1601 to 1 January 1970.
constexpr qint64 daysTo1970 = 134'774;

// Days since 1 January 1970 of a date in the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 year, unsigned month, unsigned day)
{
    // The year is taken to start in March, which puts the leap day at its very end. January and
    // February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146,097 days. For 1 January 1970 the era is 4 and the day in it 135,080,
    // so 584,388 + 135,080 - 719,468 = 0.
    return era * 146'097 + qint64(dayOfEra) - 719'468;
}

// The inverse of daysFromCivil: day 0 gives era 4, year 369 of it, day 306 and month index 10,
// which is 1 January 1970.
void civilFromDays(qint64 days, qint64 &year, unsigned &month, unsigned &day)
{
    days += 719'468;
    const qint64 era = (days >= 0 ? days : days - 146'096) / 146'097;
    const unsigned dayOfEra = unsigned(days - era * 146'097);
    // Takes out the leap days before dividing by 365. The last term keeps the era's final day,
    // 146,096, in year 399; without it the division would give 400.
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = qint64(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

bool isLeapYear(unsigned year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` has to be 1 to 12, as it indexes the table.
unsigned daysInMonth(unsigned year, unsigned month)
{
    static constexpr unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

win::SYSTEMTIME systemTimeOf(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    win::SYSTEMTIME st;
    st.wYear = win::WORD(date.year());
    st.wMonth = win::WORD(date.month());
    // Qt numbers Monday to Sunday 1 to 7, while SYSTEMTIME has Sunday as 0.
    st.wDayOfWeek = win::WORD(date.dayOfWeek() % 7);
    st.wDay = win::WORD(date.day());
    st.wHour = win::WORD(time.hour());
    st.wMinute = win::WORD(time.minute());
    st.wSecond = win::WORD(time.second());
    st.wMilliseconds = win::WORD(time.msec());
    return st;
}

// Adds a number of seconds to a file time; false when the result leaves the valid range.
bool shifted(const win::FILETIME &in, qint64 seconds, win::FILETIME &out)
{
    const quint64 t = ticks(in);
    if (t & topBit)
        return false;
    const qint64 result = qint64(t) + seconds * qint64(ticksPerSecond);
    // A time within the first hours of 1601 can fall below zero when moved back; `out` is then
    // left untouched.
    if (result < 0)
        return false;
    out = fileTimeFromTicks(quint64(result));
    return true;
}

} // namespace

int localOffsetSeconds()
{
    return clock::now().offsetFromUtc();
}

quint64 ticks(const win::FILETIME &fileTime)
{
    return (quint64(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

win::FILETIME fileTimeFromTicks(quint64 ticks)
{
    return win::FILETIME{win::DWORD(ticks & 0xFFFFFFFFu), win::DWORD(ticks >> 32)};
}

win::FILETIME fileTimeFromUnix(qint64 seconds, qint64 nanoseconds)
{
    const qint64 since1601 = seconds + daysTo1970 * 86'400;
    if (since1601 < 0)
        return {};
    // Ticks are 100 ns, so the last two digits of the nanoseconds are dropped. Second 0 of 1970
    // gives 116,444,736,000,000,000 ticks.
    return fileTimeFromTicks(quint64(since1601) * ticksPerSecond + quint64(nanoseconds / 100));
}

QDateTime dateTimeFromFileTime(const win::FILETIME &fileTime)
{
    const quint64 t = ticks(fileTime);
    if (t & topBit)
        return {};
    // Parts below a millisecond are lost here, so the result does not always convert back to the
    // same file time.
    const qint64 msSince1970 = qint64(t / ticksPerMillisecond) - daysTo1970 * 86'400 * qint64(1000);
    return QDateTime::fromMSecsSinceEpoch(msSince1970, Qt::UTC);
}

QDateTime localDateTimeFromFileTime(const win::FILETIME &fileTime)
{
    const QDateTime utc = dateTimeFromFileTime(fileTime);
    if (!utc.isValid())
        return {};
    return utc.toOffsetFromUtc(localOffsetSeconds());
}

} // namespace platform::files

namespace win {

BOOL FileTimeToSystemTime(const FILETIME &fileTime, SYSTEMTIME &systemTime)
{
    const quint64 t = platform::files::ticks(fileTime);
    if (t & platform::files::topBit) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    const qint64 days = qint64(t / platform::files::ticksPerDay);
    const quint64 inDay = t % platform::files::ticksPerDay;
    qint64 year = 0;
    unsigned month = 0;
    unsigned day = 0;
    platform::files::civilFromDays(days - platform::files::daysTo1970, year, month, day);
    const quint64 ms = inDay / platform::files::ticksPerMillisecond;
    systemTime.wYear = WORD(year);
    systemTime.wMonth = WORD(month);
    // 1 January 1601 was a Monday.
    systemTime.wDayOfWeek = WORD((days + 1) % 7);
    systemTime.wDay = WORD(day);
    // inDay is less than one day, so the hour needs no remainder, unlike the smaller units.
    systemTime.wHour = WORD(ms / 3'600'000);
    systemTime.wMinute = WORD(ms / 60'000 % 60);
    systemTime.wSecond = WORD(ms / 1000 % 60);
    systemTime.wMilliseconds = WORD(ms % 1000);
    return TRUE_;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME &st, FILETIME &fileTime)
{
    // The month is tested before daysInMonth is called, which relies on that order. Year 30827 is
    // the last one that lies wholly below the top bit.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > platform::files::daysInMonth(st.wYear, st.wMonth) || st.wHour > 23 ||
        st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    const qint64 days =
        platform::files::daysFromCivil(st.wYear, st.wMonth, st.wDay) + platform::files::daysTo1970;
    // Widening the days first makes the whole sum 64-bit. It is built in milliseconds: days to
    // hours to minutes, then 60,000 for each minute.
    const quint64 ms = ((quint64(days) * 24 + st.wHour) * 60 + st.wMinute) * 60'000 +
                       quint64(st.wSecond) * 1000 + st.wMilliseconds;
    fileTime = platform::files::fileTimeFromTicks(ms * platform::files::ticksPerMillisecond);
    return TRUE_;
}

BOOL FileTimeToLocalFileTime(const FILETIME &fileTime, FILETIME &localFileTime)
{
    if (!platform::files::shifted(fileTime, platform::files::localOffsetSeconds(), localFileTime)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    return TRUE_;
}

BOOL LocalFileTimeToFileTime(const FILETIME &localFileTime, FILETIME &fileTime)
{
    // Undoes FileTimeToLocalFileTime only while the offset is the same in both calls.
    if (!platform::files::shifted(localFileTime, -platform::files::localOffsetSeconds(),
                                  fileTime)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    return TRUE_;
}

void GetSystemTime(SYSTEMTIME &systemTime)
{
    systemTime = platform::files::systemTimeOf(platform::clock::now().toUTC());
}

void GetLocalTime(SYSTEMTIME &systemTime)
{
    // One reading of the clock supplies both the moment and its offset, so the two belong
    // together.
    const QDateTime moment = platform::clock::now();
    systemTime = platform::files::systemTimeOf(moment.toOffsetFromUtc(moment.offsetFromUtc()));
}

void GetSystemTimeAsFileTime(FILETIME &fileTime)
{
    const qint64 ms = platform::clock::now().toMSecsSinceEpoch();
    // Rounds down for moments before 1970 too, so the rest is 0 to 999: -1 ms gives second -1 and
    // 999 ms.
    const qint64 seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    fileTime = platform::files::fileTimeFromUnix(seconds, (ms - seconds * 1000) * 1'000'000);
}

} // namespace win
