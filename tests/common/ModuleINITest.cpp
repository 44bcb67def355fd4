/*
 * Checks the settings cache against real files in the sandbox. LoadIniFile fills one cache shared
 * by the module's functions, GetIniValue and SetIniValue work on that cache, and SaveIniFile puts
 * the changed keys into the file as it stands at that moment. A save that succeeds empties the
 * cache, so a test has to load again before it reads on; one that fails keeps the lines for
 * another try. The tests cover the limits on lines and their length, the matching of names, text
 * encodings, files that cannot be read or written, and other programs writing in between.
 */
#include "FileSizeLimit.h"
#include "NoPermissionOverride.h"
#include "Sandbox.h"

#include "ModuleINI.h"

#include "Drives.h"
#include "FileLock.h"
#include "Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace ModuleINI;

// The module is given the Windows path from iniPath(), while the tests write and read the same
// file through its host path. In this way the bytes on disk are checked without the module's own
// reading.
class ModuleINITest : public Sandbox
{
protected:
    void TearDown() override { Sandbox::TearDown(); }

    static QString iniPath() { return QStringLiteral("C:\\Pictavo\\PICTAVO.INI"); }
    QString hostIni() const { return hostApp() + QStringLiteral("/PICTAVO.INI"); }
    void writeIni(const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), bytes);
    }
    QByteArray ini() const { return readFile(hostIni()); }

    // A file of `count` key lines in one section (the section line counts as one of them).
    static QByteArray linesFile(int count)
    {
        QByteArray bytes = "[Viewer]\r\n";
        // Counting starts at 1 because the section line is the first line. linesFile(3) is
        // [Viewer], Key1 and Key2, so KeyN stands on line N + 1.
        for (int i = 1; i < count; ++i)
            bytes += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
        return bytes;
    }
};

TEST_F(ModuleINITest, AMissingFileReadsEmptyAndASaveCreatesItWithTheOneKey)
{
    LoadIniFile(iniPath());
    EXPECT_EQ(IniLineCount(), 0);
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosX")), QString());

    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosX"), QStringLiteral("120"));
    SaveIniFile(iniPath());
    // The key's section did not exist either, so one set writes two lines.
    EXPECT_EQ(ini(), QByteArray("[Viewer]\r\nMainPosX=120\r\n"));
    // The save succeeded and so emptied the cache.
    EXPECT_EQ(IniLineCount(), 0);
}

TEST_F(ModuleINITest, TheExampleFileIsWrittenWithBlankLinesBeforeSectionsAndRoundTrips)
{
    // A save tidies the lines it loaded: spaces at both ends and blank lines go, line ends become
    // CR LF, and one blank line is put before a section that is not at the top.
    const QByteArray expected = "; Pictavo settings\r\n"
                                "\r\n"
                                "[Viewer]\r\n"
                                "MainPosX=120\r\n"
                                "\r\n"
                                "[Package]\r\n"
                                "LastPackage=C:\\Shows\\\r\n";
    writeIni("   ; Pictavo settings   \n"
             "[Viewer]\n"
             "\n"
             "\n"
             "  MainPosX=120\n"
             "[Package]\r\n"
             "LastPackage=C:\\Shows\\");
    LoadIniFile(iniPath());
    // The five lines are the comment, two sections and two keys. Blank lines are not kept in the
    // cache and do not count.
    EXPECT_EQ(IniLineCount(), 5);
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), expected);

    // The tidied file goes through another load and save unchanged, so repeated saves do not add
    // blank lines.
    LoadIniFile(iniPath());
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), expected);
}

