#pragma once

// The transition effects as plain sequences of steps. An effect is a function of the picture's
// size (and, for the random blocks, of the random numbers it draws) that lists its steps; a
// step is the copies drawn at once, followed by one pause. A copy takes a rectangle of the new
// picture and puts it, at its own size, at a place of the destination; rectangles may lie
// partly or wholly outside the picture and are clipped where they are drawn. The player
// (Transitions.cpp) paces the steps by time and draws them; the tests replay them onto images.
//
// Every effect reads the flags SkipTransition and AbortTransition after its pause; a few steps
// carry no such check (the first half of a blinds step, and the first pass of the vertical
// two-pass blinds, which reads them before its pause): the effect then goes on with the next
// step before it stops.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace Transitions {

struct Copy
{
    QRect source;  // in the new picture
    QPoint target; // top-left corner of the copy in the destination

    bool operator==(const Copy &) const = default;
};

class Steps
{
public:
    int count() const { return static_cast<int>(m_ends.size()); }
    bool empty() const { return m_ends.empty(); }
    // The copies of step `index`, in drawing order.
    const Copy *begin(int index) const;
    const Copy *end(int index) const;
    std::vector<Copy> copiesOf(int index) const { return {begin(index), end(index)}; }
    // Whether the flags are read after this step's pause.
    bool checked(int index) const { return m_checked[static_cast<size_t>(index)]; }
    int copyCount() const { return static_cast<int>(m_copies.size()); }

    // Building: copies go into the step being built; pause() ends it.
    void copy(int x, int y, int width, int height) { copy(QRect(x, y, width, height), {x, y}); }
    void copy(const QRect &source, QPoint target) { m_copies.push_back({source, target}); }
    void pause(bool checkAfter = true);
    // Ends the effect: copies made after the last pause form a step of their own.
    void finish();
    // Keeps only the first `count` steps.
    void truncate(int count);

private:
    std::vector<Copy> m_copies;
    std::vector<quint32> m_ends; // one past the last copy of each step
    std::vector<bool> m_checked;
};

// The random numbers the random blocks draw, in [0, 1).
using RandomSource = std::function<double()>;

// The size values the table passes: one, or two (block width and height).
struct EffectSize
{
    int first = 0;
    int second = 0;
};

// The steps of effect `number` (2 to 57) on a picture of `size` with the table's size values;
// empty for any other number, for an empty picture, and where the effect fails at once (a strip
// count of 0).
Steps effectSteps(qint16 number, QSize size, const RandomSource &random);

// The size values of the table for `number` on a destination `height` pixels high.
EffectSize effectSize(qint16 number, int height);
// The table's delay base of `number`; 0 for numbers without an effect.
int delayBase(qint16 number);

// Draws `steps` (all, or the first `upTo`) from `source` onto `destination`, clipped to it.
void drawSteps(QImage &destination, const QImage &source, const Steps &steps, int from, int upTo);

// --- The effects, by family; W and H are the picture's width and height ---------------------

// Strips and wipes.
void WipeLeftToRight(Steps &steps, int w, int h, int s);
void WipeRightToLeft(Steps &steps, int w, int h, int s);
void WipeTopToBottom(Steps &steps, int w, int h, int s);
void WipeBottomToTop(Steps &steps, int w, int h, int s);
void CenterOutHorizontal(Steps &steps, int w, int h, int s);
void CenterOutVertical(Steps &steps, int w, int h, int s);
void CenterInHorizontal(Steps &steps, int w, int h, int s);
void CenterInVertical(Steps &steps, int w, int h, int s);
void HorizontalBlindsOnePass(Steps &steps, int w, int h, int s);
void HorizontalBlindsTwoPass(Steps &steps, int w, int h, int s);
void VerticalBlindsOnePass(Steps &steps, int w, int h, int s);
void VerticalBlindsTwoPass(Steps &steps, int w, int h, int s);
void HorizontalVenetianBlinds(Steps &steps, int w, int h, int slats);
void VerticalVenetianBlinds(Steps &steps, int w, int h, int slats);
void DropPaintOnePass(Steps &steps, int w, int h, int strips);
void DropPaintTwoPass(Steps &steps, int w, int h, int strips);

// Slides: the whole picture moves in.
void SlideDownRight(Steps &steps, int w, int h, int frames);
void SlideDownLeft(Steps &steps, int w, int h, int frames);
void SlideUpRight(Steps &steps, int w, int h, int frames);
void SlideUpLeft(Steps &steps, int w, int h, int frames);
void SlideFromBottom(Steps &steps, int w, int h, int frames);
void SlideFromTop(Steps &steps, int w, int h, int frames);
void SlideFromLeft(Steps &steps, int w, int h, int frames);
void SlideFromRight(Steps &steps, int w, int h, int frames);

// Block sweeps.
void StripesLeftRight(Steps &steps, int w, int h, int bw, int bh);
void StripesUpDown(Steps &steps, int w, int h, int bw, int bh);
void BlocksRowsDown(Steps &steps, int w, int h, int s);
void BlocksRowsDownVariation(Steps &steps, int w, int h, int s);
void BlocksRowsUp(Steps &steps, int w, int h, int s);
void BlocksRowsUpVariation(Steps &steps, int w, int h, int s);
void BlocksColumnsRight(Steps &steps, int w, int h, int s);
void BlocksColumnsRightVariation(Steps &steps, int w, int h, int s);
void BlocksColumnsLeft(Steps &steps, int w, int h, int s);
void BlocksColumnsLeftVariation(Steps &steps, int w, int h, int s);

// Diagonals and lines.
void DiagonalLeftToRightOnePass(Steps &steps, int w, int h, int bw, int bh);
void DiagonalLeftToRightTwoPass(Steps &steps, int w, int h, int bw, int bh);
void DiagonalRightToLeftOnePass(Steps &steps, int w, int h, int bw, int bh);
void DiagonalRightToLeftTwoPass(Steps &steps, int w, int h, int bw, int bh);
void BiDirectionalLinesRight(Steps &steps, int w, int h, int s);
void BiDirectionalLinesLeft(Steps &steps, int w, int h, int s);
void UniDirectionalLinesRight(Steps &steps, int w, int h, int s);
void UniDirectionalLinesCenter(Steps &steps, int w, int h, int s);
void UniDirectionalLinesLeft(Steps &steps, int w, int h, int s);

// Spirals, diamonds and random blocks.
void SpiralIn(Steps &steps, int w, int h, int s);
void SpiralOut(Steps &steps, int w, int h, int s);
void DiamondIn(Steps &steps, int w, int h, int bw, int bh);
void DiamondOut(Steps &steps, int w, int h, int bw, int bh);
void RandomBlocks(Steps &steps, int w, int h, int s, const RandomSource &random);

namespace detail {
// Rounds to the nearest whole number, halves to the even neighbour.
int roundEven(double value);
int floorOf(double value);
} // namespace detail

} // namespace Transitions
