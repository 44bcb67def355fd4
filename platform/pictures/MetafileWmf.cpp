#include "MetafileObjectTable.h"
#include "MetafilePlayer.h"

namespace platform::metafile::detail {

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

QList<QRectF> wmfRegionRects(const QByteArray &data)
{
    // A header (the region's size, its count of scans and its bounding rectangle), then the
    // scans, each a band of rows: a count of x coordinates (two a rectangle), top, bottom, the
    // left and right of each rectangle, the count again. The scans are read as far as the
    // record holds them; a region of more rectangles than a clip keeps is its bounding
    // rectangle.
    Reader r{data};
    QList<QRectF> rects;
    if (!r.fits(0, 22))
        return rects;
    const int scans = r.u16(10);
    const QRectF box(QPointF(r.s16(14), r.s16(16)), QPointF(r.s16(18), r.s16(20)));
    qsizetype at = 22;
    for (int scan = 0; scan < scans && r.fits(at, 8); ++scan) {
        const int count = r.u16(at);
        const double top = r.s16(at + 2), bottom = r.s16(at + 4);
        const qsizetype next = at + 6 + 2 * qsizetype(count) + 2;
        if (count % 2 != 0 || !r.fits(at, next - at) || r.u16(next - 2) != count)
            break;
        for (int i = 0; i < count; i += 2)
            rects.append(QRectF(QPointF(r.s16(at + 6 + 2 * i), top),
                                QPointF(r.s16(at + 8 + 2 * i), bottom)));
        if (rects.size() > clip::maxRects)
            return {box};
        at = next;
    }
    return rects;
}

bool wmfRecordsWhole(const QByteArray &b, const WmfLayout &layout)
{
    Reader r{b};
    qsizetype pos = layout.start + 18;
    while (r.fits(pos, 6)) {
        const qint64 words = r.u32(pos);
        if (words < 3 || !r.fits(pos, words * 2))
            return false;
        if (r.u16(pos + 4) == 0x0000)
            return true;
        pos += words * 2;
    }
    return false;
}

bool playWmf(const QByteArray &b, const WmfLayout &layout, Player &p)
{
    Reader r{b};
    const qsizetype s = layout.start;
    WmfObjects objects(r.u16(s + 10));
    qsizetype pos = s + 18;
    bool ended = false;
    while (r.fits(pos, 6)) {
        const qint64 words = r.u32(pos);
        const int function = r.u16(pos + 4);
        if (words < 3 || !r.fits(pos, words * 2))
            return false;
        if (!p.record())
            return true;             // the budget is spent: the picture is what was drawn
        const qsizetype a = pos + 6; // the parameters
        const qint64 n = words - 3;  // their count in words
        auto w = [&](int i) { return i < n ? r.s16(a + 2 * i) : qint16(0); };
        auto uw = [&](int i) { return i < n ? r.u16(a + 2 * i) : quint16(0); };
        // The ternary raster operation the bitmap records and PatBlt begin with.
        auto rop = [&] { return quint32(uw(0)) | (quint32(uw(1)) << 16); };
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
        case 0x0104: // SetROP2
            p.setRop2(uw(0));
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
            o.pen = createdPen(uw(0), w(1), colorRef(quint32(uw(3)) | (quint32(uw(4)) << 16)));
            objects.create(o);
            break;
        }
        case 0x02FC: { // CreateBrushIndirect: style, colour, hatch
            GdiObject o;
            o.type = GdiObject::Brush;
            o.brush = makeBrush(uw(0), quint32(uw(1)) | (quint32(uw(2)) << 16), uw(3));
            objects.create(o);
            break;
        }
        case 0x02FB: { // CreateFontIndirect: height, width, escapement, orientation, weight,
                       // then a byte each: italic, underline, strike-out, character set, ...
            const quint16 italicUnderline = uw(5);
            const quint16 strikeOutCharset = uw(6);
            objects.create(
                makeFont(w(0), w(2), w(4), (italicUnderline & 0xFF) != 0,
                         (italicUnderline >> 8) != 0, (strikeOutCharset & 0xFF) != 0,
                         n > 9 ? latinText(b, a + 18, qMin<qint64>(32, (n - 9) * 2)) : QString()));
            break;
        }
        case 0x06FF: { // CreateRegion
            GdiObject o;
            o.type = GdiObject::Region;
            o.region = b.mid(a, 2 * n);
            objects.create(o);
            break;
        }
        case 0x012C: { // SelectClipRegion: the region object
            const GdiObject &o = objects.at(uw(0));
            if (o.type == GdiObject::Region)
                p.select(o);
            break;
        }
        case 0x0416: // IntersectClipRect: bottom, right, top, left
            p.intersectClipRect(QRectF(QPointF(w(3), w(2)), QPointF(w(1), w(0))));
            break;
        case 0x0415: // ExcludeClipRect
            p.excludeClipRect(QRectF(QPointF(w(3), w(2)), QPointF(w(1), w(0))));
            break;
        case 0x0220: // OffsetClipRgn: y, x
            p.offsetClip(QPointF(w(1), w(0)));
            break;
        case 0x00F7: { // CreatePalette
            GdiObject o;
            o.type = GdiObject::Other;
            objects.create(o);
            break;
        }
        case 0x0142: { // DibCreatePatternBrush: style, usage, the bitmap
            // BS_PATTERN: a device-dependent bitmap's brush, its colours its own unless it is
            // monochrome; otherwise the usage says how to read the bitmap's colours.
            const bool devicePattern = uw(0) == 3;
            GdiObject o = p.patternObject(b.mid(a + 4, qMax<qint64>(0, 2 * n - 4)),
                                          devicePattern ? dibcolors::rgb : uw(1), devicePattern);
            if (o.type == GdiObject::None)
                o.type = GdiObject::Other; // still takes its place in the table
            objects.create(o);
            break;
        }
        case 0x01F9: { // CreatePatternBrush: a Bitmap16 (type, width, height, bytes a row,
                       // planes and bits a pixel, 4 bytes ignored), 18 bytes ignored, the rows
            GdiObject o;
            if (n >= 16)
                o = p.patternObject(bitmap16Dib(uw(1), uw(2), uw(3), uw(4) & 0xFF, uw(4) >> 8,
                                                b.mid(a + 32, 2 * n - 32)),
                                    dibcolors::rgb, true);
            if (o.type == GdiObject::None)
                o.type = GdiObject::Other;
            objects.create(o);
            break;
        }
        case 0x0228: { // FillRegion: the region, the brush
            const GdiObject &region = objects.at(uw(0));
            const GdiObject &brush = objects.at(uw(1));
            if (region.type == GdiObject::Region && brush.type == GdiObject::Brush)
                p.fillRegion(wmfRegionRects(region.region), brush);
            break;
        }
        case 0x012B: { // PaintRegion: the region
            const GdiObject &region = objects.at(uw(0));
            if (region.type == GdiObject::Region)
                p.fillRegion(wmfRegionRects(region.region), std::nullopt);
            break;
        }
        case 0x012D:
            p.select(objects.at(uw(0)));
            break;
        case 0x01F0:
            objects.remove(uw(0));
            break;
        case 0x0214:
            p.moveTo(QPointF(w(1), w(0)));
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
            if (p.takePoints(count, {}))
                p.poly(points16(r, a + 2, count), function == 0x0324);
            break;
        }
        case 0x0538: {
            const qint64 polygons = uw(0);
            if (polygons > n - 1)
                return false;
            // A WMF has no paths: a shape of more points than a figure may hold is passed over.
            qint64 total = 0;
            for (qint64 i = 0; i < polygons; ++i)
                total += uw(int(1 + i));
            if (total * 2 > n - 1 - polygons)
                return false;
            if (!p.takePoints(total, {}))
                break;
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
            p.patBlt(QRectF(w(5), w(4), w(3), w(2)), rop());
            break;
        case 0x0F43: { // StretchDib: rop, usage, src h, w, y, x, dest h, w, y, x, dib
            if (n < 11)
                return false;
            const QByteArray picture = b.mid(a + 22, (n - 11) * 2);
            p.image(QRectF(w(10), w(9), w(8), w(7)), picture, QRectF(w(6), w(5), w(4), w(3)),
                    rop());
            break;
        }
        case 0x0B23:   // StretchBlt
        case 0x0B41: { // DibStretchBlt: rop, src h, w, y, x, dest h, w, y, x, dib
            if (words == (function >> 8) + 3) {
                // Without a bitmap (a word held in its place): an operation of the pattern and
                // the destination alone.
                p.patBlt(QRectF(w(10), w(9), w(8), w(7)), rop());
                break;
            }
            if (n < 10)
                return false;
            if (function == 0x0B23)
                break; // a device-dependent bitmap, which this player does not draw
            const QByteArray picture = b.mid(a + 20, (n - 10) * 2);
            p.image(QRectF(w(9), w(8), w(7), w(6)), picture, QRectF(w(5), w(4), w(3), w(2)), rop());
            break;
        }
        case 0x0922:   // BitBlt
        case 0x0940: { // DibBitBlt: rop, src y, x, dest h, w, y, x, dib
            if (words == (function >> 8) + 3) {
                p.patBlt(QRectF(w(8), w(7), w(6), w(5)), rop());
                break;
            }
            if (n < 8)
                return false;
            if (function == 0x0922)
                break;
            const QByteArray picture = b.mid(a + 16, (n - 8) * 2);
            p.image(QRectF(w(7), w(6), w(5), w(4)), picture, QRectF(w(3), w(2), w(5), w(4)), rop());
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

QImage renderWmf(const QByteArray &b, const CanvasMaker &canvas, const PlayBounds &bounds,
                 QSize bound, const std::atomic<bool> *stop)
{
    WmfLayout layout;
    if (!wmfLayout(b, layout) || !wmfRecordsWhole(b, layout))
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
    const QSize natural = size;
    size = platform::pictures::boundedSize(size, bound);
    QImage image = canvas(size);
    if (image.isNull())
        return {};
    bool ok = false;
    {
        Player p(image, QTransform(), bounds, stop);
        // The page's own pixels are its size before it was fitted into the bound.
        p.deviceToImage = QTransform::fromScale(double(size.width()) / natural.width(),
                                                double(size.height()) / natural.height());
        p.dc.windowOrg = org;
        p.dc.windowExt = ext;
        p.dc.viewportExt = QSizeF(size);
        ok = playWmf(b, layout, p) && !platform::pictures::stopRaised(stop);
    }
    return ok ? image : QImage();
}

} // namespace platform::metafile::detail
