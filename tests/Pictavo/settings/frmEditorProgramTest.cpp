/*
 * Checks the dialog that gives one of the main window's numbered editors a program and a caption.
 * The tests put files in the folder that stands for C:, open the dialog through the main window's
 * own menu handler and work it in a callback. Afterwards they compare the arrays in MainModule,
 * the settings file and the menu item, which have to agree. The callback and the answers to
 * message boxes are handed to the driver before the step that needs them.
 */
#include "MainWindowTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MenuArray.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "frmEditorProgram.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

class frmEditorProgramTest : public MainWindowTest
{
protected:
    // An executable program at C:\Tools\<name>.
    QString program(const QString &name)
    {
        // The same file has two names: program("paint") writes c/Tools/paint below the test folder
        // and returns C:\Tools\paint, the form the dialog and the settings use.
        const QString host = makeFile(QStringLiteral("c/Tools/") + name, "#!/bin/sh\n");
        // The owner's execute bit is added to the permissions already there. The readme.txt of the
        // refusal test is made without this step and is turned down.
        QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::ExeOwner);
        return QStringLiteral("C:\\Tools\\") + name;
    }

    // Reads the settings file afresh, so a value that is set in memory but not written does not
    // pass. The lines are copied before the cache is cleared.
    static QString stored(const QString &key)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QStringList lines = ModuleINI::IniLines();
        ModuleINI::ClearIniCache();
        for (const QString &line : lines) {
            // The '=' is part of the match, so asking for OpenWithProgram does not hit
            // OpenWithProgram3=. A key with nothing after the '=' gives an empty string, which
            // differs from the "(none)" of a missing key.
            if (line.startsWith(key + u'='))
                return line.mid(key.size() + 1);
        }
        return QStringLiteral("(none)");
    }

    // Opens the chooser of an editor as the main window's command does, and works it.
    static void choose(int editor, const std::function<void(frmEditorProgram &)> &work,
                       forms::DialogDriver &driver)
    {
        // Queued first, because the next call opens the dialog and the callback has to be waiting
        // by then.
        driver.work<frmEditorProgram>(work);
        forms::Form<MainViewFrm>::get().mnuSelectProgram_Click(editor);
    }
};

TEST_F(frmEditorProgramTest, OkStoresTheEditorOfTheCaptionOnly)
{
    const QString paint = program(QStringLiteral("paint"));
    MainViewFrm &w = window();
    choose(
        3,
        [&](frmEditorProgram &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Program 3"));
            EXPECT_EQ(d.FrameDesc->title(), QStringLiteral("&Enter a description for Program 3:"));
            EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\"));
            // Changing the folder selects its single file, and the description takes over that
            // file's name.
            d.Dir1->setPath(QStringLiteral("C:\\Tools"));
            EXPECT_EQ(d.txtDescription->text(), QStringLiteral("paint"));
            // The surrounding spaces must be gone from the caption, the settings and the menu text
            // below.
            d.txtDescription->setText(QStringLiteral("  My Paint  "));
            d.CmdOK->click();
        },
        driver());

    EXPECT_EQ(MainModule::OpenWithProgram[3], paint);
    EXPECT_EQ(MainModule::OpenWithName[3], QStringLiteral("My Paint"));
    EXPECT_EQ(stored(QStringLiteral("OpenWithProgram3")), paint);
    EXPECT_EQ(stored(QStringLiteral("OpenWithName3")), QStringLiteral("My Paint"));
    // The key without a digit belongs to editor 1, so storing editor 3 must not create it.
    EXPECT_EQ(stored(QStringLiteral("OpenWithProgram")), QStringLiteral("(none)"));
    EXPECT_EQ(w.mnuOpenEditor[3]->caption(), QStringLiteral("3 - My Paint"));
    EXPECT_TRUE(w.mnuOpenEditor[3]->isEnabled());
    EXPECT_FALSE(w.mnuOpenEditor[1]->isEnabled());

    // Opening the same editor again shows its program and caption.
    choose(
        3,
        [&](frmEditorProgram &d) {
            EXPECT_EQ(d.File1->fileName(), QStringLiteral("paint"));
            EXPECT_EQ(d.txtDescription->text(), QStringLiteral("My Paint"));
            d.CmdCancel->click();
        },
        driver());
}

