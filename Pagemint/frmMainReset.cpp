// New HTML Document: after the user confirms, a fresh album. The image list empties, the texts
// clear and the options take the reset's own values, which differ in places from the window's
// start values (black text on white, 128 by 96 thumbnails, most page details on). The author,
// copyright, language and character set stay: they belong to the user rather than the album.

#include "frmMain.h"

#include "EditorStartup.h"
#include "EditorState.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "TabControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

void frmMain::mnuNewHTML_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    EditorState::DialogResult =
        forms::MsgBox(QStringLiteral("Remove all pictures, clear all text and reset all options "
                                     "back to defaults?"),
                      forms::vbYesNo | forms::vbQuestion);
    if (EditorState::DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    SSTab1->setTab(HeaderTab);
    forms::DoEvents();

    txtPageName->clear();
    txtLogoFile->clear();
    CmdDefaultIndex_Click();
    ComboHeadBack->setCurrentIndex(0);
    ComboHeadBack->setEditText(ComboHeadBack->itemText(0));
    ComboHeadText->setCurrentIndex(1);
    ComboHeadText->setEditText(ComboHeadText->itemText(1));
    ComboFontSize->setCurrentIndex(2);
    ComboFullFontSize->setCurrentIndex(2);
    for (QLineEdit *box : {txtHeadTexture, txtEmail, txtEmailGraphic, txtHomeURL, txtHomeGraphic})
        box->clear();
    txtHeaderHTML->clear();
    txtFooterHTML->clear();
    CheckCreatedWith->setChecked(true);
    CheckShowLogo->setChecked(true);
    ListImages->clear();
    resetImageFileLabel();
    setPanel(1, EditorStartup::Title);
    setPanel(2, versionText());
    Cmd25_Click();
    CmdS3_Click();
    ComboQuality->setCurrentIndex(8);
    CheckNoThumbs->setChecked(false);
    CheckHideExtension->setChecked(false);
    for (QCheckBox *box : {CheckAspect, CheckThumShowFile, CheckThumbSize, CheckThumbImgXY})
        box->setChecked(true);
    CheckThumBorder->setChecked(false);
    ComboThumBorder->setCurrentIndex(0);
    txtThumbChar->setText(QStringLiteral("_"));
    for (QCheckBox *box : {CheckFullHeader, CheckFullFooter, CheckFullShowFile, CheckFullFileSize,
                           CheckFullImgXY, CheckLinkNextImg, CheckFullLinkBack})
        box->setChecked(true);
    CheckFullLinkHome->setChecked(false);
    CmdHeaderColors_Click();
    txtFullBackTexture->clear();
    CheckFullBorder->setChecked(false);
    ComboFullBorder->setCurrentIndex(0);
    for (QComboBox *combo : {ComboLinkColor, ComboVLinkColor, ComboALinkColor}) {
        combo->setCurrentIndex(6);
        combo->setEditText(combo->itemText(6));
    }
    CheckShowStats->setChecked(false);
    txtKeywords->clear();
    txtDescription->clear();
    forms::DoEvents();
    EditorState::ResetConfirmed = true;
    forms::setMousePointer(forms::vbDefault);
}
