#pragma once

// The start-up of the main program: it normalises the command line, prepares the program-wide
// state, runs the start-up checks and loads the settings, and then hands over to exactly one of
// four things: the full-screen view of a single image, the screen saver settings dialog, a
// slide show played full screen, or the main window.

#include <QString>

namespace MainModuleStartup {

// What start-up left the program doing.
enum class Outcome {
    MainWindow,  // the main window is open; the program lives on in its events
    ShowPlaying, // a command-line show plays; the show window ends the program with the show
    Ended,       // start-up ended the program: every window is gone and no event loop follows
};

// Start-up. The program runs its event loop unless the outcome is Ended.
Outcome Main();

// A command line that names an image by its extension (.BMP, .DIB, .JPG, .JIF, .JPE, .GIF,
// .WMF, .EMF, .ICO, .RLE, .CUR or .JPEG, in any letter case): start-up shows it full screen
// when asked, and the main window opens it as it loads.
bool isImagePath(const QString &line);

// The caption of the screen saver handler's window, which start-up looks for.
inline const QString SaverMainFormCaption = QStringLiteral("Screen Saver Main Form");

// Puts the module back to its start values: lets go of the help owner window and of the
// recent list routines it connected for the run.
void reset();

} // namespace MainModuleStartup
