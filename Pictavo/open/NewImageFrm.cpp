/*
 * Builds the dialog's widgets, fills them from remembered values and the clipboard, and turns the
 * answers into a canvas that goes to the main window and to disk. The constructor ends by loading
 * the values. OK sends the typed sizes through a chain of checks that either stops with the focus
 * back in a box or hands a size to create. Two members carry state between the steps: the swatch
 * colour, and the clipboard's picture as it was at loading, so a later change of the clipboard has
 * no effect. A size is remembered only after a successful save, while a picked colour is kept at
 * once, even if the dialog is then cancelled.
 */
#include "NewImageFrm.h"

#include "Clipboard.h"
#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeNumber.h"
#include "StatusBar.h"
#include "SystemInfo.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

namespace {

constexpr int programIcon = 101;
constexpr int sizePicture = 112;
constexpr int clipboardPicture = 127;
constexpr int backgroundButtonPicture = 118;
constexpr int innerWidth = 5295;
constexpr int innerHeight = 3375;

// Caption of the message boxes, and after a failed creation also the main window's caption and
// panel text.
const QString Title = QStringLiteral("Pictavo");

// A decorative picture of the resources; where the program carries no such picture, the
// desktop theme's icon of that name.
QPixmap decoration(int resource, const char *themeIcon)
{
    const QPixmap picture = rt::LoadResPicture(resource, rt::vbResIcon);
    if (!picture.isNull())
        return picture;
    // A theme without the icon gives a null pixmap, and the label then stays empty.
    return QIcon::fromTheme(QString::fromLatin1(themeIcon)).pixmap(32, 32);
}
const QString UntitledName = QStringLiteral("Untitled.BMP");
// The numbers are spelled out here, so this text has to change together with DefaultWidth and
// DefaultHeight.
const QString UseDefault = QStringLiteral("Use the default resolution of 640 x 480 pixels?");

// Half a difference of sizes, rounded to the nearest integer with halves to the even one.
int halfEven(int difference)
{
    // Dividing by 2.0 keeps the half that integer division would drop: 5 gives 2.5 and so 2, 7
    // gives 3.5 and so 4, and -5 gives -2.
    return int(std::lrint(difference / 2.0));
}

// The size boxes show a remembered size only strictly inside the limits.
QString remembered(int value, int fallback)
{
    // A remembered 5 or 9999 is shown as it is; 4, 10000 and an unset 0 give the fallback.
    return value > NewImageFrm::MinSize && value < NewImageFrm::MaxSize ? QString::number(value)
                                                                        : QString::number(fallback);
}

// Text and tooltip change together, so the tooltip cannot go on naming the picture shown before.
void setPanel2(MainViewFrm &window, const QString &text)
{
    forms::Panel &panel = window.StatusBar1->panel(2);
    panel.setText(text);
    panel.setToolTipText(text);
}

} // namespace

