/*
 * Defines the program-wide settings variables and a compile-time table whose rows tie a key to its
 * variable, default, reading rule, range and storing group. Small helper functions build most
 * rows; settingsTable, settingKey and findSetting give callers the rows and key names, and
 * resetSettings walks the same rows to write the defaults. The rows hold addresses, not values, so
 * the table stays constant while the variables change at run time. AppPath must be set before
 * resetSettings is called, because the favourite folder's default is built from it.
 */
#include "MainModuleSettings.h"

#include "MainModule.h"

#include <algorithm>
#include <type_traits>

namespace MainModule {

// These variables have static storage and no initialiser, so the flags are false, the numbers 0
// and the texts empty until the loader or resetSettings fills them. That holds for flags whose
// default is on as well, so none should be read before then.
bool Color256Msg;
bool UseRecycleBin;
bool UseRecentDocuments;
bool CopyDescription;
bool CopyDescFloppy;
bool MakePauseSnd;
bool ScreenSaverSound;
bool RotatePreserve;
bool DeleteUntitled;
bool ClearClipboard;
bool AutosizeWindow;
bool DontRestartSound;
bool LoopSlideShow;
bool AnimateGIF89;
bool RMouseNext;
bool CmdLineExit;
bool CmdLineAnimate;
bool StretchImages;
bool ShowFileBrowser;
bool ShowMainToolbar;
bool ShowQuickToolbar;
bool ShowStatusBar;
bool KeepRecent;
bool DisableScreenSaver;
bool ImageSizeAspect;
bool TopMostWindow;
bool SaveWindowSize;
bool NewGetsClipboard;
bool SoundLoop;
bool UsePlayList;
bool PlayListRandom;
bool RandomSlides;
bool ShowFilenames;
bool SlideShowFileExt;
bool SlideShowFilePath;
bool ShowDescription;
bool SlideIgnoreError;
bool LMousePrev;
bool ShowToolbar;
bool SaveSlides;
bool ResumeLastDisplayed;
bool WindowMaximized;
bool ViewFullScreen;
bool StartFullScreen;
bool EnlargeImages;
bool PrintEnlargeFit;
bool PrintShrinkFit;
bool PrintCenterFit;
bool ClickScreenOpen;
bool UseHalftoneMode;
bool DisplayLastOpened;
bool ThumbnailDelete;
bool OpenShowPreview;
bool TransitionPreview;
bool EnableTransitions;
bool ClearTransition;
bool RandomTransitions;
bool WallpaperStretch;
bool WallpaperAspect;
bool SelectDuplicates;
qint16 QualityJPG;
qint16 SelectSomeOption;
qint16 SelectSomeFormat;
qint16 RotateAngle;
qint16 MouseSensitivity;
qint32 MainPosX;
qint32 MainPosY;
// The defaults of 9510 by 7110 twips are 634 by 474 pixels at 15 twips to the pixel (96 dpi).
qint32 MainSizeX;
qint32 MainSizeY;
qint32 OpenDlgX;
qint32 OpenDlgY;
qint32 SSOpenDlgX;
qint32 SSOpenDlgY;
qint16 NewImageX;
qint16 NewImageY;
qint32 BackColorRGB;
qint16 CDTrack;
qint16 SlideInterval;
qint16 SlideDescLoc;
qint16 SlideDescSpeed;
QString SlideDescFont;
qint16 SlideDescSize;
qint16 SlideDescStyle;
// Colours run up to 16777215, far beyond the 32767 a qint16 can hold, so the colour settings are
// 32 bits wide.
qint32 SlideDescForeColor;
qint16 SlideDescUseBack;
// The default of -1 is no colour value; the row's range starts at -1 instead of 0 so that it is
// accepted.
qint32 SlideDescBackColor;
qint16 SlideDescBorder;
qint16 SlideDescShadow;
qint16 SlideDescShadDist;
qint16 SlideDescShadDir;
qint32 SlideDescShadColor;
qint32 ToolbarX;
qint32 ToolbarY;
qint16 ImageLastDisplayed;
qint32 PreviewBackRGB;
qint32 FileBrowserWidth;
qint32 FileBrowserBar;
qint16 TransitionSpeed;
qint16 OpenPreviewTimer;
qint16 SoundMode;
qint16 RotateDirection;
qint16 PasswordDelay;
qint16 BackgroundColor;
qint16 StartupDialog;
qint16 LastQuickAction;
qint16 ThumbnailOrder;
QString SelectSomePattern;
QString CdRomDriveLetter;
QString DefaultFloppy;
QString MainViewBackground;
QString SoundFile;
QString PromptSavePXS;
QString DefaultImage;
QString LastTexturePath;
QString LastSoundPath;
QString LastCopyToPath;
QString LastWizardName;
QString ThumbnailExtension;
QString LastSlideShow;
QString MPlayerEXE;
std::array<QString, 6> OpenWithProgram;
std::array<QString, 6> OpenWithName;
QString ZipProgram;
QString ZipName;
QString MP3Program;
QString MP3Name;
// Its key is LastOpenedFile, not the variable's own name, so look for that name in the table and
// in the settings file.
QString CurrentImageFile;
std::array<QString, 8> RecentFiles;
// Slot 0 is in use here, unlike in RecentFiles: the key MoreRecentFiles1 belongs to entry 0 and
// MoreRecentFiles20 to entry 19.
std::array<QString, 20> MoreRecentFiles;
std::array<QString, 20> RecentShows;
std::array<QString, 20> FavoriteShows;
std::array<QString, 20> FavoriteFiles;
// The table row leaves its default empty; resetSettings puts the real one in after its walk
// through the rows.
QString FavoriteFolder;
// The keys of the captions have the stem QuickFolder, so slot 3 is stored as QuickFolder3 and its
// folder in the next array as QuickFolderPath3.
std::array<QString, 13> QuickFolderName;
std::array<QString, 13> QuickFolderPath;

namespace {

using G = SettingGroup;

// The last two arguments matter only to ranges tied to the screen's size. Left out, `hi` is the
// upper end as it stands and no value is exempt from the range.
constexpr SettingRange range(qint32 lo, qint32 hi, OutOfRange outside, qint32 fallback,
                             ScreenEdge edge = ScreenEdge::None,
                             std::optional<qint32> none = std::nullopt)
{
    // The values go in by position, in the order of SettingRange's members. lo, hi and fallback
    // share one type, so swapping them would still compile.
    return {lo, hi, outside, fallback, edge, none};
}

// Rule and number must agree: FlagOn tells the loader how to read the value, while the 1 is what
// resetSettings turns into true.
constexpr Setting flagOn(QStringView key, bool &variable, SettingGroup group)
{
    return {key, &variable, SettingRule::FlagOn, 1, {}, {}, group, StoreAs::Value};
}

// The counterpart of flagOn: a damaged value leaves the flag off, and the 0 makes resetSettings
// write false.
constexpr Setting flagOff(QStringView key, bool &variable, SettingGroup group)
{
    return {key, &variable, SettingRule::FlagOff, 0, {}, {}, group, StoreAs::Value};
}

// A number with no range of its own: only its width limits it.
template <class T>
constexpr Setting number(QStringView key, T &variable, qint32 byDefault, SettingGroup group)
{
    // The empty range takes SettingRange's own defaults, the whole span of a qint32. The variable
    // must be of a type SettingVariable can point to; a qint64, for example, would not compile.
    return {key, &variable, SettingRule::Number, byDefault, {}, {}, group, StoreAs::Value};
}

// A number outside lo..hi takes the default.
template <class T>
constexpr Setting inRange(QStringView key, T &variable, qint32 byDefault, qint32 lo, qint32 hi,
                          SettingGroup group)
{
    // The default serves twice, for a reset and as the fallback. QualityJPG has default 8 and
    // range 0 to 10, so a stored 11 becomes 8, not 10.
    return {key,
            &variable,
            SettingRule::Number,
            byDefault,
            {},
            range(lo, hi, OutOfRange::Fallback, byDefault),
            group,
            StoreAs::Value};
}

// A number outside lo..hi is pulled to the nearer end.
template <class T>
constexpr Setting clamped(QStringView key, T &variable, qint32 byDefault, qint32 lo, qint32 hi,
                          SettingGroup group)
{
    // NewImageX, with default 640 and range 4 to 10000, shows the difference from inRange: a
    // stored 2 becomes 4 and a stored 20000 becomes 10000, neither becomes 640.
    return {key,
            &variable,
            SettingRule::Number,
            byDefault,
            {},
            range(lo, hi, OutOfRange::Clamp, 0),
            group,
            StoreAs::Value};
}

// For a number with a lower end only. SlideDescSize has default 12 and least value 8, so a stored
// 5 becomes 8. Its variable is a qint16, so there the width sets the real upper limit, not the
// qint32 maximum passed here.
template <class T>
constexpr Setting atLeast(QStringView key, T &variable, qint32 byDefault, qint32 lo,
                          SettingGroup group)
{
    return clamped(key, variable, byDefault, lo, std::numeric_limits<qint32>::max(), group);
}

// The digits first..last stand for themselves; anything else but an empty value is `other`.
constexpr Setting choice(QStringView key, qint16 &variable, qint32 byDefault, qint32 first,
                         qint32 last, qint32 other, SettingGroup group)
{
    // `byDefault` and `other` are kept apart because an empty value and an unknown one can mean
    // different things. StartupDialog has default 1, digits 0 to 3 and other 4: empty gives 1, "2"
    // gives 2 and "7" gives 4. The rule reads a single digit, so first and last must lie within 0
    // to 9.
    return {key,
            &variable,
            SettingRule::Choice,
            byDefault,
            {},
            range(first, last, OutOfRange::Fallback, other),
            group,
            StoreAs::Value};
}

// The row keeps only a view of the default, so the characters must outlive the table; string
// literals do. The number and the range have no part in a text row.
constexpr Setting text(QStringView key, QString &variable, SettingRule rule, QStringView byDefault,
                       SettingGroup group)
{
    return {key, &variable, rule, 0, byDefault, {}, group, StoreAs::Value};
}

// Short form for a text read as stored, with an empty default.
constexpr Setting text(QStringView key, QString &variable, SettingGroup group)
{
    return text(key, variable, SettingRule::Text, {}, group);
}

// The count follows from the array's size. RecentFiles has 8 slots and starts at 1, which gives
// keys 1 to 7; FavoriteShows has 20 and starts at 0, which gives keys 1 to 20. Key n is therefore
// in entries[first + n - 1], and resizing an array changes its number of keys without touching the
// row.
template <std::size_t N>
constexpr Setting list(QStringView stem, std::array<QString, N> &entries, int first,
                       SettingRule rule, SettingGroup group, bool bareFirstKey = false)
{
    // The row points straight into the array's storage, which works because the arrays are
    // program-wide objects that are never moved.
    return {stem,  SettingList{entries.data(), first, int(N) - first, bareFirstKey},
            rule,  0,
            {},    {},
            group, StoreAs::Value};
}

// The screen's size decides the upper end of these ranges: the floating show toolbar (3210 by
// 1335 twips) and the file browser pane stay on the screen.
constexpr SettingRange toolbarX = range(0, 3210, OutOfRange::Clamp, 0, ScreenEdge::Width);
// With a screen edge, the second number is the space kept free, not the upper end. On a screen
// 9000 twips high the toolbar's top may reach 9000 - 1335 = 7665.
constexpr SettingRange toolbarY = range(0, 1335, OutOfRange::Clamp, 0, ScreenEdge::Height);
// -1: no pane layout stored; the main window then lays the pane out itself.
constexpr SettingRange browserWidth = range(900, 1000, OutOfRange::Clamp, 0, ScreenEdge::Width, -1);
// The range is not upside down: the 0 is taken off the screen's height, so the values run from 800
// to the full height. Others become 1935 instead of the nearer end, so a stored 500 gives 1935,
// while -1 is kept as it is.
constexpr SettingRange browserBar =
    range(800, 0, OutOfRange::Fallback, 1935, ScreenEdge::Height, -1);

// This is 0xFFFFFF, the largest 24-bit colour, so it serves as the upper end of colour ranges as
// well as the default text colour.
constexpr qint32 White = 16777215;

// A row's place matters: a group's keys are stored in table order, and some values depend on
// others being read first. The helpers always set StoreAs::Value, so a row that needs another way
// of storing, a flag rule of its own or a range tied to the screen is written out in full, in the
// order of Setting's members. A default is written by resetSettings without passing through the
// rule or range, so it must be a valid value by itself, like the -1 of FileBrowserWidth.
constexpr Setting table[] = {
    // The Preferences dialog.
    flagOff(u"WindowMaximized", WindowMaximized, G::Preferences),
    flagOff(u"SaveWindowSize", SaveWindowSize, G::Preferences),
    choice(u"BackgroundColor", BackgroundColor, 0, 1, 6, 0, G::Preferences),
    atLeast(u"PreviewBackRGB", PreviewBackRGB, 0, 0, G::Preferences),
    // An empty value is the first start: the dialog of the default. A value of a later
    // version's dialog is 4, none.
    choice(u"StartupDialog", StartupDialog, 1, 0, 3, 4, G::Preferences),
    flagOn(u"DeleteUntitled", DeleteUntitled, G::Preferences),
    flagOn(u"ClearClipboard", ClearClipboard, G::Preferences),
    flagOn(u"AutosizeWindow", AutosizeWindow, G::Preferences),
    flagOff(u"ViewFullScreen", ViewFullScreen, G::Preferences),
    flagOff(u"StartFullScreen", StartFullScreen, G::Preferences),
    flagOn(u"CmdLineExit", CmdLineExit, G::Preferences),
    flagOn(u"CmdLineAnimate", CmdLineAnimate, G::Preferences),
    flagOn(u"StretchImages", StretchImages, G::Preferences),
    flagOff(u"EnlargeImages", EnlargeImages, G::Preferences),
    flagOff(u"ClickScreenOpen", ClickScreenOpen, G::Preferences),
    {u"UseHalftoneMode",
     &UseHalftoneMode,
     SettingRule::FlagOff,
     0,
     {},
     {},
     G::Preferences,
     StoreAs::UnlessMode256Colors},
    flagOn(u"ShowMainToolbar", ShowMainToolbar, G::Preferences),
    flagOn(u"ShowQuickToolbar", ShowQuickToolbar, G::Preferences),
    flagOn(u"ShowStatusBar", ShowStatusBar, G::Preferences),
    flagOff(u"DisplayLastOpened", DisplayLastOpened, G::Preferences),
    flagOn(u"KeepRecent", KeepRecent, G::Preferences),
    flagOn(u"UseRecentDocuments", UseRecentDocuments, G::Preferences),

    // The main window at exit.
    number(u"MainPosX", MainPosX, 0, G::WindowPlacement),
    number(u"MainPosY", MainPosY, 0, G::WindowPlacement),
    number(u"MainSizeX", MainSizeX, 9510, G::WindowPlacement),
    number(u"MainSizeY", MainSizeY, 7110, G::WindowPlacement),
    number(u"OpenDlgX", OpenDlgX, 0, G::Exit),
    number(u"OpenDlgY", OpenDlgY, 0, G::Exit),
    number(u"SSOpenDlgX", SSOpenDlgX, 0, G::Exit),
    number(u"SSOpenDlgY", SSOpenDlgY, 0, G::Exit),
    choice(u"LastQuickAction", LastQuickAction, 0, 1, 7, 0, G::Exit),
    clamped(u"NewImageX", NewImageX, 640, 4, 10000, G::Exit),
    clamped(u"NewImageY", NewImageY, 480, 4, 10000, G::Exit),
    atLeast(u"BackColorRGB", BackColorRGB, 0, 0, G::Exit),
    flagOff(u"NewGetsClipboard", NewGetsClipboard, G::Exit),
    {u"ToolbarX", &ToolbarX, SettingRule::Number, 0, {}, toolbarX, G::Exit, StoreAs::Value},
    {u"ToolbarY", &ToolbarY, SettingRule::Number, 0, {}, toolbarY, G::Exit, StoreAs::Value},
    flagOff(u"TopMostWindow", TopMostWindow, G::Exit),
    flagOn(u"ShowFileBrowser", ShowFileBrowser, G::Exit),
    {u"FileBrowserWidth",
     &FileBrowserWidth,
     SettingRule::Number,
     -1,
     {},
     browserWidth,
     G::Exit,
     StoreAs::Value},
    {u"FileBrowserBar",
     &FileBrowserBar,
     SettingRule::Number,
     -1,
     {},
     browserBar,
     G::Exit,
     StoreAs::Value},
    text(u"DefaultImage", DefaultImage, G::Exit),
    text(u"LastOpenedFile", CurrentImageFile, SettingRule::LastOpenedFile, {}, G::Exit),
    text(u"LastTexturePath", LastTexturePath, G::Exit),
    text(u"LastSoundPath", LastSoundPath, G::Exit),
    text(u"LastCopyToPath", LastCopyToPath, G::Exit),
    text(u"LastWizardName", LastWizardName, G::Exit),
    text(u"ThumbnailExtension", ThumbnailExtension, SettingRule::Extension, u"?", G::Exit),
    flagOff(u"ThumbnailDelete", ThumbnailDelete, G::Exit),
    choice(u"ThumbnailOrder", ThumbnailOrder, 0, 1, 3, 0, G::Exit),
    inRange(u"QualityJPG", QualityJPG, 8, 0, 10, G::Exit),
    inRange(u"SelectSomeOption", SelectSomeOption, 0, 0, 1, G::Exit),
    text(u"SelectSomePattern", SelectSomePattern, G::Exit),
    inRange(u"SelectSomeFormat", SelectSomeFormat, 0, 0, 11, G::Exit),
    inRange(u"RotateAngle", RotateAngle, 180, 1, 180, G::Exit),
    choice(u"RotateDirection", RotateDirection, 0, 1, 1, 0, G::Exit),
    flagOn(u"RotatePreserve", RotatePreserve, G::Exit),
    flagOff(u"ImageSizeAspect", ImageSizeAspect, G::Exit),
    flagOff(u"OpenShowPreview", OpenShowPreview, G::Exit),
    flagOff(u"TransitionPreview", TransitionPreview, G::Exit),
    flagOff(u"WallpaperStretch", WallpaperStretch, G::Exit),
    flagOff(u"WallpaperAspect", WallpaperAspect, G::Exit),
    flagOff(u"SelectDuplicates", SelectDuplicates, G::Exit),
    text(u"LastSlideShow", LastSlideShow, G::Exit),

    // The show options.
    flagOff(u"EnableTransitions", EnableTransitions, G::ShowOptions),
    flagOff(u"ClearTransition", ClearTransition, G::ShowOptions),
    flagOff(u"RandomTransitions", RandomTransitions, G::ShowOptions),
    clamped(u"TransitionSpeed", TransitionSpeed, 3, 0, 6, G::ShowOptions),
    {u"SoundMode",
     &SoundMode,
     SettingRule::Choice,
     0,
     {},
     range(1, 3, OutOfRange::Fallback, 0),
     G::ShowOptions,
     StoreAs::SoundMode},
    text(u"SoundFile", SoundFile, G::ShowOptions),
    clamped(u"CDTrack", CDTrack, 0, 0, 100, G::ShowOptions),
    flagOff(u"SoundLoop", SoundLoop, G::ShowOptions),
    flagOn(u"DontRestartSound", DontRestartSound, G::ShowOptions),
    flagOff(u"UsePlayList", UsePlayList, G::ShowOptions),
    flagOff(u"PlayListRandom", PlayListRandom, G::ShowOptions),
    clamped(u"SlideInterval", SlideInterval, 5, 0, 60, G::ShowOptions),
    flagOff(u"RandomSlides", RandomSlides, G::ShowOptions),
    flagOff(u"ShowFilenames", ShowFilenames, G::ShowOptions),
    flagOff(u"ShowToolbar", ShowToolbar, G::ShowOptions),
    flagOn(u"AnimateGIF89", AnimateGIF89, G::ShowOptions),
    text(u"PromptSavePXS", PromptSavePXS, SettingRule::ThreeLetters, u"010", G::ShowOptions),
    flagOff(u"SlideIgnoreError", SlideIgnoreError, G::ShowOptions),
    flagOff(u"LMousePrev", LMousePrev, G::ShowOptions),
    flagOn(u"RMouseNext", RMouseNext, G::ShowOptions),
    flagOff(u"SaveSlides", SaveSlides, G::ShowOptions),
    flagOff(u"ShowDescription", ShowDescription, G::ShowOptions),
    flagOn(u"LoopSlideShow", LoopSlideShow, G::ShowOptions),

    // The lists.
    list(u"FavoriteShow", FavoriteShows, 0, SettingRule::ShowEntry, G::FavoriteShows),
    list(u"RecentShow", RecentShows, 0, SettingRule::ShowEntry, G::RecentShows),
    list(u"Recent", RecentFiles, 1, SettingRule::FileEntry, G::RecentFiles),
    list(u"MoreRecentFiles", MoreRecentFiles, 0, SettingRule::FileEntry, G::RecentFiles),

    // Keys that no group writer stores.
    flagOn(u"Color256Msg", Color256Msg, G::None),
    {u"UseRecycleBin",
     &UseRecycleBin,
     SettingRule::FlagOnNotOldNT,
     1,
     {},
     {},
     G::None,
     StoreAs::Value},
    flagOn(u"CopyDescription", CopyDescription, G::None),
    flagOn(u"CopyDescFloppy", CopyDescFloppy, G::None),
    flagOff(u"DisableScreenSaver", DisableScreenSaver, G::None),
    flagOn(u"MakePauseSnd", MakePauseSnd, G::None),
    flagOn(u"ScreenSaverSound", ScreenSaverSound, G::None),
    inRange(u"MouseSensitivity", MouseSensitivity, 4, 1, 20, G::None),
    text(u"CdRomDriveLetter", CdRomDriveLetter, SettingRule::CdRomDrive, {}, G::None),
    text(u"DefaultFloppy", DefaultFloppy, SettingRule::FloppyDrive, u"A:\\", G::None),
    text(u"MPlayerEXE", MPlayerEXE, SettingRule::Text, u"MPlayer2.exe", G::None),
    text(u"MainViewBackground", MainViewBackground, SettingRule::UpperText, {}, G::None),
    flagOff(u"SlideShowFileExt", SlideShowFileExt, G::None),
    flagOff(u"SlideShowFilePath", SlideShowFilePath, G::None),
    inRange(u"SlideDescLoc", SlideDescLoc, 5, 0, 21, G::None),
    inRange(u"SlideDescSpeed", SlideDescSpeed, 5, 1, 10, G::None),
    text(u"SlideDescFont", SlideDescFont, SettingRule::Text, u"MS Sans Serif", G::None),
    atLeast(u"SlideDescSize", SlideDescSize, 12, 8, G::None),
    inRange(u"SlideDescStyle", SlideDescStyle, 0, 0, 3, G::None),
    inRange(u"SlideDescForeColor", SlideDescForeColor, White, 0, White, G::None),
    inRange(u"SlideDescUseBack", SlideDescUseBack, 0, 0, 1, G::None),
    inRange(u"SlideDescBackColor", SlideDescBackColor, -1, -1, White, G::None),
    inRange(u"SlideDescBorder", SlideDescBorder, 1, 0, 2, G::None),
    inRange(u"SlideDescShadow", SlideDescShadow, 0, 0, 1, G::None),
    inRange(u"SlideDescShadDist", SlideDescShadDist, 0, 0, 49, G::None),
    inRange(u"SlideDescShadDir", SlideDescShadDir, 3, 0, 3, G::None),
    inRange(u"SlideDescShadColor", SlideDescShadColor, 12632256, 0, White, G::None),
    flagOff(u"ResumeLastDisplayed", ResumeLastDisplayed, G::None),
    choice(u"PasswordDelay", PasswordDelay, 0, 1, 4, 0, G::None),
    // A show of more than 30,000 slides is beyond the screen saver: such a value is damage.
    inRange(u"ImageLastDisplayed", ImageLastDisplayed, 0, std::numeric_limits<qint16>::min(), 30000,
            G::None),
    clamped(u"OpenPreviewTimer", OpenPreviewTimer, 500, 1, 5000, G::None),
    flagOff(u"PrintEnlargeFit", PrintEnlargeFit, G::None),
    flagOff(u"PrintShrinkFit", PrintShrinkFit, G::None),
    flagOff(u"PrintCenterFit", PrintCenterFit, G::None),
    list(u"OpenWithProgram", OpenWithProgram, 1, SettingRule::Text, G::None, true),
    list(u"OpenWithName", OpenWithName, 1, SettingRule::Caption, G::None, true),
    text(u"ZipProgram", ZipProgram, G::None),
    text(u"ZipName", ZipName, SettingRule::Caption, {}, G::None),
    text(u"MP3Program", MP3Program, G::None),
    text(u"MP3Name", MP3Name, SettingRule::Caption, u"MP3 Player", G::None),
    list(u"FavoriteFile", FavoriteFiles, 0, SettingRule::FileEntry, G::None),
    // Read after LastOpenedFile: a relative folder is found from the folder made current there.
    text(u"FavoriteFolder", FavoriteFolder, SettingRule::FavoriteFolder, {}, G::None),
    list(u"QuickFolder", QuickFolderName, 1, SettingRule::Caption, G::None),
    list(u"QuickFolderPath", QuickFolderPath, 1, SettingRule::FolderEntry, G::None),
};

// Reduces the different pointer types to one plain address that findSetting can compare. For a
// list this is the array's slot 0, even when its keys start at slot 1.
const void *address(const SettingVariable &variable)
{
    return std::visit(
        [](const auto &held) -> const void * {
            // The choice must be made at compile time, because a SettingList does not convert to a
            // pointer and the other branch would not compile for it. std::decay_t strips the const
            // and the reference from the type of `held`; without it the comparison would never be
            // true.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, SettingList>)
                return held.entries;
            else
                return held;
        },
        variable);
}

} // namespace

// The span refers to the static table itself, so callers may keep it, or pointers to its rows, as
// long as the program runs.
std::span<const Setting> settingsTable()
{
    return table;
}

// Entry 3 of QuickFolder gives "QuickFolder3". OpenWithProgram gives the bare stem for entry 1 and
// "OpenWithProgram2" for entry 2. The number is not checked against the list's count, so callers
// must stay within 1 to count; for a single value it is ignored.
QString settingKey(const Setting &setting, int n)
{
    const bool isList = std::holds_alternative<SettingList>(setting.variable);
    // The order of the tests matters: std::get throws when the row holds no list, and !isList ends
    // the test before it is reached.
    if (!isList || (n == 1 && std::get<SettingList>(setting.variable).bareFirstKey))
        return setting.key.toString();
    return setting.key.toString() + QString::number(n);
}

// Compares addresses, not values, in a walk through the rows. A list is found only by the start of
// its array: the address of RecentFiles[1] gives nullptr, although that slot holds the first key's
// entry. The result points into the static table and must not be deleted.
const Setting *findSetting(const void *variable)
{
    for (const Setting &setting : table) {
        if (address(setting.variable) == variable)
            return &setting;
    }
    return nullptr;
}

qint16 playbackSoundMode()
{
    return HasWaveDevice ? SoundMode : qint16(0);
}

// Works without reading any file: the defaults come from the rows, then the values that have no
// fixed default or no row are set one by one.
void resetSettings()
{
    for (const Setting &setting : table) {
        // `held` is a copy, but a copy of a pointer, so writing through it changes the settings
        // variable while the row stays constant.
        std::visit(
            [&setting](auto held) {
                using Held = decltype(held);
                // first + count covers the whole array from slot 0: for RecentFiles 1 + 7 = 8
                // texts, the unused slot included. Texts are copied out of the row's view, and
                // flags and numbers are cast to the variable's own type, so 1 becomes true for a
                // bool.
                if constexpr (std::is_same_v<Held, SettingList>)
                    std::fill_n(held.entries, held.first + held.count, QString());
                else if constexpr (std::is_same_v<Held, QString *>)
                    *held = setting.text.toString();
                else
                    *held = std::remove_pointer_t<Held>(setting.number);
            },
            setting.variable);
    }
    // The favourite folder's default lies in the program folder, known only at run time.
    FavoriteFolder = AppPath + QStringLiteral("SLIDES\\");
    // These facts about the machine have no table row. They must fit the defaults just written:
    // UseRecycleBin is now on, which its rule allows only when this is false.
    OldWindowsNT = false;
    // With a wave device present, playbackSoundMode returns SoundMode itself instead of 0.
    HasWaveDevice = true;
    // False here means that UseHalftoneMode is stored like an ordinary flag, since its row holds
    // the value back only in 256-colour mode.
    Mode256Colors = false;
    ScreenSaverMode = false;
    StandaloneShow = false;
    DialogResult = 0;
}

} // namespace MainModule
