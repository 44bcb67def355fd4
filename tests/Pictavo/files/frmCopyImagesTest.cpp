/*
 * Exercises the copy dialog, and in one test the move dialog, by copying between folders of a test
 * C: drive and reading the result back from the host. The source comes from Dir1 and File1, the
 * destination from Dir2, which starts on LastCopyToPath. Answers are queued before CmdCopy is
 * clicked and are used up in order: first the question about the folder, then one for each file
 * that already exists there. A finished or stopped copy closes the dialog, while a drag that
 * copies nothing leaves it open.
 */
#include "FileDialogTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModuleState.h"
#include "SessionEndRun.h"
#include "WaitCopyFrm.h"
#include "frmCopyImages.h"
#include "frmMoveImages.h"

#include <QPushButton>

class frmCopyImagesTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        // These are globals that the dialog reads as it opens; a value left by an earlier test
        // would change the starting folders.
        MainModule::LastCopyToPath.clear();
        MainModule::CopyFilesCaller = 0;
        folder(QStringLiteral("To"));
    }

    static frmCopyImages &dialog() { return forms::Form<frmCopyImages>::get(); }
    static bool loaded() { return forms::Form<frmCopyImages>::isLoaded(); }
};

// No image is set and LastCopyToPath is empty, so neither pane has a folder of its own to start
// on.
TEST_F(frmCopyImagesTest, WithoutAnImageBothPanesShowTheProgramFolder)
{
    frmCopyImages &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Copy Image(s)"));
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictavo"));
    EXPECT_EQ(d.Dir2->path(), QStringLiteral("C:\\Pictavo"));
    EXPECT_EQ(d.CmdCopy->text(), QStringLiteral("C&opy"));
    EXPECT_EQ(d.CmdFF2->objectName(), QStringLiteral("CmdFF2"));
    EXPECT_EQ(forms::helpContextId(d), 640);
}

TEST_F(frmCopyImagesTest, TheThumbnailBrowserStartsOnItsFile)
{
    file(QStringLiteral("Thumbs/a.jpg"));
    file(QStringLiteral("Thumbs/b.jpg"));
    // The caller value and the path in DialogReturn must both be set before dialog(), which picks
    // the folder and the selected file from them. B.JPG finds b.jpg, so case does not matter.
    MainModule::CopyFilesCaller = 2;
    MainModule::DialogReturn = QStringLiteral("C:\\Thumbs\\B.JPG");
    frmCopyImages &d = dialog();
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Thumbs"));
    EXPECT_TRUE(d.File1->selected(1));
    EXPECT_FALSE(d.File1->selected(0));

    // Without a progress window, in capitals, the open image like any other.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Thumbs\\b.jpg");
    d.Dir2->setPath(QStringLiteral("C:\\To"));
    // One answer is enough: To holds no b.jpg yet, so no question about replacing follows.
    driver().answer(forms::vbYes);
    d.CmdCopy->click();
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Copy the file:\r\n\r\nb.jpg\r\n\r\n...to "
                                                       "the following directory?\r\n\r\n"
                                                       "C:\\TO\\")));
    EXPECT_TRUE(exists(QStringLiteral("To/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Thumbs/b.jpg")));
    // The path is kept with its own capitals and a closing backslash, although the question showed
    // it as C:\TO\.
    EXPECT_EQ(MainModule::LastCopyToPath, QStringLiteral("C:\\To\\"));
    EXPECT_FALSE(loaded());
}

