/*
 * Checks a Windows registry API whose roots are kept on the host as REGEDIT4 text files, one for
 * the current user and one for the local machine. Tests write through the API and then look at the
 * file's bytes, or plant a file and read it through the API. Calling reinitialise() between
 * writing and reading makes the check depend on what reached the disk. The system root is shared
 * state: writers in other processes, locks and replaced files all act on it. The last tests cover
 * the program settings calls, which store their values in the same registry under the
 * application's key.
 */
#include "Registry.h"
#include "RegistryStore.h"
#include "Sandbox.h"

#include "FileLock.h"
#include "SystemInfo.h"
#include "SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace win;

namespace {

// A second program for MultiProcessWritersKeepEveryChange: started as this test executable
// with PICTAVO_REGISTRY_WRITER set, it writes its share of values into the shared system root
// and ends before any test runs.
constexpr int valuesPerWriter = 25;

// The initialiser of a namespace-scope constant runs before main(), which lets a child process do
// its work without starting the test framework. In an ordinary run the variable is unset or empty,
// so the lambda returns false and the tests go ahead.
const bool writerProcess = [] {
    const QString writer = qEnvironmentVariable("PICTAVO_REGISTRY_WRITER");
    if (writer.isEmpty())
        return false;
    platform::systemroot::reset();
    platform::registry::reset();
    int failures = 0;
    // Each pass creates or opens the key, sets one value and closes the key again, so the writers
    // interleave at single changes instead of each holding one handle throughout.
    for (int i = 0; i < valuesPerWriter; ++i) {
        HKEY key{};
        // The comparison yields 0 or 1, so failures counts the calls that failed. A failure
        // doesn't stop the loop; it shows up in the exit code.
        failures += RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Race"), 0,
                                   KEY_ALL_ACCESS, key) != ERROR_SUCCESS;
        failures +=
            RegSetValueEx(key, writer + QString::number(i), REG_DWORD, DWORD(i)) != ERROR_SUCCESS;
        RegCloseKey(key);
    }
    // std::_Exit ends the process at once, without running static destructors or atexit handlers
    // and without returning to main(). The code is 0 when no create or set call failed and 1
    // otherwise; MultiProcessWritersKeepEveryChange checks it.
    std::_Exit(failures == 0 ? 0 : 1);
}();

// Adds registry shorthands to the sandbox. The string helpers open and close a handle of their
// own, so tests that use them hold nothing open between steps. Tests about handle lifetime call
// the API directly.
class RegistryTest : public Sandbox
{
protected:
    QString userFile() const { return platform::registry::hostFile(HKEY_CURRENT_USER); }
    QString machineFile() const { return platform::registry::hostFile(HKEY_LOCAL_MACHINE); }

    // Opens the key if it exists and creates it, with its parents, if not. The caller must close
    // the returned handle. A failure is recorded with the path but doesn't stop the test, because
    // ASSERT macros can't be used in a function that returns a value.
    static HKEY create(HKEY root, const QString &path)
    {
        HKEY key{};
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, KEY_ALL_ACCESS, key), LONG(ERROR_SUCCESS))
            << qPrintable(path);
        return key;
    }

    // Creates the key when needed, so callers need no setup. An empty name sets the key's default
    // value. Both helpers use EXPECT, so the test goes on after a failure here.
    static void setString(HKEY root, const QString &path, const QString &name, const QString &text)
    {
        const HKEY key = create(root, path);
        EXPECT_EQ(RegSetValueEx(key, name, REG_SZ, text), LONG(ERROR_SUCCESS));
        RegCloseKey(key);
    }

    // The value's text, or "<missing>" when the key or value cannot be read as a string.
    static QString readString(HKEY root, const QString &path, const QString &name)
    {
        HKEY key{};
        if (RegOpenKeyEx(root, path, 0, KEY_READ, key) != ERROR_SUCCESS)
            return QStringLiteral("<missing>");
        RegValue value;
        const LONG result = RegQueryValueEx(key, name, value);
        // The handle is closed before the result is judged, so a missing value or one of another
        // type doesn't leak it.
        RegCloseKey(key);
        return result == ERROR_SUCCESS && value.isString() ? value.text
                                                           : QStringLiteral("<missing>");
    }

    // Stands for another program: replaces a registry file behind this process's back.
    void writeBehind(const QString &path, const QByteArray &contents)
    {
        // Removing first makes the replacement a new file and not a rewrite in place. The result
        // is ignored because some tests plant a file before any exists.
        QFile::remove(path);
        QFile file(path);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile destructor flushes and closes the file on return, so the contents are in place
        // before the caller's next registry call.
        file.write(contents);
    }
};

