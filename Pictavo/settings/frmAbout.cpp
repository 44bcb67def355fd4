/*
 * Shows a fixed-size box laid out in pixels, with two timers animating it and links that change
 * their look under the mouse. The constructor builds the widgets, connects them and ends in
 * Form_Load, which fills in texts and starts the timers; showing the window then runs
 * Form_Activate, which reveals the labels still hidden. Mouse moves reach the links through an
 * event filter, and a link's underline is itself the record of whether it is hovered. Closing runs
 * Form_Unload, which stops the timers and the greeting sound.
 */
#include "frmAbout.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "Pointer.h"
#include "Process.h"
#include "ResPictures.h"
#include "SoundPlayer.h"
#include "Timer.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using namespace MainModule;

// Links rest in PureBlue and turn DarkBlue while hovered, so these two must stay distinct for the
// change to show.
constexpr QColor PureBlue(0, 0, 255);
constexpr QColor DarkBlue(0, 0, 128);
constexpr QColor Grey(128, 128, 128);

// Changes a copy of the palette and sets it back, because widget.palette() is read-only; the
// widget's other colours are kept.
void setColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void setBold(QWidget &widget)
{
    QFont font = widget.font();
    font.setBold(true);
    widget.setFont(font);
}

// A label placed in pixels, transparent over the logo.
template <class L = forms::Label> L *pixelLabel(QWidget &parent, const char *name, const QRect &at)
{
    auto *label = new L(&parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    label->setMouseTracking(true);
    return label;
}

// The two frames of the blinking icon: the program's picture and its mirror image.
QPixmap blinkFrame(int frame)
{
    // Both frames come from one resource, loaded anew on each call; if it cannot be loaded, the
    // null pixmap is returned for either frame rather than mirrored.
    const QPixmap icon = rt::LoadResPicture(101, rt::vbResIcon);
    if (frame == 0 || icon.isNull())
        return icon;
    return QPixmap::fromImage(icon.toImage().mirrored(true, false));
}

// Major 2, Minor 1 and Revision 7 give a text that begins with v2.1.7.
QString versionText()
{
    const rt::AppObject &app = rt::App();
    return QStringLiteral("v%1.%2.%3 - November 2000")
        .arg(app.Major)
        .arg(app.Minor)
        .arg(app.Revision);
}

} // namespace

