#include "WindowPlace.h"

#include "SystemInfo.h"
#include "system/Process.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

WindowFrameMarginsOverride::Source frameSource;

// A window that the window manager gives a frame: a window or dialog that does not ask to go
// without one. Menus, tool tips and splash screens have none.
bool framedBySystem(const QWidget &window)
{
    return isFormWindow(window) &&
           !(window.windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

std::optional<QMargins> systemFrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    if (!handle || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const QMargins margins = handle->frameMargins();
    // A window that should have a frame and has none has not been framed yet (or there is no
    // window manager, and the window lies where it was put anyway).
    if (margins.isNull())
        return std::nullopt;
    return margins;
}

QPoint clientTopLeft(const QPoint &frameTopLeft, const QMargins &frame)
{
    return frameTopLeft + QPoint(frame.left(), frame.top());
}

// Asks the window system to put the frame of a window that has its native window at the point,
// whatever the frame turns out to be. The native window takes the widget's size first: showing
// the window hands it the widget's geometry otherwise, as the place of the client area.
void requestFramePlace(QWidget &window, const QPoint &frameTopLeft)
{
    QWindow *handle = window.windowHandle();
    if (!handle || !window.testAttribute(Qt::WA_WState_Created))
        return;
    handle->resize(window.size());
    handle->setFramePosition(frameTopLeft);
}

// A window placed before the window system framed it: when the frame comes, the window is put
// where it was placed, at the size the program last gave it, if it lies elsewhere or has another
// size. Until then a size the window system reports is not the program's: a resize asked for
// earlier can reach the window manager after a later one, and its answer comes last, even just
// after the frame; so for a moment after the frame (far shorter than anyone takes to get hold of
// a new window's border) the window is put back once more if such an answer moves or sizes it.
// Only then: a window that is maximised or minimised by that time is left so (its normal place is
// the one asked for), and afterwards the window is the user's to move and size. Lives as a child
// of the window; a later placement replaces it.
class PendingPlace : public QObject
{
public:
    // How long after the frame a late answer of the window manager is still taken for one.
    static constexpr win::DWORD SettleMs = 400;

    PendingPlace(QWidget &window, const QPoint &frameTopLeft)
        : QObject(&window), m_window(window), m_frameTopLeft(frameTopLeft), m_size(window.size())
    {
        window.installEventFilter(this);
    }

    // The placement waiting for the window system to frame `window` and settle, if there is
    // one.
    static const PendingPlace *of(const QWidget &window)
    {
        for (const QObject *child : window.children()) {
            if (const auto *pending = dynamic_cast<const PendingPlace *>(child);
                pending && !pending->settled())
                return pending;
        }
        return nullptr;
    }

    // Where the window is going, the frame at the point and the client at the size the program
    // gave it, until the window system has framed it and settled.
    QPoint frameTopLeft() const { return m_frameTopLeft; }
    QSize size() const { return m_size; }

    static void forget(QWidget &window)
    {
        const QObjectList children = window.children();
        for (QObject *child : children) {
            if (auto *pending = dynamic_cast<PendingPlace *>(child))
                delete pending;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != &m_window ||
            (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        // The window system's sizes come as spontaneous events; the program's own as sent ones,
        // and so does the one a hidden window gets when it shows, which may only repeat the
        // window system's.
        if (type == QEvent::Resize) {
            if (event->spontaneous())
                m_systemSize = m_window.size();
            else if (m_window.size() != m_systemSize)
                m_size = m_window.size();
        }
        const std::optional<QMargins> frame = windowFrameMargins(m_window);
        if (!frame) {
            // Comes before the window is put on the screen, which would otherwise place its
            // client area where the window system has it now.
            if (type == QEvent::Show)
                requestFramePlace(m_window, m_frameTopLeft);
            return false;
        }
        if (!m_framedAt) {
            m_framedAt = win::GetTickCount();
            putBack(*frame);
            return false;
        }
        if (settled()) {
            done();
            return false;
        }
        // The program may still move the window itself; that place is the one to keep.
        if (type == QEvent::Move && !event->spontaneous())
            m_frameTopLeft = m_window.geometry().topLeft() - QPoint(frame->left(), frame->top());
        // An answer comes as a move and a resize: the window is put back once both are in. The
        // window manager's answer to the place the window was put at is not one to undo.
        if (event->spontaneous() && type != QEvent::Show && !m_puttingBack &&
            m_window.geometry() != placed(*frame)) {
            m_puttingBack = true;
            QTimer::singleShot(0, this, [this] {
                m_puttingBack = false;
                const std::optional<QMargins> frame = windowFrameMargins(m_window);
                if (frame && putBack(*frame))
                    done();
            });
        }
        return false;
    }

private:
    bool settled() const { return m_framedAt && win::GetTickCount() - *m_framedAt > SettleMs; }

    // Where the client area goes, within the frame.
    QRect placed(const QMargins &frame) const
    {
        return {clientTopLeft(m_frameTopLeft, frame), m_size};
    }

    // Puts the window where it was placed; true if it lay elsewhere.
    bool putBack(const QMargins &frame)
    {
        const Qt::WindowStates notPlaced =
            Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        if ((m_window.windowState() & notPlaced) || m_window.geometry() == placed(frame))
            return false;
        m_window.setGeometry(placed(frame));
        return true;
    }

    void done()
    {
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget &m_window;
    QPoint m_frameTopLeft;
    QSize m_size;
    QSize m_systemSize;
    std::optional<win::DWORD> m_framedAt;
    bool m_puttingBack = false;
};

// The frame a window will have: its own once the window system has framed it, else the one its
// owner has (one window manager frames a program's windows alike), else the machine's title bar
// and sizing border.
QMargins expectedFrame(const QWidget &window, const QWidget &owner)
{
    if (const std::optional<QMargins> frame = windowFrameMargins(window))
        return *frame;
    if (const std::optional<QMargins> frame = windowFrameMargins(owner); frame && !frame->isNull())
        return *frame;
    const platform::machine::Facts &machine = platform::machine::facts();
    const int side = machine.sizingFrame;
    return {side, side + machine.captionHeight, side, side};
}

} // namespace

bool isFormWindow(const QWidget &window)
{
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

std::optional<QMargins> windowFrameMargins(const QWidget &window)
{
    if (!framedBySystem(window))
        return QMargins();
    return frameSource ? frameSource(window) : systemFrameMargins(window);
}

void placeWindow(QWidget &window, const QPoint &frameTopLeft)
{
    if (!window.isWindow()) {
        window.move(frameTopLeft);
        return;
    }
    PendingPlace::forget(window);
    if (const std::optional<QMargins> frame = windowFrameMargins(window)) {
        window.setGeometry(QRect(clientTopLeft(frameTopLeft, *frame), window.size()));
        return;
    }
    // A window without its native window yet keeps the point as its frame's (Qt places the
    // frame when it creates the window); one that has it would get its client area there.
    window.move(frameTopLeft);
    requestFramePlace(window, frameTopLeft);
    new PendingPlace(window, frameTopLeft);
}

QRect frameRect(const QWidget &window)
{
    const QRect client = window.geometry();
    if (!window.isWindow())
        return client;
    const std::optional<QMargins> frame = windowFrameMargins(window);
    return frame ? client.marginsAdded(*frame) : client;
}

void takePlaceOf(QWidget &window, const QWidget &other)
{
    // A window not framed yet, or framed a moment ago, is going to the place it was given,
    // whatever size the window system has answered it with meanwhile.
    if (const PendingPlace *pending = PendingPlace::of(other)) {
        window.resize(pending->size());
        placeWindow(window, pending->frameTopLeft());
        return;
    }
    window.resize(other.size());
    placeWindow(window, frameRect(other).topLeft());
}

void centreOver(QWidget &window, const QWidget &owner)
{
    QRect place(QPoint(), window.size().grownBy(expectedFrame(window, owner)));
    place.moveCenter(frameRect(owner).center());
    if (const QScreen *screen = owner.screen()) {
        const QRect room = screen->availableGeometry();
        place.moveRight(std::min(place.right(), room.right()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    placeWindow(window, place.topLeft());
}

WindowFrameMarginsOverride::WindowFrameMarginsOverride(Source source)
    : m_previous(std::exchange(frameSource, std::move(source)))
{}

WindowFrameMarginsOverride::~WindowFrameMarginsOverride()
{
    frameSource = std::move(m_previous);
}

} // namespace forms
