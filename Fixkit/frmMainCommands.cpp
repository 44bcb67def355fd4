// The main window's commands on the suite's configuration, the desktop shortcuts, and the menu
// commands that start the suite's programs and open its pages.

#include "frmMain.h"

#include "AboutFrm.h"
#include "UtilityModule.h"

#include "Forms.h"
#include "MainModule.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"

#include "ComObjects.h"
#include "DesktopLink.h"
#include "DesktopPrograms.h"
#include "Process.h"
#include "RuntimeFiles.h"
#include "RuntimeText.h"
#include "ShellServices.h"
#include "ShortcutterTypeLib.h"

namespace {

using namespace UtilityModule;

// Puts a blank line between the paragraphs of a message; CrLf below only starts a new line.
const QString &Para = rt::vbCrLf2;
const QString &CrLf = rt::vbCrLf;

// Shows a message under the utility's title and leaves the answer in the shared DialogResult as
// well as returning it, so each question overwrites the answer to the one before.
int ask(const QString &text, int style)
{
    DialogResult = forms::MsgBox(text, style, Title);
    return DialogResult;
}

// The settings file as the profile functions find it: a suite folder that is not recorded
// leaves the bare name, which they look up in the Windows folder. Deleting and editing take the
// same file, never one of that name in whatever folder happens to be current.
QString settingsFileInUse()
{
    const QString folder = suiteFolder();
    return (folder.isEmpty() ? ModuleIO::GetWindowsFolder() : folder) +
           QStringLiteral("PICTAVO.INI");
}

// The shortcut commands' table.
struct ProgramShortcut
{
    // Asked before anything is made; No ends the command.
    const char *question;
    // File name only; CmdCreate_Click puts AppPath in front of it.
    const char *program;
    // Title of the shortcut without an extension, since createShortcut adds .lnk and .desktop
    // itself.
    const char *linkName;
};

// Finds the entry for a shortcut button that stands for a fixed program. The entries are static,
// so the returned pointer stays valid after the call.
const ProgramShortcut *programShortcut(int index)
{
    static const ProgramShortcut pictavo{"Create a shortcut to Pictavo on your desktop?",
                                         "Pictavo.EXE", "Pictavo"};
    static const ProgramShortcut launcher{
        "Create a shortcut to the Pictavo Launcher on your desktop?", "Traydock.EXE",
        "Pictavo Launcher"};
    static const ProgramShortcut thumbnailer{
        "Create a shortcut to the Pictavo Thumbnailer on your desktop?", "Pagemint.EXE",
        "Pictavo Thumbnailer"};
    static const ProgramShortcut utility{
        "Create a shortcut to the Pictavo Utility Module on your desktop?", "Fixkit.EXE",
        "Pictavo Utility Module"};
    switch (index) {
    case 1:
        return &pictavo;
    case 3:
        return &launcher;
    case 5:
        return &thumbnailer;
    case 6:
        return &utility;
    // Null is an ordinary answer, not an error: it tells CmdCreate_Click that the button stands
    // for a document, such as the last image (2) or the last slide show (4).
    default:
        return nullptr;
    }
}

// Makes the shortcut `linkTitle`.lnk on the desktop, and the desktop's own launcher beside it.
void createShortcut(QWidget &owner, const QString &linkTitle, const QString &target,
                    const QString &workingFolder, const QString &iconFile, bool program)
{
    // DoEvents lets the hourglass appear before the calls below hold up the window.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    win::ComPtr<Shortcutter::_cPTShellLink> link;
    if (win::FAILED(win::createInstance(Shortcutter::CLSID_cPTShellLink,
                                        Shortcutter::IID__cPTShellLink, link))) {
        forms::MsgBox(Title + QStringLiteral(" is having trouble adding the shortcut to your "
                                             "desktop..."),
                      forms::vbInformation, Title);
    } else {
        QString desktop;
        win::LONG found = 0;
        link->GetSystemFolderPath(win::LONG(owner.winId()), Shortcutter::CSIDL_DESKTOP, desktop,
                                  found);
        // Zero means no desktop folder was found. Without this test the files would be written to
        // a path made of the bare title.
        if (found != 0) {
            if (!desktop.endsWith(u'\\'))
                desktop += u'\\';
            win::LONG created = 0;
            link->CreateShellLink(desktop + linkTitle + QStringLiteral(".lnk"), target,
                                  workingFolder, QString(), iconFile, 0,
                                  Shortcutter::SHOWCMDFLAGS(0), created);
            // Only a program's launcher gets the working folder; for an image or a slide show that
            // field stays empty and `program` is false.
            platform::desktoplink::writeLauncher(
                desktop + linkTitle + QStringLiteral(".desktop"),
                {linkTitle, target, program ? workingFolder : QString(), program});
        } else {
            forms::MsgBox(QStringLiteral("An error occurred while getting the path to your "
                                         "desktop folder, unable to create shortcut..."),
                          forms::vbExclamation, Title);
        }
    }
    // Both failure branches above also end here, so the object is released and the hourglass taken
    // away whether or not a shortcut was made.
    forms::DoEvents();
    link.reset();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

// Deletes the settings file after showing its full path, so that the user can see which copy will
// go. A failed deletion is reported with the runtime's own error text.
void frmMain::CmdDefaults_Click()
{
    const QString file = settingsFileInUse();
    if (ask(QStringLiteral("This command will delete your:") + Para + file + Para +
                QStringLiteral("...preferences file.") + Para +
                QStringLiteral("If you are not sure, press the CANCEL button..."),
            forms::vbOKCancel | forms::vbInformation) == forms::vbCancel)
        return;
    const rt::Error error = rt::Kill(settingsFileInUse());
    if (error.failed()) {
        ask(QStringLiteral("Unable to delete the preferences file.") + Para + error.description() +
                QStringLiteral("..."),
            forms::vbExclamation);
    }
}

// Opens the settings file in the text editor and returns at once; it does not wait for the editor
// to close.
void frmMain::CmdEditINI_Click()
{
    if (forms::isBusy())
        return;
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::TextEditor, {settingsFileInUse()});
    if (!started.ok()) {
        ask(QStringLiteral("Unable to start NOTEPAD.EXE to edit the PICTAVO.INI file.") + Para +
                started.errorText + QStringLiteral("..."),
            forms::vbCritical);
        return;
    }
    // The same variable that startSuiteProgram fills, so it holds just the latest program started
    // from this window. A failed start returns earlier and leaves the old value.
    NumberTemp = double(started.pid);
}

// Handles all the shortcut buttons. An index with an entry in programShortcut makes a program
// shortcut; the others go on to the last opened image or slide show, and both ways end in
// createShortcut.
void frmMain::CmdCreate_Click(int index)
{
    if (const ProgramShortcut *shortcut = programShortcut(index)) {
        if (ask(QString::fromUtf8(shortcut->question), forms::vbYesNo | forms::vbQuestion) ==
            forms::vbNo)
            return;
        // Shortcuts point into the utility's own folder, while the menu commands start programs
        // from suiteFolder(). The two can differ, so a change to one does not carry over to the
        // other.
        const QString target = MainModule::AppPath + QString::fromLatin1(shortcut->program);
        // The program file is passed a second time as the icon file, so the shortcut shows the
        // program's own icon.
        createShortcut(*this, QString::fromUtf8(shortcut->linkName), target, MainModule::AppPath,
                       target, true);
        return;
    }
    // Index 2 is the image button; an index that reaches this point with another value is treated
    // as the slide show.
    const bool image = index == 2;
    const QString path = image ? LastOpenedFile : LastSlideShow;
    // An image path that ends in a backslash names a folder with no file in it, so it counts as no
    // image at all.
    if (path.isEmpty() || (image && path.endsWith(u'\\'))) {
        ask(image ? QStringLiteral("Unable to determine the image that was last opened...")
                  : QStringLiteral("Unable to determine the slide show that was last opened.") +
                        Para +
                        QStringLiteral("Open the slide show you would like to create a shortcut "
                                       "for and then try again..."),
            forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString question =
        image ? QStringLiteral("Create a shortcut for the following image on your desktop?")
              : QStringLiteral("Create a shortcut for the following slide show on your desktop?");
    if (ask(question + Para + path, forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
        return;
    const QString name = ModuleIO::GetFileNamePart(path);
    // Cutting the name off the end leaves the folder with its backslash: C:\Shows\Trip.pxs has 17
    // characters and its name 8, so the first 9, C:\Shows\, remain. The name keeps its extension,
    // which makes the link Trip.pxs.lnk. No icon file is given for a document.
    createShortcut(*this, name, path, path.left(path.size() - name.size()), QString(), false);
}

void frmMain::startSuiteProgram(const QString &program, const QString &argument,
                                const QString &failure)
{
    // The folder must bring its own closing backslash. With C:\Pictavo\, Pictavo.EXE and /SHOW the
    // line becomes C:\Pictavo\Pictavo.EXE /SHOW; an empty argument adds no trailing space.
    QString line = suiteFolder() + program;
    if (!argument.isEmpty())
        line += u' ' + argument;
    rt::Error error;
    const double task = rt::Shell(line, rt::vbNormalFocus, &error);
    // Shell gives 0 when the program did not start, and `error` then holds the reason. NumberTemp
    // is set only after this test, so a failure keeps the previous task number.
    if (task == 0) {
        forms::MsgBox(failure + Para + error.description() + QStringLiteral("..."),
                      forms::vbCritical, Title);
        return;
    }
    NumberTemp = task;
}

void frmMain::mnuOpenPictavo_Click()
{
    if (forms::isBusy())
        return;
    startSuiteProgram(QStringLiteral("Pictavo.EXE"), QString(),
                      QStringLiteral("Unable to start Pictavo."));
}

// The editor is part of Pictavo.EXE, so the argument, not another program file, selects it; the
// Thumbnail Browser below works the same way.
void frmMain::mnuOpenSSEditor_Click()
{
    if (forms::isBusy())
        return;
    startSuiteProgram(QStringLiteral("Pictavo.EXE"), QStringLiteral("/SHOW"),
                      QStringLiteral("Unable to start Pictavo to open the Slide Show Editor."));
}

void frmMain::mnuOpenThumbBrowser_Click()
{
    if (forms::isBusy())
        return;
    startSuiteProgram(QStringLiteral("Pictavo.EXE"), QStringLiteral("/THUMBNAIL"),
                      QStringLiteral("Unable to start Pictavo to open the Thumbnail Browser."));
}

void frmMain::mnuOpenThumbnailer_Click()
{
    if (forms::isBusy())
        return;
    startSuiteProgram(QStringLiteral("Pagemint.EXE"), QString(),
                      QStringLiteral("Unable to start the Pictavo Thumbnailer."));
}

void frmMain::mnuOpenLauncher_Click()
{
    if (forms::isBusy())
        return;
    startSuiteProgram(QStringLiteral("Traydock.EXE"), QString(),
                      QStringLiteral("Unable to start the Pictavo Launcher."));
}

// The failure text passed in already ends with the full program path, so the message shows what
// was tried and then the reason that startSuiteProgram adds.
void frmMain::mnuAboutPictavo_Click()
{
    const QString program = QStringLiteral("Pictavo.EXE");
    startSuiteProgram(program, QStringLiteral("ABOUT"),
                      QStringLiteral("Unable to start Pictavo to show the About dialog.") + Para +
                          suiteFolder() + program);
}

// The hourglass is set before the box is built and stays until showModal returns, which is after
// the user has closed the box.
void frmMain::mnuAbout_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::Form<AboutFrm>::showModal();
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuReadmeTxt_Click()
{
    if (forms::isBusy())
        return;
    const platform::desktop::Started started = platform::desktop::start(
        platform::desktop::Program::TextEditor, {suiteFolder() + QStringLiteral("README.TXT")});
    if (!started.ok()) {
        forms::MsgBox(QStringLiteral("Unable to start Notepad to view the README.TXT file.") +
                          Para + started.errorText + QStringLiteral("..."),
                      forms::vbCritical, Title);
        return;
    }
    NumberTemp = double(started.pid);
}

// Opens a file or a web address with whatever program is registered for it. `document` is what
// gets opened and `shown` is what the message names, so a caller may pass two different texts;
// `separator` sets how far apart the message puts them.
void frmMain::openPage(const QString &document, const QString &failure, const QString &separator,
                       const QString &shown)
{
    // ShellExecute returns a status number in the form of a handle, hence the narrowing to an
    // integer. It lands in the shared ApiResult, where a later call can overwrite it.
    MainModule::ApiResult =
        qint32(win::ShellExecute(win::HWND(winId()), QStringLiteral("open"), document, QString(),
                                 MainModule::AppPath, win::SW_SHOW));
    if (MainModule::ApiResult < 32)
        forms::MsgBox(failure + separator + shown, forms::vbExclamation, Title);
}

void frmMain::mnuReadmeHtm_Click()
{
    // The message names the utility's own folder, where the user looks for the page.
    openPage(suiteFolder() + QStringLiteral("README.HTM"),
             QStringLiteral("Unable to start your web browser to view the readme page:"), Para,
             MainModule::AppPath + QStringLiteral("README.HTM"));
}

void frmMain::mnuWebPictavo_Click()
{
    openPage(ProductWebAddress,
             QStringLiteral("Unable to start your web browser to view the following web site:"),
             CrLf, ProductWebAddress);
}

void frmMain::mnuWebZarvex_Click()
{
    openPage(MakerWebAddress,
             QStringLiteral("Unable to start your web browser to view the following web site:"),
             CrLf, MakerWebAddress);
}

// Asks first because the check is made by opening a web page, which needs a connection. This
// command compares no versions itself: the page does the rest.
void frmMain::mnuWebUpgrade_Click()
{
    if (forms::isBusy())
        return;
    if (ask(Title +
                QStringLiteral(" can check the World Wide Web for a newer version of Pictavo.") +
                Para + QStringLiteral("NOTE:") + CrLf +
                QStringLiteral("You must have a modem and a connection to the INTERNET for this "
                               "feature to work.") +
                Para + QStringLiteral("Check for upgrade now?"),
            forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
        return;
    openPage(UpgradeCheckAddress,
             QStringLiteral("Unable to start your web browser to view the Pictavo \"version\" "
                            "web page:"),
             CrLf, UpgradeCheckAddress);
}
