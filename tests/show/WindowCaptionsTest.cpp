#include "KitFixture.h"

#include "CaptionCheck.h"
#include "SaverSetup.h"
#include "frmPaused.h"
#include "frmToolbar.h"

namespace {

using WindowCaptionsTest = KitTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    withoutDriver();
    // The screen saver dialog asks its program for the settings it opens with.
    SaverSetupProgram program;
    program.records.settingsFile = QStringLiteral("C:\\Pictavo\\PICTAVO.INI");
    const platform::HookInstallation link =
        SaverSetup::Links.program.install([&program] { return program; });
    expectWholeCaptions<SaverSetup, frmPaused, frmToolbar>();
}

} // namespace
