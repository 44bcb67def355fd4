/*
 * Checks how the wallpaper and screen saver rotation lists travel between memory and their files,
 * ROTATEWP.DAT and ROTATESS.DAT. Tests put a raw file in the program folder or fill Wallpaper.list
 * and Saver.list, call the matching load or save in ModuleRotate, and compare the other side.
 * Loading keeps only names that resolve to an existing file, so a test must create the pictures
 * before it loads a list.
 */
#include "LauncherFixture.h"

#include "ModuleRotate.h"
#include "NoPermissionOverride.h"

using namespace LauncherModule;

namespace {

class RotationListsTest : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        QDir().mkpath(hostC() + QStringLiteral("/Walls"));
        QDir().mkpath(hostC() + QStringLiteral("/Savers"));
        Wallpaper.folder = QStringLiteral("C:\\Walls\\");
        Saver.folder = QStringLiteral("C:\\Savers\\");
    }

    // The path is relative to the sandbox root and lands in the folder that hostApp() names, where
    // the load functions look.
    void writeList(const QString &file, const QByteArray &text)
    {
        makeFile(QStringLiteral("c/Pictavo/") + file, text);
    }

    static QByteArray repeated(const QByteArray &line, int times)
    {
        QByteArray text;
        for (int i = 0; i < times; ++i)
            text += line;
        return text;
    }
};

TEST_F(RotationListsTest, NamesAreLookedUpInTheThreeFoldersAndMissingOnesDropped)
{
    makeC(QStringLiteral("WINDOWS/clouds.bmp"));
    makeC(QStringLiteral("WINDOWS/SYSTEM/setup.bmp"));
    makeC(QStringLiteral("Walls/beach.bmp"));
    makeC(QStringLiteral("Savers/beach.bmp")); // the other kind's folder does not count
    makeC(QStringLiteral("Savers/stars.scr"));
    // A name holding a NUL or a quote names no file, even where the name before it exists.
    writeList(
        QStringLiteral("ROTATEWP.DAT"),
        QByteArrayLiteral("\"gone.bmp\"\r\n\"clouds.bmp\"\r\n\"setup.bmp\"\r\n\"beach.bmp\"\r\n"
                          "\"stars.scr\"\r\n\"clouds.bmp\0\"\r\n\"F\"clouds.bmp\"\r\n"));
    // Bare line feeds here and CR LF pairs above: both line endings have to be accepted.
    writeList(QStringLiteral("ROTATESS.DAT"), "\"stars.scr\"\n\"beach.bmp\"\n");
    ModuleRotate::LoadWallpaperRotation();
    ModuleRotate::LoadSaverRotation();
    EXPECT_EQ(Wallpaper.list,
              (QStringList{QStringLiteral("clouds.bmp"), QStringLiteral("setup.bmp"),
                           QStringLiteral("beach.bmp")}));
    EXPECT_EQ(Saver.list, (QStringList{QStringLiteral("stars.scr"), QStringLiteral("beach.bmp")}));
    // The file still holds the dropped name until the list is written again.
    EXPECT_TRUE(readFile(hostApp() + QStringLiteral("/ROTATEWP.DAT")).contains("gone.bmp"));
}

// Each name is written in quotes on its own line, so a comma inside the quotes is part of the name
// and does not split it in two.
TEST_F(RotationListsTest, ANameHoldingACommaSurvivesARoundTrip)
{
    makeC(QStringLiteral("Walls/sea, sky.bmp"));
    makeC(QStringLiteral("Walls/plain.bmp"));
    Wallpaper.list = {QStringLiteral("sea, sky.bmp"), QStringLiteral("plain.bmp")};
    ModuleRotate::SaveWallpaperRotation();
    EXPECT_EQ(readFile(hostApp() + QStringLiteral("/ROTATEWP.DAT")),
              QByteArray("\"sea, sky.bmp\"\r\n\"plain.bmp\"\r\n"));
    // Emptied so that the names compared below can only come from the file.
    Wallpaper.list.clear();
    ModuleRotate::LoadWallpaperRotation();
    EXPECT_EQ(Wallpaper.list,
              (QStringList{QStringLiteral("sea, sky.bmp"), QStringLiteral("plain.bmp")}));
}

// Both files hold more lines than may be read: 6000 against a limit of 5000 wallpapers, and 1200
// against 1000 savers. The surplus is dropped without an error.
TEST_F(RotationListsTest, ReadingStopsAtEachKindsLimit)
{
    makeC(QStringLiteral("Walls/a.bmp"));
    makeC(QStringLiteral("Savers/a.scr"));
    // The lists have no duplicates check, so one file stands for thousands of entries.
    writeList(QStringLiteral("ROTATEWP.DAT"), repeated("\"a.bmp\"\r\n", 6000));
    writeList(QStringLiteral("ROTATESS.DAT"), repeated("\"a.scr\"\r\n", 1200));
    ModuleRotate::LoadWallpaperRotation();
    ModuleRotate::LoadSaverRotation();
    EXPECT_EQ(Wallpaper.list.size(), 5000);
    EXPECT_EQ(Saver.list.size(), 1000);
}

TEST_F(RotationListsTest, AnEmptyListIsAnEmptyFileAndAMissingFileAnEmptyList)
{
    // A leftover entry, to show that loading replaces the list even when there is no file to read.
    Saver.list = {QStringLiteral("old.scr")};
    ModuleRotate::LoadSaverRotation(); // no file: no message, an empty list
    EXPECT_TRUE(Saver.list.isEmpty());
    ModuleRotate::SaveSaverRotation();
    const QString host = hostApp() + QStringLiteral("/ROTATESS.DAT");
    ASSERT_TRUE(QFileInfo::exists(host));
    // Saving an empty list still creates the file, with no bytes in it.
    EXPECT_TRUE(readFile(host).isEmpty());
    ModuleRotate::LoadSaverRotation();
    EXPECT_TRUE(Saver.list.isEmpty());
}

TEST_F(RotationListsTest, AFileThatCannotBeReadOrWrittenIsReported)
{
    // A list file the program may neither read nor replace: both failures say which file.
    NoPermissionOverride noOverride;
    // Where permissions do not bind the process, both operations would succeed and no message
    // would appear.
    if (!noOverride.active())
        GTEST_SKIP() << "file permissions cannot be enforced here";
    const QString host = makeFile(QStringLiteral("c/Pictavo/ROTATEWP.DAT"), "\"a.bmp\"\r\n");
    QFile::setPermissions(host, QFileDevice::Permissions());
    // Without write permission on the folder no new file can be created or renamed into place, so
    // saving by replacement fails as well.
    QFile::setPermissions(hostApp(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    ModuleRotate::LoadWallpaperRotation();
    // Set by hand after the failed load, so that the save has an entry to write.
    Wallpaper.list = {QStringLiteral("a.bmp")};
    ModuleRotate::SaveWallpaperRotation();
    // Restored before the asserts, because a failing ASSERT leaves the test at once and the folder
    // would stay read-only for the cleanup.
    QFile::setPermissions(hostApp(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to open the wallpaper rotation data file: ROTATEWP.DAT")));
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Unable to save the wallpaper rotation data file: ROTATEWP.DAT")));
    EXPECT_EQ(driver().shown().at(0).title, LauncherTitle);
}

} // namespace
