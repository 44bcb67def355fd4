/*
 * Exercises the rename dialog on a test C: drive. Tests place files, open the dialog, click
 * CmdRename and then check the disk, the messages and the shared MainModule state. What the driver
 * is to type or answer is queued before the click, because the prompts come up while the click is
 * still running. A successful rename ends with the question about another file: No closes the
 * dialog, Yes keeps it open with its list read again. Refusals leave both the file and the dialog
 * as they were.
 */
#include "FileDialogTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Forms.h"
#include "Help.h"
#include "MainModuleDescriptions.h"
#include "MainModuleState.h"
#include "ModuleIODescriptions.h"
#include "Pointer.h"
#include "RenameImgFrm.h"
#include "RuntimeFiles.h"

#include <QPushButton>

class RenameImgFrmTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        // Set after the base set-up, so both options are on at the start of a test whatever the
        // base does.
        MainModule::KeepRecent = true;
        MainModule::CopyDescription = true;
    }

    // The dialog takes its starting folder and selection from MainModule and the current folder as
    // it opens, so those have to be in place before the first call.
    static RenameImgFrm &dialog() { return forms::Form<RenameImgFrm>::get(); }
    static bool loaded() { return forms::Form<RenameImgFrm>::isLoaded(); }

    // The dialog on C:\Pictures with `name` selected; the open image is elsewhere.
    RenameImgFrm &openOn(const QString &name)
    {
        // The open image must be another file, because the dialog refuses to rename the one that
        // is open.
        MainModule::CurrentImageFile = file(QStringLiteral("Open/open.jpg"));
        // The file has to exist before setPath below, which brings the folder's files into File1.
        file(QStringLiteral("Pictures/") + name);
        RenameImgFrm &d = dialog();
        d.Dir1->setPath(QStringLiteral("C:\\Pictures"));
        // The match is exact, capitals included. Without a match the selection stays as the dialog
        // left it.
        for (int i = 0; i < d.File1->listCount(); ++i) {
            if (d.File1->list(i) == name)
                d.File1->setListIndex(i);
        }
        return d;
    }
};

TEST_F(RenameImgFrmTest, OpensOnTheOpenImageWithItSelected)
{
    file(QStringLiteral("Pictures/a.jpg"));
    file(QStringLiteral("Pictures/b.pcx"));
    file(QStringLiteral("Pictures/clip.avi"));
    // The capitals differ from b.pcx on the disk, so index 1 below shows that the open image is
    // found without regard to case; a.jpg holds index 0.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Pictures\\B.PCX");
    RenameImgFrm &d = dialog();

    EXPECT_EQ(d.windowTitle(), QStringLiteral("Rename Image(s)"));
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures"));
    ASSERT_EQ(d.File1->listCount(), 2); // movies are not renamed here
    EXPECT_EQ(d.File1->listIndex(), 1);
    EXPECT_TRUE(d.CmdRename->isDefault());
    EXPECT_EQ(forms::helpContextId(d), 780);
}

TEST_F(RenameImgFrmTest, WithoutAnOpenImageTheFirstFileOfTheCurrentFolderIsSelected)
{
    file(QStringLiteral("Here/b.jpg"));
    file(QStringLiteral("Here/a.jpg"));
    // No image is set in this test, so the dialog falls back on the current folder, which must be
    // changed before dialog() opens it.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Here")).failed());
    RenameImgFrm &d = dialog();
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Here"));
    EXPECT_EQ(d.File1->listIndex(), 0);
}

