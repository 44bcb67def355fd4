// The main window's commands that hand work to the desktop: the wallpaper, the desktop's
// display, screen saver and sound settings, the file manager on a few folders and the media
// player; and the commands that start the suite's companion programs, open help topics, web
// pages and the readme files.
//
// Folders and files reach the programs as arguments of their own (the desktop program table
// of the layer), so a name with blanks or quotes can no longer split into several arguments.

#include "MainViewFrm.h"

#include "DesktopPrograms.h"
#include "HelpEngine.h"
#include "MainModule.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleSaver.h"
#include "MainModuleSettings.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "Process.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "ShellServices.h"
#include "StatusBar.h"
#include "SystemInfo.h"

#include <QScrollBar>

namespace {

using platform::desktop::Program;

// The maker's web address, which the Help menu's last web item opens itself.
const QString MakerWebAddress = QStringLiteral("https://") + MainModule::ProductWebHost + u'/';

// Failure boxes get their text here: the message, CrLf2, the error text and three dots. Callers
// pass a message that ends in its own full stop; with an empty error text the dots stand alone at
// the end.
QString withErrorText(const QString &message, const QString &errorText)
{
    return message + MainModule::CrLf2 + errorText + QStringLiteral("...");
}

// These two paths are the ones mnuLoadWallpaper_Click gives to a picture that exists only as a
// work file, so this test and the choice made there have to change together. Whole paths are
// compared, case included, and an empty name counts as nothing unsaved.
bool isUnsavedImage(const QString &file)
{
    return !file.isEmpty() && (file == ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP") ||
                               file == MainModule::AppPath + QStringLiteral("Untitled.BMP"));
}

} // namespace

// Commands that can tell whether their program started call this only after a success, so a failed
// start never minimises the window. mnuHelpContents_Click gets no such result and calls it
// beforehand.
void MainViewFrm::minimiseWhenTopmost()
{
    // The started program would open behind a window that stays on top.
    if (MainModule::TopMostWindow)
        showMinimized();
}

