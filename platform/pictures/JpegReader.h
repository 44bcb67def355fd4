#pragma once

// The layer's own libjpeg reader for JPEG photos, beside Qt's. It gives the very pixels Qt's
// reader gives for the photos it takes (colour and grey ones, at their own size or shrunk while
// decoded, at Qt's full or fast quality), for two reasons Qt's reader cannot serve:
//
// - Compact colour photos: Qt gives a colour photo in four bytes a pixel (Format_RGB32), the
//   fourth always opaque. A window that keeps a photo to show it takes it in three
//   (Format_RGB888): a 12-megapixel photo takes 36 MB instead of 48, and there is no moment
//   when both forms are held.
// - A decode that can be stopped: libjpeg decodes every scan of a progressive photo into its
//   coefficients before the first row comes out, seconds of work for a large one, and Qt's
//   reader gives libjpeg a blank end of file when its data is cut off, after which libjpeg
//   still builds the whole picture. Here the stop is looked at each time libjpeg reports its
//   progress (every row of blocks of every scan, every row given out) and each time it asks for
//   more of the file, and a raised stop ends the decode there, within a few milliseconds.
//
// Photos of other channels (CMYK, YCCK) are left to Qt's reader, which converts them its own way.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <atomic>
#include <functional>

namespace platform::pictures {

struct JpegRequest
{
    // As Qt's reader's scaled size: libjpeg shrinks the photo by the nearest of its eighths that
    // keeps it at least this large, and the rest of the way is a plain scale. Invalid: the
    // photo's own size.
    QSize scaledSize;
    // Qt's quality below 50: the fast integer transform and plain upsampling, which lose nothing
    // that shows in a photo shrunk to a fraction of its size.
    bool fast = false;
    // A colour photo in three bytes a pixel (Format_RGB888) rather than four.
    bool compact = false;
    // The decode ends, with no picture, soon after this is raised (see stopRaised).
    const std::atomic<bool> *stop = nullptr;
    // Called each time libjpeg asks for more of the file, before it is given it.
    std::function<void()> onRead;
};

enum class JpegOutcome {
    Decoded,
    Stopped,     // the stop was raised: no picture
    Refused,     // libjpeg refused the file: no picture, as Qt's reader gives none
    OutOfMemory, // the picture or libjpeg's buffers could not be made
    LeftToQt,    // a photo of channels this reader does not convert
};

// The photo held in `bytes` as Qt's reader would give it for the same request (Format_RGB32 or,
// compact, Format_RGB888 for colour; Format_Grayscale8 for grey), with the resolution and the
// colour profile the file states; null for any outcome but Decoded. The caller has checked the
// file is whole and its size allowed. The EXIF orientation is the caller's to apply.
QImage readJpeg(const QByteArray &bytes, const JpegRequest &request,
                JpegOutcome *outcome = nullptr);

namespace detail {
// Called on the decoding thread each time libjpeg reports its progress, before the stop is
// looked at; a test raises the stop from here and counts how much work a decode did.
void setJpegProgressProbe(std::function<void()> probe);
} // namespace detail

} // namespace platform::pictures
