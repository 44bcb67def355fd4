// Loading a 12-megapixel photo whole and as a thumbnail through the layer, beside Qt's own
// image reader doing the same: the layer's overhead over the decode it hands to Qt. A thumbnail
// decode that can be stopped (the layer's own libjpeg reader) beside one that cannot (Qt's), and
// how long a full decode of the photo stored progressively takes to end once it is stopped. And a
// metafile's thumbnail, drawn at its own size, beside its full page drawn and then shrunk, for
// two drawings: the time of each, and whether the two pictures agree (a full page whose drawing
// was cut short shows less than its thumbnail). And a drawing program's page of 8,000 lines
// three pixels wide drawn whole, beside Inkscape drawing the same page from its SVG to a PNG.

#include "ImageLibrary.h"
#include "Metafile.h"
#include "PictureLoader.h"
#include "PictureSamples.h"
#include "Platform.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A 12-megapixel photo (4000 by 3000) made once, with enough detail that the decoder works.
struct Photo
{
    QTemporaryDir dir;
    QString windowsPath;
    QString hostPath;
    QString progressivePath; // the same photo stored progressively, scan after scan

    Photo()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
        platform::initialise();
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(image.rect(), gradient);
        for (int i = 0; i < 400; ++i)
            painter.drawEllipse(QPoint((i * 997) % 4000, (i * 613) % 3000), 40 + i % 90, 30);
        painter.end();
        QImageWriter writer(dir.path() + QStringLiteral("/photo.jpg"), "jpeg");
        writer.setQuality(90);
        writer.write(image);
        QImageWriter progressiveWriter(dir.path() + QStringLiteral("/progressive.jpg"), "jpeg");
        progressiveWriter.setQuality(90);
        progressiveWriter.setProgressiveScanWrite(true);
        progressiveWriter.write(image);
        windowsPath = QStringLiteral("C:\\photo.jpg");
        hostPath = dir.path() + QStringLiteral("/photo.jpg");
        progressivePath = dir.path() + QStringLiteral("/progressive.jpg");
    }
};

Photo &photo()
{
    static Photo p;
    return p;
}

void loadFull(benchmark::State &state)
{
    const QString path = photo().windowsPath;
    for (auto _ : state) {
        const rt::LoadedPicture picture = rt::LoadPicture(path);
        benchmark::DoNotOptimize(picture.picture.constBits());
    }
}
BENCHMARK(loadFull)->Unit(benchmark::kMillisecond);

