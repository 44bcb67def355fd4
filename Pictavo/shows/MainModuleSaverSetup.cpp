/*
 * Connects the screen saver settings dialog with the main program through hooks, so that neither
 * calls the other directly. SaverSetup::Links lets the dialog fetch the settings, open other
 * dialogs and return its choices; MainModule::Saver lets loadShowIntoSaver() read and fill the
 * dialog. Values go out through program() and come back through stored().
 */
#include "MainModuleSaverSetup.h"

#include "Controls.h"
#include "Forms.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "Pointer.h"
#include "SaverSetup.h"
#include "frmAbout.h"

namespace MainModule {

namespace {

SaverSetupProgram program()
{
    // Fills the show library from the current settings as well, so both hold the same state when
    // the dialog asks.
    prepareShowFiles();
    SaverSetupProgram values;
    values.passwordDelay = PasswordDelay;
    values.resumeLastDisplayed = ResumeLastDisplayed;
    values.previewBackRGB = PreviewBackRGB;
    // A reference into the returned object: what is set through it is part of the result.
    ModuleSlides::SaverRecords &records = values.records;
    records.settingsFile = AppPath + QStringLiteral("PICTAVO.INI");
    records.keepRecent = KeepRecent;
    records.recentShows = RecentShows;
    // Platform 2 is the Windows NT family in the Windows version API. stored() relies on this
    // flag.
    records.windowsNT = PlatformId == 2;
    return values;
}

void stored(const ModuleSlides::SaverChoices &choices, const ModuleSlides::SaverRecords &records)
{
    RecentShows = records.recentShows;
    LastSlideShow = choices.show;
    ResumeLastDisplayed = choices.startLast;
    // On Windows NT the delay is always stored as 0, whatever was chosen.
    PasswordDelay = records.windowsNT ? 0 : qint16(choices.passwordDelay);
    ScreenSaverSound = choices.yesSound;
    // The show options are not part of the two arguments; they are fetched from
    // ModuleSlides::Options.
    takeShowOptions();
}

// The load dialog reaches the settings dialog while it is loaded; outside it, the dialog's
// controls are not there to name a show in.
SaverSetup *dialog()
{
    return forms::Form<SaverSetup>::find();
}

} // namespace

SaverSetupHooks installSaverSetupLinks()
{
    SaverSetupHooks hooks;
    hooks.program = SaverSetup::Links.program.install(program);
    hooks.selectShowFile = SaverSetup::Links.selectShowFile.install(
        [] { forms::Form<LoadSlideFile>::showModal(forms::AfterModal::Unload); });
    // The picture of the settings dialog opens the About box.
    hooks.aboutBox = SaverSetup::Links.aboutBox.install([] {
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        forms::Form<frmAbout>::showModal(forms::AfterModal::Unload);
        forms::setMousePointer(forms::vbDefault);
    });
    hooks.stored = SaverSetup::Links.stored.install(stored);
    hooks.currentFile = Saver.currentFile.install([] {
        SaverSetup *setup = dialog();
        // Without a loaded dialog the answer is empty, which loadShowIntoSaver() takes as no
        // earlier show to return to.
        return setup ? setup->lblCurrentFile->text() : QString();
    });
    // The second argument, the bare name, is not used: the dialog gets the path alone.
    hooks.setFile = Saver.setFile.install([](const QString &path, const QString &) {
        if (SaverSetup *setup = dialog())
            setup->setFile(path);
    });
    hooks.fill = Saver.fill.install([](const ModuleSlides::SaverDialogState &state) {
        if (SaverSetup *setup = dialog())
            setup->fill(state);
    });
    return hooks;
}

} // namespace MainModule
