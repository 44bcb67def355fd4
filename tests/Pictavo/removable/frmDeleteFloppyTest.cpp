/*
 * Drives the dialog that deletes images from a floppy and checks what is left on the disk. A test
 * puts files on the drive's host folder, sets the thumbnail choice in MainModule, and only then
 * opens the dialog, which reads both. Answers for the message boxes are queued before CmdCopy is
 * clicked, because the boxes open and close during that click. Afterwards the test compares the
 * texts shown, the remaining files, the stored choice and whether the form is still loaded.
 */
#include "FloppyDialogTest.h"

#include "FileListBox.h"
#include "Forms.h"
#include "Help.h"
#include "frmDeleteFloppy.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmDeleteFloppyTest : public FloppyDialogTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first. The thumbnail settings are static and outlive a test, so
        // they are put back to "?" and off here.
        FloppyDialogTest::SetUp();
        MainModule::ThumbnailExtension = QStringLiteral("?");
        MainModule::ThumbnailDelete = false;
    }

    static frmDeleteFloppy &dialog() { return forms::Form<frmDeleteFloppy>::get(); }
    static bool loaded() { return forms::Form<frmDeleteFloppy>::isLoaded(); }

    // Selects the listed files of these names.
    static void select(frmDeleteFloppy &d, const QStringList &names)
    {
        // Each row is set one way or the other, so an earlier selection is replaced, not added to.
        // The match is case-sensitive, and a name that is not listed is silently passed over.
        for (int index = 0; index < d.File1->listCount(); ++index)
            d.File1->setSelected(index, names.contains(d.File1->list(index)));
    }
};

TEST_F(frmDeleteFloppyTest, LoadsTheThumbnailChoiceAndNamesTheDrive)
{
    MainModule::ThumbnailExtension = QStringLiteral("THM");
    MainModule::ThumbnailDelete = true;
    frmDeleteFloppy &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete Images On Floppy"));
    EXPECT_EQ(forms::helpContextId(d), frmDeleteFloppy::HelpContextID);
    EXPECT_EQ(d.lblMsg->text(), QStringLiteral("Contents of Floppy Drive A:\\"));
    EXPECT_TRUE(d.CheckDelThumbnail->isChecked());
    EXPECT_EQ(d.txtExt->text(), QStringLiteral("THM"));
}

TEST_F(frmDeleteFloppyTest, SeveralFilesAreAskedAboutOnceAndOnlyTheSelectedGo)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        onFloppy(QString::fromLatin1(name));
    // The open image is written in capitals while the disk holds c.jpg, so the refusal depends on
    // a comparison that ignores case.
    MainModule::CurrentImageFile = QStringLiteral("A:\\C.JPG");
    frmDeleteFloppy &d = dialog();
    select(d, {"a.jpg", "c.jpg", "d.jpg"});
    // Yes goes to the single question about all 3 files, OK to the notice about the one that is
    // open.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);

    d.CmdCopy->click();

    EXPECT_EQ(
        shownTexts(),
        (QStringList{"You are about to delete 3 files from Floppy Drive A:\\\r\n\r\nAre you "
                     "sure?",
                     "Unable to delete:\r\n\r\nA:\\c.jpg\r\n\r\nImage is currently open..."}));
    // Of a, c and d, the open c.jpg is refused without stopping the others. b.jpg stays because it
    // was not selected.
    EXPECT_EQ(floppyFiles(), (QStringList{"b.jpg", "c.jpg"}));
    EXPECT_FALSE(loaded());
}

TEST_F(frmDeleteFloppyTest, OneFileGetsOnlyTheSystemsQuestion)
{
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(answer);
        // The Yes round comes last because it empties the disk. Both files are put on again each
        // round, so neither round depends on what the other left.
        onFloppy(QStringLiteral("photo.jpg"));
        onFloppy(QStringLiteral("photo.thm"));
        MainModule::ThumbnailDelete = true;
        MainModule::ThumbnailExtension = QStringLiteral("thm");
        frmDeleteFloppy &d = dialog();
        select(d, {"photo.jpg"});
        // The list of shown boxes grows over both rounds, so the one new box is counted from here.
        const qsizetype before = driver().shown().size();
        driver().answer(answer);
        d.CmdCopy->click();
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_TRUE(driver().shown().last().text.startsWith(u"Are you sure you want to"));
        // No keeps the thumbnail as well.
        EXPECT_EQ(floppyFiles(),
                  answer == forms::vbNo ? (QStringList{"photo.jpg", "photo.thm"}) : QStringList());
        EXPECT_FALSE(loaded());
    }
}

