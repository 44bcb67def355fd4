#include "JpegReader.h"

#include "PictureLoader.h"

#include <QColorSpace>
#include <QtMath>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <mutex>

#include <jerror.h>
#include <jpeglib.h>

namespace platform::pictures {

namespace {

// libjpeg asks for the file this much at a time: each ask is a point where a stop is seen.
constexpr size_t readChunk = 4096;

struct ProgressProbe
{
    std::mutex lock;
    std::function<void()> probe;
};

ProgressProbe &progressProbe()
{
    static ProgressProbe p;
    return p;
}

// Everything libjpeg's callbacks reach, in plain structures: libjpeg reports a fatal error, and
// a raised stop, through error_exit, which must not return and jumps back to the call that
// started the step. Only libjpeg's own C frames and these callbacks lie between the two, and
// none holds anything that would need to be undone, so nothing is left undone by the jump.
struct Decode
{
    jpeg_error_mgr error;
    std::jmp_buf jump;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    const JOCTET *data = nullptr;
    size_t size = 0;
    size_t offset = 0; // how much of the file libjpeg has been given
    const std::atomic<bool> *stop = nullptr;
    const std::function<void()> *onRead = nullptr;
    const std::function<void()> *onProgress = nullptr;
    bool stopped = false;
};

Decode &decodeOf(j_common_ptr info)
{
    // The error manager is the first member of the Decode that info->err points into.
    return *reinterpret_cast<Decode *>(info->err);
}

[[noreturn]] void failed(j_common_ptr info)
{
    std::longjmp(decodeOf(info).jump, 1);
}

// Warnings (a corrupt stretch libjpeg decodes past) are passed over, as Qt's reader does.
void quiet(j_common_ptr) {}

void endIfStopped(j_common_ptr info)
{
    Decode &d = decodeOf(info);
    if (stopRaised(d.stop)) {
        d.stopped = true;
        failed(info);
    }
}

void progressed(j_common_ptr info)
{
    if (const std::function<void()> *probe = decodeOf(info).onProgress)
        (*probe)();
    endIfStopped(info);
}

void initSource(j_decompress_ptr) {}

const JOCTET fakeEnd[2] = {0xFF, JPEG_EOI};

boolean fillInput(j_decompress_ptr info)
{
    Decode &d = decodeOf(reinterpret_cast<j_common_ptr>(info));
    if (const std::function<void()> *probe = d.onRead)
        (*probe)();
    endIfStopped(reinterpret_cast<j_common_ptr>(info));
    if (d.offset >= d.size) {
        // A file that ends early ends with an end of image mark, as libjpeg advises and as Qt's
        // reader does it.
        d.source.next_input_byte = fakeEnd;
        d.source.bytes_in_buffer = sizeof fakeEnd;
        return TRUE;
    }
    const size_t count = std::min(readChunk, d.size - d.offset);
    d.source.next_input_byte = d.data + d.offset;
    d.source.bytes_in_buffer = count;
    d.offset += count;
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    Decode &d = decodeOf(reinterpret_cast<j_common_ptr>(info));
    if (count <= 0)
        return;
    if (size_t(count) <= d.source.bytes_in_buffer) {
        d.source.next_input_byte += count;
        d.source.bytes_in_buffer -= size_t(count);
        return;
    }
    // Past what libjpeg holds: the next ask starts where the skip ends (or at the file's end).
    const size_t beyond = size_t(count) - d.source.bytes_in_buffer;
    d.offset = beyond >= d.size - d.offset ? d.size : d.offset + beyond;
    d.source.bytes_in_buffer = 0;
}

void termSource(j_decompress_ptr) {}

enum class Channels { Unread, Colour, Grey, Other };

Channels channelsOf(const jpeg_decompress_struct &info)
{
    if (info.num_components == 3 &&
        (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB))
        return Channels::Colour;
    if (info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE)
        return Channels::Grey;
    return Channels::Other;
}

// Four bytes a pixel as QImage::Format_RGB32 lays them out in memory, the fourth opaque.
constexpr J_COLOR_SPACE rgb32Space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The header, the output size and the decoder's settings as Qt's reader makes them for the same
// request, and the colour profile; false for a header libjpeg refuses or a photo of channels
// this reader leaves to Qt's. Qt asks libjpeg for the nearest eighth of the photo that keeps it
// at least as large as the scaled size.
bool readHeader(jpeg_decompress_struct &info, Decode &d, const JpegRequest &request,
                Channels &channels, JOCTET *&profile, unsigned int &profileBytes)
{
    if (setjmp(d.jump))
        return false;
    jpeg_create_decompress(&info);
    info.src = &d.source;
    info.progress = &d.progress;
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    channels = channelsOf(info);
    if (channels == Channels::Other)
        return false;
    const QSize scaled = request.scaledSize;
    if (scaled.isValid() && !scaled.isEmpty() && info.image_width && info.image_height) {
        const double f = std::min(double(info.image_width) / scaled.width(),
                                  double(info.image_height) / scaled.height());
        info.scale_num = unsigned(std::clamp(qCeil(8 / f), 1, 8));
        info.scale_denom = 8;
    }
    if (request.fast) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    if (channels == Channels::Grey)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = request.compact ? JCS_RGB : rgb32Space;
    jpeg_calc_output_dimensions(&info);
    if (!jpeg_read_icc_profile(&info, &profile, &profileBytes))
        profile = nullptr;
    return true;
}

// Decodes the rows into `pixels`, `stride` bytes apart.
bool readRows(jpeg_decompress_struct &info, Decode &d, uchar *pixels, qsizetype stride)
{
    if (setjmp(d.jump))
        return false;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * qsizetype(info.output_scanline);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// The resolution the JFIF header states, as Qt's reader sets it.
void setResolution(QImage &image, const jpeg_decompress_struct &info)
{
    if (info.density_unit == 1) { // dots per inch
        image.setDotsPerMeterX(int(100. * info.X_density / 2.54));
        image.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) { // dots per centimetre
        image.setDotsPerMeterX(int(100. * info.X_density));
        image.setDotsPerMeterY(int(100. * info.Y_density));
    }
}

JpegOutcome failure(const jpeg_decompress_struct &info, const Decode &d)
{
    if (d.stopped)
        return JpegOutcome::Stopped;
    return info.err->msg_code == JERR_OUT_OF_MEMORY ? JpegOutcome::OutOfMemory
                                                    : JpegOutcome::Refused;
}

} // namespace

namespace detail {

void setJpegProgressProbe(std::function<void()> probe)
{
    const std::lock_guard<std::mutex> guard(progressProbe().lock);
    progressProbe().probe = std::move(probe);
}

} // namespace detail

QImage readJpeg(const QByteArray &bytes, const JpegRequest &request, JpegOutcome *outcome)
{
    std::function<void()> onProgress;
    {
        const std::lock_guard<std::mutex> guard(progressProbe().lock);
        onProgress = progressProbe().probe;
    }
    Decode d;
    d.data = reinterpret_cast<const JOCTET *>(bytes.constData());
    d.size = size_t(bytes.size());
    d.stop = request.stop;
    d.onRead = request.onRead ? &request.onRead : nullptr;
    d.onProgress = onProgress ? &onProgress : nullptr;
    d.source = {};
    d.source.init_source = initSource;
    d.source.fill_input_buffer = fillInput;
    d.source.skip_input_data = skipInput;
    d.source.resync_to_restart = jpeg_resync_to_restart;
    d.source.term_source = termSource;
    d.progress = {};
    d.progress.progress_monitor = progressed;

    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&d.error);
    d.error.error_exit = failed;
    d.error.output_message = quiet;

