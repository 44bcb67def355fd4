/*
 * Exits with 1 when the runtime cannot start, 0 when start-up ends the program, else with
 * runProgram's code.
 */
#include "Application.h"
#include "MainModuleStartup.h"

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
    if (!forms::startProgram(QStringLiteral("Pictavo")))
        return 1;
    if (MainModuleStartup::Main() == MainModuleStartup::Outcome::Ended)
        return 0;
    const int code = forms::runProgram();
    MainModuleStartup::reset();
    return code;
}
