// The screen saver settings dialog's loading, its OK, Cancel and Edit buttons, the choice of
// the show and the information labels.

#include "SaverSetup.h"

#include "Controls.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSaver.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "Registry.h"
#include "RuntimeFiles.h"
#include "TabControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace {

// Title of the Edit button's question, which speaks for the program; the other messages carry the
// dialog's own Caption.
const QString Title = QStringLiteral("Pictavo");
// Shown in lblNameOnly only. lblCurrentFile stays empty without a show, and the handlers test that
// to see whether one was chosen.
const QString NoShow = QStringLiteral("[No Slide Show Specified]");

bool windowsNT()
{
    // Windows reports platform 2 for its NT line.
    return MainModule::PlatformId == 2;
}

// The caption of lblNameOnly: the file name without its last four characters (the extension
// and its dot).
QString nameOnly(const QString &path)
{
    const QString name = ModuleIO::GetFileNamePart(path);
    // "Beach.abc" has 9 characters and gives "Beach". A name of three characters would ask for -1,
    // for which left() returns the whole string; the lower bound of 0 makes it empty instead.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

// Runs once, from the constructor; a second call would append the list entries again. The order
// matters: the lists are filled and the defaults set before the show is read, so that fill() has
// entries to select and its values replace the defaults.
void SaverSetup::Form_Load()
{
    using namespace MainModule;
    SSTab1->setTab(0);
    const rt::AppObject &app = rt::App();
    lblVersion->setText(QStringLiteral("Version %1.%2").arg(app.Major).arg(app.Minor));

    QString current = rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                     QStringLiteral("CurrentSaver"));
    // Only the first character changes, so "c:\shows" becomes "C:\shows". An empty string has no
    // first character to write to.
    if (!current.isEmpty())
        current[0] = current[0].toUpper();
    setFile(current);

    // Must come before LoadSaverSlideShow, because asking also copies the program's settings into
    // the show library that does the reading.
    const SaverSetupProgram program = Links.program();
    m_customColor = program.previewBackRGB;

    ComboPassDelay->addItems({QStringLiteral("None"), QStringLiteral("5 Sec."),
                              QStringLiteral("10 Sec."), QStringLiteral("30 Sec."),
                              QStringLiteral("1 Min.")});
    // A stored value outside the list is drawn to its nearest end: 7 selects entry 4, "1 Min.",
    // and -1 selects "None".
    ComboPassDelay->setCurrentIndex(std::clamp<int>(program.passwordDelay, 0, 4));
    // The stored delay is set aside on NT and the controls are greyed; choices() reports 0 there
    // as well.
    if (windowsNT()) {
        ComboPassDelay->setCurrentIndex(0);
        ComboPassDelay->setEnabled(false);
        lblPassMsg->setEnabled(false);
        CmdPassChange->setEnabled(false);
        lblPasswordTab->setToolTip(QStringLiteral("Password (Use Windows NT to change your "
                                                  "password)"));
    }

    ComboInterval->addItem(QStringLiteral("1 second"));
    // Entry i stands for i + 1 seconds, so index 4 is "5 seconds" and the last, index 59, "60
    // seconds".
    for (int seconds = 2; seconds <= IntervalEntries; ++seconds)
        ComboInterval->addItem(QString::number(seconds) + QStringLiteral(" seconds"));
    ComboInterval->setCurrentIndex(0);

    // Until a show says otherwise: no per-slide intervals, one colour, the program's sound.
    CheckKeepInt->hide();
    OptionKeepBC->hide();
    chooseColorOption(Option1);
    OptionYesSound->setChecked(ModuleSlides::Environment.ScreenSaverSound);
    OptionNoSound->setChecked(!ModuleSlides::Environment.ScreenSaverSound);

    // With no show, or one that gives no state, the defaults above stay and m_showReadWhole keeps
    // its initial false, so OK will not write the file.
    if (!lblCurrentFile->text().isEmpty()) {
        const auto state = ModuleSlides::LoadSaverSlideShow(lblCurrentFile->text());
        if (state)
            fill(*state);
    }
    // Only ever adds the tick: when the setting is off, the box stays as it is.
    if (program.resumeLastDisplayed)
        CheckStartLast->setChecked(true);

    // winId() creates the native window if there is none yet, so help gets a valid handle although
    // the dialog has not been shown.
    ModuleHelp::InitHelp(win::HWND(winId()));
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void SaverSetup::Form_Unload()
{
    ModuleHelp::CloseHelp();
}

// Replaces QDialog's own handling, which would call reject() and so start another unload from
// within the close. Closing is always accepted and stores nothing.
void SaverSetup::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

// Changes the two labels only. The options and m_showReadWhole still describe the earlier show
// until fill() is called for the new one.
void SaverSetup::setFile(const QString &path)
{
    lblCurrentFile->setText(path);
    lblNameOnly->setText(path.isEmpty() ? NoShow : nameOnly(path));
}

// Reads the controls without changing them; OK and Edit both save what it returns.
ModuleSlides::SaverChoices SaverSetup::choices() const
{
    using Background = ModuleSlides::SaverDialogState::Background;
    ModuleSlides::SaverChoices c;
    c.show = lblCurrentFile->text();
    c.showReadWhole = m_showReadWhole;
    c.random = CheckRandom->isChecked();
    c.startLast = CheckStartLast->isChecked();
    c.passwordDelay = windowsNT() ? 0 : ComboPassDelay->currentIndex();
    // The first colour option selected decides; none of them keeps the slides' colours.
    c.background = Background::KeepStored;
    const std::pair<QRadioButton *, Background> colors[] = {
        {Option1, Background::Black},           {Option2, Background::White},
        {Option3, Background::System},          {Option4, Background::DarkBlue},
        {Option5, Background::DarkRed},         {Option6, Background::DarkBrown},
        {OptionCustomColor, Background::Custom}};
    // OptionKeepBC is missing from the table on purpose of the default: when it is selected, no
    // entry matches and KeepStored remains. With Option2 selected the loop stops at the second
    // entry with White.
    for (const auto &[button, background] : colors) {
        if (button->isChecked()) {
            c.background = background;
            break;
        }
    }
    // Filled in whichever option is selected; it counts only together with Background::Custom.
    c.customColor = qint32(m_previewColor);
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false
    // whenever another tab is in front, and the choice would then depend on the open page.
    c.keepColorsShown = !OptionKeepBC->isHidden();
    c.keepIntervalsShown = !CheckKeepInt->isHidden();
    c.keepIntervals = CheckKeepInt->isChecked();
    // A list without a selection has index -1, which becomes 0, one second.
    c.intervalIndex = std::max(0, ComboInterval->currentIndex());
    c.yesSound = OptionYesSound->isChecked();
    return c;
}

void SaverSetup::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Disabled before events are processed again, so that a further click can't start a second
    // save or close the dialog during this one.
    CmdOK->setEnabled(false);
    CmdCancel->setEnabled(false);
    forms::DoEvents();
    // Every early return below must call this, or both buttons would stay disabled under an
    // hourglass.
    const auto stayOpen = [this] {
        CmdOK->setEnabled(true);
        CmdCancel->setEnabled(true);
        forms::setMousePointer(forms::vbDefault);
    };
    if (lblCurrentFile->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("A screen saver file has not been selected yet, unable to "
                                     "save changes..."),
                      forms::vbInformation, Caption);
        stayOpen();
        return;
    }
    const ModuleSlides::SaverChoices chosen = choices();
    // A local copy, asked for afresh because the load dialog may have changed the recent shows
    // since loading. SaveSaverSettings updates it in place, and Links.stored then hands it back to
    // the program.
    ModuleSlides::SaverRecords records = Links.program().records;
    // A step that failed has been reported; the user may choose again or cancel.
    if (!ModuleSlides::SaveSaverSettings(chosen, records)) {
        stayOpen();
        return;
    }
    Links.stored(chosen, records);
    // Reached only after a complete save; nothing is changed if the program's own saver is already
    // the current one.
    if (MainModule::GetScreenSaverName() != MainModule::OwnScreenSaverName)
        MainModule::MakeOwnScreenSaverCurrent();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void SaverSetup::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape arrives here. QDialog's version would end the dialog without going through forms::unload,
