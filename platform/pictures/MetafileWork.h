#pragma once

// The drawing work a metafile's records ask for. A record of a few bytes can ask the painter
// for seconds of work (a rectangle over the whole page, a polygon whose edges all cross the
// same rows, a bitmap stretched over the page through a turning transform, a dashed line of a
// million dashes), and nothing in the format bounds how many records a file holds. So the player
// estimates each record's work from its shape on the picture before drawing it, and stops once a
// picture's budget is spent: what has been drawn until then is the picture. An estimate can miss
// a kind of cost, so the drawing thread's own processor time bounds the play as well
// (PlayBounds): the budget decides where an expensive file is cut, the clock makes sure that no
// file the estimate misjudges runs on.
//
// The player draws as GDI draws metafiles, with hard edges (shapes, lines and bitmaps are not
// antialiased), which is both the picture the file's program meant and several times less work
// for the painter than antialiased edges. Work is counted in units of about half a nanosecond
// of the painter's time on this machine's kind. The weights below follow the painter's own time
// for each kind of drawing, measured by pen width, dash and size on pictures of the largest
// size (bench_metafile_work prints them beside the painter's time), so that the picture's budget
// is about the same time of drawing whatever a file draws.

#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform::metafile::detail {

namespace work {
// Any record: reading and dispatching it. Bounds the time a file of millions of records that
// draw nothing (a page of saved states, of created objects) can take.
constexpr double record = 16;
// A drawing call of any size: the painter's set-up for one shape, about a microsecond.
constexpr double shape = 2048;
// Each point of a shape: flattening, transforming and stroking it.
constexpr double point = 32;
// A pixel of a shape filled in a plain colour, or covered by a wide pen.
constexpr double fillPixel = 0.5;
// A pixel filled with a hatch pattern: the painter lays the pattern as a texture, seven times
// the work of a plain colour, and hands the rows of a large fill to threads of its own, where the
// drawing thread's clock does not see them (bench_metafile_work measures all the threads).
constexpr double patternPixel = 7;
// A shape outlined by a wide pen: the outline of the pen's stroke is made first, with its
// joins, a few microseconds.
constexpr double widePen = 8192;
// A pixel along a one-pixel line: the line stepper's work for each.
constexpr double linePixel = 16;
// Each dash of a dashed wide pen: the dasher cuts the line and each dash is outlined and
// filled as a shape of its own.
constexpr double dash = 3072;
// A pixel of a bitmap stretched square to the picture, and one through a turning transform
// (sampled pixel by pixel).
constexpr double imagePixel = 5;
constexpr double turnedImagePixel = 48;
// Decoding a device-independent bitmap, before it is drawn: each of its pixels (the reader's
// picture, and its shrinking to where it lands, which reads all of it), each pixel its runs fill
// (the reader writes a run pixel by pixel, most of a second for the runs of the largest bitmap)
// and each byte of its compressed runs.
constexpr double decodePixel = 6;
constexpr double runPixel = 12;
constexpr double decodeByte = 8;
// A text of any length (the font's metrics, its layout and the painter's set-up for its glyphs,
// some tens of microseconds), a pixel of its box, and a character of it (shaping and the
// glyph's outline).
constexpr double text = 65536;
constexpr double textPixel = 40;
constexpr double glyph = 1024;
// The first text of a font of a new face, size or style in each script it holds: the painter
// matches the face against the machine's fonts and makes the font at its size, and for a script
// the face lacks walks the fallback fonts for one that has it, a millisecond or more whatever
// the text.
constexpr double fontLookup = 4.0e6;
// The scanline rasterizer that draws hard edges keeps a row's edges in order, so its work grows
// with the square of their number in each row.
constexpr double hardCrossing = 4;
// The painter splits a fill of many rows filled with a pattern (or of many runs through a clip of
// many rectangles) into parts of about 64 runs each and hands them to threads of its own, then
// waits for them: each part costs a wake-up of a thread and its wait, tens of microseconds on a
// busy machine, which the drawing thread's clock does not see.
constexpr double handOff = 131072;
} // namespace work

