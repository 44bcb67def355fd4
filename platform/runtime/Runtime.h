#pragma once

// The language runtime the programs were written against: its conversions, string functions,
// Format, dates and times, the random number generator, and sequential file input and output.
// Every Part relies on these exact behaviours (1-based string positions, rounding half to
// even, 16-bit overflow as an error, the comma-and-quote field reader...), so they are written
// once here and used everywhere.
//
// Including this header brings in the whole runtime:
//   RuntimeText.h    Left, Mid, InStr, Trim, Replace, Chr, Asc...
//   RuntimeNumber.h  Val, CInt, CLng, CDbl, IsNumeric, Int, Fix, Str, CStr, Hex, Oct
//   RuntimeDate.h    Now, Date, Time, Timer, CDate, IsDate, DateAdd, DateDiff, DateSerial
//   RuntimeFormat.h  Format, FormatNumber, FormatPercent
//   FileIO.h         Open ... For Input / Output / Append, Line Input, Input #, Print #, Write #
//
// Runtime errors are never thrown: functions that can fail return an empty optional, a flag,
// or the runtime's error number (RuntimeError.h), whose text errorText() gives.

#include "FileIO.h"
#include "RuntimeDate.h"
#include "RuntimeError.h"
#include "RuntimeFormat.h"
#include "RuntimeNumber.h"
#include "RuntimeText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

namespace rt {

// Rnd: the runtime's own 24-bit linear congruential generator,
//   x = (x * 1140671485 + 12820163) mod 2^24,  result x / 2^24, in [0, 1).
// A positive argument (the usual call) gives the next number; 0 repeats the last one; a
// negative argument first reseeds from that number's bits, so Rnd(-n) followed by Rnd gives
// the same series for the same n every time.
float Rnd(float number = 1.0f);

// Randomize mixes a seed into the generator (it replaces the middle bits of the state with
// bits of the number's double representation); without an argument the seed is Timer.
void Randomize();
void Randomize(double seed);

} // namespace rt

namespace platform::runtime {

// Puts the module back to its start values: the generator's start state and the system
// locale.
void reset();

// The locale behind Format, CStr, CDate and the number conversions: the user's locale, or the
// locale of a US English Windows installation where the system has none (the C locale).
void setLocale(const QLocale &locale);
const QLocale &locale();

// Sets the generator's 24-bit state (only the low 24 bits count); for tests.
void seed(quint32 state);
quint32 generatorState();

} // namespace platform::runtime
