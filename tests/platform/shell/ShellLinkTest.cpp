/*
 * Checks Windows shortcut files, first as bytes and then as a COM object. The format tests parse a
 * sample shortcut, damage it, write it again and build items by hand, with LinkData carrying the
 * contents between parse and serialize. The object tests set up an IShellLink, reach the same
 * object's IPersistFile to save or load, and read the result back, usually through a second object
 * so that only the file can supply it. Target paths come from the LinkInfo part or, without it,
 * from the list of item ids. Both halves require that a failed read leaves the receiver unchanged.
 */
#include "Sandbox.h"

#include "Clock.h"
#include "ComObjects.h"
#include "Drives.h"
#include "Files.h"
#include "Fixtures.h"
#include "ShellLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QtEndian>

#include <sys/stat.h>

using namespace platform;
using platform::shelllink::LinkData;

namespace {

// Overwrites four bytes in place, low byte first, without checking that they fit. data() detaches
// the array, so a sample sharing the same bytes is not altered.
void put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void put16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Offsets of the sample's parts.
constexpr qsizetype idListAt = 0x4C;
// The id list has a two-byte size at 0x4C and its content from 0x4E, so it is 0x10B - 0x4E = 0xBD
// bytes long.
constexpr qsizetype linkInfoAt = 0x10B;
// LinkInfo takes 0x3C bytes: 0x10B + 0x3C = 0x147.
constexpr qsizetype stringsAt = 0x147;
// Two strings of 7 UTF-16 characters, each with a two-byte count, take 2 * (2 + 14) = 32 = 0x20
// bytes. The tracker block of 0x60 bytes and four closing bytes then end the file at 0x1CB.
constexpr qsizetype extraAt = 0x167;

win::ComPtr<win::IShellLink> newLink()
{
    win::ComPtr<win::IShellLink> link;
    // The fatal assertions return without a value and cannot be used in a function with a result.
    // After a failure here the returned pointer may therefore be null.
    EXPECT_EQ(win::createInstance(win::CLSID_ShellLink, win::IID_IShellLinkA, link), win::S_OK);
    return link;
}

// Gives a second interface of the same object, not a new one: what is loaded through it shows up
// in the link. The returned pointer holds its own reference.
win::ComPtr<win::IPersistFile> persist(const win::ComPtr<win::IShellLink> &link)
{
    win::ComPtr<win::IPersistFile> file;
    EXPECT_EQ(win::queryInterface(link, win::IID_IPersistFile, file), win::S_OK);
    return file;
}

QString pathOf(const win::ComPtr<win::IShellLink> &link, win::DWORD flags = 0)
{
    QString path;
    // The status is ignored, so a link without a path simply gives an empty or unset text; tests
    // that care about the status call GetPath themselves.
    link->GetPath(path, nullptr, flags);
    return path;
}

} // namespace

class ShellLinkTest : public Sandbox
{
protected:
    // Writes a host file under the C: drive and gives its Windows path.
    QString makeOnC(const QString &relative, const QByteArray &contents = "data")
    {
        // Relative names use slashes, as on the host: Show/pics/a.jpg is written below the C:
        // folder and returned as C:\Show\pics\a.jpg.
        makeFile(QStringLiteral("c/") + relative, contents);
        return QStringLiteral("C:\\") + QString(relative).replace(u'/', u'\\');
    }
};

// --- The file format ----------------------------------------------------------------------------

