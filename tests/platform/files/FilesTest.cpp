/*
 * Exercises the Windows-style calls of win, the runtime's file statements in rt and the listing
 * functions of files, against a sandbox in which drive letters are folders on the host. A test
 * builds a small tree with makeFile, calls through a path such as C:\Pics\a.jpg, and compares the
 * result, the error and the real files on the host. Tables hold one input and its expected outcome
 * per row, and in some of them a row depends on what the rows before it did. The last error has to
 * be read right after the call that failed, since a later call may replace it.
 */
#include "FileSizeLimit.h"
#include "Sandbox.h"

#include "Clock.h"

#include "Drives.h"
#include "FileTime.h"
#include "Files.h"
#include "RuntimeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

// listNames and dirNames run a search to its end, so a test compares the complete list in its
// order; a missing, an extra and a misplaced name all fail the same comparison.
class FilesTest : public Sandbox
{
protected:
    // Every name a search gives, in its order; empty when the search fails.
    static QStringList listNames(const QString &pattern)
    {
        QStringList names;
        win::WIN32_FIND_DATA data;
        const win::HANDLE search = win::FindFirstFile(pattern, data);
        if (search == win::INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFile has already filled data with the first match, so the name is taken before
        // the next one is asked for; asking first would lose it.
        do {
            names << data.cFileName;
        } while (win::FindNextFile(search, data));
        // A search that broke off for another reason would give a short list that looks complete.
        // The error is read before FindClose, which might change it.
        EXPECT_EQ(win::GetLastError(), win::ERROR_NO_MORE_FILES);
        EXPECT_TRUE(win::FindClose(search));
        return names;
    }

    // Every name that the runtime's Dir gives for a pattern and attributes.
    static QStringList dirNames(const QString &pattern, int attributes = rt::vbNormal)
    {
        QStringList names;
        // The call with a pattern starts the search and the calls without arguments go on with it,
        // until an empty name ends the loop. The runtime keeps the place between the calls, so no
        // other Dir with a pattern may come in between.
        for (QString name = rt::Dir(pattern, attributes); !name.isEmpty(); name = rt::Dir())
            names << name;
        return names;
    }

    static void setModified(const QString &hostPath, qint64 secondsSince1970)
    {
        // utimensat takes the access time first and the modification time second; both get the
        // same whole second.
        const struct timespec times[2] = {{secondsSince1970, 0}, {secondsSince1970, 0}};
        // A failed ASSERT leaves only this helper: the test that called it runs on, marked as
        // failed.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(hostPath).constData(), times, 0), 0);
    }

    static bool hostWritable(const QString &hostPath)
    {
        // This looks at the owner's write bit and not at whether the process could write, so the
        // answer is the same when the tests run as the superuser.
        return QFileInfo(hostPath).permissions() & QFile::WriteOwner;
    }
};

// Fixes the less obvious matching rules: *.* also takes names without a dot, a pattern that ends
// in a dot takes only names that have none, and letters match without regard to case.
TEST_F(FilesTest, MatchesWindowsWildcards)
{
    const struct
    {
        const char16_t *name;
        const char16_t *pattern;
        bool matches;
    } rows[] = {
        {u"a.jpg", u"*.jpg", true},
        {u"HOLIDAY.JPG", u"*.jpg", true},
        {u"a.jpeg", u"*.jpg", false},
        {u"a.jpg.bak", u"*.jpg", false},
        {u"a.b.jpg", u"*.jpg", true},
        {u".jpg", u"*.jpg", true},
        {u"jpg", u"*.jpg", false},
        {u"a.xjpg", u"*.jpg", false},
        {u"a.jpg", u"*.jp?", true},
        {u"a.jp", u"*.jp?", true},
        {u"readme", u"*.*", true},
        {u"readme", u"*", true},
        {u"readme", u"*.", true},
        {u"read.me", u"*.", false},
        {u"readme", u"readme.*", true},
        {u"readme.txt", u"README.*", true},
        {u"file1.txt", u"file??.txt", true},
        {u"file.txt", u"file??.txt", true},
        {u"file123.txt", u"file??.txt", false},
        {u"ab", u"a?", true},
        {u"a", u"a?", true},
        {u"abc", u"a?", false},
        {u"a.b", u"a?b", false},
        {u".", u"*", true},
        {u"..", u"*.*", true},
        {u".", u"*.jpg", false},
        {u"Pictavo.INI", u"pictavo.ini", true},
        {u"x", u"", false},
        {u"", u"*", true},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(matchesPattern(QString::fromUtf16(row.name), QString::fromUtf16(row.pattern)),
                  row.matches)
            << QString::fromUtf16(row.name).toStdString() << " / "
            << QString::fromUtf16(row.pattern).toStdString();
    }
}

// The order is blind to case and mixes folders with files: A.jpg comes before b.jpg, and Sub after
// c.txt. The two dot entries come before them all.
TEST_F(FilesTest, ListsInNameOrderWithDotEntriesOutsideARoot)
{
    makeFile(QStringLiteral("c/Pics/b.jpg"));
    makeFile(QStringLiteral("c/Pics/A.jpg"));
    makeFile(QStringLiteral("c/Pics/c.txt"));
    QDir().mkpath(hostC() + QStringLiteral("/Pics/Sub"));
    // The folder is Pics on the host and pics in the pattern, so the folder part has to be found
    // without regard to case as well.
    EXPECT_EQ(listNames(QStringLiteral("c:\\pics\\*")),
              (QStringList{".", "..", "A.jpg", "b.jpg", "c.txt", "Sub"}));
    EXPECT_EQ(listNames(QStringLiteral("C:\\Pics\\*.JPG")), (QStringList{"A.jpg", "b.jpg"}));
    makeFile(QStringLiteral("a/only.jpg"));
    // *.* would match the dot entries too, so their absence shows that a root has none.
    EXPECT_EQ(listNames(QStringLiteral("A:\\*.*")), QStringList{"only.jpg"});
    // A pattern alone searches the current folder, "C:" alone the drive's current folder.
    drives::setCurrentFolder(u'C', QStringLiteral("\\Pics"));
    // Both patterns end up in C:\Pics: the first by way of the current drive, which is C here, the
    // second by way of the folder remembered for C.
    EXPECT_EQ(listNames(QStringLiteral("*.txt")), QStringList{"c.txt"});
    EXPECT_EQ(listNames(QStringLiteral("C:b*")), QStringList{"b.jpg"});
}

TEST_F(FilesTest, FolderSearchGivesDotsInAnEmptyFolderAndNothingInAnEmptyRoot)
{
    QDir().mkpath(hostC() + QStringLiteral("/Empty"));
    makeFile(QStringLiteral("a/file.txt"));
    // The folder walk of the programs: only the entries carrying the directory attribute.
    const auto folders = [](const QString &pattern) {
        QStringList names;
        win::WIN32_FIND_DATA data;
        const win::HANDLE search = win::FindFirstFile(pattern, data);
        if (search == win::INVALID_HANDLE_VALUE)
            return names;
        do {
            // The dot entries carry the directory attribute as well and pass this test, so a walk
            // that goes down into folders has to leave them out itself.
            if (data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY)
                names << data.cFileName;
        } while (win::FindNextFile(search, data));
        win::FindClose(search);
        return names;
    };
    // A folder without entries still gives its two dots, so searching it is a success and not a
    // file not found.
    EXPECT_EQ(folders(QStringLiteral("C:\\Empty\\*")), (QStringList{".", ".."}));
    // The pattern does match file.txt on A:, so here it is the filter that leaves the list empty.
    EXPECT_TRUE(folders(QStringLiteral("A:\\*")).isEmpty());
}

TEST_F(FilesTest, FillsTheFindData)
{
    const QString big = makeFile(QStringLiteral("c/Data/big.bin"));
    // The size does not fit in 32 bits: 5 * 2^30 + 7 is 1 * 2^32 plus 2^30 + 7, so the high part
    // is 1 and the low part (1u << 30) + 7. The file is only stretched, not written, and takes
    // little room where the file system supports sparse files.
    ASSERT_TRUE(QFile::resize(big, (qint64(5) << 30) + 7));
    setModified(big, 972'909'296); // 2000-10-30 12:34:56 UTC
    makeFile(QStringLiteral("c/Data/.secret"), "x");

    win::WIN32_FIND_DATA data;
    const win::HANDLE search = win::FindFirstFile(QStringLiteral("C:\\Data\\big.bin"), data);
    ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.cFileName, QStringLiteral("big.bin"));
    // The alternate name is where Windows puts the short 8.3 name; it has to be empty here rather
    // than repeat the long one.
    EXPECT_TRUE(data.cAlternateFileName.isEmpty());
    // No flag was ever set on this file, and such a file reads as ARCHIVE, neither as 0 nor as
    // NORMAL.
    EXPECT_EQ(data.dwFileAttributes, win::FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(data.nFileSizeHigh, 1u);
    EXPECT_EQ(data.nFileSizeLow, (1u << 30) + 7);
    win::SYSTEMTIME written;
    // The find data holds UTC and the conversion adds no zone, so the fields are those of the
    // second given to setModified.
    ASSERT_TRUE(win::FileTimeToSystemTime(data.ftLastWriteTime, written));
    EXPECT_EQ(written.wYear, 2000);
    EXPECT_EQ(written.wMonth, 10);
    EXPECT_EQ(written.wDay, 30);
    EXPECT_EQ(written.wHour, 12);
    EXPECT_EQ(written.wSecond, 56);
    // An exact name has one match at most, so the search is already at its end.
    EXPECT_FALSE(win::FindNextFile(search, data));
    EXPECT_EQ(win::GetLastError(), win::ERROR_NO_MORE_FILES);
    // The refused CloseHandle must leave the search open, as the FindClose after it still has to
    // succeed.
    EXPECT_FALSE(win::CloseHandle(search)); // a search ends with FindClose
    EXPECT_TRUE(win::FindClose(search));
    // The first FindClose used up the handle, so closing it again is refused.
    EXPECT_FALSE(win::FindClose(search));
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);

    // A dot-name is hidden whether a pattern finds it or its own name.
    for (const char *pattern : {"C:\\Data\\.s*", "C:\\Data\\.SECRET"}) {
        const win::HANDLE hidden = win::FindFirstFile(QString::fromLatin1(pattern), data);
        ASSERT_NE(hidden, win::INVALID_HANDLE_VALUE) << pattern;
        EXPECT_EQ(data.cFileName, QStringLiteral(".secret"));
        // Nothing set a flag here: HIDDEN comes from the leading dot alone, and ARCHIVE stays
        // beside it.
        EXPECT_EQ(data.dwFileAttributes, win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE)
            << pattern;
        win::FindClose(hidden);
    }
    const win::HANDLE dot = win::FindFirstFile(QStringLiteral("C:\\Data\\*"), data);
    EXPECT_EQ(data.cFileName, QStringLiteral("."));
    // The dot entry stands for the folder itself, so it has no ARCHIVE, and its own leading dot
    // does not make it hidden.
    EXPECT_EQ(data.dwFileAttributes, win::FILE_ATTRIBUTE_DIRECTORY);
    win::FindClose(dot);
}

