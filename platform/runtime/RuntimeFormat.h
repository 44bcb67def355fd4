#pragma once

// The runtime's Format function and its kin.
//
// Number patterns: 0 (a digit, or 0), # (a digit, or nothing), . (the locale's decimal
// separator), , (the locale's thousands separator between digit placeholders; directly before
// the decimal point or at the end it divides by 1,000), % (times 100), E+ E- e+ e- (scientific),
// "quoted" and \escaped literals; up to three sections for positive;negative;zero. Rounding is
// half away from zero on the 15 significant digits the runtime keeps ("0.00" of 2.675 is 2.68).
// Examples: "###,###" gives 1,234 and an empty text for 0; "###,##0" gives 0 for 0;
// "###,###.0" gives .5 for one half; "###,###.##" gives 5. for five.
// Named number formats: General Number, Currency, Fixed, Standard, Percent, Scientific,
// Yes/No, True/False, On/Off.
//
// Date patterns: d dd ddd dddd (weekday names) ddddd (short date) dddddd (long date), w ww,
// m mm mmm mmmm (minutes when they follow an hour), q, y yy yyyy, h hh, n nn, s ss, ttttt
// (long time), AM/PM am/pm A/P a/p AMPM (a 12-hour clock), c (general date), / and : (the
// locale's date and time separators); letters are matched in any case ("DDDD MMMM D, YYYY").
// Named date formats: General Date, Long Date, Medium Date, Short Date, Long Time, Medium Time,
// Short Time.
//
// Names, separators and the short and long date and time layouts come from
// platform::runtime::locale().

#include <QDateTime>
#include <QString>

namespace rt {

// An empty pattern gives the number as CStr does.
QString Format(double value, const QString &pattern = {});
// An empty pattern gives the general date: the short date, then the long time unless the time
// is midnight; only the long time when the date is the zero date.
QString Format(const QDateTime &value, const QString &pattern = {});
QString Format(const QDate &value, const QString &pattern = {});
QString Format(const QTime &value, const QString &pattern = {});
// A text that reads as a number (CDbl) is formatted as that number, one that reads as a date
// (CDate) as that date; any other text is formatted with the text placeholders @ & < > ! or
// given back unchanged.
QString Format(const QString &value, const QString &pattern = {});

// Grouped digits with a fixed number of decimals; -1 means the system's default of two.
QString FormatNumber(double value, int decimals = -1);
// value x 100 with a percent sign ("45.00%" for 0.45).
QString FormatPercent(double value, int decimals = -1);

} // namespace rt
