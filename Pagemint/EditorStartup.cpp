/*
 * Brings the editor up in a fixed order: program folder, please-wait window, editor window,
 * settings, saved options, placement, and then the first showing. Settings is the shared state:
 * Main fills it, rememberWindow updates it in memory, SaveThumbnailerSettings passes it on for
 * writing, and folderPlaces copies folders out of it. At the close, rememberWindow therefore has
 * to come before SaveThumbnailerSettings.
 */
#include "EditorStartup.h"

#include "Application.h"
#include "EditorState.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "ShowReset.h"
#include "SystemInfo.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "frmMain.h"

#include <QLabel>

namespace EditorStartup {

Pagemint::ThumbnailerSettings Settings;

namespace {

QSize screenTwips()
{
    // A screen of 1024 by 768 pixels at 15 twips per pixel gives 15360 by 11520.
    const QSize pixels = platform::machine::screenSize();
    return {pixels.width() * platform::machine::twipsPerPixelX(),
            pixels.height() * platform::machine::twipsPerPixelY()};
}

QString withBackslash(const QString &folder)
{
    // An empty folder stays empty, since a lone backslash would mean the root of the current
    // drive. "C:\Pics" gains a backslash and "C:\" stays as it is.
    return folder.isEmpty() || folder.endsWith(u'\\') ? folder : folder + u'\\';
}

} // namespace

QString mainProgram()
{
    return MainModule::AppPath + QStringLiteral("PICTAVO.EXE");
}

bool fileFound(const QString &path)
{
    if (path.isEmpty())
        return false;
    rt::Error error;
    // The search runs before the error is looked at, as && works from left to right, so the error
    // belongs to this search.
    const bool found = !rt::Dir(path, rt::vbNormal, &error).isEmpty() && !error.failed();
    // The search holds on to nothing once answered.
    ModuleHelp::ReleaseDirHandle();
    return found;
}

void GetFrameSize()
{
    // The factor 2 counts the frame on both sides: 4 pixels at 15 twips per pixel give 120.
    EditorState::FrameWidth =
        2 * win::GetSystemMetrics(win::SM_CXFRAME) * platform::machine::twipsPerPixelX();
    EditorState::FrameHeight =
        2 * win::GetSystemMetrics(win::SM_CYFRAME) * platform::machine::twipsPerPixelY();
}

ModuleIO::FolderPlaces folderPlaces()
{
    ModuleIO::FolderPlaces places;
    places.appPath = MainModule::AppPath;
    places.favoriteFolder = withBackslash(Settings.FavoriteFolder);
    for (int slot = 1; slot <= Pagemint::QuickFolderCount; ++slot) {
        // The picker counts its slots from 1 and the settings arrays from 0, so slot 1 takes entry
        // 0.
        places.quickFolderName[slot] = Settings.QuickFolderName[slot - 1];
        places.quickFolderPath[slot] = Settings.QuickFolderPath[slot - 1];
    }
    places.addPicturesAlways = true;
    places.keepEntries = true;
    places.messageTitle = Title;
    return places;
}

void Main()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::initialiseAppPath();
    ModuleHelp::HelpFileName = QStringLiteral("Pagemint.HLP");
    auto &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading ") + Title + QStringLiteral(", please wait..."));
    wait.show();
    forms::DoEvents();

    GetFrameSize();
    // The window is created before the settings are read, so saved options reach it through
    // applyOptions below.
    frmMain &window = forms::Form<frmMain>::get();
    forms::setMainForm(window);
    forms::DoEvents();
    Settings = Pagemint::LoadThumbnailerSettings(MainModule::AppPath, screenTwips());
    if (Settings.SavePageData) {
        // The loaders start from the window's present options, so a value they leave alone goes
        // back unchanged.
        Pagemint::PageOptions options = window.readOptions();
        Pagemint::LoadPageOptions(MainModule::AppPath, options);
        Pagemint::LoadPageTexts(MainModule::AppPath, options);
        window.applyOptions(options);
    }
    // Starting full screen wins over a saved place, which is then not applied. With neither
    // setting on, the window keeps the place it was created with.
    if (!Settings.StartFullscreen && Settings.SaveWindowPos) {
        window.setOuterGeometry(
            QRect(Settings.MainPosX, Settings.MainPosY, Settings.MainSizeX, Settings.MainSizeY));
        if (Settings.WindowMaximized)
            window.setWindowState(Qt::WindowMaximized);
    } else if (Settings.StartFullscreen) {
        window.setWindowState(Qt::WindowMaximized);
    }
    forms::DoEvents();
    window.show();
    forms::DoEvents();
    forms::Form<WaitFrm>::unload();
    forms::setMousePointer(forms::vbDefault);
}

void rememberWindow(const frmMain &window)
{
    Settings.WindowMaximized = window.isMaximized();
    const QRect outer = window.outerGeometry();
    Settings.MainPosX = outer.x();
    Settings.MainPosY = outer.y();
    Settings.MainSizeX = outer.width();
    Settings.MainSizeY = outer.height();
}

void SaveThumbnailerSettings(const frmMain &window)
{
    // The options are read once, so both writers get the same state.
    const Pagemint::PageOptions options = window.readOptions();
    Pagemint::SaveThumbnailerSettings(MainModule::AppPath, Settings, options);
    Pagemint::SavePageTexts(MainModule::AppPath, options);
}

void resetProgram(const QString &programPath)
{
    // This comes first, so that the values set below replace what the shared reset leaves. The
    // folders must also follow the assignment of fresh settings, which would wipe them.
    show::resetProgram(programPath);
    ModuleHelp::HelpFileName = QStringLiteral("Pagemint.HLP");
    forms::setAppTitle(Title);
    EditorState::reset();
    Settings = Pagemint::ThumbnailerSettings();
    Settings.LastImagePath = MainModule::AppPath;
    Settings.LastSavePath = MainModule::AppPath;
    Settings.LastImportPath = MainModule::AppPath;
    Settings.FavoriteFolder = MainModule::AppPath;
}

} // namespace EditorStartup
