#pragma once

// Movie slides and animated GIFs of the show window.
//
// A movie slide plays under the media alias "Movie" in the window's picMovie box (through
// PlayMovieFile); TimerLoopMovie watches it once a second: a slide without a time of its own
// moves the show on when its movie ends, any other movie starts again from its first frame.
// Each slide step closes the movie first (CloseMovie), then hands a movie slide over
// (HandOff).
//
// An animated GIF plays in the window's picture label through QMovie (the Gif89a1 control),
// read through the layer from its Windows path.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class FullViewFrm;
class QBuffer;
class QLabel;
class QMovie;

namespace forms {
class PictureBox;
class Timer;
} // namespace forms

class ShowMovie : public QObject
{
    Q_OBJECT

public:
    // What the movie routines need of the show window.
    struct Window
    {
        // A slide is being loaded or drawn (ShowBusy).
        std::function<bool()> busy;
        // Switches the slide timer on (when a movie without a time ends, unless held).
        std::function<void()> enableSlideTimer;
        // Runs one slide step at once.
        std::function<void()> slideStep;
        // A paused show stays paused when a movie without a time ends (SlideTimerHeld).
        std::function<bool()> slideTimerHeld;
    };

    // `loopTimer` is the window's TimerLoopMovie; its Tick is connected to TimerLoopMovie_Timer.
    ShowMovie(FullViewFrm &showWindow, forms::PictureBox &picMovie, forms::Timer &loopTimer,
              Window window);
    ~ShowMovie() override;

    // The movie open in the window, empty when none.
    QString MoviePath;
    // The movie slide has no time of its own: its end moves the show on.
    bool MovieAdvances = false;
    bool MovieEnlarge = false;
    bool MovieShrink = false;

    // The close at the start of every slide step and at the window's unload: the loop timer
    // off, "stop Movie" and "close Movie", picMovie hidden and cleared, MoviePath empty.
    void CloseMovie();

    // Plays the movie of slide `slide` (its file is SlideFile[slide]) placed by `placement`.
    // In a slide show with slide times, MovieAdvances becomes whether the slide has no time.
    // False when the movie would not open (PlayMovieFile has reported it unless the show
    // passes over errors).
    bool HandOff(int slide, qint16 placement);
    // Plays a movie shown alone (not a slide show): it starts again each time it ends.
    bool PlaySingle(const QString &path, qint16 placement, bool enlarge, bool shrink);

    void TimerLoopMovie_Timer();

    // Animated GIFs: plays `windowsPath` in `target` through QMovie, scaled by `scale`
    // (1 = its own size). False when the file is not a GIF that QMovie can play; the label is
    // left as it was.
    bool PlayAnimatedGif(QLabel &target, const QString &windowsPath, double scale = 1.0);
    void StopAnimatedGif();
    bool animatedGifPlaying() const;

private:
    FullViewFrm &m_showWindow;
    forms::PictureBox &m_picMovie;
    forms::Timer &m_loopTimer;
    Window m_window;
    // The GIF's bytes and its player; the label shows the player's frames.
    std::unique_ptr<QBuffer> m_gifBytes;
    std::unique_ptr<QMovie> m_gif;
    QLabel *m_gifLabel = nullptr;
    // The last answer of "status Movie mode".
    QString m_status;
};
