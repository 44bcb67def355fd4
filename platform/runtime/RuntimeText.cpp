/*
 * Maps the runtime's string functions, with their 1-based positions, onto QString's 0-based ones.
 * Each search or slice checks its arguments first, then subtracts 1 on the way into Qt and adds 1
 * to an index found, so that Qt's -1 for "absent" becomes 0. Chr and Asc convert through
 * platform::textfile, and the code form of String builds on Chr.
 */
#include "RuntimeText.h"

#include "TextFile.h"

#include <algorithm>

namespace rt {

namespace {

Qt::CaseSensitivity sensitivity(Compare compare)
{
    return compare == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

QString Left(const QString &text, qsizetype length)
{
    // The guard is needed because QString::left takes a negative length as the whole text.
    return length <= 0 ? QString() : text.left(length);
}

QString Right(const QString &text, qsizetype length)
{
    return length <= 0 ? QString() : text.right(length);
}

QString Mid(const QString &text, qsizetype start)
{
    if (start < 1 || start > text.size())
        return {};
    return text.mid(start - 1);
}

QString Mid(const QString &text, qsizetype start, qsizetype length)
{
    if (start < 1 || length <= 0 || start > text.size())
        return {};
    // Caps the length at what remains: in "hello" from 4 that is 5 - 4 + 1 = 2 characters, "lo".
    return text.mid(start - 1, std::min(length, text.size() - start + 1));
}

qsizetype Len(const QString &text)
{
    return text.size();
}

qsizetype InStr(const QString &text, const QString &find, Compare compare)
{
    return InStr(1, text, find, compare);
}

qsizetype InStr(qsizetype start, const QString &text, const QString &find, Compare compare)
{
    // An empty text is refused before the empty `find` is looked at, so searching for nothing in
    // nothing gives 0, not 1.
    if (start < 1 || text.isEmpty() || start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype at = text.indexOf(find, start - 1, sensitivity(compare));
    return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(const QString &text, const QString &find, qsizetype start, Compare compare)
{
    // The default is resolved before the range check, so an empty text gets start 0 and returns 0.
    if (start == -1)
        start = text.size();
    if (start < 1 || start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The last 0-based index where a match can begin and still end within `start` characters. For
    // "bc" in "abcabc" with start 5 it is 3, so the match at index 4 is passed over and the result
    // is 2. A negative index must not reach lastIndexOf, which would count it from the end.
    const qsizetype lastStart = start - find.size();
    if (lastStart < 0)
        return 0;
    const qsizetype at = text.lastIndexOf(find, lastStart, sensitivity(compare));
    return at < 0 ? 0 : at + 1;
}

QString Replace(const QString &text, const QString &find, const QString &replacement,
                qsizetype start, qsizetype count, Compare compare)
{
    if (start < 1 || start > text.size())
        return {};
    QString rest = text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    QString result;
    qsizetype from = 0;
    qsizetype done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, from, sensitivity(compare));
        if (at < 0)
            break;
        result += QStringView(rest).mid(from, at - from);
        result += replacement;
        // The search resumes behind the match in the source text, so inserted text is not searched
        // again: replacing "a" with "aa" ends. The empty `find` returned earlier would never
        // advance.
        from = at + find.size();
        ++done;
    }
    result += QStringView(rest).mid(from);
    return result;
}

int StrComp(const QString &a, const QString &b, Compare compare)
{
    const int order = a.compare(b, sensitivity(compare));
    // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

QString LCase(const QString &text)
{
    return text.toLower();
}

QString UCase(const QString &text)
{
    return text.toUpper();
}

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

QString LTrim(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString Space(qsizetype count)
{
    return count <= 0 ? QString() : QString(count, u' ');
}

QString String(qsizetype count, const QString &character)
{
    if (count <= 0 || character.isEmpty())
        return {};
    return QString(count, character.at(0));
}

QString String(qsizetype count, int ansiCode)
{
    // A code that Chr refuses arrives as an empty text and gives an empty result.
    return String(count, Chr(ansiCode));
}

QString Chr(int ansiCode)
{
    if (ansiCode < 0 || ansiCode > 255)
        return {};
    // A lone byte of 0x80 or above is never valid UTF-8, so it is read as Windows-1252; 0 to
    // 127 are the same in both.
    return platform::textfile::decode(QByteArray(1, char(ansiCode)));
}

QString ChrW(int code)
{
    // The range is that of one UTF-16 unit, which is what a QChar holds.
    if (code < 0 || code > 0xFFFF)
        return {};
    return QString(QChar(char16_t(code)));
}

int Asc(const QString &text)
{
    // -1 keeps an empty text apart from the character with code 0.
    if (text.isEmpty())
        return -1;
    const QByteArray bytes = platform::textfile::encode(text.left(1));
    // A character that the ANSI code page lacks becomes a question mark there.
    if (bytes.size() != 1)
        return '?';
    // Plain char may be signed; without the cast the byte 0x80 could come out as -128 instead of
    // 128.
    return static_cast<unsigned char>(bytes.at(0));
}

int AscW(const QString &text)
{
    return text.isEmpty() ? -1 : text.at(0).unicode();
}

QString StrReverse(const QString &text)
{
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

} // namespace rt
