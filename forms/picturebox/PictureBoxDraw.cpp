// The graphics methods of the drawing surface: points, lines and boxes with the pen's raster
// operation and line style, text, and pictures.

#include "PictureBoxCanvas.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

namespace {

// The top byte of a surface pixel holds alpha, so raster operations work on these 24 colour bits
// alone and alpha is put back as opaque when the pixel is stored.
constexpr quint32 rgbMask = 0x00FFFFFF;

// The nearest whole pixel (halves up); values far outside any picture are held at a distance
// that still lies outside it, so no arithmetic below can overflow.
int toPixel(double value)
{
    // NaN would pass through the clamp unchanged, and converting it to int is undefined, so it is
    // taken out first.
    if (std::isnan(value))
        return 0;
    constexpr double limit = 1 << 28;
    // Adding a half and taking the floor rounds 2.5 to 3 and -2.5 to -2, so halves move the same
    // way on both sides of zero. The clamp comes before the cast because an out-of-range double
    // has no defined int value.
    return int(std::clamp(std::floor(value + 0.5), -limit, limit));
}

quint32 colorBits(long rgb)
{
    return qColor(rgb).rgb() & rgbMask;
}

// The pen's binary raster operation: DrawMode - 1 is the truth table over the pen bit p and
// the destination bit d, bit 2p + d.
quint32 penResult(int drawMode, quint32 pen, quint32 dest)
{
    // Mode 13 gives table 12, the two pen terms, so the result is the pen itself. Mode 7 gives
    // table 6, which is pen XOR destination, so drawing the same pixel twice restores it. Modes
    // outside 1 to 16 take the nearest end.
    const int table = std::clamp(drawMode, 1, 16) - 1;
    quint32 r = 0;
    if (table & 1)
        r |= ~pen & ~dest;
    if (table & 2)
        r |= ~pen & dest;
    if (table & 4)
        r |= pen & ~dest;
    if (table & 8)
        r |= pen & dest;
    // The complements above also set bits in the alpha byte, so the result has to be masked.
    return r & rgbMask;
}

// The pixels of a line from a to b, b itself left out (as Windows draws lines), that lie in
// `clip`, each with its position along the line (for the line style). Only the part inside the
// clip is walked, so a line between far-off points costs no more than one across the picture.
QList<QPair<QPoint, qint64>> linePixels(QPoint a, QPoint b, const QRect &clip)
{
    QList<QPair<QPoint, qint64>> points;
    // 64-bit values are needed here: coordinates from toPixel can lie 2^29 apart, and the product
    // in the loop reaches about 2^59.
    const qint64 dx = qint64(b.x()) - a.x();
    const qint64 dy = qint64(b.y()) - a.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const qint64 major = xMajor ? dx : dy;
    const qint64 minor = xMajor ? dy : dx;
    const qint64 steps = std::abs(major);
    // A line whose ends fall on the same pixel draws nothing, since its only pixel is the end
    // point that is left out. This also keeps the division by steps below from dividing by zero.
    if (steps == 0 || clip.isEmpty())
        return points;
    const qint64 start = xMajor ? a.x() : a.y();
    const qint64 low = xMajor ? clip.left() : clip.top();
    const qint64 high = xMajor ? clip.right() : clip.bottom();
    // These are the steps at which the major coordinate enters and leaves the clip. Walking down
    // from 10 with a clip of 0 to 4, first is 6 and last is 10. The two limits after this keep the
    // walk between a and the pixel before b.
    qint64 first = major > 0 ? low - start : start - high;
    qint64 last = major > 0 ? high - start : start - low;
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, steps - 1);
    for (qint64 i = first; i <= last; ++i) {
        // The minor coordinate is the exact one rounded half up, as the classic line walk
        // gives it.
        const qint64 offset = (2 * i * std::abs(minor) + steps) / (2 * steps);
        // From (0,0) to (4,2) the offsets are 0, 1, 1, 2, giving (0,0), (1,1), (2,1), (3,2). The
        // offset is rounded as a magnitude and signed afterwards, so a line going up mirrors the
        // one going down.
        const qint64 m = start + (major > 0 ? i : -i);
        const qint64 n = (xMajor ? a.y() : a.x()) + (minor >= 0 ? offset : -offset);
        const QPoint p = xMajor ? QPoint(int(m), int(n)) : QPoint(int(n), int(m));
        // The loop limits hold only the major coordinate inside the clip; the minor one still has
        // to be tested.
        if (clip.contains(p))
            points.append({p, i});
    }
    return points;
}

