// The slide description editor's display options: the Properties, Background and Drop Shadow
// tabs, the samples that show the choice, the whole-show buttons of the last two tabs, the
// preview, and the moves between the controls, the working option values and the settings.

#include "frmDescription.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "FontSubstitutes.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShowWindowState.h"
#include "SlideLayout.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextCursor>

#include <cmath>

using namespace MainModule;

namespace {

// Moves display options between the dialog's controls, the SlideDesc working values and the option
// string kept for each slide. The click handlers mostly change just controls, samples and the
// colour and font members; SaveDescOptions then copies these into the working values, and
// GetDescOptionsString packs them into a string for the slide. OptionOverlay_Click switches the
// background and shadow features off, and showMode brings them back for the other two modes. Code
// that reads the working values must call SaveDescOptions first, or it sees older settings.
constexpr int HelpTopic = 1470;
const QString Title = QStringLiteral("Pictavo");
// The dialog's own background, light grey.
const QColor DialogBack = QColor(0xC0, 0xC0, 0xC0);

// Red goes into the lowest byte and blue into the third, the Windows order and the reverse of
// Qt's. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. The result is never negative,
// which leaves -1 free to mean the slide's own background colour.
qint32 windowsColour(const QColor &colour)
{
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QColor fromWindows(qint32 value)
{
    return QColor(SlideLayout::fromWindowsColour(value));
}

// The palette is copied, changed in one role and set back, so a text colour set earlier survives.
// Auto fill is needed because a plain label does not paint its Window colour by itself.
void setFill(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// WindowText is the role a label draws its text with; the fill set by setFill is not touched.
void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

// Halves go to the even neighbour, as the runtime rounds.
qint16 roundedSize(double points)
{
    // With the default rounding mode 10.5 becomes 10 and 11.5 becomes 12, where qRound would give
    // 11 and 12.
    return qint16(std::nearbyint(points));
}

} // namespace

// The choice of signal matters here. Radio buttons with clicked react to the user alone, so code
// that checks one must call its handler itself, as ComboLocation_Click does. The signals toggled
// and currentIndexChanged also come when code changes the value, but not when it sets the value
// already there.
void frmDescription::connectOptions()
{
    connect(OptionOverlay, &QRadioButton::clicked, this, &frmDescription::OptionOverlay_Click);
    connect(OptionLocation, &QRadioButton::clicked, this, &frmDescription::OptionLocation_Click);
    connect(OptionScroll, &QRadioButton::clicked, this, &frmDescription::OptionScroll_Click);
    // The signal activated comes only from the user's choice, so the reset to row 0 in showMode
    // does not call ComboLocation_Click.
    connect(ComboLocation, &QComboBox::activated, this, &frmDescription::ComboLocation_Click);
    connect(CmdFont, &QPushButton::clicked, this, &frmDescription::CmdFont_Click);
    connect(CmdColor, &QPushButton::clicked, this, &frmDescription::CmdColor_Click);
    connect(lblFontName, &forms::Label::Click, this, &frmDescription::lblFontName_Click);
    connect(CmdSetAll, &QPushButton::clicked, this, &frmDescription::CmdSetAll_Click);
    // A check box's Click comes with every change of its value, by the user or by the code.
    connect(CheckFontBack, &QCheckBox::toggled, this, &frmDescription::CheckFontBack_Click);
    connect(OptionSBack, &QRadioButton::clicked, this, &frmDescription::OptionSBack_Click);
    connect(OptionCBack, &QRadioButton::clicked, this, &frmDescription::OptionCBack_Click);
    connect(CmdBackground, &QPushButton::clicked, this, &frmDescription::CmdBackground_Click);
    connect(CheckBorder, &QCheckBox::toggled, this, &frmDescription::CheckBorder_Click);
    connect(Check3DBox, &QCheckBox::toggled, this, &frmDescription::Check3DBox_Click);
    connect(CmdSetBack, &QPushButton::clicked, this, &frmDescription::CmdSetBack_Click);
    connect(CheckShadow, &QCheckBox::toggled, this, &frmDescription::CheckShadow_Click);
    // CmdPlus_Click and CmdMinus_Click rely on this connection: they change the row and leave
    // moving the sample to it.
    connect(ComboDistance, &QComboBox::currentIndexChanged, this, &frmDescription::ShowDropShadow);
    // A change of direction toggles two buttons, the old one off and the new one on, and so runs
    // the slot twice. That does no harm, since ShowDropShadow works out the position afresh each
    // time.
    for (QRadioButton *direction : {OptionTL, OptionTR, OptionBL, OptionBR})
        connect(direction, &QRadioButton::toggled, this, &frmDescription::ShowDropShadow);
    connect(Cmd1, &QPushButton::clicked, this, &frmDescription::Cmd1_Click);
    connect(CmdPlus, &QPushButton::clicked, this, &frmDescription::CmdPlus_Click);
    connect(CmdMinus, &QPushButton::clicked, this, &frmDescription::CmdMinus_Click);
    connect(CmdDropColor, &QPushButton::clicked, this, &frmDescription::CmdDropColor_Click);
    connect(CmdAllShadow, &QPushButton::clicked, this, &frmDescription::CmdAllShadow_Click);
    // The box holds a description of the show file: at most its limit, and no double quote,
    // which the file cannot hold (typing is refused; a paste is mended here).
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText below raises textChanged again. The second pass finds a text within the
        // limit and without quotes and returns here, which ends the recursion.
        const QString text = Text1->toPlainText();
        if (text.size() <= ModuleSlides::DescriptionLimit && !text.contains(u'"'))
            return;
        QString mended = text;
        // Quotes go before the cut, so they use up none of the limit: a text one character too
        // long that holds two quotes loses just the quotes.
        mended.remove(u'"');
        mended.truncate(ModuleSlides::DescriptionLimit);
        // The cursor position belongs to the longer text and is held to the end of the mended one,
        // as Qt refuses a position beyond the end.
        const int position = std::min<int>(Text1->textCursor().position(), int(mended.size()));
        Text1->setPlainText(mended);
        // setPlainText has put the cursor at the start, so it is set back for the user to type on.
        QTextCursor cursor = Text1->textCursor();
        cursor.setPosition(position);
        Text1->setTextCursor(cursor);
    });
}

