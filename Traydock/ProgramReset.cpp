/*
 * Resets the shared layer first and the launcher's own values after it, so that the help file name
 * and application title set here are the ones that stay.
 */
#include "ProgramReset.h"

#include "CommonReset.h"
#include "LauncherModule.h"
#include "LauncherStartup.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "TrayIcon.h"
#include "frmWPRotate.h"

namespace Traydock {

void resetProgram(const QString &programPath)
{
    common::resetProgram(programPath);
    ModuleHelp::HelpFileName = QStringLiteral("Traydock.HLP");
    forms::setAppTitle(LauncherModule::LauncherTitle);
    LauncherModule::reset();
    LauncherStartup::reset();
    TrayIcon::setAvailability(nullptr);
    frmWPRotate::RotationDialogMode = 0;
}

} // namespace Traydock
