/*
 * Deletes a slide show file and, with the user's consent for each kind, the pictures, textures and
 * sounds it refers to. CmdDelete_Click confirms the choice, swaps the dialog for a progress window
 * and hands over to run, which reads the show's references once and then works through the stages
 * in a fixed order, the show file last. deleteOne removes single files and uses the shared sets
 * m_uses, m_agreed and m_handled to spare files that a stage not yet agreed to also needs.
 * Cancelling is noticed between files and stages, and what was deleted before then stays deleted.
 */
#include "DeleteSlideFrm.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOAppFolder.h"
#include "ModuleIOFiles.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideShowReader.h"
#include "WaitCopyFrm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

using MainModule::CrLf2;

namespace {

const QString Title = QStringLiteral("Pictavo");
// Added to the questions for images, textures and sounds, which concern many files at once.
const QString CheckFirst =
    QStringLiteral("(You may want to open the slide show to check the files that it contains "
                   "first.)");

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Delete Slide Show");
    d.helpTopic = DeleteSlideFrm::HelpContextID;
    d.helpButton = true;
    d.picture = 106;
    d.pictureTip = QStringLiteral("Delete Slide Show");
    d.fileHeading = QStringLiteral("Select File to delete:");
    // Only slide show files are offered for deletion; run widens the pattern at its end to see
    // what else is in the folder.
    d.pattern = QStringLiteral("*.pxs");
    d.cancelTip = QStringLiteral("Don't delete any files.");
    return d;
}

int ask(const QString &text)
{
    const int answer = forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion, Title);
    // The answer is also left in the shared DialogResult, besides being returned.
    MainModule::DialogResult = answer;
    return answer;
}

void inform(const QString &text, int icon = forms::vbInformation)
{
    forms::MsgBox(text, forms::vbOKOnly | icon, Title);
}

// The pattern groups thousands, so 1234 and "images" give "A total of 1,234 images were
// deleted...".
QString totalText(int count, const QString &what)
{
    return QStringLiteral("A total of ") + rt::Format(count, QStringLiteral("###,###")) + u' ' +
           what + QStringLiteral(" were deleted...");
}

bool fileThere(const QString &path)
{
    // Hidden and system files are included, so that such a file is not taken for a deleted one.
    return !path.isEmpty() && !rt::Dir(path, rt::vbNormal | rt::vbHidden | rt::vbSystem).isEmpty();
}

// What the run needs of the show it deletes, read while the show the editor holds is set
// aside.
struct ShowRefs
{
    // The three per-slide lists have equal length: the same index in each belongs to the same
    // slide.
    QStringList slides;   // entries as the file holds them
    QStringList textures; // per slide, as the reader resolved them
    QStringList sounds;   // per slide
    // Stays empty when the show has no play list in use, so run can test the list itself.
    QStringList playList; // when the play list is in use
    // The code here uses two values: 1 for the main sound file and 3 for the play list.
    int soundMode = 0;
    QString soundFile;
};

// Loads the show into the shared slide data, copies what the deletion needs and puts the editor's
// show back. No question is asked and no event processed in between by this function, so the
// exchange stays within it.
ShowRefs readShow(const QString &path)
{
    ModuleSlides::LoadedShow kept = ModuleSlides::takeLoadedShow();
    // Kept and put back after loading, so that the show about to be deleted is not left behind as
    // the last one opened.
    const QString lastShow = MainModule::LastSlideShow;
    ModuleSlides::LoadSlideShowFile(path);
    MainModule::LastSlideShow = lastShow;
    ShowRefs refs;
    // Taken after the load, since it has to describe the show just read.
    const int end = ModuleSlides::slideEnd();
    for (int i = 0; i < end; ++i) {
        refs.slides << ModuleSlides::SlideFile[size_t(i)];
        refs.textures << ModuleSlides::SlideTexture[size_t(i)];
        refs.sounds << ModuleSlides::SlideSound[size_t(i)];
    }
    const ModuleSlides::ShowOptions &options = ModuleSlides::Options;
    // All three conditions must hold: the play list is switched on, the sound mode is the play
    // list's, and there is at least one entry.
    if (options.UsePlayList && options.SoundMode == 3 && ModuleSlides::PlayListCount >= 1) {
        for (int i = 0; i < ModuleSlides::PlayListCount; ++i)
            refs.playList << ModuleSlides::PlayList[size_t(i)];
    }
    refs.soundMode = options.SoundMode;
    refs.soundFile = options.SoundFile;
    // options refers to the shared data, so everything had to be copied into refs before this line
    // brings the other show back.
    ModuleSlides::restoreLoadedShow(std::move(kept));
    return refs;
}

} // namespace

