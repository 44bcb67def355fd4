/*
 * Checks copying from one floppy to another through a single drive. The selected files are read
 * into a working folder under the temporary folder, the disks are changed at a prompt, and the
 * copies are then written out. The change of disks has to happen while that prompt is open, so the
 * tests queue a piece of work for the box instead of a plain answer. Besides the destination's
 * contents, they compare the temporary folder before and after and expect both the dialog and the
 * progress window to be gone.
 */
#include "FloppyDialogTest.h"

#include "Drives.h"
#include "FileListBox.h"
#include "Forms.h"
#include "ModuleIO.h"
#include "WaitCopyFrm.h"
#include "frmDiskcopy.h"

#include <QPushButton>

class frmDiskcopyTest : public FloppyDialogTest
{
protected:
    static frmDiskcopy &dialog() { return forms::Form<frmDiskcopy>::get(); }
    static bool loaded() { return forms::Form<frmDiskcopy>::isLoaded(); }

    // The host temporary folder, where the copy keeps its working folder.
    QString hostTemp() const { return platform::toHost(ModuleIO::GetTempFolder()); }
    // Hidden entries and folders are included, so a working folder left behind would show up when
    // two of these lists are compared.
    QStringList tempEntries() const
    {
        return QDir(hostTemp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Swaps the source disk for the destination disk holding `files`, as the user does when
    // asked for it, and answers the question so.
    // With `cancel`, the progress window's Cancel is pressed meanwhile.
    void swapDisksAndAnswer(int answer, const QStringList &files = {}, bool cancel = false)
    {
        // The work runs later, inside the click on CmdCopy, when this function has already
        // returned. That is why the arguments are captured by value.
        driver().work<forms::MessageBoxDialog>(
            [this, answer, files, cancel](forms::MessageBoxDialog &box) {
                // The source files are gone from the drive before the destination disk goes in, so
                // whatever is written afterwards can only come from the working copies.
                QDir(hostA()).removeRecursively();
                putDiskIn();
                for (const QString &name : files)
                    onFloppy(name, "on the destination");
                if (cancel)
                    forms::Form<WaitCopyFrm>::get().CmdCancel_Click();
                // The button comes last: it ends the box and lets the copy go on, so the disk and
                // the cancel request must be in place by then.
                box.button(answer)->click();
            });
    }
};

TEST_F(frmDiskcopyTest, CopiesTheSelectionOntoTheSecondDiskAndLeavesNothingBehind)
{
    // Different contents let the test tell a copied file from one that was already on the
    // destination.
    onFloppy(QStringLiteral("a.jpg"), "a");
    onFloppy(QStringLiteral("b.jpg"), "b");
    onFloppy(QStringLiteral("c.jpg"), "c");
    // Something of someone else's in the temporary folder, named like a copied file.
    {
        QDir().mkpath(hostTemp());
        QFile theirs(hostTemp() + QStringLiteral("/a.jpg"));
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("not ours");
    }
    // Taken after the foreign a.jpg was written, so that file is expected to be there at the end
    // too.
    const QStringList before = tempEntries();
    frmDiskcopy &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Copy Images From Floppy To Floppy"));
    // Rows 0 and 2 are a.jpg and c.jpg. b.jpg stays unselected and must not reach the second disk.
    d.File1->setSelected(0, true);
    d.File1->setSelected(2, true);
    driver().answer(forms::vbOK);  // the source disk is in
    driver().answer(forms::vbYes); // copy 2 files
    // This is the third box, so it must be queued third. The c.jpg already on the destination is
    // what brings up the fourth, the replace question.
    swapDisksAndAnswer(forms::vbOK, {QStringLiteral("c.jpg")});
    driver().answer(forms::vbNo); // keep the destination's c.jpg

    d.CmdCopy->click();

    EXPECT_EQ(shownTexts(),
              (QStringList{
                  "Make sure the SOURCE disk is inserted and then press the OK button to continue.",
                  "Copy 2 files to another floppy disk?",
                  "Insert the DESTINATION disk and then press the OK button to continue.",
                  "The following file already exists on the destination floppy:\r\n\r\nc.jpg\r\n"
                  "\r\nReplace this file with the one from the source disk?"}));
    // a.jpg was copied and c.jpg kept, since No skips just that one file and does not end the
    // copy.
    EXPECT_EQ(floppyFiles(), (QStringList{"a.jpg", "c.jpg"}));
    EXPECT_EQ(floppyFile(QStringLiteral("a.jpg")), "a");
    EXPECT_EQ(floppyFile(QStringLiteral("c.jpg")), "on the destination");
    EXPECT_EQ(tempEntries(), before);
    // The selection also has an a.jpg, so a working copy placed straight in the temporary folder
    // would have overwritten this one.
    EXPECT_EQ(readFile(hostTemp() + QStringLiteral("/a.jpg")), "not ours");
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
}

TEST_F(frmDiskcopyTest, EveryWayOutAfterTheReadingPassRemovesOnlyItsOwnCopies)
{
    // The rows leave at later and later points. The first two write nothing. In the third, a.jpg
    // is already written when the question about b.jpg comes, so it stays on the destination after
    // Cancel.
    const struct
    {
        const char *name;
        int destinationAnswer; // to the question for the destination disk
        bool cancelProgress;   // the progress window's Cancel pressed meanwhile
        int replaceAnswer;     // to the replace question of b.jpg; 0: b.jpg is not there
        QStringList onDestination;
        const char *notice; // the last box
    } rows[] = {
        {"cancel at the destination prompt",
         forms::vbCancel,
         false,
         0,
         {},
         "Insert the DESTINATION disk and then press the OK button to continue."},
        {"cancel in the progress window",
         forms::vbOK,
         true,
         0,
         {},
         "File copy was canceled, all files were not copied..."},
        {"cancel at the replace question",
         forms::vbOK,
         false,
         forms::vbCancel,
         {"a.jpg", "b.jpg"},
         "The following file already exists on the destination floppy:\r\n\r\nb.jpg\r\n\r\n"
         "Replace this file with the one from the source disk?"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(hostA()).removeRecursively();
        putDiskIn();
        onFloppy(QStringLiteral("a.jpg"));
        onFloppy(QStringLiteral("b.jpg"));
        // Listed anew for each row, before the dialog opens, so a row is judged only by what its
        // own copy leaves behind.
        const QStringList before = tempEntries();
        frmDiskcopy &d = dialog();
        d.CmdAll->click();
        driver().answer(forms::vbOK);
        driver().answer(forms::vbYes);
        swapDisksAndAnswer(row.destinationAnswer,
                           row.replaceAnswer ? QStringList{QStringLiteral("b.jpg")} : QStringList{},
                           row.cancelProgress);
        // At most one of these two answers is queued: the replace question arises only in the row
        // with b.jpg on the destination, and the cancellation notice only after the progress
        // window's Cancel.
        if (row.replaceAnswer)
            driver().answer(row.replaceAnswer);
        if (row.cancelProgress)
            driver().answer(forms::vbOK);

        d.CmdCopy->click();

        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.notice));
        EXPECT_EQ(floppyFiles(), row.onDestination);
        if (row.replaceAnswer) {
            // Cancel at the question leaves the existing file as it was.
            EXPECT_EQ(floppyFile(QStringLiteral("b.jpg")), "on the destination");
        }
        EXPECT_EQ(tempEntries(), before);
        EXPECT_FALSE(loaded());
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    }
}

TEST_F(frmDiskcopyTest, AnEmptySourceDiskClosesTheDialogWithoutCopying)
{
    onFloppy(QStringLiteral("a.jpg"));
    frmDiskcopy &d = dialog();
    d.File1->setSelected(0, true);
    driver().answer(forms::vbOK);
    // Queued for the second box, the question whether to copy. By then the dialog still has a.jpg
    // selected, although the disk no longer holds it.
    driver().work<forms::MessageBoxDialog>([this](forms::MessageBoxDialog &box) {
        // The disk is changed for one with only a hidden file after the list was read.
        QFile::remove(hostA() + QStringLiteral("/a.jpg"));
        // A hidden file does not count as something to copy, so the disk is reported as having no
        // files.
        onFloppy(QStringLiteral(".hidden"));
        box.button(forms::vbYes)->click();
    });
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    // With a single file selected the question gives its name instead of a count.
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Copy the file:\r\n\r\na.jpg\r\n\r\n...to another floppy disk?"));
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("There are no files on the source disk to copy.\r\n\r\nInsert correct "
                             "disk and then try again..."));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
    EXPECT_FALSE(loaded());
}
