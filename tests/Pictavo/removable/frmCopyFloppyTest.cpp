/*
 * Drives the copy-from-floppy dialog through its real controls and checks the message boxes, the
 * files on both drives and whether the form is still loaded. Each test lays out the floppy and the
 * destination, sets the MainModule globals, and only then loads the dialog, which reads them as it
 * opens. Message boxes run modally inside the click, so their answers are queued on the driver
 * beforehand, in the order the boxes will appear. Tests that loop over rows share one floppy, one
 * C: drive and the same globals, so each pass resets what the last one left and ends with the form
 * unloaded.
 */
#include "FloppyDialogTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModuleState.h"
#include "Pointer.h"
#include "WaitCopyFrm.h"
#include "frmCopyFloppy.h"

#include <QPushButton>

class frmCopyFloppyTest : public FloppyDialogTest
{
protected:
    // Loads the form when it is not loaded yet, so a call after the dialog has closed gives a
    // fresh one that reads the globals and the floppy again.
    static frmCopyFloppy &dialog() { return forms::Form<frmCopyFloppy>::get(); }
    static bool loaded() { return forms::Form<frmCopyFloppy>::isLoaded(); }
};

TEST_F(frmCopyFloppyTest, ListsTheFloppysPicturesAndStartsOnTheRememberedDestination)
{
    onFloppy(QStringLiteral("b.gif"));
    onFloppy(QStringLiteral("a.jpg"));
    onFloppy(QStringLiteral("notes.txt"));
    file(QStringLiteral("Pics/cat.jpg"));
    folder(QStringLiteral("To"));
    // The rows go down the order of choice for the starting folder: the remembered path, then the
    // folder of the current image, then C:\Pictavo. C:\Gone is never created, so a remembered path
    // that no longer exists is passed over just as an empty one is.
    const struct
    {
        const char *last;
        const char *image;
        const char *destination;
    } rows[] = {
        {"C:\\To\\", "C:\\Pics\\cat.jpg", "C:\\To"},
        {"", "C:\\Pics\\cat.jpg", "C:\\Pics"},
        {"C:\\Gone\\", "", "C:\\Pictavo"},
        {"", "", "C:\\Pictavo"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.destination);
        MainModule::LastCopyToPath = QString::fromLatin1(row.last);
        MainModule::CurrentImageFile = QString::fromLatin1(row.image);
        frmCopyFloppy &d = dialog();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Copy Image(s) From Floppy Drive"));
        EXPECT_EQ(forms::helpContextId(d), frmCopyFloppy::HelpContextID);
        ASSERT_EQ(d.File1->listCount(), 2);
        EXPECT_EQ(d.File1->list(0), QStringLiteral("a.jpg"));
        EXPECT_EQ(d.File1->list(1), QStringLiteral("b.gif"));
        EXPECT_EQ(d.Dir2->path(), QString::fromLatin1(row.destination));
        // Closing unloads the form; without this the next row would get the same dialog, still on
        // this row's destination.
        d.CmdCancel->click();
        EXPECT_FALSE(loaded());
    }
}

