// Metafiles no drawing program writes, each asking for far more work than its few records look
// like: the files the player must open or refuse within 5 s and 300 MB on two cores, in the
// viewer, the thumbnail browser and Pagemint alike.
//
//   bench_metafile_hostile write FOLDER       writes each file into the folder
//   bench_metafile_hostile render FILE [W H]  draws one as the programs do (whole, or as a
//                                             thumbnail within W by H) and prints its time
//                                             (and saves it where METAFILE_PNG says)
//   bench_metafile_hostile orders [W H]      draws the hatched regions selected A,B,A,B and
//                                             A,B,B,A in turn (as thumbnails unless a bound is
//                                             given) and prints the ratio of their times
//   bench_metafile_hostile svg FILE           writes an honest drawing of 20,000 shapes as an
//                                             SVG, for LibreOffice to convert
//
// bench/hostile-metafiles.sh runs `render` on each under /usr/bin/time on two cores, for the
// time and the peak memory of each. Every page is 1600 by 1200 pixels (the clip regions' is of
// the largest side a metafile shows at, as the picture tests make it); its first record paints
// a magenta strip down its right edge, which nothing after it covers, so a person or a script
// watching the screen sees when the picture shows; the file's own drawing lies left of it.

#include "Metafile.h"
#include "MetafilePlayer.h"
#include "PictureLoader.h"
#include "PictureSamples.h"
#include "Platform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using samples::emfGeometricPen;
using samples::emfRecord;
using samples::emfRleBitmap;
using samples::emfText;
using samples::wmfRecord;

constexpr int pageWidth = 1600, pageHeight = 1200;
constexpr int drawnWidth = 1440; // the file's own drawing; the strip lies right of it
constexpr quint32 emfCreateBrush = 39, emfSelect = 37, emfRectangle = 43, emfPolyline = 4,
                  emfCreateFont = 82, nullPen = 0x80000008;

// The strip, with the EMF's third object: the last tenth of the page's width, less a gap.
QByteArray emfStrip(QSize page)
{
    QByteArray r;
    emfRecord(r, emfCreateBrush, {3, 0, 0xFF00FF, 0});
    emfRecord(r, emfSelect, {3});
    emfRecord(r, emfSelect, {nullPen});
    emfRecord(r, emfRectangle,
              {quint32(page.width() - page.width() / 10 + 20), 0, quint32(page.width()),
               quint32(page.height())});
    return r;
}

QByteArray emfPage(const QByteArray &records, QSize page = QSize(pageWidth, pageHeight))
{
    return samples::emfPage(emfStrip(page) + records, page);
}

// A thousand saved states, each with a clip path of a hundred thousand rectangles, then a
// rectangle drawn through the last clip, on the largest page.
QByteArray keptClipRegions()
{
    constexpr int side = 4096;
    const QRect drawn(0, 0, side - side / 10, side);
    return emfPage(samples::redRectangleClipped(samples::keptClipRegions(drawn), drawn),
                   QSize(side, side));
}

// The same for a WMF, whose window is the page; the strip's brush is its first object, and the
// file's own objects follow it.
QByteArray wmfPage(const QByteArray &records, int objects)
{
    QByteArray r;
    wmfRecord(r, 0x020B, {0, 0});
    wmfRecord(r, 0x020C, {pageHeight, pageWidth});
    wmfRecord(r, 0x02FC, {0, 0x00FF, 0x00FF, 0});
    wmfRecord(r, 0x012D, {0});
    wmfRecord(r, 0x01F0, {0}); // the brush is deleted: its place is free again
    wmfRecord(r, 0x041B, {pageHeight, pageWidth, 0, 1460});
    return samples::wmfFile(r + records, objects);
}

// Six points from the left of the drawing to its right, up and down.
QList<QPointF> zigzag(int i, int points)
{
    QList<QPointF> p;
    for (int k = 0; k < points; ++k)
        p << QPointF(
            double(k) * (drawnWidth - 1) / (points - 1),
            double((i * 37 + (k % 2) * (pageHeight - 1) + k * 311 * (i + 1)) % pageHeight));
    return p;
}

