#pragma once

// The Web Page Wizard: a small window, always on top, that leads a new user through one album
// over the editor window. At each step it brings the editor's tab of the step to the front and
// moves itself so that its arrow points at the control to use; it runs three of the editor's
// commands for the user (New HTML Document, Add Image File(s), Create Web Page). While it is
// loaded the editor's other commands are locked.

#include <QDialog>

#include <memory>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmWebWizard : public QDialog
{
    Q_OBJECT

public:
    frmWebWizard();
    ~frmWebWizard() override;

    static constexpr int HelpContextID = 480;

    // Loads the wizard (it starts at step 0) and shows it modeless.
    static void openWizard();
    // What the editor does with the wizard when it closes, is minimized or restored, and after
    // it has been arranged anew.
    static void unloadIfLoaded();
    static void hideIfLoaded();
    static void showIfLoaded();
    static void replaceIfLoaded();

    QLabel *lblStepMsg = nullptr;
    QPlainTextEdit *txtNotes = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdBack = nullptr;
    QPushButton *CmdCancel = nullptr;
    QLabel *Image1 = nullptr;

    // Shows step EditorState::WizardStep and does its work.
    void ShowWizardStep();
    void CmdNext_Click();
    void CmdBack_Click();
    void CmdCancel_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void setStep(const QString &heading, const QString &notes);
    // Shows the wizard again on top, with the keyboard unless `takeKeyboard` is false.
    void showAgain(bool takeKeyboard = true);
    void focusNext();
    // A key pressed in the editor's page name box that the wizard takes; true when taken.
    bool pageNameKey(const QKeyEvent &key);

    bool m_unloaded = false;
    bool m_inStep = false;
    // Keeps F1 in the editor's page name box for the wizard while the wizard runs.
    std::unique_ptr<QObject> m_pageNameHelpKey;
};
