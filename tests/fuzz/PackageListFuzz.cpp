// A package's setup list, SETUP.LST, as the setup bootstrap reads its file list and main setup
// program from it, with the package checksum of its last line as a reader of the list takes it;
// and the package's setup.ini, as the package removal reads it.
#include "Forms.h"
#include "FuzzMachine.h"
#include "ModuleINI.h"
#include "PackageChecksum.h"
#include "SetupBootstrap.h"
#include "TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::begin([](const QString &program) {
        forms::resetProgram(program);
        SetupBootstrap::reset();
        ModuleINI::reset();
    });
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::put(QStringLiteral("C:\\FUZZ\\SETUP.LST"), bytes);
    SetupBootstrap::state().setupFolder = QStringLiteral("C:\\FUZZ\\");
    SetupBootstrap::ReadSetupList();
    ModuleSlides::checksum::checksumFromSetupList(platform::textfile::decode(bytes));

    ModuleINI::LoadIniFile(fuzz::put(QStringLiteral("C:\\FUZZ\\setup.ini"), bytes));
    ModuleINI::GetIniValue(QStringLiteral("Pictavo Setup"), QStringLiteral("SlideShowName"));
    for (const QString &line : ModuleINI::IniLines()) {
        if (line.startsWith(u'[') && line.endsWith(u']'))
            ModuleINI::GetIniValue(line.mid(1, line.size() - 2), QStringLiteral("DestDir"));
    }
    ModuleINI::ClearIniCache();
    return 0;
}
