#include "Profile.h"

#include "Drives.h"
#include "FileLock.h"
#include "RuntimeNumber.h"
#include "RuntimeText.h"
#include "SystemRoot.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>
#include <utility>

namespace platform::profile {

namespace {

const QString winIni = QStringLiteral("WIN.INI");

// Windows reads every name and value as a C string: whatever follows a NUL is not part of it.
// Callers that pass fixed-length buffers rely on that.
QString cString(const QString &text)
{
    if (text.isNull())
        return text;
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString findInFolder(const QString &folder, const QString &name)
{
    const QString exact = folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return exact;
}

// ---- Lines of a profile file

enum class LineKind { Other, Section, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

ParsedLine parseLine(const QString &line)
{
    ParsedLine parsed;
    const QString text = line.trimmed();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        parsed.kind = LineKind::Section;
        parsed.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return parsed;
    }
    if (text.isEmpty() || text.startsWith(u';'))
        return parsed;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = text.left(eq).trimmed();
    parsed.value = text.mid(eq + 1).trimmed();
    if (parsed.value.size() >= 2) {
        const QChar first = parsed.value.front();
        if ((first == u'"' || first == u'\'') && parsed.value.back() == first)
            parsed.value = parsed.value.mid(1, parsed.value.size() - 2);
    }
    return parsed;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- Reading

enum class Load { Loaded, Missing, Failed };

Load loadFrom(bool ok, textfile::FileError error)
{
    if (ok)
        return Load::Loaded;
    return error == textfile::FileError::FileNotFound || error == textfile::FileError::PathNotFound
               ? Load::Missing
               : Load::Failed;
}

Load readHeldLines(const QString &host, QStringList &lines);

Load readLines(const QString &host, QStringList &lines)
{
    lines.clear();
    if (host.isEmpty())
        return Load::Missing;
    if (const Load held = readHeldLines(host, lines); held != Load::Missing || !lines.isEmpty())
        return held;
    textfile::FileError error = textfile::FileError::None;
    const bool ok = textfile::readLines(host, lines, &error);
    return loadFrom(ok, error);
}

// The bytes of a file about to be edited. Only regular files are read: a folder, a device or
// a pipe given as a profile file fails, never stalls the caller.
Load readBytes(const QString &host, QByteArray &bytes)
{
    bytes.clear();
    const QFileInfo info(host);
    if (!info.exists())
        return Load::Missing;
    if (!info.isFile())
        return Load::Failed;
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return Load::Failed;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? Load::Loaded : Load::Failed;
}

void setReadError(Load result)
{
    win::SetLastError(result == Load::Failed ? win::ERROR_ACCESS_DENIED
                                             : win::ERROR_FILE_NOT_FOUND);
}

QStringList sectionNamesOf(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section && !parsed.name.isEmpty() &&
            !names.contains(parsed.name, Qt::CaseInsensitive))
            names.append(parsed.name);
    }
    return names;
}

// The key names of every section called `section`. Returns false when there is none.
bool keyNamesOf(const QStringList &lines, const QString &section, QStringList &names)
{
    names.clear();
    bool found = false;
    bool inSection = false;
    for (const QString &line : lines) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section) {
            inSection = sameName(parsed.name, section);
            found = found || inSection;
        } else if (inSection && parsed.kind == LineKind::Key && !parsed.name.isEmpty() &&
                   !names.contains(parsed.name, Qt::CaseInsensitive)) {
            names.append(parsed.name);
        }
    }
    return found;
}

std::optional<QString> valueOf(const QStringList &lines, const QString &section, const QString &key)
{
    bool inSection = false;
    for (const QString &line : lines) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section)
            inSection = sameName(parsed.name, section);
        else if (inSection && parsed.kind == LineKind::Key && sameName(parsed.name, key))
            return parsed.value;
    }
    return std::nullopt;
}

// Gives a value through a buffer of `size` characters (negative: as large as needed).
win::DWORD giveText(const QString &text, QString &returned, qint64 size)
{
    if (size >= 0 && text.size() > size - 1) {
        returned = size > 0 ? text.left(size - 1) : QString();
        win::SetLastError(win::ERROR_MORE_DATA);
        return win::DWORD(returned.size());
    }
    returned = text;
    return win::DWORD(text.size());
}

