// The play-list section of a show file (what follows its marker line), read from the open file
// as the show readers read it.
#include "FileIO.h"
#include "FuzzMachine.h"
#include "ShowReset.h"
#include "SlideShowReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { show::resetProgram(program); });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\PLAYLIST.PXS"), fuzz::bytesOf(data, size));
    rt::InputFile file;
    if (file.open(path))
        ModuleSlides::ReadPlayList(file, QStringLiteral("C:\\FUZZ\\"),
                                   QStringLiteral("Slide Show"));
    return 0;
}
