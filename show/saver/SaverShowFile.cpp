/*
 * Reads a show for the screen saver settings, turns it into the state the dialog displays, and
 * writes the loaded show back. The two directions share no local object: reading fills the
 * program-wide Options and slide arrays, and saving writes whatever these hold at that moment.
 * Filling the state also adjusts Options, so a load affects what a later save stores.
 */
#include "SaverShowFile.h"

#include "ModuleSlides.h"
#include "MsgBox.h"
#include "RuntimeText.h"
#include "ShowFileFormat.h"
#include "SlideShowReader.h"

#include "ModuleIO.h"

namespace ModuleSlides {

namespace {

const QString &Para = rt::vbCrLf2;

// Choices 0 to 5 match the first six enumerators by position, so their order must not change.
// Everything else, 6 as well as -1 or 9, becomes Custom.
SaverDialogState::Background backgroundOf(int choice)
{
    return choice >= 0 && choice <= 5 ? static_cast<SaverDialogState::Background>(choice)
                                      : SaverDialogState::Custom;
}

// Builds the dialog state from the loaded show. It is not a pure query: it may rewrite
// Options.SoundFile and Options.SlideInterval.
SaverDialogState fillDialog(const QString &path)
{
    SaverDialogState state;
    state.yesSound = Environment.ScreenSaverSound;
    const auto noSound = [&state](const QString &text) {
        state.soundText = text;
        state.soundOptionsEnabled = false;
    };
    // The order of the tests matters: a missing wave device hides whatever sound the show has, and
    // an empty file name must be caught before the name is resolved against the folder.
    if (!Environment.HasWaveDevice) {
        state.soundTab = QStringLiteral("Sound Options: (Disabled)");
        noSound(QStringLiteral("A sound card could not be found on this system..."));
    } else if (Options.SoundMode == 0) {
        noSound(QStringLiteral("A sound file was not included with this screen saver package..."));
    } else if (Options.SoundMode == 1 && Options.SoundFile.isEmpty()) {
        noSound(QStringLiteral("A sound file was not specified for this screen saver package..."));
    } else if (Options.SoundMode == 1) {
        state.soundTextLeft = true;
        // Cutting the file name off the end of the path leaves the show's folder, against which
        // the sound file is resolved.
        const QString folder = path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
        Options.SoundFile = resolveShowPath(Options.SoundFile, folder);
        state.soundText = plainFileExists(Options.SoundFile)
                              ? Options.SoundFile
                              : QStringLiteral("The specified sound file could not be found...");
    } else if (Options.SoundMode == 2) {
        state.soundText = Options.CDTrack != 0
                              ? QStringLiteral("Play CD Track ") +
                                    QString::number(Options.CDTrack) + QStringLiteral("...")
                              : QStringLiteral("Play All CD Tracks...");
    } else {
        state.soundText = QStringLiteral(
            "More than one sound file and/or type is in this screen saver package...");
    }

    // An interval of 0 counts as unset and becomes 5 seconds, which gives index 4. The clamp
    // limits only the index: 75 seconds shows entry 59 while Options keeps 75.
    if (Options.SlideInterval == 0)
        Options.SlideInterval = 5;
    state.intervalIndex = std::clamp<int>(Options.SlideInterval - 1, 0, 59);
    state.keepIntervals = Options.UseSlideIntervals;
    state.random = Options.RandomSlides;

    bool mixed = false;
    const int end = slideEnd();
    // Every slide is compared with slide 0, stopping at the first difference. The colour values
    // count only for choice 6: two slides with choice 0 but different SlideColor values are still
    // alike.
    for (int i = 1; i < end && !mixed; ++i) {
        mixed = SlideColorIndex[i] != SlideColorIndex[0] ||
                (SlideColorIndex[0] == 6 && SlideColor[i] != SlideColor[0]);
    }
    if (mixed) {
        state.keepStoredVisible = true;
        state.background = SaverDialogState::KeepStored;
    } else {
        state.background = backgroundOf(SlideColorIndex[0]);
        if (SlideColorIndex[0] == 6) {
            state.paintColor = true;
            state.color = SlideColor[0];
        }
    }
    return state;
}

} // namespace

std::optional<SaverDialogState> LoadSaverSlideShow(const QString &path, bool *readWhole)
{
    bool oldFormat = false;
    const detail::ReadResult result = detail::readShow(path, true, oldFormat);
    // Set before the refusal is handled, so the caller's flag is written, as false, even when no
    // state is returned.
    if (readWhole)
        *readWhole = result == detail::ReadResult::Read;
    if (result == detail::ReadResult::Refused)
        return std::nullopt;
    SaverDialogState state = fillDialog(path);
    state.readWhole = result == detail::ReadResult::Read;
    return state;
}

bool SaveSaverSlideShow(const QString &path)
{
    const auto failed = [](const QString &text, int error) {
        forms::MsgBox(text + Para + detail::withError(error), forms::vbCritical,
                      QStringLiteral("Pictavo"));
        return false;
    };
    rt::OutputFile file;
    if (!file.open(path))
        return failed(QStringLiteral("Unable to save Screen Saver."), file.error());
    if (!format::writeHeader(file, Options, Options.SoundFile))
        return failed(QStringLiteral("An error occurred while trying to write the Screen Saver "
                                     "header."),
                      file.error());
    bool ok = true;
    const int end = slideEnd();
    for (int i = 0; i < end && ok; ++i) {
        ok = format::writeSlide(file, i, SlideFile[i], SlideSound[i], SlideTexture[i]);
    }
    // The play list is written only for sound mode 3 with at least one entry. It follows the
    // slides, and the loop stops at MaxPlayList entries even if the count is larger.
    if (ok && Options.UsePlayList && Options.SoundMode == 3 && PlayListCount >= 1) {
        ok = format::writePlayListStart(file, Options);
        for (int k = 0; k < PlayListCount && k < MaxPlayList && ok; ++k)
            ok = format::writeText(file, PlayList[k]);
    }
    // close is part of the success test, since an error may show up only there. After a failed
    // write it is not called at all.
    if (!ok || !file.close())
        return failed(QStringLiteral("An error occurred while saving Screen Saver data."),
                      file.error());
    return true;
}

} // namespace ModuleSlides
