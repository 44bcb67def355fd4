#pragma once

// Twips, the unit in which the programs place windows and controls: 1/1440 inch, 15 to a
// screen pixel (a 96 dots-per-inch display; Qt's device-independent pixels keep that true on
// larger displays). A window's twips size is its outer size, frame and caption included, as
// the programs' layouts compute with the frame metrics.

#include <QRect>

class QWidget;

namespace forms {

inline constexpr int TwipsPerPixel = 15;

constexpr int twipsFromPixels(int pixels)
{
    return pixels * TwipsPerPixel;
}

// The nearest whole pixel (halves away from zero); values beyond the int range are clamped and
// a value that is not a number gives 0.
int pixelsFromTwips(double twips);

// The frame that a sizable window adds to its inner size, in twips: `width` is both side frames
// together, `height` the top and bottom frames together, `caption` the caption bar. The
// programs' layouts use the same three numbers, so a size stored in twips comes back unchanged.
// Defaults: a Windows 98 machine (4-pixel sizing frames, 19-pixel caption).
struct WindowFrame
{
    int width = 2 * 4 * TwipsPerPixel;
    int height = 2 * 4 * TwipsPerPixel;
    int caption = 19 * TwipsPerPixel;
};
void setWindowFrame(const WindowFrame &frame);
WindowFrame windowFrame();

// Left, top, width and height in twips: a control's within its container, a window's outer
// rectangle on the screen.
QRect twipsGeometry(const QWidget &widget);

// A window's outer size in twips as it stands shown normal: its size, or while it is maximised
// or full screen the size it goes back to. The size a window keeps for its next showing is
// this one: the whole screen taken by the maximise button is no size the user chose.
QSize normalTwipsSize(const QWidget &window);

// Places a control within its container, or a window on the screen with that outer size, as
// the runtime's Move does: the window's frame at the point (placeWindow). Negative sizes
// become 0.
void moveInTwips(QWidget &widget, double left, double top, double width, double height);
void resizeInTwips(QWidget &widget, double width, double height);

// The runtime's Screen object: the primary screen's size in twips and the twips per pixel.
struct Screen
{
    static int Width();
    static int Height();
    static int TwipsPerPixelX() { return TwipsPerPixel; }
    static int TwipsPerPixelY() { return TwipsPerPixel; }
};

} // namespace forms
