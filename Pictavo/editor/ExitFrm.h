#pragma once

// The save-changes prompt of the slide show editor: shown modally by the editor's close
// command when the loaded show has unsaved changes. It saves nothing itself; its answer is left
// in DialogResult (Answer below), and its check box turns the prompt off for later closes.
//
// Ticking "don't prompt" and then choosing Cancel (or the close box) stores nothing: a Cancel
// takes back everything the window offered, that choice included.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class ExitFrm : public QDialog
{
    Q_OBJECT

public:
    ExitFrm();
    ~ExitFrm() override;

    static constexpr int HelpContextID = 1850;

    // The answers, as DialogResult holds them.
    enum Answer : int { Discard = 0, Cancel = 1, Exit = 2, Save = 3 };

    QLabel *picBorder = nullptr;
    QLabel *lblMsg = nullptr;
    QCheckBox *CheckNoPrompt = nullptr;
    QPushButton *CmdSave = nullptr;
    QPushButton *CmdExit = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdDiscard = nullptr;

    void CmdSave_Click();
    void CmdExit_Click();
    void CmdCancel_Click();
    void CmdDiscard_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void answer(Answer value);

    bool m_unloaded = false;
};
