// The slide show editor with a full show: Add All of a folder of 30,000 pictures into an empty
// View List (the slide entries written with it), and saving those 30,000 slides through the
// show writer. Beside each the plain Qt way: the same paths into a list widget, and the same
// lines written with QSaveFile. Both run in one program and the ratios are printed at the end.

#include "Controls.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleSlides.h"
#include "ProgramReset.h"
#include "SlideLoadFrm.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int slideCount = SlideLoadFrm::MaxViewListLines;

struct Folders
{
    QTemporaryDir dir;
    QString pictures;

    Folders()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", (dir.path() + QStringLiteral("/system")).toLocal8Bit());
        Pictavo::resetProgram(dir.path() + QStringLiteral("/Pictavo/Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        QDir().mkpath(dir.path() + QStringLiteral("/Pictavo"));
        QDir().mkpath(dir.path() + QStringLiteral("/Shows"));
        pictures = dir.path() + QStringLiteral("/Pictures");
        QDir().mkpath(pictures);
        for (int i = 0; i < slideCount; ++i) {
            QFile file(pictures + QStringLiteral("/IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly))
                file.write("\xff\xd8\xff\xe0");
        }
    }
};

Folders &folders()
{
    static Folders f;
    return f;
}

SlideLoadFrm &editorOnPictures()
{
    (void)folders();
    SlideLoadFrm &editor = forms::Form<SlideLoadFrm>::get();
    editor.Dir1->setPath(QStringLiteral("C:\\Pictures"));
    return editor;
}

void editorAddAll(benchmark::State &state)
{
    SlideLoadFrm &editor = editorOnPictures();
    for (auto _ : state) {
        state.PauseTiming();
        editor.ListView->clear();
        state.ResumeTiming();
        editor.CmdAddAll_Click();
        benchmark::DoNotOptimize(editor.ListView->count());
    }
    if (editor.ListView->count() != slideCount)
        state.SkipWithError("not every picture was added");
}

void listWidgetAddPaths(benchmark::State &state)
{
    QStringList paths;
    for (int i = 0; i < slideCount; ++i)
        paths << QStringLiteral("C:\\Pictures\\IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
    QListWidget list;
    list.setUniformItemSizes(true);
    for (auto _ : state) {
        list.clear();
        list.addItems(paths);
        benchmark::DoNotOptimize(list.count());
    }
}

void editorSave(benchmark::State &state)
{
    SlideLoadFrm &editor = editorOnPictures();
    editor.ListView->clear();
    editor.CmdAddAll_Click();
    // The main window keeps the recent shows; here nobody does.
    const platform::HookInstallation recent =
        MainModule::AddRecentShowHook.install([](const QString &) {});
    for (auto _ : state) {
        state.PauseTiming();
        editor.lblFilename->setText(QStringLiteral("C:\\Shows\\Big.pxs"));
        ModuleSlides::ShowModified = true;
        // As the editor's save does: the show's slides are the View List's lines.
        ModuleSlides::SaveFromSlideArray = false;
        ModuleSlides::SlideCount = qint16(editor.ListView->count());
        state.ResumeTiming();
        MainModule::saveShowFile(QStringLiteral("C:\\Shows\\"), QStringLiteral("Big.pxs"));
    }
    // Every slide is a line of the file: a save that wrote only the header is no measurement.
    const qint64 written =
        QFileInfo(folders().dir.path() + QStringLiteral("/Shows/Big.pxs")).size();
    if (ModuleSlides::ShowModified || written < qint64(slideCount) * 30)
        state.SkipWithError("the save did not write every slide");
    state.counters["bytes"] = double(written);
}

void saveFileLines(benchmark::State &state)
{
    QByteArray text;
    for (int i = 0; i < slideCount; ++i)
        text +=
            QStringLiteral("\"C:\\Pictures\\IMG_%1.JPG\",\"\",0,\"\",0,0,0,1,1,5,0,0,\"\",\"\"\r\n")
                .arg(i, 5, 10, QLatin1Char('0'))
                .toLatin1();
    const QString path = folders().dir.path() + QStringLiteral("/Shows/Plain.pxs");
    for (auto _ : state) {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
            file.commit();
        }
    }
}

BENCHMARK(editorAddAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(listWidgetAddPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(editorSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(saveFileLines)->Unit(benchmark::kMillisecond);

void printTimeAndRatio(const RatioReporter &reporter, const char *ours, const char *peer,
                       const char *label)
{
    const double ourTime = reporter.of(ours).real;
    const double peerTime = reporter.of(peer).real;
    if (ourTime > 0 && peerTime > 0)
        std::printf("%s: %.1f ms, %.2f times the peer (aim: under 1000 ms)\n", label, ourTime,
                    ourTime / peerTime);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTimeAndRatio(reporter, "editorAddAll", "listWidgetAddPaths", "Add All of 30,000 pictures");
    printTimeAndRatio(reporter, "editorSave", "saveFileLines", "Saving 30,000 slides");
    forms::unloadAll();
    benchmark::Shutdown();
    return 0;
}
