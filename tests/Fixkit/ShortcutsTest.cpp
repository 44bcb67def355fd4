// The desktop shortcuts of the Shortcuts tab: a .lnk file through the shell link library and a
// launcher for this machine's desktop beside it.

#include "FixkitTest.h"

#include "MainModule.h"
#include "MsgBox.h"
#include "UtilityModule.h"
#include "UtilityStartup.h"
#include "frmMain.h"

#include "ComObjects.h"
#include "DesktopLink.h"
#include "Drives.h"
#include "Forms.h"
#include "Pointer.h"
#include "ShortcutterTypeLib.h"

#include <QDirIterator>
#include <QPushButton>

using namespace UtilityModule;

class ShortcutsTest : public FixkitTest
{
protected:
    void SetUp() override
    {
        FixkitTest::SetUp();
        // The link class must be registered before a test clicks a button or calls desktop() or
        // linkInfo(), as all of them create it. Registering for each test also restores it after
        // the test that takes it away.
        ASSERT_EQ(platform::com::registerServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY)),
                  win::S_OK);
        ASSERT_EQ(UtilityStartup::Main(), UtilityStartup::Outcome::Running);
    }

    void TearDown() override
    {
        forms::Form<frmMain>::unload();
        FixkitTest::TearDown();
    }

    frmMain &window() { return forms::Form<frmMain>::get(); }

    // The desktop folder as the shell link class gives it, as a Windows path with a backslash.
    QString desktop()
    {
        // Asks the same library that the program uses, so the tests need no fixed desktop path.
        // The folder comes without a closing backslash, which is added so that a file name can be
        // appended directly.
        win::ComPtr<Shortcutter::_cPTShellLink> link;
        EXPECT_FALSE(win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                                     Shortcutter::IID__cPTShellLink, link)));
        QString folder;
        win::LONG found = 0;
        link->GetSystemFolderPath(0, Shortcutter::CSIDL_DESKTOP, folder, found);
        return folder + u'\\';
    }

    // What a shortcut file on the desktop points at: target and working folder.
    QStringList linkInfo(const QString &name)
    {
        win::ComPtr<Shortcutter::_cPTShellLink> link;
        win::createInstance(Shortcutter::CLSID_cPTShellLink, Shortcutter::IID__cPTShellLink, link);
        QString exe, work, args, icon;
        win::LONG index = 0, show = 0, result = 0;
        link->GetShellLinkInfo(desktop() + name, exe, work, args, icon, index, show, result);
        // A result of 0 means the link could not be read. The empty list then fails the caller's
        // comparison instead of passing on half-filled texts.
        if (result == 0)
            return {};
        // The texts come back as buffers, so each is cut at its first NUL. Without a NUL indexOf
        // gives -1, and left(-1) returns the whole string.
        const auto text = [](const QString &buffer) { return buffer.left(buffer.indexOf(u'\0')); };
        return {text(exe), text(work)};
    }

    QStringList desktopFiles()
    {
        QStringList names;
        // Lists plain files only and keeps the part after the last slash. The result is sorted
        // because QDirIterator promises no order.
        QDirIterator it(platform::toHost(desktop()), QDir::Files);
        while (it.hasNext())
            names << it.next().section(u'/', -1);
        names.sort();
        return names;
    }
};

