// The thumbnail browser's file and view commands, and the one-shot popup timer that opens
// their dialogs once the popup menu's event has returned.

#include "frmThumbnail.h"

#include "FileManagementDialog.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleDialogState.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainModuleThumbnails.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "ModuleIOFileInfo.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SaveCopyFrm.h"
#include "ShellServices.h"
#include "SlideLoadFrm.h"
#include "StatusBar.h"
#include "Timer.h"
#include "frmCopyImages.h"
#include "frmImageInfo.h"
#include "frmThumbFolder.h"
#include "frmThumbSelect.h"
#include "frmZipFolder.h"

#include <QListWidget>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString RenameTitle = QStringLiteral("Pictavo - [Rename Image]");
const QString FavoritesTitle = QStringLiteral("Pictavo - [Add To Favorite Files List]");
constexpr int FavoritesHelpTopic = 880;
constexpr int AnimatedGifHelpTopic = 1330;

void tell(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

void fail(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbCritical, title);
}

// Cuts the name part off the end, so the result keeps the separator before it: for "C:\Pics\a.jpg"
// the 13 characters lose the 5 of "a.jpg" and leave "C:\Pics\". A path that is nothing but a name
// gives an empty string.
QString folderOf(const QString &path)
{
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

} // namespace

// Turns SelectedCell into a path through the thumbnail list. It also has a side effect that
// callers use: the list index stays behind in DialogResult, and rename and delete write their
// result back through it. An index outside 0 to MaxThumbnails gives an empty string, so a caller
// that needs a file must test for that.
QString frmThumbnail::selectedFile()
{
    DialogResult = GetCellFileIndex(SelectedCell);
    if (DialogResult < 0 || DialogResult > MaxThumbnails)
        return {};
    return ThumbFileList[size_t(DialogResult)];
}

// Hands the file and the view mode to FullViewFrm through shared state, not arguments, so all of
// it has to be set before the form is fetched and shown. The call returns only when the modal view
// has closed.
void frmThumbnail::viewFullScreen(bool tiled, bool animated)
{
    FullScreenFile = selectedFile();
    // The window redraws its page on activation while this is false; setting it keeps the return
    // from the full view from rebuilding a page that has not changed.
    ThumbnailsLoaded = true;
    SlideShowMode = false;
    ViewTiled = tiled;
    ViewAnimatedGif = animated;
    FullViewFrm &view = forms::Form<FullViewFrm>::get();
    // The view closes on a key or a click only while the pointer is the default one.
    forms::setMousePointer(forms::vbDefault);
    forms::showModal(view, forms::AfterModal::Unload);
    // Both modes last for a single view. Left set, they would still be in force for other code
    // that reads them after this view has closed.
    ViewTiled = false;
    ViewAnimatedGif = false;
}

void frmThumbnail::mnuPreviewImg_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    viewFullScreen(false, false);
}

void frmThumbnail::mnuTileImage_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    viewFullScreen(true, false);
}

