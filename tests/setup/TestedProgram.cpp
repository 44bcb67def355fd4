/*
 * Resets the setup bootstrap first, then the forms layer with the tested program's path.
 */
#include "Sandbox.h"
#include "SetupBootstrap.h"

#include "Forms.h"

void resetTestedProgram(const QString &programPath)
{
    SetupBootstrap::reset();
    forms::resetProgram(programPath);
}
