// Loading a 12-megapixel photo whole and as a thumbnail through the layer, beside Qt's own
// image reader doing the same: the layer's overhead over the decode it hands to Qt.

#include "ImageLibrary.h"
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
    benchmark::Shutdown();
    return 0;
}