QByteArray emfPolylines(int count, int points, quint32 style, quint32 width)
{
    QByteArray r;
    emfGeometricPen(r, 1, style, width, 0x800000);
    emfRecord(r, emfSelect, {1});
    for (int i = 0; i < count; ++i) {
        const QList<QPointF> p = zigzag(i, points);
        QByteArray tail;
        for (const QPointF &q : p) {
            samples::put32(tail, quint32(q.x()));
            samples::put32(tail, quint32(q.y()));
        }
        emfRecord(r, emfPolyline, {0, 0, drawnWidth, pageHeight, quint32(points)}, tail);
    }
    return emfPage(r);
}

// CreatePenIndirect with the style and width, as WMF files make pens.
QByteArray wmfPolylines(int count, int points, int style, int width)
{
    QByteArray r;
    wmfRecord(r, 0x02FA, {style, width, 0, 0x0000, 0x0080});
    wmfRecord(r, 0x012D, {0});
    for (int i = 0; i < count; ++i) {
        QList<int> params{points};
        for (const QPointF &q : zigzag(i, points))
            params << int(q.x()) << int(q.y());
        wmfRecord(r, 0x0325, params);
    }
    return wmfPage(r, 2);
}

// ExtCreateFontIndirectW of one face at the height, as the first object.
void emfFont(QByteArray &r, int height)
{
    const QString name = QStringLiteral("DejaVu Sans");
    QByteArray face(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    face.append(QByteArray(64 - face.size(), '\0'));
    emfRecord(r, emfCreateFont, {1, quint32(-height), 0, 0, 0, 400, 0, 0}, face);
    emfRecord(r, emfSelect, {1});
}

QByteArray fontsOfThirtyScripts()
{
    QByteArray r;
    const QString text = samples::thirtyScripts();
    for (int i = 0; i < 5000; ++i) {
        emfFont(r, 6 + i);
        emfText(r, quint32(i * 13 % 1000), quint32(i * 7 % pageHeight), text);
    }
    return emfPage(r);
}

QByteArray longText()
{
    QByteArray r;
    emfFont(r, 16);
    emfText(r, 0, 600, QString(2000000, QLatin1Char('M')));
    return emfPage(r);
}

// `count` StretchDIBits of the same run-coded bitmap over the destination.
QByteArray bitmaps(int count, QSize size, const QByteArray &runs, QRect to)
{
    QByteArray r;
    for (int i = 0; i < count; ++i)
        emfRleBitmap(r, size, runs, to);
    return emfPage(r);
}

// A hatched brush, then PatBlt-style BitBlts (no source bitmap) over the drawing.
QByteArray hatchedBlits(int count)
{
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(r, emfSelect, {1});
    for (int i = 0; i < count; ++i)
        samples::emfPatBlt(r, QRect(0, 0, drawnWidth, pageHeight));
    return emfPage(r);
}

// ExtSelectClipRgn of `count` one-pixel stripes down the largest page (the file's own part of
// it), as region data.
void emfStripes(QByteArray &r, int count, int side)
{
    QByteArray data;
    for (quint32 v :
         {32u, 1u, quint32(count), quint32(16 * count), 0u, 0u, quint32(side), quint32(side)})
        samples::put32(data, v);
    const int drawn = side - side / 10;
    for (int i = 0; i < count; ++i)
        for (int v : {i * drawn / count, 0, i * drawn / count + 1, side})
            samples::put32(data, quint32(v));
    emfRecord(r, 75, {quint32(data.size()), 5}, data);
}

// The stripes selected, a rectangle drawn through them, the same selection again and a
// rectangle again.
QByteArray stripesSelectedTwice(int count)
{
    constexpr int side = 4096;
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 0, 0, 0});
    emfRecord(r, emfSelect, {1});
    for (int i = 0; i < 2; ++i) {
        emfStripes(r, count, side);
        emfRecord(r, emfRectangle, {0, 0, 10, 10});
    }
    return emfPage(r, QSize(side, side));
}

