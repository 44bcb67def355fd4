#include "Forms.h"
#include "LauncherModule.h"
#include "LauncherStartup.h"
#include "MsgBox.h"
#include "Platform.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    forms::initialise();
    forms::setAppTitle(LauncherModule::LauncherTitle);
    // The launcher lives on while its window is hidden in the tray; it ends when the window
    // unloads.
    QApplication::setQuitOnLastWindowClosed(false);

    if (LauncherStartup::Main() == LauncherStartup::Outcome::Ended)
        return 0;
    // The desktop session ends: the icon goes and the settings are written, without questions.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager &) {
        if (frmMain *window = forms::Form<frmMain>::find())
            window->sessionEnding();
    });
    const int code = app.exec();
    forms::unloadAll();
    return code;
}