// Two tests come before the animation: the extension, which is cheap, and then the first bytes of
// the file. A name ending in .GIF is not enough, because only the GIF89a form passes.
void frmThumbnail::mnuViewAnimatedGIF_Click()
{
    if (forms::isBusy())
        return;
    const QString path = selectedFile();
    ThumbnailsLoaded = true;
    if (path.isEmpty()) {
        tell(QStringLiteral("An image has not been opened yet, unable to view animated gif..."));
        return;
    }
    if (path.right(4).toUpper() != u".GIF") {
        tell(QStringLiteral("The current image is not a .GIF file, unable to animate..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Six bytes hold the whole signature. Upper-casing makes "GIF89a" match the constant, while a
    // "GIF87a" file falls through to the message with the help button.
    QByteArray header;
    platform::files::readHead(path, 6, header);
    if (header.toUpper() == "GIF89A") {
        viewFullScreen(false, true);
        return;
    }
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("The current file is not in the GIF89a format, unable to "
                                 "animate..."),
                  forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, Title,
                  QString(), AnimatedGifHelpTopic);
}

void frmThumbnail::mnuShowInfo_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = selectedFile();
    // The source dimensions come from per-cell arrays indexed by SelectedCell, not from the file
    // list index, and are narrowed to 16 bits for the call.
    ModuleIO::ShowFileInfo(path, 1, qint16(CellSourceWidth[size_t(SelectedCell)]),
                           qint16(CellSourceHeight[size_t(SelectedCell)]),
                           ModuleIO::ShowInfoFromThumbnails);
}

// Movies go to the external player and leave the browser open; pictures go to the main window and
// close the browser. The movie test comes first, so a movie can be played even when ThumbOpener is
// 1, where pictures are not opened.
void frmThumbnail::mnuOpenImage_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = selectedFile();
    if (isThumbnailMovie(path)) {
        win::ShellExecute(win::HWND{}, QStringLiteral("open"), MPlayerEXE, path, AppPath,
                          win::SW_SHOWNORMAL);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    MainViewFrm *main = MainViewFrm::current();
    // With ThumbOpener at 1 or no main window there is nowhere to open the picture. The pointer
    // has to be put back on this early way out too.
    if (ThumbOpener == 1 || !main) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The browser gives way to the main window, which shows the picture without asking about
    // an unsaved one: the user chose this file from the browser.
    main->picFrame->setVisible(false);
    hide();
    forms::DoEvents();
    main->show();
    forms::DoEvents();
    OpenChosenImageFile(path);
    forms::setMousePointer(forms::vbDefault);
    main->picFrame->setVisible(true);
    close();
}

// Appends the selected file to the slide show editor. A slide lives in two places, a row of the
// editor's list and one element in each of the Slide arrays, and both must use the same index.
// Without a loaded editor the command does nothing.
void frmThumbnail::mnuAddSlideShow_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    if (!editor) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    QListWidget &list = *editor->ListView;
    // The same as count() >= MaxSlides: the last free place can still be filled, and a full list
    // is refused before a row is added that would have no array element.
    if (list.count() + 1 >= ModuleSlides::MaxSlides + 1) {
        forms::setMousePointer(forms::vbDefault);
        tell(QStringLiteral("You can only have ") +
             rt::Format(ModuleSlides::MaxSlides, QStringLiteral("###,##0")) +
             QStringLiteral(" slides in a Slide Show..."));
        return;
    }
    const QString path = selectedFile();
    list.addItem(path);
    // Taken after addItem, so it is the index of the new row: the first slide of an empty list
    // gets 0, the fourth gets 3.
    const size_t k = size_t(list.count() - 1);
    using namespace ModuleSlides;
    // Every per-slide array is written, even where the value is only empty or zero, because the
    // element may still hold data from a slide that used this index before. A new per-slide array
    // needs a line here as well.
    SlideFile[k] = path;
    SlideDescription[k].clear();
    SlideTransition[k] = 0;
    SlideSound[k].clear();
    SlidePosition[k] = 0;
    SlideX[k] = 0;
    SlideY[k] = 0;
    // Scaling, time and colour start from the current program settings. The slide stores its own
    // copy, so a later change of those settings does not reach it through this code.
    SlideEnlarge[k] = EnlargeImages ? 1 : 0;
    SlideShrink[k] = StretchImages ? 1 : 0;
    SlideTime[k] = SlideInterval;
    SlideColorIndex[k] = BackgroundColor;
    SlideColor[k] = PreviewBackRGB;
    SlideTexture[k].clear();
    SlideDescOptions[k].clear();
    SlideCount = qint16(list.count());
    editor->updateSlideCount();
    ShowModified = true;
    forms::setMousePointer(forms::vbDefault);
}