// Gives the three samples one font, so that the shadow has the same shape as the text above it.
// For a font that is not found, the user is told and the previous name stays, while size, bold and
// italic are still taken over.
void frmDescription::applySampleFont(const QString &name, double size, bool bold, bool italic)
{
    const QString face = platform::installedFontFamily(name);
    if (face.isEmpty()) {
        forms::MsgBox(QStringLiteral("The font that was specified for the current description "
                                     "could not be found on your system.") +
                          CrLf2 + QStringLiteral("Not Installed: ") + name,
                      forms::vbOKOnly | forms::vbInformation, Title);
    } else {
        // The name as given is kept, not the face found for it, so saving does not replace the
        // slide's font with a substitute.
        m_fontName = name;
    }
    m_fontSize = size;
    m_fontBold = bold;
    m_fontItalic = italic;
    // The face is looked up again because m_fontName may be the earlier name when the new one was
    // not found.
    QFont font(platform::installedFontFamily(m_fontName));
    // Qt accepts only point sizes above zero. The limit applies to the drawn font alone;
    // m_fontSize keeps the value it was given.
    font.setPointSizeF(std::max(1.0, m_fontSize));
    font.setBold(bold);
    font.setItalic(italic);
    lblFontName->setFont(font);
    lblFontName->setText(m_fontName);
    lblDropFont->setFont(font);
    lblDropShadow->setFont(font);
}

// The shadow sample is left out, since setShadowColor gives it a colour of its own.
void frmDescription::setForeColor(const QColor &colour)
{
    m_foreColor = colour;
    setTextColour(*lblFontName, colour);
    setTextColour(*lblDropFont, colour);
}

// m_textBackFill is what SaveDescOptions stores as the custom colour, so a new custom colour has
// to come through here and not just through setFill.
void frmDescription::setTextBackFill(const QColor &colour)
{
    m_textBackFill = colour;
    setFill(*lblTextBack, colour);
}

