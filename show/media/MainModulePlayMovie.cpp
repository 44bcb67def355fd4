#include "MainModulePlayMovie.h"

#include "FullViewFrm.h"
#include "MainModuleMovie.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "Timer.h"
#include "Twips.h"

namespace MainModule {

qint16 PreviewX = 0;
qint16 PreviewY = 0;

bool PlayMovieFile(const QString &path, FullViewFrm &showWindow, forms::PictureBox &movieWindow,
                   qint16 position, bool enlarge, bool shrink, forms::Timer &loopTimer,
                   qint16 slideIndex)
{
    MovieShow show;
    show.room = QSize(forms::twipsFromPixels(showWindow.width()),
                      forms::twipsFromPixels(showWindow.height()));
    show.slideShowMode = SlideShowMode;
    show.slideIgnoreError = ModuleSlides::Options.SlideIgnoreError;
    if (!SlideShowMode) {
        show.custom = QPoint(PreviewX, PreviewY);
    } else if (slideIndex >= 0 && slideIndex < ModuleSlides::SlideSlots) {
        // An index outside the arrays (a caller's slip) places the movie at 0, 0 rather than
        // reading past the slides.
        show.custom = QPoint(ModuleSlides::SlideX[size_t(slideIndex)],
                             ModuleSlides::SlideY[size_t(slideIndex)]);
    }
    show.setLoopTimer = [&loopTimer](bool on) { loopTimer.setEnabled(on); };
    show.stopTimerMouse = [&showWindow] { showWindow.TimerMouse->setEnabled(false); };
    return playMovie(path, movieWindow, position, enlarge, shrink, show);
}

void resetPlayMovie()
{
    PreviewX = 0;
    PreviewY = 0;
}

} // namespace MainModule
