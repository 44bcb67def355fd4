/*
 * Runs a dialog that deletes chosen files from one folder and offers to remove the folder once it
 * is empty. The button goes through CmdDelete_Click, which collects the selected names, deletes
 * them and then either closes the dialog or makes the offer. The Delete key has its own paths: in
 * the file list it deletes the focused entry, in the folder list it hands the files to the button
 * or removes an empty folder, and the dialog stays open after such a removal. Files go through
 * deleteOne, after a check that the image is not the open one. closingSteps is the shared ending
 * and unloads the dialog.
 */
#include "DeleteImgFrm.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleBrowserPane.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "ModuleIO.h"
#include "ModuleIOAppFolder.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"

#include <QPushButton>

namespace {

constexpr int deletePicture = 106;

QString joined(std::initializer_list<QString> paragraphs)
{
    return QStringList(paragraphs).join(MainModule::CrLf2);
}

void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation);
}

// Any answer other than Yes counts as a refusal.
bool asked(const QString &text)
{
    return forms::MsgBox(text, forms::vbQuestion | forms::vbYesNo) == forms::vbYes;
}

void failure(const QString &text, const rt::Error &error)
{
    forms::MsgBox(joined({text, error.description() + QStringLiteral("...")}), forms::vbCritical);
}

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Delete Image(s)");
    d.helpTopic = DeleteImgFrm::HelpContextID;
    d.helpButton = true;
    d.picture = deletePicture;
    d.pictureTip = QStringLiteral("Delete Images");
    d.fileHeading = QStringLiteral("Select File(s) to delete:");
    d.pattern = DeleteImgFrm::Pattern;
    d.cancelTip = QStringLiteral("Don't delete any files.");
    return d;
}

} // namespace

// Decides which files the list shows, so the list can be empty while the folder still holds other
// files. design() reads it when a dialog is constructed, so no dialog may be built during static
// initialisation in another source file, where this string might not exist yet.
const QString DeleteImgFrm::Pattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.avi;"
                   "*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");

DeleteImgFrm::DeleteImgFrm() : FileManagementDialog(design())
{
    File1->setMultiSelect(forms::vbMultiSelectSimple);
    CmdDelete = addButton("CmdDelete", QStringLiteral("&Delete"), 0,
                          QStringLiteral("Delete the selected file(s)."));
    makeDefault(*CmdDelete);
    placeButton(*CmdCancel, 1);
    CmdSelectAll = addButton("CmdSelectAll", QStringLiteral("Select &All"), 3,
                             QStringLiteral("Select all of the files in the file list."));
    CmdSelectNone = addButton("CmdSelectNone", QStringLiteral("&Select &None"), 4,
                              QStringLiteral("Deselect all files in the file list."));
    CmdInverse =
        addButton("CmdInverse", QStringLiteral("&Invert"), 5, QStringLiteral("Invert selections."));
    placeButton(*CmdHelp, 7);
    // The tab order starts on Cancel, so that Enter on a freshly opened dialog deletes nothing
    // without a look.
    setTabOrder(CmdCancel, CmdDelete);
    setTabOrder(CmdDelete, ImageCombo1);
    setTabOrder(ImageCombo1, CmdFF);
    setTabOrder(CmdFF, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, CmdSelectAll);
    setTabOrder(CmdSelectAll, CmdSelectNone);
    setTabOrder(CmdSelectNone, CmdInverse);
    setTabOrder(CmdInverse, CmdHelp);
    CmdCancel->setFocus();

    connect(CmdDelete, &QPushButton::clicked, this, &DeleteImgFrm::CmdDelete_Click);
    connect(CmdSelectAll, &QPushButton::clicked, this, &DeleteImgFrm::CmdSelectAll_Click);
    connect(CmdSelectNone, &QPushButton::clicked, this, &DeleteImgFrm::CmdSelectNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &DeleteImgFrm::CmdInverse_Click);
    connect(Dir1, &forms::DirListBox::KeyUp, this, &DeleteImgFrm::Dir1_KeyUp);
    connect(File1, &forms::FileListBox::KeyUp, this, &DeleteImgFrm::File1_KeyUp);
    connect(File1, &forms::FileListBox::MouseMove, this, &DeleteImgFrm::File1_MouseMove);

    Form_Load();
}