TEST(ShellLinkFormat, ReadsTheShortcutWindowsMade)
{
    const QByteArray bytes = windowsShortcut();
    // The offsets above hold for this exact sample, so a different size stops the test at once.
    ASSERT_EQ(bytes.size(), 0x1CB);
    LinkData link;
    ASSERT_TRUE(shelllink::parse(bytes, link));
    EXPECT_EQ(link.linkFlags, 0x0008009Bu);
    EXPECT_EQ(link.fileAttributes, win::FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(link.showCommand, 1);
    EXPECT_EQ(link.iconIndex, 0);
    EXPECT_EQ(files::ticks(link.writeTime), 0x01C91515F2EEE9D0u);
    // The four items are the computer, the drive, the folder test and the file a.txt.
    EXPECT_EQ(link.idList.size(), 4);
    EXPECT_TRUE(link.hasVolumeId);
    EXPECT_EQ(link.volumeId, (shelllink::VolumeId{win::DRIVE_FIXED, 0x307A8A81, QString()}));
    EXPECT_EQ(link.localBasePath, QStringLiteral("C:\\test\\a.txt"));
    EXPECT_EQ(link.commonPathSuffix, QString());
    EXPECT_EQ(link.relativePath, QStringLiteral(".\\a.txt"));
    EXPECT_EQ(link.workingDirectory, QStringLiteral("C:\\test"));
    EXPECT_TRUE(link.description.isEmpty());
    EXPECT_TRUE(link.arguments.isEmpty());
    ASSERT_EQ(link.otherExtraData.size(), 1); // the link tracker block, kept as read
    EXPECT_EQ(link.otherExtraData.front().size(), 0x60);
    EXPECT_EQ(shelllink::targetPath(link), QStringLiteral("C:\\test\\a.txt"));
}

TEST(ShellLinkFormat, ItemIdsOfTheWindowsShortcutNameTheSameTarget)
{
    LinkData link;
    ASSERT_TRUE(shelllink::parse(windowsShortcut(), link));
    EXPECT_EQ(shelllink::pathFromIdList(link.idList), QStringLiteral("C:\\test\\a.txt"));
    // With its LinkInfo ignored, the link still has its target.
    link.linkFlags |= shelllink::flags::ForceNoLinkInfo;
    // The id list is the second source of the path and has to lead to the same file as LinkInfo.
    EXPECT_EQ(shelllink::targetPath(link), QStringLiteral("C:\\test\\a.txt"));
}

TEST(ShellLinkFormat, EveryCutOfTheFileIsRefused)
{
    const QByteArray bytes = windowsShortcut();
    // Covers each length from 0 to one byte short of the full file. Even a file that lacks just a
    // part of its closing four bytes is refused.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        LinkData link;
        link.description = QStringLiteral("untouched");
        EXPECT_FALSE(shelllink::parse(bytes.left(size), link)) << "cut at " << size;
        // Parsing must not fill in fields on the way to a failure; the receiver changes only on
        // success.
        EXPECT_EQ(link.description, QStringLiteral("untouched"));
    }
}

TEST(ShellLinkFormat, LengthsAndOffsetsPastTheEndAreRefused)
{
    const QByteArray sample = windowsShortcut();
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> spoil;
    };
    // Each case breaks one field. An item size of 0xBD would fill the whole list and leave no room
    // for the two bytes that end it. A volume id offset of 0xFFFFFFF0 tests for sums that wrap
    // around in 32 bits. The base path offset 0x3C points just past the LinkInfo part, which is
    // 0x3C bytes long.
    const Case cases[] = {
        {"header size", [](QByteArray &b) { put32(b, 0, 0x4D); }},
        {"link class", [](QByteArray &b) { b[4] = 0x02; }},
        {"id list size", [](QByteArray &b) { put16(b, idListAt, 0xFFFF); }},
        {"item size past its list", [](QByteArray &b) { put16(b, idListAt + 2, 0x00BD); }},
        {"item size of one", [](QByteArray &b) { put16(b, idListAt + 2, 1); }},
        {"LinkInfo size", [](QByteArray &b) { put32(b, linkInfoAt, 0x7FFFFFFF); }},
        {"LinkInfo size below its header", [](QByteArray &b) { put32(b, linkInfoAt, 8); }},
        {"LinkInfo header size", [](QByteArray &b) { put32(b, linkInfoAt + 4, 0x100); }},
        {"volume id offset", [](QByteArray &b) { put32(b, linkInfoAt + 12, 0xFFFFFFF0); }},
        {"volume id size", [](QByteArray &b) { put32(b, linkInfoAt + 0x1C, 0x1000); }},
        {"local base path offset", [](QByteArray &b) { put32(b, linkInfoAt + 16, 0x3C); }},
        {"local base path without its end",
         [](QByteArray &b) {
             // The path C:\test\a.txt and its NUL take 14 bytes from 0x2D, and the empty suffix
             // takes the last one. Overwriting all 15 leaves no NUL before the part ends, so a
             // search for it has to stop at the boundary.
             for (qsizetype i = linkInfoAt + 0x2D; i < linkInfoAt + 0x3C; ++i)
                 b[i] = 'x';
         }},
        {"string count", [](QByteArray &b) { put16(b, stringsAt, 0x7FFF); }},
        {"extra block size", [](QByteArray &b) { put32(b, extraAt, 0x10000); }},
        {"extra block size below its header", [](QByteArray &b) { put32(b, extraAt, 6); }},
        {"network link without its share", [](QByteArray &b) { put32(b, linkInfoAt + 8, 0x3); }},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh copy, so the damage does not add up.
        QByteArray bytes = sample;
        c.spoil(bytes);
        LinkData link;
        link.arguments = QStringLiteral("untouched");
        EXPECT_FALSE(shelllink::parse(bytes, link)) << c.what;
        EXPECT_EQ(link.arguments, QStringLiteral("untouched")) << c.what;
    }
}

