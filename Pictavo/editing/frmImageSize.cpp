/*
 * Takes a new pixel size for the main window's picture and hands an accepted one to
 * MainViewFrm::resizeTo. The constructor builds and connects the controls and ends in Form_Load,
 * which fills both boxes and sets ImageAspect, the width divided by the height. While the aspect
 * box is ticked, a change in one size box rewrites the other through scaled(); AspectSource tells
 * which box leads, and the focus events seen by eventFilter keep it current. CmdSize_Click checks
 * the entries in a fixed order, and refuse() reports the first failure and returns the focus to a
 * box.
 */
#include "frmImageSize.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "ModuleEdit.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "RuntimeNumber.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

const QString Title = QStringLiteral("Pictavo");
const QString TryAgain = QStringLiteral("Enter another number and then try again...");
constexpr int helpTopic = 1240;

// The other box's number: the text as a number times `factor`, rounded half to even; empty when
// the text is no number or the result does not fit 32 bits.
QString scaled(const QString &text, double factor)
{
    bool ok = false;
    // The C locale keeps the parsing independent of the user's number format.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return {};
    // With a picture of 800 x 600 the aspect is 1.333, so a typed width of 400 gives 400 * 0.75 =
    // 300 for the height. A tie such as 2.5 becomes 2 in the default rounding mode.
    const double result = std::nearbyint(value * factor);
    // This must come before the cast, because converting a double that qint64 cannot hold is
    // undefined. The test for a finite value also catches NaN, which would slip through the
    // comparison.
    if (!std::isfinite(result) || std::abs(result) > 2147483647.0)
        return {};
    return QString::number(qint64(result));
}

} // namespace

