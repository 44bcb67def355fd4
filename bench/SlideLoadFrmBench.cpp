// The slide show editor with a full show: Add All of a folder of 30,000 pictures into an empty
// View List (the slide entries written with it), and saving shows of 1,000, 10,000 and 30,000 of
// those slides through the show writer. Beside each the plain Qt way: the same paths into a list
// widget, and the very bytes of the show file written with QSaveFile, once with its folder
// synced after the commit, as our save does, so that both promise the same (a save that
// returned survives a power cut), and once without. All run in one program and the ratios are
// printed at the end.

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
#include "TextFile.h"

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
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// Saves as a user makes them: the time is the save's alone, what the user waits for; the old
// copy of the file that a save leaves to a thread to free is freed before the next save, as it
// is while the user goes on working, so that it never slows the next one. The CPU time is the
// whole process's (every thread's) over the save and that freeing.
template <typename Save> void timeSaves(benchmark::State &state, const Save &save)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save();
        const auto end = std::chrono::steady_clock::now();
        platform::textfile::detail::waitForOldCopies();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void editorSave(benchmark::State &state)
{
    const int count = int(state.range(0));
    SlideLoadFrm &editor = editorWithSlides(count);
    // The main window keeps the recent shows; here nobody does.
    const platform::HookInstallation recent =
        MainModule::AddRecentShowHook.install([](const QString &) {});
    timeSaves(state, [&] { saveFromEditor(editor); });
    // Every slide is a line of the file: a save that wrote only the header is no measurement.
    const qint64 written = QFileInfo(showPath("Big.pxs")).size();
    if (ModuleSlides::ShowModified || written < qint64(count) * 30)
        state.SkipWithError("the save did not write every slide");
    state.counters["bytes"] = double(written);
}

// The very bytes of the editor's show file of `count` slides; empty when it wrote none.
QByteArray showBytes(int count)
{
    const platform::HookInstallation recent =
        MainModule::AddRecentShowHook.install([](const QString &) {});
    saveFromEditor(editorWithSlides(count));
    QFile show(showPath("Big.pxs"));
    if (!show.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = show.readAll();
    return bytes.size() < qint64(count) * 30 ? QByteArray() : bytes;
}

// The peers write those bytes with QSaveFile (which syncs the new file before its rename);
// with `syncFolder`, the folder is synced after the commit as well.
void saveFileLines(benchmark::State &state, bool syncFolder)
{
    const QByteArray text = showBytes(int(state.range(0)));
    if (text.isEmpty()) {
        state.SkipWithError("the editor wrote no show to copy");
        return;
    }
    const QString path = showPath("Plain.pxs");
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    bool ok = true;
    timeSaves(state, [&] {
        QSaveFile file(path);
        ok = ok && file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
             file.commit();
        if (syncFolder) {
            const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = ok && dir >= 0 && ::fsync(dir) == 0;
            if (dir >= 0)
                ::close(dir);
        }
    });
    if (!ok)
        state.SkipWithError("QSaveFile could not save the show");
    state.counters["bytes"] = double(text.size());
}

void saveFileLinesFolderSynced(benchmark::State &state)
{
    saveFileLines(state, true);
}

void saveFileLinesPlain(benchmark::State &state)
{
    saveFileLines(state, false);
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
        const struct
        {
            const char *name;
            void (*function)(benchmark::State &);
        } saves[] = {{"editorSave", editorSave},
                     {"saveFileLinesFolderSynced", saveFileLinesFolderSynced},
                     {"saveFileLinesPlain", saveFileLinesPlain}};
        for (const auto &save : saves)
            benchmark::RegisterBenchmark(save.name, save.function)
                ->Arg(count)
                ->UseManualTime()
                ->MeasureProcessCPUTime()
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
        if (ours == bySize->second.end())
            continue;
        std::printf("Saving %d slides: %.2f ms", count, ours->second.real);
        const Peer peers[] = {{"saveFileLinesFolderSynced", "QSaveFile with the folder synced"},
                              {"saveFileLinesPlain", "plain QSaveFile"}};
        for (const Peer &peer : peers) {
            const auto theirs = bySize->second.find(peer.function);
            if (theirs == bySize->second.end() || theirs->second.real <= 0)
                continue;
            std::printf(", %.2f times %s (CPU time %.2f)", ours->second.real / theirs->second.real,
                        peer.label, ours->second.cpu / std::max(theirs->second.cpu, 1e-9));
        }
        std::printf(" (aim: 1.5 against the same durability)\n");
    }
    forms::unloadAll();
    benchmark::Shutdown();
    return 0;
}
