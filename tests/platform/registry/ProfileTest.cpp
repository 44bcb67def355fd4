/*
 * Pins how the Windows-style profile calls in win:: read and change INI files on a sandboxed C:
 * drive. A test lays down raw bytes, calls the API with a Windows name, then checks the returned
 * text and count, the last error, and the bytes read back through the host path, so that a byte
 * check does not pass through the code under test. The later tests put writes in a
 * platform::profile::WriteBatch, which holds them until commit() or the end of the outermost
 * batch. The last error is shared between calls, so tests clear it where a leftover could pass for
 * the result.
 */
#include "Sandbox.h"

#include "FileLock.h"
#include "FileReplacements.h"
#include "Profile.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <utime.h>

namespace {

// Writes '|' for NUL, because a real NUL in the literal would end it for fromLatin1().
// nul("A|B||") is A, NUL, B, NUL, NUL: five characters, with the NULs counted in size() and
// compared by ==.
QString nul(const char *text)
{
    QString result = QString::fromLatin1(text);
    result.replace(u'|', QChar(0));
    return result;
}

} // namespace

// Ties the two names of one file together: the API is given C:\test.ini, while the bytes are laid
// down and fetched at test.ini under hostC(). A change to one path needs the same change to the
// other.
class ProfileTest : public Sandbox
{
protected:
    // C:\test.ini with the given bytes; returns its Windows name.
    QString ini(const QByteArray &contents)
    {
        // Tests call this again to start over with new contents, so a name kept from an earlier
        // call still refers to the new file.
        makeFile(QStringLiteral("c/test.ini"), contents);
        return QStringLiteral("C:\\test.ini");
    }
    QByteArray iniBytes() const { return readFile(hostC() + QStringLiteral("/test.ini")); }

    // Gives "#" when the key is not found. A key that exists with nothing after its equals sign
    // gives an empty string instead, so the two cases stay apart.
    static QString read(const QString &section, const QString &key, const QString &file)
    {
        QString value;
        win::GetPrivateProfileString(section, key, QStringLiteral("#"), value, file);
        return value;
    }
};

TEST_F(ProfileTest, ReadsNamesAndValuesAsWindowsDoes)
{
    // The file mixes the awkward forms on purpose: a line before any section, a second [viewer]
    // that differs in letter case, blanks inside the brackets, bare line feeds and a last line
    // without an end.
    const QString file = ini("stray=before any section\r\n"
                             "[Viewer]\r\n"
                             "  Recent1 =  C:\\a.jpg  \r\n"
                             "Quoted=\"  padded  \"\r\n"
                             "Single='x'\r\n"
                             "Mixed=\"x'\r\n"
                             "Equals=a=b\r\n"
                             ";Comment=1\r\n"
                             "Empty=\r\n"
                             "NoEquals line\r\n"
                             "Dup=first\r\n"
                             "[viewer]\r\n"
                             "Dup=second\r\n"
                             "Later=from the second copy\r\n"
                             "[ Other ]\n"
                             "Key=other");
    // "#" is the default passed below, so those rows expect nothing to be found. Matching quotes
    // are taken off and the blanks inside them kept; a pair that differs, as in Mixed, stays.
    // Equals splits at its first equals sign. Dup comes from the first copy of the section, yet
    // Later is still found in the second.
    const struct
    {
        const char *section;
        const char *key;
        const char *expected;
    } cases[] = {
        {"VIEWER", "recent1", "C:\\a.jpg"},
        {"Viewer", " Recent1 ", "C:\\a.jpg"},
        {"Viewer", "Quoted", "  padded  "},
        {"Viewer", "Single", "x"},
        {"Viewer", "Mixed", "\"x'"},
        {"Viewer", "Equals", "a=b"},
        {"Viewer", ";Comment", "#"},
        {"Viewer", "Empty", ""},
        {"Viewer", "NoEquals line", "#"},
        {"Viewer", "Dup", "first"},
        {"Viewer", "Later", "from the second copy"},
        {"other", "KEY", "other"},
        {"", "stray", "#"},
        {"Missing", "Key", "#"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        QString value;
        // The returned count leaves out the closing NUL, so it has to equal the size of the string
        // handed back.
        const win::DWORD length =
            win::GetPrivateProfileString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                         QStringLiteral("#"), value, file);
        EXPECT_EQ(value, QString::fromLatin1(c.expected));
        EXPECT_EQ(length, win::DWORD(value.size()));
    }
}

TEST_F(ProfileTest, MissingFileGivesTheDefaultLessItsTrailingBlanks)
{
    // Starts with other text so that the check fails if the call leaves the variable alone when
    // the file is missing.
    QString value = QStringLiteral("old");
    win::SetLastError(win::ERROR_SUCCESS);
    // Only the end of the default is trimmed: " abc  " becomes " abc", which is 4 characters with
    // its leading blank.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Recent1"),
                                           QStringLiteral(" abc  "), value,
                                           QStringLiteral("C:\\none.ini")),
              4u);
    EXPECT_EQ(value, QStringLiteral(" abc"));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);

    // A drive that is not mapped acts like a missing file, and a null default gives an empty value
    // with a count of 0. Comparing with QString() does not tell null from empty, so either would
    // pass.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Recent1"),
                                           QString(), value, QStringLiteral("Q:\\unmapped.ini")),
              0u);
    EXPECT_EQ(value, QString());
}

