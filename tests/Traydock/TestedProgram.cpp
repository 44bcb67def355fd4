/*
 * Passes the test harness's reset on to Traydock::resetProgram.
 */
#include "ProgramReset.h"
#include "Sandbox.h"

void resetTestedProgram(const QString &programPath)
{
    Traydock::resetProgram(programPath);
}
