// The File menu's commands that put another image into the window through a dialog: Open
// Image, Find Image(s) and Search For Duplicate Files.

#include "MainViewFrm.h"

#include "FindImageFrm.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleState.h"
#include "MsgBox.h"
#include "OpenFrm.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "frmDuplicateFiles.h"

namespace {

// A drive without a disk in it (a floppy or CD drive) would leave the dialog on an empty
// drive; the program's own drive is taken instead.
void leaveEmptyDrive()
{
    rt::Error error;
    rt::Dir(rt::CurDir().left(1) + QStringLiteral(":\\*"), rt::vbNormal, &error);
    if (error.failed())
        rt::ChDrive(MainModule::AppPath.left(1));
}

// Steps shared by the three commands: the question about the unsaved image, the drive probe
// and the dialog, with the window's always-on-top state lifted around them.
template <typename ShowDialog> void runImageDialog(MainViewFrm &window, ShowDialog showDialog)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    window.SetNoTopmost();
    MainModule::DialogResult = forms::vbYes;
    if (MainModule::ConfirmDiscardUnsaved()) {
        leaveEmptyDrive();
        showDialog();
    } else {
        forms::setMousePointer(forms::vbDefault);
    }
    window.SetTopmost();
}

} // namespace

void MainViewFrm::mnuOpen_Click()
{
    if (forms::isBusy())
        return;
    runImageDialog(*this, [] {
        // The dialog opens the chosen file itself, and puts the default pointer back when it
        // first shows.
        forms::Form<OpenFrm>::showModal(forms::AfterModal::Unload);
    });
}

void MainViewFrm::mnuFindImage_Click()
{
    runImageDialog(*this,
                   [] { forms::Form<FindImageFrm>::showModal(forms::AfterModal::Unload); });
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuSearchDuplicate_Click()
{
    runImageDialog(*this,
                   [] { forms::Form<frmDuplicateFiles>::showModal(forms::AfterModal::Unload); });
    forms::setMousePointer(forms::vbDefault);
}
