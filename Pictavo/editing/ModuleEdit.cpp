/*
 * Does the pixel and size arithmetic for turning, flipping, rotating, resizing, cutting, pasting,
 * print fitting and wallpaper. The functions keep nothing between calls, and apart from
 * rotateOnto, which draws on the caller's canvas, the image functions return a new result. Pixel
 * work goes through rgb32, so the results have one format, and most fractional sizes are rounded
 * by halfEven. Some functions prepare input for others: rotateCanvasSize gives a canvas size for
 * rotateOnto, checkResize guards resizeImage, and the selection functions turn two drag points
 * into a rectangle.
 */
#include "ModuleEdit.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace ModuleEdit {

namespace {

// Rounds to the nearest whole number, an exact half to the even one.
int halfEven(double value)
{
    // Relies on the floating-point rounding mode being the default one: 2.5 gives 2 and 3.5 gives
    // 4.
    return int(std::nearbyint(value));
}

// An image already in the format is returned sharing its pixels with the caller's, so code that
// draws on the result detaches it first. Conversion drops any transparency.
QImage rgb32(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage turnImage(const QImage &picture, Turn turn)
{
    if (picture.isNull())
        return {};
    // QTransform turns clockwise on the screen for positive angles, so a counter-clockwise quarter
    // is 270. Any other Turn value means a half turn.
    int degrees = 180;
    if (turn == Turn::Clockwise90)
        degrees = 90;
    else if (turn == Turn::CounterClockwise90)
        degrees = 270;
    // Qt turns by quarter turns with its own pixel-exact copy; a turn through the general
    // rotation would pick neighbours by rounding.
    return rgb32(picture).transformed(QTransform().rotate(degrees));
}

QImage flipImage(const QImage &picture, bool horizontally)
{
    if (picture.isNull())
        return {};
    // Exactly one axis is mirrored: left and right when horizontally is true, otherwise top and
    // bottom.
    return rgb32(picture).mirrored(horizontally, !horizontally);
}

// Canvas pixels that fall outside the turned source are left untouched, so the caller has to fill
// the background beforehand. A positive angle turns counter-clockwise.
void rotateOnto(const QImage &source, QImage &canvas, double radians)
{
    if (source.isNull() || canvas.isNull())
        return;
    const QImage from = rgb32(source);
    if (canvas.format() != QImage::Format_RGB32)
        canvas = canvas.convertToFormat(QImage::Format_RGB32);
    const int sw = from.width();
    const int sh = from.height();
    // Centres are measured between pixel positions: a width of 5 has its centre at 2, a width of 4
    // at 1.5.
    const double sourceX = (sw - 1) / 2.0;
    const double sourceY = (sh - 1) / 2.0;
    const double canvasX = (canvas.width() - 1) / 2.0;
    const double canvasY = (canvas.height() - 1) / 2.0;
    // Each canvas pixel looks back at the source turned the other way: on the screen (y
    // downwards) a turn counter-clockwise by a takes the offset (u, v) to (u cos a + v sin a,
    // -u sin a + v cos a), so the offset (x, y) comes from (x cos a - y sin a, x sin a + y cos a).
    // The sine and cosine of quarter turns are made exact, so such turns pick exactly the
    // turned pixel.
    double c = std::cos(radians);
    double s = std::sin(radians);
    if (std::abs(c) < 1e-12)
        c = 0;
    if (std::abs(s) < 1e-12)
        s = 0;
    const auto *pixels = reinterpret_cast<const QRgb *>(from.constBits());
    // Counted in pixels, not bytes, because the pointer steps by QRgb.
    const qsizetype stride = from.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int y = 0; y < canvas.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        const double dy = y - canvasY;
        // The source position of the row's first pixel; each pixel to the right adds (c, s).
        double sx = sourceX + (0 - canvasX) * c - dy * s + 0.5;
        // The added 0.5 makes the later truncation pick the nearest pixel. For a 2 by 1 source
        // turned a quarter onto a 1 by 2 canvas, the top pixel gets sx = 0.5 + 0.5 + 0.5 = 1.5 and
        // sy = 0.5, which is source pixel (1, 0): the right end moves to the top.
        double sy = sourceY + (0 - canvasX) * s + dy * c + 0.5;
        for (int x = 0; x < canvas.width(); ++x, sx += c, sy += s) {
            // Must be tested before the conversion to int, which rounds towards zero: -0.4 would
            // become 0 and smear the edge pixel outwards.
            if (sx < 0 || sy < 0)
                continue;
            const int px = int(sx);
            const int py = int(sy);
            if (px >= sw || py >= sh)
                continue;
            line[x] = pixels[py * stride + px];
        }
    }
}

QSize rotateCanvasSize(QSize size, int degrees, bool preserveSize)
{
    if (degrees == 180 || preserveSize)
        return size;
    if (degrees == 90)
        return size.transposed();
    // The box around the turned picture, plus two pixels each way. 400 by 300 at 30 degrees gives
    // 496.4 by 459.8, so 498 by 462. The absolute values keep the sides positive at any angle.
    const double radians = degrees * M_PI / 180.0;
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    return {halfEven(size.width() * c + size.height() * s) + 2,
            halfEven(size.width() * s + size.height() * c) + 2};
}

SizeCheck checkResize(QSize size)
{
    if (size.width() > MaxResize || size.height() > MaxResize)
        return SizeCheck::TooLarge;
    // One side may be below MinResize as long as the other reaches it, so narrow strips pass. Both
    // sides must be at least 1.
    if (size.width() < 1 || size.height() < 1 ||
        (size.width() < MinResize && size.height() < MinResize))
        return SizeCheck::TooSmall;
    return SizeCheck::Fits;
}

// The factor is the change, not the scale: 0 keeps the side and -0.5 halves it. Rounding happens
// twice, first in twips, which can change the result: 101 pixels at 15 twips and -0.5 give 757.5,
// then 758, then 50.53 and so 51, where halving the pixels directly would give 50.
int percentSide(int pixels, double factor, int twipsPerPixel)
{
    const double twips = double(pixels) * twipsPerPixel;
    const int resized = halfEven(twips + twips * factor);
    return halfEven(double(resized) / twipsPerPixel);
}

QImage resizeImage(const QImage &picture, QSize size)
{
    if (picture.isNull() || checkResize(size) != SizeCheck::Fits)
        return {};
    // Takes the nearest source pixel without blending, and the proportions follow the requested
    // size.
    return rgb32(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The points may come in any order. From (10, 10) to (20, 15) the result starts at (11, 11) and is
// 8 by 3, one column and one row less than selectionInside gives. Points less than 3 apart in
// either direction give an empty rectangle.
QRect selectionPiece(QPoint anchor, QPoint corner)
{
    const int left = std::min(anchor.x(), corner.x()) + 1;
    const int top = std::min(anchor.y(), corner.y()) + 1;
    const int width = std::abs(corner.x() - anchor.x()) - 2;
    const int height = std::abs(corner.y() - anchor.y()) - 2;
    if (width < 1 || height < 1)
        return {};
    return {left, top, width, height};
}

// Covers the pixels strictly between the two points: (10, 10) to (20, 15) gives 9 by 4 starting at
// (11, 11).
QRect selectionInside(QPoint anchor, QPoint corner)
{
    const int left = std::min(anchor.x(), corner.x()) + 1;
    const int top = std::min(anchor.y(), corner.y()) + 1;
    const int width = std::abs(corner.x() - anchor.x()) - 1;
    const int height = std::abs(corner.y() - anchor.y()) - 1;
    if (width < 1 || height < 1)
        return {};
    return {left, top, width, height};
}

QImage cutPiece(const QImage &picture, const QRect &piece)
{
    // Clipped first because QImage::copy would fill the part outside the picture with made-up
    // pixels.
    const QRect inside = piece & picture.rect();
    if (inside.isEmpty())
        return {};
    return rgb32(picture.copy(inside));
}

QImage pasteInto(const QImage &picture, const QImage &pasted, const QRect &inside, PasteFit fit)
{
    QImage result = rgb32(picture);
    result.detach();
    if (result.isNull() || pasted.isNull() || inside.isEmpty())
        return result;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Without stretching, the piece keeps its size from the top left corner, and the clip cuts off
    // what reaches beyond the rectangle.
    painter.setClipRect(inside);
    const QImage from = rgb32(pasted);
    if (fit == PasteFit::Stretch)
        painter.drawImage(inside, from);
    else
        painter.drawImage(inside.topLeft(), from);
    return result;
}

QImage pasteCentred(const QImage &picture, const QImage &pasted)
{
    if (pasted.isNull())
        return rgb32(picture);
    // A piece that reaches the picture's size in even one direction replaces it entirely: 100 by
    // 20 pasted into 100 by 100 returns a 100 by 20 image.
    if (picture.isNull() || pasted.width() >= picture.width() ||
        pasted.height() >= picture.height())
        return rgb32(pasted);
    QImage result = rgb32(picture);
    result.detach();
    const QPoint at(halfEven((picture.width() - pasted.width()) / 2.0),
                    halfEven((picture.height() - pasted.height()) / 2.0));
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, rgb32(pasted));
    return result;
}

QSize fitPrintEnlarge(QSize printed, QSize printable, int twipsPerPixel, bool *tooSmall)
{
    // Whole-number division turns twips into pixels: at 15 twips per pixel, 479 counts as 31 and
    // is too small, while 480 counts as 32.
    const bool small =
        printed.width() / twipsPerPixel < 32 || printed.height() / twipsPerPixel < 32;
    if (tooSmall)
        *tooSmall = small;
    if (small || printed.isEmpty())
        return printed;
    if (printed.width() >= printable.width() || printed.height() >= printable.height())
        return printed;
    const double ratio = double(printed.width()) / printed.height();
    // Full width is tried first, then full height. On 9000 by 12000, a 3000 by 1500 print becomes
    // 9000 by 4500. A 1500 by 3000 print would need a height of 18000, so it becomes 6000 by
    // 12000.
    const int heightAtFullWidth = halfEven(printable.width() / ratio);
    if (heightAtFullWidth <= printable.height())
        return {printable.width(), heightAtFullWidth};
    return {halfEven(printable.height() * ratio), printable.height()};
}

QSize fitPrintShrink(QSize printed, QSize printable)
{
    if (printed.isEmpty())
        return printed;
    const double ratio = double(printed.width()) / printed.height();
    QSize size = printed;
    if (size.width() > printable.width())
        size = {printable.width(), halfEven(printable.width() / ratio)};
    // Tests the height left after the width step, using the original ratio. 12000 by 16000 on 9000
    // by 10000 first becomes 9000 by 12000, then 7500 by 10000.
    if (size.height() > printable.height())
        size = {halfEven(printable.height() * ratio), printable.height()};
    return size;
}

QSize wallpaperSize(QSize picture, QSize screen, bool stretch, bool keepAspect)
{
    if (!stretch || picture.isEmpty())
        return picture;
    if (!keepAspect)
        return screen;
    if (picture.width() > screen.width() || picture.height() > screen.height())
        return fitPrintShrink(picture, screen);
    if (picture.width() == screen.width() || picture.height() == screen.height())
        return picture;
    // Enlarged to the screen along its longer side; the other side is cut to whole units.
    if (picture.width() > picture.height())
        return {screen.width(), int(qint64(picture.height()) * screen.width() / picture.width())};
    return {int(qint64(picture.width()) * screen.height() / picture.height()), screen.height()};
}

} // namespace ModuleEdit
