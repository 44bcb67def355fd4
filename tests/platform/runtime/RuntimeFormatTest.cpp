/*
 * Checks how the runtime turns numbers, dates and texts into formatted text. The fixture fixes the
 * locale to US English before every test, so a test that switches to German or British texts does
 * so in its own body and the next test starts from US English again. The two long tests run tables
 * of value, pattern and expected text through rt::Format; the others cover the percent and number
 * helpers, the change of locale, and the way back from a formatted date through rt::CDate.
 */
#include "Sandbox.h"

#include "Runtime.h"

class RuntimeFormatTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        // The expected texts depend on this locale: comma for thousands, point for decimals, the
        // dollar sign, English names and month-first dates. It is set after the base set-up, so
        // nothing done there can replace it.
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

// The placeholder decides what a missing digit looks like. `#` prints nothing, so 0 with "###,###"
// is an empty text and 0.5 with "###,###.##" is ".5"; `0` prints a digit, so 5 with "000,000" is
// "000,005". The decimal point stays even when no digit follows it, as in "5.", and digits beyond
// the placeholders are kept, as with 1234 and "00".
TEST_F(RuntimeFormatTest, NumberPatternsOfThePrograms)
{
    struct Case
    {
        double value;
        // Kept as a plain C string so that the failure message can stream it; the loop converts it
        // for the call.
        const char *pattern;
        QString text;
    };
    // A percent sign multiplies by 100: 0.456 becomes 45.6 and prints as 46%. A trailing comma
    // divides by 1000: 1234567 becomes 1234.567 and prints as 1,235. Rounding can carry into the
    // exponent: 99999 is 9.9999E+04, which one decimal turns into 1.0E+05. Semicolons part the
    // patterns for positive, negative and zero values; the negative part writes its own sign,
    // hence "(5)", while an empty one falls back to the first part with a minus. For the word
    // pairs such as "On/Off", a value other than zero counts as true, be it 1 or -1.
    const Case cases[] = {
        {30000, "###,###", QStringLiteral("30,000")},
        {1000, "###,###", QStringLiteral("1,000")},
        {999, "###,###", QStringLiteral("999")},
        {1234567, "###,###", QStringLiteral("1,234,567")},
        {0, "###,###", QString()},
        {0, "###,###,###", QString()},
        {0, "###,##0", QStringLiteral("0")},
        {1250, "###,##0", QStringLiteral("1,250")},
        {1234567, "###,###,##0", QStringLiteral("1,234,567")},
        {0.25, "###,###.0", QStringLiteral(".3")},
        {2.5, "###,###.0", QStringLiteral("2.5")},
        {0.04, "###,###.0", QStringLiteral(".0")},
        {1234.56, "###,###.0", QStringLiteral("1,234.6")},
        {0.04, "###,###,##0.0", QStringLiteral("0.0")},
        {12.345678, "###,###,##0.0", QStringLiteral("12.3")},
        {5, "###,###.##", QStringLiteral("5.")},
        {0.5, "###,###.##", QStringLiteral(".5")},
        {11.0 / 3, "###,###.##", QStringLiteral("3.67")},
        {8.5, "###,###.##", QStringLiteral("8.5")},
        // Format rounds half away from zero, on the 15 digits the runtime keeps.
        {2.5, "0", QStringLiteral("3")},
        {-2.5, "0", QStringLiteral("-3")},
        {2.675, "0.00", QStringLiteral("2.68")},
        {1.005, "0.00", QStringLiteral("1.01")},
        {0.4, "0", QStringLiteral("0")},
        {-0.4, "0", QStringLiteral("0")},
        {3.14159, "0.0", QStringLiteral("3.1")},
        {5, "00", QStringLiteral("05")},
        {7, "000", QStringLiteral("007")},
        {1234, "00", QStringLiteral("1234")},
        {1234.5, "#,##0.00", QStringLiteral("1,234.50")},
        {-1234.5, "#,##0.00", QStringLiteral("-1,234.50")},
        {5, "000,000", QStringLiteral("000,005")},
        {0.456, "0%", QStringLiteral("46%")},
        {0.5, "0.00%", QStringLiteral("50.00%")},
        {1234567, "#,##0,", QStringLiteral("1,235")},
        {12345, "0.00E+00", QStringLiteral("1.23E+04")},
        {0.000123, "0.00E+00", QStringLiteral("1.23E-04")},
        {12345, "0.0E-0", QStringLiteral("1.2E4")},
        {99999, "0.0E+00", QStringLiteral("1.0E+05")},
        {-5, "0;(0)", QStringLiteral("(5)")},
        {0, "0;(0);\"zero\"", QStringLiteral("zero")},
        {-5, "0;;\"zero\"", QStringLiteral("-5")},
        {5, "0 \"bytes\"", QStringLiteral("5 bytes")},
        {5, "\\#0", QStringLiteral("#5")},
        {5551234567.0, "(###) ###-####", QStringLiteral("(555) 123-4567")},
        {5.5, ".00", QStringLiteral("5.50")},
        {1234.567, "Fixed", QStringLiteral("1234.57")},
        {1234.567, "standard", QStringLiteral("1,234.57")},
        {0.5, "Percent", QStringLiteral("50.00%")},
        {1234, "Scientific", QStringLiteral("1.23E+03")},
        {1234.5, "General Number", QStringLiteral("1234.5")},
        {0, "Yes/No", QStringLiteral("No")},
        {-1, "True/False", QStringLiteral("True")},
        {1, "On/Off", QStringLiteral("On")},
        {1234.5, "Currency", QStringLiteral("$1,234.50")},
        {2.5, "", QStringLiteral("2.5")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text)
            << c.value << " with " << c.pattern;
    }
}