// as Cancel does.
void SaverSetup::reject()
{
    CmdCancel_Click();
}

// Saves exactly as OK does, but asks first and then starts the editor.
void SaverSetup::CmdEditShow_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString show = lblCurrentFile->text();
    if (show.isEmpty()) {
        forms::MsgBox(QStringLiteral("A screen saver file has not been selected yet.") +
                          MainModule::CrLf2 + QStringLiteral("Unable to edit slide show..."),
                      forms::vbInformation, Caption);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    MainModule::DialogResult = forms::MsgBox(
        QStringLiteral("Pictavo will now start so that you can edit this screen saver.") +
            MainModule::CrLf2 + QStringLiteral("NOTE:") + MainModule::CrLf2 +
            QStringLiteral("Changes to the current settings will be saved and the Screen Saver "
                           "Settings dialog will be closed first..."),
        forms::vbOKCancel | forms::vbInformation, Title);
    if (MainModule::DialogResult == forms::vbCancel) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    const ModuleSlides::SaverChoices chosen = choices();
    ModuleSlides::SaverRecords records = Links.program().records;
    // The editor is started only on settings that were stored: the user stays here to choose
    // again after a failure, which has been reported.
    if (!ModuleSlides::SaveSaverSettings(chosen, records)) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    Links.stored(chosen, records);
    const bool started = ModuleSlides::StartShowEditor(show);
    forms::setMousePointer(forms::vbDefault);
    // If the editor didn't start, the dialog stays open, though the settings are already stored.
    if (started)
        forms::unload(*this);
}

