/*
 * Passes the test sandbox's reset on to the utility's own startup code.
 */
#include "Sandbox.h"
#include "UtilityStartup.h"

void resetTestedProgram(const QString &programPath)
{
    UtilityStartup::resetProgram(programPath);
}
