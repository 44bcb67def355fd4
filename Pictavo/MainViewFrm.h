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
class QMouseEvent;
class QPushButton;
class QScrollBar;

namespace forms {
class Button;
class DataObject;
class MenuArray;
class MenuItem;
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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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

    // The mouse on the picture and the full-screen view commands (MainViewFrmMouse.cpp,
    // MainViewFrmFullScreen.cpp).
public:
    // The selection rectangle on the picture, in MainImage's own coordinates (its scale, 0 at
    // the picture's top-left corner). The anchor may lie right of or below the moving corner:
    // the edit commands order the corners themselves.
    struct Selection
    {
        bool SelectionShown = false; // a finished rectangle is drawn at the stored corners
        bool Selecting = false;      // a Shift+left drag was started on the picture
        float SelAnchorX = 0;        // where the drag began
        float SelAnchorY = 0;
        float SelCornerX = 0; // the moving corner, kept inside the picture
        float SelCornerY = 0;
    };
    const Selection &selection() const { return m_selection; }
    // Draws the outline of a rectangle inverted on MainImage; the same call again restores
    // the picture. MainImage keeps its drawing mode.
    void DrawLine(float x1, float y1, float x2, float y2);
    // Takes a shown selection off the picture, for the commands that replace, transform or
    // leave the picture.
    void EraseSelection();
    // A mouse button went up over the window outside its controls (or over the picture, whose
    // handler passes plain clicks on): context help, the right-button menus, the Open command.
    // The position is that of the control that saw the release; nothing here depends on it.
    void Form_MouseUp(int button, int shift, double x, double y);
    void mnuTileImage_Click();
    void mnuAnimatedGIF_Click();
    void CmdFullScreen_Click();
    void CmdFullScreen_MouseUp();
    // The Open Image command, and a help topic shown in the context-help mode (which it ends):
    // stand-ins in MainViewFrmMouse.cpp until the Open command and the context help take over.
    void mnuOpen_Click();
    void ShowContextHelp(int topic);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void connectMouseEvents();
    void MainImage_MouseDown(int button, int shift, double x, double y);
    void MainImage_MouseMove(int button, int shift, double x, double y);
    void MainImage_MouseUp(int button, int shift, double x, double y);
    void MainImage_Change();
    void picFrame_MouseUp(int button, int shift, double x, double y);
    void scrollToSelectionCorner();
    void focusPictureTemp();
    enum class FullScreenKind { Plain, Tiled, AnimatedGif };
    void showFullScreen(FullScreenKind kind);

    Selection m_selection;
    // CmdFullScreen_Click is running mnuAnimatedGIF_Click: the file's version is not checked.
    bool FromFullScreenButton = false;
};
