#pragma once

// The launcher's one main window: five tabs of files to pick (the main program's favourite and
// recent files and shows, and a folder with its quick-folder strip), the buttons and menus that
// start the suite's programs on the pick, the wallpaper and screen saver commands, and the
// tray icon with its menu. It is created once at start-up and lives until the program ends;
// while the tray option is on, closing it only hides it.
//
// Its parts are split along the commands they hold: frmMain.cpp (layout, load, close, exit),
// frmMainLists.cpp (tabs, lists, quick folders, Refresh), frmMainCommands.cpp (starting the
// programs, help, pages, the launcher's dialogs), frmMainTray.cpp (the tray icon and menu),
// frmMainRotation.cpp (the wallpaper and screen saver commands and the rotation timer).

#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>

#include <array>

class QLabel;
class QMenu;
class QPushButton;

namespace forms {
class Button;
class ButtonMenu;
class FileListBox;
class Label;
class ListBox;
class MenuItem;
class TabControl;
class Timer;
class Toolbar;
class ImageList;
} // namespace forms

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // The window's width in twips: wide enough for the five tab captions in the desktop's
    // font. Its height follows the controls: the margin below the lowest, in twips.
    static constexpr int DesignWidth = 8250;
    static constexpr int ControlMargin = 120;

    // The tab indexes.
    enum Tab {
        FavoriteFilesTab = 0,
        RecentFilesTab,
        FavoriteShowsTab,
        RecentShowsTab,
        QuickFoldersTab
    };

    // --- controls ------------------------------------------------------------------------
    forms::Toolbar *Toolbar1 = nullptr;
    forms::ImageList *imlToolbarIcons = nullptr;
    forms::TabControl *SSTab1 = nullptr;
    forms::ListBox *ListFavoriteFile = nullptr;
    forms::ListBox *ListRecentFile = nullptr;
    forms::ListBox *ListFavoriteShow = nullptr;
    forms::ListBox *ListRecentShow = nullptr;
    forms::FileListBox *File1 = nullptr;
    forms::Label *lblFavoriteFile = nullptr;
    forms::Label *lblRecentFile = nullptr;
    forms::Label *lblFavoriteShow = nullptr;
    forms::Label *lblRecentShow = nullptr;
    forms::Label *lblPath = nullptr;
    forms::Label *lblNoTray = nullptr; // says the desktop has no notification area
    QPushButton *CmdSlides = nullptr;
    QPushButton *CmdFavorite = nullptr;
    std::array<QPushButton *, 13> CmdQF{}; // 1 to 12
    QPushButton *CmdStart = nullptr;
    QPushButton *CmdOpen = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdClose = nullptr;
    forms::Timer *TimerRotate = nullptr;
    forms::Timer *TimerPopup = nullptr;

    // --- menus ---------------------------------------------------------------------------
    QMenu *mnuFile = nullptr;
    forms::MenuItem *mnuStartViewer = nullptr, *mnuSlideShowEditor = nullptr,
                    *mnuThumbnail = nullptr, *mnuThumbnailer = nullptr, *mnuUtilityModule = nullptr,
                    *mnuOpen = nullptr, *mnuPreview = nullptr, *mnuClose = nullptr,
                    *mnuExit = nullptr;
    QMenu *mnuOptions = nullptr;
    forms::MenuItem *mnuRefresh = nullptr;
    QMenu *mnuScreenSaver = nullptr;
    forms::MenuItem *mnuSetSaver = nullptr, *mnuNone = nullptr, *mnuRotateSS = nullptr,
                    *mnuSSProperties = nullptr, *mnuSSSettings = nullptr;
    QMenu *mnuWallpaper = nullptr;
    forms::MenuItem *mnuWallpaperSet = nullptr, *mnuWallpaperClear = nullptr, *mnuRotate = nullptr,
                    *mnuWallProperties = nullptr;
    forms::MenuItem *mnuDisplayProperties = nullptr, *mnuPreferences = nullptr;
    QMenu *mnuHelp = nullptr;
    forms::MenuItem *mnuAbout = nullptr, *mnuAboutPT = nullptr, *mnuReadmeHtm = nullptr,
                    *mnuHelpSearch = nullptr, *mnuReadmeTxt = nullptr, *mnuHelpContents = nullptr;
    QMenu *mnuWWW = nullptr;
    forms::MenuItem *mnuPictavoSite = nullptr, *mnuCheckUpgrade = nullptr, *mnuZarvexCom = nullptr;
    QMenu *mnuSystemTray = nullptr; // the tray menu, never in the menu bar
    forms::MenuItem *mnuSysTrayStart = nullptr, *mnuSysTrayPref = nullptr,
                    *mnuSysTrayShow = nullptr, *mnuSysTrayHide = nullptr, *mnuSysTrayExit = nullptr;

    // The tray icon while it is shown; null otherwise.
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }

    // --- the window (frmMain.cpp) ----------------------------------------------------------
    void CmdClose_Click();
    void mnuExit_Click();
    // The desktop session ends: the icon goes, the settings are written, nothing is asked.
    void sessionEnding();

    // --- lists (frmMainLists.cpp) -------------------------------------------------------------
    void FillAllLists();
    void SetQuickFolders();
    QString GetTheFilename() const;
    void RestoreLastSelection();
    void SSTab1_Click();
    void File1_Click();
    void File1_PathChange();
    void CmdSlides_Click();
    void CmdFavorite_Click();
    void CmdQF_Click(int slot);
    void mnuRefresh_Click();

    // --- commands (frmMainCommands.cpp) -----------------------------------------------------
    void CmdStart_Click();
    void mnuAboutPT_Click();
    void mnuSlideShowEditor_Click();
    void mnuThumbnail_Click();
    void mnuThumbnailer_Click();
    void mnuUtilityModule_Click();
    void CmdOpen_Click();
    void CmdPreview_Click();
    void mnuPreferences_Click();
    void mnuAbout_Click();
    void mnuPictavoSite_Click();
    void mnuCheckUpgrade_Click();
    void mnuZarvexCom_Click();
    void mnuReadmeHtm_Click();
    void mnuReadmeTxt_Click();
    void mnuHelpSearch_Click();
    void mnuHelpContents_Click();
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);

    // --- the tray (frmMainTray.cpp) -----------------------------------------------------------
    void GoSystemTray();
    void RemoveFromTray();
    // A mouse message of the tray icon (TrayIcon::LeftDoubleClick, ...).
    void trayMessage(int message);
    void mnuSysTrayShow_Click();
    void mnuSysTrayHide_Click();

    // --- wallpaper and screen saver (frmMainRotation.cpp) --------------------------------------
    void ResumeRotation();
    void StopRotateTimer();
    void TimerRotate_Timer();
    void TimerPopup_Timer();
    void mnuSetSaver_Click();
    void mnuNone_Click();
    void mnuRotateSS_Click();
    void mnuSSProperties_Click();
    void mnuSSSettings_Click();
    void mnuWallpaperSet_Click();
    void mnuWallpaperClear_Click();
    void mnuRotate_Click();
    void mnuWallProperties_Click();
    void mnuDisplayProperties_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToControls();
    void buildMenus();
    void buildToolbar();
    void buildTabs();
    void Form_Load();
    void Form_Unload();
    // Sets the command states of the pick (Open, Preview, Set Wallpaper, Set Screen Saver).
    void setCommandStates(bool open, bool wallpaper, bool saver);
    forms::ListBox *listOfTab(int tab) const;
    forms::Label *labelOfTab(int tab) const;
    void listClicked(int tab);
    void listMouseUp(int button);
    void openStripFolder(const QString &folder, const QString &failure, bool showFolder);
    // Starts a program of the program folder; false (after the message) when it failed.
    bool startProgram(const QString &program, const QStringList &arguments, const QString &failure,
                      const QString &shownCommand);
    void openPage(const QString &document, const QString &failure);
    void exitProgram();

    QPointer<QSystemTrayIcon> m_trayIcon;
    bool TrayBusy = false;
    bool m_exiting = false;
};