TEST_F(ModuleINITest, AtMost1001LinesLoadAndSetsAreThenDroppedButTheRestOfTheFileIsKept)
{
    QByteArray file = linesFile(1500);
    // The untidy lines are put behind the load limit, where the save must not trim or drop them as
    // it does with loaded lines.
    file.insert(file.indexOf("Key1200="), "\r\n  \r\n   indented line  \r\n");
    writeIni(file);

    LoadIniFile(iniPath());
    EXPECT_EQ(IniLineCount(), 1001);
    // The section takes the first of the 1001 lines, so the last one loaded is Key1000.
    EXPECT_EQ(IniLines().constLast(), QStringLiteral("Key1000=1000"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key1000")),
              QStringLiteral("1000"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key1001")), QString());

    // A full cache refuses a change to a key it holds just as it refuses a new key, so neither set
    // has an effect.
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key5"), QStringLiteral("changed"));
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("NewKey"), QStringLiteral("x"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key5")), QStringLiteral("5"));
    EXPECT_EQ(IniLineCount(), 1001);

    // The lines behind the 1,001st were never loaded; the save carries them through as they
    // were, blank and indented lines included.
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), file);
}

TEST_F(ModuleINITest, ACacheOfExactly1000LinesTakesOneSetThatAddsASection)
{
    writeIni(linesFile(1000));
    LoadIniFile(iniPath());
    ASSERT_EQ(IniLineCount(), 1000);
    // The limit is tested before a set and not after it. At 1000 lines the set still goes ahead
    // and adds a section line and a key line, giving 1002; the next set finds the cache over the
    // limit and is dropped.
    SetIniValue(QStringLiteral("Package"), QStringLiteral("Name"), QStringLiteral("a"));
    EXPECT_EQ(IniLineCount(), 1002);
    SetIniValue(QStringLiteral("Package"), QStringLiteral("Other"), QStringLiteral("b"));
    EXPECT_EQ(IniLineCount(), 1002);

    writeIni(linesFile(1001));
    LoadIniFile(iniPath());
    ASSERT_EQ(IniLineCount(), 1001);
    SetIniValue(QStringLiteral("Package"), QStringLiteral("Name"), QStringLiteral("a"));
    EXPECT_EQ(IniLineCount(), 1001);
}

TEST_F(ModuleINITest, LongLinesKeepTheirFirst500Characters)
{
    // With "Key=" the line is 600 characters long. Cut to 500 it leaves 500 - 4 = 496 for the
    // value.
    const QByteArray value(600 - 4, 'v');
    writeIni("[Viewer]\r\nKey=" + value + "\r\n");
    LoadIniFile(iniPath());
    EXPECT_EQ(IniLines().at(1).size(), 500);
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key")),
              QString::fromLatin1(value.left(496)));
}

TEST_F(ModuleINITest, ValuesComeBackWholeWithCommasQuotesAndEqualSigns)
{
    // The value ends at the end of its line and not at a comma, and its quotes stay. Only the
    // first equal sign parts it from the key, so the one in x=1 belongs to the value.
    const QString value = QStringLiteral("\"C:\\My Shows\\a,b.pxs\", x=1");
    LoadIniFile(iniPath());
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastSlideShow"), value);
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), "[Viewer]\r\nLastSlideShow=" + value.toLatin1() + "\r\n");

    LoadIniFile(iniPath());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastSlideShow")), value);
}

TEST_F(ModuleINITest, NamesAreMatchedWithCase)
{
    // Nothing here matches MainPosX in [Viewer]: the first section differs in case, and so does
    // the key mainposx. The third key has a space before its equal sign, which counts as part of
    // the name.
    writeIni("[viewer]\r\nMainPosX=1\r\n[Viewer]\r\nmainposx=2\r\nMainPosX =3\r\n");
    LoadIniFile(iniPath());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosX")), QString());

    // Without a match the set adds a new line at the end of the section and leaves the similar
    // ones as they are.
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosX"), QStringLiteral("4"));
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), "[viewer]\r\nMainPosX=1\r\n\r\n[Viewer]\r\nmainposx=2\r\nMainPosX =3\r\n"
                     "MainPosX=4\r\n");

    // A section that differs only in case is not used for the key, so a second one is added at the
    // end.
    writeIni("[viewer]\r\nMainPosX=1\r\n");
    LoadIniFile(iniPath());
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosX"), QStringLiteral("4"));
    EXPECT_EQ(IniLines(), QStringList({QStringLiteral("[viewer]"), QStringLiteral("MainPosX=1"),
                                       QStringLiteral("[Viewer]"), QStringLiteral("MainPosX=4")}));
}

TEST_F(ModuleINITest, TheFirstKeyAndTheFirstSectionCount)
{
    // A lookup ends at the next section line. OnlyHere stands under a second [Viewer] and is
    // therefore not found, and the commented line does not count as Recent1.
    writeIni("[Viewer]\r\n"
             "; Recent1=commented\r\n"
             "Recent1=first\r\n"
             "Recent1=second\r\n"
             "[Viewer]\r\n"
             "OnlyHere=x\r\n");
    LoadIniFile(iniPath());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Recent1")),
              QStringLiteral("first"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("OnlyHere")), QString());

    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("Recent1"), QStringLiteral("new"));
    // Since the key is not found in the first [Viewer], it is added at the end of that section,
    // before the repeated header, and the later OnlyHere=x stays.
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("OnlyHere"), QStringLiteral("y"));
    EXPECT_EQ(IniLines(),
              QStringList({QStringLiteral("[Viewer]"), QStringLiteral("; Recent1=commented"),
                           QStringLiteral("Recent1=new"), QStringLiteral("Recent1=second"),
                           QStringLiteral("OnlyHere=y"), QStringLiteral("[Viewer]"),
                           QStringLiteral("OnlyHere=x")}));
}

