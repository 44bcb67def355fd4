#include "ShowReset.h"

#include "CommonReset.h"
#include "MainModulePlayMovie.h"
#include "ModuleSlides.h"
#include "Transitions.h"

namespace show {

void resetProgram(const QString &programPath)
{
    common::resetProgram(programPath);
    ModuleSlides::reset();
    MainModule::resetPlayMovie();
    // The transition flags, speed and frame clock.
    Transitions::resetTransitions();
}

} // namespace show
