#include "KeyPreview.h"

#include "Application.h"
#include "KeyRules.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

namespace {

class KeyGuard : public QObject
{
public:
    using QObject::QObject;

    void forget() { m_downIn.clear(); }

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
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        const quint32 id = keyId(key);
        if (type == QEvent::KeyPress && !key.isAutoRepeat()) {
            m_downIn.insert(id, window);
            return false;
        }
        // A release, or a repeat of a key held down: kept from a window the key did not go
        // down in. The record stays after the release, because an unhandled key event travels
        // on to the parent widgets and comes by here again for each.
        const auto down = m_downIn.constFind(id);
        return down == m_downIn.cend() || down->data() != window;
    }

private:
    // The key's place on the keyboard where the platform gives it, so that a release matches
    // its press even when a modifier changed in between (Shift+1 goes down as "!").
    static quint32 keyId(const QKeyEvent &key)
    {
        return key.nativeScanCode() != 0 ? key.nativeScanCode() | 0x8000'0000u : quint32(key.key());
    }

    QHash<quint32, QPointer<const QWidget>> m_downIn;
};

QPointer<KeyGuard> &guard()
{
    static QPointer<KeyGuard> installed;
    return installed;
}

} // namespace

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
    return m_handler(*static_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event));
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

} // namespace detail

} // namespace forms
