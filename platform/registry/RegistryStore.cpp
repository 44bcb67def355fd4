/*
 * Turns REGEDIT4 text into a tree of keys and values, searches and changes that tree in memory,
 * and writes it back as text. Parsing goes through the lines once: a section header selects a key,
 * creating missing steps on the way, and the value lines after it are set on that key. Writing
 * visits a key before its subkeys. Both directions share the rules for quoting, hex wrapping and
 * type numbers, so a change to one of these has to be made on both sides. Subkeys stay sorted by
 * upper-case name, which the binary search relies on.
 */
#include "RegistryStore.h"

#include "RuntimeText.h"
#include "TextFile.h"

#include <algorithm>

namespace platform::registry {

namespace {

// Windows orders and matches registry names by their upper-case form.
int compareNames(const QString &a, const QString &b)
{
    return a.toUpper().compare(b.toUpper());
}

// Binary search for the first key whose name is not less than `name`, which is also where a
// missing key has to be inserted. It needs the keys sorted by compareNames. Callers still test for
// equality, because the result may be a greater name or the end.
std::vector<Key>::iterator lowerBound(std::vector<Key> &keys, const QString &name)
{
    return std::lower_bound(keys.begin(), keys.end(), name, [](const Key &key, const QString &n) {
        return compareNames(key.name, n) < 0;
    });
}

// --- Reading --------------------------------------------------------------------------------

// Reads a double-quoted text starting at `pos` (on the opening quote), undoing the \\ and \"
// escapes; `pos` ends after the closing quote. False when the text is not closed.
bool readQuoted(const QString &line, qsizetype &pos, QString &text)
{
    text.clear();
    ++pos;
    while (pos < line.size()) {
        const QChar ch = line.at(pos++);
        if (ch == u'"')
            return true;
        // The character after a backslash is taken as it stands, so an escaped n gives a plain n,
        // not a line break. A backslash that ends the line is kept, but the text then counts as
        // not closed.
        if (ch == u'\\' && pos < line.size())
            text += line.at(pos++);
        else
            text += ch;
    }
    return false;
}

bool onlyBlanksFrom(const QString &line, qsizetype pos)
{
    for (; pos < line.size(); ++pos) {
        if (!line.at(pos).isSpace())
            return false;
    }
    return true;
}

void skipBlanks(const QString &line, qsizetype &pos)
{
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
}

// Reads "01,02,ff" into three bytes, with blanks allowed around each. Empty data is a valid empty
// list. A gap such as "01,,02" fails, and `bytes` then holds what was read so far.
bool parseHexBytes(const QString &data, QByteArray &bytes)
{
    bytes.clear();
    const QString trimmed = data.trimmed();
    if (trimmed.isEmpty())
        return true;
    const QStringList parts = trimmed.split(u',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        // The editor ends some lists with a comma.
        if (part.isEmpty() && i == parts.size() - 1)
            break;
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || byte > 0xFF)
            return false;
        bytes.append(char(byte));
    }
    return true;
}

// A stored string ends at its first zero byte, so the terminator that valueLine appends is dropped
// here. Bytes without one are decoded whole.
QString textFromBytes(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return textfile::decode(nul < 0 ? bytes : bytes.left(nul));
}

bool valueFromHex(win::DWORD type, const QByteArray &bytes, win::RegValue &value)
{
    if (type == win::REG_SZ || type == win::REG_EXPAND_SZ) {
        value = win::RegValue::fromString(textFromBytes(bytes), type);
        return true;
    }
    // A number needs exactly four bytes, the low one first: 2a,00,00,00 gives 42. Going through
    // quint8 keeps a byte such as ff from being sign-extended into the higher bits.
    if (type == win::REG_DWORD) {
        if (bytes.size() != 4)
            return false;
        const auto b = [&bytes](int i) { return win::DWORD(quint8(bytes.at(i))); };
        value = win::RegValue::fromDword(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
        return true;
    }
    value = win::RegValue::fromBytes(bytes, type);
    return true;
}

// Parses the value line lines[i] ("name"=data or @=data). Hex data may continue on the
// following lines; `i` is left on the last line used. False when the line is not understood.
bool parseValueLine(const QStringList &lines, qsizetype &i, QString &name, win::RegValue &value)
{
    const QString line = lines.at(i);
    qsizetype pos = 0;
    skipBlanks(line, pos);
    if (pos >= line.size())
        return false;
    if (line.at(pos) == u'@') {
        name.clear();
        ++pos;
    } else if (line.at(pos) == u'"') {
        if (!readQuoted(line, pos, name))
            return false;
    } else {
        return false;
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line.at(pos) != u'=')
        return false;
    ++pos;
    skipBlanks(line, pos);
    if (pos >= line.size())
        return false;

    // A quoted string has to be the last thing on its line; anything but blanks after the closing
    // quote makes the line fail.
    if (line.at(pos) == u'"') {
        QString text;
        if (!readQuoted(line, pos, text) || !onlyBlanksFrom(line, pos))
            return false;
        value = win::RegValue::fromString(text);
        return true;
    }

    const QString rest = line.mid(pos);
    if (rest.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        // Eight digits are the most that fit in 32 bits. Fewer are accepted, so dword:2a gives 42
        // as well.
        const QString digits = rest.mid(6).trimmed();
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty() || digits.size() > 8)
            return false;
        value = win::RegValue::fromDword(number);
        return true;
    }

    if (!rest.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return false;
    qsizetype colon = rest.indexOf(u':');
    if (colon < 0)
        return false;
    win::DWORD type = win::REG_BINARY;
    const QString kind = rest.left(colon).trimmed();
    // A plain "hex" leaves the type at REG_BINARY. In "hex(2)" the number starts at position 4 and
    // is 6 - 5 = 1 character long; it is read as hexadecimal, the way valueLine writes it.
    if (kind.size() > 3) {
        if (!kind.startsWith(QLatin1String("hex("), Qt::CaseInsensitive) || !kind.endsWith(u')'))
            return false;
        bool ok = false;
        type = kind.mid(4, kind.size() - 5).toUInt(&ok, 16);
        if (!ok)
            return false;
    }
    QString data = rest.mid(colon + 1).trimmed();
    // Joins the continuation lines before any byte is parsed. `i` moves along even if the data
    // then proves bad, so the caller passes over the whole value instead of reading its tail as
    // new lines. A backslash on the last line of the file stays in the data and makes it fail.
    while (data.endsWith(u'\\') && i + 1 < lines.size()) {
        data.chop(1);
        data += lines.at(++i).trimmed();
    }
    QByteArray bytes;
    return parseHexBytes(data, bytes) && valueFromHex(type, bytes, value);
}

// The key path of a section header "[ROOT\a\b]" of the given root; false for a header of
// another root, a deletion ("[-...]") or one with an empty step.
bool parseSection(const QString &header, const QString &rootName, QStringList &path)
{
    const QString inner = header.mid(1, header.size() - 2);
    if (inner.startsWith(u'-'))
        return false;
    QStringList steps = inner.split(u'\\');
    // The first step is the root's name and is taken off, so "[ROOT]" gives an empty path, which
    // means the root itself. `path` is written only on success.
    if (compareNames(steps.takeFirst(), rootName) != 0)
        return false;
    for (const QString &step : std::as_const(steps)) {
        if (step.isEmpty())
            return false;
    }
    path = steps;
    return true;
}

// --- Writing --------------------------------------------------------------------------------

// A constant expression: other files' static initialisers may write registry files.
constexpr QLatin1String crlf(rt::crLf, sizeof rt::crLf - 1);

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'"')
            out += u'\\';
        out += ch;
    }
    out += u'"';
    return out;
}