TEST_F(ProfileTest, ABufferCutsLongValuesAsWindowsDoes)
{
    const QString file = ini("[Viewer]\r\nLong=" + QByteArray(300, 'x') + "\r\nShort=abc\r\n");
    QString value;
    // The size counts the closing NUL, so a buffer of 260 holds 259 characters of the 300, and the
    // cut is reported as ERROR_MORE_DATA.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Long"),
                                           QString(), value, 260, file),
              259u);
    EXPECT_EQ(value, QString(259, u'x'));
    EXPECT_EQ(win::GetLastError(), win::ERROR_MORE_DATA);

    // The overload without a size has no buffer to fill, so it returns all 300 characters.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Long"),
                                           QString(), value, file),
              300u);
    // Three characters and the NUL fill a buffer of 4 exactly, and the value is whole. The name
    // lists in the next test follow another rule, where an exact fill counts as cut.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Short"),
                                           QString(), value, 4, file),
              3u);
    EXPECT_EQ(value, QStringLiteral("abc"));
}

TEST_F(ProfileTest, NullSectionOrKeyListsNamesInTheWindowsLayout)
{
    // Viewer comes twice in different letter case, and recent1 is repeated in the second copy.
    // Each name is to be listed once, spelt as it first appears, with the keys of both copies
    // merged and the ;Note line left out.
    const QString file = ini("[Viewer]\r\nRecent1=a\r\n;Note=b\r\n[Other]\r\nX=1\r\n"
                             "[VIEWER]\r\nrecent1=again\r\nRecent2=c\r\n");
    QString list;
    // Each name ends in a NUL and one more closes the list. The count leaves out that last one: 6
    // + 1 + 5 + 1 = 13, while the string itself is 14 long.
    EXPECT_EQ(win::GetPrivateProfileString(QString(), QString(), QString(), list, file), 13u);
    EXPECT_EQ(list, nul("Viewer|Other||"));
    EXPECT_EQ(
        win::GetPrivateProfileString(QStringLiteral("viewer"), QString(), QString(), list, file),
        16u);
    EXPECT_EQ(list, nul("Recent1|Recent2||"));

    // A list that does not fit is cut and closed with two NULs; one that fills the buffer
    // exactly counts as not fitting, as on Windows.
    const struct
    {
        // A list that is cut returns size less two, the room left beside the two closing NULs: 13
        // gives 11, "Viewer|Othe". With 14 the text comes out whole, but the result is 12 and the
        // call still reports more data; only 15 gives the full count of 13.
        win::DWORD size;
        win::DWORD result;
        const char *list;
        bool cut;
    } buffers[] = {
        {8, 6, "Viewer||", true},
        {13, 11, "Viewer|Othe||", true},
        {14, 12, "Viewer|Other||", true},
        {15, 13, "Viewer|Other||", false},
    };
    for (const auto &b : buffers) {
        SCOPED_TRACE(b.size);
        // Cleared on each pass, since the row that fits expects 0 and would otherwise see the
        // error of the row before.
        win::SetLastError(0);
        EXPECT_EQ(win::GetPrivateProfileString(QString(), QString(), QString(), list, b.size, file),
                  b.result);
        EXPECT_EQ(list, nul(b.list));
        EXPECT_EQ(win::GetLastError(), b.cut ? win::ERROR_MORE_DATA : 0u);
    }
    // Key names "Recent1|Recent2||" are 17 characters: a buffer of 17 is too small.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("viewer"), QString(), QString(), list, 17,
                                           file),
              15u);
    EXPECT_EQ(list, nul("Recent1|Recent2||"));
    // One more than the 17 characters of the list is enough, and the count is 16 again, as without
    // a size.
    EXPECT_EQ(win::GetPrivateProfileString(QStringLiteral("viewer"), QString(), QString(), list, 18,
                                           file),
              16u);
    EXPECT_EQ(list, nul("Recent1|Recent2||"));

    // An unknown section is not an empty string: the list is a single NUL, with a count of 0.
    EXPECT_EQ(
        win::GetPrivateProfileString(QStringLiteral("Missing"), QString(), QString(), list, file),
        0u);
    EXPECT_EQ(list, nul("|"));

    // The profile functions apply the same merging of repeated sections and keys but hand back
    // separate names, so a caller need not split at the NULs.
    EXPECT_EQ(platform::profile::sectionNames(file),
              QStringList({QStringLiteral("Viewer"), QStringLiteral("Other")}));
    EXPECT_EQ(platform::profile::keyNames(file, QStringLiteral("VIEWER")),
              QStringList({QStringLiteral("Recent1"), QStringLiteral("Recent2")}));
    EXPECT_TRUE(
        platform::profile::keyNames(QStringLiteral("C:\\none.ini"), QStringLiteral("X")).isEmpty());
}

