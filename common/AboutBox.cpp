#include "AboutBox.h"

#include "Controls.h"
#include "Forms.h"
#include "Pointer.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int innerWidth = 5655;
constexpr int innerHeight = 2970;
constexpr QRect pictureAt(4560, 360, 615, 615);
constexpr int buttonTop = 2580;

void darkBlue(QLabel &label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label.setPalette(palette);
}

void bold(QLabel &label)
{
    QFont font = label.font();
    font.setBold(true);
    label.setFont(font);
}

} // namespace

AboutBox::AboutBox(const Design &design) : m_closing(design.closing)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    if (!design.windowIcon.isNull())
        setWindowIcon(design.windowIcon);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    lblVersionMsg = forms::label(*this, "lblVersionMsg", QString(), design.titleAt);
    lblVersionMsg->setWordWrap(design.titleWraps);
    bold(*lblVersionMsg);
    darkBlue(*lblVersionMsg);
    Picture1 = forms::label(*this, "Picture1", QString(), pictureAt);
    if (design.pictureOnWhite) {
        Picture1->setAutoFillBackground(true);
        QPalette white = Picture1->palette();
        white.setColor(QPalette::Window, Qt::white);
        Picture1->setPalette(white);
        Picture1->setAlignment(Qt::AlignCenter);
    }
    Picture1->setPixmap(design.picture);
    lblPictavoSite = forms::label(*this, "lblPictavoSite", design.site, design.siteAt);
    if (!design.versionCaption.isEmpty()) {
        lblVersionMsg2 =
            forms::label(*this, "lblVersionMsg2", design.versionCaption, design.versionCaptionAt);
        bold(*lblVersionMsg2);
        darkBlue(*lblVersionMsg2);
    }
    lblVersion = forms::label(*this, "lblVersion", QString(), design.versionAt);
    if (design.versionBold)
        bold(*lblVersion);
    darkBlue(*lblVersion);
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&Click here to close this dialog..."),
                          {0, buttonTop, innerWidth, design.buttonHeight},
                          QStringLiteral("Click here to close this dialog..."));
    CmdOK->setDefault(true);

    connect(CmdOK, &QPushButton::clicked, this, &AboutBox::CmdOK_Click);
    for (forms::Label *label : {lblVersionMsg, Picture1, lblPictavoSite, lblVersion})
        connect(label, &forms::Label::Click, this, &AboutBox::Form_Click);
    if (lblVersionMsg2 && m_closing == Closing::AnyClick)
        connect(lblVersionMsg2, &forms::Label::Click, this, &AboutBox::Form_Click);

    Form_Load(design);
}

AboutBox::~AboutBox() = default;

QString AboutBox::versionLine(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3 - November 2000").arg(major).arg(minor).arg(revision);
}

void AboutBox::Form_Load(const Design &design)
{
    setWindowTitle(QStringLiteral("About ") + design.title);
    lblVersionMsg->setText(design.title);
    lblVersion->setText(design.version);
    lblVersion->setToolTip(design.version);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void AboutBox::Form_Click()
{
    forms::unload(*this);
}

void AboutBox::CmdOK_Click()
{
    Form_Click();
}

void AboutBox::reject()
{
    Form_Click();
}

void AboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    switch (m_closing) {
    case Closing::AnyClick:
        QDialog::mouseReleaseEvent(event);
        Form_Click();
        break;
    case Closing::LeftClickOffCaption:
        // The labels raise their own clicks; what reaches the box over a label is theirs.
        if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr)
            Form_Click();
        break;
    }
}

void AboutBox::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}

void AboutBox::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
