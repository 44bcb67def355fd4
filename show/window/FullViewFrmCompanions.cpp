// The show window's companions: the show's sounds, its movies and animated GIFs, the floating
// toolbar, the pause overlay and the moving description, each in a file of its own, handed the
// parts of the window they work on.

#include "FullViewFrm.h"

#include "DescriptionScroll.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "ShowMovie.h"
#include "ShowSounds.h"
#include "Timer.h"
#include "Twips.h"
#include "frmPaused.h"
#include "frmToolbar.h"

#include <QLabel>

#include <memory>

// Builds the objects that handle sounds, movies and the moving description, and fills the slots of
// `companions` with lambdas that forward to them or to the toolbar and pause routines. Control
// runs both ways: the window calls a slot, and the sound, movie and toolbar code reaches back
// through callbacks handed over here. The window's controls and timers must exist before this
// runs, because their pointers are dereferenced or copied on the spot.
void FullViewFrm::installCompanions()
{
    // Asked anew at each call, so the helpers see the busy state of that moment. Either source
    // alone is enough to count as busy.
    const auto busy = [] { return forms::isBusy() || ShowWindow::ShowBusy; };

    // The callbacks are matched by position, so their order matters. Calling winId() makes Qt
    // create the native window now if it has none yet.
    auto *sounds = new ShowSounds(
        this, ShowSounds::Window{busy,
                                 [this] {
                                     // The next callback starts this timer again, except in screen
                                     // saver mode, where it stays off.
                                     TimerMouse->setEnabled(false);
                                     showPointer();
                                 },
                                 [this] { TimerMouse->setEnabled(!MainModule::ScreenSaverMode); },
                                 [this] { setFocus(); }, win::HWND(winId())});
    companions.startShowSound = [sounds](qint16 slide) { sounds->StartShowSound(slide); };
    companions.slideSound = [sounds](qint16 slide) { sounds->SlideSoundStep(slide); };
    companions.stopSounds = [sounds] { sounds->StopShowSounds(); };

    // The movie companion watches TimerLoopMovie itself.
    auto *movie = new ShowMovie(*this, *picMovie, *TimerLoopMovie,
                                ShowMovie::Window{busy, [this] { SlideTimer->setEnabled(true); },
                                                  [this] { SlideTimer_Timer(); },
                                                  [this] { return TimerWasPaused; }});
    companions.closeMovie = [movie] { movie->CloseMovie(); };
    companions.playMovieSlide = [movie](qint16 slide, qint16 placement) {
        return movie->HandOff(slide, placement);
    };
    companions.playMovie = [movie](const QString &path, qint16 placement, bool enlarge,
                                   bool shrink) {
        return movie->PlaySingle(path, placement, enlarge, shrink);
    };
    companions.playAnimatedGif = [movie](QLabel &target, const QString &path) {
        return movie->PlayAnimatedGif(target, path);
    };
    companions.stopAnimatedGif = [movie] { movie->StopAnimatedGif(); };

    // Captured by copy in showToolbar below, so it outlives this routine. The key code is passed
    // on by reference and a change made by Form_KeyDown gets back to the toolbar; the shift state
    // goes by value.
    const frmToolbar::Show bar{
        [this](qint16 &keyCode, qint16 &shift) { Form_KeyDown(keyCode, shift); },
        [this] { FormUnload(); }, [this] { setFocus(); }, SlideTimer, TimerMouse};
    companions.showToolbar = [bar](const QString &caption, const QString &description) {
        return frmToolbar::ShowToolbar(bar, caption, description);
    };
    companions.toolbarLoading = [] { frmToolbar::ShowLoading(); };
    companions.toolbarSlide = [](const QString &caption, const QString &description) {
        frmToolbar::ShowSlide(caption, description);
    };
    companions.unloadToolbar = [] { frmToolbar::UnloadToolbar(); };
    companions.toolbarInUse = [] { return frmToolbar::inUse(); };
    companions.toolbarFrame = [] { return frmToolbar::frameOnScreen(); };
    companions.toolbarHoverOff = [] { frmToolbar::HideHoverFrames(); };
    companions.pauseKey = [this] {
        frmPaused::PauseKey(*SlideTimer, *TimerMouse, ModuleSlides::Options.ShowToolbar);
    };

    // Shared by the next two slots, so the tick moves on from what the last placing stored.
    auto scroller = std::make_shared<DescriptionScroll::Scroller>();
    companions.descriptionPlaced = [this, scroller] {
        const ShowWindow::DescriptionStyle &style = descriptionStyle();
        scroller->options = {style.location, style.speed,  style.border,
                             style.useBack,  style.shadow, style.shadowDistance};
        // Pixels become twips here: at 15 twips per pixel, a step of (1, -1) gives (15, -15). The
        // last two values start again at 0 and false with each full placing.
        scroller->motion = {DescDirX,
                            DescDirY,
                            ShadowStep.x() * forms::TwipsPerPixel,
                            ShadowStep.y() * forms::TwipsPerPixel,
                            0,
                            false};
    };
    companions.descriptionTick = [this, scroller] {
        scroller->tick({lblDescription, lblDescBorder, lblDesc3D, lblDescBack, lblDropShadow},
                       *this);
    };
}
