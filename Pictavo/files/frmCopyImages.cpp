#include "frmCopyImages.h"

#include "FolderDialogKit.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "Pointer.h"

#include <QPushButton>

namespace {

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Copy Image(s)");
    d.helpTopic = frmCopyImages::HelpContextID;
    d.cancelTip = QStringLiteral("Click here to cancel file copy.");
    return d;
}

} // namespace

frmCopyImages::frmCopyImages() : ImageTransferDialog(Kind::Copy, design(), "CmdFF2")
{
    CmdFF2 = m_destination->CmdFF;
    Form_Load();
}

frmCopyImages::~frmCopyImages() = default;

void frmCopyImages::Form_Load()
{
    if (soundMode()) {
        loadSoundPanes(QStringLiteral("Copy Sound(s)"));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The thumbnail browser starts the dialog on its file; the main window on its image. A
    // start that cannot be opened shows the program folder.
    const QString start =
        MainModule::CopyFilesCaller == 2 ? MainModule::DialogReturn : MainModule::CurrentImageFile;
    loadPanes(start, MainModule::AppPath);
    forms::setMousePointer(forms::vbDefault);
}

void frmCopyImages::CmdFF_Click()
{
    sourceFavorite();
}

void frmCopyImages::CmdFF2_Click()
{
    destinationFavorite();
}
