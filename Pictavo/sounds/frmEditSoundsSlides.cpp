// The sound editor's first tab: the sound of one slide at a time (none, a sound file or a CD
// track), the list of the show's sound files, and the commands that give a sound to the
// current slide, to every slide or to a range of slides.

#include "frmEditSounds.h"

#include "BrowseWavFrm.h"
#include "Controls.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOFileInfo.h"
#include "ModuleIOFiles.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideRangeFrm.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Twips.h"
#include "frmZipProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The picture numbers are handed to FolderDialogKit::setButtonPicture together with a theme icon
// name and a short text for the same button.
constexpr int previousPicture = 110;
constexpr int nextPicture = 111;
constexpr int previewPicture = 112;
constexpr int browsePicture = 114;
constexpr int infoPicture = 115;
constexpr int mp3PlayerPicture = 119;
// Goes to ResPictures::windowIcon, not to setButtonPicture, so sharing the value 111 with
// nextPicture does not make the two interchangeable.
constexpr int compactDiscIcon = 111;

constexpr int slideTab = 0;

// These values pass between chosenOption, selectOption and setChoiceControls and are part of the
// Choice snapshot. They are never what a slide stores: SlideSound holds an empty string, a path or
// a track number as text.
constexpr int noSoundOption = 1;
constexpr int fileOption = 2;
constexpr int cdOption = 3;

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation);
}

// The answer is returned and also left in the global MainModule::DialogResult, so each question
// overwrites what an earlier command put there.
int ask(const QString &text, int buttons)
{
    MainModule::DialogResult = forms::MsgBox(text, buttons | forms::vbQuestion);
    return MainModule::DialogResult;
}

