#include "WaitCopyFrm.h"

#include "Application.h"
#include "CancelFlag.h"
#include "MainModule.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int copyIcon = 126;
constexpr int tileBitmap = 127;

// The design's inner size, in twips.
constexpr int innerWidth = 5400;
constexpr int innerHeight = 2100;

const bool *topMostOption = nullptr;

} // namespace

// Without a close box, Cancel is the way to stop the copy.
WaitCopyFrm::WaitCopyFrm()
    : TiledWaitWindow(QStringLiteral("Copying files..."), innerWidth, innerHeight)
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Copying files, please wait..."));
    forms::moveInTwips(*Image1, 240, 240, 480, 480);

    lblMsg = new QLabel(QStringLiteral("Copying files, please wait..."), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    forms::moveInTwips(*lblMsg, 960, 180, 4200, 600);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // The progress bar of the common controls shows blocks, no figure.
    ProgressBar1->setTextVisible(false);
    forms::moveInTwips(*ProgressBar1, 240, 900, 4920, 300);

    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setToolTip(QStringLiteral("Click here to cancel file copy."));
    forms::moveInTwips(*CmdCancel, 2100, 1440, 1200, 375);
    connect(CmdCancel, &QPushButton::clicked, this, &WaitCopyFrm::CmdCancel_Click);

    Form_Load();
}

WaitCopyFrm::~WaitCopyFrm() = default;

void WaitCopyFrm::setTopMostOption(const bool *option)
{
    topMostOption = option;
}

void WaitCopyFrm::Form_Load()
{
    Image1->setPixmap(rt::LoadResPicture(copyIcon, rt::vbResIcon));
    setWindowTitle(QStringLiteral("Pictavo - [Copying Files...]"));
    picTile->setPixmap(rt::LoadResPicture(tileBitmap, rt::vbResBitmap));
    update();
    if (topMostOption && *topMostOption) {
        raise();
        m_raised = true;
    }
    MainModule::CopyCancelled = false;
}

void WaitCopyFrm::CmdCancel_Click()
{
    if (!CmdCancel->isEnabled())
        return;
    CmdCancel->setEnabled(false);
    forms::DoEvents();
    MainModule::CopyCancelled = true;
}

bool WaitCopyFrm::cancelled()
{
    return forms::CancelFlag(MainModule::CopyCancelled).raised();
}

void WaitCopyFrm::firstShown()
{
    // A window raised while still hidden takes its place in the order when it appears.
    if (m_raised)
        raise();
}