// Stores one value of each kind used here, starts afresh, and reads them back under names in a
// different case. The disposition tells the two creates apart: new the first time, existing the
// second, although the path's case has changed.
TEST_F(RegistryTest, KeysAndValuesRoundTripWithoutRegardToCase)
{
    HKEY key{};
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"), 0,
                             KEY_ALL_ACCESS, key, &disposition),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("EXEPath"), REG_SZ, QStringLiteral("C:\\A\\")),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("Count"), REG_DWORD, DWORD(42)),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(
        RegSetValueEx(key, QStringLiteral("Path"), REG_EXPAND_SZ, QStringLiteral("%WINDIR%\\x")),
        LONG(ERROR_SUCCESS));
    // The length 3 is needed because the data begins with a zero byte; without it QByteArray would
    // stop there and hold nothing.
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("Blob"),
                            RegValue::fromBytes(QByteArray("\x00\xff\x10", 3))),
              LONG(ERROR_SUCCESS));
    // An empty name addresses the key's default value, which the file writes as "@".
    EXPECT_EQ(RegSetValueEx(key, QString(), REG_SZ, QStringLiteral("default")),
              LONG(ERROR_SUCCESS));
    RegCloseKey(key);

    // A fresh process reads it all back from the file.
    reinitialise();
    HKEY again{};
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\pictavo\\settings"), 0,
                             KEY_ALL_ACCESS, again, &disposition),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // The typed overloads hand back the stored type with the data, so type is checked separately
    // from the text or number.
    DWORD type = 0;
    QString text;
    DWORD number = 0;
    EXPECT_EQ(RegQueryValueEx(again, QStringLiteral("exepath"), type, text), LONG(ERROR_SUCCESS));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(text, QStringLiteral("C:\\A\\"));
    EXPECT_EQ(RegQueryValueEx(again, QStringLiteral("COUNT"), type, number), LONG(ERROR_SUCCESS));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 42u);
    RegValue value;
    EXPECT_EQ(RegQueryValueEx(again, QStringLiteral("Path"), value), LONG(ERROR_SUCCESS));
    EXPECT_EQ(value, RegValue::fromString(QStringLiteral("%WINDIR%\\x"), REG_EXPAND_SZ));
    EXPECT_EQ(RegQueryValueEx(again, QStringLiteral("Blob"), value), LONG(ERROR_SUCCESS));
    EXPECT_EQ(value, RegValue::fromBytes(QByteArray("\x00\xff\x10", 3)));
    EXPECT_EQ(RegQueryValueEx(again, QString(), type, text), LONG(ERROR_SUCCESS));
    EXPECT_EQ(text, QStringLiteral("default"));

    // The key keeps the case it was created with.
    HKEY parent{};
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("software\\PICTAVO"), 0, KEY_READ, parent),
        LONG(ERROR_SUCCESS));
    QString name;
    // The second create asked for "settings", yet the name listed is still "Settings": opening an
    // existing key doesn't rename it.
    EXPECT_EQ(RegEnumKeyEx(parent, 0, name), LONG(ERROR_SUCCESS));
    EXPECT_EQ(name, QStringLiteral("Settings"));
    RegCloseKey(parent);
    RegCloseKey(again);
}

// Pins the exact bytes of a saved file, so a change to the layout, line ends, escapes or order
// fails here even if the parser would still accept the result.
TEST_F(RegistryTest, FileIsRegedit4WithTheEditorsEscapes)
{
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
              QStringLiteral("EXEPath"), QStringLiteral("C:\\Program Files\\Pictavo\\"));
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
              QStringLiteral("Quote \"q\""), QStringLiteral("say \"hi\""));
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"), QString(),
              QStringLiteral("d"));
    // The key exists by now, so create() just opens it. Count is set last and therefore comes last
    // in the file.
    const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"));
    RegSetValueEx(key, QStringLiteral("Count"), REG_DWORD, DWORD(42));
    RegCloseKey(key);

    // Parent keys get headings of their own even without values. Values stand in the order they
    // were first set, with the default value in its turn as "@". Backslashes and quotes are
    // escaped with a backslash, so the path's single trailing backslash becomes two before the
    // closing quote. The number 42 is written as eight lower-case hex digits, 0000002a.
    EXPECT_EQ(readFile(userFile()),
              QByteArray("REGEDIT4\r\n"
                         "\r\n"
                         "[HKEY_CURRENT_USER\\Software]\r\n"
                         "\r\n"
                         "[HKEY_CURRENT_USER\\Software\\Pictavo]\r\n"
                         "\r\n"
                         "[HKEY_CURRENT_USER\\Software\\Pictavo\\Settings]\r\n"
                         "\"EXEPath\"=\"C:\\\\Program Files\\\\Pictavo\\\\\"\r\n"
                         "\"Quote \\\"q\\\"\"=\"say \\\"hi\\\"\"\r\n"
                         "@=\"d\"\r\n"
                         "\"Count\"=dword:0000002a\r\n"
                         "\r\n"));
    // Nothing was written under the machine root, so its file must not have been created.
    EXPECT_FALSE(QFile::exists(machineFile()));
}