// Ignores case, so two spellings of one Windows path, such as "C:\A.WAV" and "c:\a.wav", count as
// the same file.
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Creates the controls, puts them into the "no sound" state and connects the signals last. Nothing
// is read from the slides here; ShowSound fills the controls for the current slide and needs them
// all to exist.
void frmEditSounds::buildSlideTab()
{
    QWidget &page = *SSTab1->page(slideTab);

    FrameFilename = new QGroupBox(QStringLiteral("Editing sound for slide:"), &page);
    FrameFilename->setObjectName(QStringLiteral("FrameFilename"));
    forms::moveInTwips(*FrameFilename, 240, 480, 8880, 825);
    CmdPrevious = forms::button(*FrameFilename, "CmdPrevious", QString(), {120, 300, 435, 375},
                                QStringLiteral("Edit the previous slide."));
    CmdNext = forms::button(*FrameFilename, "CmdNext", QString(), {600, 300, 435, 375},
                            QStringLiteral("Edit the next slide."));
    CmdPreview = forms::button(*FrameFilename, "CmdPreview", QString(), {1080, 300, 435, 375},
                               QStringLiteral("Preview this slide."));
    lblFilename = forms::label(*FrameFilename, "lblFilename",
                               QStringLiteral("Error getting filename..."), {1680, 360, 7080, 255});
    lblFilename->setToolTip(QStringLiteral("Click here if full path is not visible..."));
    lblFilename->setCursor(Qt::PointingHandCursor);

    Frame1 = new QGroupBox(QStringLiteral("Currently selected sound:"), &page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*Frame1, 240, 1440, 5040, 2760);
    // The three buttons share the parent Frame1, which is what makes Qt treat them as one
    // exclusive group: checking one unchecks the others. A button moved to another parent would
    // leave the group.
    Option1 = new QRadioButton(QStringLiteral("&No sound."), Frame1);
    Option2 =
        new QRadioButton(QStringLiteral("Play the selected Wave Audio or &MIDI file."), Frame1);
    Option3 = new QRadioButton(QStringLiteral("Play a CD &Audio track."), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Option1->setToolTip(QStringLiteral("Don't play any sound during slide show."));
    Option2->setToolTip(QStringLiteral("Enter path of sound file in the box below."));
    Option3->setToolTip(QStringLiteral("Select a CD track to play."));
    forms::moveInTwips(*Option1, 120, 300, 4680, 285);
    forms::moveInTwips(*Option2, 120, 660, 4680, 285);
    txtWavFile = new QLineEdit(Frame1);
    txtWavFile->setObjectName(QStringLiteral("txtWavFile"));
    txtWavFile->setToolTip(
        QStringLiteral("Enter a path and filename or press the \"Browse\" button."));
    forms::moveInTwips(*txtWavFile, 600, 1005, 2820, 315);
    ImageSpeaker = forms::label(*Frame1, "ImageSpeaker", QString(), {240, 1005, 315, 315});
    ImageSpeaker->setPixmap(forms::buttonPicture("audio-volume-high", u"S").pixmap(16, 16));
    ImageSpeaker->setToolTip(QStringLiteral("Select a sound file to play."));
    CmdBrowse = forms::button(*Frame1, "CmdBrowse", QString(), {3480, 975, 435, 375},
                              QStringLiteral("Locate a sound file to play."));
    CmdSndInfo = forms::button(*Frame1, "CmdSndInfo", QString(), {3960, 975, 435, 375},
                               QStringLiteral("Show information on selected sound file."));
    CmdMP3Player = forms::button(*Frame1, "CmdMP3Player", QString(), {4440, 975, 435, 375},
                                 QStringLiteral("Select a program to play MP3 files."));
    forms::moveInTwips(*Option3, 120, 1500, 4680, 285);
    ComboCD = new QComboBox(Frame1);
    ComboCD->setObjectName(QStringLiteral("ComboCD"));
    ComboCD->setToolTip(QStringLiteral("Click to select track from CD."));
    forms::moveInTwips(*ComboCD, 600, 1845, 2400, 315);
    // "All Tracks" takes index 0, so the index of every later entry equals its track number:
    // "Track 5" sits at index 5 and is stored in a slide as "5". An entry inserted or sorted
    // elsewhere would change the meaning of stored values.
    ComboCD->addItem(QStringLiteral("All Tracks"));
    for (int track = 1; track < TrackEntries; ++track)
        ComboCD->addItem(QStringLiteral("Track ") + QString::number(track));
    ImageCDROM = forms::label(*Frame1, "ImageCDROM", QString(), {240, 1845, 315, 315});
    ImageCDROM->setPixmap(ResPictures::windowIcon(compactDiscIcon).pixmap(16, 16));
    ImageCDROM->setToolTip(QStringLiteral("Select a track to play from the CD."));
    CmdClearAll =
        forms::button(*Frame1, "CmdClearAll", QStringLiteral("Clear &All"), {3360, 2250, 1515, 375},
                      QStringLiteral("Set all slides to \"No Sound\"."));

    CheckDontRestart = forms::checkBox(
        page, "CheckDontRestart",
        QStringLiteral("If same &file is specified, don't restart sound when next slide is "
                       "displayed."),
        {240, 4320, 8880, 285});

    Frame2 = new QGroupBox(QStringLiteral("All sounds in this slide show:"), &page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    forms::moveInTwips(*Frame2, 5400, 1440, 3720, 2760);
    ListSounds = forms::listBox(*Frame2, "ListSounds", {120, 300, 3480, 1455});
    ListSounds->setToolTip(QStringLiteral("Double-click to see entire filename."));
    lblFile = forms::label(*Frame2, "lblFile", QString(), {120, 1860, 3480, 255});
    lblFile->setToolTip(QStringLiteral("Currently selected file."));
    lblFile->setCursor(Qt::PointingHandCursor);
    CmdSet = forms::button(*Frame2, "CmdSet", QStringLiteral("S&et"), {120, 2250, 1035, 375},
                           QStringLiteral("Set the currently selected slide to this sound."));
    CmdSetAll =
        forms::button(*Frame2, "CmdSetAll", QStringLiteral("Se&t All"), {1230, 2250, 1035, 375},
                      QStringLiteral("Set all slides to currently selected sound."));
    CmdSetRange =
        forms::button(*Frame2, "CmdSetRange", QStringLiteral("Set &Range"), {2340, 2250, 1260, 375},
                      QStringLiteral("Set range of slides to currently selected sound."));

    FolderDialogKit::setButtonPicture(*CmdPrevious, previousPicture, "go-previous",
                                      QStringLiteral("<"));
    FolderDialogKit::setButtonPicture(*CmdNext, nextPicture, "go-next", QStringLiteral(">"));
    FolderDialogKit::setButtonPicture(*CmdPreview, previewPicture, "zoom-in",
                                      QStringLiteral("View"));
    FolderDialogKit::setButtonPicture(*CmdBrowse, browsePicture, "document-open",
                                      QStringLiteral("..."));
    FolderDialogKit::setButtonPicture(*CmdSndInfo, infoPicture, "dialog-information",
                                      QStringLiteral("i"));
    FolderDialogKit::setButtonPicture(*CmdMP3Player, mp3PlayerPicture, "audio-headphones",
                                      QStringLiteral("MP3"));
    // setChecked does not emit clicked, so the dependent controls are brought into line by this
    // separate call.
    setChoiceControls(noSoundOption);
    Option1->setChecked(true);

    // The clicked signal comes from the user's action and not from setChecked. Code that checks an
    // option itself must therefore call the handler or setChoiceControls as well, as selectOption
    // and CmdSet_Click do.
    connect(Option1, &QRadioButton::clicked, this, &frmEditSounds::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmEditSounds::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmEditSounds::Option3_Click);
    connect(CmdPrevious, &QPushButton::clicked, this, &frmEditSounds::CmdPrevious_Click);
    connect(CmdNext, &QPushButton::clicked, this, &frmEditSounds::CmdNext_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmEditSounds::CmdPreview_Click);
    connect(lblFilename, &forms::Label::Click, this, &frmEditSounds::lblFilename_Click);
    connect(CmdBrowse, &QPushButton::clicked, this, &frmEditSounds::CmdBrowse_Click);
    connect(CmdSndInfo, &QPushButton::clicked, this, &frmEditSounds::CmdSndInfo_Click);
    connect(CmdMP3Player, &QPushButton::clicked, this, &frmEditSounds::CmdMP3Player_Click);
    connect(CmdSet, &QPushButton::clicked, this, &frmEditSounds::CmdSet_Click);
    connect(CmdSetAll, &QPushButton::clicked, this, &frmEditSounds::CmdSetAll_Click);
    connect(CmdSetRange, &QPushButton::clicked, this, &frmEditSounds::CmdSetRange_Click);
    connect(CmdClearAll, &QPushButton::clicked, this, &frmEditSounds::CmdClearAll_Click);
    connect(ListSounds, &forms::ListBox::MouseDown, this, &frmEditSounds::ListSounds_MouseDown);
    // The key signal shares the mouse handler, so the file name under the list also follows a
    // selection moved with the keyboard.
    connect(ListSounds, &forms::ListBox::KeyUp, this, &frmEditSounds::ListSounds_MouseDown);
    connect(ListSounds, &forms::ListBox::DblClick, this, &frmEditSounds::ListSounds_DblClick);
    connect(lblFile, &forms::Label::Click, this, &frmEditSounds::ListSounds_DblClick);
    connect(forms::FileDrop::install(*txtWavFile), &forms::FileDrop::OLEDragDrop, this,
            [this](const forms::DataObject &data) { txtWavFile_Drop(data.files()); });
    // The label under the list accepts drops as well and treats them exactly as the list does. The
    // casts give both pointers the common type that the braced list needs.
    for (QWidget *target : {static_cast<QWidget *>(ListSounds), static_cast<QWidget *>(lblFile)})
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                [this](const forms::DataObject &data) { ListSounds_Drop(data.files()); });
}

// Keeps the list free of empty and repeated entries, in order of arrival. It does not test the
// type or existence of the file; checkedChoice and ListSounds_Drop make their own tests before
// calling it.
void frmEditSounds::AddToSoundsList(const QString &fileName)
{
    if (fileName.isEmpty() || ListSounds->find(fileName) >= 0)
        return;
    ListSounds->addItem(fileName);
}

// Falls back to "no sound" when neither of the other two buttons is checked, so callers always get
// one of the three option values.
int frmEditSounds::chosenOption() const
{
    if (Option2->isChecked())
        return fileOption;
    if (Option3->isChecked())
        return cdOption;
    return noSoundOption;
}

// Changes only what is enabled or visible. The text and the track selection stay in the disabled
// controls, so switching to another option and back loses nothing. The radio buttons are not
// touched either.
void frmEditSounds::setChoiceControls(int option)
{
    const bool file = option == fileOption;
    const bool cd = option == cdOption;
    for (QWidget *control :
         {static_cast<QWidget *>(txtWavFile), static_cast<QWidget *>(CmdBrowse),
          static_cast<QWidget *>(CmdMP3Player), static_cast<QWidget *>(CmdSndInfo)})
        control->setEnabled(file);
    ImageSpeaker->setVisible(file);
    ComboCD->setEnabled(cd);
    ImageCDROM->setVisible(cd);
}

// Checks the button and then runs its click handler by hand, because setChecked emits no clicked
// signal. For a file or a CD track this also moves the keyboard focus.
void frmEditSounds::selectOption(int option)
{
    QRadioButton *button = option == fileOption ? Option2 : option == cdOption ? Option3 : Option1;
    button->setChecked(true);
    if (option == fileOption)
        Option2_Click();
    else if (option == cdOption)
        Option3_Click();
    else
        Option1_Click();
}

void frmEditSounds::Option1_Click()
{
    setChoiceControls(noSoundOption);
}

void frmEditSounds::Option2_Click()
{
    // Enabling comes first: Qt gives no focus to a disabled widget, so setFocus before this call
    // would have no effect when another option was active.
    setChoiceControls(fileOption);
    txtWavFile->selectAll();
    txtWavFile->setFocus();
}

void frmEditSounds::Option3_Click()
{
    setChoiceControls(cdOption);
    ComboCD->setFocus();
}

// Shows just the name part of the selected entry; the full path is available through
// ListSounds_DblClick.
void frmEditSounds::showSoundsListFile()
{
    lblFile->setText(ModuleIO::GetFileNamePart(ListSounds->list(ListSounds->listIndex())));
}

// Loads the current slide into the tab. The stored string decides the option: empty means no
// sound, a sound file name selects the file option, and anything else is treated as a CD track.
// Call it after each change of CurrentSlide, since saving reads these controls back into whichever
// slide is current.
void frmEditSounds::ShowSound()
{
    const QString value = ModuleSlides::SlideSound[size_t(CurrentSlide)];
    if (value.isEmpty()) {
        selectOption(noSoundOption);
        txtWavFile->clear();
        ComboCD->setCurrentIndex(0);
    } else if (ModuleSlides::isSoundFile(value)) {
        selectOption(fileOption);
        ComboCD->setCurrentIndex(0);
        // The list selection follows the slide only when its file is listed; otherwise the earlier
        // selection and its caption stay.
        const int listed = ListSounds->find(value);
        if (listed >= 0) {
            ListSounds->setListIndex(listed);
            showSoundsListFile();
        }
        txtWavFile->setText(value);
        txtWavFile->selectAll();
        txtWavFile->setFocus();
    } else {
        selectOption(cdOption);
        // A value that is no entry of the track list (a path of another type, "150") leaves
        // the list on its entry; the slide keeps its value until the user moves on.
        bool number = false;
        // Here spaces around the number are tolerated and "07" selects track 7. keepsForeignValue
        // is stricter about the spelling and decides whether the stored text survives.
        const int track = value.trimmed().toInt(&number);
        if (number && track >= 0 && track < ComboCD->count())
            ComboCD->setCurrentIndex(track);
        txtWavFile->clear();
    }
    // CurrentSlide counts from zero and the title from one: index 0 reads "slide 1", index 1233
    // reads "slide 1,234".
    FrameFilename->setTitle(QStringLiteral("Editing sound for slide ") +
                            rt::Format(double(CurrentSlide) + 1, QStringLiteral("###,###")) + u':');
    // A colon marks a name that already carries its drive. Any other name is taken as relative to
    // the show's folder, found by cutting the file name part off the show's path: "C:\Shows\"
    // remains of a path whose last part is the show's file name, and the slide's name is added to
    // it.
    const QString slide = ModuleSlides::SlideFile[size_t(CurrentSlide)];
    if (slide.contains(u':')) {
        lblFilename->setText(slide);
    } else {
        const QString show = lblShowName->text();
        lblFilename->setText(show.left(show.size() - ModuleIO::GetFileNamePart(show).size()) +
                             slide);
    }
    // Must stay the last step: the snapshot has to describe the controls as they were finally
    // filled. Taken earlier, it would differ from the untouched tab and keepsForeignValue would
    // see a change the user never made.
    m_shown = shownChoice();
}

// Gathers everything the user can change about the slide's sound. The path is trimmed so that
// blanks around it do not count as a change.
frmEditSounds::Choice frmEditSounds::shownChoice() const
{
    return {chosenOption(), ComboCD->currentIndex(), txtWavFile->text().trimmed()};
}

bool frmEditSounds::keepsForeignValue() const
{
    // A value that is neither a sound file nor a track of the list (written by another
    // program, or by hand) is kept while the tab still shows what ShowSound put up for it:
    // only the user's own change of this slide replaces it.
    const QString &sound = ModuleSlides::SlideSound[size_t(CurrentSlide)];
    if (sound.isEmpty() || ModuleSlides::isSoundFile(sound))
        return false;
    bool number = false;
    const int track = sound.toInt(&number);
    // Converting back to text accepts only the form this tab writes itself. "7" gives "7" and is
    // an ordinary track, while "07" also parses as 7 but differs from "7", so it counts as foreign
    // and is kept as written until the user changes something.
    if (number && track >= 0 && track < TrackEntries && QString::number(track) == sound)
        return false;
    return shownChoice() == m_shown;
}

// Tests in turn for an empty name, a wrong type and a missing file, and stops at the first
// failure, so the user sees one message at most. Callers need to show nothing of their own when it
// returns false.
bool frmEditSounds::soundFileAccepted(const QString &name)
{
    if (name.isEmpty()) {
        inform(QStringLiteral("You need to specify the sound file to play first..."));
        return false;
    }
    if (!ModuleSlides::isSoundFile(name)) {
        inform(QStringLiteral("An extension, such as .WAV, was not found in the specified "
                              "filename.") +
               MainModule::CrLf2 +
               QStringLiteral("Specify a valid sound file type and then try "
                              "again..."));
        return false;
    }
    if (!ModuleSlides::plainFileExists(name)) {
        inform(QStringLiteral("The specified sound file could not be found.") + MainModule::CrLf2 +
               QStringLiteral("Correct the filename and then try again..."));
        return false;
    }
    return true;
}

// Writes the tab back to the current slide, with ok as the result. False means the choice was
// refused, the user has been told and the slide keeps its old value; callers must then stay on
// this slide. A foreign value left untouched counts as success, so it never blocks moving on.
void frmEditSounds::SaveThisSetting(bool &ok)
{
    txtWavFile->setText(txtWavFile->text().trimmed());
    ok = true;
    if (keepsForeignValue())
        return;
    const std::optional<QString> sound = checkedChoice();
    ok = sound.has_value();
    if (ok)
        ModuleSlides::SlideSound[size_t(CurrentSlide)] = *sound;
}

// Turns the controls into the string a slide stores. An empty string is a valid answer, "no
// sound", whereas nullopt means the file was refused; the two must not be confused. An accepted
// file is also added to the list of sounds.
std::optional<QString> frmEditSounds::checkedChoice()
{
    switch (chosenOption()) {
    case noSoundOption:
        return QString();
    case fileOption: {
        // Trimmed again because CmdSetRange_Click hands this method on as a callback, which can
        // run without SaveThisSetting having just tidied the box.
        const QString name = txtWavFile->text().trimmed();
        if (!soundFileAccepted(name))
            return std::nullopt;
        AddToSoundsList(name);
        return name;
    }
    default:
        return QString::number(ComboCD->currentIndex());
    }
}

// The counterpart of SaveThisSetting that shows no message and cannot fail: a half-typed path is
// stored as it stands. It serves commands that must go on whatever the box holds, and it respects
// an untouched foreign value in the same way.
void frmEditSounds::storeUncheckedChoice()
{
    txtWavFile->setText(txtWavFile->text().trimmed());
    if (keepsForeignValue())
        return;
    QString &sound = ModuleSlides::SlideSound[size_t(CurrentSlide)];
    switch (chosenOption()) {
    case noSoundOption:
        sound.clear();
        break;
    case fileOption:
        sound = txtWavFile->text();
        break;
    default:
        sound = QString::number(ComboCD->currentIndex());
        break;
    }
}

void frmEditSounds::CmdPrevious_Click()
{
    bool ok = true;
    // Saving has to come before CurrentSlide changes, because SaveThisSetting writes to the slide
    // that index names. A refused choice leaves the user on the same slide.
    SaveThisSetting(ok);
    MainModule::DialogResult = ok ? 1 : 0;
    if (!ok)
        return;
    // Counting at least one slide keeps the index valid for an empty show. With 3 slides, index 0
    // wraps to 2; with none, count is 1 and index 0 stays 0.
    const int count = std::max<int>(1, ModuleSlides::SlideCount);
    CurrentSlide = qint16(CurrentSlide == 0 ? count - 1 : CurrentSlide - 1);
    ShowSound();
}

void frmEditSounds::CmdNext_Click()
{
    bool ok = true;
    SaveThisSetting(ok);
    MainModule::DialogResult = ok ? 1 : 0;
    if (!ok)
        return;
    const int count = std::max<int>(1, ModuleSlides::SlideCount);
    // Wraps at the end: with 3 slides, index 2 goes to 0. With an empty show 0 + 1 reaches the
    // count of 1, so the index stays 0.
    CurrentSlide = qint16(CurrentSlide + 1 >= count ? 0 : CurrentSlide + 1);
    ShowSound();
}

void frmEditSounds::CmdPreview_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    // The view is given its file through these globals, so they are set before it opens. The
    // label's text is used because ShowSound has already completed it with the show's folder.
    MainModule::FullScreenFile = lblFilename->text();
    MainModule::SlideShowMode = false;
    // The view closes on a key or a click only while the pointer is the default one.
    forms::setMousePointer(forms::vbDefault);
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
}

