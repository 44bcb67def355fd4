// The slide effects: the whole new picture moves in over the old one. As it moves towards its
// place the area it covers only grows, so each frame paints over the one before.

#include "TransitionSteps.h"

#include <algorithm>

namespace Transitions {

using detail::floorOf;
using detail::roundEven;

namespace {

void frame(Steps &steps, int w, int h, int x, int y)
{
    steps.copy(QRect(0, 0, w, h), {x, y});
    steps.pause();
}

} // namespace

void SlideFromTop(Steps &steps, int w, int h, int frames)
{
    const int d = floorOf(double(h) / frames + 0.5);
    for (int k = frames; k >= 0; --k)
        frame(steps, w, h, 0, -d * k);
}

// Stops one step short of its place: the final copy moves the picture the last step up.
void SlideFromBottom(Steps &steps, int w, int h, int frames)
{
    const int d = floorOf(double(h) / frames + 0.5);
    for (int i = 0; i <= frames - 1; ++i)
        frame(steps, w, h, 0, h - d * i);
}

// The step is the whole-number quotient, so a width that is not a multiple of the frame count
// ends a few pixels short of the place; the final copy brings it home.
void SlideFromLeft(Steps &steps, int w, int h, int frames)
{
    const int d = w / frames;
    for (int i = 0; i <= frames; ++i)
        frame(steps, w, h, d * i - w, 0);
}

void SlideFromRight(Steps &steps, int w, int h, int frames)
{
    const int d = w / frames;
    for (int i = 0; i <= frames; ++i)
        frame(steps, w, h, w - d * i, 0);
}

namespace {

// The half is added before rounding, so a step is never shorter than the size over the frame
// count and the picture is in place by the last frame.
template <class Place> void diagonalSlide(Steps &steps, int w, int h, int frames, Place place)
{
    const int sx = roundEven(double(w) / frames + 0.5);
    const int sy = roundEven(double(h) / frames + 0.5);
    for (int i = 0; i <= frames; ++i) {
        const QPoint at = place(sx * i, sy * i);
        frame(steps, w, h, at.x(), at.y());
    }
}

} // namespace

void SlideDownRight(Steps &steps, int w, int h, int frames)
{
    diagonalSlide(steps, w, h, frames,
                  [&](int dx, int dy) { return QPoint(std::min(dx - w, 0), std::min(dy - h, 0)); });
}

void SlideDownLeft(Steps &steps, int w, int h, int frames)
{
    diagonalSlide(steps, w, h, frames,
                  [&](int dx, int dy) { return QPoint(std::max(w - dx, 0), std::min(dy - h, 0)); });
}

void SlideUpRight(Steps &steps, int w, int h, int frames)
{
    diagonalSlide(steps, w, h, frames,
                  [&](int dx, int dy) { return QPoint(std::min(dx - w, 0), std::max(h - dy, 0)); });
}

void SlideUpLeft(Steps &steps, int w, int h, int frames)
{
    diagonalSlide(steps, w, h, frames,
                  [&](int dx, int dy) { return QPoint(std::max(w - dx, 0), std::max(h - dy, 0)); });
}

} // namespace Transitions
