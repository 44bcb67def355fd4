/*
 * Tests when a rotation is due and what one does to the desktop, the current screen saver and the
 * saved record. setNow() supplies the clock, so time moves only when a test moves it.
 * prepareResume() picks the entry to begin with and says whether there is anything to rotate;
 * RotateTick() is then called as a timer would call it, and applies the next entry once
 * IsRotationDue() finds the interval over. The shared state is the pair of Wallpaper and Saver
 * records, whose on, interval, list, index, lastFile and lastTime fields the tests set directly.
 */
#include "LauncherFixture.h"

#include "FileReplacements.h"
#include "MainModuleSaver.h"
#include "ModuleRotate.h"
#include "Profile.h"
#include "Registry.h"
#include "SystemInfo.h"

using namespace LauncherModule;
using LauncherModule::Kind;

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class RotationScheduleTest : public LauncherTest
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

    // Asks the system for the wallpaper instead of looking at the Wallpaper record, so it shows
    // what was really applied. The result is a Windows path, or empty when none is set.
    static QString wallpaper()
    {
        QString path;
        win::SystemParametersInfo(win::SPI_GETDESKWALLPAPER, 0, path, 0);
        return path;
    }
};

// Intervals are counted in calendar units, not elapsed seconds. From 10:00:58 to 10:01:00 is two
// seconds, yet the minute changed and a rotation is due; 10:00:59 to 10:10:00 counts as ten
// minutes. Weeks turn over on Sunday, so Saturday the 9th to Sunday the 10th is a new week, while
// Sunday the 10th to Saturday the 16th is not. The 31st of January to the 1st of February is a new
// month.
TEST_F(RotationScheduleTest, DueAtCalendarAndClockBoundaries)
{
    struct Case
    {
        const char *what;
        // An index into the list of intervals, not a length: in these cases 0 is a minute, 5 ten
        // minutes, 10 an hour, 33 a day, 39 a week and 41 a month. An index outside the list, such
        // as 77, falls back to a minute.
        int interval;
        // The hour for intervals of a day or longer, again as an index: 0 is noon, 12 midnight and
        // 13 one in the morning. A new day alone is not enough; the clock must have reached this
        // hour too.
        int rotateAt;
        QDateTime last;
        QDateTime now;
        bool due;
    };
    // 2024-03-04 is a Monday; 2024-03-09 a Saturday, 2024-03-10 a Sunday.
    const Case cases[] = {
        {"minute not yet", 0, 0, at(2024, 3, 4, 10, 0, 58), at(2024, 3, 4, 10, 0, 59), false},
        {"minute changed", 0, 0, at(2024, 3, 4, 10, 0, 58), at(2024, 3, 4, 10, 1, 0), true},
        {"ten minutes early", 5, 0, at(2024, 3, 4, 10, 0, 0), at(2024, 3, 4, 10, 9, 59), false},
        {"ten minutes", 5, 0, at(2024, 3, 4, 10, 0, 59), at(2024, 3, 4, 10, 10, 0), true},
        {"hour changed", 10, 0, at(2024, 3, 4, 10, 59), at(2024, 3, 4, 11, 0), true},
        {"23 hours early", 32, 0, at(2024, 3, 4, 10, 0), at(2024, 3, 5, 8, 59), false},
        {"day before noon", 33, 0, at(2024, 3, 4, 23, 0), at(2024, 3, 5, 11, 59), false},
        {"day at noon", 33, 0, at(2024, 3, 4, 23, 0), at(2024, 3, 5, 12, 0), true},
        {"same day after noon", 33, 0, at(2024, 3, 4, 11, 0), at(2024, 3, 4, 13, 0), false},
        {"day at midnight", 33, 12, at(2024, 3, 4, 23, 0), at(2024, 3, 5, 0, 0, 5), true},
        {"week from Saturday, Sunday", 39, 0, at(2024, 3, 9, 9, 0), at(2024, 3, 10, 12, 0), true},
        {"week from Saturday, Sunday early", 39, 0, at(2024, 3, 9, 9, 0), at(2024, 3, 10, 11, 0),
         false},
        {"week from Sunday, Saturday", 39, 0, at(2024, 3, 10, 9, 0), at(2024, 3, 16, 23, 0), false},
        {"week from Sunday, next Sunday", 39, 0, at(2024, 3, 10, 9, 0), at(2024, 3, 17, 12, 0),
         true},
        {"two weeks after one", 40, 0, at(2024, 3, 10, 9, 0), at(2024, 3, 17, 12, 0), false},
        {"month end to first", 41, 13, at(2024, 1, 31, 22, 0), at(2024, 2, 1, 1, 0), true},
        {"month end, before the hour", 41, 13, at(2024, 1, 31, 22, 0), at(2024, 2, 1, 0, 59),
         false},
        {"unknown index is a minute", 77, 0, at(2024, 3, 4, 10, 0), at(2024, 3, 4, 10, 1), true},
    };
    for (const Case &c : cases) {
        Wallpaper.interval = qint16(c.interval);
        Wallpaper.rotateAt = qint16(c.rotateAt);
        Wallpaper.lastTime = c.last;
        setNow(c.now);
        EXPECT_EQ(ModuleRotate::IsRotationDue(Kind::Wallpaper), c.due) << c.what;
        // The question has a side effect: a yes moves lastTime to now, so asking twice in the same
        // minute gives yes and then no. A plain no leaves lastTime alone, so the wait goes on from
        // the old start.
        EXPECT_EQ(Wallpaper.lastTime, c.due ? c.now : c.last) << c.what;
    }
}

