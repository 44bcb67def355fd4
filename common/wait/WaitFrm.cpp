#include "WaitFrm.h"

#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int iconOn = 109;
constexpr int iconOff = 108;
constexpr int tileBitmap = 127;
constexpr int blinkInterval = 333;

// The design, in twips: the inner size, the picture's place and the message's box.
constexpr int innerWidth = 4500;
constexpr int innerHeight = 1050;

} // namespace

WaitFrm::WaitFrm() : TiledWaitWindow(QStringLiteral("Wait"), innerWidth, innerHeight)
{
    ImageShow = new QLabel(this);
    ImageShow->setObjectName(QStringLiteral("ImageShow"));
    forms::moveInTwips(*ImageShow, 240, 240, 480, 480);

    ImageOn = new QLabel(this);
    ImageOn->setObjectName(QStringLiteral("ImageOn"));
    forms::moveInTwips(*ImageOn, 240, 240, 480, 480);
    ImageOn->hide();

    ImageOff = new QLabel(this);
    ImageOff->setObjectName(QStringLiteral("ImageOff"));
    forms::moveInTwips(*ImageOff, 240, 240, 480, 480);
    ImageOff->hide();

    lblMsg = new QLabel(QStringLiteral("Please wait..."), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    forms::moveInTwips(*lblMsg, 960, 150, 3360, 750);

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

void WaitFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
