#pragma once

// The parts the metafile players share: a bounds-checked reader of the record bytes, the
// device context state and the player that draws onto a QPainter. The WMF and the EMF player
// each have a file of their own; Metafile.cpp chooses between them.

#include "FontSubstitutes.h"
#include "MetafileClip.h"
#include "MetafileFills.h"
#include "MetafileObjects.h"
#include "MetafileRop.h"
#include "MetafileWork.h"
#include "PictureLoader.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::metafile::detail {

// The size of a metafile that gives none: Windows shows such a file in a picture control at
// an arbitrary size too.
constexpr int defaultSide = 256;
// The largest side a metafile is shown at: a metafile is a drawing, and its page can be any
// size at all, so larger ones are shrunk to this (keeping their shape).
constexpr int maxSide = 4096;
constexpr double pixelsPerInch = 96.0;
// The work one picture may ask for (MetafileWork.h): about a second and a half of the
// painter's time, whatever the file draws. An honest drawing of thousands of shapes, layered
// text and bitmaps spends a part of it (8,000 lines three pixels wide across a 1600x1200 page,
// about a fifth); only a file no drawing program writes spends it all.
constexpr double workBudget = 3.0e9;
// The processor time of its own thread that a picture's play may take, whatever its estimate
// says: above the budget's time by enough that an honest drawing the estimate prices right
// never meets it, below what a viewer may take to open a picture (five seconds on a busy
// machine) by the time the picture takes around its play.
constexpr double cpuBound = 2.5;
// A long record (a polyline of many points, a long text, a large bitmap) is drawn in pieces of
// this many points, characters or rows, and the clock is read between them; between records
// it is read before each drawing call and after this many records that draw nothing.
constexpr int piecePoints = 1024;
constexpr int pieceCharacters = 1024;
constexpr int pieceRows = 256;
constexpr int clockRecords = 1024;
// The most points one figure may hold: what the painter's flattening makes of a figure's lines
// and curves where it holds them all at once, with their edges, to fill the figure or a wide
// pen's outline of it (some tens of bytes each), and the points a path or a shape's record holds
// as it is read. A drawing program's longest path flattens to a small part of this; a shape past
// it is passed over before its points are read, and a path past it lets go of them as it passes.
constexpr double maxFigurePoints = 1 << 20;
// The largest bitmap a record may decode, in pixels: 8192 by 8192, a quarter of a gigabyte at 32
// bits a pixel. A few bytes of runs can claim any size, and such a bitmap is passed over.
constexpr qint64 maxBitmapPixels = qint64(8192) * 8192;

// The drawing thread's own processor time in seconds, so that the other work of the machine
// and of the program does not shorten a play; a steady clock where there is no thread clock.
inline double threadCpuSeconds()
{
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What bounds a picture's play: its budget of estimated work, and the processor time it may
// take, read from `clock` (a test sets a clock of its own). `progress`, when set, is called
// before the first record and after every clockRecords records played.
struct PlayBounds
{
    double work = workBudget;
    double cpuSeconds = cpuBound;
    std::function<double()> clock = threadCpuSeconds;
    std::function<void()> progress;
    // Told the runs of each call of a pattern fill the player gives the painter (its rows on
    // the picture by the clip's rectangles a row), which the painter hands to threads of its own
    // from handOffFrom runs: what the play hands over, whatever the machine's cores.
    std::function<void(qint64 runs)> patternCall;

    // A budget alone, the clock as it is.
    PlayBounds(double budget = workBudget) : work(budget) {}
};
// The deepest SaveDC keeps a state for: drawing programs nest a few levels, and a file of
// nothing but SaveDC records must not hold a state for each. Saves past it are counted, so
// that RestoreDC still finds the states kept below them.
constexpr int maxSavedStates = 1024;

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

inline QColor colorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A device-independent bitmap in memory (header, colours, bits) as a picture: given the file
// header a bitmap file has, it goes through the loader's own checks and Qt's reader.
inline QImage dibImage(const QByteArray &dib)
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

// The rectangles of a WMF region object (in logical units, right and bottom outside).
QList<QRectF> wmfRegionRects(const QByteArray &data);

// What a device-independent bitmap's header says of its decode.
struct DibHeader
{
    bool valid = false;
    qint64 width = 0;
    qint64 height = 0;
    bool compressed = false; // run-length coded
    qint64 dataBytes = 0;    // the bytes after the header and colours
};

inline DibHeader dibHeader(const QByteArray &dib)
{
    Reader r{dib};
    DibHeader h;
    if (!r.fits(0, 12))
        return h;
    const quint32 headerSize = r.u32(0);
    if (headerSize == 12) {
        h.width = r.u16(4);
        h.height = r.u16(6);
    } else if (headerSize >= 40 && r.fits(0, 40)) {
        h.width = std::abs(qint64(r.s32(4)));
        h.height = std::abs(qint64(r.s32(8)));
        const quint32 compression = r.u32(16);
        h.compressed = compression == 1 || compression == 2;
    } else {
        return h;
    }
    h.dataBytes = std::max<qint64>(0, dib.size() - qint64(headerSize));
    h.valid = h.width > 0 && h.height > 0;
    return h;
}

// Pen, brush, font and region objects of the metafile's object table.
struct GdiObject
{
    enum Type { None, Pen, Brush, Font, Region, Other } type = None;
    QPen pen;
    QBrush brush;
    QFont font;
    QByteArray region;    // a WMF region object's data (wmfRegionRects)
    PatternBrush pattern; // a pattern brush's tile (its `brush` stands for it)
    double fontHeight = 0;
    double escapement = 0;
};

// What the records draw with: the state SaveDC keeps.
struct DcState
{
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    PatternBrush pattern; // the tile of a pattern brush
    QPointF brushOrigin;  // in device pixels (SetBrushOrgEx)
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
    ClipState clip;
    double miterLimit = penstyle::defaultMiterLimit;
    // The binary raster operation of pens and the insides of shapes (SetROP2).
    int rop2 = rop::copyPen;
};

// The faces a picture's text is drawn with, and the fonts it has drawn with. A metafile names
// the faces of the machine it was made on; a face this machine lacks is drawn with the face that
// stands in for it (platform::installedFontFamily), else with the general one, as Windows' font
// mapper draws it. Each face is resolved once a picture, against the families installed, so a
// file of thousands of made-up faces asks the font database once for the families and never
// for a face that cannot be found; each font of a new face, size or style is still a font the
// painter has to make, in each script its texts hold, and the player charges it
// (work::fontLookup).
class FaceResolver
{
public:
    QString family(const QString &face)
    {
        if (face.isEmpty())
            return generalFace();
        const QString key = face.toCaseFolded();
        if (const auto found = m_resolved.constFind(key); found != m_resolved.cend())
            return *found;
        if (!m_installedRead) {
            for (const QString &family : QFontDatabase::families())
                m_installed.insert(family.toCaseFolded());
            m_installedRead = true;
        }
        QString family = platform::installedFontFamily(face, [this](const QString &name) {
            return m_installed.contains(name.toCaseFolded());
        });
        if (family.isEmpty())
            family = generalFace();
        m_resolved.insert(key, family);
        return family;
    }
    // A character of each script of the text that the picture has not drawn with this font (its
    // face, size and style) before: each is a font the painter makes, and for a script the face
    // lacks, a walk of the fallback fonts at that size. Signs and digits go with the text's
    // letters, and a text of nothing else counts as a script of its own, the font's first use.
    QStringList newScripts(const QFont &font, const QString &text)
    {
        const QString key = font.family() + QLatin1Char('/') + QString::number(font.pixelSize()) +
                            QLatin1Char('/') + QString::number(font.weight()) +
                            (font.italic() ? QLatin1String("/i/") : QLatin1String("/"));
        QHash<int, QString> scripts;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype at = i;
            char32_t c = text.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
                ++i;
            }
            const QChar::Script script = QChar::script(c);
            if (script > QChar::Script_Common && !scripts.contains(int(script)))
                scripts.insert(int(script), text.mid(at, i + 1 - at));
        }
        if (scripts.isEmpty())
            scripts.insert(int(QChar::Script_Common), text.left(1));
        QStringList added;
        for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) {
            const QString used = key + QString::number(it.key());
            if (!m_used.contains(used)) {
                m_used.insert(used);
                added << it.value();
            }
        }
        return added;
    }
    static QString generalFace() { return QStringLiteral("Sans Serif"); }