frmImageSize::frmImageSize()
{
    setObjectName(QStringLiteral("frmImageSize"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Resize Image"));
    forms::setHelpContextId(*this, helpTopic);
    setFixedSize(forms::pixelsFromTwips(6255), forms::pixelsFromTwips(3255));

    Frame2 = new QGroupBox(QStringLiteral("New Image Size:"), this);
    forms::moveInTwips(*Frame2, 240, 120, 3255, 1935);
    QLabel *widthLabel =
        forms::label(*Frame2, "Label2", QStringLiteral("&Width:"), {120, 405, 855, 255});
    txtWidth = new QLineEdit(Frame2);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtWidth->setMaxLength(5);
    txtWidth->setToolTip(QStringLiteral("Enter width in pixels."));
    forms::moveInTwips(*txtWidth, 1020, 360, 1095, 315);
    widthLabel->setBuddy(txtWidth);
    forms::label(*Frame2, "Label1", QStringLiteral("pixels"), {2220, 405, 855, 255})
        ->setToolTip(QStringLiteral("Size needs to be entered in pixels."));
    QLabel *heightLabel =
        forms::label(*Frame2, "Label3", QStringLiteral("&Height:"), {120, 885, 855, 255});
    txtHeight = new QLineEdit(Frame2);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    txtHeight->setMaxLength(5);
    txtHeight->setToolTip(QStringLiteral("Enter height in pixels."));
    forms::moveInTwips(*txtHeight, 1020, 840, 1095, 315);
    heightLabel->setBuddy(txtHeight);
    forms::label(*Frame2, "Label4", QStringLiteral("pixels"), {2220, 885, 855, 255})
        ->setToolTip(QStringLiteral("Size needs to be entered in pixels."));
    CheckAspect = forms::checkBox(*Frame2, "CheckAspect", QStringLiteral("&Preserve aspect ratio."),
                                  {120, 1440, 3015, 315});

    Frame1 = new QGroupBox(QStringLiteral("Current Size:"), this);
    forms::moveInTwips(*Frame1, 3600, 120, 2415, 1935);
    forms::label(*Frame1, "lblWidthMsg", QStringLiteral("Width:"), {120, 360, 855, 255});
    forms::label(*Frame1, "lblHeightMsg", QStringLiteral("Height:"), {120, 720, 855, 255});
    forms::label(*Frame1, "lblFileSizeMsg", QStringLiteral("File Size:"), {120, 1080, 855, 255});
    lblCurrentWidth =
        forms::label(*Frame1, "lblCurrentWidth", QStringLiteral("Error..."), {960, 360, 1335, 255});
    lblCurrentHeight = forms::label(*Frame1, "lblCurrentHeight", QStringLiteral("Error..."),
                                    {960, 720, 1335, 255});
    lblFileSize =
        forms::label(*Frame1, "lblFileSize", QStringLiteral("Error..."), {960, 1080, 1335, 255});
    forms::label(*Frame1, "lblBytes", QStringLiteral("(Bytes)"), {960, 1440, 1335, 255});

    CmdHelp = forms::button(*this, "CmdHelp", QStringLiteral("Help"), {240, 2400, 1455, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {2880, 2400, 1455, 495}, QStringLiteral("Don't change image size."));
    CmdSize = forms::button(*this, "CmdSize", QStringLiteral("&Resize"), {4560, 2400, 1455, 495},
                            QStringLiteral("Change current image size."));
    CmdSize->setDefault(true);

    setTabOrder(txtWidth, txtHeight);
    setTabOrder(txtHeight, CheckAspect);
    setTabOrder(CheckAspect, CmdHelp);
    setTabOrder(CmdHelp, CmdCancel);
    setTabOrder(CmdCancel, CmdSize);
    // Both boxes share one event filter, which needs their FocusIn events to know where the user
    // is typing.
    for (QLineEdit *box : {txtWidth, txtHeight}) {
        forms::digitsOnly(*box);
        box->installEventFilter(this);
    }

    connect(CmdSize, &QPushButton::clicked, this, &frmImageSize::CmdSize_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmImageSize::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, [] { ModuleHelp::ShowHelpTopic(helpTopic); });
    // The clicked signal comes from the user only; setChecked() in code does not send it, so
    // Form_Load calls the handler itself.
    connect(CheckAspect, &QCheckBox::clicked, this, &frmImageSize::CheckAspect_Click);
    connect(txtWidth, &QLineEdit::textChanged, this, &frmImageSize::txtWidth_Change);
    connect(txtHeight, &QLineEdit::textChanged, this, &frmImageSize::txtHeight_Change);

    // Runs last because it writes to the controls made above, and its setText() calls already
    // reach the connected change handlers.
    Form_Load();
}

frmImageSize::~frmImageSize() = default;

void frmImageSize::Form_Load()
{
    MainViewFrm *window = MainViewFrm::current();
    if (window)
        m_current = window->MainImage->pixelSize();
    // A default QSize counts as empty, so without a main window the labels keep "Error..." and
    // ImageAspect stays 1. The test also rules out a zero height before the division below.
    if (!m_current.isEmpty()) {
        lblCurrentWidth->setText(QString::number(m_current.width()) + QStringLiteral(" (pixels)"));
        lblCurrentHeight->setText(QString::number(m_current.height()) +
                                  QStringLiteral(" (pixels)"));
        txtWidth->setText(QString::number(m_current.width()));
        txtHeight->setText(QString::number(m_current.height()));
        ImageAspect = double(m_current.width()) / m_current.height();
    }
    rt::Error error;
    const qint64 length = rt::FileLen(MainModule::CurrentImageFile, &error);
    // A file whose length cannot be read leaves "Error..." in the label, while a length of zero
    // blanks it. Other lengths are written with the digit grouping of the default locale.
    if (!error.failed())
        lblFileSize->setText(length == 0 ? QString() : QLocale().toString(length));
    txtWidth->selectAll();
    txtWidth->setFocus();
    AspectSource = 0;
    // Ticked only now, when ImageAspect holds the picture's real proportions; ticking it before
    // the boxes were filled would have scaled the height with the initial aspect of 1.
    if (MainModule::ImageSizeAspect) {
        CheckAspect->setChecked(true);
        CheckAspect_Click();
    }
}

bool frmImageSize::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The box that gains the focus becomes the leading one, before any key typed into it can
        // change its text.
        AspectSource = box == txtWidth ? 0 : 1;
        // The selection waits for the next turn of the event loop, since a mouse press that gives
        // the focus goes on to place the cursor and would clear it. With the box as context, the
        // timer does nothing once the box is gone.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The event is passed on, so the box still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

void frmImageSize::txtWidth_Change()
{
    // The AspectSource test stops an endless exchange: setText() below triggers txtHeight_Change,
    // which returns at once because the width leads. An empty width leaves the old height standing
    // while the user retypes.
    if (!CheckAspect->isChecked() || AspectSource != 0 || txtWidth->text().isEmpty())
        return;
    const QString height = scaled(txtWidth->text(), 1 / ImageAspect);
    if (!height.isEmpty())
        txtHeight->setText(height);
}

void frmImageSize::txtHeight_Change()
{
    if (AspectSource != 1 || !CheckAspect->isChecked() || txtHeight->text().isEmpty())
        return;
    // The mirror of the width case, multiplying instead of dividing: at 800 x 600, a height of 300
    // gives a width of 400.
    const QString width = scaled(txtHeight->text(), ImageAspect);
    if (!width.isEmpty())
        txtWidth->setText(width);
}

void frmImageSize::CheckAspect_Click()
{
    // The width leads after each click, whichever box was used before. When the click removed the
    // tick, txtWidth_Change returns without touching the height.
    AspectSource = 0;
    txtWidth->setFocus();
    txtWidth->selectAll();
    txtWidth_Change();
}

void frmImageSize::refuse(const QString &message, QLineEdit &focus, bool selectBoth)
{
    forms::MsgBox(message, forms::vbOKOnly | forms::vbInformation, Title);
    if (selectBoth) {
        txtWidth->selectAll();
        txtHeight->selectAll();
    }
    // Focus moves after the message box has closed, so that the user can type over the selected
    // number straight away.
    focus.setFocus();
    focus.selectAll();
}

void frmImageSize::CmdSize_Click()
{
    const QString second = MainModule::CrLf2 + TryAgain;
    if (txtWidth->text().isEmpty()) {
        refuse(QStringLiteral("You need to enter the new width first, unable to resize image..."),
               *txtWidth, false);
        return;
    }
    if (txtHeight->text().isEmpty()) {
        refuse(QStringLiteral("You need to enter the new height first, unable to resize "
                              "image..."),
               *txtHeight, false);
        return;
    }
    // A qint16 ends at 32767, though five digits can spell up to 99999. Both results must be
    // tested before the table below dereferences them.
    const std::optional<qint16> width = rt::CInt(txtWidth->text());
    const std::optional<qint16> height = rt::CInt(txtHeight->text());
    if (!width || !height) {
        refuse(QStringLiteral("The width and/or height that was entered is not valid.") +
                   MainModule::CrLf2 + QStringLiteral("Enter another size and then try again..."),
               *txtWidth, true);
        return;
    }
    // The first refused row wins, and the upper limits stand before the lower ones: 20000 x 5 is
    // reported as a width that is too large, not as a height that is too small.
    const struct
    {
        bool refused;
        const char *message;
        QLineEdit *focus;
    } limits[] = {
        {*width > ModuleEdit::MaxResize, "The width that was entered is too large.", txtWidth},
        {*height > ModuleEdit::MaxResize, "The height that was entered is too large.", txtHeight},
        {*width < ModuleEdit::MinResize, "The width that was entered is too small.", txtWidth},
        {*height < ModuleEdit::MinResize, "The height that was entered is too small.", txtHeight},
    };
    for (const auto &limit : limits) {
        if (limit.refused) {
            refuse(QString::fromLatin1(limit.message) + second, *limit.focus, true);
            return;
        }
    }
    // With no picture known, m_current is -1 x -1 and can't equal a size that passed the limits.
    if (QSize(*width, *height) == m_current) {
        refuse(QStringLiteral("The new size is the same as the current size.") + MainModule::CrLf2 +
                   QStringLiteral("Unable to resize image..."),
               *txtWidth, true);
        return;
    }
    // Hiding the dialog and letting pending events run gives the main window a chance to repaint
    // before the resizing starts.
    hide();
    forms::DoEvents();
    // The tick is remembered only when a resize goes ahead; Cancel and refused entries leave the
    // stored choice alone. Form_Load reads it the next time the dialog is built.
    MainModule::ImageSizeAspect = CheckAspect->isChecked();
    if (MainViewFrm *window = MainViewFrm::current())
        window->resizeTo({*width, *height}, QStringLiteral("&Undo Resize Arbitrary..."));
    forms::unload(*this);
}

void frmImageSize::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmImageSize::reject()
{
    // QDialog calls this for the Escape key, so that key leaves by the same path as the Cancel
    // button.
    CmdCancel_Click();
}
