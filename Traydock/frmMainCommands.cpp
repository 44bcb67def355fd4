// The launcher window's commands that start the suite's programs on the pick, open the help
// file and the web pages, and show the launcher's own dialogs. Programs get their arguments
// as a list, so a path with blanks stays one argument without quotes.

#include "frmMain.h"

#include "AboutFrm.h"
#include "Forms.h"
#include "LauncherModule.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIOAppFolder.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "Process.h"
#include "RuntimeError.h"
#include "ShellServices.h"
#include "Toolbar.h"
#include "Twips.h"
#include "frmPreferences.h"

namespace {

const QString MainProgram = QStringLiteral("Pictavo.EXE");
const QString ProductHost = QStringLiteral("pictavo.example.org");

// No separator goes between folder and name, so AppPath must already end in a backslash. Both the
// suite's programs and the two readme files rely on this.
QString programPath(const QString &name)
{
    return MainModule::AppPath + name;
}

// Only the last four characters count, in upper case, so "tour.pxs" and "TOUR.PXS" are both shows,
// while an empty or shorter pick is not. frmMainLists.cpp has its own copy of this test for the
// command states; the two must stay alike, or the menus would offer one thing and the commands do
// another.
bool isShow(const QString &pick)
{
    return pick.right(4).toUpper() == QStringLiteral(".PXS");
}

// The path must begin with a slash, because none is put after the host name.
QString productAddress(const QString &path)
{
    return QStringLiteral("https://") + ProductHost + path;
}

// The running version travels in the query: Major 2, Minor 4 and Revision 17 give
// "/pictavo/version/check.htm?v=2.4.17".
QString upgradeAddress()
{
    const rt::AppObject &app = rt::App();
    return productAddress(QStringLiteral("/pictavo/version/check.htm?v=%1.%2.%3")
                              .arg(app.Major)
                              .arg(app.Minor)
                              .arg(app.Revision));
}

} // namespace

// A result above 0 counts as started. Otherwise the message is put together from the failure text,
// the shown command and the system's own error description. Callers use the return value to decide
// whether the launcher may close.
bool frmMain::startProgram(const QString &program, const QStringList &arguments,
                           const QString &failure, const QString &shownCommand)
{
    rt::Error error;
    if (rt::ShellProgram(program, arguments, rt::vbNormalFocus, &error) > 0)
        return true;
    QString text = failure + MainModule::CrLf2;
    // An empty shownCommand drops the whole paragraph, as mnuReadmeTxt_Click does, so no blank gap
    // is left in the message.
    if (!shownCommand.isEmpty())
        text += shownCommand + MainModule::CrLf2;
    forms::MsgBox(text + error.description() + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbCritical);
    return false;
}

// The window closes only after a successful start; after a failure it stays open for another try.
void frmMain::CmdStart_Click()
{
    if (startProgram(programPath(MainProgram), {}, QStringLiteral("Unable to start Pictavo."),
                     programPath(MainProgram)))
        CmdClose_Click();
}

// The result is ignored and the launcher stays open, as this only shows a dialog of the main
// program.
void frmMain::mnuAboutPT_Click()
{
    startProgram(programPath(MainProgram), {QStringLiteral("ABOUT")},
                 QStringLiteral("Unable to start Pictavo to show the About dialog."),
                 programPath(MainProgram));
}

void frmMain::mnuSlideShowEditor_Click()
{
    if (startProgram(programPath(MainProgram), {QStringLiteral("/SHOW")},
                     QStringLiteral("Unable to start Pictavo to open the Slide Show Editor."),
                     programPath(MainProgram) + QStringLiteral(" /SHOW")))
        CmdClose_Click();
}

// With a pick, the browser also gets the pick's folder as a second argument; without one,
// /THUMBNAIL goes alone. The failure message shows only the program and the switch.
void frmMain::mnuThumbnail_Click()
{
    QStringList arguments{QStringLiteral("/THUMBNAIL")};
    const QString pick = GetTheFilename();
    // The cut keeps the closing backslash: in "C:\Pics\a.jpg" the last one is at 7, so left(8)
    // gives "C:\Pics\".
    if (!pick.isEmpty())
        arguments << pick.left(pick.lastIndexOf(u'\\') + 1);
    if (startProgram(programPath(MainProgram), arguments,
                     QStringLiteral("Unable to start Pictavo to open the Thumbnail Browser."),
                     programPath(MainProgram) + QStringLiteral(" /THUMBNAIL")))
        CmdClose_Click();
}