TEST_F(RegistryTest, ReadsAFileExportedByTheRegistryEditor)
{
    // Windows-1252 text, LF line ends, a comment, a hex list continued over two lines, an
    // ANSI hex(2) string and the editor's upper-case DWORD digits.
    writeBehind(userFile(), "REGEDIT4\n"
                            "\n"
                            "; exported\n"
                            "[HKEY_CURRENT_USER\\Control Panel\\desktop]\n"
                            "\"Wallpaper\"=\"C:\\\\WINDOWS\\\\Caf\xe9.bmp\"\n"
                            "\"TileWallpaper\"=\"0\"\n"
                            "\"Data\"=hex:01,02,03,\\\n"
                            "  04,05\n"
                            "\"Expand\"=hex(2):25,57,49,4e,44,49,52,25,00\n"
                            "\"Big\"=dword:0000FFFF\n");

    // The single byte E9 must arrive as the character U+00E9, which shows the file is read as
    // Windows-1252 and not as UTF-8. Opening the key also works without a heading for its parent,
    // "Control Panel".
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\desktop"),
                         QStringLiteral("Wallpaper")),
              QStringLiteral("C:\\WINDOWS\\Caf\u00e9.bmp"));
    HKEY key{};
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\Desktop"), 0, KEY_READ, key),
        LONG(ERROR_SUCCESS));
    RegValue value;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Data"), value), LONG(ERROR_SUCCESS));
    // The backslash at the end of the first data line joins the indented next line to it, giving
    // five bytes and not three.
    EXPECT_EQ(value, RegValue::fromBytes(QByteArray("\x01\x02\x03\x04\x05")));
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Expand"), value), LONG(ERROR_SUCCESS));
    // The closing 00 in the hex list ends the string and isn't part of its text, so the value
    // equals one built from the plain text.
    EXPECT_EQ(value, RegValue::fromString(QStringLiteral("%WINDIR%"), REG_EXPAND_SZ));
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Big"), value), LONG(ERROR_SUCCESS));
    EXPECT_EQ(value, RegValue::fromDword(0xFFFF));
    RegCloseKey(key);
}

// Feeds the parser directly, with no file involved. A heading that can't be used must also end the
// key before it; otherwise the values below it would land in that key.
TEST_F(RegistryTest, LinesNotUnderstoodArePassedOverAndNeverJoinTheKeyBefore)
{
    const platform::registry::ParsedFile parsed =
        platform::registry::parseRegedit4(QStringLiteral("REGEDIT4\r\n"
                                                         "\r\n"
                                                         "[HKEY_CURRENT_USER\\A]\r\n"
                                                         "\"good\"=\"1\"\r\n"
                                                         "this line means nothing\r\n"
                                                         "\"bad\"=dword:nothex\r\n"
                                                         "\"open\"=\"no end\r\n"
                                                         "[HKEY_CURRENT_USER\\B\r\n"
                                                         "\"lost\"=\"x\"\r\n"
                                                         "[HKEY_LOCAL_MACHINE\\C]\r\n"
                                                         "\"other root\"=\"x\"\r\n"
                                                         "[HKEY_CURRENT_USER\\\\D]\r\n"
                                                         "\"empty step\"=\"x\"\r\n"
                                                         "[HKEY_CURRENT_USER\\E]\r\n"
                                                         "\"kept\"=\"2\"\r\n"),
                                          QStringLiteral("HKEY_CURRENT_USER"));
    ASSERT_TRUE(parsed.valid);
    // The nine are the plain sentence, the bad number, the unclosed string, and three headings
    // with one value each: B lacks its bracket, C belongs to another root, and D follows an empty
    // step. The header and the blank line aren't counted.
    EXPECT_EQ(parsed.skippedLines, 9);
    const platform::registry::Key *a = parsed.root.subkey(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    // One value in A shows that neither the malformed values nor those under the rejected headings
    // were attached to it.
    ASSERT_EQ(a->values.size(), 1);
    EXPECT_EQ(a->values.first().name, QStringLiteral("good"));
    // A and E remain. E comes after the rejected headings, so a good heading puts the parser back
    // to work.
    EXPECT_EQ(parsed.root.subkeys.size(), 2u);
    ASSERT_NE(parsed.root.subkey(QStringLiteral("e")), nullptr);
    EXPECT_NE(parsed.root.subkey(QStringLiteral("E"))->value(QStringLiteral("kept")), nullptr);
}

TEST_F(RegistryTest, StringsThatALineCannotHoldSurviveTheFile)
{
    // A line break can't stand inside a quoted value, since the format is read line by line. The
    // wide text has characters outside Windows-1252, and its last one takes two UTF-16 units.
    const QString lines = QStringLiteral("first\r\nsecond\tthird");
    const QString wide = QStringLiteral("\u65e5\u672c \u20ac \U0001F600");
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("Lines"), lines);
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("Wide"), wide);
    // The zero character is added as a QChar between the two parts so that the string really
    // contains it. The text reads back as "before": it ends at the first zero, as a registry
    // string does.
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("Nul"),
              QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"));

    reinitialise();
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("Lines")),
              lines);
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("Wide")),
              wide);
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software\\T"), QStringLiteral("Nul")),
              QStringLiteral("before"));
    // Type 1 is REG_SZ, so the value is still a plain string and only its spelling in the file
    // changes to a list of bytes.
    EXPECT_TRUE(readFile(userFile()).contains("\"Lines\"=hex(1):"));
}

