// Pictures through the runtime's picture loader (BMP and RLE, GIF, JPEG, ICO and CUR, WMF and
// EMF) as the viewer opens them (a colour photo also as the main window keeps it, three bytes a
// pixel), as the thumbnail browser decodes them and as the status bar reads their size. The
// loader goes by the contents; the build names the input file (FUZZ_INPUT_NAME) only so that
// each target's files look like what it reads.
#include "FuzzMachine.h"
#include "Metafile.h"
#include "PictureLoader.h"
#include "Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { platform::initialise(program); });
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::put(QStringLiteral("C:\\FUZZ\\" FUZZ_INPUT_NAME), bytes);
    rt::LoadPicture(path);
    platform::pictures::loadPicture(path, platform::pictures::Depth::Compact);
    platform::pictures::thumbnailJob(path, QSize(64, 48))();
    platform::pictures::shownSize(bytes);
    platform::metafile::naturalSize(bytes);
    return 0;
}
