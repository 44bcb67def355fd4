// The File menu's More entry of the recent files, and the Favorites menu: adding the open
// image, removing, clearing and arranging entries, opening a favourite, and the dialogs of the
// favourite and quick folders. The lists themselves and the menus that mirror them are kept by
// MainModuleRecent.

#include "MainViewFrm.h"

#include "Controls.h"
#include "Drives.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "OpenFrm.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "frmFavFolder.h"
#include "frmFavorites.h"
#include "frmQuickFolders.h"
// Slide editing dialogs.
#include "frmArrangeList.h"

#include <QMenu>
#include <QScrollBar>

#include <algorithm>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString AddTitle = QStringLiteral("Pictavo - [Add To Favorite Files List]");

// The Open Image dialog's pages.
constexpr int FavoriteFilesTab = 1;
constexpr int RecentFilesTab = 2;
// Help topics of the favourite files messages.
constexpr int AddHelpTopic = 880;
constexpr int ClearHelpTopic = 900;

// Counts filled slots, not the size of the list: a removed or cleared favourite is an empty string
// that keeps its slot. Slots holding two paths and otherwise empty strings give 2.
int favoriteCount()
{
    return int(std::count_if(FavoriteFiles.begin(), FavoriteFiles.end(),
                             [](const QString &entry) { return !entry.isEmpty(); }));
}

void addNotice(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton,
                  AddTitle, QString(), AddHelpTopic);
}

void setFilePanel(MainViewFrm &window, const QString &text)
{
    forms::Panel &panel = window.StatusBar1->panel(2);
    panel.setText(text);
    panel.setToolTipText(text);
}

} // namespace

// Needs no check of its own before the dialog, so it hands openOnList a null ready function.
void MainViewFrm::mnuMoreRecent_Click()
{
    // The eighth line: with all seven recent files there, the newest of the older ones.
    openOnList(RecentFilesTab, nullptr, [](OpenFrm &dialog) {
        if (dialog.ListRecent->listCount() > 7)
            dialog.ListRecent->setListIndex(7);
    });
}

