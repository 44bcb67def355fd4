/*
 * Lets the user pick one sound file from a folder, try it out, and pass it to whoever opened the
 * browser. showFor() stores the opener's data on the form, runs Form_Load to put the drive, folder
 * and file lists at a starting point, and then shows the form modally; OK calls the opener's take
 * function and unloads. Preview is a pair, startPreview and stopPreview, which must choose the
 * same playback route for a file, and the caption of the Play button records whether one is
 * running. Copy and move run in their own dialogs, which reach this form's lists through two hooks
 * installed in the constructor. Closing ends a running preview and remembers the folder for the
 * next opening.
 */
#include "BrowseWavFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOFileInfo.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "QuickFolderPopup.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "SoundPlayer.h"
#include "Twips.h"
#include "frmCopyImages.h"
#include "frmMoveImages.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Resource numbers, handed to ResPictures for the window icon and to FolderDialogKit for the
// button pictures.
constexpr int programIcon = 101;
constexpr int helpPicture = 109;
constexpr int infoPicture = 115;
constexpr int soundFolderPicture = 126;

// The client area in twips, 1440 to the inch: at 96 dots per inch 7335 by 5580 is 489 by 372
// pixels.
constexpr int innerWidth = 7335;
constexpr int innerHeight = 5580;

// These two captions are also the preview's state: CmdPlay_Click and closeEvent compare the
// button's text with stopCaption, so the button must be given exactly these strings.
const QString playCaption = QStringLiteral("&Play...");
const QString stopCaption = QStringLiteral("&Stop...");

QString upper(const QString &text)
{
    return text.toUpper();
}

// The sounds that play through the media interface's MPEG device.
bool isMpegFamily(const QString &path)
{
    // Upper case makes the test independent of how the extension is typed. Files ending in .WAV
    // are tested for before this function is asked, and what it refuses is treated as MIDI.
    const QString name = upper(path);
    return name.endsWith(QStringLiteral(".AU")) || name.endsWith(QStringLiteral(".SND")) ||
           name.endsWith(QStringLiteral(".AIF")) || name.endsWith(QStringLiteral(".MP3")) ||
           name.endsWith(QStringLiteral(".AIFF")) || name.endsWith(QStringLiteral(".AIFC"));
}

// An MP3 goes to the external player only when one is configured; otherwise it plays through the
// media interface like the rest of its family.
bool isMp3WithPlayer(const QString &path)
{
    return upper(path).endsWith(QStringLiteral(".MP3")) && !MainModule::MP3Program.isEmpty();
}

QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

} // namespace

const QString BrowseWavFrm::Pattern =
    QStringLiteral("*.mp3;*.wav;*.mid;*.rmi;*.au;*.snd;*.aif;*.aiff;*.aifc");