TEST_F(ModuleINITest, NewKeysGoBeforeTheNextSectionOrAtTheEnd)
{
    writeIni("[Viewer]\r\nA=1\r\n; last line of Viewer\r\n[Package]\r\nB=2\r\n");
    LoadIniFile(iniPath());
    // The new key goes behind the section's last line, here a comment, and before the blank line
    // that the save puts ahead of [Package].
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("C"), QStringLiteral("3"));
    // An empty value is stored as "D=" and does not delete the key.
    SetIniValue(QStringLiteral("Package"), QStringLiteral("D"), QString());
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), "[Viewer]\r\nA=1\r\n; last line of Viewer\r\nC=3\r\n\r\n"
                     "[Package]\r\nB=2\r\nD=\r\n");
}

TEST_F(ModuleINITest, EmptyNamesAreIgnored)
{
    writeIni("[Viewer]\r\nA=1\r\n");
    LoadIniFile(iniPath());
    // Both sets are dropped without a trace, so the count stays at the two lines loaded.
    SetIniValue(QString(), QStringLiteral("A"), QStringLiteral("2"));
    SetIniValue(QStringLiteral("Viewer"), QString(), QStringLiteral("2"));
    EXPECT_EQ(IniLineCount(), 2);
    EXPECT_EQ(GetIniValue(QString(), QStringLiteral("A")), QString());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QString()), QString());
}

TEST_F(ModuleINITest, AValueWithALineBreakCannotWriteLinesOfItsOwn)
{
    // A Linux file name may hold a line break; stored as a recent file it must not become a
    // key of its own at the next load.
    writeIni("[Viewer]\r\nRecent1=C:\\old.jpg\r\n");
    LoadIniFile(iniPath());
    // A value with a line break is refused whole, not cut at the break. Recent1 keeps its old path
    // and Recent2 is not added, and a lone line feed counts as much as CR LF.
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("Recent1"),
                QStringLiteral("C:\\a\r\nZipProgram=C:\\evil.exe"));
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("Recent2"), QStringLiteral("C:\\b\nc"));
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), "[Viewer]\r\nRecent1=C:\\old.jpg\r\n");
}

TEST_F(ModuleINITest, ClearEmptiesTheCache)
{
    writeIni("[Viewer]\r\nA=1\r\n");
    LoadIniFile(iniPath());
    ClearIniCache();
    EXPECT_EQ(IniLineCount(), 0);
    // The key is still in the file, but values are read from the cache alone, so it is not found
    // until the next load.
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("A")), QString());
}

TEST_F(ModuleINITest, AFailedSaveLeavesTheOldFileWholeAndKeepsTheCache)
{
    const QByteArray old = linesFile(200);
    writeIni(old);
    LoadIniFile(iniPath());
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key1"), QStringLiteral("changed"));
    {
        // The limit of 64 bytes is far below the size of the 200 lines, so the write fails
        // partway. It ends with the block, and the second save can succeed.
        const FileSizeLimit full(64);
        SaveIniFile(iniPath());
    }
    EXPECT_EQ(ini(), old);
    // The cache still holds its lines and the change to Key1, which is what lets the save below
    // write it without another set.
    EXPECT_EQ(IniLineCount(), 200);

    SaveIniFile(iniPath());
    EXPECT_TRUE(ini().contains("Key1=changed\r\n"));
}

TEST_F(ModuleINITest, AReadOnlyFileIsNotChanged)
{
    writeIni("[Viewer]\r\nA=1\r\n");
    // The file can be read but not written. The load therefore works as usual and it is the save
    // that has to leave the file alone.
    QFile::setPermissions(hostIni(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    LoadIniFile(iniPath());
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("A"), QStringLiteral("2"));
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), QByteArray("[Viewer]\r\nA=1\r\n"));
}

