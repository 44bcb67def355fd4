#pragma once

// The About box: the product logo, the version, three credit lines that take turns, a blinking
// icon, five links (support mail, web site, on-line help, frequent questions, upgrade check)
// and, when the add-on set is installed, a line that names it, greeted by its sound. Shown
// modally by the main window's About command, its start duties and the screen saver settings'
// picture; it reads and writes no setting.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace forms {
class Label;
class Timer;
} // namespace forms

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    frmAbout();
    ~frmAbout() override;

    static constexpr int HelpContextID = 10;
    // The credit lines, in the order they show.
    static const std::array<QString, 3> &creditLines();

    QLabel *picIcon = nullptr;
    QPushButton *CmdOK = nullptr;
    std::array<forms::Label *, 6> lblWeb{}; // 1 to 5: lblWeb1 to lblWeb5
    forms::Label *lblAddonSet = nullptr;
    QLabel *lblVersion = nullptr;
    forms::Label *Label2 = nullptr; // the credit line
    forms::Label *lblDisclaimer = nullptr;
    QLabel *Label1 = nullptr;
    forms::Timer *Timer1 = nullptr; // the icon animation
    forms::Timer *Timer3 = nullptr; // the credit lines

    // Link label n (1 to 5) in its resting look (underlined, pure blue) or its hover look.
    void WebOff(int n);
    void WebOn(int n);
    bool webHovered(int n) const;
    // The mouse moved over link label n, or over any other part of the window (0).
    void lblWeb_MouseMove(int n);
    void Form_MouseMove();
    void lblWeb_Click(int n);

    void Timer1_Timer();
    void Timer3_Timer();
    void CmdOK_Click();
    // 0: the next animation tick shows the second frame; 1: the first.
    int iconFrame() const { return IconFrame; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    bool addonSetInstalled() const;

    qint16 IconFrame = 0;
    qint16 CreditLine = 0;
    bool m_unloaded = false;
};
