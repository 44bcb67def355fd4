/*
 * Tests the folder controls that FolderDialogKit puts into a dialog: the place picker, the folder
 * list, the file list and the favourite and new-folder buttons. Each test builds a kit on a bare
 * dialog, moves it by call, click or key press, then reads the folder and the selected entry back.
 * The kit asks for its places through a callback, so a test can change them while the dialog
 * exists. Input boxes and messages are answered by a scripted driver whose answers must be queued
 * before the click.
 */
#include "KitFixture.h"

#include "ControlEvents.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "MainModuleState.h"
#include "MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>

class FolderDialogKitTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        places.appPath = QStringLiteral("C:\\Pictavo\\");
        QDir().mkpath(hostApp() + QStringLiteral("/SLIDES"));
        QDir().mkpath(hostC() + QStringLiteral("/Cats"));
        // One file fits the kit's pattern and one does not, so a file list that ignores the
        // pattern would show two entries.
        makeFile("c/Cats/tom.pxs", "x");
        makeFile("c/Cats/tom.txt", "x");
        dialog = std::make_unique<QDialog>();
    }

    void TearDown() override
    {
        // The dialog is destroyed first, while the environment its controls were built in still
        // stands.
        dialog.reset();
        KitTest::TearDown();
    }

    // Call it once per test, after any change to the drive map. The callback returns `places` as
    // it is at that moment, so later changes to it reach the kit. Without a new-folder button the
    // CmdNew rectangle stays unset and the kit's CmdNew is null.
    FolderDialogKit &makeKit(bool withNewFolder)
    {
        FolderDialogKit::Setup setup;
        setup.Drive1 = QRect(240, 510, 5880, 315);
        setup.CmdFF = QRect(6120, 480, 1185, 345);
        setup.Dir1 = QRect(240, 1110, 7080, 2115);
        setup.File1 = QRect(225, 3510, 5445, 870);
        if (withNewFolder)
            setup.CmdNew = QRect(5880, 3720, 1455, 495);
        setup.pattern = QStringLiteral("*.pxs");
        kit = new FolderDialogKit(*dialog, *dialog, setup, [this] { return places; });
        return *kit;
    }

    ModuleIO::FolderPlaces places;
    std::unique_ptr<QDialog> dialog;
    FolderDialogKit *kit = nullptr;
};

TEST_F(FolderDialogKitTest, RefusesEveryCharacterWindowsRefusesInAName)
{
    // Each forbidden character is tried between two allowed ones and must be the one reported.
    for (const QChar c : FolderDialogKit::ForbiddenNameCharacters)
        EXPECT_EQ(FolderDialogKit::forbiddenCharacter(QStringLiteral("a") + c + u'b'), c);
    const struct
    {
        QString name;
        // A null QChar means that the name holds no forbidden character; an empty name counts as
        // such too.
        QChar first;
    } rows[] = {
        {"Holiday 2000.pxs", QChar()},
        {"", QChar()},
        {"a|b*c", u'*'}, // the first in the list's order, as the message names it
        {"C:\\x", u'\\'},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FolderDialogKit::forbiddenCharacter(row.name), row.first)
            << row.name.toStdString();
    EXPECT_EQ(FolderDialogKit::forbiddenCharacterList(), "\\ / : * ? \" < > |");
}

