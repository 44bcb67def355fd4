/*
 * Checks that the zip dialog passes the files of the chosen folder to an outside program and
 * closes only if that program could be started. SetUp provides an executable at the configured
 * path, a test picks the folder through preset(), and a LaunchRecorder created before the click
 * shows which program was started with which arguments.
 */
#include "FileDialogTest.h"

#include "DirListBox.h"
#include "Forms.h"
#include "Help.h"
#include "LaunchRecorder.h"
#include "MainModuleSettings.h"
#include "RuntimeFiles.h"
#include "frmZipFolder.h"

#include <QPushButton>

class frmZipFolderTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::TopMostWindow = false;
        const QString zipper = makeFile(QStringLiteral("c/Tools/zipper"), "#!/bin/false\n");
        // The file needs the execute bit to be startable. Even if it really ran, /bin/false would
        // just exit with a failure and do nothing.
        QFile::setPermissions(zipper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        MainModule::ZipProgram = QStringLiteral("C:\\Tools\\zipper");
    }

    static frmZipFolder &dialog() { return forms::Form<frmZipFolder>::get(); }
    static bool loaded() { return forms::Form<frmZipFolder>::isLoaded(); }
};

TEST_F(frmZipFolderTest, TheZipButtonWantsAFileInTheFolder)
{
    file(QStringLiteral("Photos/a.jpg"));
    folder(QStringLiteral("Empty"));
    folder(QStringLiteral("Only Folders/Inner"));
    const struct
    {
        const char *folder;
        // Subfolders do not count as files, so a folder that holds nothing but Inner keeps the
        // button disabled.
        bool enabled;
    } rows[] = {{"C:\\Photos", true}, {"C:\\Empty", false}, {"C:\\Only Folders", false}};
    // The lists start in the current folder.
    rt::ChDir(QStringLiteral("C:\\Photos"));
    frmZipFolder &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Zip Selected Folder"));
    EXPECT_EQ(forms::helpContextId(d), frmZipFolder::HelpContextID);
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Photos"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.folder);
        d.preset(QString::fromLatin1(row.folder));
        EXPECT_EQ(d.CmdZip->isEnabled(), row.enabled);
    }
    // A disabled button starts nothing, whoever calls it.
    LaunchRecorder launches;
    // The last row left the button disabled, and click() on a disabled button does nothing, so the
    // handler is called directly.
    d.CmdZip_Click();
    EXPECT_TRUE(launches.starts().isEmpty());
    EXPECT_TRUE(loaded());
}

TEST_F(frmZipFolderTest, TheZipProgramGetsEachFileOfTheFolder)
{
    LaunchRecorder launches;
    // Created in reverse order: the arguments must come out sorted by name. "a b.txt" must stay
    // one argument despite its space, and Inner must not be passed.
    file(QStringLiteral("My Photos/b.jpg"));
    file(QStringLiteral("My Photos/a b.txt"));
    folder(QStringLiteral("My Photos/Inner"));
    frmZipFolder &d = dialog();
    // The trailing backslash must not lead to a doubled separator in the paths handed over.
    d.preset(QStringLiteral("C:\\My Photos\\"));

    d.CmdZip->click();

    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_TRUE(launches.last().program.endsWith(QStringLiteral("/Tools/zipper")));
    EXPECT_EQ(launches.last().arguments,
              (QStringList{hostC() + QStringLiteral("/My Photos/a b.txt"),
                           hostC() + QStringLiteral("/My Photos/b.jpg")}));
    EXPECT_FALSE(loaded());
}

TEST_F(frmZipFolderTest, AZipProgramThatCannotStartIsReportedAndTheDialogStays)
{
    LaunchRecorder launches;
    file(QStringLiteral("Photos/a.jpg"));
    // C:\Tools exists, but it holds no file called gone.
    for (const char *program : {"", "C:\\Tools\\gone"}) {
        SCOPED_TRACE(program);
        MainModule::ZipProgram = QString::fromLatin1(program);
        frmZipFolder &d = dialog();
        d.preset(QStringLiteral("C:\\Photos"));
        driver().answer(forms::vbOK);
        d.CmdZip->click();
        // Just the fixed start of the message is compared, as the reason after it depends on the
        // failure.
        EXPECT_TRUE(driver().shown().last().text.startsWith(
            QStringLiteral("Unable to start your zip program, you may need to select another "
                           "application.\r\n\r\n")));
        EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
        EXPECT_TRUE(loaded());
        EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Photos"));
        // Closes the dialog so that the next program is tried from a newly opened one.
        d.CmdCancel->click();
    }
    EXPECT_TRUE(launches.starts().isEmpty());
}