// A line of the file ends at a line break, so a string with one is written as hex bytes.
bool needsHex(const QString &text)
{
    // A tab can stay in quoted text; other characters below 0x20, not just line breaks, force the
    // hex form.
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t'; });
}

// The registry editor's hex lists: "xx,xx,...", wrapped before 80 columns with a backslash
// at the end of each full line and two blanks at the start of the next.
QString hexLines(const QString &prefix, const QByteArray &bytes)
{
    QString out = prefix;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QString piece = QString::number(quint8(bytes.at(i)), 16).rightJustified(2, u'0');
        if (i + 1 < bytes.size())
            piece += u',';
        // A line may reach 77 characters before its backslash. A continuation line thus holds two
        // blanks and 25 pieces of three characters, 2 + 75 = 77. A long value name can fill the
        // first line alone, which parseValueLine accepts because it joins the lines first.
        if (out.size() - lineStart + piece.size() > 77 && out.size() - lineStart > 2) {
            out += u'\\';
            out += crlf;
            // Measured from just after the line break, so the two blanks count towards the width.
            lineStart = out.size();
            out += QStringLiteral("  ");
        }
        out += piece;
    }
    return out;
}

QString valueLine(const StoredValue &value)
{
    // An empty name marks the key's default value, and the parser turns @ back into an empty name.
    const QString name = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
    const win::RegValue &data = value.data;
    switch (data.type) {
    case win::REG_SZ:
        if (!needsHex(data.text))
            return name + u'=' + quoted(data.text);
        return hexLines(name + QStringLiteral("=hex(1):"),
                        textfile::encode(data.text) + QByteArray(1, '\0'));
    case win::REG_EXPAND_SZ:
        return hexLines(name + QStringLiteral("=hex(2):"),
                        textfile::encode(data.text) + QByteArray(1, '\0'));
    case win::REG_DWORD:
        return name + QStringLiteral("=dword:") +
               QString::number(data.number, 16).rightJustified(8, u'0');
    case win::REG_BINARY:
        return hexLines(name + QStringLiteral("=hex:"), data.bytes);
    // The type number is written in hexadecimal: type 7 gives hex(7), type 11 gives hex(b).
    default:
        return hexLines(name + QStringLiteral("=hex(%1):").arg(data.type, 0, 16), data.bytes);
    }
}

