/*
 * Runs the two dialogs that fill the global thumbnail list, one from a whole folder and one from
 * hand-picked files. A test prepares files and globals, queues work for the dialog, then shows it
 * modally; the work presses the buttons while the modal call blocks. Afterwards the test reads
 * ThumbFolder, ThumbFileCount and ThumbFileList, which carry the result out of the dialog. Refused
 * or cancelled runs must leave the folder and the count as they were.
 */
#include "FileDialogTest.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModuleState.h"
#include "MainModuleThumbnails.h"
#include "Pointer.h"
#include "frmThumbFolder.h"
#include "frmThumbSelect.h"
#include "frmThumbnail.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace MainModule;

class ThumbnailListDialogTest : public FileDialogTest
{
protected:
    // Forms are unloaded before the base class tears down, so no open dialog outlives the fixture
    // it was using.
    void TearDown() override
    {
        forms::unloadAll();
        FileDialogTest::TearDown();
    }

    // A file under C: with its last-modified time.
    QString dated(const QString &relative, const QDateTime &time)
    {
        const QString path = file(relative);
        // Opens the same file through its host path, because setFileTime works only on an open
        // file.
        QFile host(hostC() + u'/' + relative);
        EXPECT_TRUE(host.open(QIODevice::ReadWrite));
        EXPECT_TRUE(host.setFileTime(time, QFileDevice::FileModificationTime));
        return path;
    }

    // The text of the last message box shown.
    QString lastBox()
    {
        // Walks backwards and skips windows of other kinds, since the dialogs themselves may be
        // recorded after or between the boxes. With no box at all the result is an empty string.
        for (qsizetype i = driver().shown().size() - 1; i >= 0; --i) {
            if (driver().shown()[i].kind == forms::ShownWindow::MessageBox)
                return driver().shown()[i].text;
        }
        return {};
    }

    // Copies the first ThumbFileCount entries only, as the count and not the array's size marks
    // the end of the list.
    static QStringList list()
    {
        QStringList paths;
        for (int i = 0; i < ThumbFileCount; ++i)
            paths << ThumbFileList[size_t(i)];
        return paths;
    }
};

TEST_F(ThumbnailListDialogTest, EachOrderBuildsTheFoldersListAndEqualTimesKeepNameOrder)
{
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0));
    dated(QStringLiteral("pics/c.jpg"), noon);
    dated(QStringLiteral("pics/A.bmp"), noon);
    // A.bmp and c.jpg share noon, b.gif is a day older and d.MPG a day newer, so the date orders
    // contain one tie. The text file and the dot file below must not be counted, which leaves 4.
    dated(QStringLiteral("pics/b.gif"), noon.addDays(-1));
    dated(QStringLiteral("pics/d.MPG"), noon.addDays(1));
    file(QStringLiteral("pics/notes.txt"));
    file(QStringLiteral("pics/.hidden.jpg"));
    CurrentImageFile = QStringLiteral("c:\\pics\\c.jpg");
    // Newest first is the exact reverse of oldest first, ties included: A.bmp comes before c.jpg
    // in order 2 and after it in order 3. The member pointer lets one loop press a different radio
    // button per case.
    const struct
    {
        QRadioButton *frmThumbFolder::*option;
        qint16 order;
        QStringList names;
    } cases[] = {
        {&frmThumbFolder::OptionAZ, 0, {"A.bmp", "b.gif", "c.jpg", "d.MPG"}},
        {&frmThumbFolder::OptionZA, 1, {"d.MPG", "c.jpg", "b.gif", "A.bmp"}},
        {&frmThumbFolder::OptionON, 2, {"b.gif", "A.bmp", "c.jpg", "d.MPG"}},
        {&frmThumbFolder::OptionNO, 3, {"d.MPG", "c.jpg", "A.bmp", "b.gif"}},
    };
    for (const auto &c : cases) {
        // Set to true again for each case, so the later check proves that OK cleared it and not
        // that it was false already.
        ThumbnailsLoaded = true;
        driver().work<frmThumbFolder>([&](frmThumbFolder &dialog) {
            EXPECT_EQ(dialog.lblNumFiles->text(),
                      QStringLiteral("There are 4 files in this folder to view..."));
            (dialog.*c.option)->setChecked(true);
            dialog.CmdOK->click();
        });
        forms::Form<frmThumbFolder>::showModal(forms::AfterModal::Unload);
        QStringList expected;
        for (const QString &name : c.names)
            expected << QStringLiteral("C:\\pics\\") + name;
        EXPECT_EQ(list(), expected) << c.order;
        // The drive letter is upper-cased and the folder ends in a backslash.
        EXPECT_EQ(ThumbFolder, QStringLiteral("C:\\pics\\")) << c.order;
        EXPECT_FALSE(ThumbnailsLoaded) << c.order;
        EXPECT_EQ(ThumbnailOrder, c.order);
    }
}

