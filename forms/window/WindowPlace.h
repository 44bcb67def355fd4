#pragma once

// Where a window lies on the screen is where its frame lies: the programs place their windows
// by the top-left corner of the frame, title bar included, as Windows does.
//
//     forms::placeWindow(*this, QPoint(0, 0));   // the whole window at the top left
//
// Qt's QWidget::move() places the frame only while Qt knows the frame. On X11 the window
// manager frames a window some time after the program shows it, and until then Qt puts the
// client area at the point instead, so that the title bar of a window placed at the top of the
// screen lies above it. A window that already has its native window (anything that asked for
// its handle creates one) meets that whenever it is placed before it has been on screen.
// placeWindow() asks the window system to place the frame there, and once the frame is known it
// puts the window back where it belongs, at the size it was given, if a late answer to a place or
// size asked for earlier has moved or sized it: such an answer may reach the window after the
// later ones. Any other place or size the window system gives the window stays.

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

namespace forms {

// A window of the program's own, a main window or a dialog: not a menu, a list that drops
// down from a combo box, or a tool tip, which are windows of their own too.
bool isFormWindow(const QWidget &window);

// Places a top-level window by its frame at `frameTopLeft` (pixels on the screen). A window
// that is not a top-level window is moved within its container, as QWidget::move does.
void placeWindow(QWidget &window, const QPoint &frameTopLeft);

// Puts a window where another stands, frame over frame, with the other's client size: a window
// that takes another's place on the screen. The other may be hidden by now: a hidden window
// keeps the place of its frame.
void takePlaceOf(QWidget &window, const QWidget &other);

// Where the frame of a top-level window lies: its client area and the frame around it, or the
// client area alone while the window has not been framed (placeWindow puts its client area
// where the frame will go, so the point stands either way). A hidden window that the window
// manager no longer frames keeps the frame it had where its client area still lies in it.
QRect frameRect(const QWidget &window);

// Places a window centred over another window's frame, kept inside the screen of the other,
// title bar included.
void centreOver(QWidget &window, const QWidget &owner);

// The frame the window system has put around a window: its widths around the client area, or
// none while it has not framed the window (not shown yet, or not yet framed by the window
// manager). A window without a frame (FramelessWindowHint) has a frame of nothing.
std::optional<QMargins> windowFrameMargins(const QWidget &window);

// Whether the window manager has taken a native window in, as far as the window system tells.
enum class WindowManagerHold {
    Unknown,   // the window system does not say
    TakenIn,   // the window manager has framed it, or reports the frame it will draw
    NotTakenIn // on X11: the window is still the root's own child, with no frame reported
};

// The frame around a window from the widths the window system reports around its client area
// (QWindow::frameMargins()), or none where they show it has not been framed: nothing all round,
// a side of less than nothing, or, on X11 before the window manager has taken the window in,
// widths that only measure the native window against the size Qt holds for it. Any other
// widths are a frame, whichever sides it has (a title bar at the bottom, a border at the right
// alone).
std::optional<QMargins> frameOfReportedMargins(const QMargins &reported,
                                               WindowManagerHold hold = WindowManagerHold::Unknown);

// For tests: answers windowFrameMargins() for the windows that get a frame, in place of the
// window system, for the lifetime of the object, so that a test can hold back the frame as a
// window manager does and then give it. `requests` hears of each frame place and client size the
// kit asks the window system for before it has framed a window, as a window manager does.
class WindowFrameMarginsOverride
{
public:
    using Source = std::function<std::optional<QMargins>(const QWidget &window)>;
    using Requests = std::function<void(const QWidget &window, const QRect &frameAndClientSize)>;

    explicit WindowFrameMarginsOverride(Source source, Requests requests = {});
    ~WindowFrameMarginsOverride();
    WindowFrameMarginsOverride(const WindowFrameMarginsOverride &) = delete;
    WindowFrameMarginsOverride &operator=(const WindowFrameMarginsOverride &) = delete;

private:
    Source m_previous;
    Requests m_previousRequests;
};

} // namespace forms
