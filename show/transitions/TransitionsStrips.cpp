// The strip and wipe effects: full-width or full-height bands of the new picture.

#include "TransitionSteps.h"

namespace Transitions {

using detail::floorOf;
using detail::roundEven;

namespace {

void row(Steps &steps, int w, int y, int t)
{
    steps.copy(0, y, w, t);
}

void column(Steps &steps, int h, int x, int t)
{
    steps.copy(x, 0, t, h);
}

} // namespace

void WipeLeftToRight(Steps &steps, int w, int h, int s)
{
    const int k = roundEven(double(w) / s);
    for (int i = 0; i <= k - 1; ++i) {
        column(steps, h, i * s, s);
        steps.pause();
    }
}

void WipeRightToLeft(Steps &steps, int w, int h, int s)
{
    const int k = roundEven(double(w) / s);
    for (int i = k - 1; i >= 0; --i) {
        column(steps, h, i * s, s);
        steps.pause();
    }
}

void WipeTopToBottom(Steps &steps, int w, int h, int s)
{
    for (int y = 0; y <= h; y += s) {
        row(steps, w, y, s);
        steps.pause();
    }
}

void WipeBottomToTop(Steps &steps, int w, int h, int s)
{
    // The first band lies just below the picture: it starts at y = H.
    const int m = floorOf(double(h) / s + 0.5);
    int y = h;
    for (int i = 0; i < m + 2; ++i) {
        row(steps, w, y, s);
        steps.pause();
        y -= s;
    }
}

// The four loop tests are not mirror images of one another; each decides only how many steps
// fall partly or wholly outside the picture, and the counts are kept as they are.
void CenterInHorizontal(Steps &steps, int w, int h, int s)
{
    const double middle = h / 2.0;
    for (int a = -s, b = h; a < middle || b > middle; a += s, b -= s) {
        row(steps, w, a, s);
        row(steps, w, b, s);
        steps.pause();
    }
}

void CenterInVertical(Steps &steps, int w, int h, int s)
{
    const double middle = w / 2.0;
    for (int a = 0, b = w; b >= middle - s || a <= middle + s; a += s, b -= s) {
        column(steps, h, a, s);
        column(steps, h, b, s);
        steps.pause();
    }
}

void CenterOutHorizontal(Steps &steps, int w, int h, int s)
{
    const int start = floorOf(h / 2.0);
    for (int a = start, b = start; b >= -s || a <= h; a += s, b -= s) {
        row(steps, w, a, s);
        row(steps, w, b, s);
        steps.pause();
    }
}

void CenterOutVertical(Steps &steps, int w, int h, int s)
{
    const int start = roundEven(w / 2.0);
    for (int a = start, b = start; b >= -s || a <= w + s; a += s, b -= s) {
        column(steps, h, a, s);
        column(steps, h, b, s);
        steps.pause();
    }
}

namespace {

// Every other strip from both edges; past the middle each copy is two strips thick, so the
// gaps the other side left are filled as the two fronts pass each other. The two copies of a
// step each pause, and the flags are read only after the second.
template <class Band> void blindsOnePass(Steps &steps, int extent, int s, Band band)
{
    const int n = floorOf(double(extent) / s + 0.5);
    int t = s;
    bool doubled = false;
    for (int i = 0; i <= n - 1; i += 2) {
        if (!doubled && i >= (n - 1) / 2.0) {
            t = 2 * s;
            doubled = true;
        }
        band(i * s, t);
        steps.pause(false);
        band((n - 1 - i) * s, t);
        steps.pause();
    }
}

// Every other strip, then the strips between them two strips thick from the far end. The
// vertical twin reads the flags in its first pass right after each copy, before the pause: a
// key pressed during a pause then stops the effect only after the next copy.
enum class FirstPassCheck { AfterPause, BeforePause };

template <class Band>
void blindsTwoPass(Steps &steps, int extent, int s, FirstPassCheck check, Band band)
{
    const int m = floorOf(double(extent) / s + 0.5) - 1;
    for (int j = 0; j <= m; j += 2) {
        band(j * s, s);
        steps.pause(check == FirstPassCheck::AfterPause);
    }
    for (int i = m; i >= 0; i -= 2) {
        band(i * s, 2 * s);
        steps.pause();
    }
}

} // namespace

void HorizontalBlindsOnePass(Steps &steps, int w, int h, int s)
{
    blindsOnePass(steps, h, s, [&](int y, int t) { row(steps, w, y, t); });
}

void HorizontalBlindsTwoPass(Steps &steps, int w, int h, int s)
{
    blindsTwoPass(steps, h, s, FirstPassCheck::AfterPause,
                  [&](int y, int t) { row(steps, w, y, t); });
}

void VerticalBlindsOnePass(Steps &steps, int w, int h, int s)
{
    blindsOnePass(steps, w, s, [&](int x, int t) { column(steps, h, x, t); });
}

void VerticalBlindsTwoPass(Steps &steps, int w, int h, int s)
{
    blindsTwoPass(steps, w, s, FirstPassCheck::BeforePause,
                  [&](int x, int t) { column(steps, h, x, t); });
}

// All slats open together, one pixel a step; there are slats + 1 of them, the last of which
// may lie outside the picture.
void HorizontalVenetianBlinds(Steps &steps, int w, int h, int slats)
{
    const int pitch = floorOf(double(h) / slats + 0.5);
    for (int t = 1; t <= pitch; ++t) {
        for (int j = 0; j <= slats; ++j)
            row(steps, w, pitch * j, t);
        steps.pause();
    }
}

void VerticalVenetianBlinds(Steps &steps, int w, int h, int slats)
{
    const int pitch = floorOf(double(w) / slats + 0.5);
    for (int t = 1; t <= pitch; ++t) {
        for (int j = 0; j <= slats; ++j)
            column(steps, h, pitch * j, t);
        steps.pause();
    }
}

namespace {

// Strip i of the new picture falls from the top to its own place, bottom strip first, the
// later strips painting over the trail of the earlier ones.
void dropPaintFall(Steps &steps, int w, int strips, int t)
{
    for (int i = strips; i >= 0; --i) {
        for (int j = 0; j <= i; ++j) {
            steps.copy(QRect(0, i * t, w, t), {0, j * t});
            steps.pause();
        }
    }
}

} // namespace

// A strip count of 0 (a picture only a few pixels high) cannot divide the picture: the effect
// draws nothing and the final copy shows the picture.
void DropPaintOnePass(Steps &steps, int w, int h, int strips)
{
    if (strips <= 0)
        return;
    dropPaintFall(steps, w, strips, roundEven(double(h) / strips));
}

void DropPaintTwoPass(Steps &steps, int w, int h, int strips)
{
    if (strips <= 0)
        return;
    const int t = roundEven(double(h) / strips);
    // Each strip, top strip first, rises from its place to the top.
    for (int i = 0; i <= strips; ++i) {
        for (int k = i; k >= 0; --k) {
            steps.copy(QRect(0, i * t, w, t), {0, k * t});
            steps.pause();
        }
    }
    dropPaintFall(steps, w, strips, t);
}

} // namespace Transitions