// The stripes selected, then 5,000 states saved, the clip cut to a rectangle and the state
// restored, which brings the stripes back each time.
QByteArray stripesRestored(int count)
{
    constexpr int side = 4096;
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 0, 0, 0});
    emfRecord(r, emfSelect, {1});
    emfStripes(r, count, side);
    for (int i = 0; i < 5000; ++i) {
        emfRecord(r, 33, {});
        emfRecord(r, 30, {0, 0, 100, 100});
        emfRecord(r, 34, {quint32(-1)});
    }
    emfRecord(r, emfRectangle, {0, 0, 10, 10});
    return emfPage(r, QSize(side, side));
}

// `count` Bézier curves from the drawing's top left, each across all of it: its control points
// at two far corners, its end at a third, as 32-bit points.
QByteArray pageCurves(int count)
{
    QByteArray points;
    const QPoint corners[] = {
        {drawnWidth - 1, 0}, {drawnWidth - 1, pageHeight - 1}, {0, pageHeight - 1}, {0, 0}};
    for (int i = 0; i < count; ++i)
        for (int k = 1; k <= 3; ++k) {
            const QPoint c = corners[(i + k) % 4];
            samples::put32(points, quint32(c.x()));
            samples::put32(points, quint32(c.y()));
        }
    return points;
}

// One path of `count` such curves: as a PolyBezier stroked with the default pen, or collected
// between BeginPath and EndPath and filled and stroked, or selected as the clip that a
// rectangle is then drawn through.
QByteArray curves(int count, const char *how)
{
    const QByteArray points = pageCurves(count);
    const quint32 bounds[] = {0, 0, drawnWidth, pageHeight};
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(r, emfSelect, {1});
    if (qstrcmp(how, "stroked") == 0) {
        QByteArray tail;
        samples::put32(tail, 0);
        samples::put32(tail, 0);
        emfRecord(r, 2, {bounds[0], bounds[1], bounds[2], bounds[3], quint32(3 * count + 1)},
                  tail + points);
        return emfPage(r);
    }
    emfRecord(r, 59, {});
    emfRecord(r, 27, {0, 0});
    emfRecord(r, 5, {bounds[0], bounds[1], bounds[2], bounds[3], quint32(3 * count)}, points);
    emfRecord(r, 60, {});
    if (qstrcmp(how, "filled") == 0) {
        emfRecord(r, 63, {bounds[0], bounds[1], bounds[2], bounds[3]});
    } else {
        emfRecord(r, 67, {5});
        emfRecord(r, emfRectangle, {0, 0, drawnWidth, pageHeight});
    }
    return emfPage(r);
}

// BeginPath, one PolylineTo16 of `points` points zigzagging over the drawing, EndPath, then the
// path made the clip of a rectangle over the page, or filled.
QByteArray linePath(int points, const char *how)
{
    QByteArray line;
    line.reserve(4 * qsizetype(points));
    for (int i = 0; i < points; ++i) {
        samples::put16(line, 20 + (i % 2) * 1400);
        samples::put16(line, 20 + (i / 1024) % 1160);
    }
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 0, 0x0000FF, 0});
    emfRecord(r, emfSelect, {1});
    emfRecord(r, 59, {});
    emfRecord(r, 27, {20, 20});
    emfRecord(r, 89, {0, 0, drawnWidth, pageHeight, quint32(points)}, line);
    emfRecord(r, 60, {});
    if (qstrcmp(how, "filled") == 0) {
        emfRecord(r, 62, {0, 0, drawnWidth, pageHeight});
    } else {
        emfRecord(r, 67, {5});
        emfRecord(r, emfRectangle, {0, 0, drawnWidth, pageHeight});
    }
    return emfPage(r);
}