// Callers tell an empty result from a wrong path by the error. No match in an existing folder is
// file not found, a folder part that is missing or is really a file is path not found, and a
// wildcard in the folder part is an invalid name.
TEST_F(FilesTest, SearchFailuresSayWhy)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"));
    const struct
    {
        // A pattern that ends in a backslash names no entry, so it is file not found even though
        // the folder or the root exists.
        QString pattern;
        win::DWORD error;
    } rows[] = {
        {QStringLiteral("C:\\Pics\\*.gif"), win::ERROR_FILE_NOT_FOUND},
        {QStringLiteral("C:\\Pics\\"), win::ERROR_FILE_NOT_FOUND},
        {QStringLiteral("C:\\"), win::ERROR_FILE_NOT_FOUND},
        {QStringLiteral("C:\\Gone\\*"), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\Pics\\a.jpg\\*"), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\P*\\*"), win::ERROR_INVALID_NAME},
        {QStringLiteral("Q:\\*"), win::ERROR_PATH_NOT_FOUND},
        {QString(), win::ERROR_PATH_NOT_FOUND},
    };
    for (const auto &row : rows) {
        win::WIN32_FIND_DATA data;
        EXPECT_EQ(win::FindFirstFile(row.pattern, data), win::INVALID_HANDLE_VALUE);
        EXPECT_EQ(win::GetLastError(), row.error) << row.pattern.toStdString();
    }
}

TEST_F(FilesTest, ExactNamesAreSpelledAsOnDisk)
{
    makeFile(QStringLiteral("c/Pics/Holiday.JPG"));
    const QString program = makeFile(QStringLiteral("c/Pictavo/Fixkit"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(listNames(QStringLiteral("c:\\PICS\\holiday.jpg")), QStringList{"Holiday.JPG"});
    // The file on disk has no extension, yet the name with .EXE finds it. The stem comes back as
    // it is on disk and the extension as the caller wrote it: FIXKIT.EXE gives Fixkit.EXE, and
    // Fixkit.exe in the next check gives Fixkit.exe.
    EXPECT_EQ(listNames(QStringLiteral("C:\\Pictavo\\FIXKIT.EXE")), QStringList{"Fixkit.EXE"});
    EXPECT_EQ(rt::Dir(QStringLiteral("C:\\Pictavo\\Fixkit.exe")), QStringLiteral("Fixkit.exe"));
}

TEST_F(FilesTest, NamesThatWouldChangeAPathAreNeverListed)
{
    makeFile(QStringLiteral("c/Risky/ok.jpg"));
    // The host allows these names, but in a Windows path their characters mean something else: a
    // wildcard, a separator or a drive. A caller that puts such a name behind its folder would
    // reach other files.
    makeFile(QStringLiteral("c/Risky/a*b.jpg"));
    // The backslashes belong to one file name here. Read as a path, C:\Risky\x\..\..\y.jpg would
    // climb out of the folder and mean C:\y.jpg.
    makeFile(QStringLiteral("c/Risky/x\\..\\..\\y.jpg"));
    makeFile(QStringLiteral("c/Risky/q?.jpg"));
    makeFile(QStringLiteral("c/Risky/d:e.jpg"));
    EXPECT_EQ(listNames(QStringLiteral("C:\\Risky\\*.jpg")), QStringList{"ok.jpg"});
    // Handed back to Kill, "a*b.jpg" would have been a pattern for every picture.
    EXPECT_FALSE(rt::Kill(QStringLiteral("C:\\Risky\\*.jpg")).failed());
    // Five files were made and Kill may take only ok.jpg, so the four with odd names remain.
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/Risky")).entryList(QDir::Files).size(), 4);
}

TEST_F(FilesTest, EntriesRemovedDuringASearchArePassedOver)
{
    for (const char *name : {"1.jpg", "2.jpg", "3.jpg"})
        makeFile(QStringLiteral("c/Pics/") + QLatin1StringView(name));
    win::WIN32_FIND_DATA data;
    const win::HANDLE search = win::FindFirstFile(QStringLiteral("C:\\Pics\\*.jpg"), data);
    ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.cFileName, QStringLiteral("1.jpg"));
    // The file goes away through the host, without the search being told. The next step still
    // counts as a success, so a loop over the search does not stop before 3.jpg.
    QFile::remove(hostC() + QStringLiteral("/Pics/2.jpg"));
    ASSERT_TRUE(win::FindNextFile(search, data));
    EXPECT_EQ(data.cFileName, QStringLiteral("3.jpg"));
    win::FindClose(search);
}

// "name:RHSA" for each listed file, with the letters of the attributes it was given.
static std::string describe(const QList<files::ListedFile> &listed)
{
    QStringList parts;
    for (const files::ListedFile &file : listed) {
        QString letters;
        const struct
        {
            win::DWORD bit;
            char letter;
        } bits[] = {{win::FILE_ATTRIBUTE_READONLY, 'R'},
                    {win::FILE_ATTRIBUTE_HIDDEN, 'H'},
                    {win::FILE_ATTRIBUTE_SYSTEM, 'S'},
                    {win::FILE_ATTRIBUTE_ARCHIVE, 'A'}};
        // The bits are tried in the order of the table, so the letters always come as R, H, S, A.
        // A file with none of them keeps its bare colon, as in c.gif: below.
        for (const auto &b : bits) {
            if (file.attributes & b.bit)
                letters += QLatin1Char(b.letter);
        }
        parts << file.name + u':' + letters;
    }
    return parts.join(u' ').toStdString();
}

TEST_F(FilesTest, FileListingMatchesNamesAndGivesOnlyTheAttributesAskedFor)
{
    const QString folder = QStringLiteral("C:\\List\\");
    // a*b.jpg fits the mask *.jpg and is in none of the expected lists, because its name holds a
    // wildcard.
    for (const char *name : {"b.JPG", "A.jpg", "c.gif", "d.txt", ".dot.jpg", "flagged.jpg",
                             "system.gif", "ro.jpg", "ro-hidden.jpg", "a*b.jpg"})
        makeFile(QStringLiteral("c/List/") + QLatin1StringView(name));
    // A folder whose name fits the mask must not turn up among the files.
    QDir().mkpath(hostC() + QStringLiteral("/List/folder.jpg"));
    const QString host = hostC() + QStringLiteral("/List/");
    // Links are what they lead to: a file, a folder, or nothing at all.
    ASSERT_TRUE(QFile::link(host + QStringLiteral("A.jpg"), host + QStringLiteral("link.jpg")));
    ASSERT_TRUE(
        QFile::link(host + QStringLiteral("folder.jpg"), host + QStringLiteral("dirlink.jpg")));
    // Of the three links only link.jpg is expected in the lists: dirlink.jpg counts as a folder,
    // and dead.jpg leads nowhere.
    ASSERT_TRUE(QFile::link(host + QStringLiteral("gone"), host + QStringLiteral("dead.jpg")));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("flagged.jpg"),
                                       win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("system.gif"), win::FILE_ATTRIBUTE_SYSTEM));
    // The call replaces the whole set of flags, so READONLY alone takes ARCHIVE away, and ro.jpg
    // is listed with R and no A.
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("ro.jpg"), win::FILE_ATTRIBUTE_READONLY));
    // Flags set on a file that is read-only already: where the file takes no extended
    // attribute they are kept in memory, which a listing must read too.
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("ro-hidden.jpg"),
                                       win::FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("ro-hidden.jpg"),
                                       win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN));

    constexpr win::DWORD all = win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN |
                               win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE;
    const struct
    {
        // A file is listed when one of the masks fits: ?.jpg brings A.jpg and b.JPG, and d.*
        // brings d.txt.
        QStringList masks;
        // This limits the flags that are filled in, not the files that are listed. With 0 every
        // match comes with no flag, and with HIDDEN alone flagged.jpg shows H although it carries
        // ARCHIVE too.
        win::DWORD wanted;
        const char *listed;
    } rows[] = {
        {{"*.jpg"},
         all,
         ".dot.jpg:HA A.jpg:A b.JPG:A flagged.jpg:HA link.jpg:A ro-hidden.jpg:RH ro.jpg:R"},
        {{"*.JPG", "*.gif"},
         0,
         ".dot.jpg: A.jpg: b.JPG: c.gif: flagged.jpg: link.jpg: ro-hidden.jpg: ro.jpg: "
         "system.gif:"},
        {{"*.gif"}, win::FILE_ATTRIBUTE_SYSTEM, "c.gif: system.gif:S"},
        {{"*.jpg"},
         win::FILE_ATTRIBUTE_HIDDEN,
         ".dot.jpg:H A.jpg: b.JPG: flagged.jpg:H link.jpg: ro-hidden.jpg:H ro.jpg:"},
        {{"?.jpg", "d.*"}, win::FILE_ATTRIBUTE_READONLY, "A.jpg: b.JPG: d.txt:"},
        {{"*.pxs"}, all, ""},
    };
    for (const auto &row : rows) {
        // Starts as an error that no row expects, so a call that leaves it unset on success is
        // caught.
        win::DWORD error = win::ERROR_GEN_FAILURE;
        EXPECT_EQ(describe(files::listFiles(folder, row.masks, row.wanted, error)), row.listed)
            << row.masks.join(u';').toStdString();
        EXPECT_EQ(error, win::ERROR_SUCCESS);
        // A piece at a time, the same.
        files::FileListing listing(folder, row.masks, row.wanted);
        // The pieces are joined in the order they come, so a file lost, doubled or moved where one
        // piece ends and the next begins changes the text compared below.
        QList<files::ListedFile> stepped;
        // The loop asks atEnd and does not take an empty piece for the end; the mask *.pxs gives
        // no file at all, and the loop still has to finish.
        while (!listing.atEnd())
            stepped += listing.step(3);
        EXPECT_EQ(describe(stepped), row.listed) << row.masks.join(u';').toStdString();
    }
}

// Names handed out by a listing are strings like any other: they outlive the listing and the
// folder read after it, end where they should, and a change to one leaves the rest alone.
TEST_F(FilesTest, ListedNamesOutliveTheirListing)
{
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg"})
        makeFile(QStringLiteral("c/Names/") + QLatin1StringView(name));
    makeFile(QStringLiteral("c/Other/x.jpg"));
    win::DWORD error = win::ERROR_GEN_FAILURE;
    QStringList names;
    // The list is a temporary that goes away with the loop, so afterwards names holds all that is
    // left of this listing.
    for (const files::ListedFile &file :
         files::listFiles(QStringLiteral("C:\\Names"), {QStringLiteral("*.*")}, 0, error))
        names.append(file.name);
    ASSERT_EQ(names, QStringList({"one.jpg", "three.jpg", "two.jpg"}));
    // Another folder is read and the module is reset before the names are used again. A name that
    // still leaned on storage of the first listing would change or dangle here.
    files::listFiles(QStringLiteral("C:\\Other"), {QStringLiteral("*.*")}, 0, error);
    files::reset();
    // The three edits lengthen, overwrite and shorten a string. A buffer shared between names
    // would let one edit show in a neighbour.
    names[0] += QStringLiteral("-changed");
    names[1].replace(0, 1, u'T');
    names[2].chop(4);
    EXPECT_EQ(names, QStringList({"one.jpg-changed", "Three.jpg", "two"}));
    for (const QString &name : std::as_const(names))
        EXPECT_EQ(QStringView(name.utf16()).size(), name.size()) << name.toStdString();
}