private:
    QHash<QString, QString> m_resolved;
    QSet<QString> m_installed;
    bool m_installedRead = false;
    QSet<QString> m_used;
};

class Player
{
public:
    Player(QImage &image, QTransform toImage, PlayBounds bounds = PlayBounds(),
           const std::atomic<bool> *stop = nullptr)
        : deviceToImage(QTransform::fromScale(toImage.m11(), toImage.m22())), m_painter(&image),
          m_toImage(toImage), m_estimator(image.size()),
          m_regions(image.size(), [this](double units) { return afford(units); }),
          m_bounds(std::move(bounds)), m_stop(stop)
    {
        // Shapes, lines and bitmaps with hard edges, as GDI draws them; text smoothed, which
        // keeps small letters legible at the sizes a shrunk page shows them.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        if (!m_bounds.clock)
            m_bounds.clock = threadCpuSeconds;
        m_started = m_bounds.clock();
    }

    DcState dc;
    // Device units of the reference device in millimetres, for the fixed map modes of EMF.
    double pixelsPerMm = pixelsPerInch / 25.4;
    bool emf = false;
    // From the pixels of the page drawn at its own size to the picture's, for what GDI lays in
    // device pixels (pattern brushes).
    QTransform deviceToImage;

    // A pattern brush object of the bitmap (MetafileFills.h); an object of no type where the
    // bitmap makes none.
    GdiObject patternObject(const QByteArray &dib, quint32 usage, bool mono);
    // The brush the painter fills with for `brush`: a pattern brush's tile laid from the brush
    // origin through the painter's transform of the moment.
    QBrush paintBrush(const QBrush &brush, const QTransform &painterTransform);
    // GradientFill: rectangles (two vertex indices each) or triangles (three) shaded between
    // the colours of their vertices.
    void gradientFill(const std::vector<GradientVertex> &vertices,
                      const std::vector<quint32> &indices, quint32 mode);
    // FillRgn with the brush, or PaintRgn with the current brush (none given): the region's
    // rectangles in logical units, each filled as PatBlt fills.
    void fillRegion(const QList<QRectF> &rects, const std::optional<GdiObject> &brush);

    void save()
    {
        if (m_saved.size() < size_t(maxSavedStates)) {
            m_saved.push_back(dc);
            m_regions.kept(dc.clip);
        } else {
            ++m_unkept;
        }
    }
    void restore(int which)
    {
        // Negative: relative to the newest saved state; positive: that state by number.
        const qint64 depth = qint64(m_saved.size()) + m_unkept;
        const qint64 index = which < 0 ? depth + which : qint64(which) - 1;
        if (index < 0 || index >= depth)
            return;
        if (index >= qint64(m_saved.size())) {
            // A state past the deepest kept: the current one stands in for it.
            m_unkept = index - qint64(m_saved.size());
            return;
        }
        const bool clipped = dc.clip.region || dc.clip.meta;
        dc = m_saved[size_t(index)];
        for (size_t i = size_t(index); i < m_saved.size(); ++i)
            m_regions.released(m_saved[i].clip);
        m_saved.resize(size_t(index));
        m_unkept = 0;
        if (clipped || dc.clip.region || dc.clip.meta)
            applyClip();
    }

