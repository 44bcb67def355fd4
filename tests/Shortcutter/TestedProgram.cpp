#include "Platform.h"
#include "Sandbox.h"

void resetTestedProgram(const QString &programPath)
{
    platform::initialise(programPath);
}
