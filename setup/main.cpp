#include "SetupBootstrap.h"

#include "Drives.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Platform.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    forms::initialise();
    forms::setAppTitle(SetupBootstrap::LoadString(103));
    // The bootstrap works in the folder it was started in, which a package's autorun or the
    // user's file manager sets; its own command line is ignored.
    const QString current = platform::toWindows(QDir::currentPath());
    if (!current.isEmpty())
        win::SetCurrentDirectory(current);
    const int code = SetupBootstrap::WinMain();
    forms::unloadAll();
    return code;
}