// Gives a list of names as Windows lays it out in the buffer: each name and its NUL, and one
// more NUL. A list that does not fit is cut and ended with two NULs. Windows counts a list that
// fills the buffer exactly as one that does not fit (it needs room to spare to know the list
// ended), and callers that grow the buffer until the result is below size - 2 rely on that.
win::DWORD giveList(const QStringList &names, QString &returned, qint64 size)
{
    QString content;
    for (const QString &name : names) {
        content += name;
        content += QChar(0);
    }
    if (size < 0 || content.size() + 1 < size) {
        returned = content + QChar(0);
        return win::DWORD(content.size());
    }
    win::SetLastError(win::ERROR_MORE_DATA);
    if (size < 2) {
        returned = size == 1 ? QString(QChar(0)) : QString();
        return 0;
    }
    returned = content.left(size - 2) + QChar(0) + QChar(0);
    return win::DWORD(size - 2);
}

win::DWORD getString(const QString &section, const QString &key, const QString &defaultValue,
                     QString &returned, qint64 size, const QString &fileName)
{
    QStringList lines;
    const Load load = readLines(hostPath(fileName), lines);
    if (load != Load::Loaded)
        setReadError(load);

    const QString sectionName = cString(section);
    const QString keyName = cString(key);
    if (sectionName.isNull())
        return giveList(sectionNamesOf(lines), returned, size);
    if (keyName.isNull()) {
        QStringList names;
        if (load == Load::Loaded && !keyNamesOf(lines, sectionName.trimmed(), names))
            win::SetLastError(win::ERROR_FILE_NOT_FOUND);
        return giveList(names, returned, size);
    }
    if (load == Load::Loaded) {
        if (const auto value = valueOf(lines, sectionName.trimmed(), keyName.trimmed()))
            return giveText(*value, returned, size);
        win::SetLastError(win::ERROR_FILE_NOT_FOUND);
    }
    // Windows drops the default's trailing blanks, so a padded default reads like a stored one.
    QString fallback = cString(defaultValue);
    while (!fallback.isEmpty() && fallback.back().isSpace())
        fallback.chop(1);
    return giveText(fallback, returned, size);
}

// ---- Writing

// One line of a file being edited: its bytes as read (with their line break), or new text.
struct EditLine
{
    QByteArray raw;
    QString text;
    bool changed = false;
};

struct EditFile
{
    QList<EditLine> lines;
    bool utf8 = true;       // the bytes are valid UTF-8 (plain ASCII included)
    bool highBytes = false; // some byte is not ASCII
};

void splitForEdit(const QByteArray &bytes, EditFile &file)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is taken, so the error flag needs the text.
    [[maybe_unused]] const QString asUtf8 = utf8.decode(bytes);
    file.utf8 = !utf8.hasError();
    file.highBytes = std::any_of(bytes.cbegin(), bytes.cend(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });

    // Lines end where the text reader ends them: at CR LF, LF or a lone CR.
    const QStringList texts = textfile::splitLines(textfile::decode(bytes));
    QList<QByteArray> raws;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        raws.append(bytes.mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < bytes.size())
        raws.append(bytes.mid(start));
    // Both encodings keep every CR and LF as one character, so the decoded lines and the raw
    // lines pair up one to one.
    const bool paired = raws.size() == texts.size();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EditLine line;
        line.text = texts.at(i);
        if (paired)
            line.raw = raws.at(i);
        else
            line.changed = true;
        file.lines.append(line);
    }
}

bool fitsCp1252(const QString &text)
{
    // The encoder falls back to UTF-8, which is longer than the text, for anything it cannot
    // give in one byte per character.
    return textfile::encode(text).size() == text.size();
}

QByteArray lineBreakOf(const QByteArray &raw)
{
    if (raw.endsWith(rt::crLf))
        return QByteArray(rt::crLf);
    if (raw.endsWith('\n') || raw.endsWith('\r'))
        return raw.right(1);
    return {};
}

// Untouched lines keep their bytes. New text follows the file's encoding: UTF-8 in a UTF-8
// file, Windows-1252 where everything fits it. A Windows-1252 file that receives a character
// it cannot hold becomes UTF-8 as a whole, since a file of mixed encodings would read back
// wrong.
QByteArray serialise(const EditFile &file)
{
    bool newFits = true;
    for (const EditLine &line : file.lines) {
        if (line.changed && !fitsCp1252(line.text))
            newFits = false;
    }
    const bool newAsUtf8 = (file.utf8 && file.highBytes) || !newFits;
    const bool keepRaw = file.utf8 || newFits;

    QByteArray bytes;
    const qsizetype count = file.lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        const EditLine &line = file.lines.at(i);
        const bool last = i + 1 == count;
        if (line.changed) {
            bytes += newAsUtf8 ? line.text.toUtf8() : textfile::encode(line.text);
            bytes += rt::crLf;
            continue;
        }
        if (keepRaw) {
            bytes += line.raw;
        } else {
            bytes += line.text.toUtf8();
            bytes += lineBreakOf(line.raw);
        }
        if (lineBreakOf(line.raw).isEmpty() && !last)
            bytes += rt::crLf;
    }
    return bytes;
}

