#include "LauncherStartup.h"

#include "Application.h"
#include "Autostart.h"
#include "Drives.h"
#include "Forms.h"
#include "LauncherModule.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "Registry.h"
#include "TrayIcon.h"
#include "WindowFinder.h"
#include "frmMain.h"

namespace LauncherStartup {

namespace {

const QString ProgramFile = QStringLiteral("Traydock.EXE");

// The launcher's executable on this machine: the program file without its extension.
QString programHost()
{
    const QString folder = platform::toHost(MainModule::AppPath);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Traydock");
}

std::function<bool()> &instanceClaim()
{
    static std::function<bool()> claim;
    return claim;
}

bool claimInstance()
{
    if (instanceClaim())
        return instanceClaim()();
    return platform::windowfinder::claimSingleInstance(QStringLiteral("Traydock"));
}

} // namespace

void setInstanceClaim(std::function<bool()> claim)
{
    instanceClaim() = std::move(claim);
}

QString runCommand()
{
    return u'"' + MainModule::AppPath + ProgramFile + QStringLiteral("\" STARTUP");
}

Outcome Main()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::initialiseAppPath();
    ModuleHelp::HelpFileName = QStringLiteral("Traydock.HLP");
    MainModule::DetectWindowsVersion();
    LauncherModule::LoadLauncherSettings();

    if (!claimInstance()) {
        forms::setMousePointer(forms::vbDefault);
        // The first copy has a tray icon only where the desktop has a notification area;
        // without one it sits in its window, and the message must not send the user looking
        // for an icon.
        const QString text =
            LauncherModule::SystemTray && TrayIcon::available()
                ? QStringLiteral(" is already on your taskbar in the System Tray...")
                : QStringLiteral(" is already running...");
        forms::MsgBox(LauncherModule::LauncherTitle + text, forms::vbOKOnly | forms::vbInformation);
        return Outcome::Ended;
    }

    frmMain &window = forms::Form<frmMain>::get();
    forms::setMainForm(window);
    const bool trayOnly = rt::Command().toUpper() == QStringLiteral("STARTUP") &&
                          LauncherModule::SystemTray && window.trayIcon();
    if (!trayOnly)
        window.show();
    return Outcome::Running;
}

bool IsLoadedAtStartup()
{
    win::HKEY key{};
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, RunKey, 0, win::KEY_ALL_ACCESS, key) !=
        win::ERROR_SUCCESS)
        return false;
    win::DWORD type = 0;
    QString text;
    const bool present = win::RegQueryValueEx(key, RunValue, type, text) == win::ERROR_SUCCESS &&
                         type == win::REG_SZ && !text.section(QChar(0), 0, 0).isEmpty();
    win::RegCloseKey(key);
    return present && platform::autostart::exists(RunValue);
}

void SetLoadAtStartup(bool load)
{
    win::HKEY key{};
    bool done = false;
    if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, RunKey, 0, win::KEY_ALL_ACCESS, key) ==
        win::ERROR_SUCCESS) {
        forms::DoEvents();
        if (load) {
            done = win::RegSetValueEx(key, RunValue, win::REG_SZ, runCommand()) ==
                       win::ERROR_SUCCESS &&
                   !programHost().isEmpty() &&
                   platform::autostart::write(RunValue, programHost(), {QStringLiteral("STARTUP")});
        } else {
            const win::LONG result = win::RegDeleteValue(key, RunValue);
            done = (result == win::ERROR_SUCCESS || result == win::ERROR_FILE_NOT_FOUND) &&
                   platform::autostart::remove(RunValue);
        }
        forms::DoEvents();
        win::RegCloseKey(key);
    }
    if (!done)
        forms::MsgBox(QStringLiteral("Unable to save startup mode in system registry..."),
                      forms::vbOKOnly | forms::vbCritical);
}

void reset()
{
    instanceClaim() = nullptr;
}

} // namespace LauncherStartup
