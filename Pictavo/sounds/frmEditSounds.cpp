// The sound editor's frame: opening, OK, Cancel and the close box, the tab switch, the
// window's keys, the deferred sound file browser and the labels that show a path.

#include "frmEditSounds.h"
#include "KeyPreview.h"

#include "BrowseWavFrm.h"
#include "Controls.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "SlideLoadFrm.h"
#include "TabControl.h"
#include "Timer.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;

constexpr int innerWidth = 9600;
constexpr int innerHeight = 6660;

// The tab in front is also the timing mode: CmdOK_Click stores the slide sounds or the play list
// according to which of these two indexes is current.
constexpr int slideTab = 0;
constexpr int playListTab = 1;

// The cancelled state of the last opening, read by the opener once the window has gone.
bool g_cancelled = false;

} // namespace

// Takes copies of the path and the selected slide, so the window works from the values at the
// moment of opening.
frmEditSounds::Editor frmEditSounds::fromSlideEditor(const SlideLoadFrm &editor)
{
    Editor lent;
    lent.showPath = editor.lblFilename->text();
    lent.selectedSlide = editor.selectedSlide();
    return lent;
}

bool frmEditSounds::showFor(const Editor &editor)
{
    frmEditSounds &window = forms::Form<frmEditSounds>::get();
    window.m_editor = editor;
    // Needs m_editor, set just before, for the show's path and the selected slide. It runs ahead
    // of showModal so that the window is already filled when it appears.
    window.Form_Load();
    forms::Form<frmEditSounds>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
    return !g_cancelled;
}