// The key path holds closing brackets before the one that ends the heading, and the value name
// holds quotes, a backslash and a semicolon. A parser that stopped at the first mark of its kind
// would cut these names short.
TEST_F(RegistryTest, NamesWithTheFilesOwnMarksSurviveTheFile)
{
    const QString path = QStringLiteral("Software\\[x] y ]\\-z");
    setString(HKEY_CURRENT_USER, path, QStringLiteral("C:\\a \"b\" ; c"), QStringLiteral("@"));
    // A value really named "@" must be quoted in the file, because a bare @ means the default
    // value.
    setString(HKEY_CURRENT_USER, path, QStringLiteral("@"), QStringLiteral("not the default"));

    reinitialise();
    EXPECT_EQ(readString(HKEY_CURRENT_USER, path, QStringLiteral("C:\\a \"b\" ; c")),
              QStringLiteral("@"));
    EXPECT_EQ(readString(HKEY_CURRENT_USER, path, QStringLiteral("@")),
              QStringLiteral("not the default"));
    // No default value was set, so finding one here would mean that the quoted "@" had been
    // mistaken for it.
    EXPECT_EQ(readString(HKEY_CURRENT_USER, path, QString()), QStringLiteral("<missing>"));
}

TEST_F(RegistryTest, ACorruptFileIsKeptAsideAndTheRootStartsEmpty)
{
    // The literal is split after \x7f because the E that follows is a hex digit and would
    // otherwise be taken into the escape.
    static const char elf[] = "\x7f"
                              "ELF\x02\x01\x00\x00 not a registry";
    // sizeof counts the closing zero of the literal, so one is taken off. Passing the length also
    // keeps the zero bytes inside the data.
    const QByteArray garbage(elf, sizeof elf - 1);
    writeBehind(userFile(), garbage);

    // A read is enough to make the registry load the file and find it unusable; the caller just
    // sees a missing key.
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x")),
              QStringLiteral("<missing>"));
    const QStringList aside = QDir(platform::systemroot::registryHost())
                                  .entryList({QStringLiteral("HKEY_CURRENT_USER.reg.*.corrupt")});
    ASSERT_EQ(aside.size(), 1);
    // The copy kept aside must match byte for byte, so whatever the user had can still be
    // recovered. The original name is free again, as the next check shows.
    EXPECT_EQ(readFile(platform::systemroot::registryHost() + u'/' + aside.first()), garbage);
    EXPECT_FALSE(QFile::exists(userFile()));

    // The root is usable straight away: the next write makes a new, well-formed file under the
    // usual name.
    setString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x"),
              QStringLiteral("fresh"));
    EXPECT_TRUE(readFile(userFile()).startsWith("REGEDIT4\r\n"));
}

// A file of zero bytes lacks the REGEDIT4 header, but it holds nothing worth keeping aside, so it
// loads as a root without keys and the write goes through.
TEST_F(RegistryTest, AnEmptyFileIsAnEmptyRootNotACorruptOne)
{
    writeBehind(userFile(), "");
    setString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x"),
              QStringLiteral("1"));
    EXPECT_TRUE(QDir(platform::systemroot::registryHost())
                    .entryList({QStringLiteral("*.corrupt")})
                    .isEmpty());
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x")),
              QStringLiteral("1"));
}

