#include "KitFixture.h"

#include "Timer.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

using forms::Timer;

class TimerTest : public KitTest
{
protected:
    // Lets the clock under a timer run out once, as the event loop would deliver it.
    static void elapse(Timer &timer)
    {
        QTimer *clock = timer.findChild<QTimer *>();
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(clock->isActive());
        QTimerEvent event(clock->timerId());
        QCoreApplication::sendEvent(clock, &event);
    }

    static bool clockRuns(Timer &timer) { return timer.findChild<QTimer *>()->isActive(); }
};

TEST_F(TimerTest, StartsEnabledWithoutAnInterval)
{
    Timer timer;
    int ticks = 0;
    QObject::connect(&timer, &Timer::Tick, &timer, [&] { ++ticks; });
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_EQ(timer.interval(), 0);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(clockRuns(timer));
    timer.fire();
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, TheDeferredDialogTimerRunsItsHandlerOnce)
{
    // A window's popup timer: 1 millisecond, disabled at design; the command enables it and
    // the handler disables it as its first step.
    Timer popup;
    ASSERT_FALSE(popup.setInterval(1).failed());
    popup.setEnabled(false);
    EXPECT_FALSE(clockRuns(popup));
    int opened = 0;
    QObject::connect(&popup, &Timer::Tick, &popup, [&] {
        popup.setEnabled(false);
        ++opened;
    });
    popup.setEnabled(true);
    EXPECT_TRUE(popup.isRunning());
    elapse(popup);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(clockRuns(popup));
    popup.fire();
    EXPECT_EQ(opened, 1);
}

TEST_F(TimerTest, IntervalZeroStopsTheEventsButKeepsEnabled)
{
    Timer timer;
    ASSERT_FALSE(timer.setInterval(2000).failed());
    EXPECT_TRUE(clockRuns(timer));
    ASSERT_FALSE(timer.setInterval(0).failed());
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_FALSE(clockRuns(timer));
    // A slide time beyond the runtime's 65,535 milliseconds is kept whole.
    ASSERT_FALSE(timer.setInterval(120000).failed());
    EXPECT_EQ(timer.findChild<QTimer *>()->interval(), 120000);
    EXPECT_EQ(timer.setInterval(-1).number, rt::errInvalidProcedureCall);
    EXPECT_EQ(timer.interval(), 120000);
}

TEST_F(TimerTest, AHandlerStillRunningIsNotEnteredAgain)
{
    Timer timer;
    ASSERT_FALSE(timer.setInterval(1).failed());
    int depth = 0;
    int entered = 0;
    QObject::connect(&timer, &Timer::Tick, &timer, [&] {
        ++entered;
        ++depth;
        EXPECT_EQ(depth, 1);
        // A modal window in the handler lets the clock run out again.
        elapse(timer);
        timer.fire();
        --depth;
    });
    elapse(timer);
    EXPECT_EQ(entered, 1);
    elapse(timer);
    EXPECT_EQ(entered, 2);
}

TEST_F(TimerTest, AHandlerMayUnloadTheWindowThatOwnsTheTimer)
{
    auto window = std::make_unique<QObject>();
    auto *timer = new Timer(window.get());
    ASSERT_FALSE(timer->setInterval(1).failed());
    int ticks = 0;
    QObject::connect(timer, &Timer::Tick, [&] {
        ++ticks;
        window.reset();
    });
    elapse(*timer);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(window, nullptr);
}