TEST_F(ModuleINITest, AFileThatCannotBeReadIsNotReplacedByTheKeysJustSet)
{
    const QByteArray old = "[Viewer]\r\nA=1\r\n[Launcher]\r\nB=2\r\n";
    writeIni(old);
    // The file can now be written but not read, the case in which a save could replace contents it
    // has not seen.
    QFile::setPermissions(hostIni(), QFile::WriteOwner);
    {
        // The superuser may read a file whatever its permissions say. That right has to be dropped
        // for the load to fail, and where this is not possible the test has nothing to check.
        const NoPermissionOverride denied;
        if (!denied.active())
            GTEST_SKIP() << "the superuser's file permission override cannot be dropped here";
        LoadIniFile(iniPath());
        EXPECT_EQ(IniLineCount(), 0);
        SetIniValue(QStringLiteral("Viewer"), QStringLiteral("A"), QStringLiteral("2"));
        // The cache holds only the key just set. Writing it out as the whole file would lose
        // [Launcher] and its key.
        SaveIniFile(iniPath());
    }
    // Read permission is given back so that the test itself can look at the file.
    QFile::setPermissions(hostIni(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ini(), old);

    // Written elsewhere, the keys just set go out as usual.
    SaveIniFile(QStringLiteral("C:\\Pictavo\\COPY.INI"));
    EXPECT_EQ(readFile(hostApp() + QStringLiteral("/COPY.INI")), QByteArray("[Viewer]\r\nA=2\r\n"));
}

TEST_F(ModuleINITest, AFolderInPlaceOfTheFileReadsEmptyAndIsLeftAlone)
{
    // This makes a folder with the name of the settings file, so the path exists but cannot be
    // opened as a file.
    ASSERT_TRUE(QDir().mkpath(hostIni()));
    LoadIniFile(iniPath());
    EXPECT_EQ(IniLineCount(), 0);
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("A"), QStringLiteral("2"));
    SaveIniFile(iniPath());
    EXPECT_TRUE(QFileInfo(hostIni()).isDir());
}

TEST_F(ModuleINITest, WindowsFilesKeepTheirBytes)
{
    // Windows-1252 text (a é and a euro sign) is read as such and written back unchanged.
    const QByteArray file = "[Viewer]\r\nLastWizardName=Caf\xE9 \x80\r\n";
    writeIni(file);
    LoadIniFile(iniPath());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastWizardName")),
              QStringLiteral("Caf\u00E9 \u20AC"));
    SaveIniFile(iniPath());
    EXPECT_EQ(ini(), file);

    LoadIniFile(iniPath());
    // These two characters do not exist in Windows-1252, so the file has to be stored in another
    // way from here on. The value that was there before must come through that change as well,
    // which is why both are read again.
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastCopyToPath"),
                QStringLiteral("C:\\\u65E5\u672C\\"));
    SaveIniFile(iniPath());
    LoadIniFile(iniPath());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastWizardName")),
              QStringLiteral("Caf\u00E9 \u20AC"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastCopyToPath")),
              QStringLiteral("C:\\\u65E5\u672C\\"));
}

TEST_F(ModuleINITest, AnyContentLoadsWithinTheLimits)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    QByteArray binary;
    // 7919 is odd, so the remainders run through all 256 byte values before they repeat, line ends
    // and NUL among them. The largest product, about 554 million, still fits an int.
    for (int i = 0; i < 70000; ++i)
        binary += char((i * 7919) % 256);
    QByteArray manyLines;
    for (int i = 0; i < 100000; ++i)
        manyLines += "Key" + QByteArray::number(i) + "=x\n";
    const QByteArray hugeLine =
        "[Viewer]\r\nKey=" + QByteArray(10 * 1024 * 1024, 'z') + "\r\nB=1\r\n";
    const QByteArray badUtf8 = "[Viewer]\r\nKey=\xC3\x28\xFF\xFE\r\n";
    // The NUL case gives its length of 17 because the text would otherwise end at its first NUL: 8
    // for the section name, 1 for the NUL, 2 for the line end, then 4 and 2 for the second line.
    const Case cases[] = {{"binary", binary},
                          {"100,000 lines", manyLines},
                          {"10 MB line", hugeLine},
                          {"invalid UTF-8", badUtf8},
                          {"NUL bytes", QByteArray("[Viewer]\0\r\nA=\0b\r\n", 17)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.bytes);
        LoadIniFile(iniPath());
        // The limits are checked right after the load, since a set made on a cache just below the
        // limit may take it past it.
        EXPECT_LE(IniLineCount(), MaxLoadedLines);
        for (const QString &line : IniLines()) {
            EXPECT_LE(line.size(), MaxLineLength);
            EXPECT_FALSE(line.isEmpty());
        }
        // The result does not matter here. The calls run to show that odd content gets through a
        // lookup, a set, a save and another load.
        GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key"));
        SetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key"), QStringLiteral("v"));
        SaveIniFile(iniPath());
        LoadIniFile(iniPath());
        ClearIniCache();
    }

    // The line of 10 MB is cut to its limit, and reading goes on at the next real line, so B is
    // still found and the rest of the long line does not turn into lines of its own.
    writeIni(hugeLine);
    LoadIniFile(iniPath());
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("B")), QStringLiteral("1"));
    EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("Key")).size(), 496);
}

