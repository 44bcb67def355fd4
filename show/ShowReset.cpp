#include "ShowReset.h"

#include "CommonReset.h"
#include "MainModulePlayMovie.h"
#include "ModuleSlides.h"
#include "PicturePrefetch.h"
#include "Transitions.h"
#include "ShowPlayerSettings.h"
#include "frmToolbar.h"
#include "ShowWindowState.h"

namespace show {

void resetProgram(const QString &programPath)
{
    common::resetProgram(programPath);
    ModuleSlides::reset();
    MainModule::resetPlayMovie();
    // The transition flags, speed and frame clock.
    Transitions::resetTransitions();
    // The show player's settings and the toolbar's flags.
    ShowPlayer::reset();
    frmToolbar::ToolbarClosed = false;
    frmToolbar::ConfirmToolbarClose = false;
    ShowWindow::reset();
    PicturePrefetch::reset();
}

} // namespace show
