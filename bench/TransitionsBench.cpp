// Every transition effect at 1920 x 1080 on the display's own frame clock (offscreen, or the
// display QT_QPA_PLATFORM names), at the
// show's speed (PICTAVO_BENCH_SPEED, 0 to 6, else 3): frames per second held, frames dropped,
// frames that drew and the effect's steps. Beside them the plain Qt peer: one whole-picture
// copy into a widget's backing image and its repaint per frame, the most a frame can cost
// when everything changes at once.

#include "PictureBox.h"
#include "TransitionSteps.h"
#include "Transitions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr QSize Screen(1920, 1080);

QImage picture(bool dark)
{
    QImage image(Screen, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, Screen.width(), Screen.height());
    gradient.setColorAt(0, dark ? Qt::darkBlue : Qt::yellow);
    gradient.setColorAt(1, dark ? Qt::black : Qt::red);
    painter.fillRect(image.rect(), gradient);
    return image;
}

struct Stage
{
    QWidget window;
    forms::PictureBox *source = new forms::PictureBox(&window);
    forms::PictureBox *destination = new forms::PictureBox(&window);

    Stage()
    {
        window.resize(Screen);
        for (forms::PictureBox *box : {source, destination}) {
            box->setBorderStyle(forms::vbBSNone);
            box->setScaleMode(forms::vbPixels);
            box->resize(Screen);
        }
        source->setAutoRedraw(true);
        source->hide();
        destination->setAutoRedraw(false);
        window.show();
        QApplication::processEvents();
    }
    void load()
    {
        source->setPicture(picture(false));
        destination->setPicture(picture(true));
        QApplication::processEvents();
    }
};

qint16 benchSpeed()
{
    bool ok = false;
    const int speed = qEnvironmentVariableIntValue("PICTAVO_BENCH_SPEED", &ok);
    return ok && speed >= 0 && speed <= 6 ? qint16(speed) : qint16(3);
}

// Each effect's time against its planned length, for the summary at the end.
struct Timing
{
    std::string name;
    double ofPlan = 0;
    double dropped = 0;
};
std::vector<Timing> &timings()
{
    static std::vector<Timing> all;
    return all;
}

void effect(benchmark::State &state)
{
    const auto number = static_cast<qint16>(state.range(0));
    Stage stage;
    Transitions::TransitionSpeed = benchSpeed();
    double seconds = 0;
    Transitions::PlayReport played;
    for (auto _ : state) {
        state.PauseTiming();
        stage.load();
        Transitions::AbortTransition = false;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        Transitions::ShowTransition(number, *stage.source, *stage.destination);
        seconds += timer.nsecsElapsed() / 1e9;
        played = Transitions::lastPlay();
    }
    const double runs = double(state.iterations());
    state.counters["fps"] = seconds > 0 ? played.waits * runs / seconds : 0;
    state.counters["dropped"] = played.droppedFrames;
    state.counters["drawn"] = played.frames;
    state.counters["steps"] = played.steps;
    // How long the effect took against its planned length: 1.00 is on time.
    state.counters["of_plan"] = played.plannedNanoseconds > 0
                                    ? seconds * 1e9 / runs / double(played.plannedNanoseconds)
                                    : 0;
    state.SetLabel(Transitions::TransitionNames().at(number).toStdString());
    timings().push_back({Transitions::TransitionNames().at(number).toStdString(),
                         state.counters["of_plan"], double(played.droppedFrames)});
}

// The peer: 60 frames, each a whole-picture copy and a repaint of the widget.
void fullFrameCopy(benchmark::State &state)
{
    Stage stage;
    stage.load();
    const QImage image = picture(false);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            {
                forms::CanvasPainter painter(*stage.destination);
                painter.drawImage(QPoint(frame % 2, 0), image);
            }
            stage.destination->repaint();
        }
    }
    state.counters["frame_ms"] = timer.nsecsElapsed() / 1e6 / (60.0 * double(state.iterations()));
}

// The drawing alone of Drop Paint (effect 2) at full screen, in frames of as many steps as the
// display clock gives one at speed 3 (about 130), against the same copies one by one.
void dropPaintDrawing(benchmark::State &state)
{
    const bool inFrames = state.range(0) != 0;
    const QImage source = picture(false);
    const Transitions::Steps steps = Transitions::effectSteps(2, Screen, [] { return 0.5; });
    const int frame = inFrames ? 130 : 1;
    for (auto _ : state) {
        QImage destination = picture(true);
        for (int i = 0; i < steps.count(); i += frame)
            Transitions::drawSteps(destination, source, steps, i, i + frame);
        benchmark::DoNotOptimize(destination.constBits());
    }
    state.SetLabel(inFrames ? "in frames" : "step by step");
}

} // namespace

BENCHMARK(dropPaintDrawing)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(fullFrameCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(effect)->DenseRange(2, 57)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen unless a display is asked for (QT_QPA_PLATFORM=xcb on a real or virtual one).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The summary: every effect's time against its planned length (1.00 is on time).
    if (!timings().empty()) {
        double sum = 0;
        double dropped = 0;
        for (const Timing &t : timings()) {
            sum += t.ofPlan;
            dropped += t.dropped;
        }
        const auto worst =
            std::max_element(timings().begin(), timings().end(),
                             [](const Timing &a, const Timing &b) { return a.ofPlan < b.ofPlan; });
        std::printf("Transitions / their planned length: %.2f on average, %.2f at the most (%s); "
                    "%.0f frames dropped in %zu effects\n",
                    sum / double(timings().size()), worst->ofPlan, worst->name.c_str(), dropped,
                    timings().size());
    }
    benchmark::Shutdown();
    return 0;
}
