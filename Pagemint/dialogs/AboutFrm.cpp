#include "AboutFrm.h"

#include "Controls.h"
#include "EditorStartup.h"
#include "Forms.h"
#include "Pointer.h"
#include "Process.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPushButton>

AboutFrm::AboutFrm()
{
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(forms::pixelsFromTwips(5655), forms::pixelsFromTwips(2970));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    lblVersionMsg = forms::label(*this, "lblVersionMsg", QString(), {480, 480, 3600, 300});
    QFont bold = lblVersionMsg->font();
    bold.setBold(true);
    lblVersionMsg->setFont(bold);
    lblVersion = forms::label(*this, "lblVersion", QString(), {480, 900, 3600, 255});
    lblVersion->setFont(bold);
    for (forms::Label *label : {lblVersionMsg, lblVersion}) {
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
        label->setPalette(blue);
    }
    lblPictavoSite =
        forms::label(*this, "lblPictavoSite", EditorStartup::ProductHost, {480, 1560, 3600, 255});
    Picture1 = forms::label(*this, "Picture1", QString(), {4560, 360, 615, 615});
    Picture1->setPixmap(
        forms::themeIcon("", "pictavo-thumbnails", u"T").pixmap(forms::pixelsFromTwips(615)));
    CmdOK =
        forms::button(*this, "CmdOK", QStringLiteral("&Click here to close this dialog..."),
                      {0, 2580, 5655, 390}, QStringLiteral("Click here to close this dialog..."));
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, &AboutFrm::CmdOK_Click);
    for (forms::Label *label : {lblVersionMsg, lblVersion, lblPictavoSite, Picture1})
        connect(label, &forms::Label::Click, this, &AboutFrm::CmdOK_Click);
    Form_Load();
}

AboutFrm::~AboutFrm() = default;

QString AboutFrm::versionText(int major, int minor, int revision)
{
    return QStringLiteral("v%1.%2.%3 - November 2000").arg(major).arg(minor).arg(revision);
}

void AboutFrm::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + EditorStartup::Title);
    lblVersionMsg->setText(EditorStartup::Title);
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
