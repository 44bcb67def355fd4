// What the show window does where the files of the sounds, the movies, the toolbar, the pause
// overlay and the description scroll have not taken over: movies play through PlayMovieFile
// and start again at their end, the pause key stops and starts the slide timer, and the show
// is silent, without a toolbar and with a still description.

#include "FullViewFrm.h"

#include "MainModulePlayMovie.h"
#include "Media.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "Timer.h"

#include <QApplication>

void FullViewFrm::installCompanions()
{
    connect(TimerLoopMovie, &forms::Timer::Tick, this, &FullViewFrm::TimerLoopMovie_Timer);
    companions.closeMovie = [this] {
        TimerLoopMovie->setEnabled(false);
        if (!m_movieOpen)
            return;
        m_movieOpen = false;
        win::mciSendString(QStringLiteral("stop Movie"));
        win::mciSendString(QStringLiteral("close Movie"));
        picMovie->setVisible(false);
    };
    companions.playMovieSlide = [this](qint16 slide, qint16 placement) {
        using namespace ModuleSlides;
        const auto s = size_t(slide);
        // The movie plays again until the show moves on, unless a timer moves the show on by
        // itself: the slide's own time, or the show's interval when slides have no times.
        MovieNoInterval =
            Options.UseSlideIntervals ? SlideTime[s] == 0 : Options.SlideInterval == 0;
        return MainModule::PlayMovieFile(m_movieFile, *this, *picMovie, placement,
                                         SlideEnlarge[s] == 1, SlideShrink[s] == 1, *TimerLoopMovie,
                                         slide);
    };
    companions.playMovie = [this](const QString &path, qint16 placement, bool enlarge,
                                  bool shrink) {
        MovieNoInterval = true;
        return MainModule::PlayMovieFile(path, *this, *picMovie, placement, enlarge, shrink,
                                         *TimerLoopMovie, 0);
    };
    companions.pauseKey = [this] {
        if (ShowWindow::settings.MakePauseSnd)
            QApplication::beep();
        SlideTimer->setEnabled(!SlideTimer->isEnabled());
    };
}
