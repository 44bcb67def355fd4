#pragma once

// The picture a full-screen view is about to show, decoded ahead. A photo named on the command
// line with FULLSCREEN starts decoding, fitted to the screen, on a worker thread as soon as the
// line is read, so that the decode runs while the program loads its settings and opens its
// windows; the show window then takes the finished picture instead of decoding it again.
//
// One picture is held at a time. Whoever takes it decides whether it fits what would be shown;
// a picture that does not fit, or an error, is simply read again the usual way, which then
// reports the error as always.

#include "PictureLoader.h"

#include <QSize>
#include <QString>

#include <optional>

namespace PicturePrefetch {

// Starts decoding the picture file at a Windows path, at most `bound` large, a photo at its
// own size in the depth asked for. The name is resolved at once, against the current folder
// of this moment.
void start(const QString &windowsPath, QSize bound,
           platform::pictures::Depth depth = platform::pictures::Depth::Usual);

// The picture started for this path (same spelling, letter case aside), once its decode has
// ended; nothing when none was started for it. Taking it lets it go.
std::optional<platform::pictures::Thumbnail> take(const QString &windowsPath);

// Lets go of a picture nobody took (waiting for its decode to end).
void reset();

} // namespace PicturePrefetch
