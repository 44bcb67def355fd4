#pragma once

// The loaded slide show: one show held in program-wide variables (parallel per-slide arrays,
// the slide count, the play list and the show's options), and the line format of the slide
// show file (.PXS) that every reader and writer of the suite shares.
//
// The show library sits below the main program, so the settings it needs (the defaults of new
// slides, the screen saver state) and the main program's records (the last and recent shows,
// file descriptions, the editor's list) reach it through `Environment`, which the main program
// fills at start-up. The show options are the loaded show's own copy: the main program copies
// them from its settings before a save and back after a load.

#include <QString>

#include <functional>
#include <vector>

namespace ModuleSlides {

inline constexpr int MaxSlides = 30000;    // slides a show holds
inline constexpr int SlideSlots = 30001;   // the entry after the last slide stays empty
inline constexpr int MaxPlayList = 1000;   // play-list entries a show holds
inline constexpr int PlayListSlots = 1001; // indexes 0 to 1000
inline constexpr int DescriptionLimit = 200;
inline constexpr int CommentLimit = 400;
inline constexpr int PathLimit = 260; // sounds, textures, description options, play list

inline const QString Magic = QStringLiteral("Pictavo Slide Show");
inline const QString Version30 = QStringLiteral("Version 3.0");
inline const QString Version20 = QStringLiteral("Version 2.0");
inline const QString Version15 = QStringLiteral("Version 1.5");
inline const QString Version1X = QStringLiteral("Version 1.X");
inline const QString PlayListMarker = QStringLiteral("<PlayList>");

// The per-slide arrays, always SlideSlots entries long.
extern std::vector<QString> SlideFile;
extern std::vector<QString> SlideDescription;
extern std::vector<qint16> SlideTransition;
extern std::vector<QString> SlideSound;
extern std::vector<qint16> SlidePosition;
extern std::vector<qint16> SlideX;
extern std::vector<qint16> SlideY;
extern std::vector<qint16> SlideEnlarge;
extern std::vector<qint16> SlideShrink;
extern std::vector<qint16> SlideTime;
extern std::vector<qint16> SlideColorIndex;
extern std::vector<qint32> SlideColor;
extern std::vector<QString> SlideTexture;
extern std::vector<QString> SlideDescOptions;

// Set by the editor from its list; the readers never set it.
extern qint16 SlideCount;

// The play list, PlayListSlots entries long.
extern std::vector<QString> PlayList;
extern qint16 PlayListCount;
extern QString PlayListReserved1;
extern QString PlayListReserved2;

// The show has changes that are not saved.
extern bool ShowModified;
// The slide paths of the next save come from SlideFile rather than the editor's list.
extern bool SaveFromSlideArray;

// The options of the loaded show: the header of the file.
struct ShowOptions
{
    qint16 SoundMode = 0; // 0 none, 1 one sound file, 2 CD audio, 3 per slide and play list
    QString SoundFile;
    qint16 CDTrack = 0;
    bool SoundLoop = false;
    qint16 SlideInterval = 5;
    bool RandomSlides = false;
    bool ShowFilenames = false;
    bool ShowDescription = false;
    bool LoopSlideShow = true;
    bool AnimateGIF89 = true;
    bool ShowToolbar = false;
    QString ShowComment;
    bool EnableTransitions = false;
    bool ClearTransition = false;
    bool RandomTransitions = false;
    bool UseSlideIntervals = false;
    qint16 TransitionSpeed = 3;
    bool SlideIgnoreError = false;
    bool LMousePrev = false;
    bool RMouseNext = true;
    bool DontRestartSound = true;
    QString ShowReserved;
    bool UsePlayList = false;
    bool PlayListRandom = false;

    bool operator==(const ShowOptions &) const = default;
};
extern ShowOptions Options;

// What the show files need from the program that uses them.
struct ShowEnvironment
{
    // Defaults of a cleared slide (the [Viewer] settings of the same names).
    bool EnlargeImages = false;
    bool StretchImages = true;
    qint16 BackgroundColor = 0;
    qint32 PreviewBackRGB = 0;
    // Start-up facts.
    bool ScreenSaverMode = false;
    bool Mode256Colors = false;
    bool HasWaveDevice = true;
    bool ScreenSaverSound = true;
    // Saving gathers the show's media into the show folder.
    bool SaveSlides = false;
    // The program's major, minor and revision numbers, joined by ".".
    QString ProgramVersion = QStringLiteral("1.0.0");

    // The main program's records; an empty function does nothing (the player keeps none).
    std::function<QString()> lastSlideShow;
    std::function<void(const QString &)> setLastSlideShow;
    std::function<void(const QString &)> addRecentShow;
    std::function<void(const QString &)> removeMissingRecentShow;
    std::function<void(const QString &, const QString &)> copyFileDescription;
    // The slide show editor's View List and title label. Line i of the list is the list's own
    // string where it keeps one, else `scratch` holding its text.
    std::function<const QString &(int i, QString &scratch)> viewListLine;
    std::function<void(int, const QString &)> setViewListLine;
    std::function<void(const QString &)> setEditorFilename;
};
extern ShowEnvironment Environment;

// Clears every slide entry and play-list entry to the values of a new slide (step one of
// every read). The play-list count and flags and the options are not touched.
void ClearLoadedShow();

// Index of the first slide whose file is empty: where every walk over the slides stops.
int slideEnd();

// The show plays its play list instead of the slides' own sounds: the play list is on and has
// entries. A play list switched on but empty leaves the slides their sounds.
bool playListInUse();

// A slide sound that reads as a number is a CD track, not a file.
bool isCdTrack(const QString &sound);

// The suite's own file types, by extension.
bool isPictureFile(const QString &path);
bool isMovieFile(const QString &path);
bool isSoundFile(const QString &path);

// A file the system's file search finds as an ordinary file (hidden and system files do not
// count).
bool plainFileExists(const QString &windowsPath);

// What a double quote of a text becomes in the file. The file has no escape for one, so a quote
// in a text would end the value early and shift every later value of the file; it is written
// as the closing typographic quote instead, which reads back as an ordinary character.
inline constexpr char16_t QuoteStandIn = u'\u201D';

// --- The loaded show set aside while a command plays or saves a show of its own ---
// Everything a show of the favourite files overwrites: the per-slide arrays, the play list,
// the slide count and the options, with the flags the save dialog reads.
struct LoadedShow
{
    std::vector<QString> SlideFile, SlideDescription, SlideSound, SlideTexture, SlideDescOptions;
    std::vector<qint16> SlideTransition, SlidePosition, SlideX, SlideY, SlideEnlarge, SlideShrink,
        SlideTime, SlideColorIndex;
    std::vector<qint32> SlideColor;
    qint16 SlideCount = 0;
    std::vector<QString> PlayList;
    ShowOptions Options;
    bool ShowModified = false;
    bool SaveFromSlideArray = false;
};
// A copy of the loaded show as it is now.
LoadedShow takeLoadedShow();
// Makes `show` the loaded show again.
void restoreLoadedShow(LoadedShow show);

// Puts the loaded show, the options, the environment and the flags back to their start values.
void reset();

} // namespace ModuleSlides
