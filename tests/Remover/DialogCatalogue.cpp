// The uninstaller's dialog and main window, with their keys pressed in them (DialogKeys.h).

#include "DialogKeys.h"
#include "RemoverFixture.h"

#include "RemoveDoneFrm.h"
#include "RemoveFrm.h"
#include "RemoverStartup.h"

namespace {

// The list is a local static, built on the first call, so it is ready even if the test macros ask
// for it during static initialisation.
const QList<DialogCase> &catalogue()
{
    static const QList<DialogCase> dialogs = {
        {QStringLiteral("RemoveDoneFrm"),
         [] { forms::Form<RemoveDoneFrm>::showModal(forms::AfterModal::Unload); }},
    };
    return dialogs;
}

// The uninstaller's main window, as its start shows it for a suite installed in C:\Suite\.
const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> windows = {
        {QStringLiteral("RemoveFrm"),
         [] {
             // The folder, the INI file and the EXEPath setting must all exist before
             // RemoverStartup::Main() runs, as they describe the installed suite to it.
             QDir().mkpath(platform::toHost(QStringLiteral("C:\\Suite")));
             QFile settings(platform::toHost(QStringLiteral("C:\\Suite\\PICTAVO.INI")));
             if (settings.open(QIODevice::WriteOnly))
                 settings.write("[Remove]\r\nRemoveProgram1=Pictavo\r\n");
             // Closing writes the buffered text to disk, so the startup code reads the complete
             // file.
             settings.close();
             rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("EXEPath"), QStringLiteral("C:\\Suite\\"));
             RemoverStartup::Main();
             // The startup code creates the form itself, so it is looked up afterwards; the result
             // is null if no window came up.
             return static_cast<QWidget *>(forms::Form<RemoveFrm>::find());
         },
         QStringLiteral("CmdRemove"), EscapeKey::Closes, TitleButtons{}},
    };
    return windows;
}

} // namespace

using RemoverDialogKeys = DialogKeysTest<RemoverTest>;

DIALOG_KEY_TESTS(Remover, RemoverDialogKeys, catalogue());

using RemoverMainWindowKeys = MainWindowKeysTest<RemoverTest>;

// This group and the two below share one list, so a window added to mainWindows() joins all three.
MAIN_WINDOW_KEY_TESTS(Remover, RemoverMainWindowKeys, mainWindows());

using RemoverFirstStarts = FirstStartTest<RemoverTest>;

FIRST_START_TESTS(Remover, RemoverFirstStarts, mainWindows());

using RemoverWindowSystemChanges = WindowSystemChangeTest<RemoverTest>;

WINDOW_SYSTEM_CHANGE_TESTS(Remover, RemoverWindowSystemChanges, mainWindows());
