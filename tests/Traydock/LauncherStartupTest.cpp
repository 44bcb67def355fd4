/*
 * Exercises the launcher from its first call to its exit: what a start does with the command line,
 * the tray setting and an instance that is already running, and how starting with the session is
 * switched on, repaired and removed. A test writes settings or process arguments, lines up message
 * box answers and dialog work on driver(), and only then calls LauncherStartup or a menu handler,
 * since those calls use up what was queued. Results are read back from the main form, the settings
 * text, the Run value and the autostart file. The fixture's trayAvailable decides whether the
 * program finds a notification area.
 */
#include "LauncherFixture.h"

#include "Autostart.h"
#include "Forms.h"
#include "LauncherStartup.h"
#include "MenuArray.h"
#include "Process.h"
#include "Registry.h"
#include "TrayIcon.h"
#include "frmMain.h"
#include "frmPreferences.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class LauncherStartupTest : public LauncherTest
{
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // The callback reads the field on every call, so a test changes the tray by plain
        // assignment, even between two starts. gtest builds a new fixture object for each test, so
        // the callback has to be set again here to capture the current one.
        TrayIcon::setAvailability([this] { return trayAvailable; });
    }

    void TearDown() override
    {
        // The arguments are held outside the fixture, so a STARTUP left by one test would
        // otherwise still be there when the next one starts.
        platform::process::setArguments({});
        LauncherTest::TearDown();
    }

    // Reads the Run value straight from the registry, not through LauncherStartup, so a test can
    // check what was really stored. If the key cannot be opened the text stays empty, which
    // compares equal to QString() just as a deleted value does.
    QString runValue()
    {
        win::HKEY key{};
        QString text;
        if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, LauncherStartup::RunKey, 0, win::KEY_READ,
                              key) == win::ERROR_SUCCESS) {
            win::DWORD type = 0;
            win::RegQueryValueEx(key, LauncherStartup::RunValue, type, text);
            win::RegCloseKey(key);
        }
        return text;
    }

    QString autostartFile() const
    {
        return hostXdg() + QStringLiteral("/config/autostart/pictavo-launcher.desktop");
    }

    bool trayAvailable = true;
};

// The window stays hidden only when three things hold together: the sole argument is STARTUP in
// any letter case, SystemTray is True and a tray is available. The row with STARTUP followed by
// "now" has a tray and the setting on, yet shows the window because the word does not stand alone.
TEST_F(LauncherStartupTest, StartupWordHidesTheWindowOnlyWithTheTrayOn)
{
    struct Row
    {
        QStringList arguments;
        bool tray;
        bool trayAvailable;
        bool shown;
    };
    const Row rows[] = {
        {{QStringLiteral("startup")}, true, true, false},
        {{QStringLiteral("StartUp")}, true, true, false},
        {{QStringLiteral("STARTUP"), QStringLiteral("now")}, true, true, true},
        {{QStringLiteral("STARTUP")}, false, true, true},
        {{}, true, true, true},
        // Without a notification area the window is the only way in.
        {{QStringLiteral("STARTUP")}, true, false, true},
    };
    for (const Row &row : rows) {
        writeSettings(
            {QStringLiteral("[Launcher]"),
             QStringLiteral("SystemTray=") + QString::fromLatin1(row.tray ? "True" : "False")});
        trayAvailable = row.trayAvailable;
        platform::process::setArguments(row.arguments);
        // Main() returns once the program is set up, so the form can be examined right after it.
        // The asserts end the test early because the lines below dereference the form.
        ASSERT_EQ(LauncherStartup::Main(), LauncherStartup::Outcome::Running);
        frmMain *w = forms::Form<frmMain>::find();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->isVisible(), row.shown) << row.arguments.join(u' ').toStdString();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pictavo Launcher"));
        // Without this the next row's find() could return the form of this row instead of one made
        // by its own start.
        forms::unloadAll();
    }
}

