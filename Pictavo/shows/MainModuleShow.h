#pragma once

// The main program's side of the slide show files (show/showfiles/ModuleSlides.h): the names under which
// the save dialog is opened, and the copying of the program's settings into the show library
// before a read or a write and of the loaded show's options back into the settings after a
// read. The show library cannot see the main program's settings, so every window that reads
// or writes a show calls prepareShowFiles() first.

#include "Hook.h"
#include "SaverShowFile.h"

#include <QString>
#include <QStringList>

namespace MainModule {

// The full path under which the show being saved is known, or exactly "Untitled.PXS" for a
// show never saved. Set by the callers of the Save Slide Show dialog.
extern QString SaveShowName;

using ShowPathHook = platform::Hook<void(const QString &)>;

// Add a show to the favourite shows (with its own messages), put one at the top of the recent
// shows, drop a missing one from them: the recent list routines (installRecentListHooks()),
// installed by the main window and, for the runs without it (the screen saver settings, a show
// started from the command line), by the program's start-up.
inline ShowPathHook AddFavoriteShowHook{ShowPathHook::Required, "MainModule::AddFavoriteShowHook"};
inline ShowPathHook AddRecentShowHook{ShowPathHook::Required, "MainModule::AddRecentShowHook"};
inline ShowPathHook RemoveMissingRecentShowHook{ShowPathHook::Required,
                                                "MainModule::RemoveMissingRecentShowHook"};

// What the Load Slide Show dialog hands the slide show editor after a load (normal mode).
struct EditorUpdate
{
    QStringList slides;   // the View List's entries, in show order
    QString filename;     // lblFilename
    QString numSlides;    // lblNumSlides
    QString sourceDrive;  // Drive1, empty to leave the source pane where it is
    QString sourceFolder; // Dir1
};

// The slide show editor's part in the load dialog; the editor installs both while it is
// loaded. Required: the dialog is opened outside screen saver mode only by the editor's Load
// command (the main window's load commands go through it too).
struct EditorLink
{
    platform::Hook<QString()> filename{platform::HookPolicy::Required,
                                       "MainModule::Editor.filename"}; // the caption of lblFilename
    // Fills the list, labels and source pane.
    platform::Hook<void(const EditorUpdate &)> show{platform::HookPolicy::Required,
                                                    "MainModule::Editor.show"};
};
inline EditorLink Editor;

// The screen saver settings dialog's part in the load dialog (screen saver mode), installed by
// that dialog while it is loaded. Required: in screen saver mode it is the only opener of the
// load dialog.
struct SaverLink
{
    platform::Hook<QString()> currentFile{platform::HookPolicy::Required,
                                          "MainModule::Saver.currentFile"}; // lblCurrentFile
    // lblCurrentFile, lblNameOnly.
    platform::Hook<void(const QString &, const QString &)> setFile{platform::HookPolicy::Required,
                                                                   "MainModule::Saver.setFile"};
    // Applies a read.
    platform::Hook<void(const ModuleSlides::SaverDialogState &)> fill{
        platform::HookPolicy::Required, "MainModule::Saver.fill"};
};
inline SaverLink Saver;

// The facts of a show file that the Details button of the load dialog shows in the slide
// show information dialog.
struct ShowDetails
{
    QString filename;      // lblFilename: the name without its extension
    QString frameComments; // FrameComments: the name
    QString location;      // lblLocation: the folder with its trailing backslash
    QString size;          // lblSize
    QString msdos;         // lblMSDOS; empty leaves the label as it was
    QString accessed;      // lblAccessed
    QString created;       // lblCreated
    QString modified;      // lblModified
    bool archive = false;
    bool readOnly = false;
    bool hidden = false;
    QString comment; // txtComments, locked
};
// Receives the facts in place of the information dialog. Optional: the program installs
// nothing here, and with nothing installed the Details button opens the dialog itself; a test
// installs one to read the facts.
inline platform::Hook<void(const ShowDetails &)> ShowDetailsHook{platform::HookPolicy::Optional,
                                                                 "MainModule::ShowDetailsHook"};

// Copies the settings and the show options into the show library and connects its records
// (LastSlideShow, the recent list, file descriptions).
void prepareShowFiles();

// Copies the options of the loaded show back into the settings, so that they are the current
// ones.
void takeShowOptions();

// The file name the slide show editor shows for a show never saved, or one that must not be
// saved over because it was not read whole.
inline const QString UntitledShow = QStringLiteral("Untitled.PXS");

// What the slide show editor shows of the loaded show, read from `path`: its slides, their
// count as a sentence, and the folder the source pane opens (that of the first slide, or the
// show's own for a slide named without a drive). `loaded` false names the show UntitledShow.
EditorUpdate editorUpdateForLoadedShow(const QString &path, bool loaded);

// Reads a show file into the loaded show, makes its options the current settings and hands
// the editor its update (Editor.show). A show that the reader refuses, or reads only in part,
// reaches the editor as UntitledShow, so a later save cannot overwrite the file.
void loadShowIntoEditor(const QString &path);

// Names a show file in the screen saver settings (Saver) and reads it there, then makes the
// show options the current settings. A show read whole goes to the top of the recent shows
// and the screen saver show starts again at its first slide (ImageLastDisplayed 0, stored);
// one that is refused or read only in part gives way to the show the settings had, read
// again, which the settings dialog writes back on its OK. Returns whether the file was read
// whole.
bool loadShowIntoSaver(const QString &path);

// The facts of a show file for the slide show information dialog, without loading it. A
// file that cannot be read gives "Unknown..." as its size and no attributes.
ShowDetails showDetailsOf(const QString &path);

// The Delete key on a show file in the load dialog: deletes the file (to the recycle bin when
// the settings say so), drops it from the recent shows and, once it is gone, from the
// favourite shows. A file that is not there gets the message and nothing changes.
void deleteShowFile(const QString &path);

// Writes the loaded show as `name` in `folder` (a trailing backslash) through the show
// writer, with the settings it needs, and takes its sound file as the current one.
void saveShowFile(const QString &folder, const QString &name);

// Puts the state back to its start values.
void resetShow();

} // namespace MainModule
