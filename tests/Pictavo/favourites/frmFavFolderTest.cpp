/*
 * Checks the dialog that picks the favourite folder: what it shows on opening, the free space
 * text, the buttons that jump to fixed folders, and what OK, Cancel and a failed save leave
 * behind. Tests that need just the widgets load the dialog with Form::get(), which records no
 * window, so the first message is at index 0. Tests that close the dialog queue a handler and call
 * showModal(), which records the dialog first and moves the messages to index 1. Folders are
 * created on the host and addressed through their C: paths.
 */
#include "KitFixture.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Drives.h"
#include "Forms.h"
#include "LaunchRecorder.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleIOFolderCombo.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "frmFavFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

class frmFavFolderTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // These are the host folders behind C:\Pictures\Cats and the program's Slides folder; the
        // tests browse to them, so they must exist before a dialog is loaded.
        QDir().mkpath(hostC() + QStringLiteral("/Pictures/Cats"));
        QDir().mkpath(hostApp() + QStringLiteral("/Slides"));
        MainModule::FavoriteFolder = QStringLiteral("C:\\Pictures\\");
    }

    // Reads the favourite from the settings file and not from MainModule, which shows whether it
    // was really saved. The cache is cleared afterwards so that a later call does not work on old
    // contents.
    QString storedFavorite()
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value =
            ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("FavoriteFolder"));
        ModuleINI::ClearIniCache();
        return value;
    }
};

TEST_F(frmFavFolderTest, OpensOnTheFavouriteFolderWithItsDrivesFreeSpace)
{
    frmFavFolder &dialog = forms::Form<frmFavFolder>::get();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Favorite Folder"));
    EXPECT_EQ(dialog.lblPath->text(), QStringLiteral("C:\\Pictures\\"));
    // The folder list gives its path without the closing backslash that the stored favourite and
    // the label carry.
    EXPECT_EQ(dialog.Dir1->path(), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(dialog.lblSpace->text(), QStringLiteral("Free Space on Drive C:\\  ="));
    // The amount depends on the machine that runs the test, so it is enough that some text is
    // there.
    EXPECT_FALSE(dialog.lblFreeSpace->text().isEmpty());
    EXPECT_FALSE(dialog.CmdBonus->isVisible());
    EXPECT_EQ(dialog.CmdFF2->objectName(), QStringLiteral("CmdFF2"));
    EXPECT_TRUE(dialog.CmdOK->isDefault());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmFavFolderTest, AMissingFavouriteIsReportedAndTheDialogStillOpens)
{
    MainModule::FavoriteFolder = QStringLiteral("C:\\Gone\\");
    // The message appears while the dialog is being loaded, so its answer must be queued before
    // get().
    driver().answer(forms::vbOK);
    frmFavFolder &dialog = forms::Form<frmFavFolder>::get();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to select the current Favorite Folder:\r\n\r\nC:\\Gone\\"));
    // With the favourite missing, the dialog falls back to a folder on drive C:.
    EXPECT_EQ(dialog.lblSpace->text(), QStringLiteral("Free Space on Drive C:\\  ="));
}

TEST_F(frmFavFolderTest, FreeSpaceIsCountedBeyondTwoGigabytes)
{
    const struct
    {
        // A double holds whole byte counts far beyond 32 bits exactly, such as the 1.5e12 in the
        // last row.
        double bytes;
        const char *text;
    } rows[] = {
        {0, "Error or drive is full..."},
        {-1, "Error or drive is full..."},
        {999999, "999,999 bytes"},
        {1000000, "1.0 MB"},
        {1999999999, "2.0 GB"},
        // Counted in 32 bits these read as a failed query.
        {2500000000.0, "2.5 GB"},
        {1.5e12, "1,500.0 GB"},
    };
    // The units are decimal: 999,999 is still given in bytes and 1,000,000 becomes 1.0 MB. The
    // figure is rounded to one decimal, so 1,999,999,999 reads 2.0 GB, and GB is the largest unit
    // here, so 1.5e12 reads 1,500.0 GB. Zero and negative counts share the error text.
    for (const auto &row : rows)
        EXPECT_EQ(frmFavFolder::freeSpaceText(row.bytes), QString::fromLatin1(row.text))
            << row.bytes;
}

TEST_F(frmFavFolderTest, OkStoresTheBrowsedFolderAndCancelKeepsTheOldOne)
{
    driver().work<frmFavFolder>([](frmFavFolder &dialog) {
        dialog.Dir1->setPath(QStringLiteral("C:\\Pictures\\Cats"));
        dialog.CmdCancel->click();
    });
    forms::Form<frmFavFolder>::showModal();
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictures\\"));
    // SetUp sets the favourite in memory alone, so an empty value here means that Cancel wrote
    // nothing.
    EXPECT_TRUE(storedFavorite().isEmpty());

    forms::setMousePointer(forms::vbDefault);
    driver().work<frmFavFolder>([](frmFavFolder &dialog) {
        dialog.Dir1->setPath(QStringLiteral("C:\\Pictures\\Cats"));
        dialog.CmdOK->click();
    });
    forms::Form<frmFavFolder>::showModal();
    // OK adds the closing backslash: C:\Pictures\Cats in the folder list is stored as
    // C:\Pictures\Cats\.
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictures\\Cats\\"));
    EXPECT_EQ(storedFavorite(), QStringLiteral("C:\\Pictures\\Cats\\"));
    // A closed dialog is unloaded, so the next use builds a new one from MainModule.
    EXPECT_FALSE(forms::Form<frmFavFolder>::isLoaded());
}

TEST_F(frmFavFolderTest, AFailedSaveIsReported)
{
    // A folder where the settings file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(hostApp() + QStringLiteral("/PICTAVO.INI")));
    driver().work<frmFavFolder>([](frmFavFolder &dialog) { dialog.CmdOK->click(); });
    driver().answer(forms::vbOK);
    forms::Form<frmFavFolder>::showModal();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Unable to save the Favorite Folder in the settings file:")));
    EXPECT_EQ(driver().shown().at(1).icon, forms::vbExclamation);
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictures\\"));
}

TEST_F(frmFavFolderTest, FixedFolderButtonsAndTheirFailures)
{
    frmFavFolder &dialog = forms::Form<frmFavFolder>::get();
    dialog.CmdSlides->click();
    // Paths are compared in upper case because the letter case of a folder may differ between the
    // program and the disk.
    EXPECT_EQ(dialog.Dir1->path().toUpper(), QStringLiteral("C:\\PICTAVO\\SLIDES"));

    driver().answer(forms::vbOK);
    // SetUp creates Slides but no Bonus folder, so the change fails and the folder list must stay
    // on Slides.
    dialog.CmdBonus_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to change directory to the \"Bonus\" folder..."));
    EXPECT_EQ(dialog.Dir1->path().toUpper(), QStringLiteral("C:\\PICTAVO\\SLIDES"));

    // My Documents: No creates nothing; Yes creates and opens it.
    const QString documents = ModuleIO::GetWindowsFolder().left(3) + QStringLiteral("My Documents");
    QDir(platform::toHost(documents)).removeRecursively();
    driver().answer(forms::vbNo);
    dialog.CmdMyDocuments->click();
    // Index 0 is the Bonus message, so this question is the second window.
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("The following directory does not exist:")));
    EXPECT_FALSE(QFileInfo::exists(platform::toHost(documents)));
    driver().answer(forms::vbYes);
    dialog.CmdMyDocuments->click();
    EXPECT_TRUE(QFileInfo(platform::toHost(documents)).isDir());
    EXPECT_EQ(dialog.Dir1->path().toUpper(), documents.toUpper());
    // The pointer must be back to normal after the failures and the refusal as well as after a
    // success.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmFavFolderTest, ExploreHandsTheFolderToTheFileManagerAsOneArgument)
{
    // The recorder has to exist before the click, since it catches the start of the file manager.
    LaunchRecorder recorder;
    QDir().mkpath(hostC() + QStringLiteral("/My \"Trip\""));
    frmFavFolder &dialog = forms::Form<frmFavFolder>::get();
    dialog.Dir1->setPath(QStringLiteral("C:\\My \"Trip\""));
    dialog.CmdExplore->click();
    ASSERT_EQ(recorder.starts().size(), 1);
    // The folder arrives in its host form as a single list element, with the space and the quotes
    // untouched. Joined into one command line, it could be split at the space.
    EXPECT_EQ(recorder.last().arguments, QStringList{hostC() + QStringLiteral("/My \"Trip\"")});

    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(forms::vbOK);
    dialog.CmdExplore->click();
    // One window in total also shows that the first, successful start displayed no message.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Error, unable to start Windows Explorer to show selected directory.")));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbCritical);
}