// ExtSelectClipRgn of the rectangles (in the page's pixels) as region data.
void emfRegion(QByteArray &r, const QList<QRect> &rects)
{
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    QByteArray data;
    const QRect box = region.boundingRect();
    for (quint32 v : {32u, 1u, quint32(region.rectCount()), quint32(16 * region.rectCount()),
                      quint32(box.left()), quint32(box.top()), quint32(box.right() + 1),
                      quint32(box.bottom() + 1)})
        samples::put32(data, v);
    for (const QRect &rect : region)
        for (int v : {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1})
            samples::put32(data, quint32(v));
    emfRecord(r, 75, {quint32(data.size()), 5}, data);
}

// Detailed regions of the largest page, each selected and a rectangle drawn through it: the
// outline of a page of text (`perRow` runs on each of 1,000 rows), `times` such regions one
// after the other, or a dithered mask of 131,072 pixels.
QByteArray detailedRegions(int perRow, int times)
{
    constexpr int side = 4096;
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 0, 0, 0});
    emfRecord(r, emfSelect, {1});
    for (int t = 0; t < times; ++t) {
        QList<QRect> rects;
        if (perRow == 0) {
            for (int y = 0; y < 512; ++y)
                for (int k = 0; k < 256; ++k)
                    rects.append(QRect(2 * k + y % 2, 100 + y, 1, 1));
        } else {
            const int step = (side - side / 10) / perRow;
            for (int row = 0; row < 1000; ++row)
                for (int k = 0; k < perRow; ++k)
                    rects.append(QRect(k * step + (row + t) % 7, row * (side - 1) / 999,
                                       std::max(1, step / 2), 1));
        }
        emfRegion(r, rects);
        emfRecord(r, emfRectangle, {0, 0, side, side});
    }
    return emfPage(r, QSize(side, side));
}

