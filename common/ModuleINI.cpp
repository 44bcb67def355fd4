#include "ModuleINI.h"

#include "Drives.h"
#include "FileLock.h"
#include "RuntimeText.h"
#include "TextFile.h"

#include <new>
#include <utility>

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
    // The lines as the load found them, and the keys set since, in the order first set: a save
    // finds what this writer changed by comparing the two, and makes only those changes to the
    // file as it stands then.
    QStringList loadedLines;
    QList<std::pair<QString, QString>> setKeys;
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

// The file's lines as a fresh cache holds them after a load.
Cache loadFile(const QString &hostPath)
{
    Cache c;
    c.hostPath = hostPath;
    QString text;
    platform::textfile::FileError error = platform::textfile::FileError::None;
    if (c.hostPath.isEmpty() || !platform::textfile::readText(c.hostPath, text, &error)) {
        const bool missing = c.hostPath.isEmpty() ||
                             error == platform::textfile::FileError::FileNotFound ||
                             error == platform::textfile::FileError::PathNotFound;
        c.state = missing ? LoadState::Missing : LoadState::Unreadable;
        return c;
    }
    // A file too large to hold twice in memory is one that cannot be read: the cache stays
    // empty and no writer replaces the file.
    try {
        takeLines(text, c);
        c.state = LoadState::Loaded;
        c.loadedLines = c.lines;
    } catch (const std::bad_alloc &) {
        c = Cache();
        c.hostPath = hostPath;
        c.state = LoadState::Unreadable;
    }
    return c;
}

// Where the key's line is, or would go: the line a set replaces (or -1), the line before which
// it inserts a new one, and the section line (or -1 when the section is missing).
struct KeyPlace
{
    qsizetype section = -1;
    qsizetype line = -1;
    qsizetype insertAt = -1;
};

KeyPlace findKey(const QStringList &lines, const QString &section, const QString &key)
{
    KeyPlace place;
    place.section = lines.indexOf(header(section));
    if (place.section < 0)
        return place;
    const QString prefix = key + u'=';
    for (qsizetype i = place.section + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(u'[')) {
            place.insertAt = i;
            return place;
        }
        if (line.startsWith(prefix)) {
            place.line = i;
            return place;
        }
    }
    place.insertAt = lines.size();
    return place;
}

// The key's line as a set would find it; null when it has none.
QString keyLine(const QStringList &lines, const QString &section, const QString &key)
{
    const KeyPlace place = findKey(lines, section, key);
    return place.line < 0 ? QString() : lines.at(place.line);
}

// Sets the key in the lines by the cache's rules; false when the set was dropped.
bool setLine(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    if (section.isEmpty() || key.isEmpty() || lines.size() > MaxLinesForSet)
        return false;
    if (holdsLineBreak(section) || holdsLineBreak(key) || !CanStoreValue(value))
        return false;
    const QString newLine = key + u'=' + value;
    const KeyPlace place = findKey(lines, section, key);
    if (place.section < 0) {
        lines.append(header(section));
        lines.append(newLine);
    } else if (place.line >= 0) {
        lines[place.line] = newLine;
    } else {
        lines.insert(place.insertAt, newLine);
    }
    return true;
}

QString fileText(const Cache &c)
{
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
    return text;
}

// The file as this writer leaves it: the keys it changed since its load (those whose line now
// differs from the one the load found), set in the file as it stands now, in the order it first
// set them. Every other line is the file's: a key another program wrote meanwhile stays as
// that program wrote it, and one it deleted stays deleted.
Cache merged(const Cache &mine, const Cache &now)
{
    Cache result = now;
    for (const auto &[section, key] : mine.setKeys) {
        const QString line = keyLine(mine.lines, section, key);
        if (line.isNull() || line == keyLine(mine.loadedLines, section, key))
            continue;
        setLine(result.lines, section, key, line.mid(key.size() + 1));
    }
    return result;
}

} // namespace

void LoadIniFile(const QString &path)
{
    cache() = loadFile(platform::toHost(path));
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
    Cache &c = cache();
    if (!setLine(c.lines, section, key, value))
        return;
    const std::pair<QString, QString> name{section, key};
    if (!c.setKeys.contains(name))
        c.setKeys.append(name);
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

    try {
        // Every program of the suite keeps keys in the same settings file and may save at the
        // same moment as this one (all of them end together at the session's end). Under the
        // file's lock the save starts again from the file as it stands, so no other program's
        // keys are written back as they were at this load, and none written now are lost.
        const platform::files::FileWriteLock lock(hostPath);
        if (lock.busy())
            return false;
        // A save to another file than the one loaded writes a copy of the cache, as it stands.
        const bool copy = c.state != LoadState::None && hostPath != c.hostPath;
        Cache written = c;
        if (!copy) {
            const Cache now = loadFile(hostPath);
            // A file that exists but cannot be read is left untouched: writing would replace
            // its keys with the few that were just set.
            if (now.state == LoadState::Unreadable)
                return false;
            written = merged(c, now);
        }
        if (!platform::textfile::writeText(hostPath, fileText(written)))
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