void frmDescription::setShadowColor(const QColor &colour)
{
    m_shadowColor = colour;
    setTextColour(*lblDropShadow, colour);
}

// Colours the backs of the font and shadow samples without touching m_textBackFill.
// CheckFontBack_Click can therefore show the grey of the dialog while the chosen colour is kept.
void frmDescription::setSampleBacks(const QColor &colour)
{
    setFill(*lblBackColor, colour);
    setFill(*lblBox2, colour);
}

// Replaces all fourteen working values from the controls and the font and colour members. It
// writes neither to a slide nor to the settings file; callers do that afterwards.
void frmDescription::SaveDescOptions()
{
    // The last case also covers no button being checked, which then counts as scrolling.
    SlideDescMode = OptionOverlay->isChecked() ? 0 : OptionLocation->isChecked() ? 1 : 2;
    SlideDescLoc = qint16(ComboLocation->currentIndex());
    SlideDescSpeed = qint16(SliderSpeed->value());
    SlideDescFont = m_fontName;
    SlideDescSize = roundedSize(m_fontSize);
    // Italic counts 1 and bold 2, so bold italic is saved as 3 and a regular face as 0.
    SlideDescStyle = qint16((m_fontItalic ? 1 : 0) + (m_fontBold ? 2 : 0));
    SlideDescForeColor = windowsColour(m_foreColor);
    SlideDescUseBack = CheckFontBack->isChecked() ? 1 : 0;
    // -1 stands for the slide's own background, so the saved choice follows the slide instead of
    // fixing the colour the sample shows now.
    SlideDescBackColor = OptionSBack->isChecked() ? -1 : windowsColour(m_textBackFill);
    // 0 is no border, 1 a plain one and 2 the 3D one. A tick left in the disabled 3D box does not
    // count while the border is off.
    SlideDescBorder = !CheckBorder->isChecked() ? 0 : !Check3DBox->isChecked() ? 1 : 2;
    SlideDescShadow = CheckShadow->isChecked() ? 1 : 0;
    // The row is saved, not the number of pixels: a distance of 4 pixels is stored as 3, and
    // ShowDropShadow adds the one back.
    SlideDescShadDist = qint16(ComboDistance->currentIndex());
    SlideDescShadDir = OptionTL->isChecked()   ? 0
                       : OptionTR->isChecked() ? 1
                       : OptionBL->isChecked() ? 2
                                               : 3;
    SlideDescShadColor = windowsColour(m_shadowColor);
}

// Writes the working values, not the controls, so what counts is the last SaveDescOptions or
// ParseDescOptionsString before the call. The file is loaded before the keys are set and saved
// once after the last of them. Colours are written as signed decimal numbers, for example 33023,
// or -1 for the slide's own background.
void frmDescription::WriteDescOptions()
{
    const QString ini = AppPath + QStringLiteral("PICTAVO.INI");
    ModuleINI::LoadIniFile(ini);
    const QString viewer = QStringLiteral("Viewer");
    const std::pair<const char *, QString> keys[] = {
        {"SlideDescLoc", QString::number(SlideDescLoc)},
        {"SlideDescSpeed", QString::number(SlideDescSpeed)},
        {"SlideDescFont", SlideDescFont},
        {"SlideDescSize", QString::number(SlideDescSize)},
        {"SlideDescStyle", QString::number(SlideDescStyle)},
        {"SlideDescForeColor", QString::number(SlideDescForeColor)},
        {"SlideDescUseBack", QString::number(SlideDescUseBack)},
        {"SlideDescBackColor", QString::number(SlideDescBackColor)},
        {"SlideDescBorder", QString::number(SlideDescBorder)},
        {"SlideDescShadow", QString::number(SlideDescShadow)},
        {"SlideDescShadDist", QString::number(SlideDescShadDist)},
        {"SlideDescShadDir", QString::number(SlideDescShadDir)},
        {"SlideDescShadColor", QString::number(SlideDescShadColor)},
    };
    for (const auto &[key, value] : keys)
        ModuleINI::SetIniValue(viewer, QString::fromLatin1(key), value);
    ModuleINI::SaveIniFile(ini);
}

