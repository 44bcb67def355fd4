#pragma once

// The transition effects: a new picture replaces the one a picture box shows, by one of 56
// effects (numbers 2 to 57; 0 and 1 draw none), and then becomes the box's lasting picture.
//
// `ShowTransition` is the one entry. The caller puts the new picture, laid out at its size on
// screen, into a hidden source box of the same size as the destination, clears
// `AbortTransition`, sets `TransitionSpeed` from the show's options, and calls it; the call
// returns when the effect has ended, with the events that arrived meanwhile handled (a key or
// a click sets `SkipTransition` and the effect ends at once with the whole new picture shown;
// `AbortTransition` ends it where it stands).
//
// Pacing. Each effect is a sequence of steps (TransitionSteps.h) with a pause after each. The
// pause of a step is the table's delay base, times the speed factor of the destination's size,
// scaled by TransitionSpeed (speed 0 eight times as long as speed 3, speed 6 an eighth); it
// is spent as time, so an effect takes about a second at speed 3 on a 640 x 480 picture.
// Steps are drawn into the destination's backing image on the display's frame clock, never
// more than once a frame, and the frame waits run the window's events (keys, clicks, closing)
// in a nested event loop.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

class QWidget;

namespace forms {
class PictureBox;
}

namespace Transitions {

inline constexpr qint16 FirstEffect = 2;
inline constexpr qint16 LastEffect = 57;

// Set by a key or a click during a show: the running effect ends and the new picture is shown
// whole. Cleared by ShowTransition when it starts.
extern bool SkipTransition;
// Set when the show window unloads or the transition dialog closes: the running effect ends
// and the destination keeps what was drawn.
extern bool AbortTransition;
// The show's transition speed, 0 (slowest) to 6 (fastest); any other value counts as 3. The
// callers fill it from the show being played (the main program keeps its own copy among its
// settings, which this library cannot see). Starts at 3.
extern qint16 TransitionSpeed;

// Runs effect `number` from `source` onto `destination`, then makes the source's image the
// destination's lasting picture and empties the source (unless aborted). A number outside 0
// to 57 gets a message box and the picture is shown at once; no effect is drawn while the
// 256-colour precautions are in force.
void ShowTransition(qint16 number, forms::PictureBox &source, forms::PictureBox &destination);

// The list texts of numbers 0 to 57, in order, so that a list's index is the number.
const QStringList &TransitionNames();

// --- Pacing -----------------------------------------------------------------------------------

// 3 for a destination narrower than 162 and lower than 122 pixels, 2 below 322 x 242, else 1:
// small boxes have few steps and pause longer at each.
qint16 speedFactor(QSize destination);
// The pause of a step in units of the original's yields, less one: `delay` scaled by the
// speed (x8 ... /8, divisions rounded half to even). Empty when it does not fit 16 bits; the
// effect then ends after its first step.
std::optional<qint16> pauseCount(qint32 delay, qint16 speed);
// How long one of those units lasts.
inline constexpr qint64 UnitNanoseconds = 29'500;

// The clock the effects are drawn on. The display's clock waits for the next frame of the
// destination's screen, running the window's events meanwhile; tests put in a clock of their
// own that advances by whole frames.
class FrameClock
{
public:
    virtual ~FrameClock() = default;
    // An effect starts on `destination`; elapsed() counts from here.
    virtual void start(QWidget &destination) = 0;
    virtual qint64 elapsedNanoseconds() const = 0;
    // Returns at the next frame, having let the window's events run.
    virtual void waitForFrame() = 0;
    // Frames whose time passed without a wait returning in them.
    virtual int droppedFrames() const { return 0; }
};
// Puts in a clock (empty: the display's own again).
void setFrameClock(std::unique_ptr<FrameClock> clock);

// What the last effect drawn did, for the benchmark and the tests.
struct PlayReport
{
    int steps = 0;      // steps of the effect
    int stepsDrawn = 0; // of which drawn
    int frames = 0;     // frames that drew at least one step
    int waits = 0;      // frame waits
    int droppedFrames = 0;
    qint64 plannedNanoseconds = 0; // the effect's length by its pauses
    bool finalCopy = false;
};
const PlayReport &lastPlay();

// Clears the flags, puts the speed back to 3 and the display's clock back in.
void resetTransitions();

} // namespace Transitions
