#include "FixkitTest.h"

#include "AboutFrm.h"
#include "CaptionCheck.h"
#include "frmEditPath.h"
#include "frmMain.h"
#include "frmSelectView.h"

namespace {

using WindowCaptionsTest = FixkitTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    withoutDriver();
    expectWholeCaptions<frmMain, AboutFrm, frmEditPath, frmSelectView>();
}

} // namespace