// Puts the open image into the first empty slot, so a gap in the middle of the list is filled
// before the slots after it. Both early returns come before the hourglass is set and so have no
// pointer to put back.
void MainViewFrm::mnuFavoritesAdd_Click()
{
    if (CurrentImageFile.isEmpty())
        return;
    if (CurrentImageUnsaved()) {
        addNotice(QStringLiteral("You may not add \"Untitled.BMP\" (a temporary image) to your "
                                 "favorites list..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Compares whole paths without regard to case, so C:\Pics\Cat.bmp and c:\pics\CAT.BMP are one
    // favourite. The same file reached by a differently written path counts as another.
    const auto same = [](const QString &entry) {
        return entry.toUpper() == CurrentImageFile.toUpper();
    };
    // The duplicate test comes before the search for a free slot, so a full list that already
    // holds the file reports the duplicate, not the lack of room. The search for QString() finds
    // null and empty strings alike, as Qt treats them as equal.
    if (std::any_of(FavoriteFiles.begin(), FavoriteFiles.end(), same)) {
        addNotice(QStringLiteral("This file is already in your favorites list..."));
    } else if (auto free = std::find(FavoriteFiles.begin(), FavoriteFiles.end(), QString());
               free != FavoriteFiles.end()) {
        *free = CurrentImageFile;
        UpdateFavoriteFilesMenu();
    } else {
        addNotice(QStringLiteral("Your favorites list is full, only 20 items may be added at one "
                                 "time.") +
                  CrLf2 + QStringLiteral("Remove an item or clear the list and try again..."));
    }
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuFavoritesRemove_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    // The enabled state of mnuOrganize stands for a list with entries; FavoriteFiles itself is not
    // looked at here, so the two have to be kept in step.
    if (!mnuOrganize->menuAction()->isEnabled())
        forms::MsgBox(QStringLiteral("There are no Favorite Files to remove from the list..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    else
        forms::Form<frmFavorites>::showModal();
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuFavoritesClear_Click()
{
    DialogResult = forms::MsgBox(
        QStringLiteral("Remove all of the images from your favorite files list?"),
        forms::vbYesNo | forms::vbQuestion | forms::vbMsgBoxHelpButton,
        QStringLiteral("Pictavo - [Clear Favorite Files List]"), QString(), ClearHelpTopic);
    if (DialogResult != forms::vbYes)
        return;
    // The slots are emptied, not removed: adding looks for an empty slot and would find none in a
    // list without slots.
    FavoriteFiles.fill(QString());
    UpdateFavoriteFilesMenu();
}

void MainViewFrm::mnuArrangeList_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    // Arranging needs two entries. The count separates the other cases: 1 and 0 each get a message
    // of their own.
    const int count = favoriteCount();
    if (count >= 2)
        frmArrangeList::showFor(false);
    else
        forms::MsgBox(count == 1 ? QStringLiteral("There is only one favorite file in the list, "
                                                  "nothing to arrange...")
                                 : QStringLiteral("There are no favorite files in the list, "
                                                  "nothing to arrange..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

// Opens the favourite in the slot given by index. The file is loaded into a local picture first,
// and the window takes it over only on success; a stopped load leaves the old image in place, and
// a failed one leaves the window without an image.
void MainViewFrm::mnuFavoritesList_Click(int index)
{
    if (forms::isBusy() || index < 0 || index >= int(FavoriteFiles.size()))
        return;
    if (!ConfirmDiscardUnsaved())
        return;
    // A copy: the entry may change while the file opens.
    const QString path = FavoriteFiles[std::size_t(index)];
    if (path.isEmpty())
        return;
    const QString drive = path.left(3).toUpper();
    if (platform::drives::isFloppyPath(drive)) {
        SetNoTopmost();
        DialogResult = forms::MsgBox(QStringLiteral("Insert the disk that contains the file:") +
                                         CrLf2 + path.mid(3) + CrLf2 +
                                         QStringLiteral("...into Floppy Drive ") + drive + CrLf2 +
                                         QStringLiteral("Press the \"OK\" button to continue."),
                                     forms::vbOKCancel | forms::vbInformation, Title);
        SetTopmost();
        if (DialogResult == forms::vbCancel)
            return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Hidden while the picture is exchanged, so each way out that keeps or shows a picture has to
    // make the frame visible again.
    picFrame->setVisible(false);
    forms::DoEvents();

    const rt::LoadedPicture loaded = rt::LoadPicture(path);
    // The program is being asked to end: the image shown stays, and the favourite with it.
    if (loaded.stopped()) {
        picFrame->setVisible(true);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // A load that reports success but brings no picture counts as a failure too; having no error
    // text of its own, it is described as file not found.
    if (!loaded.ok() || loaded.picture.isNull()) {
        const QString description =
            loaded.ok() ? rt::errorText(rt::errFileNotFound) : loaded.description();
        SetNoTopmost();
        forms::MsgBox(QStringLiteral("Unable to open file from your favorites list:") + CrLf2 +
                          path + CrLf2 + description + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
        SetTopmost();
        EraseSelection();
        CurrentImageFile.clear();
        showNoImage();
        forms::DoEvents();
        RemoveMissingRecentFile(path);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Must come before the new picture is set: the rectangle is removed by inverting the same
    // pixels again, which on another picture would draw one instead.
    EraseSelection();
    MainImage->setPicture(loaded.picture);
    Form_Resize();
    // Starts the new picture at its top left corner instead of where the previous one was scrolled
    // to.
    hsbPict->setValue(0);
    vsbPict->setValue(0);

    FileTitleTemp = ModuleIO::GetFileNamePart(path);
    rt::ChDrive(path.left(2));
    rt::ChDir(path.left(path.size() - FileTitleTemp.size()));
    setWindowTitle(QStringLiteral("Pictavo - [") + path + QStringLiteral("]"));
    setFilePanel(*this, FileTitleTemp);
    // Until this point CurrentImageFile still names the previous image; it changes only once the
    // new picture is in place.
    CurrentImageFile = path;
    UpdateFileInfoPanels();
    SetImageOpenState();
    picFrame->setVisible(true);
    forms::DoEvents();
    // A favourite is not a recent file of the program's own; the desktop may still list it.
    AddToShellRecentDocs(path);
    forms::setMousePointer(forms::vbDefault);
    if (ViewFullScreen)
        mnuFullScreen_Click();
}

// The check for an empty list runs inside openOnList, when the hourglass is already up. It
// therefore puts the default pointer back itself before its message, while openOnList restores the
// window's topmost state.
void MainViewFrm::OpenFaveFile()
{
    const auto anyFavorite = [] {
        if (favoriteCount() > 0)
            return true;
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("There are no Favorite Files to open..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return false;
    };
    openOnList(FavoriteFilesTab, anyFavorite, [](OpenFrm &dialog) {
        if (dialog.ListFavorite->listCount() > 0)
            dialog.ListFavorite->setListIndex(0);
    });
}

// Shared path to the Open dialog on a given page. The order is the unsaved image question, then
// ready, then pick on the dialog before it is shown. A ready that returns false must already have
// reset the pointer, since that exit restores only the topmost state.
void MainViewFrm::openOnList(int tab, const std::function<bool()> &ready,
                             const std::function<void(OpenFrm &)> &pick)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    // Replaces whatever answer an earlier dialog left in this shared variable before the question
    // is asked.
    DialogResult = forms::vbYes;
    if (!ConfirmDiscardUnsaved()) {
        forms::setMousePointer(forms::vbDefault);
        SetTopmost();
        return;
    }
    // An empty function tests as false, so a caller that passes nullptr goes straight on to the
    // dialog.
    if (ready && !ready()) {
        SetTopmost();
        return;
    }
    probeCurrentDrive();
    OpenFrm &dialog = forms::Form<OpenFrm>::get();
    forms::DoEvents();
    // Page and line are set before the modal call, which returns only when the dialog has closed.
    // The page comes first, then the pick on its list.
    dialog.SSTab1->setTab(tab);
    pick(dialog);
    // The dialog puts the default pointer back when it shows, and opens the file picked.
    forms::showModal(dialog, forms::AfterModal::Unload);
    SetTopmost();
}

void MainViewFrm::mnuFavoriteFolder_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    // The modal call holds this method until the dialog closes, so the topmost state and the
    // pointer come back only afterwards.
    forms::Form<frmFavFolder>::showModal();
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuQuickFolders_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    forms::Form<frmQuickFolders>::showModal();
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}