void BrowseWavFrm::showFor(Caller caller, const Opener &opener)
{
    // The mode has to be set before Form_Load, which reads it to decide which of the opener's
    // fields gives the starting file.
    MainModule::BrowseWavMode = caller;
    BrowseWavFrm &dialog = forms::Form<BrowseWavFrm>::get();
    // The form keeps its own copy of the opener, because Form_Load and later CmdOK_Click both work
    // from it.
    dialog.m_opener = opener;
    dialog.Form_Load();
    forms::Form<BrowseWavFrm>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

BrowseWavFrm::BrowseWavFrm()
{
    setObjectName(QStringLiteral("BrowseWavFrm"));
    // With CustomizeWindowHint the window gets only the decorations named here: a title bar and a
    // close button, without minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Locate Wave Audio or MIDI File"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, "Label2", QStringLiteral("Select Drive:"), {240, 120, 4500, 255});
    forms::label(*this, "Label3", QStringLiteral("Select Directory:"), {240, 840, 4500, 255});
    lblMsg =
        forms::label(*this, "lblMsg", QStringLiteral("Select Sound File:"), {240, 2880, 4500, 255});

    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(240, 390, 3900, 315);
    setup.CmdFF = QRect(4200, 375, 615, 345);
    setup.Dir1 = QRect(240, 1110, 4575, 1680);
    setup.File1 = QRect(240, 3150, 4575, 2190);
    setup.pattern = Pattern;
    m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    // Drive1, CmdFF, Dir1 and File1 are null until the kit shares its controls with the form, so
    // nothing may touch them above this call.
    m_folderKit->shareControls(*this);
    File1->setHiddenFiles(false);
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    CmdFF->setToolTip(QStringLiteral("Change directory to your Favorite Folder."));

    // The right-hand column of buttons shares one left edge, width and height, so only the top
    // varies.
    const auto at = [](int top) { return QRect(5040, top, 2055, 375); };
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), at(390),
                          QStringLiteral("Use the selected sound file."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("C&ancel"), at(840),
                              QStringLiteral("Don't select a sound file."));
    CmdPlay = forms::button(*this, "CmdPlay", playCaption, at(1440),
                            QStringLiteral("Preview the selected sound file."));
    CmdRename = forms::button(*this, "CmdRename", QStringLiteral("&Rename"), at(2040),
                              QStringLiteral("Rename the selected sound file."));
    CmdDelete = forms::button(*this, "CmdDelete", QStringLiteral("&Delete"), at(2490),
                              QStringLiteral("Delete the selected sound file."));
    CmdCopy = forms::button(*this, "CmdCopy", QStringLiteral("&Copy"), at(2940),
                            QStringLiteral("Make a copy of the selected sound file."));
    CmdMove = forms::button(*this, "CmdMove", QStringLiteral("&Move"), at(3390),
                            QStringLiteral("Move the selected sound file to another folder."));
    CmdSndInfo = forms::button(*this, "CmdSndInfo", QString(), {5040, 3990, 975, 420},
                               QStringLiteral("Show information on the selected sound file."));
    CmdSndFolder = forms::button(*this, "CmdSndFolder", QString(), {6120, 3990, 975, 420},
                                 QStringLiteral("Change directory to default Sound folder."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {5040, 4920, 2055, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdSndInfo, infoPicture, "dialog-information",
                                      QStringLiteral("Info..."));
    FolderDialogKit::setButtonPicture(*CmdSndFolder, soundFolderPicture, "folder-music",
                                      QStringLiteral("Sounds"));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    // The default sound folder button opens the quick-folder popup as well.
    CmdSndFolder->installEventFilter(this);

    connect(CmdOK, &QPushButton::clicked, this, &BrowseWavFrm::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &BrowseWavFrm::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &BrowseWavFrm::CmdHelp_Click);
    connect(CmdPlay, &QPushButton::clicked, this, &BrowseWavFrm::CmdPlay_Click);
    connect(CmdSndInfo, &QPushButton::clicked, this, &BrowseWavFrm::CmdSndInfo_Click);
    connect(CmdSndFolder, &QPushButton::clicked, this, &BrowseWavFrm::CmdSndFolder_Click);
    connect(CmdCopy, &QPushButton::clicked, this, &BrowseWavFrm::CmdCopy_Click);
    connect(CmdMove, &QPushButton::clicked, this, &BrowseWavFrm::CmdMove_Click);
    connect(CmdRename, &QPushButton::clicked, this, &BrowseWavFrm::CmdRename_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &BrowseWavFrm::CmdDelete_Click);
    // A double-click takes the same path as OK, including its checks for an empty list and a
    // missing selection.
    connect(File1, &forms::FileListBox::DblClick, this, &BrowseWavFrm::CmdOK_Click);
    connect(File1, &forms::FileListBox::KeyUp, this, &BrowseWavFrm::File1_KeyUp);
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &BrowseWavFrm::Dir1_Change);

    // The copy and move dialogs start on these lists, and a sound move shows its destination.
    m_listsHook = MainModule::SoundBrowserListsHook.install([this] {
        // Built anew at each call, so the asking dialog gets the file and folder selected at that
        // moment, not those of the time of installation.
        return MainModule::SoundBrowserLists{Pattern, File1->fileName(), folder()};
    });
    // Both hooks capture this form, so they must not be called after it is gone; their
    // installations are therefore held in members of the form.
    m_goHook = MainModule::SoundBrowserGoHook.install(
        [this](const QString &path) { m_folderKit->moveTo(path); });
}

BrowseWavFrm::~BrowseWavFrm() = default;

QString BrowseWavFrm::folder() const
{
    // The trailing backslash lets callers append a file name directly, as CmdPlay_Click and
    // CmdSndInfo_Click do.
    return withBackslash(Dir1->path());
}

void BrowseWavFrm::Form_Load()
{
    // An empty start means there is no file to look for, and the remembered sound folder is used
    // instead.
    QString start;
    if (MainModule::BrowseWavMode == FromPlayListSource) {
        const QString source = withBackslash(m_opener.sourceFolder);
        // The range check covers both -1 for no selection and an index beyond the entries. With
        // a.wav and b.mid in C:\Music, selection 1 starts on C:\Music\b.mid and selection -1 on
        // C:\Music\a.wav.
        if (m_opener.sourceSelected >= 0 && m_opener.sourceSelected < m_opener.sourceFiles.size())
            start = source + m_opener.sourceFiles[m_opener.sourceSelected];
        else if (!m_opener.sourceFiles.isEmpty())
            start = source + m_opener.sourceFiles.first();
    } else {
        // Trimming makes a box holding only blanks count as empty.
        start = m_opener.startFile.trimmed();
    }

    if (!start.isEmpty()) {
        const QString name = ModuleIO::GetFileNamePart(start);
        // Cuts the name off the end: for C:\Music\b.mid with the name b.mid, 14 minus 5 leaves the
        // first 9 characters, C:\Music\.
        const QString startFolder = start.left(start.size() - name.size());
        // A folder that cannot be reached leaves the lists where they were, with nothing
        // selected.
        if (Drive1->setDrive(start.left(2)).failed() || Dir1->setPath(startFolder).failed()) {
            // The folder combo is filled on this early way out too, so that it matches the lists
            // in every case.
            m_folderKit->fillFolderCombo();
            return;
        }
        // The file list must show the new folder before it is searched for the name.
        File1->setPath(Dir1->path());
        int match = -1;
        for (int index = 0; index < File1->listCount() && match < 0; ++index) {
            // Upper and lower case are ignored, as Windows does for file names.
            if (File1->list(index).compare(name, Qt::CaseInsensitive) == 0)
                match = index;
        }
        // A file that is no longer in the folder gives way to the first entry; an empty folder
        // leaves nothing selected.
        if (match < 0 && File1->listCount() > 0)
            match = 0;
        if (match >= 0)
            File1->setListIndex(match);
    } else {
        // Tried from left to right, stopping at the first failure: no remembered folder, a drive
        // that cannot be selected, a folder that cannot be opened. In each case the program's
        // folder takes over and also replaces the remembered one.
        if (MainModule::LastSoundPath.isEmpty() ||
            Drive1->setDrive(MainModule::LastSoundPath.left(2)).failed() ||
            Dir1->setPath(MainModule::LastSoundPath).failed()) {
            MainModule::LastSoundPath = MainModule::AppPath;
            Drive1->setDrive(MainModule::AppPath.left(2));
            Dir1->setPath(MainModule::AppPath);
        }
        File1->setPath(Dir1->path());
        if (File1->listCount() > 0)
            File1->setListIndex(0);
    }
    m_folderKit->fillFolderCombo();
}

void BrowseWavFrm::Dir1_Change()
{
    // Selects the first file after a folder change so that OK, Play and Info have something to
    // work on at once.
    if (File1->listCount() > 0)
        File1->setListIndex(0);
}

bool BrowseWavFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a right press is taken. Returning true keeps it from the button, while left presses
    // pass through and end in CmdSndFolder_Click.
    if (watched == CmdSndFolder && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        QuickFolderPopup->MouseDown(forms::vbRightButton);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void BrowseWavFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    forms::setMousePointer(forms::vbDefault);
}

void BrowseWavFrm::CmdOK_Click()
{
    // DoEvents below can deliver further clicks while this handler is still at work, so nothing is
    // started while the application reports itself busy.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no Wave Audio files or MIDI (.mid) files in the "
                                     "selected directory, select another location and try "
                                     "again..."),
                      forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a Wave Audio file or a MIDI (.mid) file from the "
                                     "list or press the Cancel button..."),
                      forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const QString name = File1->fileName();
    forms::setMousePointer(forms::vbDefault);
    // Calling an empty std::function would throw, so an opener that set no take simply gets
    // nothing. The call comes before the unload, while the form and its lists still exist.
    if (m_opener.take)
        m_opener.take(folder(), name);
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void BrowseWavFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

