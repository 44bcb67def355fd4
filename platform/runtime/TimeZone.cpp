/*
 * Converts a UTC moment to local calendar fields by way of QDateTime. The SYSTEMTIME becomes a
 * FILETIME, then a moment for localAt(), which picks the conversion by the time spec of the
 * clock's present moment.
 */
#include "TimeZone.h"

#include "Clock.h"
#include "FileTime.h"

#include <QTimeZone>

namespace platform::timezone {

QDateTime localAt(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QDateTime now = clock::now();
    switch (now.timeSpec()) {
    case Qt::TimeZone:
        return moment.toTimeZone(now.timeZone());
    case Qt::LocalTime:
        return moment.toLocalTime();
    case Qt::UTC:
    case Qt::OffsetFromUTC:
        break;
    }
    // A clock in UTC or at a fixed offset gives that same offset to every moment, whatever its
    // date; for UTC it is 0.
    return moment.toOffsetFromUtc(now.offsetFromUtc());
}

} // namespace platform::timezone

namespace win {

BOOL SystemTimeToTzSpecificLocalTime(const SYSTEMTIME &universalTime, SYSTEMTIME &localTime)
{
    FILETIME fileTime;
    if (!SystemTimeToFileTime(universalTime, fileTime))
        return FALSE_;
    const QDateTime local =
        platform::timezone::localAt(platform::files::dateTimeFromFileTime(fileTime));
    if (!local.isValid()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    const QDate date = local.date();
    const QTime time = local.time();
    localTime.wYear = WORD(date.year());
    localTime.wMonth = WORD(date.month());
    // Qt counts Monday 1 to Sunday 7, SYSTEMTIME Sunday 0 to Saturday 6: the remainder turns 7
    // into 0 and keeps the others.
    localTime.wDayOfWeek = WORD(date.dayOfWeek() % 7);
    localTime.wDay = WORD(date.day());
    localTime.wHour = WORD(time.hour());
    localTime.wMinute = WORD(time.minute());
    localTime.wSecond = WORD(time.second());
    localTime.wMilliseconds = WORD(time.msec());
    return TRUE_;
}

} // namespace win
