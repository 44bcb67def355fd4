// The File Utilities commands that open a file management dialog. None opens its dialog while
// its menu event runs: each makes its own checks, stores its code in PopupCode and starts the
// one-shot TimerPopup, whose tick opens the dialog once the menu has closed and then gives the
// window its always-on-top state and the default pointer back. Code 8 does more: it moves the
// current image to the folder its dialog hands back.

#include "MainViewFrm.h"

#include "DeleteFolderFrm.h"
#include "DeleteImgFrm.h"
#include "Files.h"
#include "FloppyDrive.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleDialogState.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RenameImgFrm.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "SaveCopyFrm.h"
#include "StatusBar.h"
#include "Timer.h"
#include "frmCopyFloppy.h"
#include "frmCopyImages.h"
#include "frmDeleteFloppy.h"
#include "frmDiskcopy.h"
#include "frmMoveCurrentImg.h"
#include "frmMoveImages.h"
#include "frmPutOnFloppy.h"
#include "frmZipFolder.h"
#include "frmZipProgram.h"

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString MoveTitle = QStringLiteral("Pictavo - [Move Current Image]");

// What a command checks before it sets its code.
enum class Probe {
    CurrentDrive,      // the drive probe
    FloppyWithFile,    // a disk in the floppy drive, holding a file
    FloppyAcceptEmpty, // a disk in the floppy drive, empty or not
    None,
};

template <class Dialog> void showDialog()
{
    forms::Form<Dialog>::showModal(forms::AfterModal::Unload);
}

// The step of the move that failed, for the move's failure message.
QString failedStep(const platform::files::MoveResult &result)
{
    using platform::files::MoveStep;
    switch (result.failed) {
    case MoveStep::DeleteSource:
        // Across file systems the copy is made first: had it stayed, the image would be in
        // both folders.
        return QStringLiteral("The image could not be deleted from its folder, so it was not "
                              "moved; the copy was removed again.") +
               CrLf2;
    case MoveStep::Place:
        return QStringLiteral("The image was deleted from its folder, but its copy could not "
                              "take the new name; it is kept as: ") +
               result.keptCopy + CrLf2;
    default:
        return {};
    }
}

// Runs one command: the checks of its probe, then its code and the timer. `busyTest` commands
// do nothing while another command runs.
void runDeferred(MainViewFrm &window, qint16 code, bool busyTest, Probe probe)
{
    if (busyTest && forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    window.SetNoTopmost();
    const auto endHere = [&window] {
        window.SetTopmost();
        forms::setMousePointer(forms::vbDefault);
    };

    if (probe == Probe::CurrentDrive) {
        MainViewFrm::probeCurrentDrive();
    } else if (probe != Probe::None) {
        if (!FloppyDrive::check())
            return endHere();
        QString found;
        for (;;) {
            rt::Error error;
            found = rt::Dir(DefaultFloppy + QStringLiteral("*"), rt::vbNormal, &error);
            if (!error.failed())
                break;
            DialogResult =
                forms::MsgBox(QStringLiteral("Insert a disk into floppy drive ") + DefaultFloppy +
                                  QStringLiteral(" and then press the OK button to "
                                                 "continue."),
                              forms::vbOKCancel | forms::vbInformation, Title);
            if (DialogResult == forms::vbCancel)
                return endHere();
        }
        if (found.isEmpty() && probe == Probe::FloppyWithFile) {
            const QString verb = code == MainViewFrm::PopupDeleteOnFloppy ? QStringLiteral("delete")
                                                                          : QStringLiteral("copy");
            forms::MsgBox(QStringLiteral("There are no files on the floppy disk to ") + verb +
                              QStringLiteral(".") + CrLf2 +
                              QStringLiteral("Insert another disk and then try again..."),
                          forms::vbOKOnly | forms::vbInformation, Title);
            return endHere();
        }
    }
    PopupCode = code;
    window.TimerPopup->setEnabled(true);
}

} // namespace

void MainViewFrm::probeCurrentDrive()
{
    rt::Error error;
    DialogReturn = rt::Dir(rt::CurDir().left(1) + QStringLiteral(":\\*"), rt::vbNormal, &error);
    if (error.failed())
        rt::ChDrive(AppPath.left(1));
}

void MainViewFrm::buildPopupTimer()
{
    TimerPopup = new forms::Timer(this);
    TimerPopup->setObjectName(QStringLiteral("TimerPopup"));
    TimerPopup->setEnabled(false);
    TimerPopup->setInterval(1);
    connect(TimerPopup, &forms::Timer::Tick, this, &MainViewFrm::TimerPopup_Timer);
}

