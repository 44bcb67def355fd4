/*
 * Turns numbers, dates, times and texts into display strings by a pattern. The public functions at
 * the end choose one of three engines: formatNumber, formatDate or formatText. Numbers are cut
 * into sections by sign, lexed into tokens, scaled and rounded, then printed token by token. Dates
 * are read straight from the pattern, and named or locale formats are first rewritten as patterns
 * and sent through formatDate again. No state is kept between calls; decimal points, separators
 * and day and month names come from the runtime's locale.
 */
#include "Runtime.h"

#include <QList>

#include <cmath>

namespace rt {

namespace {

using platform::runtime::Decimal;

// Splits a pattern at its semicolons, leaving quoted and escaped ones alone.
QStringList sections(const QString &pattern)
{
    // Starts with one empty part, so the result has at least one element even for an empty
    // pattern, and callers may read the first part without a check.
    QStringList parts{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == u'"') {
            quoted = !quoted;
        } else if (ch == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The backslash is kept with the character it escapes, because the section is read
            // again later and must still see the escape. Taking both at once also keeps an escaped
            // quote from toggling the quoted state.
            parts.last() += ch;
            parts.last() += pattern.at(++i);
            continue;
        } else if (ch == u';' && !quoted) {
            parts.append(QString());
            continue;
        }
        parts.last() += ch;
    }
    return parts;
}

// Reduces a separator that the locale gives as a string to one character, with a fallback when
// that string is empty.
QChar firstChar(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.at(0);
}

// ---- numbers ----------------------------------------------------------------------------

struct NumberToken
{
    // Zero and Hash are the digit placeholders. What a placeholder means (integer, fraction or
    // exponent digit) is not stored here; renderNumber works it out from the token's position
    // relative to Point and Exponent.
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal } kind;
    QString text; // the literal, or the exponent's letter and sign
};

