// One photo shown full screen from the command line: the time from starting the program to the
// picture on the screen, and the memory the program held at its peak until then, for Pictavo's
// FULLSCREEN view against feh -F on the same photo. Run it through FullViewBench.sh, which
// makes the photo, starts a virtual display, installs feh and passes everything in:
//
//     FULLVIEW_PHOTO       the photo's host path (feh opens it)
//     FULLVIEW_PICTAVO     the Pictavo program
//     FULLVIEW_WINDOWS     the photo's Windows path for Pictavo (its drive map is in the
//                          environment)
//     FULLVIEW_COLOUR      the photo's centre colour, #rrggbb: the picture is on the screen when
//                          the screen's centre shows it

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
#include <vector>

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

QColor centre()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = screen->geometry();
    const QImage pixel = screen->grabWindow(0, r.center().x(), r.center().y(), 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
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

void waitUntilBlank()
{
    // The previous run's window is gone before the next one starts.
    for (int i = 0; i < 500 && near(centre(), wanted()); ++i)
        QThread::msleep(2);
}

void showPhoto(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    double peak = 0;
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
        process.kill();
        process.waitForFinished(5000);
        if (!shown) {
            state.SkipWithError("the picture never came on the screen");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak / 1024.0;
}

void pictavo(benchmark::State &state)
{
    showPhoto(state, QString::fromLocal8Bit(qgetenv("FULLVIEW_PICTAVO")),
              {QStringLiteral("FULLSCREEN"), QString::fromLocal8Bit(qgetenv("FULLVIEW_WINDOWS"))});
}
BENCHMARK(pictavo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void feh(benchmark::State &state)
{
    showPhoto(state, QStringLiteral("feh"),
              {QStringLiteral("-F"), QString::fromLocal8Bit(qgetenv("FULLVIEW_PHOTO"))});
}
BENCHMARK(feh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    // Ten runs of each, one program start a run, interleaved at random so that a change in the
    // machine's load falls on both sides; the ratio is that of the medians. Flags given on the
    // command line replace these: the parser lets a later flag of the same name win.
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=10";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    return runAgainstPeer(int(args.size()), args.data(), "pictavo", "feh",
                          "command line to picture on screen, Pictavo / feh -F");
}
