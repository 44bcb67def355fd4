// The conversion of the programs' paths to this machine's, and a folder listing through the
// layer, each beside the plain call that does the same on a path already known: a stat of the
// exact host path, a QDir listing. The ratios are printed at the end.

#include "Drives.h"
#include "Files.h"
#include "Platform.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Points the layer at a temporary C: drive.
void useDrive(const QTemporaryDir &dir)
{
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
    qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
    platform::initialise();
}

// A folder of pictures as a camera leaves it.
void makePictures(const QString &folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write("\xff\xd8\xff\xe0");
    }
}

} // namespace

// Every file the programs touch goes through the path conversion; listing a folder of
// pictures converts thousands of paths.
static void BM_ToHostExisting(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/Pictures/Holiday"));
    useDrive(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::toHost(QStringLiteral("c:\\pictures\\holiday\\a.jpg")));
}
BENCHMARK(BM_ToHostExisting);

// A name spelled as on disk, the common case: one look-up.
static void BM_ToHostExactSpelling(benchmark::State &state)
{
    QTemporaryDir dir;
    makePictures(dir.path() + QStringLiteral("/Pictures"), 3000);
    useDrive(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::toHost(QStringLiteral("C:\\Pictures\\IMG_01500.JPG")));
}
BENCHMARK(BM_ToHostExactSpelling);

// A name in other case in a large folder: the folder's listing is kept between look-ups.
static void BM_ToHostOtherCaseInLargeFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    makePictures(dir.path() + QStringLiteral("/Pictures"), 3000);
    useDrive(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::toHost(QStringLiteral("c:\\pictures\\img_01500.jpg")));
}
BENCHMARK(BM_ToHostOtherCaseInLargeFolder);

// The peer of the three above: whether the file is there, asked of its host path spelled as on
// disk, which the conversion finds for the programs.
static void BM_StatHostPath(benchmark::State &state)
{
    QTemporaryDir dir;
    makePictures(dir.path() + QStringLiteral("/Pictures"), 3000);
    const QString host = dir.path() + QStringLiteral("/Pictures/IMG_01500.JPG");
    for (auto _ : state)
        benchmark::DoNotOptimize(QFileInfo::exists(host));
}
BENCHMARK(BM_StatHostPath);

constexpr int largeFolderCount = 3000;

// Listing a folder of a few thousand pictures with FindFirstFile and FindNextFile, as the file
// lists and the folder walks do.
static void BM_FindFilesInLargeFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    const int count = largeFolderCount;
    makePictures(dir.path() + QStringLiteral("/Pictures"), count);
    useDrive(dir);
    for (auto _ : state) {
        win::WIN32_FIND_DATA data;
        const win::HANDLE search = win::FindFirstFile(QStringLiteral("C:\\Pictures\\*.jpg"), data);
        int found = search != win::INVALID_HANDLE_VALUE ? 1 : 0;
        while (found && win::FindNextFile(search, data))
            ++found;
        win::FindClose(search);
        if (found != count)
            state.SkipWithError("the listing missed files");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FindFilesInLargeFolder);

// Its peer: the same names through QDir, matched without case as the layer matches them.
static void BM_QDirListLargeFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    makePictures(dir.path() + QStringLiteral("/Pictures"), largeFolderCount);
    const QDir folder(dir.path() + QStringLiteral("/Pictures"));
    for (auto _ : state) {
        const QFileInfoList found = folder.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files);
        if (found.size() != largeFolderCount)
            state.SkipWithError("the listing missed files");
    }
    state.SetItemsProcessed(state.iterations() * largeFolderCount);
}
BENCHMARK(BM_QDirListLargeFolder);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "BM_ToHostExactSpelling", "BM_StatHostPath",
               "Path conversion, name spelled as on disk / stat of the host path");
    printRatio(reporter, "BM_ToHostOtherCaseInLargeFolder", "BM_StatHostPath",
               "Path conversion, name in other case / stat of the host path");
    printRatio(reporter, "BM_FindFilesInLargeFolder", "BM_QDirListLargeFolder",
               "FindFirstFile listing / QDir listing with sizes and times, 3,000 files");
    benchmark::Shutdown();
    return 0;
}