// The painter hands a call of this many runs of a pattern fill or more to its threads in parts
// of `handOffRuns` runs.
constexpr int handOffFrom = 96;
constexpr int handOffRuns = 64;

// At most how many points the painter makes of a cubic Bézier curve of these control points
// (in picture pixels) when it flattens it: it halves the curve until each part lies within
// half a pixel of its chord, at most nine times. A half of a half of the curve has a quarter of
// its second differences, and a part whose second differences are below a sixteenth of a pixel
// lies within the pixel's half; so the count follows from the control polygon alone, before any
// point is made.
inline double flattenedPoints(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    const QPointF a = p0 - 2 * p1 + p2;
    const QPointF b = p1 - 2 * p2 + p3;
    const double bend = std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
    if (!std::isfinite(bend))
        return 512;
    double parts = 1;
    while (parts < 512 && bend > parts * parts / 16)
        parts *= 2;
    return parts;
}

// A figure's outlines as the estimate reads them, made without flattening its curves: each curve
// stands as its control polygon, which holds the curve, is at least as long and crosses every
// row the curve crosses; `points` is what flattening would make of the whole figure.
struct FigureOutline
{
    QList<QPolygonF> outlines;
    double points = 0;
};

inline FigureOutline outlineOf(const QPainterPath &path, const QTransform &toPicture)
{
    FigureOutline figure;
    QPolygonF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        const QPointF p = toPicture.map(QPointF(e.x, e.y));
        if (e.isMoveTo()) {
            if (current.size() > 0)
                figure.outlines.append(std::exchange(current, QPolygonF()));
            current.append(p);
            figure.points += 1;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            const QPointF q1 = toPicture.map(QPointF(c2.x, c2.y));
            const QPointF q2 = toPicture.map(QPointF(end.x, end.y));
            const QPointF from = current.isEmpty() ? p : current.last();
            figure.points += flattenedPoints(from, p, q1, q2);
            current << p << q1 << q2;
            i += 2;
        } else {
            current.append(p);
            figure.points += 1;
        }
    }
    if (current.size() > 0)
        figure.outlines.append(current);
    return figure;
}

// The pen a shape is outlined with, as the estimate needs it: its width in picture pixels (0:
// the one-pixel line; below 0: none) and, for a dashed pen, the length of its pattern in picture
// pixels and the dashes in each pattern.
struct PenWork
{
    double width = -1;
    double period = 0;
    double dashesPerPeriod = 0;

