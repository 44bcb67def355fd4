#include "AboutFrm.h"

#include "Controls.h"
#include "Forms.h"
#include "LauncherModule.h"
#include "Pointer.h"
#include "Process.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPushButton>

AboutFrm::AboutFrm()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(forms::pixelsFromTwips(5655), forms::pixelsFromTwips(2970));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    const QColor darkBlue(0x00, 0x00, 0x80);
    lblVersionMsg = forms::label(*this, "lblVersionMsg", QString(), {2520, 480, 1815, 495});
    QFont bold = lblVersionMsg->font();
    bold.setBold(true);
    lblVersionMsg->setFont(bold);
    Picture1 = forms::label(*this, "Picture1", QString(), {4560, 360, 615, 615});
    Picture1->setPixmap(
        forms::themeIcon("", "pictavo-quick-folder", u"L").pixmap(forms::pixelsFromTwips(615)));
    lblPictavoSite = forms::label(*this, "lblPictavoSite", QStringLiteral("pictavo.example.org"),
                                  {480, 1320, 2055, 255});
    lblVersionMsg2 = forms::label(*this, "lblVersionMsg2", QStringLiteral("Launcher Version:"),
                                  {480, 1665, 2535, 255});
    lblVersionMsg2->setFont(bold);
    lblVersion = forms::label(*this, "lblVersion", QString(), {480, 1905, 2595, 255});
    for (forms::Label *label : {lblVersionMsg, lblVersionMsg2, lblVersion}) {
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, darkBlue);
        label->setPalette(blue);
    }
    CmdOK =
        forms::button(*this, "CmdOK", QStringLiteral("&Click here to close this dialog..."),
                      {0, 2580, 5655, 405}, QStringLiteral("Click here to close this dialog..."));
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, &AboutFrm::CmdOK_Click);
    for (forms::Label *label :
         {lblVersionMsg, lblPictavoSite, lblVersionMsg2, lblVersion, Picture1})
        connect(label, &forms::Label::Click, this, &AboutFrm::CmdOK_Click);
    Form_Load();
}

AboutFrm::~AboutFrm() = default;

QString AboutFrm::versionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3 - November 2000").arg(major).arg(minor).arg(revision);
}

void AboutFrm::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + LauncherModule::LauncherTitle);
    lblVersionMsg->setText(LauncherModule::LauncherTitle);
    const rt::AppObject &app = rt::App();
    lblVersion->setText(versionText(app.Major, app.Minor, app.Revision));
    lblVersion->setToolTip(lblVersion->text());
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void AboutFrm::CmdOK_Click()
{
    forms::unload(*this);
}

void AboutFrm::reject()
{
    CmdOK_Click();
}

void AboutFrm::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    CmdOK_Click();
}

void AboutFrm::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
