// Every dialog and the main window of the web album maker, with their keys pressed in them
// (DialogKeys.h). Not listed: the status window of a build, which its Cancel button ends and the
// user cannot close.

#include "DialogKeys.h"
#include "EditorFixture.h"

#include "AboutFrm.h"
#include "EditorStartup.h"
#include "frmBrowse.h"
#include "frmMain.h"
#include "frmPreferences.h"
#include "frmWebWizard.h"

namespace {

const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("AboutFrm"),
         [] { forms::Form<AboutFrm>::showModal(forms::AfterModal::Unload); }},
        {QStringLiteral("frmBrowse"), [] { frmBrowse::showModal(); }, EnterKey::Stays},
        // Escape opens the help, as the window is designed, and leaves it open.
        {QStringLiteral("frmPreferences"),
         [] { forms::Form<frmPreferences>::showModal(forms::AfterModal::Unload); },
         EnterKey::Closes,
         QString(),
         {},
         EscapeKey::Stays},
        // A tool window without a control box: no button in its title bar.
        {QStringLiteral("frmWebWizard"), [] { frmWebWizard::openWizard(); }, EnterKey::Stays,
         QString(), TitleButtons{false, false, false}},
    };
    return dialogs;
}

// The web album maker's window, as its start shows it.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("frmMain"),
         [] {
             EditorStartup::Main();
             return static_cast<QWidget *>(forms::Form<frmMain>::find());
         },
         QString(), EscapeKey::Closes},
    };
    return windows;
}

} // namespace

using PagemintDialogKeys = DialogKeysTest<EditorTest>;

DIALOG_KEY_TESTS(Pagemint, PagemintDialogKeys, catalogue());

using PagemintMainWindowKeys = MainWindowKeysTest<EditorTest>;

MAIN_WINDOW_KEY_TESTS(Pagemint, PagemintMainWindowKeys, mainWindows());

using PagemintFirstStarts = FirstStartTest<EditorTest>;

FIRST_START_TESTS(Pagemint, PagemintFirstStarts, mainWindows());

using PagemintWindowSystemChanges = WindowSystemChangeTest<EditorTest>;

WINDOW_SYSTEM_CHANGE_TESTS(Pagemint, PagemintWindowSystemChanges, mainWindows());
