#pragma once

// The main program's settings: one program-wide variable per [Viewer] key of PICTAVO.INI, with
// the key's name. LoadSettings (ModuleIOSettings.h) fills them once at start-up, the dialogs
// change them, and the settings writers store them back in groups.
//
// Every key is described once, in the settings table at the end of this header: its name, its
// variable, its default, the rule by which the loader reads it and the writer that stores it.
// The loader, the writers, resetSettings() and their tests all work from that table, so a key
// is added or changed in one row.
//
// Numbers keep the width the settings file gives them (qint16 for the 16-bit keys, qint32 for
// the 32-bit ones), so that a value that would not fit the width takes the key's fallback
// instead of wrapping. Window positions and sizes are in twips.
//
// Lists keep the numbering of their keys' entries:
//   - a list "1 to N" is an array of N + 1 texts whose slot 0 is not used (RecentFiles 1 to 7,
//     OpenWithProgram and OpenWithName 1 to 5, QuickFolderName and QuickFolderPath 1 to 12);
//   - a list "0 to 19" holds key n in entry n - 1 (MoreRecentFiles, RecentShows,
//     FavoriteShows, FavoriteFiles).
// An empty text is a free entry; the loader does not close the lists up.

#include "MainModuleChecks.h"
#include "MainModuleState.h"

#include <QString>
#include <QStringView>

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <variant>

