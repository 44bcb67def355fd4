/*
 * Turns typed colours and texts into forms a web page can hold, and tests whether a typed text
 * suits its use. Colours meet in one number form with red in the lowest byte: GetColorValue reads
 * names and hex texts into it and ColorToHtml writes it out, so the two together bring any colour
 * text to the same shape. Both encoders look characters up in the one entity table, but escapeHtml
 * goes further and also replaces markup characters and all else beyond ASCII. No function keeps
 * state between calls.
 */
#include "PageText.h"

#include "RuntimeNumber.h"

#include <array>
#include <utility>

namespace Pagemint {

namespace {

struct NamedColor
{
    const char *name;
    quint32 rgb; // as written, 0xRRGGBB
};

constexpr std::array<NamedColor, 16> NamedColors = {{
    {"WHITE", 0xFFFFFF},
    {"BLACK", 0x000000},
    {"SILVER", 0xC0C0C0},
    {"GRAY", 0x808080},
    {"MAROON", 0x800000},
    {"RED", 0xFF0000},
    {"PURPLE", 0x800080},
    {"FUCHSIA", 0xFF00FF},
    {"GREEN", 0x008000},
    {"LIME", 0x00FF00},
    {"OLIVE", 0x808000},
    {"YELLOW", 0xFFFF00},
    {"NAVY", 0x000080},
    {"BLUE", 0x0000FF},
    {"TEAL", 0x008080},
    {"AQUA", 0x00FFFF},
}};

// Colour values keep red in the lowest byte, as the colour combos' values always have.
constexpr quint32 fromRgb(quint32 rgb)
{
    // Swaps the outer bytes and leaves green in place: 0xFF8000 becomes 0x0080FF.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return 15;
}

bool containsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts)
        if (text.contains(QLatin1String(part)))
            return true;
    return false;
}

bool isEmailAllowed(const QString &text)
{
    if (text.size() < 6 || text.count(u'@') != 1 || text.startsWith(u'@'))
        return false;
    for (const QChar c : text) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'@' || c == u'.' || c == u'-' ||
                           c == u'_';
        if (!plain)
            return false;
    }
    const qsizetype at = text.indexOf(u'@');
    const QString domain = text.mid(at + 1);
    if (domain.size() < 4 || !domain.contains(u'.'))
        return false;
    if (text.startsWith(u'.') || text.endsWith(u'.'))
        return false;
    if (text.contains(QLatin1String(".@")) || text.contains(QLatin1String("@.")))
        return false;
    const qsizetype after = text.size() - text.lastIndexOf(u'.') - 1;
    return after >= 2 && after <= 4;
}

struct Entity
{
    char16_t character;
    const char *name;
};

constexpr std::array<Entity, 27> Entities = {{
    {u'\u00A9', "&copy;"},   {u'\u00AE', "&reg;"},    {u'\u00B0', "&deg;"},
    {u'\u00A3', "&pound;"},  {u'\u00A2', "&cent;"},   {u'\u00B1', "&plusmn;"},
    {u'\u00B9', "&sup1;"},   {u'\u00B2', "&sup2;"},   {u'\u00B3', "&sup3;"},
    {u'\u00B5', "&micro;"},  {u'\u00B6', "&para;"},   {u'\u00BC', "&frac14;"},
    {u'\u00BD', "&frac12;"}, {u'\u00BE', "&frac34;"}, {u'\u00BF', "&iquest;"},
    {u'\u00A1', "&iexcl;"},  {u'\u00A4', "&curren;"}, {u'\u00A5', "&yen;"},
    {u'\u00A6', "&brvbar;"}, {u'\u00A7', "&sect;"},   {u'\u00AA', "&ordf;"},
    {u'\u00AB', "&laquo;"},  {u'\u00B4', "&acute;"},  {u'\u00B7', "&middot;"},
    {u'\u00B8', "&cedil;"},  {u'\u00BA', "&ordm;"},   {u'\u00BB', "&raquo;"},
}};

const char *entityOf(char16_t c)
{
    // The search goes from front to back, so the order of the table does not matter; nullptr tells
    // the encoders that the character has no name.
    for (const Entity &entity : Entities)
        if (entity.character == c)
            return entity.name;
    return nullptr;
}

} // namespace