TEST_F(frmCopyImagesTest, ReplacesAfterYesKeepsAfterNoAndCancelStopsThere)
{
    file(QStringLiteral("From/a.jpg"), "new a");
    file(QStringLiteral("From/b.jpg"), "new b");
    file(QStringLiteral("From/c.jpg"), "new c");
    file(QStringLiteral("To/a.jpg"), "old a");
    file(QStringLiteral("To/b.jpg"), "old b");
    file(QStringLiteral("To/c.jpg"), "old c");
    // The destination pane opens on this folder, so the test does not set Dir2 itself.
    MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
    frmCopyImages &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\From"));
    d.CmdAll->click();
    // The answers in turn: copy the 3 files, replace a.jpg, keep b.jpg, stop at c.jpg. Hence a.jpg
    // becomes "new a" while the other two keep their old content.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbYes);
    driver().answer(forms::vbNo);
    driver().answer(forms::vbCancel);

    d.CmdCopy->click();

    EXPECT_EQ(driver().shown().first().text,
              QStringLiteral("Copy 3 files to the following directory?\r\n\r\nC:\\TO\\"));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), "new a");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/b.jpg")), "old b");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/c.jpg")), "old c");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/From/a.jpg")), "new a");
    // Exactly the three files, hidden ones counted too, so replacing a.jpg leaves no extra file
    // behind.
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files | QDir::Hidden).size(),
              3);
    EXPECT_FALSE(loaded());
    // Stopping by Cancel has to take the progress window away as well.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
}

TEST_F(frmCopyImagesTest, CancelInTheProgressWindowLeavesTheRestUncopied)
{
    file(QStringLiteral("From/a.jpg"));
    file(QStringLiteral("From/b.jpg"));
    // An a.jpg already in the destination brings up the question about replacing, which gives the
    // test a moment in the middle of the copy to act in.
    file(QStringLiteral("To/a.jpg"), "old");
    MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
    frmCopyImages &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\From"));
    d.CmdAll->click();
    driver().answer(forms::vbYes);
    // Runs while that question is open: the progress window is cancelled first, then No lets the
    // copy go on. No keeps the old a.jpg, and the cancel is noticed before b.jpg is copied.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        forms::Form<WaitCopyFrm>::get().CmdCancel_Click();
        box.button(forms::vbNo)->click();
    });
    // Closes the closing message that the copy was canceled.
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("File copy was canceled, all files were not copied..."));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), "old");
    EXPECT_FALSE(exists(QStringLiteral("To/b.jpg")));
    EXPECT_FALSE(loaded());
}

// The session's end during a copy or a move is taken once the command has returned: the command
// stops between two files as the progress window's Cancel stops it, with the file done whole and
// the rest where they were, and asks nothing more; the program then ends with exit code 0.
TEST_F(frmCopyImagesTest, TheSessionsEndStopsACopyOrAMoveBetweenTwoFiles)
{
    const struct
    {
        const char *name;
        // A plain function pointer: the lambdas capture nothing, and their stated return type
        // gives both dialogs as the shared base class.
        ImageTransferDialog &(*open)();
        bool move;
    } rows[] = {
        {"copy", [] () -> ImageTransferDialog & { return forms::Form<frmCopyImages>::get(); },
         false},
        {"move", [] () -> ImageTransferDialog & { return forms::Form<frmMoveImages>::get(); },
         true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, as the a.jpg copied by the first row would otherwise bring up a
        // question about replacing in the move row.
        QDir(hostC() + QStringLiteral("/To")).removeRecursively();
        folder(QStringLiteral("To"));
        // Each file holds its own letter, so the content check below can tell which one arrived.
        // The move row gets its sources written anew.
        for (const char *name : {"a", "b", "c"})
            file(QStringLiteral("From/%1.jpg").arg(QLatin1String(name)), name);
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        // The copy row leaves this true. Without the reset the check after the move row would
        // prove nothing.
        MainModule::CopyCancelled = false;
        const SessionEndRun::Outcome outcome = SessionEndRun::run(driver(), [&] {
            ImageTransferDialog &d = row.open();
            d.Dir1->setPath(QStringLiteral("C:\\From"));
            d.Dir2->setPath(QStringLiteral("C:\\To"));
            d.CmdAll->click();
            driver().answer(forms::vbYes); // Copy (Move) 3 files to the following directory?
            // The signal comes as the first file is done.
            SessionEndRun::raiseAtProgressStep(1);
            // CmdCopy belongs to the shared base, so this same click starts the move in the second
            // row.
            d.CmdCopy->click();
        });

        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_TRUE(outcome.mainWindowStoodThroughTheCommand);
        EXPECT_TRUE(outcome.requestStoodAfterTheCommand);
        EXPECT_TRUE(MainModule::CopyCancelled) << "stopped as on Cancel";
        EXPECT_EQ(QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"a.jpg"});
        EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), "a");
        // A copy keeps its source and a move takes it away; the file finished before the stop is
        // treated as in a full run.
        EXPECT_EQ(exists(QStringLiteral("From/a.jpg")), !row.move);
        EXPECT_TRUE(exists(QStringLiteral("From/b.jpg")));
        EXPECT_TRUE(exists(QStringLiteral("From/c.jpg")));
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    }
}

