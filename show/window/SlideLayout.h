#pragma once

// The arithmetic of a slide's layout on the show window, in screen pixels: the background
// colour codes, shrinking and enlarging a picture to the screen, the nine places and the custom
// place, and where a description label starts and which way it scrolls. Pure functions of
// their arguments, so the window and its tests share one reading of every rule; the random
// draws come in as arguments.
//
// Halves round to even wherever a size is rounded, as the runtime's conversions do; a centred
// place halves the difference and drops the remainder (towards zero, also when the picture is
// larger than the screen and the difference is negative).

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QtGlobal>

#include <functional>

namespace SlideLayout {

// The background of a slide by its colour code: 0 black, 1 white, 2 the system's button face,
// 3 dark blue, 4 dark red, 5 dark grey, any other the slide's own colour (red in the low byte).
// `buttonFace` is the system colour of code 2.
QRgb backgroundColour(qint16 code, qint32 custom, QRgb buttonFace);

// The Windows colour value (red in the low byte, then green, then blue) as a Qt colour; the
// high byte is ignored.
QRgb fromWindowsColour(qint32 value);

// A picture's shown size. Shrinking (when asked) fits a wider picture to the window's width
// and then a still higher one to its height; enlarging (when asked) fills the window with a
// picture that is narrower and lower than it and at least 32 pixels each way, keeping its
// shape. Sizes in pixels.
QSize fittedSize(QSize picture, QSize window, bool shrink, bool enlarge);

// The top left corner of a control of size `control` by position code: 0 (and any code not
// listed) centred, 1 top centre, 2 bottom centre, 3 left middle, 4 right middle, 5 top left,
// 6 top right, 7 bottom left, 8 bottom right, 10 at `custom` (pixels). Code 9 is replaced by
// randomPlacement before this is asked.
QPoint place(qint16 code, QSize window, QSize control, QPoint custom);

// Code 9 (random) drawn as Int(rnd x 9), 0 to 8, from a number in [0, 1); other codes as
// they are.
qint16 placement(qint16 code, float rnd);

// Where a description label starts and which way it scrolls (only in the scrolling mode).
struct DescriptionPlace
{
    int left = 0;
    int top = 0;
    qint16 dirX = 1; // -1 left, 0 none, 1 right
    qint16 dirY = 0; // -1 up, 0 none, 1 down
};

// Locations 0 to 21 of the description options; any other value is placed as 0. The bottom
// locations keep three pixels from the screen's lower edge. The random locations (1, 20, 21)
// draw x first and then y from `rnd`, each in [0, 1), and may reach one pixel past the right
// or bottom edge.
DescriptionPlace descriptionPlace(qint16 location, QSize window, QSize label,
                                  const std::function<float()> &rnd);

// One pixel of shadow offset by the shadow direction: 0 up-left, 1 up-right, 2 down-left, any
// other down-right.
QPoint shadowStep(qint16 direction);

} // namespace SlideLayout
