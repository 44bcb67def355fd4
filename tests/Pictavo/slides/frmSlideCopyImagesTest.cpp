/*
 * Runs the copy and move dialog against real files in a temporary drive C and checks the files,
 * the messages and the editor's state afterwards. The fixture creates C:\Dest and makes it the
 * remembered destination, so a handler can press the copy button without choosing a folder. Each
 * test queues its answers in the order in which the dialog will ask. Slides come either from the
 * show's own list or from the editor's source list, depending on the command passed to openCopy.
 */
#include "SlideEditorCommandsFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "frmSlideCopyImages.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class frmSlideCopyImagesTest : public SlideEditorCommandsTest
{
protected:
    // The base SetUp has to run first, since the folder is made under hostC(). LastCopyToPath is
    // set before any dialog opens because the dialog takes its starting destination from it.
    void SetUp() override
    {
        SlideEditorCommandsTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Dest")));
        MainModule::LastCopyToPath = QStringLiteral("C:\\Dest\\");
    }

    bool exists(const QString &relative) const
    {
        return QFileInfo::exists(hostC() + u'/' + relative);
    }

    // Opens the dialog through the editor's timer; `work` drives it.
    template <class F> void openCopy(void (SlideLoadFrm::*command)(), F work)
    {
        // The command itself only enables TimerPopup; firing the timer by hand opens the dialog,
        // so the handler is queued before that. A failed ASSERT here leaves only this helper, and
        // the calling test goes on.
        driver().work<frmSlideCopyImages>(std::move(work));
        (editor().*command)();
        ASSERT_TRUE(editor().TimerPopup->isEnabled());
        editor().TimerPopup->fire();
    }

    // File1 is refreshed after the folder change so that its rows match the new folder before a
    // test selects by row number.
    void showSource(const QString &folder)
    {
        ASSERT_FALSE(editor().Dir1->setPath(folder).failed());
        editor().File1->refresh();
    }
};

// A slide kept in a sub-folder of the show goes into that sub-folder of the destination; a
// file that is already there, even a hidden one, is only replaced when the user agrees.
TEST_F(frmSlideCopyImagesTest, SlidesAreCopiedWithTheirSubFoldersAndNothingIsReplacedUnasked)
{
    // The relative slide sub\a.jpg belongs to the show's folder C:\Shows, while the second slide
    // has a full path of its own. The third line, c.jpg, is not selected and has no file.
    makeFile(QStringLiteral("c/Shows/sub/a.jpg"), "new a");
    makeFile(QStringLiteral("c/Pics/.b.jpg"), "new b");
    makeFile(QStringLiteral("c/Dest/.b.jpg"), "old b");
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("sub\\a.jpg"),
                                      QStringLiteral("C:\\Pics\\.b.jpg"), QStringLiteral("c.jpg")});
    e.ListView->item(0)->setSelected(true);
    e.ListView->item(1)->setSelected(true);
    openCopy(&SlideLoadFrm::mnuCopyImages_Click, [this](frmSlideCopyImages &d) {
        EXPECT_EQ(d.windowTitle(), "Copy Selected File(s)");
        EXPECT_EQ(d.Frame1->title(), "Slide Show Folder:");
        EXPECT_EQ(d.lblSourcePath->text(), "C:\\Shows\\");
        EXPECT_EQ(d.lblNumSelected->text(), "2");
        // Yes accepts the copy of both files, and No then declines to replace .b.jpg.
        driver().answer(forms::vbYes);
        driver().answer(forms::vbNo);
        d.CmdCopy->click();
    });
    // SetUp made only C:\Dest, so the folder sub was created by the copy.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Dest/sub/a.jpg")), "new a");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Dest/.b.jpg")), "old b");
    EXPECT_TRUE(exists(QStringLiteral("Pics/.b.jpg")));
    EXPECT_EQ(shownText(1), "OK to copy 2 files to the following directory?\r\n\r\nC:\\DEST\\");
    EXPECT_TRUE(shownText(2).startsWith("The following file already exists in the destination "
                                        "folder:"));
    EXPECT_EQ(driver().shown().at(1).title, e.windowTitle());
    // After a finished copy the editor's source list moves to the destination, even though one
    // file was declined.
    EXPECT_EQ(e.Dir1->path(), QStringLiteral("C:\\Dest"));
    EXPECT_FALSE(ModuleSlides::ShowModified);
    EXPECT_FALSE(forms::Form<frmSlideCopyImages>::isLoaded());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// A show never saved has no folder: its relative slides are refused, not looked for in the
