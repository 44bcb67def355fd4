#include "RemoverStartup.h"
#include "Sandbox.h"
#include "SetupBootstrap.h"

void resetTestedProgram(const QString &programPath)
{
    SetupBootstrap::reset();
    RemoverStartup::resetProgram(programPath);
}