TEST_F(ModuleINITest, APathOnNoDriveIsAMissingFile)
{
    LoadIniFile(QStringLiteral("Q:\\PICTAVO.INI"));
    EXPECT_EQ(IniLineCount(), 0);
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("A"), QStringLiteral("1"));
    SaveIniFile(QStringLiteral("Q:\\PICTAVO.INI"));
    // The save had nowhere to write, so the section and the key stay in the cache.
    EXPECT_EQ(IniLineCount(), 2);
}

// The suite's other programs write the same file between this cache's load and its save (all of
// them end together at the session's end). The save makes only this cache's changes, in the
// file as it then stands: the other program's keys, deletions and sections stay as it left
// them, and its change to a key this cache set to the value it had read is not undone.
TEST_F(ModuleINITest, ASaveKeepsWhatAnotherProgramWroteSinceTheLoad)
{
    // This local name hides the fixture's ini() method, which is why the check below calls it
    // through this.
    const QString ini = iniPath();
    writeIni("; Pictavo settings\r\n"
             "\r\n"
             "[Viewer]\r\n"
             "MainPosX=100\r\n"
             "LastOpenedFile=C:\\a.jpg\r\n"
             "\r\n"
             "[Launcher]\r\n"
             "Old=1\r\n"
             "MainPosX=5\r\n"
             "\r\n"
             "[Gone]\r\n"
             "X=1\r\n");
    LoadIniFile(ini);
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosX"), QStringLiteral("2400"));
    // The value is the one that was loaded, so the set is no change and the save leaves this key
    // to whoever else writes it. Here the other program's C:\b.jpg stays.
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("LastOpenedFile"),
                QStringLiteral("C:\\a.jpg"));
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("MainPosY"), QStringLiteral("1200"));
    SetIniValue(QStringLiteral("Package"), QStringLiteral("LastPackage"), QStringLiteral("C:\\"));

    // The launcher's close and the thumbnailer's, through the profile functions.
    {
        // In the profile functions a null value deletes the key and a null key deletes the whole
        // section, so this block changes a key, removes Old, removes [Gone] and changes
        // LastOpenedFile.
        platform::profile::WriteBatch launcher;
        win::WritePrivateProfileString(QStringLiteral("Launcher"), QStringLiteral("MainPosX"),
                                       QStringLiteral("6"), ini);
        win::WritePrivateProfileString(QStringLiteral("Launcher"), QStringLiteral("Old"), QString(),
                                       ini);
        win::WritePrivateProfileString(QStringLiteral("Gone"), QString(), QString(), ini);
        win::WritePrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("LastOpenedFile"),
                                       QStringLiteral("C:\\b.jpg"), ini);
    }
    win::WritePrivateProfileString(QStringLiteral("Thumbnailer"), QStringLiteral("MainPosX"),
                                   QStringLiteral("7"), ini);

    EXPECT_TRUE(SaveIniFile(ini));
    // Only three changes come from this cache: MainPosX and MainPosY in [Viewer], and [Package],
    // which goes to the end behind the [Thumbnailer] section added meanwhile. The MainPosX keys of
    // the other sections keep their own values.
    EXPECT_EQ(this->ini(), QByteArray("; Pictavo settings\r\n"
                                      "\r\n"
                                      "[Viewer]\r\n"
                                      "MainPosX=2400\r\n"
                                      "LastOpenedFile=C:\\b.jpg\r\n"
                                      "MainPosY=1200\r\n"
                                      "\r\n"
                                      "[Launcher]\r\n"
                                      "MainPosX=6\r\n"
                                      "\r\n"
                                      "[Thumbnailer]\r\n"
                                      "MainPosX=7\r\n"
                                      "\r\n"
                                      "[Package]\r\n"
                                      "LastPackage=C:\\\r\n"));
    // The merge succeeded, so the cache is empty as after a plain save.
    EXPECT_EQ(IniLineCount(), 0);
}

