#pragma once

// The result window: the verdict and the removal log, which Copy Text puts on the clipboard.
// The log is never written to a file; copying it is the one way to take it out of the program.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace forms {
class Label;
}

class RemoveDoneFrm : public QDialog
{
    Q_OBJECT

public:
    RemoveDoneFrm();

    forms::Label *Image1 = nullptr;
    forms::Label *lblHeading = nullptr;
    forms::Label *Label2 = nullptr;
    forms::Label *lblNote = nullptr;
    forms::Label *lblMsg = nullptr;
    forms::Label *Label3 = nullptr;
    QPlainTextEdit *txtLog = nullptr;
    QPushButton *CmdCopy = nullptr;
    QPushButton *CmdOK = nullptr;

    void Form_Load();
    void CmdCopy_Click();
    void CmdOK_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
};