// The offset is one step per pixel along a diagonal: row 2 with Top-Right gives n = 3 and moves
// the shadow 3 to the right and 3 up. Bottom-Right is the case left over when none of the other
// three is checked.
void frmDescription::ShowDropShadow()
{
    int dx = 1;
    int dy = 1;
    if (OptionTL->isChecked()) {
        dx = -1;
        dy = -1;
    } else if (OptionTR->isChecked()) {
        dy = -1;
    } else if (OptionBL->isChecked()) {
        dx = -1;
    }
    // Without a chosen row the index is -1 and n is 0, which puts the shadow exactly behind the
    // text.
    const int n = ComboDistance->currentIndex() + 1;
    // Measured from the text sample and not from the shadow's last place, so repeated calls do not
    // add up.
    lblDropShadow->move(lblDropFont->pos() + QPoint(n * dx, n * dy));
}

// Leaves only what the simple overlay needs: the font, location, background and shadow controls
// are hidden or disabled and the two notes appear. CheckBorder and Check3DBox are hidden but keep
// their ticks, so the border returns when showMode runs.
void frmDescription::OptionOverlay_Click()
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             lblLocation, ComboLocation, lblSpeed, lblSlow, lblFast, SliderSpeed, CmdFont, CmdColor,
             lblBackColor, lblFontName, lblBox})
        control->setVisible(false);
    CheckFontBack->setChecked(false);
    // Called directly because setChecked sends no signal if the box was already clear. It must
    // come before the box is disabled, since the handler does nothing for a disabled box.
    CheckFontBack_Click();
    CheckFontBack->setEnabled(false);
    CmdSetBack->setEnabled(false);
    // Hidden after CheckFontBack_Click, which may just have shown lblSquare again for a plain
    // border.
    for (QWidget *control : std::initializer_list<QWidget *>{CheckBorder, Check3DBox, lblTextBack,
                                                             lblSquare, lbl3DBorder})
        control->setVisible(false);
    CheckShadow->setChecked(false);
    CheckShadow->setEnabled(false);
    // Unlike CheckFontBack_Click, this handler has no test for a disabled box, so it may follow
    // the disabling.
    CheckShadow_Click();
    CmdAllShadow->setEnabled(false);
    lblNote1->setVisible(true);
    lblNote2->setVisible(true);
}

// Common part of the location mode (1) and the scroll mode (2): undoes what OptionOverlay_Click
// hid and disabled. With byUser false it leaves the ticks for background, shadow and "show
// descriptions" alone, so the settings of a slide being shown are not altered.
void frmDescription::showMode(int mode, bool byUser)
{
    lblLocation->setVisible(true);
    ComboLocation->setVisible(true);
    for (QWidget *speed : std::initializer_list<QWidget *>{lblSpeed, lblSlow, lblFast, SliderSpeed})
        speed->setVisible(mode == 2);
    for (QWidget *control :
         std::initializer_list<QWidget *>{CmdFont, CmdColor, lblBackColor, lblFontName})
        control->setVisible(true);
    // Rows above 9 are movements and mean nothing for a text that stands still. Row 9,
    // "Bottom-Right", is kept; row 10 falls back to row 0, "<Center>".
    if (mode == 1 && ComboLocation->currentIndex() > 9)
        ComboLocation->setCurrentIndex(0);
    lblBox->setVisible(true);
    CheckFontBack->setEnabled(true);
    // The box has to be enabled first, or the handler would return at once and leave the sample as
    // the overlay mode had it.
    CheckFontBack_Click();
    CmdSetBack->setEnabled(true);
    // Runs after the background is settled, because the choice of border frame depends on whether
    // CheckFontBack is on.
    CheckBorder_Click();
    CheckBorder->setVisible(true);
    Check3DBox->setVisible(true);
    CheckShadow->setEnabled(true);
    CmdAllShadow->setEnabled(true);
    lblNote1->setVisible(false);
    lblNote2->setVisible(false);
    if (byUser) {
        // The user turns the description on: the back box and shadow of the last slide shown
        // in another mode come back with it.
        if (SavedDescUseBack == 1)
            CheckFontBack->setChecked(true);
        if (SavedDescShadow == 1)
            CheckShadow->setChecked(true);
        CheckDescriptions->setChecked(true);
    }
    forms::DoEvents();
    (mode == 1 ? OptionLocation : OptionScroll)->setFocus();
}

