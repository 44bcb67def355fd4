#pragma once

// The start of Pagemint and what its windows share with it: the program's title, the settings
// read at start (preferences, window place, favourite and quick folders, remembered folders)
// and written at the close, the places of the main program and the web sites, and the one
// reset of the program's state.

#include "PageSettings.h"

#include "ModuleIOFolderCombo.h"

#include <QString>

class frmMain;

namespace EditorStartup {

// The title of every message box and of the editor window.
inline const QString Title = QStringLiteral("Pictavo Thumbnailer");
// The product's and the maker's web sites.
inline const QString ProductHost = QStringLiteral("pictavo.example.org");
inline const QString MakerHost = QStringLiteral("www.example.org");

// The settings of the program, read by Main and written when the editor closes.
extern Pagemint::ThumbnailerSettings Settings;

// Starts the program: the please-wait window, the editor with the saved settings applied,
// placed as they say, shown.
void Main();

// The main program in the program folder.
QString mainProgram();
// Whether a search for `path` finds a file (ordinary files; a pattern as any file search
// takes it). A path the search cannot handle counts as not found.
bool fileFound(const QString &path);

// The editor's state, place and size into the settings, as it closes.
void rememberWindow(const frmMain &window);
// Writes the settings and the four long texts of the editor's options.
void SaveThumbnailerSettings(const frmMain &window);
// Sets FrameWidth and FrameHeight from the sizing frame of the machine.
void GetFrameSize();
// The favourite and quick folders and the program folder, for the picker.
ModuleIO::FolderPlaces folderPlaces();

// Puts the program's state back to its start values after the shared routines' reset.
void resetProgram(const QString &programPath = QString());

} // namespace EditorStartup