NewImageFrm::NewImageFrm()
{
    setObjectName(QStringLiteral("NewImageFrm"));
    forms::setHelpContextId(*this, HelpContextID);
    // CustomizeWindowHint switches off the default title bar buttons, which leaves only the title
    // and the close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("New Image"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // The controls sit at fixed positions given in twips, with no layout to move them, so the
    // window must not be resized.
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // The style's light grey for disabled text vanishes on this grey: the paste box, disabled
    // while the clipboard holds no picture, keeps a readable caption.
    back.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    back.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    setPalette(back);
    setAutoFillBackground(true);

    Frame1 = new QGroupBox(QStringLiteral("Image Attributes:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    forms::moveInTwips(*Frame1, 240, 240, 4815, 1575);
    // Children of a group box inherit its bold font, so the size boxes and the unit labels are
    // given this plain copy explicitly.
    QFont plain = bold;
    plain.setBold(false);

    Image2 = forms::label(*Frame1, "Image2", QString(), {360, 360, 480, 480});
    Image2->setPixmap(decoration(sizePicture, "image-x-generic"));
    Image2->setToolTip(QStringLiteral("Enter width and height."));
    const auto sizeBox = [this, &plain](const char *name, const QRect &twips, const QString &tip) {
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(plain);
        // Five characters are enough for MaxSize, but they also admit 99999, so the range still
        // has to be tested in CmdOK_Click.
        box->setMaxLength(5);
        box->setToolTip(tip);
        forms::moveInTwips(*box, twips.x(), twips.y(), twips.width(), twips.height());
        // Typing gives digits only; pasting through the context menu is not typing: the size
        // check trims and tests what arrives that way.
        forms::digitsOnly(*box);
        // Lets eventFilter see the box gain the focus and select its text.
        box->installEventFilter(this);
        return box;
    };
    const auto sizeLabel = [this, &bold](const char *name, const QString &caption,
                                         const QRect &twips) {
        QLabel *label = forms::label(*Frame1, name, caption, twips);
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    const auto pixels = [this, &plain](const char *name, const QRect &twips) {
        QLabel *label = forms::label(*Frame1, name, QStringLiteral("pixels"), twips);
        label->setFont(plain);
        label->setToolTip(QStringLiteral("Size needs to be entered in pixels."));
        return label;
    };
    Label2 = sizeLabel("Label2", QStringLiteral("&Width:"), {1050, 405, 1095, 255});
    txtWidth = sizeBox("txtWidth", {2280, 360, 975, 285}, QStringLiteral("Enter width in pixels."));
    // The buddy makes Alt+W, from the ampersand in the caption, move the focus to the box.
    Label2->setBuddy(txtWidth);
    Label1 = pixels("Label1", {3390, 405, 1215, 255});
    Label3 = sizeLabel("Label3", QStringLiteral("&Height:"), {1050, 765, 1095, 255});
    txtHeight =
        sizeBox("txtHeight", {2280, 720, 975, 285}, QStringLiteral("Enter height in pixels."));
    Label3->setBuddy(txtHeight);
    Label4 = pixels("Label4", {3390, 765, 1215, 255});
    // This text stays visible when Form_Load gets no display context to ask for the colour depth.
    lblColors = forms::label(*Frame1, "lblColors", QStringLiteral("Error getting color depth..."),
                             {120, 1200, 4575, 255});
    lblColors->setFont(plain);
    lblColors->setAlignment(Qt::AlignCenter);
    lblColors->setToolTip(QStringLiteral("Current number of colors."));

    Picture1 = forms::label(*this, "Picture1", QString(), {240, 2040, 3135, 615});
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Makes the label paint its palette's Window colour, which setSwatchColor changes; without it
    // the chosen colour would not show.
    Picture1->setAutoFillBackground(true);
    Picture1->setCursor(Qt::PointingHandCursor);
    Picture1->setToolTip(QStringLiteral("Current background color."));
    CmdBackground = forms::button(*this, "CmdBackground", QString(), {1800, 2160, 1455, 375},
                                  QStringLiteral("Click here to select a background color."));
    const QPixmap backgroundPicture = rt::LoadResPicture(backgroundButtonPicture, rt::vbResBitmap);
    if (!backgroundPicture.isNull())
        CmdBackground->setIcon(QIcon(backgroundPicture));
    else
        CmdBackground->setText(QStringLiteral("Color..."));
    // The button lies inside the swatch's area (1800 to 3255 twips across, within 240 to 3375) and
    // both are children of the dialog, so it must be on top to be seen and clicked.
    CmdBackground->raise();

    Image1 = forms::label(*this, "Image1", QString(), {240, 2760, 480, 480});
    Image1->setPixmap(decoration(clipboardPicture, "edit-paste"));
    Image1->setToolTip(
        QStringLiteral("Place a checkmark here to get an image from the clipboard."));
    // A little wider than designed: the caption's font here is wider than the one it was
    // measured for, and it reaches to just short of the buttons.
    CheckPaste = forms::checkBox(*this, "CheckPaste", QStringLiteral("&Get image from clipboard."),
                                 {840, 2880, 2715, 255});
    CheckPaste->installEventFilter(this);

    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {3600, 2040, 1455, 495}, QStringLiteral("Don't create a new file."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {3600, 2640, 1455, 495},
                          QStringLiteral("Click here to create a new image file."));
    // Enter in a size box presses this button.
    CmdOK->setDefault(true);
    QFont boldButton = CmdOK->font();
    boldButton.setBold(true);
    CmdOK->setFont(boldButton);

    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    setTabOrder(txtWidth, txtHeight);
    setTabOrder(txtHeight, CmdBackground);
    setTabOrder(CmdBackground, CheckPaste);
    setTabOrder(CheckPaste, CmdCancel);
    setTabOrder(CmdCancel, CmdOK);

    connect(CmdOK, &QPushButton::clicked, this, &NewImageFrm::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &NewImageFrm::CmdCancel_Click);
    connect(CmdBackground, &QPushButton::clicked, this, &NewImageFrm::CmdBackground_Click);
    connect(Picture1, &forms::Label::Click, this, &NewImageFrm::Picture1_Click);

    // Has to come last, because it writes into the widgets created above.
    Form_Load();
}

NewImageFrm::~NewImageFrm() = default;

QString NewImageFrm::colourDepthText(int bitsPerPixel)
{
    if (bitsPerPixel <= 8)
        return QStringLiteral("256 colors - (8 bit color)");
    if (bitsPerPixel == 16)
        return QStringLiteral("64,000 colors - (16 bit, High Color)");
    if (bitsPerPixel == 24)
        return QStringLiteral("16 million colors - (24 bit, True Color)");
    return QStringLiteral("> 16 million colors - (32 bit or higher)");
}

QImage NewImageFrm::composeCanvas(int width, int height, long rgb, const QImage &picture)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    // QImage is null when its memory cannot be had; create reports that as an out-of-memory error.
    if (canvas.isNull())
        return canvas;
    canvas.fill(forms::qColor(rgb));
    if (picture.isNull())
        return canvas;
    // The same offset serves both cases: a larger picture lies at a negative offset, so the
    // canvas shows its middle, a smaller one at a positive offset inside the background.
    const QPoint at(halfEven(width - picture.width()), halfEven(height - picture.height()));
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The conversion drops any alpha channel, so transparent parts of the picture do not let the
    // background colour through.
    painter.drawImage(at, picture.convertToFormat(QImage::Format_RGB32));
    return canvas;
}

QString NewImageFrm::untitledPath()
{
    // The parts are joined without a separator, so the folder must already end in one; the same
    // holds for AppPath below.
    const QString temporary = ModuleIO::GetTempFolder() + UntitledName;
    rt::Error error;
    const int attributes = rt::GetAttr(temporary, &error);
    // A failed query, as when no such file exists yet, counts as writable and keeps the temporary
    // path. Only an existing read-only file leads to the program folder.
    if (!error.failed() && (attributes & rt::vbReadOnly))
        return MainModule::AppPath + UntitledName;
    return temporary;
}

// The remembered sizes go in first, and a clipboard picture then overwrites them, so the order of
// the two parts matters.
void NewImageFrm::Form_Load()
{
    txtWidth->setText(remembered(MainModule::NewImageX, DefaultWidth));
    txtWidth->selectAll();
    txtHeight->setText(remembered(MainModule::NewImageY, DefaultHeight));
    txtHeight->selectAll();
    setSwatchColor(MainModule::BackColorRGB);

    const win::HDC display = win::CreateIC(QStringLiteral("DISPLAY"), QString(), QString());
    if (display) {
        lblColors->setText(colourDepthText(win::GetDeviceCaps(display, win::BITSPIXEL)));
        // An information context is a system resource that has to be given back, and only when one
        // was obtained.
        win::DeleteDC(display);
    }

    if (!rt::Clipboard::GetFormat(rt::vbCFBitmap) && !rt::Clipboard::GetFormat(rt::vbCFMetafile) &&
        !rt::Clipboard::GetFormat(rt::vbCFDIB)) {
        CheckPaste->setChecked(false);
        CheckPaste->setEnabled(false);
        Image1->setToolTip(QStringLiteral("Nothing is currently in the clipboard to paste."));
    } else {
        m_clipboardPicture = rt::Clipboard::GetData();
        forms::DoEvents();
        // A format may be announced and still yield no picture. The paste box is then disabled as
        // well, so a ticked box implies that m_clipboardPicture holds something.
        if (m_clipboardPicture.isNull()) {
            CheckPaste->setChecked(false);
            CheckPaste->setEnabled(false);
        } else {
            // The picture's size is proposed even when the paste box stays unticked. It is not
            // tested here: a picture 12000 pixels wide shows 12000, which CmdOK_Click then refuses
            // as too large.
            txtWidth->setText(QString::number(m_clipboardPicture.width()));
            txtWidth->selectAll();
            txtHeight->setText(QString::number(m_clipboardPicture.height()));
            txtHeight->selectAll();
            // The tick is carried over from the last image made, where create stored it.
            if (MainModule::NewGetsClipboard)
                CheckPaste->setChecked(true);
        }
    }
    forms::DoEvents();
    // Ends the hourglass that runNewImageCommand set before the dialog was built.
    forms::setMousePointer(forms::vbDefault);
    txtWidth->setFocus();
}

long NewImageFrm::swatchColor() const
{
    return m_swatch;
}

// Keeps the stored colour and the one on show equal; it is m_swatch, not the palette, that create
// paints with.
void NewImageFrm::setSwatchColor(long rgb)
{
    m_swatch = rgb;
    QPalette swatch = Picture1->palette();
    swatch.setColor(QPalette::Window, forms::qColor(rgb));
    Picture1->setPalette(swatch);
}

void NewImageFrm::focusAll(QLineEdit &box)
{
    box.selectAll();
    box.setFocus();
}

bool NewImageFrm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtWidth || watched == txtHeight) && event->type() == QEvent::FocusIn) {
        // GotFocus selects the whole text, also when the box is clicked into.
        auto *box = static_cast<QLineEdit *>(watched);
        // Deferred until the current event is done, since a mouse press that brings the focus
        // would set the cursor and undo a selection made right now. With the box as context, the
        // timer is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The filter sees the release before the check box does, so the handler is postponed until the
    // tick has changed. Toggling by keyboard does not come this way and leaves the focus where it
    // is.
    if (watched == CheckPaste && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &NewImageFrm::CheckPaste_MouseUp);
    return QDialog::eventFilter(watched, event);
}

