#include "Forms.h"
#include "MsgBox.h"
#include "MainModule.h"
#include "Platform.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    forms::initialise();
    forms::setAppTitle(QStringLiteral("Pictavo"));
    MainModule::initialiseAppPath();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pictavo"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
