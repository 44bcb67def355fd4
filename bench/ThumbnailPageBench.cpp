// One page of the thumbnail browser: 25 photos of 12 megapixels decoded to thumbnails, cold
// (each file evicted from the page cache first), the way the page does it (the decoder scales
// the JPEG while it decodes, the page's pictures on every core), against libjpeg-turbo's
// `djpeg -scale 1/8` decoding the same 25 files on as many cores (xargs -P), and one after
// another. Run it through bench/thumbnail-page-bench.sh, which installs djpeg; without djpeg
// the peers are skipped.

#include "PictureLoader.h"
#include "Platform.h"
#include "ParallelPeer.h"
#include "PhotoMaker.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int PageSize = 25;

// 25 distinct 4000 x 3000 photos, made once.
struct Photos
{
    QTemporaryDir dir;
    QStringList windowsPaths;
    QStringList hostPaths;

    Photos()
    {
        qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(dir.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", dir.path().toLocal8Bit());
        platform::initialise();
        for (int n = 0; n < PageSize; ++n) {
            const QImage image = bench::makePhoto(unsigned(2000 + n), QSize(4000, 3000));
            const QString name = QStringLiteral("IMG_%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
            QImageWriter writer(dir.path() + u'/' + name, "jpeg");
            writer.setQuality(90);
            writer.write(image);
            hostPaths << dir.path() + u'/' + name;
            windowsPaths << QStringLiteral("C:\\") + name;
        }
    }

    // Drops the files from the page cache, so that each run reads them from the disk as the
    // first look at a folder does.
    void evict() const
    {
        for (const QString &path : hostPaths) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            if (fd < 0)
                continue;
            ::fdatasync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
};

Photos &photos()
{
    static Photos p;
    return p;
}

void thumbnailPage(benchmark::State &state)
{
    const Photos &p = photos();
    QThreadPool pool;
    for (auto _ : state) {
        state.PauseTiming();
        p.evict();
        state.ResumeTiming();
        std::vector<QFuture<platform::pictures::Thumbnail>> jobs;
        for (const QString &path : p.windowsPaths)
            jobs.push_back(
                QtConcurrent::run(&pool, platform::pictures::thumbnailJob(path, QSize(160, 120))));
        for (auto &job : jobs) {
            const platform::pictures::Thumbnail thumb = job.result();
            if (thumb.picture.isNull())
                state.SkipWithError("a photo did not decode");
            benchmark::DoNotOptimize(thumb.picture.constBits());
        }
    }
}
BENCHMARK(thumbnailPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes of the page's photos; none when one cannot be read, which the state is told.
std::vector<QByteArray> photoBytes(benchmark::State &state)
{
    std::vector<QByteArray> files;
    for (const QString &path : photos().hostPaths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("a photo cannot be read");
            return {};
        }
        files.push_back(file.readAll());
    }
    return files;
}

// The check of the page's 25 photos, held in memory, that each thumbnail job makes before its
// decoder reads the photo: whether it is a whole picture in proportion to its data. One core.
void wholePictureCheck(benchmark::State &state)
{
    const std::vector<QByteArray> files = photoBytes(state);
    for (auto _ : state) {
        for (const QByteArray &bytes : files) {
            if (!platform::pictures::wholePicture(bytes))
                state.SkipWithError("a photo was refused");
        }
    }
}
BENCHMARK(wholePictureCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page's 25 photos, held in memory, decoded to thumbnails one after another on one core,
// the check included: what the check above is a share of.
void thumbnailDecodes(benchmark::State &state)
{
    const std::vector<QByteArray> files = photoBytes(state);
    for (auto _ : state) {
        for (const QByteArray &bytes : files) {
            const QImage thumb = platform::pictures::decodeScaled(bytes, QSize(160, 120));
            if (thumb.isNull())
                state.SkipWithError("a photo did not decode");
            benchmark::DoNotOptimize(thumb.constBits());
        }
    }
}
BENCHMARK(thumbnailDecodes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times `decode(djpeg, photos)` over the page's photos, each run cold.
template <class Decode> void timeDjpeg(benchmark::State &state, Decode decode)
{
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg is not installed (bench/thumbnail-page-bench.sh installs it)");
        return;
    }
    const Photos &p = photos();
    for (auto _ : state) {
        state.PauseTiming();
        p.evict();
        state.ResumeTiming();
        if (!decode(djpeg, p))
            state.SkipWithError("djpeg failed");
    }
}

void djpegScale8(benchmark::State &state)
{
    timeDjpeg(state, [](const QString &djpeg, const Photos &p) {
        for (const QString &path : p.hostPaths) {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(djpeg, {QStringLiteral("-scale"), QStringLiteral("1/8"), path});
            if (!process.waitForFinished(-1) || process.exitCode() != 0)
                return false;
        }
        return true;
    });
}
BENCHMARK(djpegScale8)->Unit(benchmark::kMillisecond)->UseRealTime();

void djpegScale8EveryCore(benchmark::State &state)
{
    timeDjpeg(state, [](const QString &djpeg, const Photos &p) {
        return bench::xargsParallel({djpeg, QStringLiteral("-scale"), QStringLiteral("1/8")},
                                    p.hostPaths);
    });
}
BENCHMARK(djpegScale8EveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runAgainstPeers(
        argc, argv, "thumbnailPage",
        {{"djpegScale8EveryCore", "thumbnail page of 25 photos / djpeg -scale 1/8 on every core"},
         {"djpegScale8", "thumbnail page of 25 photos / djpeg -scale 1/8 one after another"}},
        nullptr, [](const RatioReporter &reporter) {
            const RatioReporter::Times check = reporter.of("wholePictureCheck");
            const RatioReporter::Times decodes = reporter.of("thumbnailDecodes");
            if (check.cpu > 0 && decodes.cpu > 0)
                std::printf("whole-picture check / thumbnail decodes of the same photos, CPU "
                            "time: %.1f%% (aim: under 2%%)\n",
                            100 * check.cpu / decodes.cpu);
        });
}
