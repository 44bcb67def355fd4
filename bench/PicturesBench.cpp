// Loading a 12-megapixel photo whole and as a thumbnail through the layer, beside Qt's own
// image reader doing the same: the layer's overhead over the decode it hands to Qt. And a
// metafile's thumbnail, drawn at its own size, beside its full page drawn and then shrunk.

#include "ImageLibrary.h"
#include "Metafile.h"
#include "PictureLoader.h"
#include "Platform.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A 12-megapixel photo (4000 by 3000) made once, with enough detail that the decoder works.
struct Photo
{
    QTemporaryDir dir;
    QString windowsPath;
    QString hostPath;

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
        windowsPath = QStringLiteral("C:\\photo.jpg");
        hostPath = dir.path() + QStringLiteral("/photo.jpg");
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

// A drawing program's page of 4096 by 3072 pixels as a WMF: a background, then 2,000 ellipses
// and rectangles in four brushes.
QByteArray pageDrawing()
{
    QByteArray r;
    const auto put16 = [](QByteArray &b, int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    const auto record = [&](int function, std::initializer_list<int> params) {
        const int words = 3 + int(params.size());
        put16(r, words);
        put16(r, 0);
        put16(r, function);
        for (int p : params)
            put16(r, p);
    };
    constexpr int width = 4096, height = 3072;
    record(0x020B, {0, 0});
    record(0x020C, {height, width});
    for (const int colour : {0xC0C0, 0x00FF, 0xFF00, 0x8040})
        record(0x02FC, {0, colour, 0x0040, 0});
    record(0x012D, {0});
    record(0x041B, {height, width, 0, 0});
    for (int i = 0; i < 2000; ++i) {
        const int x = (i * 997) % (width - 200), y = (i * 613) % (height - 150);
        record(0x012D, {1 + i % 3});
        record(i % 2 ? 0x0418 : 0x041B, {y + 40 + i % 110, x + 60 + i % 140, y, x});
    }
    record(0x0000, {});
    QByteArray b;
    put16(b, 1);
    put16(b, 9);
    put16(b, 0x0300);
    const int words = (18 + int(r.size())) / 2;
    put16(b, words & 0xFFFF);
    put16(b, words >> 16);
    put16(b, 4);
    put16(b, 8);
    put16(b, 0);
    put16(b, 0);
    return b + r;
}

const QByteArray &metafilePage()
{
    static const QByteArray bytes = pageDrawing();
    return bytes;
}

void metafileThumbnail(benchmark::State &state)
{
    const QByteArray &bytes = metafilePage();
    for (auto _ : state) {
        const QImage thumb = platform::pictures::decodeScaled(bytes, QSize(160, 120));
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(metafileThumbnail)->Unit(benchmark::kMillisecond);

// The page drawn whole and shrunk to the thumbnail's size.
void metafileFullShrunk(benchmark::State &state)
{
    const QByteArray &bytes = metafilePage();
    for (auto _ : state) {
        const QImage thumb = platform::metafile::render(bytes).scaled(
            QSize(160, 120), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(thumb.constBits());
    }
}
BENCHMARK(metafileFullShrunk)->Unit(benchmark::kMillisecond);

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
    printRatio(reporter, "metafileThumbnail", "metafileFullShrunk",
               "Metafile thumbnail / its 4096x3072 page drawn and shrunk");
    benchmark::Shutdown();
    return 0;
}
