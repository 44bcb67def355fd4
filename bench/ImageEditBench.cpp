// The turn by any angle of the image editing commands on a 12-megapixel photo (4000 x 3000):
// a turn by 30 degrees onto the canvas that holds the whole turned picture, beside Qt's own
// turn drawn onto a canvas of the same size. Prints ours / Qt; the aim is at most 1.2.
// (The quarter turns, flips and resizes are Qt's own calls, so they have no peer to differ from.)

#include "ModuleEdit.h"
#include "RatioReporter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

const QImage &photo()
{
    static const QImage picture = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        return image;
    }();
    return picture;
}

constexpr double angle = 30.0;

void Ours_RotateArbitrary(benchmark::State &state)
{
    const QSize size = ModuleEdit::rotateCanvasSize(photo().size(), int(angle), false);
    for (auto _ : state) {
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        ModuleEdit::rotateOnto(photo(), canvas, -angle * M_PI / 180);
        benchmark::DoNotOptimize(canvas);
    }
}
// Qt's own: the turned picture (nearest pixel), drawn onto a canvas of the same colour.
void Qt_RotateArbitrary(benchmark::State &state)
{
    const QSize size = ModuleEdit::rotateCanvasSize(photo().size(), int(angle), false);
    for (auto _ : state) {
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        const QImage turned = photo().transformed(QTransform().rotate(angle));
        QPainter painter(&canvas);
        painter.drawImage((size.width() - turned.width()) / 2,
                          (size.height() - turned.height()) / 2, turned);
        benchmark::DoNotOptimize(canvas);
    }
}

} // namespace

BENCHMARK(Ours_RotateArbitrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Qt_RotateArbitrary)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The photo is made before anything is timed, so that the first measurement does not
    // carry it.
    photo();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.of("Ours_RotateArbitrary").real;
    const double qt = reporter.of("Qt_RotateArbitrary").real;
    if (ours > 0 && qt > 0)
        std::printf("RotateArbitrary against QImage: %.2f (aim: 1.2)\n", ours / qt);
    benchmark::Shutdown();
    return 0;
}
