// One photo shown from the command line: the time from starting the program to the picture on
// the screen, and the memory the program held at its peak until then, for Pictavo's FULLSCREEN
// view against feh -F, or for its main window against feh in a window, on the same photo. Run
// it through FullViewBench.sh, which makes the photo, starts a virtual display, installs feh and
// passes everything in:
//
//     FULLVIEW_MODE        "fullscreen" (the default) or "window"
//     FULLVIEW_PHOTO       the photo's host path (feh opens it)
//     FULLVIEW_PICTAVO     the Pictavo program
//     FULLVIEW_WINDOWS     the photo's Windows path for Pictavo (its drive map is in the
//                          environment)
//     FULLVIEW_SMALL       window mode, optional: the Windows path of the same photo in a
//                          sub-folder of ten files
//     FULLVIEW_CROWDED     window mode, optional: the Windows path of the same photo in a
//                          sub-folder of 100,000 files; timed with the small folder's photo in
//                          rows of their own and set beside it: the picture on the screen, the
//                          CPU time and the time until the program is idle, and its memory then.
//                          The file browser pane lists the folder, so this is the start that a
//                          large folder slows.
//     FULLVIEW_COLOUR      the colour, #rrggbb, that the screen's centre shows once the picture
//                          is on the screen (in window mode the mean of a 64 x 64 block)

#include "RatioReporter.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {

QColor wanted()
{
    return QColor(QString::fromLocal8Bit(qgetenv("FULLVIEW_COLOUR")));
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
           qAbs(a.blue() - b.blue()) < 24;
}

bool windowMode()
{
    return qgetenv("FULLVIEW_MODE") == "window";
}

// The screen's centre: one pixel of the fitted picture full screen; a window shows the photo
// at its own size, grain and all, so there the mean of a block counts.
QColor centre()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = screen->geometry();
    const int side = windowMode() ? 64 : 1;
    const QImage block =
        screen->grabWindow(0, r.center().x() - side / 2, r.center().y() - side / 2, side, side)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    if (block.isNull())
        return QColor();
    qint64 red = 0, green = 0, blue = 0;
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x) {
            const QRgb p = block.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
        }
    const qint64 n = qint64(block.width()) * block.height();
    return QColor(int(red / n), int(green / n), int(blue / n));
}

// The peak resident memory of a running process, in kilobytes.
qint64 peakKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The CPU time a running process has used, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which may hold blanks, in its parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Waits until the process has used no CPU for half a second: the time from the start until
// then, in seconds, and the CPU time it used, in seconds.
std::pair<double, double> untilIdle(qint64 pid, const QElapsedTimer &clock)
{
    const double tick = double(sysconf(_SC_CLK_TCK));
    qint64 last = cpuTicks(pid);
    qint64 quietSince = clock.elapsed();
    double idleAt = double(quietSince) / 1000.0;
    while (clock.elapsed() - quietSince < 500 && clock.elapsed() < 60000) {
        QThread::msleep(20);
        const qint64 now = cpuTicks(pid);
        if (now != last) {
            last = now;
            quietSince = clock.elapsed();
            idleAt = double(quietSince) / 1000.0;
        }
    }
    return {idleAt, double(last) / tick};
}

void waitUntilBlank()
{
    // The previous run's window is gone before the next one starts.
    for (int i = 0; i < 500 && near(centre(), wanted()); ++i)
        QThread::msleep(2);
}

