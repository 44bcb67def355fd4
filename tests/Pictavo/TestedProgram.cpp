/*
 * Passes a reset of the tested program on to Pictavo::resetProgram().
 */
#include "ProgramReset.h"
#include "Sandbox.h"

void resetTestedProgram(const QString &programPath)
{
    Pictavo::resetProgram(programPath);
}
