#include "MetafileClip.h"

#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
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

} // namespace

RegionMaker::RegionMaker(QSize picture)
    : m_picture(QPoint(0, 0), picture),
      m_bounds(-picture.width(), -picture.height(), 3 * picture.width(), 3 * picture.height())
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
    m_work += double(input.size()) * clip::rectWork;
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
    m_work += double(rects.size()) * std::log2(double(rects.size()) + 1) * clip::rectWork;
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
    if (!mayMake(most))
        return bounded(box);
    m_work += double(most) * clip::rectWork;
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
    const QPolygonF outline = path.toFillPolygon();
    if (outline.size() < 3)
        return {};
    m_work += double(outline.size()) * clip::rectWork;
    // The scan converter gives a rectangle for each two edges crossing a row, and walks every
    // row between the outline's top and bottom: the rows its edges cross, summed, bound both.
    constexpr double far = double(1 << 24);
    double crossings = 0;
    bool within = true;
    for (qsizetype i = 0; i < outline.size() && within; ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % outline.size()];
        within = std::abs(a.x()) < far && std::abs(a.y()) < far;
        crossings += std::abs(b.y() - a.y()) + 1;
    }
    const QRectF box = outline.boundingRect();
    const QRect coarse = within ? box.toAlignedRect() : m_bounds;
    if (!within || !mayMake(qint64(crossings / 2) + 1))
        return bounded(coarse);
    m_work += crossings * clip::rectWork;
    return QRegion(outline.toPolygon(), rule).intersected(m_bounds);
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
    m_work += double(base.rectCount() + other.rectCount()) * clip::rectWork;
    qint64 most = 0;
    if (mode == clip::And && (base.rectCount() <= 1 || other.rectCount() <= 1)) {
        most = base.rectCount() + other.rectCount();
    } else {
        const Bands a = bandsOf(base), b = bandsOf(other);
        most = (a.count + b.count + 1) * (a.widest + b.widest + 1);
    }
    if (!mayMake(most)) {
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
    m_work += double(result.rectCount()) * clip::rectWork;
    return result;
}

std::optional<QRegion> RegionMaker::effective(const ClipState &state)
{
    if (state.region && state.meta)
        return combine(state.meta, state.region, clip::And);
    return state.region ? state.region : state.meta;
}

} // namespace platform::metafile::detail
