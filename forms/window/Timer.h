#pragma once

// The runtime's Timer control: a window's timer that raises its Timer event every Interval
// milliseconds while it is enabled.
//
// - Interval 0 (the start value) stops the events without clearing Enabled.
// - Enabled starts as true. Setting Interval or Enabled starts the count again from zero, also
//   when the value stays the same, so a program re-arms a timer by setting it.
// - The windows' deferred dialogs use one-shot timers of 1 millisecond: a command stores its
//   popup code and enables the timer, and the handler's first step disables it again, so the
//   dialog opens once the menu or button event has returned.
// - A handler that is still running (one that shows a modal window, or lets events through)
//   is not entered again for the same timer; the ticks that fall due meanwhile are dropped,
//   as Windows drops timer messages that pile up.
//
// Tests raise the event with fire() instead of waiting for the clock.

#include "RuntimeError.h"

#include <QObject>

class QTimer;

namespace forms {

class Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    int interval() const { return m_interval; }
    // Milliseconds; error 5 for a negative value (the interval stays). Values above the
    // runtime's 65,535 are kept, so a long slide time runs its full length.
    rt::Error setInterval(int milliseconds);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Enabled with an interval above 0: the events come.
    bool isRunning() const;

    // Raises the Timer event now, as an elapsed interval does: only while the timer runs and
    // its handler is not running; the count starts again.
    void fire();

Q_SIGNALS:
    // The Timer event (a member cannot bear its class's name): connect TimerPopup_Timer here.
    void Tick();

private:
    void restart();
    void tick();

    QTimer *m_clock;
    int m_interval = 0;
    bool m_enabled = true;
    bool m_inHandler = false;
};

} // namespace forms
