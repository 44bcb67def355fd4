// Slide show files through the web album maker's import, which takes a show's name, comment
// and the images that can still be found.
#include "EditorStartup.h"
#include "FuzzMachine.h"
#include "PageImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) {
        EditorStartup::resetProgram(program);
        fuzz::put(QStringLiteral("C:\\FUZZ\\A.JPG"), QByteArray("x"));
        fuzz::put(QStringLiteral("C:\\PICTAVO\\B.BMP"), QByteArray("x"));
    });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\INPUT.PXS"), fuzz::bytesOf(data, size));
    Pagemint::ImportSlideShow(path, 0, QStringLiteral("C:\\PICTAVO\\"));
    Pagemint::ImportSlideShow(path, Pagemint::MaxImages - 1, QStringLiteral("C:\\PICTAVO\\"));
    return 0;
}
