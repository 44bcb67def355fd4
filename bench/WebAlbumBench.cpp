// A web album of 500 photos of 12 megapixels, cold (each photo evicted from the page cache
// first), written whole by the page writer: thumbnails decoded at reduced size on every core
// and encoded, index pages, one page per photo and a copy of each photo. Against it,
// libjpeg-turbo's `djpeg -scale 1/8` and `cjpeg` making the same thumbnails on as many cores
// (xargs -P), and one photo after another.
// The photos are made once into a cache folder and kept for later runs. Run it through
// bench/web-album-bench.sh, which installs djpeg; without djpeg the peers are skipped.

#include "PageWriter.h"
#include "Platform.h"
#include "ParallelPeer.h"
#include "PhotoMaker.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>
#include <QtConcurrent/QtConcurrentMap>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int PhotoCount = 500;

QString photoName(int n)
{
    return QStringLiteral("IMG_%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
}

struct Album
{
    QString cache;
    QTemporaryDir out;
    QStringList windowsPaths;
    QStringList hostPaths;

    Album()
    {
        QString base = qEnvironmentVariable("XDG_CACHE_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.cache");
        cache = base + QStringLiteral("/pictavo-bench/album-500-photos");
        QDir().mkpath(cache);
        makePhotos();
        qputenv("PICTAVO_DRIVES",
                QStringLiteral("C=%1:fixed;E=%2:fixed").arg(cache, out.path()).toLocal8Bit());
        qputenv("PICTAVO_SYSTEM_ROOT", out.path().toLocal8Bit());
        platform::initialise();
        for (int n = 0; n < PhotoCount; ++n) {
            windowsPaths << QStringLiteral("C:\\") + photoName(n);
            hostPaths << cache + u'/' + photoName(n);
        }
    }

    // 4000 x 3000 photos, each one different; a stamp file says the set is whole, so a run
    // stopped half-way makes them again.
    void makePhotos() const
    {
        const QString stamp = cache + QStringLiteral("/complete");
        if (QFile::exists(stamp))
            return;
        // Made on a few cores only: the machine may be busy with other work.
        QThreadPool::globalInstance()->setMaxThreadCount(3);
        std::vector<int> numbers(PhotoCount);
        for (int n = 0; n < PhotoCount; ++n)
            numbers[size_t(n)] = n;
        QtConcurrent::blockingMap(numbers, [this](int n) {
            const QImage image = bench::makePhoto(unsigned(3000 + n), QSize(4000, 3000));
            QImageWriter writer(cache + u'/' + photoName(n), "jpeg");
            writer.setQuality(90);
            writer.write(image);
        });
        QFile file(stamp);
        file.open(QIODevice::WriteOnly);
    }

    void evict() const
    {
        for (const QString &path : hostPaths) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            if (fd < 0)
                continue;
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }

    // An empty destination for each run, so that no run finds the last one's files.
    QString freshDestination(int run) const
    {
        const QString name = QStringLiteral("web%1").arg(run);
        QDir(out.path() + u'/' + name).removeRecursively();
        QDir(out.path()).mkpath(name);
        return QStringLiteral("E:\\") + name + u'\\';
    }
};

Album &album()
{
    static Album a;
    return a;
}

struct QuietSink : Pagemint::ProgressSink
{
    QWidget window;
    QWidget &progressWindow() override { return window; }
    void begin(const QString &, int) override {}
    void step(int, const QString &) override {}
    void setPageLabel(const QString &) override {}
    void setImageLabel(const QString &) override {}
    bool cancelled() override { return false; }
};

void webAlbum(benchmark::State &state)
{
    const Album &a = album();
    Pagemint::PageOptions options;
    options.ThumbChar = QStringLiteral("_");
    options.CreatedWith = false; // no program folder here for the badge
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString destination = a.freshDestination(run++);
        a.evict();
        ::sync();
        state.ResumeTiming();
        QuietSink sink;
        Pagemint::PageWriter::Result result;
        if (Pagemint::CreateWebPage(options, a.windowsPaths, destination + "index.html",
                                    QStringLiteral("C:\\"), sink, &result) != -1)
            state.SkipWithError(result.message.toLocal8Bit().constData());
    }
}
BENCHMARK(webAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The tools of the peers, and a scratch folder of their own for their thumbnails.
struct PeerTools
{
    QString djpeg, cjpeg, scratch;
};

// Times `make(tools, album)` over the album's photos, each run cold.
template <class Make>
void timeDjpegAndCjpeg(benchmark::State &state, const char *scratchName, Make make)
{
    PeerTools tools{QStandardPaths::findExecutable(QStringLiteral("djpeg")),
                    QStandardPaths::findExecutable(QStringLiteral("cjpeg")), QString()};
    if (tools.djpeg.isEmpty() || tools.cjpeg.isEmpty()) {
        state.SkipWithError("djpeg is not installed (bench/web-album-bench.sh installs it)");
        return;
    }
    const Album &a = album();
    tools.scratch = a.out.path() + u'/' + QLatin1String(scratchName);
    QDir().mkpath(tools.scratch);
    for (auto _ : state) {
        state.PauseTiming();
        a.evict();
        ::sync();
        state.ResumeTiming();
        if (!make(tools, a))
            state.SkipWithError("djpeg or cjpeg failed");
    }
}

void djpegAndCjpeg(benchmark::State &state)
{
    timeDjpegAndCjpeg(state, "peer", [](const PeerTools &tools, const Album &a) {
        for (int n = 0; n < PhotoCount; ++n) {
            const QString pixels = tools.scratch + QStringLiteral("/t.ppm");
            QProcess decode;
            decode.start(tools.djpeg, {QStringLiteral("-scale"), QStringLiteral("1/8"),
                                       QStringLiteral("-outfile"), pixels, a.hostPaths[n]});
            decode.waitForFinished(-1);
            QProcess encode;
            encode.start(tools.cjpeg,
                         {QStringLiteral("-quality"), QStringLiteral("80"),
                          QStringLiteral("-outfile"), tools.scratch + u'/' + photoName(n), pixels});
            if (!encode.waitForFinished(-1) || encode.exitCode() != 0)
                return false;
        }
        return true;
    });
}
BENCHMARK(djpegAndCjpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void djpegAndCjpegEveryCore(benchmark::State &state)
{
    timeDjpegAndCjpeg(state, "peer-every-core", [](const PeerTools &tools, const Album &a) {
        // One shell a photo: decode at 1/8 and encode the thumbnail beside the others. Its
        // arguments: djpeg, cjpeg, the scratch folder, and last the photo, as xargs adds it.
        return bench::xargsParallel(
            {QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral(
                 "\"$0\" -scale 1/8 \"$3\" | \"$1\" -quality 80 -outfile \"$2/${3##*/}\""),
             tools.djpeg, tools.cjpeg, tools.scratch},
            a.hostPaths);
    });
}
BENCHMARK(djpegAndCjpegEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runAgainstPeers(
        argc, argv, "webAlbum",
        {{"djpegAndCjpegEveryCore",
          "web album of 500 photos / djpeg -scale 1/8 and cjpeg on every core"},
         {"djpegAndCjpeg", "web album of 500 photos / djpeg -scale 1/8 and cjpeg one after another"}},
        "under 1");
}
