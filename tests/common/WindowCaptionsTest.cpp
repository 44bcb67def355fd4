#include "KitFixture.h"

#include "CaptionCheck.h"
#include "LaunchRecorder.h"
#include "WaitCopyFrm.h"
#include "WaitFrm.h"
#include "WindowTour.h"

namespace {

using WindowCaptionsTest = KitTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    withoutDriver();
    LaunchRecorder launches;
    CaptionReport report;
    visitForms<WaitFrm, WaitCopyFrm>(
        [&report](QWidget &window, const QString &route) { report.check(window, route); });
    EXPECT_TRUE(report.clean()) << report.text();
}

} // namespace
