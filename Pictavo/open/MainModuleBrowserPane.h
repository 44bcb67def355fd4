#pragma once

// What the file management dialogs ask of the docked file browser pane after they have changed
// the disk: move its folder tree to a folder (its path box and Go command), rebuild its tree,
// and read its file list again. The pane installs the three while it is loaded. Optional: the
// dialogs run without the pane (it may be hidden, and this build of the main window has no
// pane to install them), and then there is nothing on screen to bring up to date.
//
//     if (MainModule::ShowFileBrowser)
//         MainModule::BrowserGoHook(MainModule::AppPath);

#include "Hook.h"

#include <QString>

namespace MainModule {

// Writes the folder into the pane's path box and runs its Go command.
inline platform::Hook<void(const QString &)> BrowserGoHook{platform::HookPolicy::Optional,
                                                           "MainModule::BrowserGoHook"};
// The pane's RefreshBrowser: rebuilds the tree and returns to the folder shown.
inline platform::Hook<void()> RefreshBrowserHook{platform::HookPolicy::Optional,
                                                 "MainModule::RefreshBrowserHook"};
// The pane's file list reads its folder again.
inline platform::Hook<void()> RefreshBrowserFilesHook{platform::HookPolicy::Optional,
                                                      "MainModule::RefreshBrowserFilesHook"};

} // namespace MainModule
