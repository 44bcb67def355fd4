/*
 * Checks the reading of desktop entry files that serve as links. Bytes are parsed into a type and
 * a URL, the URL is turned into a Windows path if it names a local file on a mapped drive, and a
 * file reader in front of the parser turns away what is too large or not an ordinary file. Each
 * stage answers doubtful input with an empty result or NotAnEntry instead of an error. The parser
 * is tested on bytes alone, the other two stages on the sandbox's drives.
 */
#include "Sandbox.h"

#include "DesktopLink.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

using namespace platform;
using desktoplink::Type;

TEST(DesktopLinkTest, WhatAnEntryFileHolds)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        Type type;
        QString url;
    } cases[] = {
        {"file link", "[Desktop Entry]\nType=Link\nURL=file:///x/a.jpg\n", Type::Link,
         "file:///x/a.jpg"},
        {"comments, blanks, CR LF and spaces around '='",
         "# made by hand\r\n\r\n[Desktop Entry]\r\nName=A\r\nType = Link\r\nURL = file:///a\r\n",
         Type::Link, "file:///a"},
        {"escapes undone", "[Desktop Entry]\nType=Link\nURL=file:///a\\sb\\\\c\\q\n", Type::Link,
         "file:///a b\\c\\q"},
        {"translations and other groups pass over",
         "[Desktop Entry]\nType=Link\nURL[de]=file:///de\nURL=file:///a\n[Other]\nURL=file:///b\n",
         Type::Link, "file:///a"},
        {"link without URL", "[Desktop Entry]\nType=Link\n", Type::Link, ""},
        {"application", "[Desktop Entry]\nType=Application\nExec=gimp %f\nURL=file:///a\n",
         Type::Application, ""},
        {"directory", "[Desktop Entry]\nType=Directory\n", Type::Other, ""},
        {"no type", "[Desktop Entry]\nURL=file:///a\n", Type::NotAnEntry, ""},
        {"type only in a later group", "[Desktop Entry]\nName=x\n[Desktop Action a]\nType=Link\n",
         Type::NotAnEntry, ""},
        {"another group first", "[Other]\n[Desktop Entry]\nType=Link\nURL=file:///a\n",
         Type::NotAnEntry, ""},
        {"key before the group", "URL=file:///a\n[Desktop Entry]\nType=Link\n", Type::NotAnEntry,
         ""},
        {"URL given twice", "[Desktop Entry]\nType=Link\nURL=file:///a\nURL=file:///b\n",
         Type::NotAnEntry, ""},
        {"type given twice", "[Desktop Entry]\nType=Application\nType=Link\n", Type::NotAnEntry,
         ""},
        {"NUL byte", QByteArray("[Desktop Entry]\nType=Link\0\nURL=file:///a\n", 38),
         Type::NotAnEntry, ""},
        {"not UTF-8", "[Desktop Entry]\nType=Link\nURL=file:///\xe9t\xe9\n", Type::NotAnEntry, ""},
        {"empty", "", Type::NotAnEntry, ""},
    };
    for (const auto &c : cases) {
        const desktoplink::Entry entry = desktoplink::parse(c.bytes);
        EXPECT_EQ(entry.type, c.type) << c.name;
        EXPECT_EQ(entry.url, c.url) << c.name;
    }
}

class DesktopLinkFiles : public Sandbox
{
};

TEST_F(DesktopLinkFiles, OnlyALocalFileOnAMappedDriveIsATarget)
{
    // The file URL of the host folder behind C:, so the cases hold wherever the sandbox lies.
    const QString c = QUrl::fromLocalFile(hostC()).toString();
    // Percent codes are decoded before the drive is looked up, so %20 becomes a blank and %C3%A9
    // an é. Dot steps are resolved first as well: /x/../a.jpg is C:\a.jpg, while enough steps up
    // leave the drive and give nothing. A query or a fragment also rules a URL out.
    const struct
    {
        QString url;
        QString windowsPath;
    } cases[] = {
        {c + QStringLiteral("/Pictures/a.jpg"), QStringLiteral("C:\\Pictures\\a.jpg")},
        {c + QStringLiteral("/My%20Pictures/%C3%A9t%C3%A9.jpg"),
         QStringLiteral("C:\\My Pictures\\\u00e9t\u00e9.jpg")},
        {QStringLiteral("file://localhost") + QUrl::fromLocalFile(hostC()).path() +
             QStringLiteral("/a.jpg"),
         QStringLiteral("C:\\a.jpg")},
        {c + QStringLiteral("/x/../a.jpg"), QStringLiteral("C:\\a.jpg")},
        // Steps above the root stay at the root.
        {QStringLiteral("file:///../..") + QUrl::fromLocalFile(hostC()).path() +
             QStringLiteral("/a.jpg"),
         QStringLiteral("C:\\a.jpg")},
        {c + QStringLiteral("/My Pictures/a b.jpg"), QStringLiteral("C:\\My Pictures\\a b.jpg")},
        {c + QStringLiteral("/../../../etc/passwd"), {}},  // out of every drive
        {QStringLiteral("file:///etc/passwd"), {}},        // on no drive of this map
        {QStringLiteral("file://server/share/a.jpg"), {}}, // another machine
        {c + QStringLiteral("/a%00.jpg"), {}},
        {c + QStringLiteral("/x%5C/a.jpg"), {}}, // a name holding a backslash: no Windows path
        {c + QStringLiteral("/x\\a.jpg"), {}},
        {c + QStringLiteral("/a.jpg?x=1"), {}},
        {c + QStringLiteral("/a.jpg#top"), {}},
        {QStringLiteral("file:a.jpg"), {}},
        {QStringLiteral("http://example.com/a.jpg"), {}},
        {QStringLiteral("javascript:alert(1)"), {}},
        {QStringLiteral("file://[::1"), {}},
        {QString(), {}},
    };
    for (const auto &k : cases)
        EXPECT_EQ(desktoplink::windowsPathOfUrl(k.url), k.windowsPath) << k.url.toStdString();
}

TEST_F(DesktopLinkFiles, ReadsOnlyOrdinaryFilesOfAnEntrysSize)
{
    makeFile(QStringLiteral("c/link.desktop"), "[Desktop Entry]\nType=Link\nURL=file:///a\n");
    // The file on disk is link.desktop; the Windows path finds it regardless of case.
    EXPECT_EQ(desktoplink::read(QStringLiteral("C:\\LINK.desktop")).url,
              QStringLiteral("file:///a"));

    // A valid entry of 40 bytes followed by MaxEntryBytes of comment signs. Its start would parse
    // as a link, so the refusal is due to the size.
    QByteArray large = "[Desktop Entry]\nType=Link\nURL=file:///a\n";
    large.append(QByteArray(desktoplink::MaxEntryBytes, '#'));
    makeFile(QStringLiteral("c/large.desktop"), large);
    // Opening a pipe that has no writer would normally block, so a reader that did not turn it
    // away could hang this test.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(hostC() + QStringLiteral("/pipe.desktop")).constData(), 0600),
        0);
    for (const char *path : {"C:\\large.desktop", "C:\\pipe.desktop", "C:\\missing.desktop"})
        EXPECT_EQ(desktoplink::read(QString::fromUtf8(path)).type, Type::NotAnEntry) << path;
    EXPECT_TRUE(desktoplink::isDesktopFileName(QStringLiteral("C:\\a.DeskTop")));
    // The last extension decides; .desktop in the middle of a name does not count.
    EXPECT_FALSE(desktoplink::isDesktopFileName(QStringLiteral("C:\\a.desktop.jpg")));
}
