#pragma once

// Storing the screen saver settings dialog's choices: the show in the registry (CurrentSaver),
// the [Viewer] keys of the settings file (ResumeLastDisplayed, PasswordDelay, LastSlideShow, the
// recent shows, ScreenSaverSound), and the show file itself, rewritten with the chosen order,
// interval and background colour. The dialog hands over its controls as a plain struct:
//
//     ModuleSlides::SaverChoices choices;
//     choices.show = lblCurrentFile->text();
//     ...
//     if (!ModuleSlides::SaveSaverSettings(choices, records))
//         return; // the failure was reported; the dialog stays open
//
// Every failure is reported and ends the save at that step (what came before stays done); the
// caller keeps its dialog open. A show that was not read whole (refused, or cut short) is never
// written back: its file keeps its contents, and only the settings are stored.

#include "SaverShowFile.h"

#include <QString>

#include <array>

namespace ModuleSlides {

struct SaverChoices
{
    QString show;               // lblCurrentFile
    bool showReadWhole = false; // the show reader read the file to its end
    bool random = false;        // CheckRandom
    bool startLast = false;     // CheckStartLast
    int passwordDelay = 0;      // ComboPassDelay's entry, 0 to 4
    SaverDialogState::Background background = SaverDialogState::Black;
    qint32 customColor = 0;          // lblColor, for Custom
    bool keepColorsShown = false;    // OptionKeepBC visible: the slides' colours differ
    bool keepIntervalsShown = false; // CheckKeepInt visible: the slides have their own times
    bool keepIntervals = false;      // CheckKeepInt ticked
    int intervalIndex = 4;           // ComboInterval's entry: seconds minus 1
    bool yesSound = true;            // OptionYesSound
};

// What the main program keeps of the shows, and where.
struct SaverRecords
{
    QString settingsFile;                // AppPath + "PICTAVO.INI"
    bool keepRecent = true;              // KeepRecent
    std::array<QString, 20> recentShows; // newest first; updated in place
    bool windowsNT = false;              // no password delay of our own
};

// The recent shows after choosing `show`: a show already listed (in any letter case) moves to
// the top instead of standing twice; a new one enters at the top and the twentieth goes.
std::array<QString, 20> withRecentShow(const std::array<QString, 20> &recent, const QString &show);

// Stores the choices (see the top of this file). Asks before giving slides of different
// colours or intervals one value. True when everything was stored.
bool SaveSaverSettings(const SaverChoices &choices, SaverRecords &records);

// The screen saver's Edit button: a new copy of the program opens the show in its editor. The
// show is one argument of its own, whatever blanks or quotes its path holds. False after the
// failure was reported.
bool StartShowEditor(const QString &show);

} // namespace ModuleSlides
