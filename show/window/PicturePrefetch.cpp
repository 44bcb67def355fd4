#include "PicturePrefetch.h"

#include "WorkerPools.h"

#include <chrono>
#include <future>
#include <memory>

namespace PicturePrefetch {

namespace {

struct Pending
{
    QString path;
    std::future<platform::pictures::Thumbnail> picture;
    platform::pictures::JobStop stop;
};

Pending &pending()
{
    static Pending held;
    return held;
}

// The decode's thread: a pool of the program's, so that the program's end stops the decode and
// waits for it while the application object stands.
QThreadPool &prefetcher()
{
    static platform::workers::Pool pool(1);
    return pool.threads();
}

// Waits for the decode held. The program's thread waits here, where no event runs: the program's
// end, asked for meanwhile, stops the decode, so that the thread gets back to its events and
// the request is taken.
void waitForDecode(Pending &held)
{
    using namespace std::chrono_literals;
    while (held.picture.wait_for(10ms) != std::future_status::ready) {
        if (platform::workers::endRequest()->load())
            held.stop.raise();
    }
}

} // namespace

void start(const QString &windowsPath, QSize bound, platform::pictures::Depth depth)
{
    reset();
    // The job is made here, where the drive map and the current folder live; it runs on its
    // own thread and touches only the host file and the decoder.
    const platform::pictures::JobStop stop;
    platform::pictures::ThumbnailJob job =
        platform::pictures::thumbnailJob(windowsPath, bound, depth, stop);
    auto task =
        std::make_shared<std::packaged_task<platform::pictures::Thumbnail()>>(std::move(job));
    pending().picture = task->get_future();
    pending().path = windowsPath;
    pending().stop = stop;
    prefetcher().start([task] { (*task)(); });
}

std::optional<platform::pictures::Thumbnail> take(const QString &windowsPath)
{
    Pending &held = pending();
    if (!held.picture.valid() || held.path.compare(windowsPath, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    waitForDecode(held);
    platform::pictures::Thumbnail picture = held.picture.get();
    held = {};
    return picture;
}

void reset()
{
    Pending &held = pending();
    if (held.picture.valid())
        waitForDecode(held);
    held = {};
}

} // namespace PicturePrefetch