// The tray wording needs both the setting and an available tray; any other combination gives the
// plain text.
TEST_F(LauncherStartupTest, ASecondCopySaysSoAndEndsWithoutWriting)
{
    struct Row
    {
        bool tray;
        bool trayAvailable;
        const char *text;
    };
    const Row rows[] = {
        {true, true, "Pictavo Launcher is already on your taskbar in the System Tray..."},
        {false, true, "Pictavo Launcher is already running..."},
        // Without a notification area the first copy is in its window, not in a tray.
        {true, false, "Pictavo Launcher is already running..."},
        {false, false, "Pictavo Launcher is already running..."},
    };
    // Another copy runs and holds the user's single-instance claim.
    LauncherStartup::setInstanceClaim([] { return false; });
    for (const Row &row : rows) {
        writeSettings(
            {QStringLiteral("[Launcher]"),
             QStringLiteral("SystemTray=") + QString::fromLatin1(row.tray ? "True" : "False")});
        trayAvailable = row.trayAvailable;
        const QByteArray before = settingsText();
        // shown() keeps growing over the rows, so the message of this row is the one at the old
        // size: if two boxes were shown before, it is at(2) and the size must become 3.
        const qsizetype box = driver().shown().size();
        driver().answer(forms::vbOK);
        EXPECT_EQ(LauncherStartup::Main(), LauncherStartup::Outcome::Ended);
        ASSERT_EQ(driver().shown().size(), box + 1);
        EXPECT_EQ(driver().shown().at(box).text, QString::fromUtf8(row.text))
            << row.tray << row.trayAvailable;
        EXPECT_EQ(driver().shown().at(box).title, QStringLiteral("Pictavo Launcher"));
        EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
        // Comparing the whole text catches any write to the settings, not just a changed tray
        // line.
        EXPECT_EQ(settingsText(), before);
    }
}

TEST_F(LauncherStartupTest, StartWithTheSessionIsAnAutostartEntryMirroredInTheRunValue)
{
    EXPECT_FALSE(LauncherStartup::IsLoadedAtStartup());
    LauncherStartup::SetLoadAtStartup(true);
    EXPECT_EQ(runValue(), QStringLiteral("\"C:\\Pictavo\\Traydock.EXE\" STARTUP"));
    const QString entry = QString::fromUtf8(readFile(autostartFile()));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nType=Application\n")));
    // The newlines at both ends make this match a complete line, so extra arguments would fail the
    // test.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"") + hostApp() +
                               QStringLiteral("/Traydock\" \"STARTUP\"\n")));
    EXPECT_TRUE(LauncherStartup::IsLoadedAtStartup());

    LauncherStartup::SetLoadAtStartup(false);
    EXPECT_FALSE(LauncherStartup::IsLoadedAtStartup());
    EXPECT_FALSE(QFileInfo::exists(autostartFile()));
    EXPECT_EQ(runValue(), QString());
    LauncherStartup::SetLoadAtStartup(false); // nothing to delete is no failure
}

// Two layers of escaping meet here. Quoting puts a backslash before a quote, dollar sign or
// backtick, and the desktop file's own string rules double that backslash, so $HOME is written
// with two backslashes in front. A percent sign would start a field code and is doubled instead:
// 100% becomes 100%%.
TEST_F(LauncherStartupTest, ExecLineQuotesWhatTheDesktopWouldReadOtherwise)
{
    EXPECT_EQ(
        platform::autostart::execLine(QStringLiteral("/opt/my \"apps\"/$HOME`x`/100%/Traydock"),
                                      {QStringLiteral("STARTUP")}),
        QStringLiteral("\"/opt/my \\\\\"apps\\\\\"/\\\\$HOME\\\\`x\\\\`/100%%/Traydock\" "
                       "\"STARTUP\""));
}

TEST_F(LauncherStartupTest, ARunValueThatIsNoTextReadsAsAbsent)
{
    LauncherStartup::SetLoadAtStartup(true);
    win::HKEY key{};
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, LauncherStartup::RunKey, 0,
                                  win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    // Only the registry value changes type; the autostart file written above is still there. The
    // false below therefore shows that the file alone does not count as being loaded at startup.
    win::RegSetValueEx(key, LauncherStartup::RunValue, win::REG_DWORD, win::DWORD(1));
    win::RegCloseKey(key);
    EXPECT_FALSE(LauncherStartup::IsLoadedAtStartup());
}

