// A maximise button the window manager draws on a window whose design has none does nothing:
// the window stays as it stood. Windows that have the button, and the program's own maximise,
// are left alone.

#include "KitFixture.h"

#include <QDialog>
#include <QTest>
#include <QWindow>

namespace {

class TitleButtonsTest : public KitTest
{
};

constexpr Qt::WindowFlags noMaximise =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

TEST_F(TitleButtonsTest, AWindowWithoutAMaximiseButtonIsNotMaximisedByTheWindowManager)
{
    const struct
    {
        const char *window;
        Qt::WindowFlags flags;
        bool byTheProgram;
        bool staysMaximised;
    } cases[] = {
        {"a sizable dialog without the button", noMaximise, false, false},
        // Qt gives a dialog that does not choose its buttons the close box alone.
        {"a dialog that never chose its buttons", Qt::Dialog, false, false},
        {"a tool window that never chose its buttons", Qt::Tool, false, false},
        {"a dialog with the button", noMaximise | Qt::WindowMaximizeButtonHint, false, true},
        {"a plain window", Qt::Window, false, true},
        {"a dialog without the button, maximised by the program", noMaximise, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        QDialog dialog(nullptr, c.flags);
        dialog.setGeometry(120, 90, 300, 200);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QRect normal = dialog.geometry();
        if (c.byTheProgram)
            dialog.setWindowState(Qt::WindowMaximized);
        else
            // The window manager's maximise: the window system reports the new state.
            dialog.windowHandle()->setWindowState(Qt::WindowMaximized);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        if (c.staysMaximised) {
            EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
        } else {
            EXPECT_FALSE(dialog.windowState() & Qt::WindowMaximized);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.geometry() == normal; }))
                << "the window stands where and as large as it stood";
        }
    }
}

} // namespace
