#pragma once

// Pens of a metafile's records, made as GDI draws them.
//
// A pen's style word holds its dash style (the low four bits), its end caps, its joins and its
// type. GDI draws two kinds of pen:
// - the one-pixel line (a cosmetic pen, or a pen of CreatePen of width 0 or 1): one pixel wide
//   whatever the mapping, in GDI's own dash patterns counted in pixels;
// - the wide line (ExtCreatePen's geometric pens, and CreatePen's wider ones): its width in
//   logical units, with the end caps and joins its style asks for (round unless it says
//   otherwise). ExtCreatePen's geometric pens draw their dashes in lengths of the pen's width;
//   a wider pen of CreatePen draws solid whatever dash style it names, as GDI draws it.

#include <QColor>
#include <QList>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::metafile::detail {

namespace penstyle {
constexpr quint32 styleMask = 0x0F, endCapMask = 0xF00, joinMask = 0xF000, typeMask = 0xF0000;
constexpr quint32 geometric = 0x10000;
enum Kind {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
    InsideFrame = 6,
    UserStyle = 7,
    Alternate = 8
};
// ExtCreatePen refuses a user style of more entries than this.
constexpr quint32 maxUserEntries = 16;
// GDI's mitre limit until a record sets another: a mitre at most ten widths long.
constexpr double defaultMiterLimit = 10;
} // namespace penstyle

// GDI's dash patterns for the named styles, on and off in turn: in pixels for the one-pixel
// line, in pen widths for the wide one. Empty for a solid line.
inline QList<qreal> gdiDashes(int kind, bool onePixel)
{
    using namespace penstyle;
    switch (kind) {
    case Dash:
        return onePixel ? QList<qreal>{18, 6} : QList<qreal>{3, 1};
    case Dot:
        return onePixel ? QList<qreal>{3, 3} : QList<qreal>{1, 1};
    case DashDot:
        return onePixel ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1};
    case DashDotDot:
        return onePixel ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1};
    case Alternate:
        return onePixel ? QList<qreal>{1, 1} : QList<qreal>{};
    default:
        return {};
    }
}

// Gives the pen the dash pattern (in its widths), or leaves it solid where the pattern draws
// nothing but a solid line: no entries, or entries of no length at all. An odd count of
// entries runs twice, its dashes and gaps trading places the second time, as GDI runs it.
inline void setDashes(QPen &pen, QList<qreal> pattern)
{
    double sum = 0;
    for (qreal &entry : pattern) {
        if (!std::isfinite(entry) || entry < 0)
            entry = 0;
        sum += entry;
    }
    if (pattern.isEmpty() || !(sum > 0))
        return;
    if (pattern.size() % 2 != 0)
        pattern += QList<qreal>(pattern);
    pen.setDashPattern(pattern);
}

inline Qt::PenCapStyle gdiCap(quint32 style)
{
    switch (style & penstyle::endCapMask) {
    case 0x100:
        return Qt::SquareCap;
    case 0x200:
        return Qt::FlatCap;
    default:
        return Qt::RoundCap;
    }
}

// A mitre longer than the limit is drawn bevelled, as SvgMiterJoin draws it (MiterJoin would
// cut the mitre off at the limit instead).
inline Qt::PenJoinStyle gdiJoin(quint32 style)
{
    switch (style & penstyle::joinMask) {
    case 0x1000:
        return Qt::BevelJoin;
    case 0x2000:
        return Qt::SvgMiterJoin;
    default:
        return Qt::RoundJoin;
    }
}

// The one-pixel line: Qt's cosmetic pen of width 0, its dashes counted in pixels.
inline QPen onePixelPen(const QColor &colour, int kind, const QList<qreal> &dashes)
{
    QPen pen(colour, 0);
    setDashes(pen, dashes.isEmpty() ? gdiDashes(kind, true) : dashes);
    return pen;
}

// The pen of CreatePen and CreatePenIndirect (WMF and EMF), of a width in logical units.
inline QPen createdPen(quint32 style, double width, const QColor &colour)
{
    const int kind = int(style & penstyle::styleMask);
    if (kind == penstyle::Null)
        return QPen(Qt::NoPen);
    if (!(width > 1))
        return onePixelPen(colour, kind, {});
    QPen pen(colour, width);
    pen.setCapStyle(gdiCap(style));
    pen.setJoinStyle(gdiJoin(style));
    return pen;
}

// The pen of ExtCreatePen: its style, width (in logical units), the style of its brush (a
// hollow brush draws nothing), its colour and the entries of a user style (in logical units).
inline QPen extendedPen(quint32 style, double width, quint32 brushStyle, const QColor &colour,
                        const std::vector<quint32> &entries)
{
    const int kind = int(style & penstyle::styleMask);
    if (kind == penstyle::Null || brushStyle == 1)
        return QPen(Qt::NoPen);
    const bool userStyle = kind == penstyle::UserStyle;
    if (userStyle && entries.size() > penstyle::maxUserEntries)
        return createdPen(style & ~penstyle::styleMask, width, colour); // refused: solid
    QList<qreal> user;
    for (quint32 entry : entries)
        user.append(qreal(entry));
    const bool geometric = (style & penstyle::typeMask) == penstyle::geometric;
    if (!geometric || !(width > 1))
        return onePixelPen(colour, kind, userStyle ? user : QList<qreal>{});
    QPen pen(colour, width);
    pen.setCapStyle(gdiCap(style));
    pen.setJoinStyle(gdiJoin(style));
    if (userStyle) {
        for (qreal &entry : user)
            entry /= width;
        setDashes(pen, user);
    } else {
        setDashes(pen, gdiDashes(kind, false));
    }
    return pen;
}

} // namespace platform::metafile::detail
