/*
 * Checks the text functions, whose positions count from one, with 0 meaning not found. Positions
 * and lengths out of range give an empty text or 0 instead of failing. Comparisons are exact by
 * character code unless Compare::Text is passed, which ignores case. No test sets a locale, and
 * the functions share no state here, so each expectation stands on its own.
 */
#include "Sandbox.h"

#include "Runtime.h"

using rt::Compare;

class RuntimeTextTest : public Sandbox
{
};

// Lengths beyond the end are clipped, so Mid(s, 6, 10) of seven characters gives the last two. A
// length of zero or less gives an empty text, and so does a start of 0, since the first character
// is 1.
TEST_F(RuntimeTextTest, LeftRightAndMidCountFromOne)
{
    const QString s = QStringLiteral("Pictavo");
    struct Case
    {
        QString result;
        QString expected;
    };
    // The calls run while the table is built. QString() stands for an empty text, as Qt's
    // comparison does not tell a null string from an empty one.
    const Case cases[] = {
        {rt::Left(s, 3), QStringLiteral("Pic")},
        {rt::Left(s, 0), QString()},
        {rt::Left(s, 99), s},
        {rt::Left(s, -1), QString()},
        {rt::Right(s, 3), QStringLiteral("avo")},
        {rt::Right(s, 99), s},
        {rt::Mid(s, 1), s},
        {rt::Mid(s, 3), QStringLiteral("ctavo")},
        {rt::Mid(s, 3, 2), QStringLiteral("ct")},
        {rt::Mid(s, 6, 10), QStringLiteral("vo")},
        {rt::Mid(s, 7, 1), QStringLiteral("o")},
        {rt::Mid(s, 8), QString()},
        {rt::Mid(s, 8, 1), QString()},
        {rt::Mid(s, 3, 0), QString()},
        {rt::Mid(s, 0), QString()},
        {rt::Mid(s, 2, -1), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected);
    EXPECT_EQ(rt::Len(s), 7);
}

// In this path the backslashes stand at 3 and 9 and the dot at 15. InStr searches forward from its
// start, so from 4 it finds 9.
TEST_F(RuntimeTextTest, InStrFindsOneBasedPositions)
{
    const QString path = QStringLiteral("C:\\Shows\\Beach.PXS");
    struct Case
    {
        qsizetype result;
        qsizetype expected;
    };
    // InStrRev wants the whole match to end at or before its start: in "abcabc" from 5, the second
    // "bc" ends at 6 and is passed over, so the answer is 2. A start of -1 means the end of the
    // text, while one past the end finds nothing. An empty search text is found at the start
    // position itself, or at the last character for InStrRev, provided that position exists.
    const Case cases[] = {
        {rt::InStr(path, QStringLiteral("\\")), 3},
        {rt::InStr(4, path, QStringLiteral("\\")), 9},
        {rt::InStr(10, path, QStringLiteral("\\")), 0},
        {rt::InStr(path, QStringLiteral(".pxs")), 0},
        {rt::InStr(path, QStringLiteral(".pxs"), Compare::Text), 15},
        {rt::InStr(path, QString()), 1},
        {rt::InStr(5, path, QString()), 5},
        {rt::InStr(99, path, QString()), 0},
        {rt::InStr(QString(), QString()), 0},
        {rt::InStr(QString(), QStringLiteral("a")), 0},
        {rt::InStr(0, path, QStringLiteral("C")), 0},
        {rt::InStrRev(path, QStringLiteral("\\")), 9},
        {rt::InStrRev(path, QStringLiteral("\\"), 8), 3},
        {rt::InStrRev(path, QStringLiteral("\\"), 9), 9},
        {rt::InStrRev(QStringLiteral("abcabc"), QStringLiteral("bc"), 5), 2},
        {rt::InStrRev(path, QStringLiteral("beach"), -1, Compare::Text), 10},
        {rt::InStrRev(path, QStringLiteral("x")), 0},
        {rt::InStrRev(path, QStringLiteral("\\"), 99), 0},
        {rt::InStrRev(path, QString()), path.size()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected);
}

// The part before the start position is dropped, not copied: from 3, "a.b.c" is cut to "b.c" and
// becomes "bc".
TEST_F(RuntimeTextTest, ReplaceStartsItsResultAtTheStartPosition)
{
    EXPECT_EQ(rt::Replace(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("\\")),
              QStringLiteral("a\\b\\c"));
    EXPECT_EQ(rt::Replace(QStringLiteral("a.b.c"), QStringLiteral("."), QString(), 3),
              QStringLiteral("bc"));
    // The last argument limits the number of replacements; -1, as in the next call, replaces all
    // of them.
    EXPECT_EQ(rt::Replace(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("-"), 1, 1),
              QStringLiteral("a-b.c"));
    EXPECT_EQ(rt::Replace(QStringLiteral("A.jpg a.JPG"), QStringLiteral("a.jpg"),
                          QStringLiteral("x"), 1, -1, Compare::Text),
              QStringLiteral("x x"));
    // An empty search text leaves the text as it is, and a start past the end, as below, gives an
    // empty one.
    EXPECT_EQ(rt::Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")),
              QStringLiteral("abc"));
    EXPECT_EQ(rt::Replace(QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("x"), 9),
              QString());
}

// Only the space character is removed. The tabs stay, and they shield any blanks behind them.
TEST_F(RuntimeTextTest, TrimRemovesBlanksOnly)
{
    const QString s = QStringLiteral("  \tname\t  ");
    EXPECT_EQ(rt::Trim(s), QStringLiteral("\tname\t"));
    EXPECT_EQ(rt::LTrim(s), QStringLiteral("\tname\t  "));
    EXPECT_EQ(rt::RTrim(s), QStringLiteral("  \tname\t"));
    EXPECT_EQ(rt::Trim(QStringLiteral("   ")), QString());
}

TEST_F(RuntimeTextTest, CaseComparisonAndRepetition)
{
    EXPECT_EQ(rt::UCase(QStringLiteral("caf\u00E9.pxs")), QStringLiteral("CAF\u00C9.PXS"));
    EXPECT_EQ(rt::LCase(QStringLiteral("SLIDES")), QStringLiteral("slides"));
    // By character code "a" (97) comes after "B" (66); ignoring case, it comes before it.
    EXPECT_EQ(rt::StrComp(QStringLiteral("a"), QStringLiteral("B")), 1);
    EXPECT_EQ(rt::StrComp(QStringLiteral("a"), QStringLiteral("B"), Compare::Text), -1);
    EXPECT_EQ(rt::StrComp(QStringLiteral("Viewer"), QStringLiteral("VIEWER"), Compare::Text), 0);
    EXPECT_EQ(rt::Space(3), QStringLiteral("   "));
    EXPECT_EQ(rt::Space(-1), QString());
    // Only the first character of the text is repeated. A number in its place is taken as a
    // character code, as with 65 below.
    EXPECT_EQ(rt::String(30, QStringLiteral("-x")), QString(30, u'-'));
    EXPECT_EQ(rt::String(2, 65), QStringLiteral("AA"));
    EXPECT_EQ(rt::String(2, QString()), QString());
    EXPECT_EQ(rt::StrReverse(QStringLiteral("abc")), QStringLiteral("cba"));
}

// Codes 128 to 159 are where the Windows code page differs from Unicode: 128 is the euro sign
// U+20AC and 150 the dash U+2013, while 233 is the same in both. Each row is checked in both
// directions.
TEST_F(RuntimeTextTest, ChrAndAscSpeakTheAnsiCodePage)
{
    struct Case
    {
        int code;
        QString character;
    };
    // The text for code 0 is one null character, not an empty text.
    const Case cases[] = {
        {65, QStringLiteral("A")},       {13, QStringLiteral("\r")},
        {0, QString(QChar(0))},          {128, QStringLiteral("\u20AC")},
        {150, QStringLiteral("\u2013")}, {233, QStringLiteral("\u00E9")},
        {255, QStringLiteral("\u00FF")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rt::Chr(c.code), c.character) << c.code;
        EXPECT_EQ(rt::Asc(c.character), c.code) << c.code;
    }
    EXPECT_EQ(rt::Chr(256), QString());
    EXPECT_EQ(rt::Chr(-1), QString());
    // A character the code page lacks is read as a question mark, whereas AscW and ChrW work with
    // the Unicode value itself. An empty text has no code and gives -1, which no character can
    // have.
    EXPECT_EQ(rt::Asc(QStringLiteral("\u65E5")), int('?'));
    EXPECT_EQ(rt::Asc(QString()), -1);
    EXPECT_EQ(rt::AscW(QStringLiteral("\u65E5")), 0x65E5);
    EXPECT_EQ(rt::ChrW(0x20AC), QStringLiteral("\u20AC"));
    EXPECT_EQ(rt::Asc(QStringLiteral("Abc")), 65);
}