TEST_F(frmFavFolderTest, ClosingMakesTheBrowsedFolderCurrentAndShowsThePath)
{
    driver().work<frmFavFolder>([this](frmFavFolder &dialog) {
        driver().answer(forms::vbOK);
        // The label shows the stored favourite in full, whatever folder is browsed to afterwards.
        dialog.lblPath_Click();
        dialog.Dir1->setPath(QStringLiteral("C:\\Pictures\\Cats"));
        // Closing without OK still makes the browsed folder the current one of its drive, but
        // leaves the favourite alone.
        dialog.reject();
    });
    forms::Form<frmFavFolder>::showModal();
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Current Favorite Folder:\r\n\r\nC:\\Pictures\\"));
    // The current folder is given without its drive letter and with a backslash at both ends.
    EXPECT_EQ(platform::drives::currentFolder(u'C').toUpper(),
              QStringLiteral("\\PICTURES\\CATS\\"));
    EXPECT_EQ(MainModule::FavoriteFolder, QStringLiteral("C:\\Pictures\\"));
}

TEST_F(frmFavFolderTest, DesktopOpensTheUsersDesktopFolder)
{
    const QString desktop = ModuleIO::desktopFolder();
    ASSERT_FALSE(desktop.isEmpty());
    // The desktop folder depends on the user and may not exist on the test machine; without it the
    // button could not open the folder.
    QDir().mkpath(platform::toHost(desktop));
    frmFavFolder &dialog = forms::Form<frmFavFolder>::get();
    dialog.CmdDesktop->click();
    EXPECT_EQ(dialog.folderPath().toUpper(), desktop.toUpper());
    EXPECT_TRUE(driver().shown().isEmpty());
}
