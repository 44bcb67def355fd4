/*
 * A QTimer supplies the ticks, and both setters start or stop it from the interval and the enabled
 * flag together. The clock and fire() meet in tick(), whose flag bars re-entry.
 */
#include "Timer.h"

#include <QPointer>
#include <QTimer>

namespace forms {

Timer::Timer(QObject *parent) : QObject(parent), m_clock(new QTimer(this))
{
    connect(m_clock, &QTimer::timeout, this, &Timer::tick);
}

Timer::~Timer() = default;

rt::Error Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0)
        return {rt::errInvalidProcedureCall};
    m_interval = milliseconds;
    restart();
    return {};
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

bool Timer::isRunning() const
{
    return m_enabled && m_interval > 0;
}

void Timer::fire()
{
    if (!isRunning() || m_inHandler)
        return;
    // Comes before the handler, which may delete this timer or disable it; the handler's own
    // setting then stands.
    restart();
    tick();
}

void Timer::restart()
{
    if (isRunning())
        m_clock->start(m_interval);
    else
        m_clock->stop();
}

void Timer::tick()
{
    if (m_inHandler)
        return;
    const QPointer<Timer> alive(this);
    m_inHandler = true;
    Q_EMIT Tick();
    // The handler may have unloaded the window, and this timer with it.
    if (alive)
        m_inHandler = false;
}

} // namespace forms