TEST(ShellLinkFormat, AnyByteChangedIsReadSafely)
{
    // Whatever a damaged file says, reading stays inside its bytes; what reads is whole.
    const QByteArray sample = windowsShortcut();
    // 459 positions with 5 values each give 2295 files. Many of them still parse, for example when
    // a time or an attribute changes.
    for (qsizetype at = 0; at < sample.size(); ++at) {
        for (const char value : {'\x00', '\x01', '\x14', '\x7F', '\xFF'}) {
            QByteArray bytes = sample;
            bytes[at] = value;
            LinkData link;
            // Refusing a damaged file is a valid outcome; the rest of the loop is for those that
            // were accepted.
            if (!shelllink::parse(bytes, link))
                continue;
            // The result does not matter. The call makes the path code work on odd but accepted
            // data, where it must not fail.
            shelllink::targetPath(link, win::SLGP_UNCPRIORITY);
            LinkData again;
            // What was accepted must also be writable in a form that the parser accepts again.
            EXPECT_TRUE(shelllink::parse(shelllink::serialize(link), again)) << "byte " << at;
        }
    }
}

TEST(ShellLinkFormat, WritesAndReadsBackEverything)
{
    LinkData link;
    link.linkFlags = 0x2000; // run as another user: kept as it was
    link.fileAttributes = win::FILE_ATTRIBUTE_READONLY;
    link.creationTime = files::fileTimeFromTicks(0x01C91515F2EEE9D0);
    link.writeTime = files::fileTimeFromTicks(0x01D91515F2EEE9D0);
    link.fileSize = 123456;
    link.iconIndex = -3;
    link.showCommand = 7;
    link.hotKey = 0x0641;
    link.idList = {shelllink::myComputerItem(), shelllink::driveItem(QStringLiteral("D:\\"))};
    link.hasVolumeId = true;
    // The Cyrillic label is not in the ANSI code page, so it survives only if the Unicode form is
    // written too.
    link.volumeId = {win::DRIVE_REMOVABLE, 0x1234ABCD, QStringLiteral("Фото")};
    link.localBasePath = QStringLiteral("D:\\Café\\Фото");
    link.netName = QStringLiteral("\\\\server\\Ablage");
    link.deviceName = QStringLiteral("Z:");
    link.commonPathSuffix = QStringLiteral("Straße.jpg");
    link.description = QStringLiteral("Ein Bild");
    link.relativePath = QStringLiteral("..\\Café\\Фото\\Straße.jpg");
    link.workingDirectory = QStringLiteral("D:\\Café");
    // 3000 characters take 6000 bytes as UTF-16, so the count needs both of its bytes.
    link.arguments = QString(3000, u'a');
    link.iconLocation = QStringLiteral("C:\\Pictavo\\Pictavo.exe");
    link.environmentTarget = QStringLiteral("%HOME%\\Straße.jpg");
    link.iconEnvironmentTarget = QStringLiteral("%SystemRoot%\\icon.ico");

    LinkData read;
    ASSERT_TRUE(shelllink::parse(shelllink::serialize(link), read));
    // Only the flag set by hand is compared, because writing adds flags for the parts that are
    // present.
    EXPECT_EQ(read.linkFlags & 0x2000, 0x2000u);
    EXPECT_EQ(read.fileAttributes, link.fileAttributes);
    EXPECT_EQ(files::ticks(read.creationTime), files::ticks(link.creationTime));
    EXPECT_EQ(files::ticks(read.writeTime), files::ticks(link.writeTime));
    EXPECT_EQ(read.fileSize, link.fileSize);
    EXPECT_EQ(read.iconIndex, -3);
    EXPECT_EQ(read.showCommand, 7);
    EXPECT_EQ(read.hotKey, 0x0641);
    EXPECT_EQ(read.idList, link.idList);
    EXPECT_EQ(read.volumeId, link.volumeId);
    EXPECT_EQ(read.localBasePath, link.localBasePath);
    EXPECT_EQ(read.netName, link.netName);
    EXPECT_EQ(read.deviceName, link.deviceName);
    EXPECT_EQ(read.commonPathSuffix, link.commonPathSuffix);
    EXPECT_EQ(read.description, link.description);
    EXPECT_EQ(read.relativePath, link.relativePath);
    EXPECT_EQ(read.workingDirectory, link.workingDirectory);
    EXPECT_EQ(read.arguments, link.arguments);
    EXPECT_EQ(read.iconLocation, link.iconLocation);
    EXPECT_EQ(read.environmentTarget, link.environmentTarget);
    EXPECT_EQ(read.iconEnvironmentTarget, link.iconEnvironmentTarget);
}

TEST(ShellLinkFormat, TheSampleWrittenAgainIsTheSameFile)
{
    const QByteArray bytes = windowsShortcut();
    LinkData link;
    ASSERT_TRUE(shelllink::parse(bytes, link));
    // Equal bytes require that the order of parts, the padding and the tracker block, which the
    // parser does not interpret, are all kept.
    EXPECT_EQ(shelllink::serialize(link), bytes);
}

