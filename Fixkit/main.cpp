/*
 * Runs the utility and gives exit code 1 when startProgram fails, 0 when Main answers Ended, and
 * otherwise what runProgram returns.
 */
#include "UtilityModule.h"
#include "UtilityStartup.h"

#include "Application.h"

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
    if (!forms::startProgram(UtilityModule::Title))
        return 1;
    if (UtilityStartup::Main() == UtilityStartup::Outcome::Ended)
        return 0;
    return forms::runProgram();
}
