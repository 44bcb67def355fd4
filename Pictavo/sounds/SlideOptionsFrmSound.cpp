// The sound tab of the Slide Show Options dialog: the show's sound mode, its one sound file
// with the sound file browser, the CD track with the controls to try it, and the checks OK
// runs on the sound file.

#include "SlideOptionsFrm.h"

#include "BrowseWavFrm.h"
#include "Controls.h"
#include "FileDrop.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleIOFileInfo.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "TabControl.h"
#include "Twips.h"
#include "frmZipProgram.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int browsePicture = 114;
constexpr int infoPicture = 115;
constexpr int mp3PlayerPicture = 119;
constexpr int compactDiscIcon = 111;
// Index of the sound page in SSTab1. buildSoundTab fills the page at this index and
// soundFileAccepted brings it to the front, so it must follow any change in the order of the tabs.
constexpr int soundTab = 2;

const QString noSound = QStringLiteral("\"No Sound\"");

// The alias given here is the name that the later set, seek, play, stop and close commands
// address, so it can't be changed without changing them too. With the drive D: the result is "open
// D: type cdaudio alias CDTrack".
QString openCommand()
{
    return QStringLiteral("open ") + MainModule::CdRomDriveLetter +
           QStringLiteral(" type cdaudio alias CDTrack");
}

} // namespace

