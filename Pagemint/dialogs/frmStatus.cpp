#include "frmStatus.h"

#include "Application.h"
#include "CancelFlag.h"
#include "Controls.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "Forms.h"
#include "Pointer.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

frmStatus::frmStatus()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Status"));
    setFixedSize(forms::pixelsFromTwips(6015), forms::pixelsFromTwips(2715));
    QFont bold = font();
    bold.setBold(true);
    Label5 = forms::label(*this, "Label5", QStringLiteral("Completed:"), {120, 180, 1455, 255});
    Label5->setFont(bold);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDone = forms::label(*this, "lblDone", QStringLiteral("0%"), {1680, 180, 2400, 255});
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4560, 120, 1335, 375},
                              QStringLiteral("Click here to cancel."));
    CmdCancel->setDefault(true);
    Label3 =
        forms::label(*this, "Label3", QStringLiteral("Creating Web Page:"), {120, 600, 5775, 255});
    Label3->setFont(bold);
    lblPageFile =
        forms::label(*this, "lblPageFile", QStringLiteral("Preparing to write index file..."),
                     {360, 855, 5535, 255});
    Label1 =
        forms::label(*this, "Label1", QStringLiteral("Processing Image:"), {120, 1200, 5775, 255});
    Label1->setFont(bold);
    lblImgFile =
        forms::label(*this, "lblImgFile", QStringLiteral("Preparing to create thumbnails..."),
                     {360, 1455, 5535, 255});
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    forms::moveInTwips(*ProgressBar1, 120, 1920, 5775, 375);
    connect(CmdCancel, &QPushButton::clicked, this, &frmStatus::CmdCancel_Click);
    // Form_Load
    setWindowTitle(EditorStartup::Title);
}

frmStatus::~frmStatus() = default;

void frmStatus::CmdCancel_Click()
{
    // No second click is taken; the writer finds the flag after its step and stops.
    setEnabled(false);
    forms::DoEvents();
    EditorState::CreateCancelled = true;
}

void frmStatus::reject()
{
    // Esc is the Cancel button's key; the window itself cannot be closed by the user.
    if (CmdCancel->isEnabled() && isEnabled())
        CmdCancel_Click();
}

void frmStatus::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous() && !forms::unloadingAll()) {
        event->ignore();
        return;
    }
    event->accept();
}

void frmStatus::begin(const QString &caption, int maximum)
{
    setWindowTitle(caption);
    ProgressBar1->setRange(0, std::max(maximum, 1));
    ProgressBar1->setValue(0);
}

void frmStatus::step(int value, const QString &percentText)
{
    ProgressBar1->setValue(std::min(value, ProgressBar1->maximum()));
    lblDone->setText(percentText);
}

void frmStatus::setPageLabel(const QString &text)
{
    lblPageFile->setText(text);
}

void frmStatus::setImageLabel(const QString &text)
{
    lblImgFile->setText(text);
}

bool frmStatus::cancelled()
{
    forms::DoEvents();
    // The program's end (the session's, a signal) stops the write as Cancel does: every file
    // written so far is whole, and nothing more is begun. The end itself is taken once the write
    // has returned.
    return forms::CancelFlag(EditorState::CreateCancelled).raised() || forms::programEnded();
}
