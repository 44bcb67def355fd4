#include "LauncherFixture.h"

#include "AboutFrm.h"
#include "CaptionCheck.h"
#include "frmGetFolder.h"
#include "frmMain.h"
#include "frmPreferences.h"
#include "frmWPRotate.h"

namespace {

using WindowCaptionsTest = LauncherTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    withoutDriver();
    expectWholeCaptions<frmMain, AboutFrm, frmGetFolder, frmPreferences, frmWPRotate>();
}

} // namespace
