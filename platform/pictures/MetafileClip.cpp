#include "MetafileClip.h"

#include "MetafileWork.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <climits>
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

namespace {

// Gives the painter the region in place of its clip, its transform reset. An opaque background
// puts the painter's drawing through a stand-in that takes a region only as a path, rasterized
// in one call; a transparent one hands it to the painter's own clip, which takes it as
// rectangles. The clip outlasts the mode, so the mode is put back.
void setPainterRegion(QPainter &painter, const QRegion &region)
{
    painter.resetTransform();
    const Qt::BGMode mode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    // The rectangle first gives the painter a clip of its own, switched on, which the region
    // then replaces; a region given over a clip the painter holds switched off would stay off.
    painter.setClipRect(region.boundingRect(), Qt::ReplaceClip);
    if (region.rectCount() > 1)
        painter.setClipRegion(region, Qt::ReplaceClip);
    painter.setBackgroundMode(mode);
}

// The region's rectangles in each band, taken in one walk of them: a band of the region that
// runs on past a band's last row is cut there, and its rest begins the next.
QList<QRegion> partsOf(const QRegion &region, const QList<QRect> &bands)
{
    QList<QRegion> parts;
    parts.reserve(bands.size());
    const QRect *at = region.begin();
    int carried = INT_MIN; // the first row not yet taken of the region's band at `at`
    for (const QRect &band : bands) {
        QList<QRect> rects;
        while (at != region.end() && at->bottom() < band.top()) {
            ++at;
            carried = INT_MIN;
        }
        while (at != region.end() && at->top() <= band.bottom()) {
            const QRect *next = at;
            while (next != region.end() && next->top() == at->top())
                ++next;
            const int top = std::max({at->top(), carried, band.top()});
            const int bottom = std::min(at->bottom(), band.bottom());
            for (const QRect *r = at; r != next; ++r)
                rects.append(QRect(QPoint(r->left(), top), QPoint(r->right(), bottom)));
            if (at->bottom() > band.bottom()) {
                carried = band.bottom() + 1;
                break;
            }
            at = next;
            carried = INT_MIN;
        }
        QRegion part;
        part.setRects(rects.constData(), int(rects.size()));
        parts.append(part);
    }
    return parts;
}

qint64 spansOf(const QRegion &region)
{
    qint64 spans = 0;
    for (const QRect &r : region)
        spans += r.height();
    return spans;
}

} // namespace

QList<QRect> PainterClip::bandsOf(const QRegion &region, int width, qint64 bytes)
{
    QList<QRect> bands;
    int top = 0, bottom = -1;
    qint64 held = 0; // the rectangles of the band being made
    const auto close = [&] {
        if (held > 0)
            bands.append(QRect(0, top, width, bottom - top + 1));
        held = 0;
    };
    for (const QRect *at = region.begin(); at != region.end();) {
        // A band of the region: its rectangles share their rows.
        const QRect *next = at;
        while (next != region.end() && next->top() == at->top())
            ++next;
        const qint64 count = next - at;
        const qint64 rowsAlone = std::max<qint64>(1, bytes / (count * clip::painterSpanBytes));
        for (int y = at->top(); y <= at->bottom();) {
            const int last = int(std::min<qint64>(at->bottom(), y + rowsAlone - 1));
            if (held > 0 &&
                qint64(last - top + 1) * (held + count) * clip::painterSpanBytes <= bytes) {
                bottom = last;
                held += count;
            } else {
                close();
                top = y;
                bottom = last;
                held = count;
            }
            y = last + 1;
        }
        at = next;
    }
    close();
    return bands;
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
    if (!region) {
        painter.setClipping(false);
        m_given = true;
        m_region.reset();
        m_bands.clear();
        return true;
    }
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    if (!charge(double(region->rectCount()) * clip::rectWork))
        return false;
    const QRegion inside = *region & device;
    const QRect box = inside.boundingRect();
    // The spans the painter makes, and the room it sets aside for them.
    const qint64 spans = spansOf(inside);
    const qint64 rects = inside.rectCount();
    const qint64 room =
        clip::maxPainterClipBytes - qint64(device.height()) * clip::painterSpanBytes;
    QList<QRect> bands;
    QList<QRegion> parts;
    if (rects <= 1) {
        if (!charge(work::shape))
            return false;
        setPainterRegion(painter, QRegion(box));
    } else if (const qint64 bytes = qint64(box.height()) * rects * clip::painterSpanBytes;
               bytes <= room) {
        // Room within a band's is made as quickly as a band's, whatever the region: a region
        // of a few stripes selected in turn with another costs the painter little each time.
        const double perSpan = bytes <= clip::maxBandBytes ? clip::bandSpanWork : clip::spanWork;
        if (!charge(double(spans) * perSpan))
            return false;
        setPainterRegion(painter, inside);
    } else {
        // Many bands of a few spans each (an ellipse, the outline of a text, a dithered mask),
        // or more spans than the painter's memory holds (thousands of stripes down the page):
        // in bands of rows, the first given now, each given again as a drawing is made through
        // it.
        bands = bandsOf(inside, device.width(), clip::maxBandBytes);
        if (bands.isEmpty())
            return false;
        parts = partsOf(inside, bands);
        const QRegion &first = parts.first();
        if (!charge(clip::bandWork + double(first.rectCount()) * clip::rectWork +
                    double(spansOf(first)) * clip::bandSpanWork))
            return false;
        setPainterRegion(painter, first);
    }
    m_given = true;
    m_region = region;
    m_bands = std::move(bands);
    m_parts = std::move(parts);
    m_held = 0;
    return true;
}

namespace {

// The bands of rows a box on the picture covers: [first, last).
std::pair<qsizetype, qsizetype> covered(const QList<QRect> &bands, const QRectF &box)
{
    const double top = std::floor(box.top()), bottom = std::ceil(box.bottom());
    const auto first = std::lower_bound(bands.begin(), bands.end(), top,
                                        [](const QRect &b, double y) { return b.bottom() < y; });
    const auto last = std::lower_bound(first, bands.end(), bottom,
                                       [](const QRect &b, double y) { return b.top() <= y; });
    return {first - bands.begin(), last - bands.begin()};
}

} // namespace

int PainterClip::bandsUnder(const QRectF &box) const
{
    if (m_bands.size() <= 1)
        return 1;
    const auto [first, last] = covered(m_bands, box);
    return std::max<int>(1, int(last - first));
}

void PainterClip::paint(QPainter &painter, const QRectF &box, const std::function<void()> &draw,
                        const RegionMaker::Pay &pay)
{
    if (m_bands.size() <= 1) {
        draw();
        return;
    }
    const QTransform kept = painter.transform();
    const auto [first, last] = covered(m_bands, box);
    // The band the painter holds first, so that drawings within one band give it nothing anew.
    std::vector<qsizetype> order;
    if (m_held >= first && m_held < last)
        order.push_back(m_held);
    for (qsizetype i = first; i < last; ++i)
        if (i != m_held)
            order.push_back(i);
    for (const qsizetype i : order) {
        if (m_held != i) {
            const QRegion &part = m_parts[i];
            if (pay && !pay(clip::bandWork + double(part.rectCount()) * clip::rectWork +
                            double(spansOf(part)) * clip::bandSpanWork))
                break;
            setPainterRegion(painter, part);
            m_held = i;
        }
        painter.setTransform(kept);
        draw();
    }
    painter.setTransform(kept);
}

} // namespace platform::metafile::detail
