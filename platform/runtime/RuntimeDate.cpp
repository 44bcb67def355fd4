/*
 * Reads dates and times from text and does calendar arithmetic on wall-clock values. CDate cuts
 * the text into tokens, picks out the time of day and a month name, and passes the remaining
 * numbers to resolveDate, which tries orders of day, month and year until one gives a valid date.
 * DateAdd and DateDiff turn times into plain counts from zeroDate, so no time zone takes part.
 * Nothing is kept between calls, but results depend on the runtime's locale and, where the year is
 * left out, on the clock behind Now.
 */
#include "Runtime.h"

#include "Clock.h"

#include <QList>

#include <algorithm>
#include <array>

namespace rt {

namespace {

constexpr qint64 secondsPerDay = 86400;

// Division rounded down, where C++ rounds towards zero: -1 / 60 is 0, but floorDiv(-1, 60) is -1.
// Without it, times just before and just after the zero date would fall into the same minute, hour
// or day. b must not be 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Seconds on the wall clock since the zero date: no time zone, no daylight saving.
qint64 wallSeconds(const QDateTime &value)
{
    // The milliseconds are cut off, not rounded, so 14:05:09.900 still counts as second 9.
    return zeroDate().daysTo(value.date()) * secondsPerDay +
           value.time().msecsSinceStartOfDay() / 1000;
}

// The number of digits typed decides, not the value: "29" is 2029 and "30" is 1930, but "0029"
// stays the year 29, which CDate then refuses.
int windowedYear(qint64 year, int digitCount)
{
    if (digitCount <= 2)
        return int(year < 30 ? 2000 + year : 1900 + year);
    return int(year);
}

// One piece of a date text. `number` and `digits` have meaning for Number tokens, `word` (in lower
// case) for Word tokens. `digits` counts leading zeros too, which is how a year typed in full is
// told from a short one.
struct Token
{
    enum Kind { Number, Word, Colon } kind;
    qint64 number = 0;
    int digits = 0;
    QString word;
};

QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (ch.isDigit()) {
            Token t{Token::Number, 0, 0, QString()};
            while (i < text.size() && text.at(i).isDigit()) {
                // Digits after the ninth are counted but not added, so the value stays below
                // 1000000000 and the later casts to int can't overflow.
                if (t.digits < 9)
                    t.number = t.number * 10 + text.at(i).digitValue();
                ++t.digits;
                ++i;
            }
            tokens.append(t);
        } else if (ch.isLetter()) {
            Token t{Token::Word, 0, 0, QString()};
            while (i < text.size() && text.at(i).isLetter())
                t.word += text.at(i++).toLower();
            tokens.append(t);
        } else if (ch == u':') {
            tokens.append(Token{Token::Colon, 0, 0, QString()});
            ++i;
        } else {
            ++i; // blanks, commas and date separators only divide the parts
        }
    }
    return tokens;
}

// The month 1 to 12 that a lower-case word names, in the runtime's locale or in English, long or
// short; 0 when it names none.
int monthOfWord(const QString &word)
{
    const QLocale &locale = platform::runtime::locale();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int m = 1; m <= 12; ++m) {
        for (const QLocale *l : {&locale, &english}) {
            for (QLocale::FormatType f : {QLocale::LongFormat, QLocale::ShortFormat}) {
                QString name = l->monthName(m, f).toLower();
                // The tokenizer keeps letters alone, so a typed "Jan." arrives as "jan"; a
                // locale's "jan." must lose its period to match.
                if (name.endsWith(u'.'))
                    name.chop(1);
                if (name == word || l->standaloneMonthName(m, f).toLower() == word)
                    return m;
            }
        }
    }
    return 0;
}

// Weekday names are recognized so that CDate can pass over them. They are not compared with the
// date, so a wrong weekday does not make the text invalid.
bool isWeekdayWord(const QString &word)
{
    const QLocale &locale = platform::runtime::locale();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int d = 1; d <= 7; ++d) {
        for (const QLocale *l : {&locale, &english}) {
            for (QLocale::FormatType f : {QLocale::LongFormat, QLocale::ShortFormat}) {
                QString name = l->dayName(d, f).toLower();
                if (name.endsWith(u'.'))
                    name.chop(1);
                if (name == word)
                    return true;
            }
        }
    }
    return false;
}

