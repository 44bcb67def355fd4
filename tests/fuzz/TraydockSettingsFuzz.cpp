// The tray launcher's settings: the main program's lists of [Viewer] (recent and favourite
// files, favourite and quick folders) and the launcher's own [Launcher] section with its
// rotation state (the last time and file of each kind), then the schedule's resume from that
// state. Settings read are written, read back and written again: the second file must be the
// first.
#include "FuzzMachine.h"
#include "LauncherModule.h"
#include "ModuleRotate.h"
#include "ProgramReset.h"

namespace {

QByteArray loadAndSave(const QByteArray &bytes)
{
    const QString file = QStringLiteral("C:\\PICTAVO\\PICTAVO.INI");
    fuzz::put(file, bytes);
    LauncherModule::LoadLauncherSettings();
    ModuleRotate::prepareResume();
    LauncherModule::SaveLauncherSettings();
    return fuzz::contentsOf(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::expectStableRewrite(
        "the launcher's settings", [](const QString &program) { Traydock::resetProgram(program); },
        loadAndSave, fuzz::bytesOf(data, size));
    return 0;
}
