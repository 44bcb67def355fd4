/*
 * Stores the choices of the screen saver dialog in the registry, the settings file and the show
 * file, in that order. SaveSaverSettings stops at the first of these that fails, so the later ones
 * stay unwritten. On the way it changes the options and slide colours of the loaded show, which
 * SaveSaverSlideShow is then called to save, so the chosen show must already be loaded.
 * StartShowEditor stands apart and opens a show in the main program.
 */
#include "SaverSettings.h"

#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeError.h"
#include "ShowWindowState.h"

#include <algorithm>

namespace ModuleSlides {

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString Viewer = QStringLiteral("Viewer");

// The colour index of a choice; 7 keeps the slides' own colours.
constexpr qint16 keepColors = 7;

QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The enumerators' own values serve as colour indexes, so reordering them would change what is
// stored; only KeepStored is translated, to 7.
qint16 colorIndex(SaverDialogState::Background background)
{
    return background == SaverDialogState::KeepStored ? keepColors : qint16(background);
}

void reportSettingsFile(const QString &file)
{
    forms::MsgBox(QStringLiteral("Unable to save the screen saver settings in:") +
                      MainModule::CrLf2 + file,
                  forms::vbExclamation, Title);
}

} // namespace

// Puts the show first and keeps the others in order: A, B, C with "b" becomes b, A, C. If twenty
// other shows are listed, the last one drops out.
std::array<QString, 20> withRecentShow(const std::array<QString, 20> &recent, const QString &show)
{
    std::array<QString, 20> updated;
    updated[0] = show;
    std::size_t next = 1;
    const QString wanted = show.toUpper();
    for (const QString &entry : recent) {
        if (next == updated.size())
            break;
        // Skipping empty entries closes gaps, and skipping the show's old place, in any case,
        // keeps it from being listed twice.
        if (entry.isEmpty() || entry.toUpper() == wanted)
            continue;
        updated[next++] = entry;
    }
    return updated;
}

bool SaveSaverSettings(const SaverChoices &choices, SaverRecords &records)
{
    using ShowWindow::settings;
    // Comes first, so a registry failure leaves the options and the settings file untouched.
    if (!rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                         QStringLiteral("CurrentSaver"), choices.show)) {
        forms::MsgBox(QStringLiteral("Unable to store the screen saver show in the registry."),
                      forms::vbExclamation, Title);
        return false;
    }
    Options.RandomSlides = choices.random;

    ModuleINI::LoadIniFile(records.settingsFile);
    settings.ResumeLastDisplayed = choices.startLast;
    ModuleINI::SetIniValue(Viewer, QStringLiteral("ResumeLastDisplayed"), flag(choices.startLast));
    // Outside Windows NT the delay is held to 0 to 4, so 9 becomes 4 and -1 becomes 0; on NT it is
    // 0.
    settings.PasswordDelay =
        records.windowsNT ? 0 : qint16(std::clamp(choices.passwordDelay, 0, 4));
    ModuleINI::SetIniValue(Viewer, QStringLiteral("PasswordDelay"),
                           QString::number(settings.PasswordDelay));
    ModuleINI::SetIniValue(Viewer, QStringLiteral("LastSlideShow"), choices.show);
    // The caller's records are updated too. All twenty places are written, so empty ones overwrite
    // older entries.
    if (!choices.show.isEmpty() && records.keepRecent) {
        records.recentShows = withRecentShow(records.recentShows, choices.show);
        for (std::size_t n = 0; n < records.recentShows.size(); ++n)
            ModuleINI::SetIniValue(Viewer, QStringLiteral("RecentShow%1").arg(n + 1),
                                   records.recentShows[n]);
    }

    qint16 color = colorIndex(choices.background);
    // Asks only when a colour was picked for a show whose slides differ; No turns the choice back
    // into keeping their colours.
    if (choices.keepColorsShown && color != keepColors) {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("This screen saver currently has different background colors "
                           "specified for each slide in the show.") +
                MainModule::CrLf2 + QStringLiteral("Set all slides to the selected color anyway?"),
            forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbNo)
            color = keepColors;
    }
    if (color != keepColors) {
        const int end = slideEnd();
        for (int slide = 0; slide < end; ++slide) {
            // A custom choice needs the colour value besides the index; for the others the index
            // alone is set.
            if (color == SaverDialogState::Custom)
                SlideColor[std::size_t(slide)] = choices.customColor;
            SlideColorIndex[std::size_t(slide)] = color;
        }
    }

    const auto evenInterval = [&choices] {
        // The choice counts from zero: index 4 gives an interval of 5, and the clamp holds the
        // result to 1 through 60.
        Options.SlideInterval = qint16(std::clamp(choices.intervalIndex, 0, 59) + 1);
        Options.UseSlideIntervals = false;
    };
    // An even show takes the chosen interval at once. A show with mixed intervals keeps them if
    // that was chosen; otherwise the user must agree before they are replaced.
    if (!choices.keepIntervalsShown) {
        evenInterval();
    } else if (choices.keepIntervals) {
        Options.UseSlideIntervals = true;
    } else {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("This screen saver file has more than one slide interval specified "
                           "for the slides in the show.") +
                MainModule::CrLf2 +
                QStringLiteral("Set all slides to the selected interval anyway?"),
            forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbYes)
            evenInterval();
        else
            Options.UseSlideIntervals = true;
    }

    // Set in memory as well as in the file, because ShowSounds::playbackSoundMode reads it from
    // Environment.
    Environment.ScreenSaverSound = choices.yesSound;
    ModuleINI::SetIniValue(Viewer, QStringLiteral("ScreenSaverSound"), flag(choices.yesSound));
    if (!ModuleINI::SaveIniFile(records.settingsFile)) {
        // The values set above did not reach the file, so the cache is cleared, and the show file
        // is not written either.
        ModuleINI::ClearIniCache();
        reportSettingsFile(records.settingsFile);
        return false;
    }

    // A show that was refused or cut short is not what the loaded show holds: writing it would
    // replace or shorten the user's file.
    if (!choices.showReadWhole) {
        // By now the registry and the settings file hold the new choices; the false result
        // concerns the show file alone.
        forms::MsgBox(QStringLiteral("The screen saver show could not be read completely, so it "
                                     "was left as it was:") +
                          MainModule::CrLf2 + choices.show,
                      forms::vbExclamation, Title);
        return false;
    }
    // The writer reports its own failures.
    return SaveSaverSlideShow(choices.show);
}

bool StartShowEditor(const QString &show)
{
    rt::Error error;
    // The show is an argument of its own, so a path with spaces needs no quoting.
    rt::ShellProgram(MainModule::AppPath + QStringLiteral("Pictavo.EXE"),
                     {QStringLiteral("/EDIT"), show}, rt::vbNormalFocus, &error);
    if (!error.failed())
        return true;
    forms::MsgBox(QStringLiteral("An error occurred while attempting to start program.") +
                      MainModule::CrLf2 + QStringLiteral("Unable to edit slide show..."),
                  forms::vbExclamation, Title);
    return false;
}

} // namespace ModuleSlides