// The outline of the box with corners a and b (both drawn) that lies in `clip`, each pixel
// once, with its position clockwise from the top-left corner, so a line style runs on round
// the corners.
QList<QPair<QPoint, qint64>> boxPixels(QPoint a, QPoint b, const QRect &clip)
{
    QList<QPair<QPoint, qint64>> points;
    const qint64 left = std::min(a.x(), b.x());
    const qint64 right = std::max(a.x(), b.x());
    const qint64 top = std::min(a.y(), b.y());
    const qint64 bottom = std::max(a.y(), b.y());
    const qint64 clipLeft = clip.left();
    const qint64 clipRight = clip.right();
    const qint64 clipTop = clip.top();
    const qint64 clipBottom = clip.bottom();
    // Narrowing to int loses nothing, because each loop below adds only coordinates already held
    // within the clip.
    auto add = [&](qint64 x, qint64 y, qint64 index) {
        points.append({QPoint(int(x), int(y)), index});
    };
    // Top row, left to right.
    if (top >= clipTop && top <= clipBottom)
        for (qint64 x = std::max(left, clipLeft); x <= std::min(right, clipRight); ++x)
            add(x, top, x - left);
    // Right column, downwards.
    qint64 base = right - left + 1;
    // Each side leaves out the corner that the side before it has drawn. A box from (0,0) to (3,2)
    // numbers its top row 0 to 3, right column 4 to 5, bottom row 6 to 8 and left column 9: ten
    // pixels, none repeated. A box one pixel high or wide ends up as a single run.
    if (right >= clipLeft && right <= clipRight)
        for (qint64 y = std::max(top + 1, clipTop); y <= std::min(bottom, clipBottom); ++y)
            add(right, y, base + y - top - 1);
    // The base advances by the full side length even when that side is clipped away, so the dashes
    // on the visible sides stay where they would be on the whole box.
    base += bottom - top;
    // Bottom row, right to left.
    if (bottom > top && bottom >= clipTop && bottom <= clipBottom)
        for (qint64 x = std::min(right - 1, clipRight); x >= std::max(left, clipLeft); --x)
            add(x, bottom, base + right - 1 - x);
    base += right - left;
    // Left column, upwards.
    if (right > left && left >= clipLeft && left <= clipRight)
        for (qint64 y = std::min(bottom - 1, clipBottom); y >= std::max(top + 1, clipTop); --y)
            add(left, y, base + bottom - 1 - y);
    return points;
}

