/*
 * Exercises the image information dialog on a small bitmap: the attribute boxes, the description
 * and the way to the description manager. The dialog is modal, so each test hands the driver a
 * function to run inside it and checks the disk once the call has returned. Descriptions live in a
 * file named !Description in the picture's folder, and its absence shows that nothing was saved.
 */
#include "KitFixture.h"

#include "Files.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleState.h"
#include "ModuleIODescriptions.h"
#include "ModuleIOFileInfo.h"
#include "MsgBox.h"
#include "frmAdvDescription.h"
#include "frmImageInfo.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The same file that SetUp creates on the host as c/Pics/a.bmp.
const QString Picture = QStringLiteral("C:\\Pics\\a.bmp");

class frmImageInfoTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(makeFile(QStringLiteral("c/Pics/a.bmp")));
    }

    template <class F> void show(F work)
    {
        // Queued first, because ShowFileInfo returns only after the dialog has closed.
        driver().work<frmImageInfo>(work);
        ModuleIO::ShowFileInfo(Picture, 0, 0, 0, 0);
    }

    // As ShowFileInfo fills the dialog, for a file it would not show (a system file).
    template <class F> void showFilled(F work)
    {
        frmImageInfo &dialog = forms::Form<frmImageInfo>::get();
        dialog.lblLocation->setText(QStringLiteral("C:\\Pics\\"));
        dialog.FrameComments->setTitle(QStringLiteral("a.bmp"));
        const win::DWORD attributes = win::GetFileAttributes(Picture);
        // The boxes start from the attributes on the disk, so a click in the work function is a
        // change against the file's real state.
        dialog.CheckReadOnly->setChecked(attributes & win::FILE_ATTRIBUTE_READONLY);
        dialog.CheckHidden->setChecked(attributes & win::FILE_ATTRIBUTE_HIDDEN);
        dialog.CheckArchive->setChecked(attributes & win::FILE_ATTRIBUTE_ARCHIVE);
        driver().work<frmImageInfo>(work);
        // The form is unloaded afterwards, so the next pass fills a new dialog.
        forms::Form<frmImageInfo>::showModal(forms::AfterModal::Unload);
    }

    QString hostDescriptions() const { return hostC() + QStringLiteral("/Pics/!Description"); }
};

// The file starts as system and archive and ends as read-only, system and archive. Read-only is
// the one bit the user changes; system, for which the test fills no box, has to survive the OK.
TEST_F(frmImageInfoTest, OkSavesOnlyTheAttributesTheUserChanged)
{
    for (const bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "flags kept on disk" : "no extended attributes");
        // Without flags on the disk the archive and hidden boxes are disabled, while read-only can
        // still be changed.
        platform::files::setFlagsOnDiskOverride(onDisk);
        ASSERT_TRUE(win::SetFileAttributes(Picture, win::FILE_ATTRIBUTE_SYSTEM |
                                                        win::FILE_ATTRIBUTE_ARCHIVE));
        showFilled([onDisk](frmImageInfo &dialog) {
            EXPECT_EQ(dialog.CheckArchive->isEnabled(), onDisk);
            EXPECT_EQ(dialog.CheckHidden->isEnabled(), onDisk);
            EXPECT_TRUE(dialog.CheckReadOnly->isEnabled());
            // Twice is back where it was: still a change, and the file keeps that bit.
            dialog.CheckReadOnly->click();
            // On a disabled box click() does nothing, so in the second pass these two lines leave
            // the box alone. In the first they switch it off and on again.
            dialog.CheckArchive->click();
            dialog.CheckArchive->click();
            EXPECT_TRUE(dialog.attributesChanged());
            dialog.CmdOK->click();
        });
        const win::DWORD attributes = win::GetFileAttributes(Picture);
        EXPECT_TRUE(attributes & win::FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(attributes & win::FILE_ATTRIBUTE_SYSTEM);
        EXPECT_TRUE(attributes & win::FILE_ATTRIBUTE_ARCHIVE);
        // Takes read-only and system off again, so the next pass can set its own starting
        // attributes.
        ASSERT_TRUE(win::SetFileAttributes(Picture, win::FILE_ATTRIBUTE_NORMAL));
    }
    // Nothing touched: no description file appears.
    EXPECT_FALSE(QFile::exists(hostDescriptions()));
}

TEST_F(frmImageInfoTest, TheDescriptionIsWrittenTrimmedAndRemovedWhenEmptied)
{
    show([](frmImageInfo &dialog) {
        EXPECT_EQ(dialog.FrameComments->title(), QStringLiteral("a.bmp"));
        // A paste with the characters the file cannot keep.
        dialog.txtComments->setPlainText(QStringLiteral("  Red, \"square\"\nsample  "));
        dialog.CmdOK->click();
    });
    // The comma and the quotes are dropped, the line break becomes a space and the outer spaces
    // go.
    EXPECT_EQ(MainModule::GetFileDescription(Picture), QStringLiteral("Red square sample"));
    show([](frmImageInfo &dialog) {
        // A second opening reads the stored text back, so this also covers loading.
        EXPECT_EQ(dialog.loadedDescription(), QStringLiteral("Red square sample"));
        dialog.txtComments->clear();
        dialog.CmdOK->click();
    });
    // It was the only entry: the file goes.
    EXPECT_FALSE(QFile::exists(hostDescriptions()));
}

// Cancel drops both the new text and the read-only click. CmdAdvanced with unsaved text asks
// first: Cancel stays in the dialog, Yes saves the text and goes on to the manager.
TEST_F(frmImageInfoTest, CancelWritesNothingAndAdvancedAsksAboutChangesFirst)
{
    show([](frmImageInfo &dialog) {
        dialog.txtComments->setPlainText(QStringLiteral("Unsaved"));
        dialog.CheckReadOnly->click();
        dialog.CmdCancel->click();
    });
    EXPECT_FALSE(QFile::exists(hostDescriptions()));
    EXPECT_FALSE(win::GetFileAttributes(Picture) & win::FILE_ATTRIBUTE_READONLY);

    show([this](frmImageInfo &dialog) {
        dialog.txtComments->setPlainText(QStringLiteral("Saved on the way"));
        driver().answer(forms::vbCancel);
        dialog.CmdAdvanced->click();
        EXPECT_TRUE(dialog.isVisible());
        driver().answer(forms::vbYes);
        // Queued before the click, since the manager opens while the click is still running.
        driver().work<frmAdvDescription>([](frmAdvDescription &manager) {
            // The manager gets the picture's folder, closing backslash included, not the file's
            // path.
            EXPECT_EQ(manager.folder(), QStringLiteral("C:\\Pics\\"));
            manager.CmdOK->click();
        });
        dialog.CmdAdvanced->click();
    });
    EXPECT_EQ(MainModule::GetFileDescription(Picture), QStringLiteral("Saved on the way"));
}

} // namespace
