// The show window's mouse: the buttons step back and forth or end the show, a move shows the
// pointer, and in the screen saver a few quick moves end it.

#include "FullViewFrm.h"

#include "Clock.h"
#include "Keys.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "Pointer.h"
#include "Transitions.h"
#include "Twips.h"

#include <QMouseEvent>

// Here button holds the set of buttons held down during the move, not a single one that changed.
void FullViewFrm::Form_MouseMove(int button, int, double, double)
{
    if (MainModule::SlideShowMode && ModuleSlides::Options.ShowToolbar &&
        !MainModule::ScreenSaverMode && companions.toolbarHoverOff)
        companions.toolbarHoverOff();
    // SlideTimer_Timer sets this after each slide, because changing what lies under a resting
    // pointer can itself produce a move. One move is swallowed, so it neither shows the pointer
    // nor counts towards ending the screen saver.
    if (ShowWindow::IgnoreNextMouseMove) {
        ShowWindow::IgnoreNextMouseMove = false;
        return;
    }
    if (MainModule::ScreenSaverMode) {
        const qint64 now = platform::clock::now().toMSecsSinceEpoch();
        // The move count is shared with SlideTimer_Timer, which zeroes it around each slide, so
        // moves do not add up over a whole show.
        if (m_saverMouse.move(now, MainModule::SaverMouseMoves,
                              ShowWindow::settings.MouseSensitivity))
            FormUnload();
    } else if (!ShowWindow::ShowBusy || MainModule::ViewTiled) {
        showPointer();
    }
    // An exact match: both buttons and no third. During a slide change this only cuts the effect.
    if (button == forms::vbLeftButton + forms::vbRightButton) {
        if (showIsBusy()) {
            Transitions::SkipTransition = true;
            forms::DoEvents();
        } else {
            FormUnload();
        }
    }
}

// Reached from the button's release. A left or right button without its step option ends the show
// at once, even during a slide change.
void FullViewFrm::Image1_MouseDown(int button, int, double, double)
{
    if (!MainModule::SlideShowMode || MainModule::ScreenSaverMode) {
        FormUnload();
        return;
    }
    const ModuleSlides::ShowOptions &o = ModuleSlides::Options;
    const bool previous = button == forms::vbLeftButton && o.LMousePrev;
    const bool next = button == forms::vbRightButton && o.RMouseNext;
    if (!previous && !next && button != forms::vbMiddleButton) {
        FormUnload();
        return;
    }
    // A click during a change is spent on stopping the effect, the middle button's too; it takes
    // another to step or end.
    if (showIsBusy()) {
        Transitions::SkipTransition = true;
        forms::DoEvents();
        return;
    }
    if (button == forms::vbMiddleButton)
        FormUnload();
    else if (next)
        slideStepTo(CurrentSlide + 1);
    else
        // Before the first slide comes the last one.
        slideStepTo(CurrentSlide - 1 < 0 ? ModuleSlides::slideEnd() - 1 : CurrentSlide - 1);
}

// Accepting the press makes Qt deliver the release to this window, where the click is acted on.
void FullViewFrm::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void FullViewFrm::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position() * forms::TwipsPerPixel;
    Image1_MouseDown(forms::mouseButton(event->button()), forms::shiftState(event->modifiers()),
                     at.x(), at.y());
}

void FullViewFrm::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position() * forms::TwipsPerPixel;
    Form_MouseMove(forms::mouseButtons(event->buttons()), forms::shiftState(event->modifiers()),
                   at.x(), at.y());
}
