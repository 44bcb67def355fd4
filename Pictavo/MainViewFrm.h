#pragma once

// The main viewing window. This is its frame: the window that start-up opens, with the main and
// quick toolbars, the status bar, the picture area (MainImage inside picFrame, with its two
// scroll bars), the menus whose entries the command states and the recent and favourite lists
// switch, the one-shot start timer, help ownership, the first-activation duties (closing the
// please-wait window, offering Display Properties) and the always-on-top pair. The menus are
// built in MainViewFrmMenus.cpp, the picture area and its layout in MainViewFrmLayout.cpp.

#include "MainModuleRecent.h"

#include <QMainWindow>

#include <array>

class QMenu;
class QPushButton;
class QScrollBar;

namespace forms {
class Button;
class DataObject;
class MenuArray;
class MenuItem;
class Panel;
class PictureBox;
class StatusBar;
class Timer;
class Toolbar;
} // namespace forms

class MainViewFrm : public QMainWindow
{
    Q_OBJECT

public:
    MainViewFrm();
    ~MainViewFrm() override;

    // The main window for the shared routines that work on it: the loaded one, or the one
    // whose load is running (its load already sets the command states and fills the lists).
    // nullptr while there is none.
    static MainViewFrm *current();

    // The main toolbar, with the buttons "Copy", "Paste", "Add", "Print", "Fullscreen" (its
    // menu holds "bmViewGif") and "Description" (its menu holds "bmImgInfo").
    forms::Toolbar *Toolbar1 = nullptr;
    // The quick toolbar: position 1 is "COP", 2 "tBack", 3 "tNext", 4 the favourite folder
    // ("FF"), 6 to 9, 11 to 14 and 16 to 19 the quick folders 1 to 12 ("F1" to "F12"), 21
    // "tFirst" and 22 "tLast"; 5, 10, 15 and 20 are separators.
    forms::Toolbar *Toolbar2 = nullptr;
    // Panels 1 to 4: a picture, the file name, the file size, the image dimensions.
    forms::StatusBar *StatusBar1 = nullptr;
    // The picture area: picFrame holds MainImage, which takes the size of its picture.
    forms::PictureBox *picFrame = nullptr;
    forms::PictureBox *MainImage = nullptr;
    QScrollBar *hsbPict = nullptr;
    QScrollBar *vsbPict = nullptr;
    // The window's "Full Screen View" button, in the picture area's corner.
    QPushButton *CmdFullScreen = nullptr;
    // The one-shot start timer, enabled at the first activation.
    forms::Timer *TimerStart = nullptr;

    // File menu.
    std::array<forms::MenuItem *, 8> mnuLast{}; // 1 to 7: mnuLast1 to mnuLast7
    forms::MenuItem *mnuMoreRecent = nullptr;
    forms::MenuItem *mnuFileLine3 = nullptr;
    forms::MenuItem *mnuSaveCopy = nullptr;
    forms::MenuItem *mnuExportBMP = nullptr;
    forms::MenuItem *mnuExportJPG = nullptr;
    forms::MenuItem *mnuSetWallpaper = nullptr;
    forms::MenuItem *mnuDeleteCurrentImage = nullptr;
    forms::MenuItem *mnuRenameCurrentImg = nullptr;
    forms::MenuItem *mnuMoveCurrentImg = nullptr;
    forms::MenuItem *mnuExploreFolder = nullptr;
    forms::MenuItem *mnuZipStartProgram = nullptr;
    forms::MenuItem *mnuZipCurImage = nullptr;
    forms::MenuItem *mnuZipImgFolder = nullptr;
    forms::MenuItem *mnuPrintImage = nullptr;
    // Edit menu.
    QMenu *mnuEdit = nullptr;
    forms::MenuItem *mnuUndo = nullptr;
    // View, Browse and Options menus.
    forms::MenuItem *mnuFullScreen = nullptr;
    forms::MenuItem *mnuAnimatedGIF = nullptr;
    forms::MenuItem *mnuTileImage = nullptr;
    forms::MenuItem *mnuBrowseFirst = nullptr;
    forms::MenuItem *mnuBrowsePrevious = nullptr;
    forms::MenuItem *mnuBrowseNext = nullptr;
    forms::MenuItem *mnuBrowseLast = nullptr;
    forms::MenuItem *mnuImageSize = nullptr;
    // Favorites menu.
    forms::MenuItem *mnuFavoritesAdd = nullptr;
    QMenu *mnuOrganize = nullptr;
    forms::MenuItem *mnuFavoritesLine1 = nullptr;
    forms::MenuArray *mnuFavoritesList = nullptr; // 0 to 19

