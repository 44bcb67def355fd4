/*
 * Tests the slide show information dialog in its three uses: on the loaded show, on a file picked
 * in the load dialog, and on an unsaved show in the editor. Most tests fill in MainModule or
 * ModuleSlides first, then load the dialog and press its buttons directly. The dialog reads the
 * show's comment while loading, so that state must be set beforehand. The last test uses the
 * editor fixture instead, since it needs a real editor to open the dialog.
 */
#include "KitFixture.h"
#include "ShowFiles.h"
#include "SlideEditorCommandsFixture.h"

#include "Files.h"
#include "Forms.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "TabControl.h"
#include "frmSlideInfo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Names the file that makeDemo writes; the two must change together.
const QString DemoPath = QStringLiteral("C:\\Pictavo\\SLIDES\\Demo.pxs");

// Feeds the text one key press at a time, so that the box's key filter sees every character.
// setText would go round that filter.
void type(QLineEdit &box, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&box, &press);
    }
}

// "###,##0" for the sizes of these tests (under a million bytes).
QString bytesText(qint64 size)
{
    // The lower three digits need leading zeros once there are thousands: 1005 gives units "5",
    // padded to "005", and so "1,005 bytes". A size of 999 gives "999 bytes".
    const QString units = QString::number(size % 1000);
    return size < 1000 ? units + QStringLiteral(" bytes")
                       : QString::number(size / 1000) + u',' + units.rightJustified(3, u'0') +
                             QStringLiteral(" bytes");
}

} // namespace

// Runs the dialog without an editor: the hooks installed in SetUp answer its request for the
// current file name and swallow its updates.
class frmSlideInfoTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        hooks.push_back(
            MainModule::Editor.filename.install([] { return QStringLiteral("Untitled.PXS"); }));
        hooks.push_back(MainModule::Editor.show.install([](const MainModule::EditorUpdate &) {}));
    }

    // A version 3.0 show with a comment, padded with slides past a thousand bytes so that
    // the size shows its thousands separator.
    qint64 makeDemo(const QString &comment)
    {
        // Entry 13 of the header is the show's comment, which the details test later expects in
        // the description box. The byte count is returned so that the size label can be checked
        // against it.
        QStringList all = showfiles::header30();
        all[13] = showfiles::q(comment);
        for (int i = 0; i < 20; ++i)
            all += showfiles::slide(QStringLiteral("Pics\\slide%1.jpg").arg(i));
        const QByteArray text = showfiles::lines(all);
        makeFile("c/Pictavo/SLIDES/Demo.pxs", text);
        return text.size();
    }

    // Gives the loaded dialog, or loads a new one if the last was closed. Anything the dialog
    // reads while loading must be set before the first call.
    frmSlideInfo &dialog() { return forms::Form<frmSlideInfo>::get(); }

    // Keeps the two installations for the length of a test. Each test has its own fixture object,
    // so the list starts empty.
    std::vector<platform::HookInstallation> hooks;
};

TEST_F(frmSlideInfoTest, ItsLoadShowsTheLoadedShowsCommentOnTheFirstTab)
{
    // The comment is longer than the box takes, so only the first 400 of its 450 characters are
    // shown.
    ModuleSlides::Options.ShowComment = QString(450, u'x');
    frmSlideInfo &info = dialog();
    EXPECT_EQ(info.SSTab1->tab(), 0);
    EXPECT_EQ(info.SSTab1->tabCaption(0), "&Properties");
    EXPECT_EQ(info.SSTab1->tabCaption(1), "&Description");
    EXPECT_EQ(info.SSTab1->tabCaption(2), "De&tails");
    EXPECT_TRUE(info.SSTab1->tabEnabled(2));
    EXPECT_EQ(info.txtComments->text(), QString(400, u'x'));
    EXPECT_FALSE(info.txtComments->isReadOnly());
}

