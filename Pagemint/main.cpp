/*
 * Starts the editor and runs it, or returns 1 when startProgram fails.
 */
#include "Application.h"
#include "EditorStartup.h"

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
    if (!forms::startProgram(EditorStartup::Title))
        return 1;
    EditorStartup::Main();
    return forms::runProgram();
}
