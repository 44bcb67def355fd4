// The drawing work the metafile player charges for each kind of shape, beside the painter's own
// time for it: each case draws its shapes on a picture as the player draws them (with hard
// edges, as GDI draws) and prints the painter's time (the process's processor time, which other
// work on the machine disturbs least; the process's, as Qt hands the rows of a large fill of a
// pattern or a bitmap to threads of its own), the units charged
// and the nanoseconds a unit took. The weights of MetafileWork.h are set from these figures: a unit
// should cost about the same whatever is drawn, so that a picture's budget is about a second of
// drawing for any file. The cases: fills by size, hatched fills, outlined shapes and lines by pen
// width, polylines across the whole page, the technical drawing of 1,500 outlined hexagons and
// 500 polylines of a 3200x2400 page, slanted shapes as tall as the page, and polylines drawn
// with dashed pens of widths from 2 to 2000. Then clip regions: the painter's own time to clip to
// a region (given as the player gives it, whole or in bands of rows) and fill the page through
// it, beside the units charged, and beside the time of the same clip given as a path.

#include "MetafilePlayer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::metafile::detail::PenWork;
using platform::metafile::detail::WorkEstimator;
constexpr int side = platform::metafile::detail::maxSide;

struct Shape
{
    QPainterPath path;
    bool fill = true;
    Qt::BrushStyle brush = Qt::SolidPattern;
    double penWidth = -1; // below 0: no pen; 0: the one-pixel line
    Qt::PenStyle penStyle = Qt::SolidLine;
};

using Shapes = std::vector<Shape>;

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Draws the shapes on a white picture of the given size, each as the estimate says, once to
// warm up and then for at least a fifth of a second, and prints the painter's time against the
// units charged.
void measure(const std::string &name, const Shapes &shapes, QSize canvas = QSize(side, side))
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    WorkEstimator estimator(canvas);
    double units = 0;
    const auto penOf = [](const Shape &s) {
        QPen pen(Qt::darkBlue, s.penWidth);
        pen.setStyle(s.penStyle);
        return s.penWidth < 0 ? QPen(Qt::NoPen) : pen;
    };
    for (const Shape &s : shapes)
        units += estimator.shape(s.path.toSubpathPolygons(), s.fill, s.brush > Qt::SolidPattern,
                                 PenWork::of(penOf(s), 1.0));
    const auto drawAll = [&] {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const Shape &s : shapes) {
            painter.setPen(penOf(s));
            painter.setBrush(s.fill ? QBrush(Qt::yellow, s.brush) : QBrush(Qt::NoBrush));
            painter.drawPath(s.path);
        }
    };
    drawAll();
    const double start = processorSeconds();
    int rounds = 0;
    do {
        drawAll();
        ++rounds;
    } while (processorSeconds() - start < 0.2);
    const double seconds = (processorSeconds() - start) / rounds;
    std::printf("%-36s %10.2f ms %14.0f units %7.3f ns a unit\n", name.c_str(), seconds * 1e3,
                units, seconds * 1e9 / units);
    std::fflush(stdout);
}

Shapes many(int count, const std::function<Shape(int)> &make)
{
    Shapes shapes;
    for (int i = 0; i < count; ++i)
        shapes.push_back(make(i));
    return shapes;
}

QPainterPath polygon(const QPolygonF &points, bool closed)
{
    QPainterPath path;
    path.addPolygon(points);
    if (closed)
        path.closeSubpath();
    return path;
}

QPolygonF hexagon(QPointF centre, double radius)
{
    QPolygonF points;
    for (int k = 0; k < 6; ++k)
        points << centre +
                      QPointF(radius * std::cos(M_PI / 3 * k), radius * std::sin(M_PI / 3 * k));
    return points;
}

// Eight points from the left of the page to its right, each far above or below the last.
QPolygonF acrossThePage(int i, QSize page)
{
    QPolygonF p;
    for (int k = 0; k < 8; ++k)
        p << QPointF(k * (page.width() - 1) / 7.0,
                     (i * 4 + (k % 2) * (page.height() - 1) + k * 311 * (i + 1)) % page.height());
    return p;
}

