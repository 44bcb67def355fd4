/*
 * Tests the screen saver settings, which are spread over two stores. The path of the current saver
 * is the SCRNSAVE.EXE entry in the boot section of SYSTEM.INI, while the password flag and the
 * wallpaper are values of the desktop key in the registry. The helpers write these stores
 * directly, and the tests then call MainModule and compare what it reads or changes. Making the
 * program's own saver current is tested with and without its saver file, and with and without
 * xscreensaver.
 */
#include "KitFixture.h"

#include "Drives.h"
#include "MainModule.h"
#include "MainModuleSaver.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Profile.h"
#include "Registry.h"
#include "ScreenSaverHost.h"
#include "SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Desktop = QStringLiteral("Control Panel\\desktop");

// Creates the key if it is missing, so a test need not prepare it. A failed assertion leaves this
// helper but not the calling test, which carries on.
void desktopValue(const QString &name, const win::RegValue &value)
{
    win::HKEY key{};
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, Desktop, 0, win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValueEx(key, name, value), win::ERROR_SUCCESS);
    win::RegCloseKey(key);
}

// Opens the key without creating it and ignores a missing key or value: either way the value is
// absent afterwards, which is what the caller needs.
void removeDesktopValue(const QString &name)
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, Desktop, 0, win::KEY_ALL_ACCESS, key) ==
        win::ERROR_SUCCESS) {
        win::RegDeleteValue(key, name);
        win::RegCloseKey(key);
    }
}

} // namespace

class MainModuleSaverTest : public KitTest
{
protected:
    // The folders are made after the base set-up, on the drive it provides. Without them
    // writeSystemIni could not create its file.
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        QDir().mkpath(platform::toHost(ModuleIO::GetWindowsFolder()));
        QDir().mkpath(platform::toHost(ModuleIO::GetSystemFolder()));
    }

    // The folder name already ends in a backslash, so the file name is appended directly.
    QString systemIniHost() const
    {
        return platform::toHost(ModuleIO::GetWindowsFolder() + QStringLiteral("SYSTEM.INI"));
    }

    // Opening for writing empties the file, so each call replaces the whole SYSTEM.INI and no
    // earlier entry survives. The file is closed when the object goes out of scope.
    void writeSystemIni(const QByteArray &text)
    {
        QFile file(systemIniHost());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// The string "0" alone turns the flag off. A missing value counts as on, and so does a DWORD of 0,
// because the type matters as well as the number.
TEST_F(MainModuleSaverTest, ThePasswordFlagIsOnUnlessItReadsZero)
{
    struct Case
    {
        std::optional<win::RegValue> value;
        bool expected;
    };
    const QList<Case> cases = {{std::nullopt, true},
                               {win::RegValue::fromString(QStringLiteral("0")), false},
                               {win::RegValue::fromString(QStringLiteral("1")), true},
                               {win::RegValue::fromDword(0), true}};
    for (const Case &c : cases) {
        // Removed first, so that the case without a value does not see one left by an earlier
        // case.
        removeDesktopValue(QStringLiteral("ScreenSaveUsePassword"));
        if (c.value)
            desktopValue(QStringLiteral("ScreenSaveUsePassword"), *c.value);
        MainModule::ReadScreenSaverPasswordFlag();
        EXPECT_EQ(MainModule::SaverUsePassword, c.expected);
    }
}

// The marker is matched exactly: "(None)" becomes empty, while "(none)" is returned like a file
// name.
TEST_F(MainModuleSaverTest, TheWallpaperNoneReadsAsEmpty)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("(None)"), QString()},
        {QString(), QString()},
        {QStringLiteral("(none)"), QStringLiteral("(none)")},
        {QStringLiteral("C:\\WINDOWS\\Clouds.bmp"), QStringLiteral("C:\\WINDOWS\\Clouds.bmp")}};
    for (const auto &[stored, expected] : cases) {
        desktopValue(QStringLiteral("Wallpaper"), win::RegValue::fromString(stored));
        EXPECT_EQ(MainModule::GetDesktopWallpaper(), expected);
    }
}

// Section and key are found in spite of their letter case, and the spaces around the path are
// dropped.
TEST_F(MainModuleSaverTest, TheEntryIsReadInAnyLetterCase)
{
    writeSystemIni("[Boot]\r\nscrnsave.exe=  C:\\WINDOWS\\SYSTEM\\Mine.SCR  \r\n");
    EXPECT_EQ(MainModule::GetScreenSaverPath(), "C:\\WINDOWS\\SYSTEM\\Mine.SCR");

    // The user's screen saver comes back after a show that switched it off.
    MainModule::ClearScreenSaver();
    EXPECT_EQ(MainModule::GetScreenSaverPath(), "");
    EXPECT_FALSE(MainModule::IsScreenSaverActive());
    // Clearing empties the entry but keeps its key in the section.
    EXPECT_TRUE(platform::profile::keyNames(ModuleIO::GetWindowsFolder() + "SYSTEM.INI", "boot")
                    .contains("scrnsave.exe", Qt::CaseInsensitive));
    MainModule::SetScreenSaver(QStringLiteral("C:\\WINDOWS\\SYSTEM\\Mine.SCR"));
    EXPECT_EQ(MainModule::GetScreenSaverPath(), "C:\\WINDOWS\\SYSTEM\\Mine.SCR");
    // Setting a path also switches the saver on again; no separate call is needed.
    EXPECT_TRUE(MainModule::IsScreenSaverActive());
}

