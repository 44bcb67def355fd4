// The launcher window's wallpaper and screen saver commands and the rotation timer. The
// picked file becomes the wallpaper (always as the bitmap Pictavo Wallpaper.BMP in the
// Windows folder) or the suite's screen saver show; the rotation dialog opens from a one-shot
// timer so that the menu command has returned first.

#include "frmMain.h"

#include "DesktopPrograms.h"
#include "Forms.h"
#include "LauncherModule.h"
#include "MainModule.h"
#include "MainModuleSaver.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleRotate.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Process.h"
#include "Timer.h"
#include "frmWPRotate.h"

using LauncherModule::Kind;

// Called by frmWPRotate::CmdOK_Click once new rotation settings are stored. When prepareResume
// returns false, neither the tick nor the timer is started.
void frmMain::ResumeRotation()
{
    if (!ModuleRotate::prepareResume())
        return;
    // The tick is run directly here, so a change that is already due need not wait for the timer's
    // first timeout.
    TimerRotate_Timer();
    TimerRotate->setEnabled(true);
}

void frmMain::StopRotateTimer()
{
    TimerRotate->setEnabled(false);
}

// RotateTick decides whether the timer goes on: on false it is switched off and stays off until
// ResumeRotation enables it again.
void frmMain::TimerRotate_Timer()
{
    if (!ModuleRotate::RotateTick())
        StopRotateTimer();
}

void frmMain::TimerPopup_Timer()
{
    // The timer is disabled before the modal dialog opens. The dialog runs an event loop of its
    // own, and a timer still enabled would fire again in there and try to open the dialog a second
    // time.
    TimerPopup->setEnabled(false);
    forms::Form<frmWPRotate>::showModal(forms::AfterModal::Unload);
    // Execution gets here only after the dialog has closed. Its closeEvent sets the hourglass, so
    // the normal pointer has to be put back here.
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuRotate_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The mode must be set before the timer fires, because the dialog's constructor already reads
    // it through frmWPRotate::kind(). Zero stands for wallpapers.
    frmWPRotate::RotationDialogMode = 0;
    TimerPopup->setEnabled(true);
}

void frmMain::mnuRotateSS_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // A mode other than 0 makes the same dialog edit the screen saver list.
    frmWPRotate::RotationDialogMode = 1;
    TimerPopup->setEnabled(true);
}

