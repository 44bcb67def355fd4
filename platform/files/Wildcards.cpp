/*
 * Matches file names against wildcard patterns. The constructor turns a pattern once into tokens,
 * plus two shortcuts: a flag for the patterns that match every name and a folded suffix for plain
 * extension masks. A match tries the flag first, then the suffix, and only then walks the tokens
 * recursively with a table of results already found.
 */
#include "Wildcards.h"

#include <QVarLengthArray>

namespace platform {

namespace {

using Kind = WildcardPattern::Kind;

// The kind of a star or dot depends on the character after it, and a null character stands for the
// end of the pattern. So "*.*" becomes DosStar, DosDot, Star, while the dot of "a.txt" stays a
// literal.
QList<WildcardPattern::Token> tokenise(const QString &pattern)
{
    QList<WildcardPattern::Token> tokens;
    tokens.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        if (c == u'?')
            tokens.append({Kind::DosQuestion, c});
        else if (c == u'*')
            tokens.append({next == u'.' ? Kind::DosStar : Kind::Star, c});
        else if (c == u'.' && (next.isNull() || next == u'?' || next == u'*'))
            tokens.append({Kind::DosDot, c});
        else
            tokens.append({Kind::Literal, c.toCaseFolded()});
    }
    return tokens;
}

// Holds references to the tokens and the name, so both must outlive it; the table fits this one
// pair only.
class Matcher
{
public:
    Matcher(const QList<WildcardPattern::Token> &tokens, const QString &name)
        : m_tokens(tokens), m_name(name), m_lastDot(name.lastIndexOf(u'.')),
          m_memo((tokens.size() + 1) * (name.size() + 1), 0)
    {}

    bool match(qsizetype t, qsizetype n)
    {
        // One row for each token position, one column for each name position, both including the
        // end. 0 means not yet tried, 1 a match, 2 none. Each state is computed once, so several
        // stars don't multiply the work. The token index grows with every nested call, so a state
        // never waits on itself.
        char &memo = m_memo[t * (m_name.size() + 1) + n];
        if (memo == 0)
            memo = compute(t, n) ? 1 : 2;
        return memo == 1;
    }

private:
    bool compute(qsizetype t, qsizetype n)
    {
        const qsizetype nameSize = m_name.size();
        if (t == m_tokens.size())
            return n == nameSize;
        const WildcardPattern::Token &token = m_tokens[t];
        switch (token.kind) {
        case Kind::Literal:
            return n < nameSize && m_name.at(n).toCaseFolded() == token.ch && match(t + 1, n + 1);
        case Kind::Star:
            for (qsizetype k = n; k <= nameSize; ++k) {
                if (match(t + 1, k))
                    return true;
            }
            return false;
        case Kind::DosStar: {
            // The last dot itself is within the limit, so that the dot token can take it: for
            // "a.b.txt" the star may end anywhere from 0 to 3. With no dot left ahead, it may run
            // to the end, which lets "*." match "README".
            const qsizetype limit = m_lastDot >= n ? m_lastDot : nameSize;
            for (qsizetype k = n; k <= limit; ++k) {
                if (match(t + 1, k))
                    return true;
            }
            return false;
        }
        case Kind::DosQuestion:
            if (n < nameSize && m_name.at(n) != u'.')
                return match(t + 1, n + 1);
            {
                qsizetype after = t;
                while (after < m_tokens.size() && m_tokens[after].kind == Kind::DosQuestion)
                    ++after;
                return match(after, n);
            }
        case Kind::DosDot:
            if (n < nameSize && m_name.at(n) == u'.' && match(t + 1, n + 1))
                return true;
            // The end of the name stands in for the dot and nothing is consumed.
            return n == nameSize && match(t + 1, n);
        }
        return false;
    }

    const QList<WildcardPattern::Token> &m_tokens;
    const QString &m_name;
    qsizetype m_lastDot;
    // A folder's names are matched one after another: short names keep their table on the
    // stack.
    QVarLengthArray<char, 512> m_memo;
};

// The case-folded ".ext" of a mask "*.ext" whose extension holds no dot or wildcard, else
// empty. Such a mask, the commonest, matches exactly the names that end in it: the star stops
// at the last dot, and the extension holds none.
QString extensionOnly(const QString &pattern)
{
    if (pattern.size() < 3 || !pattern.startsWith(QStringLiteral("*.")))
        return {};
    QString suffix;
    suffix.reserve(pattern.size() - 1);
    for (qsizetype i = 1; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The dot at index 1 belongs to the suffix; a later dot or wildcard sends the mask to the
        // token matcher.
        if (i > 1 && (c == u'.' || c == u'*' || c == u'?'))
            return {};
        suffix.append(c.toCaseFolded());
    }
    return suffix;
}

} // namespace

WildcardPattern::WildcardPattern(const QString &pattern)
    : m_everything(pattern == u"*" || pattern == u"*.*"), m_tokens(tokenise(pattern)),
      m_extension(extensionOnly(pattern))
{}

bool WildcardPattern::matches(const QString &name) const
{
    if (m_everything)
        return true;
    if (!m_extension.isEmpty()) {
        const qsizetype start = name.size() - m_extension.size();
        if (start < 0)
            return false;
        // From the end, where names of other kinds differ first; ASCII folds without the
        // tables: a search tries every name of a drive against each of its masks.
        for (qsizetype i = m_extension.size() - 1; i >= 0; --i) {
            const char16_t c = name.at(start + i).unicode();
            // The subtraction wraps for characters below A, so one comparison tests both bounds: T
            // gives 19 and is folded, 0 gives 65519 and is kept.
            const char16_t folded = c < 0x80 ? (char16_t(c - u'A') < 26 ? char16_t(c + 32) : c)
                                             : QChar(c).toCaseFolded().unicode();
            if (folded != m_extension.at(i).unicode())
                return false;
        }
        return true;
    }
    Matcher matcher(m_tokens, name);
    return matcher.match(0, 0);
}

bool matchesPattern(const QString &name, const QString &pattern)
{
    // Takes the pattern apart on each call; for many names, keep one WildcardPattern instead.
    return WildcardPattern(pattern).matches(name);
}

// A final dot is not counted, though it too can match the end of a name.
bool hasWildcards(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?');
}

} // namespace platform
