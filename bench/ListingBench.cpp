// Filling the file list box from a folder of 10,000 files, beside the plain Qt way of doing
// the same: QDir::entryList with the same masks, sorted by name without case, into a list
// widget filled the same way. Both run in one program, interleaved, ten times each; the ratio
// of the medians is printed at the end with each side's spread, as a run of one side alone
// varies with the machine's load more than the two sides differ.

#include "FileListBox.h"
#include "Platform.h"

#include "CameraFolder.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int fileCount = 10000;

// The patterns measured: several masks, as the picture dialogs give them, and every file.
const char *const patterns[] = {"*.jpg;*.bmp;*.gif", "*.*"};

// The camera folder of CameraFolder.h on drive C:.
struct Folder
{
    QTemporaryDir dir;
    QString host;

    Folder()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
        platform::initialise();
        host = dir.path() + QStringLiteral("/Pictures");
        fillCameraFolder(host, fileCount);
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

// Each run reads the folder afresh, as after a change to it: the program reads a still
// folder's names once for the listings that follow, which QDir does not.
void changeFolder(benchmark::State &state)
{
    state.PauseTiming();
    const QByteArray host = QFile::encodeName(folder().host);
    ::utimensat(AT_FDCWD, host.constData(), nullptr, 0);
    state.ResumeTiming();
}

void fileListBoxFill(benchmark::State &state)
{
    const QString pattern = QString::fromLatin1(patterns[state.range(0)]);
    (void)folder();
    forms::FileListBox box;
    box.setPath(QStringLiteral("C:\\Pictures"));
    box.setPattern(pattern);
    for (auto _ : state) {
        changeFolder(state);
        box.refresh();
        benchmark::DoNotOptimize(box.listCount());
    }
    state.SetLabel(patterns[state.range(0)]);
    if (box.listCount() == 0)
        state.SkipWithError("nothing listed");
}

void qdirListWidgetFill(benchmark::State &state)
{
    const QStringList masks = QString::fromLatin1(patterns[state.range(0)]).split(u';');
    QListWidget list;
    list.setUniformItemSizes(true);
    const QDir dir(folder().host);
    for (auto _ : state) {
        changeFolder(state);
        const QStringList names = dir.entryList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase);
        list.setUpdatesEnabled(false);
        list.clear();
        list.addItems(names);
        list.setUpdatesEnabled(true);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetLabel(patterns[state.range(0)]);
}

BENCHMARK(fileListBoxFill)->Arg(0)->Unit(benchmark::kMillisecond)->Apply(withSpread);
BENCHMARK(qdirListWidgetFill)->Arg(0)->Unit(benchmark::kMillisecond)->Apply(withSpread);
BENCHMARK(fileListBoxFill)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(withSpread);
BENCHMARK(qdirListWidgetFill)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(withSpread);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InterleavedRuns runs(argc, argv, 10);
    benchmark::Initialize(&runs.argc(), runs.argv());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &[arg, byFamily] : reporter.times) {
        const auto ours = byFamily.find("fileListBoxFill");
        const auto peer = byFamily.find("qdirListWidgetFill");
        if (ours == byFamily.end() || peer == byFamily.end() || peer->second.real <= 0 ||
            peer->second.cpu <= 0)
            continue;
        std::printf("FileListBox fill / QDir + QListWidget, %s: %.2f (CPU time %.2f)",
                    patterns[std::stoi(arg)], ours->second.real / peer->second.real,
                    ours->second.cpu / peer->second.cpu);
        printSpread("FileListBox", ours->second);
        printSpread("QDir", peer->second);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
