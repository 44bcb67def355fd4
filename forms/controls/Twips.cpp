/*
 * Converts between twips and pixels and reads or sets the geometry of widgets in twips. A
 * control's size is converted as it is, while a window's has the frame added on reading and taken
 * off on setting. That frame is one value shared by all windows, so a change through
 * setWindowFrame applies to the conversions that follow.
 */
#include "Twips.h"

#include "SystemInfo.h"
#include "WindowPlace.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

namespace {

WindowFrame currentFrame;

// What a window's outer size adds to its inner size, in whole pixels.
QSize framePixels()
{
    // The default frame gives 120 / 15 = 8 pixels across and (120 + 285) / 15 = 27 down.
    return {pixelsFromTwips(currentFrame.width),
            pixelsFromTwips(currentFrame.height + currentFrame.caption)};
}

} // namespace

int pixelsFromTwips(double twips)
{
    if (std::isnan(twips))
        return 0;
    const double pixels = std::round(twips / TwipsPerPixel);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamped before the cast, since casting a double beyond the int range is undefined.
    return static_cast<int>(std::clamp(pixels, lowest, highest));
}

void setWindowFrame(const WindowFrame &frame)
{
    currentFrame = frame;
}

WindowFrame windowFrame()
{
    return currentFrame;
}

QRect twipsGeometry(const QWidget &widget)
{
    if (widget.isWindow()) {
        const QSize outer = widget.size() + framePixels();
        return {twipsFromPixels(widget.x()), twipsFromPixels(widget.y()),
                twipsFromPixels(outer.width()), twipsFromPixels(outer.height())};
    }
    const QRect g = widget.geometry();
    return {twipsFromPixels(g.x()), twipsFromPixels(g.y()), twipsFromPixels(g.width()),
            twipsFromPixels(g.height())};
}

QSize normalTwipsSize(const QWidget &window)
{
    if (!(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return twipsGeometry(window).size();
    // normalGeometry leaves the frame out, as size() does, so it is added here too.
    const QSize outer = window.normalGeometry().size() + framePixels();
    return {twipsFromPixels(outer.width()), twipsFromPixels(outer.height())};
}

void moveInTwips(QWidget &widget, double left, double top, double width, double height)
{
    // The size first: a window is placed by its frame, which goes around the client area.
    resizeInTwips(widget, width, height);
    placeWindow(widget, QPoint(pixelsFromTwips(left), pixelsFromTwips(top)));
}

void resizeInTwips(QWidget &widget, double width, double height)
{
    QSize pixels(std::max(0, pixelsFromTwips(width)), std::max(0, pixelsFromTwips(height)));
    // A window of 3000 by 2000 twips is 200 by 133 pixels outside and 192 by 106 inside with the
    // default frame; one smaller than its frame becomes 0.
    if (widget.isWindow())
        pixels = (pixels - framePixels()).expandedTo(QSize(0, 0));
    widget.resize(pixels);
}

int Screen::Width()
{
    return twipsFromPixels(platform::machine::screenSize().width());
}

int Screen::Height()
{
    return twipsFromPixels(platform::machine::screenSize().height());
}

} // namespace forms
