// The spiral, diamond and random effects: the new picture comes in around a middle or at
// random.

#include "TransitionSteps.h"

#include <algorithm>

namespace Transitions {

using detail::roundEven;

// Square blocks along the rings of the picture, from the outside in, one block a step. The
// place of the last block carries over from one side and one ring to the next, so from the
// second ring on the left side runs down the column of the ring before; what the rings leave
// is brought by the final copy.
void SpiralIn(Steps &steps, int w, int h, int s)
{
    int nx = roundEven(double(w) / s);
    int ny = roundEven(double(h) / s);
    int a = 0;
    int b = 0;
    int x = 0;
    int y = 0;
    const auto block = [&] {
        steps.copy(x, y, s, s);
        steps.pause();
    };
    while (a < nx || b < ny) {
        for (int l = b; l <= ny; ++l) {
            y = s * l;
            block();
        }
        y -= s;
        for (int l = a; l <= nx; ++l) {
            x = s * l;
            block();
        }
        x -= s;
        for (int l = ny; l >= b; --l) {
            y = s * l;
            block();
        }
        for (int l = nx; l >= a; --l) {
            x = s * l;
            block();
        }
        ++a;
        --nx;
        ++b;
        --ny;
    }
}

// A rectangle of the picture's proportions that grows from near the middle (it starts s/2
// pixels up and left of it) by a step on every side; the border it leaves when it would pass
// an edge comes with the final copy.
void SpiralOut(Steps &steps, int w, int h, int s)
{
    int x = roundEven(w / 2.0 - s / 2.0);
    int y = roundEven(h / 2.0 - s / 2.0);
    const int dx = roundEven(double(w) / s);
    const int dy = roundEven(double(h) / s);
    if (dx == 0 && dy == 0)
        return; // cannot happen with a start inside the picture; kept from looping for ever
    int width = dx;
    int height = dy;
    while (x >= 0 && y >= 0) {
        steps.copy(x, y, width, height);
        steps.pause();
        x -= dx;
        width += 2 * dx;
        y -= dy;
        height += 2 * dy;
    }
}

namespace {

// The diamond rings of blocks around the middle block: ring i holds the 4i blocks i blocks
// away from the middle, counted as columns plus rows.
struct Diamond
{
    Steps &steps;
    int bw;
    int bh;
    double cx;
    double cy;

    void block(int u, int v)
    {
        steps.copy(roundEven((cx + u) * bw), roundEven((cy + v) * bh), bw, bh);
    }
    void ring(int i)
    {
        for (int k = 0; k <= i - 1; ++k)
            block(k, k - i);
        for (int k = 0; k <= i - 1; ++k)
            block(i - k, k);
        for (int k = 0; k <= i - 1; ++k)
            block(-k, i - k);
        for (int k = 0; k <= i - 1; ++k)
            block(k - i, -k);
        steps.pause();
    }
};

} // namespace

void DiamondOut(Steps &steps, int w, int h, int bw, int bh)
{
    const int nx = roundEven(double(w) / bw);
    const int ny = roundEven(double(h) / bh);
    const int rings = std::max(nx, ny);
    Diamond diamond{steps, bw, bh, nx / 2.0, ny / 2.0};
    diamond.block(0, 0);
    for (int i = 1; i <= rings; ++i)
        diamond.ring(i);
}

// The rings are fixed: from ring 30 inwards, one a step, as many steps as the larger grid
// side, whatever the picture's size; no middle block. Rings beyond the picture or of 0 and
// below change nothing but still pause, and what they never reach comes with the final copy.
void DiamondIn(Steps &steps, int w, int h, int bw, int bh)
{
    const int nx = roundEven(double(w) / bw);
    const int ny = roundEven(double(h) / bh);
    const int rings = std::max(nx, ny);
    Diamond diamond{steps, bw, bh, nx / 2.0, ny / 2.0};
    for (int j = 1; j <= rings; ++j)
        diamond.ring(31 - j);
}

// Eight passes of random blocks, each copying half again as many blocks as its grid has
// places, the block doubling from pass to pass; by the last passes one block covers the
// picture. round(r x n) can give n, so the last column and row (partly outside) are hit too.
void RandomBlocks(Steps &steps, int w, int h, int s, const RandomSource &random)
{
    int nx = roundEven(double(w) / s);
    int ny = roundEven(double(h) / s);
    for (int pass = 1; pass <= 8; ++pass) {
        const double places = 1.5 * (nx + 1.0) * (ny + 1.0);
        for (int j = 0; j < places; ++j) {
            const double r1 = random();
            const double r2 = random();
            const int bx = roundEven(r1 * nx);
            const int by = roundEven(r2 * ny);
            steps.copy(bx * s, by * s, s, s);
            steps.pause();
        }
        s *= 2;
        nx = roundEven(double(w) / s);
        ny = roundEven(double(h) / s);
    }
}

} // namespace Transitions
