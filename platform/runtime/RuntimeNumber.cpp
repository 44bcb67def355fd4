#include "Runtime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform::runtime {

int digitValue(QChar ch, int radix)
{
    int v = -1;
    if (ch >= u'0' && ch <= u'9')
        v = ch.unicode() - u'0';
    else if (ch >= u'a' && ch <= u'f')
        v = ch.unicode() - u'a' + 10;
    else if (ch >= u'A' && ch <= u'F')
        v = ch.unicode() - u'A' + 10;
    // A digit too large for the radix is refused like any other character: '8' gives 8, which is
    // not below 8, so it ends an octal number.
    return v >= 0 && v < radix ? v : -1;
}

namespace {

bool isDigit(QChar ch)
{
    // Only ASCII digits count. QChar::isDigit would also accept digits of other scripts, which the
    // callers' casts to char would garble.
    return ch >= u'0' && ch <= u'9';
}

// &H and &O numbers: up to 16 bits they are 16-bit integers (&HFFFF is -1), above that 32-bit
// ones (&HFFFFFFFF is -1). More than 32 bits does not fit.
double radixValue(quint64 magnitude, bool &fits)
{
    fits = magnitude <= 0xFFFFFFFFull;
    if (!fits)
        return 0.0;
    // The width follows the value, not the number of digits typed: 0x8000 wraps to -32768, while
    // 0x10000 takes the 32-bit path and stays 65536.
    if (magnitude <= 0xFFFF)
        return double(qint16(quint16(magnitude)));
    return double(qint32(quint32(magnitude)));
}

// Reads the digits of an &H / &O number from `text` at `pos`: the radix marker, then digits.
// Returns the number of digits read (0: no number), the value in `magnitude`.
int readRadixDigits(const QString &text, qsizetype &pos, quint64 &magnitude)
{
    // Octal is also the radix when no letter follows the &, so "&17" is 1 x 8 + 7 = 15.
    int radix = 8;
    if (pos < text.size() && (text.at(pos) == u'H' || text.at(pos) == u'h')) {
        radix = 16;
        ++pos;
    } else if (pos < text.size() && (text.at(pos) == u'O' || text.at(pos) == u'o')) {
        ++pos;
    }
    int count = 0;
    magnitude = 0;
    while (pos < text.size()) {
        const int d = digitValue(text.at(pos), radix);
        if (d < 0)
            break;
        // Once the value exceeds 32 bits it stops growing, so a long run of digits cannot wrap
        // round to a small number that radixValue would accept. The remaining digits are still
        // consumed and counted.
        if (magnitude <= 0xFFFFFFFFFull)
            magnitude = magnitude * quint64(radix) + quint64(d);
        ++count;
        ++pos;
    }
    return count;
}

// A number too large for a double comes back as infinity, which localeNumber and Val test for.
double toDouble(const QByteArray &invariant)
{
    return std::strtod(invariant.constData(), nullptr);
}

} // namespace