TEST_F(ShortcutsTest, ProgramShortcutsPointIntoTheUtilitysFolder)
{
    const struct
    {
        // Index into the window's CmdCreate buttons. Buttons 2 and 4 are left out because they
        // depend on the last image and the last show, which the next test covers.
        int button;
        const char *question;
        const char *link;
        const char *program;
    } cases[] = {
        {1, "Create a shortcut to Pictavo on your desktop?", "Pictavo", "Pictavo.EXE"},
        {3, "Create a shortcut to the Pictavo Launcher on your desktop?", "Pictavo Launcher",
         "Traydock.EXE"},
        {5, "Create a shortcut to the Pictavo Thumbnailer on your desktop?", "Pictavo Thumbnailer",
         "Pagemint.EXE"},
        {6, "Create a shortcut to the Pictavo Utility Module on your desktop?",
         "Pictavo Utility Module", "Fixkit.EXE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        driver().answer(forms::vbYes);
        window().CmdCreate[c.button]->click();
        EXPECT_EQ(driver().shown().last().text, QString::fromUtf8(c.question));
        const QString link = QString::fromUtf8(c.link);
        // The target is the program in the utility's own folder, and the working folder is that
        // folder with its closing backslash.
        EXPECT_EQ(
            linkInfo(link + ".lnk"),
            QStringList({MainModule::AppPath + QString::fromUtf8(c.program), MainModule::AppPath}));
        // The launcher has the same base name as the link, so "Pictavo" gives both Pictavo.lnk and
        // Pictavo.desktop.
        const platform::desktoplink::Entry entry =
            platform::desktoplink::read(desktop() + link + ".desktop");
        EXPECT_EQ(entry.type, platform::desktoplink::Type::Application);
    }
    // Four programs with two files each, a .lnk and a .desktop, make 8.
    EXPECT_EQ(desktopFiles().size(), 8);
    EXPECT_FALSE(forms::isBusy());

    // No leaves the desktop as it was.
    driver().answer(forms::vbNo);
    window().CmdCreate[1]->click();
    EXPECT_EQ(desktopFiles().size(), 8);
}

TEST_F(ShortcutsTest, LastImageAndShowShortcuts)
{
    // Neither file is made in this test; the buttons go by the remembered paths alone.
    LastOpenedFile = "C:\\Pics\\Beach.jpg";
    LastSlideShow = "C:\\Shows\\gone.pxs";
    driver().answer(forms::vbYes);
    window().CmdCreate[2]->click();
    EXPECT_EQ(driver().shown().last().text,
              "Create a shortcut for the following image on your desktop?\r\n\r\n"
              "C:\\Pics\\Beach.jpg");
    // The link keeps the image's extension in its name, and the working folder is the folder part
    // of the image's path.
    EXPECT_EQ(linkInfo("Beach.jpg.lnk"), QStringList({"C:\\Pics\\Beach.jpg", "C:\\Pics\\"}));
    const platform::desktoplink::Entry entry =
        platform::desktoplink::read(desktop() + "Beach.jpg.desktop");
    // For a document the entry is of type Link and holds a URL, unlike the Application entries of
    // the programs. Turned back into a Windows path, the URL must give the image again.
    EXPECT_EQ(entry.type, platform::desktoplink::Type::Link);
    EXPECT_EQ(platform::desktoplink::windowsPathOfUrl(entry.url), "C:\\Pics\\Beach.jpg");

    // A show that no longer exists is offered all the same.
    driver().answer(forms::vbYes);
    window().CmdCreate[4]->click();
    EXPECT_EQ(linkInfo("gone.pxs.lnk").value(0), "C:\\Shows\\gone.pxs");

    // The "x" fills the value that the button does not look at. A path that ends in a backslash
    // has no file name and is refused like an empty one.
    const struct
    {
        int button;
        const char *image;
        const char *show;
        const char *message;
    } refused[] = {
        {2, "", "x", "Unable to determine the image that was last opened..."},
        {2, "C:\\Pics\\", "x", "Unable to determine the image that was last opened..."},
        {4, "x", "",
         "Unable to determine the slide show that was last opened.\r\n\r\nOpen the "
         "slide show you would like to create a shortcut for and then try again..."},
    };
    for (const auto &c : refused) {
        LastOpenedFile = QString::fromUtf8(c.image);
        LastSlideShow = QString::fromUtf8(c.show);
        // One OK is enough, since the refusal comes in place of the question and not after it.
        driver().answer(forms::vbOK);
        window().CmdCreate[c.button]->click();
        EXPECT_EQ(driver().shown().last().text, QString::fromUtf8(c.message));
    }
}

TEST_F(ShortcutsTest, MissingLinkClassIsReported)
{
    // Taken away after startup, so the failure shows up at the click, when the program creates the
    // class.
    platform::com::unregisterServer(QStringLiteral(PICTAVO_SHORTCUTTER_LIBRARY));
    // Answers are used in the order they are queued: Yes for the question, then OK for the error
    // message.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    window().CmdCreate[6]->click();
    EXPECT_EQ(driver().shown().last().text,
              "Pictavo Utility Module is having trouble adding the shortcut to your desktop...");
    EXPECT_FALSE(forms::isBusy());
}

// The launcher's program is quoted as the format asks, whatever its name holds.
TEST_F(ShortcutsTest, LauncherQuotesItsProgram)
{
    // The name holds a dollar sign and a percent sign, both special in the Exec line of a desktop
    // entry.
    makeFile("c/My $Apps/run%1", "#!/bin/false\n");
    const QByteArray text = platform::desktoplink::launcherText(
        {"Run \"it\"", "C:\\My $Apps\\run%1", "C:\\My $Apps\\", true});
    EXPECT_TRUE(text.contains("Name=Run \"it\"\n")) << text.toStdString();
    // The dollar sign gets two backslashes, one for the quoted argument and one because the value
    // is itself an escaped string. The percent sign is doubled, or %1 would be read as a field
    // code.
    EXPECT_TRUE(text.contains("Exec=\"" + (hostC() + "/My \\\\$Apps/run%%1").toUtf8() + "\"\n"))
        << text.toStdString();
    // Path is a plain value, so nothing in it is quoted, and the closing backslash of the folder
    // is dropped.
    EXPECT_TRUE(text.contains("Path=" + (hostC() + "/My $Apps\n").toUtf8())) << text.toStdString();
    // A target on a drive the test never set up gives no text at all, not a launcher without a
    // usable program.
    EXPECT_TRUE(platform::desktoplink::launcherText({"x", "Q:\\nowhere", "", false}).isEmpty());
}