    void Form_Activate();
    void Form_Resize();
    void TimerStart_Timer();
    void SetNoTopmost();
    void SetTopmost();

    // Shows the current image full screen and returns when that view has closed; does nothing
    // while another command runs or no image is shown.
    void mnuFullScreen_Click();
    void mnuLast_Click(int index);
    // The Browse menu: the first, previous, next and last picture of the current image's folder.
    void mnuBrowseFirst_Click();
    void mnuBrowsePrevious_Click();
    void mnuBrowseNext_Click();
    void mnuBrowseLast_Click();
    // The quick toolbar's buttons; those without a command here do nothing.
    void Toolbar2_ButtonClick(forms::Button *button);
    // A drop of files on the window, the picture frame or the image (the file browser pane
    // passes its drops here too): only the data object counts.
    void MainImage_OLEDragDrop(const forms::DataObject &data, int effect, int button, int shift,
                               double x, double y);

    // The first activation's duties are done.
    bool activated() const { return m_activated; }

    // Layout, fitting and scrolling (MainViewFrmLayout.cpp), status bar (MainViewFrmStatus.cpp).
    // The hidden picture box that takes the keyboard focus, kept just left of the client area.
    forms::PictureBox *PictureTemp = nullptr;
    // Fits the window to a picture of another size (AutosizeWindow), or only lays it out.
    void MainImage_Resize();
    // The bars move the picture; a drag of the thumb (Scroll) moves it as the thumb goes.
    void hsbPict_Change();
    void hsbPict_Scroll();
    void vsbPict_Change();
    void vsbPict_Scroll();
    void hsbPict_GotFocus();
    void vsbPict_GotFocus();
    // Moves a bar by `delta` twips, stopping at its ends (the keys scroll through it).
    void ScrollBarStep(QScrollBar &bar, int delta);
    void PictureTemp_Resize();
    // Shows a help topic and ends the context-help mode.
    void ShowContextHelp(int topic);
    // While ShowStatusBar is off the status bar stays as a disabled strip 30 twips high.
    void applyStatusBarOption();
    void StatusBar1_Click();
    void StatusBar1_PanelClick(forms::Panel *panel);
    // The image information dialog for the current image.
    void mnuImageSize_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Layout: a window restored from the task bar is laid out again (MainViewFrmLayout.cpp).
    void changeEvent(QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void buildMenus();
    void buildMainToolbar();
    void buildQuickToolbar();
    void buildStatusBar();
    void buildPictureArea();

    static MainViewFrm *s_loading;

    QWidget *m_client = nullptr;
    bool m_activated = false;
    bool m_unloaded = false;
    // The recent list routines stay connected to the show files as long as the window lives.
    MainModule::RecentListHooks m_recentListHooks;

    // Layout and fitting (MainViewFrmLayout.cpp, MainViewFrmStatus.cpp).
    // The help topic of the picture area, its scroll bars and most of the status bar.
    static constexpr int pictureAreaTopic = 510;
    bool enforceMinimumSize();
    int fileBrowserWidth() const;
    int toolbarBand() const;
    void placeCornerButton(int paneWidth, int band, int statusHeight);
    // The height of the toolbar band at the last fitting.
    qint32 ToolbarBandHeight = 0;
    // Counts the layouts, so that a fitting that left the window's size alone still lays out.
    int m_layoutRuns = 0;
    // The status bar's designed height, for putting it back when the option is on again.
    int m_statusBarHeight = 0;
};