void frmEditSounds::lblFilename_Click()
{
    inform(FrameFilename->title() + MainModule::CrLf2 + lblFilename->text());
}

// Lists the root of the current drive just to see whether that fails: from "D:\Music" it asks for
// "D:\*". The listing result itself is not used here; an error switches to the drive of AppPath.
void frmEditSounds::probeCurrentDrive()
{
    // An empty floppy or CD drive cannot be listed: the browser starts on the program's drive.
    rt::Error error;
    MainModule::DialogReturn =
        rt::Dir(rt::CurDir().left(1) + QStringLiteral(":\\*"), rt::vbNormal, &error);
    if (error.failed())
        rt::ChDrive(MainModule::AppPath.left(1));
}

void frmEditSounds::CmdBrowse_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    // Stored without checks, so an empty or unfinished path does not stop the user from opening
    // the browser to find a proper one.
    storeUncheckedChoice();
    probeCurrentDrive();
    BrowseWavFrm::Opener opener;
    opener.startFile = txtWavFile->text();
    // Joins folder and name as they come, so the folder has to arrive with its closing separator.
    // The callback fills the text box and leaves the slide's stored sound alone.
    opener.take = [this](const QString &folder, const QString &name) {
        txtWavFile->setText(folder + name);
    };
    BrowseWavFrm::showFor(BrowseWavFrm::FromSlideSound, opener);
    // An empty box or a path already listed adds nothing, as AddToSoundsList filters both.
    AddToSoundsList(txtWavFile->text());
    txtWavFile->selectAll();
    txtWavFile->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::CmdMP3Player_Click()
{
    frmZipProgram::chooseMP3Player();
}

