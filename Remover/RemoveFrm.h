#pragma once

// The uninstaller's main window: where the suite lies, the recycle bin choice, and Remove,
// which runs the whole removal, the closing checks of the folder and the result window.
// Closing the window any way but through the program's own end is Cancel.

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace forms {
class Label;
}

class RemoveFrm : public QWidget
{
    Q_OBJECT

public:
    RemoveFrm();

    forms::Label *Image1 = nullptr;
    forms::Label *lblHeader = nullptr;
    forms::Label *lblVersion = nullptr;
    forms::Label *lblReadme = nullptr;
    forms::Label *Label1 = nullptr;
    forms::Label *lblPath = nullptr;
    forms::Label *lblMsg = nullptr;
    QCheckBox *CheckRecBin = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdRemove = nullptr;

    void Form_Load();
    void CmdRemove_Click();
    void CmdCancel_Click();
    void lblPath_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closingChecks();
};
