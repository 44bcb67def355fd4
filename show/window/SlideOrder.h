#pragma once

// The order and timing of a running show: which slide comes first and which next (in order or
// at random, looping or not), how long a slide stays, how long the screen saver waits before
// it asks for its password, and when mouse moves end the screen saver show. Pure functions of
// their arguments, so the window's timers and the tests share them; random numbers and the
// clock come in as arguments.

#include <QtGlobal>

#include <functional>

namespace SlideOrder {

// The highest slide index; a step past it starts again at 0.
inline constexpr int LastIndex = 30000;

// Whether the slide entry at an index holds a file.
using Filled = std::function<bool(int index)>;

// The number of filled entries counted from 0: the index of the first empty one.
int slideCount(const Filled &filled);

// What the step after `current` shows.
struct Next
{
    qint16 slide = 0;
    bool endShow = false; // past the last slide, not looping: the show ends
};

// In order: the next index. At random: Int((randomCount + 1) x rnd), which can land on the
// empty entry just past the last slide. An empty entry gives slide 0, and ends the show unless
// it loops or runs as the screen saver (which always starts again).
Next nextSlide(qint16 current, bool random, int randomCount, float rnd, bool loop, bool saver,
               const Filled &filled);

struct FirstSlideInput
{
    bool resume = false; // the screen saver resumes where it stopped
    qint16 lastDisplayed = 0;
    qint32 startSlideIndex = -1; // the caller's choice, -1 none
    bool random = false;
    bool slideShowMode = true;
};

// The first slide: the resumed one, else the caller's, else 0; at random (in a show that
// neither resumes nor has a chosen start) Int((randomCount + 1) x rnd). An empty entry there
// gives 0. `rnd` is only called for that draw.
qint16 firstSlide(const FirstSlideInput &input, int randomCount, const std::function<float()> &rnd,
                  const Filled &filled);

// The time a slide with its own time stays, in milliseconds: the slide's seconds; in the
// screen saver a slide without a time stays 5 seconds.
int slideTimeInterval(qint16 slideTime, bool saver);

// The password delay choice 0 to 4 in milliseconds (none, 5, 10, 30 and 60 seconds); any other
// value leaves `current`.
int passwordDelayInterval(qint16 delay, int current);

// Counts the mouse moves of a screen saver show: more than `sensitivity` + 1 moves within about
// five seconds of the first counted one end it; slower moves start the count again. The time
// is a moment in milliseconds on a clock that runs on through midnight.
class SaverMouseCount
{
public:
    // One move at `nowMs`; true when the show is to end.
    bool move(qint64 nowMs, qint32 &moves, qint16 sensitivity);
    void reset() { m_firstMoveSecond = 0; }

private:
    // The whole second of the first counted move; 0 none.
    qint64 m_firstMoveSecond = 0;
};

} // namespace SlideOrder
