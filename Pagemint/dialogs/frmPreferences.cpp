/*
 * Shows three check boxes that mirror fields of the shared Settings object, with a button that
 * puts a shortcut on the desktop. The constructor builds and connects the controls, then Form_Load
 * copies Settings into the boxes. Only CmdOK_Click copies them back, so closing in another way
 * leaves Settings as they were. The shortcut button acts at once and does not depend on OK or
 * Cancel.
 */
#include "frmPreferences.h"

#include "ComObjects.h"
#include "Controls.h"
#include "EditorStartup.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "ShortcutterTypeLib.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QCheckBox>
#include <QPushButton>

using EditorStartup::Settings;
using EditorStartup::Title;
using MainModule::AppPath;
using MainModule::CrLf2;

frmPreferences::frmPreferences()
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preferences"));
    // The measures are in twips, 1440 to the inch: at 96 dots per inch, 6255 by 3795 twips is 417
    // by 253 pixels.
    setFixedSize(forms::pixelsFromTwips(6255), forms::pixelsFromTwips(3795));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, "Label3", QStringLiteral("Options:"), {240, 180, 3000, 255});
    CheckThumbFullscreen = forms::checkBox(
        *this, "CheckThumbFullscreen",
        QStringLiteral("Op&en the \"Thumbnailer\" fullscreen at startup."), {480, 480, 5600, 315});
    CheckThumbSavePos =
        forms::checkBox(*this, "CheckThumbSavePos",
                        QStringLiteral("S&ave the \"Thumbnailer\" position and size when exiting."),
                        {480, 800, 5600, 315});
    CheckThumbSaveData = forms::checkBox(
        *this, "CheckThumbSaveData",
        QStringLiteral("&Save the current web page data when exiting."), {480, 1120, 5600, 315});
    forms::label(*this, "Label1", QStringLiteral("Shortcut:"), {240, 1620, 3000, 255});
    CmdCreate = forms::button(*this, "CmdCreate", QStringLiteral("C&reate"), {480, 1920, 1215, 375},
                              QStringLiteral("Click here to create this shortcut."));
    forms::label(*this, "Label2",
                 QStringLiteral("-- desktop shortcut for \"") + Title + QStringLiteral("\"."),
                 {1800, 1980, 4300, 255});
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {840, 3240, 495, 420},
                            QStringLiteral("Press \"F1\" on any dialog for help."));
    CmdHelp->setIcon(forms::themeIcon("help-contents", "pictavo-help", u"?"));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {3480, 3240, 1215, 375}, QStringLiteral("Don't save changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {4860, 3240, 1215, 375},
                          QStringLiteral("Save changes."));
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CmdOK->setDefault(true);

    // toggled also comes when code changes the tick, so Form_Load can set off this handler too,
    // not just the user.
    connect(CheckThumbFullscreen, &QCheckBox::toggled, this,
            &frmPreferences::CheckThumbFullscreen_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmPreferences::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmPreferences::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmPreferences::CmdHelp_Click);
    connect(CmdCreate, &QPushButton::clicked, this, &frmPreferences::CmdCreate_Click);
    // Has to come last: Form_Load works on the check boxes, whose pointers are null until they are
    // created above.
    Form_Load();
}

frmPreferences::~frmPreferences() = default;

void frmPreferences::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(101));
    // A new check box starts without a tick, so only settings that are true need any action here
    // and below.
    if (Settings.SaveWindowPos)
        CheckThumbSavePos->setChecked(true);
    if (Settings.StartFullscreen)
        CheckThumbFullscreen->setChecked(true);
    if (Settings.SavePageData)
        CheckThumbSaveData->setChecked(true);
    // toggled comes only when the state changes, so with StartFullscreen false the handler has not
    // run yet. This call matches the position box to the fullscreen box in both cases.
    CheckThumbFullscreen_Click();
    forms::setMousePointer(forms::vbDefault);
}

void frmPreferences::CheckThumbFullscreen_Click()
{
    // A window that opens maximized has no place to remember; the box keeps its tick.
    CheckThumbSavePos->setEnabled(!CheckThumbFullscreen->isChecked());
}

void frmPreferences::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // isChecked() gives the tick even of a disabled box. With both the fullscreen and the position
    // box ticked, both settings are stored as true, and the position choice is still there when
    // fullscreen is later turned off.
    Settings.SaveWindowPos = CheckThumbSavePos->isChecked();
    Settings.StartFullscreen = CheckThumbFullscreen->isChecked();
    Settings.SavePageData = CheckThumbSaveData->isChecked();
    forms::unload(*this);
}

void frmPreferences::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmPreferences::reject()
{
    // The help button is the window's cancel button: Esc opens the help, the window stays.
    CmdHelp_Click();
}

void frmPreferences::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Checks for the program file, asks the user, and then has a COM object find the desktop folder
// and write the link. The preferences stay open whatever the outcome, and failures are told in
// message boxes.
void frmPreferences::CmdCreate_Click()
{
    // The file name is joined straight onto AppPath, so that path has to end with a separator.
    const QString program = AppPath + QStringLiteral("Pagemint.EXE");
    // Tested before the question, so that the user is not asked to confirm a shortcut whose target
    // is not there.
    if (!EditorStartup::fileFound(program)) {
        forms::MsgBox(QStringLiteral("The ") + Title +
                          QStringLiteral(" executable could not be found, unable to create "
                                         "shortcut.") +
                          CrLf2 + program,
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Create a shortcut to the ") + Title +
                          QStringLiteral(" on your desktop?"),
                      forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
        return;
    // Both early returns lie above this line. From here every branch runs on to the reset at the
    // end; a new return in between would leave the hourglass showing.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    if (win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                        Shortcutter::IID__cPTShellLink, link))) {
        forms::MsgBox(Title + QStringLiteral(" is having trouble adding the shortcut to your "
                                             "desktop..."),
                      forms::vbOKOnly | forms::vbInformation);
    } else {
        QString desktop;
        win::LONG found = 0;
        link->GetSystemFolderPath(win::LONG(winId()), 0, desktop, found);
        if (found) {
            // The link's name is appended next, so the folder needs exactly one backslash:
            // "C:\Desktop" gains one, while a path that already ends in one, such as "D:\", is
            // kept as it is.
            if (!desktop.endsWith(u'\\'))
                desktop += u'\\';
            win::LONG created = 0;
            link->CreateShellLink(desktop + Title + QStringLiteral(".lnk"), program, AppPath,
                                  QString(), program, 0, Shortcutter::SHOWCMDFLAGS(0), created);
        } else {
            forms::MsgBox(QStringLiteral("An error occurred while getting the path to your "
                                         "desktop folder, unable to create shortcut..."),
                          forms::vbOKOnly | forms::vbExclamation);
        }
        forms::DoEvents();
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}
