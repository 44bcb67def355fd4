/*
 * Turns an Inhibition's lifetime into a pair of D-Bus calls. Building one asks the backend in use
 * for a cookie, and releasing it hands that cookie to the backend in use at that time, so
 * setBackend belongs before the first hold or after the last. The replaceable backend is a
 * process-wide pointer that is not owned here; null means the session bus.
 */
#include "ScreenSaverInhibit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace platform::screensaver {

namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");

class SessionBusBackend : public Backend
{
public:
    std::optional<quint32> inhibit(const QString &application, const QString &reason) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface() ||
            !bus.interface()->isServiceRegistered(Service).value())
            return std::nullopt;
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Inhibit"));
        call << application << reason;
        // The call blocks, so the wait is limited to two seconds: a service that does not answer
        // delays the start of a show by that much and then counts as a refusal.
        const QDBusReply<quint32> reply = bus.call(call, QDBus::Block, 2000);
        if (!reply.isValid())
            return std::nullopt;
        return reply.value();
    }

    void uninhibit(quint32 cookie) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("UnInhibit"));
        call << cookie;
        bus.call(call, QDBus::Block, 2000);
    }
};

class NoDesktopBackend : public Backend
{
public:
    std::optional<quint32> inhibit(const QString &, const QString &) override
    {
        return std::nullopt;
    }
    void uninhibit(quint32) override {}
};

Backend *g_backend = nullptr;

} // namespace

Backend &sessionBus()
{
    static SessionBusBackend backend;
    return backend;
}

Backend &noDesktop()
{
    static NoDesktopBackend backend;
    return backend;
}

void setBackend(Backend *backend)
{
    g_backend = backend;
}

Backend &backend()
{
    return g_backend ? *g_backend : sessionBus();
}

Inhibition::Inhibition(const QString &reason)
    : m_cookie(backend().inhibit(QStringLiteral("Pictavo"), reason))
{}

Inhibition::~Inhibition()
{
    release();
}

Inhibition::Inhibition(Inhibition &&other) noexcept : m_cookie(other.m_cookie)
{
    // Copying an optional leaves the source filled, so it is emptied by hand; otherwise both
    // objects would give back the same cookie.
    other.m_cookie.reset();
}

Inhibition &Inhibition::operator=(Inhibition &&other) noexcept
{
    if (this != &other) {
        // The hold this object already has is given back first, because its cookie is about to be
        // overwritten.
        release();
        m_cookie = other.m_cookie;
        other.m_cookie.reset();
    }
    return *this;
}

void Inhibition::release()
{
    if (!m_cookie)
        return;
    const quint32 cookie = *m_cookie;
    // Cleared before the call, so a second release, or the destructor after a release, finds
    // nothing to give back.
    m_cookie.reset();
    backend().uninhibit(cookie);
}

} // namespace platform::screensaver
