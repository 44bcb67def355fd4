#pragma once

// What the move and copy images dialogs see of the sound dialogs when the sound file browser
// opens them for sound files (CopyFilesCaller 1):
// - the browser's own lists, which the dialog starts on, and which show the destination after
//   a sound move. The browser installs both hooks while it is loaded; it is the only opener
//   of sound mode, so they are there whenever sound mode runs.
// - the sound paths that the show options dialog and the sound editor show, which follow a
//   moved sound. BrowseWavMode says which of the two opened the browser; each installs its hook
//   while it is loaded, and a dialog that is not loaded has nothing to bring up to date.

#include "Hook.h"

#include <QString>

namespace MainModule {

// The browser's file list pattern, the entry under its file list's cursor ("" for none), and
// the folder its folder list shows.
struct SoundBrowserLists
{
    QString pattern;
    QString currentEntry;
    QString folder;
};
inline platform::Hook<SoundBrowserLists()> SoundBrowserListsHook{
    platform::HookPolicy::Required, "MainModule::SoundBrowserListsHook"};
// Sets the browser's drive list and folder list to a folder.
inline platform::Hook<void(const QString &)> SoundBrowserGoHook{platform::HookPolicy::Required,
                                                                "MainModule::SoundBrowserGoHook"};

// A sound moved from `oldPath` to `newPath`. The options dialog's sound file box takes the new
// path when it names the old one (without regard to case), or whenever `showSound` says the
// show's own sound file was the one moved.
inline platform::Hook<void(const QString &oldPath, const QString &newPath, bool showSound)>
    OptionsSoundMovedHook{platform::HookPolicy::Optional, "MainModule::OptionsSoundMovedHook"};
// The sound editor follows a moved sound: its sound box takes the new path when it names the
// old one and `slideSound` says a slide used the sound; its file list reads its folder again;
// its play list entries and the first entry of its list of the show's sounds that name the old
// path name the new one; its selection label is cleared.
inline platform::Hook<void(const QString &oldPath, const QString &newPath, bool slideSound)>
    SoundEditorSoundMovedHook{platform::HookPolicy::Optional,
                              "MainModule::SoundEditorSoundMovedHook"};

// The sound file browser's rename and delete
// A sound was deleted through the browser opened from the sound editor: its sound box empties
// when it names the file and `slideSound` says a slide used it; its file list reads its folder
// again (with its count caption); every play list entry naming the file goes (with the count
// captions); its selection label is cleared; the first entry of its list of the show's sounds
// naming the file goes. A rename uses SoundEditorSoundMovedHook.
inline platform::Hook<void(const QString &path, bool slideSound)> SoundEditorSoundDeletedHook{
    platform::HookPolicy::Optional, "MainModule::SoundEditorSoundDeletedHook"};

} // namespace MainModule
