#include "JpegRgbReader.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

namespace platform::pictures {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the call that started the step. Only the library's own C state lies between the two, so
// nothing is left undone by the jump.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void failed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

// Warnings (a corrupt stretch libjpeg decodes past) are passed over, as Qt's reader does.
void quiet(j_common_ptr) {}

// The header and the output size, with RGB asked for; false for a photo of other channels or
// a header libjpeg refuses.
bool readHeader(jpeg_decompress_struct &info, JpegError &error, const QByteArray &bytes)
{
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.num_components != 3 ||
        (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB))
        return false;
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    return info.output_components == 3;
}

// Decodes the rows into `pixels`, `stride` bytes apart.
bool readRows(jpeg_decompress_struct &info, JpegError &error, uchar *pixels, qsizetype stride)
{
    if (setjmp(error.jump))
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

} // namespace

QImage readJpegRgb(const QByteArray &bytes, bool *outOfMemory)
{
    if (outOfMemory)
        *outOfMemory = false;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = failed;
    error.manager.output_message = quiet;
    QImage image;
    if (readHeader(info, error, bytes)) {
        image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
        if (image.isNull()) {
            if (outOfMemory)
                *outOfMemory = true;
        } else if (readRows(info, error, image.bits(), image.bytesPerLine())) {
            setResolution(image, info);
        } else {
            image = QImage();
        }
    }
    // Safe also when the decompressor was never made: it then holds no memory.
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace platform::pictures