TEST(ShellLinkFormat, ReadsAnsiStringsOfOlderShortcuts)
{
    // A Windows 95 shortcut keeps its strings in the ANSI code page.
    QByteArray bytes = windowsShortcut().left(stringsAt);
    // The flags lie at offset 20, after the four-byte header size and the 16-byte class id.
    // Leaving out IsUnicode is what makes the strings ANSI.
    put32(bytes, 20,
          shelllink::flags::HasLinkInfo | shelllink::flags::HasName |
              shelllink::flags::HasArguments);
    // The new flags no longer announce an id list, so its bytes must go too; otherwise LinkInfo
    // would be read from the wrong place.
    bytes.remove(idListAt, linkInfoAt - idListAt);
    const QByteArray description("Caf\xE9 \x80 5");
    // The count is two bytes, low byte first. The description has 8 characters, so these are 8 and
    // 0; this way of writing it works for lengths that fit in one byte.
    bytes.append(char(description.size())).append('\0').append(description);
    bytes.append('\x02').append('\0').append("/s");
    // Four zero bytes end the list of extra blocks, and without them the file would count as cut
    // off.
    bytes.append(4, '\0');
    LinkData link;
    ASSERT_TRUE(shelllink::parse(bytes, link));
    EXPECT_EQ(link.description, QStringLiteral("Café € 5"));
    EXPECT_EQ(link.arguments, QStringLiteral("/s"));
    // With the id list gone, the target comes from LinkInfo.
    EXPECT_EQ(shelllink::targetPath(link), QStringLiteral("C:\\test\\a.txt"));
}

// The NUL-terminated ANSI local base path of a written link without an item id list.
static QByteArray ansiLocalBasePath(const QByteArray &file)
{
    // LinkInfo follows the 0x4C-byte header directly because there is no id list. The field at its
    // offset 16 says where the path begins, counted from the start of LinkInfo.
    const qsizetype info = 0x4C;
    const qsizetype at = info + qFromLittleEndian<quint32>(file.constData() + info + 16);
    return file.mid(at, file.indexOf('\0', at) - at);
}

