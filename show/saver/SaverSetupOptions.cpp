// The screen saver settings dialog's options: a show's settings applied to the controls, the
// background colour with its preview, the interval and the password.

#include "SaverSetup.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "MainModule.h"
#include "PictureBoxGdi.h"
#include "ScreenSaverPasswordChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <algorithm>

// Applies a show's state to the controls. Qt's setChecked does not emit clicked, so the handlers
// that keep other controls in step are called by hand: CheckKeepInt_Click directly, the colour
// handlers through chooseColorOption.
void SaverSetup::fill(const ModuleSlides::SaverDialogState &state)
{
    m_showReadWhole = state.readWhole;
    lblSoundTab->setText(state.soundTab);
    lblSoundFile->setText(state.soundText);
    lblSoundFile->setAlignment((state.soundTextLeft ? Qt::AlignLeft : Qt::AlignHCenter) |
                               Qt::AlignVCenter);
    OptionYesSound->setEnabled(state.soundOptionsEnabled);
    OptionNoSound->setEnabled(state.soundOptionsEnabled);
    OptionYesSound->setChecked(state.yesSound);
    OptionNoSound->setChecked(!state.yesSound);
    CheckRandom->setChecked(state.random);

    // An index outside the list is pulled to the nearest entry: -1 selects the first and anything
    // past IntervalEntries - 1 the last.
    ComboInterval->setCurrentIndex(std::clamp(state.intervalIndex, 0, IntervalEntries - 1));
    CheckKeepInt->setVisible(state.keepIntervals);
    CheckKeepInt->setChecked(state.keepIntervals);
    // Has to follow the setChecked above, because it reads the box to decide whether the interval
    // list can be used.
    CheckKeepInt_Click();

    OptionKeepBC->setVisible(state.keepStoredVisible);
    // KeepStored stands for no single colour, so only its button is set and the preview keeps the
    // colour it had.
    if (state.background == ModuleSlides::SaverDialogState::KeepStored)
        OptionKeepBC->setChecked(true);
    else
        chooseColorOption(colorOption(state.background));
    // Comes after the option is chosen: for a custom background the click handler has just painted
    // m_customColor, and the show's own colour has to replace it.
    if (state.paintColor)
        setPreviewColor(state.color);
}

QRadioButton *SaverSetup::colorOption(ModuleSlides::SaverDialogState::Background background) const
{
    using Background = ModuleSlides::SaverDialogState::Background;
    switch (background) {
    case Background::Black:
        return Option1;
    case Background::White:
        return Option2;
    case Background::System:
        return Option3;
    case Background::DarkBlue:
        return Option4;
    case Background::DarkRed:
        return Option5;
    case Background::DarkBrown:
        return Option6;
    case Background::Custom:
        return OptionCustomColor;
    case Background::KeepStored:
        return OptionKeepBC;
    }
    // Reached only by a value outside the enumeration, so the caller gets a button and not a null
    // pointer.
    return Option1;
}

// Checks a button and runs its handler, so that button and preview change together. OptionKeepBC
// matches no branch and leaves the preview alone.
void SaverSetup::chooseColorOption(QRadioButton *option)
{
    option->setChecked(true);
    if (option == Option1)
        Option1_Click();
    else if (option == Option2)
        Option2_Click();
    else if (option == Option3)
        Option3_Click();
    else if (option == Option4)
        Option4_Click();
    else if (option == Option5)
        Option5_Click();
    else if (option == Option6)
        Option6_Click();
    else if (option == OptionCustomColor)
        OptionCustomColor_Click();
}

void SaverSetup::setPreviewColor(long color)
{
    // The value is kept as given, which may be a system colour, and only the palette receives the
    // converted one. CmdBackground_Click later starts from this member.
    m_previewColor = color;
    QPalette palette = lblColor->palette();
    palette.setColor(QPalette::Window, forms::qColor(color));
    lblColor->setPalette(palette);
}

void SaverSetup::Option1_Click()
{
    setPreviewColor(forms::RGB(0, 0, 0));
}

void SaverSetup::Option2_Click()
{
    setPreviewColor(forms::RGB(255, 255, 255));
}

void SaverSetup::Option3_Click()
{
    setPreviewColor(forms::vbButtonFace);
}

void SaverSetup::Option4_Click()
{
    setPreviewColor(forms::RGB(0, 0, 64));
}

void SaverSetup::Option5_Click()
{
    setPreviewColor(forms::RGB(64, 0, 0));
}

void SaverSetup::Option6_Click()
{
    setPreviewColor(forms::RGB(64, 64, 64));
}

void SaverSetup::OptionCustomColor_Click()
{
    setPreviewColor(m_customColor);
}

void SaverSetup::CmdBackground_Click()
{
    CommonDialog1->setFlags(forms::cdlCCRGBInit | forms::cdlCCHelpButton);
    // A system colour starts the dialog at the colour it stands for.
    CommonDialog1->setColor(forms::rgbValue(forms::qColor(m_previewColor)));
    CommonDialog1->setHelpContext(ColorHelpContext);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    CommonDialog1->setCancelError(false);
    // A non-zero result leaves before anything is changed, so the chosen option and the preview
    // stay as they were.
    if (CommonDialog1->ShowColor() != 0)
        return;
    // Selecting the custom option shows the program's custom colour; the colour just chosen
    // is what the user wants to see (and what OK stores).
    const long chosen = CommonDialog1->Color();
    chooseColorOption(OptionCustomColor);
    setPreviewColor(chosen);
}

void SaverSetup::CheckKeepInt_Click()
{
    // A checked box disables the list with its label and picture, but does not change the selected
    // interval, which is there again once the box is cleared.
    const bool free = !CheckKeepInt->isChecked();
    ComboInterval->setEnabled(free);
    Label2->setEnabled(free);
    Image3->setEnabled(free);
}

void SaverSetup::CmdPassChange_Click()
{
    MainModule::ApiResult =
        qint32(forms::PwdChangePasswordA(forms::ScreenSaverProvider, this, 0, 0));
}
