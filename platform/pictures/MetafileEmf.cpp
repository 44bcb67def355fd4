#include "MetafilePlayer.h"

namespace platform::metafile::detail {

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

// The bounds of a record's points, read without holding them.
QRectF emfPointsBox(const Reader &r, qsizetype at, qint64 count, bool sixteen)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    for (qint64 i = 0; i < count; ++i) {
        const double x = sixteen ? r.s16(at + 4 * i) : r.s32(at + 8 * i);
        const double y = sixteen ? r.s16(at + 4 * i + 2) : r.s32(at + 8 * i + 4);
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        top = i == 0 ? y : std::min(top, y);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The mitre limit of SetMiterLimit: a whole number, or a float from writers that store the
// value GDI was given as it is (a float's bits read as a number are far past any limit).
double miterLimit(quint32 raw)
{
    if (raw < 0x10000)
        return raw;
    float value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// The rectangles of region data (RGNDATA: a header of 32 bytes and its count of rectangles,
// then the rectangles, right and bottom outside), as many as its bytes hold; the region's
// bounding rectangle where they are more than a region keeps.
QList<QRectF> regionRects(const Reader &r, qsizetype at, qint64 bytes)
{
    const qint64 headerSize = qBound<qint64>(32, r.u32(at), bytes);
    const qint64 count = qMin<qint64>(r.u32(at + 8), (bytes - headerSize) / 16);
    auto rectAt = [&](qsizetype p) {
        return QRectF(QPointF(r.s32(p), r.s32(p + 4)), QPointF(r.s32(p + 8), r.s32(p + 12)));
    };
    if (count > clip::maxRects)
        return {rectAt(at + 16)};
    QList<QRectF> rects;
    rects.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        rects.append(rectAt(at + headerSize + 16 * i));
    return rects;
}

bool emfRecordsWhole(const QByteArray &b)
{
    Reader r{b};
    qsizetype pos = 0;
    while (r.fits(pos, 8)) {
        const quint32 type = r.u32(pos);
        const qint64 size = r.u32(pos + 4);
        if (size < 8 || size % 4 != 0 || !r.fits(pos, size))
            return false;
        if (type == 14)
            return true;
        pos += size;
    }
    return false;
}

bool playEmf(const QByteArray &b, Player &p)
{
    Reader r{b};
    // The object table has the size the header declares, index 0 being the metafile's own. A
    // record naming an index outside it is ignored, as Windows ignores an invalid index: so a
    // file holds at most that many objects, however many create records it has and whatever
    // their indices.
    const quint32 handles = r.u16(56);
    const auto inTable = [handles](quint32 index) { return index > 0 && index < handles; };
    std::map<quint32, GdiObject> objects;
    qsizetype pos = 0;
    while (r.fits(pos, 8)) {
        const quint32 type = r.u32(pos);
        const qint64 size = r.u32(pos + 4);
        if (size < 8 || size % 4 != 0 || !r.fits(pos, size))
            return false;
        if (!p.record())
            return true; // the budget is spent: the picture is what was drawn
        const qsizetype a = pos + 8;
        const qint64 n = size - 8;
        auto i32 = [&](qint64 off) { return off + 4 <= n ? r.s32(a + off) : 0; };
        auto u = [&](qint64 off) { return off + 4 <= n ? r.u32(a + off) : 0u; };
        auto rect = [&](qint64 off) {
            return QRectF(QPointF(i32(off), i32(off + 4)), QPointF(i32(off + 8), i32(off + 12)));
        };
        auto point = [&](qint64 off) { return QPointF(i32(off), i32(off + 4)); };
        // The bitmap whose header's offset and size, then its bits' offset and size, are given
        // from `off` on (each offset from the record's start): none where they run past the
        // record, empty where the record holds no bitmap.
        auto dib = [&](qint64 off) -> std::optional<QByteArray> {
            const qint64 offBmi = u(off), cbBmi = u(off + 4), offBits = u(off + 8),
                         cbBits = u(off + 12);
            if (offBmi + cbBmi > size || offBits + cbBits > size)
                return std::nullopt;
            if (cbBmi == 0)
                return QByteArray();
            return b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits);
        };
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
        case 20: // SetROP2
            p.setRop2(u(0));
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
            p.moveTo(point(0));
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
            if (!inTable(u(0)))
                break;
            GdiObject o;
            o.type = GdiObject::Pen;
            o.pen = createdPen(u(4), i32(8), colorRef(u(16)));
            objects[u(0)] = o;
            break;
        }
        case 95: { // ExtCreatePen: handle, bitmap fields, style, width, brush style, colour,
                   // hatch, the count of a user style's entries, the entries
            if (!inTable(u(0)))
                break;
            const qint64 count = u(40);
            std::vector<quint32> entries;
            if (count <= qint64(penstyle::maxUserEntries) && 44 + 4 * count <= n)
                for (qint64 i = 0; i < count; ++i)
                    entries.push_back(u(44 + 4 * i));
            else
                entries.resize(penstyle::maxUserEntries + 1); // more than a pen takes
            GdiObject o;
            o.type = GdiObject::Pen;
            o.pen = extendedPen(u(20), u(24), u(28), colorRef(u(32)), entries);
            objects[u(0)] = o;
            break;
        }
        case 58: // SetMiterLimit
            p.setMiterLimit(miterLimit(u(0)));
            break;
        case 39: { // CreateBrushIndirect: handle, style, colour, hatch
            if (!inTable(u(0)))
                break;
            GdiObject o;
            o.type = GdiObject::Brush;
            o.brush = makeBrush(int(u(4)), u(8), int(u(12)));
            objects[u(0)] = o;
            break;
        }
        case 93:   // CreateMonoBrush
        case 94: { // CreateDIBPatternBrushPt: handle, usage, bitmap header and bits
            if (!inTable(u(0)))
                break;
            const qint64 offBmi = u(8), cbBmi = u(12), offBits = u(16), cbBits = u(20);
            if (offBmi + cbBmi > size || offBits + cbBits > size)
                break;
            const GdiObject o = p.patternObject(
                b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits), u(4), type == 93);
            if (o.type == GdiObject::Brush)
                objects[u(0)] = o;
            break;
        }
        case 13: // SetBrushOrgEx: the origin in device units
            p.dc.brushOrigin = point(0);
            break;
        case 82: { // ExtCreateFontIndirectW: handle, LOGFONTW
            if (!inTable(u(0)))
                break;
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
            if (!p.takePoints(count, [&] { return emfPointsBox(r, a + 20, count, sixteen); }))
                break;
            const QPolygonF points = emfPoints(r, a + 20, count, sixteen);
            const quint32 base = sixteen ? type - 83 : type;
            if (base == 2 || base == 5) {
                p.bezier(points, base == 5);
            } else if (base == 6) {
                p.polylineTo(points);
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
            if (!p.takePoints(total, [&] { return emfPointsBox(r, at, total, sixteen); }))
                break;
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
        case 59:
            p.beginPath();
            break;
        case 60:
            p.endPath();
            break;
        case 61:
            p.closeFigure();
            break;
        case 62:
            p.drawPath(false, true);
            break;
        case 63:
            p.drawPath(true, true);
            break;
        case 64:
            p.drawPath(true, false);
            break;
        case 67: // SelectClipPath: mode
            p.selectClipPath(int(u(0)));
            break;
        case 68: // AbortPath
            p.abortPath();
            break;
        case 26: // OffsetClipRgn: x, y
            p.offsetClip(point(0));
            break;
        case 28: // SetMetaRgn
            p.setMetaRegion();
            break;
        case 29: // ExcludeClipRect
            p.excludeClipRect(rect(0));
            break;
        case 30: // IntersectClipRect
            p.intersectClipRect(rect(0));
            break;
        case 75: { // ExtSelectClipRgn: size of the region data, mode, region data
            const qint64 bytes = qMin<qint64>(u(0), n - 8);
            const int mode = int(u(4));
            if (bytes <= 0)
                p.selectDeviceRegion(std::nullopt, mode);
            else if (bytes >= 32)
                p.selectDeviceRegion(regionRects(r, a + 8, bytes), mode);
            break;
        }
        case 81: { // StretchDIBits: bounds, dest x y, src x y cx cy, bitmap, usage, rop, dest cx cy
            const qint64 offBmi = u(40), cbBmi = u(44), offBits = u(48), cbBits = u(52);
            if (offBmi + cbBmi > size || offBits + cbBits > size)
                return false;
            p.image(QRectF(i32(16), i32(20), i32(64), i32(68)),
                    b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits),
                    QRectF(i32(24), i32(28), i32(32), i32(36)), u(60));
            break;
        }
        case 76:
        case 77: { // BitBlt, StretchBlt
            const qint64 offBmi = u(76), cbBmi = u(80), offBits = u(84), cbBits = u(88);
            const QRectF dest(i32(16), i32(20), i32(24), i32(28));
            if (cbBmi == 0) {
                p.patBlt(dest, u(32));
                break;
            }
            if (offBmi + cbBmi > size || offBits + cbBits > size)
                return false;
            const QByteArray picture = b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits);
            const QRectF source(i32(36), i32(40), type == 77 ? i32(92) : dest.width(),
                                type == 77 ? i32(96) : dest.height());
            p.image(dest, picture, source, u(32));
            break;
        }
        case 78: { // MaskBlt: bounds, dest x y cx cy, rop4, src x y, transform, colour, usage,
                   // bitmap, mask x y, usage, mask bitmap
            const std::optional<QByteArray> source = dib(76), mask = dib(104);
            if (n < 120 || !source || !mask)
                return false;
            p.maskBlt(QRectF(i32(16), i32(20), i32(24), i32(28)), *source, point(36), *mask,
                      point(92), u(32));
            break;
        }
        case 79: { // PlgBlt: bounds, three corners, src x y cx cy, transform, colour, usage,
                   // bitmap, mask x y, usage, mask bitmap
            const std::optional<QByteArray> source = dib(88), mask = dib(116);
            if (n < 132 || !source || !mask)
                return false;
            p.plgBlt({point(16), point(24), point(32)}, *source,
                     QRectF(i32(40), i32(44), i32(48), i32(52)), *mask, point(104));
            break;
        }
        case 80: { // SetDIBitsToDevice: bounds, dest x y, src x y cx cy, bitmap, usage, first
                   // scan, scans
            const std::optional<QByteArray> source = dib(40);
            if (n < 68 || !source)
                return false;
            p.setDiBitsToDevice(point(16), *source, QRect(i32(24), i32(28), i32(32), i32(36)),
                                u(60), u(64));
            break;
        }
        case 114:   // AlphaBlend: as StretchBlt, its BLENDFUNCTION for the raster operation
        case 116: { // TransparentBlt: as StretchBlt, its transparent colour for the operation
            const qint64 offBmi = u(76), cbBmi = u(80), offBits = u(84), cbBits = u(88);
            if (cbBmi == 0 || offBmi + cbBmi > size || offBits + cbBits > size)
                break;
            BitmapBlend blend;
            if (type == 114) {
                // BlendOp (AC_SRC_OVER), flags, SourceConstantAlpha, AlphaFormat (AC_SRC_ALPHA)
                blend.constantAlpha = int((u(32) >> 16) & 0xFF);
                blend.sourceAlpha = ((u(32) >> 24) & 0x01) != 0;
            } else {
                blend.key = colorRef(u(32)).rgb();
            }
            p.image(QRectF(i32(16), i32(20), i32(24), i32(28)),
                    b.mid(pos + offBmi, cbBmi) + b.mid(pos + offBits, cbBits),
                    QRectF(i32(36), i32(40), i32(92), i32(96)), rop::srcCopy, blend);
            break;
        }
        case 118: { // GradientFill: bounds, vertices, shapes, mode, the vertices, the shapes
            const qint64 vertices = u(16), shapes = u(20);
            const quint32 mode = u(24);
            const qint64 perShape = mode == gradient::triangle ? 3 : 2;
            // Counts past what the record holds: the record is refused.
            if (vertices > (n - 28) / 16 || shapes > (n - 28 - 16 * vertices) / (4 * perShape))
                break;
            std::vector<GradientVertex> list;
            list.reserve(size_t(vertices));
            for (qint64 i = 0; i < vertices; ++i) {
                const qint64 at = 28 + 16 * i;
                list.push_back(
                    {point(at), {r.u16(a + at + 8), r.u16(a + at + 10), r.u16(a + at + 12)}});
            }
            std::vector<quint32> indices;
            indices.reserve(size_t(shapes * perShape));
            for (qint64 i = 0; i < shapes * perShape; ++i)
                indices.push_back(u(28 + 16 * vertices + 4 * i));
            p.gradientFill(list, indices, mode);
            break;
        }
        case 71: { // FillRgn: bounds, size of the region data, brush, region data
            const qint64 bytes = qMin<qint64>(u(16), n - 24);
            const quint32 handle = u(20);
            const GdiObject brush = handle & 0x80000000u    ? stockObject(handle & 0x7FFFFFFFu)
                                    : objects.count(handle) ? objects[handle]
                                                            : GdiObject();
            if (bytes >= 32 && brush.type == GdiObject::Brush)
                p.fillRegion(regionRects(r, a + 24, bytes), brush);
            break;
        }
        case 74: { // PaintRgn: bounds, size of the region data, region data
            const qint64 bytes = qMin<qint64>(u(16), n - 20);
            if (bytes >= 32)
                p.fillRegion(regionRects(r, a + 20, bytes), std::nullopt);
            break;
        }
        default:
            break;
        }
        pos += size;
    }
    return false;
}

QImage renderEmf(const QByteArray &b, const CanvasMaker &canvas, const PlayBounds &bounds,
                 QSize bound, const std::atomic<bool> *stop)
{
    EmfFrame frame;
    if (!emfFrame(b, frame) || !emfRecordsWhole(b))
        return {};
    const QSize size = platform::pictures::boundedSize(frame.size, bound);
    QImage image = canvas(size);
    if (image.isNull())
        return {};
    const QRectF f = frame.frameDevice;
    const double sx = f.width() != 0 ? size.width() / f.width() : 1.0;
    const double sy = f.height() != 0 ? size.height() / f.height() : 1.0;
    bool ok = false;
    {
        Player p(image,
                 QTransform::fromTranslate(-f.left(), -f.top()) * QTransform::fromScale(sx, sy),
                 bounds, stop);
        p.emf = true;
        p.pixelsPerMm = frame.pixelsPerMm;
        ok = playEmf(b, p) && !platform::pictures::stopRaised(stop);
    }
    return ok ? image : QImage();
}

} // namespace platform::metafile::detail
