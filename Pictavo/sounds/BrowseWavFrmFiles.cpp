// Renaming and deleting sound files in the sound file browser, and bringing every place that
// names the file up to date afterwards.

#include "BrowseWavFrm.h"

#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "ModuleIOFiles.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SlideLoadFrm.h"

#include <QListWidget>

#include <algorithm>

namespace BrowseWavFiles {

QString renamedName(const QString &oldName, const QString &typed)
{
    // A typed name that already ends in a sound extension (its own, or another: tune.mp3 for
    // song.wav) is taken as typed; otherwise the old name's extension is added.
    if (ModuleSlides::isSoundFile(typed))
        return typed;
    // The extension is cut at the last dot and put in capitals: "beach" typed for "song.wav"
    // becomes "beach.WAV". An old name without a dot has nothing to add.
    const int dot = oldName.lastIndexOf(u'.');
    if (dot < 0)
        return typed;
    return typed + oldName.mid(dot).toUpper();
}

// Puts newPath in place of oldPath in the sound setting, the slides' sounds and the play list; an
// empty newPath means that the file was deleted. The result tells whether the current show was
// touched, and the callers show their message only then. They call it once the file has really
// moved or gone.
bool followSound(const QString &oldPath, const QString &newPath)
{
    using namespace MainModule;
    const QString old = oldPath.toUpper();
    // Whole paths are compared without regard to case. oldPath must not be empty, or it would
    // match every slide that has no sound.
    const auto names = [&old](const QString &path) { return path.toUpper() == old; };
    const bool deleted = newPath.isEmpty();
    const bool fromOptions = BrowseWavMode == BrowseWavFrm::FromShowOptions;
    const bool fromEditor = !fromOptions;
    const SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    // While the slide editor exists its list gives the number of slides, otherwise SlideCount
    // does. The loop below also stops at SlideSlots, so a longer list cannot index past the array.
    const int slides = editor ? editor->ListView->count() : ModuleSlides::SlideCount;
    bool showChanged = false;

    if (fromOptions)
        OptionsSoundMovedHook(oldPath, newPath, false);
    // A deletion stores an empty SoundFile. The options hook runs a second time, with true, only
    // after the new value has been set and saved.
    if (names(SoundFile)) {
        SoundFile = newPath;
        ModuleIO::saveSetting(SoundFile);
        if (fromOptions)
            OptionsSoundMovedHook(oldPath, newPath, true);
        // A changed SoundFile counts as a change to the show only if there is at least one slide
        // or a name other than UntitledShow. Without an Editor.filename callback the show is taken
        // as untitled.
        const bool untitled = !Editor.filename || Editor.filename() == UntitledShow;
        showChanged = slides > 0 || !untitled;
    }

    bool slideSound = false;
    for (int index = 0; index < slides && index < ModuleSlides::SlideSlots; ++index) {
        QString &sound = ModuleSlides::SlideSound[size_t(index)];
        if (names(sound)) {
            sound = newPath;
            slideSound = true;
        }
    }
    showChanged = showChanged || slideSound;

    // This has to follow the slide loop, because slideSound tells the hook whether a slide's own
    // sound was replaced.
    if (fromEditor) {
        if (deleted)
            SoundEditorSoundDeletedHook(oldPath, slideSound);
        else
            SoundEditorSoundMovedHook(oldPath, newPath, slideSound);
    }

    if (UsePlayList && ModuleSlides::PlayListCount >= 1 && SoundMode == 3) {
        std::vector<QString> &list = ModuleSlides::PlayList;
        int count = std::min<int>(ModuleSlides::PlayListCount, ModuleSlides::PlayListSlots);
        // index moves on only past an entry that stays, since a removal brings the next entry into
        // the same slot. Deleting A from A, B, A: slot 0 takes B and count falls to 2, B is kept,
        // slot 1 is removed and count ends at 1.
        for (int index = 0; index < count;) {
            if (!names(list[size_t(index)])) {
                ++index;
                continue;
            }
            showChanged = true;
            if (!deleted) {
                list[size_t(index)] = newPath;
                ++index;
                continue;
            }
            std::move(list.begin() + index + 1, list.begin() + count, list.begin() + index);
            --count;
            // The slot freed at the end was moved from, and a moved-from string has no promised
            // value, so it is emptied explicitly.
            list[size_t(count)].clear();
        }
        ModuleSlides::PlayListCount = qint16(count);
        // A play list with nothing left is switched off together with its sound mode; 0 is also
        // what the options dialog stores when none of Option2 to Option4 is checked.
        if (count == 0) {
            UsePlayList = false;
            SoundMode = 0;
        }
    }

    // The flag is only raised here, so a change marked earlier stays marked.
    if (showChanged)
        ModuleSlides::ShowModified = true;
    return showChanged;
}

} // namespace BrowseWavFiles

