/*
 * Builds the dialog and carries three print flags between MainModule and its check boxes. The
 * constructor copies the flags into the boxes, and from then on a tick lives in its widget alone,
 * so leaving without OK needs no undo. OK copies the boxes back, saves the flags and unloads the
 * form. The printer stands outside this exchange: Setup runs its own dialog, and Cancel here
 * restores no printer choice.
 */
#include "frmPrintOptions.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "MainModuleSettings.h"
#include "ModuleIOSettings.h"
#include "Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

frmPrintOptions::frmPrintOptions()
{
    setObjectName(QStringLiteral("frmPrintOptions"));
    // CustomizeWindowHint switches off Qt's default title bar hints, so just the title and the
    // close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Print Output Options"));
    // Sizes are in twips, as are the control rectangles (left, top, width, height). At 15 twips a
    // pixel, 6255 by 2895 gives 417 by 193 pixels. Controls end at 240 + 5775 = 6015, which leaves
    // the left margin's 240 on the right too.
    setFixedSize(forms::pixelsFromTwips(6255), forms::pixelsFromTwips(2895));

    lblPrinter = forms::label(*this, "lblPrinter", QString(), {240, 180, 5775, 495});
    lblPrinter->setWordWrap(true);
    CheckShrink = forms::checkBox(*this, "CheckShrink",
                                  QStringLiteral("S&hrink image, if too large for current page "
                                                 "size."),
                                  {240, 780, 5775, 285});
    CheckEnlarge = forms::checkBox(*this, "CheckEnlarge",
                                   QStringLiteral("En&large image, if smaller than current page "
                                                  "size."),
                                   {240, 1140, 5775, 285});
    CheckCenter = forms::checkBox(*this, "CheckCenter",
                                  QStringLiteral("&Print image in center of printable area."),
                                  {240, 1500, 5775, 285});
    CmdSetup = forms::button(*this, "CmdSetup", QStringLiteral("&Setup..."), {240, 2100, 1455, 495},
                             QStringLiteral("Change the printer."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {2880, 2100, 1455, 495}, QStringLiteral("Don't change the options."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {4560, 2100, 1455, 495},
                          QStringLiteral("Keep these print options."));
    CmdOK->setDefault(true);
    CommonDialog1 = new forms::CommonDialog(this);

    connect(CmdOK, &QPushButton::clicked, this, &frmPrintOptions::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmPrintOptions::CmdCancel_Click);
    connect(CmdSetup, &QPushButton::clicked, this, &frmPrintOptions::CmdSetup_Click);

    CheckEnlarge->setChecked(MainModule::PrintEnlargeFit);
    CheckShrink->setChecked(MainModule::PrintShrinkFit);
    CheckCenter->setChecked(MainModule::PrintCenterFit);
    showPrinter();
}

frmPrintOptions::~frmPrintOptions() = default;

void frmPrintOptions::showPrinter()
{
    // The printer chosen in the program wins, then the default printer's name; with neither, the
    // label reads "(None)".
    QString name = forms::printerChoice().name;
    if (name.isEmpty())
        name = forms::printers().defaultName;
    lblPrinter->setText(QStringLiteral("Default printer: ") +
                        (name.isEmpty() ? QStringLiteral("(None)") : name));
}

void frmPrintOptions::CmdOK_Click()
{
    // The flags are assigned first because saveSetting is handed the flags, not the boxes.
    MainModule::PrintEnlargeFit = CheckEnlarge->isChecked();
    MainModule::PrintShrinkFit = CheckShrink->isChecked();
    MainModule::PrintCenterFit = CheckCenter->isChecked();
    ModuleIO::saveSetting(MainModule::PrintEnlargeFit);
    ModuleIO::saveSetting(MainModule::PrintShrinkFit);
    ModuleIO::saveSetting(MainModule::PrintCenterFit);
    forms::unload(*this);
}

void frmPrintOptions::CmdCancel_Click()
{
    forms::unload(*this);
}

// QDialog calls this for Escape and for the title bar's close button. The base version would only
// hide the dialog; this one unloads it as Cancel does.
void frmPrintOptions::reject()
{
    CmdCancel_Click();
}

void frmPrintOptions::CmdSetup_Click()
{
    CommonDialog1->setFlags(forms::cdlPDPrintSetup);
    CommonDialog1->ShowPrinter();
    // Read again whatever the set-up dialog's outcome: after a cancelled one the label just gets
    // the same text.
    showPrinter();
}