TEST(ShellLinkFormat, AnsiFieldsHoldTheAnsiCodePageAndUnicodeFieldsTheWholeName)
{
    // Windows and other readers take these bytes as Windows-1252: UTF-8 in them would read as
    // other characters. What the code page lacks is a question mark; the Unicode twin keeps it.
    const struct
    {
        const char *name;
        QByteArray ansi;
    } cases[] = {
        {"C:\\Fotos", "C:\\Fotos"},
        {"C:\\Café € 5", "C:\\Caf\xE9 \x80 5"},
        {"C:\\Café\\Фото", "C:\\Caf\xE9\\????"},
        {"C:\\Ã©", "C:\\\xC3\xA9"},
        {"C:\\\xF0\x9F\x98\x80.jpg", "C:\\?.jpg"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        LinkData link;
        link.hasVolumeId = true;
        link.volumeId = {win::DRIVE_FIXED, 1, QString()};
        link.localBasePath = name;
        const QByteArray file = shelllink::serialize(link);
        // Comparing in hexadecimal keeps a failure message readable for bytes that are not valid
        // text.
        EXPECT_EQ(ansiLocalBasePath(file).toHex(' '), c.ansi.toHex(' '));
        LinkData read;
        ASSERT_TRUE(shelllink::parse(file, read));
        EXPECT_EQ(read.localBasePath, name);

        shelllink::EntryFacts entry;
        entry.name = name.mid(3);
        const QByteArray item = shelllink::entryItem(entry);
        const QByteArray ansiName = c.ansi.mid(3) + '\0';
        // The name starts after 12 bytes of type, size, date and attributes. The item is held
        // without its two-byte size field. Comparing the NUL as well shows that the name ends
        // there.
        EXPECT_EQ(item.mid(12, ansiName.size()).toHex(' '), ansiName.toHex(' '));
        // The Unicode name in the item's extension restores what the ANSI name lost.
        EXPECT_EQ(shelllink::pathFromIdList({shelllink::myComputerItem(),
                                             shelllink::driveItem(QStringLiteral("C:\\")), item}),
                  name);
    }
}

TEST(ShellLinkFormat, AnsiFieldsAreReadAsTheAnsiCodePage)
{
    // "\xC3\xA9" is also valid UTF-8 ("é"), but a shortcut's ANSI field never holds UTF-8.
    LinkData link;
    link.hasVolumeId = true;
    // Two ASCII letters make room for the two bytes patched in below. The length stays the same,
    // so the sizes and offsets in the file remain right.
    link.localBasePath = QStringLiteral("C:\\XX");
    QByteArray file = shelllink::serialize(link);
    const qsizetype at = file.indexOf("C:\\XX");
    ASSERT_GT(at, 0);
    file.replace(at + 3, 2, "\xC3\xA9");
    LinkData read;
    ASSERT_TRUE(shelllink::parse(file, read));
    EXPECT_EQ(read.localBasePath, QStringLiteral("C:\\Ã©"));

    // An entry item with only its ANSI name (no Unicode extension), as Windows 95 wrote it.
    QByteArray entry("\x32\x00", 2);
    // Together with the two type bytes this makes the 12 bytes that precede the name.
    entry.append(10, '\0');
    entry.append("\xC3\xA9 \x80.jpg");
    entry.append(3, '\0');
    EXPECT_EQ(shelllink::pathFromIdList({shelllink::myComputerItem(),
                                         shelllink::driveItem(QStringLiteral("C:\\")), entry}),
              QStringLiteral("C:\\Ã© €.jpg"));
}

TEST(ShellLinkFormat, NetworkPathComesFirstWhenAskedFor)
{
    // Without a local path the target is built from the share or its drive letter plus the suffix.
    // The flag chooses the share; the default is the letter.
    LinkData link;
    link.netName = QStringLiteral("\\\\server\\share");
    link.deviceName = QStringLiteral("Z:");
    link.commonPathSuffix = QStringLiteral("pics\\a.jpg");
    EXPECT_EQ(shelllink::targetPath(link, win::SLGP_UNCPRIORITY),
              QStringLiteral("\\\\server\\share\\pics\\a.jpg"));
    EXPECT_EQ(shelllink::targetPath(link), QStringLiteral("Z:\\pics\\a.jpg"));
}

TEST(ShellLinkFormat, EntryItemsKeepLongAndUnicodeNames)
{
    shelllink::EntryFacts folder;
    folder.name = QStringLiteral("Urlaub am Meer 2001");
    folder.isFolder = true;
    shelllink::EntryFacts file;
    file.name = QStringLiteral("Ölbild – 東京.jpeg");
    file.size = 42;
    const QList<QByteArray> ids = {shelllink::myComputerItem(),
                                   shelllink::driveItem(QStringLiteral("C:\\")),
                                   shelllink::entryItem(folder), shelllink::entryItem(file)};
    EXPECT_EQ(shelllink::pathFromIdList(ids),
              QStringLiteral("C:\\Urlaub am Meer 2001\\Ölbild – 東京.jpeg"));
    // Each entry starts its extension on an even offset, as the shell expects.
    for (qsizetype i = 2; i < ids.size(); ++i) {
        const QByteArray &item = ids.at(i);
        // The item's last two bytes give the offset of its extension, counted from the item's size
        // field. That field is not part of the array, so 2 is subtracted before the offset is
        // used. The signature follows 4 bytes into the extension, after its size and version.
        const quint16 extAt = qFromLittleEndian<quint16>(item.constData() + item.size() - 2);
        EXPECT_EQ(extAt % 2, 0);
        EXPECT_EQ(qFromLittleEndian<quint32>(item.constData() + extAt - 2 + 4), 0xBEEF0004u);
    }
}

TEST_F(ShellLinkTest, EntryItemsAreWrittenAsWindowsWritesThem)
{
    // The sample's folder entry "test": modified and accessed 2008-09-12 20:27:18, created
    // 20:27:10, local time (UTC here). Windows' file reference number is not known here.
    clock::set([] { return QDateTime(QDate(2010, 1, 1), QTime(12, 0), QTimeZone::utc()); });
    // Makes a file time on the sample's day at 20:27 with the given second and no fraction.
    auto at = [](int second) {
        return files::fileTimeFromUnix(
            QDateTime(QDate(2008, 9, 12), QTime(20, 27, second), QTimeZone::utc())
                .toSecsSinceEpoch(),
            0);
    };
    shelllink::EntryFacts folder;
    folder.name = QStringLiteral("test");
    folder.isFolder = true;
    folder.attributes = win::FILE_ATTRIBUTE_DIRECTORY;
    folder.creationTime = at(10);
    folder.accessTime = at(18);
    folder.writeTime = at(18);
    // The folder item starts at 0x7B and is 0x46 bytes long with its size field. The field is
    // skipped here because entryItem returns the content without it, 68 bytes.
    QByteArray expected = windowsShortcut().mid(0x7B + 2, 0x46 - 2);
    // The name starts at 12, test with its NUL ends at 17, and one padding byte puts the extension
    // at 18 = 0x12. The reference number lies 20 bytes into it and is expected as zeros.
    expected.replace(0x12 + 20, 8, QByteArray(8, '\0'));
    EXPECT_EQ(shelllink::entryItem(folder).toHex(' '), expected.toHex(' '));
    // The computer item starts at 0x4E, and its 0x14 bytes lead to the drive item at 0x62, whose
    // 0x19 bytes lead to the folder item at 0x7B.
    EXPECT_EQ(shelllink::myComputerItem(), windowsShortcut().mid(0x4E + 2, 0x14 - 2));
    EXPECT_EQ(shelllink::driveItem(QStringLiteral("C:\\")),
              windowsShortcut().mid(0x62 + 2, 0x19 - 2));
}

TEST(ShellLinkFormat, AnIdListOfSomethingElseHasNoPath)
{
    // A path needs a drive: the computer alone, an entry without a drive before it and an empty
    // list all give an empty text.
    EXPECT_TRUE(shelllink::pathFromIdList({shelllink::myComputerItem()}).isEmpty());
    EXPECT_TRUE(shelllink::pathFromIdList({QByteArray("\x31\x00", 2)}).isEmpty());
    EXPECT_TRUE(shelllink::pathFromIdList({}).isEmpty());
}

// --- The shell link object -------------------------------------------------------------------

TEST_F(ShellLinkTest, SavesAndLoadsAShortcut)
{
    // The five bytes of content are the file size expected further down, both from GetPath and in
    // the stored header.
    const QString target = makeOnC(QStringLiteral("Pictures/Holiday/beach.jpg"), "12345");
    // The folder has to exist first, since saving does not create it.
    QDir().mkpath(hostC() + QStringLiteral("/Links"));
    {
        // The block releases the first object before the second one loads, so the values read
        // later must come from the file.
        auto link = newLink();
        ASSERT_EQ(link->SetPath(target), win::S_OK);
        link->SetWorkingDirectory(QStringLiteral("C:\\Pictures"));
        link->SetArguments(QStringLiteral("/s \"two words\""));
        link->SetIconLocation(QStringLiteral("C:\\Pictavo\\Pictavo.exe"), 2);
        link->SetDescription(QStringLiteral("beach"));
        link->SetShowCmd(3);
        link->SetHotkey(0x0241);
        EXPECT_EQ(persist(link)->Save(QStringLiteral("C:\\Links\\beach.lnk"), win::TRUE_),
                  win::S_OK);
        // Saving with TRUE_ makes the file the object's current one and ends the unsaved state;
        // S_FALSE is the answer for no changes.
        EXPECT_EQ(persist(link)->IsDirty(), win::S_FALSE);
    }
    auto link = newLink();
    // The path differs in case from the one saved. GetCurFile below nevertheless reports the name
    // as it is on the disk.
    ASSERT_EQ(persist(link)->Load(QStringLiteral("c:\\links\\BEACH.LNK"), win::STGM_READ),
              win::S_OK);
    win::WIN32_FIND_DATA data;
    QString text;
    EXPECT_EQ(link->GetPath(text, &data, 0), win::S_OK);
    EXPECT_EQ(text, QStringLiteral("C:\\Pictures\\Holiday\\beach.jpg"));
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.cFileName, QStringLiteral("beach.jpg"));
    link->GetWorkingDirectory(text);
    EXPECT_EQ(text, QStringLiteral("C:\\Pictures"));
    link->GetArguments(text);
    EXPECT_EQ(text, QStringLiteral("/s \"two words\""));
    int index = 0;
    link->GetIconLocation(text, index);
    EXPECT_EQ(text, QStringLiteral("C:\\Pictavo\\Pictavo.exe"));
    EXPECT_EQ(index, 2);
    link->GetDescription(text);
    EXPECT_EQ(text, QStringLiteral("beach"));
    int show = 0;
    link->GetShowCmd(show);
    EXPECT_EQ(show, 3);
    win::WORD hotkey = 0;
    link->GetHotkey(hotkey);
    EXPECT_EQ(hotkey, 0x0241);
    persist(link)->GetCurFile(text);
    EXPECT_EQ(text, QStringLiteral("C:\\Links\\beach.lnk"));

    // The file holds what Windows needs to find the target: item ids, the volume and the
    // local path, and the way there from the link's folder.
    LinkData stored;
    // Reads the host file directly and not through the object, which checks what other programs
    // would find in it.
    ASSERT_TRUE(shelllink::parse(readFile(hostC() + QStringLiteral("/Links/beach.lnk")), stored));
    EXPECT_EQ(shelllink::pathFromIdList(stored.idList), target);
    EXPECT_TRUE(stored.hasVolumeId);
    EXPECT_EQ(stored.volumeId.driveType, win::DRIVE_FIXED);
    EXPECT_EQ(stored.localBasePath, target);
    // From C:\Links one step up reaches the drive's root, and the rest leads down to the picture.
    EXPECT_EQ(stored.relativePath, QStringLiteral("..\\Pictures\\Holiday\\beach.jpg"));
    EXPECT_EQ(stored.fileSize, 5u);
    EXPECT_TRUE(stored.linkFlags & shelllink::flags::IsUnicode);
}