DeleteImgFrm::~DeleteImgFrm() = default;

// The combo entry is selected only when the current image's folder could be opened.
void DeleteImgFrm::Form_Load()
{
    fillFolderCombo();
    if (openCurrentImageFolder())
        selectFolderComboItem();
}

void DeleteImgFrm::CmdFF_Click()
{
    m_kit->CmdFF_Click();
}

void DeleteImgFrm::CmdSelectAll_Click()
{
    selectAll(QStringLiteral("There are no image files in the current directory to select..."));
}

void DeleteImgFrm::CmdSelectNone_Click()
{
    selectNone();
}

void DeleteImgFrm::CmdInverse_Click()
{
    invertSelection();
}

// `folder` has to end in a backslash, since only "*" is added: "C:\Pics\" is searched as
// "C:\Pics\*". The sub-folder count comes from Dir1, not from the argument, so callers must pass
// the folder that is open there, as folderPath() gives it.
bool DeleteImgFrm::folderIsEmpty(const QString &folder) const
{
    return Dir1->listCount() == 0 && rt::Dir(folder + u'*', rt::vbNormal).isEmpty();
}

// `confirm` is true for a single file and false for a group, which was already agreed to with one
// question. The recent files come second, when the fate of the file is settled.
void DeleteImgFrm::deleteOne(const QString &path, bool confirm)
{
    ModuleIO::DeleteFileOrRecycle(path, confirm);
    MainModule::RemoveMissingRecentFile(path);
}

