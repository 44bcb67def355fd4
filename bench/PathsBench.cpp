#include "Drives.h"
#include "Files.h"
#include "Platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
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

// Listing a folder of a few thousand pictures with FindFirstFile and FindNextFile, as the file
// lists and the folder walks do.
static void BM_FindFilesInLargeFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    const int count = int(state.range(0));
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
BENCHMARK(BM_FindFilesInLargeFolder)->Arg(3000);

BENCHMARK_MAIN();
