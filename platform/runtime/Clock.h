#pragma once

// The one clock of the layer: the current moment behind GetSystemTime and GetLocalTime, file
// time conversion to local time, and the runtime's Now, Date, Time, Timer and Randomize.
// Tests set a fixed moment (with its own offset from UTC) and everything follows it.

#include <QDateTime>

#include <functional>

namespace platform::clock {

// Gives the current moment, carrying the local offset from UTC (a QDateTime in local time, or
// with a fixed offset). An empty function restores the system clock.
using Source = std::function<QDateTime()>;
void set(Source source);

QDateTime now();

// Puts the system clock back.
void reset();

} // namespace platform::clock
