/*
 * Tests the folder, path, date and disk-space functions of ModuleIO against a sandbox whose drives
 * are host folders. Tests replace what the machine would supply: mapDrives swaps the drive map,
 * and the clock and the disk-space probe are set to fixed answers before the call under test. The
 * folder search and the current drive and folder are state kept between calls, so the order of
 * calls inside those tests matters.
 */
#include "Sandbox.h"

#include "Clock.h"
#include "Drives.h"
#include "FileTime.h"
#include "MainModule.h"
#include "ModuleIO.h"
#include "ModuleIOAppFolder.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "SystemRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace {

class ModuleIOTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        // The expected date texts hold English day names and a twelve-hour clock, so the locale is
        // fixed here and not taken from the machine.
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Takes entries of the form letter=host folder:kind, joined by semicolons. The variable is set
    // before reinitialise() so that the restart picks up the new map.
    void mapDrives(const QString &map)
    {
        qputenv("PICTAVO_DRIVES", map.toLocal8Bit());
        reinitialise();
    }

    // Counts whole seconds, so a fraction of a second in `utc` is dropped.
    static win::FILETIME fileTimeOf(const QDateTime &utc)
    {
        return platform::files::fileTimeFromUnix(utc.toSecsSinceEpoch(), 0);
    }
};

// Runs one folder search to its end. An empty name is the end mark, and no handle is passed around
// because ModuleIO itself holds the running search; it is closed here so that the next test starts
// without one. The dot entries are returned like any other name.
QStringList allFolders(const QString &pattern)
{
    QStringList names;
    for (QString name = ModuleIO::FindFirstFolder(pattern); !name.isEmpty();
         name = ModuleIO::FindNextFolder()) {
        names << name;
    }
    ModuleIO::CloseFolderSearch();
    return names;
}

} // namespace