// In a pattern the comma and the point keep their roles in every locale; only the output changes.
// So "###,##0.0" is written the same way here, yet 1234.5 comes out as 1.234,5.
TEST_F(RuntimeFormatTest, NumbersUseTheLocalesSeparators)
{
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(rt::Format(1234.5, QStringLiteral("###,##0.0")), QStringLiteral("1.234,5"));
    EXPECT_EQ(rt::Format(30000, QStringLiteral("###,###")), QStringLiteral("30.000"));
    EXPECT_EQ(rt::FormatPercent(0.125), QStringLiteral("12,50%"));
}

// Both helpers give two decimals unless a count is passed. With a count of 0 the decimal separator
// goes too, and a half rounds away from zero, so 0.5 becomes "1".
TEST_F(RuntimeFormatTest, FormatNumberAndFormatPercent)
{
    EXPECT_EQ(rt::FormatPercent(0.45), QStringLiteral("45.00%"));
    EXPECT_EQ(rt::FormatPercent(1), QStringLiteral("100.00%"));
    EXPECT_EQ(rt::FormatPercent(0.333333, 0), QStringLiteral("33%"));
    EXPECT_EQ(rt::FormatPercent(0), QStringLiteral("0.00%"));
    EXPECT_EQ(rt::FormatNumber(1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(rt::FormatNumber(0.5, 0), QStringLiteral("1"));
}

// The letter m is a month or a minute depending on its place: in "mm/dd/yyyy" it gives 10, but
// after an hour, as in "hh:mm:ss", it gives 05, the same as nn. An AM/PM marker anywhere in the
// pattern switches the hours to the twelve-hour clock, so 14 prints as 2 and half past midnight as
// 12:30. Case matters only in the marker: "am/pm" gives "pm".
TEST_F(RuntimeFormatTest, DatePatternsOfThePrograms)
{
    const QDateTime monday(QDate(2000, 10, 30), QTime(14, 5, 9));
    struct Case
    {
        QDateTime value;
        const char *pattern;
        QString text;
    };
    // The row "q y w ww" gives quarter 4, day 304 of a leap year, weekday 2 and week 45. Weeks and
    // weekdays start on Sunday: 1 January 2000 was a Saturday and fills week 1 alone, so week 45
    // begins on 29 October. An empty pattern leaves out what carries no information: at midnight
    // only the date is written, and on rt::zeroDate() only the time.
    const Case cases[] = {
        {monday, "DDDD MMMM D, YYYY", QStringLiteral("Monday October 30, 2000")},
        {monday, "ttttt", QStringLiteral("2:05:09 PM")},
        {monday, "DDDD MMMM D, YYYY ttttt", QStringLiteral("Monday October 30, 2000 2:05:09 PM")},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)), "m/d/yyyy h:mm:ss AM/PM",
         QStringLiteral("3/5/2024 2:05:09 PM")},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 30)), "m/d/yyyy h:mm:ss AM/PM",
         QStringLiteral("3/5/2024 12:30:00 AM")},
        {QDateTime(QDate(2024, 3, 5), QTime(12, 0)), "h:mm am/pm", QStringLiteral("12:00 pm")},
        {monday, "Long Date", QStringLiteral("Monday, October 30, 2000")},
        {monday, "Short Date", QStringLiteral("10/30/00")},
        {monday, "Medium Date", QStringLiteral("30-Oct-00")},
        {monday, "Long Time", QStringLiteral("2:05:09 PM")},
        {monday, "Medium Time", QStringLiteral("02:05 PM")},
        {monday, "Short Time", QStringLiteral("14:05")},
        {monday, "hh:mm:ss", QStringLiteral("14:05:09")},
        {monday, "hh:nn:ss", QStringLiteral("14:05:09")},
        {monday, "mm/dd/yyyy", QStringLiteral("10/30/2000")},
        {monday, "dddd, mmm d yyyy", QStringLiteral("Monday, Oct 30 2000")},
        {monday, "ddd dd", QStringLiteral("Mon 30")},
        {monday, "q y w ww", QStringLiteral("4 304 2 45")},
        {monday, "h:nn a/p", QStringLiteral("2:05 p")},
        {monday, "h AMPM", QStringLiteral("2 PM")},
        {monday, "\"at\" hh\\h", QStringLiteral("at 14h")},
        {monday, "ddddd", QStringLiteral("10/30/00")},
        {monday, "dddddd", QStringLiteral("Monday, October 30, 2000")},
        {monday, "c", QStringLiteral("10/30/00 2:05:09 PM")},
        {monday, "", QStringLiteral("10/30/00 2:05:09 PM")},
        {QDateTime(QDate(2000, 10, 30), QTime(0, 0)), "", QStringLiteral("10/30/00")},
        {QDateTime(rt::zeroDate(), QTime(14, 5, 9)), "", QStringLiteral("2:05:09 PM")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::Format(c.value, QString::fromUtf8(c.pattern)), c.text)
            << c.value.toString().toStdString() << " with " << c.pattern;
    }
    // A date or a time alone can be formatted too, without building a QDateTime first.
    EXPECT_EQ(rt::Format(QDate(2000, 10, 30), QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("2000-10-30"));
    EXPECT_EQ(rt::Format(QTime(9, 5), QStringLiteral("Short Time")), QStringLiteral("09:05"));
}

