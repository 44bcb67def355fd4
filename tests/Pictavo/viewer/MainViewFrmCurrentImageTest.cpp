/*
 * Tests the main window's commands on the image that is open: clear, reload, delete and rename. A
 * test opens or names a picture, queues the answers for the message boxes and prompts on driver(),
 * calls the click handler, and then compares the window, the files on the host disk and the recent
 * and favorite lists. Answers are queued before the handler runs, because the boxes open and close
 * inside that call. The boxes stay listed in driver().shown(), so later checks in a test count on
 * from the earlier ones.
 */
#include "MainWindowTest.h"

#include "MainModuleOpen.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "SignalRows.h"

#include "Application.h"

#include <QFileInfo>

#include <csignal>

using namespace forms;

class MainViewFrmCurrentImageTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MainModule::KeepRecent = true;
    }

    // Opens a picture into the window as the Open command does.
    QString openPicture(const QString &name, int width = 4, int height = 3)
    {
        const QString path = picture(name, width, height);
        // Loading the window empties CurrentImageFile, so it has to be loaded before the picture
        // is opened.
        window();
        MainModule::OpenChosenImageFile(path);
        // EXPECT is used here since the ASSERT macros of GoogleTest return without a value and so
        // cannot stand in a function that returns a QString.
        EXPECT_EQ(MainModule::CurrentImageFile, path);
        return path;
    }

    bool onDisk(const QString &name) const
    {
        // Looks at the host folder behind C:\Pictures directly, so the result does not depend on
        // the program's own file functions.
        return QFileInfo::exists(hostC() + QStringLiteral("/Pictures/") + name);
    }

    void expectNoImage()
    {
        EXPECT_TRUE(MainModule::CurrentImageFile.isEmpty());
        EXPECT_EQ(window().windowTitle(), QStringLiteral("Pictavo"));
        EXPECT_EQ(panel(2), QStringLiteral("Pictavo"));
        EXPECT_FALSE(window().mnuFullScreen->isEnabled());
        // Qt reports a child widget as not visible while its window has not been shown, so the
        // frame is judged only when the window itself is visible.
        EXPECT_TRUE(window().picFrame->isVisible() || !window().isVisible());
        EXPECT_EQ(mousePointer(), vbDefault);
    }
};

TEST_F(MainViewFrmCurrentImageTest, ClearLeavesTheFileAndAsksOnlyForTheUnsavedImage)
{
    const QString path = openPicture(QStringLiteral("beach.bmp"));
    window().mnuClear_Click();
    EXPECT_TRUE(driver().shown().isEmpty());
    expectNoImage();
    EXPECT_TRUE(onDisk(QStringLiteral("beach.bmp")));
    EXPECT_EQ(MainModule::RecentFiles[1], path);

    // Clear tells the unsaved image by this path alone: the test makes no such file, yet naming it
    // as the current image is enough to bring up the question.
    const QString untitled = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    MainModule::CurrentImageFile = untitled;
    driver().answer(vbNo);
    window().mnuClear_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral(
                  "The current file has not been saved.\r\n\r\nDiscard changes and continue?"));
    EXPECT_EQ(MainModule::DialogResult, vbNo);
    EXPECT_EQ(MainModule::CurrentImageFile, untitled);

    // With Yes the same command goes through and empties the window, so the No above was what kept
    // the image.
    driver().answer(vbYes);
    window().mnuClear_Click();
    expectNoImage();
}

