#include "EditorStartup.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    forms::initialise();
    forms::setAppTitle(EditorStartup::Title);
    EditorStartup::Main();
    const int code = app.exec();
    forms::unloadAll();
    return code;
}
