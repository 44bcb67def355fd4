// The slide show editor's commands on the files of the source folder: delete, rename, copy,
// move and zip them, open the folder in the file manager, report on the folder, and browse
// the selected files' thumbnails. A file the loaded show uses is not deleted, and a renamed
// file keeps its place in the show under its new name.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "Timer.h"

#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SlideEditorRules.h"
#include "StatusBar.h"
#include "frmZipFolder.h"

#include <QLabel>
#include <QListWidget>

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString RenameTitle = QStringLiteral("Pictavo - [Rename Image]");

void inform(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

// Compares the text of the paths without regard to case. Nothing is normalised, so both sides must
// be full paths spelled the same way; a relative line has to go through resolveLine first.
bool sameFile(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns bare names in list order, empty when nothing is selected; the callers put the folder in
// front. The names are copied out, so a later refresh of File1 does not disturb a loop over them.
QStringList SlideLoadFrm::selectedSourceFiles() const
{
    QStringList names;
    for (int i = 0; i < File1->listCount(); ++i)
        if (File1->selected(i))
            names << File1->list(i);
    return names;
}

// A slide's path can be held in two places, the line's text and the SlideTexture slot of the same
// row, and a match in either counts. followMovedFile looks in the same two places, so a change to
// one method belongs in the other as well.
bool SlideLoadFrm::usedByShow(const QString &path) const
{
    const QString folder = SlideEditorRules::showFolder(lblFilename->text());
    for (int i = 0; i < ListView->count(); ++i) {
        if (sameFile(path, SlideEditorRules::resolveLine(ListView->item(i)->text(), folder)))
            return true;
        // The row is tested against SlideSlots before it serves as an index, since the View List
        // can have more rows than there are slots.
        if (i < ModuleSlides::SlideSlots && sameFile(path, ModuleSlides::SlideTexture[size_t(i)]))
            return true;
    }
    return false;
}

// The count line is set by a direct call because reading the same folder again raises no
// PathChange.
void SlideLoadFrm::rereadSourceList()
{
    File1->refresh();
    File1_PathChange();
}

// One selected file is handled without a question here, and a refusal ends the command. Several
// files are confirmed once as a group and then tested one by one, so a refusal costs only that
// file unless the user cancels.
void SlideLoadFrm::mnuDeleteFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The selection is read after DoEvents, so clicks that were still waiting are already counted
    // in it.
    const QStringList names = selectedSourceFiles();
    // Used by the exits where files may have gone from the disk. The exits that changed nothing
    // only put the pointer back and leave the list, with its selection, as it is.
    const auto end = [this] {
        forms::setMousePointer(forms::vbDefault);
        rereadSourceList();
    };
    if (names.isEmpty()) {
        inform(QStringLiteral("Unable to delete file(s), nothing is selected in the source files "
                              "list..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString inShow = QStringLiteral("Unable to delete this file, image is in the currently "
                                          "open slide show.") +
                           MainModule::CrLf2 +
                           QStringLiteral("Remove this file from the slide show and then try "
                                          "again...");
    if (names.size() == 1) {
        const QString path = sourcePath(File1->fileName().isEmpty() ? names[0] : File1->fileName());
        if (sameFile(path, MainModule::CurrentImageFile)) {
            inform(QStringLiteral("Unable to delete this file, image is currently open in Main "
                                  "Viewing Window..."));
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        if (usedByShow(path)) {
            inform(inShow);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        ModuleIO::DeleteFileOrRecycle(path, true);
        MainModule::RemoveMissingRecentFile(path);
        return end();
    }
    QString question = QStringLiteral("Are you sure you want to delete ALL of the selected files?");
    if (!MainModule::UseRecycleBin)
        question +=
            MainModule::CrLf2 + QStringLiteral("(Files will NOT be stored in the recycle bin.)");
    MainModule::DialogResult = qint16(forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion,
                                                    QStringLiteral("Pictavo - [Delete Files]")));
    if (MainModule::DialogResult == forms::vbNo) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // With five files selected, the third in the show and Cancel pressed at its message, the first
    // two are already dealt with, and the last two are left alone. OK skips the third and goes on
    // with the fourth.
    for (const QString &name : names) {
        const QString path = sourcePath(name);
        if (sameFile(path, MainModule::CurrentImageFile)) {
            inform(QStringLiteral("Unable to delete file:") + MainModule::CrLf2 + path +
                   MainModule::CrLf2 + QStringLiteral("Image is currently open..."));
            continue;
        }
        if (usedByShow(path)) {
            MainModule::DialogResult = qint16(forms::MsgBox(
                inShow + MainModule::CrLf2 +
                    QStringLiteral("(Press OK to delete any remaining selected files.)"),
                forms::vbOKCancel | forms::vbInformation, Title));
            // Leaves the loop, not the method: files before this one may be deleted already, so
            // end() still has to read the list again.
            if (MainModule::DialogResult == forms::vbCancel)
                break;
            continue;
        }
        ModuleIO::DeleteFileOrRecycle(path, false);
        MainModule::RemoveMissingRecentFile(path);
    }
    end();
}

// Renames the current row of the source list, whatever else is selected. All the tests come before
// the disk is touched, and the lists and the show are changed only once the rename has succeeded,
// so a failure leaves them on the old name.
void SlideLoadFrm::mnuRenameFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    if (File1->listCount() == 0) {
        inform(QStringLiteral("There are no files in the source list to rename..."), RenameTitle);
        return end();
    }
    const int current = File1->listIndex();
    if (current < 0) {
        inform(QStringLiteral("A file has not been selected in the source list, nothing to "
                              "rename..."),
               RenameTitle);
        return end();
    }
    const QString oldName = File1->list(current);
    // An empty name gives just the folder part, ready to have a filename appended.
    const QString folder = sourcePath(QString());
    QString newName = forms::InputBox(QStringLiteral("Enter a new name for the file:") +
                                          MainModule::CrLf2 + folder + oldName,
                                      QStringLiteral("Pictavo - [Rename File]"), oldName);
    if (newName.isEmpty())
        return end();
    // The extension is settled first, so that the tests for forbidden characters, for the same
    // name and for an existing file all see the name that will really be used.
    newName = SlideEditorRules::withKeptExtension(newName, oldName);
    if (SlideEditorRules::hasForbiddenCharacter(newName)) {
        inform(SlideEditorRules::forbiddenCharacterMessage(), RenameTitle);
        return end();
    }
    // Case is ignored, so a change from "a.jpg" to "A.jpg" counts as the same name and stops here.
    if (sameFile(newName, oldName)) {
        inform(QStringLiteral("The new filename is the same as the current one, unable to rename "
                              "file..."),
               RenameTitle);
        return end();
    }
    const QString oldPath = folder + oldName;
    const QString newPath = folder + newName;
    // Hidden and system files are asked for too, because a file that the user may not see in the
    // folder still occupies the name.
    if (!rt::Dir(newPath, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty()) {
        inform(QStringLiteral("The filename that was specified already exists, unable to rename "
                              "file..."),
               RenameTitle);
        return end();
    }
    // The runtime's rename never replaces a file: one that appeared since the test above (or a
    // folder of that name) makes it fail here, and nothing is lost.
    const rt::Error error = rt::Name(oldPath, newPath);
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to rename selected file to: ") + newName +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, RenameTitle);
        return end();
    }
    MainModule::CopyFileDescription(oldPath, newPath, true);
    rereadSourceList();

    // This call deals with the old path in the recent list before AddRecentFile enters the new one
    // below. The result covers only the show, so a change to the favourites or the open image does
    // not mark the show as modified.
    const bool showChanged = followMovedFile(oldPath, newPath);
    QString recent = newPath;
    MainModule::AddRecentFile(recent);
    if (showChanged) {
        ModuleSlides::ShowModified = true;
        inform(QStringLiteral("The old filename was in the current slide show, the entry for this "
                              "slide was updated as a result..."),
               RenameTitle);
    }
    end();
}

// Carries a new path to the places that may hold the old one: the View List, the texture slots,
// the open image with its window title and status panel, the recent files and the favourites. It
// does not touch the disk and must run after the file has its new name. Returns true only when a
// line or a slot of the show was changed.
bool SlideLoadFrm::followMovedFile(const QString &oldPath, const QString &newPath)
{
    const QString newName = ModuleIO::GetFileNamePart(newPath);
    bool showChanged = false;
    const QString showFolder = SlideEditorRules::showFolder(lblFilename->text());
    for (int i = 0; i < ListView->count(); ++i) {
        QListWidgetItem *item = ListView->item(i);
        if (sameFile(oldPath, SlideEditorRules::resolveLine(item->text(), showFolder))) {
            // The line receives the new path as passed in, so a line that was relative to the
            // show's folder becomes a full path from here on.
            item->setText(newPath);
            item->setSelected(false);
            showChanged = true;
        }
        // Tested apart from the line's text, since either one may match without the other.
        if (i < ModuleSlides::SlideSlots &&
            sameFile(oldPath, ModuleSlides::SlideTexture[size_t(i)])) {
            ModuleSlides::SlideTexture[size_t(i)] = newPath;
            showChanged = true;
        }
    }
    if (sameFile(oldPath, MainModule::CurrentImageFile)) {
        MainModule::CurrentImageFile = newPath;
        // There may be no main window; CurrentImageFile is updated in any case, and before
        // UpdateFileInfoPanels is called.
        if (MainViewFrm *main = MainViewFrm::current()) {
            main->setWindowTitle(QStringLiteral("Pictavo - [") + newPath + QStringLiteral("]"));
            forms::Panel &panel = main->StatusBar1->panel(2);
            panel.setText(newName);
            panel.setToolTipText(newName);
        }
        MainModule::UpdateFileInfoPanels();
    }
    MainModule::RemoveMissingRecentFile(oldPath);
    // The menu is rebuilt only when at least one favourite was really changed.
    if (SlideEditorRules::renameInList(MainModule::FavoriteFiles, oldPath, newPath) > 0)
        MainModule::UpdateFavoriteFilesMenu();
    return showChanged;
}

// Does only the checks and leaves the copying or moving to a dialog that opens later. The refusals
// reset the pointer; on the way to the dialog the hourglass stays on.
void SlideLoadFrm::copyOrMoveSourceFiles(bool move)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString what = move ? QStringLiteral("move") : QStringLiteral("copy");
    if (File1->listCount() == 0) {
        inform(QStringLiteral("There are no files in the source directory, nothing to ") + what +
               QStringLiteral("..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (selectedSourceFiles().isEmpty()) {
        inform(QStringLiteral("No source files are selected, nothing to ") + what +
               QStringLiteral("..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Both values must be set before the dialog is deferred, as they are what tells it which job
    // it has.
    SlideCopySource = 0;
    SlideCopyMove = move;
    deferDialog(PopupCopyFiles);
}

void SlideLoadFrm::mnuCopyFiles_Click()
{
    copyOrMoveSourceFiles(false);
}

void SlideLoadFrm::mnuMoveFiles_Click()
{
    copyOrMoveSourceFiles(true);
}

void SlideLoadFrm::mnuZipFiles_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The dialog is loaded now on the source folder and shown by the timer.
    forms::Form<frmZipFolder>::get().preset(Dir1->path());
    deferDialog(PopupZip);
}

void SlideLoadFrm::mnuExploreFolder_Click()
{
    if (forms::isBusy())
        return;
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::FileManager, {File1->path()});
    if (!started.ok())
        forms::MsgBox(QStringLiteral("Unable to start Windows Explorer to show the current source "
                                     "file folder.") +
                          MainModule::CrLf2 + started.errorText + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
}

// Adds up every file in the list, selected or not, and counts the selected ones on the same pass.
void SlideLoadFrm::mnuSourceInfo_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString folder = sourceFolder();
    double total = 0;
    int selected = 0;
    for (int i = 0; i < File1->listCount(); ++i) {
        rt::Error error;
        const qint64 length = rt::FileLen(folder + File1->list(i), &error);
        // A file whose length cannot be read adds nothing to the total but is still in the file
        // count: lengths of 100 and 200 and one failure are reported as three files with 300
        // bytes.
        if (!error.failed())
            total += double(length);
        if (File1->selected(i))
            ++selected;
    }
    inform(SlideEditorRules::sourceFolderReport(folder, File1->listCount(), selected, total),
           QStringLiteral("Pictavo - [Source Folder Information]"));
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::mnuSourceThumbnails_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    if (File1->listCount() == 0) {
        inform(QStringLiteral("There are no images in the source folder to browse.") +
               MainModule::CrLf2 + QStringLiteral("Select another location and then try again..."));
        return end();
    }
    QString folder = sourceFolder();
    // Turns "c:\pics\" into "C:\pics\". The first character is changed in place, so the folder
    // must not be empty.
    folder[0] = folder[0].toUpper();
    QStringList paths;
    for (const QString &name : selectedSourceFiles())
        paths << folder + name;
    // An empty selection is not tested here: openThumbnails gets the empty list along with the
    // message for it. When it returns false the pointer is reset here; otherwise it is left as it
    // is.
    if (!openThumbnails(paths,
                        QStringLiteral("No files were selected, nothing to show thumbnails of...")))
        end();
}
