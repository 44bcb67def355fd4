#include "Wildcards.h"

#include <vector>

namespace platform {

namespace {

using Kind = WildcardPattern::Kind;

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

class Matcher
{
public:
    Matcher(const QList<WildcardPattern::Token> &tokens, const QString &name)
        : m_tokens(tokens), m_name(name), m_lastDot(name.lastIndexOf(u'.')),
          m_memo(size_t((tokens.size() + 1) * (name.size() + 1)), 0)
    {}

    bool match(qsizetype t, qsizetype n)
    {
        char &memo = m_memo[size_t(t * (m_name.size() + 1) + n)];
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
            return n == nameSize && match(t + 1, n);
        }
        return false;
    }

    const QList<WildcardPattern::Token> &m_tokens;
    const QString &m_name;
    qsizetype m_lastDot;
    std::vector<char> m_memo;
};

} // namespace

WildcardPattern::WildcardPattern(const QString &pattern)
    : m_everything(pattern == u"*" || pattern == u"*.*"), m_tokens(tokenise(pattern))
{}

bool WildcardPattern::matches(const QString &name) const
{
    if (m_everything)
        return true;
    Matcher matcher(m_tokens, name);
    return matcher.match(0, 0);
}

bool matchesPattern(const QString &name, const QString &pattern)
{
    return WildcardPattern(pattern).matches(name);
}

bool hasWildcards(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?');
}

} // namespace platform