TEST_F(ShellLinkTest, NamesOutsideTheAnsiCodePageSurvive)
{
    // The link's own name, its target and its arguments all hold characters that Windows-1252
    // lacks, so each has to travel in its Unicode form.
    const QString target = makeOnC(QStringLiteral("Фото/снимок 東京.jpg"));
    auto link = newLink();
    link->SetPath(target);
    link->SetArguments(QStringLiteral("Ωμέγα"));
    ASSERT_EQ(persist(link)->Save(QStringLiteral("C:\\Фото.lnk"), win::TRUE_), win::S_OK);
    auto again = newLink();
    ASSERT_EQ(persist(again)->Load(QStringLiteral("C:\\Фото.lnk"), win::STGM_READ), win::S_OK);
    EXPECT_EQ(pathOf(again), target);
    QString args;
    again->GetArguments(args);
    EXPECT_EQ(args, QStringLiteral("Ωμέγα"));
}

TEST_F(ShellLinkTest, TargetsOffTheDrivesAreKept)
{
    // Neither an unmapped drive nor a network share can be examined here, so saving must work
    // without any facts about the target.
    for (const QString &target : {QStringLiteral("Q:\\Pictures\\a.jpg"),
                                  QStringLiteral("\\\\server\\share\\Pictures\\a.jpg")}) {
        auto link = newLink();
        link->SetPath(target);
        ASSERT_EQ(persist(link)->Save(QStringLiteral("C:\\elsewhere.lnk"), win::TRUE_), win::S_OK);
        auto again = newLink();
        ASSERT_EQ(persist(again)->Load(QStringLiteral("C:\\elsewhere.lnk"), win::STGM_READ),
                  win::S_OK);
        EXPECT_EQ(pathOf(again, win::SLGP_UNCPRIORITY), target);
    }
}

