#include "EditorFixture.h"

#include "AboutFrm.h"
#include "CaptionCheck.h"
#include "LaunchRecorder.h"
#include "WindowTour.h"
#include "frmBrowse.h"
#include "frmMain.h"
#include "frmPreferences.h"
#include "frmStatus.h"
#include "frmWebWizard.h"

namespace {

using WindowCaptionsTest = EditorTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    withoutDriver();
    LaunchRecorder launches;
    CaptionReport report;
    visitForms<frmMain, AboutFrm, frmBrowse, frmPreferences, frmStatus, frmWebWizard>(
        [&report](QWidget &window, const QString &route) { report.check(window, route); });
    EXPECT_TRUE(report.clean()) << report.text();
}

} // namespace
