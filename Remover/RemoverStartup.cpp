#include "RemoverStartup.h"

#include "RemoveFrm.h"
#include "RemoverModule.h"

#include "Application.h"
#include "CommonReset.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"

#include "RuntimeText.h"

namespace RemoverStartup {

Outcome Main()
{
    using namespace RemoverModule;
    if (anotherCopyRunning()) {
        forms::MsgBox(Title + QStringLiteral(" is already running.") + rt::vbCrLf2 +
                          QStringLiteral("You may not start REMOVER again..."),
                      forms::vbInformation, Title);
        return Outcome::Ended;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::initialiseAppPath();
    AppPath = MainModule::AppPath;
    RemoveCancelled = false;

    const QString windows = ModuleIO::GetWindowsFolder();
    const QString system = ModuleIO::GetSystemFolder();
    if (AppPath.compare(system, Qt::CaseInsensitive) == 0 ||
        AppPath.compare(windows, Qt::CaseInsensitive) == 0) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("You may not run REMOVER.EXE from:") + rt::vbCrLf2 +
                          windows.toUpper() + rt::vbCrLf + QStringLiteral("or") + rt::vbCrLf +
                          system.toUpper() + rt::vbCrLf2 + QStringLiteral("Unable to continue..."),
                      forms::vbCritical, Title);
        return Outcome::Ended;
    }

    TargetFolder = AppPath;
    GetProgramFolderSetting();
    if (!RegisteredFolder.isEmpty())
        TargetFolder = RegisteredFolder;
    LoadRemoveSettings();
    if (ProgramName.isEmpty())
        ProgramName = Product;
    if (RegisteredFolder.isEmpty() && !ProgramNamed) {
        forms::MsgBox(QStringLiteral("Unable to find the ") + Quoted +
                          QStringLiteral(" installation folder, file(s) may have already been "
                                         "deleted.") +
                          rt::vbCrLf2 +
                          QStringLiteral("You may still attempt to remove the application..."),
                      forms::vbExclamation, Title);
    }
    MainModule::DetectWindowsVersion();
    OldWindowsNT = MainModule::OldWindowsNT;
    UnloadAllowed = false;
    RemoveFrm &window = forms::Form<RemoveFrm>::get();
    forms::setMainForm(window);
    window.show();
    return Outcome::Running;
}

void resetProgram(const QString &programPath)
{
    common::resetProgram(programPath);
    RemoverModule::reset();
}

} // namespace RemoverStartup
