#pragma once

// Pagemint's preferences: open the editor maximized, remember its place and size, keep the
// album's options between runs (all three act at the next start; the settings are written when
// the editor closes), and a desktop shortcut to Pagemint. Esc opens the help topic, as the
// window's help button is its cancel button; Cancel changes nothing.

#include <QDialog>

class QCheckBox;
class QPushButton;

class frmPreferences : public QDialog
{
    Q_OBJECT

public:
    frmPreferences();
    ~frmPreferences() override;

    static constexpr int HelpContextID = 700;

    QCheckBox *CheckThumbFullscreen = nullptr;
    QCheckBox *CheckThumbSavePos = nullptr;
    QCheckBox *CheckThumbSaveData = nullptr;
    QPushButton *CmdCreate = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    void CheckThumbFullscreen_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdCreate_Click();

public Q_SLOTS:
    // Escape; the close box unloads the window as every dialog's does (forms::Form).
    void reject() override;

private:
    void Form_Load();
};
