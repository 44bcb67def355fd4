/*
 * Finds the help topic numbers that C++ sources can open by reading the code as plain tokens,
 * without a compiler or any type information. Each file is tokenized, then structures with a help
 * number field, functions with a help parameter, named constants and pointer names are gathered
 * from all files, the shared ones included. Only after that are the program's own files walked for
 * places where a help value is assigned, passed, returned or listed in braces. Each such value
 * goes through one resolver, which records literal numbers with their file and line and accepts
 * names known to carry a help number. What it cannot read is listed as unresolved, so that a gap
 * in the check shows up instead of passing silently.
 */
#include "HelpTopicCollector.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace helptopics {

namespace {

// One lexical unit with its line in the source. Text stands for string and character literals,
// whose contents are dropped, so a bracket or a name inside quotes cannot be taken for code.
struct Token
{
    enum Kind { Ident, Number, Text, Punct } kind;
    QString text;
    int line;
};

using Tokens = QList<Token>;

// The C++ source as tokens, without comments, preprocessor lines or the contents of literals.
Tokens tokenize(const QString &text)
{
    Tokens tokens;
    int line = 1;
    const qsizetype n = text.size();
    // Stays true over leading blanks and turns false at the first other character, so that a #
    // counts as a preprocessor line only where it comes first on its line.
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (lineStart && c == u'#') {
            // A preprocessor line, with its continuations.
            while (i < n && text[i] != u'\n') {
                // A backslash before the newline continues the directive, so both characters are
                // passed over and the line still counted. The newline that ends the directive is
                // left for the main loop, which counts it and sets lineStart again.
                if (text[i] == u'\\' && i + 1 < n && text[i + 1] == u'\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(text[i] == u'*' && text[i + 1] == u'/')) {
                if (text[i] == u'\n')
                    ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == u'R' && i + 1 < n && text[i + 1] == u'"') {
            // A raw string: R"delimiter( ... )delimiter".
            const qsizetype open = text.indexOf(u'(', i + 2);
            // The closing mark is built from the delimiter, so that a quote or a bare bracket
            // within the raw text does not end it. For R"x(a")b)x" the end searched for is )x".
            const QString end = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype close = text.indexOf(end, open);
            const qsizetype stop = close < 0 ? n : close + end.size();
            line += int(text.mid(i, stop - i).count(u'\n'));
            tokens.append({Token::Text, QString(), line});
            i = stop;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            const int startLine = line;
            ++i;
            while (i < n && text[i] != c) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // literal.
                if (text[i] == u'\\')
                    ++i;
                else if (text[i] == u'\n')
                    ++line;
                ++i;
            }
            ++i;
            tokens.append({Token::Text, QString(), startLine});
            continue;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_'))
                ++j;
            // A prefixed literal (u"", L'', u8"") is one text.
            tokens.append({Token::Ident, text.mid(i, j - i), line});
            i = j;
            continue;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            // Letters, points and digit separators belong to the number, so 0x1F and 1'200 are one
            // token each. A sign is not part of it: -1 becomes a mark and a number.
            while (j < n && (text[j].isLetterOrNumber() || text[j] == u'.' || text[j] == u'\''))
                ++j;
            tokens.append({Token::Number, text.mid(i, j - i), line});
            i = j;
            continue;
        }
        // These pairs must stay whole: == must not look like the = of an assignment or a default,
        // :: not like the colon of a condition, and the > of -> not like a template bracket. Two
        // closing template brackets are left out on purpose of the list's effect, as >> comes out
        // as two > tokens that are counted one by one.
        static const QStringList pairs = {
            QStringLiteral("::"), QStringLiteral("->"), QStringLiteral("=="), QStringLiteral("!="),
            QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("&&"), QStringLiteral("||")};
        const QString two = text.mid(i, 2);
        if (pairs.contains(two)) {
            tokens.append({Token::Punct, two, line});
            i += 2;
            continue;
        }
        tokens.append({Token::Punct, QString(c), line});
        ++i;
    }
    return tokens;
}

// A name that carries a help number through the code: a variable, member, field, parameter or
// function.
bool carriesHelp(const QString &name)
{
    // The match is at the end of the name and ignores case: m_helpTopic and HelpContextId match,
    // topics and topicList do not.
    static const QRegularExpression pattern(
        QStringLiteral("(topic|helpcontext|helpcontextid|contextid)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// A name a help number constant may have.
bool constantName(const QString &name)
{
    // The looser ending "help" also fits flags and functions, so the callers accept such a name
    // only with constexpr or const near it.
    return carriesHelp(name) || name.endsWith(QStringLiteral("help"), Qt::CaseInsensitive);
}

bool integerType(const QString &name)
{
    static const QSet<QString> types = {
        QStringLiteral("int"),  QStringLiteral("qint32"), QStringLiteral("quint32"),
        QStringLiteral("long"), QStringLiteral("DWORD"),  QStringLiteral("UINT"),
        QStringLiteral("uint"), QStringLiteral("short"),  QStringLiteral("unsigned")};
    return types.contains(name);
}

bool isPunct(const Token &t, const char *text)
{
    return t.kind == Token::Punct && t.text == QLatin1String(text);
}

bool isIdent(const Token &t, const char *text)
{
    return t.kind == Token::Ident && t.text == QLatin1String(text);
}

// The index of the bracket closing the one at `open`, or the end.
qsizetype closing(const Tokens &t, qsizetype open)
{
    // All three bracket kinds share one depth, which relies on the source being balanced. Template
    // brackets are not counted, as < may be a comparison. An unclosed bracket gives t.size(), so
    // callers compare the result with the size before they read a token there.
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t[i].kind != Token::Punct)
            continue;
        const QString &p = t[i].text;
        if (p == u"(" || p == u"[" || p == u"{")
            ++depth;
        else if (p == u")" || p == u"]" || p == u"}") {
            if (--depth == 0)
                return i;
        }
    }
    return t.size();
}

// A half-open run of token indices into one file's token list. It holds no tokens itself, so it
// means something only together with the list it was made from.
struct Range
{
    qsizetype begin = 0; // first token
    qsizetype end = 0;   // one past the last
    bool empty() const { return begin >= end; }
};

// The comma-separated parts between the brackets at `open` and `close`; `angles` also nests
// template brackets (for declarations).
QList<Range> splitList(const Tokens &t, qsizetype open, qsizetype close, bool angles = false)
{
    QList<Range> parts;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (t[i].kind != Token::Punct)
            continue;
        const QString &p = t[i].text;
        // With `angles`, the declaration "QMap<int, int> map, int topic" splits into two parts.
        // For call arguments it stays off, since in "a < b, c" the < is a comparison and would
        // hide the comma.
        if (p == u"(" || p == u"[" || p == u"{" || (angles && p == u"<"))
            ++depth;
        else if (p == u")" || p == u"]" || p == u"}" || (angles && p == u">"))
            --depth;
        else if (p == u"," && depth == 0) {
            parts.append({start, i});
            start = i + 1;
        }
    }
    // Empty brackets give no parts at all, while a trailing comma gives an empty last part: "(a,
    // )" has two. Callers have to allow for empty ranges.
    if (start < close || !parts.isEmpty())
        parts.append({start, close});
    return parts;
}

// The part of a range before its top-level "=" (a parameter without its default).
Range beforeDefault(const Tokens &t, Range r)
{
    int depth = 0;
    for (qsizetype i = r.begin; i < r.end; ++i) {
        if (t[i].kind != Token::Punct)
            continue;
        const QString &p = t[i].text;
        if (p == u"(" || p == u"[" || p == u"{" || p == u"<")
            ++depth;
        else if (p == u")" || p == u"]" || p == u"}" || p == u">")
            --depth;
        else if (p == u"=" && depth == 0)
            return {r.begin, i};
    }
    return r;
}

// A parameter declaration (a type then a name) rather than an argument.
bool declaresParameter(const Tokens &t, Range r)
{
    // Judged by the last two tokens once the default is cut off: "const QString &name = QString()"
    // ends in & and a name and is a parameter, while "box.topic" and "f(x)" are arguments. An
    // unnamed parameter, a lone type, is not recognised.
    r = beforeDefault(t, r);
    if (r.end - r.begin < 2 || t[r.begin].kind != Token::Ident || t[r.end - 1].kind != Token::Ident)
        return false;
    const Token &before = t[r.end - 2];
    return before.kind == Token::Ident || isPunct(before, "&") || isPunct(before, "*") ||
           isPunct(before, "&&") || isPunct(before, ">");
}

// A structure with a help number field, by its position among the fields.
struct HelpStruct
{
    QString name;
    QString file;
    // Counted from 0 over the data members alone, so that it can index the items of a braced value
    // directly.
    int field = -1;
    QString fieldName;
};

// A function whose parameter `index` carries a help number, or (with `structure`) a structure
// that holds one.
struct HelpParameter
{
    int index = 0;
    // The number of parameters without a default, and below it the number of all parameters. A
    // call fits when its argument count lies between the two.
    int minArgs = 0;
    int maxArgs = 0;
    // Points into the Collector's m_structs and is null when the parameter itself is the number.
    const HelpStruct *structure = nullptr;
};

// Names before a bracket that are no functions: keywords, and the types of function types
// (std::function<void(int)>).
bool notAFunction(const Tokens &t, qsizetype i)
{
    static const QSet<QString> keywords = {
        QStringLiteral("void"),   QStringLiteral("bool"),    QStringLiteral("if"),
        QStringLiteral("while"),  QStringLiteral("for"),     QStringLiteral("switch"),
        QStringLiteral("return"), QStringLiteral("sizeof"),  QStringLiteral("decltype"),
        QStringLiteral("catch"),  QStringLiteral("alignof"), QStringLiteral("noexcept")};
    return keywords.contains(t[i].text) || integerType(t[i].text) ||
           (i > 0 && isPunct(t[i - 1], "<"));
}

// A path without its extension, so that a header and its source compare equal: forms/Viewer.h and
// forms/Viewer.cpp both give forms/Viewer.
QString stem(const QString &file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? file : file.left(dot);
}

class Collector
{
public:
    Collector(const QList<SourceFile> &own, const QList<SourceFile> &shared)
    {
        for (const SourceFile &file : own)
            m_files.append({file.name, tokenize(file.text), true});
        for (const SourceFile &file : shared)
            m_files.append({file.name, tokenize(file.text), false});
        // The structures of all files must be known before any declaration is read:
        // readDeclarations looks them up and keeps pointers into m_structs, which further appends
        // could leave dangling.
        for (const File &file : std::as_const(m_files))
            readStructs(file);
        for (const File &file : std::as_const(m_files)) {
            readDeclarations(file);
            readObjects(file);
        }
    }

