/*
 * Pauses or resumes a running show and briefly shows a small box that says which. PauseKey flips
 * the slide timer and passes the new state to the toolbar, if asked, and to ShowOverlay, which
 * words, centres and shows the box modally. Once shown, the box grabs the mouse and starts a
 * one-second timer; the tick, a key or a mouse release then unloads it, and closing gives the
 * mouse back.
 */
#include "frmPaused.h"

#include "Controls.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "Modal.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShowPlayerSettings.h"
#include "Timer.h"
#include "Twips.h"
#include "frmToolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {

// Calls at least once and repeats until the returned count is 6 or more, however far the pointer
// had been hidden before.
void showPointer()
{
    while (forms::ShowCursor(true) < 6) {
    }
}

QPoint twipsPoint(int x, int y)
{
    return {forms::pixelsFromTwips(x), forms::pixelsFromTwips(y)};
}

} // namespace

frmPaused::frmPaused()
{
    setObjectName(QStringLiteral("frmPaused"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString());
    setFixedSize(forms::pixelsFromTwips(2880), forms::pixelsFromTwips(915));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    Label1 =
        forms::label(*this, "Label1", QStringLiteral("Slide Show Status:"), {90, 90, 2715, 255});
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    // The active colours are set for every colour group, so the title looks the same while the box
    // is not the active window.
    QPalette title = Label1->palette();
    title.setColor(QPalette::Window, title.color(QPalette::Active, QPalette::Highlight));
    title.setColor(QPalette::WindowText, title.color(QPalette::Active, QPalette::HighlightedText));
    Label1->setPalette(title);

    // Two copies of the text, one pixel apart in the dark and light 3D colours, engrave it.
    const auto message = [this](const char *name, const QRect &twips, QPalette::ColorRole role) {
        QLabel *label = forms::label(*this, name, PausedText, twips);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSizeF(9.75);
        label->setFont(bold);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colours.color(role));
        label->setPalette(colours);
        return label;
    };
    lblMsg2 = message("lblMsg2", {240, 435, 2415, 375}, QPalette::Shadow);
    lblMsg = message("lblMsg", {255, 450, 2415, 375}, QPalette::Light);
    // The dark copy lies on top, so the text reads on a light desktop palette too.
    lblMsg2->raise();

    // Mouse events over a label go to the label first, so the filter gives it the box's behaviour;
    // tracking reports moves with no button held.
    for (QLabel *label : {Label1, lblMsg, lblMsg2}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    TimerPause = new forms::Timer(this);
    TimerPause->setObjectName(QStringLiteral("TimerPause"));
    // Stays off until Form_Activate, so the second does not run before the box is shown.
    TimerPause->setEnabled(false);
    TimerPause->setInterval(1000);
    connect(TimerPause, &forms::Timer::Tick, this, &frmPaused::TimerPause_Timer);
}

void frmPaused::PauseKey(forms::Timer &slideTimer, forms::Timer &timerMouse, bool showToolbar)
{
    // With an interval of 0 there is no timing to pause, so the slide timer is left alone. The
    // mouse timer rests while the message is up.
    if (slideTimer.interval() == 0) {
        timerMouse.setEnabled(false);
        showPointer();
        forms::MsgBox(QStringLiteral("Pause key has been disabled.") + MainModule::CrLf2 +
                          QStringLiteral("This slide does not have a time interval, next slide "
                                         "will need to be selected manually..."),
                      forms::vbInformation, QStringLiteral("Pictavo"));
        timerMouse.setEnabled(true);
        return;
    }
    if (ShowPlayer::settings.MakePauseSnd) {
        if (beep)
            beep();
        else
            QApplication::beep();
    }
    // The slide timer's enabled state is the record of paused or running, so it is read before it
    // is switched. A running timer gives false here: it stops, and the toolbar and the box report
    // a pause.
    const bool resuming = !slideTimer.isEnabled();
    slideTimer.setEnabled(resuming);
    if (showToolbar)
        frmToolbar::SetPaused(!resuming);
    ShowOverlay(resuming);
}

void frmPaused::ShowOverlay(bool resumed)
{
    frmPaused &overlay = forms::Form<frmPaused>::get();
    // The constructor has already put PausedText in both labels, so a pause changes nothing here;
    // this counts on a newly built box for each showing.
    if (resumed) {
        overlay.lblMsg->setText(ResumedText);
        overlay.lblMsg2->setText(ResumedText);
    }
    // In the middle of the screen the show runs on.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place = overlay.frameGeometry();
        place.moveCenter(screen->geometry().center());
        overlay.move(place.topLeft());
    }
    forms::Form<frmPaused>::showModal(forms::AfterModal::Unload);
}

void frmPaused::Form_Activate()
{
    // A button let go anywhere on the screen reaches the box and closes it.
    grabMouse();
    m_captured = true;
    forms::DoEvents();
    TimerPause->setEnabled(true);
}

// The common way out for the tick, a key and a mouse release; the timer stops first so that no
// further tick follows.
void frmPaused::TimerPause_Timer()
{
    TimerPause->setEnabled(false);
    forms::unload(*this);
}

void frmPaused::Form_QueryUnload()
{
    // The flag makes the release happen once for each grab, and not at all when the mouse was
    // never taken.
    if (m_captured) {
        releaseMouse();
        m_captured = false;
    }
}

void frmPaused::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activateWindow();
    setFocus();
    Form_Activate();
}

void frmPaused::keyPressEvent(QKeyEvent *)
{
    TimerPause_Timer();
}

bool frmPaused::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        showPointer();
    else if (event->type() == QEvent::MouseButtonRelease) {
        // Returning true ends the event here, so the label does not handle a release that has
        // already closed the box.
        TimerPause_Timer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPaused::mouseReleaseEvent(QMouseEvent *)
{
    TimerPause_Timer();
}

void frmPaused::mouseMoveEvent(QMouseEvent *)
{
    showPointer();
}

void frmPaused::closeEvent(QCloseEvent *event)
{
    // Stopped here too, since a close can come by a way other than TimerPause_Timer.
    TimerPause->setEnabled(false);
    Form_QueryUnload();
    event->accept();
}

void frmPaused::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.setPen(colours.color(QPalette::Light));
    // Light on the left, dark below and on the right give a raised edge. The top has no line: the
    // title reaches down to 345 twips and covers the start of both sides at 330.
    painter.drawLine(twipsPoint(90, 330), twipsPoint(90, 810));
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(twipsPoint(90, 810), twipsPoint(2790, 810));
    painter.drawLine(twipsPoint(2775, 810), twipsPoint(2775, 330));
}
