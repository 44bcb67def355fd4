#include "ModuleINI.h"

#include "Drives.h"
#include "RuntimeText.h"
#include "TextFile.h"

#include <new>

namespace ModuleINI {

namespace {

// How the last load went. A file that exists but could not be read must not be replaced by
// the few keys a writer sets into the empty cache.
enum class LoadState { None, Loaded, Missing, Unreadable };

struct Cache
{
    QStringList lines;
    // The file's lines behind the last loaded one, as they were: a save writes them back after
    // the cache's lines, so a long file loses nothing. Sets are refused while they exist (the
    // cache then holds 1,001 lines), so nothing ever has to go between the two parts.
    QStringList unloadedLines;
    LoadState state = LoadState::None;
    QString hostPath;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

QString header(const QString &section)
{
    return u'[' + section + u']';
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// The first `MaxLineLength` characters, without splitting a character that takes two UTF-16
// units.
QString cutLine(const QString &line)
{
    if (line.size() <= MaxLineLength)
        return line;
    qsizetype length = MaxLineLength;
    if (line.at(length - 1).isHighSurrogate())
        --length;
    return line.left(length);
}

// Walks the text line by line (CR LF, LF or CR end a line), storing the trimmed non-blank lines
// until the cache is full; the rest of the text stays as unloaded lines.
void takeLines(const QString &text, Cache &into)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QString line = rt::Trim(QStringView(text).mid(start, end - start).toString());
        if (end < size && text.at(end) == u'\r' && end + 1 < size && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
        if (line.isEmpty())
            continue;
        into.lines.append(cutLine(line));
        if (into.lines.size() >= MaxLoadedLines)
            break;
    }
    if (start < size)
        into.unloadedLines = platform::textfile::splitLines(text.mid(start));
}

} // namespace

void LoadIniFile(const QString &path)
{
    Cache &c = cache();
    c = Cache();
    c.hostPath = platform::toHost(path);
    QString text;
    platform::textfile::FileError error = platform::textfile::FileError::None;
    if (c.hostPath.isEmpty() || !platform::textfile::readText(c.hostPath, text, &error)) {
        const bool missing = c.hostPath.isEmpty() ||
                             error == platform::textfile::FileError::FileNotFound ||
                             error == platform::textfile::FileError::PathNotFound;
        c.state = missing ? LoadState::Missing : LoadState::Unreadable;
        return;
    }
    // A file too large to hold twice in memory is one that cannot be read: the cache stays
    // empty and no writer replaces the file.
    try {
        takeLines(text, c);
        c.state = LoadState::Loaded;
    } catch (const std::bad_alloc &) {
        const QString hostPath = c.hostPath;
        c = Cache();
        c.hostPath = hostPath;
        c.state = LoadState::Unreadable;
    }
}

QString GetIniValue(const QString &section, const QString &key)
{
    const QStringList &lines = cache().lines;
    if (section.isEmpty() || key.isEmpty() || lines.isEmpty())
        return QString();
    const QString head = header(section);
    const QString prefix = key + u'=';
    bool inSection = false;
    for (const QString &line : lines) {
        if (line.startsWith(u';'))
            continue;
        if (!inSection) {
            inSection = line == head;
            continue;
        }
        if (line.startsWith(u'['))
            return QString();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QString();
}

void SetIniValue(const QString &section, const QString &key, const QString &value)
{
    QStringList &lines = cache().lines;
    if (section.isEmpty() || key.isEmpty() || lines.size() > MaxLinesForSet)
        return;
    if (holdsLineBreak(section) || holdsLineBreak(key) || !CanStoreValue(value))
        return;
    const QString head = header(section);
    const QString prefix = key + u'=';
    const QString newLine = prefix + value;

    const qsizetype headAt = lines.indexOf(head);
    if (headAt < 0) {
        lines.append(head);
        lines.append(newLine);
        return;
    }
    for (qsizetype i = headAt + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(u'[')) {
            lines.insert(i, newLine);
            return;
        }
        if (line.startsWith(prefix)) {
            lines[i] = newLine;
            return;
        }
    }
    lines.append(newLine);
}

bool CanStoreValue(const QString &value)
{
    return !holdsLineBreak(value);
}

void ClearIniCache()
{
    cache() = Cache();
}

bool SaveIniFile(const QString &path)
{
    Cache &c = cache();
    const QString hostPath = platform::toHost(path);
    if (hostPath.isEmpty())
        return false;
    if (c.state == LoadState::Unreadable && hostPath == c.hostPath)
        return false;

    try {
        const QString &lineEnd = rt::vbCrLf;
        QString text;
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            const QString &line = c.lines.at(i);
            if (i > 0 && line.startsWith(u'['))
                text += lineEnd;
            text += line;
            text += lineEnd;
        }
        for (const QString &line : std::as_const(c.unloadedLines)) {
            text += line;
            text += lineEnd;
        }
        if (!platform::textfile::writeText(hostPath, text))
            return false;
        ClearIniCache();
        return true;
    } catch (const std::bad_alloc &) {
        // Nothing was written; the file keeps its old contents.
        return false;
    }
}

QStringList IniLines()
{
    return cache().lines;
}

int IniLineCount()
{
    return int(cache().lines.size());
}

void reset()
{
    ClearIniCache();
}

} // namespace ModuleINI