TEST_F(frmDeleteFloppyTest, ThumbnailFilesNeverIncludeAListedFileLeftUnselected)
{
    // With "?" the names matching photo.* are jpg, thm, txt and bmp. The first three go, while
    // photo.bmp is held back. photograph.jpg does not match, since the dot must follow the stem
    // directly.
    const struct
    {
        const char *extension;
        QStringList left;
    } rows[] = {
        // Any extension: PHOTO.BMP is an image of the list, and it was not selected.
        {"?", {"other.thm", "photo.bmp", "photograph.jpg"}},
        {"THM", {"other.thm", "photo.bmp", "photo.txt", "photograph.jpg"}},
        // Nothing of that extension.
        {"ZZZ", {"other.thm", "photo.bmp", "photo.thm", "photo.txt", "photograph.jpg"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.extension);
        // Wiping the host folder and putting the disk in again keeps one row's survivors out of
        // the next row's expected list.
        QDir(hostA()).removeRecursively();
        putDiskIn();
        for (const char *name :
             {"photo.jpg", "photo.thm", "photo.txt", "photo.bmp", "photograph.jpg", "other.thm"})
            onFloppy(QString::fromLatin1(name));
        frmDeleteFloppy &d = dialog();
        d.CheckDelThumbnail->setChecked(true);
        // The choice is made in the controls, not in MainModule, so the checks after the click
        // show that it was written back.
        d.txtExt->setText(QString::fromLatin1(row.extension));
        select(d, {"photo.jpg"});
        driver().answer(forms::vbYes); // the system's question
        d.CmdCopy->click();
        EXPECT_EQ(floppyFiles(), row.left);
        EXPECT_EQ(MainModule::ThumbnailExtension, QString::fromLatin1(row.extension));
        EXPECT_TRUE(MainModule::ThumbnailDelete);
    }
}

TEST_F(frmDeleteFloppyTest, TheThumbnailNameKeepsTheWholeExtensionOff)
{
    // Only what follows the last dot is exchanged: MY.PHOTO.JPG becomes MY.PHOTO.THM, and the four
    // letters of JPEG go as a whole. An extension of "?" turns into "*".
    const struct
    {
        const char *path;
        const char *extension;
        const char *pattern;
    } rows[] = {
        {"A:\\PHOTO.JPG", "THM", "A:\\PHOTO.THM"},
        {"A:\\PHOTO.JPG", "?", "A:\\PHOTO.*"},
        // A two-letter type would otherwise name every file that begins with the stem.
        {"A:\\CLIP.QT", "?", "A:\\CLIP.*"},
        {"A:\\PHOTO.JPEG", "THM", "A:\\PHOTO.THM"},
        {"A:\\MY.PHOTO.JPG", "THM", "A:\\MY.PHOTO.THM"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(frmDeleteFloppy::thumbnailPattern(QString::fromLatin1(row.path),
                                                    QString::fromLatin1(row.extension)),
                  QString::fromLatin1(row.pattern));
}

TEST_F(frmDeleteFloppyTest, RefusalsKeepTheDialogAndStoreTheChoice)
{
    // The order of the rows matters. The first needs the floppy still empty, and the a.jpg added
    // by the second is not removed before the third.
    const struct
    {
        bool files;
        const char *select;
        const char *message;
    } rows[] = {
        {false, "", "There are no files on this floppy to delete."},
        {true, "",
         "Nothing was selected to delete.\r\n\r\nSelect the file(s) that you want to "
         "delete and then try again..."},
        {true, "a.jpg", "Unable to delete this file, image is currently open..."},
    };
    MainModule::CurrentImageFile = QStringLiteral("a:\\A.jpg");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        if (row.files)
            onFloppy(QStringLiteral("a.jpg"));
        frmDeleteFloppy &d = dialog();
        if (*row.select)
            select(d, {QString::fromLatin1(row.select)});
        // Blanks alone count as any extension and are stored as "?", even though the deletion
        // itself is refused.
        d.txtExt->setText(QStringLiteral("  "));
        driver().answer(forms::vbOK);
        d.CmdCopy->click();
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        EXPECT_EQ(MainModule::ThumbnailExtension, QStringLiteral("?"));
        EXPECT_TRUE(loaded());
        // Closing the dialog lets the next round open a new one that lists the disk as it is by
        // then.
        d.CmdCancel->click();
    }
    EXPECT_TRUE(onDisk(QStringLiteral("a.jpg")));
}

TEST_F(frmDeleteFloppyTest, TypingIntoTheExtensionBox)
{
    // The handler is called directly, so `after` holds its own effect only. For "TH" and 'M' it
    // returns true and leaves "TH", with the letter still to be entered by the box. For "?" and
    // 'T' it returns false, having replaced the text with "T" itself.
    const struct
    {
        const char *before;
        char typed;
        bool typedNormally;
        const char *after;
    } rows[] = {
        {"?", 'T', false, "T"},  {"TH", 'M', true, "TH"},  {"THM", '.', false, "?"},
        {"TH", '*', false, "?"}, {"A B", 'C', false, "C"}, {"?", '\b', true, "?"},
    };
    frmDeleteFloppy &d = dialog();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        d.txtExt->setText(QString::fromLatin1(row.before));
        EXPECT_EQ(d.txtExt_KeyPress(QChar::fromLatin1(row.typed)), row.typedNormally);
        EXPECT_EQ(d.txtExt->text(), QString::fromLatin1(row.after));
    }
    // The check box is still off here, because SetUp cleared ThumbnailDelete before the dialog was
    // opened.
    d.CmdAllThumbnails->click();
    EXPECT_TRUE(d.CheckDelThumbnail->isChecked());
    EXPECT_EQ(d.txtExt->text(), QStringLiteral("?"));
}
