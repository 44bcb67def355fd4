// Every dialog of the web album maker, with Escape and Enter pressed in it (DialogKeys.h). Not
// listed: the preferences, whose Escape opens the help as the window is designed, and the
// status window of a build, which its Cancel button ends and the user cannot close.

#include "DialogKeys.h"
#include "EditorFixture.h"

#include "AboutFrm.h"
#include "frmBrowse.h"
#include "frmWebWizard.h"

namespace {

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("AboutFrm"),
         [] { forms::Form<AboutFrm>::showModal(forms::AfterModal::Unload); }},
        {QStringLiteral("frmBrowse"), [] { frmBrowse::showModal(); }, EnterKey::Stays},
        {QStringLiteral("frmWebWizard"), [] { frmWebWizard::openWizard(); }, EnterKey::Stays},
    };
    return dialogs;
}

} // namespace

using PagemintDialogKeys = DialogKeysTest<EditorTest>;

TEST_P(PagemintDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(PagemintDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pagemint, PagemintDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());