EditLine newLine(const QString &text)
{
    EditLine line;
    line.text = text;
    line.changed = true;
    return line;
}

bool isCommentOrBlank(const QString &line)
{
    const QString text = line.trimmed();
    return text.isEmpty() || text.startsWith(u';');
}

// The edits of WritePrivateProfileString on the lines of a file. Each returns true when
// anything changed.
//
// A section goes with its keys and the lines among them. Comment lines right before the next
// section are taken to describe that one and stay.
bool deleteSection(EditFile &file, const QString &section)
{
    const qsizetype count = file.lines.size();
    QList<bool> drop(count, false);
    bool changed = false;
    for (qsizetype i = 0; i < count; ++i) {
        const ParsedLine header = parseLine(file.lines.at(i).text);
        if (header.kind != LineKind::Section || !sameName(header.name, section))
            continue;
        qsizetype next = i + 1;
        while (next < count && parseLine(file.lines.at(next).text).kind != LineKind::Section)
            ++next;
        qsizetype end = next;
        if (next < count) {
            while (end > i + 1 && isCommentOrBlank(file.lines.at(end - 1).text))
                --end;
        }
        for (qsizetype j = i; j < next; ++j)
            drop[j] = j < end || file.lines.at(j).text.trimmed().isEmpty();
        changed = true;
        i = next - 1;
    }
    for (qsizetype i = count - 1; i >= 0; --i) {
        if (drop.at(i))
            file.lines.removeAt(i);
    }
    return changed;
}

bool deleteKey(EditFile &file, const QString &section, const QString &key)
{
    bool changed = false;
    bool inSection = false;
    for (qsizetype i = 0; i < file.lines.size();) {
        const ParsedLine parsed = parseLine(file.lines.at(i).text);
        if (parsed.kind == LineKind::Section)
            inSection = sameName(parsed.name, section);
        if (inSection && parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            file.lines.removeAt(i);
            changed = true;
        } else {
            ++i;
        }
    }
    return changed;
}

bool setKey(EditFile &file, const QString &section, const QString &key, const QString &value)
{
    // A new key goes after the last key of the first section of that name.
    qsizetype insertAt = -1;
    bool inSection = false;
    bool inFirst = false;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        EditLine &line = file.lines[i];
        const ParsedLine parsed = parseLine(line.text);
        if (parsed.kind == LineKind::Section) {
            inSection = sameName(parsed.name, section);
            inFirst = inSection && insertAt < 0;
            if (inFirst)
                insertAt = i + 1;
            continue;
        }
        if (!inSection || parsed.kind != LineKind::Key)
            continue;
        if (sameName(parsed.name, key)) {
            // The key keeps the spelling the file gave it.
            // A line that already reads as this value stays as it is.
            const QString text = parsed.name + u'=' + value;
            if (text == line.text || parseLine(text).value == parsed.value)
                return false;
            line.text = text;
            line.changed = true;
            return true;
        }
        if (inFirst)
            insertAt = i + 1;
    }
    if (insertAt >= 0) {
        file.lines.insert(insertAt, newLine(key + u'=' + value));
        return true;
    }
    // A new section follows the last line directly, with no blank line before it, as Windows
    // writes it: files written by both read and compare alike.
    file.lines.append(newLine(u'[' + section + u']'));
    file.lines.append(newLine(key + u'=' + value));
    return true;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool validSection(const QString &section)
{
    return !hasLineBreak(section) && !section.contains(u']');
}

bool validKey(const QString &key)
{
    return !key.isEmpty() && !hasLineBreak(key) && !key.contains(u'=') && !key.startsWith(u'[') &&
           !key.startsWith(u';');
}

win::DWORD writeError(textfile::FileError error)
{
    switch (error) {
    case textfile::FileError::FileNotFound:
    case textfile::FileError::PathNotFound:
        return win::ERROR_PATH_NOT_FOUND;
    case textfile::FileError::DiskFull:
        return win::ERROR_DISK_FULL;
    case textfile::FileError::IoError:
        return win::ERROR_GEN_FAILURE;
    case textfile::FileError::None:
    case textfile::FileError::AccessDenied:
    case textfile::FileError::ReadOnly:
    case textfile::FileError::NotAFile:
        break;
    }
    return win::ERROR_ACCESS_DENIED;
}

