// The Open Image dialog's preview of a large photo: from the Preview button to the picture in
// the box, and the longest time the dialog's thread went without answering meanwhile (a timer
// of 5 ms records the widest gap between its ticks). Beside it the whole-photo way: the photo
// decoded at its own size on the dialog's thread and shrunk to the box, which holds the thread
// for all of it. Both run in one program and the ratio of the times is printed at the end.
//
//     bench_openfrm_preview PHOTO.jpg     (PICTAVO_PREVIEW_PHOTO=PHOTO.jpg serves too)
//
// A photo of 16000 x 12000 shows what the user waits for; try it as cjpeg writes it plain and
// with -progressive, whose every scan libjpeg decodes before the first row comes out.

#include "Drives.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "OpenFrm.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "ProgramReset.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QString photoArgument;

// The photo linked into a folder of its own on drive C:.
struct Photo
{
    QTemporaryDir dir;
    QString windowsPath;

    Photo()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
        Pictavo::resetProgram(dir.path() + QStringLiteral("/Pictavo/Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        QDir().mkpath(dir.path() + QStringLiteral("/Pictavo"));
        QDir().mkpath(dir.path() + QStringLiteral("/Pictures"));
        const QString name = QStringLiteral("photo.") + QFileInfo(photoArgument).suffix();
        if (!photoArgument.isEmpty() &&
            QFile::link(QFileInfo(photoArgument).absoluteFilePath(),
                        dir.path() + QStringLiteral("/Pictures/") + name))
            windowsPath = QStringLiteral("C:\\Pictures\\") + name;
    }
};

Photo &photo()
{
    static Photo p;
    return p;
}

// The widest gap between the ticks of a 5 ms timer on this thread while it lives.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_widest = std::max(m_widest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 widestMs() { return std::max(m_widest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_widest = 0;
};

void openFrmPreview(benchmark::State &state)
{
    if (photo().windowsPath.isEmpty()) {
        state.SkipWithError("no photo: give its path as the argument");
        return;
    }
    OpenFrm &frm = forms::Form<OpenFrm>::get();
    frm.show();
    double widest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frm.File1->setListIndex(0);
        frm.picPreview->hide();
        StallMeter meter;
        QApplication::processEvents();
        state.ResumeTiming();
        frm.CmdPreview->click();
        const QDeadlineTimer deadline(120000);
        while (frm.previewsBeingMade() > 0 && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.PauseTiming();
        widest = std::max(widest, double(meter.widestMs()));
        if (!frm.picPreview->isVisible())
            state.SkipWithError("no preview shown");
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = widest;
    forms::Form<OpenFrm>::unload();
}

void wholePhotoOnTheThread(benchmark::State &state)
{
    if (photo().windowsPath.isEmpty()) {
        state.SkipWithError("no photo: give its path as the argument");
        return;
    }
    double widest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StallMeter meter;
        QApplication::processEvents();
        state.ResumeTiming();
        const rt::LoadedPicture loaded = rt::LoadPicture(photo().windowsPath);
        const QImage shown = loaded.picture.scaled(OpenFrm::previewSize(loaded.picture.size()),
                                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(shown.constBits());
        QApplication::processEvents();
        state.PauseTiming();
        widest = std::max(widest, double(meter.widestMs()));
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = widest;
}

BENCHMARK(openFrmPreview)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(wholePhotoOnTheThread)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    photoArgument = qEnvironmentVariable("PICTAVO_PREVIEW_PHOTO");
    if (argc > 1 && argv[argc - 1][0] != '-')
        photoArgument = QString::fromLocal8Bit(argv[--argc]);
    return runAgainstPeer(argc, argv, "openFrmPreview", "wholePhotoOnTheThread",
                          "Open Image preview / whole photo on the dialog's thread");
}