void frmEditSounds::CmdSndInfo_Click()
{
    ModuleIO::ShowFileInfo(txtWavFile->text(), 1, 0, 0, 0);
    txtWavFile->setFocus();
}

void frmEditSounds::ListSounds_MouseDown()
{
    showSoundsListFile();
}

// Also serves clicks on the label under the list. An empty list and a list without a selection
// (index below zero) get different messages, as the user has to do something different in each
// case.
void frmEditSounds::ListSounds_DblClick()
{
    if (ListSounds->listCount() == 0)
        inform(QStringLiteral("No sound files have been specified yet..."));
    else if (ListSounds->listIndex() >= 0)
        inform(QStringLiteral("Selected sound file:") + MainModule::CrLf2 +
               ListSounds->list(ListSounds->listIndex()));
    else
        inform(QStringLiteral("Select a file from the list of sounds and then try again..."));
}

// Uses the first dropped file and ignores the rest. The path goes into the text box alone; the
// slide receives it when the choice is next stored, for example on moving to another slide.
void frmEditSounds::txtWavFile_Drop(const QStringList &files)
{
    if (files.isEmpty()) {
        forms::MsgBox(QStringLiteral("Unable to drag this filename into the text box.") +
                          MainModule::CrLf2 + QStringLiteral("The data holds no file name..."),
                      forms::vbOKOnly | forms::vbCritical);
        return;
    }
    QString name = files.first();
    // A shortcut is replaced by its target before the type test, which has to judge the sound file
    // rather than the .LNK name.
    if (name.toUpper().endsWith(QStringLiteral(".LNK"))) {
        rt::Error error;
        name = ModuleIO::GetShortcutTarget(name, &error);
        if (error.failed()) {
            forms::MsgBox(QStringLiteral("Unable to drag this filename into the text box.") +
                              MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical);
            return;
        }
    }
    if (!ModuleSlides::isSoundFile(name)) {
        inform(QStringLiteral("The file that was dropped into the text box is not a valid sound "
                              "file."));
        return;
    }
    txtWavFile->setText(name);
}

