#include "EditorFixture.h"

#include "AboutFrm.h"
#include "CaptionCheck.h"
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
    withoutDriver();
    expectWholeCaptions<frmMain, AboutFrm, frmBrowse, frmPreferences, frmStatus, frmWebWizard>();
}

} // namespace