void MainViewFrm::restoreAfterFailure()
{
    // Both state bits are masked out and the rest kept, so a minimised window comes back and a
    // maximised one drops to its normal size. A window in neither state is left as it is.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

// --- Wallpaper --------------------------------------------------------------------------------

void MainViewFrm::mnuLoadWallpaper_Click()
{
    using namespace MainModule;
    // The question appears only when the open image is one of the two work files, because
    // isUnsavedImage is evaluated first. A No leaves before anything has been touched.
    if (isUnsavedImage(CurrentImageFile) &&
        forms::MsgBox(QStringLiteral("The current file has not been saved.") + CrLf2 +
                          QStringLiteral("Discard changes and continue?"),
                      forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
        return;
    // The picture the desktop shows, where it says which; else the one the suite last set.
    QString wallpaper = platform::desktop::desktopWallpaper();
    if (wallpaper.isEmpty())
        wallpaper = GetDesktopWallpaper();
    if (wallpaper.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nothing to display, desktop wallpaper is currently not in "
                                     "use..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    // Shared by the two failure paths below. The pointer is put right before the box opens, and
    // the file name is emptied before mnuClear runs, so that command finds no image file on
    // record. The lambda ends only itself, so the caller has to return right after it.
    const auto giveUp = [this](const QString &message, const QString &errorText) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(withErrorText(message, errorText), forms::vbOKOnly | forms::vbCritical);
        CurrentImageFile.clear();
        runMenuItem("mnuClear");
    };

    const rt::LoadedPicture loaded = rt::LoadPicture(wallpaper);
    // The program is being asked to end: the image shown stays.
    if (loaded.stopped())
        return;
    // Has to come after the test for a stopped load: giveUp clears the open image, which must not
    // happen when the load was only cut short. A load that succeeds but brings a null picture is
    // treated as a failure as well.
    if (!loaded.ok() || loaded.picture.isNull()) {
        giveUp(QStringLiteral("Unable to read current desktop wallpaper file."),
               loaded.description());
        return;
    }
    // The frame stays hidden until the new picture is set, Form_Resize has run and both scroll
    // bars are back at 0, so the steps in between are not seen. The old scroll positions belonged
    // to the previous picture.
    picFrame->hide();
    MainImage->setPicture(loaded.picture);
    forms::DoEvents();
    Form_Resize();
    hsbPict->setValue(0);
    vsbPict->setValue(0);
    picFrame->show();
    forms::DoEvents();

    // From here on the picture counts as unsaved, since isUnsavedImage recognises this path and
    // the one below. The name is recorded before the file is written, so a failed write has to
    // take it back, which giveUp does.
    CurrentImageFile = ModuleIO::GetTempFolder() + QStringLiteral("Untitled.BMP");
    // Dir is asked first so that GetAttr only sees a file that exists. The mask looks at the
    // read-only bit alone: with the usual Visual Basic values, attribute 33 (archive 32 plus
    // read-only 1) gives 1 and moves the work file to the program folder, while 32 gives 0 and
    // keeps the temporary folder.
    if (!rt::Dir(CurrentImageFile).isEmpty() &&
        (rt::GetAttr(CurrentImageFile) & rt::vbReadOnly) != 0)
        CurrentImageFile = AppPath + QStringLiteral("Untitled.BMP");
    setWindowTitle(QStringLiteral("Pictavo - [") + CurrentImageFile + u']');
    // Panels count from 1 in the order buildStatusBar adds them, so 2 is the "Name" panel that
    // follows "Picture". Inserting a panel before it would send the title to the wrong place.
    forms::Panel &name = StatusBar1->panel(2);
    name.setText(QStringLiteral("Untitled.BMP"));
    name.setToolTipText(QStringLiteral("Untitled.BMP"));

    // The picture is taken from MainImage, so the work file is written from what the window shows
    // and not copied from the wallpaper file.
    const rt::Error saved = rt::SavePicture(MainImage->Picture(), CurrentImageFile);
    if (saved.failed()) {
        giveUp(QStringLiteral("Unable to write wallpaper image to a temporary file."),
               saved.description());
        return;
    }
    // Reached only once the work file has been written, so the panels and the open state are never
    // updated for an image whose file could not be saved.
    UpdateFileInfoPanels();
    SetImageOpenState();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuClearWallpaper_Click()
{
    using namespace MainModule;
    // Only GetDesktopWallpaper is asked here, and the question below names the file it returns.
    // mnuLoadWallpaper_Click uses the same call merely as its fallback.
    const QString wallpaper = GetDesktopWallpaper();
    if (wallpaper.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nothing to clear, desktop wallpaper is currently not in "
                                     "use..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Stop displaying the following desktop wallpaper file?") +
                          CrLf2 + wallpaper,
                      forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
        return;
    // Set after the question has been answered, so the box is not shown under a busy pointer.
    // DoEvents gives the new pointer a chance to appear before the call.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QString none;
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, none,
                              win::SPIF_UPDATEINIFILE | win::SPIF_SENDWININICHANGE);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// --- The desktop's settings and the media player ---------------------------------------------

namespace {

// Unlike the other starters, this one shows a fixed text without the error text of the failed
// start, and it neither minimises the window nor changes its topmost state. The text is read as
// Latin-1, so a message with characters outside that set would need another conversion.
void openSettings(Program program, const char *failure)
{
    if (!platform::desktop::start(program).ok())
        forms::MsgBox(QString::fromLatin1(failure), forms::vbOKOnly | forms::vbInformation);
}

} // namespace

void MainViewFrm::mnuSetScreenSaver_Click()
{
    openSettings(Program::ScreenSaverSettings,
                 "An error occurred while trying to open the screen saver properties dialog...");
}

void MainViewFrm::mnuDisplayProperties_Click()
{
    openSettings(Program::DisplaySettings,
                 "An error occurred while trying to open the display properties dialog...");
}

void MainViewFrm::mnuMultimediaProperties_Click()
{
    openSettings(Program::SoundSettings,
                 "An error occurred while trying to open the multimedia properties dialog...");
}

void MainViewFrm::mnuMediaPlayer_Click()
{
    if (forms::isBusy())
        return;
    using namespace MainModule;
    // The Windows player names (the default) stand for the desktop's player; a program the
    // user chose starts as it is.
    const QString player = MPlayerEXE.trimmed();
    // Only the file name counts, and its case does not: a setting of C:\Tools\WMPlayer.EXE gives
    // wmplayer.exe and so starts the desktop's player, not that file. A setting of blanks is
    // trimmed to nothing and does the same.
    const QString bare = ModuleIO::GetFileNamePart(player).toLower();
    const bool windowsPlayer = player.isEmpty() || bare == u"mplayer2.exe" ||
                               bare == u"mplayer.exe" || bare == u"mplay32.exe" ||
                               bare == u"wmplayer.exe";
    QString errorText;
    bool started = false;
    if (windowsPlayer) {
        const platform::desktop::Started result = platform::desktop::start(Program::MediaPlayer);
        started = result.ok();
        errorText = result.errorText;
    } else {
        rt::Error error;
        // A task number above 0 means the program started; otherwise the reason comes back through
        // error. Both branches fill the same two variables, so the failure handling below serves
        // either player.
        started = rt::ShellProgram(player, {}, rt::vbNormalFocus, &error) > 0;
        errorText = error.description();
    }
    if (!started) {
        // The topmost state is lifted for as long as the box is open. The two calls form a pair,
        // so a return added between them would leave the window without its topmost state.
        SetNoTopmost();
        forms::MsgBox(withErrorText(QStringLiteral("Unable to start Media Player."), errorText),
                      forms::vbOKOnly | forms::vbCritical);
        SetTopmost();
        restoreAfterFailure();
        return;
    }
    minimiseWhenTopmost();
}

// --- The file manager -----------------------------------------------------------------------

namespace {

// Starts the file manager on a folder; false after the failure message.
bool explore(MainViewFrm &window, const QString &folder, const QString &failure)
{
    const platform::desktop::Started started =
        platform::desktop::start(Program::FileManager, {folder});
    // The failure box is opened here, so callers show no message of their own and act only on
    // true, by minimising a topmost window.
    if (!started.ok()) {
        window.SetNoTopmost();
        forms::MsgBox(withErrorText(failure, started.errorText),
                      forms::vbOKOnly | forms::vbCritical);
        window.SetTopmost();
        return false;
    }
    return true;
}

} // namespace

void MainViewFrm::mnuExploreFolder_Click()
{
    if (forms::isBusy())
        return;
    using namespace MainModule;
    // The title is cut off the end by length, which leaves the folder with its closing backslash:
    // for C:\Pics\a.bmp and the title a.bmp, 13 - 5 = 8 characters remain, C:\Pics\. The title
    // also stays behind in the shared FileTitleTemp.
    FileTitleTemp = ModuleIO::GetFileNamePart(CurrentImageFile);
    const QString folder = CurrentImageFile.left(CurrentImageFile.size() - FileTitleTemp.size());
    if (explore(*this, folder,
                QStringLiteral("Unable to start Windows Explorer to show the current image "
                               "folder.")))
        minimiseWhenTopmost();
}

void MainViewFrm::mnuExplorer_Click()
{
    if (forms::isBusy())
        return;
    // Windows opened the drives' overview; the desktop's file manager starts at drive C.
    if (explore(*this, QStringLiteral("C:\\"),
                QStringLiteral("Error, unable to start Windows Explorer.")))
        minimiseWhenTopmost();
}

void MainViewFrm::mnuWinFolder_Click()
{
    if (forms::isBusy())
        return;
    const QString folder = ModuleIO::GetWindowsFolder();
    if (explore(*this, folder,
                QStringLiteral("Unable to start Windows Explorer to show the ") + folder +
                    QStringLiteral(" folder.")))
        minimiseWhenTopmost();
}

void MainViewFrm::mnuExploreMyDocuments_Click()
{
    if (forms::isBusy())
        return;
    using namespace MainModule;
    const QString folder = ModuleIO::GetWindowsFolder().left(3) + QStringLiteral("My Documents");
    if (rt::Dir(folder, rt::vbDirectory).isEmpty()) {
        if (forms::MsgBox(QStringLiteral("The following directory does not exist:") + CrLf2 +
                              folder + CrLf2 + QStringLiteral("Would you like to create it now?"),
                          forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
            return;
        const rt::Error made = rt::MkDir(folder);
        // A failed creation ends the command here. A folder just made goes on to the same explore
        // call as one that was already there.
        if (made.failed()) {
            forms::MsgBox(QStringLiteral("Unable to create \"My Documents\" folder.") + CrLf2 +
                              made.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbExclamation);
            return;
        }
    }
    if (explore(*this, folder,
                QStringLiteral("Unable to start Windows Explorer to show the ") + folder +
                    QStringLiteral(" folder.")))
        minimiseWhenTopmost();
}

void MainViewFrm::mnuExploreFavFolder_Click()
{
    if (forms::isBusy())
        return;
    using namespace MainModule;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (FavoriteFolder.isEmpty() || rt::Dir(FavoriteFolder, rt::vbDirectory).isEmpty()) {
        DialogResult =
            forms::MsgBox(QStringLiteral("The Favorite Folder that was selected does not exist:") +
                              CrLf2 + FavoriteFolder + CrLf2 +
                              QStringLiteral("Would you like to specify another location now?"),
                          forms::vbYesNo | forms::vbQuestion);
        if (DialogResult == forms::vbNo) {
            // The hourglass is already on at this point, so an early return has to restore the
            // pointer itself.
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        // The busy pointer and the topmost state are both lifted while the folder command runs.
        // The hourglass then returns for the start of the file manager, and the last line of the
        // method removes it after success and failure alike.
        forms::setMousePointer(forms::vbDefault);
        SetNoTopmost();
        runMenuItem("mnuFavoriteFolder");
        SetTopmost();
        forms::setMousePointer(forms::vbHourglass);
    }
    // Also after a cancelled dialog: the folder that holds now.
    if (explore(*this, FavoriteFolder,
                QStringLiteral("Error, unable to start Windows Explorer to show the contents of "
                               "your Favorite Folder.")))
        minimiseWhenTopmost();
    forms::setMousePointer(forms::vbDefault);
}

// --- Companion programs -----------------------------------------------------------------------

namespace {

// Starts a program of the suite from the program folder; false after the failure message
// (the main window is restored then).
bool startCompanion(MainViewFrm &window, const QString &file, const QString &failure, bool restore)
{
    // AppPath is joined as it stands, so it has to end in its separator.
    const QString program = MainModule::AppPath + file;
    rt::Error error;
    const double task = rt::ShellProgram(program, {}, rt::vbNormalFocus, &error);
    if (task > 0) {
        return true;
    }
    // The restore flag switches the whole window treatment after a failure: topmost lifted for the
    // box and put back, then the window brought to its normal state. With false only the box
    // appears. A successful start leaves the window alone, and minimising it is up to the caller.
    if (restore)
        window.SetNoTopmost();
    forms::MsgBox(withErrorText(failure + MainModule::CrLf2 + program, error.description()),
                  forms::vbOKOnly | forms::vbCritical);
    if (restore) {
        window.SetTopmost();
        window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
    return false;
}

} // namespace

void MainViewFrm::mnuNewWindow_Click()
{
    if (forms::isBusy())
        return;
    if (startCompanion(*this, QStringLiteral("PICTAVO.EXE"),
                       QStringLiteral("Unable to start Pictavo again to open a new window."), true))
        minimiseWhenTopmost();
}

void MainViewFrm::mnuRunThumbnailer_Click()
{
    if (forms::isBusy())
        return;
    if (startCompanion(*this, QStringLiteral("Pagemint.EXE"),
                       QStringLiteral("Unable to start the Pictavo Thumbnailer."), true))
        minimiseWhenTopmost();
}

void MainViewFrm::mnuExitToLauncher_Click()
{
    if (forms::isBusy())
        return;
    const QString program = MainModule::AppPath + QStringLiteral("Traydock.EXE");
    rt::Error error;
    // The result decides only whether a box appears. There is no early return, because
    // mnuExit_Click has to follow a failed start too.
    if (rt::ShellProgram(program, {}, rt::vbNormalFocus, &error) <= 0)
        forms::MsgBox(
            withErrorText(QStringLiteral("Unable to start Pictavo Launcher."), error.description()),
            forms::vbOKOnly | forms::vbCritical);
    // The program ends either way, with the usual questions.
    mnuExit_Click();
}

void MainViewFrm::mnuReadmeTxt_Click()
{
    if (forms::isBusy())
        return;
    const platform::desktop::Started started = platform::desktop::start(
        Program::TextEditor, {MainModule::AppPath + QStringLiteral("README.TXT")});
    if (!started.ok()) {
        SetNoTopmost();
        forms::MsgBox(
            withErrorText(QStringLiteral("Unable to start Notepad to view the README.TXT file."),
                          started.errorText),
            forms::vbOKOnly | forms::vbCritical);
        SetTopmost();
        restoreAfterFailure();
        return;
    }
    minimiseWhenTopmost();
}

// --- Help topics --------------------------------------------------------------------------------

void MainViewFrm::mnuGettingStarted_Click()
{
    ModuleHelp::ShowHelpTopic(1080);
}

void MainViewFrm::mnuHelpCreateShow_Click()
{
    ModuleHelp::ShowHelpTopic(220);
}

void MainViewFrm::mnuFaq_Click()
{
    ModuleHelp::ShowHelpTopic(410);
}

void MainViewFrm::mnuHelpSearch_Click()
{
    // The topic is shown first; the key search then goes to the same help file.
    ModuleHelp::ShowHelpTopic(10);
    MainModule::ApiResult = win::WinHelp(win::HWND(ModuleHelp::HelpOwnerHwnd), ModuleHelp::HelpFile,
                                         win::HELP_PARTIALKEY, QString());
}

void MainViewFrm::mnuHelpContents_Click()
{
    if (forms::isBusy())
        return;
    minimiseWhenTopmost();
    ModuleHelp::ShowHelpContents();
}

// --- Web pages ----------------------------------------------------------------------------------

namespace {

// The page routines of MainModule come in as plain function pointers, so each needs this exact
// signature. The topmost state stays off for the whole routine, including anything it displays
// before returning. The handle is the main window's; winId() creates the native window if there is
// none yet.
void openPage(MainViewFrm &window, void (*routine)(win::HWND))
{
    window.SetNoTopmost();
    routine(win::HWND(window.winId()));
    window.SetTopmost();
}

} // namespace

void MainViewFrm::mnuWebSite_Click()
{
    openPage(*this, &MainModule::OpenProductWebSite);
}

void MainViewFrm::mnuOnlineHelp_Click()
{
    openPage(*this, &MainModule::OpenHelpWebPage);
}

void MainViewFrm::mnuWebFaq_Click()
{
    openPage(*this, &MainModule::OpenFaqWebPage);
}

void MainViewFrm::mnuCheckForUpgrade_Click()
{
    if (forms::isBusy())
        return;
    openPage(*this, &MainModule::CheckForUpgrade);
}

void MainViewFrm::mnuWebLanguages_Click()
{
    if (forms::isBusy())
        return;
    openPage(*this, &MainModule::CheckForLanguages);
}

void MainViewFrm::mnuReadmeHtm_Click()
{
    openPage(*this, &MainModule::OpenReadmeHtml);
}

void MainViewFrm::mnuMainWebSite_Click()
{
    SetNoTopmost();
    const qintptr result =
        win::ShellExecute(win::HWND(winId()), QStringLiteral("open"), MakerWebAddress, QString(),
                          MainModule::AppPath, win::SW_SHOW);
    // ApiResult keeps a 32-bit copy, while the test below reads the full-width value. Narrowing
    // could turn a large success value into a small one: 0x100000005 would become 5 and look like
    // an error code.
    MainModule::ApiResult = qint32(result);
    if (result < 32)
        forms::MsgBox(QStringLiteral("Unable to start your web browser to view the following "
                                     "web site:") +
                          MainModule::CrLf + MakerWebAddress,
                      forms::vbOKOnly | forms::vbExclamation);
    SetTopmost();
}