// The last rotation, at 12:00, lies in the future once the clock reads 10:00. The call answers no
// but moves lastTime back to 10:00, so the next rotation comes at 10:01; otherwise the schedule
// would stand still until the clock had passed 12:00 again.
TEST_F(RotationScheduleTest, AClockSetBackWaitsAFullInterval)
{
    Saver.interval = 0;
    Saver.lastTime = at(2024, 3, 4, 12, 0);
    setNow(at(2024, 3, 4, 10, 0));
    EXPECT_FALSE(ModuleRotate::IsRotationDue(Kind::Saver));
    EXPECT_EQ(Saver.lastTime, now());
    setNow(at(2024, 3, 4, 10, 0, 59));
    EXPECT_FALSE(ModuleRotate::IsRotationDue(Kind::Saver));
    setNow(at(2024, 3, 4, 10, 1));
    EXPECT_TRUE(ModuleRotate::IsRotationDue(Kind::Saver));
}

TEST_F(RotationScheduleTest, ThreeWallpapersRotateAtOneMinuteIntervals)
{
    for (const char *name : {"one.bmp", "two.bmp", "three.bmp"})
        makeC(QStringLiteral("Walls/") + QString::fromLatin1(name));
    Wallpaper.on = true;
    Wallpaper.interval = 0;
    // A year back, so the very first tick is due.
    Wallpaper.lastTime = at(2023, 3, 4, 10, 0);
    Wallpaper.list = {QStringLiteral("one.bmp"), QStringLiteral("two.bmp"),
                      QStringLiteral("three.bmp")};
    ASSERT_TRUE(ModuleRotate::prepareResume());

    // The timer ticks every five seconds for three and a half minutes.
    QStringList changes;
    QString shown;
    for (int second = 0; second <= 210; second += 5) {
        setNow(at(2024, 3, 4, 10, 0).addSecs(second));
        ASSERT_TRUE(ModuleRotate::RotateTick());
        // Only changes are recorded, so the eleven ticks between two rotations leave no trace
        // unless one of them wrongly applies a picture.
        if (wallpaper() != shown) {
            shown = wallpaper();
            changes << now().time().toString(QStringLiteral("hh:mm:ss")) + u' ' + shown;
        }
    }
    // After the third entry the list wraps round to the first.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("10:00:00 C:\\Walls\\one.bmp"),
                                    QStringLiteral("10:01:00 C:\\Walls\\two.bmp"),
                                    QStringLiteral("10:02:00 C:\\Walls\\three.bmp"),
                                    QStringLiteral("10:03:00 C:\\Walls\\one.bmp")}));
}