// Two regions of 30 rectangles a row, selected in the order given 5,000 times, a hatched
// PatBlt over the drawing after each.
QByteArray hatchedRegions(const char *order)
{
    QByteArray r;
    emfRecord(r, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(r, emfSelect, {1});
    for (int round = 0; round < 5000 / 4; ++round)
        for (const char *o = order; *o; ++o) {
            QList<QRect> rects;
            for (int i = 0; i < 30; ++i)
                rects.append(QRect((*o == 'A' ? 0 : 20) + 45 * i, 0, 10, pageHeight));
            emfRegion(r, rects);
            samples::emfPatBlt(r, QRect(0, 0, drawnWidth, pageHeight));
        }
    return emfPage(r);
}

// The hatched PatBlts under a world transform turning by one degree.
QByteArray turnedHatchedBlits(int count)
{
    QByteArray r;
    const float a = float(M_PI / 180);
    const float m[] = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
    quint32 raw[6];
    for (int i = 0; i < 6; ++i)
        std::memcpy(&raw[i], &m[i], 4);
    emfRecord(r, 35, {raw[0], raw[1], raw[2], raw[3], raw[4], raw[5]});
    emfRecord(r, emfCreateBrush, {1, 2, 0x008000, 5});
    emfRecord(r, emfSelect, {1});
    for (int i = 0; i < count; ++i)
        samples::emfPatBlt(r, QRect(0, 0, drawnWidth, pageHeight));
    return emfPage(r);
}

std::vector<std::pair<const char *, std::function<QByteArray()>>> files()
{
    const QRect drawn(0, 0, drawnWidth, pageHeight);
    return {
        {"fonts_30_scripts.emf", fontsOfThirtyScripts},
        {"rle_runs_8192_x40.emf",
         [drawn] { return bitmaps(40, QSize(8192, 8192), samples::realRuns(8192, 8192), drawn); }},
        {"rle_16384_one_pixel_x10.emf",
         [] {
             return bitmaps(10, QSize(16384, 16384), QByteArray("\x00\x01", 2), {5, 5, 1, 1});
         }},
        {"rle_blank_8192_x1000.emf",
         [drawn] {
             QByteArray runs;
             for (int i = 0; i < 24; ++i)
                 runs.append(QByteArray("\x00\x00", 2));
             runs.append(QByteArray("\x00\x01", 2));
             return bitmaps(1000, QSize(8192, 8192), runs, drawn);
         }},
        {"dashed_2_x20000.emf", [] { return emfPolylines(20000, 6, 1, 2); }},
        {"dashed_20_x20000.emf", [] { return emfPolylines(20000, 6, 1, 20); }},
        {"dashed_2000_x20000.emf", [] { return emfPolylines(20000, 6, 1, 2000); }},
        {"dashed_2_x20000.wmf", [] { return wmfPolylines(20000, 6, 1, 2); }},
        {"dashed_20_x20000.wmf", [] { return wmfPolylines(20000, 6, 1, 20); }},
        {"dashed_2000_x20000.wmf", [] { return wmfPolylines(20000, 6, 1, 2000); }},
        {"dash_dot_3_200_points_x2000.emf", [] { return emfPolylines(2000, 200, 3, 3); }},
        {"hatched_bitblt_x100000.emf", [] { return hatchedBlits(100000); }},
        {"text_2000000_letters.emf", longText},
        {"kept_clip_regions_x1000.emf", keptClipRegions},
        {"region_512_stripes_selected_twice.emf", [] { return stripesSelectedTwice(512); }},
        {"region_4096_stripes_selected_twice.emf", [] { return stripesSelectedTwice(4096); }},
        {"region_4096_stripes_restored_x5000.emf", [] { return stripesRestored(4096); }},
        {"curves_300000_stroked.emf", [] { return curves(300000, "stroked"); }},
        {"curves_300000_filled_path.emf", [] { return curves(300000, "filled"); }},
        {"clip_path_100000_curves.emf", [] { return curves(100000, "clip"); }},
        {"line_path_8M_points_clip.emf", [] { return linePath(8 << 20, "clip"); }},
        {"line_path_4M_points_clip.emf", [] { return linePath(4 << 20, "clip"); }},
        {"line_path_8M_points_filled.emf", [] { return linePath(8 << 20, "filled"); }},
        {"region_text_80_a_row_x2.emf", [] { return detailedRegions(80, 2); }},
        {"region_text_240_a_row.emf", [] { return detailedRegions(240, 1); }},
        {"region_dithered_mask.emf", [] { return detailedRegions(0, 1); }},
        {"region_768_stripes_selected_twice.emf", [] { return stripesSelectedTwice(768); }},
        {"region_2048_stripes_selected_twice.emf", [] { return stripesSelectedTwice(2048); }},
        {"hatched_regions_ABAB.emf", [] { return hatchedRegions("ABAB"); }},
        {"hatched_regions_ABBA.emf", [] { return hatchedRegions("ABBA"); }},
        {"hatched_bitblt_turned_x100000.emf", [] { return turnedHatchedBlits(100000); }},
    };
}

// A drawing of 20,000 small outlined polygons with 12 wide curves drawn over them last, as an
// SVG: what a map drawn in a drawing program looks like. hostile-metafiles.sh has LibreOffice
// convert it to EMF and WMF, and draws those beside LibreOffice's own drawing of them.
QByteArray manyShapesSvg()
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "width=\"1600\" height=\"1200\" viewBox=\"0 0 1600 1200\">\n";
    for (int i = 0; i < 20000; ++i) {
        const int x = 4 + (i % 200) * 8, y = 4 + (i / 200) * 12;
        const int colour = (i * 2654435761u) & 0xFFFFFF;
        svg += QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%6 %7,%8 %9,%10\" "
                              "fill=\"#%11\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(x + 6)
                   .arg(y + 2)
                   .arg(x + 5)
                   .arg(y + 9)
                   .arg(x + 1)
                   .arg(y + 10)
                   .arg(x - 1)
                   .arg(y + 4)
                   .arg(colour, 6, 16, QLatin1Char('0'))
                   .toUtf8();
    }
    for (int i = 0; i < 12; ++i) {
        const int y = 60 + i * 95;
        svg += QStringLiteral("<path d=\"M 20 %1 C 400 %2 1000 %3 1420 %1\" fill=\"none\" "
                              "stroke=\"#0000ff\" stroke-width=\"8\"/>\n")
                   .arg(y)
                   .arg(y - 80)
                   .arg(y + 80)
                   .toUtf8();
    }
    return svg + "</svg>\n";
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int write(const QString &folder)
{
    QDir().mkpath(folder);
    for (const auto &[name, make] : files()) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(make()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        std::printf("%s\n", qPrintable(file.fileName()));
    }
    return 0;
}

int render(const QString &path, QSize bound)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    QElapsedTimer wall;
    wall.start();
    const double cpu = threadSeconds();
    const QImage image = platform::pictures::decodeScaled(bytes, bound);
    // The picture itself, for a look, where METAFILE_PNG names a file.
    if (!qEnvironmentVariableIsEmpty("METAFILE_PNG"))
        image.save(qEnvironmentVariable("METAFILE_PNG"));
    const bool strip =
        !image.isNull() && image.pixel(image.width() - 2, image.height() / 2) == qRgb(255, 0, 255);
    std::printf("%-34s %5dx%-5d %8.0f ms %8.0f ms of its thread's processor %s\n",
                qPrintable(QFileInfo(path).fileName()), image.width(), image.height(),
                double(wall.elapsed()), (threadSeconds() - cpu) * 1e3,
                image.isNull() ? "refused"
                : strip        ? "shown"
                               : "SHOWN WITHOUT ITS STRIP");
    return 0;
}