TEST_F(MainViewFrmCurrentImageTest, ReloadReadsTheFileAgainAndKeepsThePictureWhenItIsGone)
{
    openPicture(QStringLiteral("beach.bmp"), 4, 3);
    MainViewFrm &w = window();
    // Writes a larger picture over the same file while the window still holds the 4x3 one, so the
    // size tells whether the file was read again.
    picture(QStringLiteral("beach.bmp"), 8, 6);

    // The hourglass marks the program as busy. Reload must then do nothing, so the old size stays
    // although the file has changed.
    setMousePointer(vbHourglass);
    w.mnuReloadImage_Click();
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(4, 3));
    setMousePointer(vbDefault);

    w.mnuReloadImage_Click();
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(8, 6));
    EXPECT_EQ(panel(4), QStringLiteral("8x6 pixels"));
    EXPECT_TRUE(driver().shown().isEmpty());

    // With the file gone the next reload fails; the 8x6 picture read before must stay in the
    // window and the pointer must return to normal.
    ASSERT_TRUE(QFile::remove(hostC() + QStringLiteral("/Pictures/beach.bmp")));
    driver().answer(vbOK);
    w.mnuReloadImage_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to reload the current image file.\r\n\r\n")));
    EXPECT_TRUE(driver().shown().at(0).text.endsWith(u"..."));
    EXPECT_EQ(driver().shown().at(0).icon, vbCritical);
    EXPECT_EQ(w.MainImage->Picture().size(), QSize(8, 6));
    EXPECT_FALSE(w.picFrame->isHidden());
    EXPECT_EQ(mousePointer(), vbDefault);
}

TEST_F(MainViewFrmCurrentImageTest, DeleteSendsTheFileToTheTrashAfterTheDesktopsQuestion)
{
    MainModule::UseRecycleBin = true;
    const QString path = openPicture(QStringLiteral("beach.bmp"));
    // The favorite is set by hand, so that the delete can be seen to empty this list as well as
    // the recent one.
    MainModule::FavoriteFiles[0] = path;

    // No: the image stays open.
    driver().answer(vbNo);
    window().mnuDeleteCurrentImage_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).icon, vbQuestion);
    EXPECT_TRUE(driver().shown().at(0).text.contains(u"beach.bmp"));
    EXPECT_EQ(MainModule::CurrentImageFile, path);
    EXPECT_TRUE(onDisk(QStringLiteral("beach.bmp")));

    driver().answer(vbYes);
    window().mnuDeleteCurrentImage_Click();
    EXPECT_FALSE(onDisk(QStringLiteral("beach.bmp")));
    EXPECT_TRUE(QFileInfo::exists(hostXdg() + QStringLiteral("/data/Trash/files/beach.bmp")));
    expectNoImage();
    EXPECT_TRUE(MainModule::RecentFiles[1].isEmpty());
    EXPECT_TRUE(MainModule::FavoriteFiles[0].isEmpty());

    // Nothing open: nothing to delete.
    driver().answer(vbOK);
    window().mnuDeleteCurrentImage_Click();
    // The list holds the question answered No, the question answered Yes and now this notice,
    // which is therefore at index 2.
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(2).text,
              QStringLiteral("A file has not been opened, nothing to delete..."));
}

// The session's end while the delete is asked: the question stays for the user's answer, Yes
// sends the file to the trash, and the program ends once the delete has returned, with the window
// the delete still works on standing until then.
TEST_F(MainViewFrmCurrentImageTest, ASignalWhileTheDeleteIsAskedEndsTheProgramAfterTheDelete)
{
    // The body plays two parts. Where row() is "delete" it runs the program, raises the signal and
    // leaves with an exit code; otherwise it starts that row through runRow and judges how it
    // ended. A termination signal would be too much for the test process itself.
    if (signalrows::row() == "delete") {
        // Has to come before the signal is raised, since the default action of SIGTERM would end
        // the process at once.
        forms::detail::endOnTerminationSignals();
        MainModule::UseRecycleBin = true;
        openPicture(QStringLiteral("beach.bmp"));
        forms::setMainForm(window());
        window().show();
        bool stayed = false;
        // Handles the box by hand instead of queueing an answer, because the signal must arrive
        // while the question is open.
        driver().work<MessageBoxDialog>([&stayed](MessageBoxDialog &box) {
            // Queued before exec(), so it runs inside the box's own event loop, when the question
            // is already up.
            QTimer::singleShot(0, &box, [&stayed, &box] {
                std::raise(SIGTERM);
                signalrows::afterTheSignal(box, [&stayed, &box] {
                    // Read before the box is closed with Yes; afterwards it would be hidden in
                    // either case.
                    stayed = box.isVisible();
                    box.done(vbYes);
                });
            });
            box.exec();
        });
        // Queued as well, so the delete starts only once runProgram has its event loop running.
        QTimer::singleShot(0, [] { window().mnuDeleteCurrentImage_Click(); });
        const int code = forms::runProgram();
        const bool trashed =
            !onDisk(QStringLiteral("beach.bmp")) &&
            QFileInfo::exists(hostXdg() + QStringLiteral("/data/Trash/files/beach.bmp"));
        // The code names the first check that failed: 10 for a non-zero result of the program, 11
        // if the question did not stay, 12 if the file did not reach the trash. Leaving here also
        // keeps this process from going on to runRow below.
        std::exit(code != 0 ? 10 : !stayed ? 11 : !trashed ? 12 : 0);
    }
    const signalrows::Ended ended = signalrows::runRow("delete");
    EXPECT_TRUE(ended.normally(0)) << "exit " << ended.code << "\n" << ended.output;
}

