#pragma once

// The transition effects: a new picture replaces the one a picture box shows, by one of 56
// effects (numbers 2 to 57; 0 and 1 draw none), and then becomes the box's lasting picture.
//
// `ShowTransition` is the one entry. The caller puts the new picture, laid out at its size on
// screen, into a hidden source box of the same size as the destination, clears
// `AbortTransition`, and calls it; the call returns when the effect has ended, with the events
// that arrived meanwhile handled (a key or a click sets `SkipTransition` and the effect ends at
// once with the whole new picture shown; `AbortTransition` ends it where it stands).

#include <QString>
#include <QStringList>
#include <QtGlobal>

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

// Runs effect `number` from `source` onto `destination`, then makes the source's image the
// destination's lasting picture and empties the source (unless aborted).
void ShowTransition(qint16 number, forms::PictureBox &source, forms::PictureBox &destination);

// The list texts of numbers 0 to 57, in order, so that a list's index is the number.
const QStringList &TransitionNames();

} // namespace Transitions
