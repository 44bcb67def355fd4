/*
 * Drives the real controls of the dialog that copies an image to a chosen folder and name, against
 * files below the folder that stands for drive C:. A test lays out files, sets the source, queues
 * the answers to the message boxes its clicks will raise, then clicks and compares message texts,
 * file contents and MainModule's variables. Those variables are both input and result:
 * SaveCopyMode decides where the source path is read from and whether a finished copy becomes the
 * current image. Mode and source have to be set before the dialog is first asked for.
 */
#include "FileDialogTest.h"

#include "Controls.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModuleState.h"
#include "RuntimeFiles.h"
#include "SaveCopyFrm.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

class SaveCopyFrmTest : public FileDialogTest
{
protected:
    // MainModule's variables outlive a test, so a mode or source left by one would steer the next.
    // Tests use mode 0 unless they set another.
    void SetUp() override
    {
        FileDialogTest::SetUp();
        MainModule::SaveCopyMode = 0;
        MainModule::DialogReturn.clear();
        // Blanks the entries but keeps their number, so that index 1 can still be read where a
        // test expects it to be empty.
        MainModule::RecentFiles.fill(QString());
    }

    static SaveCopyFrm &dialog() { return forms::Form<SaveCopyFrm>::get(); }
    static bool loaded() { return forms::Form<SaveCopyFrm>::isLoaded(); }

