#pragma once

// The moving description of a slide (display mode 2): every tick of the show window's
// TimerDesc (150 ms) the text moves one step in its direction and, once it has wholly left the
// screen, comes in again at the opposite edge; "<Bouncing>" turns back instead, and
// "<Jumping>" stands still and jumps to a random place after a number of ticks that falls with
// the speed. The dressing labels (border or 3D box, back box, drop shadow) follow the text.
//
// The motion is worked out in twips on plain values (step), so it can be checked case by
// case; the labels are moved by tick(). The place is kept in twips between ticks, so the
// fractions of a pixel that a slow scroll moves per tick add up instead of being lost.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

namespace DescriptionScroll {

// Location codes with a behaviour of their own.
inline constexpr qint16 LocJumping = 20;
inline constexpr qint16 LocBouncing = 21;
inline constexpr int TimerDescInterval = 150;

// The slide's description options, as the options parser left them.
struct Options
{
    qint16 SlideDescLoc = 0;      // 0 to 21
    qint16 SlideDescSpeed = 1;    // 1 to 10
    qint16 SlideDescBorder = 0;   // 0 none, 1 plain, 2 3D
    qint16 SlideDescUseBack = 0;  // 1: back box
    qint16 SlideDescShadow = 0;   // 1: drop shadow
    qint16 SlideDescShadDist = 0; // pixels, 0 to 49
};

// The show window's scroll variables.
struct Motion
{
    qint16 DescDirX = 0;
    qint16 DescDirY = 0;
    qint32 ShadowStepX = 0;
    qint32 ShadowStepY = 0;
    qint16 DescJumpCount = 0;
    bool DescJumpNow = false;
};

// The direction of travel a location starts with (ShowSlideDescription).
QPoint startDirection(qint16 location);
// One pixel towards the shadow's side, in twips (ShowSlideDescription): 0 top-left,
// 1 top-right, 2 bottom-left, anything else bottom-right.
QPoint shadowStep(qint16 shadowDirection, int twipsPerPixel = 15);
// The tick count at which "<Jumping>" jumps for a speed; 1 (every tick) beyond 1 to 9.
int jumpTicks(qint16 speed);

// One tick: the text's new top-left corner (twips) from its rectangle `text` and the screen's
// size (twips); none when the tick moves nothing (a "<Jumping>" text between its jumps).
// `random` gives numbers in [0, 1), drawn only for a jump (first left, then top).
std::optional<QPoint> step(const QRect &text, QSize screen, const Options &options, Motion &motion,
                           const std::function<float()> &random);

// Where the drop shadow goes for the text at `textTopLeft`.
QPoint shadowPlace(QPoint textTopLeft, const Options &options, const Motion &motion);

// The labels one tick moves (null for a label the window lacks).
struct Labels
{
    QWidget *lblDescription = nullptr;
    QWidget *lblDescBorder = nullptr;
    QWidget *lblDesc3D = nullptr;
    QWidget *lblDescBack = nullptr;
    QWidget *lblDropShadow = nullptr;
};

// Runs TimerDesc_Timer's work on real labels; one per show window.
class Scroller
{
public:
    Options options;
    Motion motion;
    // Defaults to the runtime's Rnd; tests put a fixed series in.
    std::function<float()> random;

    // One tick over the labels inside `screen` (the show window). The text's place in twips is
    // kept from the last tick while the label still stands where that tick put it; a label
    // someone else moved (a new slide's description) is read afresh.
    void tick(const Labels &labels, const QWidget &screen);

private:
    QPoint m_placeTwips;
    QPoint m_placedPixels{-1000000, -1000000};
};

} // namespace DescriptionScroll
