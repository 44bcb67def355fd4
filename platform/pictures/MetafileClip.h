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
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <algorithm>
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
// The painter keeps the clip it is given as spans, 16 bytes each with a line of 16 bytes for
// every row of the picture. Given a region, it sets room aside for every rectangle of the region
// on each row between the region's top and bottom, and the first drawing through it fills in a
// span for each row of each rectangle; given a path, it makes the spans the path covers, one by
// one, after rasterizing its edges (a text's outline of a hundred thousand rectangles takes it
// most of a second). A region whose room stays within this (a region of two thousand
// full-height stripes on the largest picture would take 128 MB) is given whole; any other is
// given in bands of rows, each within `maxBandBytes` (which the painter makes quickly, where
// room of tens of megabytes costs it as much again in the memory's first touch), and a drawing
// through it is made once through each band it covers (PainterClip::paint).
constexpr qint64 painterSpanBytes = 16;
constexpr qint64 maxPainterClipBytes = qint64(48) << 20;
constexpr qint64 maxBandBytes = qint64(4) << 20;
// The painter's work for each span of a region it is given whole in room past a band's (it
// makes the span in room of tens of megabytes, and draws through it), for each span of a band
// of rows or of a region whose room is within a band's, which it makes and reads far faster,
// and for each band it is given anew: the line of every row of
// the picture it clears and the band's room it sets aside (bench_metafile_work prints Qt's own
// time for clips of text outlines, dithered masks and stripes beside this).
constexpr double spanWork = 256;
constexpr double bandSpanWork = 32;
constexpr double bandWork = 524288;
// Comparing a region with the one the painter holds, for each rectangle.
constexpr double compareWork = 4;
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

// What the painter clips to: one region of picture pixels, given to it whole in place of the
// one before, never combined with it by the painter (which would turn the two into a path and
// rasterize it in one call the play's clock cannot cut short). A region the painter holds
// already (a RestoreDC that brings back the clip in force) costs nothing more. A region whose
// spans are past the painter's memory is held in bands of rows: each drawing is made once
// through each band (paint()).
class PainterClip
{
public:
    // Gives the painter the region (none: no clip) with its transform reset, charging its work
    // through `pay` first; false, and the painter's clip as it was, when the budget cannot pay.
    bool give(QPainter &painter, const std::optional<QRegion> &region, const RegionMaker::Pay &pay);
    // The bands of rows a drawing over `box` (on the picture) is made through: 1 where the
    // painter holds the clip whole.
    int bandsUnder(const QRectF &box) const;
    // Draws through each band the drawing's `box` covers (`draw` once, where the clip is held
    // whole), the painter's transform kept for each; a band the painter does not hold is
    // charged as it is given, and the bands stop once the budget cannot pay.
    void paint(QPainter &painter, const QRectF &box, const std::function<void()> &draw,
               const RegionMaker::Pay &pay);

    // The rows of the picture, top to bottom, that a region is given in: bands whose room for
    // spans, as the painter sets it aside, is within `bytes` each (one band where the whole is).
    static QList<QRect> bandsOf(const QRegion &region, int width, qint64 bytes);

private:
    bool m_given = false; // whether the painter holds a clip of this player's yet
    std::optional<QRegion> m_region;
    QList<QRect> m_bands;   // the bands of rows of a region held in bands; empty: held whole
    QList<QRegion> m_parts; // its rectangles in each band
    qsizetype m_held = 0;   // the band the painter holds
};

} // namespace platform::metafile::detail
