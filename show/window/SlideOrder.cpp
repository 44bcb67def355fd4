/*
 * Chooses slide indexes and delays for a running show, reading the entries through a callback
 * instead of holding a slide list. An index is brought into range before the callback sees it, and
 * an empty entry leads back to slide 0. For mouse moves the caller keeps the count while the class
 * keeps the start of the time window, so both must last from move to move.
 */
#include "SlideOrder.h"

#include <cmath>

namespace SlideOrder {

int slideCount(const Filled &filled)
{
    int index = 0;
    while (index <= LastIndex && filled(index))
        ++index;
    return index;
}

Next nextSlide(qint16 current, bool random, int randomCount, float rnd, bool loop, bool saver,
               const Filled &filled)
{
    // With ten slides, a draw of 0.95 gives Int(10.45) = 10, the empty entry after the last slide.
    int slide = random ? int(std::floor(double(randomCount + 1) * rnd)) : current + 1;
    if (slide > LastIndex || slide < 0)
        slide = 0;
    Next next;
    // A step past LastIndex has already become 0 and so does not end the show by itself.
    if (!filled(slide)) {
        slide = 0;
        next.endShow = !loop && !saver;
    }
    next.slide = qint16(slide);
    return next;
}

qint16 firstSlide(const FirstSlideInput &input, int randomCount, const std::function<float()> &rnd,
                  const Filled &filled)
{
    int slide = 0;
    if (input.resume)
        slide = input.lastDisplayed;
    else if (input.startSlideIndex != -1)
        slide = input.startSlideIndex;
    if (input.random && input.slideShowMode && input.startSlideIndex == -1 && !input.resume)
        slide = int(std::floor(double(randomCount + 1) * rnd()));
    if (slide < 0 || slide > LastIndex || !filled(slide))
        slide = 0;
    return qint16(slide);
}

int slideTimeInterval(qint16 slideTime, bool saver)
{
    if (saver && slideTime == 0)
        return 5000;
    return qMax(0, int(slideTime)) * 1000;
}

int passwordDelayInterval(qint16 delay, int current)
{
    switch (delay) {
    case 0:
        return 0;
    case 1:
        return 5000;
    case 2:
        return 10000;
    case 3:
        return 30000;
    case 4:
        return 60000;
    default:
        return current;
    }
}

bool SaverMouseCount::move(qint64 nowMs, qint32 &moves, qint16 sensitivity)
{
    bool end = false;
    // With a sensitivity of 5, six moves raise the count to 6 and the seventh ends the show.
    if (moves <= sensitivity)
        ++moves;
    else
        end = true;
    // The window is measured on a clock that runs on through midnight: a time of day would
    // fall back to 0 there, the window would never close and slow moves would add up.
    if (m_firstMoveSecond != 0 && double(nowMs) / 1000.0 - double(m_firstMoveSecond) > 5.0) {
        // The move that finds the window expired is wiped with the rest, then opens the next
        // window below.
        m_firstMoveSecond = 0;
        moves = 0;
    }
    if (m_firstMoveSecond == 0)
        m_firstMoveSecond = qint64(std::nearbyint(double(nowMs) / 1000.0));
    return end;
}

} // namespace SlideOrder
