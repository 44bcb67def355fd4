// The menus: the suite's programs and pages, help, the About box and closing.

#include "FixkitTest.h"

#include "AboutFrm.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "UtilityModule.h"
#include "UtilityStartup.h"
#include "frmMain.h"

#include "Controls.h"
#include "Forms.h"
#include "Pointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace UtilityModule;

// Each test here runs against a main window that the utility's own startup has brought up. Message
// boxes and the About box are answered through driver(), and programs started by a command are
// read back from a LaunchRecorder.
class MenuCommandsTest : public FixkitTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the program starts. The assertion matters because a
        // fatal failure in SetUp makes GoogleTest skip the test body, so no menu is triggered on a
        // window that never came up.
        FixkitTest::SetUp();
        ASSERT_EQ(UtilityStartup::Main(), UtilityStartup::Outcome::Running);
    }

    void TearDown() override
    {
        // Both forms go before the base fixture is taken down. These calls also run after tests
        // that never opened the About box and after the one that has already closed the main
        // window.
        forms::Form<AboutFrm>::unload();
        forms::Form<frmMain>::unload();
        FixkitTest::TearDown();
    }

    // Asks for the form on every call, so the fixture holds no reference of its own across an
    // unload.
    frmMain &window() { return forms::Form<frmMain>::get(); }

    // An executable of the suite folder, as the suite's programs are installed here.
    void installSuiteProgram(const QString &name)
    {
        // The name is used without an extension, and the path that makeFile returns is a host
        // path, which QFile needs on the next line.
        const QString host = makeFile("c/My Suite/" + name, "#!/bin/false\n");
        QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Each program command starts the suite folder's program with its word; a folder with blanks
// is found as it stands.
TEST_F(MenuCommandsTest, ProgramsOfTheSuiteFolderStart)
{
    setSuiteFolder("C:\\My Suite\\");
    for (const char *name : {"Pictavo", "Pagemint", "Traydock"})
        installSuiteProgram(QString::fromLatin1(name));
    // The expected program is the host path with its blank neither quoted nor escaped, such as
    // .../My Suite/Pictavo.
    const QString folder = hostC() + "/My Suite/";
    const struct
    {
        // A pointer to a member of frmMain, so the table can name a menu item without a window;
        // the loop applies it to the live one.
        forms::MenuItem *frmMain::*item;
        const char *program;
        QStringList arguments;
    } cases[] = {
        {&frmMain::mnuOpenPictavo, "Pictavo", {}},
        {&frmMain::mnuOpenSSEditor, "Pictavo", {"/SHOW"}},
        {&frmMain::mnuOpenThumbBrowser, "Pictavo", {"/THUMBNAIL"}},
        {&frmMain::mnuOpenThumbnailer, "Pagemint", {}},
        {&frmMain::mnuOpenLauncher, "Traydock", {}},
        {&frmMain::mnuAboutPictavo, "Pictavo", {"ABOUT"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        // A new recorder for each row, so that starts() holds this command's start alone and a
        // count of 1 proves it started nothing else.
        LaunchRecorder launches;
        (window().*c.item)->trigger();
        ASSERT_EQ(launches.starts().size(), 1);
        EXPECT_EQ(launches.last().program, folder + QString::fromLatin1(c.program));
        EXPECT_EQ(launches.last().arguments, c.arguments);
        // The command also leaves the id of the started process in the shared NumberTemp, which is
        // compared as a double.
        EXPECT_EQ(NumberTemp, double(launches.lastPid()));
    }
}

TEST_F(MenuCommandsTest, ProgramThatCannotStartIsReported)
{
    // The answer has to be queued before the trigger, because the box comes up and is closed while
    // trigger() runs.
    driver().answer(forms::vbOK);
    window().mnuOpenLauncher->trigger();
    EXPECT_EQ(driver().shown().last().text,
              "Unable to start the Pictavo Launcher.\r\n\r\nFile not found...");
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);

    driver().answer(forms::vbOK);
    // No program was installed in this test. Unlike the launcher's message, this one also names
    // the full path that was tried.
    window().mnuAboutPictavo->trigger();
    EXPECT_EQ(driver().shown().last().text,
              "Unable to start Pictavo to show the About dialog.\r\n\r\nC:\\Suite\\Pictavo.EXE"
              "\r\n\r\nFile not found...");
}

// While the hourglass shows, the program starts, README.TXT and the upgrade check do nothing;
// the About box, the web sites and README.HTM still work.
TEST_F(MenuCommandsTest, BusyPointerHoldsTheProgramStarts)
{
    LaunchRecorder launches;
    frmMain &w = window();
    forms::setMousePointer(forms::vbHourglass);
    for (forms::MenuItem *held :
         {w.mnuOpenPictavo, w.mnuOpenSSEditor, w.mnuOpenThumbBrowser, w.mnuOpenThumbnailer,
          w.mnuOpenLauncher, w.mnuReadmeTxt, w.mnuWebUpgrade})
        held->trigger();
    EXPECT_TRUE(launches.starts().isEmpty());
    // No box either: the upgrade check gives way before it asks its question, so no answer is
    // queued here.
    EXPECT_TRUE(driver().shown().isEmpty());

    w.mnuWebPictavo->trigger();
    w.mnuWebZarvex->trigger();
    // Fatal on purpose, since at(0) and at(1) below must not be reached with a shorter list.
    ASSERT_EQ(launches.starts().size(), 2);
    EXPECT_EQ(launches.starts().at(0).arguments, QStringList({ProductWebAddress}));
    EXPECT_EQ(launches.starts().at(1).arguments, QStringList({MakerWebAddress}));
    // The pointer is set through a free function and not through the window, so the test puts it
    // back itself.
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(MenuCommandsTest, UpgradeCheckAsksFirst)
{
    LaunchRecorder launches;
    driver().answer(forms::vbNo);
    window().mnuWebUpgrade->trigger();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        "Pictavo Utility Module can check the World Wide Web for a newer version of Pictavo."));
    EXPECT_TRUE(launches.starts().isEmpty());

    // The same command again with Yes. One program starts, and its first argument is the address,
    // which carries the version at its end; value(0) would give an empty string if there were no
    // argument.
    driver().answer(forms::vbYes);
    window().mnuWebUpgrade->trigger();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_TRUE(launches.last().arguments.value(0).endsWith("?v=3.1.226"));
}

// The readme page opens from the suite folder, and its failure names the utility's folder.
TEST_F(MenuCommandsTest, ReadmePages)
{
    LaunchRecorder launches;
    // README.HTM does not exist yet, so the first trigger ends in this message box and adds no
    // start to the recorder.
    driver().answer(forms::vbOK);
    window().mnuReadmeHtm->trigger();
    EXPECT_EQ(driver().shown().last().text,
              "Unable to start your web browser to view the readme page:\r\n\r\n" +
                  MainModule::AppPath + "README.HTM");

    onC("Suite\\README.HTM", "<p>readme</p>");
    onC("Suite\\README.TXT", "readme");
    // The %F in the editor's command stands for the file, so below it is replaced by the host path
    // and no other argument is left.
    plainTextEditor("text-editor %F");
    window().mnuReadmeHtm->trigger();
    window().mnuReadmeTxt->trigger();
    ASSERT_EQ(launches.starts().size(), 2);
    EXPECT_EQ(launches.starts().at(0).program, "xdg-open");
    EXPECT_EQ(launches.starts().at(0).arguments, QStringList({hostC() + "/Suite/README.HTM"}));
    EXPECT_EQ(launches.starts().at(1).program, "text-editor");
    EXPECT_EQ(launches.starts().at(1).arguments, QStringList({hostC() + "/Suite/README.TXT"}));
}

TEST_F(MenuCommandsTest, AboutBoxClosesOnAlmostAnyClick)
{
    EXPECT_EQ(AboutFrm::versionText(), QStringLiteral("%1.%2.%3 - November 2000")
                                           .arg(rt::App().Major)
                                           .arg(rt::App().Minor)
                                           .arg(rt::App().Revision));
    // Queued before the menu item is triggered; the handler runs while the box is open. The
    // caption label leaves the box open, while a click on the version number unloads it, and the
    // handler does not use the form after that.
    driver().work<AboutFrm>([](AboutFrm &about) {
        EXPECT_EQ(about.windowTitle(), "About Pictavo Utility Module");
        EXPECT_EQ(about.lblVersionMsg->text(), "Pictavo Utility Module");
        EXPECT_EQ(about.lblVersionMsg2->text(), "Utility Module Version:");
        EXPECT_EQ(about.lblVersion->text(), AboutFrm::versionText());
        EXPECT_EQ(about.lblVersion->toolTip(), AboutFrm::versionText());
        QTest::mouseClick(about.lblVersionMsg2, Qt::LeftButton);
        EXPECT_TRUE(forms::Form<AboutFrm>::isLoaded());
        QTest::mouseClick(about.lblVersion, Qt::LeftButton);
        EXPECT_FALSE(forms::Form<AboutFrm>::isLoaded());
    });
    window().mnuAbout->trigger();
    EXPECT_FALSE(forms::isBusy());

    driver().work<AboutFrm>([](AboutFrm &about) { QTest::keyClick(&about, Qt::Key_Escape); });
    window().mnuAbout->trigger();
    EXPECT_FALSE(forms::Form<AboutFrm>::isLoaded());
}

TEST_F(MenuCommandsTest, HelpOpensTheUtilitysOwnHelp)
{
    LaunchRecorder launches;
    driver().answer(forms::vbOK);
    window().CmdHelp->click();
    // Without its pages the help engine says so; with them the contents open.
    EXPECT_TRUE(driver().shown().last().text.contains("Fixkit.HLP", Qt::CaseInsensitive))
        << driver().shown().last().text.toStdString();
    // The pages lie under C:\Pictavo and not in the suite folder. The help file's name without its
    // extension is the folder, and index.html in it is the contents page.
    makeFile("c/Pictavo/help/Fixkit/index.html", "<p>contents</p>");
    window().mnuHelpContents->trigger();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_TRUE(launches.last().arguments.value(0).endsWith("/help/Fixkit/index.html"));
}

TEST_F(MenuCommandsTest, EscapeClosesTheWindow)
{
    frmMain &w = window();
    w.show();
    // Qt matches shortcuts only in the active window, so the window is shown and activated before
    // the key is sent.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Escape);
    // Asks by type, because w must not be used once the form is unloaded. The settings file has to
    // be there after a close by key as well.
    EXPECT_FALSE(forms::Form<frmMain>::isLoaded());
    EXPECT_TRUE(QFile::exists(hostC() + "/Suite/PICTAVO.INI"));
}