// Counts as the user's act only if the dialog is not filling in a slide and forms::isBusy does not
// report work in progress.
void frmDescription::OptionLocation_Click()
{
    showMode(1, !m_showingSlide && !forms::isBusy());
}

void frmDescription::OptionScroll_Click()
{
    showMode(2, !m_showingSlide && !forms::isBusy());
}

// Choosing a movement, such as row 18 "Top to Bottom", in location mode switches to scrolling. The
// handler is called by hand because setChecked does not raise clicked. Rows 0 to 9 leave the mode
// as it is.
void frmDescription::ComboLocation_Click()
{
    if (ComboLocation->currentIndex() > 9 && !OptionScroll->isChecked()) {
        OptionScroll->setChecked(true);
        OptionScroll_Click();
    }
}

void frmDescription::CmdFont_Click()
{
    CommonDialog1->setFlags(forms::cdlCFScreenFonts | forms::cdlCFHelpButton |
                            forms::cdlCFForceFontExist);
    CommonDialog1->setHelpContext(HelpTopic);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    CommonDialog1->setFontName(m_fontName);
    CommonDialog1->setFontSize(m_fontSize);
    CommonDialog1->setFontBold(m_fontBold);
    CommonDialog1->setFontItalic(m_fontItalic);
    // A result other than 0 means no font was chosen, and the sample stays unchanged.
    if (CommonDialog1->ShowFont() != 0)
        return;
    applySampleFont(CommonDialog1->FontName(), CommonDialog1->FontSize(), CommonDialog1->FontBold(),
                    CommonDialog1->FontItalic());
}

// The colour passed in is where the dialog starts, and it is replaced only when the result is
// true. Callers pass a copy and store it through their own setter, so a cancelled choice changes
// nothing.
bool frmDescription::chooseColour(QColor &colour)
{
    CommonDialog1->setFlags(forms::cdlCCRGBInit | forms::cdlCCHelpButton);
    CommonDialog1->setHelpContext(HelpTopic);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    CommonDialog1->setColor(windowsColour(colour));
    if (CommonDialog1->ShowColor() != 0)
        return false;
    colour = fromWindows(qint32(CommonDialog1->Color()));
    return true;
}

void frmDescription::CmdColor_Click()
{
    QColor colour = m_foreColor;
    if (chooseColour(colour))
        setForeColor(colour);
}

// Shows the size as held in the dialog: 10.5 appears as 10.5, although SaveDescOptions stores 10.
void frmDescription::lblFontName_Click()
{
    const auto yesNo = [](bool on) {
        return on ? QStringLiteral("True") : QStringLiteral("False");
    };
    forms::MsgBox(QStringLiteral("Currently selected font:") + CrLf2 + QStringLiteral("Name: ") +
                      m_fontName + CrLf + QStringLiteral("Size: ") + QString::number(m_fontSize) +
                      CrLf + QStringLiteral("Bold: ") + yesNo(m_fontBold) + CrLf +
                      QStringLiteral("Italic: ") + yesNo(m_fontItalic),
                  forms::vbOKOnly | forms::vbInformation, Title);
}

// Decides which sample parts show the background. It does nothing while the box is disabled, that
// is in overlay mode, where these parts must stay hidden.
void frmDescription::CheckFontBack_Click()
{
    if (!CheckFontBack->isEnabled())
        return;
    const bool on = CheckFontBack->isChecked();
    for (QWidget *control :
         std::initializer_list<QWidget *>{OptionSBack, OptionCBack, lblTextBack, CmdBackground})
        control->setVisible(on);
    if (on) {
        // With the fill visible, lblTextBack draws the plain border on its own edge, so the
        // separate frame is not needed.
        lblSquare->setVisible(false);
        setSampleBacks(m_textBackFill);
    } else {
        setSampleBacks(DialogBack);
        // Without the fill, a plain border needs the separate frame. A 3D border has its own
        // label, which does not depend on the fill.
        if (CheckBorder->isChecked() && !Check3DBox->isChecked())
            lblSquare->setVisible(true);
    }
}

