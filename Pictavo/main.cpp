#include "Forms.h"
#include "MainModuleStartup.h"
#include "MsgBox.h"
#include "Platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    forms::initialise();
    forms::setAppTitle(QStringLiteral("Pictavo"));

    if (MainModuleStartup::Main() == MainModuleStartup::Outcome::Ended)
        return 0;
    const int code = app.exec();
    forms::unloadAll();
    MainModuleStartup::reset();
    return code;
}
