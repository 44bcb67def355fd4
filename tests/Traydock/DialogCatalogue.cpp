// Every dialog of the tray launcher, with Escape and Enter pressed in it (DialogKeys.h).

#include "DialogKeys.h"
#include "LauncherFixture.h"

#include "AboutFrm.h"
#include "frmGetFolder.h"
#include "frmPreferences.h"
#include "frmWPRotate.h"

namespace {

template <class T> std::function<void()> form()
{
    return [] { forms::Form<T>::showModal(forms::AfterModal::Unload); };
}

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("AboutFrm"), form<AboutFrm>()},
        {QStringLiteral("frmPreferences"), form<frmPreferences>(), EnterKey::Stays},
        {QStringLiteral("frmWPRotate"), form<frmWPRotate>(), EnterKey::Stays},
        {QStringLiteral("frmGetFolder"), form<frmGetFolder>(), EnterKey::Stays},
    };
    return dialogs;
}

} // namespace

using TraydockDialogKeys = DialogKeysTest<LauncherTest>;

TEST_P(TraydockDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(TraydockDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Traydock, TraydockDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());
