#include "Sandbox.h"

#include "Drives.h"

#include <QDir>

using namespace platform;

class DrivesTest : public Sandbox
{
};

TEST_F(DrivesTest, ParsesMapTextAndSkipsMalformedEntries)
{
    const QList<Drive> map =
        drives::parse(QStringLiteral("e=/media/cd:cdrom;C=/home/me;bad;Z=relative;A=/tmp/f:removable"));
    ASSERT_EQ(map.size(), 3);
    EXPECT_EQ(map[0].letter, u'A');
    EXPECT_EQ(map[0].type, win::DRIVE_REMOVABLE);
    EXPECT_EQ(map[1].hostRoot, QStringLiteral("/home/me"));
    EXPECT_EQ(map[1].type, win::DRIVE_FIXED);
    EXPECT_EQ(map[2].letter, u'E');
    EXPECT_EQ(map[2].type, win::DRIVE_CDROM);
}

TEST_F(DrivesTest, ConvertsBothWaysAndFindsExistingNamesWithoutCase)
{
    makeFile(QStringLiteral("c/Pictures/Holiday.JPG"));
    EXPECT_EQ(toHost(QStringLiteral("c:\\pictures\\holiday.jpg")),
              hostC() + QStringLiteral("/Pictures/Holiday.JPG"));
    // A missing step keeps the case it was given.
    EXPECT_EQ(toHost(QStringLiteral("C:\\PICTURES\\New\\a.bmp")),
              hostC() + QStringLiteral("/Pictures/New/a.bmp"));
    EXPECT_EQ(toWindows(hostC() + QStringLiteral("/Pictures/Holiday.JPG")),
              QStringLiteral("C:\\Pictures\\Holiday.JPG"));
    EXPECT_EQ(toWindows(hostC()), QStringLiteral("C:\\"));
    EXPECT_TRUE(toHost(QStringLiteral("Q:\\nowhere")).isEmpty());
    EXPECT_TRUE(toWindows(QStringLiteral("/definitely/not/mapped")).isEmpty());
}

TEST_F(DrivesTest, ResolvesRelativePathsAgainstTheCurrentFolder)
{
    drives::setCurrentFolder(u'C', QStringLiteral("\\Pictures"));
    EXPECT_EQ(fullWindowsPath(QStringLiteral("a.jpg")), QStringLiteral("C:\\Pictures\\a.jpg"));
    EXPECT_EQ(fullWindowsPath(QStringLiteral("..\\x\\.\\b.jpg")), QStringLiteral("C:\\x\\b.jpg"));
    EXPECT_EQ(fullWindowsPath(QStringLiteral("C:/a/b/")), QStringLiteral("C:\\a\\b\\"));
    EXPECT_EQ(fullWindowsPath(QStringLiteral("A:x")), QStringLiteral("A:\\x"));
}
