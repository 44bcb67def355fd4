/*
 * Shows the current favourite folder, lets the user browse to another and makes that one the
 * favourite on OK. Form_Load moves the browser to FavoriteFolder and fills the free-space labels,
 * which Dir1_Change then refreshes as the user browses. lblPath stays on the stored folder
 * meanwhile. CmdOK_Click changes the variable first and saves it afterwards, so the new folder
 * holds for this run even if saving fails.
 */
#include "frmFavFolder.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleQuickFolders.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Pictavo");

} // namespace

frmFavFolder::frmFavFolder()
    : FolderChooserDialog({QStringLiteral("Favorite Folder"), HelpContextID, 1320, 5400,
                           QStringLiteral("Don't save changes."),
                           QStringLiteral("Make selected directory your favorite folder.")})
{
    Frame1 = new QGroupBox(QStringLiteral("Current Favorite Folder:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 240, 120, 5595, 1080);
    lblPath = forms::label(*Frame1, "lblPath", QString(), {120, 270, 5355, 255});
    lblPath->setAlignment(Qt::AlignCenter);
    lblPath->setToolTip(QStringLiteral("Click here to see full path."));
    lblPath->setCursor(Qt::PointingHandCursor);
    lblSpace = forms::label(*Frame1, "lblSpace", QString(), {120, 660, 2900, 255});
    lblFreeSpace = forms::label(*Frame1, "lblFreeSpace", QString(), {3060, 660, 2415, 255});
    connect(lblPath, &forms::Label::Click, this, &frmFavFolder::lblPath_Click);

    Form_Load();
}

frmFavFolder::~frmFavFolder() = default;

void frmFavFolder::Form_Load()
{
    using namespace MainModule;
    fillFolderCombo();
    lblPath->setText(FavoriteFolder);
    // A folder that cannot be opened is reported, and the dialog still opens so that another can
    // be chosen.
    if (!moveTo(FavoriteFolder))
        forms::MsgBox(QStringLiteral("Unable to select the current Favorite Folder:") + CrLf2 +
                          FavoriteFolder,
                      forms::vbInformation, Title);
    // The label tells of the favourite folder's drive even when it could not be opened.
    ShowDriveFreeSpace(FavoriteFolder);
    showBonusWhenInstalled();
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

void frmFavFolder::Dir1_Change()
{
    ShowDriveFreeSpace(Dir1->path());
}

// The limits belong to the larger unit: 999,999 is still shown in bytes, while 1,000,000 reads
// "1.0 MB" and 2,500,000,000 reads "2.5 GB".
QString frmFavFolder::freeSpaceText(double freeBytes)
{
    // The count is 64 bits wide: a drive with more than 2 GB free is no longer taken for a
    // failed query, and shows its real figure.
    if (freeBytes <= 0)
        return QStringLiteral("Error or drive is full...");
    if (freeBytes < 1e6)
        return rt::Format(freeBytes, QStringLiteral("###,###")) + QStringLiteral(" bytes");
    if (freeBytes < 1e9)
        return rt::Format(freeBytes / 1e6, QStringLiteral("###,###.0")) + QStringLiteral(" MB");
    return rt::Format(freeBytes / 1e9, QStringLiteral("###,###.0")) + QStringLiteral(" GB");
}

// The drive is the first character of the path: "d:\Photos\" is labelled "D:\" and its root is
// queried.
void frmFavFolder::ShowDriveFreeSpace(const QString &path)
{
    const QString drive = path.left(1);
    lblSpace->setText(QStringLiteral("Free Space on Drive ") + drive.toUpper() +
                      QStringLiteral(":\\  ="));
    // An empty path has no drive to ask about, so 0 is used and freeSpaceText gives its error
    // text.
    const double freeBytes =
        drive.isEmpty() ? 0.0 : ModuleIO::GetDiskFreeBytes(drive + QStringLiteral(":\\"));
    lblFreeSpace->setText(freeSpaceText(freeBytes));
}

// Shows the stored favourite folder in full, not the folder being browsed.
void frmFavFolder::lblPath_Click()
{
    forms::MsgBox(QStringLiteral("Current Favorite Folder:") + MainModule::CrLf2 + lblPath->text(),
                  forms::vbInformation, Title);
}

void frmFavFolder::CmdOK_Click()
{
    using namespace MainModule;
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // UpdateQuickFolderTips takes no argument, so the new folder is assigned before it is called.
    FavoriteFolder = folderPath();
    UpdateQuickFolderTips();
    forms::DoEvents();
    // A failed save only brings up the message; the dialog closes either way.
    if (!ModuleIO::saveSetting(FavoriteFolder))
        forms::MsgBox(QStringLiteral("Unable to save the Favorite Folder in the settings file:") +
                          CrLf2 + ModuleIO::settingsFilePath() + CrLf2 +
                          QStringLiteral("The folder is used until the program ends..."),
                      forms::vbExclamation, Title);
    forms::unload(*this);
}
