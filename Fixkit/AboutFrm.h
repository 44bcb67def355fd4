#pragma once

// The utility's About box: its name and version, closed by a click almost anywhere, Enter or
// Escape. Shown modally from the Help menu.

#include <QDialog>

class QLabel;
class QPushButton;

namespace forms {
class Label;
}

class AboutFrm : public QDialog
{
    Q_OBJECT

public:
    AboutFrm();
    ~AboutFrm() override;

    // The version line: major.minor.revision of the program and its release month.
    static QString versionText();

    forms::Label *lblVersionMsg = nullptr;
    forms::Label *Picture1 = nullptr;
    forms::Label *lblPictavoSite = nullptr;
    forms::Label *lblVersionMsg2 = nullptr;
    forms::Label *lblVersion = nullptr;
    QPushButton *CmdOK = nullptr;

    void Form_Click();
    void CmdOK_Click();

public Q_SLOTS:
    // Escape closes the box, as its button does.
    void reject() override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
};
