// A folder's description file, "!Description", as every description command loads it. A list
// read is saved, loaded back and saved again: the second file must be the first.
#include "FuzzMachine.h"
#include "ModuleIODescriptions.h"
#include "ProgramReset.h"

namespace {

QByteArray loadAndSave(const QString &folder, const QByteArray &bytes)
{
    const QString file = ModuleIO::descriptionFilePath(folder);
    fuzz::put(file, bytes);
    if (ModuleIO::LoadDescriptionFile(folder) <= 0)
        return {};
    ModuleIO::SaveDescriptionFile(folder);
    return fuzz::contentsOf(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto reset = [](const QString &program) { Pictavo::resetProgram(program); };
    fuzz::begin(reset);
    const QByteArray first =
        loadAndSave(QStringLiteral("C:\\FUZZ\\ONE"), fuzz::bytesOf(data, size));
    if (first.isEmpty())
        return 0;
    fuzz::begin(reset);
    fuzz::expectSame("the description file", first,
                     loadAndSave(QStringLiteral("C:\\FUZZ\\TWO"), first));
    return 0;
}