void SaverSetup::CmdSelectFile_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // A drive without a medium would keep the load dialog from opening: the program's own
    // drive takes its place.
    rt::Error error;
    // Only the error matters, not the name found: with "D:\Shows" current, "D:\*" is looked up to
    // see whether the drive answers.
    rt::Dir(rt::CurDir().left(1) + QStringLiteral(":\\*"), rt::vbNormal, &error);
    if (error.failed())
        rt::ChDrive(MainModule::AppPath.left(1));
    // Returns nothing: a chosen show has already arrived through setFile() and fill() when the
    // call ends.
    Links.selectShowFile();
    forms::setMousePointer(forms::vbDefault);
}

void SaverSetup::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void SaverSetup::Image1_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    Links.aboutBox();
    forms::setMousePointer(forms::vbDefault);
}

void SaverSetup::lblCurrentFile_Click()
{
    const QString show = lblCurrentFile->text();
    if (show.isEmpty()) {
        forms::MsgBox(QStringLiteral("A screen saver file has not been selected yet, unable to "
                                     "view name of file..."),
                      forms::vbInformation, Caption);
        return;
    }
    // The description comes from the show loaded in memory, not from a new read of the file.
    const QString comment = ModuleSlides::Options.ShowComment;
    forms::MsgBox(QStringLiteral("Current screen saver file:") + MainModule::CrLf2 + show +
                      MainModule::CrLf2 + QStringLiteral("Description:") + MainModule::CrLf2 +
                      (comment.isEmpty() ? QStringLiteral("(None)") : comment),
                  forms::vbInformation, Caption);
}

void SaverSetup::lblSoundFile_Click()
{
    const QString sound = lblSoundFile->text();
    // The order of the tests picks the message: a sound file is named if there is one; otherwise
    // an empty show name means nothing was chosen, and what remains is a show without sound.
    if (!sound.isEmpty())
        forms::MsgBox(QStringLiteral("Current sound file:") + MainModule::CrLf2 + sound,
                      forms::vbInformation, Caption);
    else if (lblCurrentFile->text().isEmpty())
        forms::MsgBox(QStringLiteral("A screen saver file has not been selected yet, unable to "
                                     "view name of sound file..."),
                      forms::vbInformation, Caption);
    else
        forms::MsgBox(QStringLiteral("The selected screen saver did not come with a sound file..."),
                      forms::vbInformation, Caption);
}