void DeleteImgFrm::CmdDelete_Click()
{
    QString folder = folderPath();
    if (folderIsEmpty(folder)) {
        // True means that the offer was accepted and the dialog has already been unloaded by
        // closingSteps, so only a refusal leaves anything to do here.
        if (!offerFolderRemoval(folder))
            forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The folder is not empty, yet nothing in it matches the pattern: it holds other files or
    // sub-folders.
    if (File1->listCount() == 0) {
        notice(QStringLiteral("There are no files in the selected directory to delete."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The names are taken before anything is deleted: the list is not read again meanwhile,
    // and a deletion must never act on an entry that moved under it.
    QStringList chosen;
    const int count = File1->listCount();
    for (int index = 0; index < count; ++index) {
        if (File1->selected(index))
            chosen << File1->list(index);
    }
    MainModule::DialogResult = int(chosen.size());
    if (chosen.isEmpty()) {
        notice(joined({QStringLiteral("Nothing was selected to delete."),
                       QStringLiteral("Select the file(s) that you want to delete and then try "
                                      "again...")}));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // One question covers the whole group. The open image is left out with a notice and the rest
    // go on: of 3 chosen files with one open, the question says 3 and deletion is tried for 2.
    if (chosen.size() >= 2) {
        folder = folderPath();
        if (!asked(joined({QStringLiteral("You are about to delete %1 files from the directory:")
                               .arg(chosen.size()),
                           folder, QStringLiteral("Are you sure?")}))) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        for (const QString &name : chosen) {
            const QString path = folder + name;
            if (isCurrentImage(path)) {
                notice(joined({QStringLiteral("Unable to delete:"), path,
                               QStringLiteral("Image is currently open...")}));
                continue;
            }
            deleteOne(path, false);
        }
    } else {
        // A single file gets no question here; deleteOne is told to confirm. If it is the open
        // image, the dialog stays up for another choice.
        const QString path = folderPath() + chosen.first();
        if (isCurrentImage(path)) {
            notice(QStringLiteral("Unable to delete this file, image is currently open..."));
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        deleteOne(path, true);
    }

    // Looked at again after the deletions. With anything left in the folder the dialog closes; an
    // empty folder leads to the offer, and refusing that keeps the dialog open with the file list
    // read again.
    folder = folderPath();
    if (!folderIsEmpty(folder)) {
        closingSteps();
        return;
    }
    if (!offerFolderRemoval(folder)) {
        File1->refresh();
        forms::setMousePointer(forms::vbDefault);
    }
}

// Returns whether the user agreed, not whether the removal worked: a failed removal is reported in
// removeFolder and still gives true.
bool DeleteImgFrm::offerFolderRemoval(const QString &folder)
{
    if (!asked(joined({QStringLiteral("This directory is empty:"), folder,
                       QStringLiteral("Would you like to delete it?")})))
        return false;
    removeFolder(folder);
    return true;
}

void DeleteImgFrm::removeFolder(const QString &folder)
{
    if (MainModule::ShowFileBrowser) {
        // The pane leaves the folder before it disappears.
        MainModule::BrowserGoHook(MainModule::AppPath);
        MainModule::RefreshBrowserHook();
    }
    // A failure is reported, but closingSteps runs in both cases, so the dialog closes either way.
    const rt::Error error = ModuleIO::RemoveFolder(folder);
    if (error.failed())
        failure(QStringLiteral("Unable to delete the selected directory."), error);
    closingSteps();
}

// Unloading stays last, after the pane and the mouse pointer are dealt with. Callers return
// afterwards without touching the controls again.
void DeleteImgFrm::closingSteps()
{
    if (MainModule::ShowFileBrowser)
        MainModule::RefreshBrowserFilesHook();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

// Every key reads the folder list again; only Delete does more. A folder with listed files goes to
// CmdDelete_Click, one with other contents is refused, and an empty one is removed after a
// question.
void DeleteImgFrm::Dir1_KeyUp(int keyCode, int)
{
    Dir1->refresh();
    if (keyCode != forms::VK_DELETE)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString folder = folderPath();
    if (!folderIsEmpty(folder)) {
        if (File1->listCount() > 0) {
            // Every file of the folder, through the button with all its refusals: the open
            // image among them is kept.
            const int count = File1->listCount();
            // Selecting every entry makes the button handle them all, with its one question when
            // there are two or more.
            for (int index = 0; index < count; ++index)
                File1->setSelected(index, true);
            forms::setMousePointer(forms::vbDefault);
            CmdDelete_Click();
        } else {
            notice(joined({QStringLiteral("Unable to delete the directory:"), folder,
                           QStringLiteral("The selected path is not empty...")}));
            forms::setMousePointer(forms::vbDefault);
        }
        return;
    }
    if (!asked(joined({QStringLiteral("This directory is empty:"), folder,
                       QStringLiteral("Would you like to delete it?")}))) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const rt::Error error = ModuleIO::RemoveFolder(folder);
    if (error.failed())
        failure(QStringLiteral("Unable to delete the selected directory."), error);
    // Finds the parent, as the open folder may be gone. "C:\Pics\Old\" loses its last backslash,
    // then characters up to the one before, leaving "C:\Pics\". "C:\" ends up empty, and then the
    // list is not moved.
    QString parent = folder.left(folder.size() - 1);
    while (!parent.isEmpty() && !parent.endsWith(u'\\'))
        parent.chop(1);
    if (!parent.isEmpty())
        Dir1->setPath(parent);
    forms::setMousePointer(forms::vbDefault);
}

void DeleteImgFrm::File1_KeyUp(int keyCode, int)
{
    if (keyCode != forms::VK_DELETE)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The entry with the focus, selected or not; an empty list has none, and then nothing
    // is deleted (the folder's own path must never be taken for a file).
    const int current = File1->listIndex();
    if (current < 0 || current >= File1->listCount()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString path = folderPath() + File1->list(current);
    if (isCurrentImage(path)) {
        notice(QStringLiteral("Unable to delete this file, image is currently open..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    deleteOne(path, true);
    // The dialog stays open here, unlike after the button, so the list has to be read again to
    // drop the deleted file.
    File1->refresh();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void DeleteImgFrm::Form_Unload()
{
    keepCurrentFolder();
}