TEST_F(frmCopyFloppyTest, CopiesTheSelectedFilesAndRemembersWhereTo)
{
    onFloppy(QStringLiteral("a.jpg"), "a");
    onFloppy(QStringLiteral("b.jpg"), "b");
    onFloppy(QStringLiteral("c.jpg"), "c");
    folder(QStringLiteral("Holiday Trips"));
    // The case differs from the folder on disk on purpose. The question shows the path in
    // capitals, while the path remembered afterwards has the disk's own spelling, C:\Holiday
    // Trips\, with a closing backslash.
    MainModule::LastCopyToPath = QStringLiteral("C:\\holiday trips\\");
    frmCopyFloppy &d = dialog();
    // The list is sorted, so 0 and 2 are a.jpg and c.jpg; b.jpg stays unselected and must not
    // arrive.
    d.File1->setSelected(0, true);
    d.File1->setSelected(2, true);
    driver().answer(forms::vbYes);

    d.CmdCopy->click();

    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral("Copy 2 files to the following "
                                                       "directory?\r\n\r\nC:\\HOLIDAY TRIPS\\")));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Holiday Trips/a.jpg")), "a");
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Holiday Trips/c.jpg")), "c");
    EXPECT_FALSE(exists(QStringLiteral("Holiday Trips/b.jpg")));
    // The sources must still be there: this is a copy, not a move.
    EXPECT_EQ(floppyFiles(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(MainModule::LastCopyToPath, QStringLiteral("C:\\Holiday Trips\\"));
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
}

TEST_F(frmCopyFloppyTest, RefusalsLeaveTheDialogOpen)
{
    // The order of the rows matters: the first needs an empty floppy, and a.jpg stays on it once
    // the second row has put it there.
    const struct
    {
        bool files;
        bool select;
        const char *destination;
        const char *message;
    } rows[] = {
        {false, false, "C:\\Pictavo",
         "There are no valid image files in the root directory of "
         "the floppy, nothing to copy..."},
        {true, false, "C:\\Pictavo", "No source files are selected, nothing to copy..."},
        {true, true, "A:\\",
         "The source and destination paths are the same, no need to copy "
         "images to selected destination..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        if (row.files)
            onFloppy(QStringLiteral("a.jpg"));
        frmCopyFloppy &d = dialog();
        if (row.select)
            d.File1->setSelected(0, true);
        d.Dir2->setPath(QString::fromLatin1(row.destination));
        driver().answer(forms::vbOK);
        d.CmdCopy->click();
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        EXPECT_TRUE(loaded());
        d.CmdCancel->click();
    }
}

TEST_F(frmCopyFloppyTest, ReplaceQuestionYesNoAndCancel)
{
    // The question comes up for b.jpg only. Yes overwrites it, No keeps the old one and goes on to
    // c.jpg, and Cancel ends the copy there: a.jpg, already copied, stays, and c.jpg never
    // arrives.
    const struct
    {
        int answer;
        QByteArray a, b, c; // the destination afterwards; empty: not there
    } rows[] = {
        {forms::vbYes, "new a", "new b", "new c"},
        {forms::vbNo, "new a", "old b", "new c"},
        {forms::vbCancel, "new a", "old b", ""},
    };
    onFloppy(QStringLiteral("a.jpg"), "new a");
    onFloppy(QStringLiteral("b.jpg"), "new b");
    onFloppy(QStringLiteral("c.jpg"), "new c");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        // The row before left a.jpg and c.jpg here. They would raise replace questions of their
        // own and use up the queued answers.
        QDir(hostC() + QStringLiteral("/To")).removeRecursively();
        file(QStringLiteral("To/b.jpg"), "old b");
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        frmCopyFloppy &d = dialog();
        d.CmdAll->click();
        // The first answer is for the confirmation of the whole copy, the second for the replace
        // question about b.jpg.
        driver().answer(forms::vbYes);
        driver().answer(row.answer);
        d.CmdCopy->click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("The following file already exists in the destination "
                                 "folder:\r\n\r\nC:\\TO\\b.jpg\r\n\r\nReplace this file with the "
                                 "one on the floppy?"));
        // Turns a missing file into an empty array, which is how the rows write "not there".
        const auto contents = [this](const char *name) {
            const QString path = hostC() + QStringLiteral("/To/") + QString::fromLatin1(name);
            return QFileInfo::exists(path) ? readFile(path) : QByteArray();
        };
        EXPECT_EQ(contents("a.jpg"), row.a);
        EXPECT_EQ(contents("b.jpg"), row.b);
        EXPECT_EQ(contents("c.jpg"), row.c);
        EXPECT_FALSE(loaded());
    }
}

