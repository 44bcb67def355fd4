#pragma once

// Opening an image into the main window: by browsing the current folder or from the file
// browser pane (OpenImageFile), from a recent-file entry of the File menu (OpenRecentFile),
// and the status panels that describe the image shown (UpdateFileInfoPanels).
//
// A failed open reports the error and keeps the window as it was: the picture shown before,
// its caption, CurrentImageFile and the command states stay. A failed recent file is the
// exception: it leaves the window without an image. An unsaved new or pasted image
// (Untitled.BMP in the temporary or the program folder) is only replaced after the user agreed
// to discard it. Both routines do nothing while the main window is not loaded.

#include "Hook.h"
#include "RuntimeError.h"

#include <QString>

namespace MainModule {

// Scratch for the file-name part of the path while OpenRecentFile runs.
extern QString FileTitleTemp;

// The docked file browser pane's SetBrowserFile: shows the folder of a file with the file
// selected; the pane installs it while it is loaded. Optional: the main window runs without
// the pane (ShowFileBrowser comes from the settings file, and this build of the window has no
// pane to install it), and then there is nothing to follow the opened file.
inline platform::Hook<void(const QString &)> SetBrowserFileHook{platform::HookPolicy::Optional,
                                                                "MainModule::SetBrowserFileHook"};

// Whether CurrentImageFile is the unsaved Untitled.BMP, compared without regard to case.
bool CurrentImageUnsaved();
// Asks "Discard changes and continue?" when the current image is unsaved; false when the user
// keeps it. The answer goes to DialogResult.
bool ConfirmDiscardUnsaved();

// Opens an image file. The caller tests the busy pointer, shows the hourglass and puts the
// normal pointer back afterwards; a successful open sets the normal pointer itself before an
// image is shown full screen (ViewFullScreen).
void OpenImageFile(const QString &path);
// The same for a caller that has already asked about the unsaved image (the Open command).
void OpenChosenImageFile(const QString &path);
// The image the main window shows as it loads: loads the picture and names it (CurrentImageFile,
// caption, status panels, recent files) as an open does, but leaves the current folder, the
// command states and the pointer to the window's loading. False, with nothing changed and no
// message, when the picture cannot be loaded; `error` then gets the runtime's error.
bool OpenStartImage(const QString &path, rt::Error *error = nullptr);
// Opens a recent-file entry, with its own busy test, floppy prompt and pointer changes. A
// vanished file leaves the recent lists.
void OpenRecentFile(const QString &path);
// Status panels 3 and 4: the file's size and the image's dimensions in pixels.
void UpdateFileInfoPanels();
// A file just written from the image shown (an export, a saved copy) is the current image now:
// named as an open names it (CurrentImageFile, the main window's caption and file panel, the
// info panels, the recent files) and as freshly opened (SetImageOpenState), so that Undo never
// writes over it. Without the main window, CurrentImageFile, the recent files and the command
// states change.
void NameWrittenImage(const QString &path);

// Puts the module's state back to its start values.
void resetOpen();

} // namespace MainModule
