#pragma once

// File times, calendar fields and the clock.
//
// A FILETIME counts 100-nanosecond intervals from 1 January 1601 (UTC). Local times follow
// Windows 9x: a file time becomes local with the offset from UTC in force now (daylight
// saving included), not the one in force at the file's date, so a summer file read in winter
// shows an hour apart, as it did there.
//
// Every call here that reads the time (GetSystemTime, GetLocalTime, the local offset) follows
// platform::clock, which tests replace.

#include "WinTypes.h"

#include <QDateTime>

#include <functional>

namespace win {

// Calendar fields of a file time. FALSE (ERROR_INVALID_PARAMETER) for a time with its top bit
// set, which Windows refuses.
BOOL FileTimeToSystemTime(const FILETIME &fileTime, SYSTEMTIME &systemTime);

// The file time of calendar fields (wDayOfWeek is ignored). FALSE (ERROR_INVALID_PARAMETER)
// for a field out of range: years 1601 to 30827, a day that the month does not have, hours,
// minutes, seconds or milliseconds beyond their range.
BOOL SystemTimeToFileTime(const SYSTEMTIME &systemTime, FILETIME &fileTime);

// UTC to local and back, with the current offset from UTC.
BOOL FileTimeToLocalFileTime(const FILETIME &fileTime, FILETIME &localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME &localFileTime, FILETIME &fileTime);

// The current time in UTC and in local time.
void GetSystemTime(SYSTEMTIME &systemTime);
void GetLocalTime(SYSTEMTIME &systemTime);
void GetSystemTimeAsFileTime(FILETIME &fileTime);

} // namespace win

namespace platform::files {

// The local offset from UTC in force now, in seconds.
int localOffsetSeconds();

// A FILETIME as one 64-bit count, and back.
quint64 ticks(const win::FILETIME &fileTime);
win::FILETIME fileTimeFromTicks(quint64 ticks);

// The file time of a host time stamp (seconds and nanoseconds since 1970, UTC). Moments before
// 1601 give 0.
win::FILETIME fileTimeFromUnix(qint64 seconds, qint64 nanoseconds);

// A file time as a moment (UTC); invalid for a time with its top bit set.
QDateTime dateTimeFromFileTime(const win::FILETIME &fileTime);

// A file time as local wall-clock time, with the current offset (the runtime's FileDateTime).
QDateTime localDateTimeFromFileTime(const win::FILETIME &fileTime);

} // namespace platform::files
