/*
 * Runs the description dialog as a user would, along with the small dialogs it opens, on a folder
 * of the sandbox drive. Each step is queued with the driver before the call that opens the window
 * it belongs to, because that call does not return until the window closes. Most tests open the
 * dialog through one helper and must end by clicking OK. What the dialog shows is checked while it
 * is open, and the description files on disk mostly after it has closed.
 */
#include "KitFixture.h"
#include "LaunchRecorder.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FullViewFrm.h"
#include "ImageCombo.h"
#include "QuickFolderPopup.h"

#include "Files.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleDialogState.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIODescriptions.h"
#include "MsgBox.h"
#include "RuntimeFiles.h"
#include "SessionEndRun.h"
#include "TabControl.h"
#include "frmAddDesc.h"
#include "frmAdvDescEdit.h"
#include "frmAdvDescription.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Takes names and descriptions in turn and ends each with CRLF, giving the same bytes as a save,
// so it serves both as input and as the expected result.
QByteArray descriptionFile(std::initializer_list<const char *> lines)
{
    QByteArray text = "Pictavo Description File\r\n------------------------------\r\n";
    for (const char *line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

class frmAdvDescriptionTest : public KitTest
{
protected:
    // The names are chosen for what the dialog offers: three pictures and notes.txt, which is no
    // supported file. The contents "x" are enough while nothing is displayed. The dialog starts in
    // the current folder, so the folder change has to come before it opens.
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        for (const char *name : {"a.jpg", "b.jpg", "c.gif", "notes.txt"})
            makeFile(QStringLiteral("c/Pics/") + QLatin1String(name), "x");
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pics")).failed());
    }

    QString hostFile() const { return hostC() + QStringLiteral("/Pics/!Description"); }

    // The work is queued first and runs once the modal dialog is up; showModal returns only after
    // the dialog has closed. The work must therefore close it, or the test hangs. The dialog is
    // unloaded afterwards, so the next opening starts fresh.
    template <class F> void open(F work)
    {
        driver().work<frmAdvDescription>(work);
        forms::Form<frmAdvDescription>::showModal(forms::AfterModal::Unload);
    }

    // Whole rows as shown: the name, five blanks, then the description in quotes.
    static QStringList entries(const frmAdvDescription &dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.ListContents->count(); ++i)
            texts << dialog.ListContents->item(i)->text();
        return texts;
    }
};

// The file of the current folder is listed without any search, and its entries are loaded at once.
// The create button is off because the folder already has a description file.
TEST_F(frmAdvDescriptionTest, OpensOnTheSearchTabWithTheCurrentFoldersFileFound)
{
    makeFile(QStringLiteral("c/Pics/!Description"), descriptionFile({"a.jpg", "Beach"}));
    open([](frmAdvDescription &dialog) {
        EXPECT_EQ(dialog.SSTab1->tab(), 0);
        EXPECT_EQ(dialog.ListFound->count(), 1);
        EXPECT_EQ(dialog.lblFoundMsg->text(), QStringLiteral("Found one description file:"));
        EXPECT_EQ(dialog.lblFoundFile->text(), QStringLiteral("Description file found!"));
        EXPECT_EQ(entries(dialog), QStringList{QStringLiteral("a.jpg     \"Beach\"")});
        EXPECT_FALSE(dialog.CmdCreateFile->isEnabled());
        dialog.CmdOK->click();
    });
}

// The description box accepts any pasted text, and the dialog has to make it fit the file's one
// line per value.
TEST_F(frmAdvDescriptionTest, AddedTextsCannotBreakTheFileWhateverIsPasted)
{
    makeFile(QStringLiteral("c/Pics/!Description"), descriptionFile({"a.jpg", "Beach"}));
    open([this](frmAdvDescription &dialog) {
        driver().work<frmAddDesc>([](frmAddDesc &add) {
            EXPECT_EQ(add.Frame1->title(), QStringLiteral("Folder: C:\\Pics\\"));
            // Only supported files without a description are offered.
            EXPECT_EQ(add.List1->listCount(), 2);
            // The row is looked up by its name, so the test does not depend on the order of the
            // list.
            add.List1->setListIndex(add.List1->find(QStringLiteral("b.jpg")));
            add.CmdOK->click();
        });
        // Queued before the click below, since the edit window opens while that call is still
        // running.
        driver().work<frmAdvDescEdit>([](frmAdvDescEdit &edit) {
            // The comma and the quotes are removed, the line break becomes a blank and the outer
            // blanks go, which leaves "Dunes high and wide".
            edit.Text1->setPlainText(QStringLiteral("  Dunes, \"high\"\r\nand wide  "));
            edit.CmdOK->click();
        });
        dialog.CmdAddDesc_Click();
        dialog.CmdOK->click();
    });
    // Loads from the disk again, so the checks see what was saved and not what the dialog left in
    // memory.
    ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics\\"));
    EXPECT_EQ(MainModule::GetFileDescription(QStringLiteral("C:\\Pics\\b.jpg")),
              QStringLiteral("Dunes high and wide"));
    EXPECT_EQ(MainModule::GetFileDescription(QStringLiteral("C:\\Pics\\a.jpg")),
              QStringLiteral("Beach"));
}

