#pragma once

// The drawing work a metafile's records ask for. A record of a few bytes can ask the painter
// for seconds of work (a rectangle over the whole page, a polygon whose edges all cross the
// same rows, a bitmap stretched over the page through a turning transform), and nothing in the
// format bounds how many records a file holds. So the player estimates each record's work from
// its shape on the picture before drawing it, and stops once a picture's budget is spent: what
// has been drawn until then is the picture.
//
// Work is counted in units of about half a nanosecond of the painter's time on this machine's
// kind (a little under a nanosecond with the machine's other cores busy). The weights below
// follow the painter's own time for each kind of drawing, measured by pen width and size on
// pictures of the largest size (bench_metafile_work prints them beside the painter's time),
// so that the picture's budget is about a second of drawing whatever a file draws: an honest
// drawing that the painter draws within it is drawn whole, and only one that would take longer
// is cut.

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
constexpr double shape = 2048;
// Each point of a shape: flattening, transforming and stroking it.
constexpr double point = 16;
// A pixel of a shape filled in a plain colour or a hatch pattern, or covered by a wide pen.
constexpr double fillPixel = 0.5;
constexpr double patternPixel = 0.5;
// A shape outlined by a wide pen: the outline of the pen's stroke is made first, with its
// joins, some tens of microseconds.
constexpr double widePen = 32768;
// A pixel along a one-pixel line: the antialiased line stepper works pixel by pixel.
constexpr double linePixel = 200;
// A pixel of a bitmap stretched square to the picture, and one through a turning transform
// (sampled pixel by pixel).
constexpr double imagePixel = 5;
constexpr double turnedImagePixel = 48;
// A text of any length (the font's metrics, its layout and the painter's set-up for its glyphs,
// some tens of microseconds), a pixel of its box, and a character of it (shaping and the
// glyph's outline).
constexpr double text = 65536;
constexpr double textPixel = 40;
constexpr double glyph = 1024;
// The first text of a font of a new face, size or style: the painter matches the face against
// the machine's fonts and makes the font at its size, about a millisecond whatever the text.
constexpr double fontLookup = 4.0e6;
// The rasterizers' work on an outline. The antialiasing one collects the cells an outline
// passes through in a pool of fixed size, a band of rows at a time, and walks the whole outline
// again for every band: its time grows with the rows of the shape times the cells of its
// outline (a pixel an edge passes through, across or down). A short shape of a few edges costs
// it little; a tall one of long slanted edges, a polyline across the page, far more, however
// few its pixels. The scanline rasterizer that draws hard edges keeps a row's edges in order,
// so its work grows with the square of their number in each row.
constexpr double smoothBandCell = 0.5;
// However short the shape, the rasterizer's set-up of its bands costs as many rows as this.
constexpr double smoothBandRows = 160;
constexpr double hardCrossing = 4;
// A shape whose rows hold more edges than this, squared and summed, is drawn with hard edges:
// about two edges in every row of the largest picture, as any convex shape has.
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
        const bool wide = stroke && penWidth > 0;
        const double grow = stroke ? penWidth / 2 + 1 : 1;
        QRectF box;
        double length = 0;
        // The cells the antialiasing rasterizer passes through: the filled outline's, and the
        // wide pen's outline, which runs along either side of each line.
        double cells = 0;
        qsizetype points = 0;
        for (const QPolygonF &outline : outlines) {
            points += outline.size();
            box |= outline.boundingRect();
            const qsizetype edges = fill ? outline.size() : outline.size() - 1;
            for (qsizetype i = 0; i < edges; ++i) {
                const QPointF a = outline[i];
                const QPointF b = outline[(i + 1) % outline.size()];
                length += visibleLength(a, b);
                const double edgeCells = visibleCells(a, b, grow);
                // A filled edge is one edge of the rasterizer's; a wide pen's outline has one
                // on either side of the line.
                if (fill) {
                    addEdge(a.y(), b.y(), 1, 1);
                    cells += edgeCells;
                }
                if (wide) {
                    addEdge(a.y(), b.y(), grow, 2);
                    cells += 2 * edgeCells;
                }
            }
        }
        result.units += double(points) * work::point;
        const QRectF grown = box.adjusted(-grow, -grow, grow, grow);
        const double area = visibleArea(grown);
        const double crossings = crossingsSquared();
        result.smooth = crossings <= work::smoothCrossings;
        result.units += result.smooth ? std::max(visibleRows(grown), work::smoothBandRows) * cells *
                                            work::smoothBandCell
                                      : crossings * work::hardCrossing;
        if (fill)
            result.units += area * (pattern ? work::patternPixel : work::fillPixel);
        if (stroke) {
            result.units +=
                wide ? work::widePen + std::min(area, length * (penWidth + 2)) * work::fillPixel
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
        return work::text + double(characters) * work::glyph +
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
    // The rows of the picture that the box covers.
    double visibleRows(const QRectF &r) const
    {
        const double top = std::max(r.top(), 0.0);
        const double bottom = std::min(r.bottom(), double(m_canvas.height()));
        return std::isfinite(top) && std::isfinite(bottom) ? std::max(0.0, bottom - top) : 0.0;
    }
    // The pixels a line passes through inside the picture, down and across (the painter clips
    // lines first), and those its pen's width adds at either end.
    double visibleCells(QPointF a, QPointF b, double grow) const
    {
        const auto within = [](double p, double q, double side) {
            if (!std::isfinite(p) || !std::isfinite(q))
                return side;
            return std::max(0.0, std::min(std::max(p, q), side) - std::max(std::min(p, q), 0.0));
        };
        return within(a.y(), b.y(), m_canvas.height()) + within(a.x(), b.x(), m_canvas.width()) +
               2 * grow;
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