TEST_F(frmCopyFloppyTest, ADiskTakenOutIsAskedForUntilItIsBackOrTheUserGivesUp)
{
    onFloppy(QStringLiteral("a.jpg"), "a");
    folder(QStringLiteral("To"));
    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp);
        // The first pass copies a.jpg here; left in place, it would bring a replace question in
        // the second pass and spoil the check that nothing was copied.
        QDir(hostC() + QStringLiteral("/To")).removeRecursively();
        folder(QStringLiteral("To"));
        putDiskIn();
        onFloppy(QStringLiteral("a.jpg"), "a");
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        frmCopyFloppy &d = dialog();
        d.File1->setSelected(0, true);
        // Taken out only after the list is filled and a file selected, so it is the copy, not the
        // loading, that finds the drive empty.
        takeDiskOut();
        driver().answer(forms::vbYes);
        driver().answer(forms::vbOK); // still out: asked again
        if (giveUp) {
            driver().answer(forms::vbCancel);
        } else {
            // Runs while the second request for the disk is open. The disk and its file have to be
            // back before OK is clicked, because the click makes the copy look again.
            driver().work<forms::MessageBoxDialog>([this](forms::MessageBoxDialog &box) {
                putDiskIn();
                onFloppy(QStringLiteral("a.jpg"), "a");
                box.button(forms::vbOK)->click();
            });
        }
        d.CmdCopy->click();

        EXPECT_EQ(
            driver().shown().last().text,
            QStringLiteral("A disk could not be found in Floppy Drive A:\\\r\n\r\nInsert disk "
                           "and then try again..."));
        EXPECT_EQ(exists(QStringLiteral("To/a.jpg")), !giveUp);
        EXPECT_FALSE(loaded());
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    }
}

// After the confirmation, a disk emptied since it was read and a file that cannot be written
// each end the copy with their box and close the dialog.
TEST_F(frmCopyFloppyTest, AnEmptiedDiskOrAFailedFileEndsTheCopy)
{
    // Only the start of each text is compared, so whatever follows the file name in the failure
    // message is left open.
    const struct
    {
        bool emptied;
        const char *last;
    } rows[] = {
        {true, "There are no files on the floppy disk to copy.\r\n\r\nInsert correct disk and "
               "then try again..."},
        {false, "Aborting, unable to copy the file:\r\n\r\nA:\\a.jpg\r\n\r\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.last);
        putDiskIn();
        onFloppy(QStringLiteral("a.jpg"), "a");
        QDir(hostC() + QStringLiteral("/To")).removeRecursively();
        // A folder of the file's name: no file to ask about, and nothing can be written there.
        folder(QStringLiteral("To/a.jpg"));
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        frmCopyFloppy &d = dialog();
        d.File1->setSelected(0, true);
        // Swaps in an empty disk behind the dialog's back: the list still shows a.jpg, but the
        // floppy no longer has it.
        if (row.emptied) {
            takeDiskOut();
            putDiskIn();
        }
        // The driver's record runs on over the rows, so the boxes of this row are counted as a
        // difference: the confirmation and the closing message.
        const qsizetype before = driver().shown().size();
        driver().answer(forms::vbYes);
        driver().answer(forms::vbOK);

        d.CmdCopy->click();

        ASSERT_EQ(driver().shown().size() - before, 2);
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.last)))
            << driver().shown().last().text.toStdString();
        EXPECT_EQ(driver().shown().last().icon,
                  row.emptied ? forms::vbInformation : forms::vbCritical);
        EXPECT_FALSE(loaded());
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    }
}

TEST_F(frmCopyFloppyTest, AFloppyThatCannotBeReadClosesTheDialogAsItOpens)
{
    takeDiskOut();
    // The modal run lets the dialog's events come, as the user's desktop would.
    driver().work<frmCopyFloppy>([](frmCopyFloppy &) { forms::DoEvents(); });
    driver().answer(forms::vbOK);
    forms::Form<frmCopyFloppy>::showModal(forms::AfterModal::Unload);
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Floppy drive A:\\ could not be read, unable to copy files..."));
    EXPECT_EQ(driver().shown().at(1).icon, forms::vbExclamation);
    EXPECT_FALSE(loaded());
}