// The description list in memory is shared by the whole program, so by the time of a change it may
// be out of date or belong to another folder. Saving it as it stands would lose c.gif or write the
// entries of Other into Pics.
TEST_F(frmAdvDescriptionTest, EveryChangeReadsTheFolderFileAgainFirst)
{
    makeFile(QStringLiteral("c/Pics/!Description"),
             descriptionFile({"a.jpg", "Beach", "b.jpg", "Dunes"}));
    makeFile(QStringLiteral("c/Other/x.jpg"), "x");
    makeFile(QStringLiteral("c/Other/!Description"), descriptionFile({"x.jpg", "Elsewhere"}));
    open([this](frmAdvDescription &dialog) {
        // Meanwhile another dialog describes c.gif, and the search loads another folder's file.
        makeFile(QStringLiteral("c/Pics/!Description"),
                 descriptionFile({"a.jpg", "Beach", "b.jpg", "Dunes", "c.gif", "Moon"}));
        ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Other\\"));
        dialog.SSTab1->setTab(2);
        // Row 0 is a.jpg. The row comes from the list as shown at opening, while the removal works
        // on the file as it is now.
        dialog.ListContents->setCurrentRow(0);
        driver().answer(forms::vbYes);
        dialog.CmdRemoveDesc_Click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("Remove the following file description?\r\n\r\nC:\\Pics\\a.jpg"));
        EXPECT_EQ(entries(dialog), (QStringList{QStringLiteral("b.jpg     \"Dunes\""),
                                                QStringLiteral("c.gif     \"Moon\"")}));
        dialog.CmdOK->click();
    });
    EXPECT_EQ(readFile(hostFile()), descriptionFile({"b.jpg", "Dunes", "c.gif", "Moon"}));
    // The folder whose file was in memory at the moment of the change must keep its own entry.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Other/!Description")),
              descriptionFile({"x.jpg", "Elsewhere"}));
}

// b.jpg has no description and gone.jpg is not on the disk, so each problem is counted once. The
// dot makes .h.jpg a hidden file; a check that missed hidden files would count it as lost and
// delete its description.
TEST_F(frmAdvDescriptionTest, VerifyCountsHiddenFilesAsPresentAndRepairs)
{
    makeFile(QStringLiteral("c/Pics/.h.jpg"), "x");
    makeFile(
        QStringLiteral("c/Pics/!Description"),
        descriptionFile({"a.jpg", "Beach", "gone.jpg", "Lost", "b.jpg", "", ".h.jpg", "Kept"}));
    open([this](frmAdvDescription &dialog) {
        dialog.SSTab1->setTab(2);
        driver().answer(forms::vbYes);
        dialog.CmdVerify_Click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("The following problem(s) were found in the selected description "
                                 "file:\r\n\r\n"
                                 "  * One filename without description.\r\n"
                                 "  * One filename could not be found.\r\n\r\n\r\n"
                                 "WARNING: Description text may be lost!\r\n\r\n"
                                 "Attempt to repair these problems?"));
        dialog.CmdOK->click();
    });
    // The repair drops both bad entries and keeps the order of the rest.
    EXPECT_EQ(readFile(hostFile()), descriptionFile({"a.jpg", "Beach", ".h.jpg", "Kept"}));
}

