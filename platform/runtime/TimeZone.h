#pragma once

// Local time by the rules of the time zone at the moment in question.
//
// FileTimeToLocalFileTime shifts every time by the offset in force now, as Windows 9x did; a
// file written in summer and read in winter then shows an hour apart. The call here converts a
// moment with the offset its own date had (daylight saving time or not, and any change of the
// zone's rules since), which is what a user reading a file's date expects.
//
// The machine's time zone is the one of platform::clock: the zone of the moment it gives (the
// host's local time zone unless a test sets a clock with a zone of its own; a clock with a
// fixed offset stands for a zone that always has that offset).

#include "WinTypes.h"

#include <QDateTime>

namespace win {

// The local calendar fields of a moment given in UTC fields, by the machine's time zone rules
// at that moment. Windows takes the zone as a first argument; the programs always pass none,
// meaning the machine's own, so the argument is left out. FALSE (ERROR_INVALID_PARAMETER) for
// fields out of range.
BOOL SystemTimeToTzSpecificLocalTime(const SYSTEMTIME &universalTime, SYSTEMTIME &localTime);

} // namespace win

namespace platform::timezone {

// A moment as local wall-clock time of the machine's time zone, with the offset in force at
// that moment. Invalid for an invalid moment.
QDateTime localAt(const QDateTime &moment);

} // namespace platform::timezone
