/*
 * Copies files between two floppies that share one drive, by way of a working folder.
 * CmdCopy_Click does the whole run: it checks and confirms, reads the chosen files into the
 * folder, asks for the other disk and writes them out. The same drive path therefore means the
 * source disk in the first pass and the destination in the second. The names in `chosen` drive
 * both passes, while `made` records what removeWorkingFolder has to delete. The other handlers
 * mostly hand their work to the FloppyDialog base.
 */
#include "frmDiskcopy.h"

#include "Application.h"
#include "Controls.h"
#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "PrivateFolder.h"
#include "ResPictures.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "Twips.h"
#include "WaitCopyFrm.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int dialogWidth = 7155;
constexpr int dialogHeight = 5955;
constexpr int buttonLeft = 5280;
constexpr int buttonWidth = 1755;
constexpr int buttonHeight = 375;
constexpr int copyPicture = 105;
constexpr int helpPicture = 109;

} // namespace

frmDiskcopy::frmDiskcopy()
    : FloppyDialog(QStringLiteral("Copy Images From Floppy To Floppy"), HelpContextID, dialogWidth,
                   dialogHeight)
{
    FolderDialogKit::heading(*this, "Label5", QStringLiteral("Select File(s):"), 120, 120, 5040);
    // The list fills the height below its heading: 5955 - 405 - 120 = 5430 twips, which leaves 120
    // free at the bottom.
    forms::moveInTwips(*File1, 120, 405, 5040, dialogHeight - 405 - 120);
    Image1 = forms::label(*this, "Image1", QString(),
                          {buttonLeft + (buttonWidth - 480) / 2, 120, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(copyPicture, rt::vbResIcon));
    Image1->setToolTip(QStringLiteral("Copy the selected images to another floppy disk."));
    // Row 0 starts at 840 and each row adds 465, so the help button in row 8 starts at 840 + 3720
    // = 4560. Rows 2 and 7 stay empty and divide the column into groups.
    const auto button = [this](const char *name, const QString &caption, int row,
                               const QString &tip) {
        QPushButton *made = forms::button(*this, name, caption, {}, tip);
        forms::moveInTwips(*made, buttonLeft, 840 + row * 465, buttonWidth, buttonHeight);
        return made;
    };
    CmdCopy = button("CmdCopy", QStringLiteral("C&opy"), 0,
                     QStringLiteral("Copy the selected files to another floppy disk."));
    CmdCopy->setDefault(true);
    QFont bold = CmdCopy->font();
    bold.setBold(true);
    CmdCopy->setFont(bold);
    CmdCancel = button("CmdCancel", QStringLiteral("&Cancel"), 1,
                       QStringLiteral("Click here to cancel file copy."));
    CmdAll = button("CmdAll", QStringLiteral("Select &All"), 3,
                    QStringLiteral("Select all of the files."));
    CmdNone = button("CmdNone", QStringLiteral("Select &None"), 4,
                     QStringLiteral("Don't select any files."));
    CmdInverse =
        button("CmdInverse", QStringLiteral("&Invert"), 5, QStringLiteral("Invert selections."));
    CmdNewDisk = button("CmdNewDisk", QStringLiteral("&Read Another Disk"), 6,
                        QStringLiteral("Read the contents of another floppy disk."));
    CmdHelp =
        button("CmdHelp", QString(), 8, QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents", QStringLiteral("?"));
    setTabOrder(CmdCancel, CmdCopy);
    CmdCancel->setFocus();

    connect(CmdCopy, &QPushButton::clicked, this, &frmDiskcopy::CmdCopy_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDiskcopy::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmDiskcopy::CmdHelp_Click);
    connect(CmdAll, &QPushButton::clicked, this, &frmDiskcopy::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &frmDiskcopy::CmdNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &frmDiskcopy::CmdInverse_Click);
    connect(CmdNewDisk, &QPushButton::clicked, this, &frmDiskcopy::CmdNewDisk_Click);

    pointAtFloppy();
    forms::setMousePointer(forms::vbDefault);
}

frmDiskcopy::~frmDiskcopy() = default;

void frmDiskcopy::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmDiskcopy::CmdAll_Click()
{
    selectAll(QStringLiteral("There are no files in the source directory to select..."));
}

void frmDiskcopy::CmdNone_Click()
{
    selectNone();
}

void frmDiskcopy::CmdInverse_Click()
{
    invertSelection();
}

void frmDiskcopy::CmdNewDisk_Click()
{
    readAnotherDisk(QStringLiteral("Unable to refresh file list."), true);
}

// Until the dialog is hidden, a refusal leaves it open for another try. Once the working folder
// has been made, each way out has to pass through `abort` or `cleanUp`, or the folder and the
// progress window would be left behind.
void frmDiskcopy::CmdCopy_Click()
{
    if (forms::isBusy())
        return;
    forms::MsgBox(QStringLiteral("Make sure the SOURCE disk is inserted and then press the OK "
                                 "button to continue."),
                  forms::vbInformation);
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Serves the refusals made while the dialog is still open: it restores the pointer after the
    // box and unloads nothing.
    const auto notice = [](const QString &text) {
        forms::MsgBox(text, forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
    };
    if (File1->listCount() == 0)
        return notice(QStringLiteral("There are no valid image files in the root directory of "
                                     "the source floppy, nothing to copy..."));
    // The names and the selection of the source disk serve both passes.
    const QStringList chosen = selectedNames();
    if (chosen.isEmpty())
        return notice(QStringLiteral("No source files are selected, nothing to copy..."));
    const QString question =
        chosen.size() == 1 ? joined({QStringLiteral("Copy the file:"), chosen.last(),
                                     QStringLiteral("...to another floppy disk?")})
                           : QStringLiteral("Copy ") +
                                 rt::Format(double(chosen.size()), QStringLiteral("###,###")) +
                                 QStringLiteral(" files to another floppy disk?");
    if (forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo) != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    hide();
    forms::DoEvents();
    if (!FloppyCopy::waitForDisk(
            *this, MainModule::DefaultFloppy,
            joined({QStringLiteral("There are no files on the source disk to copy."),
                    QStringLiteral("Insert correct disk and then try again...")})))
        return;

    const QString floppy = MainModule::DefaultFloppy;
    FloppyProgress progress;
    QStringList made;
    // The lambdas below hold this and `made` by reference, so they see the folder and the copies
    // as they stand when called, not the empty values of this point.
    QString working;
    // Both abort boxes end the run: the progress window goes first, then the box, then the
    // working folder and the dialog.
    const auto abort = [&](const QString &first, const QString &name, const rt::Error &error) {
        progress.unload();
        forms::MsgBox(joined({first, name, error.description() + QStringLiteral("...")}),
                      forms::vbCritical);
        removeWorkingFolder(working, made);
        forms::setMousePointer(forms::vbDefault);
        forms::unload(*this);
    };
    // Only tells the user, with the progress window out of the way of the box. The window comes
    // back because the caller goes on to `cleanUp`, which shows its own message there.
    const auto cancelled = [&progress] {
        progress.hide();
        forms::MsgBox(QStringLiteral("File copy was canceled, all files were not copied..."),
                      forms::vbExclamation);
        progress.show();
    };
    // The clean-up: every way out of a confirmed copy but the aborts ends here.
    const auto cleanUp = [&] {
        // The message is set before the files are removed, so that it can be seen while that goes
        // on; the dialog is unloaded last.
        progress.setMessage(QStringLiteral("Pictavo is removing temporary files..."));
        progress.complete();
        removeWorkingFolder(working, made);
        forms::DoEvents();
        progress.unload();
        forms::setMousePointer(forms::vbDefault);
        forms::unload(*this);
    };

    win::DWORD failure = win::ERROR_SUCCESS;
    working = platform::files::makePrivateFolder(ModuleIO::GetTempFolder(),
                                                 QStringLiteral("floppy-copy-"), &failure);
    // Nothing has been copied yet and `working` is empty, so the removal inside `abort` returns at
    // once and only the message and the closing are left.
    if (working.isEmpty())
        return abort(QStringLiteral("Aborting, unable to copy the file:"), floppy + chosen.first(),
                     rt::Error{rt::errorFromWin(failure)});

    // Each file takes one step when read and one when written, so 5 files make 10 steps. A file
    // the user chooses not to replace still takes its second step.
    progress.load(QStringLiteral("Pictavo is preparing to copy files..."), 2 * int(chosen.size()));
    for (const QString &name : chosen) {
        forms::DoEvents();
        // DoEvents has just let a click on the progress window through, so a cancel takes effect
        // between two files and does not cut a copy short.
        if (WaitCopyFrm::cancelled()) {
            cancelled();
            return cleanUp();
        }
        progress.setMessage(joined({QStringLiteral("Pictavo is copying the file:"), name}));
        if (!win::CopyFile(floppy + name, working + name, win::FALSE_))
            return abort(QStringLiteral("Aborting, unable to copy the file:"), floppy + name,
                         rt::Error{rt::errorFromWin(win::GetLastError())});
        // Noted only after the copy has succeeded, so the clean-up deletes just the names this
        // pass wrote.
        made << name;
        // The description has to travel through the working folder too, since the source disk is
        // out of the drive when the second pass writes.
        MainModule::CopyFileDescription(floppy + name, working + name, false);
        progress.step();
    }

    // The program's end asks for no disk: the copy ends as that box's Cancel ends it.
    if (forms::endRequested())
        return cleanUp();
    progress.hide();
    // Cancel here still costs the destination nothing: no file has been written, and `cleanUp`
    // removes the working copies.
    if (forms::MsgBox(QStringLiteral("Insert the DESTINATION disk and then press the OK button "
                                     "to continue."),
                      forms::vbInformation | forms::vbOKCancel) != forms::vbOK)
        return cleanUp();

    progress.show();
    progress.setMessage(QStringLiteral("Pictavo is preparing to transfer files..."));
    for (const QString &name : chosen) {
        forms::DoEvents();
        if (WaitCopyFrm::cancelled()) {
            cancelled();
            return cleanUp();
        }
        progress.setMessage(joined({QStringLiteral("Pictavo is writing the file:"), name}));
        rt::Error error;
        // An empty result alone means that the name is free on the destination. The error tells
        // that apart from a disk that cannot be read, which ends the run.
        const QString found = rt::Dir(floppy + name, rt::vbNormal, &error);
        if (error.failed())
            return abort(QStringLiteral("Aborting, unable to write the destination file:"), name,
                         error);
        int answer = forms::vbYes;
        if (!found.isEmpty()) {
            progress.hide();
            answer = forms::MsgBox(
                joined({QStringLiteral("The following file already exists on the destination "
                                       "floppy:"),
                        name,
                        QStringLiteral("Replace this file with the one from the source disk?")}),
                forms::vbQuestion | forms::vbYesNoCancel);
            progress.show();
        }
        // Cancel ends the whole run but leaves the files already written on the destination. No
        // skips this file alone and goes on to the next.
        if (answer == forms::vbCancel)
            return cleanUp();
        if (answer == forms::vbYes) {
            // The false argument lets CopyFile overwrite, which is wanted here because the user
            // has agreed or no such file was found.
            if (!win::CopyFile(working + name, floppy + name, win::FALSE_))
                return abort(QStringLiteral("Aborting, unable to write the destination file:"),
                             name, rt::Error{rt::errorFromWin(win::GetLastError())});
            MainModule::CopyFileDescription(working + name, floppy + name, true);
        }
        progress.step();
    }
    cleanUp();
}

// Names are appended directly, so `folder` must end in a separator. The order matters:
// RemoveDirectory takes only an empty folder, so the copies and the description file go first.
// Results are not checked, and a copy that cannot be deleted keeps the folder in place. An empty
// `folder` means that none was made; without that test the bare names would be looked for in the
// current directory.
void frmDiskcopy::removeWorkingFolder(const QString &folder, const QStringList &made)
{
    if (folder.isEmpty())
        return;
    for (const QString &name : made)
        win::DeleteFile(folder + name);
    // The folder is this run's own, so the description file in it holds only what the reading
    // pass carried in.
    win::DeleteFile(ModuleIO::descriptionFilePath(folder));
    // A folder that still holds anything is left as it is: nothing but our own copies goes.
    win::RemoveDirectory(folder);
}
