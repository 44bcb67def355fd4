#include "ModuleSlides.h"
#include "SlideShowReader.h"

#include "Platform.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A version 3.0 show of `count` slides, each with a description, a sound and description
// options, as the editor writes it.
void writeShow(const QString &hostPath, int count)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray text =
        "\"Pictavo Slide Show\"\r\n\"Version 3.0\"\r\n3\r\n\"\"\r\n0\r\n0\r\n5\r\n0\r\n"
        "0\r\n-1\r\n-1\r\n-1\r\n-1\r\n\"A long show\"\r\n-1\r\n0\r\n-1\r\n0\r\n"
        "\"3\"\r\n\"0\"\r\n\"01\"\r\n-1\r\n\"\"\r\n";
    for (int i = 0; i < count; ++i) {
        text += "\"Pictures\\IMG_" + QByteArray::number(i) + ".JPG\"\r\n";
        text += "\"Slide number " + QByteArray::number(i) + ", on the beach\"\r\n";
        text += "12\r\n\"3\"\r\n0\r\n0\r\n0\r\n0\r\n1\r\n5\r\n6\r\n16711680\r\n\"\"\r\n";
        text += "\"1,0,5,Arial,12,0,16777215,0,0,0,0,2,0,0\"\r\n";
    }
    file.write(text);
}

} // namespace

// Opening a large show: every value of 30,000 slides through the field reader.
static void BM_LoadSlideShow30000(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/Shows"));
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
    qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
    platform::initialise();
    writeShow(dir.path() + QStringLiteral("/Shows/big.pxs"), 30000);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ModuleSlides::LoadSlideShowFile(QStringLiteral("C:\\Shows\\big.pxs")));
}
BENCHMARK(BM_LoadSlideShow30000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
