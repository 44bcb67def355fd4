#include "EditorStartup.h"
#include "Sandbox.h"

// The editor's reset starts with the show library's (its slide show import), which covers
// every layer below; then the editor's own state.
void resetTestedProgram(const QString &programPath)
{
    EditorStartup::resetProgram(programPath);
}
