#include "ProgramReset.h"

#include "MainModuleAddonSet.h"
#include "MainModuleDescriptions.h"
#include "MainModuleDialogState.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleStartup.h"
#include "MainModuleThumbnails.h"
#include "ModuleIODescriptions.h"
#include "ModuleIOPackage.h"
#include "ModuleLang.h"
#include "ShowReset.h"

namespace Pictavo {

void resetProgram(const QString &programPath)
{
    show::resetProgram(programPath);
    // The settings' start values include the favourite folder under AppPath, which the shared
    // routines' reset has just put back; the facts it also sets agree with theirs.
    MainModule::resetSettings();
    MainModule::resetRecent();
    MainModule::resetOpen();
    MainModule::resetShow();
    MainModule::resetDescriptions();
    MainModule::resetDialogState();
    MainModule::resetAddonSet();
    ModuleIO::resetDescriptions();
    ModuleLang::reset();
    MainModuleStartup::reset();
    // The thumbnail browser's list.
    MainModule::resetThumbnails();
    // The show packager's remembered choices.
    ModuleIO::resetPackage();
}

} // namespace Pictavo
