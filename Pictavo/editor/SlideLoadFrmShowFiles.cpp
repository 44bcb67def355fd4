// The slide show editor's commands on the loaded show's file and folder: rename and delete the
// show file, copy or zip the slides' files, open the show's folder or a slide's folder in the
// file manager, and make either folder the source folder.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "Timer.h"

#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Registry.h"
#include "RuntimeFiles.h"
#include "SlideEditorRules.h"
#include "frmZipFolder.h"

#include <QLabel>
#include <QListWidget>

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString RenameShowTitle = QStringLiteral("Pictavo - [Rename Slide Show]");

void inform(const QString &text, const QString &title = Title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

// Returns once the file manager has been asked to open the folder. A failed start shows the
// caller's sentence, a blank line and the system's error text; nothing is reported back to the
// caller.
void startExplorer(const QString &folder, const QString &failure)
{
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::FileManager, {folder});
    if (!started.ok())
        forms::MsgBox(failure + MainModule::CrLf2 + started.errorText + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
}

} // namespace

// The checks come first and change nothing. Once rt::Name has succeeded, the label, the last show,
// the recent list, the favourites and the screen saver setting are moved to the new path one after
// another.
void SlideLoadFrm::mnuRenameShow_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Puts the pointer back; each exit after the hourglass goes through it, so a new early return
    // must call it too.
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    const QString show = lblFilename->text();
    // An untitled show has no file on disk to rename. The line count only picks the message: an
    // empty list means nothing was opened, a filled one means it was not saved yet.
    if (SlideEditorRules::isUntitled(show)) {
        if (ListView->count() == 0)
            inform(QStringLiteral("A slide show has not been opened yet, nothing to rename.") +
                   MainModule::CrLf2 +
                   QStringLiteral("Open the slide show you would like to rename and then try "
                                  "again..."));
        else
            inform(QStringLiteral("Unable to rename file, the current slide show has not been "
                                  "saved yet.") +
                   MainModule::CrLf2 +
                   QStringLiteral("Click the \"Save As...\" button to give "
                                  "this slide show a name..."));
        return end();
    }
    // The rename moves the file as it was last saved, so unsaved changes have to be written first.
    if (ModuleSlides::ShowModified) {
        inform(QStringLiteral("You should save the current changes to the slide show before "
                              "renaming its data file..."));
        return end();
    }
    const QString folder = SlideEditorRules::showFolder(show);
    const QString name = show.mid(folder.size());
    QString answer = forms::InputBox(QStringLiteral("Enter a new name for the slide show:") +
                                         MainModule::CrLf2 + show,
                                     RenameShowTitle, name.left(name.size() - 4));
    // Cancel and an emptied box both give an empty string and end the command without a message.
    if (answer.isEmpty())
        return end();
    // The extension is settled before the checks, so that they judge the full filename: typing
    // Trip for Trip.pxs is recognised below as the same name.
    answer = SlideEditorRules::withShowExtension(answer);
    if (SlideEditorRules::hasForbiddenCharacter(answer)) {
        inform(SlideEditorRules::forbiddenCharacterMessage(), RenameShowTitle);
        return end();
    }
    // Case is ignored, so a change of capitals alone, such as trip.pxs for Trip.pxs, is refused as
    // the same name.
    if (answer.compare(name, Qt::CaseInsensitive) == 0) {
        inform(QStringLiteral("The new filename is the same as the current one, unable to rename "
                              "slide show..."),
               RenameShowTitle);
        return end();
    }
    const QString newPath = folder + answer;
    // Hidden and system files are asked for as well, since Dir would otherwise pass over them and
    // the name would look free.
    if (!rt::Dir(newPath, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty()) {
        inform(QStringLiteral("The filename that was specified already exists, unable to rename "
                              "slide show..."),
               RenameShowTitle);
        return end();
    }
    // The runtime's rename never replaces a file, so a name taken meanwhile fails here.
    const rt::Error error = rt::Name(show, newPath);
    // Nothing in the editor has changed yet at this point, so a failed rename leaves the old path
    // in use everywhere.
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to rename slide show to: ") + answer +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical, RenameShowTitle);
        return end();
    }
    // From here on the file has its new name, and whatever still holds the old path would point at
    // nothing.
    lblFilename->setText(newPath);
    if (MainModule::LastSlideShow.compare(show, Qt::CaseInsensitive) == 0)
        MainModule::LastSlideShow = newPath;
    // Has to follow the rename, because the old path is missing from the disk only then. The new
    // path is added as an entry of its own.
    MainModule::RemoveMissingRecentShow(show);
    QString recent = newPath;
    MainModule::AddRecentShow(recent);
    // Every favourite entry naming the show follows it in place: emptying one and adding the
    // new path again would move it, and would leave a second entry of the same show behind.
    if (SlideEditorRules::renameInList(MainModule::FavoriteShows, show, newPath) > 0)
        ModuleIO::SaveFavoriteShows();
    const QString appName = QStringLiteral("Pictavo");
    const QString section = QStringLiteral("Settings");
    const QString saverKey = QStringLiteral("CurrentSaver");
    // The setting is rewritten just when it names this show; another show chosen for the screen
    // saver is left alone.
    if (rt::GetSetting(appName, section, saverKey).compare(show, Qt::CaseInsensitive) == 0)
        rt::SaveSetting(appName, section, saverKey, newPath);
    end();
}

void SlideLoadFrm::CmdRename_Click()
{
    mnuRenameShow_Click();
}

// Deletes nothing itself: it hands over to the delete dialog through deferDialog and returns with
// the hourglass still on.
void SlideLoadFrm::mnuDeleteShow_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainViewFrm::probeCurrentDrive();
    deferDialog(PopupDeleteShow);
}

