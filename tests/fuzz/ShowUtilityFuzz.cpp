// Slide show files through the show utility's readers: opened for editing and appended to the
// show held. A show read whole is written, read back and written again: the second file must
// be the first.
#include "FuzzMachine.h"
#include "ModuleSlides.h"
#include "UtilityShow.h"
#include "UtilityStartup.h"

namespace {

QByteArray writeAs(const QString &name)
{
    fuzz::remove(QStringLiteral("C:\\FUZZ\\") + name);
    if (!UtilityShow::WriteShowFile(QStringLiteral("C:\\FUZZ\\"), name))
        fuzz::mismatch("a show that was read could not be written", name, {});
    return fuzz::contentsOf(QStringLiteral("C:\\FUZZ\\") + name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) { UtilityStartup::resetProgram(program); });
    const QString path =
        fuzz::put(QStringLiteral("C:\\FUZZ\\INPUT.PXS"), fuzz::bytesOf(data, size));
    UtilityShow::ReadShowToAppend(path);
    if (UtilityShow::ReadShowForEdit(path).outcome != UtilityShow::ReadOutcome::Whole)
        return 0;
    ModuleSlides::SlideCount = qint16(UtilityShow::countSlides());
    UtilityShow::FileListing();
    const QByteArray first = writeAs(QStringLiteral("FIRST.PXS"));
    if (UtilityShow::ReadShowForEdit(QStringLiteral("C:\\FUZZ\\FIRST.PXS")).outcome !=
        UtilityShow::ReadOutcome::Whole)
        fuzz::mismatch("the written show does not read back", QString::fromLatin1(first), {});
    ModuleSlides::SlideCount = qint16(UtilityShow::countSlides());
    fuzz::expectSame("the written show", first, writeAs(QStringLiteral("SECOND.PXS")));
    return 0;
}