TEST_F(ProfileTest, IntegerIsTheLeadingNumber)
{
    // The section is asked for as "n" below, so letter case is passed over here as well.
    const QString file = ini("[N]\r\nPlain=42\r\nTrailing= 42abc \r\nText=abc\r\nEmpty=\r\n"
                             "Negative=-5\r\nPlus=+7\r\nHex=0x1F\r\nQuoted=\"12\"\r\n");
    // The default of 99 is for a key that is missing or empty. Text that is there but holds no
    // number gives 0. Hex digits after 0x are read, so 0x1F is 31; quotes go before the number is
    // read; and -5 wraps round to the unsigned value 0u - 5u.
    const struct
    {
        const char *key;
        win::UINT expected;
    } cases[] = {
        {"Plain", 42}, {"Trailing", 42}, {"Text", 0},    {"Empty", 99},         {"Missing", 99},
        {"Plus", 7},   {"Hex", 0x1F},    {"Quoted", 12}, {"Negative", 0u - 5u},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(
            win::GetPrivateProfileInt(QStringLiteral("n"), QString::fromLatin1(c.key), 99, file),
            c.expected);
    }
}

TEST_F(ProfileTest, BareNamesAndTheProfileFormsUseTheWindowsFolder)
{
    // This form takes no file name and goes to WIN.INI in the Windows folder. Neither the file's
    // section nor its key has to be there beforehand.
    ASSERT_TRUE(win::WriteProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"),
                                        QStringLiteral("C:\\cat.bmp")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/WINDOWS/WIN.INI")),
              QByteArray("[Desktop]\r\nWallpaper=C:\\cat.bmp\r\n"));
    QString value;
    EXPECT_EQ(win::GetProfileString(QStringLiteral("desktop"), QStringLiteral("wallpaper"),
                                    QString(), value),
              10u);
    EXPECT_EQ(value, QStringLiteral("C:\\cat.bmp"));
    // The short form obeys the same buffer rule: 4 leaves room for 3 characters, so only the drive
    // and its backslash come back.
    EXPECT_EQ(win::GetProfileString(QStringLiteral("desktop"), QStringLiteral("wallpaper"),
                                    QString(), value, 4),
              3u);
    EXPECT_EQ(value, QStringLiteral("C:\\"));

    // A bare name is found in the Windows folder in any letter case, and created there.
    makeFile(QStringLiteral("c/WINDOWS/pictavo.ini"), "[Utility]\r\nUtilWinPosX=300\r\n");
    EXPECT_EQ(win::GetPrivateProfileInt(QStringLiteral("Utility"), QStringLiteral("UtilWinPosX"),
                                        2000, QStringLiteral("PICTAVO.INI")),
              300u);
    // The host path keeps the spelling of the file on disk, not the one asked for. On a host where
    // letter case matters, the asked spelling would name a second file.
    EXPECT_EQ(platform::profile::hostPath(QStringLiteral("PICTAVO.INI")),
              hostC() + QStringLiteral("/WINDOWS/pictavo.ini"));
    // No wininit.ini is laid down in this test, so the write has to make it, in the Windows folder
    // and not in a current folder.
    ASSERT_TRUE(win::WritePrivateProfileString(
        QStringLiteral("rename"), QStringLiteral("C:\\SYS\\OLE.DLL"),
        QStringLiteral("C:\\SYS\\OLE.TMP"), QStringLiteral("wininit.ini")));
    EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/WINDOWS/wininit.ini")));
    EXPECT_EQ(win::GetProfileInt(QStringLiteral("Missing"), QStringLiteral("X"), 7), 7u);
}

TEST_F(ProfileTest, WriteCreatesTheFileAndTheSection)
{
    // ini() is not called here, so the file comes from the write alone, with its section header
    // first and CRLF line ends.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                               QStringLiteral("SystemTray"), QStringLiteral("True"),
                                               QStringLiteral("C:\\test.ini")));
    EXPECT_EQ(iniBytes(), QByteArray("[Launcher]\r\nSystemTray=True\r\n"));
}