TEST_F(RegistryTest, AChangeMadeByAnotherProgramIsSeenAtTheNextCall)
{
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
              QStringLiteral("CurrentSaver"), QStringLiteral("C:\\a.pxs"));
    // The handle stays open across both replacements of the file. It must follow the key as the
    // file now describes it, not as it was when the handle was opened.
    HKEY key{};
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"), 0,
                           KEY_READ, key),
              LONG(ERROR_SUCCESS));

    writeBehind(userFile(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pictavo\\Settings]\r\n"
                            "\"CurrentSaver\"=\"C:\\\\b.pxs\"\r\n\r\n");
    DWORD type = 0;
    QString text;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("CurrentSaver"), type, text),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(text, QStringLiteral("C:\\b.pxs"));

    // The other program deletes the key: the open handle says so.
    writeBehind(userFile(), "REGEDIT4\r\n\r\n");
    // The result is ERROR_KEY_DELETED and not ERROR_FILE_NOT_FOUND, which lets a caller tell a
    // lost key from a missing value.
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("CurrentSaver"), type, text),
              LONG(ERROR_KEY_DELETED));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AChangeIsMadeOnTheLatestFileSoNoOtherChangeIsLost)
{
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
              QStringLiteral("Mine"), QStringLiteral("1"));
    // Another program adds a value of its own after this one read the file.
    QByteArray theirs = readFile(userFile());
    // Adds a second value line directly after the first, under the same heading. If the saved
    // spelling ever changed, the replace would match nothing and the check for "Them" below would
    // fail.
    theirs.replace("\"Mine\"=\"1\"", "\"Mine\"=\"1\"\r\n\"Them\"=\"2\"");
    writeBehind(userFile(), theirs);

    // Saving from a copy read earlier would drop "Them", so the set has to reload the file before
    // it applies its own change.
    setString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
              QStringLiteral("Also"), QStringLiteral("3"));
    reinitialise();
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // other braces then convert to it.
    for (const auto &[name, text] : {std::pair{"Mine", "1"}, {"Them", "2"}, {"Also", "3"}}) {
        EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
                             QString::fromLatin1(name)),
                  QString::fromLatin1(text))
            << name;
    }
}

// Runs three child processes and this one against the same key. With 25 values each, 100 must be
// there at the end. A read, change and save not covered by one lock would let a writer overwrite
// another's value.
TEST_F(RegistryTest, MultiProcessWritersKeepEveryChange)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        auto process = std::make_unique<QProcess>();
        // Each insert replaces the name from the pass before. The process is given the environment
        // as it stands, so the children write under a, b and c.
        environment.insert(QStringLiteral("PICTAVO_REGISTRY_WRITER"), name);
        process->setProcessEnvironment(environment);
        // start() doesn't wait for the child to finish, so the children can run alongside each
        // other and the loop below.
        process->start(QCoreApplication::applicationFilePath(), {});
        writers.push_back(std::move(process));
    }
    for (int i = 0; i < valuesPerWriter; ++i) {
        const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Race"));
        EXPECT_EQ(
            RegSetValueEx(key, QStringLiteral("main") + QString::number(i), REG_DWORD, DWORD(i)),
            LONG(ERROR_SUCCESS));
        RegCloseKey(key);
    }
    // All children must have ended before the values are read. An exit code of 0 means that none
    // of a child's calls failed, which separates a refused write from one that was lost later.
    for (const auto &process : writers) {
        EXPECT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }

    reinitialise();
    HKEY key{};
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Race"), 0, KEY_READ, key),
              LONG(ERROR_SUCCESS));
    for (const char *writer : {"main", "a", "b", "c"}) {
        for (int i = 0; i < valuesPerWriter; ++i) {
            DWORD type = 0;
            // 99 lies outside the written range of 0 to 24, so a query that leaves the number
            // untouched can't pass as a match.
            DWORD number = 99;
            EXPECT_EQ(
                RegQueryValueEx(key, QLatin1String(writer) + QString::number(i), type, number),
                LONG(ERROR_SUCCESS))
                << writer << i;
            EXPECT_EQ(number, DWORD(i));
        }
    }
    RegCloseKey(key);
}

TEST_F(RegistryTest, AChangeWaitsForTheLockAndGivesUpWithoutWriting)
{
    setString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x"),
              QStringLiteral("1"));
    const QByteArray before = readFile(userFile());
    // With no waiting time, the refusal below comes at once instead of holding up the test.
    platform::registry::setLockTimeout(0);
    {
        // Takes the lock on the registry file as another program would. The enclosing block sets
        // its lifetime: the destructor releases it before the write that must succeed.
        const platform::files::FileWriteLock otherProgram(userFile());
        ASSERT_TRUE(otherProgram.held());
        // The key already exists, so opening it through create() needs no save and works while the
        // lock is held. The set does need one and is refused.
        const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software"));
        EXPECT_EQ(RegSetValueEx(key, QStringLiteral("x"), REG_SZ, QStringLiteral("2")),
                  LONG(ERROR_CANTWRITE));
        RegCloseKey(key);
        EXPECT_EQ(readFile(userFile()), before);
    }
    setString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x"),
              QStringLiteral("2"));
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x")),
              QStringLiteral("2"));
}

