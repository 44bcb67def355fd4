#pragma once

// The program-wide state that start-up leaves for the windows that follow it: the command line
// and what it asked for, the show window's mode, and the transient values that start-up puts
// back before it acts on the line. The show window, the main window and the dialogs read them;
// they live for the life of the process.

#include <QString>
#include <QtGlobal>

namespace MainModule {

// The command line as start-up normalised it (trimmed, without one leading and one trailing
// double quote, without the LOADTIME prefix and one leading slash); what is left when the main
// window opens is the main window's to interpret.
extern QString CommandLine;
// The tick count taken when the line started with LOADTIME, else -1.
extern qint32 LoadStartTick;
// The show the main window's start timer opens in the slide show editor (/EDIT), or empty.
extern QString EditShowFile;
// The current folder at the moment a command-line show was started; the show window goes back
// to it when it unloads.
extern QString StartFolder;
// The image shown alone in the show window.
extern QString FullScreenFile;
// The command-line image is an animated GIF to be played.
extern bool ViewAnimatedGif;
// The show window runs the loaded show (true) or shows FullScreenFile alone (false).
extern bool SlideShowMode;
// The running show was not started from the slide show editor.
extern bool StandaloneShow;
// The program was started for the screen saver.
extern bool ScreenSaverMode;
// The answer of the last question a routine asked, and the text a dialog hands back.
extern int DialogResult;
extern QString DialogReturn;
// Who opened the move or copy images dialog: 0 the main window, 1 the sound file browser, 2 the
// thumbnail browser (copy only). The browsers set it around their modal showing.
extern qint16 CopyFilesCaller;
// Who opened the sound file browser: 0 the show options dialog, 1 the sound editor's per-slide
// sound, 2 the sound editor's play-list source pane.
extern qint16 BrowseWavMode;
// True on the first start of the main program for this user (the registry's ProgramRun).
extern bool FirstRun;

// Slide show editor: not 0 only while the slide show wizard saves the show it built through
// the editor's Save, which then writes without its confirmation.
extern qint16 WizardFinished;

// Transient state that start-up puts back before it looks at the line for images and shows.
extern qint32 SaverMouseMoves;     // mouse moves seen by the screen saver show
extern bool ViewTiled;             // the show window tiles its picture
extern qint16 PreviewPosition;     // a single-slide preview's position code
extern qint16 PreviewEnlarge;      // ... its enlarge flag
extern qint16 PreviewShrink;       // ... its shrink flag
extern qint16 PreviewTransition;   // ... its transition
extern qint16 QuickFolderSlot;     // the quick folder a dialog is setting, 0 for none
// Quick folders dialog: the slot (1 to 12) whose folder the browse dialog picks.
extern qint16 BrowseQuickSlot;
extern QString ThumbnailCmdFolder; // the folder of a THUMBNAIL command word
extern bool ChooseMP3Player;       // the program chooser picks the MP3 player
extern qint16 SaveCopyMode;        // the mode the save-a-copy dialog opens in
extern qint32 StartSlideIndex;     // the slide a show starts at, -1 for its first
extern bool MainUnloading;         // the main window is unloading

// Puts the transient values back, as start-up does before it looks at the line for images and
// shows.
void resetTransientState();

// Puts the whole state back to its start values.
void resetStartupState();

} // namespace MainModule
