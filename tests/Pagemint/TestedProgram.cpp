#include "EditorStartup.h"
#include "Sandbox.h"

void resetTestedProgram(const QString &programPath)
{
    EditorStartup::resetProgram(programPath);
}
