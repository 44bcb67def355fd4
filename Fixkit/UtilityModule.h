#pragma once

// The utility's program-wide state and settings. The folder routines, AppPath, CrLf and
// ApiResult are the suite's shared ones (common/MainModule.h); this module holds what only the
// utility keeps: the answer of its last question, its window position and listing options
// (the [Utility] section of PICTAVO.INI), the main program's last image and show, and the two
// folder rules every command follows.
//
// Two folders are never confused: AppPath is the utility's own folder (help file, desktop
// shortcuts to the suite's programs, web pages, the file-name listing); the suite folder is
// EXEPath of the program settings area's Settings section, read anew by every command that
// needs it and used as it stands, also when it is empty (then the bare file names are used).
//
// The file is named UtilityModule because the shared MainModule header already carries the
// suite's start-up state that this program also uses.

#include <QString>

#include <functional>

namespace UtilityModule {

// The caption of the main window and the title of every message box.
inline const QString Title = QStringLiteral("Pictavo Utility Module");

// The web pages of the Help menu and the About box. The upgrade check asks about the main
// program's version, which the utility does not share.
inline const QString ProductWebAddress = QStringLiteral("https://pictavo.example.org/pictavo/");
inline const QString MakerWebAddress = QStringLiteral("https://zarvex.example.org/");
inline const QString UpgradeCheckAddress =
    QStringLiteral("https://pictavo.example.org/pictavo/version/check.htm?v=3.1.226");

// The answer of the last message box a command asked (1 OK, 2 Cancel, 6 Yes, 7 No).
extern int DialogResult;
// The task number of the last program start; kept, never read.
extern double NumberTemp;

// The main window's left and top edge, in twips.
extern qint32 UtilWinPosX;
extern qint32 UtilWinPosY;
inline constexpr qint32 DefaultWinPos = 2000;

// The options of the file-name listing.
extern bool chkSlide;
extern bool chkTexture;
extern bool chkSound;
extern bool chkPlayList;
extern bool UseNotepad;
extern bool SlideNumbers;

// The image and the slide show the main program used last ([Viewer], read at start). A merged
// show the utility writes becomes LastSlideShow for the rest of the run.
extern QString LastOpenedFile;
extern QString LastSlideShow;

// The suite folder: EXEPath of Settings, as stored ("" when missing).
QString suiteFolder();
// The suite's settings file: the suite folder followed by PICTAVO.INI.
QString settingsFile();

// Reads the eight [Utility] keys (defaults for missing ones; a window position that is not a
// 32-bit number puts both coordinates at 2000).
void LoadUtilitySettings();
// Reads LastOpenedFile and LastSlideShow of [Viewer], trimmed.
void LoadLastFiles();
// Writes the eight [Utility] keys as one rewrite of the file; a failure leaves the file as it
// was and is not reported.
void SaveUtilitySettings();

// The path up to and including its last backslash; empty when it holds none.
QString GetFolderPart(const QString &path);

// False when the path holds a character no file name may hold in the suite's files (a double
// quote, + ? , * ; = > <) or the sequence "..".
bool IsValidPath(const QString &path);

// The single-copy test: true when another copy of the utility runs already. By default the
// layer's single-instance lock; tests put their own answer in place (an empty function puts
// the lock back).
bool anotherCopyRunning();
void setAnotherCopyTest(std::function<bool()> test);

// Puts the state back to its start values.
void reset();

} // namespace UtilityModule
