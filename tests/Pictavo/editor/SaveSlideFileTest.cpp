/*
 * Drives the Save dialog for slide shows and checks the prompts it raises and the files it writes.
 * SetUp puts a one-slide show into the global arrays, makes the two folders and records what goes
 * to the favourite and recent hooks. Each test then gets the dialog, types a name or a folder,
 * queues answers in the order the questions will come and runs a handler. Prompts are read back
 * from the driver, and written shows from the temporary C: drive.
 */
#include "KitFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PopupMenu.h"
#include "QuickFolderPopup.h"
#include "RuntimeFiles.h"
#include "SaveSlideFile.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

class SaveSlideFileTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        QDir().mkpath(hostApp() + QStringLiteral("/SLIDES"));
        QDir().mkpath(hostC() + QStringLiteral("/Shows"));
        // The show to be saved is taken from the slide arrays, so SlideCount has to agree with the
        // entries filled in here.
        ModuleSlides::SaveFromSlideArray = true;
        ModuleSlides::SlideFile[0] = QStringLiteral("a.jpg");
        ModuleSlides::SlideCount = 1;
        hooks.push_back(MainModule::AddFavoriteShowHook.install(
            [this](const QString &path) { favourites << path; }));
        hooks.push_back(MainModule::AddRecentShowHook.install(
            [this](const QString &path) { recentAdded << path; }));
    }
    SaveSlideFile &dialog() { return forms::Form<SaveSlideFile>::get(); }
    // Gives the text of the latest window shown, or an empty string if there was none, since
    // last() may not be called on an empty list.
    QString lastPrompt()
    {
        return driver().shown().isEmpty() ? QString() : driver().shown().last().text;
    }

    QStringList favourites, recentAdded;
    // Comes after the two lists so that it is destroyed before them; the lambdas append to those
    // lists.
    std::vector<platform::HookInstallation> hooks;
};

TEST_F(SaveSlideFileTest, AnUntitledShowStartsInTheSlidesFolder)
{
    SaveSlideFile &box = dialog();
    EXPECT_EQ(box.windowTitle(), "Save - Pictavo Slide Show  (.pxs)");
    EXPECT_EQ(box.txtFilename->text(), "Untitled.PXS");
    EXPECT_EQ(box.Dir1->path(), "C:\\Pictavo\\SLIDES");
    EXPECT_EQ(box.txtFilename->maxLength(), 50);
}

TEST_F(SaveSlideFileTest, AKnownShowOpensInItsFolderWithItsEntrySelected)
{
    // The extension is in capitals on disk and small in the stored name. The entry is still found,
    // and the text box takes over the spelling on disk.
    makeFile("c/Shows/Trip.PXS", "x");
    MainModule::SaveShowName = QStringLiteral("C:\\Shows\\trip.pxs");
    SaveSlideFile &box = dialog();
    EXPECT_EQ(box.Dir1->path(), "C:\\Shows");
    EXPECT_EQ(box.File1->fileName(), "Trip.PXS");
    EXPECT_EQ(box.txtFilename->text(), "Trip.PXS");
}

TEST_F(SaveSlideFileTest, SaveAppendsTheExtensionConfirmsAndWrites)
{
    // No such file exists; the path serves to set the folder in which the dialog starts.
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\old.pxs");
    SaveSlideFile &box = dialog();
    // Trimming gives "Holiday.pxs.bak". That ends in ".bak", and a ".pxs" in the middle does not
    // count, so the extension is added and the result is "Holiday.pxs.bak.pxs".
    box.txtFilename->setText(QStringLiteral("  Holiday.pxs.bak "));
    box.CheckAddFavorite->setChecked(true);
    driver().answer(forms::vbYes);
    box.CmdOK_Click();
    EXPECT_EQ(lastPrompt(), "About to save the slide show as:\r\n\r\nC:\\Shows\\Holiday.pxs.bak.pxs"
                            "\r\n\r\nIs this filename OK?");
    EXPECT_FALSE(readFile(hostC() + "/Shows/Holiday.pxs.bak.pxs").isEmpty());
    EXPECT_EQ(MainModule::LastSlideShow, "C:\\Shows\\Holiday.pxs.bak.pxs");
    EXPECT_EQ(favourites, QStringList{"C:\\Shows\\Holiday.pxs.bak.pxs"});
    EXPECT_EQ(recentAdded, QStringList{"C:\\Shows\\Holiday.pxs.bak.pxs"});
    EXPECT_FALSE(forms::Form<SaveSlideFile>::isLoaded());
}

TEST_F(SaveSlideFileTest, ReplacingAskesFirstAndNoKeepsTheDialogOpen)
{
    makeFile("c/Shows/Old.PXS", "old");
    MainModule::SaveShowName = QStringLiteral("C:\\Shows\\Old.PXS");
    // This setting brings up the second question, about copying the files, after the show may be
    // replaced.
    MainModule::SaveSlides = true;
    SaveSlideFile &box = dialog();
    driver().answer(forms::vbNo);
    box.CmdOK_Click();
    EXPECT_TRUE(lastPrompt().startsWith("The following filename already exists:"));
    EXPECT_TRUE(forms::Form<SaveSlideFile>::isLoaded());
    EXPECT_EQ(readFile(hostC() + "/Shows/Old.PXS"), "old");

    // Two answers for two questions in turn: Yes replaces the file, No declines the copies.
    // Swapped, the file would be left as it was.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbNo);
    box.CmdOK_Click();
    EXPECT_EQ(lastPrompt(), "Save a copy of all files in the slide show directory?");
    // No to the copies turns the setting off but does not stop the show from being written.
    EXPECT_FALSE(MainModule::SaveSlides);
    EXPECT_TRUE(readFile(hostC() + "/Shows/Old.PXS").startsWith("\"Pictavo Slide Show\""));
}