// 1 for a morning designator, 2 for an afternoon one, 0 for any other word.
int meridiemOfWord(const QString &word)
{
    const QLocale &locale = platform::runtime::locale();
    if (word == u"am" || word == u"a" || word == locale.amText().toLower())
        return 1;
    if (word == u"pm" || word == u"p" || word == locale.pmText().toLower())
        return 2;
    return 0;
}

// The order of day, month and year in the locale's short date, as "mdy", "dmy" or "ymd".
QString localeDateOrder()
{
    const QString format = platform::runtime::locale().dateFormat(QLocale::ShortFormat);
    std::array<std::pair<qsizetype, QChar>, 3> parts = {
        std::pair{format.indexOf(u'd'), QChar(u'd')}, std::pair{format.indexOf(u'M'), QChar(u'm')},
        std::pair{format.indexOf(u'y'), QChar(u'y')}};
    // A format that lacks one of the three letters gives no order to follow, so month-day-year is
    // taken.
    if (std::any_of(parts.begin(), parts.end(), [](const auto &p) { return p.first < 0; }))
        return QStringLiteral("mdy");
    // Sorting by position gives the order: "M/d/yyyy" has M at 0, d at 2 and y at 5, which becomes
    // "mdy".
    std::sort(parts.begin(), parts.end());
    return QString(parts[0].second) + parts[1].second + parts[2].second;
}

// Reads the numbers in the given order, one letter for each number, so there must be at least as
// many numbers as letters. An invalid date tells resolveDate to try its next order.
QDate dateInOrder(const QList<Token> &numbers, const QString &order)
{
    int year = 0;
    int month = 0;
    int day = 0;
    qsizetype n = 0;
    for (const QChar part : order) {
        const Token &t = numbers.at(n++);
        if (part == u'y')
            year = windowedYear(t.number, t.digits);
        else if (part == u'm')
            month = int(t.number);
        else
            day = int(t.number);
        // Three or more digits can only be a year, so "2024" in the place of a day or month rules
        // this order out.
        if (t.digits > 2 && part != u'y')
            return {};
    }
    return QDate(year, month, day);
}