const std::array<QString, 3> &frmAbout::creditLines()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::array<QString, 3> lines = {
        QStringLiteral("Design: the Pictavo team"),
        QStringLiteral("Pictures: our users"),
        QStringLiteral("Thanks for choosing us!"),
    };
    return lines;
}

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(376, 240);
    setMouseTracking(true);
    forms::setHelpContextId(*this, HelpContextID);

    auto *background = pixelLabel<QLabel>(*this, "picLogo", {0, 0, 377, 173});
    background->setPixmap(InfoDialogPictures::logoCard(377, 173));

    // Starts at y 171 while the logo reaches down to 173, so the panel covers the logo's last two
    // rows; being created later, it lies on top.
    Label1 = pixelLabel<QLabel>(*this, "Label1", {0, 171, 377, 70});
    // A label normally leaves its background unpainted, so the white set below would not show
    // without this.
    Label1->setAutoFillBackground(true);
    QPalette white = Label1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Label1->setPalette(white);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);

    picIcon = pixelLabel<QLabel>(*this, "picIcon", {304, 24, 32, 32});
    picIcon->setToolTip(QStringLiteral("Pictavo"));
    picIcon->hide();

    CmdOK = forms::button(*this, "CmdOK", QString(), {}, QStringLiteral("Click here to continue."));
    CmdOK->setGeometry(283, 197, 84, 34);
    CmdOK->setDefault(true);
    CmdOK->setMouseTracking(true);
    InfoDialogPictures::closeButton(*CmdOK);

    // Right-aligned at the designed right edge, with room for this machine's wider fonts.
    const std::array<QRect, 6> webPlaces = {QRect(),
                                            {150, 64, 195, 17},
                                            {150, 80, 195, 17},
                                            {150, 96, 195, 17},
                                            {150, 112, 195, 17},
                                            {150, 128, 195, 17}};
    const std::array<QString, 6> webCaptions = {QString(),
                                                SupportMailAddress,
                                                ProductWebHost,
                                                QStringLiteral("On-Line Help Documentation"),
                                                QStringLiteral("Frequently Asked Questions"),
                                                QStringLiteral("Check for Upgrade")};
    // Slot 0 of the arrays is a filler, which lets n match the numbers in the widget names and in
    // lblWeb_Click.
    for (int n = 1; n <= 5; ++n) {
        const QByteArray name = "lblWeb" + QByteArray::number(n);
        forms::Label *link = pixelLabel(*this, name.constData(), webPlaces[std::size_t(n)]);
        link->setText(webCaptions[std::size_t(n)]);
        link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        setColour(*link, PureBlue);
        link->setCursor(Qt::PointingHandCursor);
        lblWeb[std::size_t(n)] = link;
        // n is captured by value, since the loop variable is gone by the time a click arrives.
        connect(link, &forms::Label::Click, this, [this, n] { lblWeb_Click(n); });
    }

    lblAddonSet = pixelLabel(*this, "lblAddonSet", {152, 32, 145, 17});
    lblAddonSet->setText(QStringLiteral("AddonSet"));
    setBold(*lblAddonSet);
    setColour(*lblAddonSet, DarkBlue);
    lblAddonSet->setToolTip(QStringLiteral("Click here to show help on the Add-on Set(s)."));
    lblAddonSet->setCursor(Qt::PointingHandCursor);
    lblAddonSet->hide();

    lblVersion = pixelLabel<QLabel>(*this, "lblVersion", {32, 105, 145, 33});
    lblVersion->setWordWrap(true);
    lblVersion->setText(QStringLiteral("Version"));
    setBold(*lblVersion);
    setColour(*lblVersion, DarkBlue);
    lblVersion->hide();

    Label2 = pixelLabel(*this, "Label2", {32, 88, 145, 17});
    setColour(*Label2, Grey);
    Label2->setToolTip(QStringLiteral("Click here to view the disclaimer."));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->hide();

    lblDisclaimer = pixelLabel(*this, "lblDisclaimer", {17, 179, 258, 55});
    lblDisclaimer->setToolTip(QStringLiteral("Click here to open the help file."));
    lblDisclaimer->setCursor(Qt::PointingHandCursor);
    // Siblings created later are stacked above earlier ones; this puts the button back on top of
    // the labels made after it.
    CmdOK->raise();

    Timer1 = new forms::Timer(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(777);
    Timer3 = new forms::Timer(this);
    Timer3->setEnabled(false);
    Timer3->setInterval(2100);

    // The children cover most of the window and receive the moves first, so each one is watched
    // for eventFilter to update the links.
    for (QWidget *control : std::initializer_list<QWidget *>{
             CmdOK, Label1, Label2, lblAddonSet, lblDisclaimer, lblVersion, picIcon, background})
        control->installEventFilter(this);
    for (int n = 1; n <= 5; ++n)
        lblWeb[std::size_t(n)]->installEventFilter(this);

    connect(CmdOK, &QPushButton::clicked, this, &frmAbout::CmdOK_Click);
    connect(Timer1, &forms::Timer::Tick, this, &frmAbout::Timer1_Timer);
    connect(Timer3, &forms::Timer::Tick, this, &frmAbout::Timer3_Timer);
    connect(Label2, &forms::Label::Click, this, [] { ModuleHelp::ShowHelpTopic(210); });
    connect(lblAddonSet, &forms::Label::Click, this, [] { ModuleHelp::ShowHelpTopic(1650); });
    connect(lblDisclaimer, &forms::Label::Click, this,
            [] { ModuleHelp::ShowHelpTopic(HelpContextID); });

    Form_Load();
}

frmAbout::~frmAbout() = default;

// Both the name and the version must be set. Form_Load and Form_Unload ask the same question, so
// the sound is ended under the condition that started it.
bool frmAbout::addonSetInstalled() const
{
    return !AddonSetName.isEmpty() && !AddonSetVersion.isEmpty();
}

void frmAbout::Form_Load()
{
    picIcon->setPixmap(blinkFrame(0));
    setWindowIcon(ResPictures::windowIcon(101));
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Pictavo"));

    const QString version = versionText();
    lblVersion->setText(version);
    lblVersion->setToolTip(version);

    lblWeb[1]->setToolTip(QStringLiteral("mailto:") + SupportMailAddress);
    lblWeb[2]->setToolTip(ProductWebSiteAddress());
    lblWeb[3]->setToolTip(HelpWebPageAddress());
    lblWeb[4]->setToolTip(FaqWebPageAddress());
    lblWeb[5]->setToolTip(UpgradeCheckAddress());
    forms::DoEvents();

    if (addonSetInstalled()) {
        lblAddonSet->setText(QStringLiteral("With ") + AddonSetName + u' ' + AddonSetVersion +
                             u'!');
        lblAddonSet->setVisible(true);
        // SND_ASYNC returns at once, so the box opens while the greeting plays; SND_NODEFAULT
        // keeps a missing file silent instead of playing the system sound.
        win::PlaySound(AppPath + QStringLiteral("Bonus\\ABOUT.WAV"), 0,
                       win::SND_ASYNC | win::SND_NODEFAULT | win::SND_FILENAME);
        forms::DoEvents();
    }

    Timer1->setEnabled(true);
    // Called once by hand so that the first credit is there from the start; otherwise the line
    // would stay blank for the first 2100 ms.
    Timer3_Timer();
    Timer3->setEnabled(true);
}

void frmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Runs each time the window is shown. lblAddonSet is only moved, not shown, because its visibility
// was settled in Form_Load.
void frmAbout::Form_Activate()
{
    Label2->move(32, 88);
    Label2->show();
    lblVersion->move(32, 105);
    lblVersion->show();
    picIcon->move(304, 24);
    picIcon->show();
    lblAddonSet->move(152, 32);
    forms::setMousePointer(forms::vbDefault);
}

// The underline is present at rest and absent under the mouse. n must be 1 to 5: at() accepts 0,
// but that slot holds a null pointer.
bool frmAbout::webHovered(int n) const
{
    return !lblWeb.at(std::size_t(n))->font().underline();
}

// Returns early when the link is already at rest, so a stream of mouse moves does not set the font
// and palette again and again.
void frmAbout::WebOff(int n)
{
    forms::Label &link = *lblWeb.at(std::size_t(n));
    if (link.font().underline())
        return;
    QFont font = link.font();
    font.setUnderline(true);
    link.setFont(font);
    setColour(link, PureBlue);
}

void frmAbout::WebOn(int n)
{
    forms::Label &link = *lblWeb.at(std::size_t(n));
    if (!link.font().underline())
        return;
    QFont font = link.font();
    font.setUnderline(false);
    link.setFont(font);
    setColour(link, DarkBlue);
}

// Going through all five links resets the one left behind when the mouse jumps straight from one
// link to the next.
void frmAbout::lblWeb_MouseMove(int n)
{
    for (int other = 1; other <= 5; ++other) {
        if (other == n)
            WebOn(other);
        else
            WebOff(other);
    }
}

void frmAbout::Form_MouseMove()
{
    for (int n = 1; n <= 5; ++n)
        WebOff(n);
}

void frmAbout::lblWeb_Click(int n)
{
    const win::HWND owner = win::HWND(winId());
    switch (n) {
    case 1:
        MailSupport(owner);
        break;
    case 2:
        OpenProductWebSite(owner);
        break;
    case 3:
        OpenHelpWebPage(owner);
        break;
    case 4:
        OpenFaqWebPage(owner);
        break;
    // Stands for link 5, the highest number the constructor connects.
    default:
        CheckForUpgrade(owner);
        break;
    }
    // Otherwise the link would keep its hover look until the next mouse move over the box.
    WebOff(n);
}

// IconFrame names the frame now shown, so each tick draws the other one; at 777 ms a tick, a full
// blink takes 1554 ms.
void frmAbout::Timer1_Timer()
{
    forms::DoEvents();
    if (IconFrame == 0) {
        IconFrame = 1;
        picIcon->setPixmap(blinkFrame(1));
    } else {
        IconFrame = 0;
        picIcon->setPixmap(blinkFrame(0));
    }
}

// CreditLine holds the line to show next and runs 0, 1, 2, 0; with 2100 ms a line, the credits
// repeat every 6300 ms.
void frmAbout::Timer3_Timer()
{
    const std::array<QString, 3> &lines = creditLines();
    if (CreditLine == 0) {
        Label2->setText(lines[0]);
        CreditLine = 1;
    } else if (CreditLine == 1) {
        Label2->setText(lines[1]);
        CreditLine = 2;
    } else {
        Label2->setText(lines[2]);
        CreditLine = 0;
    }
}

void frmAbout::CmdOK_Click()
{
    forms::unload(*this);
}

// QDialog calls this for the Escape key, which thereby leaves the same way as the button.
void frmAbout::reject()
{
    CmdOK_Click();
}

void frmAbout::Form_Unload()
{
    // A window can get more than one close event; the flag keeps the closing sound from being
    // played again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->setEnabled(false);
    Timer3->setEnabled(false);
    if (addonSetInstalled()) {
        // The silent sound ends a greeting that is still playing; without it the greeting is
        // ended outright, so that it never outlives the box.
        if (!win::PlaySound(AppPath + QStringLiteral("BLANK.WAV"), 0,
                            win::SND_SYNC | win::SND_NODEFAULT | win::SND_FILENAME))
            win::PlaySound(QString(), 0, 0);
    }
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    // QDialog::closeEvent is not called, as it would call reject() on a visible dialog and lead
    // back into CmdOK_Click.
    event->accept();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int n = 1; n <= 5; ++n) {
            if (watched == lblWeb[std::size_t(n)]) {
                // Taken here: passed on, the move would reach the window and rest the link.
                lblWeb_MouseMove(n);
                return true;
            }
        }
        // Moves over other watched widgets rest all links and are still passed on, so
        // mouseMoveEvent may repeat the reset, which then changes nothing.
        Form_MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}
