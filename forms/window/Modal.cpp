#include "Modal.h"

#include "Application.h"
#include "DriverHooks.h"
#include "Forms.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace forms {

namespace {

TopmostHandler topmost;
int liftDepth = 0;

void call(const std::function<void()> &step)
{
    if (!step)
        return;
    try {
        step();
    } catch (...) {
        // The window order is cosmetic; a failing step must not cost the box or the dialog.
    }
}

// Marks a modal window that has stepped aside (StepAside): hidden, but still in its run.
const char *const steppedAside = "forms_steppedAside";

// Ends the modal loop once the window is hidden. A minimised window gets a hide event too but
// stays visible, and keeps the loop going; a window that stepped aside keeps it going until it
// comes back or its helper goes.
class ModalEnd : public QObject
{
public:
    ModalEnd(QWidget &window, QEventLoop &loop) : m_window(window), m_loop(loop)
    {
        m_window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool hideOrReturn =
            event->type() == QEvent::Hide || event->type() == QEvent::DynamicPropertyChange;
        if (watched == &m_window && hideOrReturn && !m_window.isVisible() &&
            !m_window.property(steppedAside).toBool())
            m_loop.quit();
        return false;
    }

private:
    QWidget &m_window;
    QEventLoop &m_loop;
};

void runModalLoop(QWidget &window)
{
    QPointer<QWidget> guard(&window);
    // A window already shown modeless is shown again as a modal one.
    if (window.isVisible())
        window.hide();
    const Qt::WindowModality previous = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    ModalEnd end(window, loop);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard && !guard->isVisible())
        guard->setWindowModality(previous);
}

// Notes whether the window was closed (not only hidden) while it was modal, so that the unload
// after it does not run its close handler a second time.
class CloseSeen : public QObject
{
public:
    explicit CloseSeen(QWidget &window) : m_window(window) { window.installEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Close)
            m_seen = true;
        return false;
    }

private:
    QWidget &m_window;
    bool m_seen = false;
};

class SizeKeeper : public QObject
{
public:
    SizeKeeper(QWidget &dialog, std::function<void(QSize)> store)
        : QObject(&dialog), m_dialog(dialog), m_store(std::move(store))
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Close && m_store) {
            try {
                m_store(normalTwipsSize(m_dialog));
            } catch (...) {
                // The size is a convenience; the close goes on without it.
            }
        }
        return false;
    }

private:
    QWidget &m_dialog;
    std::function<void(QSize)> m_store;
};

// The window a press lands in, for a menu or another popup the window that opened it.
QWidget *workedWindow(QObject *receiver)
{
    auto *widget = qobject_cast<QWidget *>(receiver);
    QWidget *window = widget ? widget->window() : nullptr;
    while (window && (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

QPointer<QWidget> lastWorkedWindow;

// A window that can own another one and take the keyboard: a shown window, not a popup.
bool takesKeyboard(const QWidget *window)
{
    return window && window->isVisible() && window->windowType() != Qt::Popup &&
           window->windowType() != Qt::ToolTip;
}

// The window that takes the keyboard back from a window that closed while it had it: the modal
// window still in front, else the window the closed one belonged to, else the one the user last
// worked in, else the main form.
QWidget *heirOf(const QWindow *closed)
{
    QWidget *owner = nullptr;
    for (const QWindow *parent = closed ? closed->transientParent() : nullptr; parent && !owner;
         parent = parent->transientParent()) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == parent)
                owner = window;
        }
    }
    for (QWidget *candidate :
         {QApplication::activeModalWidget(), owner, lastWorkedWindow.data(), mainForm()}) {
        if (takesKeyboard(candidate) && candidate->windowHandle() != closed)
            return candidate;
    }
    return nullptr;
}

// How long a window manager has to give the keyboard to a window after one shows or closes,
// before the program does it itself.
constexpr int KeyboardHandOverMs = 100;

std::function<QWindow *()> keyboardProbe;

// Whether a shown window of the program has the keyboard.
bool keyboardTaken()
{
    const QWindow *focus = keyboardProbe ? keyboardProbe() : QGuiApplication::focusWindow();
    return focus && focus->isVisible();
}

