#pragma once

// Pagemint's About box: the program's name and version. Any click in it, Enter and Escape
// close it.

#include <QDialog>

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

    // "v3.1.25 - November 2000": the version without leading zeros and the release month.
    static QString versionText(int major, int minor, int revision);

    forms::Label *lblVersionMsg = nullptr;
    forms::Label *lblVersion = nullptr;
    forms::Label *lblPictavoSite = nullptr;
    forms::Label *Picture1 = nullptr;
    QPushButton *CmdOK = nullptr;

    void CmdOK_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
};