TEST_F(ThumbnailListDialogTest, TheLimitIsFiveThousandFilesAndANoFilesFolderIsRefused)
{
    folder(QStringLiteral("empty"));
    // The loop includes its upper bound and so makes 5,001 files, 0000.jpg to 5000.jpg, one over
    // the limit. The padding to four digits makes name order equal number order.
    for (int i = 0; i <= MaxThumbnails; ++i)
        makeFile(QStringLiteral("c/many/%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    const struct
    {
        QString folder;
        QString count;
        QString refusal; // empty: built
    } cases[] = {
        {"C:\\empty", "There are no valid files in this folder to view...",
         "There are no files in the selected folder to browse."},
        {"C:\\many", "There are too many files in this folder to view...",
         "There are 5,001 files in this folder, you may only browse 5,000 thumbnails at a time."},
    };
    for (const auto &c : cases) {
        // Both globals are emptied so that the checks after the dialog show that a refused folder
        // wrote nothing.
        ThumbFolder.clear();
        ThumbFileCount = 0;
        driver().work<frmThumbFolder>([&](frmThumbFolder &dialog) {
            ASSERT_FALSE(dialog.Dir1->setPath(c.folder).failed());
            EXPECT_EQ(dialog.lblNumFiles->text(), c.count);
            dialog.CmdOK->click();
            EXPECT_TRUE(forms::Form<frmThumbFolder>::isLoaded()); // the refusal keeps it open
            dialog.CmdCancel->click();
        });
        // Must be queued before showModal: the box comes up inside the work, when OK is clicked.
        driver().answer(forms::vbOK);
        forms::Form<frmThumbFolder>::showModal(forms::AfterModal::Unload);
        // Only the start is compared, so the box may carry further text.
        EXPECT_TRUE(lastBox().startsWith(c.refusal)) << lastBox().toStdString();
        EXPECT_TRUE(ThumbFolder.isEmpty());
        EXPECT_EQ(ThumbFileCount, 0);
    }
    // Removing the last file leaves 0000 to 4999, exactly the limit, which is accepted. The last
    // index, 4999, then holds 4999.jpg.
    QFile::remove(hostC() + QStringLiteral("/many/5000.jpg"));
    driver().work<frmThumbFolder>([](frmThumbFolder &dialog) {
        ASSERT_FALSE(dialog.Dir1->setPath(QStringLiteral("C:\\many")).failed());
        EXPECT_EQ(dialog.lblNumFiles->text(),
                  QStringLiteral("There are 5,000 files in this folder to view..."));
        dialog.CmdOK->click();
    });
    forms::Form<frmThumbFolder>::showModal(forms::AfterModal::Unload);
    EXPECT_EQ(ThumbFileCount, MaxThumbnails);
    EXPECT_EQ(ThumbFileList[4999], QStringLiteral("C:\\many\\4999.jpg"));
}

TEST_F(ThumbnailListDialogTest, TheCommandLinesFolderIsTakenOnceAndConfirmedByItself)
{
    file(QStringLiteral("Holiday/one.jpg"));
    ThumbnailCmdFolder = QStringLiteral("C:\\Holiday");
    // The dialog presses OK itself; the test only lets it run.
    driver().work<frmThumbFolder>([](frmThumbFolder &dialog) {
        EXPECT_EQ(dialog.Dir1->path(), QStringLiteral("C:\\Holiday"));
        // Pumps events until the dialog has unloaded itself. Without this loop the work would
        // return at once and the test would not wait for the automatic OK.
        while (forms::Form<frmThumbFolder>::isLoaded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    });
    driver().answer(forms::vbOK); // one.jpg holds no picture: the page says so, its cell stays
    frmThumbnail::browseFolder();
    // The folder is emptied once used, so a later browse does not take it again. ThumbFolder gains
    // the closing backslash that the command line's folder lacked.
    EXPECT_TRUE(ThumbnailCmdFolder.isEmpty());
    EXPECT_EQ(ThumbFolder, QStringLiteral("C:\\Holiday\\"));
    EXPECT_EQ(list(), QStringList{QStringLiteral("C:\\Holiday\\one.jpg")});
    ASSERT_TRUE(forms::Form<frmThumbnail>::isLoaded());
    EXPECT_EQ(forms::Form<frmThumbnail>::get().lblNumFiles->text(), QStringLiteral("1"));
}

TEST_F(ThumbnailListDialogTest, TheSelectionDialogListsThePickedFilesInOrder)
{
    for (int i = 0; i < 8; ++i)
        file(QStringLiteral("pick/f%1.jpg").arg(i));
    file(QStringLiteral("pick/.hidden.jpg"));
    CurrentImageFile = QStringLiteral("C:\\pick\\f0.jpg");
    driver().work<frmThumbSelect>([](frmThumbSelect &dialog) {
        ASSERT_EQ(dialog.File1->listCount(), 9); // hidden files are listed here
        EXPECT_EQ(dialog.lblNumFiles->text(),
                  QStringLiteral("There are 9 files in this folder to view."));
        // The dot file sorts first and takes row 0, so f0.jpg is row 1 and rows 2, 4 and 8 are f1,
        // f3 and f7. Z to A then returns them as f7, f3, f1.
        for (int i : {2, 4, 8})
            dialog.File1->setSelected(i, true);
        // The handler that recounts the selection is called by hand, as no real mouse is involved.
        dialog.File1_MouseUp();
        EXPECT_EQ(dialog.lblNumFiles->text(),
                  QStringLiteral("There are 3 files selected out of 9 possible."));
        dialog.OptionZA->setChecked(true);
        dialog.CmdOK->click();
    });
    forms::Form<frmThumbSelect>::showModal(forms::AfterModal::Unload);
    // Picked files are flagged by this marker in place of a folder path.
    EXPECT_EQ(ThumbFolder, frmThumbSelect::SelectedMarker);
    EXPECT_EQ(list(), QStringList({"C:\\pick\\f7.jpg", "C:\\pick\\f3.jpg", "C:\\pick\\f1.jpg"}));
}

TEST_F(ThumbnailListDialogTest, TheSelectionButtonsAndTheRefusalsOfOK)
{
    file(QStringLiteral("pick/a.jpg"));
    file(QStringLiteral("pick/b.jpg"));
    file(QStringLiteral("pick/c.jpg"));
    file(QStringLiteral("pick/d.jpg"));
    CurrentImageFile = QStringLiteral("C:\\pick\\a.jpg");
    // Recognisable values for the check at the end; the list entries themselves are not filled.
    ThumbFileCount = 3;
    ThumbFolder = QStringLiteral("C:\\before\\");
    driver().work<frmThumbSelect>([](frmThumbSelect &dialog) {
        // The refusal leaves the dialog open, which the steps below depend on.
        dialog.CmdOK->click(); // nothing selected
        dialog.File1->setSelected(0, true);
        dialog.File1->setSelected(2, true);
        // Rows 0 and 2 were selected, so inverting leaves 1 and 3, again two out of four.
        dialog.CmdInverse->click();
        EXPECT_FALSE(dialog.File1->selected(0));
        EXPECT_TRUE(dialog.File1->selected(3));
        EXPECT_EQ(dialog.lblNumFiles->text(),
                  QStringLiteral("There are 2 files selected out of 4 possible."));
        dialog.CmdNone->click();
        EXPECT_EQ(dialog.lblNumFiles->text(),
                  QStringLiteral("There are no files selected out of 4 possible."));
        dialog.CmdCancel->click();
    });
    driver().answer(forms::vbOK);
    forms::Form<frmThumbSelect>::showModal(forms::AfterModal::Unload);
    EXPECT_EQ(lastBox(),
              QStringLiteral("No files were selected, nothing to show thumbnails of..."));
    // Cancel changes nothing of the list.
    EXPECT_EQ(ThumbFileCount, 3);
    EXPECT_EQ(ThumbFolder, QStringLiteral("C:\\before\\"));
}
