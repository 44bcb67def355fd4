#pragma once

// What the main program lends the screen saver settings dialog (show/saver/SaverSetup.h): its
// settings, the Load Slide Show dialog (which, in screen saver mode, names the chosen show in
// the settings dialog and reads it there), the About box, and the taking back of what the
// dialog's OK stored. Start-up installs them around the dialog:
//
//     const MainModule::SaverSetupHooks links = MainModule::installSaverSetupLinks();
//     forms::Form<SaverSetup>::showModal(forms::AfterModal::Unload);

#include "Hook.h"

namespace MainModule {

// The installations, held for as long as the dialog may be open.
struct SaverSetupHooks
{
    platform::HookInstallation program;
    platform::HookInstallation selectShowFile;
    platform::HookInstallation aboutBox;
    platform::HookInstallation stored;
    platform::HookInstallation currentFile;
    platform::HookInstallation setFile;
    platform::HookInstallation fill;
};
[[nodiscard]] SaverSetupHooks installSaverSetupLinks();

} // namespace MainModule