    QImage image;
    JpegOutcome result = JpegOutcome::Refused;
    Channels channels = Channels::Unread;
    JOCTET *profile = nullptr;
    unsigned int profileBytes = 0;
    if (!readHeader(info, d, request, channels, profile, profileBytes)) {
        result = channels == Channels::Other ? JpegOutcome::LeftToQt : failure(info, d);
    } else {
        const QImage::Format format = channels == Channels::Grey ? QImage::Format_Grayscale8
                                      : request.compact          ? QImage::Format_RGB888
                                                                 : QImage::Format_RGB32;
        image = QImage(int(info.output_width), int(info.output_height), format);
        if (image.isNull()) {
            result = JpegOutcome::OutOfMemory;
        } else if (readRows(info, d, image.bits(), image.bytesPerLine())) {
            result = JpegOutcome::Decoded;
            setResolution(image, info);
            if (profile)
                image.setColorSpace(QColorSpace::fromIccProfile(QByteArray::fromRawData(
                    reinterpret_cast<const char *>(profile), qsizetype(profileBytes))));
            // Qt's reader scales what libjpeg gives the rest of the way to the size asked for.
            const QSize scaled = request.scaledSize;
            if (scaled.isValid() && !scaled.isEmpty() && image.size() != scaled)
                image =
                    image.scaled(scaled, Qt::IgnoreAspectRatio,
                                 request.fast ? Qt::FastTransformation : Qt::SmoothTransformation);
        } else {
            result = failure(info, d);
            image = QImage();
        }
    }
    std::free(profile);
    // Safe also when the decompressor was never made: it then holds no memory.
    jpeg_destroy_decompress(&info);
    if (outcome)
        *outcome = result;
    return image;
}

} // namespace platform::pictures
