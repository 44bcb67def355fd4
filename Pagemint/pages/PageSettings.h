#pragma once

// The web album maker's settings in PICTAVO.INI of the program folder: its [Thumbnailer]
// section (window place, preferences, remembered folders and, while page data saving is on,
// every page option), the favourite and quick folders of the [Viewer] section, and the four
// long texts kept in files of their own (PGM-DESC.TXT, PGM-KEYW.TXT, PGM-HEAD.TXT,
// PGM-FOOT.TXT). The file is read and written through the profile functions.
//
// Reading never fails visibly: a missing file, key or value gives the start value, a value
// that does not fit its option leaves the option as it was. Writing skips what it cannot
// write, without a message.

#include "PageOptions.h"

#include <QSize>
#include <QString>

#include <array>

namespace Pagemint {

inline constexpr int QuickFolderCount = 12;
inline constexpr int QuickFolderNameLength = 40;
// The smallest editor window, in twips; a saved size is raised to it.
inline constexpr int MinWindowWidth = 9135;
inline constexpr int MinWindowHeight = 7065;

struct ThumbnailerSettings
{
    QString FavoriteFolder;
    std::array<QString, QuickFolderCount> QuickFolderName;
    std::array<QString, QuickFolderCount> QuickFolderPath;

    bool SaveWindowPos = true;    // ThumbSavePos
    bool StartFullscreen = false; // ThumbFullscreen
    bool SavePageData = true;     // ThumbSaveData
    bool WindowMaximized = false; // WindowMaximized
    int MainPosX = 0;             // twips
    int MainPosY = 0;
    int MainSizeX = MinWindowWidth;
    int MainSizeY = MinWindowHeight;

    QString LastImagePath;
    QString LastSavePath;
    QString LastImportPath;
};

// The settings file of the program folder `appPath` (Windows path with its trailing backslash).
QString settingsFile(const QString &appPath);

// Reads the preferences, window place and folders. `screenTwips` is the screen's size in twips,
// which bounds the saved place and size.
ThumbnailerSettings LoadThumbnailerSettings(const QString &appPath, QSize screenTwips);

// Applies the saved page option keys to `options` (call it only while SavePageData is on): a
// key absent or empty leaves its option, but an absent or empty ThumbChar gives "_"; a list
// position or check state that is no number or names no position leaves its option.
void LoadPageOptions(const QString &appPath, PageOptions &options);

// Writes every [Thumbnailer] key: the preferences, the window place, the folders and every
// page option key, whatever the preferences say; all of them as one rewrite of the file.
void SaveThumbnailerSettings(const QString &appPath, const ThumbnailerSettings &settings,
                             const PageOptions &options);

// The four long texts: each file holds its text and the line break the save adds. A missing,
// empty or unreadable file leaves its option as it was.
void LoadPageTexts(const QString &appPath, PageOptions &options);
void SavePageTexts(const QString &appPath, const PageOptions &options);

// The long texts' files, in the order description, keywords, header, footer.
inline constexpr std::array<const char *, 4> PageTextFiles = {"PGM-DESC.TXT", "PGM-KEYW.TXT",
                                                              "PGM-HEAD.TXT", "PGM-FOOT.TXT"};

} // namespace Pagemint