void frmEditSounds::ListSounds_Drop(const QStringList &files)
{
    forms::setMousePointer(forms::vbHourglass);
    // The loop variable is a copy, so a shortcut can be replaced by its target without altering
    // the list passed in.
    for (QString name : files) {
        if (name.toUpper().endsWith(QStringLiteral(".LNK"))) {
            rt::Error error;
            name = ModuleIO::GetShortcutTarget(name, &error);
            // Leaves the loop rather than the method, so the pointer is still restored below.
            // Files added before this one stay in the list.
            if (error.failed())
                break;
        }
        if (ModuleSlides::isSoundFile(name)) {
            AddToSoundsList(name);
            continue;
        }
        // OK skips this file and goes on with the next; Cancel ends the drop but keeps what was
        // already added.
        const int answer = forms::MsgBox(QStringLiteral("A file that was dropped into the list "
                                                        "of sounds is not a valid sound file."),
                                         forms::vbOKCancel | forms::vbInformation);
        if (answer == forms::vbCancel)
            break;
    }
    forms::setMousePointer(forms::vbDefault);
}

// Puts the listed file into the controls of the current slide without writing SlideSound. The
// slide takes it over when the tab is stored, and SaveThisSetting then applies the usual file
// checks.
void frmEditSounds::CmdSet_Click()
{
    if (ListSounds->listCount() == 0) {
        inform(QStringLiteral("There are no sound files in the current slide show, nothing to "
                              "set..."));
        return;
    }
    if (ListSounds->listIndex() < 0) {
        inform(QStringLiteral("Select a file from the list of sounds and then try again..."));
        return;
    }
    const QString listed = ListSounds->list(ListSounds->listIndex());
    if (Option2->isChecked() && same(txtWavFile->text(), listed))
        inform(QStringLiteral("The current slide is already set to the selected sound..."));
    Option2->setChecked(true);
    setChoiceControls(fileOption);
    ComboCD->setCurrentIndex(0);
    // The text is set before selectAll, since setText drops an existing selection.
    txtWavFile->setText(listed);
    txtWavFile->selectAll();
    txtWavFile->setFocus();
}

