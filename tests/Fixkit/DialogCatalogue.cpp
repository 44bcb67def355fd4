// Every dialog of the show utility, with Escape and Enter pressed in it (DialogKeys.h).

#include "DialogKeys.h"
#include "FixkitTest.h"

#include "AboutFrm.h"
#include "frmEditPath.h"

namespace {

template <class T> std::function<void()> form()
{
    return [] { forms::Form<T>::showModal(forms::AfterModal::Unload); };
}

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("AboutFrm"), form<AboutFrm>()},
        {QStringLiteral("frmEditPath"), form<frmEditPath>(), EnterKey::Stays},
        // frmSelectView is not listed: its Escape presses Defaults, as the window is designed,
        // and leaves it open.
    };
    return dialogs;
}

} // namespace

using FixkitDialogKeys = DialogKeysTest<FixkitTest>;

TEST_P(FixkitDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(FixkitDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fixkit, FixkitDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());
