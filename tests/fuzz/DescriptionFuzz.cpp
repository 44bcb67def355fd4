// A folder's description file, "!Description", as every description command loads it. A list
// read is saved, loaded back and saved again: the second file must be the first.
#include "FuzzMachine.h"
#include "ModuleIODescriptions.h"
#include "ProgramReset.h"

namespace {

QByteArray loadAndSave(const QByteArray &bytes)
{
    const QString folder = QStringLiteral("C:\\FUZZ\\PICTURES");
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
    fuzz::expectStableRewrite(
        "the description file", [](const QString &program) { Pictavo::resetProgram(program); },
        loadAndSave, fuzz::bytesOf(data, size));
    return 0;
}