TEST_F(ModuleIOTest, GetFileNamePartTakesTheTextAfterTheLastBackslash)
{
    // The backslash is the one separator: a forward slash stays in the name, as in
    // "dir/sub/c.bmp", and so does a drive prefix without a backslash, as in "C:b.gif". A path
    // ending in a backslash has an empty name.
    const struct
    {
        const char *path;
        const char *name;
    } cases[] = {
        {"C:\\Pictures\\a.jpg", "a.jpg"},
        {"C:\\Pictures\\", ""},
        {"a.jpg", "a.jpg"},
        {"\\\\server\\share\\dir\\b.gif", "b.gif"},
        {"C:b.gif", "C:b.gif"},
        {"C:\\dir/sub/c.bmp", "dir/sub/c.bmp"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ModuleIO::GetFileNamePart(QString::fromUtf8(c.path)), QString::fromUtf8(c.name))
            << c.path;
}

TEST_F(ModuleIOTest, GetShortPathGivesTheSpelledPathWithABackslash)
{
    // The answer takes its upper and lower case from the disk and not from the argument. A
    // backslash is added even after a file name, but a path that already ends in one does not get
    // a second.
    makeFile(QStringLiteral("c/Pictures/Sunset.jpg"), "x");
    EXPECT_EQ(ModuleIO::GetShortPath(QStringLiteral("c:\\pictures\\SUNSET.JPG")),
              QStringLiteral("C:\\Pictures\\Sunset.jpg\\"));
    EXPECT_EQ(ModuleIO::GetShortPath(QStringLiteral("C:\\Pictures")),
              QStringLiteral("C:\\Pictures\\"));
    EXPECT_EQ(ModuleIO::GetShortPath(QStringLiteral("C:\\Pictures\\")),
              QStringLiteral("C:\\Pictures\\"));
    // A path that is not found gives an empty string, whether the file or the whole drive is
    // absent.
    EXPECT_EQ(ModuleIO::GetShortPath(QStringLiteral("C:\\Pictures\\missing.jpg")), QString());
    EXPECT_EQ(ModuleIO::GetShortPath(QStringLiteral("Q:\\anything")), QString());
}

TEST_F(ModuleIOTest, AFolderWithoutSubFoldersGivesDotAndDotDotOnly)
{
    makeFile(QStringLiteral("c/Empty/file.jpg"), "x");
    EXPECT_EQ(allFolders(QStringLiteral("C:\\Empty\\*")),
              (QStringList{QStringLiteral("."), QStringLiteral("..")}));
}

TEST_F(ModuleIOTest, TheFolderSearchPassesOverFiles)
{
    // The file names sort before and between the folder names, so the search has to step over a
    // file and go on, not stop at it.
    makeFile(QStringLiteral("c/Pics/a.jpg"), "x");
    makeFile(QStringLiteral("c/Pics/Beach/b.jpg"), "x");
    makeFile(QStringLiteral("c/Pics/c.jpg"), "x");
    makeFile(QStringLiteral("c/Pics/Zoo/d.jpg"), "x");
    EXPECT_EQ(allFolders(QStringLiteral("C:\\Pics\\*")),
              (QStringList{QStringLiteral("."), QStringLiteral(".."), QStringLiteral("Beach"),
                           QStringLiteral("Zoo")}));
}

TEST_F(ModuleIOTest, ADriveRootWithoutSubFoldersGivesNothing)
{
    // A drive root has no dot entries, unlike a folder below it, so with just a file there the
    // very first call already comes back empty.
    makeFile(QStringLiteral("a/only-a-file.jpg"), "x");
    EXPECT_EQ(ModuleIO::FindFirstFolder(QStringLiteral("A:\\*")), QString());
    EXPECT_EQ(ModuleIO::FindNextFolder(), QString());
    ModuleIO::CloseFolderSearch();
}

TEST_F(ModuleIOTest, AMissingFolderGivesNothingAndEndsCleanly)
{
    EXPECT_EQ(ModuleIO::FindFirstFolder(QStringLiteral("C:\\Nowhere\\*")), QString());
    EXPECT_EQ(ModuleIO::FindNextFolder(), QString());
    ModuleIO::CloseFolderSearch();
    // Closing again with no search open must do no harm, since callers may close after a search
    // that found nothing.
    ModuleIO::CloseFolderSearch();
}

TEST_F(ModuleIOTest, ANewSearchAbandonsTheOneBefore)
{
    makeFile(QStringLiteral("c/One/Sub1/x.jpg"), "x");
    makeFile(QStringLiteral("c/Two/Sub2/x.jpg"), "x");
    // There is room for one search at a time. The second FindFirstFolder replaces the first
    // without a close between them, so the names that follow are those of C:\Two, and Sub1 never
    // appears.
    EXPECT_EQ(ModuleIO::FindFirstFolder(QStringLiteral("C:\\One\\*")), QStringLiteral("."));
    EXPECT_EQ(ModuleIO::FindFirstFolder(QStringLiteral("C:\\Two\\*")), QStringLiteral("."));
    EXPECT_EQ(ModuleIO::FindNextFolder(), QStringLiteral(".."));
    EXPECT_EQ(ModuleIO::FindNextFolder(), QStringLiteral("Sub2"));
    EXPECT_EQ(ModuleIO::FindNextFolder(), QString());
    ModuleIO::CloseFolderSearch();
}

TEST_F(ModuleIOTest, GetCdRomDriveFindsTheFirstCdRomDrive)
{
    // The sandbox's own drive map has no CD-ROM drive, which gives an empty string. With two of
    // them mapped below, the lower letter wins.
    EXPECT_EQ(ModuleIO::GetCdRomDrive(), QString());

    // A CD-ROM drive without a disc is still the machine's CD-ROM drive.
    mapDrives(QStringLiteral("A=%1:removable;C=%2:fixed;F=%3/nodisc:cdrom;G=%3/cd2:cdrom")
                  .arg(hostA(), hostC(), base()));
    EXPECT_EQ(ModuleIO::GetCdRomDrive(), QStringLiteral("F:"));
}

TEST_F(ModuleIOTest, SystemFoldersEndWithOneBackslash)
{
    // Each folder comes back with its closing backslash, so a caller can append a file name
    // directly.
    const QString windows = platform::toWindows(platform::systemroot::windowsHost());
    EXPECT_EQ(ModuleIO::GetWindowsFolder(), windows + u'\\');
    EXPECT_EQ(ModuleIO::GetSystemFolder(), windows + QStringLiteral("\\SYSTEM\\"));
    const QString temp = ModuleIO::GetTempFolder();
    EXPECT_EQ(temp, platform::toWindows(platform::systemroot::tempHost()) + u'\\');
    EXPECT_FALSE(temp.endsWith(QStringLiteral("\\\\")));
}

// A system root that the map leaves out gets a drive of its own; only with every letter taken
// does it stay out of reach.
TEST_F(ModuleIOTest, WithTheSystemRootOnNoDriveTheFoldersFallBack)
{
    // Gives away all 26 letters: A is the sandbox's own folder, and each letter from B to Z is a
    // subfolder of it named after the letter, such as B=<folder of A>/B:fixed.
    QStringList every{QStringLiteral("A=%1:removable").arg(hostA())};
    for (char letter = 'B'; letter <= 'Z'; ++letter)
        every << QStringLiteral("%1=%2/%1:fixed").arg(QChar::fromLatin1(letter), hostA());
    mapDrives(every.join(u';'));
    // The program folder stands in for the temporary folder, while the Windows and system folders
    // have no substitute and come back empty.
    MainModule::AppPath = QStringLiteral("A:\\Pictavo\\");
    EXPECT_EQ(ModuleIO::GetTempFolder(), QStringLiteral("A:\\Pictavo\\"));
    EXPECT_EQ(ModuleIO::GetWindowsFolder(), QString());
    EXPECT_EQ(ModuleIO::GetSystemFolder(), QString());
}

TEST_F(ModuleIOTest, ChangeToAppFolderMakesTheProgramFolderCurrent)
{
    // Starting in another folder makes the change visible. AppPath ends in a backslash, but the
    // current folder is reported without one.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\WINDOWS")).failed());
    ModuleIO::ChangeToAppFolder();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictavo"));
}

TEST_F(ModuleIOTest, ChangeToAppFolderOnADriveWithoutADiskChangesNothing)
{
    // Drive A is mapped to a host folder that does not exist, which stands for an empty disk
    // drive. The failed change must move neither the current drive nor its folder.
    mapDrives(QStringLiteral("A=%1/nodisk:removable;C=%2:fixed").arg(base(), hostC()));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\WINDOWS")).failed());
    MainModule::AppPath = QStringLiteral("A:\\Pictavo\\");
    ModuleIO::ChangeToAppFolder();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\WINDOWS"));
}

// While the scope lasts the program folder is current; afterwards the drive and folder that were
// current come back (a folder removed meanwhile gives way to the nearest one above it), so that
// the file dialogs still start where the user left off.
TEST_F(ModuleIOTest, AppFolderScopeGivesTheCurrentDriveAndFolderBack)
{
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Pictures/Trip/Day 1")));
    ASSERT_TRUE(QDir().mkpath(hostA() + QStringLiteral("/Photos")));
    struct Case
    {
        const char *name;
        QString folder;
        QString removedInside; // host folder removed while the scope lasts
        QString after;
    };
    // The row that removes a folder has to stay last, because it deletes C:\Pictures\Trip, which
    // the first row makes current.
    const QList<Case> cases = {
        {"a folder of the program's drive", "C:\\Pictures\\Trip", "", "C:\\Pictures\\Trip"},
        {"the root", "C:\\", "", "C:\\"},
        {"another drive", "A:\\Photos", "", "A:\\Photos"},
        {"the program folder", "C:\\Pictavo", "", "C:\\Pictavo"},
        {"removed meanwhile, with its parent",
         "C:\\Pictures\\Trip\\Day 1",
         "/Pictures/Trip",
         "C:\\Pictures"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each drive remembers a current folder of its own. This puts C: in C:\Pictures before the
        // row's folder is chosen, so that the row on drive A has a known folder on C: to find
        // again. ChDrive is needed as well, since ChDir alone does not switch drives.
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
        ASSERT_FALSE(rt::ChDrive(c.folder.left(2)).failed());
        ASSERT_FALSE(rt::ChDir(c.folder).failed());
        const QString programDriveBefore = rt::CurDir(QStringLiteral("C:"));
        {
            // Entering the scope happens in the constructor and leaving it in the destructor, so
            // the inner block marks exactly how long the program folder is current.
            const ModuleIO::AppFolderScope inAppFolder;
            EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictavo"));
            if (!c.removedInside.isEmpty()) {
                ASSERT_TRUE(QDir(hostC() + c.removedInside).removeRecursively());
            }
        }
        // In the last row both Day 1 and Trip are gone, so the way up ends at C:\Pictures.
        EXPECT_EQ(rt::CurDir(), c.after);
        // The scope moved C: to the program folder although A: was the current drive, so the
        // folder of C: has to be put back too, not just that of the current drive.
        if (c.folder.startsWith(u'A')) {
            EXPECT_EQ(rt::CurDir(QStringLiteral("C:")), programDriveBefore);
        }
    }
}

TEST_F(ModuleIOTest, RemoveFolderLeavesTheParentOfARemovedCurrentFolderCurrent)
{
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Pictures/Empty")));
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Pictures/Full/Sub")));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures\\Full")).failed());
    // A folder that still holds something is not removed, and the failed attempt must not leave
    // the current folder changed.
    EXPECT_TRUE(ModuleIO::RemoveFolder(QStringLiteral("C:\\Pictures\\Full")).failed());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures\\Full"));

    // Here the current folder is itself the one removed, so the removal has to succeed and the
    // parent has to become current.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures\\Empty")).failed());
    EXPECT_FALSE(ModuleIO::RemoveFolder(QStringLiteral("C:\\Pictures\\Empty")).failed());
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/Pictures/Empty")));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
}