// The rows agree with an ending of four characters, compared without regard to case and appended
// when the typed name lacks it. For img01.jpg that is ".jpg", so holiday.gif becomes
// holiday.gif.jpg and HOLIDAY.JPG stays as typed. For img01.jpeg it is "jpeg" without the dot, so
// holiday becomes holidayjpeg.
TEST_F(RenameImgFrmTest, TheNewNameKeepsTheOldEnding)
{
    const struct
    {
        QString oldName;
        QString typed;
        QString result;
    } rows[] = {
        {"img01.jpg", "holiday", "holiday.jpg"},
        {"img01.jpg", "HOLIDAY.JPG", "HOLIDAY.JPG"},
        {"img01.jpg", "holiday.gif", "holiday.gif.jpg"},
        {"img01.jpeg", "holiday", "holidayjpeg"},
        {"img01.jpeg", "holiday.jpeg", "holiday.jpeg"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        RenameImgFrm &d = openOn(row.oldName);
        driver().input(row.typed);
        // Answers the question about another file. No unloads the dialog, so the next row opens a
        // new one.
        driver().answer(forms::vbNo);
        d.CmdRename->click();
        EXPECT_FALSE(exists(QStringLiteral("Pictures/") + row.oldName));
        // Asks the host directly, so where file names are case sensitive the capitals of
        // HOLIDAY.JPG count too.
        EXPECT_TRUE(QFile::exists(hostC() + QStringLiteral("/Pictures/") + row.result));
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("Would you like to rename another file?"));
        EXPECT_FALSE(loaded());
        // Row two asks for HOLIDAY.JPG after row one made holiday.jpg. Left in place, that file
        // would make the name count as taken.
        QFile::remove(hostC() + QStringLiteral("/Pictures/") + row.result);
    }
    // The list of shown prompts runs on over the rows, so first() is still the name prompt of row
    // one.
    EXPECT_EQ(driver().shown().first().title, RenameImgFrm::BoxTitle);
    EXPECT_EQ(driver().shown().first().text,
              QStringLiteral("Enter a new name for the file:\r\n\r\nC:\\Pictures\\img01.jpg"));
    EXPECT_EQ(driver().shown().first().defaultText, QStringLiteral("img01.jpg"));
}

TEST_F(RenameImgFrmTest, RefusalsLeaveTheFileAndTheDialog)
{
    const QString badList = QStringLiteral("A filename may not contain any of the following "
                                           "characters:\r\n\r\n\\ / : * ? \" < > |\r\n\r\nEnter a "
                                           "new name and then try again...");
    const struct
    {
        QString typed;
        QString text;
    } rows[] = {
        {"C:holiday", badList},
        {"a|b", badList},
        {"IMG01.JPG", "The new filename is the same as the current one, unable to rename "
                      "file..."},
        {"taken", "The filename that was specified already exists, unable to rename file..."},
        {"TAKEN.jpg", "The filename that was specified already exists, unable to rename file..."},
    };
    // Its own content lets the last check tell this file from a renamed img01.jpg.
    file(QStringLiteral("Pictures/taken.jpg"), "other");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        // A refusal keeps the dialog loaded, so from the second row on this is the same dialog
        // with the file selected again.
        RenameImgFrm &d = openOn(QStringLiteral("img01.jpg"));
        driver().input(row.typed);
        // Closes the refusal message; the question about another file is not reached.
        driver().answer(forms::vbOK);
        d.CmdRename->click();
        EXPECT_EQ(driver().shown().last().text, row.text);
        EXPECT_EQ(driver().shown().last().title, RenameImgFrm::BoxTitle);
        EXPECT_TRUE(exists(QStringLiteral("Pictures/img01.jpg")));
        EXPECT_TRUE(loaded());
        // The pointer has to be back to normal after a refusal as well.
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_EQ(d.File1->list(d.File1->listIndex()), QStringLiteral("img01.jpg"));
    }
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pictures/taken.jpg")), QByteArray("other"));
}

// The typed ".x" becomes ".x.jpg", the name of the hidden file. The message is the one for a
// failed rename, not the one for a name that already exists.
TEST_F(RenameImgFrmTest, AHiddenFileOfTheNewNameIsNeverReplaced)
{
    file(QStringLiteral("Pictures/.x.jpg"), "hidden");
    RenameImgFrm &d = openOn(QStringLiteral("img01.jpg"));
    driver().input(QStringLiteral(".x"));
    driver().answer(forms::vbOK);
    d.CmdRename->click();

    // Only the fixed beginning is compared; the text after the blank line is left open.
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to rename selected file to: .x.jpg\r\n\r\n")));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pictures/.x.jpg")), QByteArray("hidden"));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/img01.jpg")));
    EXPECT_TRUE(loaded());
}