// Creating a file means adding its first description. If that is cancelled, neither an empty file
// nor a row in the found list may remain, and the dialog stays on the same tab.
TEST_F(frmAdvDescriptionTest, CreateThenCancelLeavesNoFileBehind)
{
    open([this](frmAdvDescription &dialog) {
        dialog.SSTab1->setTab(1);
        EXPECT_EQ(dialog.lblFoundFile->text(),
                  QStringLiteral("A description file was not found in the selected folder."));
        driver().work<frmAddDesc>([](frmAddDesc &add) { add.CmdCancel->click(); });
        dialog.CmdCreateFile->click();
        EXPECT_FALSE(QFile::exists(hostFile()));
        EXPECT_EQ(dialog.ListFound->count(), 0);
        EXPECT_EQ(dialog.SSTab1->tab(), 1);
        dialog.CmdOK->click();
    });
}

TEST_F(frmAdvDescriptionTest, TheDriveSearchFindsEachFileOnceThroughLinkLoops)
{
    makeFile(QStringLiteral("c/Trips/Sea/!Description"),
             descriptionFile({"a.jpg", "Blue sea", "b.jpg", "Sea shells"}));
    makeFile(QStringLiteral("c/Trips/Hills/!Description"), descriptionFile({"c.jpg", "Green"}));
    // A link back up the tree: a walk that follows it blindly never ends.
    ASSERT_TRUE(QFile::link(hostC() + QStringLiteral("/Trips"),
                            hostC() + QStringLiteral("/Trips/Sea/loop")));
    open([this](frmAdvDescription &dialog) {
        // The blanks around the text are removed before the search, and the box then shows the
        // trimmed text.
        dialog.txtSearch->setText(QStringLiteral("  sea  "));
        // Two answers, for the window before the search and for the one with the result.
        driver().answer(forms::vbOK);
        driver().answer(forms::vbOK);
        dialog.CmdSearchDrive_Click();
        EXPECT_EQ(dialog.txtSearch->text(), QStringLiteral("sea"));
        EXPECT_EQ(dialog.ListFound->count(), 2);
        EXPECT_EQ(dialog.lblFoundMsg->text(), QStringLiteral("Found 2 description files:"));
        // "Blue sea" and "Sea shells" make two hits, so letter case is ignored. Both are in one
        // file, and the folder name Sea does not count.
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("\"sea\" was found in 1 description file(s) a total of 2 "
                                 "time(s)."));
        // Both files stay listed, but only the one containing the text is selected.
        ASSERT_EQ(dialog.ListFound->selectedItems().size(), 1);
        EXPECT_EQ(dialog.ListFound->selectedItems().at(0)->text(),
                  QStringLiteral("C:\\Trips\\Sea\\!Description"));
        dialog.CmdOK->click();
    });
}

// The session's end during a drive search stops it as Cancel Search does: the walk ends after
// the file it has just found, the text is not looked for in what was found, nothing more is
// said, and the program ends once the search has returned.
TEST_F(frmAdvDescriptionTest, TheSessionsEndStopsTheSearchAsCancelSearchDoes)
{
    makeFile(QStringLiteral("c/Trips/Sea/!Description"), descriptionFile({"a.jpg", "Blue sea"}));
    makeFile(QStringLiteral("c/Trips/Bay/!Description"), descriptionFile({"b.jpg", "Sea shells"}));
    // Starting values that no finished search can leave, so a run that never reaches the search
    // fails the checks below.
    int found = -1;
    int selected = -1;
    QString button;
    bool okEnabled = false;
    const SessionEndRun::Outcome outcome = SessionEndRun::run(driver(), [&] {
        frmAdvDescription &dialog = forms::Form<frmAdvDescription>::get();
        dialog.show();
        // The sandbox's drive, whatever the program's start made current.
        (void)dialog.Drive1->setDrive(QStringLiteral("C:"));
        dialog.txtSearch->setText(QStringLiteral("sea"));
        // The signal comes as the first file is found.
        QObject::connect(dialog.ListFound->model(), &QAbstractItemModel::rowsInserted, &dialog,
                         [] { SessionEndRun::raiseOnce(); });
        driver().answer(forms::vbOK); // About to search the drive
        // Taken before the search, because the button shows another caption while the search runs.
        const QString idle = dialog.CmdSearchDrive->text();
        dialog.CmdSearchDrive_Click();
        found = dialog.ListFound->count();
        selected = int(dialog.ListFound->selectedItems().size());
        // Left empty when the caption is back to normal; otherwise the wrong caption appears in
        // the failure message.
        button = dialog.CmdSearchDrive->text() == idle ? QString() : dialog.CmdSearchDrive->text();
        okEnabled = dialog.CmdOK->isEnabled();
    });

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.mainWindowStoodThroughTheCommand);
    EXPECT_TRUE(outcome.requestStoodAfterTheCommand);
    // The results are copied out inside the run and checked here, after the program's end, when
    // the dialog need no longer exist.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(selected, 0) << "the text was looked for after the end";
    EXPECT_EQ(button, QString()) << "the search button kept its Cancel caption";
    // OK is off while a search runs and the dialog refuses to close in that state, so it must be
    // on again after the stop.
    EXPECT_TRUE(okEnabled);
}