TEST_F(SaveSlideFileTest, EmptyAndForbiddenNamesAreRefused)
{
    SaveSlideFile &box = dialog();
    // The first name is nothing but blanks and counts as empty after trimming. The other two each
    // hold one forbidden character.
    const struct
    {
        QString typed;
        QString starts;
    } rows[] = {
        {"   ", "You forgot to enter a filename."},
        {"a:b", "A filename may not contain any of the following characters:"},
        {"a\"b", "A filename may not contain any of the following characters:"},
    };
    for (const auto &row : rows) {
        box.txtFilename->setText(row.typed);
        // One answer is used up in each round, and the same dialog takes the next name because a
        // refusal leaves it open.
        driver().answer(forms::vbOK);
        box.CmdOK_Click();
        EXPECT_TRUE(lastPrompt().startsWith(row.starts)) << row.typed.toStdString();
    }
    EXPECT_TRUE(lastPrompt().contains("\\ / : * ? \" < > |"));
    EXPECT_TRUE(forms::Form<SaveSlideFile>::isLoaded());
}

TEST_F(SaveSlideFileTest, NewFolderTrimsBackslashesAndRefusesFileNameCharacters)
{
    SaveSlideFile &box = dialog();
    // Text entries and OK answers alternate, because each refused name raises a message and then
    // the input box again. That makes five windows: input, refusal, input, refusal, input.
    driver().input(QStringLiteral("a*b"));
    driver().answer(forms::vbOK);
    driver().input(QStringLiteral("x:y"));
    driver().answer(forms::vbOK);
    // Blanks and backslashes are cut from both ends, so this becomes "Trips" and passes the test
    // for forbidden characters.
    driver().input(QStringLiteral(" \\Trips\\ "));
    box.CmdNew_Click();
    EXPECT_EQ(box.Dir1->path(), "C:\\Pictavo\\SLIDES\\Trips");
    EXPECT_TRUE(QDir(hostApp() + "/SLIDES/Trips").exists());
    const auto &shown = driver().shown();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[1].text,
              "You may not use the * character in a folder name, enter folder name again...");
    // The refused text is offered again, so that the user can correct it instead of typing it
    // anew.
    EXPECT_EQ(shown[2].defaultText, "a*b");
    EXPECT_EQ(shown[3].text,
              "You may not use the : character in a folder name, enter folder name again...");

    // Cancel at the input box ends the command without a new folder or a change of place.
    driver().answer(forms::vbCancel);
    box.CmdNew_Click();
    EXPECT_EQ(box.Dir1->path(), "C:\\Pictavo\\SLIDES\\Trips");
}

TEST_F(SaveSlideFileTest, ShownModallyItSavesThroughItsButtons)
{
    // showModal() does not return until the dialog is closed, so the typing and the click are
    // queued beforehand.
    driver().work<SaveSlideFile>([](SaveSlideFile &box) {
        box.txtFilename->setText(QStringLiteral("Modal"));
        box.CmdOK->click();
    });
    // This is for the question about the filename, which the queued click raises while the dialog
    // is still open.
    driver().answer(forms::vbYes);
    forms::Form<SaveSlideFile>::showModal(forms::AfterModal::Unload);
    EXPECT_FALSE(readFile(hostApp() + "/SLIDES/Modal.pxs").isEmpty());
    EXPECT_EQ(rt::CurDir(), "C:\\Pictavo\\SLIDES");
}

TEST_F(SaveSlideFileTest, FolderPickerAndQuickFolderPopupAreWired)
{
    QDir().mkpath(hostC() + QStringLiteral("/Cats"));
    // The slot number ties the parts together: slot 3 appears as menu entry mnuFolder3 and as the
    // key quick3 in the folder picker.
    MainModule::QuickFolderName[3] = QStringLiteral("Cats");
    MainModule::QuickFolderPath[3] = QStringLiteral("C:\\Cats\\");
    // Set to a folder that this test does not visit, so the picker cannot settle on the favourite
    // folder instead.
    MainModule::FavoriteFolder = QStringLiteral("C:\\Elsewhere\\");
    SaveSlideFile &box = dialog();
    EXPECT_EQ(box.ImageCombo1->selectedItem().key(), QStringLiteral("slides"));
    EXPECT_EQ(box.ImageListDrv->count(), 12);

    // The choice is queued first because the menu opens within MouseDown and has to be answered
    // there.
    driver().work<QMenu>(
        [](QMenu &menu) { EXPECT_TRUE(forms::choose(menu, QStringLiteral("mnuFolder3"))); });
    box.QuickFolderPopup->MouseDown(forms::vbRightButton);
    EXPECT_EQ(box.Dir1->path(), QStringLiteral("C:\\Cats"));
    EXPECT_EQ(box.ImageCombo1->selectedItem().key(), QStringLiteral("quick3"));

    box.ImageCombo1->comboItems().item("slides").setSelected(true);
    box.ImageCombo1_Click();
    EXPECT_EQ(box.Dir1->path().toUpper(), QStringLiteral("C:\\PICTAVO\\SLIDES"));
}
