#include "Sandbox.h"

#include "Drives.h"
#include "Files.h"
#include "Process.h"
#include "RuntimeFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

using namespace platform;

class DrivesTest : public Sandbox
{
protected:
    // Maps the drives anew for one test; the fixture's own map comes back with the next test.
    void mapDrives(const QString &map)
    {
        qputenv("PICTAVO_DRIVES", map.toLocal8Bit());
        reinitialise();
    }

    // A host executable: a script, as the host's own programs are, without an extension.
    QString makeProgram(const QString &relativeToBase)
    {
        const QString path = makeFile(relativeToBase, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

TEST_F(DrivesTest, ParsesMapTextAndSkipsMalformedEntries)
{
    const QList<Drive> map = drives::parse(QStringLiteral(
        "e=/media/cd:cdrom;C=/home/me;bad;Z=relative;A=/tmp/f:removable; F = /mnt/a:b ;"
        "G=~/pictures:network;=/x;HH=/y"));
    ASSERT_EQ(map.size(), 5);
    EXPECT_EQ(map[0].letter, u'A');
    EXPECT_EQ(map[0].type, win::DRIVE_REMOVABLE);
    EXPECT_EQ(map[1].hostRoot, QStringLiteral("/home/me"));
    EXPECT_EQ(map[1].type, win::DRIVE_FIXED);
    EXPECT_EQ(map[2].letter, u'E');
    EXPECT_EQ(map[2].type, win::DRIVE_CDROM);
    // A colon that names no type belongs to the folder.
    EXPECT_EQ(map[3].hostRoot, QStringLiteral("/mnt/a:b"));
    EXPECT_EQ(map[3].type, win::DRIVE_FIXED);
    EXPECT_EQ(map[4].hostRoot, QDir::homePath() + QStringLiteral("/pictures"));
    EXPECT_EQ(map[4].type, win::DRIVE_REMOTE);
}

TEST_F(DrivesTest, AnEntryMayNameAVolumeLabelAfterItsType)
{
    const struct
    {
        const char *entry;
        const char *folder;
        win::UINT type;
        const char *label;
    } rows[] = {
        {"C=/home/me:fixed:Home", "/home/me", win::DRIVE_FIXED, "Home"},
        {"C=/home/me:fixed: My Photos ", "/home/me", win::DRIVE_FIXED, "My Photos"},
        // A label may be a word that also names a type.
        {"C=/home/me:fixed:Disk", "/home/me", win::DRIVE_FIXED, "Disk"},
        {"E=/media/cd:cd:removable", "/media/cd", win::DRIVE_CDROM, "removable"},
        // Maps written before labels read as they always did.
        {"A=/tmp/f:removable", "/tmp/f", win::DRIVE_REMOVABLE, ""},
        {"C=/home/me", "/home/me", win::DRIVE_FIXED, ""},
        {"F=/mnt/a:b:removable", "/mnt/a:b", win::DRIVE_REMOVABLE, ""},
        {"F=/mnt/a:b", "/mnt/a:b", win::DRIVE_FIXED, ""},
        {"C=/home/me:fixed:", "/home/me", win::DRIVE_FIXED, ""},
        // What no Windows label holds is left out; the rest is cut at 32 characters.
        {"C=/home/me:fixed:back\\slash\tand tab", "/home/me", win::DRIVE_FIXED, "backslashand tab"},
        {"C=/home/me:fixed:abcdefghijklmnopqrstuvwxyz0123456789", "/home/me", win::DRIVE_FIXED,
         "abcdefghijklmnopqrstuvwxyz012345"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.entry);
        const QList<Drive> map = drives::parse(QString::fromUtf8(row.entry));
        ASSERT_EQ(map.size(), 1);
        EXPECT_EQ(map[0].hostRoot, QString::fromUtf8(row.folder));
        EXPECT_EQ(map[0].type, row.type);
        EXPECT_EQ(map[0].label, QString::fromUtf8(row.label));
        // The map's text reads back as the same drive.
        const QList<Drive> again = drives::parse(drives::mapText(map));
        ASSERT_EQ(again.size(), 1);
        EXPECT_EQ(again[0].hostRoot, map[0].hostRoot);
        EXPECT_EQ(again[0].type, map[0].type);
        EXPECT_EQ(again[0].label, map[0].label);
    }
}

TEST_F(DrivesTest, ReadsDrivesIniWhenTheEnvironmentHasNoMap)
{
    makeFile(QStringLiteral("c/drives.ini"),
             "; the test machine\r\n[Other]\r\nC=/nowhere\r\n[Drives]\r\n"
             "c=" +
                 hostC().toUtf8() + ":fixed\r\nE=" + base().toUtf8() +
                 "/cd,1:cdrom\r\nbad line\r\n");
    qunsetenv("PICTAVO_DRIVES");
    reinitialise();
    ASSERT_EQ(drives::all().size(), 2);
    EXPECT_EQ(drives::find(u'C')->hostRoot, hostC());
    EXPECT_EQ(drives::find(u'e')->hostRoot, base() + QStringLiteral("/cd,1"));
    EXPECT_EQ(win::GetDriveType(QStringLiteral("E:\\")), win::DRIVE_CDROM);
}

TEST_F(DrivesTest, FallsBackToHomeAndHostRoot)
{
    qunsetenv("PICTAVO_DRIVES");
    reinitialise();
    ASSERT_EQ(drives::all().size(), 2);
    EXPECT_EQ(drives::find(u'C')->hostRoot, QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(drives::find(u'D')->hostRoot, QStringLiteral("/"));
    EXPECT_EQ(drives::currentDrive(), u'C');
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

TEST_F(DrivesTest, LookupSeesEntriesAddedAfterTheFolderWasRead)
{
    makeFile(QStringLiteral("c/Pics/first.jpg"));
    // A folder last changed long ago, whose listing is kept.
    const QByteArray folder = QFile::encodeName(hostC() + QStringLiteral("/Pics"));
    const struct timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.constData(), old, 0), 0);
    EXPECT_EQ(toHost(QStringLiteral("C:\\PICS\\FIRST.JPG")),
              hostC() + QStringLiteral("/Pics/first.jpg"));

    makeFile(QStringLiteral("c/Pics/Second.JPG"));
    EXPECT_EQ(toHost(QStringLiteral("C:\\pics\\second.jpg")),
              hostC() + QStringLiteral("/Pics/Second.JPG"));
    QFile::remove(hostC() + QStringLiteral("/Pics/first.jpg"));
    EXPECT_FALSE(resolvePath(QStringLiteral("C:\\pics\\FIRST.jpg")).exists);
}

TEST_F(DrivesTest, NamesThatDifferOnlyInCaseResolveTheSameWayEveryTime)
{
    makeFile(QStringLiteral("c/Dup/photo.jpg"), "lower");
    makeFile(QStringLiteral("c/Dup/PHOTO.JPG"), "upper");
    // The exact spelling wins; any other spelling takes one of them, always the same.
    EXPECT_EQ(toHost(QStringLiteral("C:\\Dup\\photo.jpg")),
              hostC() + QStringLiteral("/Dup/photo.jpg"));
    EXPECT_EQ(toHost(QStringLiteral("C:\\Dup\\PHOTO.JPG")),
              hostC() + QStringLiteral("/Dup/PHOTO.JPG"));
    const QString other = toHost(QStringLiteral("C:\\dup\\Photo.Jpg"));
    EXPECT_EQ(other, hostC() + QStringLiteral("/Dup/PHOTO.JPG"));
    EXPECT_EQ(toHost(QStringLiteral("C:\\DUP\\photo.JPG")), other);
}

TEST_F(DrivesTest, MakesPathsFull)
{
    drives::setCurrentFolder(u'C', QStringLiteral("\\Pictures"));
    const struct
    {
        QString in;
        QString out;
    } rows[] = {
        {QStringLiteral("a.jpg"), QStringLiteral("C:\\Pictures\\a.jpg")},
        {QStringLiteral("..\\x\\.\\b.jpg"), QStringLiteral("C:\\x\\b.jpg")},
        {QStringLiteral("C:/a/b/"), QStringLiteral("C:\\a\\b\\")},
        {QStringLiteral("A:x"), QStringLiteral("A:\\x")},
        {QStringLiteral("C:"), QStringLiteral("C:\\Pictures\\")},
        {QStringLiteral("\\..\\..\\top"), QStringLiteral("C:\\top")},
        {QStringLiteral("c:\\a.jpg") + QChar(0) + QStringLiteral("garbage"),
         QStringLiteral("C:\\a.jpg")},
        {QStringLiteral("\\\\server\\share\\a.jpg"), QString()},
        {QStringLiteral("Q:\\a.jpg"), QString()},
        {QString(), QString()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(fullWindowsPath(row.in), row.out) << row.in.toStdString();
}

TEST_F(DrivesTest, ListsTheDriveRootsAsWindowsFillsTheBuffer)
{
    mapDrives(QStringLiteral("A=%1:removable;C=%2;E=%3/cd:cdrom").arg(hostA(), hostC(), base()));
    QString buffer;
    EXPECT_EQ(win::GetLogicalDriveStrings(buffer), 12u);
    EXPECT_EQ(buffer, QStringLiteral("A:\\%1C:\\%1E:\\%1%1").arg(QChar(0)));
    EXPECT_EQ(win::GetLogicalDrives(), 0b10101u);

    // The program's CD-ROM search: four characters a step, the first root of type 5.
    QString found;
    for (qsizetype i = 0; i + 3 <= buffer.size() && buffer.at(i) != QChar(0); i += 4) {
        if (win::GetDriveType(buffer.mid(i, 3)) == win::DRIVE_CDROM) {
            found = buffer.mid(i, 2);
            break;
        }
    }
    EXPECT_EQ(found, QStringLiteral("E:"));
}

TEST_F(DrivesTest, GivesTheTypeOfEachRoot)
{
    drives::setCurrentDrive(u'A');
    const struct
    {
        QString root;
        win::UINT type;
    } rows[] = {
        {QStringLiteral("C:\\"), win::DRIVE_FIXED},
        {QStringLiteral("c:"), win::DRIVE_FIXED},
        {QStringLiteral("C:/"), win::DRIVE_FIXED},
        {QStringLiteral("A:\\"), win::DRIVE_REMOVABLE},
        {QString(), win::DRIVE_REMOVABLE},
        {QStringLiteral("Q:\\"), win::DRIVE_NO_ROOT_DIR},
        {QStringLiteral("C:\\Pictavo\\"), win::DRIVE_NO_ROOT_DIR},
        {QStringLiteral("1:\\"), win::DRIVE_NO_ROOT_DIR},
    };
    for (const auto &row : rows)
        EXPECT_EQ(win::GetDriveType(row.root), row.type) << row.root.toStdString();
}

TEST_F(DrivesTest, RemovableDriveWithoutItsFolderHasNoDisk)
{
    makeFile(QStringLiteral("a/photo.jpg"));
    EXPECT_TRUE(drives::isReady(u'A'));
    ASSERT_TRUE(QDir(hostA()).removeRecursively());

    EXPECT_FALSE(drives::isReady(u'A'));
    EXPECT_EQ(win::GetDriveType(QStringLiteral("A:\\")), win::DRIVE_REMOVABLE);
    EXPECT_EQ(resolvePath(QStringLiteral("A:\\photo.jpg")).error, win::ERROR_NOT_READY);
    win::WIN32_FIND_DATA data;
    EXPECT_EQ(win::FindFirstFile(QStringLiteral("A:\\*"), data), win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_NOT_READY);
    QString label;
    QString fileSystem;
    win::DWORD serial = 0;
    win::DWORD longest = 0;
    win::DWORD flags = 0;
    EXPECT_FALSE(win::GetVolumeInformation(QStringLiteral("A:\\"), label, serial, longest, flags,
                                           fileSystem));
    EXPECT_EQ(win::GetLastError(), win::ERROR_NOT_READY);
}

TEST_F(DrivesTest, DescribesTheVolumeOfADrive)
{
    QString label;
    QString fileSystem;
    win::DWORD serialC = 0;
    win::DWORD serialA = 0;
    win::DWORD longest = 0;
    win::DWORD flags = 0;
    ASSERT_TRUE(win::GetVolumeInformation(QStringLiteral("C:\\"), label, serialC, longest, flags,
                                          fileSystem));
    EXPECT_FALSE(fileSystem.isEmpty());
    EXPECT_GE(longest, 255u);
    EXPECT_TRUE(flags & win::FILE_CASE_PRESERVED_NAMES);
    // Both sandbox drives are folders of one volume, as SUBST drives are.
    ASSERT_TRUE(win::GetVolumeInformation(QStringLiteral("A:"), label, serialA, longest, flags,
                                          fileSystem));
    EXPECT_EQ(serialA, serialC);
    EXPECT_FALSE(win::GetVolumeInformation(QStringLiteral("Q:\\"), label, serialA, longest, flags,
                                           fileSystem));
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
}

TEST_F(DrivesTest, AFixedDiskIsLabelledAndARemovableDriveOnlyByTheMap)
{
    for (const char *folder : {"/My Pictures", "/ram", "/stick"})
        QDir().mkpath(base() + QString::fromUtf8(folder));
    mapDrives(QStringLiteral("A=%1:removable;C=%2:fixed;D=/:fixed;E=%3/My Pictures;"
                             "F=%3/ram:ramdisk;G=%3/stick:removable:Holiday;H=%2:fixed:Work")
                  .arg(hostA(), hostC(), base()));
    const struct
    {
        const char *root;
        const char *label;
    } rows[] = {
        {"A:\\", ""},    {"C:\\", "c"},       {"D:\\", "File System"}, {"E:\\", "My Pictures"},
        {"F:\\", "ram"}, {"G:\\", "Holiday"}, {"H:\\", "Work"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.root);
        QString label = QStringLiteral("unchanged");
        QString fileSystem;
        win::DWORD serial = 0;
        win::DWORD longest = 0;
        win::DWORD flags = 0;
        ASSERT_TRUE(win::GetVolumeInformation(QString::fromLatin1(row.root), label, serial, longest,
                                              flags, fileSystem));
        EXPECT_EQ(label, QString::fromUtf8(row.label));
        // The runtime's volume search finds the same label.
        EXPECT_EQ(rt::Dir(QString::fromLatin1(row.root).left(2), rt::vbVolume), label);
    }
}

TEST_F(DrivesTest, FreeSpaceStaysBelowTwoGibibytesForOldPrograms)
{
    const struct
    {
        quint64 available;
        quint32 blockSize;
        win::DWORD sectorsPerCluster;
        quint64 expectedBytes;
    } rows[] = {
        // 10 TiB free: capped, yet still "at least 2 GB" to a program that multiplies.
        {quint64(10) << 40, 4096, 8, 0x7FFFFFFFull / 4096 * 4096},
        {1'000'000, 4096, 8, 999'424},
        {0, 4096, 8, 0},
        {quint64(5) << 30, 512, 1, 0x7FFFFFFFull / 512 * 512},
        {quint64(5) << 30, 1 << 20, 128, 0x7FFFFFFFull / 65536 * 65536},
    };
    for (const auto &row : rows) {
        drives::setSpaceProbe([&](const QString &) {
            return DiskSpace{row.available, row.available * 2, row.available, row.blockSize};
        });
        win::DWORD sectors = 0;
        win::DWORD bytes = 0;
        win::DWORD freeClusters = 0;
        win::DWORD totalClusters = 0;
        ASSERT_TRUE(win::GetDiskFreeSpace(QStringLiteral("C:\\"), sectors, bytes, freeClusters,
                                          totalClusters));
        EXPECT_EQ(sectors, row.sectorsPerCluster);
        EXPECT_EQ(bytes, 512u);
        const quint64 product = quint64(sectors) * bytes * freeClusters;
        EXPECT_EQ(product, row.expectedBytes) << row.available;
        EXPECT_LE(quint64(sectors) * bytes * totalClusters, 0x7FFFFFFFull);

        quint64 available = 0;
        quint64 total = 0;
        quint64 free = 0;
        ASSERT_TRUE(
            win::GetDiskFreeSpaceEx(QStringLiteral("C:\\Pictavo\\"), available, total, free));
        EXPECT_EQ(available, row.available);
        EXPECT_EQ(total, row.available * 2);
    }
}

TEST_F(DrivesTest, FreeSpaceFailsWithoutADiskOrFolder)
{
    makeFile(QStringLiteral("c/file.txt"));
    win::DWORD a = 0, b = 0, c = 0, d = 0;
    quint64 e = 0, f = 0, g = 0;
    EXPECT_FALSE(win::GetDiskFreeSpace(QStringLiteral("Q:\\"), a, b, c, d));
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(win::GetDiskFreeSpaceEx(QStringLiteral("C:\\missing\\"), e, f, g));
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(win::GetDiskFreeSpaceEx(QStringLiteral("C:\\file.txt"), e, f, g));
    EXPECT_EQ(win::GetLastError(), win::ERROR_DIRECTORY);
    QDir(hostA()).removeRecursively();
    EXPECT_FALSE(win::GetDiskFreeSpace(QStringLiteral("A:\\"), a, b, c, d));
    EXPECT_EQ(win::GetLastError(), win::ERROR_NOT_READY);
    EXPECT_EQ(a + b + c + d, 0u);
}

TEST_F(DrivesTest, ShortAndLongNamesAreThePathAsOnDisk)
{
    makeFile(QStringLiteral("c/My Pictures/Summer Holiday.jpeg"));
    QString result;
    const win::DWORD length =
        win::GetShortPathName(QStringLiteral("c:\\my pictures\\summer holiday.JPEG"), result);
    EXPECT_EQ(length, win::DWORD(result.size()));
    EXPECT_EQ(result, QStringLiteral("C:\\My Pictures\\Summer Holiday.jpeg"));
    EXPECT_GT(win::GetLongPathName(QStringLiteral("C:\\MY PICTURES\\"), result), 0u);
    EXPECT_EQ(result, QStringLiteral("C:\\My Pictures\\"));

    EXPECT_EQ(win::GetShortPathName(QStringLiteral("C:\\My Pictures\\none.jpg"), result), 0u);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::GetShortPathName(QStringLiteral("C:\\Nowhere\\none.jpg"), result), 0u);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
}

TEST_F(DrivesTest, ProgramNamesReachTheHostExecutables)
{
    const QString fixkit = makeProgram(QStringLiteral("c/Pictavo/Fixkit"));
    makeFile(QStringLiteral("c/Pictavo/Notes"), "#!/bin/sh\n");
    makeFile(QStringLiteral("c/Pictavo/setup.EXE"), "MZ");
    const QString picture = makeFile(QStringLiteral("c/Pictavo/photo.jpg"), "\xff\xd8\xff");
    QFile::setPermissions(picture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(toHost(QStringLiteral("C:\\PICTAVO\\FIXKIT.EXE")), fixkit);
    EXPECT_EQ(toHost(QStringLiteral("C:\\Pictavo\\Fixkit.scr")), fixkit);
    // A file that really has the name wins, and a plain file is no program.
    EXPECT_EQ(toHost(QStringLiteral("C:\\Pictavo\\setup.exe")),
              hostC() + QStringLiteral("/Pictavo/setup.EXE"));
    EXPECT_EQ(toHost(QStringLiteral("C:\\Pictavo\\Notes.EXE")),
              hostC() + QStringLiteral("/Pictavo/Notes.EXE"));
    QString shortPath;
    ASSERT_GT(win::GetShortPathName(QStringLiteral("c:\\pictavo\\fixkit.EXE"), shortPath), 0u);
    EXPECT_EQ(shortPath, QStringLiteral("C:\\Pictavo\\Fixkit.EXE"));

    const struct
    {
        QString path;
        bool program;
    } rows[] = {
        {QStringLiteral("C:\\Pictavo\\Fixkit.EXE"), true},
        {QStringLiteral("C:\\Pictavo\\Fixkit"), true},
        {QStringLiteral("C:\\Pictavo\\setup.exe"), true},
        {QStringLiteral("C:\\Pictavo\\Notes"), false},
        {QStringLiteral("C:\\Pictavo\\photo.jpg"), false},
        {QStringLiteral("C:\\Pictavo\\Missing.EXE"), false},
        {QStringLiteral("C:\\Pictavo\\"), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(isProgramFile(row.path), row.program) << row.path.toStdString();
}

TEST_F(DrivesTest, PseudoFileSystemsStayOutOfTheHostRootDrive)
{
    mapDrives(QStringLiteral("C=%1;D=/;P=/proc").arg(hostC()));
    win::WIN32_FIND_DATA data;
    const win::HANDLE search = win::FindFirstFile(QStringLiteral("D:\\*"), data);
    ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
    QStringList names;
    do {
        names << data.cFileName;
    } while (win::FindNextFile(search, data));
    win::FindClose(search);
    EXPECT_TRUE(names.contains(QStringLiteral("tmp")) || names.contains(QStringLiteral("usr")));
    for (const char *hidden : {"proc", "sys", "dev", "run"})
        EXPECT_FALSE(names.contains(QLatin1StringView(hidden))) << hidden;

    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("D:\\proc\\self")),
              win::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(win::FindFirstFile(QStringLiteral("D:\\dev\\*"), data), win::INVALID_HANDLE_VALUE);
    EXPECT_TRUE(isPseudoFileSystemPath(QStringLiteral("/sys/kernel")));
    // A drive rooted inside one reaches it.
    EXPECT_NE(win::GetFileAttributes(QStringLiteral("P:\\self")), win::INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(isPseudoFileSystemPath(QStringLiteral("/proc/self")));
}

TEST_F(DrivesTest, SetsAndReadsTheCurrentFolder)
{
    makeFile(QStringLiteral("c/Pictures/Holiday/a.jpg"));
    QString current;
    EXPECT_EQ(win::GetCurrentDirectory(current), 3u);
    EXPECT_EQ(current, QStringLiteral("C:\\"));

    ASSERT_TRUE(win::SetCurrentDirectory(QStringLiteral("c:\\pictures\\HOLIDAY\\")));
    const win::DWORD length = win::GetCurrentDirectory(current);
    EXPECT_EQ(length, win::DWORD(current.size()));
    EXPECT_EQ(current, QStringLiteral("C:\\Pictures\\Holiday"));
    EXPECT_EQ(toHost(QStringLiteral("a.jpg")), hostC() + QStringLiteral("/Pictures/Holiday/a.jpg"));

    EXPECT_FALSE(win::SetCurrentDirectory(QStringLiteral("C:\\Pictures\\Holiday\\a.jpg")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_DIRECTORY);
    EXPECT_FALSE(win::SetCurrentDirectory(QStringLiteral("C:\\Pictures\\Gone")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(win::SetCurrentDirectory(QStringLiteral("A:\\")));
    EXPECT_EQ(drives::currentDrive(), u'A');
    EXPECT_EQ(drives::currentFolder(u'C'), QStringLiteral("\\Pictures\\Holiday\\"));
}

TEST_F(DrivesTest, RuntimeChangesDriveAndFolderSeparately)
{
    QDir().mkpath(hostA() + QStringLiteral("/Photos"));
    EXPECT_FALSE(rt::ChDir(QStringLiteral("a:\\photos")).failed());
    // ChDir moves the drive's folder, not the current drive.
    EXPECT_EQ(drives::currentDrive(), u'C');
    EXPECT_EQ(rt::CurDir(QStringLiteral("A")), QStringLiteral("A:\\Photos"));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\"));
    EXPECT_FALSE(rt::ChDrive(QStringLiteral("a:\\whatever")).failed());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("A:\\Photos"));
    EXPECT_FALSE(rt::ChDrive(QString()).failed());

    const struct
    {
        rt::Error error;
        int number;
    } rows[] = {
        {rt::ChDrive(QStringLiteral("Q")), rt::errDeviceUnavailable},
        {rt::ChDir(QStringLiteral("Q:\\x")), rt::errDeviceUnavailable},
        {rt::ChDir(QStringLiteral("C:\\Missing")), rt::errPathNotFound},
        {rt::ChDir(QStringLiteral("C:\\Pictavo\\..\\Missing\\")), rt::errPathNotFound},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.error.number, row.number);
    rt::Error error;
    EXPECT_TRUE(rt::CurDir(QStringLiteral("Q"), &error).isEmpty());
    EXPECT_EQ(error.number, rt::errDeviceUnavailable);

    QDir(hostA()).removeRecursively();
    EXPECT_EQ(rt::ChDir(QStringLiteral("A:\\Photos")).number, rt::errDiskNotReady);
    EXPECT_EQ(rt::ChDrive(QStringLiteral("C")).number, rt::errNone);
    EXPECT_EQ(rt::ChDrive(QStringLiteral("A")).number, rt::errDiskNotReady);
    EXPECT_EQ(drives::currentDrive(), u'C');
}

// A map that leaves out the program folder's drive: the folder becomes a drive of its own, so
// the settings file, TIPOFDAY.DAT and the files a package copies stay reachable.
TEST_F(DrivesTest, AProgramFolderOnNoDriveGetsADriveOfItsOwn)
{
    const QString outside = base() + QStringLiteral("/elsewhere/bin");
    QDir().mkpath(outside);
    makeFile(QStringLiteral("elsewhere/bin/TIPOFDAY.DAT"), "tips");
    platform::process::reset(outside + QStringLiteral("/Pictavo"));
    const std::optional<platform::drives::ReachedFolder> mapped =
        platform::drives::programFolderDrive();
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->letter, QChar(u'D'));
    EXPECT_EQ(mapped->hostFolder, outside);
    EXPECT_EQ(rt::App().Path, QStringLiteral("D:\\"));
    EXPECT_EQ(win::GetDriveType(QStringLiteral("D:\\")), win::DRIVE_FIXED);
    EXPECT_EQ(platform::toHost(QStringLiteral("D:\\TIPOFDAY.DAT")),
              outside + QStringLiteral("/TIPOFDAY.DAT"));

    // A folder that a drive holds needs nothing.
    platform::process::reset(programPath());
    EXPECT_FALSE(platform::drives::programFolderDrive());
    EXPECT_EQ(rt::App().Path, QStringLiteral("C:\\Pictavo"));

    // With every letter taken the folder stays out of reach, and the map says so.
    QStringList all;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        all << QStringLiteral("%1=%2").arg(QChar::fromLatin1(letter), hostC());
    qputenv("PICTAVO_DRIVES", all.join(u';').toLocal8Bit());
    platform::drives::reset();
    platform::process::reset(outside + QStringLiteral("/Pictavo"));
    ASSERT_TRUE(platform::drives::programFolderDrive());
    EXPECT_TRUE(platform::drives::programFolderDrive()->letter.isNull());
}
