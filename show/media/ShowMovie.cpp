#include "ShowMovie.h"

#include "Files.h"
#include "FullViewFrm.h"
#include "MainModulePlayMovie.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Timer.h"

#include <QBuffer>
#include <QLabel>
#include <QMovie>

namespace {

// An animated GIF is read whole into memory; anything larger than this is no slide's
// animation, and reading it would only hold up the show.
constexpr qint64 GifByteLimit = qint64(256) * 1024 * 1024;

bool validSlide(int slide)
{
    return slide >= 0 && slide < ModuleSlides::SlideSlots &&
           size_t(slide) < ModuleSlides::SlideFile.size();
}

} // namespace

ShowMovie::ShowMovie(FullViewFrm &showWindow, forms::PictureBox &picMovie, forms::Timer &loopTimer,
                     Window window)
    : QObject(&showWindow), m_showWindow(showWindow), m_picMovie(picMovie), m_loopTimer(loopTimer),
      m_window(std::move(window))
{
    setObjectName(QStringLiteral("ShowMovie"));
    connect(&m_loopTimer, &forms::Timer::Tick, this, &ShowMovie::TimerLoopMovie_Timer);
}

ShowMovie::~ShowMovie()
{
    StopAnimatedGif();
}

void ShowMovie::CloseMovie()
{
    m_loopTimer.setEnabled(false);
    if (MoviePath.isEmpty())
        return;
    win::mciSendString(QStringLiteral("stop Movie"));
    win::mciSendString(QStringLiteral("close Movie"));
    m_picMovie.setVisible(false);
    m_picMovie.setPicture(QImage());
    m_picMovie.Cls();
    MoviePath.clear();
}

bool ShowMovie::HandOff(int slide, qint16 placement)
{
    if (!validSlide(slide))
        return false;
    const auto index = size_t(slide);
    // A movie slide without a time of its own moves the show on when the movie ends. Without
    // slide times the show's interval is every slide's time, so every movie of a show without
    // an interval moves it on, not only a first slide that happens to be a movie.
    if (ModuleSlides::Options.UseSlideIntervals)
        MovieAdvances = ModuleSlides::SlideTime[index] == 0;
    else
        MovieAdvances = ModuleSlides::Options.SlideInterval == 0;
    MovieEnlarge = ModuleSlides::SlideEnlarge[index] == 1;
    MovieShrink = ModuleSlides::SlideShrink[index] == 1;
    MoviePath = ModuleSlides::SlideFile[index];
    return MainModule::PlayMovieFile(MoviePath, m_showWindow, m_picMovie, placement, MovieEnlarge,
                                     MovieShrink, m_loopTimer, qint16(slide));
}

bool ShowMovie::PlaySingle(const QString &path, qint16 placement, bool enlarge, bool shrink)
{
    MovieAdvances = false;
    MovieEnlarge = enlarge;
    MovieShrink = shrink;
    MoviePath = path;
    return MainModule::PlayMovieFile(MoviePath, m_showWindow, m_picMovie, placement, enlarge,
                                     shrink, m_loopTimer, 0);
}

void ShowMovie::TimerLoopMovie_Timer()
{
    if (forms::isBusy() || (m_window.busy && m_window.busy()))
        return;
    m_loopTimer.setEnabled(false);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QString reply;
    // A device that no longer answers is not watched any further: its last answer would keep
    // the timer polling a movie that is gone.
    if (win::mciSendString(QStringLiteral("status Movie mode"), reply) != 0) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    m_status = reply;
    if (!m_status.contains(QLatin1String("stopped"))) {
        m_loopTimer.setEnabled(true);
    } else if (MovieAdvances && MainModule::SlideShowMode) {
        forms::setMousePointer(forms::vbDefault);
        if (!(m_window.slideTimerHeld && m_window.slideTimerHeld()) && m_window.enableSlideTimer)
            m_window.enableSlideTimer();
        // The step closes the movie; the loop timer stays off.
        if (m_window.slideStep)
            m_window.slideStep();
        return;
    } else {
        win::mciSendString(QStringLiteral("play Movie from 0"));
        m_loopTimer.setEnabled(true);
    }
    forms::setMousePointer(forms::vbDefault);
}

bool ShowMovie::PlayAnimatedGif(QLabel &target, const QString &windowsPath, double scale)
{
    StopAnimatedGif();
    QByteArray bytes;
    // QMovie allocates the whole logical screen before its first frame: a screen out of
    // proportion to the file is refused here as the picture loader refuses it, and the loader
    // then says why.
    if (platform::files::readHead(windowsPath, GifByteLimit, bytes) != win::ERROR_SUCCESS ||
        !bytes.startsWith("GIF") || !platform::pictures::wholePicture(bytes))
        return false;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(buffer.get(), QByteArray("gif"));
    if (!movie->isValid() || !movie->jumpToNextFrame())
        return false;
    const QSize own = movie->currentImage().size();
    if (own.isEmpty())
        return false;
    if (scale > 0 && !qFuzzyCompare(scale, 1.0))
        movie->setScaledSize(
            QSize(qMax(1, qRound(own.width() * scale)), qMax(1, qRound(own.height() * scale))));
    movie->setCacheMode(QMovie::CacheNone);
    m_gifBytes = std::move(buffer);
    m_gif = std::move(movie);
    m_gifLabel = &target;
    target.setMovie(m_gif.get());
    m_gif->start();
    return true;
}

void ShowMovie::StopAnimatedGif()
{
    if (!m_gif)
        return;
    m_gif->stop();
    if (m_gifLabel)
        m_gifLabel->clear();
    m_gifLabel = nullptr;
    m_gif.reset();
    m_gifBytes.reset();
}

bool ShowMovie::animatedGifPlaying() const
{
    return m_gif && m_gif->state() == QMovie::Running;
}
