// The commands that turn the options into pages and bring material in: Create Web Page,
// Preview Web Page, Preview HTML Source, the two imports and Explore Selected Folder. The page
// writer runs with the editor hidden and the progress window in its place.

#include "frmMain.h"

#include "Application.h"
#include "DesktopPrograms.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "Forms.h"
#include "MainModule.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PageImport.h"
#include "PageText.h"
#include "PageWriter.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeError.h"
#include "ShellServices.h"
#include "TabControl.h"
#include "frmBrowse.h"
#include "frmStatus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using MainModule::AppPath;
using MainModule::CrLf;
using MainModule::CrLf2;
using namespace EditorState;

namespace {

// The result is OR-ed with vbOKOnly by both importers, so an icon outside the three named ones
// gives 0, which leaves the box without an icon and changes nothing else.
int iconStyle(Pagemint::MessageIcon icon)
{
    switch (icon) {
    case Pagemint::MessageIcon::Information:
        return forms::vbInformation;
    case Pagemint::MessageIcon::Exclamation:
        return forms::vbExclamation;
    case Pagemint::MessageIcon::Critical:
        return forms::vbCritical;
    default:
        return 0;
    }
}

} // namespace

// An empty indexPath asks for a preview, which the callers then open as Pagemint.htm in AppPath;
// the Create command passes a full path instead. Callers test the return value only against zero,
// which means there is no page to show.
int frmMain::CreateWebPage(const QString &indexPath)
{
    // The flag is shared state that outlives a run, so it is cleared before each start.
    CreateCancelled = false;
    hide();
    frmStatus &status = forms::Form<frmStatus>::get();
    status.show();
    Pagemint::PageWriter::Result result;
    qint16 written = 0;
    {
        // The writer reports to the progress window and lets events run between its steps: a
        // close of the program's own (the session's end) may unload the window meanwhile, and
        // it stays until the writer is done with it.
        const forms::HandlerScope writing(status);
        forms::DoEvents();
        // The options and the image list are read from the controls here. Hiding the editor does
        // not affect that, since hidden controls keep their values.
        written =
            Pagemint::CreateWebPage(readOptions(), images(), indexPath, AppPath, status, &result);
    }
    // At the program's end the write stops as it does on Cancel, and the program goes without
    // a word; the editor comes back for the close, which may still be refused.
    if (!result.message.isEmpty() && !forms::programEnded() && !forms::endRequested())
        forms::MsgBox(result.message,
                      forms::vbOKOnly | (result.icon == Pagemint::PageWriter::Icon::Critical
                                             ? forms::vbCritical
                                             : forms::vbExclamation));
    // The progress window goes only after the writer's message has been answered and the scope
    // above has closed.
    forms::Form<frmStatus>::unload();
    forms::DoEvents();
    if (!forms::programEnded())
        show();
    return written;
}

