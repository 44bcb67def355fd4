// Every dialog and the main window of the show utility, with their keys pressed in them
// (DialogKeys.h).

#include "DialogKeys.h"
#include "FixkitTest.h"

#include "AboutFrm.h"
#include "UtilityStartup.h"
#include "frmEditPath.h"
#include "frmMain.h"
#include "frmSelectView.h"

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
        // Escape presses Defaults, as the window is designed, and leaves it open; Enter's OK
        // starts the text editor.
        {QStringLiteral("frmSelectView"),
         form<frmSelectView>(),
         EnterKey::Stays,
         QString(),
         {},
         EscapeKey::Stays},
    };
    return dialogs;
}

// The utility's one main window, as its start shows it: a fixed single border with a minimise
// box and no maximise box.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("frmMain"),
         [] {
             UtilityStartup::Main();
             return static_cast<QWidget *>(forms::Form<frmMain>::find());
         },
         QString(), EscapeKey::Closes, TitleButtons{true, false, true}},
    };
    return windows;
}

} // namespace

using FixkitDialogKeys = DialogKeysTest<FixkitTest>;

DIALOG_KEY_TESTS(Fixkit, FixkitDialogKeys, catalogue());

using FixkitMainWindowKeys = MainWindowKeysTest<FixkitTest>;

MAIN_WINDOW_KEY_TESTS(Fixkit, FixkitMainWindowKeys, mainWindows());

using FixkitFirstStarts = FirstStartTest<FixkitTest>;

FIRST_START_TESTS(Fixkit, FixkitFirstStarts, mainWindows());

using FixkitWindowSystemChanges = WindowSystemChangeTest<FixkitTest>;

WINDOW_SYSTEM_CHANGE_TESTS(Fixkit, FixkitWindowSystemChanges, mainWindows());
