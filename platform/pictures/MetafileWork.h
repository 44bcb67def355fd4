#pragma once

// The drawing work a metafile's records ask for. A record of a few bytes can ask the painter
// for seconds of work (a rectangle over the whole page, a polygon whose edges all cross the
// same rows, a bitmap stretched over the page through a turning transform), and nothing in the
// format bounds how many records a file holds. So the player estimates each record's work from
// its shape on the picture before drawing it, and stops once a picture's budget is spent: what
// has been drawn until then is the picture.
//
// Work is counted in units of one pixel filled in a plain colour, about 0.2 ns of the painter's
// time on this machine's kind. The weights below were measured on 4096 by 4096 pictures, each
// kind of drawing as its slowest case, so that a unit costs no more than about half a
// nanosecond whatever a file draws.

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::metafile::detail {

namespace work {
// Any record: reading and dispatching it. Bounds the time a file of millions of records that
// draw nothing (a page of saved states, of created objects) can take.
constexpr double record = 16;
// A drawing call of any size: the painter's set-up for one shape, about a microsecond.
constexpr double shape = 4096;
// Each point of a shape: flattening, transforming and stroking it.
constexpr double point = 16;
// A pixel of a shape filled with antialiased edges, and one filled with a hatch pattern
// (the pattern is fetched pixel by pixel).
constexpr double fillPixel = 2;
constexpr double patternPixel = 16;
// A pixel along a one-pixel line: the antialiased line stepper works pixel by pixel.
constexpr double linePixel = 200;
// A pixel of a bitmap stretched square to the picture, and one through a turning transform
// (sampled pixel by pixel).
constexpr double imagePixel = 5;
constexpr double turnedImagePixel = 48;
// A pixel of a text's box, and a character of it (shaping and the glyph's outline).
constexpr double textPixel = 40;
constexpr double glyph = 1024;
// The edges of a filled outline that share a row cost the rasterizer each other's company:
// it keeps a row's edges in order, so its work grows with the square of their number. The
// antialiasing rasterizer keeps its cells in lists and goes over the outline again whenever
// they overflow its pool, and costs far more for each; a shape whose rows hold more edges than
// `smoothCrossings` says is therefore drawn with hard edges (the scanline rasterizer's cost).
// (Antialiased, the cost is charged as for a convex shape; the limit keeps it near that.)
constexpr double smoothCrossing = 256;
constexpr double hardCrossing = 16;
// About two edges in every row of the largest picture, as any convex shape has.
constexpr double smoothCrossings = 8.0 * 4096;
} // namespace work

// What one shape asks of the painter, from its outline in picture pixels.
struct ShapeWork
{
    double units = 0;
    bool smooth = true; // drawn antialiased
};

// Estimates the work of shapes on a picture of the given size. Keeps a table of the picture's
// rows to count the edges crossing each, so one estimator serves a whole picture.
class WorkEstimator
{
public:
    explicit WorkEstimator(QSize canvas)
        : m_canvas(canvas), m_rows(size_t(qMax(0, canvas.height())) + 1, 0)
    {}

    // A shape of the given outlines (in picture pixels): filled with a plain colour or a
    // pattern, and/or stroked with a pen of `penWidth` pixels (0: the one-pixel line).
    ShapeWork shape(const QList<QPolygonF> &outlines, bool fill, bool pattern, bool stroke,
                    double penWidth)
    {
        ShapeWork result;
        result.units = work::shape;
        const double grow = stroke ? penWidth / 2 + 1 : 1;
        QRectF box;
        double length = 0;
        qsizetype points = 0;
        for (const QPolygonF &outline : outlines) {
            points += outline.size();
            box |= outline.boundingRect();
            const qsizetype edges = fill ? outline.size() : outline.size() - 1;
            for (qsizetype i = 0; i < edges; ++i) {
                const QPointF a = outline[i];
                const QPointF b = outline[(i + 1) % outline.size()];
                length += visibleLength(a, b);
                // A filled edge is one edge of the rasterizer's; a wide pen's outline has one
                // on either side of the line.
                if (fill)
                    addEdge(a.y(), b.y(), 1, 1);
                if (stroke && penWidth > 0)
                    addEdge(a.y(), b.y(), grow, 2);
            }
        }
        result.units += double(points) * work::point;
        const double area = visibleArea(box.adjusted(-grow, -grow, grow, grow));
        const double crossings = crossingsSquared();
        result.smooth = crossings <= work::smoothCrossings;
        result.units += crossings * (result.smooth ? work::smoothCrossing : work::hardCrossing);
        if (fill)
            result.units += area * (pattern ? work::patternPixel : work::fillPixel);
        if (stroke) {
            result.units += penWidth > 0 ? std::min(area, length * (penWidth + 2)) * work::fillPixel
                                         : length * work::linePixel;
        }
        return result;
    }

    // A bitmap drawn over the given outline (its destination in picture pixels).
    double image(const QPolygonF &destination, bool turned) const
    {
        return work::shape + visibleArea(destination.boundingRect()) *
                                 (turned ? work::turnedImagePixel : work::imagePixel);
    }

    // Text of `characters` in a box of the given outline, in picture pixels.
    double text(const QPolygonF &box, qsizetype characters) const
    {
        return work::shape + double(characters) * work::glyph +
               visibleArea(box.boundingRect()) * work::textPixel;
    }

    // A rectangle filled without outline (a pattern fill, a text's opaque box).
    double rectangleFill(const QPolygonF &outline, bool pattern) const
    {
        return work::shape + visibleArea(outline.boundingRect()) *
                                 (pattern ? work::patternPixel : work::fillPixel);
    }

private:
    double visibleArea(const QRectF &r) const
    {
        const QRectF visible = r.intersected(QRectF(QPointF(0, 0), QSizeF(m_canvas)));
        return visible.isValid() ? visible.width() * visible.height() : 0.0;
    }
    // The length of a line inside the picture, at most: the painter clips lines first.
    double visibleLength(QPointF a, QPointF b) const
    {
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double across = double(m_canvas.width()) + m_canvas.height();
        return std::isfinite(length) ? std::min(length, across) : across;
    }
    void addEdge(double y0, double y1, double grow, int count)
    {
        if (!std::isfinite(y0) || !std::isfinite(y1))
            return;
        const double top = std::min(y0, y1) - grow;
        const double bottom = std::max(y0, y1) + grow;
        const int height = m_canvas.height();
        const int first = int(std::clamp(std::floor(top), 0.0, double(height)));
        const int last = int(std::clamp(std::ceil(bottom), 0.0, double(height)));
        if (last <= first)
            return;
        m_rows[size_t(first)] += count;
        m_rows[size_t(last)] -= count;
        m_first = std::min(m_first, first);
        m_last = std::max(m_last, last);
    }
    // The number of edges crossing each row, squared and summed over the rows; the rows are
    // left cleared for the next shape.
    double crossingsSquared()
    {
        double sum = 0;
        qint64 edges = 0;
        for (int y = m_first; y <= m_last && y < int(m_rows.size()); ++y) {
            edges += m_rows[size_t(y)];
            m_rows[size_t(y)] = 0;
            sum += double(edges) * double(edges);
        }
        m_first = int(m_rows.size());
        m_last = -1;
        return sum;
    }

    QSize m_canvas;
    std::vector<qint64> m_rows; // edges starting at each row, less those ending there
    int m_first = int(m_rows.size());
    int m_last = -1;
};

} // namespace platform::metafile::detail
