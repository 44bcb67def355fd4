#include "Drives.h"
#include "Platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

// Every file the programs touch goes through the path conversion; listing a folder of
// pictures converts thousands of paths.
static void BM_ToHostExisting(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/Pictures/Holiday"));
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
    qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
    platform::initialise();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::toHost(QStringLiteral("c:\\pictures\\holiday\\a.jpg")));
}
BENCHMARK(BM_ToHostExisting);

BENCHMARK_MAIN();
