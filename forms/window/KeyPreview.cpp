#include "KeyPreview.h"

#include "Application.h"
#include "KeyRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#ifdef PICTAVO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace forms {

namespace {

std::function<bool(const QKeyEvent &)> &heldProbe()
{
    static std::function<bool(const QKeyEvent &)> probe;
    return probe;
}

// Whether the key of a release is still down on the keyboard, as the X server keeps it: the
// server repeats a held key as a release and a press, and has made both by the time the
// release reaches the program, so that the key of such a release reads down and the key of
// one let go reads up. False where the platform has no such state to ask.
bool keyStillDown(const QKeyEvent &release)
{
    if (const auto &probe = heldProbe())
        return probe(release);
#ifdef PICTAVO_HAVE_XCB
    const quint32 code = release.nativeScanCode();
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || code == 0 || code > 255)
        return false;
    xcb_query_keymap_reply_t *keys =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!keys)
        return false;
    const bool down = keys->keys[code / 8] & (1u << (code % 8));
    std::free(keys);
    return down;
#else
    return false;
#endif
}

// The key's place on the keyboard where the platform gives it, so that a release matches its
// press even when a modifier changed in between (Shift+1 goes down as "!").
quint32 keyId(const QKeyEvent &key)
{
    return key.nativeScanCode() != 0 ? key.nativeScanCode() | 0x8000'0000u : quint32(key.key());
}

// Keys that do their work when they go down, and so must do it once however long they are
// held: Enter presses a button or runs a box's command, Escape cancels, F1 opens a help page.
bool actsOnce(const QWidget &receiver, const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // In a multi-line text box a held Enter types line after line, as any held key types;
        // where it presses the window's default button instead, that press is the kit's Enter
        // rule's to keep single (Controls.cpp).
        const auto *plain = qobject_cast<const QPlainTextEdit *>(&receiver);
        const auto *rich = qobject_cast<const QTextEdit *>(&receiver);
        return !(plain && !plain->isReadOnly()) && !(rich && !rich->isReadOnly());
    }
    case Qt::Key_Escape:
    case Qt::Key_F1:
        return true;
    default:
        return false;
    }
}

class KeyGuard : public QObject
{
public:
    using QObject::QObject;

    void forget()
    {
        m_downIn.clear();
        m_releasedAt.clear();
        m_repeatRelease = {};
    }

    // The X server repeats a held key as a release and a press with the same time stamp, and
    // the release comes first; a press of the keyboard's own never shares its release's time.
    // (Qt marks the pair as a repeat only when the press has already arrived as it handles the
    // release, which under a steady repeat it mostly has not.) Synthetic events carry no time.
    bool pairedWithRelease(const QKeyEvent &key) const
    {
        return key.timestamp() != 0 && m_releasedAt.value(keyId(key)) == key.timestamp();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ApplicationStateChange &&
            QGuiApplication::applicationState() != Qt::ApplicationActive) {
            // Keys let go while another program is in front are never seen here.
            forget();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        auto &key = static_cast<QKeyEvent &>(*event);
        const quint32 id = keyId(key);
        // Noted wherever the release goes (a window first, then its widget), so that the
        // press paired with it is known for a repeat.
        if (type == QEvent::KeyRelease && key.timestamp() != 0)
            m_releasedAt.insert(id, key.timestamp());
        // The release half of a repeat is taken wherever it goes: a held key comes up once,
        // when it is let go, as on a keyboard that repeats only its presses, so that a window
        // acting on a key's release acts once however long it is held.
        if (type == QEvent::KeyRelease && isRepeatRelease(key)) {
            key.accept();
            return true;
        }
        if (!watched->isWidgetType())
            return false;
        const auto &receiver = *static_cast<QWidget *>(watched);
        const QWidget *window = receiver.window();
        const auto down = m_downIn.constFind(id);
        const bool downHere = down != m_downIn.cend() && down->data() == window;
        if (type == QEvent::KeyRelease) {
            // Kept from a window the key did not go down in. The record stays after the
            // release, because an unhandled key event travels on to the parent widgets and
            // comes by here again for each.
            return !downHere;
        }
        // A press, or the shortcut test that comes before it: a shortcut taken there never
        // arrives as a press.
        if (!isKeyRepeat(key)) {
            m_downIn.insert(id, window);
            return false;
        }
        // A repeat does nothing in a window the key did not go down in (the press closed its
        // own window, or opened this one), nor, of a key that acts once, anywhere.
        if (downHere && !actsOnce(receiver, key))
            return false;
        // Claimed ahead of the shortcuts too, then taken.
        key.accept();
        return true;
    }

private:
    // Asked once for each release of the keyboard's (it comes by here again for each widget
    // it travels through), known by its key and time.
    bool isRepeatRelease(const QKeyEvent &release)
    {
        if (release.isAutoRepeat())
            return true;
        if (release.timestamp() == 0)
            return keyStillDown(release);
        const quint32 id = keyId(release);
        if (id != m_repeatRelease.id || release.timestamp() != m_repeatRelease.time)
            m_repeatRelease = {id, release.timestamp(), keyStillDown(release)};
        return m_repeatRelease.repeat;
    }