// Only creates, places and connects the controls. Which of them are enabled, and what they hold,
// is decided afterwards by loadSoundTab, so the page must be built before that runs.
void SlideOptionsFrm::buildSoundTab()
{
    QWidget &page = *SSTab1->page(soundTab);
    lblSoundTab =
        forms::label(page, "lblSoundTab", QStringLiteral("Sound Options"), {240, 480, 7440, 255});
    // The four options share one parent, which is what makes Qt treat them as one group: checking
    // one clears the others. Moving one into a frame of its own would break that.
    Option1 = new QRadioButton(QStringLiteral("&No sound."), &page);
    Option2 =
        new QRadioButton(QStringLiteral("Play the selected Wave Audio or &MIDI file."), &page);
    Option3 = new QRadioButton(QStringLiteral("Play a CD &Audio track."), &page);
    Option4 = new QRadioButton(QStringLiteral("Play more t&han one sound."), &page);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4->setObjectName(QStringLiteral("Option4"));
    Option1->setToolTip(QStringLiteral("Don't play any sound during slide show."));
    Option2->setToolTip(QStringLiteral("Enter path of sound file in the box below."));
    Option3->setToolTip(QStringLiteral("Select a CD track to play."));
    Option4->setToolTip(QStringLiteral("Click the \"Edit Sounds\" button to specify files."));
    QFont bold = Option1->font();
    bold.setBold(true);
    Option1->setFont(bold);
    forms::moveInTwips(*Option1, 240, 840, 4000, 285);
    forms::moveInTwips(*Option2, 240, 1200, 5000, 285);
    // The default for a show without sound. loadSoundTab has no branch for that mode and relies on
    // this option being checked already.
    Option1->setChecked(true);

    txtWavFile = new QLineEdit(&page);
    txtWavFile->setObjectName(QStringLiteral("txtWavFile"));
    txtWavFile->setToolTip(
        QStringLiteral("Enter a path and filename or press the \"Browse\" button."));
    forms::moveInTwips(*txtWavFile, 600, 1530, 3840, 315);
    CmdBrowse = forms::button(page, "CmdBrowse", QString(), {4500, 1500, 915, 375},
                              QStringLiteral("Locate a sound file to play."));
    CmdSndInfo = forms::button(page, "CmdSndInfo", QString(), {5460, 1500, 855, 375},
                               QStringLiteral("Show information on selected sound file."));
    CmdMP3Player = forms::button(page, "CmdMP3Player", QString(), {6360, 1500, 1335, 375},
                                 QStringLiteral("Select a program to play MP3 files."));
    ImageSpeaker =
        forms::label(page, "ImageSpeaker", QStringLiteral("\U0001F50A"), {240, 1530, 315, 315});
    ImageSpeaker->setToolTip(QStringLiteral("Select a sound file to play."));
    // Stays hidden until setSoundControls(1) shows it; the disc picture below waits for mode 2 in
    // the same way.
    ImageSpeaker->hide();

    forms::moveInTwips(*Option3, 240, 2040, 4000, 285);
    ComboCD = new QComboBox(&page);
    ComboCD->setObjectName(QStringLiteral("ComboCD"));
    ComboCD->setToolTip(QStringLiteral("Click to select track from CD."));
    forms::moveInTwips(*ComboCD, 600, 2370, 2400, 315);
    ImageCDROM = forms::label(page, "ImageCDROM", QString(), {240, 2370, 315, 315});
    ImageCDROM->setPixmap(ResPictures::windowIcon(compactDiscIcon).pixmap(16, 16));
    ImageCDROM->setToolTip(QStringLiteral("Select a track to play from the CD."));
    ImageCDROM->hide();
    Frame2 = new QGroupBox(QStringLiteral("CD-ROM Controls:"), &page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    forms::moveInTwips(*Frame2, 3240, 2160, 4440, 840);
    // The four buttons are children of Frame2, so their positions count from its corner and not
    // from the page's. They stand 1065 twips apart (120, 1185, 2250, 3315), and the last ends at
    // 3315 + 990 = 4305, inside the frame's width of 4440.
    CmdPlay = forms::button(*Frame2, "CmdPlay", QStringLiteral("&Play"), {120, 300, 990, 375},
                            QStringLiteral("Play selected CD Track."));
    CmdStop = forms::button(*Frame2, "CmdStop", QStringLiteral("&Stop"), {1185, 300, 990, 375},
                            QStringLiteral("Stop playing CD."));
    CmdOpenCD = forms::button(*Frame2, "CmdOpenCD", QStringLiteral("&Eject"), {2250, 300, 990, 375},
                              QStringLiteral("Open CD drawer."));
    CmdCloseCD = forms::button(*Frame2, "CmdCloseCD", QStringLiteral("C&lose"),
                               {3315, 300, 990, 375}, QStringLiteral("Close CD drawer."));

    forms::moveInTwips(*Option4, 240, 3240, 4000, 285);
    CmdEditSounds =
        forms::button(page, "CmdEditSounds", QStringLiteral("Ed&it Sounds"), {600, 3570, 2000, 375},
                      QStringLiteral("Click here to edit sounds for each slide."));
    CheckLoopSound = forms::checkBox(page, "CheckLoopSound", QStringLiteral("Loop so&und."),
                                     {240, 4200, 4000, 285});
    CheckLoopSound->setToolTip(
        QStringLiteral("Place a checkmark here if you want the sound to loop."));

    FolderDialogKit::setButtonPicture(*CmdBrowse, browsePicture, "document-open",
                                      QStringLiteral("Browse"));
    FolderDialogKit::setButtonPicture(*CmdSndInfo, infoPicture, "dialog-information",
                                      QStringLiteral("Info..."));
    FolderDialogKit::setButtonPicture(*CmdMP3Player, mp3PlayerPicture, "audio-headphones",
                                      QStringLiteral("MP3 Player"));

    // QRadioButton::clicked is sent for a user's click but not for setChecked(). Code that checks
    // an option itself, as loadSoundTab and CmdEditSounds_Click do, must therefore call the
    // handler as well.
    connect(Option1, &QRadioButton::clicked, this, &SlideOptionsFrm::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &SlideOptionsFrm::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &SlideOptionsFrm::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &SlideOptionsFrm::Option4_Click);
    connect(CmdBrowse, &QPushButton::clicked, this, &SlideOptionsFrm::CmdBrowse_Click);
    connect(CmdSndInfo, &QPushButton::clicked, this, &SlideOptionsFrm::CmdSndInfo_Click);
    connect(CmdMP3Player, &QPushButton::clicked, this, &SlideOptionsFrm::CmdMP3Player_Click);
    connect(CmdEditSounds, &QPushButton::clicked, this, &SlideOptionsFrm::CmdEditSounds_Click);
    connect(CmdPlay, &QPushButton::clicked, this, &SlideOptionsFrm::CmdPlay_Click);
    connect(CmdStop, &QPushButton::clicked, this, &SlideOptionsFrm::CmdStop_Click);
    connect(CmdOpenCD, &QPushButton::clicked, this, &SlideOptionsFrm::CmdOpenCD_Click);
    connect(CmdCloseCD, &QPushButton::clicked, this, &SlideOptionsFrm::CmdCloseCD_Click);
    connect(forms::FileDrop::install(*txtWavFile), &forms::FileDrop::OLEDragDrop, this,
            [this](const forms::DataObject &data) { txtWavFile_Drop(data.files()); });

    // The move dialog, opened from the browser opened here, keeps the box in step.
    m_movedHook = MainModule::OptionsSoundMovedHook.install(
        [this](const QString &oldPath, const QString &newPath, bool showSound) {
            // A move reported with showSound puts the new path in the box whatever it held.
            // Otherwise the box changes only if it named the moved file, compared without regard
            // to case: a box holding "C:\Snd\A.wav" follows a move of "c:\snd\a.WAV", while one
            // holding another file is left alone.
            if (showSound || txtWavFile->text().toUpper() == oldPath.toUpper())
                txtWavFile->setText(newPath);
        });
}

void SlideOptionsFrm::loadSoundTab()
{
    using namespace MainModule;
    // Starts from the state for no sound, so the branches below only have to deal with modes 1 to
    // 3.
    setSoundControls(0);
    // Without a wave device the first three options are locked, but Option4 stays available, and a
    // show already in mode 3 still comes up with it selected.
    if (!HasWaveDevice) {
        lblSoundTab->setText(QStringLiteral("Sound Options: (Disabled)"));
        Option1->setEnabled(false);
        Option2->setEnabled(false);
        Option3->setEnabled(false);
        if (SoundMode == 3) {
            Option4->setChecked(true);
            Option4_Click();
        }
    } else if (SoundMode == 1) {
        // Checking the option only moves the mark; the handler call after it is what enables the
        // controls that belong to the mode.
        Option2->setChecked(true);
        Option2_Click();
    } else if (SoundMode == 2) {
        Option3->setChecked(true);
        Option3_Click();
    } else if (SoundMode == 3) {
        Option4->setChecked(true);
        Option4_Click();
    }
    // The file is shown even when it cannot be found now (a drive not mounted): OK keeps it
    // rather than storing an empty name the user never chose.
    txtWavFile->setText(SoundFile);
    // The combo's index is the track number, with 0 for all tracks, so with 100 entries the values
    // 0 to 99 select an entry and 100 gives -1, no selection. The entries must have been added
    // before this line, because an empty combo turns every track into -1.
    ComboCD->setCurrentIndex(CDTrack >= 0 && CDTrack < ComboCD->count() ? CDTrack : -1);
    CheckLoopSound->setChecked(SoundLoop);
}

// Takes the same numbers as SoundMode: 0 none, 1 one file, 2 CD track, 3 several sounds. It sets
// what is enabled and visible but doesn't check the matching option, which is left to the caller.
// CmdEditSounds isn't touched, so the choice of mode never locks it.
void SlideOptionsFrm::setSoundControls(int mode)
{
    const bool cd = mode == 2;
    const bool file = mode == 1;
    for (QPushButton *button : {CmdPlay, CmdStop, CmdOpenCD, CmdCloseCD})
        button->setEnabled(cd);
    txtWavFile->setEnabled(file);
    CmdBrowse->setEnabled(file);
    CmdMP3Player->setEnabled(file);
    CmdSndInfo->setEnabled(file);
    ComboCD->setEnabled(cd);
    // Looping applies to modes 1, 2 and 3 alike. In mode 3 it is the one control in this method
    // that stays enabled.
    CheckLoopSound->setEnabled(mode != 0);
    ImageSpeaker->setVisible(file);
    ImageCDROM->setVisible(cd);
}

void SlideOptionsFrm::Option1_Click()
{
    // The track has to be stopped before the controls change: setSoundControls(0) disables the
    // Stop button, and the user would have no way left to end the playback. CmdStop_Click also
    // gives the focus to ComboCD, which works only while that is still enabled.
    if (m_cdPlaying)
        CmdStop_Click();
    setSoundControls(0);
}

void SlideOptionsFrm::Option2_Click()
{
    if (m_cdPlaying)
        CmdStop_Click();
    // Must come before the focus call, since Qt gives no focus to a disabled widget and the box is
    // disabled in the other modes.
    setSoundControls(1);
    txtWavFile->selectAll();
    txtWavFile->setFocus();
}

// The one option handler that doesn't stop a playing track, as the CD controls remain in use in
// this mode.
void SlideOptionsFrm::Option3_Click()
{
    ComboCD->setFocus();
    setSoundControls(2);
    // When the user comes from another mode, this is the call that takes effect, because the combo
    // has only just been enabled.
    ComboCD->setFocus();
}

void SlideOptionsFrm::Option4_Click()
{
    if (m_cdPlaying)
        CmdStop_Click();
    setSoundControls(3);
}

// The tests run from the plainest fault to the least plain, and the first that applies supplies
// the message, so the user sees one message at a time. An empty `problem` means the file is
// accepted. With SoundFile "E:\a.wav" and drive E: away, "e:\A.WAV" still passes, but another
// missing file on that drive is refused.
bool SlideOptionsFrm::soundFileAccepted()
{
    const QString name = txtWavFile->text();
    QString problem;
    if (name.isEmpty()) {
        problem = QStringLiteral("You need to specify the sound file to play or select ") +
                  noSound + QStringLiteral(" and then try again...");
    } else if (!ModuleSlides::isSoundFile(name)) {
        problem = QStringLiteral("An extension, such as .WAV, was not found in the specified "
                                 "filename.") +
                  MainModule::CrLf2 + QStringLiteral("Specify a valid sound file type or select ") +
                  noSound + QStringLiteral(" and then try again...");
    } else if (!ModuleSlides::plainFileExists(name) &&
               name.toUpper() != MainModule::SoundFile.toUpper()) {
        // The show's own file, kept while its drive is away, is not asked for again.
        problem = QStringLiteral("The specified sound file could not be found.") +
                  MainModule::CrLf2 + QStringLiteral("Correct the filename or select ") + noSound +
                  QStringLiteral(" and then try again...");
    }
    if (problem.isEmpty())
        return true;
    forms::MsgBox(problem, forms::vbInformation);
    // The user may have pressed OK on another tab. The sound page is brought forward and the
    // switch is allowed to finish before the box gets the focus, so the field to correct is in
    // view.
    SSTab1->setTab(soundTab);
    forms::DoEvents();
    if (!name.isEmpty())
        txtWavFile->selectAll();
    txtWavFile->setFocus();
    return false;
}

// The box is written only in the last line, after each check has passed, so a refused drop leaves
// the earlier file name in place.
void SlideOptionsFrm::txtWavFile_Drop(const QStringList &files)
{
    setFocus();
    if (files.isEmpty()) {
        forms::MsgBox(QStringLiteral("Unable to drag this filename into the text box.") +
                          MainModule::CrLf2 + QStringLiteral("The data holds no file name..."),
                      forms::vbCritical);
        return;
    }
    QString name = files.first();
    // A shortcut is replaced by its target before the type is checked, so that the check judges
    // the sound file and not the link: "Tune.lnk" pointing to "D:\Tune.wav" is tested, and
    // entered, as the latter.
    if (name.toUpper().endsWith(QStringLiteral(".LNK"))) {
        rt::Error error;
        name = ModuleIO::GetShortcutTarget(name, &error);
        if (error.failed()) {
            forms::MsgBox(QStringLiteral("Unable to drag this filename into the text box.") +
                              MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                          forms::vbCritical);
            return;
        }
    }
    if (!ModuleSlides::isSoundFile(name)) {
        forms::MsgBox(QStringLiteral(
                          "The file that was dropped into the text box is not a valid sound file."),
                      forms::vbInformation);
        return;
    }
    txtWavFile->setText(name);
}

void SlideOptionsFrm::CmdBrowse_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Stays set while the browser is up, so callers of childDialogOpen() can tell that another
    // window is open over this one. Any early return added below would have to clear it and
    // restore the pointer.
    m_childDialogOpen = true;
    // The trimmed text goes back into the box first, so the box and the browser's start file
    // agree.
    txtWavFile->setText(txtWavFile->text().trimmed());
    BrowseWavFrm::Opener opener;
    opener.startFile = txtWavFile->text();
    // Folder and name are joined with nothing between them, so the folder has to arrive with its
    // closing backslash: "C:\Snd\" and "a.wav" give "C:\Snd\a.wav". The routine keeps a pointer to
    // this dialog and may run only while the dialog exists.
    opener.take = [this](const QString &folder, const QString &name) {
        txtWavFile->setText(folder + name);
    };
    BrowseWavFrm::showFor(BrowseWavFrm::FromShowOptions, opener);
    txtWavFile->selectAll();
    txtWavFile->setFocus();
    m_childDialogOpen = false;
    forms::setMousePointer(forms::vbDefault);
}

