#pragma once

// PlayMovieFile: a movie played as a slide or as a single full-screen view inside the show
// window, under the one media alias "Movie". The arithmetic and the commands are
// MainModule::playMovie (MainModuleMovie.h); this routine supplies what it needs of the show
// window and of the loaded show.

#include <QString>
#include <QtGlobal>

class FullViewFrm;

namespace forms {
class PictureBox;
class Timer;
} // namespace forms

namespace MainModule {

// The custom position (pixels) of a single-slide preview, read for position code 10 when no
// slide show is running.
extern qint16 PreviewX;
extern qint16 PreviewY;

// Plays `path` in `movieWindow` (the show window's picMovie), fitted to the show window as
// `enlarge` and `shrink` ask and placed by the slide position code (custom places come from
// the slide `slideIndex` in a slide show, from PreviewX and PreviewY otherwise). True when the
// movie was opened and started: it stays open and playing, and `loopTimer` is on. False when it
// cannot be opened: the loop timer is off, the movie window hidden and, unless a slide show
// passes over failed slides, the show window's TimerMouse is off, the pointer shown and the
// failure reported.
bool PlayMovieFile(const QString &path, FullViewFrm &showWindow, forms::PictureBox &movieWindow,
                   qint16 position, bool enlarge, bool shrink, forms::Timer &loopTimer,
                   qint16 slideIndex);

// Puts PreviewX and PreviewY back to 0.
void resetPlayMovie();

} // namespace MainModule