TEST_F(ProfileTest, WriteChangesOnlyTheLinesItMust)
{
    // Bare line feeds, blanks round the equals sign, an indented key and a last line without an
    // end let the byte checks below show which lines were rewritten.
    const QString file = ini("; settings\n"
                             "[Viewer]\n"
                             "Recent1 = C:\\a.jpg\n"
                             "\n"
                             "; launcher keys follow\n"
                             "[launcher]\n"
                             "  systemtray = False  \n"
                             "MainPosX=10");

    ASSERT_TRUE(win::WritePrivateProfileString(
        QStringLiteral("LAUNCHER"), QStringLiteral("SystemTray"), QStringLiteral("True"), file));
    // The changed line is written anew as key=value with CRLF, losing its indent and blanks. The
    // key keeps the file's spelling, systemtray, not the caller's. The other lines keep their
    // single line feeds.
    EXPECT_EQ(iniBytes(), QByteArray("; settings\n[Viewer]\nRecent1 = C:\\a.jpg\n\n"
                                     "; launcher keys follow\n[launcher]\n"
                                     "systemtray=True\r\nMainPosX=10"));

    // A new key goes after the last key of its section, before the blank line and the
    // comment that lead to the next one.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("viewer"), QStringLiteral("Recent2"),
                                               QStringLiteral("C:\\b.jpg"), file));
    // The last line of the file has no end, so it must be given one first; otherwise the new key
    // would run on as "MainPosX=10MainPosY=20".
    ASSERT_TRUE(win::WritePrivateProfileString(
        QStringLiteral("Launcher"), QStringLiteral("MainPosY"), QStringLiteral("20"), file));
    // A section the file lacks is added at its very end, after the keys already there.
    ASSERT_TRUE(win::WritePrivateProfileString(
        QStringLiteral("Utility"), QStringLiteral("chkSlide"), QStringLiteral("True"), file));
    EXPECT_EQ(iniBytes(), QByteArray("; settings\n[Viewer]\nRecent1 = C:\\a.jpg\n"
                                     "Recent2=C:\\b.jpg\r\n\n"
                                     "; launcher keys follow\n[launcher]\n"
                                     "systemtray=True\r\nMainPosX=10\r\nMainPosY=20\r\n"
                                     "[Utility]\r\nchkSlide=True\r\n"));

    // Writing the value a key already reads as leaves its line, and the file, alone.
    const QByteArray written = iniBytes();
    const QFileInfo before(hostC() + QStringLiteral("/test.ini"));
    ASSERT_TRUE(win::WritePrivateProfileString(
        QStringLiteral("Launcher"), QStringLiteral("MAINPOSX"), QStringLiteral("10"), file));
    // The line reads "Recent1 = C:\a.jpg". The comparison is with the value as read, without those
    // blanks, so the line is not tidied into the form a fresh write would have.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Recent1"),
                                               QStringLiteral("C:\\a.jpg"), file));
    EXPECT_EQ(iniBytes(), written);
    EXPECT_EQ(QFileInfo(hostC() + QStringLiteral("/test.ini")).lastModified(),
              before.lastModified());
}

TEST_F(ProfileTest, ReplacesAKeyWhateverItsLetterCase)
{
    // SYSTEM.INI as a user may have edited it: the writer still finds the screen saver entry.
    const QString file = ini("[Boot]\r\nscrnsave.exe=C:\\old.scr\r\nshell=Explorer.exe\r\n");
    // The value here is empty but not null, which keeps the key with nothing after its equals
    // sign. A null value would delete the line, as the next test shows.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("boot"),
                                               QStringLiteral("SCRNSAVE.EXE"), QString(""), file));
    EXPECT_EQ(iniBytes(), QByteArray("[Boot]\r\nscrnsave.exe=\r\nshell=Explorer.exe\r\n"));
}

TEST_F(ProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection)
{
    // Section A comes twice, as [A] and [a], each with its own X, and a comment stands between the
    // first copy and [B]. Deletions have to deal with all of these.
    const QString file = ini("[A]\r\nX=1\r\nY=2\r\n; about B\r\n[B]\r\nZ=3\r\n[a]\r\nx=again\r\n");
    // The key goes from both copies of the section. If only the first were deleted, a read would
    // then find "again" in the second. The emptied [a] header stays.
    ASSERT_TRUE(
        win::WritePrivateProfileString(QStringLiteral("a"), QStringLiteral("x"), QString(), file));
    EXPECT_EQ(iniBytes(), QByteArray("[A]\r\nY=2\r\n; about B\r\n[B]\r\nZ=3\r\n[a]\r\n"));
    // A null key removes both copies of the section with their headers. The comment before [B]
    // survives, as it leads to the next section.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("A"), QString(), QString(), file));
    EXPECT_EQ(iniBytes(), QByteArray("; about B\r\n[B]\r\nZ=3\r\n"));

    // Deleting what is not there succeeds and creates nothing.
    EXPECT_TRUE(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("X"), QString(),
                                               QStringLiteral("C:\\none.ini")));
    // A null key takes the same path for a missing file: success, and no empty file left behind.
    EXPECT_TRUE(win::WritePrivateProfileString(QStringLiteral("A"), QString(), QString(),
                                               QStringLiteral("C:\\none.ini")));
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/none.ini")));

    // All three null is the request to flush the cache: nothing to do, success.
    EXPECT_TRUE(win::WritePrivateProfileString(QString(), QString(), QString(), file));
}