// Four clicks give exactly four texts, in the order of the clicks. The third is the name prompt
// itself, so cancelling it brings no further message.
TEST_F(RenameImgFrmTest, EmptyListNoSelectionTheOpenImageAndCancelAreRefusedBeforeAnyPrompt)
{
    RenameImgFrm &d = openOn(QStringLiteral("img01.jpg"));

    d.File1->setListIndex(-1);
    driver().answer(forms::vbOK);
    d.CmdRename->click();

    // Same file as the selected one in other capitals, which still counts as the open image.
    MainModule::CurrentImageFile = QStringLiteral("c:\\PICTURES\\Img01.JPG");
    d.File1->setListIndex(0);
    driver().answer(forms::vbOK);
    d.CmdRename->click();

    // With no open image the click gets past that refusal and reaches the prompt.
    MainModule::CurrentImageFile.clear();
    driver().answer(forms::vbCancel); // the name prompt
    d.CmdRename->click();

    d.Dir1->setPath(folder(QStringLiteral("Nothing")));
    driver().answer(forms::vbOK);
    d.CmdRename->click();

    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral("A file has not been selected, nothing to rename..."),
                           QStringLiteral("Unable to rename selected file, image is currently "
                                          "open..."),
                           QStringLiteral("Enter a new name for the file:\r\n\r\n"
                                          "C:\\Pictures\\img01.jpg"),
                           QStringLiteral("There are no files in the selected directory to "
                                          "rename...")}));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/img01.jpg")));
    EXPECT_TRUE(loaded());
}

TEST_F(RenameImgFrmTest, TheDescriptionTheRecentListsAndTheFavouriteFollow)
{
    RenameImgFrm &d = openOn(QStringLiteral("img01.jpg"));
    // The folder's descriptions are loaded first, then one is set by bare file name and the set is
    // saved, so the rename finds the description on the disk.
    ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pictures\\"));
    MainModule::SetFileDescription(QStringLiteral("img01.jpg"), QStringLiteral("Beach"));
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pictures\\"));
    MainModule::RecentFiles[1] = QStringLiteral("C:\\Pictures\\img01.jpg");
    // Slots 3 and 5 name the same file, slot 3 in other capitals. The rename changes slot 3 and
    // leaves slot 5 with the old path, as the checks below record.
    MainModule::FavoriteFiles[3] = QStringLiteral("c:\\pictures\\IMG01.jpg");
    MainModule::FavoriteFiles[5] = QStringLiteral("C:\\Pictures\\img01.jpg");
    showPane();
    driver().input(QStringLiteral("beach"));
    driver().answer(forms::vbYes);

    d.CmdRename->click();

    EXPECT_TRUE(exists(QStringLiteral("Pictures/beach.jpg")));
    EXPECT_EQ(MainModule::GetFileDescription(QStringLiteral("C:\\Pictures\\beach.jpg")),
              QStringLiteral("Beach"));
    EXPECT_TRUE(
        MainModule::GetFileDescription(QStringLiteral("C:\\Pictures\\img01.jpg")).isEmpty());
    // The recent entry is emptied, not changed to the new name.
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
    EXPECT_EQ(MainModule::FavoriteFiles[3], QStringLiteral("C:\\Pictures\\beach.jpg"));
    EXPECT_EQ(MainModule::FavoriteFiles[5], QStringLiteral("C:\\Pictures\\img01.jpg"));
    EXPECT_EQ(paneCalls, QStringList(QStringLiteral("files")));
    // Yes: the dialog stays open on the list read again.
    EXPECT_TRUE(loaded());
    // Stops the test here if the count is wrong, before list(0) is read.
    ASSERT_EQ(d.File1->listCount(), 1);
    EXPECT_EQ(d.File1->list(0), QStringLiteral("beach.jpg"));
}

TEST_F(RenameImgFrmTest, ADoubleClickRenamesLikeTheButton)
{
    RenameImgFrm &d = openOn(QStringLiteral("img01.jpg"));
    d.show();
    driver().input(QStringLiteral("dbl"));
    driver().answer(forms::vbNo);
    listbox::doubleClick(listbox::listOf(*d.File1), 0);
    EXPECT_TRUE(exists(QStringLiteral("Pictures/dbl.jpg")));
    EXPECT_FALSE(loaded());
    // The current folder stays where the dialog's folder list went, even though the dialog has
    // closed.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
}