    // Charges work to the picture's budget; false once it is spent, or once the player's stop
    // is raised, and from then on nothing more is drawn.
    // A drawing call (a cost of a shape or more) first reads the clock, as does every
    // clockRecords-th record that draws nothing.
    bool afford(double units)
    {
        if (m_exhausted)
            return false;
        m_spent += units;
        if (!(m_spent <= m_bounds.work))
            m_exhausted = true;
        else if (platform::pictures::stopRaised(m_stop))
            m_exhausted = true;
        else if (units >= work::shape)
            inTime();
        return !m_exhausted;
    }
    // A record begins: charged, and every clockRecords records the clock read and the progress
    // told.
    bool record()
    {
        if (m_records++ % clockRecords == 0) {
            if (m_bounds.progress)
                m_bounds.progress();
            if (!m_exhausted)
                inTime();
        }
        return afford(work::record);
    }
    // False, and nothing more drawn, once the play has taken its processor time; read between
    // the pieces of a long record too.
    bool inTime()
    {
        if (!m_exhausted && m_bounds.clock() - m_started > m_bounds.cpuSeconds)
            m_exhausted = true;
        return !m_exhausted;
    }
    bool exhausted() const { return m_exhausted; }
    // Charges the work of a drawing over `onPicture` (its bounds on the picture): once for each
    // band of rows of the painter's clip it covers, as it is made once through each. The
    // drawings paint() makes next lie within those bounds.
    bool affordDrawing(double units, const QRectF &onPicture)
    {
        // A pixel more on each side, for the rounding of its edges.
        m_drawBox = std::isfinite(onPicture.top()) && std::isfinite(onPicture.bottom())
                        ? onPicture.normalized().adjusted(-2, -2, 2, 2)
                        : QRectF(-1e9, -1e9, 2e9, 2e9);
        return afford(units * m_painterClip.bandsUnder(m_drawBox));
    }
    // Makes a drawing through the painter's clip (once for each of its bands the drawing
    // charged last covers).
    void paint(const std::function<void()> &draw)
    {
        m_painterClip.paint(m_painter, m_drawBox, draw,
                            [this](double units) { return afford(units); });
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
        m_painter.setBrush(fill ? paintBrush(dc.brush, m_painter.transform())
                                : QBrush(Qt::NoBrush));
        m_painter.setBackgroundMode(dc.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.setBackground(dc.bkColor);
        // Lines and shapes combine with the picture by the binary raster operation; R2_NOP
        // draws nothing.
        if (dc.rop2 == rop::noOp) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(Qt::NoBrush);
        }
        m_painter.setCompositionMode(rop::binaryMode(dc.rop2));
    }
    void setRop2(quint32 mode)
    {
        if (rop::validBinary(mode))
            dc.rop2 = int(mode);
    }