// The name is taken from the path, but given out only if the file exists. An entry pointing to a
// missing file yields an empty name, although the path itself is still set.
TEST_F(MainModuleSaverTest, TheNameIsTheExistingFileWithoutItsExtension)
{
    makeFile(QStringLiteral("c/Savers/Flying Things.scr"));
    writeSystemIni("[boot]\r\nSCRNSAVE.EXE=C:\\Savers\\Flying Things.scr\r\n");
    EXPECT_EQ(MainModule::GetScreenSaverName(), "Flying Things");

    writeSystemIni("[boot]\r\nSCRNSAVE.EXE=C:\\Savers\\Gone.scr\r\n");
    EXPECT_EQ(MainModule::GetScreenSaverName(), "");
}

// No .SCR host here: the saver show becomes current all the same. Where xscreensaver is
// installed it runs the show, with nothing to say; without it the user is told, once and
// plainly, how to start the show.
TEST_F(MainModuleSaverTest, WithoutItsSaverFileTheShowIsHandedToTheDesktop)
{
    MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    // The show stored here is the one the desktop must be told to run.
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("CurrentSaver"), QStringLiteral("C:\\Shows\\My Trip.pxs"));
    // The program and the show appear as host paths, not drive letters, because the user is to
    // type the command outside the program. The quotes keep the space in the show's name together.
    const QString command = QStringLiteral("%1/Pictavo SCRNSAVE '%2/Shows/My Trip.pxs'")
                                .arg(platform::toHost(QStringLiteral("C:\\Pictavo")), hostC());
    // The round without xscreensaver comes first, since the setting made in the second round is
    // not taken back inside the loop.
    for (const bool xscreensaver : {false, true}) {
        SCOPED_TRACE(xscreensaver);
        const QString settings = hostC() + QStringLiteral("/xscreensaver-settings");
        if (xscreensaver)
            platform::screensaver::setXScreenSaver(platform::screensaver::XScreenSaver{settings});
        // Puts another saver in place in both rounds, so that the path checked below must have
        // been written by this round's call.
        writeSystemIni("[boot]\r\nSCRNSAVE.EXE=C:\\Savers\\Other.scr\r\n");
        // The list of shown windows keeps growing over both rounds, so the checks compare with the
        // count before the call.
        const qsizetype before = driver().shown().size();
        // An answer is queued only for the round in which a box is expected.
        if (!xscreensaver)
            driver().answer(forms::vbOK);

        MainModule::MakeOwnScreenSaverCurrent();

        EXPECT_TRUE(MainModule::GetScreenSaverPath().endsWith("Pictavo Screen Saver.SCR"));
        EXPECT_TRUE(MainModule::IsScreenSaverActive());
        if (xscreensaver) {
            EXPECT_EQ(driver().shown().size(), before);
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The settings file must contain the switch and the show as two separately quoted
            // arguments.
            EXPECT_TRUE(
                file.readAll().contains("'SCRNSAVE' '" + hostC().toUtf8() + "/Shows/My Trip.pxs'"));
        } else {
            ASSERT_EQ(driver().shown().size(), before + 1);
            EXPECT_EQ(driver().shown().last().icon, forms::vbInformation);
            EXPECT_TRUE(driver().shown().last().text.endsWith(command))
                << driver().shown().last().text.toStdString();
        }
    }
}

// Told to keep quiet (a rotation nobody watches), it says nothing even without xscreensaver.
TEST_F(MainModuleSaverTest, AQuietCallTellsNothing)
{
    // No answer is queued, as no box may appear. The saver must become active all the same: quiet
    // suppresses the notice, not the change.
    MainModule::MakeOwnScreenSaverCurrent(MainModule::SaverNotice::Quiet);
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_TRUE(MainModule::IsScreenSaverActive());
}

TEST_F(MainModuleSaverTest, OwnScreenSaverBecomesCurrentAndActive)
{
    // An empty file is enough, since what counts here is that it exists in the system folder.
    QFile saver(platform::toHost(ModuleIO::GetSystemFolder() + "Pictavo Screen Saver.SCR"));
    ASSERT_TRUE(saver.open(QIODevice::WriteOnly));
    saver.close();

    MainModule::MakeOwnScreenSaverCurrent();

    const QString path = MainModule::GetScreenSaverPath();
    // The entry must name a file and not a folder.
    EXPECT_FALSE(path.endsWith(u'\\'));
    EXPECT_TRUE(path.endsWith("Pictavo Screen Saver.SCR", Qt::CaseInsensitive))
        << path.toStdString();
    // The name is worked out from the file name, so this fails if the constant and the name of the
    // saver file drift apart.
    EXPECT_EQ(MainModule::GetScreenSaverName(), MainModule::OwnScreenSaverName);
    EXPECT_TRUE(MainModule::IsScreenSaverActive());
}

// The class is the unnamed default value of the extension's key under SOFTWARE\Classes. An
// extension without a key gives an empty string, not an error.
TEST_F(MainModuleSaverTest, TheClassOfAFileTypeIsItsKeysDefault)
{
    ASSERT_EQ(win::RegSetValue(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.jpg", win::REG_SZ,
                               "jpegfile"),
              win::ERROR_SUCCESS);
    EXPECT_EQ(MainModule::GetFileTypeDefault(".jpg"), "jpegfile");
    EXPECT_EQ(MainModule::GetFileTypeDefault(".xyz"), "");
}
