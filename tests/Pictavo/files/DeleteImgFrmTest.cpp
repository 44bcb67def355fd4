/*
 * Exercises the image deletion dialog: what it lists, how files are selected, which questions come
 * before a deletion and whether the dialog closes afterwards. Tests write files, load the shared
 * form, pick a folder and a selection, queue the answers and then press a button or key. One
 * selected file leads to the shell's question, several lead to a single count question, and a
 * folder with no listed files can itself be offered for removal. The path of the open image sets
 * the starting folder at load time and is consulted again when deleting, so some tests change it
 * between those two moments.
 */
#include "FileDialogTest.h"

#include "DeleteImgFrm.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModuleState.h"
#include "Pointer.h"
#include "RuntimeFiles.h"

#include <QDirIterator>
#include <QPushButton>

class DeleteImgFrmTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does can undo the flag set after it.
        FileDialogTest::SetUp();
        MainModule::KeepRecent = true;
    }

    static DeleteImgFrm &dialog() { return forms::Form<DeleteImgFrm>::get(); }
    static bool loaded() { return forms::Form<DeleteImgFrm>::isLoaded(); }

    // Opens the dialog on C:\Pictures, where the open image is a.jpg.
    DeleteImgFrm &openOnPictures()
    {
        // The image has to be on disk and recorded as open before the form loads, since the
        // starting folder comes from it.
        MainModule::CurrentImageFile = file(QStringLiteral("Pictures/a.jpg"));
        return dialog();
    }
    // Adds the named entries to the selection and clears nothing already selected. Names must
    // match the list's spelling exactly, letter case included; a name that is not listed is
    // skipped silently, so a typing slip here shows up only in a later expectation.
    static void select(const QStringList &names)
    {
        for (const QString &name : names) {
            const int index = dialog().File1->listCount();
            for (int i = 0; i < index; ++i) {
                if (dialog().File1->list(i) == name)
                    dialog().File1->setSelected(i, true);
            }
        }
    }
};

TEST_F(DeleteImgFrmTest, OpensOnTheOpenImagesFolderWithItsImagesAndMovies)
{
    file(QStringLiteral("Pictures/b.GIF"));
    file(QStringLiteral("Pictures/clip.mpg"));
    file(QStringLiteral("Pictures/.secret.bmp"));
    file(QStringLiteral("Pictures/notes.txt"));
    DeleteImgFrm &d = openOnPictures();

    EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete Image(s)"));
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures"));
    // The five files give four entries: .secret.bmp, a.jpg, b.GIF and clip.mpg, at indexes 0 to 3.
    // The text file is filtered out, while the upper-case extension still counts as an image.
    ASSERT_EQ(d.File1->listCount(), 4);
    EXPECT_EQ(d.File1->list(0), QStringLiteral(".secret.bmp")); // hidden files are listed
    EXPECT_EQ(d.File1->list(3), QStringLiteral("clip.mpg"));
    EXPECT_EQ(d.File1->multiSelect(), forms::vbMultiSelectSimple);
    EXPECT_TRUE(d.CmdDelete->isDefault());
    EXPECT_TRUE(d.CmdDelete->font().bold());
    EXPECT_EQ(d.CmdCancel->toolTip(), QStringLiteral("Don't delete any files."));
    EXPECT_EQ(d.CmdSelectNone->text(), QStringLiteral("&Select &None"));
    EXPECT_EQ(forms::helpContextId(d), 690);
}