// Cuts one section into tokens and resolves quotes and escapes, so that renderNumber can treat
// literals as finished text. Anything that is not a format character becomes a one-character
// literal.
QList<NumberToken> lexNumber(const QString &section)
{
    QList<NumberToken> tokens;
    bool havePoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (ch == u'"') {
            const qsizetype close = section.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the section. Setting the index to the closing
            // quote lets the loop's own step move past it.
            const qsizetype end = close < 0 ? section.size() : close;
            tokens.append(NumberToken{NumberToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (ch == u'\\' && i + 1 < section.size()) {
            tokens.append(NumberToken{NumberToken::Literal, QString(section.at(++i))});
        } else if (ch == u'0') {
            tokens.append(NumberToken{NumberToken::Zero, QString()});
        } else if (ch == u'#') {
            tokens.append(NumberToken{NumberToken::Hash, QString()});
        } else if (ch == u'.' && !havePoint) {
            // Just the first point is the decimal point; a later one fails this test and ends up
            // as a literal.
            havePoint = true;
            tokens.append(NumberToken{NumberToken::Point, QString()});
        } else if (ch == u',') {
            tokens.append(NumberToken{NumberToken::Comma, QString()});
        } else if (ch == u'%') {
            tokens.append(NumberToken{NumberToken::Percent, QString()});
        } else if ((ch == u'E' || ch == u'e') && i + 1 < section.size() &&
                   (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            // An E counts as an exponent when a sign follows it directly; otherwise it is a
            // literal. The letter is kept as typed, so its case carries through to the output.
            tokens.append(NumberToken{NumberToken::Exponent, QString(ch) + section.at(i + 1)});
            ++i;
        } else {
            tokens.append(NumberToken{NumberToken::Literal, QString(ch)});
        }
    }
    return tokens;
}

bool isPlaceholder(const NumberToken &t)
{
    return t.kind == NumberToken::Zero || t.kind == NumberToken::Hash;
}

struct RenderedNumber
{
    QString text;
    bool zero = true; // nothing but zeros was shown
};

// Works in two passes: the first counts placeholders and settles grouping, scaling and rounding,
// the second walks the tokens again and prints. The sign is not handled here: formatNumber passes
// the absolute value and adds the minus itself.
RenderedNumber renderNumber(const QString &section, double value)
{
    const QLocale &locale = platform::runtime::locale();
    const QChar decimalPoint = firstChar(locale.decimalPoint(), u'.');
    const QString groupSeparator = locale.groupSeparator();
    const QList<NumberToken> tokens = lexNumber(section);

    // The token count stands for "not present", so the position comparisons below work without a
    // special case for a section that has no point or no exponent.
    qsizetype pointAt = tokens.size();
    qsizetype exponentAt = tokens.size();
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind == NumberToken::Point && pointAt == tokens.size())
            pointAt = i;
        if (tokens.at(i).kind == NumberToken::Exponent && exponentAt == tokens.size())
            exponentAt = i;
    }
    const qsizetype integerEnd = std::min(pointAt, exponentAt);

    int integerSlots = 0;
    // The first 0 among the integer placeholders; from there on, missing digits are padded with
    // zeros. In "#,##0" it is slot 3 of 4, so 5 prints as "5", while "0,000" pads from slot 0 and
    // prints "0,005".
    int firstZeroSlot = -1;
    int fractionSlots = 0;
    int exponentZeros = 0;
    int percents = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumberToken &t = tokens.at(i);
        if (t.kind == NumberToken::Percent)
            ++percents;
        if (!isPlaceholder(t))
            continue;
        if (i < integerEnd) {
            if (t.kind == NumberToken::Zero && firstZeroSlot < 0)
                firstZeroSlot = integerSlots;
            ++integerSlots;
        } else if (i < exponentAt) {
            ++fractionSlots;
        } else if (t.kind == NumberToken::Zero) {
            ++exponentZeros;
        }
    }
    // Without any 0 the mark lies past the last slot, so nothing is padded: "#.0" shows 0.5 as
    // ".5".
    if (firstZeroSlot < 0)
        firstZeroSlot = integerSlots;

    // A comma between digit placeholders groups the thousands; commas after the last one
    // divide by a thousand each.
    bool grouping = false;
    int scale = 0;
    for (qsizetype i = 0; i < integerEnd; ++i) {
        if (tokens.at(i).kind != NumberToken::Comma)
            continue;
        bool before = false;
        bool after = false;
        for (qsizetype j = 0; j < integerEnd; ++j) {
            if (isPlaceholder(tokens.at(j)))
                (j < i ? before : after) = true;
        }
        // In "#,##0,," the first comma has placeholders on both sides and turns grouping on, while
        // the last two have them just before and give a scale of 2, so 12345678 prints as "12". A
        // comma ahead of all placeholders has no effect.
        if (before && after)
            grouping = true;
        else if (before)
            ++scale;
    }

    // Percent and thousands scaling must come before rounding, since the placeholders count
    // decimals of the value shown: 0.1256 with "0.0%" becomes 12.56 and then "12.6%".
    value *= std::pow(100.0, percents);
    value /= std::pow(1000.0, scale);

    Decimal number = Decimal::fromDouble(value);
    int exponent = 0;
    const bool scientific = exponentAt < tokens.size();
    // Zero has no leading digit to move into place, so it skips the shift and keeps exponent 0,
    // which gives "0.00E+00".
    if (scientific && !number.isZero()) {
        // The mantissa gets as many integer digits as there are integer placeholders, and at least
        // one. For 12345 and "00.0E+0" the point moves from 5 to 2 and the exponent becomes 3,
        // giving "12.3E+3".
        const int shift = std::max(integerSlots, 1);
        exponent = number.point - shift;
        number.point = shift;
        number = number.rounded(fractionSlots);
        // Rounding can carry into a new leading digit. With "0.00E+00", 9.996 rounds to 10.00, so
        // the point goes back to one digit and the exponent rises by one: "1.00E+01" instead of
        // "10.00E+00".
        if (number.point > shift) {
            exponent += number.point - shift;
            number.point = shift;
        }
    } else {
        number = number.rounded(fractionSlots);
    }

    QString integerDigits;
    // The point is the number of digits before the decimal point, so the highest power is one
    // less. A value below 1 leaves this text empty, and a leading zero then depends on the pattern
    // having a 0.
    for (int power = number.point - 1; power >= 0; --power)
        integerDigits += QLatin1Char(number.digitAt(power));

    int lastFractionShown = -1; // trailing # places with a 0 are left out
    {
        int slot = 0;
        for (qsizetype i = pointAt + 1; i < exponentAt; ++i) {
            if (!isPlaceholder(tokens.at(i)))
                continue;
            // A 0 placeholder or a nonzero digit moves the mark forward, so zeros ahead of a later
            // digit are kept: 1.0625 with "0.####" prints in full, while 1.5 with "0.0##" stops
            // after the 5.
            if (tokens.at(i).kind == NumberToken::Zero || number.digitAt(-(slot + 1)) != '0')
                lastFractionShown = slot;
            ++slot;
        }
    }

    RenderedNumber out;
    // Taken after rounding, so that formatNumber can tell that -0.004 under "0.00" shows nothing
    // but zeros.
    out.zero = number.isZero();
    QString &text = out.text;
    auto emitDigit = [&](QChar digit, int power) {
        text += digit;
        // Separators follow the digit's power of ten, not the place of the comma in the pattern.
        // Thus "0,0" still prints 1234567 as "1,234,567", and padded zeros are grouped as well.
        if (grouping && power > 0 && power % 3 == 0)
            text += groupSeparator;
    };
    const int length = int(integerDigits.size());
    // Prints the leading digits that have no placeholder of their own, so a pattern that is too
    // short does not cut off the number.
    auto emitIntegerPrefix = [&](int count) {
        for (int k = 0; k < count; ++k)
            emitDigit(integerDigits.at(k), length - 1 - k);
    };

    int integerSlot = 0;
    int fractionSlot = 0;
    bool exponentDone = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumberToken &t = tokens.at(i);
        switch (t.kind) {
        case NumberToken::Literal:
            text += t.text;
            break;
        case NumberToken::Percent:
            text += u'%';
            break;
        // The comma did its work in the grouping and scaling above and prints nothing itself.
        case NumberToken::Comma:
            break;
        case NumberToken::Point:
            // With no integer placeholder there is no slot to print the integer digits, so they go
            // out here: ".00" shows 12.5 as "12.50".
            if (integerSlots == 0)
                emitIntegerPrefix(length);
            text += decimalPoint;
            break;
        case NumberToken::Exponent:
            // E+ shows a sign for either direction, E- just for a negative exponent. The digits
            // follow at the first placeholder after this token.
            text += t.text.at(0);
            if (exponent < 0)
                text += u'-';
            else if (t.text.at(1) == u'+')
                text += u'+';
            break;
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (i < integerEnd) {
                // The power of ten this slot stands for, counted from the last integer
                // placeholder, which is power 0.
                const int power = integerSlots - 1 - integerSlot;
                // Surplus digits are printed ahead of the first slot: for 1234 and "00" the prefix
                // gives "12" and the two slots add "34".
                if (integerSlot == 0 && length > integerSlots)
                    emitIntegerPrefix(length - integerSlots);
                if (power < length)
                    emitDigit(integerDigits.at(length - 1 - power), power);
                else if (integerSlot >= firstZeroSlot)
                    emitDigit(u'0', power);
                ++integerSlot;
            } else if (i < exponentAt) {
                if (fractionSlot <= lastFractionShown)
                    text += QLatin1Char(number.digitAt(-(fractionSlot + 1)));
                ++fractionSlot;
            } else if (!exponentDone) {
                // The whole exponent is printed at its first placeholder, padded to the number of
                // zeros; further placeholders print nothing. With "0.00E+00", 1234.5 ends in
                // "E+03".
                exponentDone = true;
                text += QStringLiteral("%1").arg(std::abs(exponent), exponentZeros, 10,
                                                 QLatin1Char('0'));
            }
            break;
        }
    }
    return out;
}