TEST_F(ProfileTest, TextAfterANulIsNotPartOfAName)
{
    const QString file = ini("");
    // Section, key and value each end at their first NUL, as a C string would. Had the NUL stayed
    // in the value, the bytes checked below would hold it and the blanks after it.
    ASSERT_TRUE(win::WritePrivateProfileString(nul("Viewer|junk"), nul("Key|junk"),
                                               nul("value|   "), file));
    EXPECT_EQ(iniBytes(), QByteArray("[Viewer]\r\nKey=value\r\n"));
    // A read cuts the names at the NUL too, so differing text after it still finds the same key.
    EXPECT_EQ(read(nul("Viewer|x"), nul("Key|y"), file), QStringLiteral("value"));
}

TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldAddLinesOrKeys)
{
    const QByteArray original = "[Viewer]\r\nRecent1=a\r\n";
    const QString file = ini(original);
    // Written as they stand, these would read back as something else. Key "A=B" with value "c"
    // would give the line "A=B=c", which is key A with value "B=c"; "[Evil]" would begin like a
    // section header and ";Note" like a comment. A line break in any part would add a line, and a
    // null section is refused when a key is given.
    const struct
    {
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {QStringLiteral("Viewer"), QStringLiteral("Recent1"), QStringLiteral("a\r\n[Evil]")},
        {QStringLiteral("Viewer"), QStringLiteral("Recent1"), QStringLiteral("a\rb")},
        {QStringLiteral("Viewer"), QStringLiteral("Recent1"), QStringLiteral("a\nb")},
        {QStringLiteral("Viewer"), QStringLiteral("A=B"), QStringLiteral("c")},
        {QStringLiteral("Viewer"), QStringLiteral("[Evil]"), QStringLiteral("c")},
        {QStringLiteral("Viewer"), QStringLiteral(";Note"), QStringLiteral("c")},
        {QStringLiteral("Viewer"), QStringLiteral("  "), QStringLiteral("c")},
        {QStringLiteral("Viewer"), QStringLiteral("Two\nLines"), QStringLiteral("c")},
        {QStringLiteral("A]B"), QStringLiteral("Key"), QStringLiteral("c")},
        {QStringLiteral("A\nB"), QStringLiteral("Key"), QStringLiteral("c")},
        {QString(), QStringLiteral("Key"), QStringLiteral("c")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.section + u'/' + c.key + u'/' + c.value).toStdString());
        // Cleared for each row, so that the error of the row before cannot stand in for this one.
        win::SetLastError(win::ERROR_SUCCESS);
        EXPECT_EQ(win::WritePrivateProfileString(c.section, c.key, c.value, file), 0);
        EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
        // Refusal comes before any change: the bytes are compared whole, not just the key that was
        // asked for.
        EXPECT_EQ(iniBytes(), original);
    }
}

TEST_F(ProfileTest, AFailedWriteReportsItAndLeavesTheFileWhole)
{
    const QByteArray original = "[Utility]\r\nUtilWinPosX=300\r\n";
    const QString file = ini(original);
    // On a POSIX host, renaming a new file over this one needs write permission on the folder
    // only. The test therefore also shows that the mode of the file itself is respected.
    QFile::setPermissions(hostC() + QStringLiteral("/test.ini"),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    win::SetLastError(win::ERROR_SUCCESS);
    EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("Utility"),
                                             QStringLiteral("UtilWinPosX"), QStringLiteral("5"),
                                             file),
              0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(iniBytes(), original);

    // Windows does not create folders for a profile file.
    EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"),
                                             QStringLiteral("C:\\Missing\\x.ini")),
              0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/Missing")));

    // An unmapped drive gives the same error as a missing folder, although the read of such a name
    // simply returned the default.
    EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("Q:\\x.ini")),
              0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);

    // A folder where the file should be is neither read nor replaced.
    QDir().mkpath(hostC() + QStringLiteral("/folder.ini"));
    EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C:\\folder.ini")),
              QStringLiteral("#"));
    EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("C:\\folder.ini")),
              0);
    EXPECT_TRUE(QFileInfo(hostC() + QStringLiteral("/folder.ini")).isDir());
}

TEST_F(ProfileTest, APipeGivenAsTheFileNeitherHangsNorIsReplaced)
{
    const QString pipe = hostC() + QStringLiteral("/pipe.ini");
    // Opening a pipe for reading normally blocks until something opens the other end, and nothing
    // here does. A reader that just opened the path would stop the whole run at the next line.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C:\\pipe.ini")),
              QStringLiteral("#"));
    EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("C:\\pipe.ini")),
              0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    // Saving by replacement would leave a regular file under this name, so a path that is still
    // not one shows the pipe was left in place.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