TEST_F(frmSlideInfoTest, TypingInTheCommentDropsQuotesAndCommas)
{
    frmSlideInfo &info = dialog();
    type(*info.txtComments, QStringLiteral("a \"b\", c"));
    EXPECT_EQ(info.txtComments->text(), "a b c");
}

TEST_F(frmSlideInfoTest, OkStoresAChangedCommentInTheLoadedShow)
{
    struct Case
    {
        const char *loaded;
        const char *entered;
        const char *stored;
        bool modified;
    };
    // Outer blanks are trimmed before the comparison, so "Old   " counts as unchanged and does not
    // mark the show modified. Clearing a comment is a real change and does.
    const Case cases[] = {
        {"Old", "  New words  ", "New words", true},
        {"Old", "Old   ", "Old", false},
        // A pasted quote or comma never reaches the show file.
        {"", "say \"hi\", then", "say hi then", true},
        {"Old", "", "", true},
    };
    for (const Case &c : cases) {
        // Both values are set before dialog() because OK in the round before unloaded the dialog,
        // and the new one reads the comment as it loads.
        ModuleSlides::Options.ShowComment = QString::fromUtf8(c.loaded);
        ModuleSlides::ShowModified = false;
        frmSlideInfo &info = dialog();
        info.txtComments->setText(QString::fromUtf8(c.entered));
        info.CmdOK->click();
        EXPECT_FALSE(forms::Form<frmSlideInfo>::isLoaded());
        EXPECT_EQ(ModuleSlides::Options.ShowComment, QString::fromUtf8(c.stored)) << c.entered;
        EXPECT_EQ(ModuleSlides::ShowModified, c.modified) << c.entered;
    }
}

TEST_F(frmSlideInfoTest, CancelAndClearLeaveTheShowAsItWas)
{
    ModuleSlides::Options.ShowComment = QStringLiteral("Kept");
    frmSlideInfo &info = dialog();
    // Clear empties only the text box. The stored comment changes on OK, so a following Cancel
    // keeps it.
    info.CmdClear->click();
    EXPECT_EQ(info.txtComments->text(), "");
    info.CmdCancel->click();
    EXPECT_FALSE(forms::Form<frmSlideInfo>::isLoaded());
    EXPECT_EQ(ModuleSlides::Options.ShowComment, "Kept");
    EXPECT_FALSE(ModuleSlides::ShowModified);
}

TEST_F(frmSlideInfoTest, OkSetsTheAttributesOfTheNamedFile)
{
    makeDemo(QStringLiteral("The demo"));
    // The file starts with read-only and system. Afterwards just hidden and archive remain, so OK
    // replaces the whole set of attributes instead of adding to it.
    ASSERT_TRUE(win::SetFileAttributes(DemoPath,
                                       win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_SYSTEM));
    frmSlideInfo &info = dialog();
    // The file that OK acts on is put together from these two texts: the folder with its closing
    // backslash, then the name from the frame's title.
    info.lblLocation->setText(QStringLiteral("C:\\Pictavo\\SLIDES\\"));
    info.FrameComments->setTitle(QStringLiteral("Demo.pxs"));
    info.CheckReadOnly->setChecked(false);
    info.CheckHidden->setChecked(true);
    info.CheckArchive->setChecked(true);
    info.CmdOK->click();
    EXPECT_EQ(win::GetFileAttributes(DemoPath),
              win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE);

    // The new dialog has none of its attribute boxes ticked. OK then clears all attributes, which
    // Windows reports as FILE_ATTRIBUTE_NORMAL and not as zero.
    frmSlideInfo &again = dialog();
    again.lblLocation->setText(QStringLiteral("C:\\Pictavo\\SLIDES\\"));
    again.FrameComments->setTitle(QStringLiteral("Demo.pxs"));
    again.CmdOK->click();
    EXPECT_EQ(win::GetFileAttributes(DemoPath), win::FILE_ATTRIBUTE_NORMAL);
}

