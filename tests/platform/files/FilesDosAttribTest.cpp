/*
 * Checks where the DOS flags set through the win calls are kept on the host, by reading and
 * writing the extended attributes of the file directly. The second test forces the answer of
 * keepsFlagsOnDisk through an override, which it clears with nullopt before asking about a missing
 * path.
 */
#include "Sandbox.h"

#include "Files.h"

#include <QFile>

#include <sys/xattr.h>

namespace {

class FilesDosAttribTest : public Sandbox
{
protected:
    QByteArray attribute(const QString &host, const char *name)
    {
        char buffer[64];
        const ssize_t size =
            ::getxattr(QFile::encodeName(host).constData(), name, buffer, sizeof buffer);
        // getxattr gives -1 for a missing attribute and also for one longer than 64 bytes, so both
        // come back empty.
        return size < 0 ? QByteArray() : QByteArray(buffer, size);
    }
};

TEST_F(FilesDosAttribTest, FlagsAreKeptWhereFileServersKeepThem)
{
    const QString host = makeFile(QStringLiteral("c/a.jpg"), "x");
    const QString path = QStringLiteral("C:\\a.jpg");
    if (!platform::files::keepsFlagsOnDisk(path))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    ASSERT_TRUE(
        win::SetFileAttributes(path, win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE));
    // SYSTEM is 0x04 and ARCHIVE 0x20, stored together as text.
    EXPECT_EQ(attribute(host, "user.DOSATTRIB"), QByteArray("0x24"));

    // What earlier builds wrote is still read.
    const QString old = makeFile(QStringLiteral("c/b.jpg"), "x");
    // Length 1 leaves out the terminating null.
    ASSERT_EQ(::setxattr(QFile::encodeName(old).constData(), "user.pictavo.attrib", "4", 1, 0), 0);
    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("C:\\b.jpg")), win::FILE_ATTRIBUTE_SYSTEM);
}

TEST_F(FilesDosAttribTest, TheOnDiskAnswerCanBeSetBothWays)
{
    makeFile(QStringLiteral("c/a.jpg"), "x");
    for (const bool onDisk : {true, false}) {
        platform::files::setFlagsOnDiskOverride(onDisk);
        EXPECT_EQ(platform::files::keepsFlagsOnDisk(QStringLiteral("C:\\a.jpg")), onDisk);
    }
    platform::files::setFlagsOnDiskOverride(std::nullopt);
    // A file that is not there has nowhere to keep anything.
    EXPECT_FALSE(platform::files::keepsFlagsOnDisk(QStringLiteral("C:\\missing\\a.jpg")));
}

} // namespace