void NewImageFrm::CheckPaste_MouseUp()
{
    focusAll(*txtWidth);
}

void NewImageFrm::CmdBackground_Click()
{
    // cdlCCRGBInit makes the dialog open with the colour set below instead of its own default.
    CommonDialog1->setFlags(forms::cdlCCRGBInit | forms::cdlCCHelpButton);
    CommonDialog1->setHelpContext(ColorHelpContext);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    CommonDialog1->setColor(m_swatch);
    // A cancelled dialog gives the colour back unchanged.
    CommonDialog1->ShowColor();
    setSwatchColor(CommonDialog1->Color());
    // Stored straight away and not in create, so the colour outlives a cancelled New Image dialog.
    MainModule::BackColorRGB = qint32(m_swatch);
    focusAll(*txtWidth);
}

void NewImageFrm::Picture1_Click()
{
    CmdBackground_Click();
}

// Only asks: on Yes the caller has to call create itself.
bool NewImageFrm::useDefaultSize(const QString &problem, QLineEdit &box)
{
    MainModule::DialogResult = forms::MsgBox(problem + MainModule::CrLf2 + UseDefault,
                                             forms::vbYesNo | forms::vbQuestion, Title);
    if (MainModule::DialogResult == forms::vbYes)
        return true;
    focusAll(box);
    return false;
}

