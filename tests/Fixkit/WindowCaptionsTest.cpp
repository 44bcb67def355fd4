#include "FixkitTest.h"

#include "AboutFrm.h"
#include "CaptionCheck.h"
#include "LaunchRecorder.h"
#include "WindowTour.h"
#include "frmEditPath.h"
#include "frmMain.h"
#include "frmSelectView.h"

namespace {

using WindowCaptionsTest = FixkitTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    withoutDriver();
    LaunchRecorder launches;
    CaptionReport report;
    visitForms<frmMain, AboutFrm, frmEditPath, frmSelectView>(
        [&report](QWidget &window, const QString &route) { report.check(window, route); });
    EXPECT_TRUE(report.clean()) << report.text();
}

} // namespace
