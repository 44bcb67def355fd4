// PCX and TGA pictures, through the image library's loads as the viewer and the thumbnail
// browser call them. The build names the input file (FUZZ_INPUT_NAME): the library picks its
// reader by the name's extension.
#include "FuzzMachine.h"
#include "ImageLibrary.h"
#include "Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { platform::initialise(program); });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\" FUZZ_INPUT_NAME), fuzz::bytesOf(data, size));
    if (const win::HBITMAP bitmap = nviewlib::NViewLibLoad(path, 0)) {
        platform::imagelibrary::bitmapImage(bitmap);
        platform::imagelibrary::deleteBitmap(bitmap);
    }
    platform::imagelibrary::loadScaled(path, QSize(48, 48));
    return 0;
}
