#include "MetafileRop.h"

#include "MetafilePlayer.h"

namespace platform::metafile::detail {

namespace rop {

void combine(QImage &d, const Layers &layers, quint8 foreground, quint8 background)
{
    const int width = d.width();
    for (int y = 0; y < d.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(d.scanLine(y));
        const uchar *covered = layers.covered + qsizetype(y) * width;
        const auto *pattern = layers.pattern
                                  ? reinterpret_cast<const QRgb *>(layers.pattern->constScanLine(y))
                                  : nullptr;
        const auto *source = layers.source
                                 ? reinterpret_cast<const QRgb *>(layers.source->constScanLine(y))
                                 : nullptr;
        const auto *mask =
            layers.mask ? reinterpret_cast<const QRgb *>(layers.mask->constScanLine(y)) : nullptr;
        for (int x = 0; x < width; ++x) {
            if (!covered[x])
                continue;
            const quint8 t = !mask || (mask[x] & 0xFFFFFF) ? foreground : background;
            row[x] = apply(t, pattern ? pattern[x] : layers.solidPattern, source ? source[x] : 0,
                           row[x]);
        }
    }
}

QPainter::CompositionMode binaryMode(int mode)
{
    // Indexed by the mode less one; each the table P, D of the mode in the painter's terms.
    static const QPainter::CompositionMode modes[16] = {
        QPainter::RasterOp_ClearDestination,           // R2_BLACK: 0
        QPainter::RasterOp_NotSourceAndNotDestination, // R2_NOTMERGEPEN: ~(P | D)
        QPainter::RasterOp_NotSourceAndDestination,    // R2_MASKNOTPEN: ~P & D
        QPainter::RasterOp_NotSource,                  // R2_NOTCOPYPEN: ~P
        QPainter::RasterOp_SourceAndNotDestination,    // R2_MASKPENNOT: P & ~D
        QPainter::RasterOp_NotDestination,             // R2_NOT: ~D
        QPainter::RasterOp_SourceXorDestination,       // R2_XORPEN: P ^ D
        QPainter::RasterOp_NotSourceOrNotDestination,  // R2_NOTMASKPEN: ~(P & D)
        QPainter::RasterOp_SourceAndDestination,       // R2_MASKPEN: P & D
        QPainter::RasterOp_NotSourceXorDestination,    // R2_NOTXORPEN: ~(P ^ D)
        QPainter::CompositionMode_Destination,         // R2_NOP: D
        QPainter::RasterOp_NotSourceOrDestination,     // R2_MERGENOTPEN: ~P | D
        QPainter::CompositionMode_SourceOver,          // R2_COPYPEN: P
        QPainter::RasterOp_SourceOrNotDestination,     // R2_MERGEPENNOT: P | ~D
        QPainter::RasterOp_SourceOrDestination,        // R2_MERGEPEN: P | D
        QPainter::RasterOp_SetDestination,             // R2_WHITE: 1
    };
    return validBinary(quint32(mode)) ? modes[mode - 1] : QPainter::CompositionMode_SourceOver;
}

QImage monochromeMask(const QByteArray &dib)
{
    Reader r{dib};
    if (!r.fits(0, 40))
        return {};
    const quint32 headerSize = r.u32(0);
    const qint64 width = r.s32(4);
    const qint64 height = r.s32(8);
    if (headerSize < 40 || r.u16(14) != 1 || r.u32(16) != 0 || width <= 0 || height == 0)
        return {};
    const qint64 rows = std::abs(height);
    if (width * rows > maxBitmapPixels)
        return {};
    const quint32 colours = r.u32(32) == 0 ? 2 : r.u32(32);
    if (colours > 2)
        return {};
    const qint64 stride = (width + 31) / 32 * 4;
    const qint64 bits = qint64(headerSize) + 4 * qint64(colours);
    if (!r.fits(bits, stride * rows))
        return {};
    QImage mask(int(width), int(rows), QImage::Format_RGB32);
    if (mask.isNull())
        return {};
    for (qint64 y = 0; y < rows; ++y) {
        // Bottom row first unless the height is negative.
        const qint64 from = bits + stride * (height > 0 ? rows - 1 - y : y);
        auto *line = reinterpret_cast<QRgb *>(mask.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            const bool set = (quint8(dib[from + x / 8]) >> (7 - x % 8)) & 1;
            line[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return mask;
}

} // namespace rop

void Player::rasterBlt(const QTransform &t, const QRectF &destination, const Blt &blt)
{
    const quint8 fore = rop::table(blt.rop);
    const quint8 back = blt.mask ? rop::table(blt.backgroundRop) : fore;
    if (fore == rop::keepsDestination && back == rop::keepsDestination)
        return;
    const bool pattern = rop::readsPattern(fore) || rop::readsPattern(back);
    const bool source = rop::readsSource(fore) || rop::readsSource(back);
    // A null brush paints nothing, whatever the operation does with it; a source the record
    // does not hold leaves the operation undone.
    if ((pattern && dc.brush.style() == Qt::NoBrush) || (source && !blt.source))
        return;
    auto *canvas = dynamic_cast<QImage *>(m_painter.device());
    if (!canvas)
        return;
    const QPolygonF landing = t.map(QPolygonF(destination.normalized()));
    const QRect area = landing.boundingRect().toAlignedRect().intersected(canvas->rect());
    if (area.isEmpty())
        return;
    const double pixels = double(area.width()) * area.height();
    double units = work::shape + pixels * rop::workPixel;
    if (source)
        units += m_estimator.image(landing, t.type() > QTransform::TxScale);
    if (blt.mask)
        units += m_estimator.image(landing, t.type() > QTransform::TxScale);
    if (!affordDrawing(units, landing.boundingRect()))
        return;

    const bool solid = dc.brush.style() == Qt::SolidPattern;
    const int rows = int(std::clamp<qint64>(rop::bandPixels / area.width(), 1, area.height()));
    const bool banded = rows < area.height();
    // The layers are drawn onto the picture itself, through its clip, and read back: so each
    // covers exactly the pixels a plain drawing of it would, and the pattern lies as a shape's
    // fill with the same brush lies. A clip the painter holds in bands of rows is gone through
    // band by band, as any drawing is.
    bool drawn = true;
    for (int top = area.top(); top <= area.bottom() && drawn && inTime(); top += rows) {
        const QRect band(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
        affordDrawing(0, band);
        paint([&] {
            if (!drawn)
                return;
            m_painter.save();
            m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            m_painter.setPen(Qt::NoPen);
            if (banded) {
                m_painter.resetTransform();
                m_painter.setClipRect(band, Qt::IntersectClip);
            }
            m_painter.setTransform(t);
            drawn = bandBlt(band, destination, blt, pattern && !solid, source);
            m_painter.restore();
        });
    }
}

bool Player::bandBlt(const QRect &band, const QRectF &destination, const Blt &blt, bool pattern,
                     bool source)
{
    const auto *canvas = static_cast<const QImage *>(m_painter.device());
    const auto readBack = [&](const QRect &part) {
        return canvas->copy(part).convertToFormat(QImage::Format_RGB32);
    };
    // The pixels of the band that a black fill and a white fill of a layer differ in are those
    // the layer covers.
    const auto coverage = [&](const QImage &black, const QImage &white, std::vector<uchar> &into) {
        for (int y = 0; y < band.height(); ++y) {
            const auto *b = reinterpret_cast<const QRgb *>(black.constScanLine(y));
            const auto *w = reinterpret_cast<const QRgb *>(white.constScanLine(y));
            uchar *row = into.data() + qsizetype(y) * band.width();
            for (int x = 0; x < band.width(); ++x)
                row[x] = row[x] && b[x] != w[x];
        }
    };
    // And the pixels where a hatch drawn over black and over white differs are its gaps.
    const auto gaps = [&](const QImage &black, const QImage &white, std::vector<uchar> &into) {
        for (int y = 0; y < band.height(); ++y) {
            const auto *b = reinterpret_cast<const QRgb *>(black.constScanLine(y));
            const auto *w = reinterpret_cast<const QRgb *>(white.constScanLine(y));
            uchar *row = into.data() + qsizetype(y) * band.width();
            for (int x = 0; x < band.width(); ++x)
                row[x] = row[x] && b[x] == w[x];
        }
    };
    QImage d = readBack(band);
    if (d.isNull())
        return false;
    std::vector<uchar> covered(size_t(band.width()) * size_t(band.height()), 1);
    m_painter.fillRect(destination, Qt::black);
    QImage black = readBack(band);
    m_painter.fillRect(destination, Qt::white);
    QImage white = readBack(band);
    if (black.isNull() || white.isNull())
        return false;
    coverage(black, white, covered);
    rop::Layers layers;
    layers.covered = covered.data();
    layers.solidPattern = dc.brush.color().rgb();
    QImage s, p, m;
    if (source) {
        m_painter.drawImage(destination, *blt.source, blt.sourceRect);
        s = readBack(band);
        layers.source = &s;
    }
    if (blt.mask) {
        m_painter.drawImage(destination, *blt.mask, blt.maskRect);
        m = readBack(band);
        layers.mask = &m;
    }
    if (pattern) {
        // Laid as a shape's fill lays the brush. A hatch in the transparent background mode
        // leaves its gaps alone: they are the pixels where it drawn over black and over white
        // differ.
        m_painter.setBrush(paintBrush(dc.brush, m_painter.transform()));
        m_painter.setBackgroundMode(dc.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.setBackground(dc.bkColor);
        if (!dc.opaque) {
            m_painter.fillRect(destination, Qt::black);
            m_painter.drawRect(destination);
            black = readBack(band);
        }
        m_painter.fillRect(destination, Qt::white);
        m_painter.drawRect(destination);
        p = readBack(band);
        if (!dc.opaque && !black.isNull() && !p.isNull())
            gaps(black, p, covered);
        layers.pattern = &p;
    }
    if ((source && s.isNull()) || (blt.mask && m.isNull()) || (pattern && p.isNull()))
        return false;
    rop::combine(d, layers, rop::table(blt.rop),
                 blt.mask ? rop::table(blt.backgroundRop) : rop::table(blt.rop));
    m_painter.resetTransform();
    m_painter.drawImage(band.topLeft(), d);
    return true;
}

QImage Player::chargedMask(const QByteArray &dib)
{
    // Charged from its header before anything is made of it, as a bitmap is.
    const DibHeader header = dibHeader(dib);
    const double decode = double(header.width) * double(header.height) * work::decodePixel;
    if (!header.valid || decode > m_bounds.work || !afford(decode))
        return {};
    return rop::monochromeMask(dib);
}

void Player::maskBlt(const QRectF &destination, const QByteArray &dib, QPointF sourceAt,
                     const QByteArray &maskDib, QPointF maskAt, quint32 rop4)
{
    // The foreground operation is the code's lower three bytes, the background's table its top
    // byte; without a mask the foreground operation draws alone, as BitBlt.
    Blt blt;
    blt.rop = rop4 & 0x00FFFFFF;
    blt.backgroundRop = (rop4 >> 8) & 0x00FF0000;
    const QSizeF size = destination.size();
    blt.sourceRect = QRectF(sourceAt, size);
    blt.maskRect = QRectF(maskAt, size);
    QImage source, mask;
    const bool masked = !maskDib.isEmpty();
    if (masked) {
        mask = chargedMask(maskDib);
        if (mask.isNull())
            return;
        blt.mask = &mask;
    }
    const quint8 fore = rop::table(blt.rop), back = rop::table(blt.backgroundRop);
    if (rop::readsSource(fore) || (masked && rop::readsSource(back))) {
        source = chargedBitmap(dib);
        if (source.isNull())
            return;
        blt.source = &source;
    }
    rasterBlt(logicalToImage(), destination, blt);
}

void Player::plgBlt(const std::array<QPointF, 3> &corners, const QByteArray &dib,
                    const QRectF &source, const QByteArray &maskDib, QPointF maskAt)
{
    // The source's top left corner lands on the first point, its top right on the second and
    // its bottom left on the third: the source rectangle is drawn through the transform that
    // makes that parallelogram of it.
    if (source.width() == 0 || source.height() == 0)
        return;
    const QPointF across = (corners[1] - corners[0]) / source.width();
    const QPointF down = (corners[2] - corners[0]) / source.height();
    const QPointF origin = corners[0] - across * source.left() - down * source.top();
    const QTransform plg(across.x(), across.y(), down.x(), down.y(), origin.x(), origin.y());
    Blt blt;
    blt.rop = rop::srcCopy;
    blt.sourceRect = source;
    blt.maskRect = QRectF(maskAt, source.size());
    blt.backgroundRop = quint32(rop::keepsDestination) << 16;
    QImage picture = chargedBitmap(dib), mask;
    if (picture.isNull())
        return;
    blt.source = &picture;
    if (!maskDib.isEmpty()) {
        mask = chargedMask(maskDib);
        if (mask.isNull())
            return;
        blt.mask = &mask;
    }
    rasterBlt(plg * logicalToImage(), source, blt);
}

void Player::setDiBitsToDevice(QPointF at, const QByteArray &dib, const QRect &source,
                               qint64 startScan, qint64 scans)
{
    // The record holds only `scans` of the bitmap's scans from `startScan` on, counted from its
    // bottom (from its top where its height is negative); the header still gives the height of
    // the whole. Those scans are a bitmap of their own, placed where they lie in the whole.
    Reader r{dib};
    if (!r.fits(0, 40) || r.u32(0) < 40 || scans <= 0 || startScan < 0 || source.isEmpty())
        return;
    const qint64 height = r.s32(8);
    if (height == 0)
        return;
    const bool bottomUp = height > 0;
    QByteArray part = dib;
    const qint32 partHeight = qint32(std::min<qint64>(scans, 1 << 30)) * (bottomUp ? 1 : -1);
    for (int i = 0; i < 4; ++i)
        part[8 + i] = char((quint32(partHeight) >> (8 * i)) & 0xFF);
    // The source's rows in the whole bitmap's scans, counted as its scans are.
    const qint64 low = std::max<qint64>(source.top(), startScan);
    const qint64 high = std::min<qint64>(qint64(source.top()) + source.height(), startScan + scans);
    if (low >= high)
        return;
    QImage picture = chargedBitmap(part);
    if (picture.isNull())
        return;
    // The rows of the decoded part, top first, and where they land below the point, in the
    // reference device's pixels as the picture scales them.
    QRectF from, to;
    if (bottomUp) {
        from = QRectF(source.left(), double(startScan + scans - high), source.width(),
                      double(high - low));
        to = QRectF(0, double(source.top() + source.height() - high), source.width(),
                    double(high - low));
    } else {
        from = QRectF(source.left(), double(low - startScan), source.width(), double(high - low));
        to = QRectF(0, double(low - source.top()), source.width(), double(high - low));
    }
    const QPointF p = logicalToImage().map(at);
    const QTransform t = QTransform::fromScale(m_toImage.m11(), m_toImage.m22()) *
                         QTransform::fromTranslate(p.x(), p.y());
    Blt blt;
    blt.source = &picture;
    blt.sourceRect = from;
    rasterBlt(t, to, blt);
}

} // namespace platform::metafile::detail