    Collected run()
    {
        // Shared files have served their purpose by now, as their declarations tell which
        // arguments matter. Values written in them belong to other programs' topics and are not
        // gathered.
        for (const File &file : std::as_const(m_files)) {
            if (file.own)
                readSites(file);
        }
        return m_result;
    }

private:
    struct File
    {
        QString name;
        Tokens tokens;
        bool own;
    };

    void readStructs(const File &file)
    {
        const Tokens &t = file.tokens;
        for (qsizetype i = 0; i + 2 < t.size(); ++i) {
            if (!(isIdent(t[i], "struct") || isIdent(t[i], "class")) ||
                t[i + 1].kind != Token::Ident)
                continue;
            // struct Name [final] [: bases] {
            qsizetype open = i + 2;
            // The first of these marks decides: a brace means a definition, while a semicolon or a
            // round bracket means a forward declaration, a parameter or a function's type. The
            // outer loop does not jump past the body, so nested structures are found as well.
            while (open < t.size() && !isPunct(t[open], "{") && !isPunct(t[open], ";") &&
                   !isPunct(t[open], "(") && !isPunct(t[open], ")"))
                ++open;
            if (open >= t.size() || !isPunct(t[open], "{"))
                continue;
            readFields(file, t[i + 1].text, open, closing(t, open));
        }
    }

