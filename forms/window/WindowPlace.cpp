#include "WindowPlace.h"

#include "SystemInfo.h"
#include "system/Process.h"

#include <QEvent>
#include <QList>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#ifdef PICTAVO_HAVE_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace forms {

namespace {

WindowFrameMarginsOverride::Source frameSource;
WindowFrameMarginsOverride::Requests requestSink;

// A window that the window manager gives a frame: a window or dialog that does not ask to go
// without one. Menus, tool tips and splash screens have none.
bool framedBySystem(const QWidget &window)
{
    return isFormWindow(window) &&
           !(window.windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

#ifdef PICTAVO_HAVE_XCB
xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = [connection] {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}
#endif

// Whether the window manager has taken the native window in: it has put the window into a frame
// window of its own, or states the frame it draws around it (one that frames a window without
// a window of its own does that).
WindowManagerHold windowManagerHold(const QWindow &handle)
{
#ifdef PICTAVO_HAVE_XCB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return WindowManagerHold::Unknown;
    const auto native = xcb_window_t(handle.winId());
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, native), nullptr);
    if (!tree)
        return WindowManagerHold::Unknown;
    const bool reparented = tree->parent != tree->root;
    std::free(tree);
    if (reparented)
        return WindowManagerHold::TakenIn;
    const xcb_atom_t extents = frameExtentsAtom(connection);
    if (extents == XCB_ATOM_NONE)
        return WindowManagerHold::NotTakenIn;
    xcb_get_property_reply_t *property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, native, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    const bool stated = property && property->value_len == 4;
    std::free(property);
    return stated ? WindowManagerHold::TakenIn : WindowManagerHold::NotTakenIn;
#else
    Q_UNUSED(handle);
    return WindowManagerHold::Unknown;
#endif
}

std::optional<QMargins> systemFrameMargins(const QWidget &window)
{
    QWindow *handle = window.windowHandle();
    if (!handle || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const QMargins reported = handle->frameMargins();
    // Only widths at the right and bottom alone are ambiguous; the window system is asked then.
    const bool ambiguous = reported.left() == 0 && reported.top() == 0 && !reported.isNull();
    return frameOfReportedMargins(reported, ambiguous ? windowManagerHold(*handle)
                                                      : WindowManagerHold::Unknown);
}

QPoint clientTopLeft(const QPoint &frameTopLeft, const QMargins &frame)
{
    return frameTopLeft + QPoint(frame.left(), frame.top());
}

QPoint frameTopLeftOf(const QPoint &clientTopLeft, const QMargins &frame)
{
    return clientTopLeft - QPoint(frame.left(), frame.top());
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
    if (requestSink)
        requestSink(window, QRect(frameTopLeft, window.size()));
}

// A window placed before the window system framed it. The window system answers the program's
// requests in its own time, and the answer to a place or size the program asked for before its
// last one can come after the later ones, even just after the frame. Such an answer is stale:
// once the window is framed it is put back where the program last put it, at the size the
// program last gave it. Every other place or size the window system reports is the user's or
// the window manager's (its placement of a new window, a drag of the border, a tiling key, a
// pager, a script) and stays, and so does what a stale answer left alone of it. A window that is
// maximised or minimised is left so (its normal place is the one asked for).
//
// The watch ends a moment after the frame (far shorter than anyone takes to get hold of a new
// window's border), or, for a window that gets no frame (no window manager, or one that draws
// none), a while after the window first shows. Lives as a child of the window; a later
// placement before the frame adds to what the program asked for.
class PendingPlace : public QObject
{
public:
    // How long after the frame a late answer of the window manager is still taken for one.
    static constexpr win::DWORD SettleMs = 400;
    // How long a window manager may take to frame a window once it shows: a window not framed
    // by then gets no frame.
    static constexpr win::DWORD FrameWaitMs = 2000;

    PendingPlace(QWidget &window, const QPoint &frameTopLeft) : QObject(&window), m_window(window)
    {
        ask(frameTopLeft);
        window.installEventFilter(this);
    }

    // The watch on a window placed before its frame came, while it lasts.
    static PendingPlace *of(const QWidget &window)
    {
        for (QObject *child : window.children()) {
            if (auto *pending = dynamic_cast<PendingPlace *>(child); pending && !pending->over())
                return pending;
        }
        return nullptr;
    }

    static void forget(QWidget &window)
    {
        const QObjectList children = window.children();
        for (QObject *child : children) {
            if (auto *pending = dynamic_cast<PendingPlace *>(child))
                delete pending;
        }
    }

    // The program places the window again: its frame goes to the point, at the window's size.
    void ask(const QPoint &frameTopLeft)
    {
        m_frameTopLeft = frameTopLeft;
        m_askedFrames.append(frameTopLeft);
        m_askedBeforeTheFrame.append(frameTopLeft);
        askSize(m_window.size());
    }

    bool framed() const { return m_framedAt.has_value(); }

    // Where the window is going, the frame at the point and the client at the size, until the
    // watch ends: where the program put it, or the window system since.
    QPoint frameTopLeft() const { return m_frameTopLeft; }
    QSize size() const { return m_size; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != &m_window ||
            (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        if (over()) {
            done();
            return false;
        }
        // The window system's sizes come as spontaneous events; the program's own as sent ones,
        // and so does the one a hidden window gets when it shows, which may only repeat the
        // window system's.
        if (type == QEvent::Resize) {
            if (event->spontaneous())
                m_systemSize = m_window.size();
            else if (m_window.size() != m_systemSize)
                askSize(m_window.size());
        }
        const std::optional<QMargins> frame = windowFrameMargins(m_window);
        if (!frame) {
            if (type == QEvent::Show)
                shownUnframed();
            return false;
        }
        if (!m_framedAt) {
            m_framedAt = win::GetTickCount();
            endAfter(SettleMs);
            putBackStale(*frame);
            return false;
        }
        // The program may still move the window itself; that place is the one to keep.
        if (type == QEvent::Move && !event->spontaneous()) {
            m_frameTopLeft = frameTopLeftOf(m_window.geometry().topLeft(), *frame);
            m_askedFrames.append(m_frameTopLeft);
        }
        // An answer comes as a move and a resize: it is weighed once both are in.
        if (event->spontaneous() && type != QEvent::Show && !m_weighing) {
            m_weighing = true;
            QTimer::singleShot(0, this, [this] {
                m_weighing = false;
                if (const std::optional<QMargins> frame = windowFrameMargins(m_window))
                    putBackStale(*frame);
            });
        }
        return false;
    }

private:
    bool over() const
    {
        const win::DWORD now = win::GetTickCount();
        if (m_framedAt)
            return now - *m_framedAt > SettleMs;
        return m_shownAt && now - *m_shownAt > FrameWaitMs;
    }

    // Ends the watch once its time is up, though no event of the window comes to end it.
    void endAfter(win::DWORD ms)
    {
        QTimer::singleShot(int(ms) + 1, this, [this] {
            if (over())
                done();
        });
    }

    void askSize(const QSize &size)
    {
        if (m_askedSizes.isEmpty() || m_askedSizes.last() != size)
            m_askedSizes.append(size);
        m_size = size;
    }

    // The window shows before the window system has framed it. The request comes before the
    // window is put on the screen, which would otherwise place its client area where the window
    // system has it now; a window the window system has put elsewhere meanwhile stays there.
    void shownUnframed()
    {
        if (!m_shownAt) {
            m_shownAt = win::GetTickCount();
            endAfter(FrameWaitMs);
        }
        const QPoint at = m_window.geometry().topLeft();
        const QWindow *handle = m_window.windowHandle();
        if (at == m_frameTopLeft ||
            (handle && at == clientTopLeft(m_frameTopLeft, handle->frameMargins())))
            requestFramePlace(m_window, m_frameTopLeft);
    }

    // A size the program asked for before its last one.
    bool isEarlierSize(const QSize &size) const
    {
        const qsizetype at = m_askedSizes.lastIndexOf(size);
        return at >= 0 && at < m_askedSizes.size() - 1;
    }

    // A place of the client area that answers a place the program asked for before its last
    // one, or any place it asked for before the frame came as the window system took it then:
    // the client area at the point, or inside the frame the window system allows for itself
    // (none on X11 before the window manager has framed the window).
    bool isStalePlace(const QPoint &client, const QMargins &frame) const
    {
        // The answer to the last place asked for, inside the frame, is the window where it was
        // asked to go, though a passing place of the window system's came just before it.
        if (!m_askedFrames.isEmpty() && client == clientTopLeft(m_askedFrames.last(), frame))
            return false;
        const QWindow *handle = m_window.windowHandle();
        const QMargins own = handle ? handle->frameMargins() : QMargins();
        for (const QPoint &asked : m_askedBeforeTheFrame) {
            if (client == asked || client == clientTopLeft(asked, own))
                return true;
        }
        for (qsizetype i = 0; i + 1 < m_askedFrames.size(); ++i) {
            if (clientTopLeft(m_askedFrames[i], frame) == client)
                return true;
        }
        return false;
    }

    // Where the client area goes, within the frame.
    QRect placed(const QMargins &frame) const
    {
        return {clientTopLeft(m_frameTopLeft, frame), m_size};
    }

    // Puts back what stale answers changed, and takes every other change as the window's place
    // or size from now on; true if it put the window back.
    bool putBackStale(const QMargins &frame)
    {
        const Qt::WindowStates notPlaced =
            Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        if (m_window.windowState() & notPlaced)
            return false;
        const QRect now = m_window.geometry();
        bool stale = false;
        if (now.size() != m_size) {
            if (isEarlierSize(now.size()))
                stale = true;
            else
                m_size = now.size();
        }
        if (now.topLeft() != clientTopLeft(m_frameTopLeft, frame)) {
            if (isStalePlace(now.topLeft(), frame))
                stale = true;
            else
                m_frameTopLeft = frameTopLeftOf(now.topLeft(), frame);
        }
        if (stale)
            m_window.setGeometry(placed(frame));
        return stale;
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
    // What the program asked for, oldest first: the frame's places, those of them asked for
    // before the frame came, and the sizes.
    QList<QPoint> m_askedFrames;
    QList<QPoint> m_askedBeforeTheFrame;
    QList<QSize> m_askedSizes;
    std::optional<win::DWORD> m_shownAt;
    std::optional<win::DWORD> m_framedAt;
    bool m_weighing = false;
};

// Where the window system last showed a window's frame. A window manager takes the frame away
// from a window that hides and leaves the client area where it was, or puts it where the frame
// was, as the window last asked; in the first case the frame of the hidden window still stands
// where it stood. Lives as a child of the window.
class FrameMemory : public QObject
{
public:
    explicit FrameMemory(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
        note();
    }

    static const FrameMemory *of(const QWidget &window)
    {
        for (const QObject *child : window.children()) {
            if (const auto *memory = dynamic_cast<const FrameMemory *>(child))
                return memory;
        }
        return nullptr;
    }

    static void keep(QWidget &window)
    {
        if (!of(window))
            new FrameMemory(window);
    }

    // The frame of a hidden window that the window system no longer frames, if the client area
    // still lies where it lay in that frame.
    std::optional<QRect> hiddenFrame() const
    {
        if (m_frame.isNull() || m_window.isVisible() ||
            m_window.geometry().topLeft() != m_clientTopLeft)
            return std::nullopt;
        return m_window.geometry().marginsAdded(m_frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &m_window &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
            note();
        return false;
    }

private:
    void note()
    {
        if (!m_window.isVisible())
            return;
        const QMargins frame = windowFrameMargins(m_window).value_or(QMargins());
        if (frame.isNull())
            return;
        m_frame = frame;
        m_clientTopLeft = m_window.geometry().topLeft();
    }

    const QWidget &m_window;
    QMargins m_frame; // none until the window is framed
    QPoint m_clientTopLeft;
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

std::optional<QMargins> frameOfReportedMargins(const QMargins &reported, WindowManagerHold hold)
{
    // A window that should have a frame and has none has not been framed yet (or there is no
    // window manager, and the window lies where it was put anyway). Before the window manager
    // has taken the window in, Qt on X11 measures the window against itself: it lies at its own
    // corner, and the right and bottom widths are what the size the window system holds differs
    // from the size Qt holds (the answer to a resize asked for earlier, say), larger or smaller.
    // Smaller shows as less than nothing, which no frame is; larger looks like a frame of a
    // right and a bottom border, and only the window system can tell the two apart.
    const bool lessThanNothing =
        reported.left() < 0 || reported.top() < 0 || reported.right() < 0 || reported.bottom() < 0;
    const bool measuredAgainstItself =
        reported.left() == 0 && reported.top() == 0 && hold == WindowManagerHold::NotTakenIn;
    if (reported.isNull() || lessThanNothing || measuredAgainstItself)
        return std::nullopt;
    return reported;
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
    FrameMemory::keep(window);
    if (const std::optional<QMargins> frame = windowFrameMargins(window)) {
        const QRect client(clientTopLeft(frameTopLeft, *frame), window.size());
        window.setGeometry(client);
        // The native window may hold a place the window system has reported and the widget has
        // not heard of yet (a window manager answering a resize while the user drags the border
        // can report the frame's place as the client area's): it is asked for this one anyway.
        QWindow *handle = window.windowHandle();
        if (handle && window.isVisible() && handle->geometry() != client)
            handle->setGeometry(client);
        return;
    }
    // A window without its native window yet keeps the point as its frame's (Qt places the
    // frame when it creates the window); one that has it would get its client area there.
    window.move(frameTopLeft);
    requestFramePlace(window, frameTopLeft);
    if (PendingPlace *pending = PendingPlace::of(window); pending && !pending->framed()) {
        pending->ask(frameTopLeft);
        return;
    }
    PendingPlace::forget(window);
    new PendingPlace(window, frameTopLeft);
}

QRect frameRect(const QWidget &window)
{
    const QRect client = window.geometry();
    if (!window.isWindow())
        return client;
    if (const std::optional<QMargins> frame = windowFrameMargins(window))
        return client.marginsAdded(*frame);
    if (const FrameMemory *memory = FrameMemory::of(window)) {
        if (const std::optional<QRect> hidden = memory->hiddenFrame())
            return *hidden;
    }
    return client;
}

void takePlaceOf(QWidget &window, const QWidget &other)
{
    // A window not framed yet, or framed a moment ago, is going to the place it was given,
    // whatever stale size the window system has answered it with meanwhile.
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

WindowFrameMarginsOverride::WindowFrameMarginsOverride(Source source, Requests requests)
    : m_previous(std::exchange(frameSource, std::move(source))),
      m_previousRequests(std::exchange(requestSink, std::move(requests)))
{}

WindowFrameMarginsOverride::~WindowFrameMarginsOverride()
{
    frameSource = std::move(m_previous);
    requestSink = std::move(m_previousRequests);
}

} // namespace forms