    // The pen as the painter draws it through a mapping that scales by `scale`.
    static PenWork of(const QPen &pen, double scale)
    {
        PenWork w;
        if (pen.style() == Qt::NoPen)
            return w;
        w.width = std::isfinite(pen.widthF() * scale) ? pen.widthF() * scale : 0.0;
        if (pen.style() == Qt::SolidLine)
            return w;
        // The pattern is in the pen's widths; a cosmetic pen's are a pixel each.
        const QList<qreal> pattern = pen.dashPattern();
        double length = 0;
        for (const qreal part : pattern)
            length += std::abs(part);
        const double unit = w.width > 1 ? w.width : 1.0;
        w.period = length * unit;
        w.dashesPerPeriod = double(pattern.size() / 2);
        return w;
    }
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
    // pattern, and/or outlined with the pen.
    // `points`, where given, is what the painter makes of the outlines (a figure's curves are
    // flattened into more points than their control polygons hold).
    // `clipRuns` is the most rectangles a row of the clip holds, which cut a pattern fill's rows
    // into runs.
    double shape(const QList<QPolygonF> &outlines, bool fill, bool pattern, const PenWork &pen,
                 double points = -1, qint64 clipRuns = 1)
    {
        const bool stroke = pen.width >= 0;
        const bool wide = pen.width > 1;
        const double grow = stroke ? std::max(pen.width, 0.0) / 2 + 1 : 1;
        double units = work::shape;
        QRectF box;
        double length = 0;
        const bool counted = points >= 0;
        for (const QPolygonF &outline : outlines) {
            if (!counted)
                points = std::max(points, 0.0) + double(outline.size());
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
                if (wide)
                    addEdge(a.y(), b.y(), grow, 2);
            }
        }
        units += std::max(points, 0.0) * work::point + crossingsSquared() * work::hardCrossing;
        const QRectF covered = box.adjusted(-grow, -grow, grow, grow);
        const double area = visibleArea(covered);
        if (fill && pattern)
            units += area * work::patternPixel + handOffs(covered, clipRuns, false) * work::handOff;
        else if (fill)
            units += area * work::fillPixel;
        if (!stroke)
            return units;
        if (!wide)
            return units + length * work::linePixel;
        units += work::widePen;
        if (pen.period > 0) {
            // Each dash is a shape of its own, covering its own pixels however much the dashes
            // of a very wide pen overlap.
            const double dashes = std::ceil(length / pen.period) * pen.dashesPerPeriod;
            const double dashArea = std::min(
                double(m_canvas.width()) * m_canvas.height(),
                (pen.period / std::max(1.0, pen.dashesPerPeriod) + pen.width) * (pen.width + 2));
            return units + dashes * (work::dash + dashArea * work::fillPixel);
        }
        return units + std::min(area, length * (pen.width + 2)) * work::fillPixel;
    }

    // A bitmap drawn over the given outline (its destination in picture pixels).
    double image(const QPolygonF &destination, bool turned) const
    {
        return work::shape + visibleArea(destination.boundingRect()) *
                                 (turned ? work::turnedImagePixel : work::imagePixel);
    }

    // Decoding a bitmap of the given size, of `runBytes` bytes of compressed runs: each two bytes
    // fill up to 255 pixels.
    static double decode(qint64 width, qint64 height, qint64 runBytes)
    {
        const double pixels = double(width) * double(height);
        const double filled = std::min(pixels, double(runBytes) * 127.5);
        return work::shape + pixels * work::decodePixel + filled * work::runPixel +
               double(runBytes) * work::decodeByte;
    }

    // Text of `characters`, before it is measured: its set-up and its glyphs.
    static double text(qsizetype characters)
    {
        return work::text + double(characters) * work::glyph;
    }

    // The pixels of a text's box, once measured, in picture pixels.
    double textBox(const QPolygonF &box) const
    {
        return visibleArea(box.boundingRect()) * work::textPixel;
    }

    // A rectangle filled without outline (a pattern fill, a text's opaque box). The player draws
    // a rectangle's pattern in bands of rows (patternBandRows) where it can (`banded`);
    // `clipRuns` is the most rectangles a row of the clip holds.
    double rectangleFill(const QPolygonF &outline, bool pattern, qint64 clipRuns = 1,
                         bool banded = true) const
    {
        const QRectF box = outline.boundingRect();
        if (!pattern)
            return work::shape + visibleArea(box) * work::fillPixel;
        return work::shape + visibleArea(box) * work::patternPixel +
               handOffs(box, clipRuns, banded) * work::handOff;
    }

    // The rows of a rectangle's pattern fill the player gives the painter at a time, through a
    // clip of `clipRuns` rectangles a row at most: fewer runs than the painter hands to its
    // threads, or a row alone where even that holds more.
    static int patternBandRows(qint64 clipRuns)
    {
        return int(std::max<qint64>(1, (handOffFrom - 1) / std::max<qint64>(1, clipRuns)));
    }

    // The parts the painter hands to its threads for a pattern fill over the box, through a clip
    // of `clipRuns` runs a row: a shape's rows go to the painter in one call, a rectangle's in
    // bands (`banded`), where only a row of handOffFrom runs or more is handed over.
    double handOffs(const QRectF &box, qint64 clipRuns, bool banded) const
    {
        const QRectF visible = box.intersected(QRectF(QPointF(0, 0), QSizeF(m_canvas)));
        if (!visible.isValid())
            return 0;
        const double rows = std::ceil(visible.height());
        const double perRow = double(std::max<qint64>(1, clipRuns));
        if (banded)
            return perRow < handOffFrom ? 0.0 : rows * std::ceil(perRow / handOffRuns);
        const double runs = rows * perRow;
        return runs < handOffFrom ? 0.0 : std::ceil(runs / handOffRuns);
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
