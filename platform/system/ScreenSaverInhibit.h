#pragma once

// The desktop's screen saver held off while a show runs: the freedesktop.org ScreenSaver
// service's Inhibit call on the session bus, given back when the holder ends. A show never
// switches the user's screen saver setting off and on again (a crash between the two would
// leave it off for good); an inhibition ends with the process at the latest.
//
// Where no session bus or no such service answers, nothing is held and the show runs all the
// same. Tests put a backend of their own in place of the bus (and the test sandbox puts one
// that finds no desktop), so no test depends on the machine it runs on.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform::screensaver {

// What talks to the desktop.
class Backend
{
public:
    virtual ~Backend() = default;
    // A cookie for the inhibition, or nothing when the desktop cannot hold its screen saver.
    virtual std::optional<quint32> inhibit(const QString &application, const QString &reason) = 0;
    virtual void uninhibit(quint32 cookie) = 0;
};

// The session bus's org.freedesktop.ScreenSaver service.
Backend &sessionBus();
// A machine without a desktop to ask: every inhibition is refused.
Backend &noDesktop();

// The backend in use; null puts the session bus back.
void setBackend(Backend *backend);
Backend &backend();

// Holds the desktop's screen saver off from construction to destruction (or release).
class Inhibition
{
public:
    Inhibition() = default;
    explicit Inhibition(const QString &reason);
    ~Inhibition();
    Inhibition(Inhibition &&other) noexcept;
    Inhibition &operator=(Inhibition &&other) noexcept;
    Inhibition(const Inhibition &) = delete;
    Inhibition &operator=(const Inhibition &) = delete;

    // The desktop took the inhibition.
    bool held() const { return m_cookie.has_value(); }
    void release();

private:
    std::optional<quint32> m_cookie;
};

} // namespace platform::screensaver
