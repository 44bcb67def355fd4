#pragma once

// The thumbnail browser: a modeless window that shows the program-wide thumbnail list
// (MainModuleThumbnails.h) as pages of 9, 16 or 25 thumbnails, chosen by the window's size.
// The user pages with the buttons on the right, the keys and two popup menus, and works on one
// thumbnail at a time: a left click views it full screen, a right click opens the file menu
// (open, add to the slide show or the favourites, copy, rename, delete, explore, zip,
// information, tile, animate). Browse and Select empty the window and ask for a new folder or
// new files; a drop of files replaces the list.
//
// A page is decoded on several cores (each picture at thumbnail size by the decoder itself) and
// filled into its cells in list order; Stop (or Escape) ends the page after the cell being
// filled, and at once while the page waits for a picture still decoding, which is left out.
// While a page loads the paging buttons and Close are disabled and the busy pointer keeps the
// other commands out.
//
// The main window's Thumbnails menu opens the browser through browseFolder() and selectFiles();
// the slide show editor fills the list itself and calls showBrowser().
//
// The window's parts live in: frmThumbnail.cpp (loading, activation, closing, layout),
// frmThumbnailPage.cpp (the page display), frmThumbnailNavigation.cpp (paging, keys, hot-spot
// messages, mouse and drop), frmThumbnailCommands.cpp (file and view commands, the popup timer).

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace MainModule {
struct PagePlace;
}

namespace forms {
class DataObject;
class ImageControl;
class PictureBox;
class Timer;
} // namespace forms

class frmThumbnail : public QWidget
{
    Q_OBJECT

public:
    frmThumbnail();
    ~frmThumbnail() override;

    static constexpr int Cells = 25;
    static constexpr int HelpContextID = 1280;

    // The main window's Thumbnails > Browse Folder: the folder dialog, then the browser on the
    // folder chosen. The command line's THUMBNAIL start runs it too.
    static void browseFolder();
    // The main window's Thumbnails > Select Files: the file selection dialog, then the browser
    // on the files picked.
    static void selectFiles();
    // Hides the opener (the main window, or the editor when ThumbOpener is 1) and shows the
    // browser on the list as its opener filled it.
    static void showBrowser();

    // The page: draws the page that starts at list index `start` (nothing for a start below 0
    // or above 5000).
    void ShowThumbnails(int start);
    // The list index of the file a cell of the page shows.
    int GetCellFileIndex(int cell) const;

    // Layout and activation.
    void Form_Resize();
    void Form_Activate();

    // Navigation (frmThumbnailNavigation.cpp).
    void CmdNext_Click();
    void CmdPrevious_Click();
    void CmdFwd1_Click();
    void CmdBack1_Click();
    void mnuFirst9_Click();
    void mnuLast9_Click();
    void mnuGotoThumbnail_Click();
    void mnuReload_Click();
    void CmdBrowse_Click();
    void CmdSelect_Click();
    void CmdClose_Click();
    void CmdHelp_Click();
    void CmdStop_Click();
    void Form_KeyUp(int keyCode, int shift);
    void lblBack_MouseUp(int button, int shift, double x, double y);
    void lblInfo_Click();
    void picPreview_MouseDown(int index, int button, int shift, double x, double y);
    void picPreview_MouseMove(int index, int button, int shift, double x, double y);
    void picHoldPreview_MouseDown(int index, int button, int shift, double x, double y);
    void picHoldPreview_OLEDragDrop(const forms::DataObject &data);

    // File and view commands (frmThumbnailCommands.cpp).
    void mnuOpenImage_Click();
    void mnuPreviewImg_Click();
    void mnuTileImage_Click();
    void mnuViewAnimatedGIF_Click();
    void mnuShowInfo_Click();
    void mnuAddSlideShow_Click();
    void mnuAddFavorite_Click();
    void mnuCopySelected_Click();
    void mnuCopyFiles_Click();
    void mnuRenameFile_Click();
    void mnuDeleteFile_Click();
    void mnuExploreFolder_Click();
    void mnuZipFiles_Click();
    void TimerPopup_Timer();

