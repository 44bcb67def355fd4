/*
 * Drives the modal file picker from the editor's side and checks what it hands back. A callback
 * given to driver().work acts on the picker's controls while it is open, so it is queued before
 * the command that opens the picker. The checks after that command read the result from the image
 * list, a text box, the saved settings or EditorState::DialogReturn.
 */
#include "EditorFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Pointer.h"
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
    // 29,999 entries leave room for one more: two files would make 30,001, one makes 30,000. The
    // entries repeat one path, which addImages accepts.
    for (int i = 0; i < 29999; ++i)
        filler << QStringLiteral("C:\\x.jpg");
    w.addImages(filler);
    const auto addFolder = [this] {
        driver().work<frmBrowse>([](frmBrowse &picker) {
            picker.Dir1->setPath(QStringLiteral("C:\\Two"));
            picker.CmdAll->click();
            picker.CmdOK->click();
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
    // Entry 0 is the picker itself, so the refusal is entry 1.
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
    // The case differs from the file on disk, Two.JPG, and row 1 must still be found.
    w.txtLogoFile->setText(QStringLiteral("C:\\Art\\two.jpg"));
    driver().work<frmBrowse>([](frmBrowse &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Browse for Logo Graphic"));
        EXPECT_EQ(picker.File1->listIndex(), 1); // matched without regard to case
        picker.File1->setListIndex(0);
        picker.CmdOK->click();
    });
    w.CmdLogoGraphic->click();
    EXPECT_EQ(w.txtLogoFile->text(), QStringLiteral("C:\\Art\\one.jpg"));

    driver().work<frmBrowse>([](frmBrowse &picker) {
        // Cancel drops the choice but not the folder, which is stored with a trailing backslash.
        picker.Dir1->setPath(QStringLiteral("C:\\Elsewhere"));
        picker.CmdCancel->click();
    });
    w.CmdHeadTexture->click();
    EXPECT_TRUE(w.txtHeadTexture->text().isEmpty());
    EXPECT_EQ(EditorStartup::Settings.LastImagePath, QStringLiteral("C:\\Elsewhere\\"));
    (void)two;

    // A busy editor opens no picker.
    forms::setMousePointer(forms::vbHourglass);
    w.CmdEmailGraphic->click();
    forms::setMousePointer(forms::vbDefault);
}

TEST_F(EditorTest, DestinationPickerHandsBackTheOpenFolder)
{
    folder(QStringLiteral("Web\\Sub"));
    // The picker reads its mode from this shared state, so it is set before showModal. This mode
    // hides the file list and returns a folder.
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
    // The open folder C:\Web comes back with a backslash added.
    EXPECT_EQ(EditorState::DialogReturn, QStringLiteral("C:\\Web\\"));
}

} // namespace