// `path` is the full path of `key`, and each call extends it by one subkey name. The root's own
// name field is not used, since the caller passes the root's name as `path`. The recursion goes as
// deep as the tree.
void writeKey(const Key &key, const QString &path, bool isRoot, QString &out)
{
    if (!isRoot || !key.values.isEmpty()) {
        out += u'[' + path + u']' + crlf;
        for (const StoredValue &value : key.values)
            out += valueLine(value) + crlf;
        out += crlf;
    }
    for (const Key &subkey : key.subkeys)
        writeKey(subkey, path + u'\\' + subkey.name, false, out);
}

} // namespace

// --- Key ------------------------------------------------------------------------------------

Key *Key::subkey(const QString &subkeyName)
{
    const auto it = lowerBound(subkeys, subkeyName);
    // The search may stop at a greater name, hence the test for equality. The pointer leads into
    // the vector and holds only until a subkey is added to or removed from this key.
    return it != subkeys.end() && compareNames(it->name, subkeyName) == 0 ? &*it : nullptr;
}

const Key *Key::subkey(const QString &subkeyName) const
{
    // The search changes nothing and its result becomes const again, so both overloads can share
    // one body.
    return const_cast<Key *>(this)->subkey(subkeyName);
}

Key &Key::ensureSubkey(const QString &subkeyName, bool &created)
{
    const auto it = lowerBound(subkeys, subkeyName);
    if (it != subkeys.end() && compareNames(it->name, subkeyName) == 0) {
        created = false;
        return *it;
    }
    created = true;
    Key fresh;
    fresh.name = subkeyName;
    // Inserting at the position found keeps the order that lowerBound needs. It can move the other
    // subkeys, so pointers and references to them taken earlier no longer hold.
    return *subkeys.insert(it, std::move(fresh));
}

