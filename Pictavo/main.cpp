#include "Platform.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::initialise();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pictavo"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
