#include "PicturePrefetch.h"

#include <future>

namespace PicturePrefetch {

namespace {

struct Pending
{
    QString path;
    std::future<platform::pictures::Thumbnail> picture;
};

Pending &pending()
{
    static Pending held;
    return held;
}

} // namespace

void start(const QString &windowsPath, QSize bound, platform::pictures::Depth depth)
{
    reset();
    // The job is made here, where the drive map and the current folder live; it runs on its
    // own thread and touches only the host file and the decoder.
    platform::pictures::ThumbnailJob job =
        platform::pictures::thumbnailJob(windowsPath, bound, depth);
    try {
        pending().picture = std::async(std::launch::async, std::move(job));
        pending().path = windowsPath;
    } catch (const std::system_error &) {
        // No thread to spare: the picture is decoded when it is shown, as without a prefetch.
        pending() = {};
    }
}

std::optional<platform::pictures::Thumbnail> take(const QString &windowsPath)
{
    Pending &held = pending();
    if (!held.picture.valid() || held.path.compare(windowsPath, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    platform::pictures::Thumbnail picture = held.picture.get();
    held = {};
    return picture;
}

void reset()
{
    Pending &held = pending();
    if (held.picture.valid())
        held.picture.wait();
    held = {};
}

} // namespace PicturePrefetch