void showPhoto(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    double peak = 0;
    double idlePeak = 0;
    double idle = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        waitUntilBlank();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        bool shown = false;
        while (clock.elapsed() < 20000) {
            if (near(centre(), wanted())) {
                shown = true;
                break;
            }
            QThread::usleep(500);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        peak = qMax(peak, double(peakKilobytes(process.processId())));
        if (shown && windowMode()) {
            const auto [idleAt, used] = untilIdle(process.processId(), clock);
            idle = qMax(idle, idleAt);
            cpu = qMax(cpu, used);
            idlePeak = qMax(idlePeak, double(peakKilobytes(process.processId())));
        }
        process.kill();
        process.waitForFinished(5000);
        if (!shown) {
            state.SkipWithError("the picture never came on the screen");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak / 1024.0;
    if (windowMode()) {
        state.counters["idle_s"] = idle;
        state.counters["cpu_s"] = cpu;
        state.counters["idle_peak_MB"] = idlePeak / 1024.0;
    }
}

void pictavo(benchmark::State &state)
{
    QStringList arguments = {QString::fromLocal8Bit(qgetenv("FULLVIEW_WINDOWS"))};
    if (!windowMode())
        arguments.prepend(QStringLiteral("FULLSCREEN"));
    showPhoto(state, QString::fromLocal8Bit(qgetenv("FULLVIEW_PICTAVO")), arguments);
}
BENCHMARK(pictavo)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(withSpread);

// Registered by main() in window mode when both folders are given.
void pictavo_small(benchmark::State &state)
{
    showPhoto(state, QString::fromLocal8Bit(qgetenv("FULLVIEW_PICTAVO")),
              {QString::fromLocal8Bit(qgetenv("FULLVIEW_SMALL"))});
}

void pictavo_crowded(benchmark::State &state)
{
    showPhoto(state, QString::fromLocal8Bit(qgetenv("FULLVIEW_PICTAVO")),
              {QString::fromLocal8Bit(qgetenv("FULLVIEW_CROWDED"))});
}

void feh(benchmark::State &state)
{
    QStringList arguments = {QString::fromLocal8Bit(qgetenv("FULLVIEW_PHOTO"))};
    if (!windowMode())
        arguments.prepend(QStringLiteral("-F"));
    showPhoto(state, QStringLiteral("feh"), arguments);
}
BENCHMARK(feh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(withSpread);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    // Ten runs of each, one program start a run, interleaved at random; the ratio is that of
    // the medians.
    InterleavedRuns runs(argc, argv, 10);
    if (windowMode() && !qgetenv("FULLVIEW_SMALL").isEmpty() &&
        !qgetenv("FULLVIEW_CROWDED").isEmpty()) {
        using Run = void (*)(benchmark::State &);
        for (const auto &[name, run] : {std::pair<const char *, Run>{"pictavo_small", pictavo_small},
                                        std::pair<const char *, Run>{"pictavo_crowded",
                                                                     pictavo_crowded}})
            benchmark::RegisterBenchmark(name, run)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Apply(withSpread);
    }
    if (!windowMode())
        return runAgainstPeer(runs.argc(), runs.argv(), "pictavo", "feh",
                              "command line to picture on screen, Pictavo / feh -F", "1.1");
    benchmark::Initialize(&runs.argc(), runs.argv());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioReporter::Times small = reporter.of("pictavo");
    const RatioReporter::Times peer = reporter.of("feh");
    // The medians of the same runs, interleaved.
    const auto counter = [](const RatioReporter::Times &t, const char *name) {
        const auto found = t.counters.find(name);
        return found == t.counters.end() ? 0.0 : found->second;
    };
    if (small.real > 0 && peer.real > 0) {
        std::printf("command line to picture in the main window, Pictavo / feh: %.2f (aim: 1.2)",
                    small.real / peer.real);
        printSpread("pictavo", small);
        printSpread("feh", peer);
        std::printf("\n");
        if (counter(peer, "idle_peak_MB") > 0)
            std::printf("peak memory once idle, Pictavo / feh: %.2f (aim: 1.3)\n",
                        counter(small, "idle_peak_MB") / counter(peer, "idle_peak_MB"));
    }
    const RatioReporter::Times few = reporter.of("pictavo_small");
    const RatioReporter::Times crowded = reporter.of("pictavo_crowded");
    if (few.real > 0 && crowded.real > 0) {
        std::printf("\n%-28s %14s %16s %8s\n", "Pictavo photo.jpg", "small folder", "100,000 files",
                    "ratio");
        const auto row = [](const char *what, double a, double b, const char *unit) {
            std::printf("%-28s %11.2f %-2s %13.2f %-2s %8.2f\n", what, a, unit, b, unit,
                        a > 0 ? b / a : 0.0);
        };
        row("picture on the screen", few.real, crowded.real, "ms");
        row("CPU time until idle", counter(few, "cpu_s"), counter(crowded, "cpu_s"), "s");
        row("time until idle", counter(few, "idle_s"), counter(crowded, "idle_s"), "s");
        row("peak memory when idle", counter(few, "idle_peak_MB"),
            counter(crowded, "idle_peak_MB"), "MB");
        std::printf("folder of 100,000 files / small folder, picture on the screen: %.2f "
                    "(aim: 1.1 or less, within 10%%); memory of the 100,000 names: %+.1f MB "
                    "(aim: about 10)",
                    crowded.real / few.real,
                    counter(crowded, "idle_peak_MB") - counter(few, "idle_peak_MB"));
        printSpread("small folder", few);
        printSpread("100,000 files", crowded);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
