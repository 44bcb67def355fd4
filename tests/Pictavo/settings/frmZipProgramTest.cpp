/*
 * Checks the dialog that selects the zip program and, in a second mode, the MP3 player.
 * MainModule::ChooseMP3Player picks the mode, which decides the title, the help topic and the pair
 * of variables and keys that is used. The first fixture works on the dialog alone and compares
 * MainModule with the raw bytes of the settings file. The second opens it from the main window, to
 * see the zip menu follow the choice.
 */
#include "FileDialogTest.h"
#include "MainWindowTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "Pointer.h"
#include "frmZipProgram.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Makes an executable file in the sandbox's C: and gives its Windows path.
QString program(const QString &hostC, const QString &relative)
{
    const QString host = hostC + u'/' + relative;
    // The folder is made first, because opening a file for writing does not create missing
    // folders.
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/false\n");
    file.close();
    // The execute permission makes the file acceptable as a program; a plain file is refused in
    // the test below.
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // replace() changes the string it is called on, so it works on a copy of the parameter.
    // "Tools/Zipper" becomes C:\Tools\Zipper.
    return QStringLiteral("C:\\") + QString(relative).replace(u'/', u'\\');
}

// Gives the bytes unparsed, so line ends can be checked too. A file that cannot be opened gives an
// empty array, which is how a test sees that nothing was written.
QByteArray settingsFile(const QString &hostApp)
{
    QFile file(hostApp + QStringLiteral("/PICTAVO.INI"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class frmZipProgramTest : public FileDialogTest
{
protected:
    // These variables are global and would carry over from one test to the next, so they are set
    // after the base set-up to a state with no program chosen.
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::ChooseMP3Player = false;
        MainModule::ZipProgram.clear();
        MainModule::ZipName.clear();
        MainModule::MP3Program.clear();
        MainModule::MP3Name = QStringLiteral("MP3 Player");
    }
    // The mode is switched back even if a test stopped halfway, so a later fixture does not open
    // the dialog in player mode.
    void TearDown() override
    {
        MainModule::ChooseMP3Player = false;
        FileDialogTest::TearDown();
    }

    // The leading :: is needed: inside the class the plain name finds this one-argument member,
    // which hides the function above.
    QString program(const QString &relative) { return ::program(hostC(), relative); }
    static frmZipProgram &dialog() { return forms::Form<frmZipProgram>::get(); }
    static bool loaded() { return forms::Form<frmZipProgram>::isLoaded(); }
};

TEST_F(frmZipProgramTest, OpensOnTheStoredProgramAndKeepsTheChosenOne)
{
    // A second program in the folder makes the selection meaningful: the dialog has to find Zipper
    // rather than take the first file.
    program(QStringLiteral("Tools/archiver"));
    const QString zipper = program(QStringLiteral("Tools/Zipper"));
    // The stored path differs from the disk in case only. The dialog must still find it, and OK
    // then stores the spelling found on disk.
    MainModule::ZipProgram = QStringLiteral("c:\\tools\\ZIPPER");
    MainModule::ZipName = QStringLiteral("Packer");
    frmZipProgram &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Zip Program"));
    EXPECT_EQ(forms::helpContextId(d), frmZipProgram::ZipHelpContextID);
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Tools"));
    EXPECT_EQ(d.File1->fileName(), QStringLiteral("Zipper"));
    EXPECT_EQ(d.txtDescription->text(), QStringLiteral("Packer"));

    // Typing cannot put a comma or a double quote into the settings file.
    d.txtDescription->clear();
    // The text is sent as key presses so that it passes through the field's input check. The comma
    // and both quotes are dropped, leaving My Zip.
    QTest::keyClicks(d.txtDescription, QStringLiteral("My, \"Zip\""));
    EXPECT_EQ(d.txtDescription->text(), QStringLiteral("My Zip"));
    d.CmdOK->click();

    EXPECT_EQ(MainModule::ZipProgram, zipper);
    EXPECT_EQ(MainModule::ZipName, QStringLiteral("My Zip"));
    const QByteArray settings = settingsFile(hostApp());
    EXPECT_TRUE(settings.contains("ZipProgram=C:\\Tools\\Zipper\r\n"));
    EXPECT_TRUE(settings.contains("ZipName=My Zip\r\n"));
    EXPECT_FALSE(loaded());
}

TEST_F(frmZipProgramTest, OkRefusesWhatCannotBeAProgram)
{
    program(QStringLiteral("Tools/zipper"));
    file(QStringLiteral("Docs/readme.txt"));
    folder(QStringLiteral("Empty"));
    // A folder, whether its selected file stays selected, and the message OK must give. The rows
    // stand for no files, no selection and a file that is not a program.
    const struct
    {
        const char *folder;
        bool select;
        const char *message;
    } rows[] = {
        {"C:\\Empty", false,
         "There are no files in the selected directory, unable to select "
         "program..."},
        {"C:\\Tools", false,
         "Select the application you would like to use and then try "
         "again..."},
        {"C:\\Docs", true,
         "The selected file is not a program that can be started:\r\n\r\n"
         "C:\\Docs\\readme.txt\r\n\r\nSelect the application you would like to "
         "use and then try again..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.folder);
        frmZipProgram &d = dialog();
        d.Dir1->setPath(QString::fromLatin1(row.folder));
        // Changing the folder selects a file, so the row without a selection has to undo that. The
        // empty folder has no entry 0 and is passed over.
        if (!row.select && d.File1->listCount() > 0)
            d.File1->setSelected(0, false);
        driver().answer(forms::vbOK);
        d.CmdOK->click();
        // The list of shown windows grows over the rows, so the newest entry is the one for this
        // row.
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        EXPECT_TRUE(loaded());
        EXPECT_TRUE(MainModule::ZipProgram.isEmpty());
        // Closes the form, so the next row starts with a new one.
        d.CmdCancel->click();
    }
    // Neither the refusals nor Cancel may write anything, so the settings file is still empty or
    // absent.
    EXPECT_TRUE(settingsFile(hostApp()).isEmpty());
}

TEST_F(frmZipProgramTest, ABlankDescriptionIsTheFileNameOnlyWhenTheUserSaysSo)
{
    const QString zipper = program(QStringLiteral("Tools/zipper"));
    frmZipProgram &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\Tools"));
    // Spaces alone count as no description. After No the dialog stays open with nothing stored;
    // after Yes the file name is used.
    d.txtDescription->setText(QStringLiteral("   "));
    driver().answer(forms::vbNo);
    d.CmdOK->click();
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(MainModule::ZipProgram.isEmpty());

    driver().answer(forms::vbYes);
    d.CmdOK->click();
    // The same question must come twice, once for each click on OK, with no other message in
    // between.
    EXPECT_EQ(shownTexts(), QStringList(2, QStringLiteral("A description was not specified, do you "
                                                          "want to use the default?")));
    EXPECT_EQ(MainModule::ZipProgram, zipper);
    EXPECT_EQ(MainModule::ZipName, QStringLiteral("zipper"));
}

TEST_F(frmZipProgramTest, TheMp3PlayerModeAndItsOwnPlayer)
{
    const QString player = program(QStringLiteral("Players/tunes"));
    MainModule::MP3Program = player;
    MainModule::MP3Name = QStringLiteral("Tunes");
    // The test does not set the mode itself: chooseMP3Player() has to switch it on before the
    // dialog loads and off again afterwards.
    driver().work<frmZipProgram>([](frmZipProgram &d) {
        EXPECT_TRUE(MainModule::ChooseMP3Player);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select MP3 Player"));
        EXPECT_EQ(forms::helpContextId(d), frmZipProgram::MP3HelpContextID);
        EXPECT_EQ(d.CmdClear->text(), QStringLiteral("&Media Player"));
        EXPECT_EQ(d.File1->fileName(), QStringLiteral("tunes"));
        EXPECT_EQ(d.txtDescription->text(), QStringLiteral("Tunes"));
        // In this mode the Clear button is labelled for the Media Player. It empties the program
        // and puts the name back to "MP3 Player" instead of emptying it.
        d.CmdClear->click();
    });
    frmZipProgram::chooseMP3Player();
    EXPECT_FALSE(MainModule::ChooseMP3Player);
    EXPECT_TRUE(MainModule::MP3Program.isEmpty());
    EXPECT_EQ(MainModule::MP3Name, QStringLiteral("MP3 Player"));
    const QByteArray settings = settingsFile(hostApp());
    // The key stays in the file with an empty value. The line end is part of the match, so a
    // leftover path would fail the check.
    EXPECT_TRUE(settings.contains("MP3Program=\r\n"));
    EXPECT_TRUE(settings.contains("MP3Name=MP3 Player\r\n"));
}

// The menu checks need the main window, which the other fixture's base is not used for here, so
// they have a fixture of their own.
class frmZipProgramMenuTest : public MainWindowTest
{
};

TEST_F(frmZipProgramMenuTest, TheZipMenuFollowsTheChoice)
{
    // Cleared before window() is called, so that the menu starts without a program and the later
    // change comes from the dialog.
    MainModule::ZipProgram.clear();
    MainModule::ZipName.clear();
    const QString host = hostC() + QStringLiteral("/Tools/zipper");
    makeFile(QStringLiteral("c/Tools/zipper"), "#!/bin/false\n");
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MainViewFrm &w = window();
    ASSERT_FALSE(w.mnuZipStartProgram->isEnabled());

    driver().work<frmZipProgram>([](frmZipProgram &d) {
        EXPECT_FALSE(MainModule::ChooseMP3Player);
        d.Dir1->setPath(QStringLiteral("C:\\Tools"));
        d.txtDescription->setText(QStringLiteral("Packer"));
        d.CmdOK->click();
    });
    // The handler opens the dialog that the queued callback works, and by the time it returns the
    // menu must show the new name.
    w.mnuZipSelProgram_Click();
    EXPECT_TRUE(w.mnuZipStartProgram->isEnabled());
    EXPECT_EQ(w.mnuZipStartProgram->text(), QStringLiteral("Open Packer"));
    EXPECT_TRUE(w.mnuZipFolder->isEnabled());
    // No image is open: its two commands stay as they were.
    EXPECT_FALSE(w.mnuZipCurImage->isEnabled());

    // Clearing goes through the same handler and must disable the four zip commands again and
    // restore the text for no program.
    driver().work<frmZipProgram>([](frmZipProgram &d) { d.CmdClear->click(); });
    w.mnuZipSelProgram_Click();
    EXPECT_EQ(w.mnuZipStartProgram->text(), QStringLiteral("No Zip Program Selected"));
    for (const forms::MenuItem *item :
         {w.mnuZipStartProgram, w.mnuZipCurImage, w.mnuZipImgFolder, w.mnuZipFolder})
        EXPECT_FALSE(item->isEnabled());
    // The mouse pointer must be back to the default after both visits to the dialog.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}