    // Takes a path below C: with forward slashes. A file that can't be opened gives "<missing>",
    // which sets it apart from an empty file.
    QByteArray contents(const QString &relative) const
    {
        QFile f(hostC() + u'/' + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Opens the dialog on the source's folder, as opening an image leaves the current folder.
    SaveCopyFrm &openOn(const QString &source, const QString &folder)
    {
        EXPECT_FALSE(rt::ChDir(folder).failed());
        // Mode 0 reads the source from CurrentImageFile, other modes from DialogReturn, so the
        // mode has to be chosen before this call.
        if (MainModule::SaveCopyMode == 0)
            MainModule::CurrentImageFile = source;
        else
            MainModule::DialogReturn = source;
        // Comes last so that the folder and the source are in place when the dialog is asked for.
        return dialog();
    }

    QStringList listed(SaveCopyFrm &d)
    {
        QStringList names;
        for (int i = 0; i < d.File1->listCount(); ++i)
            names << d.File1->list(i);
        return names;
    }
};

TEST_F(SaveCopyFrmTest, OpensOnTheCurrentFolderWithTheImagesOwnNameAndRefusesTheSameFile)
{
    // The disk has Beach.GIF while the source is given as beach.gif: the label keeps the given
    // spelling and the box takes the disk's. other.jpg is there to be left out of the list.
    file(QStringLiteral("Pictures/Beach.GIF"), "gif");
    file(QStringLiteral("Pictures/other.gif"));
    file(QStringLiteral("Pictures/other.jpg"));
    SaveCopyFrm &d =
        openOn(QStringLiteral("C:\\Pictures\\beach.gif"), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Save Copy"));
    EXPECT_EQ(d.lblCurrent->text(), QStringLiteral("C:\\Pictures\\beach.gif"));
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures"));
    // The list's own spelling of the name goes into the box.
    EXPECT_EQ(listed(d), QStringList({QStringLiteral("Beach.GIF"), QStringLiteral("other.gif")}));
    EXPECT_EQ(d.File1->listIndex(), 0);
    EXPECT_EQ(d.txtFilename->text(), QStringLiteral("Beach.GIF"));
    EXPECT_TRUE(d.CmdSave->isDefault());

    // The answer is queued before the click, because the message box opens and closes within the
    // click.
    driver().answer(forms::vbOK);
    d.CmdSave->click();
    // Beach.GIF in the box against beach.gif as the source is refused, so the comparison ignores
    // case.
    EXPECT_EQ(shownTexts().last(), QStringLiteral("The filename and selected path are the same as "
                                                  "the original image file, nothing to copy..."));
    EXPECT_TRUE(loaded());
    EXPECT_EQ(contents(QStringLiteral("Pictures/Beach.GIF")), QByteArray("gif"));
}

TEST_F(SaveCopyFrmTest, AJpegSourceListsBothSpellings)
{
    file(QStringLiteral("Pictures/a.jpg"));
    file(QStringLiteral("Pictures/b.jpeg"));
    file(QStringLiteral("Pictures/c.gif"));
    SaveCopyFrm &d = openOn(QStringLiteral("C:\\Pictures\\a.jpg"), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(listed(d), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpeg")}));
}

TEST_F(SaveCopyFrmTest, TheNameKeepsTheSourcesExtension)
{
    // A typed name is left alone only if it already ends in a dot and the source's extension, in
    // any case. Beach.jpg from x.gif therefore becomes Beach.jpg.gif, and Beachgif, which has no
    // dot, becomes Beachgif.gif.
    const struct
    {
        const char *typed;
        const char *source;
        const char *completed;
    } rows[] = {
        {"Beach", "C:\\a\\x.gif", "Beach.gif"},
        {"Beach.GIF", "C:\\a\\x.gif", "Beach.GIF"},
        {"Beach.jpg", "C:\\a\\x.gif", "Beach.jpg.gif"},
        {"Beachgif", "C:\\a\\x.gif", "Beachgif.gif"},
        // A four-letter extension is kept whole, and either JPEG spelling stands for the other.
        {"Beach", "C:\\a\\x.jpeg", "Beach.jpeg"},
        {"Beach.JPG", "C:\\a\\x.jpeg", "Beach.JPG"},
        {"Beach.jpeg", "C:\\a\\x.jpg", "Beach.jpeg"},
        // A source without an extension adds none; a dot in its folder is not one.
        {"Beach", "C:\\a.b\\README", "Beach"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(
            SaveCopyFrm::completedName(QString::fromUtf8(row.typed), QString::fromUtf8(row.source)),
            QString::fromUtf8(row.completed))
            << row.typed << " from " << row.source;
}

TEST_F(SaveCopyFrmTest, RefusedNamesKeepTheDialogOpen)
{
    const QString forbidden =
        QStringLiteral("A filename may not contain any of the following characters:\r\n\r\n"
                       "\\ / : * ? \" < > |\r\n\r\nEnter a new name and then try again...");
    const struct
    {
        QString typed;
        QString message;
        // The typed text without its outer spaces, which stays in the box after the refusal: three
        // spaces leave it empty.
        QString boxAfter;
    } rows[] = {
        {QStringLiteral("   "),
         QStringLiteral("You forgot to enter a filename, unable to save a copy of the current "
                        "image..."),
         QString()},
        {QStringLiteral(" Beach?.gif "), forbidden, QStringLiteral("Beach?.gif")},
        {QStringLiteral("a/b.gif"), forbidden, QStringLiteral("a/b.gif")},
    };
    file(QStringLiteral("Pictures/x.gif"));
    folder(QStringLiteral("Copies"));
    // Opens on Copies rather than the source's folder, so a file written despite a refusal would
    // show up in the empty folder checked at the end.
    SaveCopyFrm &d = openOn(QStringLiteral("C:\\Pictures\\x.gif"), QStringLiteral("C:\\Copies"));
    for (const auto &row : rows) {
        d.txtFilename->setText(row.typed);
        driver().answer(forms::vbOK);
        d.CmdSave->click();
        EXPECT_EQ(shownTexts().last(), row.message);
        EXPECT_EQ(d.txtFilename->text(), row.boxAfter);
        // An empty box has no text to select.
        if (!row.boxAfter.isEmpty()) {
            EXPECT_EQ(d.txtFilename->selectedText(), row.boxAfter);
        }
        EXPECT_TRUE(loaded());
    }
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/Copies")).entryList(QDir::Files), QStringList());
    // 100 characters can be typed, not 101.
    EXPECT_EQ(d.txtFilename->maxLength(), 100);
}

TEST_F(SaveCopyFrmTest, AThumbnailCopyGoesToTheChosenFolderAndLeavesTheMainWindowAlone)
{
    MainModule::SaveCopyMode = 1;
    // Names a different file from the source, so a copy that read or replaced the wrong variable
    // would be noticed.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Elsewhere\\shown.bmp");
    const QString source = file(QStringLiteral("Pictures/x.gif"), "GIF89a-bytes");
    folder(QStringLiteral("Copies"));
    // Registered ahead of showModal, which returns only once the dialog has closed.
    driver().work<SaveCopyFrm>([](SaveCopyFrm &d) {
        d.Dir1->setPath(QStringLiteral("C:\\Copies"));
        // The spaces are trimmed and the source's extension added, giving Beach.gif.
        d.txtFilename->setText(QStringLiteral("  Beach  "));
        d.CmdSave->click();
    });
    MainModule::DialogReturn = source;
    forms::Form<SaveCopyFrm>::showModal();
    EXPECT_FALSE(loaded());
    EXPECT_EQ(contents(QStringLiteral("Copies/Beach.gif")), QByteArray("GIF89a-bytes"));
    EXPECT_EQ(contents(QStringLiteral("Pictures/x.gif")), QByteArray("GIF89a-bytes"));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Elsewhere\\shown.bmp"));
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Copies"));
}

TEST_F(SaveCopyFrmTest, ACopyOfTheCurrentImageBecomesTheCurrentImage)
{
    file(QStringLiteral("Pictures/x.gif"), "gif");
    folder(QStringLiteral("Copies"));
    SaveCopyFrm &d = openOn(QStringLiteral("C:\\Pictures\\x.gif"), QStringLiteral("C:\\Pictures"));
    // No name is typed: the x.gif entered on opening survives the change of folder. No answer is
    // queued either, as Copies holds no file of that name.
    d.Dir1->setPath(QStringLiteral("C:\\Copies"));
    d.CmdSave->click();
    EXPECT_FALSE(loaded());
    EXPECT_EQ(contents(QStringLiteral("Copies/x.gif")), QByteArray("gif"));
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Copies\\x.gif"));
    EXPECT_EQ(MainModule::RecentFiles[1], QStringLiteral("C:\\Copies\\x.gif"));
}

TEST_F(SaveCopyFrmTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    const struct
    {
        const char *existing; // the file already in the target folder
        bool doubleClick;     // chosen by a double click in the list rather than Save
        int answer;
        QByteArray after;
    } rows[] = {
        {"Copies/x.gif", false, forms::vbNo, "old"},
        {"Copies/x.gif", false, forms::vbYes, "new"},
        {"Copies/x.gif", true, forms::vbYes, "new"},
        // Another spelling of the same name is the same file.
        {"Copies/X.GIF", false, forms::vbNo, "old"},
        // A hidden file would be lost as surely as a plain one: it is asked about too.
        {"Copies/.x.gif", false, forms::vbNo, "old"},
    };
    file(QStringLiteral("Pictures/x.gif"), "new");
    for (const auto &row : rows) {
        // Clears the previous row's file, which would otherwise lie beside X.GIF or .x.gif and
        // could raise the question itself.
        QDir(hostC() + QStringLiteral("/Copies")).removeRecursively();
        file(QString::fromUtf8(row.existing), "old");
        const QString name = QString::fromUtf8(row.existing).section(u'/', -1);
        // Sets the source again for each row, since a copy made after Yes has turned
        // C:\Copies\x.gif into the current image.
        SaveCopyFrm &d =
            openOn(QStringLiteral("C:\\Pictures\\x.gif"), QStringLiteral("C:\\Pictures"));
        d.Dir1->setPath(QStringLiteral("C:\\Copies"));
        driver().answer(row.answer);
        if (row.doubleClick) {
            // The folder's only file, hence index 0.
            d.File1->setListIndex(0);
            d.File1_DblClick();
        } else {
            d.txtFilename->setText(name);
            d.CmdSave->click();
        }
        EXPECT_TRUE(shownTexts().last().startsWith(
            QStringLiteral("The following filename already exists:\r\n\r\nC:\\Copies\\") + name))
            << row.existing;
        EXPECT_EQ(contents(QString::fromUtf8(row.existing)), row.after) << row.existing;
        EXPECT_EQ(loaded(), row.answer == forms::vbNo) << row.existing;
        // No leaves the dialog open, so it is closed here to let the next row start with a new
        // one.
        if (loaded())
            d.CmdCancel->click();
    }
}

TEST_F(SaveCopyFrmTest, AFailedCopySaysWhyAndKeepsTheCurrentImage)
{
    folder(QStringLiteral("Pictures"));
    folder(QStringLiteral("Copies"));
    SaveCopyFrm &d =
        openOn(QStringLiteral("C:\\Pictures\\gone.gif"), QStringLiteral("C:\\Pictures"));
    d.Dir1->setPath(QStringLiteral("C:\\Copies"));
    driver().answer(forms::vbOK);
    d.CmdSave->click();
    EXPECT_EQ(shownTexts().last(),
              QStringLiteral("Unable to save a copy of the file:\r\n\r\nC:\\Pictures\\gone.gif"
                             "\r\n\r\nFile not found..."));
    // Unlike a refused name, a failed copy closes the dialog.
    EXPECT_FALSE(loaded());
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\gone.gif"));
    EXPECT_FALSE(exists(QStringLiteral("Copies/gone.gif")));
}

TEST_F(SaveCopyFrmTest, TheLabelsShowTheWholePathAndCancelKeepsTheFolder)
{
    file(QStringLiteral("Pictures/Deep/a.gif"));
    folder(QStringLiteral("Other"));
    SaveCopyFrm &d =
        openOn(QStringLiteral("C:\\Pictures\\Deep\\a.gif"), QStringLiteral("C:\\Pictures\\Deep"));
    // One answer for each label clicked below.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    d.lblCurrent->Click();
    d.lblCurMsg->Click();
    const QString text =
        QStringLiteral("Complete path to current file:\r\n\r\nC:\\Pictures\\Deep\\a.gif");
    EXPECT_EQ(shownTexts(), QStringList({text, text}));

    d.Dir1->setPath(QStringLiteral("C:\\Other"));
    d.CmdCancel->click();
    EXPECT_FALSE(loaded());
    // Choosing a folder in the dialog moves the current folder at once, and Cancel does not move
    // it back.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Other"));
    EXPECT_TRUE(exists(QStringLiteral("Pictures/Deep/a.gif")));
}
