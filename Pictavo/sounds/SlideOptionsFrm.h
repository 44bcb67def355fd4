#pragma once

// The Slide Show Options dialog of the slide show editor: the show-wide options of the loaded
// show (interval, order, file names, descriptions, looping, transitions, sound, toolbar, GIF
// animation, load errors, mouse buttons) and the editor's own preferences (save prompts,
// gathering the slides into the show folder). It shows the program-wide options as they stand
// and writes them back, with the settings file, only on OK. Shown modally by showFor().
//
// The sound tab (SlideOptionsFrmSound.cpp) chooses the sound mode, the sound file and the CD
// track, and lets the user try a CD track while the dialog is open.

#include "Hook.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QGroupBox;

namespace forms {
class TabControl;
class Label;
} // namespace forms

class SlideOptionsFrm : public QDialog
{
    Q_OBJECT

public:
    // What the slide show editor lends the dialog while it is open; the editor gives every
    // routine.
    struct Editor
    {
        std::function<QStringList()> viewList; // the View List's entries, in show order
        std::function<QString()> showPath;     // lblFilename ("Untitled.PXS" for a new show)
        std::function<void()> slideShowInfo;   // the Slide Show Information report
        // The slide properties dialog; true when its OK turned the per-slide times on, which
        // selects "Slide Properties" in the interval list.
        std::function<bool()> slideProperties;
        std::function<void()> listFilenames; // the file-name list
        // The transition chooser and the sound editor; true when left by OK (not cancelled).
        std::function<bool()> editTransitions;
        std::function<bool()> editSounds;
    };

    // Copies the View List into SlideFile and SlideCount, shows the dialog modally over the
    // editor and puts the normal pointer back when it has closed. The editor's Options button
    // calls it (after its own busy test).
    static void showFor(const Editor &editor);

    SlideOptionsFrm();
    ~SlideOptionsFrm() override;

    static constexpr int HelpContextID = 370;
    static constexpr int IntervalEntries = 62; // No Timer, 1 to 60 seconds, Slide Properties
    static constexpr int TrackEntries = 100;   // All Tracks, Track 1 to 99

    forms::TabControl *SSTab1 = nullptr;

    // Slide Options
    QComboBox *ComboInterval = nullptr;
    QPushButton *CmdNoTimer = nullptr;
    QCheckBox *CheckRandom = nullptr;
    QCheckBox *CheckShowFilenames = nullptr;
    QCheckBox *CheckLoopShow = nullptr;
    QCheckBox *CheckDescriptions = nullptr;
    QPushButton *CmdSlideProperties = nullptr;
    QPushButton *CmdListFilenames = nullptr;
    QPushButton *CmdEditDesc = nullptr;

    // Slide Transitions
    QPushButton *CmdEditTransitions = nullptr;
    QCheckBox *CheckTransitions = nullptr;
    QCheckBox *CheckClearTrans = nullptr;
    QCheckBox *CheckRandomTrans = nullptr;
    QLabel *lblTranSpeed = nullptr;
    QSlider *SliderTranSpeed = nullptr;

    // Sound Options
    QLabel *lblSoundTab = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QLineEdit *txtWavFile = nullptr;
    QPushButton *CmdBrowse = nullptr;
    QPushButton *CmdSndInfo = nullptr;
    QPushButton *CmdMP3Player = nullptr;
    QLabel *ImageSpeaker = nullptr;
    QComboBox *ComboCD = nullptr;
    QLabel *ImageCDROM = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPushButton *CmdPlay = nullptr;
    QPushButton *CmdStop = nullptr;
    QPushButton *CmdOpenCD = nullptr;
    QPushButton *CmdCloseCD = nullptr;
    QPushButton *CmdEditSounds = nullptr;
    QCheckBox *CheckLoopSound = nullptr;

    // Misc. Options
    QCheckBox *CheckToolbar = nullptr;
    QCheckBox *CheckAnimateGIF = nullptr;
    QCheckBox *chkNoImageErr = nullptr;
    QCheckBox *CheckMouseL = nullptr;
    QCheckBox *CheckMouseR = nullptr;

    // Global Options
    QCheckBox *CheckPromptSave = nullptr;
    QLabel *lblPromptArrow = nullptr;
    QCheckBox *CheckPromptUpdate = nullptr;
    QCheckBox *CheckPromptExit = nullptr;
    QCheckBox *CheckCopy = nullptr;
    QPushButton *CmdSlideShowInfo = nullptr;

    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    // A track started by Play is playing (the device stays open until Stop).
    bool cdPlaying() const { return m_cdPlaying; }
    bool childDialogOpen() const { return m_childDialogOpen; }

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CheckLoopShow_Click();
    void CheckTransitions_Click();
    void CheckPromptSave_Click();
    void CmdNoTimer_Click();
    void CmdSlideProperties_Click();
    void CmdListFilenames_Click();
    void CmdEditDesc_Click();
    void CmdEditTransitions_Click();
    void CmdSlideShowInfo_Click();

    // The sound tab.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void CmdBrowse_Click();
    void CmdSndInfo_Click();
    void CmdMP3Player_Click();
    void CmdEditSounds_Click();
    void CmdPlay_Click();
    void CmdStop_Click();
    void CmdOpenCD_Click();
    void CmdCloseCD_Click();
    // A file dropped onto the sound file box (Windows paths; the first is taken).
    void txtWavFile_Drop(const QStringList &files);

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void buildSlideTab();
    void buildTransitionTab();
    void buildSoundTab();
    void buildMiscTab();
    void buildGlobalTab();
    void loadSoundTab();
    // The checks of OK in one-file mode; false (after the message) when the file will not do.
    bool soundFileAccepted();
    void setSoundControls(int mode);
    // True when the View List holds slides; otherwise shows `message` and returns false.
    bool haveSlides(const QString &message);
    bool emptyListIsNewShow() const;
    void copyViewList();
    // A CD command through the media interface; its result goes to ApiResult.
    bool sendCd(const QString &command);
    // Switches to the CD drive and back; false when the drive holds no readable disc.
    bool cdDriveReady();

    Editor m_editor;
    bool m_childDialogOpen = false;
    bool m_unloading = false;
    bool m_cdPlaying = false;
    bool m_unloaded = false;
    platform::HookInstallation m_movedHook;
};
