/*
 * Drives the pause overlay of a running slide show through PauseKey and ShowOverlay, and checks
 * what a key press leaves behind in the two timers, the sound and the toolbar. The overlay lives
 * while the call that opened it is still running, so a test hands its steps to driver().work first
 * and makes the call afterwards. The fixture owns the timers and counts beeps through the static
 * frmPaused::beep hook.
 */
#include "frmPaused.h"

#include "Controls.h"
#include "Forms.h"
#include "KitFixture.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ShowPlayerSettings.h"
#include "Timer.h"
#include "frmToolbar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class frmPausedTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        slideTimer = std::make_unique<forms::Timer>();
        slideTimer->setInterval(5000);
        timerMouse = std::make_unique<forms::Timer>();
        timerMouse->setInterval(2000);
        frmPaused::beep = [this] { ++beeps; };
    }
    void TearDown() override
    {
        // The hook captures this fixture but belongs to the class, so left in place it would point
        // at a destroyed object after the test.
        frmPaused::beep = nullptr;
        frmToolbar::UnloadToolbar();
        KitTest::TearDown();
    }

    // Presses P once; the overlay that comes up is read and left to its own timer.
    QString pause()
    {
        // Filled in by the callback while PauseKey runs. If no overlay came up it would stay empty
        // and the caller's comparison would fail.
        QString said;
        driver().work<frmPaused>([&said](frmPaused &overlay) {
            said = overlay.lblMsg->text() + u'|' + overlay.lblMsg2->text();
            EXPECT_TRUE(overlay.TimerPause->isEnabled());
            overlay.TimerPause->fire();
        });
        frmPaused::PauseKey(*slideTimer, *timerMouse, ModuleSlides::Options.ShowToolbar);
        return said;
    }

    std::unique_ptr<forms::Timer> slideTimer;
    std::unique_ptr<forms::Timer> timerMouse;
    int beeps = 0;
};

TEST_F(frmPausedTest, PauseThenResume)
{
    const struct
    {
        const char *name;
        bool beep;
        // One beep for pausing and one for resuming make 2; the count starts again from 0 in each
        // round.
        int beeps;
    } cases[] = {{"silent", false, 0}, {"with the pause sound", true, 2}};
    for (const auto &c : cases) {
        ShowPlayer::settings.MakePauseSnd = c.beep;
        beeps = 0;
        slideTimer->setEnabled(true);
        EXPECT_EQ(pause(), QStringLiteral("Paused...|Paused...")) << c.name;
        EXPECT_FALSE(slideTimer->isEnabled()) << c.name;
        EXPECT_EQ(pause(), QStringLiteral("Resumed...|Resumed...")) << c.name;
        EXPECT_TRUE(slideTimer->isEnabled()) << c.name;
        EXPECT_EQ(beeps, c.beeps) << c.name;
        EXPECT_FALSE(forms::Form<frmPaused>::isLoaded()) << c.name;
    }
}

TEST_F(frmPausedTest, SlideWithoutTimeCannotPause)
{
    slideTimer->setInterval(0);
    ShowPlayer::settings.MakePauseSnd = true;
    timerMouse->setEnabled(true);
    // Queued before the key is pressed, because the message box takes its answer while PauseKey is
    // still running.
    driver().answer(forms::vbOK);
    frmPaused::PauseKey(*slideTimer, *timerMouse, false);
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("Pause key has been disabled.\r\n\r\nThis slide does not "
                                       "have a time interval, next slide will need to be "
                                       "selected manually..."));
    EXPECT_EQ(box.icon, forms::vbInformation);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
    // The refusal makes no sound even with MakePauseSnd on, and both timers are still enabled
    // afterwards.
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(timerMouse->isEnabled());
    EXPECT_TRUE(slideTimer->isEnabled());
}

TEST_F(frmPausedTest, ToolbarShowsWhetherTheShowIsPaused)
{
    ModuleSlides::Options.ShowToolbar = true;
    ASSERT_TRUE(frmToolbar::ShowToolbar({}, QStringLiteral("a.bmp"), QString()));
    slideTimer->setEnabled(true);
    pause();
    // The tooltip names what the next P will do, so a paused show offers RESUME.
    EXPECT_EQ(forms::Form<frmToolbar>::get().ImagePause->toolTip(),
              QStringLiteral("RESUME slide show.  (P Key)"));
    pause();
    EXPECT_EQ(forms::Form<frmToolbar>::get().ImagePause->toolTip(),
              QStringLiteral("PAUSE slide show.  (P Key)"));
}

TEST_F(frmPausedTest, AnyKeyOrButtonClosesIt)
{
    const struct
    {
        const char *name;
        std::function<void(frmPaused &)> act;
    } cases[] = {
        {"key",
         [](frmPaused &overlay) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
             QCoreApplication::sendEvent(&overlay, &key);
         }},
        {"button let go on the box",
         [](frmPaused &overlay) {
             QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&overlay, &up);
         }},
        {"button let go on its text",
         [](frmPaused &overlay) {
             QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(overlay.lblMsg, &up);
         }},
    };
    for (const auto &c : cases) {
        bool closed = false;
        driver().work<frmPaused>([&](frmPaused &overlay) {
            c.act(overlay);
            // Read straight after the event, with no event loop run by the test in between, so
            // that the key or button is what closed the overlay and not its own timer.
            closed = !forms::Form<frmPaused>::isLoaded();
        });
        frmPaused::ShowOverlay(false);
        EXPECT_TRUE(closed) << c.name;
    }
}

} // namespace
