#include "KitFixture.h"

#include "CaptionCheck.h"
#include "LaunchRecorder.h"
#include "SaverSetup.h"
#include "WindowTour.h"
#include "frmPaused.h"
#include "frmToolbar.h"

namespace {

using WindowCaptionsTest = KitTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    if (const QString why = dialogFontMissing(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    withoutDriver();
    LaunchRecorder launches;
    // The screen saver dialog asks its program for the settings it opens with.
    SaverSetupProgram program;
    program.records.settingsFile = QStringLiteral("C:\\Pictavo\\PICTAVO.INI");
    const platform::HookInstallation link =
        SaverSetup::Links.program.install([&program] { return program; });
    CaptionReport report;
    visitForms<SaverSetup, frmPaused, frmToolbar>(
        [&report](QWidget &window, const QString &route) { report.check(window, route); });
    EXPECT_TRUE(report.clean()) << report.text();
}

} // namespace
