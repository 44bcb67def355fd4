/*
 * Turns colour codes, position codes and sizes into colours, shown sizes and pixel positions,
 * keeping no state between calls. Codes without a case of their own fall to a default branch, so
 * none is refused. A random position code has to go through placement before place, which would
 * centre a 9.
 */
#include "SlideLayout.h"

#include <QColor>

#include <cmath>

namespace SlideLayout {

namespace {

// Relies on the default floating-point rounding mode, which sends halves to the even neighbour:
// 2.5 gives 2, 3.5 gives 4.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

QRgb fromWindowsColour(qint32 value)
{
    // Unsigned, so the shifts bring in no sign bits: 0x00FF8000 gives red 0, green 128, blue 255.
    const auto v = quint32(value);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QRgb backgroundColour(qint16 code, qint32 custom, QRgb buttonFace)
{
    switch (code) {
    case 0:
        return qRgb(0, 0, 0);
    case 1:
        return qRgb(255, 255, 255);
    case 2:
        return buttonFace;
    case 3:
        return qRgb(0, 0, 64);
    case 4:
        return qRgb(64, 0, 0);
    case 5:
        return qRgb(64, 64, 64);
    default:
        return fromWindowsColour(custom);
    }
}

QSize fittedSize(QSize picture, QSize window, bool shrink, bool enlarge)
{
    int w = picture.width();
    int h = picture.height();
    const int W = window.width();
    const int H = window.height();
    // An empty picture goes back as it came; a zero height would otherwise be divided by below.
    if (w <= 0 || h <= 0)
        return picture;
    if (shrink) {
        // The aspect is taken once, before any rounding, so the height step does not build on a
        // rounded shape. 1600 x 1200 in 1024 x 600 becomes 1024 x 768 and then 800 x 600.
        const double aspect = double(w) / h;
        if (w > W) {
            w = W;
            h = roundEven(w / aspect);
        }
        if (h > H) {
            h = H;
            w = roundEven(h * aspect);
        }
    }
    // A tiny picture (an icon, a bullet) would only turn into blocks when blown up.
    if (enlarge && w >= 32 && h >= 32 && w < W && h < H) {
        // Full width is tried first: 100 x 50 in 800 x 600 gives 800 x 400, while 50 x 100 would
        // need a height of 1600 and so becomes 300 x 600. A picture just shrunk fills one side of
        // the window and does not get here.
        const double aspect = double(w) / h;
        const int fullWidthHeight = roundEven(W / aspect);
        if (H >= fullWidthHeight) {
            w = W;
            h = fullWidthHeight;
        } else {
            w = roundEven(H * aspect);
            h = H;
        }
    }
    return {w, h};
}

QPoint place(qint16 code, QSize window, QSize control, QPoint custom)
{
    const int W = window.width();
    const int H = window.height();
    const int w = control.width();
    const int h = control.height();
    const int centreX = (W - w) / 2;
    const int centreY = (H - h) / 2;
    switch (code) {
    case 1:
        return {centreX, 0};
    case 2:
        return {centreX, H - h};
    case 3:
        return {0, centreY};
    case 4:
        return {W - w, centreY};
    case 5:
        return {0, 0};
    case 6:
        return {W - w, 0};
    case 7:
        return {0, H - h};
    case 8:
        return {W - w, H - h};
    case 10:
        return custom;
    default:
        return {centreX, centreY};
    }
}

qint16 placement(qint16 code, float rnd)
{
    if (code != 9)
        return code;
    // A draw below 1 stays below 9 here, so the result is never 9 again nor the custom code 10;
    // 0.5 gives 4.
    return qint16(std::floor(double(rnd) * 9));
}

DescriptionPlace descriptionPlace(qint16 location, QSize window, QSize label,
                                  const std::function<float()> &rnd)
{
    const int W = window.width();
    const int H = window.height();
    const int w = label.width();
    const int h = label.height();
    // The bottom locations keep clear of the screen's lower edge by three pixels.
    const int bottom = H - h - 3;
    const int centreX = (W - w) / 2;
    const int centreY = (H - h) / 2;
    auto random = [&](qint16 dirX, qint16 dirY) {
        // Separate statements fix the order of the two draws. With 600 free pixels the span is
        // 601, so a draw of 0.9995 rounds to 601.
        const int x = roundEven(double(W - w + 1) * rnd());
        const int y = roundEven(double(H - h + 1) * rnd());
        return DescriptionPlace{x, y, dirX, dirY};
    };
    switch (location) {
    case 1:
        return random(1, 0);
    case 2:
        return {0, centreY, 1, 0};
    case 3:
        return {W - w, centreY, -1, 0};
    case 4:
        return {centreX, 0, 1, 0};
    case 5:
        return {centreX, bottom, 1, 0};
    case 6:
        return {0, 0, 1, 0};
    case 7:
        return {W - w, 0, -1, 0};
    case 8:
        return {0, bottom, 1, 0};
    case 9:
        return {W - w, bottom, -1, 0};
    case 10:
        return {0, 0, 0, 1};
    case 11:
        return {W - w, 0, 0, 1};
    case 12:
        return {0, bottom, 0, -1};
    case 13:
        return {W - w, bottom, 0, -1};
    case 14:
        return {0, 0, 1, 1};
    case 15:
        return {W - w, 0, -1, 1};
    case 16:
        return {0, bottom, 1, -1};
    case 17:
        return {W - w, bottom, -1, -1};
    case 18:
        return {centreX, 0, 0, 1};
    case 19:
        return {centreX, bottom, 0, -1};
    case 20:
        return random(0, 0);
    case 21:
        return random(1, 1);
    default:
        return {centreX, centreY, 1, 0};
    }
}

QPoint shadowStep(qint16 direction)
{
    switch (direction) {
    case 0:
        return {-1, -1};
    case 1:
        return {1, -1};
    case 2:
        return {-1, 1};
    default:
        return {1, 1};
    }
}

} // namespace SlideLayout