// The tests run from coarse to fine: empty, not a number, not a 16-bit integer, outside the
// limits. The first that fails ends the click, so the user gets one message at a time.
void NewImageFrm::CmdOK_Click()
{
    // The trimmed text goes back into the box, so the tests below and the user see the same value.
    txtWidth->setText(txtWidth->text().trimmed());
    txtHeight->setText(txtHeight->text().trimmed());
    if (txtWidth->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You need to specify the WIDTH of the new image to create."),
                      forms::vbInformation, Title);
        txtWidth->setFocus();
        return;
    }
    if (txtHeight->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You need to specify the HEIGHT of the new image to create."),
                      forms::vbInformation, Title);
        txtHeight->setFocus();
        return;
    }
    if (!rt::IsNumeric(txtWidth->text())) {
        // Yes replaces both sizes, also the valid one: a bad width with a height of 300 gives 640
        // x 480.
        if (useDefaultSize(QStringLiteral("The specified WIDTH is invalid..."), *txtWidth))
            create(DefaultWidth, DefaultHeight);
        return;
    }
    if (!rt::IsNumeric(txtHeight->text())) {
        if (useDefaultSize(QStringLiteral("The specified HEIGHT is invalid..."), *txtHeight))
            create(DefaultWidth, DefaultHeight);
        return;
    }
    // The result is a 16-bit integer, so a numeric text such as 40000 has no value here and is
    // caught below, before the optionals are dereferenced.
    const std::optional<qint16> width = rt::CInt(txtWidth->text());
    const std::optional<qint16> height = rt::CInt(txtHeight->text());
    if (!width || !height) {
        MainModule::DialogResult = forms::MsgBox(
            QStringLiteral("An invalid size was entered for the width and/or height of the new "
                           "image to create...") +
                MainModule::CrLf2 + UseDefault,
            forms::vbYesNo | forms::vbQuestion, Title);
        if (MainModule::DialogResult == forms::vbYes) {
            create(DefaultWidth, DefaultHeight);
            return;
        }
        focusAll(*txtHeight);
        // The message does not say which size failed, so the focus ends in the width box, the
        // first of the two.
        focusAll(*txtWidth);
        return;
    }
    // Rows are in order of precedence: 3 x 20000 is only told that the width is too small. The
    // limits themselves pass, so 4 and 10000 are accepted.
    const struct
    {
        bool failed;
        const char *problem;
        QLineEdit *box;
    } limits[] = {
        {*width < MinSize, "The specified WIDTH is too small...", txtWidth},
        {*width > MaxSize, "The specified WIDTH is too large...", txtWidth},
        {*height < MinSize, "The specified HEIGHT is too small...", txtHeight},
        {*height > MaxSize, "The specified HEIGHT is too large...", txtHeight},
    };
    for (const auto &limit : limits) {
        if (!limit.failed)
            continue;
        if (useDefaultSize(QString::fromLatin1(limit.problem), *limit.box))
            create(DefaultWidth, DefaultHeight);
        return;
    }
    create(*width, *height);
}