void qtReadFull(benchmark::State &state)
{
    const QString path = photo().hostPath;
    for (auto _ : state) {
        const QImage image = QImageReader(path).read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(qtReadFull)->Unit(benchmark::kMillisecond);

void loadThumbnail(benchmark::State &state)
{
    const QString path = photo().windowsPath;
    for (auto _ : state) {
        const QImage thumb = platform::imagelibrary::loadScaled(path, QSize(160, 120));
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(loadThumbnail)->Unit(benchmark::kMillisecond);

// The reader told the thumbnail's size, which lets the JPEG decoder scale while it decodes.
void qtReadThumbnail(benchmark::State &state)
{
    const QString path = photo().hostPath;
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setScaledSize(reader.size().scaled(QSize(160, 120), Qt::KeepAspectRatio));
        const QImage thumb = reader.read();
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(qtReadThumbnail)->Unit(benchmark::kMillisecond);

QByteArray fileBytes(const QString &hostPath)
{
    QFile file(hostPath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The thumbnail as a page of thumbnails decodes it, by a job that can be stopped.
void stoppableThumbnail(benchmark::State &state)
{
    const QByteArray bytes = fileBytes(photo().hostPath);
    const std::atomic<bool> neverRaised{false};
    for (auto _ : state) {
        const QImage thumb =
            platform::pictures::decodeScaled(bytes, QSize(160, 120), nullptr, nullptr,
                                             platform::pictures::Depth::Usual, &neverRaised);
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(stoppableThumbnail)->Unit(benchmark::kMillisecond);

// The same decode with no stop, through Qt's reader.
void unstoppableThumbnail(benchmark::State &state)
{
    const QByteArray bytes = fileBytes(photo().hostPath);
    for (auto _ : state) {
        const QImage thumb = platform::pictures::decodeScaled(bytes, QSize(160, 120));
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(unstoppableThumbnail)->Unit(benchmark::kMillisecond);

// From the raise of the stop to the end of a full decode of the progressive photo, stopped the
// given milliseconds after it began: in its scans, or while it gives out rows.
void stopToEnd(benchmark::State &state)
{
    const QByteArray bytes = fileBytes(photo().progressivePath);
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread decode([&] {
            benchmark::DoNotOptimize(platform::pictures::decodeScaled(
                bytes, QSize(), nullptr, nullptr, platform::pictures::Depth::Usual, &stop));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const auto raised = std::chrono::steady_clock::now();
        stop = true;
        decode.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - raised).count());
    }
}
BENCHMARK(stopToEnd)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);

// A drawing program's page of 4096 by 3072 pixels as a WMF: a background, then 2,000 ellipses
// and rectangles in four brushes.
QByteArray pageDrawing()
{
    QByteArray r;
    constexpr int width = 4096, height = 3072;
    samples::wmfRecord(r, 0x020B, {0, 0});
    samples::wmfRecord(r, 0x020C, {height, width});
    for (const int colour : {0xC0C0, 0x00FF, 0xFF00, 0x8040})
        samples::wmfRecord(r, 0x02FC, {0, colour, 0x0040, 0});
    samples::wmfRecord(r, 0x012D, {0});
    samples::wmfRecord(r, 0x041B, {height, width, 0, 0});
    for (int i = 0; i < 2000; ++i) {
        const int x = (i * 997) % (width - 200), y = (i * 613) % (height - 150);
        samples::wmfRecord(r, 0x012D, {1 + i % 3});
        samples::wmfRecord(r, i % 2 ? 0x0418 : 0x041B, {y + 40 + i % 110, x + 60 + i % 140, y, x});
    }
    return samples::wmfFile(r, 4);
}

// A technical drawing of 3200 by 2400 pixels as a WMF: pens 3 and 8 wide, 1,500 hexagons
// outlined and filled, then 500 polylines of eight points each across the whole page.
QByteArray technicalDrawing()
{
    QByteArray r;
    constexpr int width = 3200, height = 2400;
    samples::wmfRecord(r, 0x020B, {0, 0});
    samples::wmfRecord(r, 0x020C, {height, width});
    samples::wmfRecord(r, 0x02FA, {0, 3, 0, 0x0000, 0x00FF});
    samples::wmfRecord(r, 0x02FA, {0, 8, 0, 0x0080, 0x0000});
    samples::wmfRecord(r, 0x02FC, {0, 0xFFFF, 0x0000, 0});
    samples::wmfRecord(r, 0x02FC, {0, 0xFF00, 0x00FF, 0});
    samples::wmfRecord(r, 0x02FA, {0, 8, 0, 0xFF00, 0x0000});
    for (int i = 0; i < 1500; ++i) {
        const double cx = 60 + (i * 997) % 3080, cy = 60 + (i * 613) % 2280, radius = 30 + i % 40;
        QList<int> points{6};
        for (int k = 0; k < 6; ++k)
            points << int(cx + radius * std::cos(M_PI / 3 * k))
                   << int(cy + radius * std::sin(M_PI / 3 * k));
        samples::wmfRecord(r, 0x012D, {i % 2});
        samples::wmfRecord(r, 0x012D, {2 + i % 2});
        samples::wmfRecord(r, 0x0324, points);
    }
    for (int i = 0; i < 500; ++i) {
        samples::wmfRecord(r, 0x012D, {i % 2 ? 4 : 0});
        QList<int> points{8};
        for (int k = 0; k < 8; ++k)
            points << k * (width - 1) / 7
                   << (i * 4 + (k % 2) * (height - 1) + k * 311 * (i + 1)) % height;
        samples::wmfRecord(r, 0x0325, points);
    }
    return samples::wmfFile(r, 5);
}

// The drawings, by the benchmarks' argument.
const QByteArray &metafilePage(int drawing)
{
    static const QByteArray shapes = pageDrawing();
    static const QByteArray technical = technicalDrawing();
    return drawing == 0 ? shapes : technical;
}
const char *const drawingNames[] = {"4096x3072 page of shapes", "3200x2400 technical drawing"};

constexpr QSize thumbnailBound(160, 120);

QImage thumbnailOf(const QByteArray &bytes)
{
    return platform::pictures::decodeScaled(bytes, thumbnailBound);
}

// The page drawn whole and shrunk to the thumbnail's size.
QImage fullShrunkOf(const QByteArray &bytes)
{
    return platform::metafile::render(bytes).scaled(thumbnailBound, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation);
}

void metafileThumbnail(benchmark::State &state)
{
    const QByteArray &bytes = metafilePage(int(state.range(0)));
    for (auto _ : state) {
        const QImage thumb = thumbnailOf(bytes);
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(metafileThumbnail)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void metafileFullShrunk(benchmark::State &state)
{
    const QByteArray &bytes = metafilePage(int(state.range(0)));
    for (auto _ : state) {
        const QImage thumb = fullShrunkOf(bytes);
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(metafileFullShrunk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Whether the thumbnail shows what the full page shrunk shows. The thumbnail is drawn at its own
// size, as GDI draws a metafile into a small box: a line of one pixel stays one pixel wide, so the
// outlines of shapes a few pixels across cover much of them, where the page shrunk smooths its
// outlines of one pixel in twenty-five into the fills. Both are right, and they differ wherever a
// drawing has thin lines: so the fills are compared without the lines. Both are compared in
// regions of four by four pixels, over the thumbnail's pixels that are not the lines' black and
// the same pixels of the page shrunk: the share of regions whose mean colour is within 32 levels
// on every channel, and the mean difference of a channel there. A shape one of them left out
// changes a whole region.
void printAgreement(const RatioReporter &reporter, int drawing)
{
    const std::string argument = std::to_string(drawing);
    const auto found = reporter.times.find(argument);
    if (found == reporter.times.end() || !found->second.count("metafileThumbnail") ||
        !found->second.count("metafileFullShrunk"))
        return;
    const QByteArray &bytes = metafilePage(drawing);
    const QImage thumb = thumbnailOf(bytes);
    const QImage shrunk = fullShrunkOf(bytes);
    const double ratio =
        found->second.at("metafileThumbnail").real / found->second.at("metafileFullShrunk").real;
    if (thumb.size() != shrunk.size()) {
        std::printf("Metafile thumbnail / its %s drawn and shrunk: %.2f; the pictures differ in "
                    "size (%dx%d against %dx%d)\n",
                    drawingNames[drawing], ratio, thumb.width(), thumb.height(), shrunk.width(),
                    shrunk.height());
        return;
    }
    const QImage a = thumb.convertToFormat(QImage::Format_RGB32);
    const QImage b = shrunk.convertToFormat(QImage::Format_RGB32);
    qint64 near = 0, compared = 0;
    double difference = 0;
    for (int top = 0; top + 4 <= a.height(); top += 4)
        for (int left = 0; left + 4 <= a.width(); left += 4) {
            double sum[2][3] = {};
            int filled = 0;
            for (int y = top; y < top + 4; ++y)
                for (int x = left; x < left + 4; ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 48)
                        continue; // a line's pixel
                    ++filled;
                    sum[0][0] += qRed(p), sum[0][1] += qGreen(p), sum[0][2] += qBlue(p);
                    sum[1][0] += qRed(q), sum[1][1] += qGreen(q), sum[1][2] += qBlue(q);
                }
            if (filled == 0)
                continue;
            ++compared;
            double most = 0, mean = 0;
            for (int c = 0; c < 3; ++c) {
                const double d = std::abs(sum[0][c] - sum[1][c]) / filled;
                most = std::max(most, d);
                mean += d / 3;
            }
            near += most <= 32 ? 1 : 0;
            difference += mean;
        }
    const double count = double(std::max<qint64>(compared, 1));
    const double agreeing = 100.0 * double(near) / count;
    std::printf("Metafile thumbnail / its %s drawn and shrunk: %.2f; the pictures agree in "
                "%.1f%% of their regions (mean difference %.1f levels): %s\n",
                drawingNames[drawing], ratio, agreeing, difference / count,
                agreeing >= 95.0 ? "the same picture" : "NOT the same picture");
}

// 8,000 lines from the left of a 1600x1200 page to its right, between heights of a fixed
// sequence, in dark colours three pixels wide, then a band over the middle 40 % of the page's
// height, drawn last: as an EMF of paths stroked by a geometric pen with flat ends (as Inkscape
// writes it), and as the SVG it came from.
struct LinesPage
{
    static constexpr int width = 1600, height = 1200, lines = 8000;
    QByteArray emf;
    QTemporaryDir dir;
    QString svg;

    LinesPage()
    {
        QByteArray r;
        QString text = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                      "height=\"%2\"><rect width=\"%1\" height=\"%2\" "
                                      "fill=\"white\"/>\n")
                           .arg(width)
                           .arg(height);
        quint32 seed = 76;
        const auto next = [&seed](quint32 below) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % below;
        };
        for (int i = 0; i < lines; ++i) {
            const quint32 y0 = next(height), y1 = next(height);
            const quint32 colour = next(0x70) | next(0x70) << 8 | next(0x70) << 16;
            samples::emfRecord(r, 95, {1, 0, 0, 0, 0, 0x00010200, 3, 0, colour, 0});
            samples::emfRecord(r, 37, {1});
            samples::emfRecord(r, 59, {});
            samples::emfRecord(r, 27, {0, y0});
            samples::emfRecord(r, 54, {width, y1});
            samples::emfRecord(r, 60, {});
            samples::emfRecord(r, 64, {0, 0, width, height});
            samples::emfRecord(r, 37, {0x80000007});
            samples::emfRecord(r, 40, {1});
            text += QStringLiteral("<line x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%3\" "
                                   "stroke=\"#%4\" stroke-width=\"3\"/>\n")
                        .arg(y0)
                        .arg(width)
                        .arg(y1)
                        .arg(QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16).name().mid(1));
        }
        samples::emfRecord(r, 39, {2, 0, 0x20A0E0, 0});
        samples::emfRecord(r, 37, {2});
        samples::emfRecord(r, 37, {0x80000008});
        samples::emfRecord(r, 43, {0, height * 3 / 10, width, height * 7 / 10});
        text += QStringLiteral("<rect y=\"%1\" width=\"%2\" height=\"%3\" fill=\"#e0a020\"/>"
                               "</svg>\n")
                    .arg(height * 3 / 10)
                    .arg(width)
                    .arg(height * 4 / 10);
        emf = samples::emfPage(r, QSize(width, height));
        svg = dir.path() + QStringLiteral("/lines.svg");
        QFile file(svg);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
};

LinesPage &linesPage()
{
    static LinesPage page;
    return page;
}

void metafileLines(benchmark::State &state)
{
    const QByteArray &bytes = linesPage().emf;
    bool whole = false;
    for (auto _ : state) {
        const QImage page = platform::metafile::render(bytes);
        // The band, drawn last, shows when the page was drawn whole.
        whole = !page.isNull() &&
                page.pixel(LinesPage::width / 2, LinesPage::height / 2) == qRgb(0xE0, 0xA0, 0x20);
    }
    state.counters["whole"] = whole ? 1 : 0;
}
BENCHMARK(metafileLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: Inkscape drawing the same page from its SVG to a PNG (its start included).
void inkscapeLines(benchmark::State &state)
{
    const QString inkscape = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    if (inkscape.isEmpty()) {
        state.SkipWithError("inkscape is not installed");
        return;
    }
    const QString svg = linesPage().svg;
    for (auto _ : state) {
        QProcess process;
        process.start(inkscape,
                      {svg, QStringLiteral("--export-type=png"),
                       QStringLiteral("--export-filename=") + svg + QStringLiteral(".png")});
        process.waitForFinished(-1);
    }
}
BENCHMARK(inkscapeLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "loadFull", "qtReadFull", "LoadPicture / QImageReader, 4000x3000 JPEG");
    printRatio(reporter, "loadThumbnail", "qtReadThumbnail",
               "Thumbnail load / QImageReader at the thumbnail's size");
    printRatio(reporter, "stoppableThumbnail", "unstoppableThumbnail",
               "Thumbnail decode that can be stopped / one through Qt's reader");
    for (int drawing : {0, 1})
        printAgreement(reporter, drawing);
    printRatio(reporter, "metafileLines", "inkscapeLines",
               "8,000-line 1600x1200 EMF drawn whole / Inkscape drawing its SVG to a PNG");
    benchmark::Shutdown();
    return 0;
}
