#include "LauncherFixture.h"

#include "LauncherModule.h"
#include "MainModuleChecks.h"

using namespace LauncherModule;

namespace {

class LauncherSettingsTest : public LauncherTest
{
protected:
    void load(const QStringList &lines)
    {
        writeSettings(lines);
        LoadLauncherSettings();
    }
};

TEST_F(LauncherSettingsTest, ViewerListsKeepOnlyEntriesOfTheirForm)
{
    load({QStringLiteral("[Viewer]"), QStringLiteral("Recent1=no path at all"),
          QStringLiteral("RecentShow1=C:\\A.PXS"), QStringLiteral("RecentShow2=C:\\A.PX"),
          QStringLiteral("RecentShow3=\\\\server\\share\\show.pxs"),
          QStringLiteral("RecentShow4=c:\\shows\\b.pxs"), QStringLiteral("FavoriteShow1=C:\\A.PXS"),
          QStringLiteral("MoreRecentFiles1=C:\\a.jp"),
          QStringLiteral("MoreRecentFiles2=C:\\pic.bmp"),
          QStringLiteral("FavoriteFile20=D:\\tmp\\x.jpg")});
    EXPECT_EQ(RecentFiles[1], QStringLiteral("no path at all"));
    EXPECT_EQ(RecentShows[0], QStringLiteral("C:\\A.PXS"));
    EXPECT_EQ(RecentShows[1], QString());
    EXPECT_EQ(RecentShows[2], QString());
    EXPECT_EQ(RecentShows[3], QStringLiteral("c:\\shows\\b.pxs"));
    EXPECT_EQ(FavoriteShows[0], QStringLiteral("C:\\A.PXS"));
    EXPECT_EQ(MoreRecentFiles[0], QString()); // seven characters: too short
    EXPECT_EQ(MoreRecentFiles[1], QStringLiteral("C:\\pic.bmp"));
    EXPECT_EQ(FavoriteFiles[19], QStringLiteral("D:\\tmp\\x.jpg"));
}

TEST_F(LauncherSettingsTest, QuickFolderWithoutANameTakesItsPath)
{
    const QString longPath =
        QStringLiteral("C:\\A folder name that is clearly longer than forty characters");
    load({QStringLiteral("[Viewer]"), QStringLiteral("QuickFolderPath5=") + longPath,
          QStringLiteral("QuickFolder6=  Holidays  "),
          QStringLiteral("QuickFolderPath6=C:\\Hol\\")});
    EXPECT_EQ(QuickFolderPath[5], longPath + u'\\');
    EXPECT_EQ(QuickFolderName[5], (longPath + u'\\').left(40));
    EXPECT_EQ(QuickFolderName[6], QStringLiteral("Holidays"));
    EXPECT_EQ(QuickFolderName[7], QString());
}

TEST_F(LauncherSettingsTest, FavoriteFolderFallsBackToTheShowFolderThenTheProgramFolder)
{
    load({QStringLiteral("[Viewer]"), QStringLiteral("FavoriteFolder=C:\\Gone")});
    EXPECT_EQ(FavoriteFolder, appPath());
    QDir().mkpath(hostApp() + QStringLiteral("/SLIDES"));
    LoadLauncherSettings();
    EXPECT_EQ(FavoriteFolder, appPath() + QStringLiteral("SLIDES"));
    QDir().mkpath(hostC() + QStringLiteral("/Mine"));
    load({QStringLiteral("[Viewer]"), QStringLiteral("FavoriteFolder= C:\\Mine ")});
    EXPECT_EQ(FavoriteFolder, QStringLiteral("C:\\Mine"));
}

TEST_F(LauncherSettingsTest, LauncherValuesAreCheckedAsTheyAreRead)
{
    struct Case
    {
        const char *key;
        const char *value;
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"WallpaperInterval", "99", [] { return int(Wallpaper.interval); }, 41},
        {"WallpaperInterval", "-3", [] { return int(Wallpaper.interval); }, 0},
        {"WallpaperInterval", "many", [] { return int(Wallpaper.interval); }, 10},
        {"WallpaperInterval", "70000", [] { return int(Wallpaper.interval); }, 10},
        {"SaverRotateAt", "30", [] { return int(Saver.rotateAt); }, 23},
        {"SystemTray", " true ", [] { return int(SystemTray); }, 1},
        {"SystemTray", "Yes", [] { return int(SystemTray); }, 0},
        {"SystemTray", "1", [] { return int(SystemTray); }, 0},
        {"RotateSaver", "TRUE", [] { return int(Saver.on); }, 1},
        {"LastOpenTab", " 2 ", [] { return int(LastOpenTab); }, 2},
        {"LastOpenTab", "02", [] { return int(LastOpenTab); }, 0},
        {"LastOpenTab", "5", [] { return int(LastOpenTab); }, 0},
    };
    for (const Case &c : cases) {
        load({QStringLiteral("[Launcher]"),
              QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.value)});
        EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.value;
    }
}