TEST_F(FolderDialogKitTest, CreatesTheNamedControlsInTheContainer)
{
    FolderDialogKit &k = makeKit(false);
    for (const char *name : {"Drive1", "ImageCombo1", "CmdFF", "Dir1", "File1"})
        EXPECT_NE(dialog->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(dialog->findChild<forms::ImageList *>(QStringLiteral("ImageListDrv")), nullptr);
    EXPECT_EQ(k.CmdNew, nullptr);
    // Drive1 still exists but is hidden, and the picker takes over its exact place.
    EXPECT_TRUE(k.Drive1->isHidden());
    EXPECT_EQ(k.ImageCombo1->geometry(), k.Drive1->geometry());
    EXPECT_EQ(k.File1->pattern(), "*.pxs");
    // With autoDefault on, Enter in the dialog could press this button.
    EXPECT_FALSE(k.CmdFF->autoDefault());

    // A dialog without a new-folder button declares no CmdNew member.
    struct
    {
        forms::DriveListBox *Drive1 = nullptr;
        forms::ImageCombo *ImageCombo1 = nullptr;
        forms::ImageList *ImageListDrv = nullptr;
        QPushButton *CmdFF = nullptr;
        ::QuickFolderPopup *QuickFolderPopup = nullptr;
        forms::DirListBox *Dir1 = nullptr;
        forms::FileListBox *File1 = nullptr;
    } members;
    // The controls are copied by member name into whatever struct is passed, so the fact that this
    // call compiles is part of the test.
    k.shareControls(members);
    EXPECT_EQ(members.Dir1, k.Dir1);
    EXPECT_EQ(members.QuickFolderPopup, k.QuickFolderPopup);
    EXPECT_EQ(members.ImageListDrv, k.ImageListDrv);
}

TEST_F(FolderDialogKitTest, AFolderChangeMovesThePickerAndTheFileListThenTellsTheDialog)
{
    // The index in the two arrays returns in the entry's key: slot 3 becomes "quick3".
    places.quickFolderName[3] = QStringLiteral("Cats");
    places.quickFolderPath[3] = QStringLiteral("C:\\Cats\\");
    FolderDialogKit &k = makeKit(false);
    k.openAppFolder(QStringLiteral("SLIDES\\"));
    k.fillFolderCombo();
    EXPECT_EQ(k.ImageCombo1->selectedItem().key(), QStringLiteral("slides"));
    int told = 0;
    QObject::connect(&k, &FolderDialogKit::Dir1Changed, [&told] { ++told; });

    EXPECT_TRUE(k.moveTo(QStringLiteral("C:\\Cats\\")));
    EXPECT_EQ(k.folder(), "C:\\Cats\\");
    EXPECT_EQ(k.File1->listCount(), 1);
    EXPECT_EQ(k.File1->list(0), "tom.pxs");
    EXPECT_EQ(k.ImageCombo1->selectedItem().key(), QStringLiteral("quick3"));
    // At least one signal is required; the exact number for a single move is left open.
    EXPECT_GE(told, 1);

    // A failed move returns false and stays in the folder that was open.
    EXPECT_FALSE(k.moveTo(QStringLiteral("C:\\Missing\\")));
    EXPECT_EQ(k.folder(), "C:\\Cats\\");
}

// Up and Down in the closed folder picker step from place to place as in any closed combo
// box: each step opens its place and the keyboard stays in the picker for the next step, also
// where the folder reached is selected under another entry (here the favourite folder is the
// Slides folder, and its entry comes first).
TEST_F(FolderDialogKitTest, UpAndDownInTheClosedPickerStepFromPlaceToPlace)
{
    // With C: as the single drive, the drive's entry comes right after the Slides entry, which the
    // key presses below rely on. The map must be in place before the kit is made.
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(hostC()).toLocal8Bit());
    reinitialise();
    places.favoriteFolder = QStringLiteral("C:\\Pictavo\\SLIDES\\");
    FolderDialogKit &k = makeKit(false);
    ASSERT_TRUE(k.moveTo(QStringLiteral("C:\\Cats\\")));
    k.fillFolderCombo();
    const QString drive = k.ImageCombo1->selectedItem().key();
    dialog->show();
    // The picker can hold the keyboard focus only in an active window.
    QApplication::setActiveWindow(dialog.get());
    k.ImageCombo1->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), k.ImageCombo1);
    // Sends the key to whichever widget has the focus, not straight to the picker, so a step that
    // lost the focus would spoil the next one.
    const auto press = [&k](Qt::Key pressed) {
        controls_test::key(*QApplication::focusWidget(), pressed);
        QCoreApplication::processEvents();
        return k.ImageCombo1->selectedItem().key();
    };

    // Up reaches the Slides entry; its folder is shown under the favourite folder's entry.
    EXPECT_EQ(press(Qt::Key_Up), QStringLiteral("favfolder"));
    EXPECT_EQ(k.folder().toUpper(), QStringLiteral("C:\\PICTAVO\\SLIDES\\"));
    EXPECT_EQ(QApplication::focusWidget(), k.ImageCombo1);
    // Down goes on from the Slides entry, not from the one shown.
    EXPECT_EQ(press(Qt::Key_Down), drive);
    // The drive's entry opens the root, not the folder on that drive that was open before.
    EXPECT_EQ(k.folder(), QStringLiteral("C:\\"));
    EXPECT_EQ(QApplication::focusWidget(), k.ImageCombo1);
}

