/*
 * Moves a slide's description label across the screen by one step per timer tick, together with
 * the labels that dress it. Scroller::tick reads where the text stands, has step work out the next
 * corner in twips, then moves the text and the extra labels that the options switch on. Direction,
 * jump count and jump flag live in the Motion that is passed in, and step changes them as it goes.
 * Motion starts with zero directions, so the results of startDirection and shadowStep have to be
 * put there before the text can travel or the shadow can stand apart from it.
 */
#include "DescriptionScroll.h"

#include "Runtime.h"
#include "Twips.h"

#include <QWidget>

#include <cmath>

namespace DescriptionScroll {

// The two values are signs that step multiplies by the step length; y grows downwards, so 0, 1
// travels down. "<Jumping>" gets 0, 0, which also keeps the edge tests in step from acting on it.
QPoint startDirection(qint16 location)
{
    switch (location) {
    case 3:
    case 7:
    case 9:
        return {-1, 0};
    case 10:
    case 11:
    case 18:
        return {0, 1};
    case 12:
    case 13:
    case 19:
        return {0, -1};
    case 14:
        return {1, 1};
    case 15:
        return {-1, 1};
    case 16:
        return {1, -1};
    case 17:
        return {-1, -1};
    case LocJumping:
        return {0, 0};
    case LocBouncing:
        return {1, 1};
    default:
        // "<Center>", "<Random>", the edges and corners that drift right, and any value the
        // parser would not give.
        return {1, 0};
    }
}

QPoint shadowStep(qint16 shadowDirection, int twipsPerPixel)
{
    switch (shadowDirection) {
    case 0:
        return {-twipsPerPixel, -twipsPerPixel};
    case 1:
        return {twipsPerPixel, -twipsPerPixel};
    case 2:
        return {-twipsPerPixel, twipsPerPixel};
    default:
        return {twipsPerPixel, twipsPerPixel};
    }
}

int jumpTicks(qint16 speed)
{
    // At 150 ms a tick, speed 1 waits 49 ticks, about 7.4 seconds, and speed 9 waits 3 ticks, 0.45
    // seconds.
    static constexpr int ticks[] = {49, 39, 30, 23, 17, 12, 8, 5, 3};
    if (speed >= 1 && speed <= 9)
        return ticks[speed - 1];
    return 1;
}

std::optional<QPoint> step(const QRect &text, QSize screen, const Options &options, Motion &motion,
                           const std::function<float()> &random)
{
    int left = text.x();
    int top = text.y();
    const int width = text.width();
    const int height = text.height();
    if (options.SlideDescLoc == LocJumping) {
        // The count goes up before it is compared, so speed 9 jumps on the third tick. A flag that
        // is already set makes the jump happen at once, whatever the count.
        motion.DescJumpCount = qint16(motion.DescJumpCount + 1);
        if (motion.DescJumpCount >= jumpTicks(options.SlideDescSpeed))
            motion.DescJumpNow = true;
        if (!motion.DescJumpNow)
            return std::nullopt;
        // Without a source both numbers are 0 and the text goes to the top left corner. On a
        // screen 12000 twips wide a text of 3000 has a range of 9001, so 0.5 gives 4500.5, which
        // rounds to 4500.
        const double r1 = random ? random() : 0.0;
        const double r2 = random ? random() : 0.0;
        // Halves to even, as the runtime converts a place to whole twips.
        left = int(std::nearbyint(double(screen.width() - width + 1) * r1));
        top = int(std::nearbyint(double(screen.height() - height + 1) * r2));
        motion.DescJumpCount = 0;
        motion.DescJumpNow = false;
    } else {
        // Speed 1 moves 50 twips a tick, which at 15 twips a pixel is three and a third pixels.
        const qint16 stepTwips = qint16(50 * options.SlideDescSpeed);
        left += motion.DescDirX * stepTwips;
        top += motion.DescDirY * stepTwips;
    }

    // A text turns or wraps only once it has wholly left the screen on that side.
    const bool bouncing = options.SlideDescLoc == LocBouncing;
    // The tests are strict: a text 3000 wide going left is still let be at -3000 and wraps at
    // -3050. A bounce changes only the direction, so the text stays outside until the next tick
    // brings it back.
    if (motion.DescDirX == -1 && left + width < 0) {
        if (bouncing)
            motion.DescDirX = 1;
        else
            left = screen.width();
    }
    if (motion.DescDirX == 1 && left > screen.width()) {
        if (bouncing)
            motion.DescDirX = -1;
        else
            left = -width;
    }
    if (motion.DescDirY == -1 && top + height < 0) {
        if (bouncing)
            motion.DescDirY = 1;
        else
            top = screen.height();
    }
    if (motion.DescDirY == 1 && top > screen.height()) {
        if (bouncing)
            motion.DescDirY = -1;
        else
            top = -height;
    }
    return QPoint(left, top);
}

QPoint shadowPlace(QPoint textTopLeft, const Options &options, const Motion &motion)
{
    // The added 1 keeps the shadow off the text even at distance 0; distance 4 with a step of 15
    // gives 75 twips.
    const int steps = options.SlideDescShadDist + 1;
    return {textTopLeft.x() + steps * motion.ShadowStepX,
            textTopLeft.y() + steps * motion.ShadowStepY};
}

namespace {

QPoint pixels(QPoint twips)
{
    return {forms::pixelsFromTwips(twips.x()), forms::pixelsFromTwips(twips.y())};
}

QPoint twips(QPoint pixels)
{
    return {forms::twipsFromPixels(pixels.x()), forms::twipsFromPixels(pixels.y())};
}

} // namespace

void Scroller::tick(const Labels &labels, const QWidget &screen)
{
    QWidget *text = labels.lblDescription;
    if (!text)
        return;
    // The starting value of m_placedPixels lies far off the screen, so the first tick takes its
    // place from the label.
    if (text->pos() != m_placedPixels)
        m_placeTwips = twips(text->pos());
    const QRect place(m_placeTwips, QSize(forms::twipsFromPixels(text->width()),
                                          forms::twipsFromPixels(text->height())));
    const QSize room(forms::twipsFromPixels(screen.width()),
                     forms::twipsFromPixels(screen.height()));
    const std::function<float()> draw = random ? random : [] { return rt::Rnd(); };
    const std::optional<QPoint> moved = step(place, room, options, motion, draw);
    if (!moved)
        return;
    m_placeTwips = *moved;
    const QPoint at = pixels(*moved);
    text->move(at);
    m_placedPixels = at;
    if (options.SlideDescBorder == 1 && labels.lblDescBorder)
        labels.lblDescBorder->move(at);
    else if (options.SlideDescBorder == 2 && labels.lblDesc3D)
        labels.lblDesc3D->move(at);
    if (options.SlideDescUseBack == 1 && labels.lblDescBack)
        labels.lblDescBack->move(at);
    // The shadow is worked out from the place in twips and rounded once, not added to the text's
    // rounded pixels.
    if (options.SlideDescShadow == 1 && labels.lblDropShadow)
        labels.lblDropShadow->move(pixels(shadowPlace(*moved, options, motion)));
}

} // namespace DescriptionScroll