TEST_F(ProfileTest, WritesKeepTheFileEncoding)
{
    // A Windows-1252 file keeps its bytes; new text that fits joins it in Windows-1252.
    const QString file = ini("[Viewer]\r\nTitle=Caf\xe9\r\n");
    // Both accented letters have a Windows-1252 code, so the file needs no change of encoding: the
    // new e grave is the single byte E8, beside the old E9.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("Name"),
                                               QStringLiteral("Cr\u00e8me"), file));
    EXPECT_EQ(iniBytes(), QByteArray("[Viewer]\r\nTitle=Caf\xe9\r\nName=Cr\xe8me\r\n"));

    // A character Windows-1252 lacks turns the whole file into UTF-8, so both read back.
    const QString polish = QStringLiteral("\u0141\u00f3d\u017a");
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Viewer"), QStringLiteral("City"),
                                               polish, file));
    // The old line is converted as well, its E9 becoming the two bytes C3 A9. Appending UTF-8 to
    // the old bytes would leave a file in two encodings. No byte order mark is added.
    EXPECT_EQ(iniBytes(), QStringLiteral("[Viewer]\r\nTitle=Caf\u00e9\r\nName=Cr\u00e8me\r\n"
                                         "City=%1\r\n")
                              .arg(polish)
                              .toUtf8());
    // The file is now UTF-8 without a mark, so a reader has to recognise it by its contents for
    // this to come back right.
    EXPECT_EQ(read(QStringLiteral("Viewer"), QStringLiteral("Title"), file),
              QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(read(QStringLiteral("Viewer"), QStringLiteral("City"), file), polish);

    // A UTF-8 file (with its byte order mark) stays UTF-8.
    ini("\xef\xbb\xbf[Viewer]\nTitle=\xc3\x9c\n");
    // The variable from the first call still names this file. The mark in front of [Viewer] must
    // not hide the section header from the search.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("viewer"), QStringLiteral("Name"),
                                               QStringLiteral("\u00e9"), file));
    EXPECT_EQ(iniBytes(), QByteArray("\xef\xbb\xbf[Viewer]\nTitle=\xc3\x9c\nName=\xc3\xa9\r\n"));
    EXPECT_EQ(read(QStringLiteral("Viewer"), QStringLiteral("Title"), file),
              QStringLiteral("\u00dc"));
}

// A save of several keys in a row is one rewrite of each file it touches, made when the batch
// ends; until then the files are as they were, and reads see the held values, as the one-by-one
// writes would show them (names without regard to case, deletions, new sections).
TEST_F(ProfileTest, ABatchHoldsItsWritesAndRewritesEachFileOnce)
{
    // The file has something for each kind of held change: a key to replace, a key to delete and a
    // whole section to delete.
    const QString file = ini("; settings\r\n[Launcher]\r\nMainPosX=10\r\nGone=1\r\n[Old]\r\nA=1\r\n");
    makeFile(QStringLiteral("c/WINDOWS/WIN.INI"), "[Desktop]\r\nWallpaper=C:\\old.bmp\r\n");
    const QByteArray before = iniBytes();
    const QString winIni = hostC() + QStringLiteral("/WINDOWS/WIN.INI");
    // Made before the batch opens, so that its record covers both the time when nothing may be
    // replaced and the rewrites at the end.
    const FileReplacements replaced;
    {
        platform::profile::WriteBatch batch;
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("launcher"),
                                                   QStringLiteral("MAINPOSX"),
                                                   QStringLiteral("20"), file));
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                   QStringLiteral("MainPosY"),
                                                   QStringLiteral("30"), file));
        // A deletion has to be remembered like a value. If the batch only forgot the key, reads
        // would fall through to the file and still find Gone=1.
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                   QStringLiteral("Gone"), QString(), file));
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("old"), QString(), QString(),
                                                   file));
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Utility"),
                                                   QStringLiteral("chkSlide"),
                                                   QStringLiteral("True"), file));
        ASSERT_TRUE(win::WriteProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"),
                                            QStringLiteral("C:\\new.bmp")));
        {
            // A batch inside another joins it: its end writes nothing.
            platform::profile::WriteBatch inner;
            // Replaces the 20 held by the outer batch, so reads and the final rewrite must both
            // show 25.
            ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                       QStringLiteral("MainPosX"),
                                                       QStringLiteral("25"), file));
            // Success here only means the inner batch has handed over its writes; the check below
            // finds that no file has been replaced.
            EXPECT_TRUE(inner.commit());
        }
        // A key another program writes meanwhile is kept by the batch's rewrite.
        makeFile(QStringLiteral("c/test.ini"), before + "[Other]\r\nKey=kept\r\n");

        EXPECT_TRUE(replaced.order().isEmpty()) << replaced.summary().toStdString();
        EXPECT_EQ(readFile(winIni), QByteArray("[Desktop]\r\nWallpaper=C:\\old.bmp\r\n"));
        EXPECT_EQ(read(QStringLiteral("LAUNCHER"), QStringLiteral("mainposx"), file),
                  QStringLiteral("25"));
        EXPECT_EQ(win::GetPrivateProfileInt(QStringLiteral("Launcher"), QStringLiteral("MainPosY"),
                                            0, file),
                  30u);
        EXPECT_EQ(read(QStringLiteral("Launcher"), QStringLiteral("Gone"), file),
                  QStringLiteral("#"));
        // The list combines the file as it is now with the held changes: Other has just been
        // written from outside, Utility exists only in the batch, and Old is gone though the file
        // still has it.
        EXPECT_EQ(platform::profile::sectionNames(file),
                  QStringList({QStringLiteral("Launcher"), QStringLiteral("Other"),
                               QStringLiteral("Utility")}));
        EXPECT_EQ(platform::profile::keyNames(file, QStringLiteral("launcher")),
                  QStringList({QStringLiteral("MainPosX"), QStringLiteral("MainPosY")}));
        QString wallpaper;
        win::GetProfileString(QStringLiteral("desktop"), QStringLiteral("WALLPAPER"), QString(),
                              wallpaper);
        EXPECT_EQ(wallpaper, QStringLiteral("C:\\new.bmp"));
    }
    // Five writes and deletions and the inner one went to test.ini, yet it appears once. The order
    // is that in which the batch first touched the files.
    EXPECT_EQ(replaced.order(), QStringList({QStringLiteral("test.ini"), QStringLiteral("WIN.INI")}))
        << replaced.summary().toStdString();
    // The held changes are applied to the file as it is at the end, not to a copy taken at the
    // first write. With such a copy, [Other] would be lost.
    EXPECT_EQ(iniBytes(), QByteArray("; settings\r\n[Launcher]\r\nMainPosX=25\r\nMainPosY=30\r\n"
                                     "[Other]\r\nKey=kept\r\n[Utility]\r\nchkSlide=True\r\n"));
    EXPECT_EQ(readFile(winIni), QByteArray("[Desktop]\r\nWallpaper=C:\\new.bmp\r\n"));

    // Once the batch is over, writes go straight to the file again.
    ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                               QStringLiteral("MainPosX"), QStringLiteral("1"),
                                               file));
    EXPECT_TRUE(iniBytes().contains("MainPosX=1\r\n"));
}

