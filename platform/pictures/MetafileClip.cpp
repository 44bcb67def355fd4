#include "MetafileClip.h"

#include "MetafileWork.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform::metafile::detail {

namespace {

// The number of bands of a region (runs of rectangles of one top) and the most rectangles in
// one band: a combination of two regions has at most the sum of their bands, each of at most
// the sum of their widest bands.
struct Bands
{
    qint64 count = 0;
    qint64 widest = 0;
};

Bands bandsOf(const QRegion &region)
{
    Bands bands;
    qint64 inBand = 0;
    int top = 0;
    for (const QRect &r : region) {
        if (bands.count == 0 || r.top() != top) {
            ++bands.count;
            top = r.top();
            inBand = 0;
        }
        bands.widest = std::max(bands.widest, ++inBand);
    }
    return bands;
}

// Rectangles sorted top to bottom and left to right, in bands of one height, the overlapping
// and touching ones of a band joined: the form QRegion::setRects takes. False when the
// rectangles do not fall into bands (a rectangle reaching into another's rows).
bool toBands(QList<QRect> &rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    QList<QRect> bands;
    bands.reserve(rects.size());
    for (const QRect &r : std::as_const(rects)) {
        if (bands.isEmpty() || r.top() > bands.last().bottom()) {
            bands.append(r);
            continue;
        }
        QRect &last = bands.last();
        if (r.top() != last.top() || r.bottom() != last.bottom())
            return false;
        if (r.left() <= last.right() + 1)
            last.setRight(std::max(last.right(), r.right()));
        else
            bands.append(r);
    }
    rects = std::move(bands);
    return true;
}

// The pixels whose centres lie inside the outline by the fill rule, within `bounds`: each row's
// runs of pixels, rows of the same runs joined into one band, as QRegion::setRects takes them.
// Qt's own region of a polygon takes time that grows far faster than its rectangles on a tall
// picture (seconds for a zigzag of a hundred points down the largest one); this takes time in
// proportion to the crossings of the outline with the rows.
QRegion scanned(const QPolygonF &outline, Qt::FillRule rule, const QRect &bounds, qint64 most)
{
    struct Edge
    {
        double x0, y0, slope;
        int direction, first, last; // the rows whose centres it crosses
    };
    std::vector<Edge> edges;
    edges.reserve(size_t(outline.size()));
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % outline.size()];
        if (a.y() == b.y())
            continue;
        const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        const int first = std::max(bounds.top(), int(std::ceil(top - 0.5)));
        const int last = std::min(bounds.bottom(), int(std::ceil(bottom - 0.5)) - 1);
        if (first <= last)
            edges.push_back({a.x(), a.y(), (b.x() - a.x()) / (b.y() - a.y()),
                             b.y() > a.y() ? 1 : -1, first, last});
    }
    if (edges.empty())
        return {};
    std::sort(edges.begin(), edges.end(),
              [](const Edge &a, const Edge &b) { return a.first < b.first; });
    std::vector<const Edge *> active;
    std::vector<std::pair<double, int>> crossings;
    std::vector<std::pair<int, int>> runs, previous;
    QList<QRect> rects;
    rects.reserve(most);
    qsizetype bandStart = 0;
    size_t next = 0;
    const int lastRow =
        std::max_element(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) {
            return a.last < b.last;
        })->last;
    for (int y = edges.front().first; y <= lastRow; ++y) {
        while (next < edges.size() && edges[next].first == y)
            active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge *e) { return e->last < y; });
        crossings.clear();
        for (const Edge *e : active)
            crossings.emplace_back(e->x0 + (y + 0.5 - e->y0) * e->slope, e->direction);
        std::sort(crossings.begin(), crossings.end());
        runs.clear();
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += rule == Qt::OddEvenFill ? 1 : crossings[i].second;
            const bool inside = rule == Qt::OddEvenFill ? winding % 2 != 0 : winding != 0;
            if (!inside)
                continue;
            const int left = std::max(bounds.left(), int(std::ceil(crossings[i].first - 0.5)));
            const int right =
                std::min(bounds.right(), int(std::ceil(crossings[i + 1].first - 0.5)) - 1);
            if (left > right)
                continue;
            if (!runs.empty() && left <= runs.back().second + 1)
                runs.back().second = std::max(runs.back().second, right);
            else
                runs.emplace_back(left, right);
        }
        if (!runs.empty() && runs == previous && bandStart < rects.size() &&
            rects.last().bottom() == y - 1) {
            for (qsizetype i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        bandStart = rects.size();
        for (const auto &[left, right] : runs)
            rects.append(QRect(QPoint(left, y), QPoint(right, y)));
        previous.swap(runs);
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

} // namespace

RegionMaker::RegionMaker(QSize picture, Pay pay)
    : m_picture(QPoint(0, 0), picture),
      m_bounds(-picture.width(), -picture.height(), 3 * picture.width(), 3 * picture.height()),
      m_pay(std::move(pay))
{}

bool RegionMaker::mayMake(qint64 rects) const
{
    return rects <= clip::maxRects && m_kept + rects <= clip::maxRectsKept;
}

QRegion RegionMaker::bounded(const QRect &r) const
{
    return QRegion(r & m_bounds);
}

QRegion RegionMaker::fromRects(const QList<QRect> &input)
{
    if (!charge(double(input.size()) * clip::rectWork))
        return {};
    if (input.size() > clip::maxRects) {
        QRect box;
        for (const QRect &r : input)
            box |= r.normalized() & m_bounds;
        return bounded(box);
    }
    QList<QRect> rects;
    rects.reserve(input.size());
    QRect box;
    for (const QRect &r : input) {
        const QRect inside = r.normalized() & m_bounds;
        if (inside.isEmpty())
            continue;
        rects.append(inside);
        box |= inside;
    }
    if (rects.isEmpty())
        return {};
    if (!charge(double(rects.size()) * std::log2(double(rects.size()) + 1) * clip::rectWork))
        return bounded(box);
    QList<QRect> banded = rects;
    if (toBands(banded)) {
        if (!mayMake(banded.size()))
            return bounded(box);
        QRegion region;
        region.setRects(banded.constData(), int(banded.size()));
        return region;
    }
    // Rectangles out of bands are joined one by one. Their union has at most a band between
    // each two of their tops and bottoms, each of at most all of them.
    const qint64 n = rects.size();
    const qint64 most = 2 * n * n;
    if (!mayMake(most) || !charge(double(most) * clip::rectWork))
        return bounded(box);
    // Joined in pairs, then pairs of pairs, so no region is joined to many times over.
    std::vector<QRegion> level;
    level.reserve(size_t(n));
    for (const QRect &r : std::as_const(rects))
        level.emplace_back(r);
    while (level.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(level.size() / 2 + 1);
        for (size_t i = 0; i < level.size(); i += 2)
            next.push_back(i + 1 < level.size() ? level[i].united(level[i + 1]) : level[i]);
        level = std::move(next);
    }
    return level.front();
}

QRegion RegionMaker::fromPath(const QPainterPath &path, Qt::FillRule rule)
{
    if (!charge(double(path.elementCount()) * clip::rectWork))
        return {};
    // The scan converter gives a rectangle for each two edges crossing a row, and walks every
    // row between the outline's top and bottom: the rows its edges cross, summed, bound both.
    // They are bounded from the path's control polygons before its curves are flattened (a
    // curve crosses no more rows than its control polygon, and flattening makes at most
    // flattenedPoints of it), so a path of many long curves is made coarse without ever
    // holding their points.
    constexpr double far = double(1 << 24);
    const FigureOutline figure = outlineOf(path, QTransform());
    double crossings = figure.points;
    bool within = true;
    QRectF box;
    for (const QPolygonF &outline : figure.outlines) {
        box |= outline.boundingRect();
        for (qsizetype i = 0; i < outline.size() && within; ++i) {
            const QPointF a = outline[i];
            const QPointF b = outline[(i + 1) % outline.size()];
            within = std::abs(a.x()) < far && std::abs(a.y()) < far;
            crossings += std::abs(b.y() - a.y());
        }
        // The outline joins each figure to the first one's start and back.
        crossings += 2 * (std::abs(outline.first().y() - figure.outlines.first().first().y()) + 1);
    }
    const QRect coarse = within ? box.toAlignedRect() : m_bounds;
    if (!within || !mayMake(qint64(crossings / 2) + 1) || !charge(crossings * clip::rectWork))
        return bounded(coarse);
    const QPolygonF outline = path.toFillPolygon();
    if (outline.size() < 3)
        return {};
    return scanned(outline, rule, m_bounds, qint64(crossings / 2) + 1);
}

std::optional<QRegion> RegionMaker::combine(const std::optional<QRegion> &current,
                                            const std::optional<QRegion> &with, int mode)
{
    if (mode == clip::Copy)
        return with;
    if (!with || mode < clip::And || mode > clip::Copy)
        return current; // the record is refused, as GDI refuses it
    const QRegion base = current ? *current : QRegion(m_picture);
    const QRegion &other = *with;
    if (!charge(double(base.rectCount() + other.rectCount()) * clip::rectWork))
        return current;
    qint64 most = 0;
    if (mode == clip::And && (base.rectCount() <= 1 || other.rectCount() <= 1)) {
        most = base.rectCount() + other.rectCount();
    } else {
        const Bands a = bandsOf(base), b = bandsOf(other);
        most = (a.count + b.count + 1) * (a.widest + b.widest + 1);
    }
    // The operation walks both regions' bands and writes the rectangles it makes, at most
    // `most`: charged at that before it is done, unless that is more than a region may hold.
    if (!mayMake(most) || !charge(double(most) * clip::rectWork)) {
        // Too many rectangles: a coarser clip, never one that hides what the file draws.
        switch (mode) {
        case clip::And:
            return bounded(base.boundingRect() & other.boundingRect());
        case clip::Diff:
            return base;
        default:
            return bounded(base.boundingRect() | other.boundingRect());
        }
    }
    QRegion result;
    switch (mode) {
    case clip::And:
        result = base.intersected(other);
        break;
    case clip::Or:
        result = base.united(other);
        break;
    case clip::Xor:
        result = base.xored(other);
        break;
    default:
        result = base.subtracted(other);
        break;
    }
    return result;
}

std::optional<QRegion> RegionMaker::effective(const ClipState &state)
{
    if (state.region && state.meta)
        return combine(state.meta, state.region, clip::And);
    return state.region ? state.region : state.meta;
}

bool PainterClip::give(QPainter &painter, const std::optional<QRegion> &region,
                       const RegionMaker::Pay &pay)
{
    auto charge = [&pay](double units) { return !pay || pay(units); };
    if (m_given && m_region.has_value() == region.has_value()) {
        if (!region)
            return true;
        if (!charge(double(std::min(region->rectCount(), m_region->rectCount())) *
                    clip::compareWork))
            return false;
        if (*region == *m_region)
            return true;
    }
    painter.resetTransform();
    // An opaque background puts the painter's drawing through a stand-in that takes a region
    // only as a path, rasterized in one call; a transparent one hands it to the painter's own
    // clip, which takes it as rectangles. The clip outlasts the mode, so the mode is put back.
    const Qt::BGMode mode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    const auto restoreMode = qScopeGuard([&] { painter.setBackgroundMode(mode); });
    if (!region) {
        painter.setClipping(false);
        m_given = true;
        m_region.reset();
        return true;
    }
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    if (!charge(double(region->rectCount()) * clip::rectWork))
        return false;
    const QRegion inside = *region & device;
    const QRect box = inside.boundingRect();
    // The spans the painter makes, the room it sets aside for them and the widest row.
    qint64 spans = 0;
    const Bands bands = bandsOf(inside);
    for (const QRect &r : inside)
        spans += r.height();
    const qint64 rects = inside.rectCount();
    const qint64 lines = qint64(device.height()) * clip::painterSpanBytes;
    const bool asRegion =
        qint64(box.height()) * rects * clip::painterSpanBytes + lines <= clip::maxPainterClipBytes;
    if (rects <= 1 || spans * clip::painterSpanBytes + lines > clip::maxPainterClipBytes) {
        // A rectangle, or a region past the painter's memory: its bounding rectangle, which
        // hides nothing the region shows.
        if (!charge(work::shape))
            return false;
        painter.setClipRect(box, Qt::ReplaceClip);
    } else if (asRegion) {
        if (!charge(double(spans) * clip::spanWork))
            return false;
        // The rectangle first gives the painter a clip of its own, switched on, which the
        // region then replaces; a region given over a clip the painter holds switched off
        // would stay off.
        painter.setClipRect(box, Qt::ReplaceClip);
        painter.setClipRegion(inside, Qt::ReplaceClip);
    } else {
        // Few spans in many bands (an ellipse, the outline of a text): as a path, whose spans
        // the painter makes one by one instead of setting room aside for every band's.
        if (!charge(double(rects) * clip::pathRectWork +
                    double(spans) * double(bands.widest) * clip::pathSpanWork))
            return false;
        QPainterPath path;
        path.addRegion(inside);
        painter.setClipPath(path, Qt::ReplaceClip);
    }
    m_given = true;
    m_region = region;
    return true;
}

} // namespace platform::metafile::detail
