// The slide show editor with a full show: Add All of a folder of 30,000 pictures into an empty
// View List (the slide entries written with it), and saving shows of 1,000, 10,000 and 30,000 of
// those slides through the show writer. Beside each the plain Qt way: the same paths into a list
// widget, and the very bytes of the show file written with QSaveFile. Both run in one program
// and the ratios are printed at the end.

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

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// The editor holding the first `count` pictures of the folder, as after Add All of a folder of
// that many.
SlideLoadFrm &editorWithSlides(int count)
{
    SlideLoadFrm &editor = editorOnPictures();
    if (editor.ListView->count() != count) {
        editor.ListView->clear();
        editor.CmdAddAll_Click();
        while (editor.ListView->count() > count)
            delete editor.ListView->takeItem(editor.ListView->count() - 1);
    }
    return editor;
}

QString showPath(const char *name)
{
    return folders().dir.path() + QStringLiteral("/Shows/") + QLatin1String(name);
}

// What the editor's Save does: the show's slides are the View List's lines.
void saveFromEditor(SlideLoadFrm &editor)
{
    editor.lblFilename->setText(QStringLiteral("C:\\Shows\\Big.pxs"));
    ModuleSlides::ShowModified = true;
    ModuleSlides::SaveFromSlideArray = false;
    ModuleSlides::SlideCount = qint16(editor.ListView->count());
    MainModule::saveShowFile(QStringLiteral("C:\\Shows\\"), QStringLiteral("Big.pxs"));
}

void editorSave(benchmark::State &state)
{
    const int count = int(state.range(0));
    SlideLoadFrm &editor = editorWithSlides(count);
    // The main window keeps the recent shows; here nobody does.
    const platform::HookInstallation recent =
        MainModule::AddRecentShowHook.install([](const QString &) {});
    for (auto _ : state)
        saveFromEditor(editor);
    // Every slide is a line of the file: a save that wrote only the header is no measurement.
    const qint64 written = QFileInfo(showPath("Big.pxs")).size();
    if (ModuleSlides::ShowModified || written < qint64(count) * 30)
        state.SkipWithError("the save did not write every slide");
    state.counters["bytes"] = double(written);
}

// The peer writes the very bytes of the editor's show file of the same slides with QSaveFile.
void saveFileLines(benchmark::State &state)
{
    const int count = int(state.range(0));
    QByteArray text;
    {
        const platform::HookInstallation recent =
            MainModule::AddRecentShowHook.install([](const QString &) {});
        saveFromEditor(editorWithSlides(count));
        QFile show(showPath("Big.pxs"));
        if (show.open(QIODevice::ReadOnly))
            text = show.readAll();
    }
    if (text.size() < qint64(count) * 30) {
        state.SkipWithError("the editor wrote no show to copy");
        return;
    }
    const QString path = showPath("Plain.pxs");
    for (auto _ : state) {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
            file.commit();
        }
    }
    state.counters["bytes"] = double(text.size());
}

constexpr int saveSizes[] = {1000, 10000, slideCount};

// Each save of ours runs next to the peer of its size, so that a change in the machine's load
// falls on both.
void registerAll()
{
    benchmark::RegisterBenchmark("editorAddAll", editorAddAll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("listWidgetAddPaths", listWidgetAddPaths)
        ->Unit(benchmark::kMillisecond);
    for (const int count : saveSizes) {
        benchmark::RegisterBenchmark("editorSave", editorSave)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("saveFileLines", saveFileLines)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAll();
    // Five runs of each in random order, so that a change in the machine's load falls on ours and
    // the peers alike; the medians count. A later flag of the same name wins.
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioReporter::Times addAll = reporter.of("editorAddAll");
    const RatioReporter::Times addPaths = reporter.of("listWidgetAddPaths");
    if (addAll.real > 0 && addPaths.real > 0)
        std::printf("Add All of 30,000 pictures: %.1f ms, %.2f times the peer (aim: under 1000 "
                    "ms)\n",
                    addAll.real, addAll.real / addPaths.real);
    for (const int count : saveSizes) {
        const auto bySize = reporter.times.find(std::to_string(count));
        if (bySize == reporter.times.end())
            continue;
        const auto ours = bySize->second.find("editorSave");
        const auto peer = bySize->second.find("saveFileLines");
        if (ours == bySize->second.end() || peer == bySize->second.end() || peer->second.real <= 0)
            continue;
        std::printf("Saving %d slides: %.2f ms, %.2f times QSaveFile writing the same bytes (CPU "
                    "time %.2f; aim: 1.5)\n",
                    count, ours->second.real, ours->second.real / peer->second.real,
                    ours->second.cpu / std::max(peer->second.cpu, 1e-9));
    }
    forms::unloadAll();
    benchmark::Shutdown();
    return 0;
}