    // The data members of a structure body, in order; records the first help number field.
    void readFields(const File &file, const QString &name, qsizetype open, qsizetype close)
    {
        const Tokens &t = file.tokens;
        int field = 0;
        qsizetype start = open + 1;
        for (qsizetype i = open + 1; i <= close; ++i) {
            bool end = i == close || isPunct(t[i], ";");
            if (isPunct(t[i], "{") || isPunct(t[i], "(") || isPunct(t[i], "[")) {
                // Brackets are jumped over whole, so a semicolon or comma inside them cannot end
                // the member. A brace followed by a semicolon or comma is an initialiser or a
                // nested type's body and stays part of its statement.
                const qsizetype inner = closing(t, i);
                // A body closes a member function or a nested type.
                if (isPunct(t[i], "{") && inner + 1 < close && !isPunct(t[inner + 1], ";") &&
                    !isPunct(t[inner + 1], ",")) {
                    i = inner;
                    start = inner + 1;
                    continue;
                }
                i = inner;
                continue;
            }
            if (!end)
                continue;
            // The statement runs from the end of the last one up to this semicolon or the closing
            // brace. For "QString title; int left, top; int helpTopic;" the fields count 0, 1, 2
            // and 3, so helpTopic is recorded at 3.
            Range statement{start, i};
            start = i + 1;
            // Leading access labels.
            while (statement.end - statement.begin >= 2 &&
                   t[statement.begin].kind == Token::Ident && isPunct(t[statement.begin + 1], ":"))
                statement.begin += 2;
            if (statement.empty())
                continue;
            static const QSet<QString> notFields = {
                QStringLiteral("static"), QStringLiteral("using"),    QStringLiteral("typedef"),
                QStringLiteral("friend"), QStringLiteral("enum"),     QStringLiteral("struct"),
                QStringLiteral("class"),  QStringLiteral("template"), QStringLiteral("Q_OBJECT")};
            if (notFields.contains(t[statement.begin].text))
                continue;
            // splitList starts one past its opening index, so the token before the statement
            // stands in for the bracket.
            const QList<Range> declarators = splitList(t, statement.begin - 1, statement.end, true);
            bool function = false;
            QString type;
            for (qsizetype d = 0; d < declarators.size(); ++d) {
                Range decl = beforeDefault(t, declarators[d]);
                // A brace initialiser ends the declarator too.
                for (qsizetype k = decl.begin; k < decl.end; ++k) {
                    if (isPunct(t[k], "{") || isPunct(t[k], "[")) {
                        decl.end = k;
                        break;
                    }
                    // A round bracket outside template brackets makes this a function, which takes
                    // no field position. Inside them, as in std::function<void(int)>, it is part
                    // of the type of a real member.
                    if (isPunct(t[k], "(") && !(k > decl.begin && isIdent(t[k - 1], "function"))) {
                        int angle = 0;
                        for (qsizetype a = decl.begin; a < k; ++a)
                            angle += isPunct(t[a], "<") ? 1 : isPunct(t[a], ">") ? -1 : 0;
                        if (angle == 0)
                            function = true;
                    }
                }
                if (function || decl.empty() || t[decl.end - 1].kind != Token::Ident)
                    break;
                // Only the first declarator names the type, the later ones share it: in "int left,
                // helpTopic" the second has a single token but is still an int.
                if (d == 0 && decl.end - decl.begin >= 2)
                    type = t[decl.end - 2].text;
                const QString fieldName = t[decl.end - 1].text;
                if (integerType(type) && carriesHelp(fieldName)) {
                    m_structs.append({name, file.name, field, fieldName});
                    // One structure yields one help field at most; the members after it are not
                    // looked at.
                    return;
                }
                ++field;
            }
        }
    }