// The dash patterns of one-pixel lines: lengths of drawn and skipped runs, in turn.
QList<int> stylePattern(int drawStyle)
{
    // Each pattern has an even number of runs, so every period starts with a drawn one. Any style
    // not listed gives an empty pattern, which applyStyle takes as a solid line.
    switch (drawStyle) {
    case vbDash:
        return {18, 6};
    case vbDot:
        return {3, 3};
    case vbDashDot:
        return {9, 6, 3, 6};
    case vbDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Keeps the points that fall on a drawn run. It goes by each point's stored position and not by
// its place in the list, so clipping the start of a line does not shift its dashes.
QList<QPoint> applyStyle(const QList<QPair<QPoint, qint64>> &points, int drawStyle)
{
    const QList<int> pattern = stylePattern(drawStyle);
    int period = 0;
    for (int run : pattern)
        period += run;
    QList<QPoint> drawn;
    for (const auto &[point, index] : points) {
        bool on = true;
        if (period > 0) {
            // With vbDashDot the period is 24. Position 40 becomes 16; taking off 9 leaves 7 in a
            // gap, and taking off 6 leaves 1 in the run of 3, so the point is drawn.
            int position = int(index % period);
            for (int run : pattern) {
                if (position < run)
                    break;
                position -= run;
                on = !on;
            }
        }
        if (on)
            drawn << point;
    }
    return drawn;
}

// The pattern repeats every 8 pixels and is anchored at the surface's origin, not the filled
// area's corner, so hatches of neighbouring areas join up. Styles without a case here count as
// solid; the transparent style must be caught before the call, as fillPixels does.
bool hatched(int fillStyle, int x, int y)
{
    const bool horizontal = (y & 7) == 0;
    const bool vertical = (x & 7) == 0;
    const bool upward = ((x + y) & 7) == 0;
    const bool downward = ((x - y) & 7) == 0;
    switch (fillStyle) {
    case vbHorizontalLine:
        return horizontal;
    case vbVerticalLine:
        return vertical;
    case vbUpwardDiagonal:
        return upward;
    case vbDownwardDiagonal:
        return downward;
    case vbCross:
        return horizontal || vertical;
    case vbDiagonalCross:
        return upward || downward;
    default:
        return true;
    }
}

QStringList textLines(const QString &text)
{
    // The two-character break stands first in the pattern, otherwise it would count as two breaks.
    // Empty text still yields one empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

} // namespace

// Combines the colour with each listed pixel through the current DrawMode. Callers must list a
// pixel only once: under an XOR mode a repeated point would cancel itself.
void Canvas::applyPen(detail::Surface &surface, const QList<QPoint> &points, long color)
{
    const quint32 pen = colorBits(color);
    const QRect bounds = surface.bounds();
    QRect touched;
    for (const QPoint &p : points) {
        // This test must come before the pointer arithmetic, which would otherwise reach outside
        // the image.
        if (!bounds.contains(p))
            continue;
        // The non-const scanLine detaches an image whose data is shared, so copies of the image
        // taken earlier keep their old pixels.
        auto *pixel = reinterpret_cast<QRgb *>(surface.image.scanLine(p.y())) + p.x();
        *pixel = 0xFF000000u | penResult(m_drawMode, pen, *pixel & rgbMask);
        touched |= QRect(p, QSize(1, 1));
    }
    surface.notify(touched);
}

// Pixels between the hatch lines are left as they are, not painted in a background colour. An
// empty area is accepted, which is what Line passes when a box is too small to have an interior.
void Canvas::fillPixels(detail::Surface &surface, const QRect &area, long color, int fillStyle)
{
    const QRect inside = area.intersected(surface.bounds());
    if (inside.isEmpty() || fillStyle == vbFSTransparent)
        return;
    const quint32 pen = colorBits(color);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(surface.image.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (hatched(fillStyle, x, y))
                line[x] = 0xFF000000u | penResult(m_drawMode, pen, line[x] & rgbMask);
    }
    surface.notify(inside);
}

void Canvas::drawThick(detail::Surface &surface, const std::function<void(QPainter &)> &draw,
                       const QRect &area, long color)
{
    // Clipping first bounds the mask by the surface size, however large the shape is. The area
    // must cover the whole stroke, since anything drawn outside it is lost.
    const QRect inside = area.intersected(surface.bounds());
    if (inside.isEmpty())
        return;
    // The shape is drawn as a mask, so the pen's raster operation reaches each pixel once.
    QImage mask(inside.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        // The shape is given in surface coordinates, so the mask's origin is moved to the clipped
        // area's corner; the same corner is added back when the points are collected.
        painter.translate(-inside.topLeft());
        draw(painter);
    }
    QList<QPoint> points;
    for (int y = 0; y < mask.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        // Only coverage counts: pixels at least half opaque join the shape, and the painter's own
        // colour is ignored.
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(line[x]) >= 128)
                points << inside.topLeft() + QPoint(x, y);
    }
    applyPen(surface, points, color);
}

void Canvas::PSet(double x, double y, long color)
{
    if (color == DefaultColor)
        color = m_foreColor;
    detail::Surface &surface = target();
    const QPoint p(toPixel(pixelX(x)), toPixel(pixelY(y)));
    // The current position is kept in pixels, unrounded, so fractions are not lost between calls.
    // It moves even when the point lies outside the surface.
    m_currentX = pixelX(x);
    m_currentY = pixelY(y);
    if (m_drawWidth <= 1) {
        applyPen(surface, {p}, color);
        return;
    }
    const int width = m_drawWidth;
    drawThick(
        surface,
        [p, width](QPainter &painter) {
            // The round cap turns the single point into a disc as wide as the pen.
            painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
            painter.drawPoint(p);
        },
        QRect(p, QSize(1, 1)).adjusted(-width, -width, width, width), color);
}

long Canvas::Point(double x, double y)
{
    const detail::Surface &surface = target();
    const QPoint p(toPixel(pixelX(x)), toPixel(pixelY(y)));
    // -1 cannot be mistaken for a colour, because RGB gives values from 0 to 0xFFFFFF.
    if (!surface.bounds().contains(p))
        return -1;
    const QRgb pixel = surface.image.pixel(p);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void Canvas::Line(double x1, double y1, double x2, double y2, long color, Box box)
{
    if (color == DefaultColor)
        color = m_foreColor;
    detail::Surface &surface = target();
    const QPoint a(toPixel(pixelX(x1)), toPixel(pixelY(y1)));
    const QPoint b(toPixel(pixelX(x2)), toPixel(pixelY(y2)));
    // The position moves to the end point before any of the early returns below, so it changes
    // even when nothing is drawn.
    m_currentX = pixelX(x2);
    m_currentY = pixelY(y2);
    const QRect rect = QRect(a, b).normalized();

    if (box == Box::BF) {
        // A filled box takes the line colour; the line style does not apply to it.
        fillPixels(surface, rect, color, vbFSSolid);
        return;
    }
    if (m_drawStyle == vbInvisible) {
        // An invisible line style hides only the outline; the box is still filled with its own
        // fill colour and style.
        if (box == Box::B)
            fillPixels(surface, rect.adjusted(1, 1, -1, -1), m_fillColor, m_fillStyle);
        return;
    }
    // The line style applies to one-pixel lines only; wider ones are drawn solid.
    const int width = m_drawWidth;
    if (box == Box::B) {
        // The inset keeps the fill off a one-pixel outline, so no pixel goes through the raster
        // operation twice. A wider outline is drawn after the fill and combines with it where they
        // overlap.
        fillPixels(surface, rect.adjusted(1, 1, -1, -1), m_fillColor, m_fillStyle);
        if (width <= 1) {
            applyPen(surface, applyStyle(boxPixels(a, b, surface.bounds()), m_drawStyle), color);
            return;
        }
        drawThick(
            surface,
            [rect, width](QPainter &painter) {
                // The miter join keeps the corners of a thick box square.
                painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.drawRect(rect);
            },
            rect.adjusted(-width, -width, width, width), color);
        return;
    }
    if (width <= 1) {
        applyPen(surface, applyStyle(linePixels(a, b, surface.bounds()), m_drawStyle), color);
        return;
    }
    // A margin of the full pen width on each side leaves ample room for the half width by which
    // the stroke and its round caps extend. Unlike the one-pixel line, this one covers its end
    // point.
    drawThick(
        surface,
        [a, b, width](QPainter &painter) {
            painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(a, b);
        },
        rect.adjusted(-width, -width, width, width), color);
}

// Since Line moves the current position to its end point, successive calls draw a connected path.
// With one-pixel lines each joint is drawn once, by the segment that starts there.
void Canvas::LineTo(double x2, double y2, long color, Box box)
{
    Line(CurrentX(), CurrentY(), x2, y2, color, box);
}

// Text is painted straight onto the image, so DrawMode has no effect on it. With a line height of
// 16, two lines printed from (10,20) put the second at (0,36); the position ends at (0,52) with
// newLine, or just after the second line's text without it.
void Canvas::Print(const QString &text, bool newLine)
{
    detail::Surface &surface = target();
    const QFontMetrics metrics(m_widget.font());
    const QStringList lines = textLines(text);
    double x = m_currentX;
    double y = m_currentY;
    QRect touched;
    {
        QPainter painter;
        // On an empty surface the painter is never started, but the loop still runs so that the
        // current position advances as usual.
        if (!surface.size.isEmpty()) {
            painter.begin(&surface.image);
            painter.setClipRect(surface.bounds());
            painter.setFont(m_widget.font());
            painter.setPen(qColor(m_foreColor));
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                x = 0;
                y += metrics.height();
            }
            const int width = metrics.horizontalAdvance(lines[i]);
            const QRect area(toPixel(x), toPixel(y), width, metrics.height());
            if (painter.isActive()) {
                if (!m_fontTransparent)
                    painter.fillRect(area, qColor(m_backColor));
                // drawText takes the baseline, while the current position marks the top of the
                // line, hence the added ascent.
                painter.drawText(QPointF(toPixel(x), toPixel(y) + metrics.ascent()), lines[i]);
            }
            touched |= area;
            x += width;
        }
    }
    if (newLine) {
        x = 0;
        y += metrics.height();
    }
    m_currentX = x;
    m_currentY = y;
    surface.notify(touched);
}

// The width of the widest line, not the sum of them. Lines of 40 and 65 pixels at 15 units per
// pixel give 975.
double Canvas::TextWidth(const QString &text) const
{
    const QFontMetrics metrics(m_widget.font());
    int widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * unitsPerPixelX();
}

double Canvas::TextHeight(const QString &text) const
{
    const QFontMetrics metrics(m_widget.font());
    // A trailing line break counts as a further line, and empty text is one line high.
    return double(textLines(text).size()) * metrics.height() * unitsPerPixelY();
}

bool Canvas::PaintPicture(const QImage &picture, double x1, double y1)
{
    // The picture's pixel size is turned into units here and divided back in the last overload, so
    // it is drawn unscaled.
    return PaintPicture(picture, x1, y1, picture.width() * unitsPerPixelX(),
                        picture.height() * unitsPerPixelY());
}

bool Canvas::PaintPicture(const QImage &picture, double x1, double y1, double width1,
                          double height1)
{
    return PaintPicture(picture, x1, y1, width1, height1, 0, 0, picture.width() * unitsPerPixelX(),
                        picture.height() * unitsPerPixelY());
}

bool Canvas::PaintPicture(const QImage &picture, double x1, double y1, double width1,
                          double height1, double x2, double y2, double width2, double height2,
                          win::DWORD opcode)
{
    // A null picture is refused for every opcode, even those that do not read the source.
    if (picture.isNull())
        return false;
    detail::Surface &surface = target();
    // The source rectangle is measured in this surface's units from the picture's corner.
    detail::stretchBlt(surface, toPixel(pixelX(x1)), toPixel(pixelY(y1)),
                       toPixel(width1 / unitsPerPixelX()), toPixel(height1 / unitsPerPixelY()),
                       picture, picture.size(), toPixel(x2 / unitsPerPixelX()),
                       toPixel(y2 / unitsPerPixelY()), toPixel(width2 / unitsPerPixelX()),
                       toPixel(height2 / unitsPerPixelY()), opcode);
    // This reports that there was a picture to paint, not that any pixel changed: a destination
    // wholly outside the surface also gives true.
    return true;
}

} // namespace forms