void BrowseWavFrm::reject()
{
    // QDialog calls reject() for Escape. Going through Cancel unloads the form, where the base
    // version would only hide it and set a result.
    CmdCancel_Click();
}

void BrowseWavFrm::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void BrowseWavFrm::stopPreview()
{
    // Works from the file that was started, not from the list, whose selection may have changed
    // since. The branches have to mirror those of startPreview, or the wrong device would be told
    // to stop.
    const QString playing = m_playingSoundFile;
    if (upper(playing).endsWith(QStringLiteral(".WAV"))) {
        // No file name together with SND_PURGE ends the looping wave sound.
        win::PlaySound(QString(), 0, win::SND_PURGE);
        forms::DoEvents();
    } else if (isMpegFamily(playing)) {
        // A process id means that the external player has the file; zero means that the media
        // interface plays it under the alias MPEGAudio.
        if (m_playerPid != 0) {
            // The player started for the preview is ours to end.
            if (!platform::process::terminate(m_playerPid))
                platform::process::release(m_playerPid);
            m_playerPid = 0;
        } else {
            // The device is closed only after a successful stop; closing frees the alias for the
            // next preview.
            if (win::mciExecute(QStringLiteral("stop MPEGAudio"))) {
                forms::DoEvents();
                win::mciExecute(QStringLiteral("close MPEGAudio"));
            }
        }
    } else {
        // What is left are the MIDI files, opened under the alias MIDIFile.
        if (win::mciExecute(QStringLiteral("stop MIDIFile"))) {
            forms::DoEvents();
            win::mciExecute(QStringLiteral("close MIDIFile"));
        }
    }
    CmdPlay->setText(playCaption);
}

