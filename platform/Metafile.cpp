#include "Metafile.h"

#include "PictureLoader.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The size of a metafile that gives none: Windows shows such a file in a picture control at
// an arbitrary size too.
constexpr int defaultSide = 256;
// The largest side a metafile is shown at: a metafile is a drawing, and its page can be any
// size at all, so larger ones are shrunk to this (keeping their shape).
constexpr int maxSide = 4096;
constexpr double pixelsPerInch = 96.0;

constexpr quint32 placeableKey = 0x9AC6CDD7;
constexpr quint32 emfSignature = 0x464D4520;

struct Reader
{
    const QByteArray &b;
    bool fits(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= b.size(); }
    quint16 u16(qsizetype at) const
    {
        return fits(at, 2) ? quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)) : 0;
    }
    qint16 s16(qsizetype at) const { return qint16(u16(at)); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); }
    qint32 s32(qsizetype at) const { return qint32(u32(at)); }
    float f32(qsizetype at) const
    {
        const quint32 raw = u32(at);
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? value : 0.0f;
    }
};

QColor colorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A device-independent bitmap in memory (header, colours, bits) as a picture: given the file
// header a bitmap file has, it goes through the loader's own checks and Qt's reader.
QImage dibImage(const QByteArray &dib)
{
    Reader r{dib};
    if (!r.fits(0, 12))
        return {};
    const quint32 headerSize = r.u32(0);
    quint32 colours = 0;
    quint32 colourBytes = 4;
    int bitCount = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        bitCount = r.u16(10);
        colourBytes = 3;
    } else if (headerSize >= 40 && r.fits(0, 40)) {
        bitCount = r.u16(14);
        compression = r.u32(16);
        colours = r.u32(32);
    } else {
        return {};
    }
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    if (colours > 256)
        return {};
    quint32 offBits = 14 + headerSize + colours * colourBytes;
    if (compression == 3 && headerSize == 40)
        offBits += 12;
    QByteArray file("BM");
    const quint32 total = quint32(14 + dib.size());
    for (quint32 v : {total, 0u, offBits})
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xFF));
    file.append(dib);
    return platform::pictures::decode(file);
}

// Pen, brush and font objects of the metafile's object table.
struct GdiObject
{
    enum Type { None, Pen, Brush, Font, Other } type = None;
    QPen pen;
    QBrush brush;
    QFont font;
    double fontHeight = 0;
    double escapement = 0;
};

// What the records draw with: the state SaveDC keeps.
struct DcState
{
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    QFont font;
    double fontHeight = 12;
    double escapement = 0;
    QColor textColor{Qt::black};
    QColor bkColor{Qt::white};
    bool opaque = true;
    Qt::FillRule fill = Qt::OddEvenFill;
    quint32 textAlign = 0;
    QPointF pos;
    QPointF windowOrg{0, 0};
    QSizeF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QSizeF viewportExt{1, 1};
    int mapMode = 1;
    QTransform world;
};

class Player
{
public:
    Player(QImage &image, QTransform toImage) : m_painter(&image), m_toImage(toImage)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    DcState dc;
    // Device units of the reference device in millimetres, for the fixed map modes of EMF.
    double pixelsPerMm = pixelsPerInch / 25.4;
    bool emf = false;

    void save() { m_saved.push_back(dc); }
    void restore(int which)
    {
        // Negative: relative to the newest saved state; positive: that state by number.
        int index = which < 0 ? int(m_saved.size()) + which : which - 1;
        if (index < 0 || index >= int(m_saved.size()))
            return;
        dc = m_saved[size_t(index)];
        m_saved.resize(size_t(index));
    }

    QTransform logicalToImage() const
    {
        QTransform mapping;
        if (emf && dc.mapMode != 1 && dc.mapMode != 7 && dc.mapMode != 8) {
            static const double unitsMm[] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
            const double scale = unitsMm[qBound(2, dc.mapMode, 6)] * pixelsPerMm;
            mapping = QTransform::fromTranslate(-dc.windowOrg.x(), -dc.windowOrg.y()) *
                      QTransform::fromScale(scale, -scale) *
                      QTransform::fromTranslate(dc.viewportOrg.x(), dc.viewportOrg.y());
        } else if (emf && dc.mapMode == 1) {
            mapping = QTransform::fromTranslate(-dc.windowOrg.x(), -dc.windowOrg.y()) *
                      QTransform::fromTranslate(dc.viewportOrg.x(), dc.viewportOrg.y());
        } else {
            const double sx =
                dc.windowExt.width() != 0 ? dc.viewportExt.width() / dc.windowExt.width() : 1.0;
            const double sy =
                dc.windowExt.height() != 0 ? dc.viewportExt.height() / dc.windowExt.height() : 1.0;
            mapping = QTransform::fromTranslate(-dc.windowOrg.x(), -dc.windowOrg.y()) *
                      QTransform::fromScale(sx, sy) *
                      QTransform::fromTranslate(dc.viewportOrg.x(), dc.viewportOrg.y());
        }
        return dc.world * mapping * m_toImage;
    }

