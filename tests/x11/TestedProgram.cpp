/*
 * Resets the program under test by forwarding its path unchanged to `forms::resetProgram`.
 */
#include "Forms.h"
#include "Sandbox.h"

void resetTestedProgram(const QString &programPath)
{
    forms::resetProgram(programPath);
}