    const HelpStruct *structNamed(const QString &name, const QString &file) const
    {
        // Two files may each have a structure of the same name. The one from the same header and
        // source pair wins; failing that, the last one read is taken. The result is null for a
        // name without a help field, which is the usual case.
        const HelpStruct *any = nullptr;
        for (const HelpStruct &s : m_structs) {
            if (s.name != name)
                continue;
            if (stem(s.file) == stem(file))
                return &s;
            any = &s;
        }
        return any;
    }

    void readDeclarations(const File &file)
    {
        const Tokens &t = file.tokens;
        for (qsizetype i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind == Token::Ident && isPunct(t[i + 1], "=") && i >= 1 &&
                constantName(t[i].text) && i + 2 < t.size() && t[i + 2].kind == Token::Number) {
                // constexpr int Name = number;
                for (qsizetype k = i - 1; k >= 0 && k >= i - 4; --k) {
                    if (isIdent(t[k], "constexpr") || isIdent(t[k], "const"))
                        m_constants.insert(t[i].text);
                }
            }
            if (t[i].kind != Token::Ident || !isPunct(t[i + 1], "(") || notAFunction(t, i))
                continue;
            const qsizetype close = closing(t, i + 1);
            const QList<Range> params = splitList(t, i + 1, close, true);
            // Calls pass through here too, since any name before a bracket is tried. Their
            // arguments normally do not read as a type and a name, so they leave no entry.
            for (qsizetype p = 0; p < params.size(); ++p) {
                if (!declaresParameter(t, params[p]))
                    continue;
                const Range decl = beforeDefault(t, params[p]);
                const QString name = t[decl.end - 1].text;
                const HelpStruct *structure = nullptr;
                // An integer parameter with a help name carries the number itself, so `structure`
                // stays null. Otherwise any name within the type, such as Page in "const Page
                // &page", may be a structure with a help field.
                if (carriesHelp(name) && integerType(t[decl.end - 2].text)) {
                } else {
                    for (qsizetype k = decl.begin; k < decl.end - 1 && !structure; ++k) {
                        if (t[k].kind == Token::Ident)
                            structure = structNamed(t[k].text, file.name);
                    }
                    if (!structure)
                        continue;
                }
                // "show(int page, int helpTopic = 0)" gives a minimum of 1, a maximum of 2 and
                // index 1. The header and the definition each add an entry, and the one with the
                // defaults lets the shorter calls fit.
                int minArgs = 0;
                for (const Range &r : params) {
                    if (beforeDefault(t, r).end == r.end)
                        ++minArgs;
                }
                m_functions[t[i].text].append({int(p), minArgs, int(params.size()), structure});
            }
        }
    }