// process's current folder.
TEST_F(frmSlideCopyImagesTest, AnUnsavedShowsRelativeSlidesAreRefused)
{
    // A file of the same name does exist here, so a lookup that strayed into this folder would
    // have something to copy and the last check would fail.
    makeFile(QStringLiteral("c/Pictavo/a.jpg"), "elsewhere");
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {QStringLiteral("a.jpg")});
    e.ListView->item(0)->setSelected(true);
    openCopy(&SlideLoadFrm::mnuCopyImages_Click, [this](frmSlideCopyImages &d) {
        EXPECT_EQ(d.lblSourcePath->text(), "Slide show has not been saved...");
        // The refusal takes one OK and leaves the dialog open, so the handler has to cancel it.
        driver().answer(forms::vbOK);
        d.CmdCopy->click();
        EXPECT_TRUE(d.isVisible());
        d.CmdCancel->click();
    });
    EXPECT_TRUE(shownText(1).startsWith("The slide show has not been saved"));
    EXPECT_FALSE(exists(QStringLiteral("Dest/a.jpg")));
}

// The show follows a moved file; when a later file fails, what was rewritten stays rewritten
// and the show is marked changed.
TEST_F(frmSlideCopyImagesTest, AMoveThatFailsHalfWayStillMarksTheShowChanged)
{
    makeFile(QStringLiteral("c/Pics/x.jpg"), "x");
    makeFile(QStringLiteral("c/Pics/y.jpg"), "y");
    // A folder of the file's name: the destination cannot take it.
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Dest/y.jpg")));
    SlideLoadFrm &e =
        withShow(Show, {QStringLiteral("C:\\Pics\\x.jpg"), QStringLiteral("other.jpg")});
    // The texture entry names the same file as the first slide, so a move must rewrite both
    // references.
    ModuleSlides::SlideTexture[1] = QStringLiteral("C:\\Pics\\x.jpg");
    showSource(QStringLiteral("C:\\Pics"));
    ASSERT_EQ(e.File1->listCount(), 2);
    e.File1->setSelected(0, true);
    e.File1->setSelected(1, true);
    openCopy(&SlideLoadFrm::mnuMoveFiles_Click, [this](frmSlideCopyImages &d) {
        EXPECT_EQ(d.windowTitle(), "Move Selected File(s)");
        EXPECT_EQ(d.CmdCopy->text(), "M&ove");
        // Yes confirms the move, the first OK closes the message about y.jpg, and the second OK
        // closes the note that slides of the current show were affected.
        driver().answer(forms::vbYes);
        driver().answer(forms::vbOK);
        driver().answer(forms::vbOK);
        d.CmdCopy->click();
    });
    // x.jpg is moved before y.jpg fails, and it is not moved back. The file that failed stays in
    // its source folder.
    EXPECT_TRUE(exists(QStringLiteral("Dest/x.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Pics/x.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pics/y.jpg")));
    EXPECT_EQ(viewList(),
              (QStringList{QStringLiteral("C:\\Dest\\x.jpg"), QStringLiteral("other.jpg")}));
    EXPECT_EQ(ModuleSlides::SlideTexture[1], QStringLiteral("C:\\Dest\\x.jpg"));
    EXPECT_TRUE(shownText(2).startsWith("Aborting, unable to move the file:"));
    EXPECT_TRUE(shownText(3).startsWith("Some of the selected file(s) were in the current slide "
                                        "show"));
    EXPECT_TRUE(ModuleSlides::ShowModified);
    // An abort leaves the editor's source list where it was.
    EXPECT_EQ(e.Dir1->path(), QStringLiteral("C:\\Pics"));
}

TEST_F(frmSlideCopyImagesTest, TheSameFolderIsRefusedAndNoKeepsTheDialogOpen)
{
    makeFile(QStringLiteral("c/Pics/x.jpg"), "x");
    SlideLoadFrm &e = withShow(Show, {});
    showSource(QStringLiteral("C:\\Pics"));
    e.File1->setSelected(0, true);
    // The source is C:\Pics and the destination C:\PICS\, so they count as the same folder only if
    // case and the closing backslash are ignored.
    MainModule::LastCopyToPath = QStringLiteral("C:\\PICS\\");
    openCopy(&SlideLoadFrm::mnuCopyFiles_Click, [this](frmSlideCopyImages &d) {
        driver().answer(forms::vbOK);
        d.CmdCopy->click();
        // Choosing another folder in the same dialog gets past the refusal and leads to the usual
        // question, which is answered with No.
        ASSERT_FALSE(d.Dir1->setPath(QStringLiteral("C:\\Dest")).failed());
        driver().answer(forms::vbNo);
        d.CmdCopy->click();
        EXPECT_TRUE(d.isVisible());
        d.CmdCancel->click();
    });
    EXPECT_EQ(shownText(1), "The source and destination paths are the same, no need to copy "
                            "images to selected destination...");
    // A single file is asked about by name, where two or more would be given as a count, as in "OK
    // to copy 2 files".
    EXPECT_EQ(shownText(2), "OK to copy the file:\r\n\r\nx.jpg\r\n\r\n...to the following "
                            "directory?\r\n\r\nC:\\DEST\\");
    EXPECT_FALSE(exists(QStringLiteral("Dest/x.jpg")));
    // The folder chosen in the dialog is not remembered when no copy took place.
    EXPECT_EQ(MainModule::LastCopyToPath, QStringLiteral("C:\\PICS\\"));
}

} // namespace
