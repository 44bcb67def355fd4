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
// its frame goes, and its client area is left where the frame was. A manager made with
// LateAnswers frames each window so too, some turns after it shows, and before that answers a
// resize the program asked for earlier (the whole screen, say) with that size.

#include "WindowPlace.h"

#include <QCoreApplication>
#include <QMargins>
#include <QMoveEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>

class FakeWindowManager : public QObject
{
public:
    enum class Framing {
        WhenAsked, // frame() frames every window
        AfterShow, // each window a moment after it shows
    };

    // When the window manager's answers to a window come, in turns of the event loop after the
    // window shows.
    struct LateAnswers
    {
        QSize earlierSize;      // the size of a request the program made before its last
        int sizeAfterTurns = 0; // when that size is answered
        int frameAfterTurns = 0;
    };

    explicit FakeWindowManager(Framing framing = Framing::WhenAsked) : m_framing(framing)
    {
        if (m_framing == Framing::AfterShow)
            QCoreApplication::instance()->installEventFilter(this);
    }

    explicit FakeWindowManager(const LateAnswers &late)
        : m_framing(Framing::AfterShow), m_late(late)
    {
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
            const QPointer<QWidget> shown(window);
            if (m_late) {
                afterTurns(m_late->sizeAfterTurns, [shown, size = m_late->earlierSize] {
                    if (shown && shown->windowHandle())
                        shown->windowHandle()->resize(size);
                });
            }
            afterTurns(m_late ? m_late->frameAfterTurns : 0, [this, shown] {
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
    void afterTurns(int turns, std::function<void()> answer)
    {
        QTimer::singleShot(0, this, [this, turns, answer = std::move(answer)]() mutable {
            if (turns > 0)
                afterTurns(turns - 1, std::move(answer));
            else
                answer();
        });
    }

    Framing m_framing;
    std::optional<LateAnswers> m_late;
    bool m_framedAll = false;
    QSet<const QWidget *> m_framed;
    forms::WindowFrameMarginsOverride m_frames{
        [this](const QWidget &window) -> std::optional<QMargins> {
            if (!m_framedAll && !m_framed.contains(&window))
                return std::nullopt;
            return frameMargins();
        }};
};
