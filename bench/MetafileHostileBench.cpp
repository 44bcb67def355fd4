// Metafiles no drawing program writes, each asking for far more work than its few records look
// like: the files the player must open or refuse within 5 s and 300 MB on two cores, in the
// viewer, the thumbnail browser and Pagemint alike.
//
//   bench_metafile_hostile write FOLDER       writes each file into the folder
//   bench_metafile_hostile render FILE [W H]  draws one as the programs do (whole, or as a
//                                             thumbnail within W by H) and prints its time
//                                             (and saves it where METAFILE_PNG says)
//
// bench/hostile-metafiles.sh runs `render` on each under /usr/bin/time on two cores, for the
// time and the peak memory of each. Every page is 1600 by 1200 pixels (the clip regions' is of
// the largest side a metafile shows at, as the picture tests make it); its first record paints
// a magenta strip down its right edge, which nothing after it covers, so a person or a script
// watching the screen sees when the picture shows; the file's own drawing lies left of it.

#include "Metafile.h"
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
#include <cstdio>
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
        {"curves_300000_stroked.emf", [] { return curves(300000, "stroked"); }},
        {"curves_300000_filled_path.emf", [] { return curves(300000, "filled"); }},
        {"clip_path_100000_curves.emf", [] { return curves(100000, "clip"); }},
    };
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
    if ((args.size() == 3 || args.size() == 5) && args[1] == QLatin1String("render"))
        return render(args[2],
                      args.size() == 5 ? QSize(args[3].toInt(), args[4].toInt()) : QSize());
    std::fprintf(stderr, "usage: %s write FOLDER | render FILE [WIDTH HEIGHT]\n", argv[0]);
    return 2;
}
