#include "ScreenSaverHost.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::screensaver {

namespace {

std::optional<std::optional<XScreenSaver>> &hostOverride()
{
    static std::optional<std::optional<XScreenSaver>> host;
    return host;
}

// The file is handled byte for byte (Latin-1 maps each byte to one character and back), so
// that whatever else the user's file holds is written back unchanged.
QString bytesAsText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

// One argument for the shell: in single quotes, where nothing is special; a single quote of
// its own is closed, given in double quotes and reopened, so no backslash is needed.
QString shellQuoted(const QString &argument)
{
    QString quoted = argument;
    quoted.replace(u'\'', QStringLiteral("'\"'\"'"));
    return u'\'' + quoted + u'\'';
}

// A resource starts at the beginning of a line with its name and a colon; its value goes on
// over the following lines while a line ends in a backslash.
struct Resource
{
    qsizetype first = -1; // its first line, -1 when the file has none
    qsizetype end = -1;   // one past its last line
};

Resource findResource(const QStringList &lines, const QString &name)
{
    const QRegularExpression start(u'^' + QRegularExpression::escape(name) +
                                   QStringLiteral("\\s*:"));
    Resource found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!start.match(lines.at(i)).hasMatch())
            continue;
        found.first = i;
        qsizetype j = i;
        while (j < lines.size() && lines.at(j).endsWith(u'\\'))
            ++j;
        found.end = std::min(j + 1, lines.size());
        return found;
    }
    return found;
}

// The program list's entries, as written, one per "\n" of the resource's value.
QStringList programEntries(const QStringList &lines, const Resource &programs)
{
    if (programs.first < 0)
        return {};
    QString value;
    for (qsizetype i = programs.first; i < programs.end; ++i) {
        QString line = lines.at(i);
        if (i == programs.first)
            line = line.mid(line.indexOf(u':') + 1);
        if (line.endsWith(u'\\'))
            line.chop(1);
        value += line;
    }
    QStringList entries;
    for (const QString &entry : value.split(QStringLiteral("\\n"))) {
        if (!entry.trimmed().isEmpty())
            entries << entry.trimmed();
    }
    return entries;
}

void setResource(QStringList &lines, const QString &name, const QStringList &valueLines)
{
    const Resource found = findResource(lines, name);
    if (found.first < 0) {
        lines << valueLines;
        return;
    }
    lines.remove(found.first, found.end - found.first);
    for (qsizetype i = 0; i < valueLines.size(); ++i)
        lines.insert(found.first + i, valueLines.at(i));
}

} // namespace

std::optional<XScreenSaver> xscreensaver()
{
    if (hostOverride())
        return *hostOverride();
    if (QStandardPaths::findExecutable(QStringLiteral("xscreensaver")).isEmpty())
        return std::nullopt;
    return XScreenSaver{QDir::homePath() + QStringLiteral("/.xscreensaver")};
}

void setXScreenSaver(std::optional<std::optional<XScreenSaver>> host)
{
    hostOverride() = std::move(host);
}

QString programEntry(const QString &name, const QString &programHost, const QStringList &arguments)
{
    QStringList parts{shellQuoted(programHost)};
    for (const QString &argument : arguments)
        parts << shellQuoted(argument);
    QString entry = u'"' + name + QStringLiteral("\"  ") + parts.join(u' ');
    // The resource file reads a backslash as the start of an escape.
    entry.replace(u'\\', QStringLiteral("\\\\"));
    return entry;
}

Registration registerProgram(const QString &name, const QString &programHost,
                             const QStringList &arguments)
{
    const std::optional<XScreenSaver> host = xscreensaver();
    if (!host)
        return Registration::NoHost;
    // A line break would end the entry early and make the rest a command of its own; a
    // double quote would end the name.
    const auto hasControl = [](const QString &text) {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
    };
    if (name.contains(u'"') || hasControl(name) || hasControl(programHost) ||
        std::any_of(arguments.cbegin(), arguments.cend(), hasControl))
        return Registration::Failed;

    QStringList lines;
    QFile existing(host->settingsFile);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return Registration::Failed;
        lines = bytesAsText(existing.readAll()).split(u'\n');
        existing.close();
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }

    const QString quotedName = u'"' + name + u'"';
    QStringList entries = programEntries(lines, findResource(lines, QStringLiteral("programs")));
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const QString &entry) { return entry.contains(quotedName); }),
                  entries.end());
    const qsizetype selected = entries.size();
    entries << bytesAsText(programEntry(name, programHost, arguments).toUtf8());

    QStringList programs{QStringLiteral("programs:\t\\")};
    for (const QString &entry : entries)
        programs << QStringLiteral("  ") + entry + QStringLiteral(" \\n\\");
    programs << QString();
    setResource(lines, QStringLiteral("programs"), programs);
    setResource(lines, QStringLiteral("mode"), {QStringLiteral("mode:\t\tone")});
    setResource(lines, QStringLiteral("selected"),
                {QStringLiteral("selected:\t") + QString::number(selected)});

    QSaveFile file(host->settingsFile);
    if (!file.open(QIODevice::WriteOnly))
        return Registration::Failed;
    file.write((lines.join(u'\n') + u'\n').toLatin1());
    return file.commit() ? Registration::Registered : Registration::Failed;
}

} // namespace platform::screensaver
