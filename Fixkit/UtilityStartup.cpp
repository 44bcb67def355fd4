/*
 * Takes the utility from its single-copy check through loading the settings to the shown main
 * window, and puts the same state back on request.
 */
#include "UtilityStartup.h"

#include "UtilityModule.h"
#include "UtilityShow.h"
#include "frmMain.h"

#include "Application.h"
#include "Forms.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShowReset.h"

namespace UtilityStartup {

namespace {

const QString HelpFileName = QStringLiteral("Fixkit.HLP");

} // namespace

Outcome Main()
{
    using namespace UtilityModule;
    if (anotherCopyRunning()) {
        forms::MsgBox(QStringLiteral("You can only run one copy of the ") + Title +
                          QStringLiteral(" at a time..."),
                      forms::vbInformation | forms::vbOKOnly, Title);
        return Outcome::Ended;
    }
    // frmMain::Form_Load puts the default pointer back once the window is built.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::initialiseAppPath();
    ModuleHelp::HelpFileName = HelpFileName;
    LoadUtilitySettings();
    LoadLastFiles();
    // Building the window already uses AppPath and the stored window position, so this has to
    // follow the path and settings calls above.
    frmMain &window = forms::Form<frmMain>::get();
    forms::setMainForm(window);
    window.show();
    return Outcome::Running;
}

void resetProgram(const QString &programPath)
{
    show::resetProgram(programPath);
    ModuleHelp::HelpFileName = HelpFileName;
    UtilityModule::reset();
    UtilityShow::reset();
}

} // namespace UtilityStartup
