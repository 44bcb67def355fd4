#pragma once

// The screen saver settings dialog: the show that runs as the screen saver and the options it
// runs with (interval, random order, resuming at the last slide, sound, one background colour
// for all slides, the password delay and the password itself), on five tabs. Its caption is the
// one by which the programs refuse to open it twice, so it is registered where every program
// of the user can find it.
//
// It keeps nothing of its own between uses: it shows the show named by CurrentSaver in the
// registry, reads it into the loaded show, and on OK stores everything through
// ModuleSlides::SaveSaverSettings. A show that cannot be read whole is never written back.
//
// The dialog sits in the show library, below the main program that opens it; what it needs of
// the program (its settings, the Load Slide Show dialog, the About box) comes through `Links`,
// which the program installs for as long as the dialog may be open:
//
//     const auto links = MainModule::installSaverSetupLinks();
//     forms::Form<SaverSetup>::showModal(forms::AfterModal::Unload);
//
// The load dialog names a chosen show here through setFile() and applies its read through
// fill(). The code is split by topic: SaverSetup.cpp (the controls and their layout),
// SaverSetupEvents.cpp (loading, OK, Cancel, Edit, the show's choice and the information
// labels), SaverSetupOptions.cpp (the colour, interval, sound and password controls).

#include "Hook.h"
#include "SaverSettings.h"
#include "WindowFinder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace forms {
class CommonDialog;
class Label;
class TabControl;
} // namespace forms

// What the program that opens the dialog holds, asked when the dialog loads and again when OK
// stores (the load dialog may have changed the recent shows in between). Asking prepares the
// show library for a read of the show (the program's settings copied into it).
struct SaverSetupProgram
{
    qint16 passwordDelay = 0;         // PasswordDelay, 0 to 4
    bool resumeLastDisplayed = false; // ResumeLastDisplayed
    qint32 previewBackRGB = 0;        // PreviewBackRGB, the custom background colour
    ModuleSlides::SaverRecords records;
};

// The program's part. Required: the program's start-up is the dialog's only opener, and it
// installs all of them first.
struct SaverSetupLinks
{
    platform::Hook<SaverSetupProgram()> program{platform::HookPolicy::Required,
                                                "SaverSetup::Links.program"};
    // Shows the Load Slide Show dialog modally; its Load names the chosen show here.
    platform::Hook<void()> selectShowFile{platform::HookPolicy::Required,
                                          "SaverSetup::Links.selectShowFile"};
    platform::Hook<void()> aboutBox{platform::HookPolicy::Required, "SaverSetup::Links.aboutBox"};
    // Takes back what OK stored (the recent shows, the options chosen) into the program's own
    // settings.
    platform::Hook<void(const ModuleSlides::SaverChoices &, const ModuleSlides::SaverRecords &)>
        stored{platform::HookPolicy::Required, "SaverSetup::Links.stored"};
};

class SaverSetup : public QDialog
{
    Q_OBJECT

public:
    SaverSetup();
    ~SaverSetup() override;

    inline static const QString Caption = QStringLiteral("Pictavo - [Screen Saver Settings]");
    inline static SaverSetupLinks Links;

    static constexpr int HelpContextID = 1100;
    static constexpr int ColorHelpContext = 960;
    // ComboInterval's entries: entry i stands for i + 1 seconds.
    static constexpr int IntervalEntries = 60;

    // The show named by the load dialog: lblCurrentFile, and lblNameOnly from it.
    void setFile(const QString &path);
    // The options of a show just read (and whether it was read whole).
    void fill(const ModuleSlides::SaverDialogState &state);
    // Whether the show named in lblCurrentFile was read whole: only then OK writes it back.
    bool showReadWhole() const { return m_showReadWhole; }
    // What the controls hold, as SaveSaverSettings takes it.
    ModuleSlides::SaverChoices choices() const;

    forms::TabControl *SSTab1 = nullptr;

    // Screen Saver
    forms::Label *lblCurrentFile = nullptr;
    QPushButton *CmdSelectFile = nullptr;
    forms::Label *Image1 = nullptr;
    forms::Label *Label4 = nullptr;
    forms::Label *Label5 = nullptr;

    // Slide Options
    forms::Label *Label2 = nullptr;
    forms::Label *Image3 = nullptr;
    QComboBox *ComboInterval = nullptr;
    QCheckBox *CheckKeepInt = nullptr;
    QCheckBox *CheckRandom = nullptr;
    QCheckBox *CheckStartLast = nullptr;
    QPushButton *CmdEditShow = nullptr;

    // Sound
    forms::Label *lblSoundTab = nullptr;
    forms::Label *ImageCDROM = nullptr;
    forms::Label *lblSoundFile = nullptr;
    QGroupBox *FrameSound = nullptr;
    QRadioButton *OptionYesSound = nullptr;
    QRadioButton *OptionNoSound = nullptr;

    // Background Color
    forms::Label *lblColor = nullptr;
    QPushButton *CmdBackground = nullptr;
    QGroupBox *FrameBackColor = nullptr;
    QRadioButton *OptionKeepBC = nullptr;
    QRadioButton *OptionCustomColor = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    QRadioButton *Option6 = nullptr;

    // Password
    forms::Label *lblPasswordTab = nullptr;
    forms::Label *Image2 = nullptr;
    forms::Label *lblPassMsg = nullptr;
    QComboBox *ComboPassDelay = nullptr;
    QPushButton *CmdPassChange = nullptr;

    // Outside the tabs
    forms::Label *lblNameOnly = nullptr;
    forms::Label *lblVersion = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    // The colour the preview shows (a Windows colour value; Option3 keeps the system colour).
    long previewColor() const { return m_previewColor; }

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdEditShow_Click();
    void CmdSelectFile_Click();
    void CmdBackground_Click();
    void CmdPassChange_Click();
    void CmdHelp_Click();
    void CheckKeepInt_Click();
    void Image1_Click();
    void lblCurrentFile_Click();
    void lblSoundFile_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void OptionCustomColor_Click();

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildSaverTab();
    void buildSlideTab();
    void buildSoundTab();
    void buildColorTab();
    void buildPasswordTab();
    void Form_Load();
    void Form_Unload();
    void setPreviewColor(long color);
    // Selects a colour option as a click on it does, its preview with it.
    void chooseColorOption(QRadioButton *option);
    QRadioButton *colorOption(ModuleSlides::SaverDialogState::Background background) const;

    platform::windowfinder::CaptionRegistration m_caption;
    long m_previewColor = 0;
    qint32 m_customColor = 0; // PreviewBackRGB, the preview of OptionCustomColor
    bool m_showReadWhole = false;
};
