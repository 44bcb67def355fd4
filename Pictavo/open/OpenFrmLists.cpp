// The Open Image dialog's favourite and recent files lists: the selection shown in the status
// line, and their Delete keys.

#include "OpenFrm.h"

#include "Controls.h"
#include "Files.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "TabControl.h"
#include "Timer.h"

#include <QCheckBox>
#include <QLabel>

namespace {

const QString Title = QStringLiteral("Pictavo");

} // namespace

bool OpenFrm::deleteFile(const QString &path, bool shellConfirmation)
{
    MainModule::ApiResult = 0;
    ModuleIO::DeleteFileOrRecycle(path, shellConfirmation);
    if (win::GetFileAttributes(path) == win::INVALID_FILE_ATTRIBUTES)
        return true;
    // The deletion reports nothing of its own: a file still there that the user did not keep
    // at the shell's question was not deleted, and the user is told rather than left believing
    // it gone.
    if (MainModule::ApiResult == qint32(win::ERROR_CANCELLED))
        return true;
    forms::MsgBox(QStringLiteral("Unable to delete the selected file.") + MainModule::CrLf2 +
                      rt::errorText(rt::errPathFileAccess) + QStringLiteral("..."),
                  forms::vbExclamation, Title);
    return false;
}

void OpenFrm::restartPreviewTimer()
{
    // Every change of selection passes here: a preview still being made is of a file no longer
    // selected.
    dropPreview();
    if (!ChkPreview->isChecked())
        return;
    TimerPreview->setEnabled(false);
    TimerPreview->setEnabled(true);
}

void OpenFrm::showSelectedEntry(forms::ListBox &list, QLabel &name)
{
    restartPreviewTimer();
    if (list.listCount() == 0)
        return;
    const int index = list.listIndex();
    const QString entry = index >= 0 ? list.list(index) : QString();
    name.setText(ModuleIO::GetFileNamePart(entry));
    lblStatus->setText(entry);
    lblStatus->setToolTip(entry);
}

void OpenFrm::ListFavorite_MouseDown()
{
    showSelectedEntry(*ListFavorite, *lblFavorite);
}

void OpenFrm::ListRecent_MouseDown()
{
    showSelectedEntry(*ListRecent, *lblRecent);
}

void OpenFrm::fillRecentList()
{
    QStringList entries;
    for (int i = 1; i <= 7; ++i) {
        if (!MainModule::RecentFiles[i].isEmpty())
            entries << MainModule::RecentFiles[i];
    }
    for (const QString &entry : MainModule::MoreRecentFiles) {
        if (!entry.isEmpty())
            entries << entry;
    }
    ListRecent->setItems(entries);
}

// Delete takes the entry out of the favourites; the file itself stays.
void OpenFrm::ListFavorite_KeyUp(int keyCode)
{
    if (keyCode != DeleteKey) {
        ListFavorite_MouseDown();
        return;
    }
    const int index = ListFavorite->listIndex();
    if (ListFavorite->listCount() == 0 || index < 0) {
        forms::MsgBox(QStringLiteral("Unable to remove file from favorite files list by pressing "
                                     "the delete key, nothing is selected..."),
                      forms::vbInformation, Title);
        return;
    }
    const QString entry = ListFavorite->list(index);
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Remove the file:") + MainModule::CrLf2 + entry +
                          MainModule::CrLf2 + QStringLiteral("...from your Favorite Files list?"),
                      forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString upper = entry.toUpper();
    for (QString &slot : MainModule::FavoriteFiles) {
        if (slot.toUpper() == upper) {
            slot.clear();
            break;
        }
    }
    MainModule::UpdateFavoriteFilesMenu();
    ListFavorite->removeItem(ListFavorite->find(entry));
    if (ListFavorite->listCount() > 0)
        ListFavorite->setListIndex(0);
    forms::setMousePointer(forms::vbDefault);
    ListFavorite_MouseDown();
}

// Delete here deletes the file from the disk, unlike Delete in the favourite list beside it,
// which only forgets an entry. The user is told so and asked before anything is deleted; the
// shell is then not asked to question the user a second time.
void OpenFrm::ListRecent_KeyUp(int keyCode)
{
    if (keyCode != DeleteKey) {
        ListRecent_MouseDown();
        return;
    }
    // The file may go: its preview, if still being made, would come up over the question.
    dropPreview();
    const int index = ListRecent->listIndex();
    if (ListRecent->listCount() == 0 || index < 0) {
        forms::MsgBox(QStringLiteral("Unable to delete file by pressing the delete key, nothing "
                                     "is selected in the recent files list..."),
                      forms::vbInformation, Title);
        return;
    }
    const QString path = ListRecent->list(index);
    const bool toRecycleBin = MainModule::UseRecycleBin && !MainModule::OldWindowsNT;
    const QString fate =
        toRecycleBin ? QStringLiteral("The file itself goes to the Recycle Bin; this is not the "
                                      "same as removing its entry from the Recent Files list.")
                     : QStringLiteral("The file itself is deleted for good; this is not the same "
                                      "as removing its entry from the Recent Files list.");
    MainModule::DialogResult = forms::MsgBox(
        QStringLiteral("Delete the file:") + MainModule::CrLf2 + path + MainModule::CrLf2 +
            QStringLiteral("...from the disk?") + MainModule::CrLf2 + fate,
        forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Title);
    if (MainModule::DialogResult == forms::vbYes) {
        if (!deleteFile(path, false))
            return;
        MainModule::RemoveMissingRecentFile(path);
    }
    fillRecentList();
    ListRecent_MouseDown();
}