TEST_F(frmSlideInfoTest, DetailsShowsTheSelectedFileWithTotalsOffAndTheCommentLocked)
{
    const qint64 size = makeDemo(QStringLiteral("The demo"));
    // Guards the test itself: with a smaller file the size label would have no thousands separator
    // to check.
    ASSERT_GT(size, 1000);
    ASSERT_TRUE(win::SetFileAttributes(DemoPath,
                                       win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_ARCHIVE));
    // The expected times are taken from the file before the dialog opens, so the labels are
    // compared with the file's real times and not with fixed dates.
    win::FILETIME created, accessed, written;
    const win::HANDLE file =
        win::CreateFile(DemoPath, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING, 0);
    ASSERT_NE(file, win::INVALID_HANDLE_VALUE);
    ASSERT_TRUE(win::GetFileTime(file, &created, &accessed, &written));
    win::CloseHandle(file);
    ModuleSlides::Options.ShowComment = QStringLiteral("The loaded show");

    LoadSlideFile &load = forms::Form<LoadSlideFile>::get();
    // The details button works on the file named here, so the test stops at once if the load
    // dialog did not start on the demo.
    ASSERT_EQ(load.lblStatus->text(), DemoPath);
    // Shows that the handler ran; without it, a button that opened nothing would skip every check
    // inside.
    bool shown = false;
    driver().work<frmSlideInfo>([&](frmSlideInfo &info) {
        shown = true;
        EXPECT_EQ(info.lblFilename->text(), "Demo");
        EXPECT_EQ(info.FrameComments->title(), "Demo.pxs");
        EXPECT_EQ(info.lblLocation->text(), "C:\\Pictavo\\SLIDES\\");
        EXPECT_EQ(info.lblSize->text(), bytesText(size));
        // GetShortPath returns one character more than the label shows, and chopped(1) takes it
        // off the end.
        EXPECT_EQ(info.lblMSDOS->text(), ModuleIO::GetShortPath(DemoPath).chopped(1));
        EXPECT_TRUE(info.lblMSDOS->text().endsWith("Demo.pxs", Qt::CaseInsensitive));
        EXPECT_EQ(info.lblCreated->text(), ModuleIO::FormatFileTime(created, true));
        EXPECT_EQ(info.lblModified->text(), ModuleIO::FormatFileTime(written, true));
        EXPECT_EQ(info.lblAccessed->text(), ModuleIO::FormatFileTime(accessed, false));
        EXPECT_FALSE(info.lblModified->text().isEmpty());
        EXPECT_TRUE(info.CheckReadOnly->isChecked());
        EXPECT_TRUE(info.CheckArchive->isChecked());
        EXPECT_FALSE(info.CheckHidden->isChecked());

        EXPECT_FALSE(info.SSTab1->tabEnabled(2));
        EXPECT_TRUE(info.SSTab1->tabEnabled(0));
        EXPECT_EQ(info.txtComments->text(), "The demo");
        EXPECT_TRUE(info.txtComments->isReadOnly());
        EXPECT_FALSE(info.CmdClear->isEnabled());
        EXPECT_EQ(info.txtComments->toolTip(), "Open slide show to edit comments.");
        EXPECT_EQ(info.lblDescMsg->text(), "(Open file to edit...)");

        // OK must treat these differently: the attributes are written to the selected file, but
        // the comment is ignored because it belongs to a show that is not open.
        info.CheckReadOnly->setChecked(false);
        info.CheckHidden->setChecked(true);
        info.txtComments->setText(QStringLiteral("Not for the loaded show"));
        info.CmdOK->click();
    });
    load.CmdDetails->click();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(forms::Form<frmSlideInfo>::isLoaded());
    EXPECT_EQ(win::GetFileAttributes(DemoPath),
              win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE);
    // The loaded show keeps its own comment, and its slide list is still empty, so looking at the
    // details did not load the demo.
    EXPECT_EQ(ModuleSlides::Options.ShowComment, "The loaded show");
    EXPECT_FALSE(ModuleSlides::ShowModified);
    EXPECT_TRUE(ModuleSlides::SlideFile[0].isEmpty());
    EXPECT_TRUE(forms::Form<LoadSlideFile>::isLoaded());
    EXPECT_EQ(load.lblStatus->text(), DemoPath);
}