// Whether a window that shows takes the keyboard, as a window manager would give it to it.
bool takesKeyboardWhenShown(const QWidget &window)
{
    return takesKeyboard(&window) && !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !(window.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

// A window manager gives the keyboard to a window that shows, and to another window when the
// one that had it closes. On a display without one nothing does, and keys would go nowhere
// until the user clicked a window. So shortly after a window shows or closes, when no shown
// window of the program has the keyboard, the kit gives it where a window manager would: to
// the window that showed, or to the window beneath the one that closed; the later of the two
// when both happen at once. A window that closes while the user works in another program did
// not have the keyboard, and leaves it where it is.
class OwnerTracker : public QObject
{
public:
    explicit OwnerTracker(QObject *parent) : QObject(parent)
    {
        m_handOver.setSingleShot(true);
        m_handOver.setInterval(KeyboardHandOverMs);
        connect(&m_handOver, &QTimer::timeout, this, [this] {
            if (keyboardTaken() || !m_taker)
                return;
            if (QWidget *taker = m_taker())
                taker->activateWindow();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
            if (QWidget *window = workedWindow(watched))
                lastWorkedWindow = window;
            return false;
        }
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        if (type == QEvent::Show && takesKeyboardWhenShown(*window)) {
            const QPointer<QWidget> shown(window);
            handOverSoon([shown] { return takesKeyboard(shown) ? shown.data() : nullptr; });
        } else if (type == QEvent::Hide && window->windowHandle() &&
                   window->windowHandle() == QGuiApplication::focusWindow()) {
            const QPointer<QWindow> closed = window->windowHandle();
            handOverSoon(
                [closed] { return closed && closed->isVisible() ? nullptr : heirOf(closed); });
        }
        return false;
    }

private:
    void handOverSoon(std::function<QWidget *()> taker)
    {
        m_taker = std::move(taker);
        m_handOver.start();
    }

    QTimer m_handOver;
    std::function<QWidget *()> m_taker;
};

QPointer<OwnerTracker> installedTracker;

} // namespace

QWidget *ownerWindow(const QWidget &window)
{
    const auto usable = [&](QWidget *candidate) {
        return candidate != &window && takesKeyboard(candidate);
    };
    const QWidget *parent = window.parentWidget();
    for (QWidget *candidate :
         {parent ? parent->window() : nullptr, QApplication::activeModalWidget(),
          QApplication::activeWindow(), lastWorkedWindow.data(), mainForm()}) {
        if (usable(candidate))
            return candidate;
    }
    return nullptr;
}

void centreOnOwner(QWidget &window)
{
    const Qt::WindowStates notPlaced =
        Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized;
    if (!window.isWindow() || window.testAttribute(Qt::WA_Moved) ||
        (window.windowState() & notPlaced))
        return;
    QWidget *owner = ownerWindow(window);
    if (!owner)
        return;
    window.ensurePolished();
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    centreOver(window, *owner);
    window.winId();
    if (QWindow *handle = window.windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

namespace detail {

void setKeyboardProbe(std::function<QWindow *()> probe)
{
    keyboardProbe = std::move(probe);
}

void installOwnerTracker()
{
    installApplicationFilter(installedTracker);
}

} // namespace detail

void setTopmostHandler(TopmostHandler handler)
{
    topmost = std::move(handler);
}

TopmostLift::TopmostLift()
{
    if (liftDepth++ == 0)
        call(topmost.setNoTopmost);
}

TopmostLift::~TopmostLift()
{
    // A reset while a box was up has already set the count back.
    if (liftDepth > 0 && --liftDepth == 0)
        call(topmost.setTopmost);
}

int showModal(QWidget &window, AfterModal after)
{
    QPointer<QWidget> guard(&window);
    if (auto *dialog = qobject_cast<QDialog *>(&window))
        dialog->setResult(0);
    CloseSeen closeSeen(window);
    centreOnOwner(window);
    {
        TopmostLift lift;
        const detail::ModalRun run(window);
        if (DriverHooks::active())
            DriverHooks::window(window);
        else
            runModalLoop(window);
    }
    int result = 0;
    if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
        result = dialog->result();
    const bool closed = closeSeen.seen() && guard && !guard->isVisible();
    if (after == AfterModal::Unload && guard && !closed)
        unload(*guard);
    return result;
}

StepAside::StepAside(QWidget &window) : m_window(&window)
{
    window.setProperty(steppedAside, true);
    window.hide();
}

StepAside::~StepAside()
{
    // Clearing the mark of a window still hidden ends its modal run.
    if (m_window && m_window->property(steppedAside).toBool())
        m_window->setProperty(steppedAside, QVariant());
}

void StepAside::showAgain()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->setProperty(steppedAside, QVariant());
}

void rememberSize(QWidget &dialog, const std::function<QSize()> &loadTwips,
                  std::function<void(QSize)> storeTwips)
{
    const QSize design = twipsGeometry(dialog).size();
    const QSize screen(Screen::Width(), Screen::Height());
    QSize size;
    try {
        if (loadTwips)
            size = loadTwips();
    } catch (...) {
        size = QSize();
    }
    // A size that fills the whole screen both ways is what a dialog closed maximised used to
    // leave behind, not a size the user dragged it to: the dialog comes back at its design
    // size instead of covering the screen at every opening.
    if (size.width() >= screen.width() && size.height() >= screen.height())
        size = QSize();
    size = size.expandedTo(design).boundedTo(screen);
    if (storeTwips) {
        try {
            storeTwips(size);
        } catch (...) {
            // Sizing the window does not depend on the stored copy.
        }
    }
    resizeInTwips(dialog, size.width(), size.height());
    new SizeKeeper(dialog, std::move(storeTwips)); // a child of the dialog, gone with it
}

namespace detail {

void resetTopmost()
{
    topmost = {};
    liftDepth = 0;
}

} // namespace detail

} // namespace forms