    void begin(bool stroke, bool fill)
    {
        m_painter.setTransform(logicalToImage());
        QPen pen = stroke ? dc.pen : QPen(Qt::NoPen);
        m_painter.setPen(pen);
        m_painter.setBrush(fill ? dc.brush : QBrush(Qt::NoBrush));
        m_painter.setBackgroundMode(dc.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.setBackground(dc.bkColor);
    }

    void line(QPointF to)
    {
        begin(true, false);
        m_painter.drawLine(dc.pos, to);
        dc.pos = to;
    }
    void rectangle(QRectF r)
    {
        begin(true, true);
        m_painter.drawRect(r.normalized());
    }
    void roundRect(QRectF r, QSizeF corner)
    {
        begin(true, true);
        m_painter.drawRoundedRect(r.normalized(), std::abs(corner.width()) / 2,
                                  std::abs(corner.height()) / 2);
    }
    void ellipse(QRectF r)
    {
        begin(true, true);
        m_painter.drawEllipse(r.normalized());
    }
    // Arcs, chords and pies run counter-clockwise from the start radial to the end radial.
    void arc(QRectF r, QPointF start, QPointF end, int kind)
    {
        r = r.normalized();
        if (r.isEmpty())
            return;
        const QPointF c = r.center();
        auto angle = [&](QPointF p) {
            return std::atan2(-(p.y() - c.y()) * r.width(), (p.x() - c.x()) * r.height()) * 180.0 /
                   M_PI;
        };
        const double a0 = angle(start);
        double span = angle(end) - a0;
        if (span <= 0)
            span += 360;
        QPainterPath path;
        if (kind == 2) {
            path.moveTo(c);
            path.arcTo(r, a0, span);
            path.closeSubpath();
        } else {
            path.arcMoveTo(r, a0);
            path.arcTo(r, a0, span);
            if (kind == 1)
                path.closeSubpath();
        }
        begin(true, kind != 0);
        m_painter.drawPath(path);
    }
    void poly(const QPolygonF &points, bool closed)
    {
        if (points.isEmpty())
            return;
        begin(true, closed);
        if (closed)
            m_painter.drawPolygon(points, dc.fill);
        else
            m_painter.drawPolyline(points);
    }
    void polyPolygon(const std::vector<QPolygonF> &polygons)
    {
        QPainterPath path;
        path.setFillRule(dc.fill);
        for (const QPolygonF &p : polygons) {
            path.addPolygon(p);
            path.closeSubpath();
        }
        begin(true, true);
        m_painter.drawPath(path);
    }
    void bezier(const QPolygonF &points, bool fromCurrent)
    {
        QPainterPath path;
        qsizetype i = 0;
        if (fromCurrent) {
            path.moveTo(dc.pos);
        } else {
            if (points.isEmpty())
                return;
            path.moveTo(points[0]);
            i = 1;
        }
        for (; i + 2 < points.size(); i += 3)
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
        if (fromCurrent && !points.isEmpty())
            dc.pos = points.last();
        begin(true, false);
        m_painter.drawPath(path);
    }
    void text(QPointF at, const QString &text)
    {
        if (text.isEmpty())
            return;
        const QTransform t = logicalToImage();
        QFont font = dc.font;
        // The font height is in logical units: scale it into the picture once, then draw
        // without the mapping so that a flipped axis does not draw the text upside down.
        const double scale = std::hypot(t.m12(), t.m22());
        font.setPixelSize(qMax(1, int(std::lround(std::abs(dc.fontHeight) * scale))));
        const QPointF p = t.map(at);
        m_painter.resetTransform();
        m_painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        double x = 0;
        if ((dc.textAlign & 6) == 6)
            x = -width / 2;
        else if (dc.textAlign & 2)
            x = -width;
        // Top alignment puts the reference point above the text, baseline alignment on its
        // baseline, bottom alignment below its descent.
        double y = metrics.ascent();
        if ((dc.textAlign & 24) == 24)
            y = 0;
        else if (dc.textAlign & 8)
            y = -metrics.descent();
        m_painter.translate(p);
        m_painter.rotate(-dc.escapement / 10.0);
        const QRectF box(x, y - metrics.ascent(), width, metrics.height());
        if (dc.opaque)
            m_painter.fillRect(box, dc.bkColor);
        m_painter.setPen(dc.textColor);
        m_painter.drawText(QPointF(x, y), text);
        m_painter.resetTransform();
    }
    void image(QRectF destination, const QImage &picture, QRectF source)
    {
        if (picture.isNull())
            return;
        m_painter.setTransform(logicalToImage());
        m_painter.drawImage(destination, picture,
                            source.isEmpty() ? QRectF(picture.rect()) : source);
    }
    void patBlt(QRectF r) { rectFill(r, dc.brush); }
    void rectFill(QRectF r, const QBrush &brush)
    {
        m_painter.setTransform(logicalToImage());
        m_painter.fillRect(r.normalized(), brush);
    }

    void select(const GdiObject &o)
    {
        switch (o.type) {
        case GdiObject::Pen:
            dc.pen = o.pen;
            break;
        case GdiObject::Brush:
            dc.brush = o.brush;
            break;
        case GdiObject::Font:
            dc.font = o.font;
            dc.fontHeight = o.fontHeight;
            dc.escapement = o.escapement;
            break;
        default:
            break;
        }
    }

private:
    QPainter m_painter;
    QTransform m_toImage;
    std::vector<DcState> m_saved;
};

QPen makePen(int style, double width, quint32 colour)
{
    QPen pen(colorRef(colour));
    pen.setWidthF(width <= 1 ? 0 : width);
    switch (style & 0x0F) {
    case 1:
        pen.setStyle(Qt::DashLine);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case 5:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        break;
    }
    return pen;
}

QBrush makeBrush(int style, quint32 colour, int hatch)
{
    if (style == 1)
        return QBrush(Qt::NoBrush);
    if (style == 2) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(colorRef(colour), hatches[qBound(0, hatch, 5)]);
    }
    return QBrush(colorRef(colour));
}

