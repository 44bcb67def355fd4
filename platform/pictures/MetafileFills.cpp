#include "MetafileFills.h"

#include "MetafilePlayer.h"

namespace platform::metafile::detail {

namespace {

// The palette a picture's records index when they select none of their own: the default
// palette every device context starts with (the twenty colours the system keeps). The players
// realise no palette of a file's, so DIB_PAL_COLORS indices are looked up here.
constexpr std::array<QRgb, 20> defaultPalette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                                 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
                                                 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                                 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

QRgb paletteEntry(quint32 index)
{
    // An index past the palette takes its first entry, as an unrealised entry reads black.
    return index < defaultPalette.size() ? defaultPalette[index] : defaultPalette[0];
}

void putLe(QByteArray &b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Where a packed DIB's parts lie.
struct DibLayout
{
    quint32 headerSize = 0;
    int bitCount = 0;
    quint32 compression = 0;
    quint32 colours = 0;   // entries of the colour table
    qsizetype tableAt = 0; // after the header and any bit masks
    bool core = false;     // BITMAPCOREHEADER: entries of three bytes
};

std::optional<DibLayout> dibLayout(const Reader &r)
{
    DibLayout d;
    if (!r.fits(0, 12))
        return std::nullopt;
    d.headerSize = r.u32(0);
    if (d.headerSize == 12) {
        d.core = true;
        d.bitCount = r.u16(10);
    } else if (d.headerSize >= 40 && r.fits(0, 40)) {
        d.bitCount = r.u16(14);
        d.compression = r.u32(16);
        d.colours = r.u32(32);
    } else {
        return std::nullopt;
    }
    if (d.colours == 0 && d.bitCount >= 1 && d.bitCount <= 8)
        d.colours = 1u << d.bitCount;
    if (d.colours > 256)
        return std::nullopt;
    d.tableAt = qsizetype(d.headerSize) + (d.compression == 3 && d.headerSize == 40 ? 12 : 0);
    return d;
}

} // namespace

std::optional<PatternBrush> patternBrush(const QByteArray &dib, quint32 usage, bool mono)
{
    const DibHeader header = dibHeader(dib);
    if (!header.valid || header.width * header.height > maxPatternPixels)
        return std::nullopt;
    const Reader r{dib};
    const std::optional<DibLayout> d = dibLayout(r);
    if (!d)
        return std::nullopt;
    // A monochrome brush of a bitmap of more than one bit a pixel is the bitmap's own colours.
    mono = mono && d->bitCount == 1;
    const int entryIn = usage == dibcolors::paletteIndices  ? 2
                        : usage == dibcolors::systemIndices ? 0
                        : d->core                           ? 3
                                                            : 4;
    const qsizetype bitsAt = d->tableAt + qsizetype(d->colours) * entryIn;
    if (!r.fits(0, bitsAt))
        return std::nullopt;
    const QByteArray bits = dib.mid(bitsAt);
    if (d->compression != 1 && d->compression != 2) {
        const qint64 rowBytes = (header.width * d->bitCount + 31) / 32 * 4;
        if (rowBytes * header.height > bits.size())
            return std::nullopt;
    }
    // The same bitmap with a table of colours: a monochrome one's black and white stand for its
    // two bits, coloured when it fills.
    QByteArray resolved = dib.left(d->tableAt);
    const int entryOut = d->core ? 3 : 4;
    for (quint32 i = 0; i < d->colours; ++i) {
        QRgb colour = 0;
        if (mono)
            colour = i == 0 ? 0x000000 : 0xFFFFFF;
        else if (usage == dibcolors::paletteIndices)
            colour = paletteEntry(r.u16(d->tableAt + 2 * i));
        else if (usage == dibcolors::systemIndices)
            colour = paletteEntry(i);
        else
            colour = r.u32(d->tableAt + qsizetype(i) * entryIn) & 0xFFFFFF;
        putLe(resolved, colour & 0xFFFFFF, entryOut);
    }
    PatternBrush brush;
    brush.dib = resolved + bits;
    brush.mono = mono;
    return brush;
}

QByteArray bitmap16Dib(int width, int height, int widthBytes, int planes, int bitsPixel,
                       const QByteArray &bits)
{
    if (planes != 1 || bitsPixel != 1 || width <= 0 || height <= 0)
        return {};
    const qint64 rowIn = std::max<qint64>(widthBytes, (qint64(width) + 15) / 16 * 2);
    if (rowIn * height > bits.size())
        return {};
    QByteArray dib;
    for (quint32 v : {40u, quint32(width), quint32(height)})
        putLe(dib, v, 4);
    putLe(dib, 1, 2);
    putLe(dib, 1, 2);
    for (quint32 v : {0u, 0u, 0u, 0u, 2u, 0u})
        putLe(dib, v, 4);
    putLe(dib, 0x000000, 4);
    putLe(dib, 0xFFFFFF, 4);
    // A device-dependent bitmap's rows run top down, a DIB's bottom up, four bytes aligned.
    const qint64 rowOut = (qint64(width) + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row = bits.mid(qsizetype(y * rowIn), qsizetype(std::min(rowIn, rowOut)));
        row.append(QByteArray(qsizetype(rowOut - row.size()), '\0'));
        dib.append(row);
    }
    return dib;
}

void shadeTriangle(QImage &band, QPoint origin, const std::array<QPointF, 3> &corners,
                   const std::array<std::array<int, 3>, 3> &colours)
{
    std::array<QPointF, 3> p = corners;
    std::array<std::array<int, 3>, 3> c = colours;
    const auto edge = [](QPointF a, QPointF b, double x, double y) {
        return (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
    };
    double area = edge(p[0], p[1], p[2].x(), p[2].y());
    if (!(std::abs(area) > 0) || !std::isfinite(area))
        return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(c[1], c[2]);
        area = -area;
    }
    // The weight of corner i is the edge opposite it: (i+1, i+2). A pixel on an edge belongs to
    // the triangle on its right where the edge runs up (a left edge), or below it where the
    // edge is level and runs right (a top edge).
    std::array<bool, 3> takesEdge{};
    for (int i = 0; i < 3; ++i) {
        const QPointF a = p[(i + 1) % 3], b = p[(i + 2) % 3];
        takesEdge[size_t(i)] = b.y() < a.y() || (b.y() == a.y() && b.x() > a.x());
    }
    // A pixel is the triangle's where its centre is (as the painter fills shapes), and has the
    // colour of its top-left corner, so that a vertex's pixel has the vertex's colour.
    const QRectF box = QPolygonF({p[0], p[1], p[2]}).boundingRect();
    const int x0 = std::max(origin.x(), int(std::ceil(box.left() - 0.5)));
    const int x1 = std::min(origin.x() + band.width() - 1, int(std::floor(box.right() - 0.5)));
    const int y0 = std::max(origin.y(), int(std::ceil(box.top() - 0.5)));
    const int y1 = std::min(origin.y() + band.height() - 1, int(std::floor(box.bottom() - 0.5)));
    for (int y = y0; y <= y1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(band.scanLine(y - origin.y()));
        for (int x = x0; x <= x1; ++x) {
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const double e = edge(p[(i + 1) % 3], p[(i + 2) % 3], x + 0.5, y + 0.5);
                inside = e > 0 || (e == 0 && takesEdge[size_t(i)]);
            }
            if (!inside)
                continue;
            std::array<double, 3> w{};
            for (int i = 0; i < 3; ++i)
                w[size_t(i)] = edge(p[(i + 1) % 3], p[(i + 2) % 3], x, y);
            std::array<int, 3> rgb{};
            for (size_t k = 0; k < 3; ++k) {
                const double mixed = (w[0] * c[0][k] + w[1] * c[1][k] + w[2] * c[2][k]) / area;
                rgb[k] = std::clamp(int(std::clamp(mixed, 0.0, 65535.0)) >> 8, 0, 255);
            }
            line[x - origin.x()] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
}

QImage dibWithAlpha(const QByteArray &dib)
{
    const Reader r{dib};
    const std::optional<DibLayout> d = dibLayout(r);
    const DibHeader header = dibHeader(dib);
    const bool standardMasks = d && d->compression == 3 && r.u32(40) == 0xFF0000 &&
                               r.u32(44) == 0x00FF00 && r.u32(48) == 0x0000FF;
    if (!d || d->core || d->bitCount != 32 || (d->compression != 0 && !standardMasks) ||
        !header.valid || header.width * header.height > maxBitmapPixels)
        return dibImage(dib);
    const qsizetype bitsAt = d->tableAt + qsizetype(d->colours) * 4;
    if (!r.fits(bitsAt, header.width * header.height * 4))
        return {};
    const bool topDown = r.s32(8) < 0;
    QImage picture(int(header.width), int(header.height), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    const uchar *bits = reinterpret_cast<const uchar *>(dib.constData()) + bitsAt;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *in =
            bits + qsizetype(topDown ? y : picture.height() - 1 - y) * picture.width() * 4;
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x, in += 4) {
            // Premultiplied as AlphaBlend takes it; a colour above its alpha (no premultiplied
            // pixel has one) is held to it.
            const int a = in[3];
            out[x] =
                qRgba(std::min<int>(in[2], a), std::min<int>(in[1], a), std::min<int>(in[0], a), a);
        }
    }
    return picture;
}

QImage keyedOut(const QImage &picture, QRgb key)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    key &= 0xFFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return keyed;
}

GdiObject Player::patternObject(const QByteArray &dib, quint32 usage, bool mono)
{
    GdiObject o;
    std::optional<PatternBrush> pattern = patternBrush(dib, usage, mono);
    if (!pattern)
        return o;
    pattern->id = ++m_patternIds;
    o.type = GdiObject::Brush;
    o.pattern = *pattern;
    // The painter is given the tile itself when the brush fills (paintBrush); this stands for
    // it meanwhile, a texture brush as far as pricing a fill goes.
    static const QImage placeholder = [] {
        QImage tile(1, 1, QImage::Format_RGB32);
        tile.fill(Qt::white);
        return tile;
    }();
    o.brush = QBrush(placeholder);
    return o;
}

QImage Player::patternTile()
{
    const PatternBrush &pattern = dc.pattern;
    auto known = std::find_if(m_tiles.begin(), m_tiles.end(),
                              [&](const PatternTile &t) { return t.id == pattern.id; });
    if (known == m_tiles.end()) {
        const DibHeader header = dibHeader(pattern.dib);
        if (!afford(WorkEstimator::decode(header.width, header.height,
                                          header.compressed ? header.dataBytes : 0)))
            return {};
        known = m_tiles.begin() + qsizetype(m_nextTile);
        m_nextTile = (m_nextTile + 1) % m_tiles.size();
        *known = PatternTile();
        known->id = pattern.id;
        known->tile = dibImage(pattern.dib).convertToFormat(QImage::Format_RGB32);
        if (pattern.mono && !known->tile.isNull()) {
            // The tile's black bits (0) take the text colour and its white (1) the background
            // colour, as GDI colours a monochrome brush when it fills.
            known->bits = known->tile.convertToFormat(
                QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, Qt::ThresholdDither);
            known->tile = QImage();
        }
    }
    if (!pattern.mono)
        return known->tile;
    const QRgb text = dc.textColor.rgb(), background = dc.bkColor.rgb();
    if (known->tile.isNull() || known->text != text || known->background != background) {
        QImage coloured = known->bits;
        coloured.setColorTable({text, background});
        known->tile = coloured.convertToFormat(QImage::Format_RGB32);
        known->text = text;
        known->background = background;
    }
    return known->tile;
}

QBrush Player::paintBrush(const QBrush &brush, const QTransform &painterTransform)
{
    if (brush.style() != Qt::TexturePattern || dc.pattern.isNull())
        return brush;
    const QImage tile = patternTile();
    if (tile.isNull())
        return QBrush(Qt::NoBrush);
    // GDI lays a pattern brush in the device's pixels from the brush origin, whatever the
    // mapping or world transform. The picture is a page drawn at the size it is shown at (a
    // thumbnail shrinks it), so the tiles are laid in the pixels of the page at its own size and
    // shrink with it: the picture is GDI's page scaled, its patterns in proportion to its
    // shapes, rather than tiles of full size crowding a small page. The painter maps the brush
    // through its own transform, which is taken back out.
    bool invertible = false;
    const QTransform back = painterTransform.inverted(&invertible);
    QBrush placed(tile);
    placed.setTransform(QTransform::fromTranslate(dc.brushOrigin.x(), dc.brushOrigin.y()) *
                        deviceToImage * (invertible ? back : QTransform()));
    return placed;
}

void Player::gradientFill(const std::vector<GradientVertex> &vertices,
                          const std::vector<quint32> &indices, quint32 mode)
{
    // A shape naming a vertex the record lacks makes GDI refuse the whole call.
    for (const quint32 index : indices)
        if (index >= vertices.size())
            return;
    const QTransform t = logicalToImage();
    const QRect page(0, 0, m_painter.device()->width(), m_painter.device()->height());
    // Each triangle is drawn as it is read, so a record of many holds one at a time.
    const auto shade = [&](const GradientVertex &a, const GradientVertex &b,
                           const GradientVertex &c) {
        const std::array<QPointF, 3> corners{t.map(a.at), t.map(b.at), t.map(c.at)};
        const QPolygonF onPicture({corners[0], corners[1], corners[2]});
        // Priced as a pattern fill of its box: each pixel is worked out as a texture's is.
        if (!affordDrawing(m_estimator.rectangleFill(onPicture, true), onPicture.boundingRect()))
            return false;
        const QRect box = onPicture.boundingRect().toAlignedRect().intersected(page);
        m_painter.resetTransform();
        // In bands of rows, each its own small picture, the clock read between them.
        for (int top = box.top(); !box.isEmpty() && top <= box.bottom(); top += pieceRows) {
            if (!inTime())
                return false;
            const int rows = std::min(pieceRows, box.bottom() + 1 - top);
            QImage band(box.width(), rows, QImage::Format_ARGB32_Premultiplied);
            if (band.isNull())
                return false;
            band.fill(Qt::transparent);
            shadeTriangle(band, QPoint(box.left(), top), corners, {a.colour, b.colour, c.colour});
            paint([&] { m_painter.drawImage(QPoint(box.left(), top), band); });
        }
        return true;
    };
    if (mode == gradient::triangle) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            if (!shade(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]))
                return;
    } else if (mode == gradient::rectHorizontal || mode == gradient::rectVertical) {
        // A rectangle is two triangles of its corners, each corner the colour of the vertex
        // on its side (left and right, or top and bottom): the shading of the two is the one
        // plane, so they meet without a seam, under any transform.
        const bool across = mode == gradient::rectHorizontal;
        for (size_t i = 0; i + 1 < indices.size(); i += 2) {
            const GradientVertex &from = vertices[indices[i]], &to = vertices[indices[i + 1]];
            const GradientVertex topRight{QPointF(to.at.x(), from.at.y()),
                                          across ? to.colour : from.colour};
            const GradientVertex bottomLeft{QPointF(from.at.x(), to.at.y()),
                                            across ? from.colour : to.colour};
            if (!shade(from, topRight, to) || !shade(from, to, bottomLeft))
                return;
        }
    }
}

void Player::fillRegion(const QList<QRectF> &rects, const std::optional<GdiObject> &brush)
{
    const QBrush keptBrush = dc.brush;
    const PatternBrush keptPattern = dc.pattern;
    if (brush) {
        dc.brush = brush->brush;
        dc.pattern = brush->pattern;
    }
    for (const QRectF &r : rects) {
        if (m_exhausted)
            break;
        rectFill(r, dc.brush);
    }
    dc.brush = keptBrush;
    dc.pattern = keptPattern;
}

} // namespace platform::metafile::detail
