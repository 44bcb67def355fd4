/*
 * Shows how a removal ended. The constructor lays out the window in twips and then calls
 * Form_Load, which fills it from the state kept in RemoverModule: the program's name, the problem
 * flag and the log. That state must therefore be final before the window is constructed, as
 * RemoveFrm sees to by showing it only after the removal has ended. From then on the log box holds
 * the text that gets copied, and OK unloads the window.
 */
#include "RemoveDoneFrm.h"

#include "RemoverLook.h"
#include "RemoverModule.h"

#include "Controls.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include "Clipboard.h"
#include "RuntimeText.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

RemoveDoneFrm::RemoveDoneFrm()
{
    // CustomizeWindowHint switches off the default frame hints, so the window gets just the title
    // and close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    RemoverLook::setUpWindow(*this, 6615, 5295);
    const QColor grey = RemoverLook::TextGrey;
    // Qt stacks later siblings above earlier ones, so each panel has to be created before the
    // texts and buttons that lie on it.
    RemoverLook::panel(*this, {0, 0, 6615, 5295}, RemoverLook::WindowGrey);
    Image1 = RemoverLook::icon(*this, {360, 240, 480, 480});
    Image1->setToolTip(
        QStringLiteral("Click \"OK\" to close the lid on the software that you flushed."));
    lblHeading =
        forms::label(*this, "lblHeading", QStringLiteral("REMOVER"), {1200, 240, 5055, 375});
    RemoverLook::setLook(*lblHeading, grey, false, 12);
    Label2 = forms::label(*this, "Label2", QStringLiteral("Finished Removing Software"),
                          {1200, 600, 5055, 255});
    RemoverLook::setLook(*Label2, grey, true);
    RemoverLook::separator(*this, 360, 1200, 5895);
    RemoverLook::panel(*this, {360, 1515, 5895, 975}, Qt::white);
    lblNote = forms::label(*this, "lblNote", QString(), {480, 1680, 5655, 255});
    lblNote->setAlignment(Qt::AlignCenter);
    RemoverLook::setLook(*lblNote, palette().color(QPalette::Highlight), true, 9.75);
    lblMsg = forms::label(*this, "lblMsg", QString(), {480, 2055, 5655, 375});
    lblMsg->setAlignment(Qt::AlignCenter);
    RemoverLook::setLook(*lblMsg, grey, false);
    Label3 = RemoverLook::panel(*this, {360, 2520, 5895, 285},
                                palette().color(QPalette::Inactive, QPalette::Highlight));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Status Report:"));
    Label3->setAlignment(Qt::AlignCenter);
    RemoverLook::setLook(*Label3, palette().color(QPalette::HighlightedText), false);
    // This is a plain Qt widget with its geometry set directly, so the twips are converted here.
    // It starts at 2820, just below the caption strip that ends at 2520 + 285 = 2805, and ends at
    // 4275, above the button panel at 4320.
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setGeometry(forms::pixelsFromTwips(360), forms::pixelsFromTwips(2820),
                        forms::pixelsFromTwips(5895), forms::pixelsFromTwips(1455));
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text area is the viewport, a child with a text cursor of its own, so setting the cursor
    // on the box itself would not change it.
    txtLog->viewport()->setCursor(Qt::ArrowCursor);
    RemoverLook::panel(*this, {360, 4320, 5895, 735}, RemoverLook::WindowGrey);
    CmdCopy = forms::button(*this, "CmdCopy", QStringLiteral("&Copy Text"), {2880, 4440, 1575, 495},
                            QStringLiteral("Copy the status report to the clipboard."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {4560, 4440, 1575, 495},
                          QStringLiteral("Click here to continue."));
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    connect(CmdCopy, &QPushButton::clicked, this, &RemoveDoneFrm::CmdCopy_Click);
    connect(CmdOK, &QPushButton::clicked, this, &RemoveDoneFrm::CmdOK_Click);
    // Must come last, since Form_Load writes to the labels and the log box created above.
    Form_Load();
}

void RemoveDoneFrm::Form_Load()
{
    using namespace RemoverModule;
    setWindowTitle(Title);
    lblHeading->setText(Title);
    lblNote->setText(u'"' + DisplayName + u'"');
    // RemoveProblems is also set by RemoveFrm when the user cancels, so a cancelled run gets the
    // first text too.
    lblMsg->setText(
        RemoveProblems
            ? QStringLiteral("NOTE: Some problems occurred while removing the software.")
            : QStringLiteral("Software has been successfully removed from your system."));
    // Works on a copy, so RemoveLog keeps its own line ends.
    txtLog->setPlainText(QString(RemoveLog).replace(rt::vbCrLf, QStringLiteral("\n")));
    forms::DoEvents();
    // Takes back the hourglass that RemoveFrm put up before the removal began.
    forms::setMousePointer(forms::vbDefault);
}

void RemoveDoneFrm::CmdCopy_Click()
{
    rt::Clipboard::Clear();
    // The box shows line feeds; the clipboard gets the log's own line ends back.
    rt::Clipboard::SetText(txtLog->toPlainText().replace(u'\n', rt::vbCrLf));
    forms::MsgBox(QStringLiteral("REMOVER log was copied to the clipboard.") + rt::vbCrLf2 +
                      QStringLiteral("You may paste this data into a word processor to print it "
                                     "and/or save it."),
                  forms::vbInformation, RemoverModule::Title);
}

void RemoveDoneFrm::CmdOK_Click()
{
    forms::unload(*this);
}

// Never refuses a close. The hourglass goes up first, and DoEvents lets it show before the window
// goes.
void RemoveDoneFrm::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