void frmMain::mnuThumbnailer_Click()
{
    const QString program = programPath(QStringLiteral("Pagemint.EXE"));
    if (startProgram(program, {}, QStringLiteral("Unable to start the Pictavo Thumbnailer."),
                     program))
        CmdClose_Click();
}

void frmMain::mnuUtilityModule_Click()
{
    const QString program = programPath(QStringLiteral("Fixkit.EXE"));
    if (startProgram(program, {}, QStringLiteral("Unable to start the Pictavo Utility Module."),
                     program))
        CmdClose_Click();
}

// A show is opened for editing with /EDIT before its path, while a picture's path goes alone.
// CmdPreview_Click does the reverse: a bare show path plays it, and a picture needs /FULLSCREEN.
void frmMain::CmdOpen_Click()
{
    const QString pick = GetTheFilename();
    // This can happen although the button is enabled: SSTab1_Click enables Open and Preview as
    // soon as a list has entries, even when none of them is selected.
    if (pick.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nothing has been selected to open.") + MainModule::CrLf2 +
                          QStringLiteral("Select a file and then try again..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    const QStringList arguments =
        isShow(pick) ? QStringList{QStringLiteral("/EDIT"), pick} : QStringList{pick};
    if (startProgram(programPath(MainProgram), arguments,
                     QStringLiteral("Unable to start Pictavo to open the selected file."),
                     programPath(MainProgram)))
        CmdClose_Click();
}

// Also runs on a double-click in the four lists and in File1. Unlike CmdOpen_Click it never closes
// the launcher, so the user can go on to preview the next file.
void frmMain::CmdPreview_Click()
{
    const QString pick = GetTheFilename();
    if (pick.isEmpty()) {
        forms::MsgBox(QStringLiteral("Nothing has been selected to preview.") + MainModule::CrLf2 +
                          QStringLiteral("Select a file and then try again..."),
                      forms::vbOKOnly | forms::vbInformation);
        return;
    }
    const QStringList arguments =
        isShow(pick) ? QStringList{pick} : QStringList{QStringLiteral("/FULLSCREEN"), pick};
    startProgram(programPath(MainProgram), arguments,
                 QStringLiteral("Unable to start Pictavo to preview the selected file."),
                 programPath(MainProgram));
}

// The two pointer calls belong together: showModal comes back only when the dialog is done, and
// without the last call the hourglass would remain.
void frmMain::mnuPreferences_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::Form<frmPreferences>::showModal(forms::AfterModal::Unload);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuAbout_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    {
        // The box finds its files beside the program; the user's folder comes back after it.
        const ModuleIO::AppFolderScope inAppFolder;
        forms::Form<AboutFrm>::showModal(forms::AfterModal::Unload);
    }
    // The inner block has ended by now, so events handled here already run with the user's folder
    // restored. Widening that block would let them run in the program folder.
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// The document may be a web address or a file path; the system opens either with the program
// registered for it. The result is also kept in ApiResult, cut to 32 bits, before any message
// appears.
void frmMain::openPage(const QString &document, const QString &failure)
{
    const qintptr result = win::ShellExecute(win::HWND(winId()), QStringLiteral("open"), document,
                                             QString(), MainModule::AppPath, 5);
    MainModule::ApiResult = qint32(result);
    if (result < 32)
        forms::MsgBox(failure, forms::vbOKOnly | forms::vbExclamation);
}

void frmMain::mnuPictavoSite_Click()
{
    const QString address = productAddress(QStringLiteral("/pictavo/"));
    openPage(address, QStringLiteral("Unable to start your web browser to view the following "
                                     "web site:") +
                          MainModule::CrLf + address);
}

void frmMain::mnuCheckUpgrade_Click()
{
    // While the forms are busy the command is dropped without a word, before the question can
    // appear.
    if (forms::isBusy())
        return;
    const QString question =
        LauncherModule::LauncherTitle +
        QStringLiteral(" can check the World Wide Web for a newer version of Pictavo.") +
        MainModule::CrLf2 + QStringLiteral("NOTE:") + MainModule::CrLf +
        QStringLiteral("You must have a modem and a connection to the INTERNET for this feature "
                       "to work.") +
        MainModule::CrLf2 + QStringLiteral("Check for upgrade now?");
    if (forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo) == forms::vbNo)
        return;
    const QString address = upgradeAddress();
    openPage(address, QStringLiteral("Unable to start your web browser to view the Pictavo "
                                     "\"version\" web page:") +
                          MainModule::CrLf + address);
}

// Uses the same host as mnuPictavoSite_Click, but opens its root page.
void frmMain::mnuZarvexCom_Click()
{
    const QString address = productAddress(QStringLiteral("/"));
    openPage(address, QStringLiteral("Unable to start your web browser to view the following "
                                     "web site:") +
                          MainModule::CrLf + address);
}

void frmMain::mnuReadmeHtm_Click()
{
    const QString readme = programPath(QStringLiteral("README.HTM"));
    openPage(readme, QStringLiteral("Unable to start your web browser to view the readme page:") +
                         MainModule::CrLf2 + readme);
}

// Notepad is named without a folder, unlike the suite's programs, and the readme's full path is
// its one argument.
void frmMain::mnuReadmeTxt_Click()
{
    if (forms::isBusy())
        return;
    startProgram(QStringLiteral("NOTEPAD.EXE"), {programPath(QStringLiteral("README.TXT"))},
                 QStringLiteral("Unable to start Notepad to view the README.TXT file."), QString());
}

void frmMain::mnuHelpSearch_Click()
{
    ModuleHelp::ShowHelpSearch(10);
}

void frmMain::mnuHelpContents_Click()
{
    ModuleHelp::ShowHelpContents();
}

// The keys must match those given to the toolbar's buttons; an unknown key does nothing. Buttons
// run the same methods as the menu items, so both ways behave alike.
void frmMain::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QStringLiteral("SlideEditor"))
        mnuSlideShowEditor_Click();
    else if (key == QStringLiteral("Thumbnail"))
        mnuThumbnail_Click();
    else if (key == QStringLiteral("Refresh"))
        mnuRefresh_Click();
    else if (key == QStringLiteral("Saver") || key == QStringLiteral("Wallpaper")) {
        // One flag picks both the menu and the item passed last, so the two always belong
        // together.
        const bool saver = key == QStringLiteral("Saver");
        const forms::Button &button = Toolbar1->button(key);
        // The menu opens at the button's left edge, just below the toolbar. Its top is worked out
        // in pixels, from the central widget's position plus the toolbar's height, and must be
        // turned into twips for PopupMenu.
        forms::PopupMenu(*this, saver ? *mnuScreenSaver : *mnuWallpaper,
                         forms::vbPopupMenuRightButton, button.left(),
                         forms::twipsFromPixels(centralWidget()->y() + Toolbar1->height()),
                         saver ? mnuSetSaver : mnuWallpaperSet);
    } else if (key == QStringLiteral("Preferences"))
        mnuPreferences_Click();
    else if (key == QStringLiteral("About"))
        mnuAbout_Click();
    else if (key == QStringLiteral("Help"))
        mnuHelpContents_Click();
}

// Handles the entries of the buttons' drop-down menus, whose keys start with "bm". Two of them
// repeat what the button itself does; the others reach commands that have no button of their own.
void frmMain::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QStringLiteral("bmThumbnail"))
        mnuThumbnail_Click();
    else if (key == QStringLiteral("bmThumbnailer"))
        mnuThumbnailer_Click();
    else if (key == QStringLiteral("bmPreferences"))
        mnuPreferences_Click();
    else if (key == QStringLiteral("bmProperties"))
        mnuDisplayProperties_Click();
}