TEST_F(ProfileTest, ABatchThatChangesNothingWritesNothing)
{
    const QString file = ini("[Launcher]\r\nMainPosX=10\r\n");
    const FileReplacements replaced;
    {
        platform::profile::WriteBatch batch;
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                   QStringLiteral("MainPosX"),
                                                   QStringLiteral("10"), file));
        // Held and then taken back by the next write. What counts is the difference from the file
        // at the end, not whether something was written in between.
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                   QStringLiteral("MainPosX"),
                                                   QStringLiteral("99"), file));
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                   QStringLiteral("MainPosX"),
                                                   QStringLiteral("10"), file));
        // With nothing to change, commit() succeeds without replacing the file, so a caller may
        // commit without first checking for changes.
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_TRUE(replaced.order().isEmpty()) << replaced.summary().toStdString();
    EXPECT_EQ(iniBytes(), QByteArray("[Launcher]\r\nMainPosX=10\r\n"));
}

// A file the batch cannot write is left whole and the batch's end says so; the other files of
// the batch are written. What the single write refuses at once (a name that would add lines, a
// file that cannot be read) the batch refuses at once too.
TEST_F(ProfileTest, ABatchReportsAFileItCouldNotWrite)
{
    namespace tf = platform::textfile;
    struct Case
    {
        const char *name;
        // Run after the writes are held and just before commit(), so the fault meets the saving
        // and not the calls that queue it.
        std::function<void(const QString &host)> breakIt;
        win::DWORD error;
        bool otherWritten; // the batch's other file, which the fault spares or not
    };
    const Case cases[] = {
        {"a read-only file",
         [](const QString &host) {
             QFile::setPermissions(host, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         win::ERROR_ACCESS_DENIED, true},
        {"a full disk",
         [](const QString &) {
             // Fails at each step of a save and for whichever file is being saved, which is why
             // other.ini is not written in this row. It stays set until it is cleared below.
             tf::detail::setSaveFault([](tf::detail::SaveStep) { return ENOSPC; });
         },
         win::ERROR_DISK_FULL, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = "[Utility]\r\nUtilWinPosX=300\r\n";
        const QString file = ini(original);
        const QString host = hostC() + QStringLiteral("/test.ini");
        // The read-only row writes this file, and the check below goes by its existence, so a
        // leftover would spoil the next row.
        QFile::remove(hostC() + QStringLiteral("/other.ini"));
        platform::profile::WriteBatch batch;
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Utility"),
                                                   QStringLiteral("UtilWinPosX"),
                                                   QStringLiteral("5"), file));
        // Checked when the call is made, so the caller learns of the bad key at once and the good
        // writes of the batch stay held.
        EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("Utility"),
                                                 QStringLiteral("Bad\nKey"), QStringLiteral("5"),
                                                 file),
                  0);
        EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                                   QStringLiteral("C"),
                                                   QStringLiteral("C:\\other.ini")));
        c.breakIt(host);
        EXPECT_FALSE(batch.commit());
        // The reason reaches the caller through the last error, as after a single write, even when
        // another file of the batch was saved.
        EXPECT_EQ(win::GetLastError(), c.error);
        EXPECT_EQ(QFileInfo::exists(hostC() + QStringLiteral("/other.ini")), c.otherWritten);
        EXPECT_EQ(iniBytes(), original);
        // The fault is still in force here, so success also shows that the failed file is not
        // tried again.
        EXPECT_TRUE(batch.commit()); // the batch is over: a second call has nothing to write
        tf::detail::setSaveFault({});
        // Gives the owner write permission back, so that the file can be set up again.
        QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A file that exists but cannot be read is refused at the write, as without a batch.
    QDir().mkpath(hostC() + QStringLiteral("/folder.ini"));
    platform::profile::WriteBatch batch;
    // The file has to be read when the write is queued, so the refusal comes here and not at
    // commit(), which then has nothing held and succeeds.
    EXPECT_EQ(win::WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("C:\\folder.ini")),
              0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(batch.commit());
    EXPECT_TRUE(QFileInfo(hostC() + QStringLiteral("/folder.ini")).isDir());
}