// The value labels show their whole text; an unsaved show has no location to show.
TEST_F(frmSlideInfoTest, ClickedLabelsShowTheirWholeText)
{
    frmSlideInfo &info = dialog();
    info.lblLocation->setText(QStringLiteral("C:\\A very long folder\\"));
    info.lblMSDOS->setText(QStringLiteral("C:\\AVERYL~1\\DEMO.PXS"));
    info.lblSoundFile->setText(QStringLiteral("3 sound file(s) specified."));
    // Exactly three answers are queued, for the first three clicks. The two clicks after the
    // location is set to UnsavedLocation must show nothing, so the count of messages stays at 3.
    for (int i = 0; i < 3; ++i)
        driver().answer(forms::vbOK);
    info.lblLocation_Click();
    info.lblMSDOS_Click();
    info.lblSoundFile_Click();
    info.lblLocation->setText(frmSlideInfo::UnsavedLocation);
    info.lblLocation_Click();
    // The label still holds a short name, but an unsaved location silences this click as well.
    info.lblMSDOS_Click();
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(0).text,
              "Slide Show Information - [Location]\r\n\r\nC:\\A very long folder\\");
    EXPECT_EQ(driver().shown().at(1).text,
              "Slide Show Information - [MS-DOS name]\r\n\r\nC:\\AVERYL~1\\DEMO.PXS");
    EXPECT_EQ(driver().shown().at(2).text,
              "Slide Show Information - [Sound File(s)]\r\n\r\n3 sound file(s) specified.");
    EXPECT_EQ(driver().shown().at(2).title, "Pictavo");
    info.CmdCancel->click();
}

TEST_F(frmSlideInfoTest, ClearingAnEmptyDescriptionSaysSo)
{
    // The comment has to be empty when the dialog loads, so that Clear finds nothing to remove and
    // shows its notice instead.
    ModuleSlides::Options.ShowComment.clear();
    frmSlideInfo &info = dialog();
    EXPECT_EQ(info.lblDescMsg->text(), "(Right-click for menu)");
    driver().answer(forms::vbOK);
    info.CmdClear->click();
    EXPECT_EQ(driver().shown().at(0).text,
              "There is no description for this file, nothing to clear...");
    info.CmdCancel->click();
}

// The editor's report of an unsaved show: no location to click and no file whose attributes
// could be set; a click on the slide count opens the totals.
TEST_F(SlideEditorCommandsTest, TheInformationOfAnUnsavedShow)
{
    SlideLoadFrm &e = withShow(MainModule::UntitledShow, {QStringLiteral("C:\\Shows\\readme.txt")});
    // Asks for tab 2, the totals, in place of the first tab that the dialog otherwise opens on.
    e.InfoTabRequest = 2;
    driver().work<frmSlideInfo>([](frmSlideInfo &info) {
        EXPECT_EQ(info.SSTab1->tab(), 2);
        EXPECT_EQ(info.lblLocation->text(), frmSlideInfo::UnsavedLocation);
        EXPECT_TRUE(info.lblLocation->toolTip().isEmpty());
        // The attribute boxes stay in place but cannot be used. isHidden() asks about the box
        // itself, so the answer does not depend on which tab is in front.
        EXPECT_FALSE(info.CheckArchive->isHidden());
        EXPECT_FALSE(info.CheckArchive->isEnabled());
        EXPECT_EQ(info.lblNumSlides->text(), "1");
        info.lblLocation_Click(); // nothing to show
        info.CmdOK->click();
    });
    e.mnuSlideShowInfo_Click();
    // The one entry is the dialog itself, so neither the click on the location nor OK brought up a
    // message.
    EXPECT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}