// Shows the current slide's background in the three samples. The colour also lands in
// m_textBackFill, but as long as this option is checked SaveDescOptions stores -1 instead of it.
void frmDescription::OptionSBack_Click()
{
    CmdBackground->setEnabled(false);
    const auto slide = size_t(CurrentSlide);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor colour = QColor(SlideLayout::backgroundColour(
        ModuleSlides::SlideColorIndex[slide], ModuleSlides::SlideColor[slide], buttonFace.rgb()));
    setFill(*lblBackColor, colour);
    setTextBackFill(colour);
    setFill(*lblBox2, colour);
}

void frmDescription::OptionCBack_Click()
{
    CmdBackground->setEnabled(true);
    // A value of 0 or more is a custom colour from the working values and is shown again. With -1
    // there is none, and the samples keep their present colour as the starting point for the
    // user's choice.
    if (SlideDescBackColor >= 0) {
        const QColor colour = fromWindows(SlideDescBackColor);
        setFill(*lblBackColor, colour);
        setTextBackFill(colour);
        setFill(*lblBox2, colour);
    }
}

void frmDescription::CmdBackground_Click()
{
    QColor colour = m_textBackFill;
    if (!chooseColour(colour))
        return;
    setTextBackFill(colour);
    setFill(*lblBackColor, colour);
    setFill(*lblBox2, colour);
}

// Also called by showMode to bring the frames in line with the ticks. With the border on, the
// choice between the plain and the raised frame is left to Check3DBox_Click, which therefore comes
// last.
void frmDescription::CheckBorder_Click()
{
    if (CheckBorder->isChecked()) {
        if (!CheckFontBack->isChecked())
            lblSquare->setVisible(true);
        Check3DBox->setEnabled(true);
        lblTextBack->setFrameShape(QFrame::Box);
        Check3DBox_Click();
    } else {
        Check3DBox->setEnabled(false);
        lblTextBack->setFrameShape(QFrame::NoFrame);
        lbl3DBorder->setVisible(false);
        lblSquare->setVisible(false);
    }
}

// The raised frame replaces the plain one, so the two are not shown together. The plain frame
// comes back only without a font background, where lblTextBack is not there to draw it.
void frmDescription::Check3DBox_Click()
{
    if (Check3DBox->isChecked()) {
        lbl3DBorder->setVisible(true);
        lblSquare->setVisible(false);
    } else {
        lbl3DBorder->setVisible(false);
        if (!CheckFontBack->isChecked())
            lblSquare->setVisible(true);
    }
}

// Hiding FrameDirection and lblBox2 takes the widgets inside them along. CmdAllShadow is not in
// the list, so "no shadow" can still be applied to the whole show.
void frmDescription::CheckShadow_Click()
{
    const bool on = CheckShadow->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{
             lblDropShadow, lblDropFont, lblBox2, lblDMsg, ComboDistance, CmdMinus, CmdPlus, Cmd1,
             lblPixels, FrameDirection, CmdDropColor})
        control->setVisible(on);
}

// Goes round from the last row to the first: with five rows, 3 becomes 4 and 4 becomes 0. No
// selection (-1) also leads to row 0.
void frmDescription::CmdPlus_Click()
{
    const int index = ComboDistance->currentIndex();
    ComboDistance->setCurrentIndex(index < 0 || index >= ComboDistance->count() - 1 ? 0
                                                                                    : index + 1);
    ComboDistance->setFocus();
}

// Goes round the other way: with five rows, 0 becomes 4, and no selection leads to the last row as
// well.
void frmDescription::CmdMinus_Click()
{
    const int index = ComboDistance->currentIndex();
    ComboDistance->setCurrentIndex(index <= 0 ? ComboDistance->count() - 1 : index - 1);
    ComboDistance->setFocus();
}

