#pragma once

// Windows wildcard matching of file names, in the form the Windows file system drivers use
// it: without regard to case, * matches any run of characters and ? one character, with the
// old DOS rules kept because programs rely on them. A ? also matches nothing before a dot or at
// the end (FILE??.TXT matches FILE1.TXT), a * before a dot stops at the last dot of the name,
// and a dot before wildcards or at the end also matches the end of the name: *.* and * match
// every name with or without a dot, *. matches names without an extension, and NAME.*
// matches NAME itself.

#include <QList>
#include <QString>

namespace platform {

// A pattern taken apart once, for matching every name of a folder.
class WildcardPattern
{
public:
    explicit WildcardPattern(const QString &pattern);

    bool matches(const QString &name) const;

    enum class Kind : quint8 { Literal, Star, DosStar, DosQuestion, DosDot };
    struct Token
    {
        Kind kind;
        QChar ch; // case-folded, for a literal
    };

private:
    bool m_everything;
    QList<Token> m_tokens;
    QString m_extension;
};

bool matchesPattern(const QString &name, const QString &pattern);

// True when the text holds * or ?.
bool hasWildcards(const QString &text);

} // namespace platform