void measureAll()
{
    for (const int size : {4, 64, 1024, 4096}) {
        const int count = std::max(1, 4096 * 16 / size);
        const int room = std::max(1, side - size);
        measure("rectangles/" + std::to_string(size), many(count, [=](int i) {
                    QPainterPath p;
                    p.addRect(QRectF((i * 37) % room, (i * 53) % room, size, size));
                    return Shape{p, true, Qt::SolidPattern, -1};
                }));
        measure("ellipses_outlined/" + std::to_string(size), many(count, [=](int i) {
                    QPainterPath p;
                    p.addEllipse(QRectF((i * 37) % room, (i * 53) % room, size, size));
                    return Shape{p, true, Qt::SolidPattern, 1};
                }));
    }
    measure("rectangles_hatched/1024", many(16, [](int i) {
                QPainterPath p;
                p.addRect(QRectF(i * 100, i * 100, 1024, 1024));
                return Shape{p, true, Qt::DiagCrossPattern, -1};
            }));
    for (const double pen : {0.0, 1.0, 3.0, 8.0, 20.0}) {
        const std::string width = std::to_string(int(pen));
        measure("hexagons_outlined/pen:" + width, many(1500, [pen](int i) {
                    const QPointF centre(60 + (i * 997) % 3900, 60 + (i * 613) % 3900);
                    return Shape{polygon(hexagon(centre, 30 + i % 40), true), true,
                                 Qt::SolidPattern, pen};
                }));
        measure("polylines_across/pen:" + width, many(50, [pen](int i) {
                    return Shape{polygon(acrossThePage(i, QSize(side, side)), false), false,
                                 Qt::SolidPattern, pen};
                }));
        measure("lines/pen:" + width, many(200, [pen](int i) {
                    const QPointF from((i * 37) % 3000, (i * 53) % 3000);
                    return Shape{polygon(QPolygonF({from, from + QPointF(700, 700)}), false), false,
                                 Qt::SolidPattern, pen};
                }));
    }
    // The technical drawing: hexagons outlined by pens 3 and 8 wide, then the polylines.
    const QSize page(3200, 2400);
    measure("technical_drawing/hexagons",
            many(1500,
                 [](int i) {
                     const QPointF centre(60 + (i * 997) % 3080, 60 + (i * 613) % 2280);
                     return Shape{polygon(hexagon(centre, 30 + i % 40), true), true,
                                  Qt::SolidPattern, i % 2 ? 8.0 : 3.0};
                 }),
            page);
    measure("technical_drawing/polylines",
            many(500,
                 [page](int i) {
                     return Shape{polygon(acrossThePage(i, page), false), false, Qt::SolidPattern,
                                  i % 2 ? 8.0 : 3.0};
                 }),
            page);
    // Dashed pens on polylines of six points across the page, and a dash-dot pen on long ones.
    for (const double pen : {2.0, 20.0, 2000.0}) {
        measure("dashed_polylines/pen:" + std::to_string(int(pen)), many(20, [pen](int i) {
                    QPolygonF p = acrossThePage(i, QSize(side, side));
                    p.resize(6);
                    return Shape{polygon(p, false), false, Qt::SolidPattern, pen, Qt::DashLine};
                }));
    }
    measure("dash_dot_polylines/200_points", many(20, [](int i) {
                QPolygonF p;
                for (int k = 0; k < 200; ++k)
                    p << QPointF((k * 97 + i * 13) % side, (k * 61 + i * 29) % side);
                return Shape{polygon(p, false), false, Qt::SolidPattern, 3.0, Qt::DashDotLine};
            }));
    // Four-pixel-wide slanted shapes, each as tall as the page: the antialiasing rasterizer's
    // dearest shapes for their few pixels.
    for (const int across : {64, 1024, 4000}) {
        measure("slanted_strip/across:" + std::to_string(across), many(4, [across](int) {
                    QPainterPath p;
                    p.moveTo(10, 1);
                    p.lineTo(10 + across, side - 1);
                    p.lineTo(14 + across, side - 1);
                    p.lineTo(14, 1);
                    p.closeSubpath();
                    return Shape{p, true, Qt::SolidPattern, -1};
                }));
    }
}

QRegion regionOf(const QList<QRect> &rects)
{
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

// Gives the painter the region as the player does and fills the page through it; then the same
// as a path, the painter's other way of taking a region.
void measureClip(const std::string &name, const QRegion &region)
{
    QImage image(QSize(side, side), QImage::Format_RGB32);
    image.fill(Qt::white);
    double units = 0;
    const platform::metafile::detail::RegionMaker::Pay pay = [&units](double u) {
        units += u;
        return true;
    };
    QPainter painter(&image);
    const double start = processorSeconds();
    platform::metafile::detail::PainterClip clip;
    clip.give(painter, region, pay);
    const QRectF page(0, 0, side, side);
    units += platform::metafile::detail::work::shape * clip.bandsUnder(page);
    clip.paint(
        painter, page, [&] { painter.fillRect(image.rect(), Qt::red); }, pay);
    const double seconds = processorSeconds() - start;
    const double pathStart = processorSeconds();
    QPainterPath path;
    path.addRegion(region);
    painter.setClipPath(path);
    painter.fillRect(image.rect(), Qt::blue);
    const double pathSeconds = processorSeconds() - pathStart;
    std::printf("%-36s %10.2f ms %14.0f units %7.3f ns a unit; as a path %8.2f ms (%d rects)\n",
                ("clip/" + name).c_str(), seconds * 1e3, units, seconds * 1e9 / units,
                pathSeconds * 1e3, region.rectCount());
    std::fflush(stdout);
}

void measureClips()
{
    QList<QRect> text, more, mask;
    for (int row = 0; row < 1000; ++row) {
        const int y = row * (side - 1) / 999;
        for (int k = 0; k < 80; ++k)
            text.append(QRect(k * 51 + row % 7, y, 20 + row % 5, 1));
        for (int k = 0; k < 240; ++k)
            more.append(QRect(k * 17 + row % 5, y, 8, 1));
    }
    for (int y = 0; y < 512; ++y)
        for (int k = 0; k < 256; ++k)
            mask.append(QRect(2 * k + y % 2, y, 1, 1));
    measureClip("text_outline_80_a_row", regionOf(text));
    measureClip("text_outline_240_a_row", regionOf(more));
    measureClip("dithered_mask_131072", regionOf(mask));
    for (const int count : {512, 767, 768, 2048}) {
        QList<QRect> stripes;
        for (int i = 0; i < count; ++i)
            stripes.append(QRect(2 * i, 0, 1, side));
        measureClip("stripes_" + std::to_string(count), regionOf(stripes));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "clips") {
        measureClips();
        return 0;
    }
    measureAll();
    measureClips();
    return 0;
}