// A still folder's names are read once for the listings that follow; every change to its
// entries shows in the next listing of any kind, also when its time is put back as it was.
TEST_F(FilesTest, ListingsOfAStillFolderSeeEveryChangeToIt)
{
    const QString folder = QStringLiteral("C:\\Still\\");
    const QString host = hostC() + QStringLiteral("/Still");
    for (const char *name : {"b.jpg", "A.jpg", "notes.txt"})
        makeFile(QStringLiteral("c/Still/") + QLatin1StringView(name));
    QDir().mkpath(host + QStringLiteral("/Sub"));
    // An hour is far more than the granule of a folder's times, so a folder this old can be told
    // apart from one that has just changed.
    const qint64 anHourAgo = qint64(::time(nullptr)) - 3600;
    // Making the entries moved the folder's time to now, so it is set back after the last of them;
    // an entry added later would make the folder fresh again.
    setModified(host, anHourAgo);
    // This and the next lambda ask for a new listing on each call with the same arguments, so a
    // result made from outdated names would show at once.
    const auto files = [&] {
        win::DWORD error = win::ERROR_GEN_FAILURE;
        return describe(files::listFiles(folder, {QStringLiteral("*.jpg")}, 0, error));
    };
    const auto folders = [&] {
        win::DWORD error = win::ERROR_GEN_FAILURE;
        return files::listFolders(folder, {QStringLiteral("*")}, error).join(u' ');
    };
    {
        const files::FileListing listing(folder, {QStringLiteral("*")}, 0);
        EXPECT_TRUE(listing.unchanged()) << "a folder still for an hour is kept";
    }
    EXPECT_EQ(files(), "A.jpg: b.jpg:");
    EXPECT_EQ(folders(), QStringLiteral("Sub"));
    EXPECT_EQ(listNames(folder + QStringLiteral("*.jpg")), QStringList({"A.jpg", "b.jpg"}));

    // The rows build on each other, so their order matters: c.jpg from the first row stays to the
    // end, and when A.jpg is removed, b.jpg has already become z.jpg.
    const struct
    {
        const char *change;
        std::function<void()> make;
        const char *files;
        const char *folders;
        const char *found;
    } changes[] = {
        {"a file added", [&] { makeFile(QStringLiteral("c/Still/c.jpg")); },
         "A.jpg: b.jpg: c.jpg:", "Sub", "A.jpg b.jpg c.jpg notes.txt Sub"},
        {"a folder added", [&] { QDir().mkpath(host + QStringLiteral("/New")); },
         "A.jpg: b.jpg: c.jpg:", "New Sub", "A.jpg b.jpg c.jpg New notes.txt Sub"},
        {"a file renamed",
         [&] { QFile::rename(host + QStringLiteral("/b.jpg"), host + QStringLiteral("/z.jpg")); },
         "A.jpg: c.jpg: z.jpg:", "New Sub", "A.jpg c.jpg New notes.txt Sub z.jpg"},
        {"a file removed", [&] { QFile::remove(host + QStringLiteral("/A.jpg")); },
         "c.jpg: z.jpg:", "New Sub", "c.jpg New notes.txt Sub z.jpg"},
    };
    for (const auto &c : changes) {
        c.make();
        // After every change the modification time goes back to the same hour-old value, so
        // comparing that time alone would miss the change. The change time, which the host moves
        // itself, still differs.
        setModified(host, anHourAgo);
        EXPECT_EQ(files(), c.files) << c.change;
        EXPECT_EQ(folders(), QString::fromUtf8(c.folders)) << c.change;
        // vbDirectory adds the folders to the plain files, the dot entries among them; these are
        // taken out below so that only real entries are compared.
        QStringList found = dirNames(folder + QStringLiteral("*.*"), rt::vbDirectory);
        found.removeAll(QStringLiteral("."));
        found.removeAll(QStringLiteral(".."));
        EXPECT_EQ(found.join(u' '), QString::fromUtf8(c.found)) << c.change;
    }

    // A folder changed a moment ago is read each time: a change within its times' granule
    // could not show.
    makeFile(QStringLiteral("c/Still/d.jpg"));
    const files::FileListing fresh(folder, {QStringLiteral("*")}, 0);
    // No setModified followed the last makeFile, so the folder carries the present time, and its
    // names must not be relied on.
    EXPECT_FALSE(fresh.unchanged());
}

TEST_F(FilesTest, FileListingSaysWhyAFolderCannotBeListed)
{
    makeFile(QStringLiteral("c/List/a.jpg"));
    const struct
    {
        QString folder;
        win::DWORD error;
    } rows[] = {
        {QStringLiteral("C:\\Gone"), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\List\\a.jpg"), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("Q:\\"), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\List"), win::ERROR_SUCCESS},
    };
    for (const auto &row : rows) {
        win::DWORD error = win::ERROR_GEN_FAILURE;
        // The folder is given with and without its closing backslash in the rows; both forms have
        // to work.
        const auto listed = files::listFiles(row.folder, {QStringLiteral("*")}, 0, error);
        EXPECT_EQ(error, row.error) << row.folder.toStdString();
        // A failure comes with an empty list, so a caller that overlooks the error gets no stray
        // names. Only C:\List is readable, and it holds the single a.jpg.
        EXPECT_EQ(listed.size(), row.error == win::ERROR_SUCCESS ? 1 : 0);
    }
}

TEST_F(FilesTest, FolderListingKeepsFoldersAndLinksToThemOnly)
{
    const QString host = hostC() + QStringLiteral("/Tree/");
    for (const char *name : {"a.jpg", "Zoo.jpg"})
        makeFile(QStringLiteral("c/Tree/") + QLatin1StringView(name));
    // zoo is a folder and Zoo.jpg a file beside it, which keeps apart the filter by kind and the
    // filter by mask.
    for (const char *name : {"beach", "Alps", ".hidden", "zoo"})
        QDir().mkpath(host + QLatin1StringView(name));
    // The link to a folder is listed under its own name, mountains. The other two are left out,
    // since photo leads to a file and dead to nothing.
    ASSERT_TRUE(QFile::link(host + QStringLiteral("Alps"), host + QStringLiteral("mountains")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("a.jpg"), host + QStringLiteral("photo")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("gone"), host + QStringLiteral("dead")));

    const struct
    {
        QString folder;
        // ?oo asks for three characters, so zoo fits and beach does not.
        QString mask;
        QStringList listed;
        win::DWORD error;
    } rows[] = {
        {QStringLiteral("C:\\Tree\\"),
         QStringLiteral("*"),
         {".hidden", "Alps", "beach", "mountains", "zoo"},
         win::ERROR_SUCCESS},
        {QStringLiteral("c:\\tree"), QStringLiteral("?oo"), {"zoo"}, win::ERROR_SUCCESS},
        {QStringLiteral("C:\\Tree\\a.jpg"), QStringLiteral("*"), {}, win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\Gone"), QStringLiteral("*"), {}, win::ERROR_PATH_NOT_FOUND},
    };
    for (const auto &row : rows) {
        win::DWORD error = win::ERROR_GEN_FAILURE;
        // This listing filters by kind and mask and not by flags, so .hidden is expected; leaving
        // hidden folders out is the work of listShownFolders.
        EXPECT_EQ(files::listFolders(row.folder, {row.mask}, error), row.listed)
            << row.folder.toStdString() << " " << row.mask.toStdString();
        EXPECT_EQ(error, row.error) << row.folder.toStdString();
    }
}

// What a folder list shows: no hidden folder, whether its flag is kept on disk or, where the
// file system keeps none, in memory.
TEST_F(FilesTest, ShownFolderListingLeavesHiddenFoldersOut)
{
    for (const bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "flags on disk" : "flags in memory");
        // The override makes both ways of keeping flags run on one machine, whatever its file
        // system supports.
        files::setFlagsOnDiskOverride(onDisk);
        // Each round has a tree of its own, so flags stored on disk in the first cannot help the
        // second, which has to find them in memory.
        const QString tree = onDisk ? QStringLiteral("Disk") : QStringLiteral("Memory");
        const QString host = hostC() + u'/' + tree + u'/';
        for (const char *name : {"beach", ".config", "Flagged", "Unflagged"})
            QDir().mkpath(host + QLatin1StringView(name));
        makeFile(QStringLiteral("c/") + tree + QStringLiteral("/a.jpg"));
        ASSERT_TRUE(QFile::link(host + QStringLiteral("beach"), host + QStringLiteral("sea")));
        const QString folder = QStringLiteral("C:\\") + tree + u'\\';
        ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("Flagged"),
                                           win::FILE_ATTRIBUTE_HIDDEN));
        // Unflagged does carry a flag, only not HIDDEN. It shows that HIDDEN is what takes a
        // folder off the list, not the mere presence of flags.
        ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("Unflagged"),
                                           win::FILE_ATTRIBUTE_SYSTEM));

        win::DWORD error = win::ERROR_GEN_FAILURE;
        // .config is left out for its dot and Flagged for its flag. sea is a link to the folder
        // beach and is shown like a folder.
        EXPECT_EQ(files::listShownFolders(folder, error),
                  QStringList({QStringLiteral("beach"), QStringLiteral("sea"),
                               QStringLiteral("Unflagged")}));
        EXPECT_EQ(error, win::ERROR_SUCCESS);
        EXPECT_EQ(files::listFolders(folder, {QStringLiteral("*")}, error),
                  QStringList({QStringLiteral(".config"), QStringLiteral("beach"),
                               QStringLiteral("Flagged"), QStringLiteral("sea"),
                               QStringLiteral("Unflagged")}))
            << "a walk still finds them";
        // error still holds the success of the call before, so the path not found checked below
        // must come from this one.
        EXPECT_TRUE(files::listShownFolders(folder + QStringLiteral("Gone"), error).isEmpty());
        EXPECT_EQ(error, win::ERROR_PATH_NOT_FOUND);
    }
    // The loop ends with the override at false, that is with flags in memory; nullopt removes it
    // and gives the choice back to the file system.
    files::setFlagsOnDiskOverride(std::nullopt);
}