void frmDescription::CmdDropColor_Click()
{
    QColor colour = m_shadowColor;
    if (chooseColour(colour))
        setShadowColor(colour);
}

// Copies one group of settings to the slides and leaves their other options alone. This takes a
// round trip per slide: unpack its string into the working values, replace the group's values,
// pack it again.
void frmDescription::setAllSlides(Group group)
{
    if (forms::isBusy())
        return;
    const QString question =
        group == Group::Background
            ? QStringLiteral("Apply the selected background settings to all of the "
                             "descriptions in the slide show?")
            : QStringLiteral("Apply the selected drop shadow settings to all of the "
                             "descriptions in the slide show?");
    // The answer passes through the shared DialogResult, so a value held there before is lost.
    DialogResult = forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, Title);
    if (DialogResult != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SaveDescOptions();
    auto &slideOptions = ModuleSlides::SlideDescOptions;
    // The current slide is stored from the controls first. The loop reads its string like the
    // others, and would otherwise bring back its older settings.
    slideOptions[size_t(CurrentSlide)] = GetDescOptionsString();
    // Local copies are needed because ParseDescOptionsString overwrites the working values at each
    // slide.
    const auto useBack = SlideDescUseBack;
    const auto backColor = SlideDescBackColor;
    const auto border = SlideDescBorder;
    const auto shadow = SlideDescShadow;
    const auto distance = SlideDescShadDist;
    const auto direction = SlideDescShadDir;
    const auto shadowColour = SlideDescShadColor;
    // If SlideCount is not set, slideEnd supplies the number; the clamp keeps the loop within 0
    // and MaxSlides in either case.
    const int count = std::clamp<int>(
        ModuleSlides::SlideCount > 0 ? ModuleSlides::SlideCount : ModuleSlides::slideEnd(), 0,
        ModuleSlides::MaxSlides);
    for (int i = 0; i < count; ++i) {
        ParseDescOptionsString(slideOptions[size_t(i)]);
        if (group == Group::Background) {
            SlideDescUseBack = useBack;
            SlideDescBackColor = backColor;
            SlideDescBorder = border;
        } else {
            SlideDescShadow = shadow;
            SlideDescShadDist = distance;
            SlideDescShadDir = direction;
            SlideDescShadColor = shadowColour;
        }
        slideOptions[size_t(i)] = GetDescOptionsString();
    }
    // After the loop the working values are those of the last slide handled, so the current
    // slide's are loaded again to match the controls.
    ParseDescOptionsString(slideOptions[size_t(CurrentSlide)]);
    forms::setMousePointer(forms::vbDefault);
}

void frmDescription::CmdSetBack_Click()
{
    setAllSlides(Group::Background);
}

void frmDescription::CmdAllShadow_Click()
{
    setAllSlides(Group::Shadow);
}

// Stores the text and options of the current slide in the loaded show before opening the viewer,
// so the preview shows edits not yet confirmed with OK.
void frmDescription::CmdPreview_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    FullScreenFile = lblFilename->text();
    SlideShowMode = false;
    // Set just for the time the viewer is open. showModal returns when that window closes, and the
    // flag is cleared directly after it.
    ShowWindow::settings.DescPreviewMode = true;
    QString text = Text1->toPlainText();
    // Takes off spaces only, not line breaks or tabs as trimmed() would. A text of nothing but
    // spaces ends up empty, which stops both loops. The text in the box itself is not changed.
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    ModuleSlides::SlideDescription[size_t(CurrentSlide)] = text;
    SaveDescOptions();
    // Follows SaveDescOptions because the string is packed from the working values, not from the
    // controls.
    ModuleSlides::SlideDescOptions[size_t(CurrentSlide)] = GetDescOptionsString();
    StartSlideIndex = CurrentSlide;
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
    ShowWindow::settings.DescPreviewMode = false;
    // Selects the whole text on return, so that typing replaces it.
    QTextCursor cursor = Text1->textCursor();
    cursor.select(QTextCursor::Document);
    Text1->setTextCursor(cursor);
    Text1->setFocus();
    forms::setMousePointer(forms::vbDefault);
}
