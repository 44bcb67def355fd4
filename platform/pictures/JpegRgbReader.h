#pragma once

// A colour JPEG photo decoded whole, straight into three bytes a pixel (QImage::Format_RGB888).
//
// Qt's JPEG reader gives the same photo in four bytes a pixel (Format_RGB32), the fourth
// always opaque: a 12-megapixel photo takes 48 MB there and 36 MB here, and there is no moment
// when both forms are held. Both ask libjpeg for its defaults (the exact integer transform and
// smooth upsampling), so the pixels are the very ones Qt's reader gives, and so is the
// resolution the file states.

#include <QByteArray>
#include <QImage>

namespace platform::pictures {

// The photo held in memory; null for what the reader leaves to Qt's: anything but a colour
// (three-channel) JPEG, and a file libjpeg refuses. `outOfMemory` (when given) is set when the
// picture could not be made. The caller has checked the file is whole and its size allowed.
QImage readJpegRgb(const QByteArray &bytes, bool *outOfMemory = nullptr);

} // namespace platform::pictures