    // Whether the name at `i` is declared there with a class or pointer type (Menu topic = ...,
    // QMenu *mnuHelpTopic = ...): a menu or window, not a number.
    static bool declaresObject(const Tokens &t, qsizetype i)
    {
        if (i < 1)
            return false;
        static const QSet<QString> notTypes = {
            QStringLiteral("constexpr"), QStringLiteral("const"),  QStringLiteral("static"),
            QStringLiteral("auto"),      QStringLiteral("return"), QStringLiteral("inline")};
        // An integer type or a mere qualifier before the name leaves it a number, as does no type
        // at all. Any other name there is taken for a class.
        const Token &before = t[i - 1];
        if (before.kind == Token::Ident)
            return !integerType(before.text) && !notTypes.contains(before.text);
        return (isPunct(before, "*") || isPunct(before, "&")) && i >= 2 &&
               (t[i - 2].kind == Token::Ident || isPunct(t[i - 2], ">"));
    }

    // Names declared as pointers (QMenu *mnuFile, *mnuHelpTopic;) anywhere in the sources.
    void readObjects(const File &file)
    {
        const Tokens &t = file.tokens;
        for (qsizetype i = 1; i + 1 < t.size(); ++i) {
            // The names are collected without their scope, so that a later "mnuHelpTopic = ..." in
            // another file, where no type stands beside it, is still known to set a pointer.
            if (t[i].kind == Token::Ident && isPunct(t[i - 1], "*") && carriesHelp(t[i].text) &&
                (isPunct(t[i + 1], "=") || isPunct(t[i + 1], ";") || isPunct(t[i + 1], ",")))
                m_objects.insert(t[i].text);
        }
    }

    void add(const File &file, const Token &number)
    {
        bool ok = false;
        QString text = number.text;
        text.remove(u'\'');
        // Base 0 reads the prefix as C++ does: 0x78 is 120 and 010 is 8. A suffixed number such as
        // 120u does not convert and is listed as unresolved.
        const int value = text.toInt(&ok, 0);
        if (!ok) {
            unresolved(file, {0, 0}, number.line, number.text);
            return;
        }
        // Zero is accepted as understood but opens no topic, so it is not recorded.
        if (value > 0)
            m_result.topics[value].append({file.name, number.line});
    }

    void unresolved(const File &file, Range, int line, const QString &what)
    {
        const QString entry = QStringLiteral("%1:%2: %3").arg(file.name).arg(line).arg(what);
        // The same place can be reached by more than one rule, so an entry equal to an earlier one
        // is dropped.
        if (!m_result.unresolved.contains(entry))
            m_result.unresolved.append(entry);
    }

    QString text(const Tokens &t, Range r) const
    {
        QStringList parts;
        for (qsizetype i = r.begin; i < r.end; ++i)
            parts.append(t[i].kind == Token::Text ? QStringLiteral("\"...\"") : t[i].text);
        return parts.join(u' ');
    }

