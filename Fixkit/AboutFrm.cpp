#include "AboutFrm.h"

#include "UtilityModule.h"

#include "Controls.h"
#include "Forms.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include "Process.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;
constexpr int innerWidth = 5655;
constexpr int innerHeight = 2970;

void darkBlueBold(QLabel &label, bool bold)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label.setPalette(palette);
    QFont font = label.font();
    font.setBold(bold);
    label.setFont(font);
}

} // namespace

AboutFrm::AboutFrm()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);

    lblVersionMsg = forms::label(*this, "lblVersionMsg", QString(), {2520, 480, 1815, 615});
    lblVersionMsg->setWordWrap(true);
    darkBlueBold(*lblVersionMsg, true);
    Picture1 = forms::label(*this, "Picture1", QString(), {4560, 360, 615, 615});
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setPixmap(windowIcon().pixmap(32, 32));
    lblPictavoSite = forms::label(*this, "lblPictavoSite", UtilityModule::ProductWebAddress,
                                  {480, 1320, 4000, 255});
    lblVersionMsg2 = forms::label(
        *this, "lblVersionMsg2", QStringLiteral("Utility Module Version:"), {480, 1680, 2535, 255});
    darkBlueBold(*lblVersionMsg2, true);
    lblVersion = forms::label(*this, "lblVersion", QString(), {480, 1920, 2625, 375});
    darkBlueBold(*lblVersion, false);
    CmdOK =
        forms::button(*this, "CmdOK", QStringLiteral("&Click here to close this dialog..."),
                      {0, 2580, 5655, 405}, QStringLiteral("Click here to close this dialog..."));
    CmdOK->setDefault(true);

    connect(CmdOK, &QPushButton::clicked, this, &AboutFrm::CmdOK_Click);
    for (forms::Label *label : {Picture1, lblVersion, lblVersionMsg, lblPictavoSite})
        connect(label, &forms::Label::Click, this, &AboutFrm::Form_Click);

    Form_Load();
}

AboutFrm::~AboutFrm() = default;

QString AboutFrm::versionText()
{
    const rt::AppObject &app = rt::App();
    return QString::number(app.Major) + u'.' + QString::number(app.Minor) + u'.' +
           QString::number(app.Revision) + QStringLiteral(" - November 2000");
}

void AboutFrm::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + UtilityModule::Title);
    lblVersionMsg->setText(UtilityModule::Title);
    lblVersion->setText(versionText());
    lblVersion->setToolTip(versionText());
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void AboutFrm::Form_Click()
{
    forms::unload(*this);
}

void AboutFrm::CmdOK_Click()
{
    Form_Click();
}

void AboutFrm::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the background itself: the labels raise their own clicks, and the caption
    // "Utility Module Version:" is meant to do nothing.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr)
        Form_Click();
}

void AboutFrm::reject()
{
    Form_Click();
}

void AboutFrm::Form_Unload()
{
    // The Help menu's command puts the normal pointer back once the box has gone.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}

void AboutFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
