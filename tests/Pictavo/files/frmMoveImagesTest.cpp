/*
 * Drives the move dialog through its own controls on folders under C: and checks three things
 * afterwards: the files on disk, the message boxes shown and the globals in MainModule. A test
 * first lays out its files, then opens the dialog, queues one answer for each box it expects and
 * only then clicks, because the whole move runs inside the click and the boxes take their answers
 * in queue order. The destination, the open image and the current directory are process-wide
 * state, so the fixture resets what a test may have left behind.
 */
#include "FileDialogTest.h"

#include "NoPermissionOverride.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Files.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModuleDescriptions.h"
#include "MainModuleState.h"
#include "ModuleIODescriptions.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "WaitCopyFrm.h"
#include "frmMoveImages.h"

#include <QProgressBar>
#include <QPushButton>

#include <sys/stat.h>

class frmMoveImagesTest : public FileDialogTest
{
protected:
    // The two MainModule variables are globals that outlive a test, so they are reset here. C:\To
    // is created for every test, which makes it a destination the dialog can accept.
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::LastCopyToPath.clear();
        MainModule::CopyFilesCaller = 0;
        folder(QStringLiteral("To"));
    }
    // The copy switch is global and one test turns it on. Resetting it here works after a failed
    // assertion or a skip too, since TearDown still runs then.
    void TearDown() override
    {
        platform::files::setCopyEveryMove(false);
        FileDialogTest::TearDown();
    }

    static frmMoveImages &dialog() { return forms::Form<frmMoveImages>::get(); }
    // Asks about the window without going through get(), so a check for a closed dialog does not
    // open a new one.
    static bool loaded() { return forms::Form<frmMoveImages>::isLoaded(); }

    // The dialog with its source on C:\From, its destination on C:\To and `names` selected.
    frmMoveImages &openWith(const QStringList &names)
    {
        // The dialog picks its destination while opening, so this has to be set before dialog() is
        // called; nothing below touches Dir2.
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        frmMoveImages &d = dialog();
        // Changing the folder refills File1, so the selection can only be made afterwards.
        d.Dir1->setPath(QStringLiteral("C:\\From"));
        // Each row is set or cleared explicitly, so whatever the dialog selected on opening is
        // gone. With an empty `names` nothing stays selected, and a name that is not in the folder
        // is ignored.
        for (int i = 0; i < d.File1->listCount(); ++i)
            d.File1->setSelected(i, names.contains(d.File1->list(i)));
        return d;
    }
};

TEST_F(frmMoveImagesTest, OpensOnTheOpenImageAndTheLastDestination)
{
    file(QStringLiteral("From/a.jpg"));
    // b.jpg is the second file on purpose: row 1 selected and row 0 not shows that the selection
    // follows the open image and is not simply the first row.
    MainModule::CurrentImageFile = file(QStringLiteral("From/b.jpg"));
    for (const QString &last : {QStringLiteral("C:\\To\\"), QStringLiteral("C:\\Gone\\")}) {
        // The stored path ends in a backslash and the list's path does not: "C:\To\" comes back as
        // "C:\To". C:\Gone is never created.
        MainModule::LastCopyToPath = last;
        frmMoveImages &d = dialog();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Move Image(s)"));
        EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\From"));
        EXPECT_EQ(d.File1->listIndex(), 1);
        EXPECT_TRUE(d.File1->selected(1));
        EXPECT_FALSE(d.File1->selected(0));
        // A destination that no longer exists gives way to the source folder.
        EXPECT_EQ(d.Dir2->path(),
                  last == u"C:\\To\\" ? QStringLiteral("C:\\To") : QStringLiteral("C:\\From"));
        EXPECT_EQ(d.CmdFF2->objectName(), QStringLiteral("CmdFF2"));
        EXPECT_EQ(d.CmdFF->objectName(), QStringLiteral("CmdFF"));
        EXPECT_TRUE(d.CmdCopy->isDefault());
        // Closing the dialog makes the next round open a fresh one, which reads the new
        // LastCopyToPath.
        d.CmdCancel->click();
    }
    // A cancelled dialog leaves the current directory at the source; after a completed move it is
    // the destination.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\From"));
}

