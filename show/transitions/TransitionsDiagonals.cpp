// The diagonal and line effects: whole diagonals of touching blocks, and diagonal chains of
// spaced blocks. A chain is every block from a start point by a fixed move until a bound is
// passed, tested before each block (a start already past a bound gives a step without a copy,
// which still pauses); the whole chain is one step.

#include "TransitionSteps.h"

namespace Transitions {

namespace {

void downLeftChain(Steps &steps, int x, int y, int bw, int bh, int lower, int bottom)
{
    for (; x >= lower && y <= bottom; x -= bh, y += bw)
        steps.copy(x, y, bw, bh);
    steps.pause();
}

void downRightChain(Steps &steps, int x, int y, int bw, int bh, int right, int bottom)
{
    for (; x <= right && y <= bottom; x += bh, y += bw)
        steps.copy(x, y, bw, bh);
    steps.pause();
}

// Its blocks stand on one diagonal with a block's gap between them.
void lineChain(Steps &steps, int x, int y, int s, int h, int lower)
{
    for (; x >= lower && y <= h; x -= 2 * s, y += 2 * s)
        steps.copy(x, y, s, s);
    steps.pause();
}

} // namespace

void DiagonalLeftToRightOnePass(Steps &steps, int w, int h, int bw, int bh)
{
    const int l = w - bw;
    for (int x0 = -bw; x0 <= l; x0 += bh)
        downLeftChain(steps, x0, 0, bw, bh, -bw, h);
    for (int y0 = 0; y0 <= h; y0 += bw)
        downLeftChain(steps, l, y0, bw, bh, -bw, h);
}

void DiagonalRightToLeftOnePass(Steps &steps, int w, int h, int bw, int bh)
{
    for (int x0 = w; x0 >= 0; x0 -= bh)
        downRightChain(steps, x0, 0, bw, bh, w, h);
    for (int y0 = 0; y0 <= h; y0 += bw)
        downRightChain(steps, 0, y0, bw, bh, w, h);
}

// The first pass draws every other diagonal within limits one block tighter; the second the
// ones between.
void DiagonalLeftToRightTwoPass(Steps &steps, int w, int h, int bw, int bh)
{
    const int l = w - bw;
    const int m = h - bh;
    for (int x0 = 0; x0 <= l; x0 += 2 * bh)
        downLeftChain(steps, x0, 0, bw, bh, 0, m);
    for (int y0 = bw; y0 <= m; y0 += 2 * bw)
        downLeftChain(steps, l, y0, bw, bh, 0, m);
    for (int x0 = bw; x0 <= w; x0 += 2 * bh)
        downLeftChain(steps, x0, 0, bw, bh, 0, h);
    for (int y0 = bh; y0 <= h; y0 += 2 * bw)
        downLeftChain(steps, w, y0, bw, bh, 0, h);
}

// Its second pass sweeps every diagonal again rather than only the skipped ones.
void DiagonalRightToLeftTwoPass(Steps &steps, int w, int h, int bw, int bh)
{
    const int l = w - bw;
    const int m = h - bh;
    for (int x0 = l; x0 >= 0; x0 -= 2 * bh)
        downRightChain(steps, x0, 0, bw, bh, l, m);
    for (int y0 = bw; y0 <= m; y0 += 2 * bw)
        downRightChain(steps, 0, y0, bw, bh, l, m);
    for (int x0 = w; x0 >= 0; x0 -= bh)
        downRightChain(steps, x0, 0, bw, bh, w, h);
    for (int y0 = 0; y0 <= h; y0 += bw)
        downRightChain(steps, 0, y0, bw, bh, w, h);
}

namespace {

// One phase of a line effect: chains whose start runs from `from` to `to` (the last start
// allowed) by `by` a step, up or down; a phase whose start is already past `to` has no chain.
enum class Towards { Up, Down };

template <class Start>
void linePhase(Steps &steps, int s, int h, int from, Towards way, int to, int lower, Start start)
{
    const int by = way == Towards::Up ? s : -s;
    for (int v = from; way == Towards::Up ? v <= to : v >= to; v += by) {
        const QPoint p = start(v);
        lineChain(steps, p.x(), p.y(), s, h, lower);
    }
}

} // namespace

void BiDirectionalLinesRight(Steps &steps, int w, int h, int s)
{
    linePhase(steps, s, h, -s, Towards::Up, w, -s, [](int d) { return QPoint(d, 0); });
    linePhase(steps, s, h, 0, Towards::Up, h, -s, [&](int t) { return QPoint(w, t); });
    linePhase(steps, s, h, h, Towards::Down, -2 * s, -s, [&](int t) { return QPoint(w + s, t); });
    linePhase(steps, s, h, w, Towards::Down, -s, -s, [&](int d) { return QPoint(d, s); });
}

// Its first chain starts below the bottom bound: the first step only pauses.
void BiDirectionalLinesLeft(Steps &steps, int w, int h, int s)
{
    const int l = w - s;
    linePhase(steps, s, h, h, Towards::Down, -2 * s, -s, [&](int t) { return QPoint(w, t + s); });
    linePhase(steps, s, h, w - 2 * s, Towards::Down, -s, -s, [&](int d) { return QPoint(d, s); });
    linePhase(steps, s, h, -s, Towards::Up, l, -s, [](int d) { return QPoint(d, 0); });
    linePhase(steps, s, h, 0, Towards::Up, h, -s, [&](int t) { return QPoint(l, t); });
}

void UniDirectionalLinesRight(Steps &steps, int w, int h, int s)
{
    const int l = w - s;
    linePhase(steps, s, h, -s, Towards::Up, l, -s, [](int d) { return QPoint(d, 0); });
    linePhase(steps, s, h, 0, Towards::Up, h, -s, [&](int t) { return QPoint(l, t); });
    linePhase(steps, s, h, -s, Towards::Up, l, -s, [&](int d) { return QPoint(d, s); });
    linePhase(steps, s, h, 0, Towards::Up, h, -s, [&](int t) { return QPoint(w, t); });
}

void UniDirectionalLinesCenter(Steps &steps, int w, int h, int s)
{
    const int l = w - s;
    linePhase(steps, s, h, l, Towards::Down, -s, -s, [](int d) { return QPoint(d, 0); });
    linePhase(steps, s, h, 0, Towards::Up, h, -s, [&](int t) { return QPoint(l, t); });
    linePhase(steps, s, h, l, Towards::Down, -s, -s, [&](int d) { return QPoint(d, s); });
    linePhase(steps, s, h, 0, Towards::Up, h, -s, [&](int t) { return QPoint(w, t); });
}

void UniDirectionalLinesLeft(Steps &steps, int w, int h, int s)
{
    const int l = w - s;
    linePhase(steps, s, h, h, Towards::Down, 0, -s, [&](int t) { return QPoint(l, t); });
    linePhase(steps, s, h, l, Towards::Down, -2 * s, -2 * s, [](int d) { return QPoint(d, 0); });
    linePhase(steps, s, h, h, Towards::Down, -s, -s, [&](int t) { return QPoint(w, t); });
    linePhase(steps, s, h, l, Towards::Down, -2 * s, -2 * s, [&](int d) { return QPoint(d, s); });
}

} // namespace Transitions