TEST_F(ShellLinkTest, SavingIntoAMissingFolderFails)
{
    auto link = newLink();
    link->SetPath(makeOnC(QStringLiteral("a.jpg")));
    EXPECT_EQ(persist(link)->Save(QStringLiteral("C:\\No such folder\\a.lnk"), win::FALSE_),
              win::HRESULT_FROM_WIN32(win::ERROR_PATH_NOT_FOUND));
    // The failed save must not leave a newly made folder behind.
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/No such folder")));
    // An empty file name is a wrong argument and is reported differently from a missing folder.
    EXPECT_EQ(persist(link)->Save(QString(), win::FALSE_), win::E_INVALIDARG);
}

TEST_F(ShellLinkTest, LoadFailuresLeaveTheObjectAsItWas)
{
    makeOnC(QStringLiteral("garbage.lnk"), QByteArray(300, 'x'));
    // One byte above the limit, so this is the smallest file that is refused for its size.
    makeOnC(QStringLiteral("huge.lnk"), QByteArray(shelllink::maximumFileSize + 1, '\0'));
    QDir().mkpath(hostC() + QStringLiteral("/folder.lnk"));
    // The pipe has no writer; a load that opened it like a file could block for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(hostC() + QStringLiteral("/pipe.lnk")).constData(), 0600),
              0);
    const struct
    {
        const char *name;
        win::HRESULT status;
    } cases[] = {
        {"C:\\missing.lnk", win::HRESULT_FROM_WIN32(win::ERROR_FILE_NOT_FOUND)},
        {"C:\\missing folder\\a.lnk", win::HRESULT_FROM_WIN32(win::ERROR_PATH_NOT_FOUND)},
        {"Q:\\a.lnk", win::HRESULT_FROM_WIN32(win::ERROR_PATH_NOT_FOUND)},
        {"C:\\garbage.lnk", win::E_FAIL},
        {"C:\\huge.lnk", win::E_FAIL},
        {"C:\\folder.lnk", win::HRESULT_FROM_WIN32(win::ERROR_ACCESS_DENIED)},
        {"C:\\pipe.lnk", win::HRESULT_FROM_WIN32(win::ERROR_ACCESS_DENIED)},
    };
    // One object goes through all the cases, so a trace left by any failed load would show in the
    // path check after it.
    auto link = newLink();
    link->SetPath(QStringLiteral("C:\\kept.jpg"));
    for (const auto &c : cases) {
        EXPECT_EQ(persist(link)->Load(QString::fromUtf8(c.name), win::STGM_READ), c.status)
            << c.name;
        EXPECT_EQ(pathOf(link), QStringLiteral("C:\\kept.jpg")) << c.name;
    }
}