// Works in two passes over the fixed list: the first looks for the file in every slot, the second
// takes the first empty one. Merged into one pass, a free slot ahead of an existing entry would
// let the same file in twice.
void frmThumbnail::mnuAddFavorite_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = selectedFile();
    if (isThumbnailMovie(path)) {
        forms::setMousePointer(forms::vbDefault);
        tell(QStringLiteral("You may not add a movie file to your Favorite Files List, select an "
                            "image and then try again..."));
        return;
    }
    const auto helpBox = [](const QString &text) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton,
                      FavoritesTitle, QString(), FavoritesHelpTopic);
    };
    for (const QString &favorite : FavoriteFiles) {
        // Compared without regard to case, so "C:\Pics\A.JPG" and "c:\pics\a.jpg" count as one
        // file.
        if (favorite.compare(path, Qt::CaseInsensitive) == 0) {
            helpBox(QStringLiteral("This file is already in your favorites list..."));
            return;
        }
    }
    for (QString &favorite : FavoriteFiles) {
        if (favorite.isEmpty()) {
            favorite = path;
            UpdateFavoriteFilesMenu();
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }
    helpBox(QStringLiteral("Your favorites list is full, only 20 items may be added at one time.") +
            CrLf2 + QStringLiteral("Remove an item or clear the list and try again..."));
}

// Only prepares the copy: the path goes into DialogReturn, and PopupCode 4 makes TimerPopup_Timer
// show SaveCopyFrm. The hourglass is left on deliberately by this path; the timer restores the
// pointer and sets SaveCopyMode back to 0 after the dialog.
void frmThumbnail::mnuCopySelected_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    DialogReturn = selectedFile();
    SaveCopyMode = 1;
    PopupCode = 4;
    TimerPopup->setEnabled(true);
}

// Follows the same hand-over with PopupCode 5, which shows frmCopyImages. CopyFilesCaller is set
// for that dialog and returned to 0 by the timer once it has closed.
void frmThumbnail::mnuCopyFiles_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    CopyFilesCaller = 2;
    DialogReturn = selectedFile();
    PopupCode = 5;
    TimerPopup->setEnabled(true);
}

// Tells whether the show in the editor uses the file, as a slide or as a slide's texture. Rename
// and delete refuse such a file, since the show would otherwise point at a path that no longer
// exists. It can only be true when ThumbOpener is 1 and the editor is loaded.
bool frmThumbnail::inOpenShow(const QString &path) const
{
    if (ThumbOpener != 1)
        return false;
    SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    if (!editor)
        return false;
    const QString wanted = path.toUpper();
    // The editor does not name its show file yet: a relative slide path is taken as given.
    const QString showFolder;
    for (int i = 0; i < editor->ListView->count(); ++i) {
        QString entry = editor->ListView->item(i)->text().toUpper();
        // An entry without a colon has no drive and is treated as relative.
        if (!entry.contains(u':'))
            entry.prepend(showFolder);
        if (entry == wanted)
            return true;
        // Row i and SlideTexture[i] belong to the same slide. The bound check matters because the
        // row count comes from the list widget, not from the array.
        if (size_t(i) < ModuleSlides::SlideTexture.size() &&
            ModuleSlides::SlideTexture[size_t(i)].toUpper() == wanted)
            return true;
    }
    return false;
}

void frmThumbnail::refreshEditorFiles()
{
    // The editor's source file list follows once the editor holds one; its View List is the
    // show and does not change with a file.
}

