// The block sweep effects: alternate rows or columns of blocks growing from opposite edges,
// and single blocks running back and forth along the rows or the columns. The paths run to
// index round(W / block) and round(H / block) inclusive, and the back-and-forth paths one past
// it, so the last row or column may lie partly or wholly outside the picture.

#include "TransitionSteps.h"

namespace Transitions {

using detail::roundEven;

void StripesLeftRight(Steps &steps, int w, int h, int bw, int bh)
{
    const int nc = roundEven(double(w) / bw);
    const int nr = roundEven(double(h) / bh);
    for (int c = 0; c <= nc; ++c) {
        for (int r = 0; r <= nr; r += 2) {
            steps.copy(c * bw, r * bh, bw, bh);
            steps.copy(w - c * bw, (r + 1) * bh, bw, bh);
            steps.pause();
        }
    }
}

void StripesUpDown(Steps &steps, int w, int h, int bw, int bh)
{
    const int nc = roundEven(double(w) / bw);
    const int nr = roundEven(double(h) / bh);
    for (int r = 0; r <= nr; ++r) {
        for (int c = 0; c <= nc; c += 2) {
            steps.copy(c * bw, r * bh, bw, bh);
            steps.copy(c * bw + bw, h - r * bh, bw, bh);
            steps.pause();
        }
    }
}

namespace {

// One block a step along a row or a column of the grid.
struct Grid
{
    Steps &steps;
    int s;
    int nc;
    int nr;

    void block(int c, int r)
    {
        steps.copy(c * s, r * s, s, s);
        steps.pause();
    }
    void rowRight(int r)
    {
        for (int c = 0; c <= nc; ++c)
            block(c, r);
    }
    void rowLeft(int r)
    {
        for (int c = nc; c >= 0; --c)
            block(c, r);
    }
    void columnDown(int c)
    {
        for (int r = 0; r <= nr; ++r)
            block(c, r);
    }
    void columnUp(int c)
    {
        for (int r = nr; r >= 0; --r)
            block(c, r);
    }
};

Grid grid(Steps &steps, int w, int h, int s)
{
    return {steps, s, roundEven(double(w) / s), roundEven(double(h) / s)};
}

} // namespace

void BlocksRowsDown(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int r = 0; r <= g.nr; r += 2) {
        g.rowRight(r);
        g.rowLeft(r + 1);
    }
}

void BlocksRowsDownVariation(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int r = 0; r <= g.nr; r += 2) {
        g.rowLeft(r + 1);
        g.rowRight(r);
    }
}

void BlocksRowsUp(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int r = g.nr; r >= 0; r -= 2) {
        g.rowLeft(r + 1);
        g.rowRight(r);
    }
}

void BlocksRowsUpVariation(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int r = g.nr; r >= 0; r -= 2) {
        g.rowRight(r);
        g.rowLeft(r + 1);
    }
}

void BlocksColumnsRight(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int k = 0; k <= g.nc; k += 2) {
        g.columnDown(k);
        g.columnUp(k + 1);
    }
}

void BlocksColumnsRightVariation(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int k = 0; k <= g.nc; k += 2) {
        g.columnUp(k + 1);
        g.columnDown(k);
    }
}

void BlocksColumnsLeft(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int k = g.nc; k >= 0; k -= 2) {
        g.columnUp(k + 1);
        g.columnDown(k);
    }
}

void BlocksColumnsLeftVariation(Steps &steps, int w, int h, int s)
{
    Grid g = grid(steps, w, h, s);
    for (int k = g.nc; k >= 0; k -= 2) {
        g.columnDown(k);
        g.columnUp(k + 1);
    }
}

} // namespace Transitions
