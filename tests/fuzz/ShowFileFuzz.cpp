// Slide show files, through the main program's reader (any version, the play list included)
// and the reader of a show's comment. A show read whole is saved, read back and saved again:
// the second file must be the first, or the save wrote something the reader takes otherwise.
#include "FuzzMachine.h"
#include "ModuleSlides.h"
#include "ShowReset.h"
#include "SlideShowReader.h"
#include "SlideShowWriter.h"

namespace {

// Saves the loaded show with its slides as read: the editor, whose list would give them, is not
// open here.
QByteArray saveAs(const QString &name)
{
    ModuleSlides::Environment.SaveSlides = false;
    ModuleSlides::SaveFromSlideArray = true;
    ModuleSlides::SlideCount = qint16(ModuleSlides::slideEnd());
    fuzz::remove(QStringLiteral("C:\\FUZZ\\") + name);
    if (!ModuleSlides::SaveSlideShowFile(QStringLiteral("C:\\FUZZ\\"), name))
        fuzz::mismatch("a show that was read could not be saved", name, {});
    return fuzz::contentsOf(QStringLiteral("C:\\FUZZ\\") + name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { show::resetProgram(program); });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\INPUT.PXS"), fuzz::bytesOf(data, size));
    ModuleSlides::GetSlideShowDescription(path);
    if (!ModuleSlides::LoadSlideShowFile(path))
        return 0;
    const QByteArray first = saveAs(QStringLiteral("FIRST.PXS"));
    if (!ModuleSlides::LoadSlideShowFile(QStringLiteral("C:\\FUZZ\\FIRST.PXS")))
        fuzz::mismatch("the saved show does not read back", QString::fromLatin1(first), {});
    fuzz::expectSame("the saved show", first, saveAs(QStringLiteral("SECOND.PXS")));
    return 0;
}