GdiObject makeFont(double height, double escapement, int weight, bool italic, bool underline,
                   bool strikeOut, const QString &face)
{
    GdiObject o;
    o.type = GdiObject::Font;
    o.font.setFamily(face.isEmpty() ? QStringLiteral("Sans Serif") : face);
    o.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    o.font.setItalic(italic);
    o.font.setUnderline(underline);
    o.font.setStrikeOut(strikeOut);
    o.fontHeight = height == 0 ? 12 : height;
    o.escapement = escapement;
    return o;
}

QString latinText(const QByteArray &b, qsizetype at, qsizetype count)
{
    QByteArray bytes = b.mid(at, count);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

// ---- WMF ----

struct WmfLayout
{
    qsizetype start = 0; // the standard header
    bool placeable = false;
    QRectF box;
    double unitsPerInch = 1440;
};

bool wmfLayout(const QByteArray &b, WmfLayout &layout)
{
    Reader r{b};
    layout = WmfLayout();
    if (r.fits(0, 22) && r.u32(0) == placeableKey) {
        layout.placeable = true;
        layout.start = 22;
        const double left = r.s16(6), top = r.s16(8), right = r.s16(10), bottom = r.s16(12);
        layout.box = QRectF(QPointF(left, top), QPointF(right, bottom));
        layout.unitsPerInch = r.u16(14) == 0 ? 1440 : r.u16(14);
    }
    const qsizetype s = layout.start;
    if (!r.fits(s, 18))
        return false;
    const int type = r.u16(s);
    const int headerWords = r.u16(s + 2);
    const int version = r.u16(s + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0300 || version == 0x0100);
}

QSize fitSize(double w, double h)
{
    w = std::abs(w);
    h = std::abs(h);
    if (!(w >= 1) || !(h >= 1))
        return {};
    const double shrink = qMax(1.0, qMax(w, h) / maxSide);
    return QSize(qMax(1, int(std::lround(w / shrink))), qMax(1, int(std::lround(h / shrink))));
}

// The window origin and extent the records set first, for a file without a placeable box.
bool wmfWindow(const QByteArray &b, const WmfLayout &layout, QPointF &org, QSizeF &ext)
{
    Reader r{b};
    bool haveExt = false;
    qsizetype pos = layout.start + 18;
    while (r.fits(pos, 6)) {
        const qint64 words = r.u32(pos);
        const int function = r.u16(pos + 4);
        if (words < 3 || !r.fits(pos, words * 2) || function == 0)
            break;
        if (function == 0x020B && words >= 5)
            org = QPointF(r.s16(pos + 8), r.s16(pos + 6));
        if (function == 0x020C && words >= 5 && !haveExt) {
            ext = QSizeF(r.s16(pos + 8), r.s16(pos + 6));
            haveExt = true;
        }
        pos += words * 2;
    }
    return haveExt;
}

QPolygonF points16(const Reader &r, qsizetype at, qint64 count)
{
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points.append(QPointF(r.s16(at + 4 * i), r.s16(at + 4 * i + 2)));
    return points;
}

bool playWmf(const QByteArray &b, const WmfLayout &layout, Player &p)
{
    Reader r{b};
    const qsizetype s = layout.start;
    const int objectCount = r.u16(s + 10);
    std::vector<GdiObject> objects(static_cast<size_t>(objectCount));
    qsizetype pos = s + 18;
    bool ended = false;
    while (r.fits(pos, 6)) {
        const qint64 words = r.u32(pos);
        const int function = r.u16(pos + 4);
        if (words < 3 || !r.fits(pos, words * 2))
            return false;
        const qsizetype a = pos + 6; // the parameters
        const qint64 n = words - 3;  // their count in words
        auto w = [&](int i) { return i < n ? r.s16(a + 2 * i) : qint16(0); };
        auto uw = [&](int i) { return i < n ? r.u16(a + 2 * i) : quint16(0); };
        auto add = [&](const GdiObject &o) {
            for (GdiObject &slot : objects)
                if (slot.type == GdiObject::None) {
                    slot = o;
                    return;
                }
        };
        switch (function) {
        case 0x0000:
            ended = true;
            break;
        case 0x020B:
            p.dc.windowOrg = QPointF(w(1), w(0));
            break;
        case 0x020C:
            p.dc.windowExt = QSizeF(w(1), w(0));
            break;
        case 0x0201:
            p.dc.bkColor = colorRef(quint32(uw(0)) | (quint32(uw(1)) << 16));
            break;
        case 0x0209:
            p.dc.textColor = colorRef(quint32(uw(0)) | (quint32(uw(1)) << 16));
            break;
        case 0x0102:
            p.dc.opaque = uw(0) == 2;
            break;
        case 0x0106:
            p.dc.fill = uw(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 0x012E:
            p.dc.textAlign = uw(0);
            break;
        case 0x001E:
            p.save();
            break;
        case 0x0127:
            p.restore(w(0));
            break;
        case 0x02FA: { // CreatePenIndirect: style, width (x, y), colour
            GdiObject o;
            o.type = GdiObject::Pen;
            o.pen = makePen(uw(0), w(1), quint32(uw(3)) | (quint32(uw(4)) << 16));
            add(o);
            break;
        }
        case 0x02FC: { // CreateBrushIndirect: style, colour, hatch
            GdiObject o;
            o.type = GdiObject::Brush;
            o.brush = makeBrush(uw(0), quint32(uw(1)) | (quint32(uw(2)) << 16), uw(3));
            add(o);
            break;
        }
        case 0x02FB: { // CreateFontIndirect
            const quint16 flags = uw(6);
            const quint16 flags2 = uw(7);
            add(makeFont(w(0), w(2), w(4), flags & 0xFF, flags >> 8, flags2 & 0xFF,
                         n > 9 ? latinText(b, a + 18, qMin<qint64>(32, (n - 9) * 2)) : QString()));
            break;
        }
        case 0x00F7:   // CreatePalette
        case 0x06FF:   // CreateRegion
        case 0x01F9:   // CreatePatternBrush
        case 0x0142: { // DibCreatePatternBrush
            GdiObject o;
            o.type = GdiObject::Other;
            add(o);
            break;
        }
        case 0x012D: {
            const int index = uw(0);
            if (index < int(objects.size()))
                p.select(objects[size_t(index)]);
            break;
        }
        case 0x01F0: {
            const int index = uw(0);
            if (index < int(objects.size()))
                objects[size_t(index)] = GdiObject();
            break;
        }
        case 0x0214:
            p.dc.pos = QPointF(w(1), w(0));
            break;
        case 0x0213:
            p.line(QPointF(w(1), w(0)));
            break;
        case 0x041B:
            p.rectangle(QRectF(QPointF(w(3), w(2)), QPointF(w(1), w(0))));
            break;
        case 0x061C:
            p.roundRect(QRectF(QPointF(w(5), w(4)), QPointF(w(3), w(2))), QSizeF(w(1), w(0)));
            break;
        case 0x0418:
            p.ellipse(QRectF(QPointF(w(3), w(2)), QPointF(w(1), w(0))));
            break;
        case 0x0817:
        case 0x0830:
        case 0x081A:
            p.arc(QRectF(QPointF(w(7), w(6)), QPointF(w(5), w(4))), QPointF(w(3), w(2)),
                  QPointF(w(1), w(0)),
                  function == 0x0817   ? 0
                  : function == 0x0830 ? 1
                                       : 2);
            break;
        case 0x0324:
        case 0x0325: {
            const qint64 count = qMin<qint64>(uw(0), (n - 1) / 2);
            p.poly(points16(r, a + 2, count), function == 0x0324);
            break;
        }
        case 0x0538: {
            const qint64 polygons = uw(0);
            if (polygons > n - 1)
                return false;
            std::vector<QPolygonF> list;
            qsizetype at = a + 2 + 2 * polygons;
            qint64 left = n - 1 - polygons;
            for (qint64 i = 0; i < polygons; ++i) {
                const qint64 count = uw(int(1 + i));
                if (count * 2 > left)
                    return false;
                list.push_back(points16(r, at, count));
                at += 4 * count;
                left -= 2 * count;
            }
            p.polyPolygon(list);
            break;
        }
        case 0x0521: { // TextOut: count, string, y, x
            const qint64 count = uw(0);
            const qint64 textWords = (count + 1) / 2;
            if (1 + textWords + 2 > n)
                return false;
            p.text(QPointF(w(int(2 + textWords)), w(int(1 + textWords))),
                   latinText(b, a + 2, count));
            break;
        }
        case 0x0A32: { // ExtTextOut: y, x, count, options, [rectangle], string
            const qint64 count = uw(2);
            const int options = uw(3);
            const qsizetype textAt = a + 8 + ((options & 6) ? 8 : 0);
            if (!r.fits(textAt, count) || textAt + count > pos + words * 2)
                return false;
            if ((options & 2) && p.dc.opaque)
                p.rectFill(QRectF(QPointF(w(4), w(5)), QPointF(w(6), w(7))), p.dc.bkColor);
            p.text(QPointF(w(1), w(0)), latinText(b, textAt, count));
            break;
        }
        case 0x061D: // PatBlt: rop, height, width, y, x
            p.patBlt(QRectF(w(5), w(4), w(3), w(2)));
            break;
        case 0x0F43: { // StretchDib: rop, usage, src h, w, y, x, dest h, w, y, x, dib
            if (n < 11)
                return false;
            const QImage picture = dibImage(b.mid(a + 22, (n - 11) * 2));
            p.image(QRectF(w(10), w(9), w(8), w(7)), picture, QRectF(w(6), w(5), w(4), w(3)));
            break;
        }
        case 0x0B41: { // DibStretchBlt: rop, src h, w, y, x, dest h, w, y, x, dib
            if (n < 10)
                return false;
            const QImage picture = dibImage(b.mid(a + 20, (n - 10) * 2));
            p.image(QRectF(w(9), w(8), w(7), w(6)), picture, QRectF(w(5), w(4), w(3), w(2)));
            break;
        }
        case 0x0940: { // DibBitBlt: rop, src y, x, dest h, w, y, x, dib
            if (n < 8)
                return false;
            const QImage picture = dibImage(b.mid(a + 16, (n - 8) * 2));
            p.image(QRectF(w(7), w(6), w(5), w(4)), picture, QRectF(w(3), w(2), w(5), w(4)));
            break;
        }
        default:
            break;
        }
        if (ended)
            break;
        pos += words * 2;
    }
    return ended;
}

QImage renderWmf(const QByteArray &b)
{
    WmfLayout layout;
    if (!wmfLayout(b, layout))
        return {};
    QPointF org = layout.box.topLeft();
    QSizeF ext = layout.box.size();
    QSize size;
    if (layout.placeable) {
        size = fitSize(ext.width() * pixelsPerInch / layout.unitsPerInch,
                       ext.height() * pixelsPerInch / layout.unitsPerInch);
    } else {
        ext = QSizeF(defaultSide, defaultSide);
        wmfWindow(b, layout, org, ext);
        size = fitSize(ext.width(), ext.height());
    }
    if (!size.isValid())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    bool ok = false;
    {
        Player p(image, QTransform());
        p.dc.windowOrg = org;
        p.dc.windowExt = ext;
        p.dc.viewportExt = QSizeF(size);
        ok = playWmf(b, layout, p);
    }
    return ok ? image : QImage();
}

// ---- EMF ----

struct EmfFrame
{
    QRectF frameDevice; // the picture's frame in reference device pixels
    double pixelsPerMm = pixelsPerInch / 25.4;
    QSize size;
};

bool emfFrame(const QByteArray &b, EmfFrame &frame)
{
    Reader r{b};
    if (!r.fits(0, 88) || r.u32(0) != 1 || r.u32(40) != emfSignature)
        return false;
    const qint64 headerSize = r.u32(4);
    if (headerSize < 88 || !r.fits(0, headerSize))
        return false;
    const double deviceX = r.s32(72), deviceY = r.s32(76);
    const double mmX = r.s32(80), mmY = r.s32(84);
    const double pxPerMmX = mmX > 0 && deviceX > 0 ? deviceX / mmX : pixelsPerInch / 25.4;
    const double pxPerMmY = mmY > 0 && deviceY > 0 ? deviceY / mmY : pixelsPerInch / 25.4;
    frame.pixelsPerMm = pxPerMmY;
    const QRectF hundredths(QPointF(r.s32(24), r.s32(28)), QPointF(r.s32(32), r.s32(36)));
    frame.frameDevice = QRectF(
        QPointF(hundredths.left() * pxPerMmX / 100.0, hundredths.top() * pxPerMmY / 100.0),
        QPointF(hundredths.right() * pxPerMmX / 100.0, hundredths.bottom() * pxPerMmY / 100.0));
    frame.size = fitSize(hundredths.width() / 100.0 / 25.4 * pixelsPerInch,
                         hundredths.height() / 100.0 / 25.4 * pixelsPerInch);
    if (!frame.size.isValid()) {
        const QRectF bounds(QPointF(r.s32(8), r.s32(12)), QPointF(r.s32(16), r.s32(20)));
        frame.frameDevice = bounds;
        frame.size = fitSize(bounds.width() + 1, bounds.height() + 1);
    }
    return frame.size.isValid();
}

GdiObject stockObject(quint32 index)
{
    GdiObject o;
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {
        static const int greys[] = {255, 192, 128, 64, 0};
        o.type = GdiObject::Brush;
        o.brush = QBrush(QColor(greys[index], greys[index], greys[index]));
        break;
    }
    case 5:
        o.type = GdiObject::Brush;
        o.brush = QBrush(Qt::NoBrush);
        break;
    case 6:
    case 7:
        o.type = GdiObject::Pen;
        o.pen = QPen(index == 6 ? Qt::white : Qt::black, 0);
        break;
    case 8:
        o.type = GdiObject::Pen;
        o.pen = QPen(Qt::NoPen);
        break;
    default:
        if (index >= 10 && index <= 17)
            o = makeFont(12, 0, 400, false, false, false, QString());
        break;
    }
    return o;
}

QPolygonF emfPoints(const Reader &r, qsizetype at, qint64 count, bool sixteen)
{
    if (sixteen)
        return points16(r, at, count);
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points.append(QPointF(r.s32(at + 8 * i), r.s32(at + 8 * i + 4)));
    return points;
}

bool playEmf(const QByteArray &b, Player &p)
{
    Reader r{b};
    std::map<quint32, GdiObject> objects;
    qsizetype pos = 0;
    while (r.fits(pos, 8)) {
        const quint32 type = r.u32(pos);
        const qint64 size = r.u32(pos + 4);
        if (size < 8 || size % 4 != 0 || !r.fits(pos, size))
            return false;
        const qsizetype a = pos + 8;
        const qint64 n = size - 8;
        auto i32 = [&](qint64 off) { return off + 4 <= n ? r.s32(a + off) : 0; };
        auto u = [&](qint64 off) { return off + 4 <= n ? r.u32(a + off) : 0u; };
        auto rect = [&](qint64 off) {
            return QRectF(QPointF(i32(off), i32(off + 4)), QPointF(i32(off + 8), i32(off + 12)));
        };
        auto point = [&](qint64 off) { return QPointF(i32(off), i32(off + 4)); };
        switch (type) {
        case 14: // EOF
            return true;
        case 9:
            p.dc.windowExt = QSizeF(i32(0), i32(4));
            break;
        case 10:
            p.dc.windowOrg = point(0);
            break;
        case 11:
            p.dc.viewportExt = QSizeF(i32(0), i32(4));
            break;
        case 12:
            p.dc.viewportOrg = point(0);
            break;
        case 17:
            p.dc.mapMode = int(u(0));
            break;
        case 18:
            p.dc.opaque = u(0) == 2;
            break;
        case 19:
            p.dc.fill = u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 22:
            p.dc.textAlign = u(0);
            break;
        case 24:
            p.dc.textColor = colorRef(u(0));
            break;
        case 25:
            p.dc.bkColor = colorRef(u(0));
            break;
        case 27:
            p.dc.pos = point(0);
            break;
        case 33:
            p.save();
            break;
        case 34:
            p.restore(i32(0));
            break;
        case 35:
        case 36: {
            const QTransform t(r.f32(a), r.f32(a + 4), r.f32(a + 8), r.f32(a + 12), r.f32(a + 16),
                               r.f32(a + 20));
            if (n < 24)
                break;
            const quint32 mode = type == 35 ? 2 : u(24);
            if (mode == 1)
                p.dc.world = QTransform();
            else if (mode == 2)
                p.dc.world = type == 35 ? t : t * p.dc.world;
            else if (mode == 3)
                p.dc.world = p.dc.world * t;
            break;
        }
        case 37: {
            const quint32 handle = u(0);
            if (handle & 0x80000000u)
                p.select(stockObject(handle & 0x7FFFFFFFu));
            else if (auto it = objects.find(handle); it != objects.end())
                p.select(it->second);
            break;
        }
        case 38: { // CreatePen: handle, style, width point, colour
            GdiObject o;
            o.type = GdiObject::Pen;
            o.pen = makePen(int(u(4)), i32(8), u(16));
            objects[u(0)] = o;
            break;
        }
        case 95: { // ExtCreatePen: handle, bitmap fields, style, width, brush style, colour
            GdiObject o;
            o.type = GdiObject::Pen;
            o.pen = makePen(int(u(20)), i32(24), u(32));
            objects[u(0)] = o;
            break;
        }
        case 39: { // CreateBrushIndirect: handle, style, colour, hatch
            GdiObject o;
            o.type = GdiObject::Brush;
            o.brush = makeBrush(int(u(4)), u(8), int(u(12)));
            objects[u(0)] = o;
            break;
        }
        case 82: { // ExtCreateFontIndirectW: handle, LOGFONTW
            QString face;
            for (qint64 i = 0; i < 32 && 32 + 2 * i + 2 <= n; ++i) {
                const QChar c(r.u16(a + 32 + 2 * i));
                if (c.isNull())
                    break;
                face.append(c);
            }
            objects[u(0)] = makeFont(i32(4), i32(12), i32(20), (u(24) & 0xFF) != 0,
                                     (u(24) >> 8 & 0xFF) != 0, (u(24) >> 16 & 0xFF) != 0, face);
            break;
        }
        case 40:
            objects.erase(u(0));
            break;
        case 42:
            p.ellipse(rect(0));
            break;
        case 43:
            p.rectangle(rect(0));
            break;
        case 44:
            p.roundRect(rect(0), QSizeF(i32(16), i32(20)));
            break;
        case 45:
        case 46:
        case 47:
            p.arc(rect(0), point(16), point(24), type == 45 ? 0 : type == 46 ? 1 : 2);
            break;
        case 54:
            p.line(point(0));
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 85:
        case 86:
        case 87:
        case 88:
        case 89: { // bounds, count, points
            const bool sixteen = type >= 85;
            const qint64 count = u(16);
            if (count * (sixteen ? 4 : 8) > n - 20)
                return false;
            const QPolygonF points = emfPoints(r, a + 20, count, sixteen);
            const quint32 base = sixteen ? type - 83 : type;
            if (base == 2 || base == 5) {
                p.bezier(points, base == 5);
            } else if (base == 6) {
                QPolygonF line = points;
                line.prepend(p.dc.pos);
                p.poly(line, false);
                if (!points.isEmpty())
                    p.dc.pos = points.last();
            } else {
                p.poly(points, base == 3);
            }
            break;
        }
        case 7:
        case 8:
        case 90:
        case 91: { // bounds, polygons, total points, counts, points
            const bool sixteen = type >= 90;
            const qint64 polygons = u(16);
            const qint64 total = u(20);
            if (polygons > (n - 24) / 4 || total > (n - 24 - 4 * polygons) / (sixteen ? 4 : 8))
                return false;
            qsizetype at = a + 24 + 4 * polygons;
            qint64 used = 0;
            std::vector<QPolygonF> list;
            for (qint64 i = 0; i < polygons; ++i) {
                const qint64 count = u(24 + 4 * i);
                if (count > total - used)
                    return false;
                list.push_back(emfPoints(r, at, count, sixteen));
                at += count * (sixteen ? 4 : 8);
                used += count;
            }
            if (type == 8 || type == 91) {
                p.polyPolygon(list);
            } else {
                for (const QPolygonF &line : list)
                    p.poly(line, false);
            }
            break;
        }
        case 83:
        case 84: { // bounds, mode, scales, EMRTEXT: reference, count, offset, options, ...
            const QPointF at = point(28);
            const qint64 count = u(36);
            const qint64 offset = u(40);
            const bool wide = type == 84;
            if (offset < 8 || count < 0 || offset + count * (wide ? 2 : 1) > size)
                return false;
            QString text;
            if (wide) {
                for (qint64 i = 0; i < count; ++i)
                    text.append(QChar(r.u16(pos + offset + 2 * i)));
            } else {
                text = latinText(b, pos + offset, count);
            }
            p.text(at, text);
            break;
        }
        case 81: { // StretchDIBits
            const qint64 offBmi = u(48), cbBmi = u(52), offBits = u(56), cbBits = u(60);
            if (offBmi + cbBmi > size || offBits + cbBits > size)
                return false;
            const QImage picture =
                dibImage(b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits));
            p.image(QRectF(i32(16), i32(20), i32(72), i32(76)), picture,
                    QRectF(i32(24), i32(28), i32(32), i32(36)));
            break;
        }
        case 76:
        case 77: { // BitBlt, StretchBlt
            const qint64 offBmi = u(76), cbBmi = u(80), offBits = u(84), cbBits = u(88);
            const QRectF dest(i32(16), i32(20), i32(24), i32(28));
            if (cbBmi == 0) {
                p.patBlt(dest);
                break;
            }
            if (offBmi + cbBmi > size || offBits + cbBits > size)
                return false;
            const QImage picture =
                dibImage(b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits));
            const QRectF source(i32(36), i32(40), type == 77 ? i32(92) : dest.width(),
                                type == 77 ? i32(96) : dest.height());
            p.image(dest, picture, source);
            break;
        }
        default:
            break;
        }
        pos += size;
    }
    return false;
}