    void moveTo(QPointF to)
    {
        dc.pos = to;
        m_figureOpen = false;
    }
    void line(QPointF to)
    {
        if (m_collecting) {
            if (pathTakes(2, {dc.pos, to})) {
                openFigure();
                m_path.lineTo(logicalToImage().map(to));
            }
        } else {
            QPainterPath path(dc.pos);
            path.lineTo(to);
            if (admit(path, true, false)) {
                begin(true, false);
                const QPointF from = dc.pos;
                paint([&] { m_painter.drawLine(from, to); });
            }
        }
        dc.pos = to;
    }
    void polylineTo(const QPolygonF &points)
    {
        if (points.isEmpty())
            return;
        if (m_collecting) {
            if (pathTakes(points.size() + 1, points)) {
                openFigure();
                const QTransform t = logicalToImage();
                for (const QPointF &point : points)
                    m_path.lineTo(t.map(point));
            }
        } else {
            QPolygonF line = points;
            line.prepend(dc.pos);
            poly(line, false);
        }
        dc.pos = points.last();
    }
    void rectangle(QRectF r)
    {
        if (m_collecting) {
            QPainterPath figure;
            figure.addRect(r.normalized());
            collect(figure);
            return;
        }
        QPainterPath figure;
        figure.addRect(r.normalized());
        if (!admit(figure, true, true))
            return;
        begin(true, true);
        paint([&] { m_painter.drawRect(r.normalized()); });
    }
    void roundRect(QRectF r, QSizeF corner)
    {
        QPainterPath figure;
        figure.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2,
                              std::abs(corner.height()) / 2);
        if (collect(figure) || !admit(figure, true, true))
            return;
        begin(true, true);
        paint([&] { m_painter.drawPath(figure); });
    }
    void ellipse(QRectF r)
    {
        QPainterPath figure;
        figure.addEllipse(r.normalized());
        if (collect(figure) || !admit(figure, true, true))
            return;
        begin(true, true);
        paint([&] { m_painter.drawEllipse(r.normalized()); });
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
        if (collect(path) || !admit(path, true, kind != 0))
            return;
        begin(true, kind != 0);
        paint([&] { m_painter.drawPath(path); });
    }
    void poly(const QPolygonF &points, bool closed)
    {
        if (points.isEmpty())
            return;
        if (m_collecting) {
            QPainterPath figure;
            figure.addPolygon(points);
            if (closed)
                figure.closeSubpath();
            collect(figure);
            return;
        }
        QPainterPath figure;
        figure.addPolygon(points);
        if (!admit(figure, true, closed))
            return;
        begin(true, closed);
        if (closed)
            paint([&] { m_painter.drawPolygon(points, dc.fill); });
        else
            polyline(points);
    }
    void polyPolygon(const std::vector<QPolygonF> &polygons)
    {
        QPainterPath path;
        path.setFillRule(dc.fill);
        for (const QPolygonF &p : polygons) {
            path.addPolygon(p);
            path.closeSubpath();
        }
        if (collect(path) || !admit(path, true, true))
            return;
        begin(true, true);
        paint([&] { m_painter.drawPath(path); });
    }
    void bezier(const QPolygonF &points, bool fromCurrent)
    {
        if (m_collecting && fromCurrent) {
            // The curves carry on the figure being collected from the current position.
            if (pathTakes(points.size() + 1, points)) {
                openFigure();
                const QTransform t = logicalToImage();
                for (qsizetype i = 0; i + 2 < points.size(); i += 3)
                    m_path.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
            }
            if (!points.isEmpty())
                dc.pos = points.last();
            return;
        }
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
        if (collect(path) || !admit(path, true, false))
            return;
        begin(true, false);
        paint([&] { m_painter.drawPath(path); });
    }

    // Paths: between BeginPath and EndPath the figures are collected instead of drawn, and a
    // later record fills or strokes them all at once with the pen, brush and fill mode of that
    // moment. Drawing programs write most of their shapes this way. The figures are kept in
    // picture coordinates, as a mapping may change while they are collected.
    void beginPath()
    {
        forgetPath();
        m_collecting = true;
    }
    void endPath() { m_collecting = false; }
    void abortPath()
    {
        forgetPath();
        m_collecting = false;
    }
    // Before a record's points are read: true when the shape, or the path being collected, may
    // hold `count` more (maxFigurePoints). A shape past it is passed over unread; a path past it
    // lets go of its figures and keeps their bounds alone, grown by the record's (`logicalBox`,
    // read from its points in logical units, without holding them).
    bool takePoints(qint64 count, const std::function<QRectF()> &logicalBox)
    {
        if (!m_collecting)
            return double(count) <= maxFigurePoints;
        if (!m_pathPassed && double(m_pathPoints + count) <= maxFigurePoints)
            return true;
        passPath(logicalToImage().mapRect(logicalBox()));
        return false;
    }
    void closeFigure()
    {
        if (!m_collecting)
            return;
        m_path.closeSubpath();
        m_figureOpen = false;
    }
    // Fills (closing every open figure first) and/or strokes the path, and then forgets it. A
    // path past the points a figure may hold was let go of as it was read, and is passed over.
    // The path is held once: closed and mapped where it lies.
    void drawPath(bool stroke, bool fill)
    {
        QPainterPath figures = std::exchange(m_path, QPainterPath());
        const bool passed = m_pathPassed;
        forgetPath();
        m_collecting = false;
        if (passed || figures.isEmpty())
            return;
        // The painter fills a figure as if closed; an outline drawn with the fill is closed.
        if (fill && stroke)
            closeFigures(figures);
        if (!admit(figures, stroke, fill, QTransform()))
            return;
        bool invertible = false;
        const QTransform back = logicalToImage().inverted(&invertible);
        begin(stroke, fill);
        // Drawn through the current mapping, so that the pen keeps its width in logical units.
        if (invertible) {
            mapInPlace(figures, back);
        } else {
            m_painter.resetTransform();
            if (fill)
                m_painter.setBrush(paintBrush(dc.brush, QTransform()));
        }
        figures.setFillRule(dc.fill);
        paint([&] { m_painter.drawPath(figures); });
    }
    void text(QPointF at, const QString &text)
    {
        if (text.isEmpty())
            return;
        const QTransform t = logicalToImage();
        QFont font = dc.font;
        font.setFamily(m_faces.family(font.family()));
        // The font height is in logical units: scale it into the picture once, then draw
        // without the mapping so that a flipped axis does not draw the text upside down.
        const double scale = std::hypot(t.m12(), t.m22());
        font.setPixelSize(qMax(1, int(std::lround(std::abs(dc.fontHeight) * scale))));
        // Priced before it is measured, which is the shaping's work itself: its characters, and
        // for each script a font the picture has not drawn that script with before, the search
        // of the machine's fonts for one that has it at that size.
        const QStringList scripts = m_faces.newScripts(font, text);
        if (!afford(WorkEstimator::text(text.size()) + double(scripts.size()) * work::fontLookup))
            return;
        const QPointF p = t.map(at);
        m_painter.resetTransform();
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, m_painter.device());
        // That search takes tens of milliseconds for a script no font here shapes, and the
        // painter makes it for each script of a text in one call: it is made a script at a time
        // first, the clock read between them, and the text then finds its fonts made.
        for (const QString &script : scripts) {
            if (!inTime())
                return;
            metrics.horizontalAdvance(script);
        }
        // A long text is measured and drawn in pieces, the clock read between them.
        QStringList pieces;
        for (qsizetype from = 0; from < text.size();) {
            qsizetype length = std::min<qsizetype>(pieceCharacters, text.size() - from);
            // A piece does not end between the two halves of a surrogate pair.
            if (from + length < text.size() && text.at(from + length - 1).isHighSurrogate())
                ++length;
            pieces << text.mid(from, length);
            from += length;
        }
        QList<double> advances;
        double width = 0;
        for (const QString &piece : pieces) {
            if (!inTime())
                return;
            advances << metrics.horizontalAdvance(piece);
            width += advances.last();
        }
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
        const QPolygonF shown = m_painter.transform().map(QPolygonF(box));
        if (!affordDrawing(m_estimator.textBox(shown) +
                               (dc.opaque ? m_estimator.rectangleFill(shown, false) : 0.0),
                           shown.boundingRect())) {
            m_painter.resetTransform();
            return;
        }
        // Text is drawn as it is, whatever the binary raster operation of pens and fills.
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (dc.opaque)
            paint([&] { m_painter.fillRect(box, dc.bkColor); });
        // The box above follows the current background mode; the painter's own mode is the one
        // the last shape left behind, and an opaque one would put a box behind the text anyway.
        m_painter.setBackgroundMode(Qt::TransparentMode);
        m_painter.setPen(dc.textColor);
        for (qsizetype i = 0; i < pieces.size() && inTime(); ++i) {
            paint([&] { m_painter.drawText(QPointF(x, y), pieces[i]); });
            x += advances[i];
        }
        m_painter.resetTransform();
    }
    // A device-independent bitmap (header, colours, bits) drawn over the destination by the
    // ternary raster operation `code` (MetafileRop.h), or blended as `blend` says: its decode is
    // charged from its header before it is decoded, and a bitmap whose decode alone would take
    // more than a picture's budget is passed over.
    void image(QRectF destination, const QByteArray &dib, QRectF source,
               quint32 code = rop::srcCopy, const BitmapBlend &blend = BitmapBlend())
    {
        const QTransform t = logicalToImage();
        if (!rop::readsSource(rop::table(code))) {
            rasterBlt(t, destination, Blt{code});
            return;
        }
        QImage picture = chargedBitmap(dib, blend.sourceAlpha);
        if (!picture.isNull() && blend.key)
            picture = keyedOut(picture, *blend.key);
        if (picture.isNull() || !inTime())
            return;
        // A copy is charged here; any other operation charges its layers in rasterBlt.
        const bool copies = rop::table(code) == rop::copiesSource;
        const QPolygonF landsOn = t.map(QPolygonF(destination));
        if (copies && !affordDrawing(m_estimator.image(landsOn, t.type() > QTransform::TxScale),
                                     landsOn.boundingRect()))
            return;
        if (source.isEmpty())
            source = QRectF(picture.rect());
        // A bitmap larger than where it lands is shrunk to that size first, as GDI samples it:
        // the painter would otherwise convert all of it to its own format before drawing.
        const QRectF landing = t.mapRect(destination)
                                   .normalized()
                                   .intersected(QRectF(0, 0, m_painter.device()->width(),
                                                       m_painter.device()->height()));
        const QSize wanted(int(std::ceil(landing.width())) + 1,
                           int(std::ceil(landing.height())) + 1);
        const QRect part = source.normalized().toAlignedRect().intersected(picture.rect());
        if (t.type() <= QTransform::TxScale && !part.isEmpty() &&
            qint64(part.width()) * part.height() > qint64(wanted.width()) * wanted.height()) {
            const double sx = double(wanted.width()) / part.width();
            const double sy = double(wanted.height()) / part.height();
            // The part is cut out only where it is not the whole bitmap: a copy of the largest
            // bitmap is as much again to hold, and to write.
            if (part != picture.rect())
                picture = picture.copy(part);
            picture =
                picture.scaled(QSize(qMax(1, int(std::ceil(part.width() * std::min(sx, 1.0)))),
                                     qMax(1, int(std::ceil(part.height() * std::min(sy, 1.0))))),
                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const double kx = double(picture.width()) / part.width();
            const double ky = double(picture.height()) / part.height();
            source = QRectF((source.left() - part.left()) * kx, (source.top() - part.top()) * ky,
                            source.width() * kx, source.height() * ky);
        }
        if (!copies) {
            rasterBlt(t, destination, Blt{code, &picture, source});
            return;
        }
        m_painter.setTransform(t);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter.setOpacity(std::clamp(blend.constantAlpha, 0, 255) / 255.0);
        // In bands of rows, the clock read between them.
        const double rows = std::abs(source.height());
        const double scale = source.height() != 0 ? destination.height() / source.height() : 0;
        const double sign = source.height() < 0 ? -1 : 1;
        // Only the rows the bitmap holds: a source reaching past it draws nothing there, and
        // costs no band for each of the rows it claims.
        const double first =
            std::max(0.0, sign > 0 ? -source.top() : source.top() - picture.height());
        const double last =
            std::min(rows, sign > 0 ? picture.height() - source.top() : source.top());
        for (double done = first; done < last && inTime(); done += pieceRows) {
            const double band = std::min<double>(pieceRows, last - done);
            const QRectF from(source.left(), source.top() + sign * done, source.width(),
                              sign * band);
            const QRectF to(destination.left(), destination.top() + sign * done * scale,
                            destination.width(), sign * band * scale);
            paint([&] { m_painter.drawImage(to, picture, from); });
        }
        m_painter.setOpacity(1);
    }
    // A fill of the current brush by the ternary raster operation `code` (PatBlt, and the bitmap
    // records without a bitmap).
    void patBlt(QRectF r, quint32 code = rop::patCopy)
    {
        if (rop::table(code) == rop::copiesPattern)
            rectFill(r, dc.brush);
        else
            rasterBlt(logicalToImage(), r, Blt{code});
    }
    void rectFill(QRectF r, const QBrush &brush)
    {
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QTransform t = logicalToImage();
        const bool pattern = brush.style() > Qt::SolidPattern;
        const qint64 clipRuns = pattern ? clipRunsPerRow() : 1;
        bool invertible = false;
        const QTransform back = t.inverted(&invertible);
        // A pattern the painter would hand to its threads in one call (through a mapping it
        // cannot be cut in bands by) is charged the threads' work.
        const QPolygonF onPicture = t.map(QPolygonF(r.normalized()));
        if (!affordDrawing(m_estimator.rectangleFill(onPicture, pattern, clipRuns, invertible),
                           onPicture.boundingRect()))
            return;
        m_painter.setTransform(t);
        // A hatch's gaps take the background colour where the mode is OPAQUE, whatever the
        // record before left the painter with.
        m_painter.setBackgroundMode(dc.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.setBackground(dc.bkColor);
        const QBrush placed = paintBrush(brush, t);
        if (!pattern || !invertible) {
            if (pattern)
                patternCall(onPicture.boundingRect(), clipRuns);
            paint([&] { m_painter.fillRect(r.normalized(), placed); });
            return;
        }
        // A pattern in bands of whole rows of the picture, each too few runs for the painter to
        // hand to its threads: the fill's work stays on the drawing thread, where its clock
        // sees it, and costs no thread's wake-up. The bands meet on the rows' edges, so the
        // pixels are those of one fill. A rectangle a turning mapping makes a slanted figure of
        // is cut into the part of it in each band.
        const QRectF box = onPicture.boundingRect();
        const double top = std::max(box.top(), 0.0);
        const double bottom = std::min(box.bottom(), double(m_painter.device()->height()));
        const int rows = WorkEstimator::patternBandRows(clipRuns);
        const bool square = t.type() <= QTransform::TxScale;
        for (double y = top; y < bottom && inTime();) {
            const double next = std::min(bottom, std::floor(y) + rows);
            const QRectF band(box.left(), y, box.width(), next - y);
            patternCall(band, clipRuns);
            if (square) {
                paint([&] { m_painter.fillRect(back.mapRect(band), placed); });
            } else {
                const QPolygonF part = back.map(rowsOf(onPicture, y, next));
                if (part.size() >= 3) {
                    m_painter.setPen(Qt::NoPen);
                    m_painter.setBrush(placed);
                    paint([&] { m_painter.drawPolygon(part); });
                }
            }
            y = next;
        }
    }

    // What a raster operation draws with besides the current brush: a ternary code, the source
    // bitmap and the part of it that lands on the destination, and a mask with its own part,
    // whose clear pixels take `backgroundRop` instead.
    struct Blt
    {
        Blt() = default;
        explicit Blt(quint32 code, const QImage *from = nullptr, QRectF part = QRectF())
            : rop(code), source(from), sourceRect(part)
        {}
        quint32 rop = rop::srcCopy;
        const QImage *source = nullptr;
        QRectF sourceRect;
        const QImage *mask = nullptr;
        QRectF maskRect;
        quint32 backgroundRop = rop::srcCopy;
    };
    // The rectangle `destination`, in the coordinates `t` maps onto the picture, drawn by the
    // raster operation: the pattern is the current brush (as a shape's fill lays it), the source
    // and mask are stretched over the destination, and the current clip applies. Charged by
    // the pixels it covers, and drawn in bands of rows (MetafileRop.cpp).
    void rasterBlt(const QTransform &t, const QRectF &destination, const Blt &blt);
    // One band of it, the painter readied and clipped to the band: false where a layer could
    // not be held.
    bool bandBlt(const QRect &band, const QRectF &destination, const Blt &blt, bool pattern,
                 bool source);
    // The bitmap records of EMF that draw through masks and parallelograms, and the one that
    // draws a DIB's scans at the device's own size (MetafileRop.cpp).
    void maskBlt(const QRectF &destination, const QByteArray &dib, QPointF sourceAt,
                 const QByteArray &maskDib, QPointF maskAt, quint32 rop4);
    void plgBlt(const std::array<QPointF, 3> &corners, const QByteArray &dib, const QRectF &source,
                const QByteArray &maskDib, QPointF maskAt);
    void setDiBitsToDevice(QPointF at, const QByteArray &dib, const QRect &source, qint64 startScan,
                           qint64 scans);
    // A monochrome mask decoded (rop::monochromeMask), its decode charged.
    QImage chargedMask(const QByteArray &dib);
    // A bitmap decoded, its decode charged from its header first: null where it is none, its
    // decode alone would take more than a picture's budget, or the budget cannot pay for it.
    QImage chargedBitmap(const QByteArray &dib, bool withAlpha = false)
    {
        const DibHeader header = dibHeader(dib);
        if (!header.valid)
            return {};
        const double decode = WorkEstimator::decode(header.width, header.height,
                                                    header.compressed ? header.dataBytes : 0);
        if (decode > m_bounds.work || header.width * header.height > maxBitmapPixels ||
            !afford(decode))
            return {};
        return withAlpha ? dibWithAlpha(dib) : dibImage(dib);
    }

    void select(const GdiObject &o)
    {
        switch (o.type) {
        case GdiObject::Pen:
            dc.pen = o.pen;
            dc.pen.setMiterLimit(dc.miterLimit);
            break;
        case GdiObject::Brush:
            dc.brush = o.brush;
            dc.pattern = o.pattern;
            break;
        case GdiObject::Font:
            dc.font = o.font;
            dc.fontHeight = o.fontHeight;
            dc.escapement = o.escapement;
            break;
        case GdiObject::Region: // selecting a region selects it as the clip
            selectClipRegion(wmfRegionRects(o.region));
            break;
        default:
            break;
        }
    }

    // The mitre limit of wide pens' mitred joins, in pen widths.
    void setMiterLimit(double limit)
    {
        if (!(limit >= 1) || !std::isfinite(limit))
            return;
        dc.miterLimit = limit;
        dc.pen.setMiterLimit(limit);
    }

    // Clipping. The clip is kept in picture pixels, as GDI keeps it in device units: a
    // rectangle or an offset in logical units goes through the mapping of the moment.
    void intersectClipRect(QRectF r) { combineClip(logicalRegion(r), clip::And); }
    void excludeClipRect(QRectF r) { combineClip(logicalRegion(r), clip::Diff); }
    void offsetClip(QPointF by)
    {
        if (!dc.clip.region)
            return;
        const QTransform t = logicalToImage();
        const QPointF moved = t.map(by) - t.map(QPointF(0, 0));
        dc.clip.region->translate(pixel(moved.x()), pixel(moved.y()));
        applyClip();
    }
    // The path collected last becomes the clip by the mode, and is forgotten.
    void selectClipPath(int mode)
    {
        QPainterPath figures = std::exchange(m_path, QPainterPath());
        const bool passed = m_pathPassed;
        const QRectF box = m_pathBox;
        abortPath();
        // A path let go of for its points: the clip is its bounds, which hide nothing it holds.
        if (passed)
            combineClip(m_regions.fromRects({pixelRect(box)}), mode);
        else if (!figures.isEmpty()) // no path: the record is refused, as GDI refuses it
            combineClip(m_regions.fromPath(figures, dc.fill), mode);
    }
    // A region in the reference device's pixels (EMF) by the mode; none: the clip is reset by
    // a copy.
    void selectDeviceRegion(const std::optional<QList<QRectF>> &rects, int mode)
    {
        std::optional<QRegion> region;
        if (rects)
            region = m_regions.fromRects(pixelRects(*rects, m_toImage));
        combineClip(region, mode);
    }
    // A region object of a WMF (its rectangles in logical units) becomes the clip.
    void selectClipRegion(const QList<QRectF> &rects)
    {
        combineClip(m_regions.fromRects(pixelRects(rects, logicalToImage())), clip::Copy);
    }
    // The clip becomes the meta region, within which every later clip lies.
    void setMetaRegion()
    {
        dc.clip.meta = m_regions.effective(dc.clip);
        dc.clip.region.reset();
        applyClip();
    }

private:
    // A picture coordinate of a record, rounded as GDI rounds it into device units.
    static int pixel(double v)
    {
        constexpr double far = 1 << 30;
        return std::isfinite(v) ? int(std::lround(std::clamp(v, -far, far))) : 0;
    }
    // The pixels a rectangle of picture coordinates covers, its right and bottom edges outside.
    static QRect pixelRect(const QRectF &r)
    {
        const QRectF n = r.normalized();
        return QRect(QPoint(pixel(n.left()), pixel(n.top())),
                     QPoint(pixel(n.right()) - 1, pixel(n.bottom()) - 1));
    }
    static QList<QRect> pixelRects(const QList<QRectF> &rects, const QTransform &t)
    {
        QList<QRect> mapped;
        mapped.reserve(rects.size());
        for (const QRectF &r : rects)
            mapped.append(pixelRect(t.mapRect(r)));
        return mapped;
    }
    // A rectangle in logical units as a region of the picture: a rectangle, or the polygon a
    // turning world transform makes of it.
    QRegion logicalRegion(QRectF r)
    {
        const QTransform t = logicalToImage();
        if (t.type() <= QTransform::TxScale)
            return m_regions.fromRects({pixelRect(t.mapRect(r.normalized()))});
        QPainterPath outline;
        outline.addRect(r.normalized());
        return m_regions.fromPath(t.map(outline), Qt::WindingFill);
    }
    void combineClip(const std::optional<QRegion> &region, int mode)
    {
        dc.clip.region = m_regions.combine(dc.clip.region, region, mode);
        applyClip();
    }
    // Gives the painter the clip of the current state, in picture pixels: set while the
    // painter's transform is the identity, it stays where it is as later shapes set theirs.
    void applyClip()
    {
        const std::optional<QRegion> region = m_regions.effective(dc.clip);
        if (m_exhausted)
            return;
        m_painterClip.give(m_painter, region, [this](double units) { return afford(units); });
    }

    // Charges a shape about to be drawn with the current pen and brush: its figure through
    // `toImage` (the current mapping unless given) gives its outline on the picture. False when
    // the budget cannot pay for it.
    bool admit(const QPainterPath &figure, bool stroke, bool fill)
    {
        return admit(figure, stroke, fill, logicalToImage());
    }
    bool admit(const QPainterPath &figure, bool stroke, bool fill, const QTransform &toImage)
    {
        const bool brushFills = fill && dc.brush.style() != Qt::NoBrush;
        // The pen's width is in logical units, scaled by the mapping as the painter scales it.
        const QTransform t = logicalToImage();
        const PenWork pen =
            stroke ? PenWork::of(dc.pen, std::sqrt(std::abs(t.determinant()))) : PenWork();
        // Priced by what flattening its curves will make, before any of it is made. A fill or a
        // wide pen's outline holds all of it at once; a line a pixel wide is drawn a curve at a
        // time.
        const FigureOutline outline = outlineOf(figure, toImage);
        if ((brushFills || pen.width > 1) && outline.points > maxFigurePoints)
            return false;
        // A pattern fill is one call of the painter's, its rows cut into runs by the clip.
        const bool pattern = brushFills && dc.brush.style() > Qt::SolidPattern;
        const qint64 clipRuns = pattern ? clipRunsPerRow() : 1;
        QRectF box;
        for (const QPolygonF &o : outline.outlines)
            box |= o.boundingRect();
        if (pattern)
            patternCall(box, clipRuns);
        const double grow = std::min(std::max(pen.width, 0.0), 1e9) / 2 + 1;
        return affordDrawing(
            m_estimator.shape(outline.outlines, brushFills, pattern, pen, outline.points, clipRuns),
            box.adjusted(-grow, -grow, grow, grow));
    }
    // Tells the play's watcher of a pattern fill over the box on the picture, through a clip
    // of `clipRuns` rectangles a row.
    void patternCall(const QRectF &box, qint64 clipRuns)
    {
        if (!m_bounds.patternCall)
            return;
        const QRectF visible = box.intersected(
            QRectF(0, 0, m_painter.device()->width(), m_painter.device()->height()));
        if (visible.isValid())
            m_bounds.patternCall(qint64(std::ceil(visible.bottom()) - std::floor(visible.top())) *
                                 clipRuns);
    }

public:
    // The most rectangles in a row of the clip the painter draws through (1 where there is
    // none): the runs each of its rows cuts a fill into. Read once for each region the clip
    // holds, and kept while that region stands.
    qint64 clipRunsPerRow()
    {
        qint64 runs = 0;
        for (const std::optional<QRegion> *region : {&dc.clip.region, &dc.clip.meta}) {
            if (!*region || (*region)->rectCount() <= 1)
                continue;
            const QRegion &r = **region;
            // Known by its rectangles, which the entry holds on to: a region made later in the
            // place of one let go of is a region of its own.
            auto known = std::find_if(m_rowRuns.begin(), m_rowRuns.end(),
                                      [&](const RowRuns &k) { return k.region == r; });
            if (known == m_rowRuns.end()) {
                qint64 widest = 0, inRow = 0;
                int top = 0;
                for (const QRect &rect : r) {
                    inRow = inRow > 0 && rect.top() == top ? inRow + 1 : 1;
                    top = rect.top();
                    widest = std::max(widest, inRow);
                }
                m_rowRuns[m_nextRowRuns] = {r, widest};
                known = m_rowRuns.begin() + m_nextRowRuns;
                m_nextRowRuns = (m_nextRowRuns + 1) % m_rowRuns.size();
            }
            runs += known->widest;
        }
        return std::max<qint64>(1, runs);
    }

private:
    // An open polyline with the painter readied: a long one in pieces, the clock read between
    // them. Each piece takes one point of the pieces on either side, so the joins are drawn
    // where they meet, and starts its dashes where the line before it left them.
    void polyline(const QPolygonF &points)
    {
        if (points.size() <= piecePoints) {
            paint([&] { m_painter.drawPolyline(points); });
            return;
        }
        QPen pen = m_painter.pen();
        const bool dashed = pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen;
        // The dash pattern is in the pen's widths, a cosmetic pen's in picture pixels.
        const QTransform toPicture = m_painter.transform();
        const double unit = pen.isCosmetic() ? 1.0 : std::max(pen.widthF(), 1.0);
        double offset = pen.dashOffset();
        for (qsizetype from = 0; from + 1 < points.size(); from += piecePoints) {
            if (!inTime())
                return;
            const qsizetype start = std::max<qsizetype>(0, from - 1);
            const qsizetype end = std::min<qsizetype>(points.size(), from + piecePoints + 1);
            if (dashed) {
                pen.setDashOffset(offset);
                m_painter.setPen(pen);
            }
            paint([&] { m_painter.drawPolyline(points.constData() + start, int(end - start)); });
            if (dashed) {
                // On to where the next piece starts, one point before this piece's end.
                const qsizetype next = std::min<qsizetype>(points.size() - 1, from + piecePoints);
                for (qsizetype i = start; i < next - 1; ++i) {
                    const QPointF a = pen.isCosmetic() ? toPicture.map(points[i]) : points[i];
                    const QPointF b =
                        pen.isCosmetic() ? toPicture.map(points[i + 1]) : points[i + 1];
                    offset += std::hypot(b.x() - a.x(), b.y() - a.y()) / unit;
                }
            }
        }
    }
    // Starts a figure at the current position unless one is open to carry on.
    void openFigure()
    {
        if (m_figureOpen)
            return;
        m_path.moveTo(logicalToImage().map(dc.pos));
        m_figureOpen = true;
    }
    // Adds a whole figure in logical units to the path being collected; false when none is.
    bool collect(const QPainterPath &figure)
    {
        if (!m_collecting)
            return false;
        if (pathTakes(figure.elementCount(), QPolygonF(figure.controlPointRect()))) {
            m_path.addPath(logicalToImage().map(figure));
            m_figureOpen = false;
        }
        return true;
    }
    // Counts the points of logical units about to be added to the path being collected: true
    // when it may hold them. Past what a figure may hold, it lets them and all it holds go, and
    // keeps their bounds on the picture alone.
    bool pathTakes(qint64 count, const QPolygonF &logical)
    {
        if (!m_pathPassed && double(m_pathPoints + count) <= maxFigurePoints) {
            m_pathPoints += count;
            return true;
        }
        passPath(logicalToImage().map(logical).boundingRect());
        return false;
    }
    void passPath(const QRectF &onPicture)
    {
        if (!m_pathPassed) {
            m_pathBox = m_path.controlPointRect();
            m_path = QPainterPath();
            m_pathPassed = true;
            m_figureOpen = false;
        }
        m_pathBox |= onPicture;
    }
    void forgetPath()
    {
        m_path = QPainterPath();
        m_figureOpen = false;
        m_pathPassed = false;
        m_pathPoints = 0;
        m_pathBox = QRectF();
    }
    // Closes every figure of the path, as GDI closes them for an outline drawn with the fill:
    // the last in place, and the path made again only where one before it is open.
    static void closeFigures(QPainterPath &path)
    {
        int start = 0;
        for (int i = 1; i < path.elementCount(); ++i) {
            if (!path.elementAt(i).isMoveTo())
                continue;
            const QPainterPath::Element last = path.elementAt(i - 1), first = path.elementAt(start);
            if (last.x != first.x || last.y != first.y) {
                path = closedFigures(path);
                return;
            }
            start = i;
        }
        path.closeSubpath();
    }
    static void mapInPlace(QPainterPath &path, const QTransform &t)
    {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p = t.map(QPointF(e.x, e.y));
            path.setElementPositionAt(i, p.x(), p.y());
        }
    }
    // The part of a convex figure between two rows of the picture.
    static QPolygonF rowsOf(const QPolygonF &convex, double top, double bottom)
    {
        const auto cut = [](const QPolygonF &in, double y, bool keepBelow) {
            QPolygonF out;
            for (qsizetype i = 0; i < in.size(); ++i) {
                const QPointF a = in[i], b = in[(i + 1) % in.size()];
                const bool aIn = keepBelow ? a.y() >= y : a.y() <= y;
                const bool bIn = keepBelow ? b.y() >= y : b.y() <= y;
                if (aIn)
                    out << a;
                if (aIn != bIn)
                    out << QPointF(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()), y);
            }
            return out;
        };
        return cut(cut(convex, top, true), bottom, false);
    }
    static QPainterPath closedFigures(const QPainterPath &path)
    {
        QPainterPath closed;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                if (i > 0)
                    closed.closeSubpath();
                closed.moveTo(e);
            } else if (e.isLineTo()) {
                closed.lineTo(e);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                closed.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
            }
        }
        closed.closeSubpath();
        return closed;
    }

    QPainter m_painter;
    FaceResolver m_faces;
    QTransform m_toImage;
    WorkEstimator m_estimator;
    RegionMaker m_regions;
    PainterClip m_painterClip;
    PlayBounds m_bounds;
    const std::atomic<bool> *m_stop;
    double m_started = 0;
    qint64 m_records = 0;
    double m_spent = 0;
    bool m_exhausted = false;
    std::vector<DcState> m_saved;
    qint64 m_unkept = 0; // states saved past the deepest kept
    QRectF m_drawBox;    // the bounds on the picture of the drawing charged last
    QPainterPath m_path;
    qint64 m_pathPoints = 0;   // the points the path being collected holds
    bool m_pathPassed = false; // whether it let them go, past what a figure may hold
    QRectF m_pathBox;          // then, their bounds on the picture
    // The clip regions whose widest rows clipRunsPerRow read last, each with its own copy of
    // the region (shared with the clip's, not copied).
    struct RowRuns
    {
        QRegion region;
        qint64 widest = 1;
    };
    std::array<RowRuns, 4> m_rowRuns{};
    size_t m_nextRowRuns = 0;
    // The tiles of the pattern brushes that filled last, decoded (a monochrome one's bits, and
    // its tile in the colours it last filled with): each known by its brush's own number.
    struct PatternTile
    {
        quint64 id = 0;
        QImage tile;
        QImage bits;
        QRgb text = 0;
        QRgb background = 0;
    };
    QImage patternTile();
    std::array<PatternTile, 2> m_tiles{};
    size_t m_nextTile = 0;
    quint64 m_patternIds = 0;
    bool m_collecting = false;
    bool m_figureOpen = false;
};