TEST_F(RegistryTest, AFailedSaveLeavesFileAndMemoryAsTheyWere)
{
    setString(HKEY_CURRENT_USER, QStringLiteral("Software"), QStringLiteral("x"),
              QStringLiteral("1"));
    const QByteArray before = readFile(userFile());
    // Takes the write permission away so that the save fails, while the file can still be read.
    ASSERT_TRUE(QFile::setPermissions(userFile(), QFile::ReadOwner | QFile::ReadGroup));

    const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software"));
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("y"), REG_SZ, QStringLiteral("2")),
              LONG(ERROR_CANTWRITE));
    EXPECT_EQ(readFile(userFile()), before);
    RegValue value;
    // The failed value must not linger in memory either. Otherwise this process would see a value
    // that the file lacks, and a later successful save could write it out.
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("y"), value), LONG(ERROR_FILE_NOT_FOUND));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder where the file should be: it cannot be read, and must not be replaced.
    ASSERT_TRUE(QDir().mkpath(userFile()));
    HKEY key{};
    // Treating the unreadable path as an empty root would let the save replace it, so the create
    // has to fail. Unlike a corrupt file, the folder stays where it is.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software"), 0, KEY_ALL_ACCESS, key),
              LONG(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(QFileInfo(userFile()).isDir());
}

