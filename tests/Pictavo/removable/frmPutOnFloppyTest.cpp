/*
 * Checks copying images from a hard disk folder to the floppy. The dialog starts in the folder of
 * the open image, tests the selection's size against the disk's capacity and free space, and only
 * then asks whether to copy. A refusal or a No keeps it open, while a copy that was started closes
 * it, whether it finishes, is cancelled or fails. Free space comes from a probe the tests can
 * replace, so limits can be tried to the byte without filling a disk.
 */
#include "FloppyDialogTest.h"

#include "DirListBox.h"
#include "Drives.h"
#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "MainModuleDescriptions.h"
#include "ModuleIODescriptions.h"
#include "WaitCopyFrm.h"
#include "frmPutOnFloppy.h"

#include <QPushButton>

class frmPutOnFloppyTest : public FloppyDialogTest
{
protected:
    static frmPutOnFloppy &dialog() { return forms::Form<frmPutOnFloppy>::get(); }
    static bool loaded() { return forms::Form<frmPutOnFloppy>::isLoaded(); }

    // The floppy reports this many free bytes (-1: its free space cannot be told).
    void freeSpace(qint64 bytes)
    {
        // The probe stays installed after this function returns, so `bytes` is captured by value.
        // Paths outside the floppy's host folder get no answer.
        platform::drives::setSpaceProbe([this, bytes](const QString &host) {
            if (!host.startsWith(hostA()))
                return std::optional<platform::DiskSpace>();
            platform::DiskSpace space;
            // The fields are unsigned, so -1 is raised to 0 before the cast instead of wrapping to
            // a huge number. The return below then reports it as unknown.
            space.availableToCaller = space.free = quint64(qMax<qint64>(bytes, 0));
            space.total = 1474560;
            space.blockSize = 512;
            return bytes < 0 ? std::optional<platform::DiskSpace>() : std::optional(space);
        });
    }

    // Files of these sizes in C:\Pics, all selected, in a fresh dialog on that folder.
    frmPutOnFloppy &selected(std::initializer_list<qint64> sizes)
    {
        // Emptied first, since CmdAll selects whatever is listed and a file from an earlier call
        // would add to the total size.
        QDir(hostC() + QStringLiteral("/Pics")).removeRecursively();
        // Names count up from 1 in the order of the sizes: {3, 4, 5} gives p1.jpg with 3 bytes,
        // p2.jpg with 4 and p3.jpg with 5.
        int n = 0;
        for (const qint64 size : sizes)
            file(QStringLiteral("Pics/p%1.jpg").arg(++n), QByteArray(size, 'x'));
        // Set before the dialog opens, because the open image decides which folder it starts in. A
        // dialog from an earlier call must have been closed by now.
        MainModule::CurrentImageFile = QStringLiteral("C:\\Pics\\p1.jpg");
        frmPutOnFloppy &d = dialog();
        d.CmdAll->click();
        return d;
    }
};

TEST_F(frmPutOnFloppyTest, StartsOnTheOpenImageWithItSelected)
{
    file(QStringLiteral("Pics/a.jpg"));
    file(QStringLiteral("Pics/cat.jpg"));
    file(QStringLiteral("Pics/notes.txt"));
    // The case differs from the file on disk, and the image must still be found and selected.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Pics\\CAT.JPG");
    frmPutOnFloppy &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Copy Images To Floppy"));
    EXPECT_EQ(forms::helpContextId(d), frmPutOnFloppy::HelpContextID);
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pics"));
    // notes.txt is not an image and is left out, so cat.jpg is at row 1.
    ASSERT_EQ(d.File1->listCount(), 2);
    EXPECT_FALSE(d.File1->selected(0));
    EXPECT_TRUE(d.File1->selected(1));
}

TEST_F(frmPutOnFloppyTest, CapacityAndFreeSpaceChecksComeBeforeTheQuestion)
{
    constexpr qint64 capacity = frmPutOnFloppy::FloppyCapacity;
    // Both limits are inclusive: exactly the capacity, or 100 bytes into 100 free, is accepted,
    // and one byte more is refused. Sizes are added up, so 60 and 41 make 101 and do not fit. Rows
    // about capacity have twice that much free, so room cannot be the reason. With -1 the free
    // space is unknown and the copy is offered all the same.
    const struct
    {
        std::initializer_list<qint64> sizes;
        qint64 free;
        const char *refusal; // empty: the copy is offered
    } rows[] = {
        {{capacity}, capacity, ""},
        {{capacity + 1},
         2 * capacity,
         "The selected file is too large too fit on a 1.4 megabyte "
         "floppy disk.\r\n\r\nUnable to copy file..."},
        {{capacity / 2, capacity / 2 + 2},
         2 * capacity,
         "The selected files are too large too fit on a 1.4 megabyte floppy disk.\r\n\r\nReduce "
         "the number of files to copy and then try again..."},
        {{10},
         0,
         "The current floppy disk may be full, un-formatted or not present in the "
         "drive.\r\n\r\nInsert another disk and then try again..."},
        {{100}, 100, ""},
        {{101},
         100,
         "There is not enough room on the destination disk to fit the selected "
         "file.\r\n\r\nFree some space and then try again..."},
        {{60, 41},
         100,
         "There is not enough room on the destination disk to fit the selected "
         "files.\r\n\r\nReduce the number of files to copy and then try again..."},
        {{5000}, -1, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.refusal);
        freeSpace(row.free);
        frmPutOnFloppy &d = selected(row.sizes);
        const qsizetype before = driver().shown().size();
        // A refusal has only OK. The question is answered No, so that even the accepted rows leave
        // the disk empty.
        driver().answer(*row.refusal ? forms::vbOK : forms::vbNo);
        d.CmdCopy->click();
        ASSERT_EQ(driver().shown().size(), before + 1);
        if (*row.refusal)
            EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.refusal));
        else
            EXPECT_EQ(driver().shown().last().icon, forms::vbQuestion);
        // Refused or declined, the dialog stays for another try.
        EXPECT_TRUE(loaded());
        EXPECT_TRUE(floppyFiles().isEmpty());
        // Closes the dialog so that the next row's selected() opens a new one on the new files.
        d.CmdCancel->click();
    }
}