TEST_F(frmEditorProgramTest, EditorOneUsesTheKeysWithoutADigitAndClearEmptiesThem)
{
    const QString paint = program(QStringLiteral("paint"));
    // Editor 1 starts out filled, so that the empty values further down can be put down to the
    // Clear button.
    MainModule::OpenWithProgram[1] = paint;
    MainModule::OpenWithName[1] = QStringLiteral("Paint");
    MainViewFrm &w = window();
    choose(
        1, [](frmEditorProgram &d) { d.CmdClear->click(); }, driver());
    // Empty is not the same as missing here: the key is still in the file with no value, otherwise
    // stored() would return "(none)".
    EXPECT_EQ(stored(QStringLiteral("OpenWithProgram")), QString());
    EXPECT_EQ(stored(QStringLiteral("OpenWithName")), QString());
    EXPECT_TRUE(MainModule::OpenWithProgram[1].isEmpty());
    EXPECT_EQ(w.mnuOpenEditor[1]->caption(), QStringLiteral("1 - No Editor Selected"));
    EXPECT_FALSE(w.mnuOpenEditor[1]->isEnabled());
}

// Goes through the refusals in one dialog session: an empty folder, no selection, a file that is
// no program and a blank description. OK succeeds only at the last click, when the default
// description is accepted.
TEST_F(frmEditorProgramTest, OkRefusalsKeepTheDialogOpen)
{
    program(QStringLiteral("paint"));
    makeFile(QStringLiteral("c/Tools/readme.txt"), "not a program");
    QDir().mkpath(hostC() + QStringLiteral("/Empty"));
    window();
    choose(
        2,
        [this](frmEditorProgram &d) {
            d.Dir1->setPath(QStringLiteral("C:\\Empty"));
            // The answer must be queued before the click, because the message box opens while the
            // click is being handled.
            driver().answer(forms::vbOK);
            d.CmdOK->click();
            d.Dir1->setPath(QStringLiteral("C:\\Tools"));
            // An index of -1 removes the selection, so the folder has files but none is chosen.
            d.File1->setListIndex(-1);
            driver().answer(forms::vbOK);
            d.CmdOK->click();
            d.File1->setFileName(QStringLiteral("readme.txt"));
            driver().answer(forms::vbOK);
            d.CmdOK->click();
            d.File1->setFileName(QStringLiteral("paint"));
            // A description of spaces counts as not specified. Answering No returns to the dialog,
            // and Yes takes the file name.
            d.txtDescription->setText(QStringLiteral("   "));
            driver().answer(forms::vbNo);
            d.CmdOK->click();
            EXPECT_TRUE(forms::Form<frmEditorProgram>::isLoaded());
            driver().answer(forms::vbYes);
            d.CmdOK->click();
        },
        driver());
    QStringList texts;
    // The driver may record other kinds of window too, so the message boxes are picked out before
    // counting.
    for (const forms::ShownWindow &shown : driver().shown())
        if (shown.kind == forms::ShownWindow::MessageBox)
            texts << shown.text;
    // Five boxes: three refusals, then the description question once for each of the last two
    // clicks.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], QStringLiteral("There are no files in the selected directory, unable to "
                                       "select program..."));
    EXPECT_EQ(texts[1], QStringLiteral("Select the program you would like to use for your image "
                                       "editor and then try again..."));
    EXPECT_TRUE(texts[2].startsWith(u"The selected file is not a program that can be started:"));
    EXPECT_EQ(texts[3], QStringLiteral("A description was not specified, do you want to use the "
                                       "default?"));
    EXPECT_EQ(MainModule::OpenWithName[2], QStringLiteral("paint"));
}
