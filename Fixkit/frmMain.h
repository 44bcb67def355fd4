#pragma once

// The utility's one main window: three tabs of commands (slide show files, the suite's
// configuration, desktop shortcuts), a menu bar that starts the suite's programs and pages,
// a Help and a Close button. Every command of the utility is a button or menu item here; its
// other windows (About box, path editor, listing options) are modal over it.
//
// The window's code is split along its commands: this file pair and frmMain.cpp hold the
// window, its load and unload and its help; frmMainShow.cpp the slide show file commands;
// frmMainCommands.cpp the configuration, shortcut, program and web commands.

#include <QMainWindow>

class QComboBox;
class QLabel;
class QPushButton;

namespace forms {
class CommonDialog;
class Label;
class MenuItem;
class TabControl;
} // namespace forms

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // The inside of the window, in twips.
    static constexpr int InnerWidth = 9330;
    static constexpr int InnerHeight = 6465;

    // The prompt item of the append list.
    static QString appendPrompt();

    forms::TabControl *SSTab1 = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdOK = nullptr;
    QLabel *Image1 = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    // Slide show file management.
    QPushButton *CmdOpenSS = nullptr;
    QPushButton *CmdAppendSS = nullptr;
    QPushButton *CmdEditSSPaths = nullptr;
    QPushButton *CmdFilenames = nullptr;
    QPushButton *CmdCreateSS = nullptr;
    forms::Label *lblSourceSS = nullptr;
    QComboBox *ComboAppend = nullptr;
    forms::Label *lblCreateSS = nullptr;
    forms::Label *lblSlides = nullptr;
    forms::Label *lblFilePaths = nullptr;
    forms::Label *lblSourceVer = nullptr;
    forms::Label *lblAppendVer = nullptr;
    forms::Label *lblDestVer = nullptr;

    // Program configuration.
    QPushButton *CmdDefaults = nullptr;
    QPushButton *CmdEditINI = nullptr;
    forms::Label *lblUtilModPath = nullptr;
    forms::Label *lblProgEXE = nullptr;
    forms::Label *lblRuntimeEXE = nullptr;
    forms::Label *lblSCRPath = nullptr;
    forms::Label *lblBonusPath = nullptr;
    forms::Label *lblWinPath = nullptr;
    forms::Label *lblSystemPath = nullptr;
    forms::Label *lblTempPath = nullptr;

    // Shortcuts: CmdCreate[1] to CmdCreate[6] (index 0 unused).
    QPushButton *CmdCreate[7] = {};

    // Menus.
    forms::MenuItem *mnuOpenPictavo = nullptr;
    forms::MenuItem *mnuOpenSSEditor = nullptr;
    forms::MenuItem *mnuOpenThumbBrowser = nullptr;
    forms::MenuItem *mnuOpenThumbnailer = nullptr;
    forms::MenuItem *mnuOpenLauncher = nullptr;
    forms::MenuItem *mnuExit = nullptr;
    forms::MenuItem *mnuAbout = nullptr;
    forms::MenuItem *mnuAboutPictavo = nullptr;
    forms::MenuItem *mnuWebPictavo = nullptr;
    forms::MenuItem *mnuWebUpgrade = nullptr;
    forms::MenuItem *mnuWebZarvex = nullptr;
    forms::MenuItem *mnuReadmeHtm = nullptr;
    forms::MenuItem *mnuHelpSearch = nullptr;
    forms::MenuItem *mnuReadmeTxt = nullptr;
    forms::MenuItem *mnuHelpContents = nullptr;

    // The window's own commands.
    void CmdOK_Click();
    void mnuExit_Click();
    void CmdHelp_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();

    // Slide show files.
    void CmdOpenSS_Click();
    void CmdAppendSS_Click();
    void ComboAppend_Click();
    void CmdEditSSPaths_Click();
    void CmdFilenames_Click();
    void CmdCreateSS_Click();

    // Configuration.
    void CmdDefaults_Click();
    void CmdEditINI_Click();

    // Shortcuts.
    void CmdCreate_Click(int index);

    // Programs and pages.
    void mnuOpenPictavo_Click();
    void mnuOpenSSEditor_Click();
    void mnuOpenThumbBrowser_Click();
    void mnuOpenThumbnailer_Click();
    void mnuOpenLauncher_Click();
    void mnuAbout_Click();
    void mnuAboutPictavo_Click();
    void mnuWebPictavo_Click();
    void mnuWebUpgrade_Click();
    void mnuWebZarvex_Click();
    void mnuReadmeHtm_Click();
    void mnuReadmeTxt_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildShowTab();
    void buildConfigurationTab();
    void buildShortcutsTab();
    void buildMenus();
    void Form_Load();
    void Form_Unload();
    void ShowProgramPaths();
    void placeWindow();
    void resetAppendList();
    void prepareFileDialog(const QString &title, int helpContext);
    // Starts a program of the suite folder with its argument; reports `failure` when it cannot.
    void startSuiteProgram(const QString &program, const QString &argument, const QString &failure);
    void openPage(const QString &document, const QString &failure, const QString &separator,
                  const QString &shown);
};
