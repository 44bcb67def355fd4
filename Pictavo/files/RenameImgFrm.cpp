/*
 * Runs the rename dialog on top of FileManagementDialog, which supplies the folder and file lists.
 * The constructor adds its own buttons and then calls Form_Load, which opens a starting folder and
 * makes sure a file is selected when there is one. CmdRename_Click does the work: it checks the
 * selection, asks for a name, refuses what cannot be used, renames through rt::Name, and only
 * after success lets followRename carry the stored data to the new path. The mouse pointer is an
 * hourglass meanwhile, so the ways out of that method have to restore it.
 */
#include "RenameImgFrm.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleDescriptions.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"

#include <QPushButton>

namespace {

// The extension is the last four characters of the old name, whatever they are.
constexpr int keptEndingLength = 4;

// Information box under the dialog's own title; used for refusals, while a rename that fails gets
// a critical box instead.
void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation, RenameImgFrm::BoxTitle);
}

// A free function, because the base class needs these settings before any member of this dialog
// exists.
FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Rename Image(s)");
    d.helpTopic = RenameImgFrm::HelpContextID;
    d.helpButton = true;
    d.fileHeading = QStringLiteral("Select File to Rename:");
    d.pattern = RenameImgFrm::Pattern;
    d.cancelTip = QStringLiteral("Don't rename file.");
    return d;
}

} // namespace

const QString RenameImgFrm::Pattern = QStringLiteral(
    "*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.pcx;*.tga;*.cur");
const QString RenameImgFrm::BoxTitle = QStringLiteral("Pictavo - [Rename Image]");

// The buttons are made and connected before Form_Load runs, since the base class's lists are
// filled there and may already be acted on.
RenameImgFrm::RenameImgFrm() : FileManagementDialog(design())
{
    CmdRename = addButton("CmdRename", QStringLiteral("&Rename"), 0,
                          QStringLiteral("Rename selected file."));
    makeDefault(*CmdRename);
    placeButton(*CmdCancel, 1);
    placeButton(*CmdHelp, 3);

    connect(CmdRename, &QPushButton::clicked, this, &RenameImgFrm::CmdRename_Click);
    connect(File1, &forms::FileListBox::DblClick, this, &RenameImgFrm::File1_DblClick);

    Form_Load();
}

RenameImgFrm::~RenameImgFrm() = default;

void RenameImgFrm::Form_Load()
{
    fillFolderCombo();
    // When the current image's folder opens, the list is searched for that image by upper-cased
    // name, so "Sea.BMP" matches "SEA.bmp".
    if (openCurrentImageFolder()) {
        const QString title = ModuleIO::GetFileNamePart(MainModule::CurrentImageFile).toUpper();
        const int count = File1->listCount();
        for (int index = 0; index < count; ++index) {
            if (File1->list(index).toUpper() == title) {
                File1->setListIndex(index);
                break;
            }
        }
    }
    // Without a match the first file is selected; an empty list stays without a selection.
    if (File1->listCount() > 0 && File1->listIndex() < 0)
        File1->setListIndex(0);
    selectFolderComboItem();
}

void RenameImgFrm::CmdFF_Click()
{
    m_kit->CmdFF_Click();
}

void RenameImgFrm::File1_DblClick()
{
    CmdRename_Click();
}

// The tests run from cheapest to dearest, and nothing on disk changes before rt::Name.
void RenameImgFrm::CmdRename_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Shows the text first and then restores the pointer; as it returns nothing, a test can leave
    // the method with "return refuse(...)".
    const auto refuse = [](const QString &text) {
        notice(text);
        forms::setMousePointer(forms::vbDefault);
    };

    if (File1->listCount() == 0)
        return refuse(QStringLiteral("There are no files in the selected directory to rename..."));
    const int selected = File1->listIndex();
    if (selected < 0)
        return refuse(QStringLiteral("A file has not been selected, nothing to rename..."));
    const QString oldName = File1->list(selected);
    const QString folder = folderPath();
    const QString keptEnding = oldName.right(keptEndingLength);
    if (isCurrentImage(folder + oldName))
        return refuse(QStringLiteral("Unable to rename selected file, image is currently open..."));

    QString newName = forms::InputBox(QStringLiteral("Enter a new name for the file:") +
                                          MainModule::CrLf2 + folder + oldName,
                                      BoxTitle, oldName);
    // An empty answer ends the command quietly, leaving the dialog open.
    if (newName.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // For "a.bmp" the kept ending is ".bmp": "sea" becomes "sea.bmp", "sea.BMP" stays as typed,
    // and "sea.gif" becomes "sea.gif.bmp". The later tests must see this completed name.
    if (newName.right(keptEndingLength).compare(keptEnding, Qt::CaseInsensitive) != 0)
        newName += keptEnding;
    if (!FolderDialogKit::forbiddenCharacter(newName).isNull())
        return refuse(
            QStringLiteral("A filename may not contain any of the following characters:") +
            MainModule::CrLf2 + FolderDialogKit::forbiddenCharacterList() + MainModule::CrLf2 +
            QStringLiteral("Enter a new name and then try again..."));
    // Asked before the search for an existing file, which could otherwise find the selected file
    // itself. A change of case alone is refused here too.
    if (newName.compare(oldName, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("The new filename is the same as the current one, unable to "
                                     "rename file..."));
    if (!rt::Dir(folder + newName, rt::vbNormal).isEmpty())
        return refuse(QStringLiteral("The filename that was specified already exists, unable to "
                                     "rename file..."));

    // The layer's rename never replaces: a hidden file or a folder of that name, which the
    // search above does not see, makes it fail here and nothing is lost.
    const rt::Error error = rt::Name(folder + oldName, folder + newName);
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to rename selected file to: ") + newName +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbCritical, BoxTitle);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Runs only after a successful rename, so a failure leaves description, recent lists and
    // favourites on the old path.
    followRename(folder + oldName, folder + newName);
    File1->refresh();
    forms::DoEvents();
    if (MainModule::ShowFileBrowser)
        MainModule::RefreshBrowserFilesHook();

    forms::setMousePointer(forms::vbDefault);
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Would you like to rename another file?"),
                      forms::vbQuestion | forms::vbYesNo, BoxTitle);
    // Any answer but No keeps the dialog open for another file. The unload is the last step, so
    // nothing touches the dialog after it.
    if (MainModule::DialogResult == forms::vbNo)
        forms::unload(*this);
}

void RenameImgFrm::followRename(const QString &oldPath, const QString &newPath)
{
    MainModule::CopyFileDescription(oldPath, newPath, true);
    MainModule::RemoveMissingRecentFile(oldPath);
    // Only the first matching favourite changes, compared without regard to case, and the menu is
    // updated after the new path is in place.
    for (QString &favorite : MainModule::FavoriteFiles) {
        if (!favorite.isEmpty() && favorite.compare(oldPath, Qt::CaseInsensitive) == 0) {
            favorite = newPath;
            MainModule::UpdateFavoriteFilesMenu();
            break;
        }
    }
}
