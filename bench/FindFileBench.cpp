// The FindFirstFile and FindNextFile walk of a folder of 1,000, 10,000 and 100,000 files, beside
// the plain C loop over the same folder: opendir, readdir and stat of each entry. Our walks:
// - every attribute, as FindFirstFile gives them;
// - names, kinds, sizes and times without the flags (the stat of the peer's loop);
// - Dir with its default filter, which passes over hidden and system files and folders and
//   reads nothing else.
// Each of ours runs beside the peer, and the ratios are printed at the end; the aim is 1.5.
// Every run, the peer's too, first marks the folder changed: the layer keeps the names of a
// still folder for the walks that follow, and the bench compares reading the folder.

#include "Files.h"
#include "Platform.h"
#include "RuntimeFiles.h"

#include "CameraFolder.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const int sizes[] = {1000, 10000, 100000};

struct Folders
{
    QTemporaryDir dir;

    Folders()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
        platform::initialise();
        for (const int count : sizes)
            fillCameraFolder(host(count), count);
    }

    QString host(int count) const { return dir.path() + QStringLiteral("/F%1").arg(count); }
    static QString windows(int count) { return QStringLiteral("C:\\F%1\\").arg(count); }
};

Folders &folders()
{
    static Folders f;
    return f;
}

// Sets the folder's times to now, as a new or removed entry would.
void markChanged(const std::string &hostFolder)
{
    ::utimensat(AT_FDCWD, hostFolder.c_str(), nullptr, 0);
}

std::string hostFolder(int count)
{
    return QFile::encodeName(folders().host(count)).toStdString();
}

void checkCount(benchmark::State &state, int found, int expected)
{
    state.counters["entries"] = found;
    if (found < expected)
        state.SkipWithError("the walk missed entries");
}

// The peer: every entry of the folder, "." and ".." among them, each stat'ed by its path.
void readdirStat(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::string folder = hostFolder(count);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        markChanged(folder);
        DIR *dir = ::opendir(folder.c_str());
        if (!dir)
            break;
        std::string path = folder + '/';
        const size_t folderPart = path.size();
        while (const dirent *entry = ::readdir(dir)) {
            path.resize(folderPart);
            path += entry->d_name;
            struct stat st;
            if (::stat(path.c_str(), &st) == 0)
                ++found;
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(found);
    }
    checkCount(state, found, count);
}

// A FindFirstFile walk of the folder; `start` begins it.
template <typename Start> void findWalk(benchmark::State &state, Start start)
{
    const int count = int(state.range(0));
    const QString pattern = Folders::windows(count) + QStringLiteral("*.*");
    const std::string folder = hostFolder(count);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        markChanged(folder);
        win::WIN32_FIND_DATA data;
        const win::HANDLE search = start(pattern, data);
        if (search == win::INVALID_HANDLE_VALUE)
            break;
        do {
            benchmark::DoNotOptimize(data.dwFileAttributes);
            benchmark::DoNotOptimize(data.nFileSizeLow);
            ++found;
        } while (win::FindNextFile(search, data));
        win::FindClose(search);
    }
    checkCount(state, found, count);
}

void findFileWalk(benchmark::State &state)
{
    findWalk(state, [](const QString &pattern, win::WIN32_FIND_DATA &data) {
        return win::FindFirstFile(pattern, data);
    });
}

void statWalk(benchmark::State &state)
{
    findWalk(state, [](const QString &pattern, win::WIN32_FIND_DATA &data) {
        return platform::files::findFirstFile(pattern, data, 0, true);
    });
}

void dirWalk(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString pattern = Folders::windows(count) + QStringLiteral("*.*");
    const std::string folder = hostFolder(count);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        markChanged(folder);
        for (QString name = rt::Dir(pattern); !name.isEmpty(); name = rt::Dir())
            ++found;
    }
    checkCount(state, found, count);
}

// Each of ours runs next to the peer, so that a change in the machine's load falls on both.
void registerAll()
{
    for (const int count : sizes) {
        benchmark::RegisterBenchmark("readdirStat", readdirStat)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("findFileWalk", findFileWalk)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("statWalk", statWalk)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("dirWalk", dirWalk)->Arg(count)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    (void)folders();
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char *const ours[][2] = {
        {"findFileWalk", "FindFirstFile walk, every attribute"},
        {"statWalk", "FindFirstFile walk, sizes and times without the flags"},
        {"dirWalk", "Dir walk, hidden and system files left out"},
    };
    for (const int count : sizes) {
        const auto byFamily = reporter.times.find(std::to_string(count));
        if (byFamily == reporter.times.end())
            continue;
        const auto peer = byFamily->second.find("readdirStat");
        if (peer == byFamily->second.end() || peer->second.real <= 0 || peer->second.cpu <= 0)
            continue;
        for (const auto &[function, label] : ours) {
            const auto time = byFamily->second.find(function);
            if (time == byFamily->second.end())
                continue;
            std::printf("%s / readdir + stat, %d files: %.2f (CPU time %.2f; aim: 1.5)\n", label,
                        count, time->second.real / peer->second.real,
                        time->second.cpu / peer->second.cpu);
        }
    }
    benchmark::Shutdown();
    return 0;
}
