#pragma once

// Stands in for the window manager of a desktop, which frames a window some time after the
// program has shown it: until then a window has no frame, as on X11 before the window manager
// has got to it; then every window that takes one has a title bar of 20 pixels above it and
// thin borders (the frame a common window manager draws).
//
//     FakeWindowManager manager;
//     ... the program places and shows its window ...
//     manager.frame(window);
//     EXPECT_EQ(window.geometry().topLeft(), QPoint(0, 0) + FakeWindowManager::titleBar());
//
// By default the test says when the frame comes, and then every window has one. A manager
// made with Framing::AfterShow frames each window on its own, at the first turn of the event
// loop after the window shows, and withdraws a window that hides as X11 window managers do:
// its frame goes, and its client area is left where the frame was.

#include "WindowPlace.h"

#include <QCoreApplication>
#include <QMargins>
#include <QMoveEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

class FakeWindowManager : public QObject
{
public:
    enum class Framing {
        WhenAsked, // frame() frames every window
        AfterShow, // each window a moment after it shows
    };

    explicit FakeWindowManager(Framing framing = Framing::WhenAsked) : m_framing(framing)
    {
        if (m_framing == Framing::AfterShow)
            QCoreApplication::instance()->installEventFilter(this);
    }

    static QMargins frameMargins() { return {1, 20, 1, 5}; }
    // Where the client area lies within the frame.
    static QPoint titleBar() { return {frameMargins().left(), frameMargins().top()}; }

    // The window manager gets to the window: its frame comes, with a move of the window.
    void frame(QWidget &window)
    {
        if (m_framing == Framing::WhenAsked)
            m_framedAll = true;
        m_framed.insert(&window);
        QMoveEvent moved(window.pos(), window.pos());
        QCoreApplication::sendEvent(&window, &moved);
    }

    // The window system reports a size for the window that the program asked for some time
    // before: the window manager's answer to an earlier request that comes after the later ones.
    static void reportSize(QWidget &window, const QSize &size)
    {
        if (QWindow *handle = window.windowHandle())
            handle->resize(size);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || !forms::isFormWindow(*window))
            return false;
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
                if (shown && shown->isVisible() && !m_framed.contains(shown.data()))
                    frame(*shown);
            });
        } else if (event->type() == QEvent::Hide && m_framed.contains(window)) {
            const QPoint frameTopLeft = window->geometry().topLeft() - titleBar();
            m_framed.remove(window);
            if (QWindow *handle = window->windowHandle())
                handle->setPosition(frameTopLeft);
        }
        return false;
    }

private:
    Framing m_framing;
    bool m_framedAll = false;
    QSet<const QWidget *> m_framed;
    forms::WindowFrameMarginsOverride m_frames{
        [this](const QWidget &window) -> std::optional<QMargins> {
            if (!m_framedAll && !m_framed.contains(&window))
                return std::nullopt;
            return frameMargins();
        }};
};
