#pragma once

// The launcher's Preferences: the tray icon, the start with the desktop session, and a desktop
// shortcut to the launcher. OK applies both options (and always rewrites or deletes the
// start-up entry, so pressing it repairs an entry of a moved program); Cancel changes nothing.

#include <QDialog>

class QCheckBox;
class QPushButton;

class frmPreferences : public QDialog
{
    Q_OBJECT

public:
    frmPreferences();
    ~frmPreferences() override;

    static constexpr int HelpContextID = 180;

    QCheckBox *CheckSysTray = nullptr;
    QCheckBox *CheckLoadStartup = nullptr;
    QPushButton *CmdCreate = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdCreate_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
};
