#include "ShowReset.h"

#include "CommonReset.h"
#include "MainModulePlayMovie.h"
#include "ModuleSlides.h"
#include "ShowWindowState.h"

namespace show {

void resetProgram(const QString &programPath)
{
    common::resetProgram(programPath);
    ModuleSlides::reset();
    MainModule::resetPlayMovie();
    ShowWindow::reset();
}

} // namespace show