// A program ended in the middle of a save (a second signal, a kill) leaves the helper's hidden
// temporary beside the file; the next save of the file removes it. A temporary of another file
// is that file's to remove.
TEST_F(ProfileTest, ASaveRemovesATemporaryLeftByAnEarlierEnd)
{
    const QString file = ini("[Launcher]\r\nMainPosX=10\r\n");
    // Makes a temporary with a save cut off in the middle of a key, and gives it an old time.
    // Returns the host path, so the caller can look for the file afterwards.
    const auto leftBehind = [this](const QString &name) {
        const QString host = makeFile(QStringLiteral("c/") + name, "[Launcher]\r\nMainPos");
        // Written before this program started, as by the program that was ended.
        const utimbuf past{1000000000, 1000000000};
        ::utime(QFile::encodeName(host).constData(), &past);
        return host;
    };
    // The hidden name is a dot, the name of the file, then ".~" and a suffix. Both temporaries
    // have the same suffix, so only the file name in the middle can tell whose they are.
    const QString ours = leftBehind(QStringLiteral(".test.ini.~k3j9x1"));
    const QString others = leftBehind(QStringLiteral(".other.ini.~k3j9x1"));
    {
        platform::profile::WriteBatch batch;
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Launcher"),
                                                   QStringLiteral("MainPosX"),
                                                   QStringLiteral("20"), file));
    }
    EXPECT_FALSE(QFileInfo::exists(ours));
    EXPECT_TRUE(QFileInfo::exists(others));
    // The value comes from test.ini and the write, with nothing taken over from the unfinished
    // temporary.
    EXPECT_EQ(iniBytes(), QByteArray("[Launcher]\r\nMainPosX=20\r\n"));
}

// Every write takes the lock of its file, the one the suite's other writers of the file take,
// from its read to its rename: while another program holds it, nothing is written (the caller
// hears of it); another file's write goes ahead.
TEST_F(ProfileTest, AWriteTakesTheLockOfItsFile)
{
    const QString file = ini("[Launcher]\r\nMainPosX=10\r\n");
    const QByteArray before = iniBytes();
    makeFile(QStringLiteral("c/WINDOWS/WIN.INI"), "[Desktop]\r\n");
    // With no time to wait, a lock that is taken fails at once, so the refusals below do not hold
    // up the run.
    platform::files::setWriteLockTimeout(0);
    {
        // Plays the other program from inside this one, and is released at the end of the block.
        // It takes the host path, which must lead to the same lock as the Windows name used by the
        // writes.
        const platform::files::FileWriteLock otherProgram(hostC() + QStringLiteral("/test.ini"));
        ASSERT_TRUE(otherProgram.held());
        EXPECT_FALSE(win::WritePrivateProfileString(
            QStringLiteral("Launcher"), QStringLiteral("MainPosX"), QStringLiteral("20"), file));
        EXPECT_EQ(win::GetLastError(), win::ERROR_SHARING_VIOLATION);
        platform::profile::WriteBatch batch;
        win::WritePrivateProfileString(QStringLiteral("Launcher"), QStringLiteral("MainPosY"),
                                       QStringLiteral("30"), file);
        win::WriteProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"),
                                QStringLiteral("C:\\a.bmp"));
        // One locked file is enough to make the whole commit report failure, though WIN.INI, whose
        // lock is free, has been saved by then.
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(win::GetLastError(), win::ERROR_SHARING_VIOLATION);
        EXPECT_EQ(iniBytes(), before);
        EXPECT_EQ(readFile(hostC() + QStringLiteral("/WINDOWS/WIN.INI")),
                  QByteArray("[Desktop]\r\nWallpaper=C:\\a.bmp\r\n"));
    }
    EXPECT_TRUE(win::WritePrivateProfileString(
        QStringLiteral("Launcher"), QStringLiteral("MainPosX"), QStringLiteral("20"), file));
    // MainPosY=30 is absent: the writes of the failed batch were dropped with it and do not turn
    // up in a later save.
    EXPECT_EQ(iniBytes(), QByteArray("[Launcher]\r\nMainPosX=20\r\n"));
}