void SlideOptionsFrm::CmdSndInfo_Click()
{
    ModuleIO::ShowFileInfo(txtWavFile->text(), 1, 0, 0, 0);
}

void SlideOptionsFrm::CmdMP3Player_Click()
{
    frmZipProgram::chooseMP3Player();
}

void SlideOptionsFrm::CmdEditSounds_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_childDialogOpen = true;
    // A missing viewList routine counts as an empty list. The test comes first because the sound
    // editor works on slides; emptyListIsNewShow() only decides which reason the message gives.
    if (!m_editor.viewList || m_editor.viewList().isEmpty()) {
        forms::MsgBox(emptyListIsNewShow()
                          ? QStringLiteral("A slide show has not been loaded or created, unable "
                                           "to edit sounds...")
                          : QStringLiteral("There are no slides in the View List, unable to edit "
                                           "sounds..."),
                      forms::vbInformation);
    } else if (m_editor.editSounds()) {
        // OK in the sound editor sets the show's mode to 3, so the dialog selects the same option
        // here; otherwise its own OK would work from the option chosen before. After a cancel the
        // option stays as it was.
        Option4->setChecked(true);
        Option4_Click();
    }
    m_childDialogOpen = false;
    forms::setMousePointer(forms::vbDefault);
}

// mciExecute answers non-zero for success, the reverse of mciSendString, where zero means success.
// Callers chain on the returned bool and stop at the first command that fails.
bool SlideOptionsFrm::sendCd(const QString &command)
{
    const win::BOOL result = win::mciExecute(command);
    MainModule::ApiResult = result;
    return result != 0;
}

