#include "frmMoveImages.h"

#include "FolderDialogKit.h"
#include "MainModuleSettings.h"

#include <QPushButton>

namespace {

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Move Image(s)");
    d.cancelTip = QStringLiteral("Click here to cancel file move.");
    d.favoriteName = "CmdFF2";
    d.helpTopic = frmMoveImages::HelpContextID;
    return d;
}

} // namespace

frmMoveImages::frmMoveImages() : ImageTransferDialog(Kind::Move, design(), "CmdFF")
{
    CmdFF2 = FileManagementDialog::CmdFF;
    CmdFF = m_destination->CmdFF;
    Form_Load();
}

frmMoveImages::~frmMoveImages() = default;

void frmMoveImages::Form_Load()
{
    if (soundMode())
        loadSoundPanes(QStringLiteral("Move Sound(s)"));
    else
        loadPanes(MainModule::CurrentImageFile, QString());
}

void frmMoveImages::CmdFF2_Click()
{
    sourceFavorite();
}

void frmMoveImages::CmdFF_Click()
{
    destinationFavorite();
}
