/*
 * Builds the preferences dialog in code, fills its two check boxes from the current state and
 * applies them on OK. The constructor creates and connects the controls and then calls Form_Load,
 * which needs them to exist. OK writes the start-up entry first, then compares the tray box with
 * LauncherModule::SystemTray to decide whether the main window has to add or remove its icon. The
 * shortcut button acts at once and does not depend on OK or Cancel. OK, Cancel and Escape all end
 * in forms::unload.
 */
#include "frmPreferences.h"

#include "ComObjects.h"
#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "LauncherModule.h"
#include "LauncherStartup.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShortcutterTypeLib.h"
#include "ThemeIcon.h"
#include "Twips.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

using LauncherModule::LauncherTitle;

frmPreferences::frmPreferences()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preferences"));
    // Sizes and positions are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips,
    // so 6135 by 3855 gives 409 by 257 pixels.
    setFixedSize(forms::pixelsFromTwips(6135), forms::pixelsFromTwips(3855));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, nullptr, QStringLiteral("Startup Options:"), {240, 180, 3000, 255});
    CheckSysTray = forms::checkBox(*this, "CheckSysTray",
                                   QStringLiteral("&Show icon in System Tray on the Taskbar."),
                                   {480, 480, 5400, 315});
    CheckLoadStartup = forms::checkBox(
        *this, "CheckLoadStartup", QStringLiteral("&Always load \"Launcher\" at system startup."),
        {480, 840, 5400, 315});
    forms::label(*this, nullptr, QStringLiteral("Shortcut:"), {240, 1380, 3000, 255});
    CmdCreate = forms::button(*this, "CmdCreate", QStringLiteral("C&reate"), {480, 1680, 1215, 375},
                              QStringLiteral("Click here to create this shortcut."));
    forms::label(*this, nullptr,
                 QStringLiteral("-- desktop shortcut for \"") + LauncherTitle +
                     QStringLiteral("\"."),
                 {1800, 1740, 4200, 255});
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {240, 3240, 495, 420},
                            QStringLiteral("Press \"F1\" for help."));
    CmdHelp->setIcon(forms::themeIcon("help-contents", "pictavo-help", u"?"));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {3360, 3240, 1215, 375}, QStringLiteral("Don't save changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {4740, 3240, 1215, 375},
                          QStringLiteral("Click here to save changes."));
    // The button's font is copied, changed and set again, which keeps its family and size and
    // makes only the weight differ.
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CmdOK->setDefault(true);

    connect(CmdOK, &QPushButton::clicked, this, &frmPreferences::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmPreferences::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmPreferences::CmdHelp_Click);
    connect(CmdCreate, &QPushButton::clicked, this, &frmPreferences::CmdCreate_Click);
    Form_Load();
}

frmPreferences::~frmPreferences() = default;

void frmPreferences::Form_Load()
{
    setWindowTitle(LauncherTitle + QStringLiteral(" - [Preferences]"));
    // Here the box is cleared as well as disabled, so that a later OK takes the branch that leaves
    // the tray option off.
    if (MainModule::OldWindowsNT) {
        CheckSysTray->setEnabled(false);
        CheckSysTray->setChecked(false);
    } else {
        CheckSysTray->setChecked(LauncherModule::SystemTray);
    }
    // The box shows whether a start-up entry is really found, not a remembered setting.
    CheckLoadStartup->setChecked(LauncherStartup::IsLoadedAtStartup());
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmPreferences::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    LauncherStartup::SetLoadAtStartup(CheckLoadStartup->isChecked());
    // The main window may be missing, so main is tested before each use below.
    frmMain *main = forms::Form<frmMain>::find();
    if (CheckSysTray->isChecked()) {
        if (!LauncherModule::SystemTray && main) {
            // The flag is set before the icon appears because frmMain::trayMessage ignores clicks
            // while it is false. The assignment after this block covers the case without a main
            // window.
            LauncherModule::SystemTray = true;
            main->GoSystemTray();
        }
        LauncherModule::SystemTray = true;
        if (main)
            main->mnuExit->setVisible(true);
    } else {
        // RemoveFromTray has to run before the flag is cleared: it returns early when SystemTray
        // is false and would leave the icon in place.
        if (LauncherModule::SystemTray && main)
            main->RemoveFromTray();
        LauncherModule::SystemTray = false;
        if (main) {
            main->mnuExit->setVisible(false);
            if (!main->isVisible()) {
                // Opened from the tray menu of a hidden window: without the icon nothing would
                // lead back to the launcher, so it ends (writing its settings).
                forms::unload(*this);
                // The dialog has been unloaded by now, so from here on only the local pointer main
                // is used and no member of the dialog.
                main->CmdClose->setEnabled(false);
                forms::unload(*main);
                return;
            }
        }
    }
    LauncherModule::SaveSystemTray();
    forms::unload(*this);
}

void frmPreferences::CmdCancel_Click()
{
    forms::unload(*this);
}

// Qt calls this for the Escape key. Passing it to Cancel makes the key close the window through
// the same path as the button, where QDialog's own version would only hide it.
void frmPreferences::reject()
{
    CmdCancel_Click();
}

void frmPreferences::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmPreferences::CmdCreate_Click()
{
    if (forms::MsgBox(QStringLiteral("Create a shortcut to the ") + LauncherTitle +
                          QStringLiteral(" on your desktop?"),
                      forms::vbQuestion | forms::vbYesNo) == forms::vbNo)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The link object is created through COM. If that fails, the user gets a message and the
    // pointer is still reset at the end.
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    if (win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                        Shortcutter::IID__cPTShellLink, link))) {
        forms::MsgBox(LauncherTitle +
                          QStringLiteral(" is having trouble adding the shortcut to your "
                                         "desktop..."),
                      forms::vbOKOnly | forms::vbInformation);
    } else {
        QString desktop;
        win::LONG found = 0;
        link->GetSystemFolderPath(win::LONG(winId()), 0, desktop, found);
        desktop = desktop.trimmed();
        // Both the success flag and a path that is not blank after trimming are required before a
        // shortcut is written.
        if (found && !desktop.isEmpty()) {
            if (!desktop.endsWith(u'\\'))
                desktop += u'\\';
            const QString program = MainModule::AppPath + QStringLiteral("Traydock.EXE");
            win::LONG created = 0;
            link->CreateShellLink(desktop + LauncherTitle + QStringLiteral(".lnk"), program,
                                  MainModule::AppPath, QString(), program, 0,
                                  Shortcutter::SHOWCMDFLAGS(0), created);
        } else {
            forms::MsgBox(QStringLiteral("An error occurred while getting the path to your "
                                         "desktop folder, unable to create shortcut..."),
                          forms::vbOKOnly | forms::vbExclamation);
        }
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Accepts the event itself and does not call QDialog's handler, which would call reject() and so
// start another unload during the close.
void frmPreferences::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