TEST_F(ModuleIOTest, FormatFileTimeGivesTheLongDateAndTheLongTime)
{
    // The clock also supplies the local offset. With an offset of zero the UTC time 14:05:09 is
    // shown unshifted, as 2:05:09 PM.
    platform::clock::set(
        [] { return QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 0); });
    const win::FILETIME t = fileTimeOf(QDateTime(QDate(2000, 10, 30), QTime(14, 5, 9), Qt::UTC));
    EXPECT_EQ(ModuleIO::FormatFileTime(t, false), QStringLiteral("Monday October 30, 2000"));
    EXPECT_EQ(ModuleIO::FormatFileTime(t, true),
              QStringLiteral("Monday October 30, 2000 2:05:09 PM"));
}

TEST_F(ModuleIOTest, FormatFileTimeUsesTheOffsetOfTheFilesOwnDate)
{
    if (!QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid())
        GTEST_SKIP() << "no time zone data on this machine";
    // Read in winter (one hour ahead of UTC), a summer file still shows its summer hour (two
    // hours ahead), and a winter file read in summer its winter hour.
    for (const QDate today : {QDate(2024, 1, 15), QDate(2024, 7, 15)}) {
        platform::clock::set([today] {
            return QDateTime(today, QTime(9, 0), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
        });
        // 10:00 UTC in July plus two hours is noon, whichever season today falls in.
        EXPECT_EQ(ModuleIO::FormatFileTime(
                      fileTimeOf(QDateTime(QDate(2023, 7, 1), QTime(10, 0), Qt::UTC)), true),
                  QStringLiteral("Saturday July 1, 2023 12:00:00 PM"));
        // 23:30 UTC on 31 December plus one hour is 0:30 on 1 January, so the weekday, the date
        // and the year have to move along with the hour.
        EXPECT_EQ(ModuleIO::FormatFileTime(
                      fileTimeOf(QDateTime(QDate(2023, 12, 31), QTime(23, 30), Qt::UTC)), true),
                  QStringLiteral("Monday January 1, 2024 12:30:00 AM"));
    }
}

TEST_F(ModuleIOTest, FormatFileTimeOfARefusedTimeIsUnknown)
{
    // Sets the highest of the 64 bits, which makes the count negative when it is read as a signed
    // number. The answer is the same word with or without the time.
    const win::FILETIME topBit{0, 0x80000000u};
    EXPECT_EQ(ModuleIO::FormatFileTime(topBit, true), QStringLiteral("Unknown"));
    EXPECT_EQ(ModuleIO::FormatFileTime(topBit, false), QStringLiteral("Unknown"));
}

TEST_F(ModuleIOTest, TheZeroFileTimeIsTheFirstOfJanuary1601)
{
    // An offset of zero matters here: an offset behind UTC would push the result back into 1600.
    platform::clock::set(
        [] { return QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 0); });
    // Zero is a valid time, the start of the FILETIME count, and must not be reported as unknown.
    EXPECT_EQ(ModuleIO::FormatFileTime(win::FILETIME{}, true),
              QStringLiteral("Monday January 1, 1601 12:00:00 AM"));
}