// With the CD option checked, every slide gets the chosen track. With either other option, the
// file selected in the list is used, not the path in the text box. Unlike CmdSet_Click, this
// writes SlideSound at once after the user agrees.
void frmEditSounds::CmdSetAll_Click()
{
    // Limits the count to 0 through MaxSlides, so the loops below cannot run past that limit
    // whatever SlideCount holds.
    const int slides = std::clamp<int>(ModuleSlides::SlideCount, 0, ModuleSlides::MaxSlides);
    if (Option3->isChecked()) {
        const QString track = ComboCD->currentText();
        if (ask(QStringLiteral("Set all of the slides in your slide show to \"") + track +
                    QStringLiteral("\" on a CD Audio disk?"),
                forms::vbYesNo) != forms::vbYes)
            return;
        txtWavFile->clear();
        // The plain index text is the form keepsForeignValue recognises as a track, so the new
        // value is not mistaken for a foreign one even though m_shown is not renewed here.
        const QString value = QString::number(ComboCD->currentIndex());
        for (int index = 0; index < slides; ++index)
            ModuleSlides::SlideSound[size_t(index)] = value;
        return;
    }
    if (ListSounds->listCount() == 0) {
        inform(QStringLiteral("No sounds have been specified for this slide show, unable to set "
                              "all to the selected sound..."));
        return;
    }
    if (ListSounds->listIndex() < 0) {
        inform(QStringLiteral("Select a file from the list of sounds and then try again..."));
        return;
    }
    const QString listed = ListSounds->list(ListSounds->listIndex());
    if (ask(QStringLiteral("Set all of the slides in your slide show to the following sound?") +
                MainModule::CrLf2 + listed,
            forms::vbYesNo) != forms::vbYes)
        return;
    Option2->setChecked(true);
    setChoiceControls(fileOption);
    ComboCD->setCurrentIndex(0);
    txtWavFile->setText(listed);
    txtWavFile->selectAll();
    txtWavFile->setFocus();
    for (int index = 0; index < slides; ++index)
        ModuleSlides::SlideSound[size_t(index)] = listed;
}