    // Controls.
    QLabel *lblBack = nullptr;
    QLabel *lblButtonFrame = nullptr;
    QLabel *lblMsgFrame = nullptr;
    QPushButton *CmdPrevious = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdBack1 = nullptr;
    QPushButton *CmdFwd1 = nullptr;
    QPushButton *CmdStop = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdSelect = nullptr;
    QPushButton *CmdBrowse = nullptr;
    QPushButton *CmdClose = nullptr;
    QLabel *lblNumMsg = nullptr;
    QLabel *lblNumFiles = nullptr;
    QLabel *lblShow = nullptr;
    QLabel *lblShowing = nullptr;
    QLabel *lblSizeMsg = nullptr;
    QLabel *lblTotalSize = nullptr;
    QLabel *lblHotspotMsg = nullptr;
    QLabel *lblInfo = nullptr;
    QWidget *picHolder = nullptr;
    std::array<forms::PictureBox *, Cells> picHoldPreview{};
    std::array<forms::ImageControl *, Cells> picPreview{};
    // The movie surface of the movie thumbnails.
    forms::PictureBox *PicLoad = nullptr;
    forms::Timer *TimerPopup = nullptr;

    // The file popup menu and the navigation popup menu.
    QMenu *mnuPopup = nullptr;
    QMenu *mnuPopup2 = nullptr;
    QAction *mnuCloseMenu = nullptr;
    QAction *mnuOpenImage = nullptr;
    QAction *mnuAddSlideShow = nullptr;
    QAction *mnuAddFavorite = nullptr;
    QMenu *mnuThumbnails = nullptr;
    QAction *mnuGotoThumbnail = nullptr;
    QAction *mnuNext9 = nullptr;
    QAction *mnuPrevious9 = nullptr;
    QAction *mnuNext1 = nullptr;
    QAction *mnuPrevious1 = nullptr;
    QAction *mnuFirst9 = nullptr;
    QAction *mnuLast9 = nullptr;
    QAction *mnuReload = nullptr;
    QMenu *mnuFileUtilities = nullptr;
    QAction *mnuCopySelected = nullptr;
    QAction *mnuCopyFiles = nullptr;
    QAction *mnuRenameFile = nullptr;
    QAction *mnuDeleteFile = nullptr;
    QAction *mnuExploreFolder = nullptr;
    QAction *mnuZipFiles = nullptr;
    QAction *mnuSelectFiles = nullptr;
    QAction *mnuBrowseFolder = nullptr;
    QAction *mnuShowInfo = nullptr;
    QAction *mnuTileImage = nullptr;
    QAction *mnuViewAnimatedGIF = nullptr;
    QAction *mnuPreviewImg = nullptr;
    QAction *mnuCloseMenu2 = nullptr;
    QAction *mnuGotoThumbnail2 = nullptr;
    QAction *mnuNext92 = nullptr;
    QAction *mnuPrevious92 = nullptr;
    QAction *mnuNext12 = nullptr;
    QAction *mnuPrevious12 = nullptr;
    QAction *mnuFirst92 = nullptr;
    QAction *mnuLast92 = nullptr;
    QAction *mnuReload2 = nullptr;

    // Window-level state.
    int ThumbsPerPage = 9;
    int LastShown = 0;
    int SelectedCell = 0;
    bool LayoutBusy = true;
    int MinWindowWidth = 0; // twips
    int MinWindowHeight = 0;
    std::array<int, Cells> CellSourceWidth{};
    std::array<int, Cells> CellSourceHeight{};
    // The mark of each cell's picture: empty, or "*" for a deleted file.
    std::array<QString, Cells> CellMark{};
    // A page is being drawn.
    bool pageLoading() const { return m_pageLoading; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void buildControls();
    void buildMenus();
    void layoutControls();
    void showDeletedCell(int cell);
    void clearCell(int cell);
    // The number of cells from 0 whose picture is shown or whose file was deleted.
    int filledCells() const;
    // The number of cells from 0 whose picture is shown (a deleted cell ends the count).
    int shownCells() const;
    // The frame of the paging commands: nothing while the window is empty, the no-more
    // message when every file fits on one page, else the page `startOf` gives for the place of
    // the page on screen.
    void pageBy(int (*startOf)(const MainModule::PagePlace &));
    // Draws a page with the busy pointer.
    void page(int start);
    // Draws the page on screen again, from its first file, at the page size the layout has
    // just chosen, once the events that changed it have been handled.
    void redrawAtPageSize();
    bool windowEmpty() const;
    void setNavigationEntries(std::initializer_list<QAction *> entries);
    void emptyWindow(int popupCode);
    // The file of the selected cell: its list index into DialogResult, and its entry.
    QString selectedFile();
    void hotspot(const QString &text);
    // Refuses with its message a rename or delete of a slide or texture of the open show.
    bool inOpenShow(const QString &path) const;
    void refreshEditorFiles();
    void viewFullScreen(bool tiled, bool animated);
    void openAtPointer(QMenu &menu, QAction *defaultItem);

    bool m_pageLoading = false;
    // The layout chose another page size while a page was being drawn.
    bool m_pageSizeChanged = false;
    bool m_unloading = false;
    bool m_stopRequested = false;
};