TEST_F(ShellLinkTest, LoadsTheShortcutWindowsMade)
{
    makeOnC(QStringLiteral("test/a.txt"), "text");
    makeFile(QStringLiteral("c/Desktop/a.txt.lnk"), windowsShortcut());
    auto link = newLink();
    ASSERT_EQ(persist(link)->Load(QStringLiteral("C:\\Desktop\\a.txt.lnk"), win::STGM_READ),
              win::S_OK);
    // The sample names C:\test\a.txt, which was created above in the sandbox; the link itself lies
    // in another folder.
    EXPECT_EQ(pathOf(link, win::SLGP_UNCPRIORITY), QStringLiteral("C:\\test\\a.txt"));
    QString dir;
    link->GetWorkingDirectory(dir);
    EXPECT_EQ(dir, QStringLiteral("C:\\test"));
    int show = 0;
    link->GetShowCmd(show);
    EXPECT_EQ(show, 1);
}

TEST_F(ShellLinkTest, ResolveFollowsAFolderThatMoved)
{
    // The link is saved next to the pics folder, so besides the full path the file holds the way
    // from the link to the picture, which a move of the common parent does not change.
    const QString target = makeOnC(QStringLiteral("Show/pics/a.jpg"));
    {
        auto link = newLink();
        link->SetPath(target);
        ASSERT_EQ(persist(link)->Save(QStringLiteral("C:\\Show\\a.lnk"), win::TRUE_), win::S_OK);
    }
    ASSERT_TRUE(
        QDir().rename(hostC() + QStringLiteral("/Show"), hostC() + QStringLiteral("/Moved")));
    auto link = newLink();
    ASSERT_EQ(persist(link)->Load(QStringLiteral("C:\\Moved\\a.lnk"), win::STGM_READ), win::S_OK);
    // Loading alone does not repair anything: the stored path is reported although the file is no
    // longer there.
    EXPECT_EQ(pathOf(link), target);
    // C:\Show\pics\a.jpg is gone, so the relative path is applied to the link's present folder
    // C:\Moved and finds the picture there.
    EXPECT_EQ(link->Resolve(0, win::SLR_NO_UI | win::SLR_UPDATE), win::S_OK);
    EXPECT_EQ(pathOf(link), QStringLiteral("C:\\Moved\\pics\\a.jpg"));
    // SLR_UPDATE wrote the new target back to the link file.
    auto reread = newLink();
    ASSERT_EQ(persist(reread)->Load(QStringLiteral("C:\\Moved\\a.lnk"), win::STGM_READ), win::S_OK);
    EXPECT_EQ(pathOf(reread), QStringLiteral("C:\\Moved\\pics\\a.jpg"));
}

TEST_F(ShellLinkTest, ResolveOfATargetThatIsGoneFindsNothing)
{
    auto link = newLink();
    link->SetPath(QStringLiteral("C:\\gone.jpg"));
    // S_FALSE is a success code in COM, so a caller that tests only for failure would miss that
    // nothing was found.
    EXPECT_EQ(link->Resolve(0, win::SLR_NO_UI), win::S_FALSE);
    EXPECT_EQ(pathOf(link), QStringLiteral("C:\\gone.jpg"));
}

TEST_F(ShellLinkTest, ALinkToSomethingThatIsNotAFileHasNoPath)
{
    LinkData data;
    // The computer itself is a valid link target but no file, so the load succeeds and only the
    // path is missing.
    data.idList = {shelllink::myComputerItem()};
    makeFile(QStringLiteral("c/computer.lnk"), shelllink::serialize(data));
    auto link = newLink();
    ASSERT_EQ(persist(link)->Load(QStringLiteral("C:\\computer.lnk"), win::STGM_READ), win::S_OK);
    // The old text shows that GetPath empties its output when it has no path to give.
    QString path = QStringLiteral("stale");
    EXPECT_EQ(link->GetPath(path, nullptr, win::SLGP_UNCPRIORITY), win::S_FALSE);
    EXPECT_TRUE(path.isEmpty());
}

TEST_F(ShellLinkTest, AnswersForItsInterfacesOnly)
{
    auto link = newLink();
    win::ComPtr<win::IShellLink> wide;
    EXPECT_EQ(win::queryInterface(link, win::IID_IShellLinkW, wide), win::S_OK);
    // The ANSI and the wide interface are the same pointer; the texts are QString in both cases.
    EXPECT_EQ(wide.get(), link.get());
    win::ComPtr<win::IUnknown> other;
    EXPECT_EQ(win::queryInterface(link, win::IID_IDispatch, other), win::E_NOINTERFACE);
    // A refused query must leave the pointer empty, since a caller may test it instead of the
    // status.
    EXPECT_FALSE(other);
    win::CLSID classId;
    persist(link)->GetClassID(classId);
    EXPECT_EQ(classId, win::CLSID_ShellLink);

    void *object = nullptr;
    // A non-null second argument asks for the object to become part of another one, which this
    // class does not support.
    EXPECT_EQ(win::CoCreateInstance(win::CLSID_ShellLink, link.get(), win::CLSCTX_INPROC_SERVER,
                                    win::IID_IUnknown, &object),
              win::CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}