TEST_F(frmMoveImagesTest, MovesTheSelectedFilesWithTheirDescriptions)
{
    file(QStringLiteral("From/a.jpg"), "A");
    file(QStringLiteral("From/b.jpg"), "B");
    file(QStringLiteral("From/c.jpg"), "C");
    ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\From\\"));
    // The description is set by bare name, so the folder has to come from the load before it. The
    // save puts it on disk before the dialog starts to work on that folder.
    MainModule::SetFileDescription(QStringLiteral("a.jpg"), QStringLiteral("Ant"));
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\From\\"));
    // c.jpg stays unselected and must still be in the source folder at the end.
    frmMoveImages &d = openWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    driver().answer(forms::vbYes);

    d.CmdCopy->click();

    // Comparing the whole list also proves that the confirmation was the only box: a move without
    // conflicts asks once, however many files there are.
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Move 2 files to the following directory?"
                                                       "\r\n\r\nC:\\To\\")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), "A");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/b.jpg")), "B");
    EXPECT_FALSE(exists(QStringLiteral("From/a.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("From/c.jpg")));
    // The description travels with its file: found under the new path, gone under the old one.
    EXPECT_EQ(MainModule::GetFileDescription(QStringLiteral("C:\\To\\a.jpg")),
              QStringLiteral("Ant"));
    EXPECT_TRUE(MainModule::GetFileDescription(QStringLiteral("C:\\From\\a.jpg")).isEmpty());
    EXPECT_EQ(MainModule::LastCopyToPath, QStringLiteral("C:\\To\\"));
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\To"));
}

// Each refusal has to come before any file is touched, with the dialog still open so that the user
// can correct the choice.
TEST_F(frmMoveImagesTest, RefusedRequestsLeaveTheDialogOpen)
{
    file(QStringLiteral("From/a.jpg"));
    folder(QStringLiteral("Empty"));
    // In the first row `select` has no effect, as the list is empty. The last row spells the same
    // folder in capitals, so the comparison of the two paths must ignore case.
    const struct
    {
        QString source;
        QString destination;
        bool select;
        QString text;
    } rows[] = {
        {"C:\\Empty", "C:\\To", true,
         "There are no files in the selected source directory, nothing to move..."},
        {"C:\\From", "C:\\To", false, "No files are selected, nothing to move..."},
        {"C:\\From", "C:\\FROM", true,
         "The source and destination paths are the same, no need to move files to selected "
         "destination..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        frmMoveImages &d = dialog();
        d.Dir1->setPath(row.source);
        d.Dir2->setPath(row.destination);
        for (int i = 0; i < d.File1->listCount(); ++i)
            d.File1->setSelected(i, row.select);
        // A single OK is queued because the refusal comes instead of the confirmation question,
        // not after it.
        driver().answer(forms::vbOK);
        d.CmdCopy->click();
        EXPECT_EQ(driver().shown().last().text, row.text);
        EXPECT_TRUE(loaded());
        // An early way out must also give back the normal mouse pointer.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        d.CmdCancel->click();
    }
    EXPECT_TRUE(exists(QStringLiteral("From/a.jpg")));
}

// Yes replaces the target and removes the source, No skips this one file and goes on, Cancel ends
// the whole run. After No, for example, a.jpg is still "old" in C:\To and "new" in C:\From, while
// b.jpg has moved.
TEST_F(frmMoveImagesTest, TheReplaceQuestionAndTheOpenImage)
{
    const struct
    {
        int answer;
        QByteArray inTo; // what C:\To\a.jpg holds afterwards
        bool sourceKept;
        bool nextMoved; // b.jpg, after a.jpg
    } rows[] = {
        {forms::vbYes, "new", false, true},
        {forms::vbNo, "old", true, true},
        {forms::vbCancel, "old", true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        // The rows share one folder tree, so each has to rebuild it. A b.jpg left in C:\To by an
        // earlier row would raise a second replace question and would make `nextMoved` look true
        // after Cancel.
        file(QStringLiteral("From/a.jpg"), "new");
        file(QStringLiteral("From/b.jpg"));
        file(QStringLiteral("To/a.jpg"), "old");
        QFile::remove(hostC() + QStringLiteral("/To/b.jpg"));
        frmMoveImages &d = openWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        // The first answer confirms the move, the second one goes to the replace question for
        // a.jpg.
        driver().answer(forms::vbYes);
        driver().answer(row.answer);
        d.CmdCopy->click();
        // The replace question is the last box for all three answers, so Cancel here ends the move
        // without a further message.
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("The following file already exists in the destination folder:"
                                 "\r\n\r\nC:\\To\\a.jpg\r\n\r\nReplace this file with the one in "
                                 "the source folder?"));
        EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), row.inTo);
        EXPECT_EQ(exists(QStringLiteral("From/a.jpg")), row.sourceKept);
        EXPECT_EQ(exists(QStringLiteral("To/b.jpg")), row.nextMoved);
        EXPECT_FALSE(loaded());
    }
}

TEST_F(frmMoveImagesTest, TheOpenImageStaysAndTheOthersMove)
{
    file(QStringLiteral("From/a.jpg"), "open");
    file(QStringLiteral("From/b.jpg"));
    file(QStringLiteral("To/a.jpg"), "old");
    frmMoveImages &d = openWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // Spelled in another case than the file on disk: the open image has to be recognised
    // regardless of case.
    MainModule::CurrentImageFile = QStringLiteral("c:\\from\\A.JPG");
    driver().answer(forms::vbYes);
    driver().answer(forms::vbYes); // replace a.jpg: then the refusal, with the target kept
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    // The message shows the source folder in capitals but keeps the file name as listed. Being the
    // last box, it also shows that b.jpg moved afterwards without a question.
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to move the file:\r\n\r\nC:\\FROM\\a.jpg\r\n\r\n...image is "
                             "currently open."));
    // The two files differ in content, so "old" proves that agreeing to the replacement did not
    // yet cost the target anything when the move was refused.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), "old");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/From/a.jpg")), "open");
    EXPECT_TRUE(exists(QStringLiteral("To/b.jpg")));
}

