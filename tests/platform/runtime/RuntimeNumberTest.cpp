/*
 * Checks how the runtime reads numbers from text, rounds them and writes them back. Val is lenient
 * and independent of the locale: it takes what it can from the front of a text. CInt, CLng and
 * CDbl want the whole text to be a number in the current locale, and the integer conversions give
 * an empty optional when it is not one or does not fit. The fixture sets US English before each
 * test, and two tests switch to German halfway to show which functions follow the locale.
 */
#include "Sandbox.h"

#include "Runtime.h"

#include <cmath>

class RuntimeNumberTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        // Texts such as "1,234.5" are numbers only under a locale that groups with commas, so the
        // locale of the machine must not leak in.
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

// Blanks, tabs and line breaks are skipped even inside the number, so "\t- 4\n5" is -45. Reading
// stops at the first character that cannot continue it: "1.2.3" gives 1.2 and "1,234" gives 1. An
// exponent may be written with D as well as E, and one without digits is dropped, so "1e+" is 1.
TEST_F(RuntimeNumberTest, ValReadsTheNumberAtTheFrontOfATextAndIgnoresTheRest)
{
    struct Case
    {
        QString text;
        double value;
    };
    // Hexadecimal texts are read as signed values by size: &HFFFF fits 16 bits and becomes -1,
    // &H10000 needs more and stays 65536, and &HFFFFFFFF is -1 again as a 32-bit value. A bare &
    // means octal, so &17 is 1 x 8 + 7 = 15.
    const Case cases[] = {
        {QStringLiteral("12abc"), 12},
        {QStringLiteral("abc"), 0},
        {QString(), 0},
        {QStringLiteral("  1 2 3"), 123},
        {QStringLiteral("\t- 4\n5"), -45},
        {QStringLiteral("+7"), 7},
        {QStringLiteral("3.75 seconds"), 3.75},
        {QStringLiteral(".5"), 0.5},
        {QStringLiteral("1.2.3"), 1.2},
        {QStringLiteral("1,234"), 1},
        {QStringLiteral("1e3"), 1000},
        {QStringLiteral("2D2"), 200},
        {QStringLiteral("1e"), 1},
        {QStringLiteral("1e+"), 1},
        {QStringLiteral("-1.5E-2x"), -0.015},
        {QStringLiteral("&H1F"), 31},
        {QStringLiteral("&hff"), 255},
        {QStringLiteral("&HFFFF"), -1},
        {QStringLiteral("&H10000"), 65536},
        {QStringLiteral("&HFFFFFFFF"), -1},
        {QStringLiteral("&O17"), 15},
        {QStringLiteral("&17"), 15},
        {QStringLiteral("&H"), 0},
        {QStringLiteral("&HG"), 0},
        {QStringLiteral("--1"), 0},
        {QStringLiteral("$5"), 0},
    };
    for (const Case &c : cases) {
        // Starts false so that the check below proves Val set it. A text without a number is no
        // failure: "abc" gives 0 with ok true.
        bool ok = false;
        EXPECT_DOUBLE_EQ(rt::Val(c.text, &ok), c.value) << c.text.toStdString();
        EXPECT_TRUE(ok) << c.text.toStdString();
    }
    // Only a number too large to hold clears the flag: 1e999 is beyond a double, and &H1FFFFFFFF
    // needs 33 bits. The value is then 0, so a caller must look at the flag to tell this from a
    // real zero.
    bool ok = true;
    EXPECT_EQ(rt::Val(QStringLiteral("1e999"), &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(rt::Val(QStringLiteral("&H1FFFFFFFF"), &ok), 0.0);
    EXPECT_FALSE(ok);
}

// Blanks around the number are allowed, blanks inside it are not, so "  -12  " passes while "1 2"
// and "- 5" are type mismatches. Likewise a comma may group digits but may not begin or end the
// text. Unlike Val, an incomplete exponent such as "1e" is refused.
TEST_F(RuntimeNumberTest, CIntTakesTheWholeTextAndRoundsHalfToEven)
{
    struct Case
    {
        QString text;
        // Empty when the conversion fails; the error then tells a text that is no number from one
        // that does not fit 16 bits.
        std::optional<qint16> value;
        int error;
    };
    // The range is checked after rounding, and a half goes to the even neighbour. So 32767.5
    // becomes 32768 and overflows, while -32768.5 becomes -32768 and still fits.
    const Case cases[] = {
        {QStringLiteral("12"), 12, 0},
        {QStringLiteral("  -12  "), -12, 0},
        {QStringLiteral("+3"), 3, 0},
        {QStringLiteral("7.5"), 8, 0},
        {QStringLiteral("2.5"), 2, 0},
        {QStringLiteral("3.5"), 4, 0},
        {QStringLiteral("-2.5"), -2, 0},
        {QStringLiteral("0.5"), 0, 0},
        {QStringLiteral("1.5"), 2, 0},
        {QStringLiteral("1,234"), 1234, 0},
        {QStringLiteral("1e2"), 100, 0},
        {QStringLiteral("&HFF"), 255, 0},
        {QStringLiteral("&HFFFF"), -1, 0},
        {QStringLiteral("32767"), 32767, 0},
        {QStringLiteral("-32768"), -32768, 0},
        {QStringLiteral("32767.5"), std::nullopt, rt::errOverflow},
        {QStringLiteral("-32768.5"), -32768, 0},
        {QStringLiteral("32768"), std::nullopt, rt::errOverflow},
        {QStringLiteral("70000"), std::nullopt, rt::errOverflow},
        {QStringLiteral("1e999"), std::nullopt, rt::errOverflow},
        {QStringLiteral("12abc"), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("abc"), std::nullopt, rt::errTypeMismatch},
        {QString(), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("  "), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("1 2"), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("."), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("1e"), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral(",5"), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("5,"), std::nullopt, rt::errTypeMismatch},
        {QStringLiteral("- 5"), std::nullopt, rt::errTypeMismatch},
    };
    for (const Case &c : cases) {
        // Starts at -1, which no row expects, so a success must really write 0.
        int error = -1;
        EXPECT_EQ(rt::CInt(c.text, &error), c.value) << c.text.toStdString();
        EXPECT_EQ(error, c.error) << c.text.toStdString();
    }
}

// Numbers follow the same rounding as texts: 2272.5 goes down to 2272 and 757.5 up to 758, both
// even.
TEST_F(RuntimeNumberTest, CIntAndCLngOfNumbers)
{
    EXPECT_EQ(rt::CInt(2272.5), 2272);
    EXPECT_EQ(rt::CInt(757.5), 758);
    EXPECT_EQ(rt::CInt(-0.5), 0);
    EXPECT_EQ(rt::CInt(40000.0), std::nullopt);
    int error = 0;
    // NaN has no integer value and is reported as an overflow, not as a type mismatch.
    EXPECT_EQ(rt::CInt(std::nan(""), &error), std::nullopt);
    EXPECT_EQ(error, rt::errOverflow);
    EXPECT_EQ(rt::CLng(40000.0), 40000);
    EXPECT_EQ(rt::CLng(2147483647.0), 2147483647);
    // The half rounds up to 2147483648, one more than 32 bits can hold.
    EXPECT_EQ(rt::CLng(2147483647.5), std::nullopt);
    EXPECT_EQ(rt::CLng(-2147483648.0), std::numeric_limits<qint32>::min());
    EXPECT_EQ(rt::CLng(QStringLiteral("16,777,215")), 16777215);
    EXPECT_EQ(rt::CLng(QStringLiteral("3000000000")), std::nullopt);
    EXPECT_EQ(rt::CLng(QStringLiteral("&HFFFFFFFF")), -1);
    // Four hexadecimal digits are a signed 16-bit value even when the target is 32 bits wide:
    // 32768 - 65536 = -32768.
    EXPECT_EQ(rt::CLng(QStringLiteral("&H8000")), -32768);
}

TEST_F(RuntimeNumberTest, CDblAndIsNumericFollowTheLocale)
{
    EXPECT_EQ(rt::CDbl(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_TRUE(rt::IsNumeric(QStringLiteral("1,234.5")));
    EXPECT_TRUE(rt::IsNumeric(QStringLiteral(" 3 ")));
    EXPECT_TRUE(rt::IsNumeric(QStringLiteral("-.5e3")));
    EXPECT_FALSE(rt::IsNumeric(QStringLiteral("Unknown")));
    EXPECT_FALSE(rt::IsNumeric(QStringLiteral("C:\\a.wav")));
    EXPECT_FALSE(rt::IsNumeric(QString()));

    // From here the comma is the decimal separator and the point groups digits, so "7,5" is 7.5
    // and rounds to 8.
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(rt::CDbl(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(rt::CInt(QStringLiteral("7,5")), 8);
    // Val is the same in every locale.
    EXPECT_EQ(rt::Val(QStringLiteral("7,5")), 7.0);
    EXPECT_EQ(rt::Val(QStringLiteral("7.5")), 7.5);
}

// The two differ only below zero: -2.5 becomes -3 with Int and -2 with Fix.
TEST_F(RuntimeNumberTest, IntRoundsDownAndFixTowardsZero)
{
    EXPECT_EQ(rt::Int(2.7), 2.0);
    EXPECT_EQ(rt::Int(-2.5), -3.0);
    EXPECT_EQ(rt::Fix(-2.5), -2.0);
    EXPECT_EQ(rt::Fix(2.7), 2.0);
    // Int((n + 1) x Rnd) stays below n + 1 for every number the generator gives.
    EXPECT_EQ(rt::Int(10 * 0.99999994f), 9.0);
}

TEST_F(RuntimeNumberTest, StrAndCStrWriteNumbersAsTheRuntimeDoes)
{
    struct Case
    {
        double value;
        QString str;
        QString cstr;
    };
    const Case cases[] = {
        {5, QStringLiteral(" 5"), QStringLiteral("5")},
        {-5, QStringLiteral("-5"), QStringLiteral("-5")},
        {0, QStringLiteral(" 0"), QStringLiteral("0")},
        {0.5, QStringLiteral(" .5"), QStringLiteral("0.5")},
        {-0.25, QStringLiteral("-.25"), QStringLiteral("-0.25")},
        {1.0 / 3, QStringLiteral(" .333333333333333"), QStringLiteral("0.333333333333333")},
        {12632256, QStringLiteral(" 12632256"), QStringLiteral("12632256")},
        {0.0001, QStringLiteral(" .0001"), QStringLiteral("0.0001")},
        {0.00001, QStringLiteral(" 1E-05"), QStringLiteral("1E-05")},
        {999999999999999.0, QStringLiteral(" 999999999999999"), QStringLiteral("999999999999999")},
        {1e15, QStringLiteral(" 1E+15"), QStringLiteral("1E+15")},
        {-1.5e20, QStringLiteral("-1.5E+20"), QStringLiteral("-1.5E+20")},
        {0.1 + 0.2, QStringLiteral(" .3"), QStringLiteral("0.3")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::Str(c.value), c.str) << c.value;
        EXPECT_EQ(rt::CStr(c.value), c.cstr) << c.value;
    }
    // CStr follows the locale and Str always writes a point, which is the form Val reads back in
    // any locale.
    platform::runtime::setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(rt::CStr(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(rt::Str(2.5), QStringLiteral(" 2.5"));
}

// The digits are upper case without a prefix or leading zeros. A negative number shows its 32-bit
// two's complement, so -1 gives eight F digits.
TEST_F(RuntimeNumberTest, HexAndOct)
{
    EXPECT_EQ(rt::Hex(255), QStringLiteral("FF"));
    EXPECT_EQ(rt::Hex(0), QStringLiteral("0"));
    EXPECT_EQ(rt::Hex(-1), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(rt::Hex(0xC0C0C0), QStringLiteral("C0C0C0"));
    EXPECT_EQ(rt::Oct(8), QStringLiteral("10"));
}
