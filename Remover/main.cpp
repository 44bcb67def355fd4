#include "RemoverModule.h"
#include "RemoverStartup.h"

#include "Forms.h"
#include "MsgBox.h"
#include "Platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    forms::initialise();
    forms::setAppTitle(RemoverModule::Title);

    if (RemoverStartup::Main() == RemoverStartup::Outcome::Ended)
        return 0;
    const int code = app.exec();
    forms::unloadAll();
    return code;
}
