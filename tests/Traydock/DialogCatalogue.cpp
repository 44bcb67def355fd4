// Every dialog and the main window of the tray launcher, with their keys pressed in them
// (DialogKeys.h).

#include "DialogKeys.h"
#include "LauncherFixture.h"

#include "AboutFrm.h"
#include "LauncherStartup.h"
#include "frmGetFolder.h"
#include "frmMain.h"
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

// The launcher's window, as its first start shows it: its lists are empty, so Preview, the
// default button, waits for an entry and Enter presses nothing. A fixed dialog border: the
// close box alone.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("frmMain"),
         [] {
             LauncherStartup::Main();
             return static_cast<QWidget *>(forms::Form<frmMain>::find());
         },
         QString(), EscapeKey::Closes, TitleButtons{}},
    };
    return windows;
}

} // namespace

using TraydockDialogKeys = DialogKeysTest<LauncherTest>;

DIALOG_KEY_TESTS(Traydock, TraydockDialogKeys, catalogue());

using TraydockMainWindowKeys = MainWindowKeysTest<LauncherTest>;

MAIN_WINDOW_KEY_TESTS(Traydock, TraydockMainWindowKeys, mainWindows());

using TraydockFirstStarts = FirstStartTest<LauncherTest>;

FIRST_START_TESTS(Traydock, TraydockFirstStarts, mainWindows());

using TraydockWindowSystemChanges = WindowSystemChangeTest<LauncherTest>;

WINDOW_SYSTEM_CHANGE_TESTS(Traydock, TraydockWindowSystemChanges, mainWindows());
