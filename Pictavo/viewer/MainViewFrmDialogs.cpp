// The Options menu's dialog commands that prepare more than the pointer and the window order
// around their dialog, and the two ways into the thumbnail browser. (Image Information lives
// with the status bar that also opens it, Select Language with the start actions.)

#include "MainViewFrm.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "frmAdvDescription.h"
#include "frmThumbnail.h"

#include <QMenu>

using namespace MainModule;

void MainViewFrm::mnuDescOptions_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (!CurrentImageFile.isEmpty()) {
        FileTitleTemp = ModuleIO::GetFileNamePart(CurrentImageFile);
        // The dialog works on the descriptions of the current folder: that of the image.
        rt::Error error = rt::ChDrive(CurrentImageFile.left(1));
        if (!error.failed())
            error =
                rt::ChDir(CurrentImageFile.left(CurrentImageFile.size() - FileTitleTemp.size()));
        if (error.failed())
            forms::MsgBox(QStringLiteral("Unable to edit descriptions in the current image "
                                         "directory.") +
                              CrLf2 + error.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Pictavo"));
    }
    SetNoTopmost();
    FileInfoCaller = 0;
    forms::Form<frmAdvDescription>::showModal(forms::AfterModal::Unload);
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuThumbnailBrowse_Click()
{
    frmThumbnail::browseFolder();
}

void MainViewFrm::mnuThumbnailSelect_Click()
{
    frmThumbnail::selectFiles();
}
