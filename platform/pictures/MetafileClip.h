#pragma once

// Clip regions of the metafile players, kept as GDI keeps them: in device pixels (the
// picture's), made of rectangles in bands, combined by the modes of the clip records.
//
// A region of rectangles costs memory and time in proportion to their number, and a few bytes
// of a record can ask for a great many: a zigzag path of a thousand points across the page is
// a rectangle for every crossing in every row, and combining two regions of many bands and many
// rectangles a band can give their product. So every region is bounded before it is made: one
// that would hold more than `maxRects` rectangles, or take the picture past `maxRectsKept`
// rectangles held at once, is made coarser instead (its bounding rectangle, or the clip left as
// it was), which only a file no drawing program writes ever asks for.

#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <functional>
#include <optional>

namespace platform::metafile::detail {

namespace clip {
// The modes of ExtSelectClipRgn and SelectClipPath.
enum Mode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };
// A clip path of an ellipse over the largest picture is some four thousand rectangles, the
// outline of a line of text several times that; four megabytes of rectangles is past any clip
// a drawing program writes.
constexpr qint64 maxRects = qint64(1) << 18;
// Every state SaveDC keeps can hold regions of its own: those kept hold at most this many
// rectangles together (16 MB).
constexpr qint64 maxRectsKept = qint64(1) << 20;
// The painter sets room aside for a clip region's every rectangle on each of its rows, and
// fails outright where that cannot be had (four thousand rows of a hundred thousand rectangles
// ask for gigabytes): a clip past this many is given to the painter as its bounding rectangle.
constexpr qint64 maxPainterSpans = qint64(1) << 24;
// The work of a rectangle a region operation reads or makes, in the units of MetafileWork.h.
constexpr double rectWork = 64;
} // namespace clip

// What the records clip to: the clip region and the meta region SetMetaRgn made, each absent
// until a record sets it (then the whole picture is drawn on). SaveDC keeps both.
struct ClipState
{
    std::optional<QRegion> region;
    std::optional<QRegion> meta;
};

// Makes and combines the regions of one picture, within the bounds above. Each step is charged
// to the picture's budget before it is taken, through `pay` (none: every step is paid): a step
// the budget cannot pay for is not taken, and a bare region stands in for what it would have
// made (the play is over by then, and nothing more is drawn through it).
class RegionMaker
{
public:
    using Pay = std::function<bool(double units)>;
    explicit RegionMaker(QSize picture, Pay pay = {});

    // A region of rectangles in bands, as GDI's region data holds them (each band's rectangles
    // of one height, left to right, the bands top to bottom); rectangles in another order are
    // joined one by one, within the bounds.
    QRegion fromRects(const QList<QRect> &rects);
    // The region inside a path (in picture pixels) by its fill rule.
    QRegion fromPath(const QPainterPath &path, Qt::FillRule rule);
    // The clip after a record combines the region with the current clip by the mode (none: the
    // whole picture); absent after a copy of no region.
    std::optional<QRegion> combine(const std::optional<QRegion> &current,
                                   const std::optional<QRegion> &with, int mode);
    // The region drawing is clipped to: the clip within the meta region.
    std::optional<QRegion> effective(const ClipState &state);
    // Charges `units` of work in the units of MetafileWork.h; false when the budget cannot pay.
    bool charge(double units) { return !m_pay || m_pay(units); }
    // A state SaveDC keeps holds its regions until RestoreDC lets it go: its rectangles count
    // against those the picture may hold at once.
    void kept(const ClipState &state) { m_kept += rects(state); }
    void released(const ClipState &state) { m_kept -= rects(state); }

private:
    static qint64 rects(const ClipState &state)
    {
        return (state.region ? state.region->rectCount() : 0) +
               (state.meta ? state.meta->rectCount() : 0);
    }
    // True when a region of up to `rects` more rectangles may be made.
    bool mayMake(qint64 rects) const;
    QRegion bounded(const QRect &r) const;

    QRect m_picture;
    QRect m_bounds; // the picture and as much again on each side, where a region may reach
    qint64 m_kept = 0;
    Pay m_pay;
};

} // namespace platform::metafile::detail
