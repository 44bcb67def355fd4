#include "WaitFrm.h"

#include "MainModuleTexture.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int iconOn = 109;
constexpr int iconOff = 108;
constexpr int tileBitmap = 127;
constexpr int blinkInterval = 333;

// The design, in twips: the inner size, the picture's place and the message's box.
constexpr int innerWidth = 4500;
constexpr int innerHeight = 1050;

void placeInTwips(QWidget &control, int left, int top, int width, int height)
{
    forms::moveInTwips(control, left, top, width, height);
}

} // namespace

WaitFrm::WaitFrm()
{
    // A caption and no close box: the window goes when its caller's work ends.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Wait"));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));

    picTile = new QLabel(this);
    picTile->setObjectName(QStringLiteral("picTile"));
    picTile->hide();

    ImageShow = new QLabel(this);
    ImageShow->setObjectName(QStringLiteral("ImageShow"));
    placeInTwips(*ImageShow, 240, 240, 480, 480);

    ImageOn = new QLabel(this);
    ImageOn->setObjectName(QStringLiteral("ImageOn"));
    placeInTwips(*ImageOn, 240, 240, 480, 480);
    ImageOn->hide();

    ImageOff = new QLabel(this);
    ImageOff->setObjectName(QStringLiteral("ImageOff"));
    placeInTwips(*ImageOff, 240, 240, 480, 480);
    ImageOff->hide();

    lblMsg = new QLabel(QStringLiteral("Please wait..."), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeInTwips(*lblMsg, 960, 150, 3360, 750);

    TimerAnimate = new QTimer(this);
    TimerAnimate->setObjectName(QStringLiteral("TimerAnimate"));
    TimerAnimate->setInterval(blinkInterval);
    connect(TimerAnimate, &QTimer::timeout, this, &WaitFrm::TimerAnimate_Timer);

    Form_Load();
}

WaitFrm::~WaitFrm() = default;

void WaitFrm::Form_Load()
{
    const QPixmap on = rt::LoadResPicture(iconOn, rt::vbResIcon);
    ImageShow->setPixmap(on);
    ImageOn->setPixmap(on);
    ImageOff->setPixmap(rt::LoadResPicture(iconOff, rt::vbResIcon));
    picTile->setPixmap(rt::LoadResPicture(tileBitmap, rt::vbResBitmap));

    const rt::AppObject &app = rt::App();
    setWindowTitle(
        QStringLiteral("%1 v%2.%3").arg(forms::appTitle()).arg(app.Major).arg(app.Minor));

    // The tile is painted behind the controls whenever the window is drawn (paintEvent).
    update();

    TimerAnimate->start();
    forms::DoEvents();
}

void WaitFrm::TimerAnimate_Timer()
{
    if (m_toggle != 1) {
        m_toggle = 1;
        ImageShow->setPixmap(ImageOff->pixmap());
    } else {
        m_toggle = 0;
        ImageShow->setPixmap(ImageOn->pixmap());
    }
    forms::DoEvents();
}

void WaitFrm::Form_Unload()
{
    TimerAnimate->stop();
}

void WaitFrm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MainModule::paintTexture(painter, picTile->pixmap(), size());
}

void WaitFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WaitFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
