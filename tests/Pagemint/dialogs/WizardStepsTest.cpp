#include "EditorFixture.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Pointer.h"
#include "TabControl.h"
#include "Toolbar.h"
#include "frmBrowse.h"
#include "frmWebWizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

frmWebWizard &wizard()
{
    return *forms::Form<frmWebWizard>::find();
}

TEST_F(EditorTest, WizardClosesWhenTheResetIsRefused)
{
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Kept"));
    w.mnuWebPageWizard->trigger();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Create a new HTML template."));
    EXPECT_FALSE(wizard().CmdBack->isVisible());
    driver().answer(forms::vbNo);
    wizard().CmdNext->click();
    EXPECT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(w.Toolbar1->isEnabled());
}

TEST_F(EditorTest, WizardLeadsThroughTheStepsAndChecksNameAndImages)
{
    picture(QStringLiteral("Holiday\\a.jpg"));
    frmMain &w = start();
    w.mnuWebPageWizard->trigger();
    driver().answer(forms::vbYes);
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Give your web page a name."));
    EXPECT_TRUE(EditorState::ResetConfirmed);

    w.txtPageName->setText(QStringLiteral("   "));
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("You did not enter a name!"));
    EXPECT_FALSE(wizard().CmdNext->isEnabled());
    wizard().CmdBack->click(); // no second reset question
    EXPECT_TRUE(wizard().CmdNext->isEnabled());

    w.txtPageName->setText(QStringLiteral("Holiday"));
    wizard().CmdNext->click();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);
    driver().work<frmBrowse>([](frmBrowse &picker) { picker.CmdCancel->click(); });
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("No files were selected!"));
    EXPECT_FALSE(wizard().CmdNext->isEnabled());

    wizard().CmdBack->click();
    driver().work<frmBrowse>([](frmBrowse &picker) {
        picker.Dir1->setPath(QStringLiteral("C:\\Holiday"));
        picker.CmdAll->click();
        picker.CmdOK->click();
    });
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Are you done selecting files?"));
    wizard().CmdNext->click();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ThumbnailsTab);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Number of thumbnails on a page?"));
    wizard().CmdNext->click();
    wizard().CmdBack->click();
    wizard().CmdBack->click(); // from step 4 back to step 2
    EXPECT_EQ(EditorState::WizardStep, 2);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Select your image files."));
    wizard().CmdCancel->click();
    EXPECT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_EQ(w.ListImages->count(), 1);
}

} // namespace