TEST_F(LauncherStartupTest, PreferencesApplyBothOptionsAndOkRepairsTheEntry)
{
    writeSettings({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=False")});
    LauncherModule::LoadLauncherSettings();
    frmMain &w = forms::Form<frmMain>::get();
    w.show();
    EXPECT_FALSE(w.mnuExit->isVisible());
    // The work is queued first and runs while the dialog is open inside mnuPreferences_Click(),
    // which is why the expectations on the dialog sit in the callback.
    driver().work<frmPreferences>([](frmPreferences &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pictavo Launcher - [Preferences]"));
        EXPECT_FALSE(dialog.CheckSysTray->isChecked());
        EXPECT_FALSE(dialog.CheckLoadStartup->isChecked());
        dialog.CheckSysTray->setChecked(true);
        dialog.CheckLoadStartup->setChecked(true);
        dialog.CmdOK->click();
    });
    w.mnuPreferences_Click();
    EXPECT_NE(w.trayIcon(), nullptr);
    EXPECT_TRUE(w.mnuExit->isVisible());
    EXPECT_TRUE(settingsText().contains("SystemTray=True"));
    EXPECT_TRUE(LauncherStartup::IsLoadedAtStartup());

    // Ticking the tray when it is on adds no second icon; OK rewrites the entry, so an entry
    // left by the program in another folder is repaired.
    win::HKEY key{};
    ASSERT_EQ(win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, LauncherStartup::RunKey, 0,
                                win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    win::RegSetValueEx(key, LauncherStartup::RunValue, win::REG_SZ,
                       QStringLiteral("\"C:\\Old\\Traydock.EXE\" STARTUP"));
    win::RegCloseKey(key);
    // Kept to compare identity afterwards: a second OK with the tray still ticked must leave this
    // very icon in place, not replace it.
    QSystemTrayIcon *icon = w.trayIcon();
    driver().work<frmPreferences>([](frmPreferences &dialog) {
        EXPECT_TRUE(dialog.CheckLoadStartup->isChecked());
        dialog.CmdOK->click();
    });
    w.mnuPreferences_Click();
    EXPECT_EQ(w.trayIcon(), icon);
    EXPECT_EQ(runValue(), QStringLiteral("\"C:\\Pictavo\\Traydock.EXE\" STARTUP"));

    // Cancel changes nothing.
    driver().work<frmPreferences>([](frmPreferences &dialog) {
        dialog.CheckSysTray->setChecked(false);
        dialog.CmdCancel->click();
    });
    w.mnuPreferences_Click();
    EXPECT_NE(w.trayIcon(), nullptr);
}

TEST_F(LauncherStartupTest, ClearingTheTrayWhileHiddenEndsTheLauncher)
{
    writeSettings({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    LauncherModule::LoadLauncherSettings();
    frmMain &w = forms::Form<frmMain>::get();
    // The window is never shown in this test, so the tray icon is the only way to reach the
    // launcher until the dialog takes it away.
    ASSERT_NE(w.trayIcon(), nullptr);
    EXPECT_FALSE(w.isVisible());
    driver().work<frmPreferences>([](frmPreferences &dialog) {
        dialog.CheckSysTray->setChecked(false);
        dialog.CmdOK->click();
    });
    w.mnuPreferences_Click();
    // The form behind w is gone by now, so the remaining checks must not go through w.
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_TRUE(settingsText().contains("SystemTray=False"));
    // The settings written above have no LastOpenTab line, so finding one shows that the form
    // saved its state on the way out.
    EXPECT_TRUE(settingsText().contains("LastOpenTab=0"));
}

TEST_F(LauncherStartupTest, ExitAnsweredNoRemovesTheStartUpEntryAndCancelKeepsAll)
{
    writeSettings({QStringLiteral("[Launcher]"), QStringLiteral("SystemTray=True")});
    LauncherModule::LoadLauncherSettings();
    LauncherStartup::SetLoadAtStartup(true);
    frmMain &w = forms::Form<frmMain>::get();
    driver().answer(forms::vbCancel);
    w.mnuExit_Click();
    EXPECT_TRUE(forms::Form<frmMain>::isLoaded());
    EXPECT_TRUE(LauncherStartup::IsLoadedAtStartup());
    driver().answer(forms::vbNo);
    w.mnuExit_Click();
    // The first box, at(0), was the one answered with Cancel; at(1) is the one answered No, which
    // ends the launcher and drops the entry.
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Do you want to load \"Pictavo Launcher\" the next time your "
                             "computer starts?"));
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_FALSE(LauncherStartup::IsLoadedAtStartup());
}

} // namespace