// The order is validate, pick a folder, refuse or question the folder, write, then offer to show
// the page. Each early exit after the busy test has to put the default pointer back, or the
// hourglass would stay on an idle window.
void frmMain::mnuCreate_Click()
{
    // The test comes before the pointer or any shared state is touched, because the DoEvents calls
    // below let further menu clicks be delivered while this command is still under way.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SSTab1->setTab(HeaderTab);
    forms::DoEvents();
    PublishMode = PublishCreate;
    // DialogResult serves three purposes in turn here: -1 or 0 for the check, then the writer's
    // result, then the answer to the closing question. Each must be tested before the next one
    // overwrites it.
    DialogResult = ValidatePageOptions() ? -1 : 0;
    forms::DoEvents();
    if (DialogResult != -1) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    BrowseMode = BrowseDestination;
    // Emptied before the dialog opens, so that an empty value afterwards means no folder was
    // chosen. Otherwise the folder of an earlier run would pass for the answer.
    DialogReturn.clear();
    frmBrowse::showModal();
    if (DialogReturn.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The Windows folder and everything below it are refused; a machine whose Windows folder
    // cannot be found has nothing to protect, and an empty prefix would refuse every folder.
    const QString windows = ModuleIO::GetWindowsFolder();
    if (!windows.isEmpty() && DialogReturn.left(windows.size()).toUpper() == windows.toUpper()) {
        forms::MsgBox(QStringLiteral("You may not create a web page in your ") + windows +
                          QStringLiteral(" folder..."),
                      forms::vbOKOnly | forms::vbExclamation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // This compares the whole path, where the Windows test compares only the beginning: the
    // program folder itself is refused, but a folder below it passes. Both sides are upper-cased
    // because Windows paths ignore case.
    if (DialogReturn.toUpper() == AppPath.toUpper()) {
        forms::MsgBox(QStringLiteral("You may not create a web page in your ") + AppPath +
                          QStringLiteral(" (Pictavo) program folder..."),
                      forms::vbOKOnly | forms::vbExclamation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // A drive root is three characters long, such as "D:\", with ":\" from the second one on. The
    // button preset here is No. A root does not also get the question about existing files, since
    // that is the else branch.
    if (DialogReturn.size() == 3 && DialogReturn.mid(1, 2) == QStringLiteral(":\\")) {
        if (forms::MsgBox(QStringLiteral("Are you sure you want to save the web page files at the "
                                         "root level of the selected drive?") +
                              CrLf2 + QStringLiteral("(You should create a folder for the files.)"),
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) ==
            forms::vbNo) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    } else if (EditorStartup::fileFound(DialogReturn + QStringLiteral("*.*"))) {
        // The search pattern is joined straight to the folder, so DialogReturn has to end with a
        // backslash. Unlike the root question, this one leaves the first button, Yes, preset.
        if (forms::MsgBox(
                QStringLiteral("The destination path that was specified already "
                               "contains file(s).  Some destination files may be "
                               "replaced by the ones in the web page you are "
                               "creating!") +
                    CrLf2 + QStringLiteral("Replace any existing file(s) in the selected folder?"),
                forms::vbYesNo | forms::vbQuestion) == forms::vbNo) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    // No separator is added, because the folder already ends with one: "D:\Album\" and
    // "index.html" give "D:\Album\index.html".
    const QString page = DialogReturn + txtPageFilename->currentText();
    DialogResult = CreateWebPage(page);
    forms::DoEvents();
    // Nothing is said here on a zero result, since CreateWebPage has already shown any message the
    // writer left.
    if (DialogResult == 0) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    DialogResult =
        forms::MsgBox(QStringLiteral("The web page:") + CrLf + u'\t' + txtPageName->text() + CrLf2 +
                          QStringLiteral("...with the filename:") + CrLf + u'\t' + page + CrLf2 +
                          QStringLiteral("...has been created.") + CrLf2 + CrLf +
                          QStringLiteral("Would you like to view this page now?"),
                      forms::vbYesNo | forms::vbQuestion);
    forms::DoEvents();
    if (DialogResult == forms::vbYes) {
        // The return value can be dropped, because the method reports a failed start itself with
        // the text passed in.
        ApiResultOfOpen(page, DialogReturn,
                        QStringLiteral("Unable to start your web browser to view the following web "
                                       "page:") +
                            CrLf + page);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Opens a document with the program registered for it. Both the Create and the Preview command use
// it, each with its own failure text.
bool frmMain::ApiResultOfOpen(const QString &document, const QString &folder,
                              const QString &failure)
{
    const qintptr result = win::ShellExecute(win::HWND(winId()), QStringLiteral("open"), document,
                                             QString(), folder, 5);
    // The shared copy is narrowed to 32 bits, while the test below uses the full pointer-sized
    // result.
    MainModule::ApiResult = qint32(result);
    if (result >= 32)
        return true;
    forms::MsgBox(failure, forms::vbOKOnly | forms::vbExclamation);
    return false;
}

// The arrow hourglass is still set on return, so the caller has to restore the default pointer
// once it has opened the result.
bool frmMain::writePreview()
{
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    return CreateWebPage(QString()) != 0;
}

void frmMain::mnuPreviewWeb_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // As in the other two publish commands, the mode is set before the options are checked; keep
    // that order when adding a command.
    PublishMode = PublishPreview;
    DialogResult = ValidatePageOptions() ? -1 : 0;
    if (DialogResult != -1) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (writePreview())
        ApiResultOfOpen(
            AppPath + QStringLiteral("Pagemint.htm"), AppPath,
            QStringLiteral("Unable to start your web browser to preview the web page."));
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::mnuViewHTML_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    PublishMode = PublishSource;
    DialogResult = ValidatePageOptions() ? -1 : 0;
    forms::DoEvents();
    if (DialogResult != -1) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The result is kept in a local so that pending events can run, and the editor can repaint,
    // before the text editor is started.
    const bool written = writePreview();
    forms::DoEvents();
    if (written) {
        // The desktop's text editor stands for Notepad: the opener would show the page in the
        // browser, not its source.
        const platform::desktop::Started started = platform::desktop::start(
            platform::desktop::Program::TextEditor, {AppPath + QStringLiteral("Pagemint.htm")});
        if (!started.ok())
            forms::MsgBox(QStringLiteral("Unable to start notepad to view the web page source.") +
                              CrLf2 + started.errorText + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbExclamation);
    }
    forms::setMousePointer(forms::vbDefault);
}

// The mode does double duty: it tells the browse dialog what to offer and then picks the importer.
// ImportFile is emptied first, so leaving the dialog without a choice simply restores the pointer.
void frmMain::importFile(int mode)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ImportFile.clear();
    BrowseMode = mode;
    frmBrowse::showModal();
    forms::DoEvents();
    if (!ImportFile.isEmpty()) {
        if (mode == BrowseImportHtml)
            importWebPage(ImportFile);
        else
            importSlideShow(ImportFile);
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::importWebPage(const QString &path)
{
    // The importer works on a copy of the current options. If it fails, the copy is dropped and
    // the controls keep what they showed; only a success reaches applyOptions.
    Pagemint::PageOptions options = readOptions();
    Pagemint::ImportMessage message;
    if (!Pagemint::ImportWebPage(path, options, &message)) {
        forms::MsgBox(message.text, forms::vbOKOnly | iconStyle(message.icon));
        return;
    }
    applyOptions(options);
    if (ListImages->count() == 0) {
        DialogResult = forms::MsgBox(
            QStringLiteral("Do you want to add any image files to the Image List now?"),
            forms::vbYesNo | forms::vbQuestion);
        if (DialogResult == forms::vbYes) {
            // The folder command runs with the default pointer. The hourglass returns afterwards
            // because importFile is still under way and resets it at its own end.
            forms::setMousePointer(forms::vbDefault);
            mnuSelectFolder_Click();
            forms::setMousePointer(forms::vbHourglass);
        }
    }
}

void frmMain::importSlideShow(const QString &path)
{
    // The number of images already listed goes in with the path, because the imported ones are
    // appended to the list rather than replacing it.
    const Pagemint::SlideShowImport show =
        Pagemint::ImportSlideShow(path, ListImages->count(), AppPath);
    if (show.read) {
        // The page name is replaced even by an empty one, whereas an empty description leaves the
        // present text alone.
        txtPageName->setText(show.pageName);
        if (!show.description.isEmpty())
            txtDescription->setPlainText(show.description);
        addImages(show.images);
    }
    // Messages are shown whether or not the file could be read, so a successful import can still
    // carry notices. The labels are refreshed only after the last one is closed.
    for (const Pagemint::ImportMessage &message : show.messages)
        forms::MsgBox(message.text, forms::vbOKOnly | iconStyle(message.icon));
    if (show.read) {
        resetImageFileLabel();
        showFileCount();
    }
}

void frmMain::mnuImportHTML_Click()
{
    importFile(BrowseImportHtml);
}

void frmMain::mnuImportShow_Click()
{
    importFile(BrowseImportShow);
}

void frmMain::mnuExplore_Click()
{
    if (forms::isBusy())
        return;
    const QString path = GetPreviewFile(false);
    if (path.isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Unable to explore image folder, a file has not been selected..."),
            forms::vbOKOnly | forms::vbInformation);
        return;
    }
    // Cutting off the length of the file name keeps the trailing separator: "C:\Pics\a.jpg" has 13
    // characters and its name 5, which leaves the 8 of "C:\Pics\".
    const QString folder = path.left(path.size() - Pagemint::GetFileNamePart(path).size());
    rt::Error error;
    if (rt::ShellProgram(QStringLiteral("explorer.exe"), {folder}, rt::vbNormalFocus, &error) <= 0)
        forms::MsgBox(QStringLiteral("Unable to start Windows Explorer to show the selected image "
                                     "folder.") +
                          CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical);
}