// Runs all its refusals before touching the disk, then renames, and only then updates the places
// that remember the old path: main window, recent files, favorites and thumbnail list. Each early
// return must call done(), or the hourglass would stay.
void frmThumbnail::mnuRenameFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = selectedFile();
    DialogReturn = path;
    const auto done = [] { forms::setMousePointer(forms::vbDefault); };
    // DeletedThumbnail is the marker mnuDeleteFile_Click writes into the list in place of a path,
    // so such a cell has no file to rename.
    if (path.isEmpty() || path == DeletedThumbnail) {
        done();
        return;
    }
    if (inOpenShow(path)) {
        done();
        tell(QStringLiteral("Unable to rename this file, image is in the currently open slide "
                            "show..."));
        return;
    }
    const QString name = ModuleIO::GetFileNamePart(path);
    QString folder = folderOf(path);
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    const QString extension = name.right(4).toUpper();
    QString answer =
        forms::InputBox(QStringLiteral("Enter a new name for the file:") + CrLf2 + folder + name,
                        QStringLiteral("Pictavo - [Rename File]"), name);
    if (answer.isEmpty()) {
        done();
        return;
    }
    // Compares the last four characters in upper case and appends the old ones if they differ. For
    // "photo.jpg", the answer "beach" becomes "beach.JPG", "beach.jpg" stays as typed, and
    // "beach.png" becomes "beach.png.JPG". This comes before the checks below so that they see the
    // final name.
    if (answer.right(4).toUpper() != extension)
        answer += extension;
    if (!FolderDialogKit::forbiddenCharacter(answer).isNull()) {
        done();
        tell(QStringLiteral("A filename may not contain any of the following characters:") + CrLf2 +
                 FolderDialogKit::forbiddenCharacterList() + CrLf2 +
                 QStringLiteral("Enter a new name and then try again..."),
             RenameTitle);
        return;
    }
    // The comparison ignores case, so changing only the case of a name is refused here as well.
    if (answer.compare(name, Qt::CaseInsensitive) == 0) {
        done();
        tell(QStringLiteral("The new filename is the same as the current one, unable to rename "
                            "file..."),
             RenameTitle);
        return;
    }
    const QString target = folder + answer;
    rt::Error probe;
    // Hidden and system files are included in the search; a plain lookup would miss them and
    // report the name as free.
    if (!rt::Dir(target, rt::vbNormal | rt::vbHidden | rt::vbSystem, &probe).isEmpty()) {
        done();
        tell(QStringLiteral("The filename that was specified already exists, unable to rename "
                            "file..."),
             RenameTitle);
        return;
    }
    // Never over another file: a name that came into being since the test above is refused by
    // the rename itself.
    const platform::files::MoveResult moved = platform::files::moveFile(path, target, false);
    if (moved.failed != platform::files::MoveStep::None) {
        done();
        fail(QStringLiteral("Unable to rename selected file to: ") + answer + CrLf2 +
                 rt::errorText(rt::errorFromWin(moved.error)) + QStringLiteral("..."),
             RenameTitle);
        return;
    }
    CopyFileDescription(path, target, true);
    // If the renamed file is the one open in the main window, its stored path, window title and
    // status panel must follow.
    if (path.compare(CurrentImageFile, Qt::CaseInsensitive) == 0) {
        CurrentImageFile = target;
        if (MainViewFrm *main = MainViewFrm::current()) {
            main->setWindowTitle(QStringLiteral("Pictavo - [") + CurrentImageFile +
                                 QStringLiteral("]"));
            forms::Panel &panel = main->StatusBar1->panel(2);
            panel.setText(answer);
            panel.setToolTipText(answer);
            UpdateFileInfoPanels();
        }
    }
    // Called after the move, when the old path no longer exists; the new path is then added as a
    // recent file of its own.
    RemoveMissingRecentFile(path);
    for (QString &favorite : FavoriteFiles) {
        if (favorite.compare(path, Qt::CaseInsensitive) == 0) {
            favorite = target;
            UpdateFavoriteFilesMenu();
            break;
        }
    }
    QString recent = target;
    AddRecentFile(recent);
    forms::DoEvents();
    refreshEditorFiles();
    // Puts the new path at the index selectedFile() stored in DialogResult. Without this, the next
    // command on the cell would look for the old name.
    ThumbFileList[size_t(DialogResult)] = target;
    done();
}

