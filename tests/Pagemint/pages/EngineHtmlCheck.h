/*
 * Reads the text once from left to right, with i at the next unread character and a stack of the
 * names of open elements. Each turn of the loop handles one text character, comment, end tag or
 * start tag and moves i past it, or returns a fault at once. What can be judged only at the end,
 * elements left open and the number of titles, is checked after the loop.
 */
#pragma once

// A strict reading of the pages the writer makes: the doctype first, every element closed in
// order (void elements never closed), attribute values in double quotes without markup, every
// "&" the start of a reference, comments closed, one title, and every picture with its alt
// text. Gives the first fault found, or an empty text for a sound page.

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace enginetest {

inline QString checkHtml(const QString &html)
{
    static const QSet<QString> voids = {"meta", "img", "br", "link", "hr", "input", "source"};
    // Both patterns are anchored with ^, so they are tried on a piece cut out at the current
    // position. Named references must be in lower case or digits.
    static const QRegularExpression reference(
        QStringLiteral("^&(#[0-9]+|#x[0-9a-fA-F]+|[a-z0-9]+);"));
    static const QRegularExpression attribute(
        QStringLiteral("^\\s+([a-z][a-z0-9.-]*)(=\"([^\"<>]*)\")?"));
    if (!html.startsWith(QLatin1String("<!DOCTYPE html>")))
        return QStringLiteral("no doctype");
    QStringList open;
    int titles = 0;
    qsizetype i = QStringLiteral("<!DOCTYPE html>").size();
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == u'&') {
            // The 16 characters include "&" and ";", which leaves at most 14 between them. Only
            // the "&" is then stepped over; the rest passes as plain text.
            if (!reference.match(html.mid(i, 16)).hasMatch())
                return QStringLiteral("bare & at %1").arg(i);
            ++i;
            continue;
        }
        if (c != u'<') {
            if (c == u'>' || c == u'"')
                return QStringLiteral("bare %1 in text at %2").arg(c).arg(i);
            ++i;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            // The search begins behind the opening mark, so the dashes of "<!-->" cannot also
            // close it.
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0)
                return QStringLiteral("comment not closed");
            i = end + 3;
            continue;
        }
        const bool closing = html.mid(i, 2) == QLatin1String("</");
        qsizetype p = i + (closing ? 2 : 1);
        qsizetype start = p;
        while (p < html.size() && html.at(p).isLetterOrNumber())
            ++p;
        const QString name = html.mid(start, p - start);
        if (name.isEmpty() || name != name.toLower())
            return QStringLiteral("bad tag at %1").arg(i);
        if (closing) {
            // Void elements never get onto the stack, so "</br>" is refused here. With an empty
            // stack value(-1) gives an empty name for the message.
            if (open.isEmpty() || open.last() != name)
                return QStringLiteral("</%1> does not close %2")
                    .arg(name, open.value(open.size() - 1));
            open.removeLast();
            if (p >= html.size() || html.at(p) != u'>')
                return QStringLiteral("bad end tag %1").arg(name);
            i = p + 1;
            continue;
        }
        QSet<QString> attributes;
        for (;;) {
            // An attribute needs white space before it, so a="1"b="2" stops the loop at b and
            // fails the check for ">" below. The window also bounds the length: a value that does
            // not end within it matches by name alone, and its "=" then fails that check.
            const QRegularExpressionMatch m = attribute.match(html.mid(p, 4096));
            if (!m.hasMatch())
                break;
            if (attributes.contains(m.captured(1)))
                return QStringLiteral("attribute %1 twice").arg(m.captured(1));
            attributes.insert(m.captured(1));
            const QString value = m.captured(3);
            for (qsizetype a = value.indexOf(u'&'); a >= 0; a = value.indexOf(u'&', a + 1))
                if (!reference.match(value.mid(a, 16)).hasMatch())
                    return QStringLiteral("bare & in attribute of %1").arg(name);
            p += m.capturedLength();
        }
        // This refuses "<br/>" and "<br >" as well, since ">" must directly follow the name or the
        // last attribute.
        if (p >= html.size() || html.at(p) != u'>')
            return QStringLiteral("tag %1 not closed at %2").arg(name).arg(p);
        if (name == QLatin1String("img") && !attributes.contains(QStringLiteral("alt")))
            return QStringLiteral("picture without alt text");
        if (name == QLatin1String("title"))
            ++titles;
        i = p + 1;
        // Style rules may hold ">" and quotes that would be faults in text, so they are skipped
        // unread. The 8 is the length of "</style>"; the element is closed here and never goes
        // onto the stack.
        if (name == QLatin1String("style")) {
            const qsizetype end = html.indexOf(QLatin1String("</style>"), i);
            if (end < 0)
                return QStringLiteral("style not closed");
            i = end + 8;
            continue;
        }
        if (!voids.contains(name))
            open << name;
    }
    if (!open.isEmpty())
        return QStringLiteral("not closed: ") + open.join(u' ');
    if (titles != 1)
        return QStringLiteral("%1 titles").arg(titles);
    return {};
}

} // namespace enginetest