void SlideLoadFrm::CmdDelete_Click()
{
    mnuDeleteShow_Click();
}

void SlideLoadFrm::mnuCopyImages_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ListView->count() == 0) {
        inform(QStringLiteral("There are no files in the current slide show, nothing to copy..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (ListView->selectedItems().isEmpty()) {
        inform(QStringLiteral("No files are selected in the View List, nothing to copy..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The request is filled in before the dialog is deferred, so it is complete whenever the
    // dialog opens. SlideCopyMove is cleared in case an earlier command left it set.
    SlideCopySource = 1;
    SlideCopyMove = false;
    deferDialog(PopupCopyFiles);
}

void SlideLoadFrm::mnuZipFiles2_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The folder of the first selected slide when it names its own, else the show's; an
    // untitled show has none, and the dialog opens where it starts.
    const QString show = lblFilename->text();
    if (!SlideEditorRules::isUntitled(show)) {
        // Starts with the show's own path and is replaced if the first selected line holds a full
        // path. With C:\Shows\Trip.pxs loaded, a selected D:\Pics\a.jpg presets the D:\Pics
        // folder, while a plain a.jpg presets C:\Shows.
        QString path = show;
        for (int row = 0; row < ListView->count(); ++row) {
            if (ListView->item(row)->isSelected()) {
                if (ListView->item(row)->text().contains(u':'))
                    path = ListView->item(row)->text();
                // The search ends at the first selected line even if that line has no folder of
                // its own; later selected lines are not looked at.
                break;
            }
        }
        forms::Form<frmZipFolder>::get().preset(SlideEditorRules::folderOf(path));
    }
    deferDialog(PopupZip);
}

void SlideLoadFrm::mnuExploreShowFolder_Click()
{
    if (forms::isBusy())
        return;
    const QString show = lblFilename->text();
    if (SlideEditorRules::isUntitled(show)) {
        inform(QStringLiteral("The current slide show has not been saved, no folder to browse..."));
        return;
    }
    startExplorer(SlideEditorRules::showFolder(show),
                  QStringLiteral("Unable to start Windows Explorer to show the current slide show "
                                 "folder."));
}

void SlideLoadFrm::mnuExploreSlideFolder_Click()
{
    if (forms::isBusy())
        return;
    const QString show = lblFilename->text();
    if (ListView->count() == 0) {
        if (SlideEditorRules::isUntitled(show)) {
            inform(QStringLiteral("There are no slides in the View List, unable to browse image "
                                  "folder..."));
        } else {
            inform(QStringLiteral("There are no slides in the View List, will attempt to browse "
                                  "the slide show's folder instead..."));
            // The called command has its own untitled check and busy guard. The pointer has not
            // been touched here, so that guard meets the same state as the one above.
            mnuExploreShowFolder_Click();
        }
        return;
    }
    // The current line is used, not the selection; without a current line the first one stands in,
    // which exists because the empty list has returned above.
    QListWidgetItem *line = ListView->currentItem() ? ListView->currentItem() : ListView->item(0);
    const QString text = line->text();
    // A colon marks a path with a drive letter. A line without one is a bare filename and belongs
    // to the show's folder.
    const QString folder =
        text.contains(u':') ? SlideEditorRules::folderOf(text) : SlideEditorRules::showFolder(show);
    startExplorer(folder, QStringLiteral("Unable to start Windows Explorer to show the currently "
                                         "selected image file's folder."));
}

// Points the drive box and then the folder box at the folder, and reports the first step that
// fails. The drive goes first, taken from the first letter: D:\Pics gives D. If the folder step
// fails, the drive box is not turned back.
bool SlideLoadFrm::showSourceFolder(const QString &folder, const QString &failure)
{
    rt::Error error = Drive1->setDrive(folder.left(1));
    if (!error.failed())
        error = Dir1->setPath(folder);
    if (error.failed()) {
        forms::MsgBox(failure + MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        return false;
    }
    return true;
}

void SlideLoadFrm::mnuSlideFolder_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    if (SlideEditorRules::isUntitled(lblFilename->text())) {
        inform(QStringLiteral("A slide show file has not been opened yet, unable to open selected "
                              "slide folder..."));
        return end();
    }
    if (ListView->count() == 0) {
        inform(QStringLiteral("There are no slides in the View List, unable to open selected "
                              "slide folder..."));
        return end();
    }
    QString line;
    // Stops at the first selected line that has text, so with several selected the topmost one
    // decides the folder.
    for (int i = 0; i < ListView->count() && line.isEmpty(); ++i)
        if (ListView->item(i)->isSelected())
            line = ListView->item(i)->text();
    if (line.isEmpty()) {
        inform(QStringLiteral("A slide has not been selected in the View List, unable to open "
                              "selected slide folder..."));
        return end();
    }
    if (line.contains(u':')) {
        showSourceFolder(SlideEditorRules::folderOf(line),
                         QStringLiteral("Unable to open selected slide's folder."));
        return end();
    }
    // The slide has no folder of its own, so the show's folder is used. The pointer is put back
    // first because mnuSSFolder_Click starts with its own busy guard and sets its own hourglass.
    end();
    mnuSSFolder_Click();
}

void SlideLoadFrm::mnuSSFolder_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString show = lblFilename->text();
    if (SlideEditorRules::isUntitled(show))
        inform(QStringLiteral("A slide show file has not been opened yet, unable to open slide "
                              "show folder..."));
    else
        showSourceFolder(SlideEditorRules::showFolder(show),
                         QStringLiteral("Unable to open slide show folder."));
    forms::setMousePointer(forms::vbDefault);
}