QImage renderEmf(const QByteArray &b)
{
    EmfFrame frame;
    if (!emfFrame(b, frame))
        return {};
    QImage image(frame.size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    const QRectF f = frame.frameDevice;
    const double sx = f.width() != 0 ? frame.size.width() / f.width() : 1.0;
    const double sy = f.height() != 0 ? frame.size.height() / f.height() : 1.0;
    bool ok = false;
    {
        Player p(image,
                 QTransform::fromTranslate(-f.left(), -f.top()) * QTransform::fromScale(sx, sy));
        p.emf = true;
        p.pixelsPerMm = frame.pixelsPerMm;
        ok = playEmf(b, p);
    }
    return ok ? image : QImage();
}

} // namespace

namespace platform::metafile {

bool isWmf(const QByteArray &bytes)
{
    WmfLayout layout;
    return wmfLayout(bytes, layout);
}

bool isEmf(const QByteArray &bytes)
{
    Reader r{bytes};
    return r.fits(0, 44) && r.u32(0) == 1 && r.u32(40) == emfSignature;
}

QSize naturalSize(const QByteArray &bytes)
{
    if (isEmf(bytes)) {
        EmfFrame frame;
        return emfFrame(bytes, frame) ? frame.size : QSize();
    }
    WmfLayout layout;
    if (!wmfLayout(bytes, layout))
        return {};
    if (layout.placeable)
        return fitSize(layout.box.width() * pixelsPerInch / layout.unitsPerInch,
                       layout.box.height() * pixelsPerInch / layout.unitsPerInch);
    QPointF org;
    QSizeF ext(defaultSide, defaultSide);
    wmfWindow(bytes, layout, org, ext);
    return fitSize(ext.width(), ext.height());
}

QImage render(const QByteArray &bytes)
{
    try {
        if (isEmf(bytes))
            return renderEmf(bytes);
        if (isWmf(bytes))
            return renderWmf(bytes);
    } catch (const std::bad_alloc &) {
        return {};
    }
    return {};
}

} // namespace platform::metafile