bool Key::removeSubkey(const QString &subkeyName)
{
    const auto it = lowerBound(subkeys, subkeyName);
    if (it == subkeys.end() || compareNames(it->name, subkeyName) != 0)
        return false;
    // A key holds its values and subkeys directly, so the whole branch below it goes too.
    subkeys.erase(it);
    return true;
}

// Values are kept unsorted, so this is a plain scan. The pointer holds only until the list is
// changed.
const StoredValue *Key::value(const QString &valueName) const
{
    for (const StoredValue &stored : values) {
        if (compareNames(stored.name, valueName) == 0)
            return &stored;
    }
    return nullptr;
}

bool Key::setValue(const QString &valueName, const win::RegValue &data)
{
    for (StoredValue &stored : values) {
        if (compareNames(stored.name, valueName) == 0) {
            // Setting "count" after "Count" replaces the data only: the value keeps its place in
            // the list and the spelling of its first name.
            if (stored.data == data)
                return false;
            stored.data = data;
            return true;
        }
    }
    values.append(StoredValue{valueName, data});
    return true;
}

bool Key::removeValue(const QString &valueName)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (compareNames(values.at(i).name, valueName) == 0) {
            values.removeAt(i);
            return true;
        }
    }
    return false;
}

Key *findKey(Key &root, const QStringList &path)
{
    // An empty path gives the root itself. The walk stops at the first missing step and creates
    // nothing.
    Key *key = &root;
    for (const QString &step : path) {
        key = key->subkey(step);
        if (!key)
            return nullptr;
    }
    return key;
}

const Key *findKey(const Key &root, const QStringList &path)
{
    return findKey(const_cast<Key &>(root), path);
}

// --- Files ----------------------------------------------------------------------------------

ParsedFile parseRegedit4(const QString &text, const QString &rootName)
{
    ParsedFile result;
    if (text.contains(QChar(u'\0')))
        return result;
    const QStringList lines = textfile::splitLines(text);
    qsizetype i = 0;
    while (i < lines.size() && lines.at(i).trimmed().isEmpty())
        ++i;
    if (i == lines.size() || lines.at(i).trimmed() != QLatin1String("REGEDIT4"))
        return result;
    // The result stays valid whatever follows; bad lines only add to skippedLines.
    result.valid = true;
    result.root.name = rootName;

    // Values go to the key of the last good section header; after a header that was not
    // understood they are passed over, never added to the key before it.
    Key *current = nullptr;
    for (++i; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[')) {
            current = nullptr;
            QStringList path;
            if (!trimmed.endsWith(u']') || !parseSection(trimmed, rootName, path)) {
                ++result.skippedLines;
                continue;
            }
            // Each header starts again from the root, so no pointer from an earlier section is
            // used after an insertion may have moved its key. The steps are created even if no
            // values follow, and a repeated header finds the same key again.
            current = &result.root;
            for (const QString &step : std::as_const(path)) {
                bool created = false;
                current = &current->ensureSubkey(step, created);
            }
            continue;
        }
        // parseValueLine may move `i` over continuation lines, so a bad value spread over three
        // lines counts as three. Without a current key it is not called, and each line is counted
        // by itself. If a name occurs twice under one key, the later value wins.
        const qsizetype first = i;
        QString name;
        win::RegValue value;
        if (current && parseValueLine(lines, i, name, value))
            current->setValue(name, value);
        else
            result.skippedLines += int(i - first + 1);
    }
    return result;
}

QString writeRegedit4(const Key &root, const QString &rootName)
{
    QString out = QStringLiteral("REGEDIT4") + crlf + crlf;
    writeKey(root, rootName, true, out);
    return out;
}

} // namespace platform::registry
