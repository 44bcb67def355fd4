/*
 * Drives the folder and image picker through its uses: adding images, choosing a graphic, choosing
 * a destination and jumping to stored folders. The picker holds up the code that opens it, so each
 * test first queues a lambda with driver().work, and answers for message boxes with
 * driver().answer, and only then makes the call that opens the picker. The lambda works the
 * picker's controls until it closes. What the picker leaves behind is then read from the editor's
 * boxes and list, from EditorState or from EditorStartup::Settings.
 */
#include "EditorFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "frmBrowse.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(EditorTest, PickerRefusesAnAdditionBeyondTheImageListsLimit)
{
    picture(QStringLiteral("Two\\a.jpg"));
    picture(QStringLiteral("Two\\b.jpg"));
    frmMain &w = start();
    QStringList filler;
    for (int i = 0; i < 29999; ++i)
        filler << QStringLiteral("C:\\x.jpg");
    // The same path 29,999 times, with no such file made: repeated entries count towards the limit
    // one by one. Room is left for exactly one more, so two files (30,001) are refused and one
    // (30,000) is taken.
    w.addImages(filler);
    const auto addFolder = [this] {
        driver().work<frmBrowse>([](frmBrowse &picker) {
            picker.Dir1->setPath(QStringLiteral("C:\\Two"));
            picker.CmdAll->click();
            picker.CmdOK->click();
            // A refusal leaves the picker open, so the same lambda can try again. List rows count
            // from 0, so row 1 is b.jpg, which must end up as the last item, 29999.
            if (picker.isVisible()) { // refused: one file is within the limit
                picker.CmdNone->click();
                picker.File1->setSelected(1, true);
                picker.CmdOK->click();
            }
        });
    };
    addFolder();
    driver().answer(forms::vbOK);
    w.mnuSelectFolder->trigger();
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("You can only have 30,000 files in your image list at one time.\r\n\r\n"
                       "You selected 2 file(s).\r\nThere are 29,999 file(s) in your image list."
                       "\r\nTotal = 30,001 file(s)")));
    EXPECT_EQ(w.ListImages->count(), 30000);
    EXPECT_EQ(w.ListImages->item(29999)->text(), QStringLiteral("C:\\Two\\b.jpg"));
    EXPECT_FALSE(forms::isBusy());
}

TEST_F(EditorTest, GraphicPickerOpensOnTheBoxsFileAndRemembersItsFolderAfterCancel)
{
    picture(QStringLiteral("Art\\one.jpg"));
    const QString two = picture(QStringLiteral("Art\\Two.JPG"));
    folder(QStringLiteral("Elsewhere"));
    frmMain &w = start();
    w.txtLogoFile->setText(QStringLiteral("C:\\Art\\two.jpg"));
    driver().work<frmBrowse>([](frmBrowse &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Browse for Logo Graphic"));
        // The folder holds one.jpg (row 0) and Two.JPG (row 1), while the box says two.jpg.
        EXPECT_EQ(picker.File1->listIndex(), 1); // matched without regard to case
        picker.File1->setListIndex(0);
        picker.CmdOK->click();
    });
    w.CmdLogoGraphic->click();
    EXPECT_EQ(w.txtLogoFile->text(), QStringLiteral("C:\\Art\\one.jpg"));

    driver().work<frmBrowse>([](frmBrowse &picker) {
        picker.Dir1->setPath(QStringLiteral("C:\\Elsewhere"));
        picker.CmdCancel->click();
    });
    w.CmdHeadTexture->click();
    EXPECT_TRUE(w.txtHeadTexture->text().isEmpty());
    // Cancel leaves the texture box empty but still stores the folder, with a closing backslash
    // added to the path that was set.
    EXPECT_EQ(EditorStartup::Settings.LastImagePath, QStringLiteral("C:\\Elsewhere\\"));
    (void)two;

    // A busy editor opens no picker.
    forms::setMousePointer(forms::vbHourglass);
    // No work is queued for this click, so nothing would operate a picker that opened here.
    w.CmdEmailGraphic->click();
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(EditorTest, DestinationPickerHandsBackTheOpenFolder)
{
    folder(QStringLiteral("Web\\Sub"));
    // The mode must be set before showModal, since no editor button does it here; the title, the
    // hidden file list and the result follow from it.
    EditorState::BrowseMode = EditorState::BrowseDestination;
    start().txtPageName->setText(QStringLiteral("Trip"));
    driver().work<frmBrowse>([](frmBrowse &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Create Web Page"));
        EXPECT_FALSE(picker.File1->isVisible());
        EXPECT_EQ(picker.lblPageName->text(), QStringLiteral("Trip"));
        picker.Dir1->setPath(QStringLiteral("C:\\Web"));
        picker.CmdOK->click();
    });
    frmBrowse::showModal();
    EXPECT_EQ(EditorState::DialogReturn, QStringLiteral("C:\\Web\\"));
}

TEST_F(EditorTest, FavouriteAndQuickFoldersMoveThePicker)
{
    const QString favourite = folder(QStringLiteral("Fav"));
    const QString quick = folder(QStringLiteral("Quick Two"));
    start();
    EditorStartup::Settings.FavoriteFolder = favourite;
    // The settings count from 0 and the menu from 1: slot 1 is reached by mnuFolder_Click(2), slot
    // 4 by mnuFolder_Click(5).
    EditorStartup::Settings.QuickFolderName[1] = QStringLiteral("Second");
    EditorStartup::Settings.QuickFolderPath[1] = quick;
    EditorStartup::Settings.QuickFolderName[4] = QStringLiteral("Gone");
    EditorStartup::Settings.QuickFolderPath[4] = QStringLiteral("C:\\Gone\\");
    EditorState::BrowseMode = EditorState::BrowseAddImages;
    driver().work<frmBrowse>([&](frmBrowse &picker) {
        picker.CmdFF->click();
        EXPECT_EQ(picker.Dir1->path() + u'\\', favourite);
        picker.QuickFolderPopup->mnuFolder_Click(2);
        EXPECT_EQ(picker.Dir1->path() + u'\\', quick);
        picker.QuickFolderPopup->mnuFolder_Click(5);
        // The folder of slot 4 was never made. The picker then goes to the program's folder and
        // does not stay in the previous one.
        EXPECT_EQ(picker.Dir1->path() + u'\\', MainModule::AppPath);
        picker.CmdCancel->click();
    });
    driver().answer(forms::vbOK);
    frmBrowse::showModal();
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to change directory to Quick Path 5.")));
    EXPECT_EQ(driver().shown().last().title, QStringLiteral("Pictavo Thumbnailer"));
}

} // namespace