namespace MainModule {

// --- Flags whose default is on ----------------------------------------------------------------

extern bool Color256Msg;        // the notice about a 256-colour display at start-up
extern bool UseRecycleBin;      // deleted files go to the recycle bin (off on NT before 4.0)
extern bool UseRecentDocuments; // opened files are handed to the shell's recent documents
extern bool CopyDescription;    // copies and moves carry the file's description along
extern bool CopyDescFloppy;     // ... also onto floppy disks
extern bool MakePauseSnd;       // a sound when a running show is paused
extern bool ScreenSaverSound;   // the screen saver show plays its sounds
extern bool RotatePreserve;     // rotation keeps the image size
extern bool DeleteUntitled;     // the unsaved Untitled.BMP is deleted at exit
extern bool ClearClipboard;     // the offer at exit to clear an image from the clipboard
extern bool AutosizeWindow;     // the main window is fitted to the image
extern bool DontRestartSound;   // a slide's sound still playing is not started again
extern bool LoopSlideShow;      // the show starts again after its last slide
extern bool AnimateGIF89;       // animated GIF slides are animated
extern bool RMouseNext;         // the right mouse button shows the next slide
extern bool CmdLineExit;        // the program ends after a command-line image shown full screen
extern bool CmdLineAnimate;     // animated GIF files given on the command line are animated
extern bool StretchImages;      // large images are shrunk to fit (and new slides' default)
extern bool ShowFileBrowser;    // the main window's file browser pane is shown
extern bool ShowMainToolbar;    // the main toolbar is shown
extern bool ShowQuickToolbar;   // the quick toolbar is shown
extern bool ShowStatusBar;      // the status bar is shown
extern bool KeepRecent;         // the recent file and show lists are kept

// --- Flags whose default is off ---------------------------------------------------------------

extern bool DisableScreenSaver;  // the Windows screen saver is off while a show runs
extern bool ImageSizeAspect;     // the image size dialog keeps the aspect ratio
extern bool TopMostWindow;       // the main window stays above other windows
extern bool SaveWindowSize;      // the main window's position and size are remembered
extern bool NewGetsClipboard;    // a new image takes the clipboard picture
extern bool SoundLoop;           // the show's sound repeats
extern bool UsePlayList;         // the show's play list is used
extern bool PlayListRandom;      // the play list plays in random order
extern bool RandomSlides;        // slides are shown in random order
extern bool ShowFilenames;       // each slide shows its file name
extern bool SlideShowFileExt;    // file names are listed and shown with their extensions
extern bool SlideShowFilePath;   // file names are listed and shown with their paths
extern bool ShowDescription;     // slides show their descriptions
extern bool SlideIgnoreError;    // a slide that fails to load is passed over
extern bool LMousePrev;          // the left mouse button shows the previous slide
extern bool ShowToolbar;         // the floating show toolbar is shown
extern bool SaveSlides;          // saving a show gathers its media into the show's folder
extern bool ResumeLastDisplayed; // the screen saver show resumes at ImageLastDisplayed
extern bool WindowMaximized;     // the main window starts maximised
extern bool ViewFullScreen;      // opened images are shown full screen
extern bool StartFullScreen;     // a command-line image is shown full screen first
extern bool EnlargeImages;       // small images are enlarged to fit (and new slides' default)
extern bool PrintEnlargeFit;     // printing enlarges the image to the page
extern bool PrintShrinkFit;      // printing shrinks the image to the page
extern bool PrintCenterFit;      // printing centres the image on the page
extern bool ClickScreenOpen;     // a click on the empty main window opens a file
extern bool UseHalftoneMode;     // pictures are scaled in the halftone stretching mode
extern bool DisplayLastOpened;   // the last opened file is opened again at start
extern bool ThumbnailDelete;     // the floppy delete also deletes the images' thumbnail files
extern bool OpenShowPreview;     // the Open Image dialog shows a preview
extern bool TransitionPreview;   // the transition dialog previews the chosen transition
extern bool EnableTransitions;   // transitions are on
extern bool ClearTransition;     // the screen is cleared between slides
extern bool RandomTransitions;   // each slide gets a random transition
extern bool WallpaperStretch;    // the wallpaper dialog stretches the picture
extern bool WallpaperAspect;     // the wallpaper dialog keeps the aspect ratio
extern bool SelectDuplicates;    // the duplicate slides dialog selects the duplicates

// --- Numbers ------------------------------------------------------------------------------------

// The main window's least outer size, in twips: the window snaps back to it when it is made
// smaller, and no smaller size is stored or taken from the settings.
inline constexpr int LeastMainSizeX = 4565;
inline constexpr int LeastMainSizeY = 4645;

extern qint16 QualityJPG;       // JPEG export quality choice, 0 to 10
extern qint16 SelectSomeOption; // last mode of the pattern selection dialog, 0 to 1
extern qint16 SelectSomeFormat; // last file format of the pattern selection dialog, 0 to 11
extern qint16 RotateAngle;      // last rotation angle in degrees, 1 to 180
extern qint16 MouseSensitivity; // mouse moves that end the screen saver show, 1 to 20
extern qint32 MainPosX;         // main window left, twips
extern qint32 MainPosY;         // main window top, twips
extern qint32 MainSizeX;        // main window width, twips
extern qint32 MainSizeY;        // main window height, twips
extern qint32 OpenDlgX;         // Open Image dialog width, twips
extern qint32 OpenDlgY;         // Open Image dialog height, twips
extern qint32 SSOpenDlgX;       // slide show load dialog width, twips
extern qint32 SSOpenDlgY;       // slide show load dialog height, twips
extern qint16 NewImageX;        // width of a new image, 4 to 10000 pixels
extern qint16 NewImageY;        // height of a new image, 4 to 10000 pixels
extern qint32 BackColorRGB;     // background colour of the new image and rotate dialogs
extern qint16 CDTrack;          // the show's CD track, 0 (all tracks) to 100
extern qint16 SlideInterval;    // the show's interval: 0 no timer, else seconds up to 60

// The defaults of new descriptions: fields 2 to 14 of the description options string.
extern qint16 SlideDescLoc;       // location, 0 to 21
extern qint16 SlideDescSpeed;     // scroll speed, 1 to 10
extern QString SlideDescFont;     // font name, never empty
extern qint16 SlideDescSize;      // font size in points, 8 or more
extern qint16 SlideDescStyle;     // 0 regular, 1 italic, 2 bold, 3 bold italic
extern qint32 SlideDescForeColor; // text colour
extern qint16 SlideDescUseBack;   // 1: a back box behind the text
extern qint32 SlideDescBackColor; // back box colour; -1: the slide's colour
extern qint16 SlideDescBorder;    // 0 none, 1 plain, 2 3D
extern qint16 SlideDescShadow;    // 1: a drop shadow
extern qint16 SlideDescShadDist;  // shadow distance, 0 to 49
extern qint16 SlideDescShadDir;   // shadow direction, 0 to 3
extern qint32 SlideDescShadColor; // shadow colour

extern qint32 ToolbarX;           // left of the floating show toolbar, twips
extern qint32 ToolbarY;           // top of the floating show toolbar, twips
extern qint16 ImageLastDisplayed; // slide last shown by the screen saver show
extern qint32 PreviewBackRGB;     // custom background colour (BackgroundColor 6)
extern qint32 FileBrowserWidth;   // width of the file browser pane, twips; -1 none stored
extern qint32 FileBrowserBar;     // splitter position in the file browser pane; -1 none stored
extern qint16 TransitionSpeed;    // transition speed, 0 to 6
extern qint16 OpenPreviewTimer;   // preview delay of the Open Image dialog, 1 to 5000 ms

// --- Choices ------------------------------------------------------------------------------------

// The show's sound mode: 0 none, 1 one sound file, 2 CD audio, 3 a sound per slide and the
// play list. It is the user's (or the loaded show's) choice and is kept as such on a machine
// without a wave output device, so that the next save stores it unchanged; whoever plays
// sound asks playbackSoundMode() instead.
extern qint16 SoundMode;
extern qint16 RotateDirection; // last rotation direction, 0 or 1
extern qint16 PasswordDelay;   // delay choice before the screen saver asks for its password
extern qint16 BackgroundColor; // default background of slides and of the full-screen view
extern qint16 StartupDialog;   // which dialog the main window opens at start, 0 to 4
extern qint16 LastQuickAction; // last action chosen on the quick toolbar, 0 to 7
extern qint16 ThumbnailOrder;  // order of the files in the thumbnail browser, 0 to 3

// --- Texts --------------------------------------------------------------------------------------

extern QString SelectSomePattern;  // last pattern of the pattern selection dialog
extern QString CdRomDriveLetter;   // CD-ROM drive for CD audio, "X:" or empty
extern QString DefaultFloppy;      // floppy drive of the floppy dialogs, "A:\" or "B:\"
extern QString MainViewBackground; // texture behind the main window, upper case
extern QString SoundFile;          // the show's sound file (sound mode 1)
extern QString PromptSavePXS;      // the editor's three prompt switches, "1" or "0" each
extern QString DefaultImage;       // picture shown while no image is open
extern QString LastTexturePath;    // last folder of the texture list
extern QString LastSoundPath;      // last folder of the sound file browser
extern QString LastCopyToPath;     // last destination folder of the copy and move dialogs
extern QString LastWizardName;     // last show name typed in the slide show wizard
extern QString ThumbnailExtension; // extension of the thumbnail files deleted with images
extern QString LastSlideShow;      // path of the last loaded show

// --- External programs --------------------------------------------------------------------------

extern QString MPlayerEXE;                     // the media player, "MPlayer2.exe" by default
extern std::array<QString, 6> OpenWithProgram; // 1 to 5: the external image editors
extern std::array<QString, 6> OpenWithName;    // 1 to 5: their menu captions
extern QString ZipProgram;
extern QString ZipName;
extern QString MP3Program;
extern QString MP3Name; // "MP3 Player" by default

// --- The last opened file, the lists and the folders --------------------------------------------

// The image shown in the main window, empty when none; read from LastOpenedFile at start.
extern QString CurrentImageFile;

extern std::array<QString, 8> RecentFiles;      // 1 to 7: the File menu's recent images
extern std::array<QString, 20> MoreRecentFiles; // 0 to 19: the older recent images
extern std::array<QString, 20> RecentShows;     // 0 to 19: recent shows, newest first
extern std::array<QString, 20> FavoriteShows;   // 0 to 19: favourite shows
extern std::array<QString, 20> FavoriteFiles;   // 0 to 19: favourite images

// The folder of every favourite-folder button, with a trailing backslash.
extern QString FavoriteFolder;
extern std::array<QString, 13> QuickFolderName; // 1 to 12: captions, at most 40 characters
extern std::array<QString, 13> QuickFolderPath; // 1 to 12: folders, with a trailing backslash

// --- The settings table -------------------------------------------------------------------------

// How the loader reads a key's value. A text rule that gives an empty text gives the key's
// default instead.
enum class SettingRule {
    FlagOn,         // on unless the value is FALSE in any case: a damaged value keeps it on
    FlagOnNotOldNT, // FlagOn, but always off on Windows NT before 4.0, which has no recycle bin
    FlagOff,        // off unless the value is TRUE in any case
    Number,         // a plain decimal of the variable's width, then the key's range
    Choice,         // exactly one of the digits range.lo to range.hi, else range.fallback
    Text,           // as stored
    Caption,        // the first 40 characters
    UpperText,      // in upper case
    CdRomDrive,     // "X:" from a value whose second character is a colon
    FloppyDrive,    // A or B, bare or with ":" or ":\", as "A:\" or "B:\"
    ThreeLetters,   // exactly three characters
    Extension,      // up to three characters, none of them *, \, a blank or a dot
    FileEntry,      // a path with a colon and more than seven characters
    ShowEntry,      // a FileEntry whose name ends in .PXS
    FolderEntry,    // a folder, given a trailing backslash
    FavoriteFolder, // an existing folder, else AppPath SLIDES (made when missing), else AppPath
    LastOpenedFile, // a file to open again, or a folder (ending in "\") to make current
};

// What a number outside its range becomes: the range's fallback, or the nearer end.
enum class OutOfRange { Fallback, Clamp };

// The upper end of a range that must keep a window on the screen: the screen's width or
// height in twips less range.hi.
enum class ScreenEdge { None, Width, Height };

// The range of a Number (lo and hi) and the choices of a Choice (the digits lo to hi, anything
// else range.fallback). `none` is a value taken as it is, outside the range: "nothing stored".
struct SettingRange
{
    qint32 lo = std::numeric_limits<qint32>::min();
    qint32 hi = std::numeric_limits<qint32>::max();
    OutOfRange outside = OutOfRange::Fallback;
    qint32 fallback = 0;
    ScreenEdge edge = ScreenEdge::None;
    std::optional<qint32> none;
};

// The writer that stores a key. Group None: a key only read, or one that its own dialog
// stores with saveSetting() (ModuleIOSettings.h).
enum class SettingGroup {
    None,
    Preferences,     // ModuleIO::SavePreferences
    WindowPlacement, // ModuleIO::SaveExitSettings, from a window neither minimised nor maximised
    Exit,            // ModuleIO::SaveExitSettings
    ShowOptions,     // ModuleIO::SaveSlideShowOptions
    FavoriteShows,   // ModuleIO::SaveFavoriteShows
    RecentShows,     // ModuleIO::SaveRecentShows
    RecentFiles,     // ModuleIO::SaveRecentFiles
};

// How a writer stores a value that needs care.
enum class StoreAs {
    Value,
    // Not stored while the 256-colour precautions force it off, so that the user's choice
    // is kept for a better display.
    UnlessMode256Colors,
    // 0, 1 or 2, and 3 for any other mode (the modes of later versions).
    SoundMode,
};

// A numbered list of keys, stem1 to stemN, held in an array from `first` on (see the top of
// this header); with bareFirstKey the first key is the stem alone (OpenWithProgram,
// OpenWithProgram2 ...).
struct SettingList
{
    QString *entries;
    int first;
    int count;
    bool bareFirstKey = false;
};

using SettingVariable = std::variant<bool *, qint16 *, qint32 *, QString *, SettingList>;

struct Setting
{
    QStringView key; // the key, or the stem of a list's keys
    SettingVariable variable;
    SettingRule rule;
    qint32 number = 0; // the default of a flag (0 or 1) or a number
    QStringView text;  // the default of a text
    SettingRange range = {};
    SettingGroup group = SettingGroup::None;
    StoreAs store = StoreAs::Value;
};

// Every [Viewer] key, each group's keys in the order their writer stores them.
std::span<const Setting> settingsTable();

// The key of entry n (1 to count) of a list row, or the row's key for a single value.
QString settingKey(const Setting &setting, int n = 1);

// The row of a settings variable (or of a list's array); none for anything else.
const Setting *findSetting(const void *variable);

// The sound mode the show player uses: SoundMode, or 0 (no sound) on a machine without a wave
// output device.
qint16 playbackSoundMode();

// Puts every setting to the value LoadSettings gives it when PICTAVO.INI is missing (the
// favourite folder becomes AppPath + "SLIDES\" without the folder being made), and the
// start-up facts to a Windows 98 machine with a wave device and more than 256 colours.
void resetSettings();

} // namespace MainModule
