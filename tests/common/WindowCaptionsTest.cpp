#include "KitFixture.h"

#include "CaptionCheck.h"
#include "WaitCopyFrm.h"
#include "WaitFrm.h"

namespace {

using WindowCaptionsTest = KitTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    withoutDriver();
    expectWholeCaptions<WaitFrm, WaitCopyFrm>();
}

} // namespace
