#pragma once

// Stands in for the window manager of a desktop, which frames a window some time after the
// program has shown it: until frame() a window has no frame, as on X11 before the window
// manager has got to it; then every window that takes one has a title bar of 20 pixels above
// it and thin borders (the frame a common window manager draws).
//
//     FakeWindowManager manager;
//     ... the program places and shows its window ...
//     manager.frame(window);
//     EXPECT_EQ(window.geometry().topLeft(), QPoint(0, 0) + FakeWindowManager::titleBar());

#include "WindowPlace.h"

#include <QCoreApplication>
#include <QMargins>
#include <QMoveEvent>
#include <QWidget>

#include <optional>

class FakeWindowManager
{
public:
    static QMargins frameMargins() { return {1, 20, 1, 5}; }
    // Where the client area lies within the frame.
    static QPoint titleBar() { return {frameMargins().left(), frameMargins().top()}; }

    // The window manager gets to the window: its frame comes, with a move of the window.
    void frame(QWidget &window)
    {
        m_framed = true;
        QMoveEvent moved(window.pos(), window.pos());
        QCoreApplication::sendEvent(&window, &moved);
    }

private:
    bool m_framed = false;
    forms::WindowFrameMarginsOverride m_frames{
        [this](const QWidget &) -> std::optional<QMargins> {
            if (!m_framed)
                return std::nullopt;
            return frameMargins();
        }};
};