    // Reads the help value of an expression: true when it is understood.
    bool resolve(const File &file, Range r)
    {
        const Tokens &t = file.tokens;
        // The brackets go only when the first one closes at the very end: "((120))" becomes 120,
        // while "(a) + (b)" stays as it is.
        while (!r.empty() && isPunct(t[r.begin], "(") && closing(t, r.begin) == r.end - 1) {
            ++r.begin;
            --r.end;
        }
        if (r.empty())
            return false;
        // cond ? a : b
        int depth = 0;
        for (qsizetype i = r.begin; i < r.end; ++i) {
            if (isPunct(t[i], "(") || isPunct(t[i], "[") || isPunct(t[i], "{"))
                ++depth;
            else if (isPunct(t[i], ")") || isPunct(t[i], "]") || isPunct(t[i], "}"))
                --depth;
            else if (depth == 0 && isPunct(t[i], "?")) {
                int nested = 0;
                // The colon that belongs to this question mark is the one met with no inner
                // condition open. In "a ? b ? 1 : 2 : 3" the first colon closes the inner one, and
                // the split gives "b ? 1 : 2" and 3. Both branches must be understood, and each
                // literal in them is recorded; the condition itself is not examined.
                for (qsizetype j = i + 1; j < r.end; ++j) {
                    if (isPunct(t[j], "?"))
                        ++nested;
                    else if (isPunct(t[j], ":") && nested-- == 0)
                        return resolve(file, {i + 1, j}) && resolve(file, {j + 1, r.end});
                }
                return false;
            }
        }
        if (r.end - r.begin == 1 && t[r.begin].kind == Token::Number) {
            add(file, t[r.begin]);
            return true;
        }
        // A (qualified) name, a member or a call of a help function.
        qsizetype i = r.begin;
        QString last;
        // Walks along Class::, object. and pointer-> to the last name, which alone decides. A
        // leading sign, literal or bracket stops the walk at once and leaves the expression
        // unresolved.
        while (i < r.end && t[i].kind == Token::Ident) {
            last = t[i].text;
            if (i + 1 < r.end &&
                (isPunct(t[i + 1], "::") || isPunct(t[i + 1], ".") || isPunct(t[i + 1], "->")))
                i += 2;
            else
                break;
        }
        if (i >= r.end || t[i].kind != Token::Ident)
            return false;
        // A known name is accepted without adding a topic here, since it holds no number to read.
        // Assignments to such names and the returns of such functions are read by readSites at
        // their own places.
        const bool known = carriesHelp(last) || m_constants.contains(last);
        if (i + 1 == r.end)
            return known;
        if (isPunct(t[i + 1], "(") && closing(t, i + 1) == r.end - 1) {
            if (known)
                return true;
            static const QSet<QString> casts = {
                QStringLiteral("quintptr"), QStringLiteral("DWORD"),   QStringLiteral("int"),
                QStringLiteral("qint32"),   QStringLiteral("quint32"), QStringLiteral("UINT")};
            // A cast changes nothing about the topic, so its operand is resolved in its place:
            // DWORD(120) records 120. Arithmetic and calls of other functions fall through to
            // false.
            if (casts.contains(last))
                return resolve(file, {i + 2, r.end - 1});
        }
        if (isIdent(t[i], "static_cast") && isPunct(t[i + 1], "<")) {
            qsizetype open = i + 1;
            while (open < r.end && !isPunct(t[open], "("))
                ++open;
            if (open < r.end && closing(t, open) == r.end - 1)
                return resolve(file, {open + 1, r.end - 1});
        }
        return false;
    }

    void check(const File &file, Range r)
    {
        if (!resolve(file, r))
            unresolved(file, r, r.empty() ? 0 : file.tokens[r.begin].line, text(file.tokens, r));
    }

    // The value of an expression running to the end of its statement or list item.
    Range valueFrom(const Tokens &t, qsizetype start) const
    {
        int depth = 0;
        qsizetype i = start;
        for (; i < t.size(); ++i) {
            if (isPunct(t[i], "(") || isPunct(t[i], "[") || isPunct(t[i], "{"))
                ++depth;
            else if (isPunct(t[i], ")") || isPunct(t[i], "]") || isPunct(t[i], "}")) {
                // A closing bracket that was not opened within the value belongs to the
                // surrounding code. So a default argument in "f(int helpTopic = 120)" ends before
                // the bracket, and commas inside a nested call do not cut the value short.
                if (depth-- == 0)
                    break;
            } else if (depth == 0 && (isPunct(t[i], ";") || isPunct(t[i], ",")))
                break;
        }
        return {start, i};
    }

    // The help field of a braced value of `s` at `open`.
    void braced(const File &file, const HelpStruct &s, qsizetype open)
    {
        const Tokens &t = file.tokens;
        const QList<Range> items = splitList(t, open, closing(t, open));
        for (const Range &item : items) {
            // Designated values are read as assignments.
            if (!item.empty() && isPunct(t[item.begin], "."))
                return;
        }
        // A shorter list leaves the field to its default, so there is no value to check here.
        if (s.field < items.size())
            check(file, items[s.field]);
    }