// Each rule of the merge against the file as the other program leaves it: the line limit holds
// for the file at the save, a file removed meanwhile gets this cache's changes alone, one that
// cannot be read then is left alone (the cache keeps its lines for another try).
TEST_F(ModuleINITest, TheSaveMergesIntoTheFileAsItStandsThen)
{
    struct Row
    {
        const char *name;
        QByteArray before;
        std::function<void()> meanwhile;
        bool saved;
        QByteArray after;
    };
    // With 1001 lines and two more the file is past the limit when the save reads it. The set of A
    // is then dropped as it would be on a full cache, yet the save counts as done and the file
    // stays as it is.
    const QByteArray full = linesFile(1001) + "[Tail]\r\nT=1\r\n";
    const Row rows[] = {
        {"grown past the limit", "[Viewer]\r\nA=1\r\n", [&] { writeIni(full); }, true, full},
        {"removed", "[Viewer]\r\nA=1\r\nB=2\r\n", [this] { QFile::remove(hostIni()); }, true,
         "[Viewer]\r\nA=2\r\n"},
        {"made unreadable",
         "[Viewer]\r\nA=1\r\n",
         [this] {
             // A folder takes the file's place, so the path exists and cannot be read. The row's
             // last field is not used, as there is no file to compare.
             QFile::remove(hostIni());
             QDir().mkpath(hostIni());
         },
         false,
         {}},
        {"left alone", "[Viewer]\r\nA=1\r\nB=2\r\n", [] {}, true, "[Viewer]\r\nA=2\r\nB=2\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The row before may have left a folder or a file at this path, and each needs its own
        // call to remove it.
        QDir(hostIni()).removeRecursively();
        QFile::remove(hostIni());
        writeIni(row.before);
        LoadIniFile(iniPath());
        SetIniValue(QStringLiteral("Viewer"), QStringLiteral("A"), QStringLiteral("2"));
        // This has to run between the set and the save, since the save must go by the file it
        // finds then and not by the one loaded.
        row.meanwhile();
        EXPECT_EQ(SaveIniFile(iniPath()), row.saved);
        if (row.saved) {
            EXPECT_EQ(ini(), row.after);
            EXPECT_EQ(IniLineCount(), 0);
        } else {
            EXPECT_TRUE(QFileInfo(hostIni()).isDir());
            // The value set before the failed save can still be read, so the change is not lost.
            EXPECT_EQ(GetIniValue(QStringLiteral("Viewer"), QStringLiteral("A")),
                      QStringLiteral("2"));
        }
        // A failed save leaves its lines in the cache, so it is emptied before the next row.
        ClearIniCache();
    }
}

// The save holds the file's lock from its read to its write, the lock every writer of the
// suite's settings takes; the lock file lies in the runtime folder, none beside the settings.
TEST_F(ModuleINITest, TheSaveWaitsForTheLockAnotherProgramHolds)
{
    writeIni("[Viewer]\r\nA=1\r\n");
    LoadIniFile(iniPath());
    SetIniValue(QStringLiteral("Viewer"), QStringLiteral("A"), QStringLiteral("2"));
    // With no waiting time the save gives up at once when the lock is taken, and the test does not
    // stand still.
    platform::files::setWriteLockTimeout(0);
    {
        // The lock is taken on the host path and must still stop a save that was given the Windows
        // path, so both have to lead to the same lock.
        const platform::files::FileWriteLock otherProgram(hostIni());
        ASSERT_TRUE(otherProgram.held());
        EXPECT_FALSE(SaveIniFile(iniPath()));
        EXPECT_EQ(ini(), QByteArray("[Viewer]\r\nA=1\r\n"));
    }
    // The refused save kept the change in the cache, so this one writes A=2 without another set.
    EXPECT_TRUE(SaveIniFile(iniPath()));
    EXPECT_EQ(ini(), QByteArray("[Viewer]\r\nA=2\r\n"));
    // Hidden entries are listed too, so a lock file whose name starts with a dot would also be
    // noticed beside the settings.
    EXPECT_EQ(QDir(hostApp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("PICTAVO.INI")});
}
