// Start-up and the main window: refusals, the folder to clean, confirmation and Cancel.

#include "RemoverFixture.h"

#include "RemoveFrm.h"
#include "RemoverStartup.h"

#include "Controls.h"
#include "MsgBox.h"

#include "SystemInfo.h"

#include "Application.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <csignal>

using namespace RemoverModule;

TEST_F(RemoverTest, SecondCopyIsRefused)
{
    setAnotherCopyTest([] { return true; });
    driver().answer(forms::vbOK);
    EXPECT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Ended);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Pictavo - [REMOVER] is already running.\r\n\r\nYou may not start "
                             "REMOVER again..."));
    EXPECT_FALSE(forms::Form<RemoveFrm>::isLoaded());
}

// Started from the Windows folder or its system folder, it refuses to run.
TEST_F(RemoverTest, WindowsAndSystemFoldersAreRefused)
{
    for (const QString &folder : {windowsHost(), systemHost()}) {
        RemoverStartup::resetProgram(folder + QStringLiteral("/Remover"));
        setAnotherCopyTest([] { return false; });
        driver().answer(forms::vbOK);
        EXPECT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Ended);
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("You may not run REMOVER.EXE from:\r\n\r\nC:\\WINDOWS\\\r\nor\r\n"
                                 "C:\\WINDOWS\\SYSTEM\\\r\n\r\nUnable to continue..."));
        EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
        EXPECT_FALSE(forms::Form<RemoveFrm>::isLoaded());
    }
}

// The folder to clean: the recorded suite folder when it exists and is not the uninstaller's
// own; otherwise the uninstaller's folder, with a warning when nothing names the suite either.
TEST_F(RemoverTest, TargetFolderComesFromTheRecordedFolderWhenUsable)
{
    struct Case
    {
        const char *exePath;
        QByteArray removeSection;
        QString target;
        QString name;
        bool warned;
    };
    write(hostC() + QStringLiteral("/Suite/PICTAVO.INI"),
          "[Remove]\r\nRemoveProgram1=  Pictavo Deluxe  \r\nStartMenu1=Pictavo Group\r\n");
    const QList<Case> cases{
        {"C:\\Suite", {}, QStringLiteral("C:\\Suite\\"), QStringLiteral("Pictavo Deluxe"), false},
        {"C:\\Gone\\", {}, QStringLiteral("C:\\Pictavo\\"), QStringLiteral("Pictavo"), true},
        {"C:\\Gone\\", "[Remove]\r\nRemoveProgram1=Pictavo\r\n", QStringLiteral("C:\\Pictavo\\"),
         QStringLiteral("Pictavo"), false},
        {"c:\\pictavo\\", {}, QStringLiteral("C:\\Pictavo\\"), QStringLiteral("Pictavo"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exePath);
        resetProgram();
        setAnotherCopyTest([] { return false; });
        QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));
        if (!c.removeSection.isEmpty())
            write(hostApp() + QStringLiteral("/PICTAVO.INI"), c.removeSection);
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("EXEPath"), QString::fromLatin1(c.exePath));
        const qsizetype before = driver().shown().size();
        if (c.warned)
            driver().answer(forms::vbOK);
        ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
        EXPECT_EQ(TargetFolder, c.target);
        EXPECT_EQ(ProgramName, c.name);
        EXPECT_EQ(forms::Form<RemoveFrm>::get().lblPath->text(), c.target);
        EXPECT_EQ(driver().shown().size(), before + (c.warned ? 1 : 0));
        if (c.warned) {
            EXPECT_EQ(driver().shown().last().text,
                      QStringLiteral("Unable to find the \"Pictavo\" installation folder, file(s) "
                                     "may have already been deleted.\r\n\r\nYou may still attempt "
                                     "to remove the application..."));
        }
        forms::unloadAll();
    }
}

TEST_F(RemoverTest, NoToAreYouSureRemovesNothingAndEnablesTheButtons)
{
    write(hostApp() + QStringLiteral("/PICTAVO.EXE"));
    write(hostApp() + QStringLiteral("/PICTAVO.INI"), "[Remove]\r\nRemoveProgram1=Pictavo\r\n");
    ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
    RemoveFrm &window = forms::Form<RemoveFrm>::get();
    driver().answer(forms::vbNo);
    window.CmdRemove->click();
    EXPECT_EQ(
        driver().shown().at(0).text,
        QStringLiteral("You are about to REMOVE: \"Pictavo\" from your system!\r\n\r\nAre you "
                       "sure?"));
    EXPECT_EQ(driver().shown().at(0).defaultAnswer, forms::vbNo);
    EXPECT_TRUE(window.CmdRemove->isEnabled());
    EXPECT_TRUE(window.CmdCancel->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(hostApp() + QStringLiteral("/PICTAVO.EXE")));
    EXPECT_TRUE(RemoveLog.isEmpty());
}

// Cancel and the window's close box end the program the same way, with the cancelled notice.
TEST_F(RemoverTest, CloseBoxIsCancel)
{
    for (const bool closeBox : {false, true}) {
        resetProgram();
        setAnotherCopyTest([] { return false; });
        driver().answer(forms::vbOK);
        driver().answer(forms::vbOK);
        ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
        RemoveFrm &window = forms::Form<RemoveFrm>::get();
        if (closeBox)
            window.close();
        else
            window.CmdCancel->click();
        EXPECT_TRUE(driver().shown().last().text.startsWith(
            QStringLiteral("REMOVER has been CANCELED...\r\n\r\nYou may safely run this program")));
        EXPECT_FALSE(forms::Form<RemoveFrm>::isLoaded());
    }
}

// The session's end while the window waits ends the program on that one signal, as its close box
// does: the cancelled notice it tells is answered by itself, with nobody there to press its OK.
TEST_F(RemoverTest, TheSessionsEndEndsTheProgramOnOneSignal)
{
    forms::detail::endOnTerminationSignals();
    setAnotherCopyTest([] { return false; });
    driver().answer(forms::vbOK);
    ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
    const qsizetype shown = driver().shown().size();
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QObject failSafe;
    QTimer::singleShot(10'000, &failSafe, [] { forms::endProgram(3); });
    EXPECT_EQ(forms::runProgram(), 0);
    EXPECT_FALSE(forms::Form<RemoveFrm>::isLoaded());
    EXPECT_EQ(driver().shown().size(), shown) << "a box waited for its OK";
}

TEST_F(RemoverTest, OldWindowsNtAlwaysDeletesDirectly)
{
    platform::machine::Facts nt = platform::machine::Facts::windowsNT4();
    nt.majorVersion = 3;
    nt.minorVersion = 51;
    platform::machine::setFacts(nt);
    write(hostApp() + QStringLiteral("/PICTAVO.INI"), "[Remove]\r\nRemoveProgram1=Pictavo\r\n");
    ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
    RemoveFrm &window = forms::Form<RemoveFrm>::get();
    EXPECT_FALSE(window.CheckRecBin->isChecked());
    EXPECT_FALSE(window.CheckRecBin->isEnabled());
    EXPECT_FALSE(MoveToRecycleBin);
}