// Compares the whole pattern, without regard to case, with the named formats first. Several names
// call this function again with an ordinary pattern, so they share the section and rounding rules
// below.
QString formatNumber(double value, const QString &pattern)
{
    const QString named = pattern.toLower();
    if (named == u"general number")
        return CStr(value);
    if (named == u"currency")
        return platform::runtime::locale().toCurrencyString(value);
    if (named == u"fixed")
        return formatNumber(value, QStringLiteral("0.00"));
    if (named == u"standard")
        return formatNumber(value, QStringLiteral("#,##0.00"));
    if (named == u"percent")
        return formatNumber(value, QStringLiteral("0.00%"));
    if (named == u"scientific")
        return formatNumber(value, QStringLiteral("0.00E+00"));
    if (named == u"yes/no")
        return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (named == u"true/false")
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (named == u"on/off")
        return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");

    const QStringList parts = sections(pattern);
    qsizetype chosen = 0;
    // The minus is added unless a section of its own is used for negatives, as that section brings
    // its own marking: "0;(0)" shows -5 as "(5)", while an empty second section, as in "0;;",
    // falls back to the first and shows "-5".
    bool minus = value < 0;
    if (value < 0 && parts.size() >= 2 && !parts.at(1).isEmpty()) {
        chosen = 1;
        // The section is chosen from the value before rounding, so -0.004 under "0.00;(0.00)"
        // still uses the second one and gives "(0.00)".
        minus = false;
    } else if (value == 0 && parts.size() >= 3 && !parts.at(2).isEmpty()) {
        chosen = 2;
    }
    // Sections 1 and 2 are chosen just when they hold text, so an empty choice means that the
    // first section is empty; the number is then shown as CStr gives it.
    if (parts.at(chosen).isEmpty())
        return CStr(value);
    const RenderedNumber rendered = renderNumber(parts.at(chosen), std::fabs(value));
    // A negative number that rounds to nothing but zeros is shown without its sign.
    return minus && !rendered.zero ? u'-' + rendered.text : rendered.text;
}