inline QBrush makeBrush(int style, quint32 colour, int hatch)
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

inline GdiObject makeFont(double height, double escapement, int weight, bool italic, bool underline,
                          bool strikeOut, const QString &face)
{
    GdiObject o;
    o.type = GdiObject::Font;
    o.font.setFamily(face);
    o.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    o.font.setItalic(italic);
    o.font.setUnderline(underline);
    o.font.setStrikeOut(strikeOut);
    o.fontHeight = height == 0 ? 12 : height;
    o.escapement = escapement;
    return o;
}

inline QString latinText(const QByteArray &b, qsizetype at, qsizetype count)
{
    QByteArray bytes = b.mid(at, count);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

inline QSize fitSize(double w, double h)
{
    w = std::abs(w);
    h = std::abs(h);
    if (!(w >= 1) || !(h >= 1))
        return {};
    const double shrink = qMax(1.0, qMax(w, h) / maxSide);
    return QSize(qMax(1, int(std::lround(w / shrink))), qMax(1, int(std::lround(h / shrink))));
}

inline QPolygonF points16(const Reader &r, qsizetype at, qint64 count)
{
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points.append(QPointF(r.s16(at + 4 * i), r.s16(at + 4 * i + 2)));
    return points;
}

struct WmfLayout
{
    qsizetype start = 0; // the standard header
    bool placeable = false;
    QRectF box;
    double unitsPerInch = 1440;
};

// The layout of a WMF file (with or without the placeable header); false when it is none.
bool wmfLayout(const QByteArray &b, WmfLayout &layout);
// The window origin and extent the records set first, for a file without a placeable box.
bool wmfWindow(const QByteArray &b, const WmfLayout &layout, QPointF &org, QSizeF &ext);
// True when the records follow one another from the header to the end record, each inside the
// file. Checked before the picture is made: a broken file must not cost a page of any size.
bool wmfRecordsWhole(const QByteArray &b, const WmfLayout &layout);

// Makes the white picture of the given size that the records play onto. The players take it
// as a parameter so that tests can see which pictures a file costs.
using CanvasMaker = std::function<QImage(QSize)>;
inline QImage whiteCanvas(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

// Each plays the records until the end record, or until their drawing has spent its budget or
// its processor time (`bounds`; then the picture is what they drew until then), onto a picture of
// the file's natural size fitted into `bound` where one is given (platform::pictures::boundedSize):
// the whole drawing is scaled to it as it is drawn. Null once `stop` is raised, between two
// records.
QImage renderWmf(const QByteArray &b, const CanvasMaker &canvas = whiteCanvas,
                 const PlayBounds &bounds = PlayBounds(), QSize bound = QSize(),
                 const std::atomic<bool> *stop = nullptr);

struct EmfFrame
{
    QRectF frameDevice; // the picture's frame in reference device pixels
    double pixelsPerMm = pixelsPerInch / 25.4;
    QSize size;
};

bool emfFrame(const QByteArray &b, EmfFrame &frame);
// True when the records follow one another from the header to the end-of-file record, each
// inside the file (as for WMF: checked before the picture is made).
bool emfRecordsWhole(const QByteArray &b);
QImage renderEmf(const QByteArray &b, const CanvasMaker &canvas = whiteCanvas,
                 const PlayBounds &bounds = PlayBounds(), QSize bound = QSize(),
                 const std::atomic<bool> *stop = nullptr);

} // namespace platform::metafile::detail