TEST_F(MainViewFrmCurrentImageTest, RenameKeepsTheExtensionAfterTheLastDot)
{
    // The extension runs from the last dot and comes back in capitals, so "a.b.Tif" gives ".TIF";
    // a name without a dot gives an empty string.
    EXPECT_EQ(MainViewFrm::keptExtension(QStringLiteral("beach.jpg")), QStringLiteral(".JPG"));
    EXPECT_EQ(MainViewFrm::keptExtension(QStringLiteral("clip.jpeg")), QStringLiteral(".JPEG"));
    EXPECT_EQ(MainViewFrm::keptExtension(QStringLiteral("a.b.Tif")), QStringLiteral(".TIF"));
    EXPECT_EQ(MainViewFrm::keptExtension(QStringLiteral("README")), QString());

    // The kept extension is added unless the answer already ends in it, whatever the case:
    // "Sea.jpg" is taken as typed, while "x.jpg" for clip.jpeg becomes "x.jpg.JPEG". The refusals
    // look at the completed name, so "BEACH" becomes BEACH.JPG and counts as the current name, and
    // "other" meets other.JPG.
    const struct
    {
        const char *file;
        const char *answer;
        const char *renamed; // empty: refused, the file keeps its name
        const char *message; // the start of the message shown, if any
    } rows[] = {
        {"beach.jpg", "sea", "sea.JPG", ""},
        {"beach.jpg", "Sea.jpg", "Sea.jpg", ""},
        // The last four characters were "JPEG": "x" became "xJPEG".
        {"clip.jpeg", "x", "x.JPEG", ""},
        {"clip.jpeg", "x.jpg", "x.jpg.JPEG", ""},
        {"beach.jpg", "BEACH", "", "The new filename is the same as the current one"},
        {"beach.jpg", "sub\\sea", "", "A filename may not contain any of the following"},
        {"beach.jpg", "../sea", "", "A filename may not contain any of the following"},
        {"beach.jpg", "other", "", "The filename that was specified already exists"},
    };
    MainViewFrm &w = window();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        const QString file = QString::fromLatin1(row.file);
        const QString path = picture(file);
        picture(QStringLiteral("other.JPG"));
        MainModule::CurrentImageFile = path;
        driver().input(QString::fromLatin1(row.answer));
        if (*row.message)
            driver().answer(vbOK);
        // The list of shown windows grows over all rows. The prompt is found at this index and a
        // refusal, if there is one, right after it.
        const qsizetype before = driver().shown().size();
        w.mnuRenameCurrentImg_Click();

        const forms::ShownWindow &prompt = driver().shown().at(before);
        EXPECT_EQ(prompt.title, QStringLiteral("Pictavo - [Rename Current Image]"));
        EXPECT_EQ(prompt.text, QStringLiteral("Enter a new name for the file:\r\n\r\n") + path);
        EXPECT_EQ(prompt.defaultText, file);
        const QString renamed = QString::fromLatin1(row.renamed);
        if (renamed.isEmpty()) {
            ASSERT_EQ(driver().shown().size(), before + 2);
            EXPECT_TRUE(
                driver().shown().at(before + 1).text.startsWith(QString::fromLatin1(row.message)));
            EXPECT_EQ(driver().shown().at(before + 1).icon, vbInformation);
            EXPECT_EQ(MainModule::CurrentImageFile, path);
            EXPECT_TRUE(onDisk(file));
        } else {
            const QString newPath = QStringLiteral("C:\\Pictures\\") + renamed;
            EXPECT_EQ(driver().shown().size(), before + 1);
            EXPECT_EQ(MainModule::CurrentImageFile, newPath);
            EXPECT_TRUE(onDisk(renamed));
            EXPECT_FALSE(onDisk(file));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [") + newPath + u']');
            EXPECT_EQ(panel(2), renamed);
            // Takes the result away again, so that a later row does not find a file left by an
            // earlier one.
            ASSERT_TRUE(QFile::remove(hostC() + QStringLiteral("/Pictures/") + renamed));
        }
        EXPECT_EQ(mousePointer(), vbDefault);
        // Clears the original name after a refused row; after a successful rename there is nothing
        // to remove and the call merely returns false.
        QFile::remove(hostC() + QStringLiteral("/Pictures/") + file);
    }
}