win::BOOL failWrite(win::DWORD error)
{
    win::SetLastError(error);
    return win::FALSE_;
}

// One checked change of WritePrivateProfileString: a key set, a key deleted (null value) or a
// whole section deleted (null key).
struct Edit
{
    QString section;
    QString key;
    QString value;
};

bool applyEdit(EditFile &file, const Edit &edit)
{
    if (edit.key.isNull())
        return deleteSection(file, edit.section);
    if (edit.value.isNull())
        return deleteKey(file, edit.section, edit.key);
    return setKey(file, edit.section, edit.key, edit.value);
}

// Applies the edits to the file as it stands now and rewrites it, once, when they change it.
// ERROR_SUCCESS or the error to report; the file is left whole either way.
//
// Two programs of the suite may write the same file at the same moment (the launcher and the
// thumbnailer both keep keys in PICTAVO.INI, and the viewer rewrites it at its close). Windows
// serialises profile writes; so do we, with the file's lock held from the read to the rename,
// so neither rewrite loses the other's keys.
win::DWORD rewrite(const QString &host, const QList<Edit> &edits)
{
    const files::FileWriteLock lock(host);
    if (lock.busy())
        return win::ERROR_SHARING_VIOLATION;
    QByteArray bytes;
    // A file that exists but cannot be read is never replaced by one holding only these keys.
    const Load load = readBytes(host, bytes);
    if (load == Load::Failed)
        return win::ERROR_ACCESS_DENIED;
    EditFile file;
    splitForEdit(bytes, file);
    bool changed = false;
    for (const Edit &edit : edits)
        changed = applyEdit(file, edit) || changed;
    if (!changed)
        return win::ERROR_SUCCESS;
    const QByteArray written = serialise(file);
    // Changes that undo one another leave the file as it was: it is not rewritten.
    if (load == Load::Loaded && written == bytes)
        return win::ERROR_SUCCESS;
    textfile::FileError error = textfile::FileError::None;
    if (!textfile::writeAtomically(host, written, &error))
        return writeError(error);
    return win::ERROR_SUCCESS;
}

// The writes held by the open batches of a thread, file by file in the order they were first
// written. A save runs on one thread; another thread's writes never join it.
struct HeldFile
{
    QString host;
    QList<Edit> edits;
};

struct Batch
{
    int depth = 0;
    // Counts the resets, so that a batch that outlived one does not close its successor.
    quint64 generation = 0;
    QList<HeldFile> files;
};

Batch &batch()
{
    thread_local Batch held;
    return held;
}

HeldFile *heldFile(const QString &host)
{
    for (HeldFile &file : batch().files) {
        if (file.host == host)
            return &file;
    }
    return nullptr;
}

// The lines of a file with the held writes applied, as the batch will write it. Missing, with
// no lines, when nothing is held for the file.
Load readHeldLines(const QString &host, QStringList &lines)
{
    lines.clear();
    const HeldFile *held = heldFile(host);
    if (!held)
        return Load::Missing;
    QByteArray bytes;
    const Load load = readBytes(host, bytes);
    if (load == Load::Failed)
        return load;
    EditFile file;
    splitForEdit(bytes, file);
    for (const Edit &edit : held->edits)
        applyEdit(file, edit);
    for (const EditLine &line : std::as_const(file.lines))
        lines.append(line.text);
    return load == Load::Missing && lines.isEmpty() ? Load::Missing : Load::Loaded;
}

win::BOOL writeString(const QString &sectionArg, const QString &keyArg, const QString &valueArg,
                      const QString &fileName)
{
    const QString section = cString(sectionArg);
    const QString key = cString(keyArg);
    const QString value = cString(valueArg);
    if (section.isNull()) {
        // All three null asks Windows to flush its cache of the file; nothing is cached here.
        if (key.isNull() && value.isNull())
            return win::TRUE_;
        return failWrite(win::ERROR_INVALID_PARAMETER);
    }
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (!validSection(sectionName) || (!key.isNull() && !validKey(keyName)) ||
        (!value.isNull() && hasLineBreak(value)))
        return failWrite(win::ERROR_INVALID_PARAMETER);

    const QString host = hostPath(fileName);
    if (host.isEmpty())
        return failWrite(win::ERROR_PATH_NOT_FOUND);
    const Edit edit{sectionName, key.isNull() ? QString() : keyName, value};

    if (batch().depth > 0) {
        // Refused now what the batch's write would refuse, so the caller hears of it.
        QByteArray bytes;
        if (readBytes(host, bytes) == Load::Failed)
            return failWrite(win::ERROR_ACCESS_DENIED);
        if (HeldFile *held = heldFile(host))
            held->edits.append(edit);
        else
            batch().files.append(HeldFile{host, {edit}});
        return win::TRUE_;
    }

    if (const win::DWORD error = rewrite(host, {edit}))
        return failWrite(error);
    return win::TRUE_;
}

