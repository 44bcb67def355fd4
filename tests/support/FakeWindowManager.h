#pragma once

// Stands in for the window manager of a desktop, which frames a window some time after the
// program has shown it: until then a window has no frame, as on X11 before the window manager
// has got to it; then every window that takes one has a title bar of 20 pixels above it and
// thin borders (the frame a common window manager draws). The borders are as wide as the frame
// the offscreen platform allows for itself: that platform shifts a client area put closer than
// that to the screen's top left corner.
//
//     FakeWindowManager manager;
//     ... the program places and shows its window ...
//     manager.frame(window);
//     EXPECT_EQ(window.geometry().topLeft(), QPoint(0, 0) + FakeWindowManager::titleBar());
//
// By default the test says when the frame comes, and then every window has one. A manager
// made with Framing::AfterShow frames each window on its own, at the first turn of the event
// loop after the window shows, and withdraws a window that hides as X11 window managers do:
// its frame goes, and its client area is left where it was, or put where the frame was and back
// inside the frame when the window shows again (Withdrawal), as the window's gravity says. A manager made with LateAnswers frames each
// window so too, some turns after it shows, and before or after that answers the first size the
// program asked of it before its last one: a stale answer, which the window manager sends after
// the later ones.

#include "WindowPlace.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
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

    // What is left of a window that hides and loses its frame: its client area where it lay in
    // the frame (a window that last asked for its client area's place), or at the place of the
    // frame (one that asked for its frame's place).
    enum class Withdrawal { ClientStays, ClientToTheFramesPlace };

    // When the window manager's answers to a window come, in turns of the event loop after the
    // window shows.
    struct LateAnswers
    {
        int sizeAfterTurns = 0; // when the stale size is answered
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

    void setWithdrawal(Withdrawal withdrawal) { m_withdrawal = withdrawal; }

    static QMargins frameMargins() { return {2, 20, 2, 5}; }
    // Where the client area lies within the frame.
    static QPoint titleBar() { return {frameMargins().left(), frameMargins().top()}; }

    // The window manager gets to the window: its frame comes, with a move of the window.
    void frame(QWidget &window)
    {
        if (m_framing == Framing::WhenAsked)
            m_framedAll = true;
        // A window withdrawn to its frame's place gets its frame there again.
        if (m_withdrawnToTheFramesPlace.remove(&window))
            putClientAt(window, window.geometry().topLeft() + titleBar());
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

    // The window system reports the window's client area at a place and size of its own: the
    // user drags the window or its border, a tiling key or a script moves it.
    static void reportGeometry(QWidget &window, const QRect &client)
    {
        if (QWindow *handle = window.windowHandle())
            handle->setGeometry(client);
        QCoreApplication::processEvents();
    }

    // The size the manager answered the window with late, if the program had asked for one
    // before its last.
    std::optional<QSize> answeredLate(const QWidget &window) const
    {
        return m_answeredLate.value(&window);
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
                afterTurns(m_late->sizeAfterTurns, [this, shown] {
                    const std::optional<QSize> stale = staleSize(shown.data());
                    if (shown && shown->windowHandle() && stale) {
                        m_answeredLate.insert(shown.data(), *stale);
                        shown->windowHandle()->resize(*stale);
                    }
                });
            }
            afterTurns(m_late ? m_late->frameAfterTurns : 0, [this, shown] {
                if (shown && shown->isVisible() && !m_framed.contains(shown.data()))
                    frame(*shown);
            });
        } else if (event->type() == QEvent::Hide && m_framed.contains(window)) {
            const QPoint frameTopLeft = window->geometry().topLeft() - titleBar();
            m_framed.remove(window);
            // The offscreen platform reports nothing of a hidden window: the window learns of
            // its new place as it would of the window system's.
            if (m_withdrawal == Withdrawal::ClientToTheFramesPlace) {
                m_withdrawnToTheFramesPlace.insert(window);
                window->setGeometry(QRect(frameTopLeft, window->size()));
            }
        }
        return false;
    }

private:
    // Reports the client area of a shown window at the point, exactly: inside the frame the
    // offscreen platform allows for itself, which shifts a client area placed closer to the
    // screen's corner.
    static void putClientAt(QWidget &window, const QPoint &client)
    {
        if (QWindow *handle = window.windowHandle()) {
            const QMargins own = handle->frameMargins();
            handle->setFramePosition(client - QPoint(own.left(), own.top()));
        }
    }

    // The first size the program asked the window system for before its last one.
    std::optional<QSize> staleSize(const QWidget *window) const
    {
        const QList<QSize> asked = m_asked.value(window);
        for (const QSize &size : asked) {
            if (size != asked.last())
                return size;
        }
        return std::nullopt;
    }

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
    Withdrawal m_withdrawal = Withdrawal::ClientStays;
    QSet<const QWidget *> m_withdrawnToTheFramesPlace;
    bool m_framedAll = false;
    QSet<const QWidget *> m_framed;
    QHash<const QWidget *, QList<QSize>> m_asked;
    QHash<const QWidget *, QSize> m_answeredLate;
    forms::WindowFrameMarginsOverride m_frames{
        [this](const QWidget &window) -> std::optional<QMargins> {
            if (!m_framedAll && !m_framed.contains(&window))
                return std::nullopt;
            return frameMargins();
        },
        [this](const QWidget &window, const QRect &request) {
            m_asked[&window].append(request.size());
        }};
};