TEST_F(frmMoveImagesTest, CancelInTheProgressWindowStopsBeforeTheNextFile)
{
    file(QStringLiteral("From/a.jpg"));
    file(QStringLiteral("From/b.jpg"));
    file(QStringLiteral("From/c.jpg"));
    frmMoveImages &d =
        openWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // Making the first file the open image forces a message box in the middle of the run, which
    // gives the test a moment to press Cancel.
    MainModule::CurrentImageFile = QStringLiteral("C:\\From\\a.jpg");
    driver().answer(forms::vbYes);
    // The refusal of the open image comes while the progress window is up: Cancel is pressed
    // there meanwhile.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        WaitCopyFrm *progress = forms::Form<WaitCopyFrm>::find();
        // A failed ASSERT leaves only this lambda, not the test, and the box would then not get
        // its OK from here.
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->ProgressBar1->maximum(), 3);
        // Cancel has to be pressed before the box is closed, because the move goes on to b.jpg as
        // soon as OK returns.
        progress->CmdCancel_Click();
        box.button(forms::vbOK)->click();
    });
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Move was canceled, all files were not moved..."));
    EXPECT_TRUE(exists(QStringLiteral("From/a.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("From/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("From/c.jpg")));
    // a.jpg was refused and the other two were never reached, so nothing at all may have arrived.
    EXPECT_TRUE(QDir(hostC() + QStringLiteral("/To")).isEmpty());
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
}

// Across file systems a move is copy, check, delete: when the source cannot be deleted the
// message names that step and the file is left once, in the source folder.
TEST_F(frmMoveImagesTest, AMoveThatCannotDeleteItsSourceSaysSoAndLeavesOneCopy)
{
    // The test folders lie on one file system, where a plain rename would do; the switch forces
    // the copying path.
    platform::files::setCopyEveryMove(true);
    file(QStringLiteral("From/a.jpg"), "A");
    file(QStringLiteral("From/b.jpg"), "B");
    frmMoveImages &d = openWith({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    const QByteArray from = QFile::encodeName(hostC() + QStringLiteral("/From"));
    // Deleting a file needs write permission on its folder, not on the file. With 0555 the folder
    // can still be read, so the copy succeeds and just the delete fails.
    ASSERT_EQ(::chmod(from.constData(), 0555), 0);
    // The superuser ignores permission bits, and the delete would succeed. The override is dropped
    // while this object lives.
    NoPermissionOverride noOverride;
    if (!noOverride.active()) {
        ::chmod(from.constData(), 0755);
        d.CmdCancel->click();
        GTEST_SKIP() << "the superuser's permission override cannot be dropped here";
    }
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    const forms::ShownWindow &failure = driver().shown().last();
    EXPECT_EQ(failure.icon, forms::vbCritical);
    // Only the start is compared; what follows the semicolon is left open.
    EXPECT_TRUE(failure.text.startsWith(
        QStringLiteral("Aborting, unable to move the file:\r\n\r\nC:\\FROM\\a.jpg\r\n\r\nThe file "
                       "was copied, but the source file could not be deleted;")))
        << failure.text.toStdString();
    // b.jpg is untouched as well, since this failure ends the run instead of skipping one file.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/From/a.jpg")), "A");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/From/b.jpg")), "B");
    // Hidden files are listed too, so a leftover copy under a hidden name would also be noticed.
    EXPECT_TRUE(
        QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(loaded());
    ::chmod(from.constData(), 0755);
}

TEST_F(frmMoveImagesTest, TheDeleteKeyDeletesTheFileUnderTheCursorButNotTheOpenImage)
{
    file(QStringLiteral("From/a.jpg"));
    file(QStringLiteral("From/b.jpg"));
    // Nothing is selected: the key works on the row with the cursor, set by setListIndex, and not
    // on the selection.
    frmMoveImages &d = openWith({});
    MainModule::CurrentImageFile = QStringLiteral("C:\\FROM\\A.jpg");
    d.File1->setListIndex(0);
    driver().answer(forms::vbOK);
    d.File1_KeyUp(forms::VK_DELETE, 0);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to delete this file, image is currently open..."));
    EXPECT_TRUE(exists(QStringLiteral("From/a.jpg")));

    d.File1->setListIndex(1);
    driver().answer(forms::vbYes); // the shell's question
    d.File1_KeyUp(forms::VK_DELETE, 0);
    EXPECT_FALSE(exists(QStringLiteral("From/b.jpg")));
    // The list has to be read again after the delete, otherwise the vanished file would still be
    // offered.
    EXPECT_EQ(d.File1->listCount(), 1);

    // An empty list has no row for the cursor, so the key reports that instead of asking to
    // delete.
    d.Dir1->setPath(folder(QStringLiteral("Empty")));
    driver().answer(forms::vbOK);
    d.File1_KeyUp(forms::VK_DELETE, 0);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to delete file by pressing the delete key, nothing is "
                             "selected in the file list..."));
    EXPECT_TRUE(loaded());
}