TEST_F(RotationScheduleTest, AMissedRotationWhileAsleepIsOneStepNotABurst)
{
    makeC(QStringLiteral("Walls/a.bmp"));
    makeC(QStringLiteral("Walls/b.bmp"));
    makeC(QStringLiteral("Walls/c.bmp"));
    Wallpaper.on = true;
    Wallpaper.interval = 0;
    Wallpaper.list = {QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")};
    Wallpaper.lastTime = at(2024, 3, 4, 10, 0);
    // index names the entry to apply next. The tick at 15:00:00 applies entry 0 and moves index to
    // 1; those at 15:00:05 and 15:00:10 fall in the same minute and do nothing.
    Wallpaper.index = 0;
    // The machine slept five hours; the first ticks after waking apply one entry only.
    for (int second : {0, 5, 10}) {
        setNow(at(2024, 3, 4, 15, 0).addSecs(second));
        ModuleRotate::RotateTick();
    }
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\Walls\\a.bmp"));
    EXPECT_EQ(Wallpaper.index, 1);
}

TEST_F(RotationScheduleTest, ResumingAppliesTheLastEntryAgainThenGoesOn)
{
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        makeC(QStringLiteral("Walls/") + QString::fromLatin1(name));
    Wallpaper.on = true;
    Wallpaper.interval = 0;
    Wallpaper.list = {QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp"),
                      QStringLiteral("d.bmp")};
    // Written in another letter case than in the list: the lookup ignores case, and applying the
    // entry stores the spelling of the list.
    Wallpaper.lastFile = QStringLiteral("C.BMP");
    Wallpaper.lastTime = now().addYears(-1);
    ASSERT_TRUE(ModuleRotate::prepareResume());
    ModuleRotate::RotateTick();
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\Walls\\c.bmp"));
    EXPECT_EQ(Wallpaper.lastFile, QStringLiteral("c.bmp"));
    setNow(now().addSecs(60));
    ModuleRotate::RotateTick();
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\Walls\\d.bmp"));

    // A last file that is no longer in the list makes the rotation begin at the top.
    Wallpaper.lastFile = QStringLiteral("not listed.bmp");
    ModuleRotate::prepareResume();
    EXPECT_EQ(Wallpaper.index, 0);
}

// A rotation records the picture it puts up (LastWPFile, LastWPTime) before the desktop's
// settings name it: an end between the two leaves the record a step ahead, which the next start
// puts up when it is due, never a desktop the record does not name, which the next start would
// step back from.
TEST_F(RotationScheduleTest, ARotationRecordsItsPictureBeforeTheDesktopNamesIt)
{
    makeC(QStringLiteral("Walls/a.bmp"));
    makeC(QStringLiteral("Walls/b.bmp"));
    Wallpaper.on = true;
    Wallpaper.interval = 0;
    Wallpaper.list = {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")};
    Wallpaper.lastFile = QStringLiteral("a.bmp");
    Wallpaper.lastTime = now().addYears(-1);
    ASSERT_TRUE(ModuleRotate::prepareResume());
    ModuleRotate::RotateTick();
    setNow(now().addSecs(120));
    // Created after the first tick so that it counts only the file replacements made by the second
    // one.
    const FileReplacements replaced;
    ModuleRotate::RotateTick();
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\Walls\\b.bmp"));

    const QStringList order = replaced.order();
    EXPECT_EQ(replaced.of(QStringLiteral("PICTAVO.INI")), 1) << replaced.summary().toStdString();
    EXPECT_EQ(replaced.of(QStringLiteral("WIN.INI")), 1) << replaced.summary().toStdString();
    // value(0) gives an empty string for an empty list, so the test fails with a message here
    // instead of reading out of range.
    EXPECT_EQ(order.value(0).toStdString(), "PICTAVO.INI") << order.join(u' ').toStdString();
    const QByteArray ini = settingsText();
    // The line breaks on both sides pin the whole line, so a longer name that merely contains
    // b.bmp would not pass.
    EXPECT_TRUE(ini.contains("\r\nLastWPFile=b.bmp\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains(LauncherModule::formatRotationTime(now()).toLatin1()))
        << ini.toStdString();
}

TEST_F(RotationScheduleTest, TheWindowsFolderComesBeforeTheRotationFolder)
{
    makeC(QStringLiteral("WINDOWS/same.bmp"));
    makeC(QStringLiteral("Walls/same.bmp"));
    EXPECT_EQ(ModuleRotate::resolveName(Kind::Wallpaper, QStringLiteral("same.bmp")),
              QStringLiteral("C:\\WINDOWS\\same.bmp"));
    // A name found in none of the folders gives an empty path.
    EXPECT_EQ(ModuleRotate::resolveName(Kind::Wallpaper, QStringLiteral("nowhere.bmp")), QString());
}

// A show is no screen saver program, so its path goes into the CurrentSaver setting and the
// suite's own .SCR is made the system's screen saver. A .scr entry is installed directly, and its
// name is reported without the extension.
TEST_F(RotationScheduleTest, ShowsBecomeTheSuitesScreenSaverAndProgramsTheCurrentOne)
{
    makeC(QStringLiteral("WINDOWS/SYSTEM/Pictavo Screen Saver.SCR"));
    makeC(QStringLiteral("Savers/trip.pxs"));
    makeC(QStringLiteral("Savers/stars.scr"));
    Saver.on = true;
    Saver.interval = 0;
    Saver.list = {QStringLiteral("trip.pxs"), QStringLiteral("stars.scr")};
    Saver.lastTime = now().addYears(-1);
    ModuleRotate::prepareResume();
    ModuleRotate::RotateTick();
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("CurrentSaver")),
              QStringLiteral("C:\\Savers\\trip.pxs"));
    EXPECT_EQ(MainModule::GetScreenSaverName(), QStringLiteral("Pictavo Screen Saver"));
    setNow(now().addSecs(60));
    ModuleRotate::RotateTick();
    EXPECT_EQ(MainModule::GetScreenSaverName(), QStringLiteral("stars"));
    EXPECT_TRUE(MainModule::IsScreenSaverActive());
}

TEST_F(RotationScheduleTest, BothKindsOffStopsTheSchedule)
{
    EXPECT_FALSE(ModuleRotate::RotateTick());
    EXPECT_FALSE(ModuleRotate::prepareResume());
    Saver.on = true; // on, but with an empty list: no work either
    EXPECT_FALSE(ModuleRotate::prepareResume());
    // The tick goes by the on flag alone, so it keeps the schedule alive with an empty list, while
    // prepareResume() also wants an entry to rotate.
    EXPECT_TRUE(ModuleRotate::RotateTick());
}

} // namespace
