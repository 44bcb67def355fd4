/*
 * Hands the reset of the tested program to the show's own reset.
 */
#include "Sandbox.h"
#include "ShowReset.h"

void resetTestedProgram(const QString &programPath)
{
    show::resetProgram(programPath);
}
