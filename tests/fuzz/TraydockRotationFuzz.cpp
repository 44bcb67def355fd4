// The tray launcher's rotation lists, ROTATEWP.DAT and ROTATESS.DAT of the program folder. A
// few of the names the lists may hold are files of the Windows folder, so that those names
// are kept. Lists read are written, read back and written again: the second files must be the
// first.
#include "FuzzMachine.h"
#include "LauncherModule.h"
#include "ModuleRotate.h"
#include "ProgramReset.h"

#include <array>

namespace {

using LauncherModule::Kind;

void reset(const QString &program)
{
    Traydock::resetProgram(program);
    for (const char *name : {"FOREST.BMP", "CLOUDS.JPG", "Tiles.gif", "STARS.SCR", "maze.scr"})
        fuzz::put(QStringLiteral("C:\\WINDOWS\\") + QLatin1String(name), QByteArray("x"));
}

// Reads each kind's list from its bytes and gives the lists as written again.
std::array<QByteArray, 2> loadAndSave(const std::array<QByteArray, 2> &lists)
{
    const std::array kinds{Kind::Wallpaper, Kind::Saver};
    for (size_t i = 0; i < kinds.size(); ++i) {
        fuzz::put(QStringLiteral("C:\\PICTAVO\\") + ModuleRotate::listFileName(kinds[i]), lists[i]);
        ModuleRotate::loadRotation(kinds[i]);
    }
    std::array<QByteArray, 2> written;
    for (size_t i = 0; i < kinds.size(); ++i) {
        ModuleRotate::saveRotation(kinds[i]);
        written[i] = fuzz::contentsOf(QStringLiteral("C:\\PICTAVO\\") +
                                      ModuleRotate::listFileName(kinds[i]));
    }
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin(reset);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::array<QByteArray, 2> first = loadAndSave({bytes, bytes});
    fuzz::begin(reset);
    const std::array<QByteArray, 2> second = loadAndSave(first);
    fuzz::expectSame("the wallpaper list", first[0], second[0]);
    fuzz::expectSame("the screen saver list", first[1], second[1]);
    return 0;
}