TEST_F(FilesTest, KeepsAttributesAsWindowsSetsThem)
{
    const QString file = makeFile(QStringLiteral("c/Attr/photo.jpg"), "data");
    const QString path = QStringLiteral("C:\\Attr\\PHOTO.JPG");
    // The path is spelled in capitals and the file in lower case, so every call through it also
    // depends on the lookup without case.
    EXPECT_EQ(win::GetFileAttributes(path), win::FILE_ATTRIBUTE_ARCHIVE);

    const struct
    {
        win::DWORD set;
        // NORMAL means no flag and reads back as NORMAL, not as 0. DIRECTORY cannot be given to a
        // file: it is dropped without an error, and ARCHIVE remains.
        win::DWORD expected;
    } rows[] = {
        {win::FILE_ATTRIBUTE_READONLY, win::FILE_ATTRIBUTE_READONLY},
        {win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM,
         win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM},
        {win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_HIDDEN,
         win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_HIDDEN},
        {win::FILE_ATTRIBUTE_NORMAL, win::FILE_ATTRIBUTE_NORMAL},
        {win::FILE_ATTRIBUTE_ARCHIVE | win::FILE_ATTRIBUTE_DIRECTORY, win::FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const auto &row : rows) {
        // The rows work on one file, each from the state the row before left. The first makes it
        // read-only, so the second has to lift that and store HIDDEN and SYSTEM.
        ASSERT_TRUE(win::SetFileAttributes(path, row.set));
        EXPECT_EQ(win::GetFileAttributes(path), row.expected) << row.set;
        // READONLY is mirrored in the owner's write bit on the host and has to follow it both
        // ways; the other flags must not touch it.
        EXPECT_EQ(hostWritable(file), !(row.expected & win::FILE_ATTRIBUTE_READONLY)) << row.set;
    }

    // A dot-name stays hidden; a folder's read-only flag leaves it open for new files.
    makeFile(QStringLiteral("c/Attr/.config"));
    // Setting 0 takes ARCHIVE away, but HIDDEN comes from the name and cannot be cleared.
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Attr\\.config"), 0));
    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("C:\\Attr\\.config")),
              win::FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Attr"), win::FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("C:\\Attr\\")),
              win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_READONLY);
    // A folder without write permission on the host would refuse new files, which the flag does
    // not mean on Windows, so it has to be kept without changing the mode.
    EXPECT_TRUE(hostWritable(hostC() + QStringLiteral("/Attr")));

    // The file is missing in a folder that exists, so the error is file not found; with the folder
    // missing too, further down, it is path not found.
    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("C:\\Attr\\none.jpg")),
              win::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("C:\\None\\none.jpg")),
              win::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(win::SetFileAttributes(QStringLiteral("C:\\Attr\\none.jpg"), 0));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, OpensFilesForTheirTimesAndSize)
{
    const QString file = makeFile(QStringLiteral("c/Open/a.bmp"), QByteArray(1234, 'x'));
    setModified(file, 972'909'296);
    const win::HANDLE handle = win::CreateFile(QStringLiteral("C:\\open\\A.BMP"), win::GENERIC_READ,
                                               win::FILE_SHARE_READ, win::OPEN_EXISTING, 0);
    ASSERT_NE(handle, win::INVALID_HANDLE_VALUE);
    win::FILETIME created;
    win::FILETIME accessed;
    win::FILETIME written;
    ASSERT_TRUE(win::GetFileTime(handle, &created, &accessed, &written));
    // Both sides are compared as counts of 100 nanoseconds since 1601, the form of a FILETIME, so
    // the Unix second has to be carried over from 1970 first.
    EXPECT_EQ(files::ticks(written), files::ticks(files::fileTimeFromUnix(972'909'296, 0)));
    // The test cannot set a creation time, so it asks only for some time above zero.
    EXPECT_GT(files::ticks(created), 0u);
    // Each of the three results may be left out, even all of them at once.
    EXPECT_TRUE(win::GetFileTime(handle, nullptr, nullptr, nullptr));
    // Starts at 99, so the 0 expected below must have been written by the call.
    win::DWORD high = 99;
    EXPECT_EQ(win::GetFileSize(handle, &high), 1234u);
    EXPECT_EQ(high, 0u);
    EXPECT_TRUE(win::CloseHandle(handle));
    // After CloseHandle the handle is dead for every call. INVALID_FILE_SIZE could also be the low
    // part of a real size, so the last error has to settle it.
    EXPECT_EQ(win::GetFileSize(handle, nullptr), win::INVALID_FILE_SIZE);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_HANDLE);
    EXPECT_FALSE(win::CloseHandle(handle));

    // Only the backup flag lets a folder be opened; without it the same folder is refused in the
    // next test.
    const win::HANDLE folder = win::CreateFile(QStringLiteral("C:\\Open"), win::GENERIC_READ, 0,
                                               win::OPEN_EXISTING, win::FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(folder, win::INVALID_HANDLE_VALUE);
    // The host may report a size for a folder, but this call has to answer 0.
    EXPECT_EQ(win::GetFileSize(folder, nullptr), 0u);
    win::CloseHandle(folder);
}

