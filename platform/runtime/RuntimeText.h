#pragma once

// The runtime's string functions. Positions are 1-based and 0 means "not found", as the
// programs count them. Arguments the runtime would refuse with "Invalid procedure call"
// (a negative length, a start before 1) give an empty result here instead.

#include <QString>

namespace rt {

// CR LF, the line break of every text the programs write and of their messages (the
// runtime's vbCrLf); readers accept a bare LF too. The characters are a constant expression,
// for writers that other files' static initialisers may reach.
inline constexpr char crLf[] = "\r\n";
inline const QString vbCrLf = QLatin1String(crLf);
// Two line breaks: the blank line between a message's or a description's paragraphs.
inline const QString vbCrLf2 = vbCrLf + vbCrLf;

enum class Compare {
    Binary, // character codes must match exactly
    Text,   // letters match without regard to case
};

QString Left(const QString &text, qsizetype length);
QString Right(const QString &text, qsizetype length);
// The characters from start (1-based) to the end, or `length` of them. A start beyond the
// end gives an empty text; a length beyond the end takes the rest.
QString Mid(const QString &text, qsizetype start);
QString Mid(const QString &text, qsizetype start, qsizetype length);
qsizetype Len(const QString &text);

// The position of the first `find` in `text` at or after `start`; 0 when absent or when the
// text is empty. An empty `find` is found at `start` (0 when start is beyond the text).
qsizetype InStr(const QString &text, const QString &find, Compare compare = Compare::Binary);
qsizetype InStr(qsizetype start, const QString &text, const QString &find,
                Compare compare = Compare::Binary);
// The position of the last `find` that lies wholly within the first `start` characters
// (start -1: the whole text); 0 when absent, and when start is beyond the text.
qsizetype InStrRev(const QString &text, const QString &find, qsizetype start = -1,
                   Compare compare = Compare::Binary);

// Replaces up to `count` occurrences (-1: all) found from `start` on; like the runtime, the
// result begins at `start`: the characters before it are not part of it.
QString Replace(const QString &text, const QString &find, const QString &replacement,
                qsizetype start = 1, qsizetype count = -1, Compare compare = Compare::Binary);

// -1, 0 or 1 as a sorts before, equal to or after b.
int StrComp(const QString &a, const QString &b, Compare compare = Compare::Binary);

QString LCase(const QString &text);
QString UCase(const QString &text);

// Only blanks (spaces) are removed; tabs and line breaks stay.
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);

QString Space(qsizetype count);
// `count` copies of the first character of `character` (empty when it is empty), or of the
// character with that ANSI code.
QString String(qsizetype count, const QString &character);
QString String(qsizetype count, int ansiCode);

// Characters and their codes. Chr and Asc speak the ANSI code page (Windows-1252: Chr(128)
// is the euro sign), ChrW and AscW Unicode; Asc of a character the code page lacks is 63, the
// question mark it becomes there. Chr of a code outside 0..255 and Asc of an empty text are
// refused: empty text, or -1.
QString Chr(int ansiCode);
QString ChrW(int code);
int Asc(const QString &text);
int AscW(const QString &text);

QString StrReverse(const QString &text);

} // namespace rt