// Starts m_playingSoundFile and returns true when the preview counts as started, which is what
// turns the button into Stop. Failures of the player, the media device or MIDI support are
// reported to the user here, so the caller shows no message.
bool BrowseWavFrm::startPreview()
{
    const QString path = m_playingSoundFile;
    if (upper(path).endsWith(QStringLiteral(".WAV"))) {
        // SND_ASYNC returns while the sound plays, SND_LOOP repeats it until stopPreview purges
        // it, and SND_NODEFAULT keeps Windows from playing its default sound when the file cannot
        // be found.
        MainModule::ApiResult =
            win::PlaySound(path, 0, win::SND_ASYNC | win::SND_NODEFAULT | win::SND_LOOP);
        return MainModule::ApiResult != 0;
    }
    if (isMpegFamily(path)) {
        if (isMp3WithPlayer(path)) {
            // The player is kept hold of, not let go as a plain start is, so that Stop can end
            // the very process it started.
            namespace process = platform::process;
            process::LaunchRequest request;
            win::DWORD code = win::ERROR_SUCCESS;
            qint64 pid = 0;
            if (process::resolveProgram(MainModule::MP3Program, {path}, QString(), request, code)) {
                // Minimized and without focus, so the browser stays in front and its Stop button
                // stays at hand.
                request.showCommand = rt::vbMinimizedNoFocus;
                pid = process::launch(request, code);
            }
            // The id is still zero whether the program could not be resolved or could not be
            // launched; code holds the reason. Access denied is reported as a permission error,
            // anything else as a file not found.
            if (pid == 0) {
                const rt::Error error{code == win::ERROR_ACCESS_DENIED ? rt::errPermissionDenied
                                                                       : rt::errFileNotFound};
                forms::MsgBox(QStringLiteral("Unable to play sound file with ") +
                                  MainModule::MP3Name + u'.' + MainModule::CrLf2 +
                                  error.description() + QStringLiteral("..."),
                              forms::vbCritical);
                return false;
            }
            m_playerPid = pid;
            return true;
        }
        // MPEGAudio is the alias by which the commands below and stopPreview address the opened
        // device.
        const win::MCIERROR result =
            win::mciOpenFile(path, QStringLiteral("MPEGVideo"), QStringLiteral("MPEGAudio"));
        MainModule::ApiResult = qint32(result);
        if (result != 0) {
            QString text;
            // When the system has no text for the error, its number is shown instead, for example
            // "Error code = 277".
            if (!win::mciGetErrorString(result, text))
                text = QStringLiteral("Error code = ") + QString::number(result);
            forms::MsgBox(QStringLiteral("Unable to play the following audio file:") +
                              MainModule::CrLf2 + path + MainModule::CrLf2 + text +
                              QStringLiteral("..."),
                          forms::vbExclamation);
            return false;
        }
        win::mciSendString(QStringLiteral("set MPEGAudio time format frames"));
        win::mciSendString(QStringLiteral("play MPEGAudio from 0"));
        return true;
    }
    // Only MIDI files get this far, so a missing MIDI device does not keep the other formats from
    // playing.
    if (!MainModule::HasMidiDevice) {
        forms::MsgBox(QStringLiteral("This computer does not have a MIDI capable sound card, "
                                     "unable to play file."),
                      forms::vbInformation);
        return false;
    }
    const win::MCIERROR result =
        win::mciOpenFile(path, QStringLiteral("sequencer"), QStringLiteral("MIDIFile"));
    MainModule::ApiResult = qint32(result);
    if (result != 0) {
        QString text;
        win::mciGetErrorString(result, text);
        forms::MsgBox(text, forms::vbExclamation);
        return false;
    }
    forms::DoEvents();
    return win::mciExecute(QStringLiteral("play MIDIFile")) != 0;
}