DeleteSlideFrm::DeleteSlideFrm() : FileManagementDialog(design())
{
    CmdDelete = addButton("CmdDelete", QStringLiteral("&Delete"), 0,
                          QStringLiteral("Delete the selected slide show file."));
    // Delete is the default button, but the first thing it does with a valid selection is ask for
    // confirmation.
    makeDefault(*CmdDelete);
    placeButton(*CmdCancel, 1);
    placeButton(*CmdHelp, 3);
    connect(CmdDelete, &QPushButton::clicked, this, &DeleteSlideFrm::CmdDelete_Click);
    // A double click and the key below start the same method as the button, so they meet the same
    // checks and questions.
    connect(File1, &forms::FileListBox::DblClick, this, &DeleteSlideFrm::CmdDelete_Click);
    connect(File1, &forms::FileListBox::KeyDown, this, [this](int keyCode, int) {
        if (keyCode == 46)
            CmdDelete_Click();
    });
    Form_Load();
}

DeleteSlideFrm::~DeleteSlideFrm() = default;

void DeleteSlideFrm::Form_Load()
{
    // The folders are tried from general to specific: the program folder, its SLIDES folder if
    // there is one, then the folder of the last slide show. Where a step fails, the lists keep
    // what the earlier one set.
    fillFolderCombo();
    const QString app = MainModule::AppPath;
    if (!rt::ChDrive(app.left(1)).failed() && !rt::ChDir(app).failed()) {
        Drive1->setDrive(app.left(2));
        Dir1->setPath(app);
    }
    if (!rt::ChDir(app + QStringLiteral("SLIDES\\")).failed())
        Dir1->setPath(app + QStringLiteral("SLIDES\\"));
    const QString last = MainModule::LastSlideShow;
    if (!last.isEmpty()) {
        // Splits the path by the length of the name: in "C:\Shows\trip.pxs" the name has 8 of 17
        // characters, so the first 9, "C:\Shows\", are the folder. The first two characters give
        // the drive.
        const QString name = ModuleIO::GetFileNamePart(last);
        if (!Drive1->setDrive(last.left(2)).failed() &&
            !Dir1->setPath(last.left(last.size() - name.size())).failed())
            selectFirstNamed(name);
    } else {
        Drive1->setDrive(app.left(2));
        Dir1->setPath(app);
        selectFirstNamed(QString());
    }
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

// Selects the file of this name, ignoring case. An empty or unknown name falls back to the first
// entry, and an empty list is left without a selection.
void DeleteSlideFrm::selectFirstNamed(const QString &name)
{
    if (File1->listCount() == 0)
        return;
    for (int i = 0; i < File1->listCount(); ++i) {
        if (!name.isEmpty() && File1->list(i).compare(name, Qt::CaseInsensitive) == 0) {
            File1->setListIndex(i);
            return;
        }
    }
    File1->setListIndex(0);
}

void DeleteSlideFrm::Dir1_Change()
{
    if (File1->listCount() > 0)
        File1->setListIndex(0);
}

bool DeleteSlideFrm::cancelled() const
{
    return WaitCopyFrm::cancelled();
}

void DeleteSlideFrm::breathe()
{
    // Lets waiting events run, so the progress window repaints and a click on its cancel button is
    // noticed by the next cancelled() test.
    forms::DoEvents();
}

void DeleteSlideFrm::step()
{
    QProgressBar *bar = forms::Form<WaitCopyFrm>::get().ProgressBar1;
    // The bar is never pushed beyond its maximum; events are processed even when it no longer
    // moves.
    if (bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    breathe();
}

// True means there is nothing to report, not that the file is gone: it also covers files held
// back, handled earlier or already missing. False means the file is still there after an attempt
// to delete it.
bool DeleteSlideFrm::deleteOne(const QString &path)
{
    const QString key = path.toUpper();
    // A file the show still uses elsewhere stays for the stage that owns that use; a file
    // handed over before is not handed over again.
    for (int stage = 0; stage < StageCount; ++stage) {
        // A picture that also serves as a texture shows the effect: the image stage skips it
        // because the textures are not agreed to yet. If the user later says Yes to textures, that
        // stage deletes it; with No it stays.
        if (!m_agreed[stage] && m_uses[stage].contains(key))
            return true;
    }
    if (m_handled.contains(key))
        return true;
    // Noted before the attempt, so a file used on several slides that cannot be deleted is
    // reported once and not for every slide.
    m_handled.insert(key);
    if (!fileThere(path))
        return true;
    // Every file of the show goes to the trash, whatever the setting for single files says:
    // a whole show's pictures are too much to lose to one wrong answer.
    const bool recycle = std::exchange(MainModule::UseRecycleBin, true);
    ModuleIO::DeleteFileOrRecycle(path, false);
    MainModule::UseRecycleBin = recycle;
    MainModule::RemoveMissingRecentFile(path);
    return !fileThere(path);
}

void DeleteSlideFrm::CmdDelete_Click()
{
    // An empty list and a missing selection are told apart, so the user learns whether to change
    // the folder or pick a file.
    if (File1->listCount() == 0) {
        inform(QStringLiteral("There are no files in the selected directory to delete..."));
        return;
    }
    if (File1->listIndex() < 0) {
        inform(QStringLiteral("Select a file to delete and then try again..."));
        return;
    }
    const QString showPath = folderPath() + File1->list(File1->listIndex());
    if (ask(QStringLiteral("Delete the selected slide show file?") + CrLf2 + showPath) ==
        forms::vbNo)
        return;

    forms::setMousePointer(forms::vbHourglass);
    // The dialog is hidden, not unloaded: its file list, folder and sets are still needed during
    // the run.
    hide();
    // step and run fetch this window again through get(), so it has to stay loaded until the run
    // is over.
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    progress.setWindowTitle(QStringLiteral("Pictavo - [Deleting Slide Show...]"));
    progress.lblMsg->setText(QStringLiteral("Preparing to delete slide show files..."));
    progress.ProgressBar1->setValue(0);
    progress.show();

    // Three endings follow: complete, complete with some files left over as m_error records, and
    // cancelled.
    const bool finished = run(showPath);
    if (finished) {
        if (m_error)
            inform(QStringLiteral("The selected slide show has been deleted...") + CrLf2 +
                       QStringLiteral("(Some files were not removed due to error(s).)"),
                   forms::vbExclamation);
        else
            inform(QStringLiteral("The selected slide show has been deleted..."));
    } else {
        inform(QStringLiteral("The Delete Slide Show command was canceled!") + CrLf2 +
               QStringLiteral("All files may not have been deleted..."));
    }
    // The progress window goes first and this dialog last, since none of its members may be needed
    // after its own unload.
    forms::Form<WaitCopyFrm>::unload();
    forms::unload(*this);
}

// False when the run was cancelled.
bool DeleteSlideFrm::run(const QString &showPath)
{
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    QProgressBar *bar = progress.ProgressBar1;
    const auto message = [&](const QString &text) { progress.lblMsg->setText(text); };
    // Taken once at the start, so slide paths and the later folder question refer to the same
    // folder throughout.
    const QString folder = folderPath();

    // All references are read up front, because the show file itself is deleted by the end of the
    // run.
    const ShowRefs show = readShow(showPath);
    breathe();
    if (cancelled())
        return false;
    keepCurrentFolder();
    // A play list belongs to no slide, so it alone is reason enough to offer the sound stage;
    // sounds of single slides add to the flag later.
    bool soundFlag = !show.playList.isEmpty();
    bool textureFlag = false;
    const auto slidePath = [&](const QString &entry) {
        // An entry with a colon carries a drive and is taken as a full path: "C:\Pics\a.jpg" stays
        // as it is, while "a.jpg" is looked for in the show's folder.
        return entry.contains(u':') ? entry : folder + entry;
    };
    // The sets for all stages must be filled before the first deletion, or deleteOne could not
    // tell that a later stage shares a file. The keys are upper case because deleteOne looks them
    // up that way.
    for (const QString &entry : show.slides)
        m_uses[Images].insert(slidePath(entry).toUpper());
    for (const QString &texture : show.textures) {
        if (!texture.isEmpty())
            m_uses[Textures].insert(texture.toUpper());
    }
    for (const QString &sound : show.sounds) {
        // A CD track is not a file on disk, so it never becomes something to delete.
        if (!sound.isEmpty() && !ModuleSlides::isCdTrack(sound))
            m_uses[Sounds].insert(sound.toUpper());
    }
    for (const QString &entry : show.playList) {
        if (!entry.isEmpty())
            m_uses[Sounds].insert(entry.toUpper());
    }
    // The main sound counts only in sound mode 1 and when its file exists; otherwise its question
    // is not asked at all.
    const bool mainSound =
        !show.soundFile.isEmpty() && show.soundMode == 1 && fileThere(show.soundFile);
    if (mainSound)
        m_uses[MainSound].insert(show.soundFile.toUpper());

    const int count = int(show.slides.size());
    // At least 1, because a Qt progress bar whose minimum and maximum are both 0 turns into a busy
    // indicator.
    bar->setMaximum(std::max(count, 1));
    message(QStringLiteral("Please wait, deleting all image and/or movie files..."));
    breathe();
    if (cancelled())
        return false;

    // A stage asks once; No leaves its files (and every file it shares with others) in place.
    // A file that stays after its deletion asks whether to go on with the rest.
    const auto goOn = [&](const QString &what, const QString &entry) {
        // Recorded whatever the answer is, so the closing message mentions the files left behind.
        m_error = true;
        return ask(QStringLiteral("The following ") + what +
                   QStringLiteral(" could not be deleted:") + CrLf2 + entry + CrLf2 +
                   QStringLiteral("Attempt to delete the remaining slides?")) == forms::vbYes;
    };
    // This flag ends the image, texture and sound stages, and a show without slides starts with it
    // set. It does not end the run: the main sound and the show file are still dealt with below.
    bool stopStages = count == 0;
    if (!stopStages) {
        if (ask(QStringLiteral("Delete ALL of the images and/or movies referenced in this slide "
                               "show file?") +
                CrLf2 + CheckFirst) == forms::vbYes) {
            // Set before the loop, because deleteOne holds back every file of a stage that has not
            // been agreed to, this one included.
            m_agreed[Images] = true;
            for (int i = 0; i < count && !stopStages; ++i) {
                if (cancelled())
                    return false;
                const QString path = slidePath(show.slides[i]);
                // An image open in the main window is left alone with a message. That does not
                // count as an error and does not stop the stage.
                if (isCurrentImage(path)) {
                    inform(QStringLiteral("Unable to delete file:") + CrLf2 + path + CrLf2 +
                           QStringLiteral("Image is currently open..."));
                } else if (!deleteOne(path) &&
                           !goOn(QStringLiteral("image and/or movie"), show.slides[i])) {
                    stopStages = true;
                }
                // Noted along the way so that the later stages are offered only when there is
                // something for them to delete.
                textureFlag = textureFlag || !show.textures[i].isEmpty();
                soundFlag = soundFlag || !show.sounds[i].isEmpty();
                step();
            }
            if (!stopStages)
                inform(totalText(count, QStringLiteral("images")));
        }
    }
    // Repeated between the stages, so a cancel that arrived during a question or the last file
    // takes effect before the next question.
    if (cancelled())
        return false;
    if (!stopStages && textureFlag &&
        ask(QStringLiteral("Delete ALL of the background textures referenced in this slide show "
                           "file?") +
            CrLf2 + CheckFirst) == forms::vbYes) {
        m_agreed[Textures] = true;
        // Starts again from 0 with the maximum unchanged, since this stage runs through the same
        // slides.
        bar->setValue(0);
        message(QStringLiteral("Please wait, deleting all background texture files..."));
        int stageCount = 0;
        for (int i = 0; i < count && !stopStages; ++i) {
            if (cancelled())
                return false;
            const QString &texture = show.textures[i];
            if (!texture.isEmpty()) {
                if (isCurrentImage(texture)) {
                    inform(QStringLiteral("Unable to delete file:") + CrLf2 + texture + CrLf2 +
                           QStringLiteral("Image is currently open..."));
                } else {
                    ++stageCount;
                    if (!deleteOne(texture) && !goOn(QStringLiteral("background texture"), texture))
                        stopStages = true;
                }
            }
            // Moves on for slides without a texture too, so the bar reaches its maximum at the
            // last slide.
            step();
        }
        if (!stopStages)
            inform(totalText(stageCount, QStringLiteral("background texture(s)")));
    }
    if (cancelled())
        return false;
    if (!stopStages && soundFlag &&
        ask(QStringLiteral("Delete ALL of the sound(s) referenced in this slide show file?") +
            CrLf2 + CheckFirst) == forms::vbYes) {
        m_agreed[Sounds] = true;
        bar->setValue(0);
        message(QStringLiteral("Please wait, deleting all sound files..."));
        int stageCount = 0;
        for (int i = 0; i < count && !stopStages; ++i) {
            if (cancelled())
                return false;
            const QString &sound = show.sounds[i];
            // The same test as when the set was filled, so a CD track is never handed to
            // deleteOne.
            if (!sound.isEmpty() && !ModuleSlides::isCdTrack(sound)) {
                ++stageCount;
                if (!deleteOne(sound) && !goOn(QStringLiteral("sound file"), sound))
                    stopStages = true;
            }
            step();
        }
        if (!show.playList.isEmpty() && !stopStages) {
            // The play list has its own length, so the bar gets a new scale. The list is not empty
            // here, which keeps the maximum at 1 or more.
            bar->setMaximum(int(show.playList.size()));
            bar->setValue(0);
            message(QStringLiteral("Please wait, deleting all sound files in Play List..."));
            for (const QString &entry : show.playList) {
                if (cancelled())
                    return false;
                if (!entry.isEmpty() && !deleteOne(entry) &&
                    !goOn(QStringLiteral("sound file"), entry)) {
                    stopStages = true;
                    // Leaves the loop at once; its header does not test stopStages as the loops
                    // over the slides do.
                    break;
                }
                step();
            }
            stageCount += int(show.playList.size());
        }
        if (!stopStages)
            inform(totalText(stageCount, QStringLiteral("sound(s)")));
    }

    if (cancelled())
        return false;
    bar->setValue(bar->maximum());
    // Asked even when an earlier stage was stopped, as this file has a question of its own.
    if (mainSound && ask(QStringLiteral("Delete the main slide show sound file?") + CrLf2 +
                         show.soundFile) == forms::vbYes) {
        m_agreed[MainSound] = true;
        message(QStringLiteral("Please wait, deleting main sound file..."));
        // If a slide or the play list uses the same file and the sound stage was refused,
        // deleteOne keeps it and returns true, so no error is reported.
        if (!deleteOne(show.soundFile)) {
            m_error = true;
            inform(QStringLiteral("The slide show sound file could not be deleted:") + CrLf2 +
                       show.soundFile + CrLf2 + QStringLiteral("The file is still there..."),
                   forms::vbExclamation);
        }
    }
    // The last point at which a cancel still saves the show file.
    if (cancelled())
        return false;
    message(QStringLiteral("Please wait, deleting slide show file..."));
    // The show file comes last, so that a run cancelled earlier leaves the show in place. It
    // belongs to no stage and therefore does not go through deleteOne, but it gets the same
    // temporary trash setting.
    const bool recycle = std::exchange(MainModule::UseRecycleBin, true);
    ModuleIO::DeleteFileOrRecycle(showPath, false);
    MainModule::UseRecycleBin = recycle;
    MainModule::RemoveMissingRecentShow(showPath);
    if (fileThere(showPath)) {
        m_error = true;
        inform(QStringLiteral("The slide show file (.PXS) could not be deleted:") + CrLf2 +
                   showPath + CrLf2 + QStringLiteral("The file is still there..."),
               forms::vbExclamation);
    } else {
        for (QString &favorite : MainModule::FavoriteShows) {
            if (favorite.compare(showPath, Qt::CaseInsensitive) == 0) {
                // The entry is emptied, not removed, so the other favourites keep their positions.
                // The search ends at the first match, and the list is saved only when something
                // changed.
                favorite.clear();
                ModuleIO::SaveFavoriteShows();
                break;
            }
        }
    }

    // With the slide show pattern still set, a folder full of remaining pictures would look empty.
    // The pattern is widened before the count below is taken.
    File1->setPattern(QStringLiteral("*"));
    File1->refresh();
    Dir1->refresh();
    message(QStringLiteral("Finished deleting slide show files..."));
    // The folder must hold neither listed files nor subfolders before its removal is offered.
    if (File1->listCount() == 0 && Dir1->listCount() == 0 &&
        ask(QStringLiteral("This slide show folder is now empty:") + CrLf2 + folder + CrLf2 +
            QStringLiteral("Remove this directory?")) == forms::vbYes) {
        const rt::Error error = ModuleIO::RemoveFolder(folder);
        // A folder that cannot be removed is reported here and does not change the result, because
        // the show itself has been dealt with.
        if (error.failed())
            inform(QStringLiteral("Unable to delete the slide show directory.") + CrLf2 +
                       error.description() + QStringLiteral("..."),
                   forms::vbCritical);
    }
    // True means the run reached its end, even with files left over; those are recorded in
    // m_error.
    return true;
}