// Expects sizes within MinSize and MaxSize, which CmdOK_Click has checked or replaced by the
// defaults. Both ways out restore the pointer, show the picture frame again and unload the dialog.
void NewImageFrm::create(int width, int height)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    hide();
    forms::DoEvents();

    MainViewFrm *window = MainViewFrm::current();
    // Hidden while picture, caption and scroll bars change; the failure and the success path must
    // each show it again.
    if (window)
        window->picFrame->setVisible(false);
    const bool paste = CheckPaste->isChecked();
    const QImage canvas =
        composeCanvas(width, height, m_swatch, paste ? m_clipboardPicture : QImage());
    // Set before saving because the caption and SavePicture both use it; the failure path clears
    // it again.
    MainModule::CurrentImageFile = untitledPath();
    rt::Error error;
    // No runtime call failed here, so the error number is set by hand to lead into the common
    // failure path.
    if (canvas.isNull())
        error.number = rt::errOutOfMemory;
    else {
        if (window) {
            // The window gets the picture before the file is written, which is why a failed save
            // has to clear the window again.
            window->MainImage->setPicture(canvas);
            window->setWindowTitle(QStringLiteral("Pictavo - [") + MainModule::CurrentImageFile +
                                   QStringLiteral("]"));
            setPanel2(*window, UntitledName);
            window->Form_Resize();
            // The scroll position of the previous picture must not carry over; the new one starts
            // at its top left corner.
            window->hsbPict->setValue(0);
            window->vsbPict->setValue(0);
        }
        MainModule::NewGetsClipboard = paste;
        forms::DoEvents();
        error = rt::SavePicture(canvas, MainModule::CurrentImageFile);
    }

    if (error.failed()) {
        forms::MsgBox(QStringLiteral("Error, unable to create an image with the specified "
                                     "attributes.") +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        forms::setMousePointer(forms::vbDefault);
        // Cleared so that the name of a file that was not written does not remain as the current
        // image.
        MainModule::CurrentImageFile.clear();
        // The window is left without an image, as its Clear Screen leaves it: no picture that
        // is held in no file stays on show.
        if (window) {
            MainModule::ApplyMainBackground();
            window->setWindowTitle(Title);
            setPanel2(*window, Title);
            MainModule::SetNoImageState();
            window->Form_Resize();
            window->hsbPict->setValue(0);
            window->vsbPict->setValue(0);
            window->picFrame->setVisible(true);
        }
        // No member is used after this call, here and at the end of the success path.
        forms::unload(*this);
        return;
    }

    // Comes after the save, because the panels show the size of the file just written.
    MainModule::UpdateFileInfoPanels();
    // The narrowing is harmless to the value, as MaxSize of 10000 is well below the 16-bit limit
    // of 32767.
    MainModule::NewImageX = qint16(width);
    MainModule::NewImageY = qint16(height);
    if (window) {
        window->picFrame->setVisible(true);
        MainModule::SetImageOpenState();
    }
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void NewImageFrm::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape reaches a QDialog as reject, which by default would only hide it; this sends it the way
// of the Cancel button.
void NewImageFrm::reject()
{
    CmdCancel_Click();
}

// Leaves the hourglass on; runNewImageCommand puts the normal pointer back once the modal dialog
// has returned.
void NewImageFrm::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_clipboardPicture = QImage();
}

void NewImageFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on its owner, the main window, rather than on the screen.
    MainViewFrm *window = MainViewFrm::current();
    if (window && window->isVisible())
        forms::centreOver(*this, *window);
}

// The base class is deliberately not called: QDialog's closeEvent calls reject, which here would
// start unloading a second time.
void NewImageFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void NewImageFrm::runNewImageCommand()
{
    // Tested before the hourglass is set below, as that would make the program look busy to its
    // own test.
    if (forms::isBusy())
        return;
    MainViewFrm *window = MainViewFrm::current();
    forms::setMousePointer(forms::vbHourglass);
    // Done before the question about the unsaved image, so that neither it nor the dialog has to
    // compete with an always-on-top window. SetTopmost below follows whatever the answer was.
    if (window)
        window->SetNoTopmost();
    // When the user keeps the unsaved image, the dialog is not shown and the current image stays.
    if (MainModule::ConfirmDiscardUnsaved())
        forms::Form<NewImageFrm>::showModal();
    if (window)
        window->SetTopmost();
    // Needed on both paths: after a refusal the hourglass set above is still on, and after the
    // dialog the one from Form_Unload.
    forms::setMousePointer(forms::vbDefault);
}
