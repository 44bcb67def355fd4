#pragma once

// The Preferences dialog: six tabs of options for opening images, start-up, exit, the
// background colour, the recent lists and the main window's appearance. Opening copies the
// settings into the controls; OK copies them back, applies the visible ones to the main window
// at once and writes the preferences to PICTAVO.INI. The clear buttons, the custom colour and
// the texture and default image buttons act at once, whatever button closes the dialog.

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace forms {
class CommonDialog;
class Label;
class TabControl;
} // namespace forms

class frmPreferences : public QDialog
{
    Q_OBJECT

public:
    frmPreferences();
    ~frmPreferences() override;

    static constexpr int HelpContextID = 270;

    // The colour of background choice 0 to 5 as a Windows colour value (choice 2 is the
    // system's button face colour); choice 6 is the custom colour.
    static long choiceColour(int choice);

    forms::TabControl *SSTab1 = nullptr;
    QCheckBox *CheckViewFull = nullptr;
    QCheckBox *CheckClickOpen = nullptr;
    QCheckBox *CheckResizeForm = nullptr;
    QCheckBox *CheckStretch = nullptr;
    QCheckBox *CheckEnlarge = nullptr;
    QCheckBox *CheckHalfTone = nullptr;
    std::array<QRadioButton *, 5> OptionStartup{}; // 0 to 4
    QCheckBox *CheckDisplayLast = nullptr;
    QCheckBox *CheckMaximize = nullptr;
    QCheckBox *CheckStartFull = nullptr;
    QCheckBox *CheckCmdLineExit = nullptr;
    QCheckBox *CheckCmdLineAnimate = nullptr;
    QCheckBox *CheckSaveSize = nullptr;
    QCheckBox *CheckDelUntitled = nullptr;
    QCheckBox *CheckClipboard = nullptr;
    std::array<QRadioButton *, 7> Option{}; // 1 to 6: Option1 to Option6
    QRadioButton *OptionCustomColor = nullptr;
    forms::Label *lblColor = nullptr;
    QPushButton *CmdBackground = nullptr;
    QCheckBox *CheckRecent = nullptr;
    QPushButton *CmdClearList = nullptr;
    QPushButton *CmdClearRecentShow = nullptr;
    QCheckBox *CheckRecentDocs = nullptr;
    QPushButton *CmdRecentDocs = nullptr;
    QCheckBox *CheckToolbar = nullptr;
    QCheckBox *CheckStatusBar = nullptr;
    QCheckBox *CheckQuickToolbar = nullptr;
    QCheckBox *CheckFBrowser = nullptr;
    QPushButton *CmdTexture = nullptr;
    QPushButton *CmdDefaultImg = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    // The preview's colour, as a Windows colour value.
    long previewColour() const { return m_preview; }

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdBackground_Click();
    void CheckRecent_Click();
    void CheckStartFull_Click();
    void CmdClearList_Click();
    void CmdClearRecentShow_Click();
    void CmdRecentDocs_Click();
    void CmdTexture_Click();
    void CmdDefaultImg_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void setPreview(long colour);
    void colourOptionGotFocus();
    void startupOptionGotFocus();
    void openBackgroundDialog(int mode);
    // Sets a box as the loading does: checking it runs its click reaction.
    void check(QCheckBox &box);

    long m_preview = 0;
};
