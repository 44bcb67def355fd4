// The image editing commands' picture work on a 12-megapixel photo (4000 x 3000), each beside the
// plain QImage call that does the same: the quarter turn, the flip, the resize to 50% and a turn
// by 30 degrees onto the canvas that holds the whole turned picture. Prints ours / Qt for each;
// the aim is at most 1.2.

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

void Ours_Rotate90(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ModuleEdit::turnImage(photo(), ModuleEdit::Turn::Clockwise90));
}
void Qt_Rotate90(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(photo().transformed(QTransform().rotate(90)));
}
void Ours_Flip(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ModuleEdit::flipImage(photo(), true));
}
void Qt_Flip(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(photo().mirrored(true, false));
}
void Ours_Resize50(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ModuleEdit::resizeImage(photo(), {2000, 1500}));
}
void Qt_Resize50(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            photo().scaled(2000, 1500, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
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

BENCHMARK(Ours_Rotate90)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Qt_Rotate90)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Ours_Flip)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Qt_Flip)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Ours_Resize50)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Resize50)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_RotateArbitrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Qt_RotateArbitrary)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The photo is made before anything is timed, so that the first measurement does not
    // carry it.
    photo();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *name : {"Rotate90", "Flip", "Resize50", "RotateArbitrary"}) {
        const double ours = reporter.of(std::string("Ours_") + name).real;
        const double qt = reporter.of(std::string("Qt_") + name).real;
        if (ours > 0 && qt > 0)
            std::printf("%s against QImage: %.2f (aim: 1.2)\n", name, ours / qt);
    }
    benchmark::Shutdown();
    return 0;
}
