#include "CommonReset.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSaver.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleINI.h"
#include "ModuleIO.h"

namespace common {

void resetProgram(const QString &programPath)
{
    forms::resetProgram(programPath);
    // AppPath comes from the program folder the layer now holds; the help file name and every
    // later reset above this layer read it.
    MainModule::reset();
    MainModule::resetStartupState();
    MainModule::resetChecks();
    MainModule::resetSaver();
    ModuleHelp::reset();
    ModuleINI::reset();
    ModuleIO::reset();
}

} // namespace common