TEST_F(frmAdvDescriptionTest, ClosingIsRefusedWhileASearchRuns)
{
    open([this](frmAdvDescription &dialog) {
        // As the search leaves it while it runs.
        dialog.CmdOK->setEnabled(false);
        driver().answer(forms::vbOK);
        dialog.close();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("You need to cancel the description file search before you can "
                                 "close this dialog..."));
        EXPECT_TRUE(dialog.isVisible());
        // The dialog must be able to close again, or showModal would never return.
        dialog.CmdOK->setEnabled(true);
        dialog.CmdOK->click();
    });
}

TEST_F(frmAdvDescriptionTest, ThePickerAndTheQuickFoldersMoveTheFolderTabs)
{
    makeFile(QStringLiteral("c/Trips/!Description"), descriptionFile({"c.jpg", "Hills"}));
    makeFile(QStringLiteral("c/Trips/c.jpg"), "x");
    // The quick folder sits at index 3, and the menu click below passes the same index.
    MainModule::QuickFolderName[3] = QStringLiteral("Trips");
    MainModule::QuickFolderPath[3] = QStringLiteral("C:\\Trips\\");
    open([](frmAdvDescription &dialog) {
        dialog.SSTab1->setTab(1);
        // The drive box is hidden on this tab, and the filled picker is there to choose the folder
        // with.
        EXPECT_TRUE(dialog.Drive2->isHidden());
        EXPECT_GT(dialog.ImageCombo1->count(), 0);
        dialog.QuickFolderPopup->mnuFolder_Click(3);
        // The quick folder's path ends in a backslash, while the folder list reports it without
        // one.
        EXPECT_EQ(dialog.Dir2->path(), QStringLiteral("C:\\Trips"));
        EXPECT_EQ(dialog.lblFoundFile->text(), QStringLiteral("Description file found!"));
        EXPECT_EQ(entries(dialog), QStringList{QStringLiteral("c.jpg     \"Hills\"")});
        // The picker follows the folder: the quick folder's own entry.
        EXPECT_EQ(dialog.ImageCombo1->currentText().trimmed(), QStringLiteral("Trips"));
        dialog.CmdOK->click();
    });
}

TEST_F(frmAdvDescriptionTest, PreviewShowsAPictureFullScreenAndOpenStartsAMovieWithOneArgument)
{
    // The blank in the name is the point: a command line split at blanks would hand the player two
    // arguments.
    makeFile(QStringLiteral("c/Pics/clip one.avi"), "RIFF");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Replaces the "x" from SetUp with a real picture, since this one has to be displayed.
    ASSERT_TRUE(picture.save(hostC() + QStringLiteral("/Pics/a.jpg")));
    makeFile(QStringLiteral("c/Pics/!Description"),
             descriptionFile({"a.jpg", "Beach", "clip one.avi", "Waves"}));
    // Has to exist before the dialog opens, so that the start of the movie is recorded.
    LaunchRecorder launches;
    QString previewed;
    open([&](frmAdvDescription &dialog) {
        dialog.SSTab1->setTab(2);
        dialog.ListContents->setCurrentRow(0);
        // Queued before the preview click. It notes the file while the full screen view is open
        // and then closes the view, so that the dialog can go on.
        driver().work<FullViewFrm>([&](QWidget &view) {
            previewed = MainModule::FullScreenFile;
            view.close();
        });
        dialog.CmdPreview->click();
        dialog.ListContents->setCurrentRow(1);
        dialog.CmdOpenFile->click();
    });
    EXPECT_EQ(previewed, QStringLiteral("C:\\Pics\\a.jpg"));
    // Exactly one start: the preview stays inside the program, and only the movie is handed to
    // another one.
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().arguments.last(), hostC() + QStringLiteral("/Pics/clip one.avi"));
}

} // namespace