// A hand-written pattern keeps its own order and its literal comma, so only the names change,
// giving "Montag Oktober 30, 2000". The slash stands for the locale's date separator and becomes a
// point. "ttttt" and "Long Date" take the whole layout from the locale, here with 24 hours and the
// day first.
TEST_F(RuntimeFormatTest, DatesUseTheLocalesNamesAndSeparators)
{
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime monday(QDate(2000, 10, 30), QTime(14, 5, 9));
    EXPECT_EQ(rt::Format(monday, QStringLiteral("DDDD MMMM D, YYYY")),
              QStringLiteral("Montag Oktober 30, 2000"));
    EXPECT_EQ(rt::Format(monday, QStringLiteral("dd/mm/yyyy")), QStringLiteral("30.10.2000"));
    EXPECT_EQ(rt::Format(monday, QStringLiteral("ttttt")), QStringLiteral("14:05:09"));
    EXPECT_EQ(rt::Format(monday, QStringLiteral("Long Date")),
              QStringLiteral("Montag, 30. Oktober 2000"));
}

TEST_F(RuntimeFormatTest, AFormattedDateReadsBack)
{
    // The first of December shows a mix-up of day and month at once, since it would read back as
    // 12 January. There are no milliseconds, which the formatted text would lose.
    const QDateTime when(QDate(2024, 12, 1), QTime(23, 59, 1));
    EXPECT_EQ(rt::CDate(rt::Format(when, QStringLiteral("m/d/yyyy h:mm:ss AM/PM"))), when);
    // Month-first and day-first locales are both covered, because writing and reading must agree
    // on the order. The first call above relies on the US locale of the fixture for its fixed
    // month-first pattern.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        platform::runtime::setLocale(locale);
        EXPECT_EQ(rt::CDate(rt::Format(when)), when) << locale.name().toStdString();
        // The long date carries no time, so what reads back is the start of that day rather than
        // the original moment.
        EXPECT_EQ(rt::CDate(rt::Format(when, QStringLiteral("Long Date"))),
                  when.date().startOfDay())
            << locale.name().toStdString();
    }
}

// A text that reads as a number or a date is formatted as one; if it reads as neither, a numeric
// pattern hands it back unchanged. Patterns made of text placeholders treat even digits as
// characters.
TEST_F(RuntimeFormatTest, TextsAreFormattedAsNumbersDatesOrText)
{
    EXPECT_EQ(rt::Format(QStringLiteral("1234.5"), QStringLiteral("#,##0.0")),
              QStringLiteral("1,234.5"));
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), QStringLiteral("0.00")), QStringLiteral("abc"));
    EXPECT_EQ(rt::Format(QStringLiteral("3/15/2024"), QStringLiteral("yyyy")),
              QStringLiteral("2024"));
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), QStringLiteral(">")), QStringLiteral("ABC"));
    EXPECT_EQ(rt::Format(QStringLiteral("ABC"), QStringLiteral("<")), QStringLiteral("abc"));
    // `@` pads with a blank where a character is missing, and the text fills the placeholders from
    // the right; a leading `!` fills them from the left. `&` pads with nothing.
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), QStringLiteral("@@@@@")), QStringLiteral("  abc"));
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), QStringLiteral("!@@@@@")), QStringLiteral("abc  "));
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), QStringLiteral("&&&&&")), QStringLiteral("abc"));
    // A text longer than its placeholders is not cut.
    EXPECT_EQ(rt::Format(QStringLiteral("abcdef"), QStringLiteral("@@@")),
              QStringLiteral("abcdef"));
    EXPECT_EQ(rt::Format(QStringLiteral("5551234567"), QStringLiteral("@@@-@@@-@@@@")),
              QStringLiteral("555-123-4567"));
    // The part after the semicolon is used for an empty text.
    EXPECT_EQ(rt::Format(QString(), QStringLiteral("@;\"(none)\"")), QStringLiteral("(none)"));
    EXPECT_EQ(rt::Format(QStringLiteral("plain"), QString()), QStringLiteral("plain"));
}
