/*
 * Tests the commands on the source pane: renaming and deleting the current file and reporting on
 * the folder. A helper creates files in a simulated C:\Pics, points the drive, folder and file
 * boxes there and puts the caret on one file. The commands then have to respect the open show,
 * whose lines, textures and favourites may name the same file in another spelling. Prompts are
 * answered from the driver's queue, filled before each command.
 */
#include "SlideEditorCommandsFixture.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "RuntimeFiles.h"

namespace {

class SlideLoadFrmSourceFilesTest : public SlideEditorCommandsTest
{
protected:
    // The source pane on C:\Pics, holding these files; the one named `current` has the caret.
    SlideLoadFrm &onPics(const QStringList &files, const QString &current)
    {
        // Each file holds its own name as content, which lets a test tell later whether a file was
        // replaced.
        for (const QString &name : files)
            makeFile(QStringLiteral("c/Pics/") + name, name.toUtf8());
        SlideLoadFrm &e = editor();
        e.Drive1->setDrive(QStringLiteral("C"));
        e.Dir1->setPath(QStringLiteral("C:\\Pics"));
        e.File1->setPath(QStringLiteral("C:\\Pics"));
        // Finds the row by name, because the box decides its own order; if no row matches, the
        // caret is left where it is.
        for (int i = 0; i < e.File1->listCount(); ++i)
            if (e.File1->list(i) == current)
                e.File1->setListIndex(i);
        return e;
    }

    bool exists(const QString &relative) const { return QFile::exists(hostC() + u'/' + relative); }
};

struct RenameCase
{
    const char *file;
    const char *typed;
    const char *result;
};

// The extension is the text after the last dot, of any length.
TEST_F(SlideLoadFrmSourceFilesTest, ARenamedFileKeepsItsExtension)
{
    // The kept extension is added in capitals only when it was not typed: "test" becomes
    // test.MPEG, while "Holiday.jpg" stays as it is.
    const RenameCase cases[] = {
        {"beach.jpg", "sunset", "sunset.JPG"},
        {"clip.mpeg", "test", "test.MPEG"},
        {"photo.jpg", "Holiday.jpg", "Holiday.jpg"},
    };
    for (const RenameCase &c : cases) {
        SlideLoadFrm &e = onPics({QString::fromLatin1(c.file)}, QString::fromLatin1(c.file));
        driver().input(QString::fromLatin1(c.typed));
        e.mnuRenameFile_Click();
        EXPECT_TRUE(exists(QStringLiteral("Pics/") + QLatin1String(c.result))) << c.file;
        EXPECT_FALSE(exists(QStringLiteral("Pics/") + QLatin1String(c.file))) << c.file;
        // Clears the folder for the next case, so that its file is the only one in the pane.
        rt::Kill(QStringLiteral("C:\\Pics\\") + QLatin1String(c.result));
    }
}

// A file of the new name is never replaced, even one the plain file search does not see.
TEST_F(SlideLoadFrmSourceFilesTest, RenameNeverReplacesAFile)
{
    // A leading dot makes the second file hidden on Unix-like hosts, so an ordinary search would
    // report the name as free.
    SlideLoadFrm &e =
        onPics({QStringLiteral("a.jpg"), QStringLiteral(".b.jpg")}, QStringLiteral("a.jpg"));
    driver().input(QStringLiteral(".b.jpg"));
    driver().answer(forms::vbOK);
    e.mnuRenameFile_Click();
    // Index 0 is the prompt for the new name; the refusal is the second window.
    EXPECT_EQ(shownText(1), QStringLiteral("The filename that was specified already exists, "
                                           "unable to rename file..."));
    // The contents prove that neither file was overwritten or moved.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/.b.jpg")), QByteArray(".b.jpg"));
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pics/a.jpg")), QByteArray("a.jpg"));
}

// Every slide, texture and favourite entry naming the renamed file follows it.
TEST_F(SlideLoadFrmSourceFilesTest, ARenamedFileKeepsItsPlaceInTheShowAndTheFavourites)
{
    SlideLoadFrm &e =
        onPics({QStringLiteral("a.jpg"), QStringLiteral("z.jpg")}, QStringLiteral("a.jpg"));
    // The show lies in C:\Pics too, so the plain "a.jpg" resolves to the file being renamed. Three
    // lines name it in different spellings; "z.jpg" is the control.
    withShow(QStringLiteral("C:\\Pics\\Trip.pxs"),
             {QStringLiteral("a.jpg"), QStringLiteral("C:\\PICS\\A.JPG"), QStringLiteral("z.jpg"),
              QStringLiteral("c:\\pics\\a.jpg")});
    ModuleSlides::SlideTexture[2] = QStringLiteral("C:\\Pics\\a.jpg");
    MainModule::FavoriteFiles[3] = QStringLiteral("C:\\Pics\\a.jpg");
    MainModule::FavoriteFiles[8] = QStringLiteral("c:\\PICS\\a.JPG");
    driver().input(QStringLiteral("b"));
    driver().answer(forms::vbOK);
    e.mnuRenameFile_Click();
    const QString renamed = QStringLiteral("C:\\Pics\\b.JPG");
    // Updated lines take the full new path, the formerly relative one included, while the line of
    // the other file keeps its relative form.
    EXPECT_EQ(viewList(), (QStringList{renamed, renamed, QStringLiteral("z.jpg"), renamed}));
    EXPECT_EQ(ModuleSlides::SlideTexture[2], renamed);
    EXPECT_EQ(MainModule::FavoriteFiles[3], renamed);
    EXPECT_EQ(MainModule::FavoriteFiles[8], renamed);
    EXPECT_TRUE(ModuleSlides::ShowModified);
    // The name prompt and a single notice, although three lines and a texture were changed.
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(shownText(1), QStringLiteral("The old filename was in the current slide show, the "
                                           "entry for this slide was updated as a result..."));
}

TEST_F(SlideLoadFrmSourceFilesTest, AFileTheShowUsesIsNotDeleted)
{
    SlideLoadFrm &e = onPics({QStringLiteral("t.bmp")}, QStringLiteral("t.bmp"));
    withShow(Show, {QStringLiteral("C:\\Shows\\a.jpg")});
    // The file is used only as a texture and spelled in another case; no line of the list names
    // it. That alone must block the deletion.
    ModuleSlides::SlideTexture[0] = QStringLiteral("c:\\pics\\T.BMP");
    e.File1->setSelected(0, true);
    driver().answer(forms::vbOK);
    e.mnuDeleteFile_Click();
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("Unable to delete this file, image is in "
                                                      "the currently open slide show.")));
    EXPECT_TRUE(exists(QStringLiteral("Pics/t.bmp")));
}

TEST_F(SlideLoadFrmSourceFilesTest, TheInformationOfAnEmptyFolder)
{
    SlideLoadFrm &e = onPics({}, QString());
    driver().answer(forms::vbOK);
    // The report opens even with no files and no current row, and gives its counts as None and 0.
    e.mnuSourceInfo_Click();
    EXPECT_EQ(driver().shown().at(0).title,
              QStringLiteral("Pictavo - [Source Folder Information]"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("Number of valid files = None\r\nNumber of "
                                                    "files selected = 0\r\nTotal file size = 0 "
                                                    "bytes")));
}

} // namespace
