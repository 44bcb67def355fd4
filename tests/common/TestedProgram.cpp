/*
 * Resets the tested program by handing its path to common::resetProgram.
 */
#include "CommonReset.h"
#include "Sandbox.h"

void resetTestedProgram(const QString &programPath)
{
    common::resetProgram(programPath);
}
