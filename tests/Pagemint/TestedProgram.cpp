#include "Sandbox.h"
#include "ShowReset.h"

// The web album engine sits on the show library (its slide show import), whose reset covers
// every layer the engine uses.
void resetTestedProgram(const QString &programPath)
{
    show::resetProgram(programPath);
}
