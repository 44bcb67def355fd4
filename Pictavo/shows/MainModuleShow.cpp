/*
 * Moves slide show state between the main program's settings and the show library, and builds on
 * that to load, save, describe and delete show files. A load follows a fixed order:
 * prepareShowFiles() copies the settings out, the reader replaces the library's options, and
 * takeShowOptions() copies them back. The result then reaches the editor or the screen saver
 * dialog through the Editor and Saver hooks. Loading also separates a show read whole from one
 * refused or read in part, so that a damaged file is not saved over.
 */
#include "MainModuleShow.h"

#include "Files.h"
#include "MainModuleDescriptions.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Process.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideShowReader.h"
#include "SlideShowWriter.h"

#include <algorithm>

namespace MainModule {

namespace {

QString withoutName(const QString &path)
{
    // The trailing backslash stays: "C:\Shows\a.pxs" gives "C:\Shows\".
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

// The caption the screen saver settings show for a file: its name without the extension.
QString nameOnly(const QString &path)
{
    const QString name = ModuleIO::GetFileNamePart(path);
    // Four characters are taken off for the extension, so "Trip.pxs" becomes "Trip". The max()
    // matters for names under four characters: left() returns the whole string for a negative
    // count, while 0 gives an empty caption.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

QString SaveShowName = QStringLiteral("Untitled.PXS");

// The plain fields are copies made at the time of the call, so a setting changed later reaches the
// library only through another call. The functions further down work on the live values instead.
void prepareShowFiles()
{
    ModuleSlides::ShowEnvironment &env = ModuleSlides::Environment;
    env.EnlargeImages = EnlargeImages;
    env.StretchImages = StretchImages;
    env.BackgroundColor = BackgroundColor;
    env.PreviewBackRGB = PreviewBackRGB;
    env.ScreenSaverMode = ScreenSaverMode;
    env.Mode256Colors = Mode256Colors;
    env.HasWaveDevice = HasWaveDevice;
    env.ScreenSaverSound = ScreenSaverSound;
    env.SaveSlides = SaveSlides;
    const rt::AppObject &app = rt::App();
    env.ProgramVersion = QStringLiteral("%1.%2.%3").arg(app.Major).arg(app.Minor).arg(app.Revision);
    // These functions look up the variable or hook when they are called, so they always see the
    // current last show and recent list.
    env.lastSlideShow = [] { return LastSlideShow; };
    env.setLastSlideShow = [](const QString &path) { LastSlideShow = path; };
    env.addRecentShow = [](const QString &path) { AddRecentShowHook(path); };
    env.removeMissingRecentShow = [](const QString &path) { RemoveMissingRecentShowHook(path); };
    env.copyFileDescription = [](const QString &source, const QString &destination) {
        CopyFileDescription(source, destination, false);
    };

    // The same fields are copied back in takeShowOptions(). An option added here but not there
    // would not return to the settings after a load; one added only there would overwrite its
    // setting with a value that was never sent out.
    ModuleSlides::ShowOptions &o = ModuleSlides::Options;
    o.SoundMode = SoundMode;
    o.SoundFile = SoundFile;
    o.CDTrack = CDTrack;
    o.SoundLoop = SoundLoop;
    o.SlideInterval = SlideInterval;
    o.RandomSlides = RandomSlides;
    o.ShowFilenames = ShowFilenames;
    o.ShowDescription = ShowDescription;
    o.LoopSlideShow = LoopSlideShow;
    o.AnimateGIF89 = AnimateGIF89;
    o.ShowToolbar = ShowToolbar;
    o.EnableTransitions = EnableTransitions;
    o.ClearTransition = ClearTransition;
    o.RandomTransitions = RandomTransitions;
    o.TransitionSpeed = TransitionSpeed;
    o.SlideIgnoreError = SlideIgnoreError;
    o.LMousePrev = LMousePrev;
    o.RMouseNext = RMouseNext;
    o.DontRestartSound = DontRestartSound;
    o.UsePlayList = UsePlayList;
    o.PlayListRandom = PlayListRandom;
}

void takeShowOptions()
{
    const ModuleSlides::ShowOptions &o = ModuleSlides::Options;
    SoundMode = o.SoundMode;
    SoundFile = o.SoundFile;
    CDTrack = o.CDTrack;
    SoundLoop = o.SoundLoop;
    SlideInterval = o.SlideInterval;
    RandomSlides = o.RandomSlides;
    ShowFilenames = o.ShowFilenames;
    ShowDescription = o.ShowDescription;
    LoopSlideShow = o.LoopSlideShow;
    AnimateGIF89 = o.AnimateGIF89;
    ShowToolbar = o.ShowToolbar;
    EnableTransitions = o.EnableTransitions;
    ClearTransition = o.ClearTransition;
    RandomTransitions = o.RandomTransitions;
    TransitionSpeed = o.TransitionSpeed;
    SlideIgnoreError = o.SlideIgnoreError;
    LMousePrev = o.LMousePrev;
    RMouseNext = o.RMouseNext;
    DontRestartSound = o.DontRestartSound;
    UsePlayList = o.UsePlayList;
    PlayListRandom = o.PlayListRandom;
}

// Only collects the values from the loaded show and touches no window, so the show has to be read
// before the call.
EditorUpdate editorUpdateForLoadedShow(const QString &path, bool loaded)
{
    EditorUpdate update;
    const int end = ModuleSlides::slideEnd();
    update.slides.reserve(end);
    for (int i = 0; i < end; ++i)
        update.slides << ModuleSlides::SlideFile[size_t(i)];
    update.filename = loaded ? path : UntitledShow;
    const qsizetype n = update.slides.size();
    // The count is worded for zero and one and grouped in thousands above that: 1234 gives "1,234
    // slides (images) total...".
    update.numSlides = n == 0   ? QStringLiteral("Zero slides (images) total...")
                       : n == 1 ? QStringLiteral("One slide (image) total...")
                                : rt::Format(double(n), QStringLiteral("###,##0")) +
                                      QStringLiteral(" slides (images) total...");
    // An empty show leaves drive and folder empty, and the editor's source pane then stays where
    // it is.
    if (n > 0) {
        const QString &first = update.slides.front();
        // A colon marks a slide stored with its drive. For a first slide "sun.bmp" in
        // "D:\Shows\a.pxs" the show's own path is used, giving drive "D" and folder "D:\Shows\".
        const QString source = first.contains(u':') ? first : path;
        update.sourceDrive = source.left(1);
        update.sourceFolder = withoutName(source);
    }
    return update;
}

void loadShowIntoEditor(const QString &path)
{
    prepareShowFiles();
    const bool loaded = ModuleSlides::LoadSlideShowFile(path);
    // Runs after the load, because the reader puts the show's options into ModuleSlides::Options,
    // and before the editor is told, so the editor already finds the new settings.
    takeShowOptions();
    const EditorUpdate update = editorUpdateForLoadedShow(path, loaded);
    Editor.show(update);
}

bool loadShowIntoSaver(const QString &path)
{
    prepareShowFiles();
    // Fetched before setFile() replaces it; this is the only record of the show to go back to.
    const QString previous = Saver.currentFile();
    Saver.setFile(path, nameOnly(path));
    bool whole = false;
    auto state = ModuleSlides::LoadSaverSlideShow(path, &whole);
    if (!whole) {
        // The settings dialog writes its show back on OK: it keeps the show it had, read
        // again, rather than writing a refused or partly read file over anything.
        Saver.setFile(previous, nameOnly(previous));
        // With no earlier show the state becomes empty and the dialog is not filled again.
        // Otherwise the second read also replaces the library's options left by the failed one.
        state = previous.isEmpty() ? std::nullopt : ModuleSlides::LoadSaverSlideShow(previous);
    }
    if (state)
        Saver.fill(*state);
    // Waits until any second read is done, so the settings follow the show the dialog ends up
    // with.
    takeShowOptions();
    // Only a whole read changes the recent list and the resume position. The position is saved at
    // once and does not wait for the dialog's OK.
    if (whole) {
        AddRecentShowHook(path);
        ImageLastDisplayed = 0;
        ModuleIO::saveSetting(MainModule::ImageLastDisplayed);
    }
    return whole;
}

// Each fact is gathered on its own, so a failure in one, such as the size, does not stop the
// others.
ShowDetails showDetailsOf(const QString &path)
{
    ShowDetails details;
    rt::Error error;
    const qint64 length = rt::FileLen(path, &error);
    details.size = error.failed() ? QStringLiteral("Unknown...")
                                  : rt::Format(double(length), QStringLiteral("###,##0")) +
                                        QStringLiteral(" bytes");
    win::WIN32_FIND_DATA found;
    const win::HANDLE search = win::FindFirstFile(path, found);
    // After a failed search the structure is reset to its initial values, so the dates below do
    // not depend on leftover contents. Only a valid handle is closed.
    if (search == win::INVALID_HANDLE_VALUE)
        found = win::WIN32_FIND_DATA();
    else
        win::FindClose(search);
    details.filename = nameOnly(path);
    details.frameComments = ModuleIO::GetFileNamePart(path);
    details.location = withoutName(path);
    const QString shortPath = ModuleIO::GetShortPath(path);
    // chopped() must not be asked for more characters than there are, hence the check for an empty
    // short path.
    details.msdos = shortPath.isEmpty() ? QString() : shortPath.chopped(1);
    details.accessed = ModuleIO::FormatFileTime(found.ftLastAccessTime, false);
    details.created = ModuleIO::FormatFileTime(found.ftCreationTime, true);
    details.modified = ModuleIO::FormatFileTime(found.ftLastWriteTime, true);
    const int attributes = rt::GetAttr(path, &error);
    // If the attributes cannot be read, the three flags keep their default of false.
    if (!error.failed()) {
        details.archive = (attributes & rt::vbArchive) != 0;
        details.readOnly = (attributes & rt::vbReadOnly) != 0;
        details.hidden = (attributes & rt::vbHidden) != 0;
    }
    details.comment = ModuleSlides::GetSlideShowDescription(path);
    return details;
}

void deleteShowFile(const QString &path)
{
    // Two checks, because a hidden file may be missed by the first; the message appears only when
    // neither finds the file.
    if (!ModuleSlides::plainFileExists(path) && rt::Dir(path, rt::vbHidden).isEmpty()) {
        forms::MsgBox(QStringLiteral("Unable to delete the selected file.\r\n\r\n") +
                          rt::errorText(rt::errFileNotFound) + QStringLiteral("..."),
                      forms::vbExclamation, QStringLiteral("Pictavo"));
        return;
    }
    ModuleIO::DeleteFileOrRecycle(path, true);
    RemoveMissingRecentShowHook(path);
    // The deletion may not have happened, so the favourite goes only once the file can no longer
    // be found, even as a hidden one.
    if (rt::Dir(path, rt::vbHidden).isEmpty())
        RemoveFavoriteShow(path);
}

void saveShowFile(const QString &folder, const QString &name)
{
    prepareShowFiles();
    ModuleSlides::SaveSlideShowFile(folder, name);
    // The sound file is the only option taken back after a save; the others stay as
    // prepareShowFiles() sent them out.
    SoundFile = ModuleSlides::Options.SoundFile;
}

void resetShow()
{
    // Only the save name is reset; the loaded slides and the options stay as they are.
    SaveShowName = QStringLiteral("Untitled.PXS");
}

} // namespace MainModule
