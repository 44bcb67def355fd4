#pragma once

// The Print Output Options dialog: whether printing enlarges a small picture to the page,
// shrinks a large one to it, and centres it on the printable area. It shows the printer that
// printing goes to; OK keeps the three choices and writes them to the settings file at once,
// Cancel and Escape keep nothing, Setup shows the printer set-up dialog and the printer again.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace forms {
class CommonDialog;
}

class frmPrintOptions : public QDialog
{
    Q_OBJECT

public:
    frmPrintOptions();
    ~frmPrintOptions() override;

    QLabel *lblPrinter = nullptr;
    QCheckBox *CheckShrink = nullptr;
    QCheckBox *CheckEnlarge = nullptr;
    QCheckBox *CheckCenter = nullptr;
    QPushButton *CmdSetup = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdSetup_Click();

public Q_SLOTS:
    void reject() override;

private:
    void showPrinter();
};