void BrowseWavFrm::CmdPlay_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Stop is tested before the list, so a running preview can be ended even after moving to a
    // folder without sound files.
    if (CmdPlay->text() == stopCaption) {
        stopPreview();
    } else if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no Wave Audio files or MIDI files in the "
                                     "selected directory, nothing to play..."),
                      forms::vbInformation);
    } else if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a Wave Audio file or a MIDI file to play first..."),
                      forms::vbInformation);
    } else {
        // The full path is stored before starting, because startPreview and stopPreview take the
        // file from this member and not from a parameter.
        m_playingSoundFile = folder() + File1->fileName();
        // Cleared so that an id is present only if this very start launches the external player;
        // stopPreview relies on that.
        m_playerPid = 0;
        if (startPreview())
            CmdPlay->setText(stopCaption);
    }
    forms::setMousePointer(forms::vbDefault);
}

void BrowseWavFrm::CmdSndInfo_Click()
{
    if (File1->listCount() == 0) {
        forms::MsgBox(QStringLiteral("There are no sound files in the selected folder.") +
                          MainModule::CrLf2 +
                          QStringLiteral("Locate a sound file and then try "
                                         "again..."),
                      forms::vbInformation);
        return;
    }
    if (File1->listIndex() < 0) {
        forms::MsgBox(QStringLiteral("Select a sound file and then try again, unable to show "
                                     "information..."),
                      forms::vbInformation);
        return;
    }
    ModuleIO::ShowFileInfo(folder() + File1->fileName(), 1, 0, 0, 0);
}

void BrowseWavFrm::CmdSndFolder_Click()
{
    const QString bonus = MainModule::AppPath + QStringLiteral("Bonus\\");
    const QString sounds = bonus + QStringLiteral("Sounds\\");
    // A successful move is all that is needed; the question about creating the folder comes only
    // after a failed one.
    if (m_folderKit->moveTo(sounds))
        return;
    const int answer = forms::MsgBox(QStringLiteral("The default sound folder does not exist:") +
                                         MainModule::CrLf2 + sounds + MainModule::CrLf2 +
                                         QStringLiteral("Would you like to create it now?"),
                                     forms::vbYesNo | forms::vbQuestion);
    MainModule::DialogResult = answer;
    if (answer != forms::vbYes)
        return;
    // Only a missing folder is created: an existing Bonus folder, empty or not, is used as it
    // is.
    rt::Error error;
    // Without its last backslash the path names the folder itself; with it, the search would look
    // at the contents, and an empty folder would seem to be missing.
    if (rt::Dir(bonus.chopped(1), rt::vbDirectory).isEmpty())
        error = rt::MkDir(bonus);
    // The parent has to exist before the subfolder can be made. If Bonus was already there, error
    // is still in its initial state and this step runs.
    if (!error.failed())
        error = rt::MkDir(sounds);
    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Unable to create default sound folder.") + MainModule::CrLf2 +
                          error.description() + QStringLiteral("..."),
                      forms::vbCritical);
        return;
    }
    m_folderKit->moveTo(sounds);
}

void BrowseWavFrm::CmdCopy_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Holds 1 only while the dialog opened from here is up, so it must be set before showModal and
    // put back to 0 afterwards. CmdMove_Click does the same.
    MainModule::CopyFilesCaller = 1;
    forms::Form<frmCopyImages>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
    MainModule::CopyFilesCaller = 0;
}

void BrowseWavFrm::CmdMove_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    MainModule::CopyFilesCaller = 1;
    forms::Form<frmMoveImages>::showModal(forms::AfterModal::Unload);
    MainModule::CopyFilesCaller = 0;
    forms::setMousePointer(forms::vbDefault);
}

void BrowseWavFrm::Form_Unload()
{
    // A form can receive more than one close event; the flag makes this work happen once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Kept whether the user chose a file or cancelled. The next opening without a starting file
    // begins in this folder.
    MainModule::LastSoundPath = Dir1->path();
    forms::DoEvents();
}

void BrowseWavFrm::closeEvent(QCloseEvent *event)
{
    // A preview still playing ends with the dialog.
    if (CmdPlay->text() == stopCaption) {
        // While the caption is Stop, this call takes the stopping branch. It comes before
        // Form_Unload so that no looping sound or opened device outlives the form.
        CmdPlay_Click();
        forms::DoEvents();
    }
    Form_Unload();
    event->accept();
}
