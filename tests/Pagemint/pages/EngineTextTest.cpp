// The colour and text routines of the web album engine.

#include "PageText.h"

#include <gtest/gtest.h>

namespace {

using namespace Pagemint;

TEST(EngineText, ColourTextsToValuesAndBack)
{
    struct Case
    {
        const char *text;
        const char *html;
    };
    // Names are matched in any case. Otherwise one leading # is dropped and six characters are
    // read as three pairs. In "#GG0000" the pair GG gives 15 * 16 + 15 = 255. "##FF0000" still has
    // seven characters after the first # goes, hence black. "Orange" splits into Or, an and ge,
    // which read as FF, AF and FE.
    const Case cases[] = {
        {"White", "#FFFFFF"},
        {"black", "#000000"},
        {"SILVER", "#C0C0C0"},
        {"Maroon", "#800000"},
        {"fuchsia", "#FF00FF"},
        {"Teal", "#008080"},
        {"#FF0000", "#FF0000"},
        {"00ff80", "#00FF80"},
        {"#12AB9c", "#12AB9C"},
        // Not a hex digit counts 15; a remainder of another length is black.
        {"#GG0000", "#FF0000"},
        {"#FFF", "#000000"},
        {"##FF0000", "#000000"},
        {"", "#000000"},
        {"Pink", "#000000"},
        // Six letters that are no colour name read as hex pairs all the same.
        {"Orange", "#FFAFFE"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorToHtml(GetColorValue(QString::fromUtf8(c.text))), QLatin1String(c.html))
            << c.text;
    // Red lies in the lowest byte.
    EXPECT_EQ(GetColorValue(QStringLiteral("Red")), 0x0000FFu);
    // The text runs red, green, blue while the number holds red lowest, so the bytes are taken
    // from the low end up. The number printed as plain hex would give #0000FF.
    EXPECT_EQ(ColorToHtml(0x0000FF), QStringLiteral("#FF0000"));
}

TEST(EngineText, HexPairs)
{
    // The first digit counts 16 times the second: "1a" is 1 * 16 + 10 = 26, and "z0" is 15 * 16 +
    // 0 = 240. A missing digit counts 15 as well, so an empty text gives 255.
    EXPECT_EQ(HexPairToNumber(QStringLiteral("00")), 0);
    EXPECT_EQ(HexPairToNumber(QStringLiteral("fF")), 255);
    EXPECT_EQ(HexPairToNumber(QStringLiteral("1a")), 26);
    EXPECT_EQ(HexPairToNumber(QStringLiteral("z0")), 240);
    EXPECT_EQ(HexPairToNumber(QString()), 255);
}

TEST(EngineText, HexColourTexts)
{
    struct Case
    {
        const char *text;
        bool hex;
    };
    // Only the characters are judged, not the length: "abc" passes here, although GetColorValue
    // makes black of three digits. A leading # is refused here, although GetColorValue accepts it.
    const Case cases[] = {
        {"FF00AA", true},   {"123456", true}, {"abc", true},   {"  ", false}, {"", false},
        {"#FF0000", false}, {"12.5", false},  {"Blue", false}, {"GG", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsHexColor(QString::fromUtf8(c.text)), c.hex) << c.text;
}

TEST(EngineText, TextClasses)
{
    struct Case
    {
        const char *text;
        qint16 textClass;
        bool allowed;
    };
    // An empty file name passes. Two dots in a row are refused in both file name classes, while
    // the path class also takes a colon and backslashes. An address needs exactly one @, no dot
    // beside it, and a last part that is neither one letter ("c") nor six ("museum"). A class
    // number that is not known, such as 6 or -1, allows everything.
    const Case cases[] = {
        {"", FileNameText, true},
        {"index.html", FileNameText, true},
        {"../up.html", FileNameText, false},
        {"a/b.html", FileNameText, false},
        {"a+b.html", FileNameText, false},
        {"C:\\web\\logo.gif", FileNamePathText, true},
        {"C:\\a..b", FileNamePathText, false},
        {"x=1", FileNamePathText, false},
        {"Tom's \"best\"", AttributeText, false},
        {"Tom's best", AttributeText, true},
        {"holiday photos", WordText, true},
        {"holiday-photos", WordText, false},
        {"me@example.com", EmailText, true},
        {"a.b_c-d@mail.example.org", EmailText, true},
        {"@example.com", EmailText, false},
        {"me@@example.com", EmailText, false},
        {"me.@example.com", EmailText, false},
        {"me@.example.com", EmailText, false},
        {"me@example.museum", EmailText, false},
        {"me@ex.c", EmailText, false},
        {"me@x.com", EmailText, true},
        {"me@examplecom", EmailText, false},
        {"m e@example.com", EmailText, false},
        {"en-us", NameText, true},
        {"en us", NameText, false},
        {"<anything>", 6, true},
        {"<anything>", -1, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsTextAllowed(QString::fromUtf8(c.text), c.textClass), c.allowed)
            << c.text << " in class " << c.textClass;
}

TEST(EngineText, SpecialCharactersBecomeNamedEntitiesOnly)
{
    // Markup passes through unchanged, including an entity that is already there, so HTML typed by
    // the user keeps its meaning. escapeHtml is the routine that turns markup into plain text.
    EXPECT_EQ(EncodeSpecialCharacters(QStringLiteral("\u00A9 2026 \u00BD \u00BB <b>&amp;\"")),
              QStringLiteral("&copy; 2026 &frac12; &raquo; <b>&amp;\""));
    EXPECT_EQ(EncodeSpecialCharacters(QStringLiteral("caf\u00E9")), QStringLiteral("caf\u00E9"));
}

TEST(EngineText, FileNamePart)
{
    // The part after the last backslash is taken, so a path that ends in one gives an empty name,
    // and a name without one comes back whole.
    EXPECT_EQ(GetFileNamePart(QStringLiteral("C:\\Pictures\\a.jpg")), QStringLiteral("a.jpg"));
    EXPECT_EQ(GetFileNamePart(QStringLiteral("a.jpg")), QStringLiteral("a.jpg"));
    EXPECT_EQ(GetFileNamePart(QStringLiteral("C:\\Pictures\\")), QString());
    EXPECT_EQ(GetFileNamePart(QString()), QString());
}

TEST(EngineText, EscapingForPages)
{
    // Both kinds of quotation mark are replaced, so the result fits inside an attribute quoted
    // either way.
    EXPECT_EQ(escapeHtml(QStringLiteral("<script>\"a\" & 'b'</script>")),
              QStringLiteral("&lt;script&gt;&quot;a&quot; &amp; &#39;b&#39;&lt;/script&gt;"));
    EXPECT_EQ(escapeHtml(QStringLiteral("\u00A9 caf\u00E9 \U0001F600")),
              QStringLiteral("&copy; caf&#233; &#128512;"));
}

} // namespace