// Overwrites MainModule::DialogReturn, which holds the drive to return to: a current folder
// "C:\Pictures" gives "C:". A caller that needs its own value there must set it after this call.
bool SlideOptionsFrm::cdDriveReady()
{
    MainModule::DialogReturn = rt::CurDir().left(2);
    const QString drive = MainModule::CdRomDriveLetter;
    // The tests stop at the first failure: no drive letter, a drive that can't be selected, or a
    // root folder that lists nothing. Because they form one expression rather than early returns,
    // the switch back below runs in every case.
    bool ready = !drive.isEmpty() && !rt::ChDrive(drive).failed() &&
                 !rt::Dir(drive + QStringLiteral("\\*"), rt::vbDirectory).isEmpty();
    (void)rt::ChDrive(MainModule::DialogReturn);
    return ready;
}

void SlideOptionsFrm::CmdPlay_Click()
{
    ComboCD->setFocus();
    // The alias CDTrack can't be opened a second time while it is in use, so a running track is
    // stopped and its device closed first.
    if (m_cdPlaying)
        CmdStop_Click();
    if (!cdDriveReady()) {
        forms::MsgBox(QStringLiteral("Insert an Audio CD into drive ") +
                          MainModule::CdRomDriveLetter + QStringLiteral(" and then try again..."),
                      forms::vbInformation);
        return;
    }
    // Set only now because cdDriveReady() has just used the same variable for the drive to return
    // to.
    MainModule::DialogReturn = openCommand();
    if (!sendCd(MainModule::DialogReturn))
        return;
    forms::DoEvents();
    // With the time format tmsf a plain number in a seek means a track, so the format must be set
    // before the seek below. If that fails the device is closed again, since an alias left open
    // would make the next Play fail at its open command.
    if (!sendCd(QStringLiteral("set CDTrack time format tmsf"))) {
        sendCd(QStringLiteral("close CDTrack"));
        return;
    }
    // Index 0 (all tracks) and -1 (nothing selected) both start at the beginning of the disc;
    // index 7 sends "seek CDTrack to 7".
    const int track = ComboCD->currentIndex();
    const QString seek = track <= 0 ? QStringLiteral("seek CDTrack to start")
                                    : QStringLiteral("seek CDTrack to ") + QString::number(track);
    if (!sendCd(seek)) {
        sendCd(QStringLiteral("close CDTrack"));
        return;
    }
    // Without an end position the disc plays on from the point just sought. The flag is set
    // whatever this command returns, because the device is open by now and CmdStop_Click, which
    // acts only when the flag is set, is what closes it.
    sendCd(QStringLiteral("play CDTrack"));
    m_cdPlaying = true;
}