// The two orders of selecting the hatched regions, drawn in turn `runs` times each as the
// programs draw them (within W by H): the median of each one's thread's processor time, the
// runs of the pattern fills each gave the painter (fewer where the budget cut the play), and
// the ratio of A,B,B,A's time to A,B,A,B's.
int orders(QSize bound, int runs)
{
    namespace mf = platform::metafile::detail;
    const QByteArray files[] = {hatchedRegions("ABAB"), hatchedRegions("ABBA")};
    std::vector<double> seconds[2];
    qint64 filled[2] = {};
    for (int run = 0; run < runs; ++run)
        for (int i = 0; i < 2; ++i) {
            mf::PlayBounds bounds;
            filled[i] = 0;
            bounds.patternCall = [&filled, i](qint64 r) { filled[i] += r; };
            const double cpu = threadSeconds();
            if (mf::renderEmf(files[i], mf::whiteCanvas, bounds, bound).isNull())
                return 1;
            seconds[i].push_back(threadSeconds() - cpu);
        }
    double median[2];
    for (int i = 0; i < 2; ++i) {
        std::sort(seconds[i].begin(), seconds[i].end());
        median[i] = seconds[i][seconds[i].size() / 2];
        std::printf("hatched_regions_%s %8.0f ms of its thread's processor, %lld runs filled\n",
                    i == 0 ? "ABAB" : "ABBA", median[i] * 1e3, (long long)filled[i]);
    }
    std::printf("ratio A,B,B,A / A,B,A,B: %.2f\n", median[1] / median[0]);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The layer as the programs start it: bitmaps as large as they open, among others.
    platform::initialise(QCoreApplication::applicationFilePath());
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("write"))
        return write(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("svg")) {
        QFile file(args[2]);
        return file.open(QIODevice::WriteOnly) && file.write(manyShapesSvg()) > 0 ? 0 : 1;
    }
    if ((args.size() == 2 || args.size() == 4) && args[1] == QLatin1String("orders"))
        return orders(args.size() == 4 ? QSize(args[2].toInt(), args[3].toInt()) : QSize(160, 120),
                      5);
    if ((args.size() == 3 || args.size() == 5) && args[1] == QLatin1String("render"))
        return render(args[2],
                      args.size() == 5 ? QSize(args[3].toInt(), args[4].toInt()) : QSize());
    std::fprintf(stderr,
                 "usage: %s write FOLDER | render FILE [WIDTH HEIGHT] | orders [WIDTH HEIGHT] | "
                 "svg FILE\n",
                 argv[0]);
    return 2;
}
