#pragma once

// Files dropped on the main window (or on the file browser pane, which passes its drops on):
// an image opens in the window, a shortcut stands for the file it points to, a slide show plays
// full screen at once; folders, and the PCX and TGA files that can only be imported, are
// refused with a message. Only the first file of a drop counts.
//
// The decision is a function of the dropped paths alone (droppedFileOutcome), so that every
// kind of file can be checked without a window; OpenDroppedFiles acts on it.
//
//     MainModule::OpenDroppedFiles(data.files());
//
// Shortcuts are Windows .lnk files and this machine's freedesktop link files (.desktop): a
// link to a local file on a mapped drive stands for that file. A shortcut that cannot be read,
// or points to no file (My Computer, a web address, a file outside every drive), leaves no file
// name to open. An application's .desktop entry is not a picture: it is handed to the picture
// loader as itself and fails there like any other file that is no picture. A shortcut's target
// is not followed further.

#include <QString>
#include <QStringList>

namespace MainModule {

enum class DropAction {
    NoFileName,   // no file in the drop, or a shortcut without a file target: refused
    RefuseFolder, // a folder, or a shortcut to one: refused
    RefuseImport, // a PCX or TGA file: refused, it must be imported first
    PlayShow,     // a slide show file (.PXS): played full screen
    OpenImage,    // anything else: opened as an image (what is no picture fails to load)
};

struct DropOutcome
{
    DropAction action = DropAction::NoFileName;
    // The file meant: the first dropped file, or its shortcut's target.
    QString path;
    // The refusal's message (information icon, title "Pictavo"); empty for the other actions.
    QString message;
};

// What a drop of these Windows paths (in the drop's order) asks for. Reads the first file's
// shortcut when it is one, and looks whether the path names a folder; changes nothing.
DropOutcome droppedFileOutcome(const QStringList &files);

// Acts on a drop: a refusal's message, the show started full screen (without waiting for it),
// or the image opened in the main window (after the question about an unsaved image), shown full
// screen as well when ViewFullScreen is on. A file that cannot be shown gets the drop error
// and leaves the window empty. Does nothing while the main window is not loaded.
void OpenDroppedFiles(const QStringList &files);

} // namespace MainModule
