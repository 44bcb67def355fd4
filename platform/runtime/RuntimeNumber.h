#pragma once

// The runtime's number conversions.
//
// Two readers of numbers in text exist, and the programs rely on the difference:
//  - Val reads the number at the front of a text and ignores the rest ("12abc" is 12, "abc"
//    is 0); blanks anywhere are ignored; it knows &H hex and &O octal; it is the same in every
//    locale (the decimal point is a point).
//  - CInt, CLng, CDbl and IsNumeric take the whole text or nothing ("12abc" is a type
//    mismatch); blanks around the number are allowed, the locale's decimal separator and
//    thousands separators are understood ("1,234.5" in the US), and so are an exponent and
//    &H / &O.
// CInt and CLng round a fraction half to even (2.5 is 2, 3.5 is 4) and refuse a result
// outside their width (overflow), as the runtime raises those errors.

#include <QByteArray>
#include <QString>

#include <optional>

namespace rt {

// The leading-number parse. `ok` is false only when the number does not fit a double (or,
// for &H and &O, 32 bits); the result is then 0.
double Val(const QString &text, bool *ok = nullptr);

// The error number (errTypeMismatch or errOverflow) goes to `error` when the result is empty.
std::optional<qint16> CInt(double value, int *error = nullptr);
std::optional<qint16> CInt(const QString &text, int *error = nullptr);
std::optional<qint32> CLng(double value, int *error = nullptr);
std::optional<qint32> CLng(const QString &text, int *error = nullptr);
std::optional<double> CDbl(const QString &text, int *error = nullptr);

// True when CDbl accepts the text.
bool IsNumeric(const QString &text);

// Int rounds down (Int(-2.5) is -3), Fix towards zero (Fix(-2.5) is -2).
double Int(double value);
double Fix(double value);

// Str: the number in the invariant form with a leading blank for a number that is not
// negative (" 5", "-5", " .5", " 1E+20"). CStr: the locale's form without that blank
// ("0.5" in the US).
QString Str(double value);
QString CStr(double value);

// Upper-case hexadecimal and octal digits of a 32-bit number; a negative number shows its
// two's complement (Hex(-1) is "FFFFFFFF").
QString Hex(qint32 value);
QString Oct(qint32 value);

} // namespace rt

namespace platform::runtime {

// The value of a digit in a radix up to 16 (letters in either case); -1 for any other character.
int digitValue(QChar ch, int radix);

// A number as decimal digits: value = 0.digits x 10^point, with no leading or trailing zero
// digits (zero has no digits). Made from a double with the runtime's 15 significant digits;
// Format and Str lay it out.
struct Decimal
{
    QByteArray digits;
    int point = 0;
    bool negative = false;

    static Decimal fromDouble(double value);
    bool isZero() const { return digits.isEmpty(); }
    // Rounds to `decimals` places after the point, halves away from zero.
    Decimal rounded(int decimals) const;
    // The digit at the given power of ten (0 for the units), '0' where there is none.
    char digitAt(int power) const;
};

// Parses a whole text as a number the way CDbl does, with the given separators
// (`groupSeparator` may be empty to allow none). Empty when it is not a number; infinite when
// it does not fit a double (or, for &H and &O, 32 bits).
std::optional<double> parseNumber(const QString &text, QChar decimalPoint, QString groupSeparator);

} // namespace platform::runtime