// With a.jpg selected and b.jpg pressed, Shift drags the pressed file alone, Ctrl the selected
// files together with the pressed one, and Alt the whole list. Shift and Ctrl together drag
// nothing, and a release away from the folder list copies nothing.
TEST_F(frmCopyImagesTest, DraggingFilesOntoTheDestinationFolderList)
{
    const struct
    {
        int keys;
        bool drops; // released over the destination folder list, else over Cancel
        QStringList copied;
    } rows[] = {
        {forms::vbShiftMask, true, {"b.jpg"}},
        {forms::vbCtrlMask, true, {"a.jpg", "b.jpg"}},
        {forms::vbAltMask, true, {"a.jpg", "b.jpg", "c.jpg"}},
        {forms::vbShiftMask | forms::vbCtrlMask, true, {}},
        {forms::vbCtrlMask, false, {}},
    };
    file(QStringLiteral("From/a.jpg"));
    file(QStringLiteral("From/b.jpg"));
    file(QStringLiteral("From/c.jpg"));
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.keys << row.drops);
        QDir(hostC() + QStringLiteral("/To")).removeRecursively();
        folder(QStringLiteral("To"));
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        frmCopyImages &d = dialog();
        d.Dir1->setPath(QStringLiteral("C:\\From"));
        d.File1->setSelected(0, true);
        d.File1->setListIndex(1); // the pressed entry, not selected yet
        // Comes after setListIndex, so that b.jpg is the current entry without being selected,
        // whatever setListIndex does to the selection.
        d.File1->setSelected(1, false);
        // Only a row that copies something brings up the question, so only such a row gets an
        // answer.
        if (!row.copied.isEmpty())
            driver().answer(forms::vbYes);

        d.File1_MouseDown(forms::vbLeftButton, row.keys, 0, 0);
        // The cast gives both branches one pointer type, which the conditional needs as the two
        // controls are of different classes.
        d.endDrag(row.drops ? static_cast<QWidget *>(d.Dir2) : d.CmdCancel);

        EXPECT_FALSE(d.dragging());
        EXPECT_EQ(QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files), row.copied);
        EXPECT_EQ(loaded(), row.copied.isEmpty());
        // A drag without a copy leaves the dialog open; closing it lets the next row start with a
        // new one.
        if (loaded())
            d.CmdCancel->click();
    }
}

// Sends real mouse events through the list's view instead of calling the handlers, so the wiring
// between them is covered too.
TEST_F(frmCopyImagesTest, ARealShiftDragReleasedOverTheDestinationCopiesThePressedFile)
{
    file(QStringLiteral("From/a.jpg"));
    file(QStringLiteral("From/b.jpg"));
    MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
    frmCopyImages &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\From"));
    // The dialog has to be laid out before the position of Dir2 is used as the place of the
    // release.
    d.show();
    QListView &view = listbox::listOf(*d.File1);
    driver().answer(forms::vbYes);

    listbox::mouse(view, QEvent::MouseButtonPress, 1, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(d.dragging());
    // The list keeps the mouse: the release comes to it, over the destination folder list.
    const QPoint over = view.viewport()->mapFrom(&d, d.Dir2->geometry().center());
    // The position is given in the viewport's coordinates although it lies outside the viewport.
    // Left is the button that changed, and no button is still held.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(over),
                        QPointF(view.viewport()->mapToGlobal(over)), Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier);
    QCoreApplication::sendEvent(view.viewport(), &release);

    EXPECT_FALSE(d.dragging());
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files),
              QStringList(QStringLiteral("b.jpg")));
}