TEST_F(ModuleIOTest, GetDiskFreeBytesCountsLargeDisksIn64Bits)
{
    // 5368709120 bytes, more than 32 bits can hold; cut to 32 bits it would read as 1 GiB.
    constexpr quint64 fiveGiB = quint64(5) << 30;
    platform::drives::setSpaceProbe([](const QString &) {
        platform::DiskSpace space;
        space.availableToCaller = fiveGiB;
        space.total = fiveGiB * 2;
        // Differs from availableToCaller by 4096 so that the result shows which of the two is
        // used: it is the space the caller may use.
        space.free = fiveGiB + 4096;
        return std::optional<platform::DiskSpace>(space);
    });
    EXPECT_EQ(ModuleIO::GetDiskFreeBytes(QStringLiteral("C:\\")), double(fiveGiB));

    platform::drives::setSpaceProbe([](const QString &) {
        platform::DiskSpace space;
        // One and a half KiB, so rounding to whole KiB would be noticed.
        space.availableToCaller = 1536;
        space.total = 1 << 20;
        space.free = 1536;
        return std::optional<platform::DiskSpace>(space);
    });
    EXPECT_EQ(ModuleIO::GetDiskFreeBytes(QStringLiteral("C:\\")), 1536.0);
}

TEST_F(ModuleIOTest, GetDiskFreeBytesOfADriveThatCannotBeReadIsZero)
{
    // Zero stands for a drive that is not there or has no disk in it. A disk that is present but
    // cannot be measured gives -1 instead, so callers must not treat the two alike.
    mapDrives(QStringLiteral("A=%1/nodisk:removable;C=%2:fixed").arg(base(), hostC()));
    EXPECT_EQ(ModuleIO::GetDiskFreeBytes(QStringLiteral("A:\\")), 0.0);
    EXPECT_EQ(ModuleIO::GetDiskFreeBytes(QStringLiteral("Q:\\")), 0.0);
}

TEST_F(ModuleIOTest, GetDiskFreeBytesOfADiskThatCannotBeMeasuredIsMinusOne)
{
    // C: itself stays readable, and just the measurement fails.
    platform::drives::setSpaceProbe([](const QString &) { return std::nullopt; });
    EXPECT_EQ(ModuleIO::GetDiskFreeBytes(QStringLiteral("C:\\")), -1.0);
}
