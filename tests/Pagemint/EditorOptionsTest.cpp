/*
 * Checks how the editor's option controls act on one another while the user works, without calling
 * the page validation. A test changes a control or clicks a button on a freshly started window and
 * then reads the controls that depend on it. Where a dialog opens on the way, its answer is queued
 * before the click. Some results are also kept in EditorState, which the window shares with the
 * rest of the program.
 */
#include "EditorFixture.h"

#include "Pointer.h"
#include "TabControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST_F(EditorTest, ColourTextIsNormalised)
{
    frmMain &w = start();
    struct Row
    {
        const char *typed;
        const char *shown;
    };
    // Six or seven hex digits without a "#" gain one, and a value with a known name turns into
    // that name in either case: 00FFFF becomes Aqua, abcdef only #abcdef. Five digits, or a letter
    // that is not hex as in 12345G, leave the text alone.
    const Row rows[] = {
        {"ff0000", "Red"},    {"#00ffff", "Aqua"},        {"00FFFF", "Aqua"},
        {"#ffffff", "White"}, {"abcdef", "#abcdef"},      {"1234567", "#1234567"},
        {"12345", "12345"},   {"#12345678", "#12345678"}, {"Orange", "Orange"},
        {"12345G", "12345G"},
    };
    for (const Row &row : rows) {
        w.ComboHeadText->setEditText(QString::fromUtf8(row.typed));
        EXPECT_EQ(w.ComboHeadText->currentText(), QString::fromUtf8(row.shown)) << row.typed;
    }
    // Typed digit by digit: the "#" comes with the sixth, and the caret stays behind it.
    w.ComboFullBack->setEditText(QString());
    w.ComboFullBack->setFocus();
    QTest::keyClicks(w.ComboFullBack->lineEdit(), QStringLiteral("123456"));
    EXPECT_EQ(w.ComboFullBack->currentText(), QStringLiteral("#123456"));
    // Six digits and the added "#" make seven characters. A caret left at 6 would put the next key
    // before the last digit.
    EXPECT_EQ(w.ComboFullBack->lineEdit()->cursorPosition(), 7);
}

TEST_F(EditorTest, PresetsSetTheListsAndThePerPageLabel)
{
    frmMain &w = start();
    w.Cmd100->click();
    EXPECT_EQ(w.lblNumThumb->text(), QStringLiteral("100 Each Page"));
    w.Cmd4->click();
    EXPECT_EQ(w.ComboThumbY->currentText(), QStringLiteral("2"));
    // Index 49 is the fiftieth entry of each list, and the label shows the product: 50 x 50 =
    // 2,500, with a thousands separator.
    w.ComboThumbX->setCurrentIndex(49);
    w.ComboThumbY->setCurrentIndex(49);
    EXPECT_EQ(w.lblNumThumb->text(), QStringLiteral("2,500 Each Page"));
    w.CmdS5->click();
    EXPECT_EQ(w.ComboPixelsX->currentText() + u'x' + w.ComboPixelsY->currentText(),
              QStringLiteral("320x240"));
    w.CmdS1->click();
    // The sum is 0 when both lists stand on their first entry.
    EXPECT_EQ(w.ComboPixelsX->currentIndex() + w.ComboPixelsY->currentIndex(), 0);
    w.txtPageFilename->setEditText(QStringLiteral("album.php"));
    w.CmdDefaultHtm->click();
    EXPECT_EQ(w.txtPageFilename->currentText(), QStringLiteral("default.htm"));
    w.ComboLinkColor->setEditText(QStringLiteral("#123456"));
    w.CmdDefLinkColors->click();
    EXPECT_EQ(w.ComboLinkColor->currentText(), QStringLiteral("Blue"));
    // Emptied first, so that the copy has to empty the other two lists as well.
    w.ComboLinkColor->setEditText(QString());
    w.CmdUseLinkColor->click();
    EXPECT_TRUE(w.ComboVLinkColor->currentText().isEmpty());
    EXPECT_TRUE(w.ComboALinkColor->currentText().isEmpty());
}

TEST_F(EditorTest, CheckBoxesShowAndHideTheirControls)
{
    frmMain &w = start();
    // isVisible() is true only if the parents are visible too, so the tab must be in front before
    // its controls are checked.
    w.SSTab1->setTab(frmMain::ThumbnailsTab);
    w.CheckThumBorder->setChecked(true);
    EXPECT_TRUE(w.ComboThumBorder->isVisible());
    // Turning thumbnails off also unticks the border box instead of just hiding it. When they come
    // back below, the box is visible but unticked, and its list therefore stays hidden.
    w.CheckNoThumbs->setChecked(true);
    EXPECT_FALSE(w.CheckThumBorder->isChecked());
    EXPECT_FALSE(w.CheckThumBorder->isVisible());
    EXPECT_FALSE(w.ComboThumBorder->isVisible());
    EXPECT_FALSE(w.CmdS1->isVisible());
    EXPECT_TRUE(w.CheckHideExtension->isVisible());
    EXPECT_EQ(w.lblTPreset->text(), QStringLiteral("Link Presets:"));
    w.CheckNoThumbs->setChecked(false);
    EXPECT_TRUE(w.CheckThumBorder->isVisible());
    EXPECT_FALSE(w.ComboThumBorder->isVisible());
    EXPECT_EQ(w.lblThumb->text(), QStringLiteral("Thumbnails:"));

    w.SSTab1->setTab(frmMain::FooterTab);
    w.CheckCreatedWith->setChecked(false);
    EXPECT_FALSE(w.CheckShowLogo->isVisible());
    w.CheckCreatedWith->setChecked(true);
    EXPECT_TRUE(w.CheckShowLogo->isVisible());
}