    void readSites(const File &file)
    {
        const Tokens &t = file.tokens;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const Token &token = t[i];
            // An enumeration's values are flags and commands, not topics.
            if (isIdent(token, "enum")) {
                qsizetype open = i + 1;
                while (open < t.size() && !isPunct(t[open], "{") && !isPunct(t[open], ";"))
                    ++open;
                // Jumps to the closing brace, so that an enumerator with a help name and a value
                // is not taken for an assignment. A declaration without a body is simply walked
                // through.
                if (open < t.size() && isPunct(t[open], "{"))
                    i = closing(t, open);
                continue;
            }
            if (token.kind != Token::Ident)
                continue;
            const bool next = i + 1 < t.size();
            // Name = value
            if (next && isPunct(t[i + 1], "=") && constantName(token.text)) {
                // A help name counts unless it is known as an object. Other constant names, those
                // ending in "help", count only with constexpr close before them, so "bool showHelp
                // = true" is passed over.
                bool counts = carriesHelp(token.text) && !m_objects.contains(token.text) &&
                              !declaresObject(t, i);
                for (qsizetype k = i - 1; !counts && k >= 0 && k >= i - 4; --k)
                    counts = isIdent(t[k], "constexpr");
                if (counts)
                    check(file, valueFrom(t, i + 2));
                // Only the name is done with. The loop goes on through the tokens of the value, so
                // calls and braced structures inside it are still read.
                continue;
            }
            if (!next)
                continue;
            // A member initialiser m_helpTopic(value).
            if (isPunct(t[i + 1], "(") && token.text.startsWith(QStringLiteral("m_")) &&
                carriesHelp(token.text)) {
                const qsizetype close = closing(t, i + 1);
                const QList<Range> args = splitList(t, i + 1, close);
                if (args.size() == 1)
                    check(file, args[0]);
                continue;
            }
            if (isPunct(t[i + 1], "(") && !notAFunction(t, i)) {
                // A name before a bracket may be a call or a definition, and both are tried:
                // call() gives up when the arguments read as parameters, returns() when no
                // function body follows.
                call(file, i);
                returns(file, i);
            }
            // Values of a help structure.
            if (const HelpStruct *s = structNamed(token.text, file.name))
                structValues(file, *s, i);
        }
    }

    void call(const File &file, qsizetype i)
    {
        const Tokens &t = file.tokens;
        const QString &name = t[i].text;
        const qsizetype close = closing(t, i + 1);
        const QList<Range> args = splitList(t, i + 1, close);
        // Besides telling declarations from calls, this ensures that no argument is empty, which
        // the reading of each argument's first token below depends on.
        for (const Range &arg : args) {
            if (declaresParameter(t, arg) || arg.empty())
                return; // a declaration
        }
        // The Windows help call takes the window, the file, a command and its data. The data is a
        // topic number only for the context commands; for others it means something else and is
        // not checked.
        if (name == u"WinHelp" && args.size() == 4) {
            const QString command = text(t, args[2]);
            if (command.contains(QStringLiteral("HELP_CONTEXT")))
                check(file, args[3]);
            return;
        }
        const auto found = m_functions.constFind(name);
        if (found == m_functions.constEnd())
            return;
        // Overloads and repeated declarations can name the same argument, which is then checked
        // just once per call.
        QSet<int> done;
        for (const HelpParameter &p : *found) {
            if (args.size() < p.minArgs || args.size() > p.maxArgs || p.index >= args.size() ||
                done.contains(p.index))
                continue;
            done.insert(p.index);
            const Range arg = args[p.index];
            if (p.structure) {
                // Only a bare braced list is read here. With the type's name in front it is found
                // by structValues, and a variable passed on was read where it was given its value.
                if (isPunct(t[arg.begin], "{") && closing(t, arg.begin) == arg.end - 1)
                    braced(file, *p.structure, arg.begin);
            } else {
                check(file, arg);
            }
        }
    }

    // int helpContext() const { return ...; }: a help function's results.
    void returns(const File &file, qsizetype i)
    {
        const Tokens &t = file.tokens;
        if (!carriesHelp(t[i].text))
            return;
        qsizetype type = i - 1;
        // Steps back over the class names to the return type: in "int Viewer::helpContext()" it
        // goes from the :: past Viewer to int. A call has no integer type before it and ends here.
        while (type >= 1 && isPunct(t[type], "::"))
            type -= 2;
        if (type < 0 || !integerType(t[type].text))
            return;
        // Only a function that works out its own number: one with parameters passes on what
        // it is given or reads it back (a window's number from its property).
        if (!isPunct(t[i + 2], ")"))
            return;
        qsizetype body = i + 3;
        while (body < t.size() && t[body].kind == Token::Ident)
            ++body; // const, noexcept, override
        if (body >= t.size() || !isPunct(t[body], "{"))
            return;
        const qsizetype end = closing(t, body);
        for (qsizetype k = body; k < end; ++k) {
            if (isIdent(t[k], "return"))
                check(file, valueFrom(t, k + 1));
        }
    }

    void structValues(const File &file, const HelpStruct &s, qsizetype i)
    {
        const Tokens &t = file.tokens;
        // After struct or class the name is being defined or declared, and the brace that follows
        // holds members instead of values.
        if (i >= 1 && (isIdent(t[i - 1], "struct") || isIdent(t[i - 1], "class")))
            return;
        qsizetype k = i + 1;
        // S{...}
        if (k < t.size() && isPunct(t[k], "{")) {
            braced(file, s, k);
            return;
        }
        if (k >= t.size() || t[k].kind != Token::Ident)
            return;
        // S name[] = { {...}, ... };  S name = {...};  S name{...};
        qsizetype after = k + 1;
        bool table = false;
        if (after < t.size() && isPunct(t[after], "[")) {
            after = closing(t, after) + 1;
            table = true;
        }
        if (after < t.size() && isPunct(t[after], "="))
            ++after;
        if (after < t.size() && isPunct(t[after], "{")) {
            if (!table) {
                braced(file, s, after);
                return;
            }
            // In a table each row is one structure: "Page pages[] = {{"a", 120}, {"b", 130}}"
            // checks the field's item in both rows. A row that is not in braces, such as a named
            // constant, cannot be read and is reported, while the empty part after a trailing
            // comma is ignored.
            for (const Range &row : splitList(t, after, closing(t, after))) {
                if (!row.empty() && isPunct(t[row.begin], "{"))
                    braced(file, s, row.begin);
                else if (!row.empty())
                    unresolved(file, row, t[row.begin].line, text(t, row));
            }
            return;
        }
        // S [Class::]function(...) { ... return {...}; ... }
        qsizetype name = k;
        while (name + 2 < t.size() && isPunct(t[name + 1], "::"))
            name += 2;
        if (name + 1 >= t.size() || !isPunct(t[name + 1], "("))
            return;
        // Without a body after the brackets this is a declaration or a variable with constructor
        // arguments, and there is nothing to read.
        qsizetype body = closing(t, name + 1) + 1;
        while (body < t.size() && t[body].kind == Token::Ident)
            ++body;
        if (body >= t.size() || !isPunct(t[body], "{"))
            return;
        const qsizetype end = closing(t, body);
        for (qsizetype r = body; r < end; ++r) {
            // Only returns without the type's name need this rule, as "return Page{...}" is met by
            // the main walk through the name itself.
            if (isIdent(t[r], "return") && r + 1 < end && isPunct(t[r + 1], "{"))
                braced(file, s, r + 1);
        }
    }

    QList<File> m_files;
    // Filled completely before readDeclarations runs and not changed afterwards, because
    // m_functions holds pointers to its elements.
    QList<HelpStruct> m_structs;
    QSet<QString> m_constants;
    QSet<QString> m_objects;
    // Keyed by the bare function name, so overloads and methods of different classes share one
    // list and are told apart only by their argument counts.
    QHash<QString, QList<HelpParameter>> m_functions;
    Collected m_result;
};

} // namespace

// `own` are the files whose help values count, `shared` those that only lend their declarations.
// Each call builds a new Collector, so nothing carries over from one program to the next.
Collected collect(const QList<SourceFile> &own, const QList<SourceFile> &shared)
{
    return Collector(own, shared).run();
}

QList<SourceFile> readFolder(const QString &root, const QString &folder)
{
    QList<SourceFile> files;
    QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is left out without a message, and a missing folder gives
        // an empty list.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The path relative to the root serves as the name in messages and as the key by which
        // stem() pairs a header with its source.
        files.append({QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll())});
    }
    // The iterator promises no order. Sorting keeps the reports alike from run to run, and also
    // the choice in structNamed, where the last structure read can win.
    std::sort(files.begin(), files.end(),
              [](const SourceFile &a, const SourceFile &b) { return a.name < b.name; });
    return files;
}

} // namespace helptopics
