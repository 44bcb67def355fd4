#include "Application.h"
#include "Forms.h"
#include "LauncherModule.h"
#include "LauncherStartup.h"
#include "frmMain.h"

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
    // The launcher lives on while its window is hidden in the tray; it ends when the window
    // unloads, as every program of the suite ends with its main form.
    if (!forms::startProgram(LauncherModule::LauncherTitle))
        return 1;
    if (LauncherStartup::Main() == LauncherStartup::Outcome::Ended)
        return 0;
    // The desktop session ends: the icon goes and the settings are written, without questions.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager &) {
        if (frmMain *window = forms::Form<frmMain>::find())
            window->sessionEnding();
    });
    return forms::runProgram();
}