// Refuses files that are in use by the main window or the open show, then deletes and checks the
// disk for the outcome. The cell, the list and the recent files change only if the file is really
// gone.
void frmThumbnail::mnuDeleteFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The cell is remembered before the delete call and the event processing after it, so the mark
    // is drawn on the cell the command started from.
    const int cell = SelectedCell;
    const QString path = selectedFile();
    const auto done = [] { forms::setMousePointer(forms::vbDefault); };
    if (path.isEmpty() || path == DeletedThumbnail) {
        done();
        return;
    }
    if (FileManagementDialog::isCurrentImage(path)) {
        done();
        tell(QStringLiteral("Unable to delete this file, image is currently open in Main Viewing "
                            "Window..."));
        return;
    }
    if (inOpenShow(path)) {
        done();
        tell(QStringLiteral("Unable to delete this file, image is in the currently open slide "
                            "show.") +
             CrLf2 + QStringLiteral("Remove this file from the slide show and then try again..."));
        return;
    }
    ModuleIO::DeleteFileOrRecycle(path, true);
    forms::DoEvents();
    rt::Error probe;
    // Looks for the file instead of relying on a result from the delete call: a file that still
    // exists, for whatever reason, keeps its thumbnail.
    if (rt::Dir(path, rt::vbNormal | rt::vbHidden | rt::vbSystem, &probe).isEmpty()) {
        showDeletedCell(cell);
        // The entry is overwritten, not removed, so the indexes of the files after it stay valid
        // for the cells already on screen.
        ThumbFileList[size_t(DialogResult)] = DeletedThumbnail;
        RemoveMissingRecentFile(path);
        refreshEditorFiles();
    }
    done();
}

void frmThumbnail::mnuExploreFolder_Click()
{
    if (forms::isBusy())
        return;
    const QString path = selectedFile();
    FileTitleTemp = ModuleIO::GetFileNamePart(path);
    rt::Error error;
    rt::Shell(QStringLiteral("explorer.exe ") + folderOf(path), rt::vbNormalFocus, &error);
    if (error.failed())
        fail(QStringLiteral("Unable to start Windows Explorer to show the current image folder.") +
             CrLf2 + error.description() + QStringLiteral("..."));
}

void frmThumbnail::mnuZipFiles_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = selectedFile();
    FileTitleTemp = ModuleIO::GetFileNamePart(path);
    // The dialog is loaded now, on the thumbnail's folder, and shown by the timer; a folder it
    // cannot open leaves it where it starts.
    forms::Form<frmZipFolder>::get().preset(folderOf(path));
    PopupCode = 3;
    TimerPopup->setEnabled(true);
}

// Shows the dialog chosen by PopupCode: 0 and 1 are set by emptyWindow, 3 to 5 by the zip and copy
// commands above. Each dialog is modal, so the lines after a showModal call run once it has
// closed, and the pointer is restored last for all codes.
void frmThumbnail::TimerPopup_Timer()
{
    // Stopped before the dialog opens, because timers keep running during a modal dialog and a
    // second tick would try to show it again.
    TimerPopup->setEnabled(false);
    switch (PopupCode) {
    case 0:
        forms::Form<frmThumbFolder>::showModal(forms::AfterModal::Unload);
        break;
    case 1:
        forms::Form<frmThumbSelect>::showModal(forms::AfterModal::Unload);
        // Individually selected files need not share a folder. With this empty,
        // picPreview_MouseMove shows full paths and lblInfo_Click has nothing to report.
        ThumbFolder.clear();
        break;
    case 2:
        // Shown only if the form has already been loaded elsewhere; the timer does not create an
        // empty one.
        if (forms::Form<frmImageInfo>::isLoaded())
            forms::Form<frmImageInfo>::showModal(forms::AfterModal::Unload);
        break;
    case 3:
        forms::Form<frmZipFolder>::showModal(forms::AfterModal::Unload);
        break;
    case 4:
        forms::Form<SaveCopyFrm>::showModal(forms::AfterModal::Unload);
        SaveCopyMode = 0;
        break;
    case 5:
        forms::Form<frmCopyImages>::showModal(forms::AfterModal::Unload);
        CopyFilesCaller = 0;
        break;
    default:
        break;
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    // The window rebuilds its page when it becomes active with a new list; the dialog's close
    // may leave it without an activation to notice (another window of the program took it).
    if (!ThumbnailsLoaded && isVisible())
        Form_Activate();
}