TEST_F(MainViewFrmCurrentImageTest, RenameFollowsInTheListsAndCancelChangesNothing)
{
    const QString path = openPicture(QStringLiteral("beach.bmp"));
    const QString other = picture(QStringLiteral("other.bmp"));
    MainModule::FavoriteFiles[0] = other;
    // The same path in capitals stands ahead of the exact one, so a search that minded case would
    // change slot 2 instead of slot 1.
    MainModule::FavoriteFiles[1] = path.toUpper();
    MainModule::FavoriteFiles[2] = path;

    driver().answer(vbCancel);
    window().mnuRenameCurrentImg_Click();
    EXPECT_EQ(MainModule::CurrentImageFile, path);

    driver().input(QStringLiteral("sea"));
    window().mnuRenameCurrentImg_Click();
    const QString newPath = QStringLiteral("C:\\Pictures\\sea.BMP");
    EXPECT_EQ(MainModule::CurrentImageFile, newPath);
    EXPECT_EQ(MainModule::RecentFiles[1], newPath);
    // The recent entry is replaced in its place; a second entry would mean that the new path had
    // been added beside the old one.
    EXPECT_TRUE(MainModule::RecentFiles[2].isEmpty());
    // The first entry of the old path, whatever its case, and only that one.
    EXPECT_EQ(MainModule::FavoriteFiles[0], other);
    EXPECT_EQ(MainModule::FavoriteFiles[1], newPath);
    EXPECT_EQ(MainModule::FavoriteFiles[2], path);
    EXPECT_EQ(window().mnuFavoritesList->item(1)->text(), newPath);
}

TEST_F(MainViewFrmCurrentImageTest, RenameNeverReplacesAFileTheSearchDoesNotSee)
{
    const QString path = openPicture(QStringLiteral("beach.bmp"));
    // A hidden file: the search for an existing name passes it over.
    makeFile(QStringLiteral("c/Pictures/.sea.BMP"), "keep");

    // With the kept extension this becomes ".sea.BMP", the name of the hidden file, so the rename
    // itself has to refuse.
    driver().input(QStringLiteral(".sea"));
    driver().answer(vbOK);
    window().mnuRenameCurrentImg_Click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Unable to rename current file to: .sea.BMP\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(1).icon, vbCritical);
    // The content shows that the file was not written over, which its mere presence would not.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Pictures/.sea.BMP")), "keep");
    EXPECT_TRUE(onDisk(QStringLiteral("beach.bmp")));
    EXPECT_EQ(MainModule::CurrentImageFile, path);
}
