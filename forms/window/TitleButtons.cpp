#include "TitleButtons.h"

#include "Application.h"
#include "WindowPlace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

void closeByTheCloseBox(QWidget &window)
{
    QWindow *handle = window.windowHandle();
    if (handle == nullptr) {
        window.close();
        return;
    }
    // As the window system delivers the close box's close: to the window, which hands it on to
    // the widget as the platform's own event.
    QCloseEvent close;
    QCoreApplication::sendEvent(handle, &close);
}

} // namespace forms

namespace forms::detail {

namespace {

// Whether the window's design leaves out the maximise button: a window of the program's own
// whose flags ask for none. Qt fills in the buttons of a window that does not choose them, a
// main window's all of them and a dialog's the close box alone, so the flags say it either way.
bool hasNoMaximiseButton(const QWidget &window)
{
    return isFormWindow(window) && !window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

class TitleButtonRule : public QObject
{
public:
    explicit TitleButtonRule(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the window system's state changes: the program may maximise any window itself.
        if (event->type() != QEvent::WindowStateChange || !event->spontaneous() ||
            !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !(window->windowState() & Qt::WindowMaximized) ||
            !hasNoMaximiseButton(*window))
            return false;
        // Once the change is over: the window manager goes on to give the window the screen's
        // size, and the normal state brings back the size and place it had before.
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            if (window && window->windowState() & Qt::WindowMaximized)
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        });
        return false;
    }
};

QPointer<TitleButtonRule> installed;

} // namespace

void installTitleButtonRule()
{
    installApplicationFilter(installed);
}

} // namespace forms::detail
