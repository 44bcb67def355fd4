#include "RemoverFixture.h"

#include "CaptionCheck.h"
#include "RemoveDoneFrm.h"
#include "RemoveFrm.h"
#include "RemoveWaitFrm.h"

namespace {

using WindowCaptionsTest = RemoverTest;

// Each window as it first shows, on each of its tab pages.
TEST_F(WindowCaptionsTest, EveryWindowShowsWholeCaptionsAndPictures)
{
    withoutDriver();
    expectWholeCaptions<RemoveFrm, RemoveDoneFrm, RemoveWaitFrm>();
}

} // namespace