TEST_F(FilesTest, RefusesWhatCreateFileCannotOpen)
{
    makeFile(QStringLiteral("c/Open/a.bmp"));
    const QString fifo = hostC() + QStringLiteral("/Open/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The flag is what makes the row with GENERIC_WRITE fail. The row with CREATE_ALWAYS only asks
    // to read and fails for its disposition.
    win::SetFileAttributes(QStringLiteral("C:\\Open\\a.bmp"), win::FILE_ATTRIBUTE_READONLY);
    const struct
    {
        QString path;
        win::DWORD access;
        // On Windows CREATE_ALWAYS empties a file that exists; here it is turned down as an
        // invalid parameter, and a.bmp is left alone.
        win::DWORD disposition;
        win::DWORD flags;
        win::DWORD error;
    } rows[] = {
        {QStringLiteral("C:\\Open"), win::GENERIC_READ, win::OPEN_EXISTING, 0,
         win::ERROR_ACCESS_DENIED},
        // A pipe would block the open until someone writes to it.
        {QStringLiteral("C:\\Open\\pipe"), win::GENERIC_READ, win::OPEN_EXISTING, 0,
         win::ERROR_ACCESS_DENIED},
        {QStringLiteral("C:\\Open\\a.bmp"), win::GENERIC_WRITE, win::OPEN_EXISTING, 0,
         win::ERROR_ACCESS_DENIED},
        {QStringLiteral("C:\\Open\\a.bmp"), win::GENERIC_READ, win::CREATE_ALWAYS, 0,
         win::ERROR_INVALID_PARAMETER},
        {QStringLiteral("C:\\Open\\b.bmp"), win::GENERIC_READ, win::OPEN_EXISTING, 0,
         win::ERROR_FILE_NOT_FOUND},
        {QStringLiteral("C:\\Open\\*.bmp"), win::GENERIC_READ, win::OPEN_EXISTING, 0,
         win::ERROR_INVALID_NAME},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(win::CreateFile(row.path, row.access, 0, row.disposition, row.flags),
                  win::INVALID_HANDLE_VALUE);
        EXPECT_EQ(win::GetLastError(), row.error) << row.path.toStdString();
    }
}

TEST_F(FilesTest, ReadsTheFirstBytesOfOrdinaryFilesOnly)
{
    makeFile(QStringLiteral("c/Head/a.gif"), QByteArrayLiteral("GIF89a and the rest"));
    makeFile(QStringLiteral("c/Head/short.gif"), QByteArrayLiteral("GIF"));
    makeFile(QStringLiteral("c/Head/empty.gif"));
    const QString fifo = hostC() + QStringLiteral("/Head/pipe.gif");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct
    {
        const char *path;
        // The count is an upper limit: for 6, a.gif gives its first six bytes and short.gif its
        // only three, both as a success, and 0 gives none.
        qint64 count;
        win::DWORD error;
        QByteArray bytes;
    } rows[] = {
        {"C:\\Head\\A.GIF", 6, win::ERROR_SUCCESS, "GIF89a"},
        {"C:\\Head\\short.gif", 6, win::ERROR_SUCCESS, "GIF"},
        {"C:\\Head\\empty.gif", 6, win::ERROR_SUCCESS, ""},
        {"C:\\Head\\a.gif", 0, win::ERROR_SUCCESS, ""},
        // A generous maximum reads the whole file, and holds no more than it.
        {"C:\\Head\\a.gif", qint64(1) << 40, win::ERROR_SUCCESS, "GIF89a and the rest"},
        // A pipe would block its reader until someone writes to it.
        {"C:\\Head\\pipe.gif", 6, win::ERROR_ACCESS_DENIED, ""},
        {"C:\\Head", 6, win::ERROR_ACCESS_DENIED, ""},
        {"C:\\Head\\b.gif", 6, win::ERROR_FILE_NOT_FOUND, ""},
        {"C:\\Nowhere\\b.gif", 6, win::ERROR_PATH_NOT_FOUND, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        // Starts with other bytes, so a failed or empty read has to clear the array and cannot
        // pass off old contents as the file's.
        QByteArray bytes("left over");
        EXPECT_EQ(files::readHead(QString::fromLatin1(row.path), row.count, bytes), row.error);
        EXPECT_EQ(bytes, row.bytes);
        // One row asks for up to 2^40 bytes, so room has to be made for what the file holds and
        // not for what was asked. The longest file here has 19 bytes.
        EXPECT_LE(bytes.capacity(), qsizetype(64));
    }
}

TEST_F(FilesTest, ConvertsFileTimesAndCalendarFields)
{
    const struct
    {
        // Units of 100 nanoseconds since 1 January 1601. The third row is 13,197,600,000 seconds
        // or 152,750 days, which leads to 21 March 2019; 152,750 leaves 3 when divided by 7, so
        // the weekday moves from Monday to Thursday, 4 counted from Sunday as 0.
        quint64 ticks;
        win::WORD year, month, dayOfWeek, day, hour, minute, second, ms;
    } rows[] = {
        {0, 1601, 1, 1, 1, 0, 0, 0, 0},
        {125'178'692'967'890'000ull, 1997, 9, 4, 4, 17, 54, 56, 789},
        {131'976'000'000'000'000ull, 2019, 3, 4, 21, 0, 0, 0, 0},
        {0x7FFF'FFFF'FFFF'FFFFull, 30828, 9, 4, 14, 2, 48, 5, 477},
    };
    for (const auto &row : rows) {
        win::SYSTEMTIME st;
        ASSERT_TRUE(win::FileTimeToSystemTime(files::fileTimeFromTicks(row.ticks), st));
        // Both arrays hold the fields in the same order, so the index in a failure message names
        // the field.
        const win::WORD got[] = {st.wYear, st.wMonth,  st.wDayOfWeek, st.wDay,
                                 st.wHour, st.wMinute, st.wSecond,    st.wMilliseconds};
        const win::WORD want[] = {row.year, row.month,  row.dayOfWeek, row.day,
                                  row.hour, row.minute, row.second,    row.ms};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], want[i]) << row.ticks << " field " << i;
        // The largest time lies in the year 30828, but a SYSTEMTIME is taken back only up to
        // 30827, so the last row goes one way.
        if (row.year <= 30827) {
            win::FILETIME back;
            ASSERT_TRUE(win::SystemTimeToFileTime(st, back));
            // A SYSTEMTIME ends at milliseconds, 10,000 ticks each, so the expected value is cut
            // to whole ones. 125178692967890000 ends in 0000 and comes back unchanged.
            EXPECT_EQ(files::ticks(back), row.ticks / 10'000 * 10'000);
        }
    }
    win::SYSTEMTIME st;
    // This is one more than the largest time in the table. It no longer fits a signed 64-bit
    // number and is refused.
    EXPECT_FALSE(win::FileTimeToSystemTime(files::fileTimeFromTicks(0x8000'0000'0000'0000ull), st));
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);

    // One field is out of range in each entry: the year 1600, 29 February in 1900, which was no
    // leap year, month 13, 31 April, hour 24 and 1000 milliseconds.
    const win::SYSTEMTIME invalid[] = {
        {1600, 12, 0, 31, 0, 0, 0, 0}, {1900, 2, 0, 29, 0, 0, 0, 0}, {2001, 13, 0, 1, 0, 0, 0, 0},
        {2001, 4, 0, 31, 0, 0, 0, 0},  {2001, 4, 0, 1, 24, 0, 0, 0}, {2001, 4, 0, 1, 0, 0, 0, 1000},
    };
    for (const win::SYSTEMTIME &fields : invalid) {
        win::FILETIME ft;
        EXPECT_FALSE(win::SystemTimeToFileTime(fields, ft)) << fields.wYear << "-" << fields.wMonth;
    }
    win::FILETIME leap;
    // 2000 can be divided by 400 and so has the 29 February that 1900 lacks. The third field, the
    // weekday, is 0 although that day was a Tuesday: it is not checked.
    EXPECT_TRUE(win::SystemTimeToFileTime({2000, 2, 0, 29, 0, 0, 0, 0}, leap));
}

TEST_F(FilesTest, LocalTimesFollowTheReplaceableClock)
{
    // 30 October 2000, 12:00 at a zone five and a half hours ahead of UTC.
    platform::clock::set([] {
        // The offset is 19,800 seconds, so noon in this zone is 6:30 in UTC, which is what the
        // checks below expect.
        return QDateTime(QDate(2000, 10, 30), QTime(12, 0), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    });
    win::SYSTEMTIME utc;
    win::SYSTEMTIME local;
    win::GetSystemTime(utc);
    win::GetLocalTime(local);
    EXPECT_EQ(utc.wHour, 6);
    EXPECT_EQ(utc.wMinute, 30);
    EXPECT_EQ(local.wHour, 12);
    EXPECT_EQ(local.wMinute, 0);
    // 30 October 2000 was a Monday, which is 1 when Sunday is 0.
    EXPECT_EQ(local.wDayOfWeek, 1);

    win::FILETIME midnight;
    ASSERT_TRUE(win::SystemTimeToFileTime({2000, 1, 0, 1, 0, 0, 0, 0}, midnight));
    win::FILETIME shifted;
    // The zone comes from the clock set above and not from the host, so midnight becomes 5:30 on
    // any machine.
    ASSERT_TRUE(win::FileTimeToLocalFileTime(midnight, shifted));
    win::SYSTEMTIME fields;
    win::FileTimeToSystemTime(shifted, fields);
    EXPECT_EQ(fields.wHour, 5);
    EXPECT_EQ(fields.wMinute, 30);
    win::FILETIME back;
    // The way back takes off the same five and a half hours. That is why tick 0 has no answer in
    // the check that follows: it would fall below zero.
    ASSERT_TRUE(win::LocalFileTimeToFileTime(shifted, back));
    EXPECT_EQ(files::ticks(back), files::ticks(midnight));
    // Before 1601 there is no file time.
    EXPECT_FALSE(win::LocalFileTimeToFileTime(files::fileTimeFromTicks(0), back));

    const QString file = makeFile(QStringLiteral("c/t.jpg"));
    setModified(file, 946'684'800); // 2000-01-01 00:00 UTC
    const QDateTime when = rt::FileDateTime(QStringLiteral("C:\\t.jpg"));
    EXPECT_EQ(when.date(), QDate(2000, 1, 1));
    // The file's time is stored as midnight UTC, and FileDateTime shows it in the zone of the set
    // clock, on the same day.
    EXPECT_EQ(when.time(), QTime(5, 30));

    // From here on the set clock must no longer answer. It gave the year 2000, so any later year
    // comes from the real one.
    reinitialise();
    win::GetSystemTime(utc);
    EXPECT_GT(utc.wYear, 2000);
}

TEST_F(FilesTest, CopiesWholeFilesWithTheirAttributesAndTime)
{
    const QString source = makeFile(QStringLiteral("c/From/photo.jpg"), "picture");
    // The time lies far in the past, so a copy that simply got the time of its making would be
    // told apart.
    setModified(source, 972'909'296);
    win::SetFileAttributes(QStringLiteral("C:\\From\\photo.jpg"),
                           win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN);
    QDir().mkpath(hostC() + QStringLiteral("/To"));

    // The last argument says to fail if the target exists, so this call may only make a new file.
    ASSERT_TRUE(win::CopyFile(QStringLiteral("c:\\from\\PHOTO.JPG"),
                              QStringLiteral("C:\\To\\Copy.jpg"), win::TRUE_));
    const QString copy = hostC() + QStringLiteral("/To/Copy.jpg");
    EXPECT_EQ(readFile(copy), QByteArray("picture"));
    EXPECT_EQ(QFileInfo(copy).lastModified().toSecsSinceEpoch(), 972'909'296);
    // The copy gains ARCHIVE, which the source does not have: its flags were set to READONLY and
    // HIDDEN only.
    EXPECT_EQ(win::GetFileAttributes(QStringLiteral("C:\\To\\Copy.jpg")),
              win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN |
                  win::FILE_ATTRIBUTE_ARCHIVE);
    // Only the copy is left in the folder: no temporary file stays behind.
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files | QDir::Hidden).size(),
              1);

    // copy.JPG and Copy.jpg are one name to the caller, though the host could keep both. Without
    // the lookup that ignores case, a second file would appear here.
    EXPECT_FALSE(win::CopyFile(QStringLiteral("C:\\From\\photo.jpg"),
                               QStringLiteral("C:\\To\\copy.JPG"), win::TRUE_));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_EXISTS);
    // The copy is read-only now, so it cannot be replaced either.
    EXPECT_FALSE(win::CopyFile(QStringLiteral("C:\\From\\photo.jpg"),
                               QStringLiteral("C:\\To\\copy.JPG"), win::FALSE_));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, CopyReplacesTheExistingSpellingAndNeverItsOwnSource)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"), "new");
    makeFile(QStringLiteral("c/Pics/b.jpg"), "old");
    // Here the last argument allows replacing, so b.jpg may be overwritten even though it is named
    // in capitals.
    ASSERT_TRUE(win::CopyFile(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\B.JPG"),
                              win::FALSE_));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/b.jpg")), QByteArray("new"));
    // The new contents went into the file under its old spelling; none may lie beside it under the
    // spelling of the call.
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Pics/B.JPG")));

    // Copying a file onto itself must not empty it.
    EXPECT_FALSE(win::CopyFile(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("c:\\PICS\\A.jpg"),
                               win::FALSE_));
    // Replacing was allowed, so the refusal is not about an existing target: the file is in use as
    // the source of the same copy.
    EXPECT_EQ(win::GetLastError(), win::ERROR_SHARING_VIOLATION);
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/a.jpg")), QByteArray("new"));

    EXPECT_FALSE(win::CopyFile(QStringLiteral("C:\\Pics\\a.jpg"),
                               QStringLiteral("C:\\Nowhere\\a.jpg"), win::FALSE_));
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    // A folder as the source is access denied, not a missing file.
    EXPECT_FALSE(win::CopyFile(QStringLiteral("C:\\Pics"), QStringLiteral("C:\\x"), win::FALSE_));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_FALSE(win::CopyFile(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\a|b"),
                               win::FALSE_));
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_NAME);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileWhole)
{
    makeFile(QStringLiteral("c/Pics/new.jpg"), "a picture too large for the disk");
    makeFile(QStringLiteral("c/Pics/old.jpg"), "old");
    // The process may write no file beyond eight bytes: the disk is full for the copy.
    win::BOOL copied = win::FALSE_;
    win::DWORD error = 0;
    rt::Error runtime;
    {
        // The limit lasts as long as this object. new.jpg has 32 bytes, so writing its copy fails
        // part way.
        const FileSizeLimit full(8);
        copied = win::CopyFile(QStringLiteral("C:\\Pics\\new.jpg"),
                               QStringLiteral("C:\\Pics\\old.jpg"), win::FALSE_);
        // Kept before FileCopy runs, as that call may set the last error anew.
        error = win::GetLastError();
        runtime = rt::FileCopy(QStringLiteral("C:\\Pics\\new.jpg"),
                               QStringLiteral("C:\\Pics\\other.jpg"));
    }

    EXPECT_FALSE(copied);
    EXPECT_EQ(error, win::ERROR_DISK_FULL);
    EXPECT_EQ(runtime.number, rt::errDiskFull);
    // The old contents survive, so the new ones cannot have been written straight into old.jpg;
    // they have to be complete before they take its place.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/old.jpg")), QByteArray("old"));
    // Neither a piece of other.jpg nor a temporary file may remain; hidden names are listed so
    // that a dot-name would not escape the check.
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/Pics")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"new.jpg", "old.jpg"}));
}

TEST_F(FilesTest, MovesWithoutEverReplacing)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"), "a");
    makeFile(QStringLiteral("c/Pics/b.jpg"), "b");
    QDir().mkpath(hostC() + QStringLiteral("/Other"));

    // B.jpg names the existing b.jpg in another case. A bare rename on the host would not notice
    // and would put a second file beside it.
    EXPECT_FALSE(
        win::MoveFile(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\B.jpg")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ALREADY_EXISTS);
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/b.jpg")), QByteArray("b"));

    // When only the case changes, the lookup finds the source itself as the target, and this must
    // not count as already existing.
    ASSERT_TRUE(
        win::MoveFile(QStringLiteral("c:\\pics\\a.jpg"), QStringLiteral("C:\\Pics\\A.JPG")));
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/Pics")).entryList(QDir::Files),
              (QStringList{"A.JPG", "b.jpg"}));
    ASSERT_TRUE(
        win::MoveFile(QStringLiteral("C:\\Pics\\A.JPG"), QStringLiteral("C:\\Other\\moved.jpg")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Other/moved.jpg")), QByteArray("a"));
    // A folder moves in one piece with its contents, so moved.jpg is reached below through the new
    // path.
    ASSERT_TRUE(win::MoveFile(QStringLiteral("C:\\Other"), QStringLiteral("C:\\Pics\\Inner")));
    EXPECT_TRUE(QFile::exists(hostC() + QStringLiteral("/Pics/Inner/moved.jpg")));

    // A folder cannot go into itself, and Inner lies in Pics since the move above. Only the
    // failure is checked here, not its error.
    EXPECT_FALSE(
        win::MoveFile(QStringLiteral("C:\\Pics"), QStringLiteral("C:\\Pics\\Inner\\Pics")));
    EXPECT_FALSE(win::MoveFile(QStringLiteral("C:\\Pics\\none"), QStringLiteral("C:\\Pics\\x")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(win::MoveFile(QStringLiteral("C:\\Pics\\b.jpg"), QStringLiteral("C:\\No\\b.jpg")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, DeletesOnlyWhatWindowsWouldDelete)
{
    makeFile(QStringLiteral("c/Del/plain.jpg"));
    makeFile(QStringLiteral("c/Del/.hidden"));
    makeFile(QStringLiteral("c/Del/locked.jpg"));
    // On the host the right to delete comes from the folder and not from the file, so the flag has
    // to be looked at before the delete.
    win::SetFileAttributes(QStringLiteral("C:\\Del\\locked.jpg"), win::FILE_ATTRIBUTE_READONLY);
    const struct
    {
        // The rows run in order on one folder: the first removes PLAIN.JPG, which is why plain.jpg
        // is no longer found in the last.
        QString path;
        bool deleted;
        win::DWORD error;
    } rows[] = {
        {QStringLiteral("C:\\Del\\PLAIN.JPG"), true, 0},
        {QStringLiteral("C:\\Del\\.hidden"), true, 0},
        {QStringLiteral("C:\\Del\\locked.jpg"), false, win::ERROR_ACCESS_DENIED},
        {QStringLiteral("C:\\Del"), false, win::ERROR_ACCESS_DENIED},
        {QStringLiteral("C:\\Del\\*.jpg"), false, win::ERROR_INVALID_NAME},
        {QStringLiteral("C:\\Del\\plain.jpg"), false, win::ERROR_FILE_NOT_FOUND},
    };
    for (const auto &row : rows) {
        // The result is a number in the Windows manner; bool makes any value other than 0 count as
        // success.
        EXPECT_EQ(bool(win::DeleteFile(row.path)), row.deleted) << row.path.toStdString();
        if (!row.deleted) {
            EXPECT_EQ(win::GetLastError(), row.error) << row.path.toStdString();
        }
    }
    // The refusals must have left the file there and not only reported an error.
    EXPECT_TRUE(QFile::exists(hostC() + QStringLiteral("/Del/locked.jpg")));
}

TEST_F(FilesTest, CreatesAndRemovesFolders)
{
    ASSERT_TRUE(win::CreateDirectory(QStringLiteral("C:\\New Folder")));
    EXPECT_TRUE(QFileInfo(hostC() + QStringLiteral("/New Folder")).isDir());
    const struct
    {
        // The first row names the folder just made, in another case and with a closing backslash.
        // C:\Missing\Sub fails because only the last part of a path is created, not its parents.
        QString path;
        win::DWORD error;
    } refusedCreates[] = {
        {QStringLiteral("c:\\new folder\\"), win::ERROR_ALREADY_EXISTS},
        {QStringLiteral("C:\\"), win::ERROR_ALREADY_EXISTS},
        {QStringLiteral("C:\\Missing\\Sub"), win::ERROR_PATH_NOT_FOUND},
        {QStringLiteral("C:\\bad|name"), win::ERROR_INVALID_NAME},
        {QStringLiteral("C:\\star*"), win::ERROR_INVALID_NAME},
        {QStringLiteral("Q:\\x"), win::ERROR_PATH_NOT_FOUND},
    };
    for (const auto &row : refusedCreates) {
        EXPECT_FALSE(win::CreateDirectory(row.path)) << row.path.toStdString();
        EXPECT_EQ(win::GetLastError(), row.error) << row.path.toStdString();
    }

    // The only entry is hidden, and the folder still counts as not empty, so nothing the user did
    // not see is lost.
    makeFile(QStringLiteral("c/Full/.only-hidden"));
    makeFile(QStringLiteral("c/file.txt"));
    // Being the current folder is what makes the removal of New Folder a sharing violation below,
    // so it has to be left again before the removal that succeeds.
    ASSERT_TRUE(win::SetCurrentDirectory(QStringLiteral("C:\\New Folder")));
    const struct
    {
        // A file is refused because it is no folder. C:\Gone gives file not found rather than path
        // not found, since its parent, the root, exists.
        QString path;
        win::DWORD error;
    } refusedRemoves[] = {
        {QStringLiteral("C:\\Full"), win::ERROR_DIR_NOT_EMPTY},
        {QStringLiteral("C:\\New Folder"), win::ERROR_SHARING_VIOLATION},
        {QStringLiteral("C:\\"), win::ERROR_ACCESS_DENIED},
        {QStringLiteral("C:\\file.txt"), win::ERROR_DIRECTORY},
        {QStringLiteral("C:\\Gone"), win::ERROR_FILE_NOT_FOUND},
    };
    for (const auto &row : refusedRemoves) {
        EXPECT_FALSE(win::RemoveDirectory(row.path)) << row.path.toStdString();
        EXPECT_EQ(win::GetLastError(), row.error) << row.path.toStdString();
    }
    ASSERT_TRUE(win::SetCurrentDirectory(QStringLiteral("C:\\")));
    EXPECT_TRUE(win::RemoveDirectory(QStringLiteral("c:\\NEW FOLDER\\")));
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/New Folder")));
}

TEST_F(FilesTest, TreeWalkEntersEachFolderOnce)
{
    makeFile(QStringLiteral("c/Tree/Sub/a.jpg"));
    // Loop leads back to Tree, so a walk that went by names alone would never end:
    // Tree\Sub\Loop\Sub\Loop and so on.
    ASSERT_TRUE(
        QFile::link(hostC() + QStringLiteral("/Tree"), hostC() + QStringLiteral("/Tree/Sub/Loop")));
    VisitedFolders visited;
    QStringList entered;
    // Folders still to be read. They are taken from the front and added at the back, so the walk
    // goes level by level.
    QStringList pending{QStringLiteral("C:\\Tree\\")};
    while (!pending.isEmpty()) {
        const QString folder = pending.takeFirst();
        if (!visited.enter(folder))
            continue;
        entered << folder;
        win::WIN32_FIND_DATA data;
        const win::HANDLE search = win::FindFirstFile(folder + u'*', data);
        ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
        do {
            const QString name = data.cFileName;
            if ((data.dwFileAttributes & win::FILE_ATTRIBUTE_DIRECTORY) && name != u"." &&
                name != u"..")
                pending << folder + name + u'\\';
        } while (win::FindNextFile(search, data));
        win::FindClose(search);
    }
    EXPECT_EQ(entered, (QStringList{"C:\\Tree\\", "C:\\Tree\\Sub\\"}));
    // Loop\Sub is Sub by a longer path and was entered before. The a.jpg in the next check is no
    // folder, so it cannot be entered at all.
    EXPECT_FALSE(visited.enter(QStringLiteral("C:\\Tree\\Sub\\Loop\\Sub")));
    EXPECT_FALSE(visited.enter(QStringLiteral("C:\\Tree\\Sub\\a.jpg")));
}

// The characters [, _ and ` lie between Z and a in ASCII: they sort before letters turned to lower
// case and after letters turned to upper case. A compare that folds the other way from QString
// would show on these names.
TEST(FilesOrder, TheQuickCaseBlindCompareAgreesWithQStrings)
{
    // ASCII letters against the punctuation between the cases, accents, and a switch from
    // ASCII to other letters part way.
    const char16_t *names[] = {u"a",
                               u"A",
                               u"_b",
                               u"[x",
                               u"`y",
                               u"Zeta",
                               u"zebra",
                               u"abc",
                               u"ABCD",
                               u"ab",
                               u"",
                               u"\u00e9t\u00e9",
                               u"\u00c9T\u00c9",
                               u"caf\u00e9",
                               u"CAF\u00c9S",
                               u"cafe",
                               u"~"};
    // A compare promises only the sign of its result, not its size, so both are brought to -1, 0
    // or 1 first.
    const auto sign = [](int c) { return (c > 0) - (c < 0); };
    // The 17 names make 289 pairs: every pair in both orders, and each name with itself.
    for (const char16_t *a : names) {
        for (const char16_t *b : names) {
            const QString x = QString::fromUtf16(a);
            const QString y = QString::fromUtf16(b);
            EXPECT_EQ(sign(files::compareWithoutCase(x, y)),
                      sign(x.compare(y, Qt::CaseInsensitive)))
                << x.toStdString() << " / " << y.toStdString();
        }
    }
}

TEST_F(FilesTest, ListingsKeepTheCaseBlindOrderForEveryKindOfName)
{
    // Plain ASCII names sort by their bytes in lower case; the others, and pairs of the two,
    // by the case-blind compare: both ways must give the one order.
    const char16_t *names[] = {u"a",
                               u"A",
                               u"_b",
                               u"[x",
                               u"`y",
                               u"Zeta",
                               u"zebra",
                               u"abc",
                               u"ABCD",
                               u"ab",
                               u"cafe",
                               u"CAFE",
                               u"~",
                               u"\u00e9t\u00e9",
                               u"\u00c9T\u00c9",
                               u"caf\u00e9",
                               u"CAF\u00c9S",
                               u"\u00e9a",
                               u"Ea",
                               u"ea"};
    QStringList expected;
    for (const char16_t *name : names) {
        expected << QString::fromUtf16(name);
        // a and A, or cafe and CAFE, have to become separate files, which needs a host file system
        // that tells cases apart.
        makeFile(QStringLiteral("c/Order/") + expected.last());
    }
    // std::sort does not keep equal elements in their order, so for names that differ only in case
    // listedBefore has to decide; otherwise the lists below could not be compared.
    std::sort(expected.begin(), expected.end(), files::listedBefore);
    // mid(2) drops the two dot entries, which a folder search gives first.
    EXPECT_EQ(listNames(QStringLiteral("C:\\Order\\*")).mid(2), expected);
    win::DWORD error = win::ERROR_GEN_FAILURE;
    QStringList listed;
    for (const files::ListedFile &file :
         files::listFiles(QStringLiteral("C:\\Order"), {QStringLiteral("*")}, 0, error))
        listed << file.name;
    // The search and the listing are both held to the same expected list, so their orders cannot
    // drift apart.
    EXPECT_EQ(listed, expected);
}

TEST_F(FilesTest, AWalkReadsTheAttributesItAsksForRight)
{
    const QString folder = QStringLiteral("C:\\Walk\\");
    // Five bytes, so that a size that was read can be told from the 0 of one that was not.
    makeFile(QStringLiteral("c/Walk/plain.jpg"), "12345");
    makeFile(QStringLiteral("c/Walk/.dot.jpg"));
    for (const char *name : {"hidden.jpg", "system.jpg", "ro.jpg", "memory.jpg"})
        makeFile(QStringLiteral("c/Walk/") + QLatin1StringView(name));
    QDir().mkpath(hostC() + QStringLiteral("/Walk/Sub"));
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("hidden.jpg"), win::FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("system.jpg"), win::FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("ro.jpg"), win::FILE_ATTRIBUTE_READONLY));
    // Flags set on a read-only file: where it takes no extended attribute they are kept in
    // memory, by device and inode.
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("memory.jpg"),
                                       win::FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("memory.jpg"),
                                       win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN));

    // The part of the find data that the walks are compared by. The entries are kept by name in a
    // map, so the order of a walk plays no part here.
    struct Entry
    {
        win::DWORD attributes;
        win::DWORD size;
        win::FILETIME written;
    };
    const auto walk = [&](win::DWORD wanted, bool sizesAndTimes) {
        QMap<QString, Entry> entries;
        win::WIN32_FIND_DATA data;
        // Unlike win::FindFirstFile, this call is told which attributes are wanted and whether
        // sizes and times are. The search it opens is stepped and closed with the usual win calls.
        const win::HANDLE search = files::findFirstFile(folder + u'*', data, wanted, sizesAndTimes);
        EXPECT_NE(search, win::INVALID_HANDLE_VALUE);
        // ASSERT cannot be used in a lambda that returns a value, and EXPECT does not leave it, so
        // the handle is tested once more before data is read.
        if (search == win::INVALID_HANDLE_VALUE)
            return entries;
        do {
            entries.insert(data.cFileName,
                           {data.dwFileAttributes, data.nFileSizeLow, data.ftLastWriteTime});
        } while (win::FindNextFile(search, data));
        win::FindClose(search);
        return entries;
    };
    // Asks for everything; each partial walk below is measured against this one.
    const QMap<QString, Entry> full = walk(0xFFFFFFFF, true);
    // Six files, the folder Sub and the two dot entries.
    ASSERT_EQ(full.size(), 9);
    EXPECT_EQ(full.value(QStringLiteral("plain.jpg")).attributes, win::FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(full.value(QStringLiteral("memory.jpg")).attributes,
              win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(full.value(QStringLiteral("plain.jpg")).size, 5u);

    constexpr win::DWORD hidden = win::FILE_ATTRIBUTE_HIDDEN;
    constexpr win::DWORD system = win::FILE_ATTRIBUTE_SYSTEM;
    constexpr win::DWORD readOnly = win::FILE_ATTRIBUTE_READONLY;
    constexpr win::DWORD archive = win::FILE_ATTRIBUTE_ARCHIVE;
    for (const win::DWORD wanted :
         {0u, hidden, system, hidden | system, readOnly, archive, win::FILE_ATTRIBUTE_NORMAL}) {
        for (const bool sizesAndTimes : {true, false}) {
            const QMap<QString, Entry> partial = walk(wanted, sizesAndTimes);
            // Asking for less changes the details and must not change which names are found.
            ASSERT_EQ(partial.keys(), full.keys());
            for (auto it = full.begin(); it != full.end(); ++it) {
                // NORMAL asks for every attribute; otherwise the wanted ones and the kind.
                const win::DWORD expected =
                    wanted == win::FILE_ATTRIBUTE_NORMAL
                        ? it->attributes
                        : it->attributes & (wanted | win::FILE_ATTRIBUTE_DIRECTORY);
                // On a constant map the brackets return a copy and add nothing; the reference
                // keeps that copy alive.
                const Entry &entry = partial[it.key()];
                // memory.jpg has READONLY and HIDDEN: asked for hidden and system it shows only
                // HIDDEN, and asked for archive it shows nothing.
                EXPECT_EQ(entry.attributes, expected)
                    << it.key().toStdString() << " " << wanted << " " << sizesAndTimes;
                // data is used again for every entry, so fields that were not asked for have to be
                // 0 and not what the entry before left there.
                EXPECT_EQ(entry.size, sizesAndTimes ? it->size : 0u) << it.key().toStdString();
                EXPECT_EQ(entry.written.dwLowDateTime,
                          sizesAndTimes ? it->written.dwLowDateTime : 0u);
            }
        }
    }

    // A file removed after the folder was read is passed over where its flags are asked for.
    win::WIN32_FIND_DATA data;
    // SYSTEM cannot be told from a name, so each entry needs a look at its file, and that look is
    // where a missing one is noticed.
    const win::HANDLE search = files::findFirstFile(folder + QStringLiteral("*.jpg"), data,
                                                    win::FILE_ATTRIBUTE_SYSTEM, false);
    ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.cFileName, QStringLiteral(".dot.jpg"));
    // hidden.jpg is next in order after .dot.jpg, so with it gone the search has to go on to
    // memory.jpg.
    ASSERT_TRUE(QFile::remove(hostC() + QStringLiteral("/Walk/hidden.jpg")));
    ASSERT_TRUE(win::FindNextFile(search, data));
    EXPECT_EQ(data.cFileName, QStringLiteral("memory.jpg"));
    win::FindClose(search);
}

TEST_F(FilesTest, FlagsReadByFolderAndByPathAreTheSame)
{
    const QString folder = QStringLiteral("C:\\Flags\\");
    for (const char *name : {"plain.jpg", ".dot.jpg", "hidden.jpg", "system.jpg"})
        makeFile(QStringLiteral("c/Flags/") + QLatin1StringView(name));
    QDir().mkpath(hostC() + QStringLiteral("/Flags/Sub"));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("hidden.jpg"),
                                       win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("system.jpg"), win::FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("Sub"), win::FILE_ATTRIBUTE_HIDDEN));
    // The flag is on the folder itself, so the single dot entry has to show SYSTEM, while the
    // double dot stands for the root and shows none.
    ASSERT_TRUE(win::SetFileAttributes(folder, win::FILE_ATTRIBUTE_SYSTEM));

    constexpr win::DWORD directory = win::FILE_ATTRIBUTE_DIRECTORY;
    constexpr win::DWORD archive = win::FILE_ATTRIBUTE_ARCHIVE;
    const QMap<QString, win::DWORD> expected{
        {".", directory | win::FILE_ATTRIBUTE_SYSTEM},
        {"..", directory},
        {".dot.jpg", win::FILE_ATTRIBUTE_HIDDEN | archive},
        {"hidden.jpg", win::FILE_ATTRIBUTE_HIDDEN | archive},
        {"plain.jpg", archive},
        {"Sub", directory | win::FILE_ATTRIBUTE_HIDDEN},
        {"system.jpg", win::FILE_ATTRIBUTE_SYSTEM},
    };
    for (const bool byPath : {false, true}) {
        // One expected map serves both ways of reading, so they have to agree on every flag and
        // not only on the names.
        files::setAttributesReadByPath(byPath);
        QMap<QString, win::DWORD> walked;
        win::WIN32_FIND_DATA data;
        const win::HANDLE search = win::FindFirstFile(folder + u'*', data);
        ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
        do {
            walked.insert(data.cFileName, data.dwFileAttributes);
        } while (win::FindNextFile(search, data));
        win::FindClose(search);
        EXPECT_EQ(walked, expected) << byPath;

        win::DWORD error = win::ERROR_GEN_FAILURE;
        QMap<QString, win::DWORD> listed;
        for (const files::ListedFile &file :
             files::listFiles(folder, {QStringLiteral("*")}, 0xFFFFFFFF, error))
            listed.insert(file.name, file.attributes);
        // listFiles gives files only, so the folders are taken out of a copy; expected has to stay
        // whole for the second round.
        QMap<QString, win::DWORD> files = expected;
        for (const QString &name :
             {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("Sub")})
            files.remove(name);
        EXPECT_EQ(listed, files) << byPath;
    }
}

TEST_F(FilesTest, DirFindsNamesByAttributes)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"));
    makeFile(QStringLiteral("c/Pics/b.jpg"));
    makeFile(QStringLiteral("c/Pics/.thumbs"));
    makeFile(QStringLiteral("c/Pics/sys.dat"));
    QDir().mkpath(hostC() + QStringLiteral("/Pics/Sub"));
    win::SetFileAttributes(QStringLiteral("C:\\Pics\\sys.dat"), win::FILE_ATTRIBUTE_SYSTEM);
    win::SetFileAttributes(QStringLiteral("C:\\Pics\\b.jpg"), win::FILE_ATTRIBUTE_READONLY);

    // Without attributes Dir leaves out hidden files, system files and folders. b.jpg is read-only
    // and still comes.
    EXPECT_EQ(dirNames(QStringLiteral("C:\\Pics\\*.*")), (QStringList{"a.jpg", "b.jpg"}));
    // A path that ends in a backslash means all files of the folder here, while the win search
    // finds nothing for the same path.
    EXPECT_EQ(dirNames(QStringLiteral("C:\\Pics\\")), (QStringList{"a.jpg", "b.jpg"}));
    // The attribute adds folders to the plain files and does not narrow the list to them; .thumbs
    // and sys.dat stay out.
    EXPECT_EQ(dirNames(QStringLiteral("C:\\Pics\\*"), rt::vbDirectory),
              (QStringList{".", "..", "a.jpg", "b.jpg", "Sub"}));
    // Each bit lets in its own kind: vbHidden brings .thumbs and vbSystem brings sys.dat, while
    // Sub is missing without vbDirectory.
    EXPECT_EQ(dirNames(QStringLiteral("C:\\Pics\\*"), rt::vbHidden | rt::vbSystem),
              (QStringList{".thumbs", "a.jpg", "b.jpg", "sys.dat"}));
    // The file exists, but the attributes decide for an exact name as well as for a pattern.
    EXPECT_TRUE(dirNames(QStringLiteral("C:\\Pics\\sys.dat")).isEmpty());

    // After the last name: one more call gives error 5, as the runtime raises it.
    rt::Error error;
    EXPECT_EQ(rt::Dir(QStringLiteral("C:\\Pics\\a.jpg")), QStringLiteral("a.jpg"));
    EXPECT_TRUE(rt::Dir(&error).isEmpty());
    EXPECT_FALSE(error.failed());
    EXPECT_TRUE(rt::Dir(&error).isEmpty());
    EXPECT_EQ(error.number, rt::errInvalidProcedureCall);
}

TEST_F(FilesTest, DirReportsDrivesThatCannotBeRead)
{
    const struct
    {
        // No match and even a missing folder give an empty name without an error. Only a drive
        // that is not there or a name that cannot be used sets one.
        QString pattern;
        int error;
    } rows[] = {
        {QStringLiteral("C:\\Missing\\*.*"), rt::errNone},
        {QStringLiteral("C:\\*.none"), rt::errNone},
        {QStringLiteral("Q:\\*"), rt::errDeviceUnavailable},
        {QStringLiteral("C:\\P*s\\*"), rt::errBadFileNameOrNumber},
        {QStringLiteral("\\\\server\\share\\*"), rt::errBadFileNameOrNumber},
    };
    for (const auto &row : rows) {
        rt::Error error;
        EXPECT_TRUE(rt::Dir(row.pattern, rt::vbNormal, &error).isEmpty());
        EXPECT_EQ(error.number, row.error) << row.pattern.toStdString();
    }
    // The drive probe of the programs: a floppy drive without a disk fails.
    QDir(hostA()).removeRecursively();
    rt::Error error;
    EXPECT_TRUE(rt::Dir(QStringLiteral("A:\\*"), rt::vbNormal, &error).isEmpty());
    // The error differs from the one for Q: above, which is no drive at all and gives device
    // unavailable.
    EXPECT_EQ(error.number, rt::errDiskNotReady);
    EXPECT_EQ(error.description(), QStringLiteral("Disk not ready"));
}

TEST_F(FilesTest, RuntimeReadsAndSetsAttributes)
{
    makeFile(QStringLiteral("c/f.jpg"));
    EXPECT_EQ(rt::GetAttr(QStringLiteral("C:\\F.JPG")), rt::vbArchive);
    EXPECT_FALSE(rt::SetAttr(QStringLiteral("C:\\f.jpg"), rt::vbReadOnly | rt::vbHidden).failed());
    EXPECT_EQ(rt::GetAttr(QStringLiteral("C:\\f.jpg")), rt::vbReadOnly | rt::vbHidden);
    EXPECT_FALSE(rt::SetAttr(QStringLiteral("C:\\f.jpg"), rt::vbNormal).failed());
    EXPECT_EQ(rt::GetAttr(QStringLiteral("C:\\f.jpg")), rt::vbNormal);
    // The test did not make this folder; it comes with the sandbox.
    EXPECT_EQ(rt::GetAttr(QStringLiteral("C:\\Pictavo")), rt::vbDirectory);

    rt::Error error;
    rt::GetAttr(QStringLiteral("C:\\none.jpg"), &error);
    EXPECT_EQ(error.number, rt::errFileNotFound);
    // SetAttr turns the directory bit down as an invalid call, where win::SetFileAttributes drops
    // it and succeeds.
    EXPECT_EQ(rt::SetAttr(QStringLiteral("C:\\f.jpg"), rt::vbDirectory).number,
              rt::errInvalidProcedureCall);
    EXPECT_EQ(rt::SetAttr(QStringLiteral("C:\\none.jpg"), rt::vbHidden).number,
              rt::errFileNotFound);
}

TEST_F(FilesTest, RuntimeCopiesAndRenames)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"), "a");
    makeFile(QStringLiteral("c/Pics/b.jpg"), "b");
    makeFile(QStringLiteral("a/floppy.jpg"), "f");
    QDir().mkpath(hostC() + QStringLiteral("/Other"));

    // FileCopy replaces an existing file without being asked to, unlike Name in the table below.
    EXPECT_FALSE(rt::FileCopy(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\b.jpg"))
                     .failed());
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/b.jpg")), QByteArray("a"));
    // From here on b.jpg is read-only, which is what makes the first row fail where the same copy
    // has just succeeded.
    rt::SetAttr(QStringLiteral("C:\\Pics\\b.jpg"), rt::vbReadOnly);

    // The calls run while the table is being filled, from the first row to the last, so all they
    // rely on has to be set up before this point.
    const struct
    {
        rt::Error error;
        // For FileCopy a missing source folder is file not found, just like a missing file, while
        // a missing target folder is path not found.
        int number;
    } rows[] = {
        {rt::FileCopy(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\b.jpg")),
         rt::errPathFileAccess},
        {rt::FileCopy(QStringLiteral("C:\\Pics\\none.jpg"), QStringLiteral("C:\\Pics\\c.jpg")),
         rt::errFileNotFound},
        {rt::FileCopy(QStringLiteral("C:\\Nowhere\\none.jpg"), QStringLiteral("C:\\c.jpg")),
         rt::errFileNotFound},
        {rt::FileCopy(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Nowhere\\c.jpg")),
         rt::errPathNotFound},
        // Name never replaces, and stays on its drive.
        {rt::Name(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\B.JPG")),
         rt::errFileAlreadyExists},
        {rt::Name(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("A:\\a.jpg")),
         rt::errRenameAcrossDrives},
        {rt::Name(QStringLiteral("C:\\Pics\\none.jpg"), QStringLiteral("C:\\Pics\\x.jpg")),
         rt::errFileNotFound},
        {rt::Name(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Nowhere\\a.jpg")),
         rt::errPathNotFound},
        {rt::Name(QStringLiteral("C:\\Pics\\*.jpg"), QStringLiteral("C:\\Other\\")),
         rt::errBadFileNameOrNumber},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].error.number, rows[i].number) << "row " << i;
    // None of the refused copies and renames may have moved or emptied the source, which is still
    // needed for the rename below.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/a.jpg")), QByteArray("a"));

    EXPECT_FALSE(rt::Name(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Other\\moved.jpg"))
                     .failed());
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Other/moved.jpg")), QByteArray("a"));
    // A change of case only is no clash of the file with itself.
    EXPECT_FALSE(
        rt::Name(QStringLiteral("C:\\Other\\moved.jpg"), QStringLiteral("C:\\Other\\Moved.JPG"))
            .failed());
    EXPECT_TRUE(QFile::exists(hostC() + QStringLiteral("/Other/Moved.JPG")));
}

TEST_F(FilesTest, RuntimeKillsPlainFilesOnly)
{
    for (const char *name : {"1.tmp", "2.tmp", "3.tmp", ".4.tmp", "keep.jpg"})
        makeFile(QStringLiteral("c/Tmp/") + QLatin1StringView(name));
    // This folder's name fits the pattern, so it shows that Kill passes folders over.
    QDir().mkpath(hostC() + QStringLiteral("/Tmp/5.tmp"));
    rt::SetAttr(QStringLiteral("C:\\Tmp\\2.tmp"), rt::vbReadOnly);

    // The read-only 2.tmp gives the error but does not end the work: 3.tmp, which comes after it
    // by name, is gone as well. The hidden .4.tmp and the folder 5.tmp are left out without an
    // error.
    EXPECT_EQ(rt::Kill(QStringLiteral("c:\\tmp\\*.TMP")).number, rt::errPathFileAccess);
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/Tmp"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".4.tmp", "2.tmp", "5.tmp", "keep.jpg"}));

    const struct
    {
        // Named outright, a hidden file or a folder counts as not found, though it exists; a
        // read-only file is found and refused.
        QString path;
        int number;
    } rows[] = {
        {QStringLiteral("C:\\Tmp\\*.gif"), rt::errFileNotFound},
        {QStringLiteral("C:\\Tmp\\.4.tmp"), rt::errFileNotFound},
        {QStringLiteral("C:\\Tmp\\5.tmp"), rt::errFileNotFound},
        {QStringLiteral("C:\\Tmp\\2.tmp"), rt::errPathFileAccess},
        {QStringLiteral("C:\\Gone\\*.tmp"), rt::errPathNotFound},
        {QStringLiteral("C:\\Tmp\\"), rt::errFileNotFound},
        {QStringLiteral("Q:\\x"), rt::errDeviceUnavailable},
        {QStringLiteral("C:\\Tmp\\KEEP.jpg"), rt::errNone},
    };
    for (const auto &row : rows)
        EXPECT_EQ(rt::Kill(row.path).number, row.number) << row.path.toStdString();
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Tmp/keep.jpg")));
}

TEST_F(FilesTest, RuntimeMakesAndRemovesFolders)
{
    makeFile(QStringLiteral("c/Full/a.jpg"));
    // The calls act on one tree in the order of the rows: Made is created, then refused because it
    // exists, and removed by the last.
    const struct
    {
        rt::Error error;
        // A missing folder is path not found for RmDir, where win::RemoveDirectory gives file not
        // found.
        int number;
    } rows[] = {
        {rt::MkDir(QStringLiteral("C:\\Made")), rt::errNone},
        {rt::MkDir(QStringLiteral("c:\\MADE")), rt::errPathFileAccess},
        {rt::MkDir(QStringLiteral("C:\\No\\Made")), rt::errPathNotFound},
        {rt::RmDir(QStringLiteral("C:\\Full")), rt::errPathFileAccess},
        {rt::RmDir(QStringLiteral("C:\\Gone")), rt::errPathNotFound},
        {rt::RmDir(QStringLiteral("C:\\made\\")), rt::errNone},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].error.number, rows[i].number) << "row " << i;
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Made")));
}

TEST_F(FilesTest, RuntimeGivesLengthsBeyondFourGibibytes)
{
    const QString big = makeFile(QStringLiteral("c/big.bin"));
    // Five gibibytes and one byte need more than 32 bits; the low half alone would come out as one
    // gibibyte and one byte.
    ASSERT_TRUE(QFile::resize(big, (qint64(5) << 30) + 1));
    makeFile(QStringLiteral("c/.hidden"), "12345");
    EXPECT_EQ(rt::FileLen(QStringLiteral("C:\\BIG.BIN")), (qint64(5) << 30) + 1);
    // A hidden file is found by its name here, unlike with Dir without attributes or with Kill.
    EXPECT_EQ(rt::FileLen(QStringLiteral("C:\\.hidden")), 5);
    EXPECT_EQ(rt::FileLen(QStringLiteral("C:\\Pictavo")), 0);
    rt::Error error;
    // An empty file has the length 0 too, so only the error tells that this one is missing.
    EXPECT_EQ(rt::FileLen(QStringLiteral("C:\\none.bin"), &error), 0);
    EXPECT_EQ(error.number, rt::errFileNotFound);
    EXPECT_FALSE(rt::FileDateTime(QStringLiteral("C:\\none.bin"), &error).isValid());
    EXPECT_EQ(error.number, rt::errFileNotFound);
}

TEST_F(FilesTest, RuntimeErrorsCarryTheirDescriptions)
{
    // The last row is a number without a text of its own; it gets the general sentence rather than
    // an empty one.
    const struct
    {
        int number;
        const char *text;
    } rows[] = {
        {rt::errNone, ""},
        {rt::errBadFileNameOrNumber, "Bad file name or number"},
        {rt::errFileNotFound, "File not found"},
        {rt::errFileAlreadyExists, "File already exists"},
        {rt::errDiskFull, "Disk full"},
        {rt::errPermissionDenied, "Permission denied"},
        {rt::errDiskNotReady, "Disk not ready"},
        {rt::errPathFileAccess, "Path/File access error"},
        {rt::errPathNotFound, "Path not found"},
        {9999, "Application-defined or object-defined error"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(rt::errorText(row.number), QString::fromLatin1(row.text));
    EXPECT_EQ(rt::errorFromWin(win::ERROR_DISK_FULL), rt::errDiskFull);
    EXPECT_EQ(rt::errorFromWin(win::ERROR_ALREADY_EXISTS), rt::errFileAlreadyExists);
    // Access denied becomes the path/file access error and not permission denied, although the
    // runtime has that number too.
    EXPECT_EQ(rt::errorFromWin(win::ERROR_ACCESS_DENIED), rt::errPathFileAccess);
}