TEST_F(frmPutOnFloppyTest, WithoutADiskTheFreeSpaceIsNoneAndNothingIsAsked)
{
    // A missing disk counts as 0 bytes free and is refused, unlike the unknown free space of -1 in
    // the table above, which lets the copy through.
    takeDiskOut();
    frmPutOnFloppy &d = selected({10});
    driver().answer(forms::vbOK);
    d.CmdCopy->click();
    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral(
                                "The current floppy disk may be full, un-formatted or not present "
                                "in the drive.\r\n\r\nInsert another disk and then try again...")));
    EXPECT_TRUE(loaded());
}

TEST_F(frmPutOnFloppyTest, CopiesOntoTheDiskAskingBeforeAReplaceAndCarriesTheDescription)
{
    // Only p2.jpg is there beforehand, so just one replace question is expected among three files.
    onFloppy(QStringLiteral("p2.jpg"), "old");
    MainModule::CopyDescription = true;
    MainModule::CopyDescFloppy = true;
    frmPutOnFloppy &d = selected({3, 4, 5});
    // The descriptions pass through arrays shared by the whole module: the folder is loaded, entry
    // 0 is filled in, and the result is saved for the dialog to find.
    ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics\\"));
    ModuleIO::DescFileNames[0] = QStringLiteral("p1.jpg");
    ModuleIO::DescTexts[0] = QStringLiteral("The first one");
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics\\"));
    // Yes starts the copy, No keeps the old p2.jpg.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbNo);

    d.CmdCopy->click();

    EXPECT_EQ(driver().shown().at(0).text, QStringLiteral("Copy 3 files to floppy disk A:\\ ?"));
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("The following file already exists in the destination "
                             "folder:\r\n\r\nA:\\p2.jpg\r\n\r\nReplace this file with the one "
                             "currently selected?"));
    EXPECT_EQ(floppyFile(QStringLiteral("p1.jpg")), "xxx");
    EXPECT_EQ(floppyFile(QStringLiteral("p2.jpg")), "old");
    // The 5 bytes of p3.jpg show that the copy went on after the No.
    EXPECT_EQ(floppyFile(QStringLiteral("p3.jpg")), "xxxxx");
    // Loading from the floppy refills the shared arrays, so the text checked next comes from the
    // disk and not from the entry set above. The result is 1, as only p1.jpg was described.
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("A:\\")), 1);
    EXPECT_EQ(ModuleIO::DescTexts[0], QStringLiteral("The first one"));
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
}

// The disk is the destination: an empty one takes the copy without a word.
TEST_F(frmPutOnFloppyTest, AnEmptyDiskTakesTheCopy)
{
    frmPutOnFloppy &d = selected({3});
    driver().answer(forms::vbYes);

    d.CmdCopy->click();

    EXPECT_EQ(shownTexts(), QStringList(QStringLiteral(
                                "Copy the file:\r\n\r\np1.jpg\r\n\r\n...to floppy disk A:\\ ?")));
    // Three bytes, the size asked for above.
    EXPECT_EQ(floppyFile(QStringLiteral("p1.jpg")), "xxx");
    EXPECT_FALSE(loaded());
}

TEST_F(frmPutOnFloppyTest, CancelInTheProgressWindowStopsBeforeTheNextFile)
{
    onFloppy(QStringLiteral("p1.jpg"), "old");
    frmPutOnFloppy &d = selected({3, 4});
    driver().answer(forms::vbYes);
    // The replace question for p1.jpg gives the test a moment in the middle of the copy to press
    // Cancel. It is then answered No, so p1.jpg itself is skipped as well.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        forms::Form<WaitCopyFrm>::get().CmdCancel_Click();
        box.button(forms::vbNo)->click();
    });
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("File copy was canceled, all files were not copied..."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbExclamation);
    // p2.jpg is missing because the cancel request is noticed before its turn. The p1.jpg found
    // here is the one that was on the disk from the start.
    EXPECT_EQ(floppyFiles(), QStringList(QStringLiteral("p1.jpg")));
    EXPECT_EQ(floppyFile(QStringLiteral("p1.jpg")), "old");
    EXPECT_FALSE(loaded());
}

TEST_F(frmPutOnFloppyTest, OneFileIsNamedInTheQuestionAndAFailedCopyAborts)
{
    frmPutOnFloppy &d = selected({3, 4});
    // CmdAll selected both files, and leaving only p1.jpg brings up the wording for a single file.
    d.File1->setSelected(1, false);
    // A folder of that name on the disk: no file to ask about, and nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(hostA() + QStringLiteral("/p1.jpg")));
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    // Exactly two boxes means that the folder named p1.jpg did not raise the replace question.
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Copy the file:\r\n\r\np1.jpg\r\n\r\n...to floppy disk A:\\ ?"));
    // Only the beginning is compared, as far as the file's path. What follows it in the message is
    // left open.
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Aborting, unable to copy the file:\r\n\r\nC:\\PICS\\p1.jpg\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(1).icon, forms::vbCritical);
    // The folder made above is still on the disk but is not counted, as this list holds files
    // only.
    EXPECT_TRUE(floppyFiles().isEmpty());
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("WaitCopyFrm")));
}