TEST_F(FolderDialogKitTest, TheFavouriteButtonOpensTheFavouriteFolderOrNothing)
{
    FolderDialogKit &k = makeKit(false);
    k.openAppFolder(QStringLiteral("SLIDES\\"));
    // No favourite is set yet, so the click must leave the folder as it is.
    k.CmdFF->click();
    EXPECT_EQ(k.folder(), "C:\\Pictavo\\SLIDES\\");
    // Set after the kit was made: the button has to ask for the places at each click.
    places.favoriteFolder = QStringLiteral("C:\\Cats\\");
    k.CmdFF->click();
    EXPECT_EQ(k.folder(), "C:\\Cats\\");
}

TEST_F(FolderDialogKitTest, NewFolderCreatesAndOpensTheTypedFolder)
{
    FolderDialogKit &k = makeKit(true);
    k.openAppFolder(QStringLiteral("SLIDES\\"));
    ASSERT_NE(k.CmdNew, nullptr);
    // The answers are used in this order: the first name is refused, the message about it is
    // confirmed, and the second input box gets a valid name.
    driver().input(QStringLiteral("a?b"));
    driver().answer(forms::vbOK);
    driver().input(QStringLiteral("Trips"));
    k.CmdNew->click();
    // Entry 0 is the first input box, so the refusal is entry 1.
    EXPECT_EQ(driver().shown()[1].text,
              "You may not use the ? character in a folder name, enter folder name again...");
    EXPECT_EQ(k.folder(), "C:\\Pictavo\\SLIDES\\Trips\\");
    EXPECT_TRUE(QDir(hostApp() + "/SLIDES/Trips").exists());
}

TEST_F(FolderDialogKitTest, NewFolderLeavesTheDialogAnswerAlone)
{
    FolderDialogKit &k = makeKit(true);
    k.openAppFolder(QStringLiteral("SLIDES\\"));
    // DialogReturn carries a dialog's answer to its caller. Creating a folder must not fill it,
    // and cancelling the input box must not clear what is already there.
    MainModule::DialogReturn.clear();
    driver().input(QStringLiteral("Trips"));
    k.CmdNew->click();
    EXPECT_TRUE(QDir(hostApp() + "/SLIDES/Trips").exists());
    EXPECT_TRUE(MainModule::DialogReturn.isEmpty());

    MainModule::DialogReturn = QStringLiteral("C:\\Kept\\");
    driver().answer(forms::vbCancel);
    k.CmdNew->click();
    EXPECT_EQ(MainModule::DialogReturn, QStringLiteral("C:\\Kept\\"));
}

TEST_F(FolderDialogKitTest, ThePictureButtonsAreNeverBlank)
{
    FolderDialogKit &k = makeKit(true);
    // An icon or a text is enough, so a button whose picture cannot be loaded may pass with a
    // caption.
    for (QPushButton *button : {k.CmdFF, k.CmdNew})
        EXPECT_TRUE(!button->icon().isNull() || !button->text().isEmpty())
            << button->objectName().toStdString();
}
