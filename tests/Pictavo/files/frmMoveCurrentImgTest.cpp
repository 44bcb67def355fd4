/*
 * Exercises the dialog that picks a new folder for the open image. It moves nothing itself: the
 * chosen folder goes back to the caller in MainModule::DialogReturn, which stays empty on Cancel
 * or the close box. The dialog reads CurrentImageFile as it opens, so tests set that first, and
 * work for a modal run is queued before showModal.
 */
#include "FileDialogTest.h"

#include "Controls.h"
#include "DirListBox.h"
#include "Forms.h"
#include "Help.h"
#include "MainModuleState.h"
#include "RuntimeFiles.h"
#include "frmMoveCurrentImg.h"

#include <QPushButton>

class frmMoveCurrentImgTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        // The result is a global, so a folder left by an earlier test could pass for an answer.
        MainModule::DialogReturn.clear();
    }

    static frmMoveCurrentImg &dialog() { return forms::Form<frmMoveCurrentImg>::get(); }
    static bool loaded() { return forms::Form<frmMoveCurrentImg>::isLoaded(); }
};

TEST_F(frmMoveCurrentImgTest, OpensOnTheImagesFolderAndShowsItsPath)
{
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/a.jpg"));
    frmMoveCurrentImg &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Move Current Image"));
    EXPECT_EQ(d.lblCurrent->text(), QStringLiteral("C:\\Pictures\\a.jpg"));
    EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(d.CmdFF2->objectName(), QStringLiteral("CmdFF2"));
    EXPECT_TRUE(d.CmdMove->isDefault());
    // There is no help button here, yet the dialog has a help topic number.
    EXPECT_EQ(d.CmdHelp, nullptr);
    EXPECT_EQ(forms::helpContextId(d), 750);
}

TEST_F(frmMoveCurrentImgTest, MoveHandsBackTheFolderWithOneBackslash)
{
    const struct
    {
        QString folder;
        QString handedBack;
    } rows[] = {
        {QStringLiteral("C:\\Pictures"), QStringLiteral("C:\\Pictures\\")},
        {QStringLiteral("C:\\"), QStringLiteral("C:\\")},
    };
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/a.jpg"));
    for (const auto &row : rows) {
        // Cleared for each row so that the check cannot be met by the value of the row before.
        MainModule::DialogReturn.clear();
        driver().work<frmMoveCurrentImg>([&row](frmMoveCurrentImg &d) {
            d.Dir1->setPath(row.folder);
            d.CmdMove->click();
        });
        forms::Form<frmMoveCurrentImg>::showModal();
        EXPECT_EQ(MainModule::DialogReturn, row.handedBack);
        EXPECT_FALSE(loaded());
    }
    // The dialog moves nothing itself.
    EXPECT_TRUE(exists(QStringLiteral("Pictures/a.jpg")));
}

TEST_F(frmMoveCurrentImgTest, CancelAndTheCloseBoxHandBackNothingEvenAfterANewFolder)
{
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/a.jpg"));
    driver().work<frmMoveCurrentImg>([this](frmMoveCurrentImg &d) {
        // The typed backslashes at both ends are dropped and the folder is made inside the one
        // shown, giving C:\Pictures\Trips.
        driver().input(QStringLiteral("\\Trips\\"));
        d.CmdNew->click();
        EXPECT_EQ(d.Dir1->path(), QStringLiteral("C:\\Pictures\\Trips"));
        d.CmdCancel->click();
    });
    forms::Form<frmMoveCurrentImg>::showModal();
    EXPECT_TRUE(exists(QStringLiteral("Pictures/Trips")));
    EXPECT_TRUE(MainModule::DialogReturn.isEmpty());
    // Cancel hands back nothing, but the new folder stays on the disk and remains the current
    // folder.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures\\Trips"));

    driver().closeWindow();
    forms::Form<frmMoveCurrentImg>::showModal();
    EXPECT_TRUE(MainModule::DialogReturn.isEmpty());
}

TEST_F(frmMoveCurrentImgTest, TheLabelsShowTheWholePath)
{
    MainModule::CurrentImageFile = file(QStringLiteral("Pictures/Deep/Deeper/a.jpg"));
    frmMoveCurrentImg &d = dialog();
    // One OK for each of the two messages, as both labels show the same text.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    static_cast<forms::Label *>(d.lblCurrent)->Click();
    d.lblCurMsg_Click();
    const QString text = QStringLiteral("Complete path to current image file:\r\n\r\n"
                                        "C:\\Pictures\\Deep\\Deeper\\a.jpg");
    EXPECT_EQ(shownTexts(), QStringList({text, text}));
}

TEST_F(frmMoveCurrentImgTest, WithoutASavedImageTheListsStayOnTheCurrentFolder)
{
    folder(QStringLiteral("Here"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Here")).failed());
    // An empty path and the path of an untitled image both count as having no saved image; the
    // label still shows the path as it is.
    for (const QString &current : {QString(), FileManagementDialog::untitledImagePath()}) {
        MainModule::CurrentImageFile = current;
        EXPECT_EQ(dialog().lblCurrent->text(), current);
        EXPECT_EQ(dialog().Dir1->path(), QStringLiteral("C:\\Here"));
        // Closes the dialog so that the next pass opens a new one, which reads the changed
        // CurrentImageFile.
        dialog().CmdCancel->click();
    }
}
