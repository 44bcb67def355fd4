/*
 * Runs a dialog that removes one folder, on top of the folder controls it gets from
 * FileManagementDialog. The constructor sets up the file list, the buttons and the signals, then
 * Form_Load opens the starting folder. The Delete button and the Delete key in the folder list
 * both end in CmdDelete_Click, which holds all the checks, the question and the removal.
 */
#include "DeleteFolderFrm.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIOAppFolder.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"

#include <QPushButton>

namespace {

constexpr int deletePicture = 106;
// "C:\" and shorter: the root of a drive.
constexpr int rootPathLength = 3;

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Delete Empty Folder");
    d.helpTopic = DeleteFolderFrm::HelpContextID;
    d.helpButton = true;
    d.picture = deletePicture;
    d.pictureTip = QStringLiteral("Delete selected folder.");
    d.folderHeading = QStringLiteral("Select Empty Folder to Delete:");
    d.activation = false;
    d.cancelTip = QStringLiteral("Don't delete a folder.");
    return d;
}

} // namespace

DeleteFolderFrm::DeleteFolderFrm() : FileManagementDialog(design())
{
    // The hidden file list only counts: every file of the folder, whatever its attributes.
    File1->setPattern(QStringLiteral("*"));
    File1->setHiddenFiles(true);
    File1->setSystemFiles(true);
    CmdDelete = addButton("CmdDelete", QStringLiteral("&Delete"), 0,
                          QStringLiteral("Delete the selected folder."));
    makeDefault(*CmdDelete);
    placeButton(*CmdCancel, 1);
    placeButton(*CmdHelp, 3);

    connect(CmdDelete, &QPushButton::clicked, this, &DeleteFolderFrm::CmdDelete_Click);
    connect(Dir1, &forms::DirListBox::KeyUp, this, &DeleteFolderFrm::Dir1_KeyUp);

    Form_Load();
}

DeleteFolderFrm::~DeleteFolderFrm() = default;

// The combo is filled before an entry is selected in it, and the folder is opened in between, so
// that the selection can follow it.
void DeleteFolderFrm::Form_Load()
{
    fillFolderCombo();
    openCurrentImageFolder();
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

void DeleteFolderFrm::CmdFF_Click()
{
    m_kit->CmdFF_Click();
}

// The folder list is read again after any key; only Delete goes on, through the same checks as the
// button.
void DeleteFolderFrm::Dir1_KeyUp(int keyCode, int)
{
    Dir1->refresh();
    if (keyCode == forms::VK_DELETE)
        CmdDelete_Click();
}

void DeleteFolderFrm::CmdDelete_Click()
{
    Dir1->refresh();
    // The file list follows the folder list; it is read again so that a file made since the
    // folder was opened is counted.
    File1->refresh();
    // The length decides: "C:\" has 3 characters and is refused, "C:\A" has 4 and passes.
    if (File1->path().size() <= rootPathLength) {
        forms::MsgBox(QStringLiteral("You may not delete the root folder on your hard drive..."),
                      forms::vbInformation);
        return;
    }
    // This counts files only. A folder holding nothing but sub-folders gets past it and is left to
    // RemoveFolder to turn down.
    if (File1->listCount() > 0) {
        forms::MsgBox(QStringLiteral("The selected folder is not empty, unable to delete..."),
                      forms::vbInformation);
        return;
    }
    // Taken once, so that the folder named in the question is the very one removed after the
    // answer.
    const QString folder = Dir1->path();
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("You are about to delete the folder:") + MainModule::CrLf2 +
                          folder + MainModule::CrLf2 + QStringLiteral("Are you sure?"),
                      forms::vbQuestion | forms::vbYesNo);
    if (MainModule::DialogResult != forms::vbYes)
        return;
    const rt::Error error = ModuleIO::RemoveFolder(folder);
    // A failed removal leaves the dialog open, so another folder can be chosen; only success
    // reaches the unload at the end.
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to remove the selected folder.") + MainModule::CrLf2 +
                          error.description() + QStringLiteral("..."),
                      forms::vbCritical);
        return;
    }
    if (MainModule::ShowFileBrowser) {
        MainModule::BrowserGoHook(MainModule::AppPath);
        MainModule::RefreshBrowserHook();
    }
    forms::unload(*this);
}