// The hourglass is set first, so each way out of this method, early return or not, has to set the
// default pointer again.
void frmMain::mnuSetSaver_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString file = GetTheFilename();
    if (file.isEmpty()) {
        forms::MsgBox(QStringLiteral("Select the slide show file that you would like to make your "
                                     "current screen saver and then try again..."),
                      forms::vbOKOnly | forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The test is against No, so any other answer goes ahead.
    if (forms::MsgBox(QStringLiteral("Set your current screen saver to the following file?") +
                          MainModule::CrLf2 + file,
                      forms::vbQuestion | forms::vbYesNo) != forms::vbNo) {
        ModuleRotate::makeShowScreenSaver(file);
        // A rotation that is still on could later replace the show just chosen, hence the second
        // question. It is asked only while rotation is on, and only an explicit Yes turns the flag
        // off.
        if (LauncherModule::Saver.on &&
            forms::MsgBox(QStringLiteral("Do you want to stop rotating screen savers?"),
                          forms::vbQuestion | forms::vbYesNo) == forms::vbYes)
            LauncherModule::Saver.on = false;
        forms::DoEvents();
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuNone_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // An empty title means that no saver is active. The user is told so and nothing is changed.
    const QString title = ModuleRotate::GetCurrentScreenSaver();
    if (title.isEmpty()) {
        forms::MsgBox(QStringLiteral("A screen saver is currently not active on this computer..."),
                      forms::vbOKOnly | forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // With rotation on, the title is only the saver of the moment, so the question is about the
    // rotation as a whole. Otherwise it names the one saver in quotes.
    const QString question = LauncherModule::Saver.on
                                 ? QStringLiteral("Stop rotating screen saver files?")
                                 : QStringLiteral("Stop showing the following screen saver?") +
                                       MainModule::CrLf2 + u'"' + title + u'"';
    if (forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo) != forms::vbNo) {
        // The flag goes off before the saver is cleared and before DoEvents, which can let the
        // rotation timer fire, so such a tick already finds saver rotation off.
        LauncherModule::Saver.on = false;
        ModuleRotate::ClearCurrentScreenSaver();
        forms::DoEvents();
    }
    forms::setMousePointer(forms::vbDefault);
}

// Works in a fixed order: pick, confirm, load, save as a bitmap, apply. applyWallpaper is reached
// only when loading and saving have both succeeded, and each failure shows its own message and
// resets the pointer.
void frmMain::mnuWallpaperSet_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString file = GetTheFilename();
    if (file.isEmpty()) {
        forms::MsgBox(QStringLiteral("Select the file to set as your wallpaper and then try "
                                     "again..."),
                      forms::vbOKOnly | forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Set your wallpaper to the following file?") +
                          MainModule::CrLf2 + file,
                      forms::vbQuestion | forms::vbYesNo) == forms::vbNo) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const rt::LoadedPicture loaded = rt::LoadPicture(file);
    // The program is being asked to end: the wallpaper stays as it is.
    if (loaded.stopped()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // A load that reports success but carries a null picture is treated as a failure too, since
    // there would be nothing to save.
    if (!loaded.ok() || loaded.picture.isNull()) {
        forms::MsgBox(QStringLiteral("Could not open the selected file, unable to set wallpaper.") +
                          MainModule::CrLf2 + loaded.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The name is appended without a separator, so GetWindowsFolder has to end in one. If it
    // returned an empty string, the result would be the bare name Pictavo Wallpaper.BMP, which
    // means the current directory. The next statement therefore turns an empty folder into a
    // path-not-found error instead of saving.
    const QString bitmap = ModuleIO::GetWindowsFolder() + QStringLiteral("Pictavo Wallpaper.BMP");
    const rt::Error saved = ModuleIO::GetWindowsFolder().isEmpty()
                                ? rt::Error{rt::errPathNotFound}
                                : rt::SavePicture(loaded.picture, bitmap);
    if (saved.failed()) {
        forms::MsgBox(QStringLiteral("Unable to set the selected file as your wallpaper.") +
                          MainModule::CrLf2 + saved.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The desktop gets the converted copy and not the picked file, so the user may move or delete
    // the original afterwards.
    ModuleRotate::applyWallpaper(bitmap);
    if (LauncherModule::Wallpaper.on &&
        forms::MsgBox(QStringLiteral("Do you want to stop rotating wallpaper files?"),
                      forms::vbQuestion | forms::vbYesNo) == forms::vbYes)
        LauncherModule::Wallpaper.on = false;
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// The hourglass is set only after the question, so the two early returns need no pointer reset.
void frmMain::mnuWallpaperClear_Click()
{
    const QString current = MainModule::GetDesktopWallpaper();
    if (current.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nothing to clear, desktop wallpaper is currently not in "
                                     "use..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    const QString question = LauncherModule::Wallpaper.on
                                 ? QStringLiteral("Stop rotating desktop wallpaper files?")
                                 : QStringLiteral("Stop showing the following desktop wallpaper "
                                                  "file?") +
                                       MainModule::CrLf2 + current;
    if (forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo) == forms::vbNo)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // As in mnuNone_Click, rotation goes off first, so that no tick during DoEvents works with the
    // old flag. The empty path then stands for no wallpaper.
    LauncherModule::Wallpaper.on = false;
    ModuleRotate::applyWallpaper(QString());
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

namespace {

// Shared by the commands that open a desktop settings program. It is silent on success and shows
// the caller's text when the start fails.
void startSettings(platform::desktop::Program program, const QString &failure)
{
    if (!platform::desktop::start(program).ok())
        forms::MsgBox(failure, forms::vbOKOnly | forms::vbInformation);
}

} // namespace

void frmMain::mnuSSProperties_Click()
{
    startSettings(platform::desktop::Program::ScreenSaverSettings,
                  QStringLiteral("An error occurred while trying to open the screen saver "
                                 "properties dialog..."));
}

void frmMain::mnuWallProperties_Click()
{
    startSettings(platform::desktop::Program::DisplaySettings,
                  QStringLiteral("An error occurred while trying to open the display properties "
                                 "dialog..."));
}

// Opens the same settings program as mnuWallProperties_Click.
void frmMain::mnuDisplayProperties_Click()
{
    startSettings(platform::desktop::Program::DisplaySettings,
                  QStringLiteral("An error occurred while trying to open the display properties "
                                 "dialog..."));
}

void frmMain::mnuSSSettings_Click()
{
    // AppPath must end in a separator, as the file name is appended directly. The switch is handed
    // over as a separate argument, while the last string holds the same command as one line of
    // text.
    const QString program = MainModule::AppPath + QStringLiteral("Pictavo.EXE");
    startProgram(program, {QStringLiteral("/C")},
                 QStringLiteral("Unable to start Pictavo to show the screen saver settings."),
                 program + QStringLiteral(" /C"));
}
