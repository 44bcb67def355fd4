// The editor's commands that leave the album work: the main program (a new window, its About
// box, its thumbnail browser), the readme files, the web sites, the help file, Pagemint's own
// About box and preferences, and the wizard. Programs get their arguments as a list, so a path
// with blanks stays one argument without quotes.

#include "frmMain.h"

#include "AboutFrm.h"
#include "EditorStartup.h"
#include "Forms.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "ModuleIOAppFolder.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeError.h"
#include "ShellServices.h"
#include "frmPreferences.h"
#include "frmWebWizard.h"

using MainModule::AppPath;
using MainModule::CrLf;
using MainModule::CrLf2;

// Host and path are joined with nothing between them, so the path must start with a slash:
// "/pictavo/" gives https, the product host and then /pictavo/.
QString frmMain::productAddress(const QString &path)
{
    return QStringLiteral("https://") + EditorStartup::ProductHost + path;
}

// Starts a program and reports a failure itself, so a caller needs no message of its own. The menu
// commands here ignore the result, since nothing follows the start.
bool frmMain::startProgram(const QString &program, const QStringList &arguments,
                           const QString &failure, bool showPath)
{
    rt::Error error;
    // Only a result above zero counts as started; zero or a negative value goes on to the message.
    if (rt::ShellProgram(program, arguments, rt::vbNormalFocus, &error) > 0)
        return true;
    QString text = failure + CrLf2;
    // The path helps when the main program can't be found where it was expected. Notepad's caller
    // passes false, as its failure text already names the program.
    if (showPath)
        text += program + CrLf2;
    forms::MsgBox(text + error.description() + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbCritical);
    return false;
}

void frmMain::mnuNewPictavoWin_Click()
{
    startProgram(EditorStartup::mainProgram(), {}, QStringLiteral("Unable to start Pictavo."),
                 true);
}

void frmMain::mnuAboutPT_Click()
{
    // This argument has no slash while the thumbnail one has; each is passed on exactly as spelled
    // here.
    startProgram(EditorStartup::mainProgram(), {QStringLiteral("ABOUT")},
                 QStringLiteral("Unable to start Pictavo to show the About dialog."), true);
}

void frmMain::mnuThumbnail_Click()
{
    startProgram(EditorStartup::mainProgram(), {QStringLiteral("/THUMBNAIL")},
                 QStringLiteral("Unable to start Pictavo to open the Thumbnail Browser."), true);
}

void frmMain::mnuReadmeTxt_Click()
{
    if (forms::isBusy())
        return;
    // AppPath is put straight before the file name, so it has to end with a separator.
    startProgram(QStringLiteral("NOTEPAD.EXE"), {AppPath + QStringLiteral("README.TXT")},
                 QStringLiteral("Unable to start Notepad to view the README.TXT file."), false);
}

// Takes a local file as well as a web address: the readme page comes in as a path, the web
// commands pass an https address. AppPath goes along as the second argument.
void frmMain::openWeb(const QString &document, const QString &failure)
{
    ApiResultOfOpen(document, AppPath, failure);
}

void frmMain::mnuReadmeHtm_Click()
{
    const QString readme = AppPath + QStringLiteral("README.HTM");
    openWeb(readme, QStringLiteral("Unable to start your web browser to view the readme page:") +
                        CrLf2 + readme);
}

void frmMain::mnuWebPT_Click()
{
    const QString address = productAddress(QStringLiteral("/pictavo/"));
    openWeb(address,
            QStringLiteral("Unable to start your web browser to view the following web site:") +
                CrLf + address);
}

void frmMain::mnuWebZarvexCom_Click()
{
    // Built by hand because productAddress would put the product host in front; the closing slash
    // asks for the site's root page.
    const QString address = QStringLiteral("https://") + EditorStartup::MakerHost + u'/';
    openWeb(address,
            QStringLiteral("Unable to start your web browser to view the following web site:") +
                CrLf + address);
}

void frmMain::mnuWebCheckUpgrade_Click()
{
    // Tested before the question is put, so a busy program doesn't interrupt its work with a
    // message box.
    if (forms::isBusy())
        return;
    const QString question =
        EditorStartup::Title +
        QStringLiteral(" can check the World Wide Web for a newer version of Pictavo.") + CrLf2 +
        QStringLiteral("NOTE:") + CrLf +
        QStringLiteral("You must have a modem and a connection to the INTERNET for this feature "
                       "to work.") +
        CrLf2 + QStringLiteral("Check for upgrade now?");
    // Any answer but Yes ends the command before an address is built or a browser started.
    if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
        return;
    // The version asked about is the main program's, whatever Pagemint's own is.
    const QString address = productAddress(QStringLiteral("/pictavo/version/check.htm?v=3.1.226"));
    // The address is repeated in the failure text, so the user can still enter it in a browser by
    // hand.
    openWeb(address, QStringLiteral("Unable to start your web browser to view the Pictavo "
                                    "\"version\" web page:") +
                         CrLf + address);
}

void frmMain::mnuAbout_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    // Pending events run here so that the hourglass can show before the box is built.
    forms::DoEvents();
    {
        // The box finds its files beside the program; the user's folder comes back after it.
        const ModuleIO::AppFolderScope inAppFolder;
        // The call stays inside the inner block because inAppFolder lasts only to its closing
        // brace. The folder is therefore given back before the pointer is reset below.
        forms::Form<AboutFrm>::showModal(forms::AfterModal::Unload);
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuPreferences_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Control comes back only when the dialog is closed, so the pointer is reset after that and
    // not while the form is open.
    forms::Form<frmPreferences>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuWebPageWizard_Click()
{
    frmWebWizard::openWizard();
}

void frmMain::mnuHelpContents_Click()
{
    ModuleHelp::ShowHelpContents();
}

void frmMain::mnuHelpSearch_Click()
{
    ModuleHelp::ShowHelpSearch(HelpContextID);
}

void frmMain::mnuHelpSymbols_Click()
{
    ModuleHelp::ShowHelpTopic(670);
}

void frmMain::mnuHelpColors_Click()
{
    ModuleHelp::ShowHelpTopic(680);
}