    QHash<quint32, QPointer<const QWidget>> m_downIn;
    QHash<quint32, quint64> m_releasedAt;
    struct
    {
        quint32 id = 0;
        quint64 time = 0;
        bool repeat = false;
    } m_repeatRelease;
};

// Whether a key release is the one that completes a press of the button it goes to: a button
// held down with Space is clicked when Space comes up.
bool completesButtonPress(const QWidget &control, const QKeyEvent &release)
{
    const auto *button = qobject_cast<const QAbstractButton *>(&control);
    return button && button->isDown() && !release.isAutoRepeat() &&
           (release.key() == Qt::Key_Space || release.key() == Qt::Key_Select);
}

QPointer<KeyGuard> &guard()
{
    static QPointer<KeyGuard> installed;
    return installed;
}

} // namespace

bool isKeyRepeat(const QKeyEvent &key)
{
    if (key.isAutoRepeat())
        return true;
    const KeyGuard *g = guard();
    return g && g->pairedWithRelease(key);
}

void installKeyPreview(QObject &filter)
{
    qApp->installEventFilter(&filter);
    // The filter installed last sees an event first: the kit's key rules and the guard go in
    // again, ahead of it, so that a menu's access key stays the menu's alone.
    detail::keepKeyRulesInFront();
    if (KeyGuard *g = guard())
        qApp->installEventFilter(g);
}

bool isWithin(const QObject &object, const QWidget &ancestor)
{
    for (const QObject *o = &object; o; o = o->parent())
        if (o == &ancestor)
            return true;
    return false;
}

WindowKeyPreview::WindowKeyPreview(QWidget &window, Handler handler)
    : QObject(&window), m_window(window), m_handler(std::move(handler))
{
    installKeyPreview(*this);
}

WindowKeyPreview::~WindowKeyPreview()
{
    qApp->removeEventFilter(this);
}

bool WindowKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() ||
        !isWithin(*watched, m_window))
        return false;
    auto &control = *static_cast<QWidget *>(watched);
    auto &key = *static_cast<QKeyEvent *>(event);
    const bool taken = m_handler(control, key);
    // A button pressed with Space is clicked when the key comes up: a preview that takes the
    // window's key releases would leave it held down and never pressed.
    return taken && !(type == QEvent::KeyRelease && completesButtonPress(control, key));
}

namespace detail {

void installKeyGuard()
{
    installApplicationFilter(guard());
}

void resetKeyGuard()
{
    if (KeyGuard *g = guard())
        g->forget();
}

void setKeyHeldProbe(std::function<bool(const QKeyEvent &)> probe)
{
    heldProbe() = std::move(probe);
}

} // namespace detail

} // namespace forms
