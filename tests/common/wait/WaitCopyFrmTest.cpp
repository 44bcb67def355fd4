/*
 * Checks the progress window of a file copy, whose Cancel button raises the global flag
 * MainModule::CopyCancelled. Form<WaitCopyFrm>::get() loads the window when it is not loaded, and
 * loading clears the flag; unload() leaves it, so a caller can still read it after the window has
 * gone.
 */
#include "KitFixture.h"

#include "MainModule.h"
#include "ResPictures.h"
#include "WaitCopyFrm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

class WaitCopyFrmTest : public KitTest
{
protected:
    void TearDown() override
    {
        // The option is held as a pointer to a test's local variable, so it is cleared before
        // another test can load the window.
        WaitCopyFrm::setTopMostOption(nullptr);
        KitTest::TearDown();
    }
};

TEST_F(WaitCopyFrmTest, LoadClearsTheCancelFlag)
{
    MainModule::CopyCancelled = true;
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();

    EXPECT_FALSE(MainModule::CopyCancelled);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Pictavo - [Copying Files...]"));
    EXPECT_EQ(progress.lblMsg->text(), QStringLiteral("Copying files, please wait..."));
    EXPECT_EQ(progress.CmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(progress.CmdCancel->toolTip(), QStringLiteral("Click here to cancel file copy."));
    EXPECT_EQ(progress.Image1->toolTip(), QStringLiteral("Copying files, please wait..."));
    EXPECT_EQ(progress.Image1->pixmap().toImage(),
              rt::LoadResPicture(126, rt::vbResIcon).toImage());
    EXPECT_EQ(progress.ProgressBar1->value(), 0);
    // Cancel is the way to stop a copy: closing the window would unload it under the loop.
    EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(WaitCopyFrmTest, CancelTakesOnePress)
{
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    progress.show();
    progress.CmdCancel->click();
    EXPECT_TRUE(MainModule::CopyCancelled);
    EXPECT_FALSE(progress.CmdCancel->isEnabled());
    EXPECT_TRUE(progress.isVisible());

    // The caller's loop has seen the flag; a second press must not raise it again.
    MainModule::CopyCancelled = false;
    progress.CmdCancel->click();
    // click() does nothing on a disabled button, so the handler is also called directly: it must
    // ignore the second press by itself.
    progress.CmdCancel_Click();
    EXPECT_FALSE(MainModule::CopyCancelled);
}

TEST_F(WaitCopyFrmTest, FlagStaysUntilTheWindowLoadsAgain)
{
    forms::Form<WaitCopyFrm>::get().CmdCancel->click();
    ASSERT_TRUE(forms::Form<WaitCopyFrm>::unload());
    EXPECT_TRUE(MainModule::CopyCancelled);

    WaitCopyFrm &again = forms::Form<WaitCopyFrm>::get();
    EXPECT_FALSE(MainModule::CopyCancelled);
    EXPECT_TRUE(again.CmdCancel->isEnabled());
}

TEST_F(WaitCopyFrmTest, RaisedAtLoadOnlyWithTheAlwaysOnTopOption)
{
    bool topMostWindow = true;
    WaitCopyFrm::setTopMostOption(&topMostWindow);
    EXPECT_TRUE(forms::Form<WaitCopyFrm>::get().raisedOnLoad());
    // The window is raised once at load and does not get the stay-on-top flag.
    EXPECT_FALSE(forms::Form<WaitCopyFrm>::get().windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(forms::Form<WaitCopyFrm>::unload());

    // The option is read through the pointer at load, so the window had to be unloaded for the new
    // value to count.
    topMostWindow = false;
    EXPECT_FALSE(forms::Form<WaitCopyFrm>::get().raisedOnLoad());
}
