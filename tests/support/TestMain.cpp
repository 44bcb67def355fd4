#include "ExpectReports.h"
#include "Hook.h"

#include <gtest/gtest.h>

#include <array>

#ifdef PICTAVO_TEST_WIDGETS
#include "Application.h"
#include "Toolbar.h"

// The programs' own application object: windows are kept while their handlers run, and the
// last window closed ends nothing.
using TestApplication = forms::Application;
#ifdef PICTAVO_TEST_X11
#include "X11Display.h"
#endif
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The categories in which the program only logs a programming error it survives; in a test
// each message is a failure, so that a misspelt key or a hook nobody installed cannot let a
// test pass.
#ifdef PICTAVO_TEST_WIDGETS
constexpr std::array failingCategories{platform::hookCategoryName, forms::unknownKeyCategory};
#else
constexpr std::array failingCategories{platform::hookCategoryName};
#endif

void failOnReport(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category) {
        for (const char *category : failingCategories) {
            if (qstrcmp(context.category, category) == 0 && !ExpectReports::take(category, message))
                ADD_FAILURE() << message.toStdString();
        }
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef PICTAVO_TEST_X11
    // Or on a private X server of their own.
    x11::startDisplay();
#endif
    // Tests never open a real window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    g_previousHandler = qInstallMessageHandler(failOnReport);
    return RUN_ALL_TESTS();
}