TEST_F(LauncherSettingsTest, WindowPositionComesBackInsideTheScreen)
{
    setScreenSource([] { return QSize(12000, 9000); });
    load({QStringLiteral("[Launcher]"), QStringLiteral("MainPosX=20000"),
          QStringLiteral("MainPosY=-40")});
    EXPECT_EQ(MainPosX, 5000);
    EXPECT_EQ(MainPosY, 0);
    setScreenSource([] { return QSize(6000, 4000); });
    LoadLauncherSettings();
    EXPECT_EQ(MainPosX, 0);
}

TEST_F(LauncherSettingsTest, OldWindowsNtNeverHasTheTray)
{
    MainModule::OldWindowsNT = true;
    load({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    EXPECT_FALSE(SystemTray);
}

TEST_F(LauncherSettingsTest, RotationTimeRoundTripsToTheSecondAndBadTimesAreAYearAgo)
{
    load({QStringLiteral("[Launcher]"), QStringLiteral("LastWPTime=not a date")});
    EXPECT_EQ(Wallpaper.lastTime, now().addYears(-1));
    EXPECT_EQ(Saver.lastTime, now().addYears(-1)); // missing

    Wallpaper.lastTime = QDateTime(QDate(2023, 11, 5), QTime(21, 7, 9));
    Wallpaper.lastFile = QStringLiteral("sunset, evening.bmp");
    SaveLauncherSettings();
    reset();
    LoadLauncherSettings();
    EXPECT_EQ(Wallpaper.lastTime, QDateTime(QDate(2023, 11, 5), QTime(21, 7, 9)));
    EXPECT_EQ(Wallpaper.lastFile, QStringLiteral("sunset, evening.bmp"));
}

TEST_F(LauncherSettingsTest, SavingWritesTheLauncherSectionAndLeavesTheViewerAlone)
{
    writeSettings({QStringLiteral("[Viewer]"), QStringLiteral("Recent1=C:\\a.bmp"),
                   QStringLiteral("[Launcher]"), QStringLiteral("Unknown=kept")});
    LoadLauncherSettings();
    SystemTray = true;
    Saver.interval = 39;
    SaveLauncherSettings();
    const QString text = QString::fromUtf8(settingsText());
    EXPECT_TRUE(text.contains(QStringLiteral("Recent1=C:\\a.bmp")));
    EXPECT_TRUE(text.contains(QStringLiteral("Unknown=kept")));
    for (const char *key :
         {"LastOpenTab=0", "LastSelected=", "MainPosX=0", "MainPosY=0", "SystemTray=True",
          "RotateWallpaper=False", "WallpaperInterval=10", "WallpaperRotateAt=0",
          "WPRotateFolder=C:\\Pictavo\\", "LastWPTime=", "LastWPFile=", "RotateSaver=False",
          "SaverInterval=39", "SaverRotateAt=0", "SSRotateFolder=C:\\Pictavo\\",
          "LastSSTime=", "LastSSFile="})
        EXPECT_TRUE(text.contains(QString::fromLatin1(key))) << key;
}

} // namespace
