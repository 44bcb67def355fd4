// The uninstaller's dialog, with Escape and Enter pressed in it (DialogKeys.h).

#include "DialogKeys.h"
#include "RemoverFixture.h"

#include "RemoveDoneFrm.h"

namespace {

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("RemoveDoneFrm"),
         [] { forms::Form<RemoveDoneFrm>::showModal(forms::AfterModal::Unload); }},
    };
    return dialogs;
}

} // namespace

using RemoverDialogKeys = DialogKeysTest<RemoverTest>;

TEST_P(RemoverDialogKeys, EscapeClosesTheDialog)
{
    this->expectClosedByEscape(GetParam());
}

TEST_P(RemoverDialogKeys, EnterPressesTheDefaultButton)
{
    this->expectEnterPressesTheDefault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Remover, RemoverDialogKeys, ::testing::ValuesIn(catalogue()),
                         DialogCaseName());