void BrowseWavFrm::CmdRename_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Every way out of the command ends with this call; a return without it would leave the
    // hourglass showing.
    const auto done = [] { forms::setMousePointer(forms::vbDefault); };
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no files in this folder to rename..."),
                      forms::vbInformation);
        return done();
    }
    if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("A file has not been selected, nothing to rename..."),
                      forms::vbInformation);
        return done();
    }
    const QString oldName = File1->fileName();
    const QString here = folder();
    const QString typed = forms::InputBox(QStringLiteral("Enter a new name for the file:") +
                                              MainModule::CrLf2 + here + oldName,
                                          QStringLiteral("Pictavo - [Rename File]"), oldName);
    if (typed.isEmpty())
        return done();
    const QString newName = BrowseWavFiles::renamedName(oldName, typed);
    if (!FolderDialogKit::forbiddenCharacter(newName).isNull()) {
        forms::MsgBox(QStringLiteral("A filename may not contain any of the following "
                                     "characters:") +
                          MainModule::CrLf2 + FolderDialogKit::forbiddenCharacterList() +
                          MainModule::CrLf2 +
                          QStringLiteral("Enter a new name and then try again..."),
                      forms::vbInformation);
        return done();
    }
    // A change of case alone is refused, and so is "song" typed for "song.wav", which has become
    // "song.WAV". Where the file system ignores case, the next test would find the file itself and
    // report it as another one.
    if (newName.compare(oldName, Qt::CaseInsensitive) == 0) {
        forms::MsgBox(QStringLiteral("The new filename is the same as the current one, unable "
                                     "to rename file..."),
                      forms::vbInformation);
        return done();
    }
    if (ModuleSlides::plainFileExists(here + newName)) {
        forms::MsgBox(QStringLiteral("The filename that was specified already exists, unable to "
                                     "rename file..."),
                      forms::vbInformation);
        return done();
    }
    // The layer's rename never replaces: a name taken meanwhile (or by a hidden file or a
    // folder) fails here and the file keeps its name.
    const platform::files::MoveResult result =
        platform::files::moveFile(here + oldName, here + newName, false);
    if (result.failed != platform::files::MoveStep::None) {
        forms::MsgBox(QStringLiteral("Unable to rename selected file to: ") + newName +
                          MainModule::CrLf2 + QStringLiteral("Error ") +
                          QString::number(result.error) + QStringLiteral("..."),
                      forms::vbCritical);
        return done();
    }
    // The description follows only after the move has succeeded, and the list is read again before
    // the search below so that it can hold the new name.
    MainModule::CopyFileDescription(here + oldName, here + newName, true);
    File1->refresh();
    const int entry = [&] {
        for (int index = 0; index < File1->listCount(); ++index) {
            if (File1->list(index) == newName)
                return index;
        }
        return -1;
    }();
    if (entry >= 0)
        File1->setListIndex(entry);
    // Run last, so that a refused or failed rename leaves the show's references on the old path.
    if (BrowseWavFiles::followSound(here + oldName, here + newName)) {
        forms::MsgBox(QStringLiteral("The old filename was in the current slide show, the entry "
                                     "was updated as a result..."),
                      forms::vbInformation);
    }
    done();
}

void BrowseWavFrm::CmdDelete_Click()
{
    // The button passes on the Delete key's code, so that both ways of deleting share the same
    // checks and messages.
    File1_KeyUp(forms::VK_DELETE, 0);
}

void BrowseWavFrm::File1_KeyUp(int keyCode, int shift)
{
    Q_UNUSED(shift);
    if (keyCode == forms::VK_DELETE) {
        if (File1->listCount() == 0 || File1->listIndex() < 0) {
            forms::MsgBox(
                QStringLiteral("Unable to delete file, nothing is selected in the file list..."),
                forms::vbInformation);
            return;
        }
        const QString path = folder() + File1->fileName();
        ModuleIO::DeleteFileOrRecycle(path, true);
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        // The file is looked for again because the deletion may not have taken place; references
        // are cleared only when it is gone. The empty QString is what followSound takes as a
        // deletion.
        if (!ModuleSlides::plainFileExists(path) && BrowseWavFiles::followSound(path, QString())) {
            forms::MsgBox(QStringLiteral("The deleted file was in the current slide show, the "
                                         "entry was updated as a result..."),
                          forms::vbInformation);
        }
        File1->refresh();
        if (File1->listCount() > 0)
            File1->setListIndex(0);
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}
