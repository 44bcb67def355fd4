#include "RemoverModule.h"
#include "RemoverStartup.h"

#include "Application.h"

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
    if (!forms::startProgram(RemoverModule::Title))
        return 1;
    if (RemoverStartup::Main() == RemoverStartup::Outcome::Ended)
        return 0;
    return forms::runProgram();
}