frmEditSounds::frmEditSounds()
{
    setObjectName(QStringLiteral("frmEditSounds"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close box
    // named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Edit Slide Sounds"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    SSTab1 = new forms::TabControl(this, 2);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 120, 9360, 5820);
    SSTab1->setTabCaption(slideTab, QStringLiteral("&Slide Interval"));
    SSTab1->setTabCaption(playListTab, QStringLiteral("&Play List"));

    // The builders run before the hooks and the key preview are installed, because the preview's
    // routine uses ListPlay and File1 and must not meet null pointers.
    buildFrame();
    buildSlideTab();
    buildPlayListTab();
    buildSourcePane();
    buildSourcePopup();
    buildListPopup();
    installHooks();
    // The window sees every key released in it before the control with the focus does.
    m_keyPreview = new forms::WindowKeyPreview(*this, [this](QWidget &control, QKeyEvent &key) {
        // Key presses pass through untouched. So do the releases that auto-repeat produces while a
        // key is held down, so a held key runs its command once, when it is really let go.
        if (key.type() != QEvent::KeyRelease || key.isAutoRepeat())
            return false;
        const int code = forms::virtualKey(key);
        const int shift = forms::shiftState(key.modifiers());
        Form_KeyUp(code, shift);
        // A command of the window's table may have closed the window.
        if (!forms::stands(*this))
            return true;
        if (forms::isWithin(control, *ListPlay))
            ListPlay_KeyUp(code, shift);
        else if (forms::isWithin(control, *File1))
            File1_KeyUp(code, shift);
        // Taken here: a release the control leaves alone would travel on to the controls
        // around it and run its command again. The controls act on key presses.
        return true;
    });
}

frmEditSounds::~frmEditSounds() = default;

void frmEditSounds::buildFrame()
{
    const QString modeTip = QStringLiteral("Click to change sound timing.");
    // Created before the two labels that lie within its area, because Qt stacks later children on
    // top; in the other order the box would cover them.
    lblBox = forms::label(*this, "lblBox", QString(), {120, 6060, 4920, 480});
    lblBox->setFrameShape(QFrame::StyledPanel);
    lblBox->setToolTip(modeTip);
    lblMode =
        forms::label(*this, "lblMode", QStringLiteral("Sound Timings:"), {240, 6180, 1380, 255});
    lblMode->setToolTip(modeTip);
    lblModeMsg = forms::label(*this, "lblModeMsg", QStringLiteral("Use Slide Interval settings..."),
                              {1680, 6180, 3300, 255});
    lblModeMsg->setToolTip(modeTip);
    QFont bold = lblModeMsg->font();
    bold.setBold(true);
    lblModeMsg->setFont(bold);
    // The box and both texts act as one button: a click on any of the three switches the timing
    // mode.
    for (forms::Label *label : {lblBox, lblMode, lblModeMsg}) {
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &forms::Label::Click, this, &frmEditSounds::lblMode_Click);
    }

    CmdHelp = forms::button(*this, "CmdHelp", QString(), {5280, 6090, 1215, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {6600, 6090, 1335, 420},
                      QStringLiteral("Don't save changes to sounds."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {8040, 6090, 1335, 420},
                          QStringLiteral("Save the current sound selections."));
    // Enter then presses OK from controls that don't use the key themselves.
    CmdOK->setDefault(true);
    QFont okFont = CmdOK->font();
    okFont.setBold(true);
    CmdOK->setFont(okFont);

    TimerPopup = new forms::Timer(this);
    TimerPopup->setObjectName(QStringLiteral("TimerPopup"));
    // Created switched off. Once enabled it fires after one millisecond, which lets the event that
    // enabled it finish before TimerPopup_Timer opens the browser.
    TimerPopup->setEnabled(false);
    TimerPopup->setInterval(1);

    connect(CmdOK, &QPushButton::clicked, this, &frmEditSounds::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmEditSounds::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmEditSounds::CmdHelp_Click);
    connect(SSTab1, &forms::TabControl::Click, this, &frmEditSounds::SSTab1_Click);
    connect(TimerPopup, &forms::Timer::Tick, this, &frmEditSounds::TimerPopup_Timer);
}

void frmEditSounds::installHooks()
{
    // The sound file browser opened from here renames, deletes and (through the move dialog)
    // moves sound files: the window's boxes and lists follow.
    m_movedHook = MainModule::SoundEditorSoundMovedHook.install(
        [this](const QString &oldPath, const QString &newPath, bool slideSound) {
            soundMoved(oldPath, newPath, slideSound);
        });
    m_deletedHook = MainModule::SoundEditorSoundDeletedHook.install(
        [this](const QString &path, bool slideSound) { soundDeleted(path, slideSound); });
}

void frmEditSounds::Form_Load()
{
    using ModuleSlides::SlideCount;
    g_cancelled = false;
    m_cancelled = false;
    ClosingByButton = false;
    const int slides = std::clamp<int>(SlideCount, 0, ModuleSlides::MaxSlides);
    // Keeps the slide number inside the show: with 10 slides a selection of 12 becomes 9 and -1
    // becomes 0. The inner max covers an empty show, where the upper limit would otherwise be -1,
    // below the lower one.
    CurrentSlide = qint16(std::clamp(m_editor.selectedSlide, 0, std::max(0, slides - 1)));

    // The copy that Cancel puts back. Every slide's entry is kept, empty ones included, so that
    // the indexes match SlideSound; just the entries that name a sound file go on to the sounds
    // list.
    SavedSounds.assign(size_t(slides), QString());
    for (int index = 0; index < slides; ++index) {
        const QString &sound = ModuleSlides::SlideSound[size_t(index)];
        SavedSounds[size_t(index)] = sound;
        if (ModuleSlides::isSoundFile(sound))
            AddToSoundsList(sound);
    }
    // With a single slide there is no other slide to step to, no range to set and nothing more for
    // Clear All to clear.
    if (slides == 1) {
        for (QPushButton *button : {CmdClearAll, CmdNext, CmdPrevious, CmdSetRange})
            button->setEnabled(false);
    }
    ComboCD->setCurrentIndex(0);
    lblShowName->setText(m_editor.showPath);
    m_folderKit->fillFolderCombo();
    File1_PathChange();
    ShowSound();
    // Brings forward the tab that stands for the stored mode. CmdOK_Click reads the mode back from
    // the front tab, so without this an untouched OK would switch a play list show to slide
    // timing.
    if (MainModule::UsePlayList)
        SSTab1->setTab(playListTab);
    CheckRandom->setChecked(MainModule::PlayListRandom);
    CheckDontRestart->setChecked(MainModule::DontRestartSound);
    PlayListPopulate();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The opener may have left the hourglass on, as the options dialog does before it calls the
    // sound editor; it ends once the window is visible.
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::CmdOK_Click()
{
    using namespace MainModule;
    bool ok = true;
    // SaveThisSetting can refuse by setting `ok` to false. The window then stays open, with the
    // mode and the play list not yet changed.
    SaveThisSetting(ok);
    DialogResult = ok ? 1 : 0;
    if (!ok)
        return;
    if (SSTab1->tab() == slideTab) {
        // Choosing slide timing discards the play list, so the question is asked only when there
        // are entries to lose. No keeps the window open and the list intact.
        if (ListPlay->count() > 0) {
            const QString quote = QStringLiteral("\"");
            DialogResult = forms::MsgBox(
                QStringLiteral("The specified ") + quote + QStringLiteral("Play List") + quote +
                    QStringLiteral(" will be cleared if you choose to use the ") + quote +
                    QStringLiteral("Slide Interval") + quote + QStringLiteral(" setting now.") +
                    CrLf2 + QStringLiteral("Are you sure you want to continue?"),
                forms::vbYesNo | forms::vbQuestion);
            if (DialogResult == forms::vbNo)
                return;
        }
        // The flag, the entries and the count are reset together, so that no old file names remain
        // behind a count of zero.
        UsePlayList = false;
        std::fill(ModuleSlides::PlayList.begin(), ModuleSlides::PlayList.end(), QString());
        ModuleSlides::PlayListCount = 0;
    } else {
        UsePlayList = true;
        PlayListUpdate();
    }
    // Both tabs lead to mode 3; UsePlayList alone tells slide timing and play list apart.
    SoundMode = 3;
    PlayListRandom = CheckRandom->isChecked();
    DontRestartSound = CheckDontRestart->isChecked();
    // Called after the mode and the options above have their new values, so that it doesn't work
    // from the old ones.
    ModuleIO::SaveSlideShowOptions();
    ModuleSlides::ShowModified = true;
    // Must be set before the unload. closeEvent takes a close without this flag as Cancel and
    // would put the old sounds back over those just accepted.
    ClosingByButton = true;
    forms::unload(*this);
}

void frmEditSounds::cancelSteps()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The sounds taken at opening, with the browser's renames and deletions applied to them
    // (soundMoved, soundDeleted): a renamed file is not given back its old name.
    for (size_t index = 0; index < SavedSounds.size(); ++index)
        ModuleSlides::SlideSound[index] = SavedSounds[index];
    // The member serves the window while it exists; the file-level flag carries the same answer to
    // showFor, which returns false for it.
    m_cancelled = true;
    g_cancelled = true;
}

void frmEditSounds::CmdCancel_Click()
{
    // Restores the sounds first and then marks the close as handled, so closeEvent doesn't run the
    // same steps a second time.
    cancelSteps();
    ClosingByButton = true;
    forms::unload(*this);
}

// Qt sends Escape here. Passing it to the Cancel button's handler gives the key the same restoring
// of sounds and the same unload.
void frmEditSounds::reject()
{
    CmdCancel_Click();
}

void frmEditSounds::closeEvent(QCloseEvent *event)
{
    if (!ClosingByButton) {
        // The close box is Cancel.
        ClosingByButton = true;
        cancelSteps();
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // May be emptied only after cancelSteps() has copied it back, which for the close box happens
    // just above.
    SavedSounds.clear();
    // A pending tick would otherwise open the browser for a window that is closing.
    TimerPopup->setEnabled(false);
    event->accept();
}

void frmEditSounds::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmEditSounds::SSTab1_Click(int previousTab)
{
    // The signal gives the tab that was left, not the one now in front. With two tabs, leaving one
    // means arriving at the other: 0 means the play list is showing now. A third tab would need a
    // test of the current tab instead.
    if (previousTab != playListTab) {
        lblModeMsg->setText(QStringLiteral("Use specified Play List..."));
        forms::setHelpContextId(*this, PlayListHelpContextID);
    } else {
        lblModeMsg->setText(QStringLiteral("Use Slide Interval settings..."));
        forms::setHelpContextId(*this, HelpContextID);
    }
}

void frmEditSounds::lblMode_Click()
{
    // Only the tab is switched here; the wording of the label and the help topic are the business
    // of SSTab1_Click.
    SSTab1->setTab(SSTab1->tab() == slideTab ? playListTab : slideTab);
}

void frmEditSounds::lblShowName_Click()
{
    forms::MsgBox(QStringLiteral("Current slide show filename:") + MainModule::CrLf2 +
                      lblShowName->text(),
                  forms::vbOKOnly | forms::vbInformation);
}

void frmEditSounds::lblSelected_Click()
{
    const int current = ListPlay->currentRow();
    // currentRow() is -1 when nothing is current, and item(-1) would be null, so the row is tested
    // before the item is read.
    if (!lblSelected->text().isEmpty() && current >= 0) {
        forms::MsgBox(QStringLiteral("Currently selected sound file:") + MainModule::CrLf2 +
                          ListPlay->item(current)->text(),
                      forms::vbOKOnly | forms::vbInformation);
    } else {
        forms::MsgBox(QStringLiteral("Select a sound in the Play List to view the filename here."),
                      forms::vbOKOnly | forms::vbInformation);
    }
}

// The commands belong to the play list tab and do nothing on the other. Virtual key codes of
// letters equal their capitals, so 'M' matches with or without Shift. For M the Alt test comes
// first and wins when Ctrl is held as well.
void frmEditSounds::Form_KeyUp(int keyCode, int shift)
{
    if (SSTab1->tab() != playListTab)
        return;
    const bool alt = shift & forms::vbAltMask;
    const bool ctrl = shift & forms::vbCtrlMask;
    if (keyCode == 'M' && alt)
        mnuMediaPlayer2_Click();
    else if (keyCode == 'M' && ctrl)
        mnuMediaPlayer1_Click();
    else if (keyCode == 'R' && ctrl)
        mnuRefresh_Click();
    else if (keyCode == 'B' && ctrl)
        mnuSBrowse_Click();
    else if (keyCode == 'A' && alt)
        mnuSSelectAll_Click();
    else if (keyCode == 'N' && alt)
        mnuSSelectNone_Click();
    else if (keyCode == 'W' && alt)
        mnuSOpenSelected_Click();
}

void frmEditSounds::TimerPopup_Timer()
{
    // Switched off before anything else: the browser processes events while it is open, and a
    // timer still running would tick again and open another.
    TimerPopup->setEnabled(false);
    BrowseWavFrm::Opener opener;
    opener.sourceFolder = sourceFolder();
    for (int index = 0; index < File1->listCount(); ++index) {
        opener.sourceFiles << File1->list(index);
        // Only the first selected file is passed on: with entries 2 and 5 selected, sourceSelected
        // becomes 2 and the test for a negative value then skips 5.
        if (opener.sourceSelected < 0 && File1->selected(index))
            opener.sourceSelected = index;
    }
    opener.take = [this](const QString &folder, const QString &name) {
        // The source list must show the chosen folder before the file can be looked up in it.
        m_folderKit->moveTo(folder);
        File1->refresh();
        File1_PathChange();
        // Selects the chosen file and clears every other entry, so that CmdAdd_Click below finds
        // just that one selected. Case is ignored, so "Song.MP3" finds "song.mp3".
        for (int index = 0; index < File1->listCount(); ++index)
            File1->setSelected(index, File1->list(index).compare(name, Qt::CaseInsensitive) == 0);
        CmdAdd_Click();
    };
    BrowseWavFrm::showFor(BrowseWavFrm::FromPlayListSource, opener);
    forms::setMousePointer(forms::vbDefault);
}
