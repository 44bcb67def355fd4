// The main program's settings file, PICTAVO.INI, read at start-up and written back by the
// preferences, the lists and the show options. Settings read are written, read back and
// written again: the second file must be the first.
#include "FuzzMachine.h"
#include "ModuleIOSettings.h"
#include "ProgramReset.h"

namespace {

QByteArray loadAndSave(const QByteArray &bytes)
{
    const QString file = QStringLiteral("C:\\PICTAVO\\PICTAVO.INI");
    fuzz::put(file, bytes);
    ModuleIO::LoadSettings();
    ModuleIO::SavePreferences();
    ModuleIO::SaveFavoriteShows();
    ModuleIO::SaveRecentShows();
    ModuleIO::SaveRecentFiles();
    ModuleIO::SaveSlideShowOptions();
    return fuzz::contentsOf(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::expectStableRewrite(
        "the settings file", [](const QString &program) { Pictavo::resetProgram(program); },
        loadAndSave, fuzz::bytesOf(data, size));
    return 0;
}