win::UINT leadingNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    win::UINT base = 10;
    if (text.size() > i + 2 && text.at(i) == u'0' &&
        (text.at(i + 1) == u'x' || text.at(i + 1) == u'X') &&
        runtime::digitValue(text.at(i + 2), 16) >= 0) {
        base = 16;
        i += 2;
    }
    // Unsigned arithmetic wraps at 32 bits, as the Windows conversion does.
    win::UINT number = 0;
    for (; i < text.size(); ++i) {
        const int digit = runtime::digitValue(text.at(i), 16);
        if (digit < 0 || win::UINT(digit) >= base)
            break;
        number = number * base + win::UINT(digit);
    }
    return negative ? win::UINT(0) - number : number;
}

win::UINT getInt(const QString &section, const QString &key, int defaultValue,
                 const QString &fileName)
{
    QString text;
    if (getString(section, key, QString(), text, -1, fileName) == 0)
        return win::UINT(defaultValue);
    return leadingNumber(text);
}

} // namespace

void reset()
{
    Batch &held = batch();
    held.depth = 0;
    held.files.clear();
    ++held.generation;
}

WriteBatch::WriteBatch() : m_generation(batch().generation)
{
    m_outermost = batch().depth++ == 0;
}

WriteBatch::~WriteBatch()
{
    commit();
}

bool WriteBatch::commit()
{
    if (m_done)
        return true;
    m_done = true;
    Batch &held = batch();
    if (held.generation != m_generation)
        return true;
    --held.depth;
    if (!m_outermost)
        return true;
    const QList<HeldFile> files = std::exchange(held.files, {});
    if (files.isEmpty())
        return true;

    win::DWORD failure = win::ERROR_SUCCESS;
    for (const HeldFile &file : files) {
        if (const win::DWORD error = rewrite(file.host, file.edits); error && !failure)
            failure = error;
    }
    if (failure) {
        win::SetLastError(failure);
        return false;
    }
    return true;
}

QString hostPath(const QString &fileName)
{
    const QString name = cString(fileName);
    if (name.isEmpty())
        return {};
    const bool bare = !name.contains(u'\\') && !name.contains(u'/') && !name.contains(u':');
    if (bare)
        return findInFolder(systemroot::windowsHost(), name);
    return platform::toHost(name);
}

QStringList sectionNames(const QString &fileName)
{
    QStringList lines;
    readLines(hostPath(fileName), lines);
    return sectionNamesOf(lines);
}

QStringList keyNames(const QString &fileName, const QString &section)
{
    QStringList lines;
    readLines(hostPath(fileName), lines);
    QStringList names;
    keyNamesOf(lines, cString(section).trimmed(), names);
    return names;
}

} // namespace platform::profile

namespace win {

DWORD GetPrivateProfileString(const QString &section, const QString &key,
                              const QString &defaultValue, QString &returned,
                              const QString &fileName)
{
    return platform::profile::getString(section, key, defaultValue, returned, -1, fileName);
}

DWORD GetPrivateProfileString(const QString &section, const QString &key,
                              const QString &defaultValue, QString &returned, DWORD size,
                              const QString &fileName)
{
    return platform::profile::getString(section, key, defaultValue, returned, size, fileName);
}

UINT GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                          const QString &fileName)
{
    return platform::profile::getInt(section, key, defaultValue, fileName);
}

BOOL WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName)
{
    return platform::profile::writeString(section, key, value, fileName);
}

DWORD GetProfileString(const QString &section, const QString &key, const QString &defaultValue,
                       QString &returned)
{
    return platform::profile::getString(section, key, defaultValue, returned, -1,
                                        platform::profile::winIni);
}

DWORD GetProfileString(const QString &section, const QString &key, const QString &defaultValue,
                       QString &returned, DWORD size)
{
    return platform::profile::getString(section, key, defaultValue, returned, size,
                                        platform::profile::winIni);
}

UINT GetProfileInt(const QString &section, const QString &key, int defaultValue)
{
    return platform::profile::getInt(section, key, defaultValue, platform::profile::winIni);
}

BOOL WriteProfileString(const QString &section, const QString &key, const QString &value)
{
    return platform::profile::writeString(section, key, value, platform::profile::winIni);
}

} // namespace win