// Windows 98 deletes a key with everything below it, while Windows NT refuses as long as subkeys
// exist. The same steps run under both families and must end with the key gone.
TEST_F(RegistryTest, DeletingAKeyFollowsTheWindowsFamilyOfTheMachine)
{
    for (const bool windowsNT : {false, true}) {
        SCOPED_TRACE(windowsNT ? "Windows NT" : "Windows 98");
        platform::machine::setFacts(windowsNT ? platform::machine::Facts::windowsNT4()
                                              : platform::machine::Facts::windows98());
        // Creating the leaf also makes Doomed and Child. The handle is closed at once so that no
        // open handle plays a part in the deletes.
        RegCloseKey(create(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed\\Child\\Leaf")));

        const LONG result = RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed"));
        HKEY probe{};
        if (windowsNT) {
            EXPECT_EQ(result, LONG(ERROR_ACCESS_DENIED));
            EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed\\Child"), 0,
                                   KEY_READ, probe),
                      LONG(ERROR_SUCCESS));
            RegCloseKey(probe);
            // On NT the tree has to be taken down from the leaf upwards, since each key can go
            // only once it has no subkeys.
            EXPECT_EQ(
                RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed\\Child\\Leaf")),
                LONG(ERROR_SUCCESS));
            EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed\\Child")),
                      LONG(ERROR_SUCCESS));
            EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed")),
                      LONG(ERROR_SUCCESS));
        } else {
            EXPECT_EQ(result, LONG(ERROR_SUCCESS));
        }
        EXPECT_EQ(
            RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed"), 0, KEY_READ, probe),
            LONG(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Doomed")),
                  LONG(ERROR_FILE_NOT_FOUND));
    }
    // An empty path names the root itself, which can't be deleted. The loop ended with the NT
    // facts, so these two calls run under that family.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QString()), LONG(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, QString()), LONG(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryTest, AnOpenHandleToADeletedKeyReportsIt)
{
    const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Gone"));
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Gone")),
              LONG(ERROR_SUCCESS));
    // The set must not bring the key back; the last check confirms that the file doesn't mention
    // it.
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("x"), REG_SZ, QStringLiteral("1")),
              LONG(ERROR_KEY_DELETED));
    QString name;
    EXPECT_EQ(RegEnumValue(key, 0, name), LONG(ERROR_KEY_DELETED));
    // A handle to a deleted key still has to be closed, and that succeeds once. The second close
    // fails because the handle is no longer known.
    EXPECT_EQ(RegCloseKey(key), LONG(ERROR_SUCCESS));
    EXPECT_EQ(RegCloseKey(key), LONG(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(readFile(userFile()).contains("Gone"));
}

TEST_F(RegistryTest, ClassesRootIsTheMachinesSoftwareClasses)
{
    // RegSetValue creates the subkey when needed and sets its default value. The write through the
    // classes root is then looked for under the machine root, in another case.
    EXPECT_EQ(
        RegSetValue(HKEY_CLASSES_ROOT, QStringLiteral(".jpg"), REG_SZ, QStringLiteral("jpegfile")),
        LONG(ERROR_SUCCESS));
    QString text;
    EXPECT_EQ(RegQueryValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\.JPG"), text),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(text, QStringLiteral("jpegfile"));
    // The classes root has no section of its own: the key is saved in the machine's file under its
    // full path, and the user's file isn't created.
    EXPECT_TRUE(readFile(machineFile()).contains("[HKEY_LOCAL_MACHINE\\Software\\Classes\\.jpg]"));
    EXPECT_FALSE(QFile::exists(userFile()));

    // A key without a default value reads as an empty text; a missing key does not.
    RegCloseKey(create(HKEY_CLASSES_ROOT, QStringLiteral("Pictavo.Image")));
    // The old text shows that a successful query clears the output instead of leaving it
    // untouched.
    text = QStringLiteral("stale");
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, QStringLiteral("Pictavo.Image"), text),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, QStringLiteral(".pxs"), text),
              LONG(ERROR_FILE_NOT_FOUND));
    // RegSetValue refuses a type such as REG_DWORD, since it sets a string.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, QStringLiteral(".pxs"), REG_DWORD, QString()),
              LONG(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, EnumerationOrdersKeysByNameAndValuesByFirstSetting)
{
    const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\List"));
    for (const char *name : {"beta", "Alpha", "_under", "gamma"})
        RegCloseKey(create(key, QLatin1String(name)));
    for (const char *name : {"z", "a", "m"})
        RegSetValueEx(key, QLatin1String(name), REG_SZ, QStringLiteral("v"));
    // Names match without regard to case, so this changes the existing "a". It neither adds a
    // fourth value nor moves or renames the one there, as the listing below confirms.
    RegSetValueEx(key, QStringLiteral("A"), REG_SZ, QStringLiteral("changed"));

    QStringList keys;
    QString name;
    // Enumeration has no count to ask for: the index rises from 0 until a call stops succeeding.
    for (DWORD i = 0; RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i)
        keys.append(name);
    // Upper-case order, as Windows keeps it: the underscore comes after the letters.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"),
                                 QStringLiteral("gamma"), QStringLiteral("_under")}));
    QStringList values;
    for (DWORD i = 0; RegEnumValue(key, i, name) == ERROR_SUCCESS; ++i)
        values.append(name);
    EXPECT_EQ(values, (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")}));
    // Three values take the indexes 0 to 2, so 3 is the first one past the end. The same holds for
    // 4 with the four keys.
    EXPECT_EQ(RegEnumValue(key, 3, name), LONG(ERROR_NO_MORE_ITEMS));
    EXPECT_EQ(RegEnumKeyEx(key, 4, name), LONG(ERROR_NO_MORE_ITEMS));
    RegCloseKey(key);
}

TEST_F(RegistryTest, CallsRefuseWhatWindowsRefuses)
{
    const HKEY writable = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Calls"));
    HKEY readOnly{};
    // One backslash at the end of the path is accepted, unlike the leading and doubled ones in the
    // table below.
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Calls\\"), 0, KEY_READ, readOnly),
        LONG(ERROR_SUCCESS));
    HKEY out{};
    DWORD type = 0;
    QString text;
    const HKEY bogus = HKEY(12345);

    struct Case
    {
        const char *what;
        LONG result;
        LONG expected;
    };
    // The calls run in the order of the list while the array is being filled, and the results are
    // compared afterwards. A case that wrongly succeeded could thus affect the later ones, since
    // they share the same keys and outputs.
    const Case cases[] = {
        {"unknown handle", RegOpenKeyEx(bogus, QString(), 0, KEY_READ, out), ERROR_INVALID_HANDLE},
        {"reserved options", RegOpenKeyEx(writable, QString(), 1, KEY_READ, out),
         ERROR_INVALID_PARAMETER},
        {"leading backslash",
         RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("\\Software"), 0, KEY_READ, out),
         ERROR_BAD_PATHNAME},
        {"empty step",
         RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\\\x"), 0, KEY_ALL_ACCESS, out),
         ERROR_BAD_PATHNAME},
        {"missing key",
         RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Nope"), 0, KEY_READ, out),
         ERROR_FILE_NOT_FOUND},
        {"line break in a key name",
         RegCreateKeyEx(writable, QStringLiteral("a\nb"), 0, KEY_ALL_ACCESS, out),
         ERROR_INVALID_PARAMETER},
        {"line break in a value name",
         RegSetValueEx(writable, QStringLiteral("a\r\nb"), REG_SZ, QStringLiteral("x")),
         ERROR_INVALID_PARAMETER},
        {"text as a number",
         RegSetValueEx(writable, QStringLiteral("n"), REG_DWORD, QStringLiteral("42")),
         ERROR_INVALID_PARAMETER},
        {"number as text", RegSetValueEx(writable, QStringLiteral("n"), REG_SZ, DWORD(42)),
         ERROR_INVALID_PARAMETER},
        {"write through a read handle",
         RegSetValueEx(readOnly, QStringLiteral("x"), REG_SZ, QStringLiteral("1")),
         ERROR_ACCESS_DENIED},
        {"create through a read handle",
         RegCreateKeyEx(readOnly, QStringLiteral("sub"), 0, KEY_ALL_ACCESS, out),
         ERROR_ACCESS_DENIED},
        {"missing value", RegQueryValueEx(readOnly, QStringLiteral("none"), type, text),
         ERROR_FILE_NOT_FOUND},
        {"delete a missing value", RegDeleteValue(writable, QStringLiteral("none")),
         ERROR_FILE_NOT_FOUND},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // A refused name must not have reached the file either. Written as it stands, the name with
    // the line break would begin a line with a quote and an "a".
    EXPECT_FALSE(readFile(userFile()).contains("\n\"a"));
    RegCloseKey(readOnly);
    RegCloseKey(writable);
}

