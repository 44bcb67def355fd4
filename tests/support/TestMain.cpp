#include <gtest/gtest.h>

#ifdef PICTAVO_TEST_WIDGETS
#include "Toolbar.h"
#include "UnknownKeys.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#ifdef PICTAVO_TEST_WIDGETS
namespace {

QtMessageHandler g_previousHandler = nullptr;

// A lookup by an unknown key only logs in the program; in a test it is a failure, so that a
// misspelt key cannot let a test pass.
void failOnUnknownKey(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, forms::unknownKeyCategory) == 0 &&
        !ExpectUnknownKeys::take(message))
        ADD_FAILURE() << message.toStdString();
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace
#endif

int main(int argc, char **argv)
{
    // Tests never open a real window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
#ifdef PICTAVO_TEST_WIDGETS
    g_previousHandler = qInstallMessageHandler(failOnUnknownKey);
#endif
    return RUN_ALL_TESTS();
}
