// The whole round: a package installs with setup, and the uninstaller removes what it names
// and leaves what the user put in the program folder, saying so in its log.

#include "RemoverFixture.h"

#include "RemoveDoneFrm.h"
#include "RemoveFrm.h"
#include "RemoverStartup.h"
#include "SetupBootstrap.h"

#include "Controls.h"
#include "MsgBox.h"

#include "Clipboard.h"
#include "VersionInstall.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Records the starts, and whether setup's status window was up when the main program started.
class StatusWatchingRecorder : public LaunchRecorder
{
public:
    qint64 start(const platform::process::LaunchRequest &request, win::DWORD &error) override
    {
        statusShown = SetupBootstrap::statusWindow() && SetupBootstrap::statusWindow()->isVisible();
        return LaunchRecorder::start(request, error);
    }
    bool statusShown = false;
};

} // namespace

TEST_F(RemoverTest, PackageInstalledBySetupIsRemovedAndTheUsersFileStays)
{
    // The package: the setup list, two system files and the main setup program.
    const QString package = hostC() + QStringLiteral("/Package");
    write(package + QStringLiteral("/SETUP.LST"),
          "[BootStrap]\r\nFile1=OLEAUT32.DLL\r\nFile2=COMCAT.DLL\r\n"
          "[Setup]\r\nSetup=SETUP1.EXE\r\nChecksum=1234\r\n");
    write(package + QStringLiteral("/OLEAUT32.DLL"),
          "new" + QByteArray(3, '\0') +
              platform::versioninstall::fixedInfoBytes(
                  platform::versioninstall::fixedInfo(2, 40, 4275, 1)));
    write(package + QStringLiteral("/COMCAT.DLL"), "comcat");
    write(package + QStringLiteral("/SETUP1.EXE"), "#!/bin/sh\n");
    QFile::setPermissions(package + QStringLiteral("/SETUP1.EXE"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    win::SetCurrentDirectory(QStringLiteral("C:\\Package"));
    {
        StatusWatchingRecorder recorder;
        EXPECT_EQ(SetupBootstrap::WinMain(), 0);
        EXPECT_TRUE(recorder.statusShown);
        ASSERT_EQ(recorder.starts().size(), 1);
        EXPECT_TRUE(recorder.last().program.endsWith(QStringLiteral("/Package/SETUP1.EXE")));
    }
    EXPECT_TRUE(readFile(systemHost() + QStringLiteral("/OLEAUT32.DLL")).startsWith("new"));
    EXPECT_EQ(readFile(systemHost() + QStringLiteral("/COMCAT.DLL")), "comcat");

    // What the main setup program leaves: the program folder, its group, shortcuts and keys.
    const QString T = QStringLiteral("C:\\Program Files\\Pictavo\\");
    const QString t = host(T);
    layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\nStartMenu1=Pictavo\r\n"
                            "RegJPG=jpegfile\r\nRegGIF=Pictavo.Image\r\n");
    write(t + QStringLiteral("/SLIDES/Demo.PXS"));
    write(t + QStringLiteral("/SLIDES/sunset.jpg"));
    const QString group = special(win::CSIDL_PROGRAMS) + QStringLiteral("/Pictavo");
    write(group + QStringLiteral("/Pictavo.lnk"));
    write(group + QStringLiteral("/Pictavo.desktop"));
    for (const int csidl : {win::CSIDL_DESKTOP, win::CSIDL_STARTMENU}) {
        write(special(csidl) + QStringLiteral("/Pictavo.lnk"));
        write(special(csidl) + QStringLiteral("/Pictavo.desktop"));
    }
    layOutRegistry(T);
    // The user's own file in the program folder.
    write(t + QStringLiteral("/My Letter.doc"), "dear");

    ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
    RemoveFrm &window = forms::Form<RemoveFrm>::get();
    EXPECT_EQ(window.lblPath->text(), T);

    driver().answer(forms::vbYes); // Are you sure?
    driver().answer(forms::vbYes); // the shows in SLIDES
    driver().answer(forms::vbYes); // the pictures in SLIDES
    driver().answer(forms::vbYes); // the program group
    driver().answer(forms::vbYes); // restore the image types
    driver().answer(forms::vbOK);  // files remain in the program folder
    QString shownLog;
    driver().work<RemoveDoneFrm>([&](RemoveDoneFrm &done) {
        shownLog = done.txtLog->toPlainText();
        EXPECT_EQ(done.lblMsg->text(),
                  QStringLiteral("Software has been successfully removed from your system."));
        done.CmdCopy->click();
        done.CmdOK->click();
    });
    driver().answer(forms::vbOK); // copied to the clipboard
    driver().answer(forms::vbOK); // you may delete REMOVER.EXE
    window.CmdRemove->click();

    // Removed: the files, the group, the shortcuts, the registry entries it names.
    for (const char *name :
         {"PICTAVO.EXE", "SETUP.LST", "PICTAVO.GID", "PICTAVO.INI", "Fixkit.tmp"})
        EXPECT_FALSE(QFileInfo::exists(t + u'/' + QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(t + QStringLiteral("/SLIDES")));
    EXPECT_FALSE(QFileInfo::exists(systemHost() + QStringLiteral("/Pictavo Screen Saver.SCR")));
    EXPECT_FALSE(QFileInfo::exists(group));
    for (const int csidl : {win::CSIDL_DESKTOP, win::CSIDL_STARTMENU}) {
        EXPECT_FALSE(QFileInfo::exists(special(csidl) + QStringLiteral("/Pictavo.lnk")));
        EXPECT_FALSE(QFileInfo::exists(special(csidl) + QStringLiteral("/Pictavo.desktop")));
    }
    EXPECT_TRUE(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                               QStringLiteral("EXEPath"))
                    .isEmpty());
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Runtime"),
                             QStringLiteral("EXEPath")),
              T);
    EXPECT_FALSE(keyExists(QStringLiteral("SOFTWARE\\Classes\\Pictavo")));
    EXPECT_FALSE(keyExists(QStringLiteral("SOFTWARE\\Classes\\.pxs")));
    EXPECT_FALSE(keyExists(QStringLiteral("SOFTWARE\\Classes\\Pictavo.Image")));
    EXPECT_EQ(defaultValue(QStringLiteral("SOFTWARE\\Classes\\.jpg")), QStringLiteral("jpegfile"));
    EXPECT_EQ(defaultValue(QStringLiteral("SOFTWARE\\Classes\\.gif")), QString());
    // Shared system files stay for the other programs that use them.
    EXPECT_TRUE(QFileInfo::exists(systemHost() + QStringLiteral("/OLEAUT32.DLL")));

    // Left: the user's file and the folder that holds it, both named in the log.
    EXPECT_EQ(readFile(t + QStringLiteral("/My Letter.doc")), "dear");
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("(-) The file ") + T +
                               QStringLiteral("My Letter.doc was left in place, Pictavo did not "
                                              "install it.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("(-) The program directory ") + T +
                               QStringLiteral(" was left in place, it still holds files.")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("(+) Main Pictavo progam (PICTAVO.EXE) was REMOVED.")));
    const QString desktop = platform::specialfolders::path(win::CSIDL_DESKTOP);
    EXPECT_TRUE(lines.contains(QStringLiteral("(*) The shortcut ") + desktop +
                               QStringLiteral("\\Pictavo.lnk was REMOVED.")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("(*) The help file index data (PICTAVO.GID, a hidden file) was REMOVED.")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "(+) The Pictavo Start Menu Programs folder and all of its shortcuts were removed.")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("(+) Pictavo settings in the system registry have been removed.")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("(+) Image file associations were restored to their original settings.")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "(+) \\SLIDES directory is now empty and was removed from the program path.")));
    // The box showed the log, and Copy Text put exactly that text on the clipboard.
    EXPECT_EQ(shownLog, QString(RemoverModule::RemoveLog).replace(QStringLiteral("\r\n"), "\n"));
    EXPECT_EQ(rt::Clipboard::GetText(), RemoverModule::RemoveLog);
    EXPECT_FALSE(forms::Form<RemoveFrm>::isLoaded());
}

