// The window kit's own dialogs, with Escape and Enter pressed in them (DialogKeys.h).

#include "DialogKeys.h"

#include "ScreenSaverPassword.h"
#include "ScreenSaverPasswordChange.h"
#include "SystemInfo.h"
#include "Toolbar.h"

namespace {

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("ScreenSaverPasswordChangeDlg"),
         [] { forms::PwdChangePasswordA(forms::ScreenSaverProvider, nullptr, 0, 0); },
         EnterKey::Stays},
        {QStringLiteral("ScreenSaverPasswordDlg"),
         [] {
             platform::machine::setScreenSaverPassword(QStringLiteral("secret"));
             forms::VerifyScreenSavePwd(nullptr);
         }},
        {QStringLiteral("ToolbarCustomizeDialog"),
         [] {
             QWidget window;
             forms::Toolbar toolbar(&window);
             toolbar.buttons().add(0, QStringLiteral("Open"), QStringLiteral("Open"));
             toolbar.customize();
         }},
    };
    return dialogs;
}

} // namespace

using FormsDialogKeys = DialogKeysTest<>;

DIALOG_KEY_TESTS(Forms, FormsDialogKeys, catalogue());
