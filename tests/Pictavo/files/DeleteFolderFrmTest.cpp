/*
 * Drives the empty-folder deletion dialog through its buttons and key handler, then checks the
 * disk, the messages shown, the calls made to the pane and the current folder. Fixtures are named
 * by relative paths such as "Old/Empty" and reached by the dialog as "C:\Old\Empty". The dialog is
 * a shared form instance: fetching it loads it, and a successful deletion or Cancel unloads it.
 * Answers to message boxes are queued before the click or key that raises them, in the order the
 * boxes appear.
 */
#include "FileDialogTest.h"

#include "DeleteFolderFrm.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "RuntimeFiles.h"

#include <QPushButton>

class DeleteFolderFrmTest : public FileDialogTest
{
protected:
    static DeleteFolderFrm &dialog() { return forms::Form<DeleteFolderFrm>::get(); }
    static bool loaded() { return forms::Form<DeleteFolderFrm>::isLoaded(); }

    // The form is fetched before the path is set, so this folder replaces whichever one the form
    // picked while loading.
    DeleteFolderFrm &openOn(const QString &windowsFolder)
    {
        DeleteFolderFrm &d = dialog();
        d.Dir1->setPath(windowsFolder);
        return d;
    }
};

TEST_F(DeleteFolderFrmTest, Loads)
{
    // Set before the form is first fetched, because loading takes the starting folder from the
    // open image: Pictures/a.jpg gives C:\Pictures.
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/a.jpg"));
    DeleteFolderFrm &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete Empty Folder"));
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures"));
    EXPECT_TRUE(d.File1->isHidden());
    EXPECT_TRUE(d.CmdDelete->isDefault());
    EXPECT_EQ(forms::helpContextId(d), 710);
}

TEST_F(DeleteFolderFrmTest, RefusalsKeepTheFolderAndTheDialog)
{
    const struct
    {
        QString folder;
        QString text;
    } rows[] = {
        {QStringLiteral("C:\\"), QStringLiteral("You may not delete the root folder on your hard "
                                                "drive...")},
        {QStringLiteral("C:\\Plain"), QStringLiteral("The selected folder is not empty, unable to "
                                                     "delete...")},
        {QStringLiteral("C:\\Hidden"), QStringLiteral("The selected folder is not empty, unable "
                                                      "to delete...")},
    };
    // These files make the second and third rows non-empty. The dot file shows that a hidden entry
    // is enough for the up-front refusal.
    file(QStringLiteral("Plain/notes.txt"));
    file(QStringLiteral("Hidden/.thumbs"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.folder.toStdString());
        DeleteFolderFrm &d = openOn(row.folder);
        driver().answer(forms::vbOK);
        d.CmdDelete->click();
        EXPECT_EQ(driver().shown().last().text, row.text);
        EXPECT_TRUE(loaded());
        // A refusal leaves the form loaded, so Cancel unloads it and the next row starts afresh.
        d.CmdCancel->click();
    }
    EXPECT_TRUE(exists(QStringLiteral("Plain/notes.txt")));
    EXPECT_TRUE(exists(QStringLiteral("Hidden/.thumbs")));
}

TEST_F(DeleteFolderFrmTest, YesRemovesTheOpenedFolderAndMovesThePane)
{
    folder(QStringLiteral("Old/Empty"));
    showPane();
    DeleteFolderFrm &d = openOn(QStringLiteral("C:\\Old\\Empty"));
    // Makes the doomed folder the current one, which is what gives the closing check on the
    // current folder its meaning.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Old\\Empty")).failed());
    driver().answer(forms::vbYes);

    d.CmdDelete->click();

    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("You are about to delete the folder:\r\n\r\n"
                                                       "C:\\Old\\Empty\r\n\r\nAre you sure?")));
    EXPECT_FALSE(exists(QStringLiteral("Old/Empty")));
    EXPECT_TRUE(exists(QStringLiteral("Old")));
    // The comparison fixes the order too: the pane leaves for the program folder before it is
    // refreshed.
    EXPECT_EQ(paneCalls,
              QStringList({QStringLiteral("go C:\\Pictavo\\"), QStringLiteral("refresh")}));
    EXPECT_FALSE(loaded());
    // The removed folder was the current one: the folder above it is now, not the program's.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Old"));
}

TEST_F(DeleteFolderFrmTest, NoChangesNothingAndSubFoldersMakeTheRemovalFail)
{
    folder(QStringLiteral("Old/Sub"));
    showPane();
    DeleteFolderFrm &d = openOn(QStringLiteral("C:\\Old"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Old")).failed());
    driver().answer(forms::vbNo);
    d.CmdDelete->click();
    EXPECT_TRUE(exists(QStringLiteral("Old/Sub")));
    EXPECT_TRUE(loaded());

    // A subfolder does not trigger the "not empty" refusal, so the question is still asked and the
    // removal itself fails. Hence two answers: Yes to the question, then OK to the error.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    d.CmdDelete->click();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to remove the selected folder.\r\n\r\n")));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_TRUE(exists(QStringLiteral("Old/Sub")));
    // Neither the No nor the failed removal may move the pane; it is left alone unless the folder
    // really goes.
    EXPECT_TRUE(paneCalls.isEmpty());
    EXPECT_TRUE(loaded());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Old"));
}

TEST_F(DeleteFolderFrmTest, TheDeleteKeyRunsTheCommandAndOtherKeysDoNot)
{
    folder(QStringLiteral("Gone"));
    DeleteFolderFrm &d = openOn(QStringLiteral("C:\\Gone"));
    // No answer is queued for this key, since it must not reach the confirmation.
    d.Dir1_KeyUp(forms::VK_INSERT, 0);
    EXPECT_TRUE(exists(QStringLiteral("Gone")));
    driver().answer(forms::vbYes);
    d.Dir1_KeyUp(forms::VK_DELETE, 0);
    EXPECT_FALSE(exists(QStringLiteral("Gone")));
    EXPECT_FALSE(loaded());
}