TEST_F(DeleteImgFrmTest, OpensOnTheCurrentFolderWithoutASavedImage)
{
    folder(QStringLiteral("Elsewhere"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Elsewhere")).failed());
    // An empty path and the untitled image's path both mean there is no saved image to take a
    // folder from. Cancel unloads the form, so the second value is read by a fresh load, and it
    // leaves C:\Elsewhere current for that pass.
    for (const QString &current : {QString(), FileManagementDialog::untitledImagePath()}) {
        MainModule::CurrentImageFile = current;
        EXPECT_EQ(dialog().Dir1->path(), QStringLiteral("C:\\Elsewhere"));
        dialog().CmdCancel->click();
    }
}

TEST_F(DeleteImgFrmTest, OneSelectedFileGoesWithTheShellsQuestionAndTheDialogCloses)
{
    const QString b = file(QStringLiteral("Pictures/b.jpg"));
    // Puts the file in a recent-files slot, so the test can see that deleting it also empties the
    // slot.
    MainModule::RecentFiles[1] = b;
    openOnPictures();
    select({QStringLiteral("b.jpg")});
    driver().answer(forms::vbYes); // the shell's own question

    dialog().CmdDelete->click();

    EXPECT_FALSE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/a.jpg")));
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
    // The shell's box is the first one shown, which proves that a single file skips the dialog's
    // own count question.
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Confirm File Delete"));
    EXPECT_FALSE(loaded());
}

TEST_F(DeleteImgFrmTest, DecliningTheShellsQuestionKeepsTheFileAndStillCloses)
{
    file(QStringLiteral("Pictures/b.jpg"));
    openOnPictures();
    select({QStringLiteral("b.jpg")});
    driver().answer(forms::vbNo);

    dialog().CmdDelete->click();

    EXPECT_TRUE(exists(QStringLiteral("Pictures/b.jpg")));
    // Declining here still closes the dialog, unlike No to the count question for several files,
    // which leaves it open.
    EXPECT_FALSE(loaded());
}

TEST_F(DeleteImgFrmTest, SeveralFilesAskOnceAndPassOverTheOpenImageInAnyCase)
{
    file(QStringLiteral("Pictures/b.jpg"));
    file(QStringLiteral("Pictures/c.jpg"));
    file(QStringLiteral("Pictures/keep.jpg"));
    openOnPictures();
    // Changed only after the form has loaded from the real path. The new spelling differs in the
    // drive, folder and file name, so the open image is recognised only by a comparison that
    // ignores case.
    MainModule::CurrentImageFile = QStringLiteral("c:\\pictures\\A.JPG");
    select({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // Yes answers the count question and OK dismisses the notice about the open image; the shell
    // asks nothing more for each file.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);

    dialog().CmdDelete->click();

    // The count is taken from the selection before the open image is passed over: it says 3,
    // although only b.jpg and c.jpg are then deleted.
    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral("You are about to delete 3 files from the directory:\r\n"
                                          "\r\nC:\\Pictures\\\r\n\r\nAre you sure?"),
                           QStringLiteral("Unable to delete:\r\n\r\nC:\\Pictures\\a.jpg\r\n\r\n"
                                          "Image is currently open...")}));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/a.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Pictures/c.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/keep.jpg")));
    EXPECT_FALSE(loaded());
}

TEST_F(DeleteImgFrmTest, NoToTheCountQuestionDeletesNothing)
{
    file(QStringLiteral("Pictures/b.jpg"));
    file(QStringLiteral("Pictures/c.jpg"));
    openOnPictures();
    select({QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // This No goes to the dialog's count question, asked before any file is touched, so both files
    // stay and the user can change the selection.
    driver().answer(forms::vbNo);

    dialog().CmdDelete->click();

    EXPECT_TRUE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/c.jpg")));
    EXPECT_TRUE(loaded());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// The button and both Delete keys refuse the picture open in the main window, however the
// letter case of its path differs from the folder's own spelling.
TEST_F(DeleteImgFrmTest, TheDeleteKeysRefuseTheOpenImageLikeTheButton)
{
    enum Way { button, folderKey, fileKey };
    for (const Way way : {button, folderKey, fileKey}) {
        SCOPED_TRACE(int(way));
        openOnPictures();
        // openOnPictures records the true spelling at the start of each pass, so the differently
        // cased path has to be put back after it.
        MainModule::CurrentImageFile = QStringLiteral("C:\\PICTURES\\a.JPG");
        DeleteImgFrm &d = dialog();
        // With a.jpg as the only entry, the folder key's "select everything" comes down to that
        // one file, so the three ways must end in the same single-file message.
        ASSERT_EQ(d.File1->listCount(), 1);
        driver().answer(forms::vbOK);
        switch (way) {
        case button:
            select({QStringLiteral("a.jpg")});
            d.CmdDelete->click();
            break;
        case folderKey:
            d.Dir1_KeyUp(forms::VK_DELETE, 0);
            break;
        case fileKey:
            // Only the focus is set here, because this key acts on the focused entry and not on
            // the selection.
            d.File1->setListIndex(0);
            d.File1_KeyUp(forms::VK_DELETE, 0);
            break;
        }
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("Unable to delete this file, image is currently open..."));
        EXPECT_TRUE(exists(QStringLiteral("Pictures/a.jpg")));
        EXPECT_TRUE(loaded());
        d.CmdCancel->click();
    }
}

TEST_F(DeleteImgFrmTest, TheFileListsDeleteKeyTakesTheFocusedEntryEvenWhenUnselected)
{
    file(QStringLiteral("Pictures/b.jpg"));
    file(QStringLiteral("Pictures/c.jpg"));
    DeleteImgFrm &d = openOnPictures();
    select({QStringLiteral("c.jpg")});
    // The entries are a.jpg, b.jpg and c.jpg, so index 1 focuses b.jpg while c.jpg stays selected.
    // The explicit deselection covers the case where moving the focus also selects the entry. The
    // key must then take b.jpg and spare c.jpg, leaving two entries.
    d.File1->setListIndex(1);
    d.File1->setSelected(1, false);
    // The next step sends a real key event to the list instead of calling the handler, so the
    // dialog is put on screen first.
    d.show();
    driver().answer(forms::vbYes);

    // A real key on the list: the key release reaches the handler.
    listbox::key(listbox::listOf(*d.File1), Qt::Key_Delete);

    EXPECT_FALSE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/c.jpg")));
    EXPECT_EQ(d.File1->listCount(), 2);
    EXPECT_TRUE(loaded());
}

TEST_F(DeleteImgFrmTest, TheFileListsDeleteKeyOnAnEmptyListDeletesNothing)
{
    folder(QStringLiteral("Pictures/Sub"));
    file(QStringLiteral("Pictures/notes.txt"));
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/Sub/x.jpg"));
    DeleteImgFrm &d = dialog();
    // The form loads in Sub and is then moved to a folder whose only file is not an image. The
    // list is empty there although the folder is not.
    d.Dir1->setPath(QStringLiteral("C:\\Pictures"));
    ASSERT_EQ(d.File1->listCount(), 0);

    d.File1_KeyUp(forms::VK_DELETE, 0);

    EXPECT_TRUE(exists(QStringLiteral("Pictures/notes.txt")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/Sub/x.jpg")));
    // No answer was queued: with no focused entry the key has to return before any question, and
    // it does not offer to remove the folder.
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(DeleteImgFrmTest, TheFolderListsDeleteKeySelectsEveryFileAndRunsTheButton)
{
    file(QStringLiteral("Pictures/b.jpg"));
    file(QStringLiteral("Pictures/c.jpg"));
    file(QStringLiteral("Pictures/notes.txt"));
    // The open image lies in another folder, so neither of the two listed files can be refused.
    MainModule::CurrentImageFile = file(QStringLiteral("Other/open.jpg"));
    DeleteImgFrm &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\Pictures"));
    // One Yes is enough, as the count question covers both files. notes.txt is not listed, so it
    // is neither counted nor deleted.
    driver().answer(forms::vbYes);

    d.Dir1_KeyUp(forms::VK_DELETE, 0);

    EXPECT_TRUE(shownTexts().first().startsWith(
        QStringLiteral("You are about to delete 2 files from the directory:")));
    EXPECT_FALSE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Pictures/c.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/notes.txt")));
    EXPECT_FALSE(loaded());
}

TEST_F(DeleteImgFrmTest, TheFolderListsDeleteKeyRemovesAnEmptyFolderAndShowsItsParent)
{
    folder(QStringLiteral("Pictures/Empty"));
    showPane();
    DeleteImgFrm &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\Pictures\\Empty"));
    driver().answer(forms::vbYes);

    d.Dir1_KeyUp(forms::VK_DELETE, 0);

    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("This directory is empty:\r\n\r\n"
                                                       "C:\\Pictures\\Empty\\\r\n\r\n"
                                                       "Would you like to delete it?")));
    EXPECT_FALSE(exists(QStringLiteral("Pictures/Empty")));
    // The folder list steps up to the parent because the folder it showed no longer exists.
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures"));
    EXPECT_TRUE(loaded());
    // Removing a folder with this key leaves the dialog open and the pane untouched, whereas
    // removing it with the button closes the dialog and moves the pane.
    EXPECT_TRUE(paneCalls.isEmpty());
}

TEST_F(DeleteImgFrmTest, OtherKeysOnTheFolderListOnlyReadItAgain)
{
    folder(QStringLiteral("Pictures/Empty"));
    DeleteImgFrm &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\Pictures\\Empty"));
    d.Dir1_KeyUp(forms::VK_INSERT, 0);
    EXPECT_TRUE(exists(QStringLiteral("Pictures/Empty")));
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(DeleteImgFrmTest, AFolderWithoutNormalFilesIsOfferedAtOnce)
{
    // Both rows get the offer to remove the folder. In the first it is truly empty and goes; in
    // the second the hidden file does not prevent the offer but makes the removal fail, which adds
    // an error box.
    const struct
    {
        const char *hidden; // a hidden file left in the folder, or none
        bool removed;
    } rows[] = {{nullptr, true}, {".thumbs.jpg", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.hidden ? row.hidden : "empty");
        folder(QStringLiteral("Pictures/Old"));
        if (row.hidden)
            file(QStringLiteral("Pictures/Old/") + QLatin1String(row.hidden));
        showPane();
        // Cleared after the pane is shown, so the list compared below holds only this row's calls
        // and none left from the row before.
        paneCalls.clear();
        ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures\\Old")).failed());
        DeleteImgFrm &d = dialog();
        d.Dir1->setPath(QStringLiteral("C:\\Pictures\\Old"));
        driver().answer(forms::vbYes);
        // The failed removal raises a second box, which needs an answer of its own after the Yes.
        if (!row.removed)
            driver().answer(forms::vbOK);

        d.CmdDelete->click();

        EXPECT_EQ(exists(QStringLiteral("Pictures/Old")), !row.removed);
        if (!row.removed) {
            EXPECT_TRUE(driver().shown().last().text.startsWith(
                QStringLiteral("Unable to delete the selected directory.\r\n\r\n")));
            EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
            EXPECT_TRUE(exists(QStringLiteral("Pictures/Old/") + QLatin1String(row.hidden)));
        }
        // The same three calls are expected in both rows: even a failed removal moves the pane to
        // the program folder and has it read again.
        EXPECT_EQ(paneCalls, QStringList({QStringLiteral("go C:\\Pictavo\\"),
                                          QStringLiteral("refresh"), QStringLiteral("files")}));
        EXPECT_FALSE(loaded());
        // The folder the dialog showed last, or the nearest one above it once that is gone;
        // never the program folder.
        EXPECT_EQ(rt::CurDir(), row.removed ? QStringLiteral("C:\\Pictures")
                                            : QStringLiteral("C:\\Pictures\\Old"));
        QDir(hostC() + QStringLiteral("/Pictures/Old")).removeRecursively();
    }
}

TEST_F(DeleteImgFrmTest, DeletingTheLastFilesOffersTheFolderAndNoKeepsTheDialogOpen)
{
    // The folder holds this one file, so deleting it empties the list and leads on to the question
    // about the folder itself.
    file(QStringLiteral("Pictures/Last/b.jpg"));
    DeleteImgFrm &d = dialog();
    d.Dir1->setPath(QStringLiteral("C:\\Pictures\\Last"));
    select({QStringLiteral("b.jpg")});
    driver().answer(forms::vbYes); // the shell
    driver().answer(forms::vbNo);  // remove the folder?

    d.CmdDelete->click();

    EXPECT_FALSE(exists(QStringLiteral("Pictures/Last/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/Last")));
    EXPECT_TRUE(shownTexts().last().startsWith(QStringLiteral("This directory is empty:")));
    // The No to the folder question decides the outcome: a single-file deletion otherwise closes
    // the dialog, but here it stays open on the emptied list.
    EXPECT_TRUE(loaded());
    EXPECT_EQ(d.File1->listCount(), 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(DeleteImgFrmTest, NoticesForAnEmptyListAndAnEmptySelection)
{
    const struct
    {
        QString folder;
        QString text;
    } rows[] = {
        {QStringLiteral("Pictures"), QStringLiteral("There are no files in the selected directory "
                                                    "to delete.")},
        {QStringLiteral("Shots"), QStringLiteral("Nothing was selected to delete.\r\n\r\nSelect "
                                                 "the file(s) that you want to delete and then "
                                                 "try again...")},
    };
    // The subfolder keeps Pictures from being empty, so the first row gets the plain notice and
    // not the offer to remove the folder. Shots does have a file, but none is selected.
    folder(QStringLiteral("Pictures/Sub"));
    file(QStringLiteral("Shots/b.jpg"));
    for (const auto &row : rows) {
        DeleteImgFrm &d = dialog();
        d.Dir1->setPath(windowsPath(row.folder));
        driver().answer(forms::vbOK);
        d.CmdDelete->click();
        EXPECT_EQ(driver().shown().last().text, row.text);
        EXPECT_EQ(driver().shown().last().icon, forms::vbInformation);
        EXPECT_TRUE(loaded());
        d.CmdCancel->click();
    }
    EXPECT_TRUE(exists(QStringLiteral("Shots/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/Sub")));
}

TEST_F(DeleteImgFrmTest, SelectAllNoneAndInvert)
{
    file(QStringLiteral("Pictures/b.jpg"));
    file(QStringLiteral("Pictures/c.jpg"));
    DeleteImgFrm &d = openOnPictures();
    // With a, b and c at indexes 0 to 2 and only 1 selected, inverting must give 0 and 2.
    d.File1->setSelected(1, true);
    d.CmdInverse->click();
    EXPECT_TRUE(d.File1->selected(0));
    EXPECT_FALSE(d.File1->selected(1));
    EXPECT_TRUE(d.File1->selected(2));
    d.CmdSelectNone->click();
    EXPECT_FALSE(d.File1->selected(0) || d.File1->selected(1) || d.File1->selected(2));
    d.CmdSelectAll->click();
    EXPECT_TRUE(d.File1->selected(0) && d.File1->selected(1) && d.File1->selected(2));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    d.Dir1->setPath(folder(QStringLiteral("Empty")));
    d.CmdSelectNone->click();
    d.CmdInverse->click();
    // Only Select All reports an empty list. Select None and Invert ran just before without an
    // answer queued, and the single message expected below confirms that they stay silent.
    driver().answer(forms::vbOK);
    d.CmdSelectAll->click();
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("There are no image files in the current "
                                                       "directory to select...")));
}

TEST_F(DeleteImgFrmTest, DraggingWithTheLeftButtonSelectsAndNeverClears)
{
    file(QStringLiteral("Pictures/b.jpg"));
    DeleteImgFrm &d = openOnPictures();
    // The move handler works from the focused entry, not the pointer position: the calls below
    // pass 0, 0 and still select entry 1. Entry 0 is selected beforehand to show that a drag
    // leaves earlier selections alone.
    d.File1->setListIndex(1);
    d.File1->setSelected(0, true);
    d.File1->setSelected(1, false);
    d.File1_MouseMove(forms::vbRightButton, 0, 0, 0);
    EXPECT_FALSE(d.File1->selected(1));
    d.File1_MouseMove(forms::vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(d.File1->selected(1));
    EXPECT_TRUE(d.File1->selected(0));
}

TEST_F(DeleteImgFrmTest, CancelDeletesNothingAndLeavesTheShownFolderCurrent)
{
    file(QStringLiteral("Pictures/b.jpg"));
    folder(QStringLiteral("Other"));
    DeleteImgFrm &d = openOnPictures();
    d.Dir1->setPath(QStringLiteral("C:\\Other"));
    d.CmdCancel->click();
    EXPECT_FALSE(loaded());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Other"));

    // In a QDialog, reject() is also what the Escape key runs, so leaving that way must unload the
    // form and delete nothing, just as the Cancel button does.
    openOnPictures().reject();
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/a.jpg")));
}

TEST_F(DeleteImgFrmTest, TheFavouriteButtonOpensTheFavouriteFolder)
{
    MainModule::FavoriteFolder = folder(QStringLiteral("Fav"));
    file(QStringLiteral("Fav/f.jpg"));
    DeleteImgFrm &d = openOnPictures();
    // The handler only has to move the folder list; the file list follows and shows the favourite
    // folder's single image.
    d.CmdFF_Click();
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Fav"));
    ASSERT_EQ(d.File1->listCount(), 1);
    EXPECT_EQ(d.File1->list(0), QStringLiteral("f.jpg"));
}

TEST_F(DeleteImgFrmTest, WithTheRecycleBinOnSeveralFilesGoToTheTrashWithoutAFurtherQuestion)
{
    MainModule::UseRecycleBin = true;
    // The two files get different contents, one letter each.
    file(QStringLiteral("Pictures/b.jpg"), "B");
    file(QStringLiteral("Pictures/c.jpg"), "C");
    openOnPictures();
    select({QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    driver().answer(forms::vbYes); // the dialog's own count question, and no other

    dialog().CmdDelete->click();

    EXPECT_EQ(driver().shown().size(), 1);
    EXPECT_FALSE(exists(QStringLiteral("Pictures/b.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Pictures/c.jpg")));
    QStringList trashed;
    // The trash is searched at any depth below the data folder, so the test does not depend on its
    // layout. The name filter skips companion records whose names do not end in .jpg.
    QDirIterator it(hostXdg(), {QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        trashed << QFileInfo(it.next()).fileName();
    // QDirIterator promises no order, so the names are sorted before they are compared.
    trashed.sort();
    EXPECT_EQ(trashed, QStringList({QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}));
}