// Asking for text doesn't fail when the value is a number: the call succeeds, reports REG_DWORD
// and empties the text. Callers must look at the type, because an empty text alone could also be
// an empty string value.
TEST_F(RegistryTest, QueryingAsTextTellsTheTypeOfANumber)
{
    const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\desktop"));
    RegSetValueEx(key, QStringLiteral("ScreenSaveUsePassword"), REG_DWORD, DWORD(1));
    DWORD type = 0;
    QString text = QStringLiteral("stale");
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("ScreenSaveUsePassword"), type, text),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(text, QString());
    RegCloseKey(key);
}

// --- The runtime's program settings ------------------------------------------------------------

TEST_F(RegistryTest, ProgramSettingsLiveUnderTheApplicationsSoftwareKey)
{
    const QString app = QStringLiteral("Pictavo");
    // Before anything is saved the key doesn't exist, and the caller's default comes back.
    EXPECT_EQ(rt::GetSetting(app, QStringLiteral("Settings"), QStringLiteral("ProgramRun"),
                             QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_TRUE(rt::SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("ProgramRun"),
                                QStringLiteral("1")));
    EXPECT_TRUE(rt::SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("EXEPath"),
                                QStringLiteral("C:\\Pictavo\\")));
    EXPECT_TRUE(
        rt::SaveSetting(app, QStringLiteral("Runtime"), QStringLiteral("CurrentSaver"), QString()));

    // Reading through the registry API pins where the settings live: Software, then the
    // application, then the section.
    EXPECT_EQ(readString(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
                         QStringLiteral("ProgramRun")),
              QStringLiteral("1"));
    EXPECT_EQ(rt::GetSetting(app, QStringLiteral("settings"), QStringLiteral("exepath")),
              QStringLiteral("C:\\Pictavo\\"));
    // Written empty, the value stays present and empty.
    EXPECT_EQ(rt::GetSetting(app, QStringLiteral("Runtime"), QStringLiteral("CurrentSaver"),
                             QStringLiteral("default")),
              QString());
    // The pairs come in the order in which they were first saved, not by name.
    EXPECT_EQ(rt::GetAllSettings(app, QStringLiteral("Settings")),
              (QList<std::pair<QString, QString>>{
                  {QStringLiteral("ProgramRun"), QStringLiteral("1")},
                  {QStringLiteral("EXEPath"), QStringLiteral("C:\\Pictavo\\")}}));
    EXPECT_TRUE(rt::GetAllSettings(app, QStringLiteral("Nothing")).isEmpty());
}

TEST_F(RegistryTest, DeleteSettingRemovesAValueOrASectionAndSaysWhenNothingWasThere)
{
    const QString app = QStringLiteral("Pictavo");
    rt::SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("EXEPath"),
                    QStringLiteral("C:\\P\\"));
    rt::SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("Toolbar1"),
                    QStringLiteral("x"));
    rt::SaveSetting(app, QStringLiteral("Runtime"), QStringLiteral("EXEPath"),
                    QStringLiteral("C:\\R\\"));

    // An empty section or application name is refused. Without that, the path would shorten to a
    // key higher up, and far more than one section would be at stake.
    EXPECT_FALSE(rt::DeleteSetting(app, QString()));
    EXPECT_FALSE(rt::DeleteSetting(QString(), QStringLiteral("Settings")));
    // Each delete is made twice. The first returns true and the second false, since nothing is
    // left to remove.
    EXPECT_TRUE(rt::DeleteSetting(app, QStringLiteral("Settings"), QStringLiteral("Toolbar1")));
    EXPECT_FALSE(rt::DeleteSetting(app, QStringLiteral("Settings"), QStringLiteral("Toolbar1")));
    EXPECT_TRUE(rt::DeleteSetting(app, QStringLiteral("Settings")));
    EXPECT_FALSE(rt::DeleteSetting(app, QStringLiteral("Settings")));

    EXPECT_EQ(rt::GetSetting(app, QStringLiteral("Settings"), QStringLiteral("EXEPath"),
                             QStringLiteral("none")),
              QStringLiteral("none"));
    // The Runtime section has a value of the same name, which must outlive the deletion of
    // Settings.
    EXPECT_EQ(rt::GetSetting(app, QStringLiteral("Runtime"), QStringLiteral("EXEPath")),
              QStringLiteral("C:\\R\\"));
}

// Settings are strings, and a number isn't converted: 1 is stored, but the default "0" comes back.
// The list of all settings leaves the number out as well.
TEST_F(RegistryTest, ASettingStoredAsANumberReadsAsItsDefault)
{
    const HKEY key = create(HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"));
    RegSetValueEx(key, QStringLiteral("ProgramRun"), REG_DWORD, DWORD(1));
    RegCloseKey(key);
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("ProgramRun"), QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_TRUE(
        rt::GetAllSettings(QStringLiteral("Pictavo"), QStringLiteral("Settings")).isEmpty());
}

} // namespace
