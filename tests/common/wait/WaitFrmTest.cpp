#include "KitFixture.h"

#include "MsgBox.h"
#include "Process.h"
#include "ResPictures.h"
#include "WaitFrm.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

class WaitFrmTest : public KitTest
{
protected:
    static QImage shownFrame(const WaitFrm &wait) { return wait.ImageShow->pixmap().toImage(); }
    static QImage icon(int id) { return rt::LoadResPicture(id, rt::vbResIcon).toImage(); }
};

TEST_F(WaitFrmTest, LoadNamesTheProgramAndStartsBlinking)
{
    forms::setAppTitle(QStringLiteral("Pictavo"));
    WaitFrm &wait = forms::Form<WaitFrm>::get();

    // The same version as the main window's status bar shows (its test reads "Version 3.1").
    EXPECT_EQ(wait.windowTitle(), QStringLiteral("Pictavo v3.1"));
    EXPECT_EQ(wait.lblMsg->text(), QStringLiteral("Please wait..."));
    EXPECT_EQ(shownFrame(wait), icon(109));
    EXPECT_EQ(wait.ImageOff->pixmap().toImage(), icon(108));
    EXPECT_FALSE(wait.ImageOn->isVisibleTo(&wait));
    EXPECT_FALSE(wait.picTile->isVisibleTo(&wait));
    EXPECT_TRUE(wait.TimerAnimate->isActive());
    EXPECT_EQ(wait.TimerAnimate->interval(), 333);
    EXPECT_FALSE(wait.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(WaitFrmTest, PictureBlinksWithAPeriodOfTwoTicks)
{
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.TimerAnimate_Timer();
    EXPECT_EQ(shownFrame(wait), icon(108));
    wait.TimerAnimate_Timer();
    EXPECT_EQ(shownFrame(wait), icon(109));
    wait.TimerAnimate_Timer();
    EXPECT_EQ(shownFrame(wait), icon(108));
}

TEST_F(WaitFrmTest, UnloadStopsTheTimerAndALoadStartsAfresh)
{
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading Pictavo, please wait..."));
    wait.show();
    wait.TimerAnimate_Timer();
    const QPointer<QTimer> timer = wait.TimerAnimate;

    EXPECT_TRUE(forms::Form<WaitFrm>::unload());
    EXPECT_FALSE(forms::Form<WaitFrm>::isLoaded());
    if (timer) {
        EXPECT_FALSE(timer->isActive());
    }

    WaitFrm &again = forms::Form<WaitFrm>::get();
    EXPECT_EQ(shownFrame(again), icon(109));
    EXPECT_EQ(again.lblMsg->text(), QStringLiteral("Please wait..."));
    again.TimerAnimate_Timer();
    EXPECT_EQ(shownFrame(again), icon(108));
}

TEST_F(WaitFrmTest, TextureCoversTheBackground)
{
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    const QImage tile = rt::LoadResPicture(127, rt::vbResBitmap).toImage();
    const QImage drawn = wait.grab().toImage();
    ASSERT_LT(wait.height(), tile.height());
    // A corner no control covers shows the first row of tiles.
    const QPoint spot(3, wait.height() - 3);
    EXPECT_EQ(drawn.pixelColor(spot), tile.pixelColor(spot));
}