void SlideOptionsFrm::CmdStop_Click()
{
    ComboCD->setFocus();
    if (!m_cdPlaying) {
        forms::MsgBox(QStringLiteral("A CD-ROM is not playing, nothing to stop..."),
                      forms::vbInformation);
        return;
    }
    // The commands are sent only while the disc can be read. The message is held back during
    // unloading, when the dialog is already going away.
    if (!cdDriveReady()) {
        if (!m_unloading) {
            forms::MsgBox(QStringLiteral("A CD-ROM could not be found in drive ") +
                              MainModule::CdRomDriveLetter + QStringLiteral(", nothing to stop..."),
                          forms::vbInformation);
        }
        return;
    }
    // The flag is cleared only after the stop command has succeeded; if it fails, the track still
    // counts as playing and Stop can be tried again.
    if (sendCd(QStringLiteral("stop CDTrack"))) {
        sendCd(QStringLiteral("close CDTrack"));
        m_cdPlaying = false;
    }
}

void SlideOptionsFrm::CmdOpenCD_Click()
{
    ComboCD->setFocus();
    if (m_cdPlaying)
        CmdStop_Click();
    // The device is opened just for this one command and closed again. A playing track is stopped
    // above because its device holds the same alias.
    if (sendCd(openCommand()) && sendCd(QStringLiteral("set CDTrack door open")))
        sendCd(QStringLiteral("close CDTrack"));
}

void SlideOptionsFrm::CmdCloseCD_Click()
{
    ComboCD->setFocus();
    // A track can play only with the drawer shut, so there is nothing to do and the open device is
    // left alone.
    if (m_cdPlaying) {
        forms::MsgBox(QStringLiteral("The CD-ROM door appears to be closed already..."),
                      forms::vbInformation);
        return;
    }
    if (sendCd(openCommand()) && sendCd(QStringLiteral("set CDTrack door closed")))
        sendCd(QStringLiteral("close CDTrack"));
}
