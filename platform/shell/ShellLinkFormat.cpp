// The shell link binary file format: reading and writing the bytes of a .lnk file.
//
// Layout: a 76-byte header; the item id list of the target (when the header says so); the
// LinkInfo (volume and local base path, or network share, and a common path suffix); the
// string data, each a 16-bit character count and the characters; extra data blocks, each a
// 32-bit size and a signature, up to a block of size below 4. Numbers are little-endian.

#include "ShellLink.h"

#include "TextFile.h"

#include <QtEndian>

#include <optional>

namespace platform::shelllink {

namespace {

// Turns the bytes of a shell link into a LinkData and back, and builds and reads the item ids that
// name the target. Reading goes through one Reader that moves forward over the file: header, item
// id list, LinkInfo, strings, extra blocks, each section entered when its header flag is set, save
// the extra blocks, which run to the terminal one. Inside a section, parts are found by offsets
// from that section's own start, so each is cut out as its own byte range first. Writing mirrors
// this with a Writer that puts zeros where offsets and sizes go and patches them once the
// positions are known. The order of sections is the format itself, so both directions must keep it
// in step.
constexpr win::DWORD headerSize = 0x4C;

// The link class identifier as it is stored in the header.
constexpr std::array<quint8, 16> linkClsidBytes = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Extra data block signatures.
constexpr win::DWORD environmentBlock = 0xA0000001;
constexpr win::DWORD iconEnvironmentBlock = 0xA0000007;
// 788 bytes: 8 for size and signature, 260 for the ANSI target and 520 for its 260 UTF-16 units.
// expandableBlock must produce exactly this many.
constexpr win::DWORD expandableBlockSize = 0x314;

// LinkInfo flags and sizes.
constexpr win::DWORD volumeIdAndLocalBasePath = 0x1;
constexpr win::DWORD commonNetworkRelativeLink = 0x2;
// Seven 32-bit fields, 28 bytes. The longer header below adds two more, the Unicode offsets of the
// base path (at 28) and of the suffix (at 32), so a header size of 0x24 or more is what tells the
// reader that they exist.
constexpr win::DWORD linkInfoHeaderSize = 0x1C;
constexpr win::DWORD linkInfoHeaderSizeUnicode = 0x24;
// Set in the network part's own flags, not in the LinkInfo's: it says that the device name is
// present and its offset is to be followed.
constexpr win::DWORD validDevice = 0x1;

// Reads little-endian fields out of a byte range, refusing every read past its end.
class Reader
{
public:
    // Holds a view, not a copy, so the byte array behind it must outlive the Reader and any view
    // handed out by take().
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype position() const { return m_pos; }
    // Never negative, because the position moves only after a length check has passed. The checks
    // below compare against this value rather than adding to the position, which leaves no sum
    // that could overflow.
    qsizetype remaining() const { return m_bytes.size() - m_pos; }

    bool u16(quint16 &value)
    {
        if (remaining() < 2)
            return false;
        value = qFromLittleEndian<quint16>(m_bytes.data() + m_pos);
        m_pos += 2;
        return true;
    }

    // A failed read leaves both the position and the value as they were; the same holds for the
    // other reads here.
    bool u32(quint32 &value)
    {
        if (!peek32(value))
            return false;
        m_pos += 4;
        return true;
    }

    // Reads without moving on. LinkInfo and the extra blocks count their size field as part of
    // their own length, so the size is looked at first and then taken together with the rest.
    bool peek32(quint32 &value) const
    {
        if (remaining() < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_bytes.data() + m_pos);
        return true;
    }