quint32 GetColorValue(const QString &colorText)
{
    const QString upper = colorText.toUpper();
    // Names are tried before hex because a six-letter name such as SILVER would otherwise be read
    // as three pairs, with its odd letters counted as 15.
    for (const NamedColor &color : NamedColors)
        if (upper == QLatin1String(color.name))
            return fromRgb(color.rgb);
    const QString hex = colorText.startsWith(u'#') ? colorText.mid(1) : colorText;
    if (hex.size() != 6)
        return 0;
    const quint32 red = quint32(HexPairToNumber(hex.mid(0, 2)));
    const quint32 green = quint32(HexPairToNumber(hex.mid(2, 2)));
    const quint32 blue = quint32(HexPairToNumber(hex.mid(4, 2)));
    // Builds the same layout as fromRgb: FF8000 gives 255, 128 shifted by 8 and 0, together
    // 0x0080FF.
    return red | (green << 8) | (blue << 16);
}

int HexPairToNumber(const QString &pair)
{
    // A short text counts its missing characters as the "any other character" they stand for.
    const QChar first = pair.size() > 0 ? pair.at(0) : QChar(u'?');
    const QChar second = pair.size() > 1 ? pair.at(1) : QChar(u'?');
    // G5 gives 16 * 15 + 5 = 245, and an empty text gives 255.
    return 16 * hexDigit(first) + hexDigit(second);
}

QString ColorToHtml(quint32 color)
{
    const auto pair = [](quint32 byte) {
        // The mask lets the caller shift the colour without clearing the higher bytes. Padding to
        // two digits keeps 0x0A as 0A; a single digit would move all the digits after it.
        return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return u'#' + pair(color) + pair(color >> 8) + pair(color >> 16);
}

bool IsHexColor(const QString &text)
{
    if (text.trimmed().isEmpty() || text.startsWith(u'#'))
        return false;
    // Numbers are settled here, before the test of single characters: 112233 passes and 1.5 does
    // not.
    if (rt::IsNumeric(text))
        return !text.contains(u'.');
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

bool IsTextAllowed(const QString &text, qint16 textClass)
{
    if (text.isEmpty())
        return true;
    switch (textClass) {
    case FileNameText:
        return !containsAny(text,
                            {"..", "/", "\\", ":", "<", ">", "\"", "=", ";", "*", ",", "?", "+"});
    case FileNamePathText:
        return !containsAny(text, {"..", "<", ">", "\"", "=", ";", "*", ",", "?", "+"});
    case AttributeText:
        return !containsAny(text, {"<", ">", "\""});
    case WordText:
        // A blank, a dot, a comma and a # are not in this list, so they pass.
        return !containsAny(text, {"~", "`", "!", "@",  "$", "%", "^",  "&", "*", "(",
                                   ")", "_", "-", "+",  "=", "|", "\\", "{", "}", "[",
                                   "]", ":", ";", "\"", "'", "<", ">",  "?", "/"});
    case EmailText:
        return isEmailAllowed(text);
    case NameText:
        return !containsAny(text, {"<", ">", "\"", "=", ";", "*", ",", "?", "+", " "});
    default:
        return true;
    }
}

QString EncodeSpecialCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // An ampersand has no entry in the table, so entities already in the text survive, which
        // they do not in escapeHtml.
        if (const char *name = entityOf(c.unicode()))
            out += QLatin1String(name);
        else
            out += c;
    }
    return out;
}

QString GetFileNamePart(const QString &path)
{
    // Without a backslash lastIndexOf gives -1 and the cut starts at 0. A path that ends in a
    // backslash gives an empty name.
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

QString escapeHtml(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Each continue goes on to the next character of the for loop, past the tests below. The
        // text must be escaped once only: a second pass would escape the ampersands of the first.
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            continue;
        case u'<':
            out += QLatin1String("&lt;");
            continue;
        case u'>':
            out += QLatin1String("&gt;");
            continue;
        case u'"':
            out += QLatin1String("&quot;");
            continue;
        case u'\'':
            out += QLatin1String("&#39;");
            continue;
        default:
            break;
        }
        if (const char *name = entityOf(c.unicode())) {
            out += QLatin1String(name);
        } else if (c.unicode() < 0x80) {
            // Control characters other than the line breaks and the tab are not allowed in a page.
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
                out += u' ';
            else
                out += c;
        } else {
            // Two halves of a surrogate pair make one reference: D83D and DE00 give 0x1F600,
            // written as 128512. The extra step of i then skips the second half.
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, text.at(i + 1));
                ++i;
            } else if (c.isSurrogate()) {
                code = 0xFFFD; // a lone half of a pair is no character
            }
            out += QStringLiteral("&#%1;").arg(quint32(code));
        }
    }
    return out;
}

} // namespace Pagemint