TEST_F(EditorTest, ColourDialogWritesItsColourBackEvenAfterCancel)
{
    frmMain &w = start();
    w.ComboHeadBack->setEditText(QString());
    // Cancel still writes a colour back. An empty box ends as Black, and Navy survives the trip
    // through a colour value and back to its name.
    driver().answer(forms::vbCancel);
    w.CmdHeadBackColor->click();
    EXPECT_EQ(w.ComboHeadBack->currentText(), QStringLiteral("Black"));
    w.ComboHeadText->setEditText(QStringLiteral("Navy"));
    driver().answer(forms::vbCancel);
    w.CmdHeadTextColor->click();
    EXPECT_EQ(w.ComboHeadText->currentText(), QStringLiteral("Navy"));
    // The web notation has red first, so this value has to be turned round to FF0000 to give Red.
    // Taken as it stands it would give Blue.
    driver().chooseColor(0x0000FF); // red in the low byte
    w.CmdHeadBackColor->click();
    EXPECT_EQ(w.ComboHeadBack->currentText(), QStringLiteral("Red"));
    // The thumbnail preview takes the header's background colour as well.
    EXPECT_EQ(w.picThumbBackColor(), QColor(Qt::red));
}

TEST_F(EditorTest, TextBoxesTrackTheGraphicFocusAndRefuseEnterWhereTheyMust)
{
    frmMain &w = start();
    // The focus only moves in an active window, and the events have to be processed before
    // EditorState shows the change.
    w.show();
    w.activateWindow();
    w.txtLogoFile->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(EditorState::GraphicFieldFocus, EditorState::GraphicLogo);
    // This box holds no graphic, so focusing it clears the record.
    w.txtPageName->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(EditorState::GraphicFieldFocus, EditorState::GraphicNone);
    w.SSTab1->setTab(frmMain::MetaTab);
    QTest::keyClicks(w.txtKeywords, QStringLiteral("a"));
    // Return must add no line break to the keywords, although the box could hold several lines.
    QTest::keyClick(w.txtKeywords, Qt::Key_Return);
    EXPECT_EQ(w.txtKeywords->toPlainText(), QStringLiteral("a"));
}

TEST_F(EditorTest, NewDocumentResetsTheAlbumOnYesOnly)
{
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Trip"));
    w.txtAuthorName->setText(QStringLiteral("Ann"));
    w.addImages({QStringLiteral("C:\\a.jpg")});
    w.CheckNoThumbs->setChecked(true);
    w.ComboLinkColor->setEditText(QStringLiteral("#123456"));
    w.SSTab1->setTab(frmMain::GlobalTab);
    // No leaves the texts, the tab and the flag in EditorState as they were.
    driver().answer(forms::vbNo);
    w.mnuNewHTML->trigger();
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("Trip"));
    EXPECT_EQ(w.SSTab1->tab(), frmMain::GlobalTab);
    EXPECT_FALSE(EditorState::ResetConfirmed);

    driver().answer(forms::vbYes);
    w.mnuNewHTML->trigger();
    EXPECT_TRUE(EditorState::ResetConfirmed);
    EXPECT_EQ(w.SSTab1->tab(), frmMain::HeaderTab);
    EXPECT_TRUE(w.txtPageName->text().isEmpty());
    EXPECT_EQ(w.ListImages->count(), 0);
    // The author's name outlives the reset, while the page name and the image list are emptied.
    EXPECT_EQ(w.txtAuthorName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(w.ComboHeadBack->currentText() + u'/' + w.ComboHeadText->currentText(),
              QStringLiteral("White/Black"));
    EXPECT_EQ(w.ComboFullBack->currentText() + u'/' + w.ComboFullText->currentText(),
              QStringLiteral("White/Black"));
    EXPECT_EQ(w.ComboPixelsX->currentText(), QStringLiteral("128"));
    EXPECT_FALSE(w.CheckNoThumbs->isChecked());
    EXPECT_TRUE(w.CheckFullHeader->isChecked());
    // The reset gives Purple links, unlike the CmdDefLinkColors button, which sets the link colour
    // to Blue.
    EXPECT_EQ(w.ComboLinkColor->currentText() + w.ComboALinkColor->currentText(),
              QStringLiteral("PurplePurple"));
    EXPECT_EQ(w.txtThumbChar->text(), QStringLiteral("_"));
    // The panel shows the version text again, not a count of 0 files.
    EXPECT_EQ(panel(w, 2), frmMain::versionText());
    EXPECT_FALSE(forms::isBusy());
}

} // namespace
