/*
 * Checks two dialogs of the slide editor: the one that lists slides named more than once, and the
 * one that shows the show's file names as text. The duplicate tests compare the editor's selection
 * before and after the dialog. The file name tests check the text builder directly, then the
 * options that OK stores, the ways of closing, and the file handed to a text editor. Options live
 * in MainModule, so each test that depends on one sets it before opening the dialog.
 */
#include "SlideEditorCommandsFixture.h"

#include "FullViewFrm.h"
#include "LaunchRecorder.h"
#include "ModuleINI.h"
#include "SpecialFolders.h"
#include "frmListFilenames.h"
#include "frmSlideDup.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "Clipboard.h"
#include "Drives.h"

namespace {

class frmSlideDupTest : public SlideEditorCommandsTest
{
protected:
    // Goes through the rows in order, so the result is ascending and can be compared with a
    // literal list.
    QList<int> selectedLines()
    {
        QList<int> rows;
        for (int i = 0; i < editor().ListView->count(); ++i)
            if (editor().ListView->item(i)->isSelected())
                rows << i;
        return rows;
    }
};

// A file named three times, once by its full path, is listed once; OK with the box ticked
// selects all its lines and no other.
TEST_F(frmSlideDupTest, OkSelectsEveryLineOfADuplicatedFile)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                      QStringLiteral("C:\\SHOWS\\A.JPG"), QStringLiteral("A.jpg"),
                                      QStringLiteral("c.jpg")});
    e.ListView->item(4)->setSelected(true);
    MainModule::SelectDuplicates = false;
    driver().work<frmSlideDup>([](frmSlideDup &d) {
        ASSERT_EQ(d.List1->listCount(), 1);
        EXPECT_EQ(d.List1->list(0), "C:\\SHOWS\\A.JPG");
        EXPECT_FALSE(d.CheckSelectDup->isChecked());
        d.CheckSelectDup->setChecked(true);
        d.CmdOK->click();
    });
    e.mnuCheckDuplicate_Click();
    EXPECT_EQ(selectedLines(), (QList<int>{0, 2, 3}));
    EXPECT_TRUE(MainModule::SelectDuplicates);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmSlideDupTest, TheCloseBoxSelectsNothingButKeepsTheTick)
{
    // An untitled show has no folder to complete the names with, so the duplicate is listed as
    // plain A.JPG.
    SlideLoadFrm &e =
        withShow(MainModule::UntitledShow,
                 {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg")});
    // This selection has to survive, because closing the dialog by its box must not touch the
    // list.
    e.ListView->item(1)->setSelected(true);
    MainModule::SelectDuplicates = true;
    driver().work<frmSlideDup>([this](frmSlideDup &d) {
        EXPECT_EQ(d.List1->list(0), "A.JPG");
        EXPECT_TRUE(d.CheckSelectDup->isChecked());
        // Preview with nothing chosen only says so; a double click shows the whole path.
        d.List1->setListIndex(-1);
        driver().answer(forms::vbOK);
        d.CmdPreview->click();
        d.List1->setListIndex(0);
        driver().answer(forms::vbOK);
        d.List1_DblClick();
        // The show window opens and says itself that the file is not there.
        driver().work<FullViewFrm>([](FullViewFrm &) {});
        // This OK is for the message that the image cannot be viewed. Both it and the handler for
        // the show window are queued before the click that needs them.
        driver().answer(forms::vbOK);
        d.CmdPreview->click();
        EXPECT_EQ(MainModule::FullScreenFile, "A.JPG");
        EXPECT_FALSE(MainModule::SlideShowMode);
        // The tick is changed just before closing, so the stored value can only come from the
        // close itself and not from OK.
        d.CheckSelectDup->setChecked(false);
        d.close();
    });
    e.mnuCheckDuplicate_Click();
    EXPECT_EQ(selectedLines(), (QList<int>{1}));
    EXPECT_FALSE(MainModule::SelectDuplicates);
    EXPECT_EQ(shownText(1), "Select an image to preview and then try again...");
    EXPECT_EQ(shownText(2), "Complete path to selected file:\r\n\r\nA.JPG");
    // The entries run in order of appearance: the dialog at 0, two messages at 1 and 2, the show
    // window at 3 and its own message at 4.
    EXPECT_EQ(driver().shown().at(3).name, "FullViewFrm");
    EXPECT_TRUE(shownText(4).startsWith("Unable to view image:"));
}

// Adds nothing to the editor fixture, but gives the file name tests a suite name of their own.
class frmListFilenamesTest : public SlideEditorCommandsTest
{
};

TEST_F(frmListFilenamesTest, TheListShowsNamesWithOrWithoutExtensionsAndPaths)
{
    // The sample names hold more than one dot on purpose. Only the last extension may go, so
    // my.photo.jpg becomes my.photo, and the dot in the folder C:\Pics.old must stay when the path
    // is shown.
    const frmListFilenames::Show show{
        QStringLiteral("C:\\Shows\\Trip.pxs"),
        QStringLiteral("2 slides (images) total..."),
        {QStringLiteral("sub\\my.photo.jpg"), QStringLiteral("C:\\Pics.old\\b.gif")}};
    // Both switches also apply to the title line: with neither it reads Trip, with both it reads
    // C:\Shows\Trip.pxs.
    const struct
    {
        bool extensions;
        bool paths;
        const char *text;
    } cases[] = {
        {false, false, "Trip\r\n2 slides (images) total...\r\n\r\nmy.photo\r\nb\r\n"},
        {true, false, "Trip.pxs\r\n2 slides (images) total...\r\n\r\nmy.photo.jpg\r\nb.gif\r\n"},
        {false, true,
         "C:\\Shows\\Trip\r\n2 slides (images) total...\r\n\r\nsub\\my.photo\r\nC:\\Pics.old\\b"
         "\r\n"},
        {true, true,
         "C:\\Shows\\Trip.pxs\r\n2 slides (images) total...\r\n\r\nsub\\my.photo.jpg\r\n"
         "C:\\Pics.old\\b.gif\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmListFilenames::listText(show, c.extensions, c.paths),
                  QString::fromUtf8(c.text));
    // An empty count line still takes up its line, so a show without slides gives the title
    // followed by two empty lines.
    EXPECT_EQ(
        frmListFilenames::listText({QStringLiteral("Untitled.PXS"), QString(), {}}, false, true),
        "Untitled\r\n\r\n\r\n");
}

TEST_F(frmListFilenamesTest, OkWritesBothOptionsAndCancelKeepsThem)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    MainModule::SlideShowFileExt = false;
    MainModule::SlideShowFilePath = true;
    driver().work<frmListFilenames>([](frmListFilenames &d) {
        EXPECT_TRUE(d.CheckPath->isChecked());
        EXPECT_TRUE(d.txtFilenames->toPlainText().startsWith(u"C:\\Shows\\Trip"));
        // The box is ticked and then cancelled, so the option must still be false afterwards.
        d.CheckShowExt->setChecked(true);
        d.CmdCancel->click();
    });
    e.mnuListFilenames_Click();
    EXPECT_FALSE(MainModule::SlideShowFileExt);

    driver().work<frmListFilenames>([](frmListFilenames &d) {
        d.CheckShowExt->setChecked(true);
        d.CheckPath->setChecked(false);
        // The text follows the boxes at once, before OK. The edit box returns lines parted by \n,
        // not the \r\n that listText writes, and trimmed() removes the closing line break.
        EXPECT_TRUE(d.txtFilenames->toPlainText().trimmed().endsWith(u"\na.jpg"));
        d.CmdOK->click();
    });
    e.mnuListFilenames_Click();
    EXPECT_TRUE(MainModule::SlideShowFileExt);
    EXPECT_FALSE(MainModule::SlideShowFilePath);
    // Reading the INI file back shows that OK wrote the options to disk as well as to the
    // variables in MainModule.
    ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("SlideShowFileExt")),
              "True");
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("SlideShowFilePath")),
              "False");
    // Drops the values loaded above so that they do not linger in ModuleINI after the test.
    ModuleINI::ClearIniCache();
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// The dialog closes by each of its own ways, with the keys pressed where the focus is.
TEST_F(frmListFilenamesTest, OkCancelAltCAndEscapeCloseTheDialog)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg")});
    // Each entry pairs a label for the failure trace with the action that closes the dialog.
    const struct
    {
        const char *way;
        std::function<void(frmListFilenames &)> close;
    } ways[] = {
        {"OK", [](frmListFilenames &d) { QTest::mouseClick(d.CmdOK, Qt::LeftButton); }},
        {"Cancel", [](frmListFilenames &d) { QTest::mouseClick(d.CmdCancel, Qt::LeftButton); }},
        // An access key clicks its button as the mouse does, once the press has been shown.
        // The wait lets the unloaded dialog's deletion run.
        {"Alt+C",
         [](frmListFilenames &d) {
             // The dialog may be deleted while events are being processed. The QPointer then turns
             // null, so the wait below never touches a deleted object.
             const QPointer<frmListFilenames> dialog(&d);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
             EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible(); }));
         }},
        {"Escape",
         [](frmListFilenames &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // Starts as false, so the check after the command also fails if the dialog never opened
        // and the handler never ran.
        bool closed = false;
        driver().work<frmListFilenames>([&](frmListFilenames &d) {
            // The key presses go to QApplication::focusWidget(), which is null unless a window of
            // the application is active.
            QApplication::setActiveWindow(&d);
            const QPointer<frmListFilenames> dialog(&d);
            way.close(d);
            // Evaluated inside the handler, directly after the action, so it shows that this
            // action closed the dialog and not something that ran later.
            closed = !dialog || !dialog->isVisible();
        });
        e.mnuListFilenames_Click();
        EXPECT_TRUE(closed);
        EXPECT_FALSE(forms::Form<frmListFilenames>::isLoaded());
    }
}