TEST_F(frmCopyFloppyTest, CancelInTheProgressWindowStopsBeforeTheNextFile)
{
    onFloppy(QStringLiteral("a.jpg"));
    onFloppy(QStringLiteral("b.jpg"));
    file(QStringLiteral("To/a.jpg"), "old");
    MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
    frmCopyFloppy &d = dialog();
    d.CmdAll->click();
    driver().answer(forms::vbYes);
    // Cancels the progress window while the replace question for a.jpg is open, then answers No.
    // That keeps the old a.jpg, and the missing b.jpg shows that the loop stopped before the next
    // file.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        forms::Form<WaitCopyFrm>::get().CmdCancel_Click();
        box.button(forms::vbNo)->click();
    });
    // Closes the notice that the copy was canceled.
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Filecopy was canceled, all files were not copied..."));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/To/a.jpg")), "old");
    EXPECT_FALSE(exists(QStringLiteral("To/b.jpg")));
    EXPECT_FALSE(loaded());
}

TEST_F(frmCopyFloppyTest, TheDeleteKeyDeletesOnlyTheFileAtTheCaret)
{
    onFloppy(QStringLiteral("a.jpg"));
    onFloppy(QStringLiteral("b.jpg"));
    onFloppy(QStringLiteral("c.jpg"));
    frmCopyFloppy &d = dialog();
    d.File1->setSelected(0, true);
    d.File1->setSelected(2, true);
    // Puts the caret on b.jpg, the one file not selected, so that deleting by selection and
    // deleting by caret give different results.
    d.File1->setListIndex(1);
    driver().answer(forms::vbYes); // the shell's own question

    d.File1_KeyUp(forms::VK_DELETE, 0);

    EXPECT_EQ(floppyFiles(), (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_EQ(d.File1->listCount(), 2);
    EXPECT_EQ(d.File1->listIndex(), 0);

    // The image open in the main window stays.
    MainModule::CurrentImageFile = QStringLiteral("A:\\A.JPG");
    // The caret now stands on a.jpg, entry 0. The open image is written A:\A.JPG, so the match has
    // to ignore case. The answer is for the refusal.
    driver().answer(forms::vbOK);
    d.File1_KeyUp(forms::VK_DELETE, 0);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to delete this file, image is currently open..."));
    EXPECT_TRUE(onDisk(QStringLiteral("a.jpg")));
}

TEST_F(frmCopyFloppyTest, DraggingOntoTheDestinationFolderList)
{
    // With a.jpg selected and b.jpg pressed, Shift takes the pressed file alone, Ctrl the
    // selection plus the pressed file, and Alt the whole list. Shift with Alt copies nothing, and
    // neither does letting go outside the folder list.
    const struct
    {
        int keys;
        bool drops; // let go over the destination folder list, else over Cancel
        QStringList copied;
    } rows[] = {
        {forms::vbShiftMask, true, {"b.jpg"}},
        {forms::vbCtrlMask, true, {"a.jpg", "b.jpg"}},
        {forms::vbAltMask, true, {"a.jpg", "b.jpg", "c.jpg"}},
        {forms::vbShiftMask | forms::vbAltMask, true, {}},
        {forms::vbAltMask, false, {}},
    };
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        onFloppy(QString::fromLatin1(name));
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.keys << row.drops);
        QDir(hostC() + QStringLiteral("/To")).removeRecursively();
        folder(QStringLiteral("To"));
        MainModule::LastCopyToPath = QStringLiteral("C:\\To\\");
        frmCopyFloppy &d = dialog();
        d.File1->setSelected(0, true);
        d.File1->setListIndex(1); // the pressed entry, not selected yet
        d.File1->setSelected(1, false);
        // A row that copies nothing should ask nothing, so no answer is queued for it.
        if (!row.copied.isEmpty())
            driver().answer(forms::vbYes);

        d.File1_MouseDown(forms::vbLeftButton, row.keys, 0, 0);
        // The cast gives both branches one type, as the two controls are pointers to different
        // widget classes.
        d.endDrag(row.drops ? static_cast<QWidget *>(d.Dir2) : d.CmdCancel);

        EXPECT_FALSE(d.dragging());
        EXPECT_EQ(QDir(hostC() + QStringLiteral("/To")).entryList(QDir::Files), row.copied);
        // A finished copy closes the dialog; a drag that came to nothing leaves it open, and it is
        // then closed by hand so that the next row loads a new one.
        EXPECT_EQ(loaded(), row.copied.isEmpty());
        if (loaded())
            d.CmdCancel->click();
    }
}
