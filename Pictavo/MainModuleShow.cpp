#include "MainModuleShow.h"

#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "ModuleSlides.h"
#include "Process.h"

namespace MainModule {

QString SaveShowName = QStringLiteral("Untitled.PXS");
EditorLink Editor;
std::function<void(const ShowDetails &)> ShowDetailsHook;
SaverLink Saver;
std::function<void(const QString &)> AddFavoriteShowHook;
std::function<void(const QString &)> AddRecentShowHook;
std::function<void(const QString &)> RemoveMissingRecentShowHook;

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
    env.lastSlideShow = [] { return LastSlideShow; };
    env.setLastSlideShow = [](const QString &path) { LastSlideShow = path; };
    env.addRecentShow = [](const QString &path) {
        if (AddRecentShowHook)
            AddRecentShowHook(path);
    };
    env.removeMissingRecentShow = [](const QString &path) {
        if (RemoveMissingRecentShowHook)
            RemoveMissingRecentShowHook(path);
    };
    env.copyFileDescription = [](const QString &source, const QString &destination) {
        CopyFileDescription(source, destination, false);
    };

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

void resetShow()
{
    SaveShowName = QStringLiteral("Untitled.PXS");
    Editor = EditorLink();
    ShowDetailsHook = nullptr;
    Saver = SaverLink();
    AddFavoriteShowHook = nullptr;
    AddRecentShowHook = nullptr;
    RemoveMissingRecentShowHook = nullptr;
}

} // namespace MainModule