// The text editor gets a file of its own; the clipboard is only Copy Text's.
TEST_F(frmListFilenamesTest, OpenWithTheEditorWritesAFileAndLeavesTheClipboardAlone)
{
    // Declared outside the loop so that it records both rounds. The failure set in the second
    // round therefore leaves the first round's start available for the checks at the end.
    LaunchRecorder launches;
    plainTextEditor(QStringLiteral("text-editor %F"));
    // Whether the desktop's editor starts is the machine's to say: both ways are tried.
    for (const bool editorInstalled : {true, false}) {
        if (!editorInstalled)
            launches.failWith(win::ERROR_FILE_NOT_FOUND);
        // Known text is put on the clipboard in each round, so that any write by the open button
        // would show.
        rt::Clipboard::SetText(QStringLiteral("the user's own"));
        SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        driver().work<frmListFilenames>([this, editorInstalled](frmListFilenames &d) {
            if (!editorInstalled)
                driver().answer(forms::vbOK);
            // When the start fails, a message appears and takes the extra OK queued above. Copy
            // Text shows a message of its own in both rounds, which is why its OK is queued
            // without a condition.
            d.CmdOpenNotepad->click();
            EXPECT_EQ(rt::Clipboard::GetText(), "the user's own");
            driver().answer(forms::vbOK);
            d.CmdCopyText->click();
            EXPECT_EQ(rt::Clipboard::GetText(), d.txtFilenames->toPlainText());
            d.CmdCancel->click();
        });
        e.mnuListFilenames_Click();
        // The file is read in both rounds, so it has to be written even when no editor starts. Its
        // second line must equal the slide count shown in the editor.
        const QByteArray written = readFile(platform::toHost(frmListFilenames::textFilePath()));
        EXPECT_EQ(QString::fromLatin1(written), QStringLiteral("Trip\r\n") +
                                                    e.lblNumSlides->text() +
                                                    QStringLiteral("\r\n\r\na\r\nb\r\n"));
    }
    ASSERT_FALSE(launches.starts().isEmpty());
    // The %F of the configured command is replaced by the host path of the file, not by its drive
    // C form.
    EXPECT_EQ(launches.starts().first().arguments.value(0),
              platform::toHost(frmListFilenames::textFilePath()));
    // The first round shows the dialog at 0 and the Copy Text message at 1. The second shows the
    // dialog at 2, so its failed start is entry 3.
    EXPECT_TRUE(shownText(3).startsWith("Unable to open file list in Notepad."));
}

} // namespace