namespace {

// The next box or window is answered by a key, pressed where its focus is, as a user does; the
// key must close it.
void answerByKey(forms::DialogDriver &driver, Qt::Key key)
{
    driver.work<QWidget>([key](QWidget &window) {
        QApplication::setActiveWindow(&window);
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
        EXPECT_FALSE(window.isVisible())
            << QKeySequence(key).toString().toStdString() << " left \""
            << window.windowTitle().toStdString() << "\" open";
    });
}

} // namespace

// A user with only a keyboard removes the suite: Enter presses Remove, the default button, and
// each question and note that follows takes its key.
TEST_F(RemoverTest, TheRemovalIsWorkedToTheEndByKeysAlone)
{
    const QString T = QStringLiteral("C:\\Suite\\");
    layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("EXEPath"), T);
    ASSERT_EQ(RemoverStartup::Main(), RemoverStartup::Outcome::Running);
    RemoveFrm &window = forms::Form<RemoveFrm>::get();
    QApplication::setActiveWindow(&window);

    answerByKey(driver(), Qt::Key_Y);      // Are you sure?
    answerByKey(driver(), Qt::Key_Return); // files remain in the program folder
    answerByKey(driver(), Qt::Key_Return); // the log
    answerByKey(driver(), Qt::Key_Return); // you may delete REMOVER.EXE
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Return);

    EXPECT_FALSE(QFileInfo::exists(host(T) + QStringLiteral("/PICTAVO.EXE")));
    EXPECT_FALSE(forms::Form<RemoveFrm>::isLoaded());
}