    // The view points into the same bytes; a caller that keeps the data past the parse has to copy
    // it. A count of 0 succeeds and gives an empty view.
    bool take(qsizetype count, QByteArrayView &out)
    {
        if (count < 0 || remaining() < count)
            return false;
        out = m_bytes.sliced(m_pos, count);
        m_pos += count;
        return true;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Does no range check, unlike Reader: the caller must already know that the two bytes from `at`
// lie inside the range. The same goes for u32At with four bytes.
quint16 u16At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 u32At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The ANSI fields hold text in the ANSI code page, Windows-1252, and Windows and every other
// reader of these files take their bytes as that: they are never UTF-8. A character the code
// page lacks is a question mark there, as Windows' own conversion gives it; the Unicode fields
// beside them keep the whole name. Each character goes through the layer's one Windows-1252
// table (a lone byte of 0x80 or above is never UTF-8, so the text rule reads and writes it as
// Windows-1252).
QString fromAnsi(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += textfile::decode(QByteArray(1, byte));
    return text;
}

// Gives one byte for each UTF-16 unit, except that a surrogate pair gives one in all, so the
// result is never longer than the text. No NUL is added; ansiz and expandableBlock do that.
QByteArray toAnsi(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A character beyond the first 65,536 is one question mark, not two.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        const QByteArray one = textfile::encode(QString(ch));
        // An encoding of any length other than one byte means that the character has no
        // single-byte form, and appending it as it is would put UTF-8 into an ANSI field.
        bytes.append(one.size() == 1 ? one.at(0) : '?');
    }
    return bytes;
}

// A NUL-terminated ANSI text that starts at `at` and must end before `end`.
std::optional<QString> ansiAt(QByteArrayView bytes, qsizetype at, qsizetype end)
{
    // Offsets come straight from the file, so a start outside the range is an ordinary failure
    // here. An empty text is different from a failure: a NUL right at `at` gives an empty QString,
    // not nullopt.
    if (at < 0 || end > bytes.size() || at >= end)
        return std::nullopt;
    const QByteArrayView range = bytes.sliced(at, end - at);
    const qsizetype nul = range.indexOf('\0');
    if (nul < 0)
        return std::nullopt;
    return fromAnsi(range.first(nul));
}

// A NUL-terminated UTF-16 text that starts at `at` and must end before `end`.
std::optional<QString> unicodeAt(QByteArrayView bytes, qsizetype at, qsizetype end)
{
    if (at < 0 || end > bytes.size() || at >= end)
        return std::nullopt;
    QString text;
    // Steps by whole units and stops when fewer than two bytes are left, so an odd last byte is
    // never read as half a character. Running out before a zero unit is a failure, even if
    // characters were collected.
    for (qsizetype i = at; i + 1 < end; i += 2) {
        const char16_t ch = u16At(bytes, i);
        if (ch == 0)
            return text;
        text.append(QChar(ch));
    }
    return std::nullopt;
}

// For counted strings, which have no terminator: a zero unit inside is kept as a character. The
// text is created uninitialised, so the loop has to fill each position.
QString fromUtf16(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(u16At(bytes, 2 * i));
    return text;
}

// Decides whether the ANSI field alone can carry a text. The limit is 0x80 and not the code page:
// "é" exists in Windows-1252 but still gets a Unicode twin, so it reads back the same under
// another ANSI code page. An empty text counts as ASCII.
bool isAscii(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Writes little-endian fields.
class Writer
{
public:
    void u8(quint8 value) { m_bytes.append(char(value)); }
    void u16(quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        m_bytes.append(raw, 2);
    }
    void u32(quint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        m_bytes.append(raw, 4);
    }
    void bytes(QByteArrayView data) { m_bytes.append(data); }
    // The byte length can differ from the character count when the text has surrogate pairs, so
    // the writers below take offsets from size() after writing, not from the text's length.
    void ansiz(const QString &text)
    {
        m_bytes.append(toAnsi(text));
        m_bytes.append('\0');
    }
    void utf16(const QString &text)
    {
        for (const QChar ch : text)
            u16(ch.unicode());
    }
    void utf16z(const QString &text)
    {
        utf16(text);
        u16(0);
    }
    void zeros(qsizetype count) { m_bytes.append(count, '\0'); }
    // Overwrites four bytes already written and does not grow the buffer, so a placeholder must
    // have been put at `at` before. The same holds for patch16 with two bytes.
    void patch32(qsizetype at, quint32 value) { qToLittleEndian(value, m_bytes.data() + at); }
    void patch16(qsizetype at, quint16 value) { qToLittleEndian(value, m_bytes.data() + at); }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The low half comes first in the file, as writeFileTime puts it.
win::FILETIME fileTimeAt(QByteArrayView bytes, qsizetype at)
{
    return win::FILETIME{u32At(bytes, at), u32At(bytes, at + 4)};
}

bool parseHeader(QByteArrayView bytes, LinkData &link)
{
    // The size test comes first, since all the fixed offsets below rely on at least 76 bytes being
    // there. parse also relies on it when it slices the header off.
    if (bytes.size() < headerSize || u32At(bytes, 0) != headerSize)
        return false;
    for (size_t i = 0; i < linkClsidBytes.size(); ++i) {
        if (quint8(bytes[4 + qsizetype(i)]) != linkClsidBytes[i])
            return false;
    }
    link.linkFlags = u32At(bytes, 20);
    link.fileAttributes = u32At(bytes, 24);
    link.creationTime = fileTimeAt(bytes, 28);
    link.accessTime = fileTimeAt(bytes, 36);
    link.writeTime = fileTimeAt(bytes, 44);
    link.fileSize = u32At(bytes, 52);
    // Stored as unsigned bits but signed in meaning: 0xFFFFFFFF becomes -1, and serialize casts it
    // back to the same bits.
    link.iconIndex = qint32(u32At(bytes, 56));
    link.showCommand = qint32(u32At(bytes, 60));
    link.hotKey = u16At(bytes, 64);
    return true;
}

// Sizes count themselves at the item level but not at the list level. A list with just the My
// Computer item has list size 22: an item size of 20 (2 for itself and 18 of data), the 18 bytes,
// and a 2-byte zero that ends the list.
bool parseIdList(Reader &reader, LinkData &link)
{
    quint16 listSize = 0;
    QByteArrayView list;
    if (!reader.u16(listSize) || !reader.take(listSize, list))
        return false;
    // A second Reader confined to the list keeps an item from running into the section behind it.
    // It also means that bytes after the terminal id are skipped, since the outer reader has
    // already moved past the whole list.
    Reader items(list);
    for (;;) {
        quint16 itemSize = 0;
        if (!items.u16(itemSize))
            return false; // no terminal id
        if (itemSize == 0)
            return true;
        QByteArrayView item;
        // A size of 1 could not even cover its own field and would make the count below negative.
        // A size of 2 is accepted as an item without data.
        if (itemSize < 2 || !items.take(itemSize - 2, item))
            return false;
        link.idList.append(item.toByteArray());
    }
}

bool parseVolumeId(QByteArrayView info, qsizetype at, LinkData &link)
{
    // The 16 fixed bytes must be present before the size field can be read at all.
    if (at < 0 || at + 0x10 > info.size())
        return false;
    const quint32 size = u32At(info, at);
    // Exactly 0x10 is refused too, because the label needs at least its NUL after the fixed
    // fields. An empty label as volumeIdBytes writes it gives size 0x11.
    if (size <= 0x10 || size > quint32(info.size() - at))
        return false;
    const QByteArrayView volume = info.sliced(at, size);
    link.volumeId.driveType = u32At(volume, 4);
    link.volumeId.serialNumber = u32At(volume, 8);
    const quint32 labelOffset = u32At(volume, 12);
    if (labelOffset < 0x10)
        return false;
    std::optional<QString> label;
    // The value 0x14 is a marker as well as an offset: it says that a fifth field at 0x10 holds
    // the offset of a UTF-16 label. Any other value from 0x10 up is the place of an ANSI label.
    if (labelOffset == 0x14) {
        if (volume.size() < 0x14)
            return false;
        label = unicodeAt(volume, u32At(volume, 0x10), volume.size());
    } else {
        label = ansiAt(volume, labelOffset, volume.size());
    }
    if (!label)
        return false;
    link.volumeId.label = *label;
    link.hasVolumeId = true;
    return true;
}

bool parseNetworkLink(QByteArrayView info, qsizetype at, LinkData &link)
{
    if (at < 0 || at + 0x14 > info.size())
        return false;
    const quint32 size = u32At(info, at);
    if (size < 0x14 || size > quint32(info.size() - at))
        return false;
    const QByteArrayView net = info.sliced(at, size);
    const quint32 netFlags = u32At(net, 4);
    const quint32 netNameOffset = u32At(net, 8);
    const quint32 deviceNameOffset = u32At(net, 12);
    if (netNameOffset < 0x14)
        return false;
    // The fixed part is 0x14 bytes when only ANSI offsets are present. A name that starts later
    // leaves room for two more fields, the Unicode offsets at 0x14 and 0x18, and this is how their
    // presence is told.
    const bool unicode = netNameOffset > 0x14;
    std::optional<QString> netName;
    // Starts as an empty text, not as nullopt, so that a link without a device name passes the
    // test below while an unreadable device name fails it.
    std::optional<QString> deviceName = QString();
    if (unicode) {
        if (net.size() < 0x1C)
            return false;
        netName = unicodeAt(net, u32At(net, 0x14), net.size());
        if (netFlags & validDevice)
            deviceName = unicodeAt(net, u32At(net, 0x18), net.size());
    } else {
        netName = ansiAt(net, netNameOffset, net.size());
        if (netFlags & validDevice)
            deviceName = ansiAt(net, deviceNameOffset, net.size());
    }
    if (!netName || !deviceName)
        return false;
    link.netName = *netName;
    link.deviceName = *deviceName;
    return true;
}

bool parseLinkInfo(Reader &reader, LinkData &link)
{
    // The structure's offsets count from its own start, size field included.
    quint32 size = 0;
    QByteArrayView info;
    // The size is peeked so that `info` begins at the size field, which makes the file's offsets
    // usable as they stand. The lower bound of 0x1C also covers the seven fixed fields read next.
    if (!reader.peek32(size) || size < linkInfoHeaderSize || !reader.take(size, info))
        return false;

    const quint32 infoHeaderSize = u32At(info, 4);
    // An upper bound of the whole size means that when the header claims 0x24 bytes or more, the
    // reads at 28 and 32 are within `info`.
    if (infoHeaderSize < linkInfoHeaderSize || infoHeaderSize > size)
        return false;
    const bool unicodeOffsets = infoHeaderSize >= linkInfoHeaderSizeUnicode;
    const quint32 infoFlags = u32At(info, 8);
    const quint32 volumeIdOffset = u32At(info, 12);
    const quint32 localBasePathOffset = u32At(info, 16);
    const quint32 networkOffset = u32At(info, 20);
    const quint32 suffixOffset = u32At(info, 24);
    // Every part lies behind the header.
    auto behindHeader = [infoHeaderSize](quint32 offset) { return offset >= infoHeaderSize; };

    if (infoFlags & volumeIdAndLocalBasePath) {
        // The ANSI path offset must lie behind the header even when the Unicode path is the one
        // that gets used.
        if (!behindHeader(volumeIdOffset) || !behindHeader(localBasePathOffset) ||
            !parseVolumeId(info, volumeIdOffset, link))
            return false;
        std::optional<QString> base;
        // Zero stands for no Unicode path and falls back to the ANSI one. A nonzero offset that
        // does not lead to a terminated text fails the file instead of falling back.
        const quint32 unicodeBase = unicodeOffsets ? u32At(info, 28) : 0;
        if (unicodeBase != 0)
            base = behindHeader(unicodeBase) ? unicodeAt(info, unicodeBase, info.size())
                                             : std::nullopt;
        else
            base = ansiAt(info, localBasePathOffset, info.size());
        if (!base)
            return false;
        link.localBasePath = *base;
    }
    if ((infoFlags & commonNetworkRelativeLink) &&
        (!behindHeader(networkOffset) || !parseNetworkLink(info, networkOffset, link)))
        return false;
    // The suffix is always there in files Windows writes; a zero offset is read as none.
    const quint32 unicodeSuffix = unicodeOffsets ? u32At(info, 32) : 0;
    // Begins as an empty text so that two zero offsets mean no suffix; nullopt is kept for a
    // suffix that is announced but cannot be read.
    std::optional<QString> suffix = QString();
    if (unicodeSuffix != 0)
        suffix = behindHeader(unicodeSuffix) ? unicodeAt(info, unicodeSuffix, info.size())
                                             : std::nullopt;
    else if (suffixOffset != 0)
        suffix =
            behindHeader(suffixOffset) ? ansiAt(info, suffixOffset, info.size()) : std::nullopt;
    if (!suffix)
        return false;
    link.commonPathSuffix = *suffix;
    return true;
}

bool parseString(Reader &reader, bool unicode, QString &text)
{
    quint16 count = 0;
    QByteArrayView chars;
    // The count is in characters, so UTF-16 text takes twice as many bytes. The doubling is done
    // in qsizetype because 65,535 characters need 131,070 bytes, more than the 16-bit count could
    // hold.
    if (!reader.u16(count) || !reader.take(unicode ? 2 * qsizetype(count) : count, chars))
        return false;
    text = unicode ? fromUtf16(chars) : fromAnsi(chars);
    return true;
}

// The target of an expandable-string block: its Unicode field when it holds a text, else its
// ANSI field.
QString expandableTarget(QByteArrayView block)
{
    // The Unicode field starts at 268, after the 8-byte block head and the 260-byte ANSI field.
    // parseExtraData checks the block's size before calling this, so both fields are there; a
    // field without a NUL gives no text here and does not fail the file.
    const std::optional<QString> unicode = unicodeAt(block, 8 + 260, block.size());
    if (unicode && !unicode->isEmpty())
        return *unicode;
    return ansiAt(block, 8, 8 + 260).value_or(QString());
}

// Blocks are recognised by signature, not by the header's flags. Each round consumes at least 8
// bytes or leaves the loop, so it ends on any input. If a file holds two environment blocks, the
// later one wins.
bool parseExtraData(Reader &reader, LinkData &link)
{
    for (;;) {
        quint32 size = 0;
        // The terminal block (a size below 4) ends the file; a file cut off before it is not
        // whole.
        if (!reader.peek32(size))
            return false;
        if (size < 4)
            return true;
        QByteArrayView block;
        // Sizes 4 to 7 are neither a terminal block nor long enough to hold a signature, so they
        // fail the file.
        if (size < 8 || !reader.take(size, block))
            return false;
        const quint32 signature = u32At(block, 4);
        if (signature == environmentBlock || signature == iconEnvironmentBlock) {
            if (size < expandableBlockSize)
                return false;
            QString &target =
                signature == environmentBlock ? link.environmentTarget : link.iconEnvironmentTarget;
            target = expandableTarget(block);
        } else {
            // Copied with its size field and signature, which lets serialize put it back byte for
            // byte without knowing what it means.
            link.otherExtraData.append(block.toByteArray());
        }
    }
}

// --- Writing ------------------------------------------------------------------------------------

void writeFileTime(Writer &out, const win::FILETIME &time)
{
    out.u32(time.dwLowDateTime);
    out.u32(time.dwHighDateTime);
}

// The label is placed right after the fixed fields. "DATA" gives 0x10 + 5 = 0x15 bytes; a label
// with a non-ASCII character uses the 0x14 form and two bytes for each unit, the terminator
// included.
QByteArray volumeIdBytes(const VolumeId &volume)
{
    Writer out;
    out.u32(0); // size, patched below
    out.u32(volume.driveType);
    out.u32(volume.serialNumber);
    if (isAscii(volume.label)) {
        out.u32(0x10);
        out.ansiz(volume.label);
    } else {
        // 0x14 says that the label's offset is the Unicode one that follows, 0x14 too.
        out.u32(0x14);
        out.u32(0x14);
        out.utf16z(volume.label);
    }
    out.patch32(0, quint32(out.size()));
    return out.data();
}

// For "\\server\share" mapped to "Z:", both ASCII, the name starts at 0x14 and takes 15 bytes, the
// device name starts at 0x23, and the whole is 0x26 bytes. With a non-ASCII character in either,
// two more offset fields move the name to 0x1C, which is above 0x14 and so makes parseNetworkLink
// read the Unicode offsets.
QByteArray networkLinkBytes(const LinkData &link)
{
    const bool unicode = !isAscii(link.netName) || !isAscii(link.deviceName);
    const bool hasDevice = !link.deviceName.isEmpty();
    Writer out;
    out.u32(0); // size
    out.u32(hasDevice ? validDevice : 0);
    // Position 8. The device name's offset is the next field, at 12, and it stays 0 when there is
    // no device.
    const qsizetype offsets = out.size();
    out.u32(0); // net name offset
    out.u32(0); // device name offset
    out.u32(0); // provider type: none named
    if (unicode) {
        out.u32(0); // Unicode net name offset
        out.u32(0); // Unicode device name offset
    }
    out.patch32(offsets, quint32(out.size()));
    out.ansiz(link.netName);
    if (hasDevice) {
        out.patch32(offsets + 4, quint32(out.size()));
        out.ansiz(link.deviceName);
    }
    if (unicode) {
        out.patch32(0x14, quint32(out.size()));
        out.utf16z(link.netName);
        if (hasDevice) {
            out.patch32(0x18, quint32(out.size()));
            out.utf16z(link.deviceName);
        }
    }
    out.patch32(0, quint32(out.size()));
    return out.data();
}

QByteArray linkInfoBytes(const LinkData &link)
{
    // The volume id and the base path share one flag and are read together, so neither is written
    // without the other. serialize makes the same test when it decides whether to write a
    // LinkInfo.
    const bool local = link.hasVolumeId && !link.localBasePath.isEmpty();
    const bool network = !link.netName.isEmpty();
    // The network name does not count here, as the network part carries its own Unicode fields.
    const bool unicode = !isAscii(link.localBasePath) || !isAscii(link.commonPathSuffix);
    Writer out;
    out.u32(0); // size
    out.u32(unicode ? linkInfoHeaderSizeUnicode : linkInfoHeaderSize);
    out.u32((local ? volumeIdAndLocalBasePath : 0) | (network ? commonNetworkRelativeLink : 0));
    // Together with the three fields before it this fills the header exactly: 12 + 16 = 0x1C, or
    // 12 + 24 = 0x24. The first part therefore starts where the header size says that the header
    // ends.
    out.zeros(unicode ? 24 : 16); // the offsets, patched below
    if (local) {
        out.patch32(12, quint32(out.size()));
        out.bytes(volumeIdBytes(link.volumeId));
        out.patch32(16, quint32(out.size()));
        out.ansiz(link.localBasePath);
    }
    if (network) {
        out.patch32(20, quint32(out.size()));
        out.bytes(networkLinkBytes(link));
    }
    // Written even when empty, as a lone NUL, so its offset is never zero.
    out.patch32(24, quint32(out.size()));
    out.ansiz(link.commonPathSuffix);
    if (unicode) {
        // Without a local path the offset at 28 stays 0; parseLinkInfo looks at that field only
        // under the local flag.
        if (local) {
            out.patch32(28, quint32(out.size()));
            out.utf16z(link.localBasePath);
        }
        out.patch32(32, quint32(out.size()));
        out.utf16z(link.commonPathSuffix);
    }
    out.patch32(0, quint32(out.size()));
    return out.data();
}

QByteArray expandableBlock(win::DWORD signature, const QString &target)
{
    Writer out;
    out.u32(expandableBlockSize);
    out.u32(signature);
    // At most 259 bytes leaves room for at least one NUL in the 260-byte field, so
    // expandableTarget finds its end. The UTF-16 field is limited the same way, and a longer
    // target is kept up to that length.
    QByteArray ansi = toAnsi(target).left(259);
    ansi.append(260 - ansi.size(), '\0');
    out.bytes(ansi);
    const QString unicode = target.left(259);
    out.utf16(unicode);
    out.zeros(2 * (260 - unicode.size()));
    return out.data();
}

// Characters a 16-bit count can hold.
constexpr qsizetype longestString = 0xFFFF;

} // namespace

// --- Item ids ----------------------------------------------------------------------------------

namespace {

constexpr quint8 myComputerClsid[16] = {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10,
                                        0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};
constexpr quint8 rootFolderItem = 0x1F;
// pathFromIdList looks at the kind in the bits 0x70 and not at the whole byte, so 0x2F is one of
// several values read as a drive, and 0x31 and 0x32 are both entries.
constexpr quint8 driveItemType = 0x2F;
constexpr quint8 folderEntryType = 0x31;
constexpr quint8 fileEntryType = 0x32;
// When set, the entry's own name field is UTF-16 instead of ANSI. entryItem leaves it clear and
// puts the Unicode name in the extension.
constexpr quint8 unicodeEntryFlag = 0x04;
constexpr quint32 entryExtensionSignature = 0xBEEF0004;
// The entry extension as Windows Vista and later write it: the long name starts 0x26 bytes in.
constexpr quint16 entryExtensionVersion = 7;
// The sum of what entryItem writes before the name: size 2, version 2, signature 4, two times of 4
// each, this offset 2, and 20 zero bytes, 38 in all. A change to those fields has to change this
// value too.
constexpr quint16 entryExtensionNameOffset = 0x26;

// A file time as the local FAT date (low word) and time (high word) that items keep; 0 where
// FAT has no such date.
quint32 dosDateTime(const win::FILETIME &time)
{
    // The year range is what seven bits counted from 1980 can hold. A zero FILETIME, meaning no
    // time recorded, is caught before any conversion.
    win::FILETIME local;
    win::SYSTEMTIME fields;
    if ((time.dwLowDateTime == 0 && time.dwHighDateTime == 0) ||
        !win::FileTimeToLocalFileTime(time, local) || !win::FileTimeToSystemTime(local, fields) ||
        fields.wYear < 1980 || fields.wYear > 2107)
        return 0;
    // 15 March 2024 14:30:20 local time gives date 44 << 9 | 3 << 5 | 15 = 0x586F and clock 14 <<
    // 11 | 30 << 5 | 10 = 0x73CA, so the result is 0x73CA586F. Seconds are kept in steps of two,
    // and an odd one is rounded down.
    const quint32 date = quint32((fields.wYear - 1980) << 9 | fields.wMonth << 5 | fields.wDay);
    const quint32 clock = quint32(fields.wHour << 11 | fields.wMinute << 5 | fields.wSecond / 2);
    return date | clock << 16;
}

// The name of a folder or file entry: the long name of its extension block when it has one,
// else its own name field.
QString entryName(QByteArrayView item)
{
    // The name starts at byte 12, after type, a zero byte, size, date and time, and attributes.
    // The check also covers the read of the last two bytes below.
    if (item.size() < 13)
        return {};
    const bool unicode = quint8(item[0]) & unicodeEntryFlag;
    const std::optional<QString> primary =
        unicode ? unicodeAt(item, 12, item.size()) : ansiAt(item, 12, item.size());
    // The last two bytes give where the first extension block starts, counted from the start
    // of the item with its size field.
    const qsizetype at = qsizetype(u16At(item, item.size() - 2)) - 2;
    // The 18 bytes reach through the name offset field at 16, the last fixed field read here, and
    // must end before the two trailing bytes.
    if (at >= 12 && at + 18 <= item.size() - 2) {
        const quint16 extSize = u16At(item, at);
        const quint16 version = u16At(item, at + 2);
        if (u32At(item, at + 4) == entryExtensionSignature && version >= 3 && extSize >= 18 &&
            at + extSize <= item.size()) {
            const QByteArrayView ext = item.sliced(at, extSize);
            const std::optional<QString> longName = unicodeAt(ext, u16At(ext, 16), ext.size());
            if (longName && !longName->isEmpty())
                return *longName;
        }
    }
    return primary.value_or(QString());
}

// Adds a backslash only where one is needed: "C:\" and "Docs" give "C:\Docs", and "C:\Docs" and
// "a.txt" give "C:\Docs\a.txt". An empty suffix leaves the base unchanged, with no backslash
// added.
QString joinPath(const QString &base, const QString &suffix)
{
    if (suffix.isEmpty())
        return base;
    if (base.isEmpty() || base.endsWith(u'\\'))
        return base + suffix;
    return base + u'\\' + suffix;
}

} // namespace

QByteArray myComputerItem()
{
    Writer out;
    out.u8(rootFolderItem);
    out.u8(0x50); // its sort place among the desktop's items
    out.bytes(QByteArrayView(reinterpret_cast<const char *>(myComputerClsid), 16));
    return out.data();
}

// Cutting the root to three characters keeps the zero count positive. "C:\" fills 4 bytes with the
// type, and the 19 zeros after it bring the item to 23 and also end the text for ansiAt in
// pathFromIdList.
QByteArray driveItem(const QString &root)
{
    Writer out;
    out.u8(driveItemType);
    out.bytes(toAnsi(root.left(3)));
    out.zeros(23 - out.size());
    return out.data();
}

// For a file "a.txt" the ANSI name ends at 18, which is even, so the extension starts there. It is
// 0x26 + 12 + 2 = 52 bytes long, the item is 70, and the closing offset is 20, from which
// entryName takes 2 to come back to 18.
QByteArray entryItem(const EntryFacts &entry)
{
    Writer out;
    out.u8(entry.isFolder ? folderEntryType : fileEntryType);
    out.u8(0);
    out.u32(entry.isFolder ? 0 : entry.size);
    out.u32(dosDateTime(entry.writeTime));
    out.u16(entry.attributes);
    out.ansiz(entry.name);
    // The extension starts on an even offset of the item (size field included).
    if (out.size() % 2 != 0)
        out.u8(0);
    const qsizetype extStart = out.size();
    out.u16(0); // size, patched below
    out.u16(entryExtensionVersion);
    out.u32(entryExtensionSignature);
    out.u32(dosDateTime(entry.creationTime));
    out.u32(dosDateTime(entry.accessTime));
    out.u16(entryExtensionNameOffset);
    out.zeros(2 + 8 + 8 + 2); // file reference and the fields around it: unknown here
    out.utf16z(entry.name);
    // Counted with the size field that serialize will put in front of the item. It must be the
    // last thing in the item, and it is part of the extension's size, which is why the patch
    // follows it.
    out.u16(quint16(extStart + 2));
    out.patch16(extStart, quint16(out.size() - extStart));
    return out.data();
}

// Walks two stages: up to the drive, then entries below it. The My Computer item may be absent,
// but a folder or file before a drive gives an empty path, and so does one item of an unexpected
// kind anywhere, since a partial path would name the wrong target.
QString pathFromIdList(const QList<QByteArray> &idList)
{
    QString path;
    bool onDrive = false;
    for (const QByteArray &item : idList) {
        if (item.isEmpty())
            return {};
        const quint8 type = quint8(item[0]);
        if (!onDrive) {
            if (type == rootFolderItem && item.size() >= 18 &&
                QByteArrayView(item).sliced(2, 16) ==
                    QByteArrayView(reinterpret_cast<const char *>(myComputerClsid), 16))
                continue;
            if ((type & 0x70) != 0x20)
                return {};
            const std::optional<QString> root = ansiAt(item, 1, item.size());
            // The second character must be a colon, so a drive item that holds some other text is
            // not taken for a path.
            if (!root || root->size() < 2 || root->at(1) != u':')
                return {};
            path = *root;
            onDrive = true;
            continue;
        }
        if ((type & 0x70) != 0x30)
            return {};
        const QString name = entryName(item);
        if (name.isEmpty())
            return {};
        path = joinPath(path, name);
    }
    // A list that is empty or names just My Computer ends without a drive and yields no path.
    return onDrive ? path : QString();
}

QString targetPath(const LinkData &link, win::DWORD getPathFlags)
{
    // Comes before all else, so a raw request returns the text with its variables even when the
    // link also holds a resolved path.
    if ((getPathFlags & win::SLGP_RAWPATH) && !link.environmentTarget.isEmpty())
        return link.environmentTarget;
    // The flag makes the LinkInfo be passed over although it was read, and the item ids decide. It
    // is not among the flags serialize recomputes, so it survives a save.
    if (!(link.linkFlags & flags::ForceNoLinkInfo)) {
        const QString local = link.hasVolumeId && !link.localBasePath.isEmpty()
                                  ? joinPath(link.localBasePath, link.commonPathSuffix)
                                  : QString();
        const QString network =
            link.netName.isEmpty() ? QString() : joinPath(link.netName, link.commonPathSuffix);
        if ((getPathFlags & win::SLGP_UNCPRIORITY) && !network.isEmpty())
            return network;
        if (!local.isEmpty())
            return local;
        // A mapped drive is preferred to its share unless the caller asked for the network path:
        // "Z:" with the suffix "docs\a.txt" gives "Z:\docs\a.txt". The backslash is added here
        // because the device name has none, and without a suffix the result is the drive's root.
        if (!link.deviceName.isEmpty())
            return joinPath(link.deviceName + u'\\', link.commonPathSuffix);
        if (!network.isEmpty())
            return network;
    }
    const QString fromIds = pathFromIdList(link.idList);
    if (!fromIds.isEmpty())
        return fromIds;
    return link.environmentTarget;
}

bool parse(const QByteArray &bytes, LinkData &link)
{
    if (bytes.size() > maximumFileSize)
        return false;
    // All parsing fills this local value, and the caller's link is assigned only at the end, so a
    // failure in the last block still changes nothing outside.
    LinkData read;
    if (!parseHeader(bytes, read))
        return false;
    Reader reader(QByteArrayView(bytes).sliced(headerSize));
    if ((read.linkFlags & flags::HasLinkTargetIDList) && !parseIdList(reader, read))
        return false;
    if ((read.linkFlags & flags::HasLinkInfo) && !parseLinkInfo(reader, read))
        return false;
    const bool unicode = read.linkFlags & flags::IsUnicode;
    // The rows stand in the order of the strings in the file. No string carries a mark of its own,
    // so a swapped row would put one text into another's field. serialize has the same table and
    // must keep the same order.
    const std::pair<win::DWORD, QString *> strings[] = {
        {flags::HasName, &read.description},
        {flags::HasRelativePath, &read.relativePath},
        {flags::HasWorkingDir, &read.workingDirectory},
        {flags::HasArguments, &read.arguments},
        {flags::HasIconLocation, &read.iconLocation},
    };
    for (const auto &[flag, text] : strings) {
        if ((read.linkFlags & flag) && !parseString(reader, unicode, *text))
            return false;
    }
    if (!parseExtraData(reader, read))
        return false;
    link = std::move(read);
    return true;
}

// Returns an empty array when the data does not fit the format's 16-bit counts; a caller must take
// that as a failure, as even an empty link gives 80 bytes.
QByteArray serialize(const LinkData &link)
{
    const std::pair<win::DWORD, const QString *> strings[] = {
        {flags::HasName, &link.description},
        {flags::HasRelativePath, &link.relativePath},
        {flags::HasWorkingDir, &link.workingDirectory},
        {flags::HasArguments, &link.arguments},
        {flags::HasIconLocation, &link.iconLocation},
    };
    for (const auto &[flag, text] : strings) {
        if (text->size() > longestString)
            return {};
    }
    // Starts at 2 for the terminal id. Checking the total against 0xFFFF also bounds each single
    // item, so the narrowing casts when writing the list lose nothing.
    qsizetype idListSize = 2;
    for (const QByteArray &item : link.idList)
        idListSize += 2 + item.size();
    if (idListSize > 0xFFFF)
        return {};

    const bool hasIdList = !link.idList.isEmpty();
    const bool hasLinkInfo =
        (link.hasVolumeId && !link.localBasePath.isEmpty()) || !link.netName.isEmpty();
    const win::DWORD managed = flags::HasLinkTargetIDList | flags::HasLinkInfo | flags::HasName |
                               flags::HasRelativePath | flags::HasWorkingDir | flags::HasArguments |
                               flags::HasIconLocation | flags::IsUnicode | flags::HasExpString |
                               flags::HasExpIcon;
    // Presence flags as read may no longer match after the object was changed, and a wrong one
    // would shift the reading of all that follows. They are cleared and set again from the data,
    // while the other bits stay as they were. IsUnicode is always set since the strings are
    // written in UTF-16, even for a link read with ANSI strings.
    win::DWORD linkFlags = (link.linkFlags & ~managed) | flags::IsUnicode;
    if (hasIdList)
        linkFlags |= flags::HasLinkTargetIDList;
    if (hasLinkInfo)
        linkFlags |= flags::HasLinkInfo;
    for (const auto &[flag, text] : strings) {
        if (!text->isEmpty())
            linkFlags |= flag;
    }
    if (!link.environmentTarget.isEmpty())
        linkFlags |= flags::HasExpString;
    if (!link.iconEnvironmentTarget.isEmpty())
        linkFlags |= flags::HasExpIcon;

    Writer out;
    out.u32(headerSize);
    out.bytes(QByteArrayView(reinterpret_cast<const char *>(linkClsidBytes.data()),
                             qsizetype(linkClsidBytes.size())));
    out.u32(linkFlags);
    out.u32(link.fileAttributes);
    writeFileTime(out, link.creationTime);
    writeFileTime(out, link.accessTime);
    writeFileTime(out, link.writeTime);
    out.u32(link.fileSize);
    out.u32(quint32(link.iconIndex));
    out.u32(quint32(link.showCommand));
    out.u16(link.hotKey);
    // Brings the header to the 76 bytes announced in its first field.
    out.zeros(10); // reserved

    if (hasIdList) {
        out.u16(quint16(idListSize));
        for (const QByteArray &item : link.idList) {
            out.u16(quint16(item.size() + 2));
            out.bytes(item);
        }
        out.u16(0);
    }
    if (hasLinkInfo)
        out.bytes(linkInfoBytes(link));
    for (const auto &[flag, text] : strings) {
        if (text->isEmpty())
            continue;
        // The count is in UTF-16 units, without a terminator; a character outside the first 65,536
        // counts as two. The length check at the top keeps the cast exact.
        out.u16(quint16(text->size()));
        out.utf16(*text);
    }
    if (!link.environmentTarget.isEmpty())
        out.bytes(expandableBlock(environmentBlock, link.environmentTarget));
    if (!link.iconEnvironmentTarget.isEmpty())
        out.bytes(expandableBlock(iconEnvironmentBlock, link.iconEnvironmentTarget));
    // These blocks follow the two rebuilt ones whatever their order was when read. Each already
    // begins with its own size, so nothing is put between them.
    for (const QByteArray &block : link.otherExtraData)
        out.bytes(block);
    out.u32(0); // terminal block
    return out.data();
}

} // namespace platform::shelllink