// Works in three steps: offer to take over the file selected in the list, store the current slide
// with full checks, then open the range dialog. Each early return has to restore the pointer that
// was set to an hourglass on entry.
void frmEditSounds::CmdSetRange_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    if (Option2->isChecked() && ListSounds->listCount() > 0 && ListSounds->listIndex() >= 0) {
        const QString listed = ListSounds->list(ListSounds->listIndex());
        // The question appears only when the box and the list selection name different files. Yes
        // copies the listed file into the box, No goes on with the box as it is, and Cancel gives
        // up the command.
        if (!same(txtWavFile->text(), listed)) {
            const int answer = ask(QStringLiteral("Set the current slide to the file selected in "
                                                  "the list of sounds first?"),
                                   forms::vbYesNoCancel);
            if (answer == forms::vbCancel) {
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            if (answer == forms::vbYes) {
                ComboCD->setCurrentIndex(0);
                txtWavFile->setText(listed);
                txtWavFile->selectAll();
                txtWavFile->setFocus();
            }
        }
    }
    bool ok = true;
    SaveThisSetting(ok);
    MainModule::DialogResult = ok ? 1 : 0;
    if (!ok) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    SlideRangeFrm::Opener opener;
    opener.caption = SlideRangeFrm::SoundCaption;
    const int slides = std::clamp<int>(ModuleSlides::SlideCount, 0, ModuleSlides::MaxSlides);
    // Entries are added in slide order, so row i of the dialog stands for slide index i.
    for (int i = 0; i < slides; ++i)
        opener.entries << ModuleSlides::SlideFile[size_t(i)];
    // Passes a function instead of a fixed string: each call reads and checks the controls as they
    // are at that moment, and nullopt reports a refusal the user has already seen. It captures
    // this, so the form must outlive the callback.
    opener.sound = [this] { return checkedChoice(); };
    SlideRangeFrm::showFor(opener);
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::CmdClearAll_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    // Stored first so that the test below also sees what the tab shows. If every slide is empty
    // but a path has just been typed for this one, there is something to clear and the "already
    // set" message does not appear.
    storeUncheckedChoice();
    const int slides = std::clamp<int>(ModuleSlides::SlideCount, 0, ModuleSlides::MaxSlides);
    const auto begin = ModuleSlides::SlideSound.begin();
    // Looks at the show's own slides only. With no slides all_of is true, so an empty show gets
    // the message as well.
    if (std::all_of(begin, begin + slides, [](const QString &sound) { return sound.isEmpty(); })) {
        inform(QStringLiteral("All slides are already set to \"No Sound\"..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (ask(QStringLiteral("You are about to clear ALL of the sound settings for this slide "
                           "show.") +
                MainModule::CrLf2 + QStringLiteral("Are you sure?"),
            forms::vbYesNo) == forms::vbYes) {
        ListSounds->clear();
        lblFile->clear();
        // Clears the whole container, including entries beyond the current slide count, so no old
        // sound remains there.
        std::fill(ModuleSlides::SlideSound.begin(), ModuleSlides::SlideSound.end(), QString());
        selectOption(noSoundOption);
        txtWavFile->clear();
        ComboCD->setCurrentIndex(0);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Replaces the old path wherever this form holds it: the saved sounds, the text box, the play list
// and the list of sounds. slideSound decides whether the text box follows. SlideSound is not
// touched here, so the slides' own values are not updated by this call.
void frmEditSounds::soundMoved(const QString &oldPath, const QString &newPath, bool slideSound)
{
    // Cancel gives back the sounds taken at opening: they name the file by its new name.
    for (QString &saved : SavedSounds) {
        if (same(saved, oldPath))
            saved = newPath;
    }
    if (slideSound && same(txtWavFile->text(), oldPath))
        txtWavFile->setText(newPath);
    File1->refresh();
    File1_PathChange();
    for (int row = 0; row < ListPlay->count(); ++row) {
        if (same(ListPlay->item(row)->text(), oldPath))
            ListPlay->item(row)->setText(newPath);
    }
    const int listed = ListSounds->find(oldPath);
    if (listed >= 0) {
        // The selected row is remembered because the list is refilled as a whole. One entry
        // changes its text and the number and order stay the same, so the old index still points
        // to the same row.
        const int kept = ListSounds->listIndex();
        QStringList entries;
        for (int index = 0; index < ListSounds->listCount(); ++index)
            entries << (index == listed ? newPath : ListSounds->list(index));
        ListSounds->setItems(entries);
        ListSounds->setListIndex(kept);
    }
    lblSelected->clear();
}

// Removes a deleted file from the same places soundMoved renames it in. A saved sound becomes
// empty, which means "no sound", so restoring the saved values cannot bring back the path of the
// deleted file.
void frmEditSounds::soundDeleted(const QString &path, bool slideSound)
{
    for (QString &saved : SavedSounds) {
        if (same(saved, path))
            saved.clear();
    }
    if (slideSound && same(txtWavFile->text(), path))
        txtWavFile->clear();
    File1->refresh();
    File1_PathChange();
    // Runs from the last row up because removing a row shifts those after it. If rows 1 and 2 both
    // matched, an upward count would remove row 1, find the old row 2 in its place and step over
    // it.
    for (int row = ListPlay->count() - 1; row >= 0; --row) {
        // takeItem hands the item over to the caller, so it has to be deleted here.
        if (same(ListPlay->item(row)->text(), path))
            delete ListPlay->takeItem(row);
    }
    UpdatePLCaptions();
    lblSelected->clear();
    const int listed = ListSounds->find(path);
    if (listed >= 0)
        ListSounds->removeItem(listed);
}