// ---- dates and times --------------------------------------------------------------------

// The separator a locale format puts between its fields ('/' in "M/d/yy").
QChar separatorOf(const QString &format, QChar fallback)
{
    for (const QChar ch : format) {
        // Letters are field codes, and quotes and spaces are skipped as well, so "d. M. yyyy"
        // yields the dot.
        if (!ch.isLetter() && ch != u'\'' && !ch.isSpace())
            return ch;
    }
    return fallback;
}

QChar dateSeparator()
{
    return separatorOf(platform::runtime::locale().dateFormat(QLocale::ShortFormat), u'/');
}

QChar timeSeparator()
{
    return separatorOf(platform::runtime::locale().timeFormat(QLocale::ShortFormat), u':');
}

// Turns one of Qt's locale formats into a pattern of this runtime. The time zone that Qt's
// long time carries is left out: the runtime's times have none.
QString fromLocaleFormat(const QString &qt)
{
    QString out;
    for (qsizetype i = 0; i < qt.size();) {
        const QChar ch = qt.at(i);
        qsizetype run = 1;
        while (i + run < qt.size() && qt.at(i + run) == ch)
            ++run;
        if (ch == u'\'') {
            if (run >= 2) {
                // A doubled quote is Qt's way to write one apostrophe, which becomes an escaped
                // literal here.
                out += QStringLiteral("\\'");
                i += 2;
                continue;
            }
            const qsizetype close = qt.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? qt.size() : close;
            out += u'"' + qt.mid(i + 1, end - i - 1) + u'"';
            i = end + 1;
            continue;
        }
        const int n = int(run);
        if (ch == u'd') {
            // Held to four because formatDate reads five or six d's as the locale's whole short or
            // long date, which would lead back to this pattern.
            out += QString(std::min(n, 4), u'd');
        } else if (ch == u'M') {
            out += QString(std::min(n, 4), u'm');
        } else if (ch == u'y') {
            // One y must not pass through unchanged, since formatDate takes it as the day of the
            // year.
            out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (ch == u'h' || ch == u'H') {
            // Qt's h and H both become h; the choice between a 12-hour and a 24-hour clock rests
            // on whether AMPM appears in the pattern.
            out += n == 1 ? QStringLiteral("h") : QStringLiteral("hh");
        } else if (ch == u'm') {
            // Minutes are written as n, because m can also mean the month in formatDate.
            out += n == 1 ? QStringLiteral("n") : QStringLiteral("nn");
        } else if (ch == u's') {
            out += n == 1 ? QStringLiteral("s") : QStringLiteral("ss");
        } else if (ch == u'A' || ch == u'a') {
            out += QStringLiteral("AMPM");
            // Qt writes the designator as A or AP; the P is taken along here so that it is not
            // copied as a literal.
            if (i + run < qt.size() && (qt.at(i + run) == u'P' || qt.at(i + run) == u'p'))
                ++run;
        } else if (ch == u't' || ch == u'z') {
            // time zone and milliseconds: left out, with the separator before them
            while (out.endsWith(QStringLiteral("\\ ")) || out.endsWith(QStringLiteral("\\.")))
                out.chop(2);
        } else if (ch == u'/' || ch == u':') {
            // Left unescaped, so that formatDate replaces them with the locale's date or time
            // separator.
            out += QString(n, ch);
        } else if (ch == QChar(0x202F) || ch == QChar(0x00A0)) {
            // No-break spaces become ordinary escaped spaces, which also lets the trimming of
            // trailing spaces find them.
            for (int k = 0; k < n; ++k)
                out += QStringLiteral("\\ ");
        } else {
            for (int k = 0; k < n; ++k)
                out += u'\\' + QString(ch);
        }
        i += run;
    }
    // Removes spaces left at the end, for instance when a dropped field was the last one.
    while (out.endsWith(QStringLiteral("\\ ")))
        out.chop(2);
    return out;
}

QString shortDatePattern()
{
    return fromLocaleFormat(platform::runtime::locale().dateFormat(QLocale::ShortFormat));
}

QString longDatePattern()
{
    return fromLocaleFormat(platform::runtime::locale().dateFormat(QLocale::LongFormat));
}

QString longTimePattern()
{
    return fromLocaleFormat(platform::runtime::locale().timeFormat(QLocale::LongFormat));
}

// Declared ahead because generalDate and formatDate call each other.
QString formatDate(const QDateTime &value, const QString &pattern);

QString generalDate(const QDateTime &value)
{
    // A value on zeroDate() counts as a time without a date, and midnight as a date without a
    // time. The date is tested first, so midnight on zeroDate() is shown as a time and the result
    // is not empty.
    const bool noDate = value.date() == zeroDate();
    const bool noTime = value.time() == QTime(0, 0);
    if (noDate)
        return formatDate(value, longTimePattern());
    if (noTime)
        return formatDate(value, shortDatePattern());
    return formatDate(value, shortDatePattern()) + u' ' + formatDate(value, longTimePattern());
}

bool startsWithNoCase(const QString &pattern, qsizetype at, QLatin1StringView word)
{
    return QStringView(pattern).mid(at).startsWith(word, Qt::CaseInsensitive);
}

// The AM/PM designators a pattern asks for, or nothing when it has none (a 24-hour clock).
bool usesTwelveHours(const QString &pattern)
{
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (ch == u'\\') {
            // Skips the escaped character, so that an escaped a does not start a designator.
            ++i;
        } else if (startsWithNoCase(pattern, i, QLatin1StringView("am/pm")) ||
                   startsWithNoCase(pattern, i, QLatin1StringView("a/p")) ||
                   startsWithNoCase(pattern, i, QLatin1StringView("ampm"))) {
            return true;
        }
    }
    return false;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Reads the pattern from left to right, one run of equal letters at a time. Names and the codes
// for whole dates or times call this function again with a simpler pattern and paste in the
// result.
QString formatDate(const QDateTime &value, const QString &pattern)
{
    const QString named = pattern.toLower();
    if (pattern.isEmpty() || named == u"general date")
        return generalDate(value);
    if (named == u"long date")
        return formatDate(value, longDatePattern());
    if (named == u"medium date")
        return formatDate(value, QStringLiteral("dd-mmm-yy"));
    if (named == u"short date")
        return formatDate(value, shortDatePattern());
    if (named == u"long time")
        return formatDate(value, longTimePattern());
    if (named == u"medium time")
        return formatDate(value, QStringLiteral("hh:nn AM/PM"));
    if (named == u"short time")
        return formatDate(value, QStringLiteral("hh:nn"));

    const QLocale &locale = platform::runtime::locale();
    const QDate date = value.date();
    const QTime time = value.time();
    // The designator usually stands after the hour, so the whole pattern has to be searched before
    // the first field is printed.
    const bool twelve = usesTwelveHours(pattern);
    // On a 12-hour clock both 0 and 12 show as 12: 00:30 is "12:30 AM" and 13:05 is "01:05 PM"
    // under "hh:nn AM/PM".
    const int hour = twelve ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    const bool morning = time.hour() < 12;

    QString out;
    // Tells minutes from months: set by an hour field and cleared by the next other field.
    // Literals, separators and designators leave it alone, so in "h:mm" the m still counts as
    // following the hour.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern.at(i);
        const QChar lower = ch.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
            ++run;
        if (ch == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (ch == u'\\') {
            if (i + 1 < pattern.size())
                out += pattern.at(i + 1);
            i += 2;
            continue;
        }
        // Designators must be tested before the single letters; otherwise the m in AM/PM would be
        // printed as a month or minute. The case of the first letter decides the case of the
        // output.
        if (startsWithNoCase(pattern, i, QLatin1StringView("am/pm"))) {
            const QString designator = morning ? QStringLiteral("AM") : QStringLiteral("PM");
            out += ch.isUpper() ? designator : designator.toLower();
            i += 5;
            continue;
        }
        if (startsWithNoCase(pattern, i, QLatin1StringView("a/p"))) {
            const QString designator = morning ? QStringLiteral("A") : QStringLiteral("P");
            out += ch.isUpper() ? designator : designator.toLower();
            i += 3;
            continue;
        }
        if (startsWithNoCase(pattern, i, QLatin1StringView("ampm"))) {
            // Unlike the two forms above, this one takes the locale's own texts and ignores the
            // case in the pattern.
            out += morning ? locale.amText() : locale.pmText();
            i += 4;
            continue;
        }
        const int n = int(run);
        bool hourToken = false;
        if (lower == u'd') {
            const int used = std::min(n, 6);
            // Advancing by the capped length lets a longer run start a new field: seven d's give
            // the long date followed by the day number.
            run = used;
            if (used == 1)
                out += QString::number(date.day());
            else if (used == 2)
                out += twoDigits(date.day());
            else if (used == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (used == 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (used == 5)
                out += formatDate(value, shortDatePattern());
            else
                out += formatDate(value, longDatePattern());
        } else if (lower == u'w') {
            // One w is the weekday number, two the week of the year. The week count starts from
            // January 1, and one is added so that this day falls in week 1.
            run = std::min(n, 2);
            if (run == 1)
                out += QString::number(Weekday(date));
            else
                out += QString::number(DateDiff(Interval::Week,
                                                QDateTime(QDate(date.year(), 1, 1), QTime(0, 0)),
                                                QDateTime(date, QTime(0, 0))) +
                                       1);
        } else if (lower == u'm') {
            run = std::min(n, 4);
            // One or two m's directly after an hour field are minutes; three or four stay a month
            // name even there.
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += twoDigits(date.month());
            else if (run == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
        } else if (lower == u'q') {
            run = 1;
            // Months 1 to 12 map to quarters 1 to 4: August gives (8 - 1) / 3 + 1 = 3.
            out += QString::number((date.month() - 1) / 3 + 1);
        } else if (lower == u'y') {
            run = std::min(n, 4);
            // One y is the day of the year, two the last two digits of the year; three or four
            // give the year padded to four digits.
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        } else if (lower == u'h') {
            run = std::min(n, 2);
            out += run == 1 ? QString::number(hour) : twoDigits(hour);
            hourToken = true;
        } else if (lower == u'n') {
            run = std::min(n, 2);
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (lower == u's') {
            run = std::min(n, 2);
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
        } else if (lower == u't' && n >= 5) {
            // The long time needs five t's; a shorter run falls through and is copied as literal
            // text.
            run = 5;
            out += formatDate(value, longTimePattern());
        } else if (lower == u'c') {
            run = 1;
            out += generalDate(value);
        } else if (ch == u'/') {
            run = 1;
            out += dateSeparator();
            i += run;
            continue;
        } else if (ch == u':') {
            run = 1;
            out += timeSeparator();
            i += run;
            continue;
        } else {
            // Literals are copied one character at a time and skip the update of afterHour below.
            run = 1;
            out += ch;
            i += run;
            continue;
        }
        // Reached by field codes alone, since the literal branches continue before it.
        afterHour = hourToken;
        i += run;
    }
    return out;
}

// ---- texts ------------------------------------------------------------------------------

bool isTextPattern(const QString &pattern)
{
    // Text marks count just outside quotes and escapes, and a 0 or # there settles it as a number
    // pattern even if a text mark came earlier: "@0" is not a text pattern.
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (ch == u'\\')
            ++i;
        else if (ch == u'@' || ch == u'&' || ch == u'<' || ch == u'>' || ch == u'!')
            any = true;
        else if (ch == u'0' || ch == u'#')
            return false;
    }
    return any;
}

// Places the characters of a text on @ and & placeholders: "5551234" with "@@@-@@@@" gives
// "555-1234". A first pass gathers the case, direction and slot count, which the second needs
// before it prints anything.
QString formatText(const QString &value, const QString &pattern)
{
    const QStringList parts = sections(pattern);
    // The second section, when there is one, serves an empty text; all other texts use the first.
    const QString section = value.isEmpty() && parts.size() > 1 ? parts.at(1) : parts.at(0);
    QString text = value;
    bool leftToRight = false;
    int slots = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (ch == u'\\')
            ++i;
        else if (ch == u'<')
            text = text.toLower();
        else if (ch == u'>')
            text = text.toUpper();
        else if (ch == u'!')
            leftToRight = true;
        else if (ch == u'@' || ch == u'&')
            ++slots;
    }

    // Each placeholder takes one character; the characters that have no placeholder stand
    // before the first one (or, filled from the left, after the last one).
    const qsizetype excess = std::max<qsizetype>(0, text.size() - slots);
    // Measured after the case change, since upper-casing can lengthen a text. At most one of
    // excess and missing is above zero.
    const qsizetype missing = std::max<qsizetype>(0, slots - text.size());
    QString out;
    int slot = 0;
    // Filling from the right, the excess goes out before the first slot, so "abcde" with "@-@"
    // gives "abcd-e"; with "!@-@" it follows the last slot and gives "a-bcde".
    qsizetype next = leftToRight ? 0 : excess;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (ch == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            out += ch;
            continue;
        }
        if (ch == u'\\') {
            if (i + 1 < section.size())
                out += section.at(++i);
            continue;
        }
        if (ch == u'<' || ch == u'>' || ch == u'!')
            continue;
        if (ch != u'@' && ch != u'&') {
            out += ch;
            continue;
        }
        if (slot == 0 && !leftToRight)
            out += text.left(excess);
        // Slots without a character lie at the front when filling from the right and at the end
        // when filling from the left. There @ prints a space and & nothing: "ab" gives " ab" with
        // "@@@" and "ab" with "&&&".
        const bool empty = leftToRight ? slot >= text.size() : slot < missing;
        if (empty) {
            if (ch == u'@')
                out += u' ';
        } else {
            out += text.at(next++);
        }
        ++slot;
        if (slot == slots && leftToRight)
            out += text.mid(next);
    }
    // Without placeholders the text follows the pattern's literals.
    if (slots == 0)
        out += text;
    return out;
}

} // namespace

QString Format(double value, const QString &pattern)
{
    if (pattern.isEmpty())
        return CStr(value);
    return formatNumber(value, pattern);
}

QString Format(const QDateTime &value, const QString &pattern)
{
    return formatDate(value, pattern);
}

// Midnight is added as the time, so the general format shows the date alone.
QString Format(const QDate &value, const QString &pattern)
{
    return formatDate(QDateTime(value, QTime(0, 0)), pattern);
}

// Placed on zeroDate(), which generalDate reads as "no date", so the general format shows the time
// alone.
QString Format(const QTime &value, const QString &pattern)
{
    return formatDate(QDateTime(zeroDate(), value), pattern);
}

// Tries the text rules first, then a number, then a date, and returns the text unchanged when none
// applies. A text that CDbl accepts is formatted as a number even if the pattern holds date codes.
QString Format(const QString &value, const QString &pattern)
{
    if (pattern.isEmpty())
        return value;
    if (isTextPattern(pattern))
        return formatText(value, pattern);
    if (const std::optional<double> number = CDbl(value))
        return formatNumber(*number, pattern);
    if (const std::optional<QDateTime> date = CDate(value))
        return formatDate(*date, pattern);
    return value;
}

QString FormatNumber(double value, int decimals)
{
    // A negative count stands for the default of two decimals. Zero leaves out the point as well,
    // so no bare decimal point is shown.
    if (decimals < 0)
        decimals = 2;
    QString pattern = QStringLiteral("#,##0");
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'0');
    return formatNumber(value, pattern);
}

QString FormatPercent(double value, int decimals)
{
    if (decimals < 0)
        decimals = 2;
    QString pattern = QStringLiteral("#,##0");
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'0');
    // The percent sign makes renderNumber multiply by 100 before rounding, so the value is passed
    // as a fraction: 0.256 with no decimals gives "26%".
    return formatNumber(value, pattern + u'%');
}

} // namespace rt
