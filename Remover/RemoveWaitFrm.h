#pragma once

// The wait window: the name being removed, the current step and a Cancel button that stops the
// removal at its next test.

#include <QWidget>

class QPushButton;

namespace forms {
class Label;
}

class RemoveWaitFrm : public QWidget
{
    Q_OBJECT

public:
    RemoveWaitFrm();

    forms::Label *Image1 = nullptr;
    forms::Label *lblMsg = nullptr;
    forms::Label *lblName = nullptr;
    forms::Label *lblStatus = nullptr;
    forms::Label *Label1 = nullptr;
    QPushButton *CmdCancel = nullptr;

    void Form_Load();
    void CmdCancel_Click();
};