std::optional<double> parseNumber(const QString &input, QChar decimalPoint, QString groupSeparator)
{
    qsizetype begin = 0;
    qsizetype end = input.size();
    while (begin < end && (input.at(begin) == u' ' || input.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (input.at(end - 1) == u' ' || input.at(end - 1) == u'\t'))
        --end;
    const QString text = input.mid(begin, end - begin);
    if (text.isEmpty())
        return std::nullopt;

    qsizetype pos = 0;
    if (text.at(0) == u'&') {
        pos = 1;
        quint64 magnitude = 0;
        // Both a marker without digits ("&H") and anything after the digits ("&H1G") make the
        // whole text no number.
        if (readRadixDigits(text, pos, magnitude) == 0 || pos != text.size())
            return std::nullopt;
        bool fits = true;
        const double value = radixValue(magnitude, fits);
        // Infinity tells the caller that the text was a number but too large; localeNumber reports
        // it as an overflow and not as a type mismatch.
        return fits ? value : std::numeric_limits<double>::infinity();
    }

    QByteArray invariant;
    if (text.at(pos) == u'+' || text.at(pos) == u'-')
        invariant.append(char(text.at(pos++).unicode()));
    int digits = 0;
    while (pos < text.size()) {
        const QChar ch = text.at(pos);
        if (isDigit(ch)) {
            invariant.append(char(ch.unicode()));
            ++digits;
            // A separator counts only after a digit and directly before another one, so "1,,2" and
            // "12," are refused. Group sizes are not checked: with a comma as separator, "1,2"
            // reads as 12.
            ++pos;
        } else if (!groupSeparator.isEmpty() && digits > 0 &&
                   QStringView(text).mid(pos).startsWith(groupSeparator) &&
                   pos + groupSeparator.size() < text.size() &&
                   isDigit(text.at(pos + groupSeparator.size()))) {
            pos += groupSeparator.size();
        } else {
            break;
        }
    }
    if (pos < text.size() && text.at(pos) == decimalPoint) {
        invariant.append('.');
        ++pos;
        while (pos < text.size() && isDigit(text.at(pos))) {
            invariant.append(char(text.at(pos++).unicode()));
            ++digits;
        }
    }
    // Digits on either side of the decimal point are enough, so "5." and ".5" pass, while a lone
    // sign or point does not.
    if (digits == 0)
        return std::nullopt;
    // The D exponent is rewritten as e, the form strtod knows: "1D3" becomes "1e3". Unlike in Val,
    // a marker without digits refuses the text.
    if (pos < text.size() && QStringLiteral("eEdD").contains(text.at(pos))) {
        ++pos;
        invariant.append('e');
        if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-'))
            invariant.append(char(text.at(pos++).unicode()));
        int exponentDigits = 0;
        while (pos < text.size() && isDigit(text.at(pos))) {
            invariant.append(char(text.at(pos++).unicode()));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    return toDouble(invariant);
}

Decimal Decimal::fromDouble(double value)
{
    Decimal d;
    // Infinity and NaN have no digits to lay out and give the same empty Decimal as zero. Negative
    // zero loses its sign here.
    if (!std::isfinite(value) || value == 0.0)
        return d;
    d.negative = value < 0;
    char buffer[40];
    // 15 significant digits, the precision with which the runtime shows a double.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    QByteArray text(buffer);
    const qsizetype e = text.indexOf('e');
    // For 1234.5 the buffer holds 1.23450000000000e+03. Skipping the separator at index 1 and
    // dropping the trailing zeros leaves the digits 12345. The exponent 3 becomes point 4, because
    // Decimal puts the point before the first digit and printf after it.
    d.digits = text.left(1) + text.mid(2, e - 2);
    d.point = std::atoi(text.constData() + e + 1) + 1;
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

Decimal Decimal::rounded(int decimals) const
{
    // The number of leading digits that survive. 2.675 has the digits 2675 and point 1, so two
    // decimals keep 3 digits, and the 5 that follows rounds 267 up to 268.
    const qsizetype keep = qsizetype(point) + decimals;
    if (keep >= digits.size())
        return *this;
    Decimal r;
    r.negative = negative;
    r.point = point;
    // The first digit lies at least one place beyond the rounding digit, so the value cannot round
    // up: 0.04 to no decimals has keep -1 and becomes zero. With keep 0 the first digit still
    // decides: 0.06 to one decimal becomes 0.1.
    if (keep < 0)
        return r;
    r.digits = digits.left(keep);
    if (digits.at(keep) >= '5') {
        qsizetype i = r.digits.size() - 1;
        while (i >= 0 && r.digits.at(i) == '9') {
            r.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            r.digits[i] = char(r.digits.at(i) + 1);
        } else {
            // Each kept digit was a 9, or none was kept, so the carry makes a new leading digit:
            // 9.996 to two decimals goes from 999 to 1000 with point 2, which is 10.
            r.digits.prepend('1');
            ++r.point;
        }
    }
    while (r.digits.endsWith('0'))
        r.digits.chop(1);
    if (r.digits.isEmpty())
        r.point = 0;
    return r;
}

char Decimal::digitAt(int power) const
{
    // For 1234.5 (point 4), power 0 gives index 3, the 4, and power -1 gives index 4, the 5.
    const qsizetype index = qsizetype(point) - 1 - power;
    return index >= 0 && index < digits.size() ? digits.at(index) : '0';
}

} // namespace platform::runtime

namespace rt {

namespace {

void setError(int *error, int value)
{
    if (error)
        *error = value;
}

// Writes `error` only on failure; the caller must set it to 0 once its own step has succeeded.
std::optional<double> localeNumber(const QString &text, int *error)
{
    const QLocale &locale = platform::runtime::locale();
    const QString decimal = locale.decimalPoint();
    const std::optional<double> value = platform::runtime::parseNumber(
        text, decimal.isEmpty() ? QChar(u'.') : decimal.at(0), locale.groupSeparator());
    if (!value) {
        setError(error, errTypeMismatch);
        return std::nullopt;
    }
    if (!std::isfinite(*value)) {
        setError(error, errOverflow);
        return std::nullopt;
    }
    return value;
}

template <typename Integer> std::optional<Integer> toInteger(double value, int *error)
{
    const double whole = std::nearbyint(value); // the default rounding: half to even
    // The range is tested after rounding, so 32767.4 fits 16 bits and 32767.5 overflows. The
    // negated condition also refuses NaN, for which both comparisons are false; the cast below
    // needs a value in range.
    if (!(whole >= double(std::numeric_limits<Integer>::min()) &&
          whole <= double(std::numeric_limits<Integer>::max()))) {
        setError(error, errOverflow);
        return std::nullopt;
    }
    setError(error, 0);
    return Integer(whole);
}

// The runtime's plain number text: fixed notation from 1E-4 to below 1E+15, else scientific
// with at least two exponent digits (1E-05, 1.5E+20).
QString plainNumber(double value, QChar decimalPoint, bool leadingZero)
{
    using platform::runtime::Decimal;
    const Decimal d = Decimal::fromDouble(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString text;
    if (d.negative)
        text += u'-';
    const int exponent = d.point - 1;
    if (exponent >= -4 && exponent < 15) {
        if (d.point > 0) {
            for (int power = d.point - 1; power >= 0; --power)
                text += QLatin1Char(d.digitAt(power));
        } else if (leadingZero) {
            text += u'0';
        }
        // Decimal places needed: 0.05 has one digit and point -1, so 2 places, and digitAt
        // supplies the 0 before the 5. For 1200 (digits 12, point 4) the result is negative and no
        // separator is written.
        const qsizetype fraction = d.digits.size() - d.point;
        if (fraction > 0) {
            text += decimalPoint;
            for (int power = -1; power >= -fraction; --power)
                text += QLatin1Char(d.digitAt(power));
        }
        return text;
    }
    text += QLatin1Char(d.digits.at(0));
    if (d.digits.size() > 1) {
        text += decimalPoint;
        text += QLatin1String(d.digits.mid(1));
    }
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

double Val(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    QString s;
    s.reserve(text.size());
    // Blanks go before the scan, so "1 2 3" reads as 123. A carriage return is not dropped and
    // ends the number.
    for (const QChar ch : text) {
        if (ch != u' ' && ch != u'\t' && ch != u'\n')
            s += ch;
    }
    if (s.startsWith(u'&')) {
        qsizetype pos = 1;
        quint64 magnitude = 0;
        // No digits is still a valid reading of 0, so `ok` stays true. Characters after the digits
        // are ignored, since `pos` is not compared with the end.
        if (platform::runtime::readRadixDigits(s, pos, magnitude) == 0)
            return 0.0;
        bool fits = true;
        const double value = platform::runtime::radixValue(magnitude, fits);
        if (!fits && ok)
            *ok = false;
        return value;
    }
    QByteArray invariant;
    qsizetype pos = 0;
    if (pos < s.size() && (s.at(pos) == u'+' || s.at(pos) == u'-'))
        invariant.append(char(s.at(pos++).unicode()));
    int digits = 0;
    while (pos < s.size() && platform::runtime::isDigit(s.at(pos))) {
        invariant.append(char(s.at(pos++).unicode()));
        ++digits;
    }
    if (pos < s.size() && s.at(pos) == u'.') {
        invariant.append('.');
        ++pos;
        while (pos < s.size() && platform::runtime::isDigit(s.at(pos))) {
            invariant.append(char(s.at(pos++).unicode()));
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (pos < s.size() && QStringLiteral("eEdD").contains(s.at(pos))) {
        // The exponent is collected apart and joined only if it has a digit. In "3 dogs" the d
        // looks like a marker, but the o after it leaves the number at 3.
        qsizetype look = pos + 1;
        QByteArray exponent("e");
        if (look < s.size() && (s.at(look) == u'+' || s.at(look) == u'-'))
            exponent.append(char(s.at(look++).unicode()));
        bool any = false;
        while (look < s.size() && platform::runtime::isDigit(s.at(look))) {
            exponent.append(char(s.at(look++).unicode()));
            any = true;
        }
        if (any)
            invariant += exponent;
    }
    const double value = platform::runtime::toDouble(invariant);
    if (!std::isfinite(value)) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    return value;
}

std::optional<qint16> CInt(double value, int *error)
{
    return toInteger<qint16>(value, error);
}

std::optional<qint16> CInt(const QString &text, int *error)
{
    const std::optional<double> value = localeNumber(text, error);
    if (!value)
        return std::nullopt;
    return toInteger<qint16>(*value, error);
}

std::optional<qint32> CLng(double value, int *error)
{
    return toInteger<qint32>(value, error);
}

std::optional<qint32> CLng(const QString &text, int *error)
{
    const std::optional<double> value = localeNumber(text, error);
    if (!value)
        return std::nullopt;
    return toInteger<qint32>(*value, error);
}

std::optional<double> CDbl(const QString &text, int *error)
{
    const std::optional<double> value = localeNumber(text, error);
    // Clears the error here because localeNumber does not; CInt and CLng leave that to toInteger.
    if (value)
        setError(error, 0);
    return value;
}

bool IsNumeric(const QString &text)
{
    // A number that overflows a double, such as "1E400", is also not numeric.
    return CDbl(text).has_value();
}

double Int(double value)
{
    return std::floor(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

QString Str(double value)
{
    const QString text = plainNumber(value, u'.', false);
    // The blank stands where a minus sign would; zero gets it too (" 0").
    return text.startsWith(u'-') ? text : u' ' + text;
}

QString CStr(double value)
{
    const QString decimal = platform::runtime::locale().decimalPoint();
    return plainNumber(value, decimal.isEmpty() ? QChar(u'.') : decimal.at(0), true);
}

QString Hex(qint32 value)
{
    return QString::number(quint32(value), 16).toUpper();
}

QString Oct(qint32 value)
{
    // The unsigned cast keeps the 32-bit pattern, so -1 gives 37777777777.
    return QString::number(quint32(value), 8);
}

} // namespace rt