void MainViewFrm::mnuSaveCopy_Click()
{
    if (forms::isBusy())
        return;
    SetNoTopmost();
    if (CurrentImageFile.isEmpty()) {
        forms::MsgBox(QStringLiteral("An image has not been opened yet, nothing to copy..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        SetTopmost();
        return;
    }
    // The dialog copies the main window's image (the thumbnail browser opens it on its own).
    SaveCopyMode = 0;
    runDeferred(*this, PopupSaveCopy, false, Probe::CurrentDrive);
}

void MainViewFrm::mnuFileCopyImages_Click()
{
    runDeferred(*this, PopupCopyImages, true, Probe::CurrentDrive);
}

void MainViewFrm::mnuCopyFromFloppy_Click()
{
    runDeferred(*this, PopupCopyFromFloppy, true, Probe::FloppyWithFile);
}

void MainViewFrm::mnuCopyImgToFloppy_Click()
{
    runDeferred(*this, PopupCopyToFloppy, true, Probe::FloppyAcceptEmpty);
}

void MainViewFrm::mnuDiskcopyFloppy_Click()
{
    runDeferred(*this, PopupDiskcopyFloppy, true, Probe::FloppyWithFile);
}

void MainViewFrm::mnuDeleteImages_Click()
{
    runDeferred(*this, PopupDeleteImages, true, Probe::CurrentDrive);
}

void MainViewFrm::mnuDelImgOnFloppy_Click()
{
    runDeferred(*this, PopupDeleteOnFloppy, false, Probe::FloppyWithFile);
}

void MainViewFrm::mnuDelEmptyFolder_Click()
{
    runDeferred(*this, PopupDeleteEmptyFolder, true, Probe::CurrentDrive);
}

void MainViewFrm::mnuMoveCurrentImg_Click()
{
    runDeferred(*this, PopupMoveCurrentImage, false, Probe::CurrentDrive);
}

void MainViewFrm::mnuMoveImages_Click()
{
    runDeferred(*this, PopupMoveImages, true, Probe::CurrentDrive);
}

void MainViewFrm::mnuRenameImg_Click()
{
    runDeferred(*this, PopupRenameImages, true, Probe::CurrentDrive);
}

void MainViewFrm::mnuZipFolder_Click()
{
    runDeferred(*this, PopupZipFolder, true, Probe::None);
}

void MainViewFrm::mnuZipSelProgram_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    frmZipProgram::chooseZipProgram();
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::TimerPopup_Timer()
{
    TimerPopup->setEnabled(false);
    switch (quint16(PopupCode)) {
    case PopupSaveCopy:
        showDialog<SaveCopyFrm>();
        break;
    case PopupCopyImages:
        showDialog<frmCopyImages>();
        break;
    case PopupCopyFromFloppy:
        showDialog<frmCopyFloppy>();
        break;
    case PopupCopyToFloppy:
        showDialog<frmPutOnFloppy>();
        break;
    case PopupDiskcopyFloppy:
        showDialog<frmDiskcopy>();
        break;
    case PopupDeleteImages:
        showDialog<DeleteImgFrm>();
        break;
    case PopupDeleteOnFloppy:
        showDialog<frmDeleteFloppy>();
        break;
    case PopupDeleteEmptyFolder:
        showDialog<DeleteFolderFrm>();
        break;
    case PopupMoveCurrentImage:
        moveCurrentImage();
        break;
    case PopupMoveImages:
        showDialog<frmMoveImages>();
        break;
    case PopupRenameImages:
        showDialog<RenameImgFrm>();
        break;
    case PopupZipFolder:
        showDialog<frmZipFolder>();
        break;
    default:
        break;
    }
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::moveCurrentImage()
{
    const QString oldPath = CurrentImageFile;
    if (oldPath.isEmpty())
        return;
    const QString name = ModuleIO::GetFileNamePart(oldPath);
    const QString folder = oldPath.left(oldPath.size() - name.size());

    DialogReturn.clear();
    showDialog<frmMoveCurrentImg>();
    if (DialogReturn.isEmpty())
        return;
    if (DialogReturn.compare(folder, Qt::CaseInsensitive) == 0) {
        forms::MsgBox(QStringLiteral("The new file location is the same as the current one, "
                                     "unable to move file..."),
                      forms::vbOKOnly | forms::vbInformation, MoveTitle);
        return;
    }
    const QString newPath = DialogReturn + name;
    rt::Error found;
    if (!rt::Dir(newPath, rt::vbNormal, &found).isEmpty() && !found.failed()) {
        forms::MsgBox(QStringLiteral("The path and filename that was specified already exists, "
                                     "unable to move file..."),
                      forms::vbOKOnly | forms::vbInformation, MoveTitle);
        return;
    }

    // One move for both cases: within a file system a rename, across file systems copy, check
    // and delete. It never replaces a file that appeared meanwhile, and a source that cannot be
    // deleted takes its copy back, so the image is never left in two places or in none.
    const platform::files::MoveResult moved = platform::files::moveFile(oldPath, newPath, false);
    if (moved.failed != platform::files::MoveStep::None) {
        const rt::Error error{rt::errorFromWin(moved.error)};
        forms::MsgBox(QStringLiteral("Unable to move current file to:") + CrLf2 + newPath + CrLf2 +
                          failedStep(moved) + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, MoveTitle);
        return;
    }
    CopyFileDescription(oldPath, newPath, true);

    setWindowTitle(QStringLiteral("Pictavo - [") + newPath + QStringLiteral("]"));
    forms::Panel &panel = StatusBar1->panel(2);
    panel.setText(name);
    panel.setToolTipText(name);
    renameShownImage(oldPath, newPath);
}
