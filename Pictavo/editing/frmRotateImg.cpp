/*
 * Builds the rotate dialog in code, checks the typed angle and gives the main window an edit that
 * paints the turned picture onto a fresh canvas. The constructor loads the last choices from
 * MainModule; the preset buttons only fill the angle box, so CmdRotate_Click works from one
 * source, the box's text. Angle, direction and size choice go back to MainModule once the angle
 * has passed its checks, whereas a background colour is stored as soon as it is picked. m_swatch
 * holds the colour as a number and must change through setSwatch, which recolours the sample too.
 */
#include "frmRotateImg.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleEdit.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "PictureBoxGdi.h"
#include "Pointer.h"
#include "RuntimeNumber.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

constexpr int helpTopic = 1190;
const QString Title = QStringLiteral("Pictavo");

} // namespace

frmRotateImg::frmRotateImg()
{
    setObjectName(QStringLiteral("frmRotateImg"));
    // CustomizeWindowHint drops the default title bar set, so just the title and the close box
    // named here appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Rotate Image"));
    forms::setHelpContextId(*this, helpTopic);
    // Positions and sizes are in twips, 1440 to the inch. At 15 twips a pixel this form is 441 by
    // 289 pixels.
    setFixedSize(forms::pixelsFromTwips(6615), forms::pixelsFromTwips(4335));

    auto *frame = new QGroupBox(QStringLiteral("Specify amount to rotate image:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*frame, 120, 120, 6375, 3375);
    QLabel *angleLabel =
        forms::label(*frame, "Label1", QStringLiteral("&Angle (Degrees):"), {240, 360, 2175, 255});
    txtAngle = new QLineEdit(frame);
    txtAngle->setObjectName(QStringLiteral("txtAngle"));
    // Three characters are enough for 180, but also let 999 through, so CmdRotate_Click still
    // checks the range.
    txtAngle->setMaxLength(3);
    txtAngle->setToolTip(QStringLiteral("Enter a number between 1 and 180."));
    forms::moveInTwips(*txtAngle, 240, 660, 975, 315);
    angleLabel->setBuddy(txtAngle);
    forms::label(*frame, "Label2", QStringLiteral("(1 - 180)"), {1320, 705, 975, 255});
    // Makes one preset button. The click handler keeps the bare angle pointer, which is sound
    // because the callers pass string literals, and these live as long as the program. A text
    // built at run time would have to be copied instead.
    const auto preset = [this, frame](const char *name, const char *caption, int left,
                                      const char *angle) {
        QPushButton *button =
            forms::button(*frame, name, QString::fromLatin1(caption), {left, 1140, 615, 375},
                          QStringLiteral("Rotate %1 degrees.").arg(QString::fromLatin1(angle)));
        connect(button, &QPushButton::clicked, this, [this, angle] {
            txtAngle->setText(QString::fromLatin1(angle));
            focusAngle();
        });
        return button;
    };
    // The buttons are 615 twips wide and start 660 apart (240, 900, 1560, 2220), leaving a gap of
    // 45.
    Cmd45 = preset("Cmd45", "&45", 240, "45");
    Cmd90 = preset("Cmd90", "&90", 900, "90");
    Cmd135 = preset("Cmd135", "&135", 1560, "135");
    Cmd180 = preset("Cmd180", "1&80", 2220, "180");

    auto *direction = new QGroupBox(QStringLiteral("Direction:"), frame);
    forms::moveInTwips(*direction, 3360, 300, 2775, 1215);
    OptionCW = new QRadioButton(QStringLiteral("Cloc&kwise"), direction);
    OptionCW->setObjectName(QStringLiteral("OptionCW"));
    forms::moveInTwips(*OptionCW, 240, 360, 2295, 255);
    OptionCCW = new QRadioButton(QStringLiteral("C&ounter-clockwise"), direction);
    OptionCCW->setObjectName(QStringLiteral("OptionCCW"));
    forms::moveInTwips(*OptionCCW, 240, 720, 2295, 255);
    for (QRadioButton *option : {OptionCW, OptionCCW})
        connect(option, &QRadioButton::clicked, this, &frmRotateImg::focusAngle);

    // The swatch spans 240 to 3255 across and 1920 to 2535 down, so the Background button, 1680 to
    // 3135 by 2040 to 2415, lies inside it. The button is created second and so stays on top.
    Picture1 = forms::label(*frame, "Picture1", QString(), {240, 1920, 3015, 615});
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the label would not paint the palette colour that setSwatch gives it.
    Picture1->setAutoFillBackground(true);
    Picture1->setCursor(Qt::PointingHandCursor);
    Picture1->setToolTip(QStringLiteral("Current background color."));
    CmdBackground = forms::button(*frame, "CmdBackground", QStringLiteral("Background..."),
                                  {1680, 2040, 1455, 375},
                                  QStringLiteral("Click here to select a background color."));
    CheckPreserveSize =
        forms::checkBox(*frame, "CheckPreserveSize",
                        QStringLiteral("&Preserve original image size."), {3360, 2040, 2895, 375});

    CmdHelp = forms::button(*this, "CmdHelp", QStringLiteral("Help"), {240, 3720, 1455, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {3240, 3720, 1455, 495}, QStringLiteral("Don't rotate image."));
    CmdRotate =
        forms::button(*this, "CmdRotate", QStringLiteral("&Rotate"), {4920, 3720, 1455, 495},
                      QStringLiteral("Rotate the current image the specified amount."));
    // Enter in the angle box presses this button, which is why eventFilter lets Return and Enter
    // pass.
    CmdRotate->setDefault(true);
    QFont bold = CmdRotate->font();
    bold.setBold(true);
    CmdRotate->setFont(bold);
    CommonDialog1 = new forms::CommonDialog(this);

    // Each call puts its second widget right after its first, so the calls form a chain and have
    // to run in this order. A new control needs a link on both sides.
    setTabOrder(txtAngle, Cmd45);
    setTabOrder(Cmd45, Cmd90);
    setTabOrder(Cmd90, Cmd135);
    setTabOrder(Cmd135, Cmd180);
    setTabOrder(Cmd180, OptionCW);
    setTabOrder(OptionCW, OptionCCW);
    setTabOrder(OptionCCW, CmdBackground);
    setTabOrder(CmdBackground, CheckPreserveSize);
    setTabOrder(CheckPreserveSize, CmdHelp);
    setTabOrder(CmdHelp, CmdCancel);
    setTabOrder(CmdCancel, CmdRotate);
    txtAngle->installEventFilter(this);

    connect(CmdRotate, &QPushButton::clicked, this, &frmRotateImg::CmdRotate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmRotateImg::CmdCancel_Click);
    connect(CmdBackground, &QPushButton::clicked, this, &frmRotateImg::CmdBackground_Click);
    connect(Picture1, &forms::Label::Click, this, &frmRotateImg::CmdBackground_Click);
    connect(CmdHelp, &QPushButton::clicked, this, [] { ModuleHelp::ShowHelpTopic(helpTopic); });

    // Form_Load: the last choices.
    txtAngle->setText(QString::number(MainModule::RotateAngle));
    (MainModule::RotateDirection != 0 ? OptionCCW : OptionCW)->setChecked(true);
    CheckPreserveSize->setChecked(MainModule::RotatePreserve);
    setSwatch(MainModule::BackColorRGB);
    focusAngle();
}

frmRotateImg::~frmRotateImg() = default;

// Keeps the number and the visible sample in step: m_swatch is what the colour dialog starts from
// and what fills the canvas, the palette is only what the user sees. Only the Window role is
// changed.
void frmRotateImg::setSwatch(long rgb)
{
    m_swatch = rgb;
    QPalette swatch = Picture1->palette();
    swatch.setColor(QPalette::Window, forms::qColor(rgb));
    Picture1->setPalette(swatch);
}

// Selects the whole number so that the next digit replaces it. With 180 in the box and its limit
// of three characters, a digit typed without a selection would be refused.
void frmRotateImg::focusAngle()
{
    txtAngle->setFocus();
    txtAngle->selectAll();
}

// Swallows typed characters other than 0 to 9 before the angle box sees them. Keys that carry no
// text, such as the arrows, pass, as do the editing and dialog keys listed. Text pasted from the
// box's context menu is no key press and does not come through here, so the angle is parsed and
// checked again in CmdRotate_Click.
bool frmRotateImg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtAngle && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Tab &&
            key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape &&
            !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'))
            return true;
    }
    // The selection waits for the next turn of the event loop, because the box's own handling of
    // the focus or mouse click comes after this filter and could undo it. Naming txtAngle as the
    // timer's context cancels the call if the box is destroyed first.
    if (watched == txtAngle && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtAngle, [box = txtAngle] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void frmRotateImg::CmdBackground_Click()
{
    CommonDialog1->setFlags(forms::cdlCCRGBInit | forms::cdlCCHelpButton);
    CommonDialog1->setHelpContext(960);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    // The dialog starts from the present colour, and the result is read back below without asking
    // how the dialog was closed.
    CommonDialog1->setColor(m_swatch);
    CommonDialog1->ShowColor();
    setSwatch(CommonDialog1->Color());
    // Stored at once, so the new colour is remembered even if the rotation is then cancelled.
    MainModule::BackColorRGB = qint32(m_swatch);
    focusAngle();
}

// Each failed check shows a message and returns with the dialog still open and nothing stored.
// Only an angle from 1 to 180 reaches the part that hides the form and starts the edit.
void frmRotateImg::CmdRotate_Click()
{
    if (txtAngle->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You need to enter the angle of rotation first..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        txtAngle->setFocus();
        return;
    }
    // An empty result means that the text could not be read as a 16-bit whole number.
    const std::optional<qint16> angle = rt::CInt(txtAngle->text());
    if (!angle) {
        forms::MsgBox(QStringLiteral("The number that was entered is not valid.") +
                          MainModule::CrLf2 +
                          QStringLiteral("Enter a number between 1 and 180 and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        // Puts an acceptable value in place of the unreadable text, so a second press of Rotate
        // would go ahead. A number out of range is left in the box, selected, for correction.
        txtAngle->setText(QStringLiteral("180"));
        focusAngle();
        return;
    }
    // Digits alone do not ensure the range: 0 and 270 both get this far. A clockwise turn of 270
    // is entered as 90 counter-clockwise.
    if (*angle < 1 || *angle > 180) {
        forms::MsgBox(QStringLiteral("You must enter a number between 1 and 180, unable to "
                                     "rotate image..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        focusAngle();
        return;
    }
    // Hiding the form and letting waiting events run takes it off the screen before the picture is
    // worked on.
    hide();
    forms::DoEvents();
    MainModule::RotateAngle = *angle;
    // 0 is clockwise and 1 counter-clockwise; the constructor reads it back the same way.
    MainModule::RotateDirection = OptionCW->isChecked() ? 0 : 1;
    MainModule::RotatePreserve = CheckPreserveSize->isChecked();
    // Clockwise is negative: 90 clockwise gives about -1.571, 45 counter-clockwise about 0.785.
    const double radians = (OptionCW->isChecked() ? -1.0 : 1.0) * M_PI / 180.0 * *angle;
    // Plain local copies let the edit below capture values alone. It touches neither the dialog
    // nor its controls, so it does not depend on the form still being there.
    const int degrees = *angle;
    const bool preserve = CheckPreserveSize->isChecked();
    const QColor background = forms::qColor(m_swatch);
    // With no main window there is nothing to turn; the choices stay stored and the dialog closes.
    if (MainViewFrm *window = MainViewFrm::current()) {
        window->runEdit(QStringLiteral("&Undo Rotate Arbitrary..."), [=](const QImage &picture) {
            QImage canvas(ModuleEdit::rotateCanvasSize(picture.size(), degrees, preserve),
                          QImage::Format_RGB32);
            // A canvas that could not be created is handed back null, before anything tries to
            // paint on it.
            if (canvas.isNull())
                return canvas;
            // The fill comes before the painting, so the background remains wherever the turned
            // picture does not reach.
            canvas.fill(background);
            ModuleEdit::rotateOnto(picture, canvas, radians);
            return canvas;
        });
    }
    forms::unload(*this);
}

void frmRotateImg::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for Escape and the close box; both then leave by the same path as Cancel.
void frmRotateImg::reject()
{
    CmdCancel_Click();
}