// Chooses the date from the count of numbers and from monthWord, which is 0 when the text had no
// month name. Missing parts are filled in: the year from today, the day as 1.
std::optional<QDate> resolveDate(const QList<Token> &numbers, int monthWord)
{
    const int today = Date().year();
    // 45 can't be a day, so it counts as a year even with two digits; 24 could be a day and does
    // not.
    auto isYear = [](const Token &t) { return t.digits > 2 || t.number > 31; };
    if (monthWord) {
        // "March 15" is that day of this year; "March 2024" is March 1, 2024.
        if (numbers.size() == 1) {
            const Token &t = numbers.at(0);
            const QDate d = isYear(t) ? QDate(windowedYear(t.number, t.digits), monthWord, 1)
                                      : QDate(today, monthWord, int(t.number));
            return d.isValid() ? std::optional(d) : std::nullopt;
        }
        if (numbers.size() != 2)
            return std::nullopt;
        // The year is taken to come second unless the first number alone looks like one: "March
        // 10, 11" is March 10, 2011, while "2024 March 15" starts with the year.
        const bool firstIsYear = isYear(numbers.at(0)) && !isYear(numbers.at(1));
        const Token &y = numbers.at(firstIsYear ? 0 : 1);
        const Token &d = numbers.at(firstIsYear ? 1 : 0);
        const QDate date(windowedYear(y.number, y.digits), monthWord, int(d.number));
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    if (numbers.size() == 2) {
        const Token &a = numbers.at(0);
        const Token &b = numbers.at(1);
        if (isYear(a) || isYear(b)) {
            const Token &y = isYear(a) ? a : b;
            const Token &m = isYear(a) ? b : a;
            const QDate date(windowedYear(y.number, y.digits), int(m.number), 1);
            return date.isValid() ? std::optional(date) : std::nullopt;
        }
        const bool dayFirst = localeDateOrder().indexOf(u'd') < localeDateOrder().indexOf(u'm');
        QDate date = dayFirst ? QDate(today, int(b.number), int(a.number))
                              : QDate(today, int(a.number), int(b.number));
        // The locale's order failed, so the two numbers change places: "3/15" read day first would
        // need a month 15, and becomes March 15.
        if (!date.isValid())
            date = dayFirst ? QDate(today, int(a.number), int(b.number))
                            : QDate(today, int(b.number), int(a.number));
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // The locale's order goes before the fixed ones, so it decides ambiguous texts such as
    // 3/4/2024. A long first number puts "ymd" ahead of it. An order listed twice merely fails
    // twice.
    QStringList orders{localeDateOrder()};
    if (numbers.at(0).digits > 2)
        orders.prepend(QStringLiteral("ymd"));
    orders << QStringLiteral("mdy") << QStringLiteral("dmy");
    for (const QString &order : orders) {
        const QDate date = dateInOrder(numbers, order);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QDateTime Now()
{
    return platform::clock::now();
}

// Reads the clock anew. Date and Time called one after the other can fall on either side of
// midnight; take Now once where both must belong to the same moment.
QDate Date()
{
    return Now().date();
}

QTime Time()
{
    return Now().time();
}

// Falls back to 0 at midnight, so a difference of two readings can be negative.
double Timer()
{
    return Time().msecsSinceStartOfDay() / 1000.0;
}

std::optional<QDateTime> CDate(const QString &text)
{
    const QList<Token> tokens = tokenize(text);
    QList<Token> numbers;
    int monthWord = 0;
    bool haveTime = false;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int meridiem = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        const bool colonNext = i + 1 < tokens.size() && tokens.at(i + 1).kind == Token::Colon;
        const bool meridiemNext = i + 1 < tokens.size() && tokens.at(i + 1).kind == Token::Word &&
                                  meridiemOfWord(tokens.at(i + 1).word) != 0;
        // A number is an hour when a colon or a morning or afternoon word follows it, so "5 pm" is
        // a time without any colon.
        if (t.kind == Token::Number && (colonNext || meridiemNext)) {
            if (haveTime)
                return std::nullopt;
            haveTime = true;
            hour = int(t.number);
            if (colonNext) {
                // Steps from the hour over the colon to the minute. In "14:05:09" the index goes
                // 0, 2, 4.
                i += 2;
                if (i >= tokens.size() || tokens.at(i).kind != Token::Number)
                    return std::nullopt;
                minute = int(tokens.at(i).number);
                // Seconds may be left out. A colon with no number after it is not consumed here,
                // and the loop's last branch then rejects the text.
                if (i + 2 < tokens.size() && tokens.at(i + 1).kind == Token::Colon &&
                    tokens.at(i + 2).kind == Token::Number) {
                    second = int(tokens.at(i + 2).number);
                    i += 2;
                }
            }
            if (i + 1 < tokens.size() && tokens.at(i + 1).kind == Token::Word) {
                // Another word, such as a month name, is left in place for the main loop.
                meridiem = meridiemOfWord(tokens.at(i + 1).word);
                if (meridiem)
                    ++i;
            }
        } else if (t.kind == Token::Number) {
            numbers.append(t);
        } else if (t.kind == Token::Word) {
            if (const int m = monthOfWord(t.word)) {
                if (monthWord)
                    return std::nullopt;
                monthWord = m;
            } else if (!isWeekdayWord(t.word)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    // A single number, a month name alone, a weekday alone and an empty text all end here. "March
    // 15" passes, with one number and one month name.
    if (!haveTime && numbers.size() + (monthWord ? 1 : 0) < 2)
        return std::nullopt;

    // With a designator the hour must be 1 to 12: 12 am becomes 0, 12 pm stays 12 and 2 pm becomes
    // 14.
    if (meridiem) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;

    QDate date = zeroDate();
    if (!numbers.isEmpty() || monthWord) {
        const std::optional<QDate> d = resolveDate(numbers, monthWord);
        if (!d || d->year() < 100 || d->year() > 9999)
            return std::nullopt;
        date = *d;
    }
    return QDateTime(date, time);
}

bool IsDate(const QString &text)
{
    return CDate(text).has_value();
}

QDate DateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 99)
        year = windowedYear(year, 2);
    // Months are added while the day is still 1, so no short month can clip it, and the days
    // follow. DateSerial(2000, 3, 0) goes from January 1 to March 1 and back one day to February
    // 29.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return {};
    return date;
}

QDateTime DateAdd(Interval interval, qint64 number, const QDateTime &date)
{
    switch (interval) {
    case Interval::Year:
        return QDateTime(date.date().addMonths(int(number * 12)), date.time());
    case Interval::Quarter:
        return QDateTime(date.date().addMonths(int(number * 3)), date.time());
    case Interval::Month:
        return QDateTime(date.date().addMonths(int(number)), date.time());
    // Weekday adds single days here, although DateDiff counts whole weeks for it.
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        return QDateTime(date.date().addDays(number), date.time());
    case Interval::Week:
        return QDateTime(date.date().addDays(number * 7), date.time());
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second:
        break;
    }
    const qint64 unit = interval == Interval::Hour ? 3600 : interval == Interval::Minute ? 60 : 1;
    const qint64 msecs = zeroDate().daysTo(date.date()) * secondsPerDay * 1000 +
                         date.time().msecsSinceStartOfDay() + number * unit * 1000;
    // Rounding down keeps the time of day from going negative: one hour before midnight of the
    // zero date is -3600000 ms, which gives day -1 and 82800000 ms, 23:00 on December 29, 1899.
    const qint64 days = floorDiv(msecs, secondsPerDay * 1000);
    return QDateTime(zeroDate().addDays(days),
                     QTime::fromMSecsSinceStartOfDay(int(msecs - days * secondsPerDay * 1000)));
}

qint64 DateDiff(Interval interval, const QDateTime &from, const QDateTime &to, int firstDayOfWeek)
{
    const QDate a = from.date();
    const QDate b = to.date();
    switch (interval) {
    case Interval::Year:
        return b.year() - a.year();
    case Interval::Quarter:
        // Numbers the quarters in one row: December 2023 is 8095 and January 2024 is 8096, so one
        // boundary lies between them.
        return (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    case Interval::Month:
        return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    case Interval::DayOfYear:
    case Interval::Day:
        return a.daysTo(b);
    case Interval::Weekday:
        // Rounds towards zero: 13 days are one week, and 13 days back are -1.
        return a.daysTo(b) / 7;
    case Interval::Week: {
        // Both dates move back to the first day of their week, so their distance is an exact
        // multiple of seven. Saturday, March 16, 2024 to the Sunday after it gives 1.
        auto weekStart = [firstDayOfWeek](const QDate &d) {
            return d.addDays(-(Weekday(d, firstDayOfWeek) - 1));
        };
        return weekStart(a).daysTo(weekStart(b)) / 7;
    }
    case Interval::Hour:
        // Both ends are rounded down before subtracting, so 13:59:59 to 14:00:00 is one hour.
        return floorDiv(wallSeconds(to), 3600) - floorDiv(wallSeconds(from), 3600);
    case Interval::Minute:
        return floorDiv(wallSeconds(to), 60) - floorDiv(wallSeconds(from), 60);
    case Interval::Second:
        return wallSeconds(to) - wallSeconds(from);
    }
    return 0;
}

int Weekday(const QDate &date, int firstDayOfWeek)
{
    const int sundayBased = date.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        firstDayOfWeek = 1;
    // Adding 7 keeps the remainder from going negative. Friday (6) counted from Monday (2) gives
    // 11 % 7 + 1 = 5.
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

} // namespace rt
