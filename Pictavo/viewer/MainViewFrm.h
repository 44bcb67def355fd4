#pragma once

// The main viewing window. This is its frame: the window that start-up opens, with the main and
// quick toolbars, the status bar, the picture area (MainImage inside picFrame, with its two
// scroll bars), the menus whose entries the command states and the recent and favourite lists
// switch, the one-shot start timer, help ownership, the first-activation duties (closing the
// please-wait window, offering Display Properties) and the always-on-top pair. The menus are
// built in MainViewFrmMenus.cpp, the picture area and its layout in MainViewFrmLayout.cpp.

#include "MainModuleRecent.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>

#include <functional>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;
class QMouseEvent;
class QMoveEvent;
class QPushButton;
class QResizeEvent;
class QScrollBar;

namespace forms {
class Button;
class ButtonMenu;
class Canvas;
class CommonDialog;
class DataObject;
class ImageList;
class MenuArray;
class MenuItem;
class Panel;
class PictureBox;
class StatusBar;
class Timer;
class Toolbar;
} // namespace forms

class OpenFrm;

class MainViewFrm : public QMainWindow
{
    Q_OBJECT

public:
    // Found files: imports a PCX or TGA file as the new unsaved image, as the import commands do
    // after their dialog.
    void importImageFile(const QString &file);
    // Slide Show > Slide Show Wizard (Ctrl+F10): the wizard takes the window's place.
    void mnuSlideShowWizard_Click();

    MainViewFrm();
    ~MainViewFrm() override;

    // The main window for the shared routines that work on it: the loaded one, or the one
    // whose load is running (its load already sets the command states and fills the lists).
    // nullptr while there is none.
    static MainViewFrm *current();

    // The main toolbar, with the buttons "Copy", "Paste", "Add", "Print", "Fullscreen" (its
    // menu holds "bmViewGif") and "Description" (its menu holds "bmImgInfo").
    forms::Toolbar *Toolbar1 = nullptr;
    // The quick toolbar: position 1 holds the action list ("FA"), 2 is "COP", 4 the favourite
    // folder ("FF"), 6 to 9, 11 to 14 and 16 to 19 the quick folders 1 to 12 ("F1" to "F12"),
    // 21 to 25 "tFirst", "tBack", "tNext", "tLast" and "tBrowser"; 3, 5, 10, 15 and 20 are
    // separators.
    forms::Toolbar *Toolbar2 = nullptr;
    // The quick-folder action list: Browse, Copy, Delete, Explore, Move, Open, Rename, <Define>.
    QComboBox *ComboFAction = nullptr;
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

    // The Open dialog of the File menu's commands and the toolbar's help file.
    forms::CommonDialog *CommonDialog1 = nullptr;

    // The menus. Items that other routines switch, fill or call are kept here; the rest of the
    // tree is built in MainViewFrmMenus.cpp with each item's command.
    QMenu *mnuFile = nullptr;
    forms::MenuItem *mnuOpen = nullptr;
    std::array<forms::MenuItem *, 6> mnuOpenEditor{}; // 1 to 5: mnuOpenEditor to mnuOpenEditor5
    forms::MenuItem *mnuThumbnailBrowse = nullptr;
    QMenu *mnuFileUtilities = nullptr;
    forms::MenuItem *mnuSaveCopy = nullptr;
    forms::MenuItem *mnuDeleteCurrentImage = nullptr;
    forms::MenuItem *mnuExploreFolder = nullptr;
    forms::MenuItem *mnuMoveCurrentImg = nullptr;
    forms::MenuItem *mnuRenameCurrentImg = nullptr;
    forms::MenuItem *mnuZipStartProgram = nullptr;
    forms::MenuItem *mnuZipCurImage = nullptr;
    forms::MenuItem *mnuZipImgFolder = nullptr;
    forms::MenuItem *mnuZipFolder = nullptr;
    forms::MenuItem *mnuSetWallpaper = nullptr;
    forms::MenuItem *mnuExportBMP = nullptr;
    forms::MenuItem *mnuExportJPG = nullptr;
    forms::MenuItem *mnuPrintImage = nullptr;
    std::array<forms::MenuItem *, 8> mnuLast{}; // 1 to 7: mnuLast1 to mnuLast7
    forms::MenuItem *mnuMoreRecent = nullptr;
    forms::MenuItem *mnuFileLine3 = nullptr;
    forms::MenuItem *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    forms::MenuItem *mnuUndo = nullptr;
    QMenu *mnuBrowseMenu = nullptr;
    forms::MenuItem *mnuBrowseFirst = nullptr;
    forms::MenuItem *mnuBrowsePrevious = nullptr;
    forms::MenuItem *mnuBrowseNext = nullptr;
    forms::MenuItem *mnuBrowseLast = nullptr;
    forms::MenuItem *mnuFileBrowser = nullptr;
    forms::MenuItem *mnuRefreshFBrowser = nullptr;
    forms::MenuItem *mnuResizeFBrowser = nullptr;
    QMenu *mnuSlideShowMenu = nullptr;
    forms::MenuItem *mnuSlideShow = nullptr;
    QMenu *mnuFavorites = nullptr;
    forms::MenuItem *mnuFavoritesAdd = nullptr;
    QMenu *mnuOrganize = nullptr;
    forms::MenuItem *mnuFavoritesLine1 = nullptr;
    forms::MenuArray *mnuFavoritesList = nullptr; // 0 to 19
    QMenu *mnuOptions = nullptr;
    forms::MenuItem *mnuFullScreen = nullptr;
    forms::MenuItem *mnuAnimatedGIF = nullptr;
    forms::MenuItem *mnuTileImage = nullptr;
    forms::MenuItem *mnuImageSize = nullptr;
    forms::MenuItem *mnuOptionsLine4 = nullptr;
    forms::MenuItem *mnuSelectLanguage = nullptr;
    forms::MenuItem *mnuTopmost = nullptr;
    QMenu *mnuHelp = nullptr;
    forms::MenuItem *mnuAbout = nullptr;
    forms::MenuItem *mnuTipOfDay = nullptr;
    forms::MenuItem *mnuDemo = nullptr;
    forms::MenuItem *mnuWebLanguages = nullptr;

    void Form_Activate();
    void Form_Resize();
    void TimerStart_Timer();
    // Around message boxes and modal dialogs: the window gives up its place above the others,
    // and takes it back, while the Topmost Window option is on.
    void SetNoTopmost();
    void SetTopmost();
    // Whether the window stays above the others now.
    bool topmost() const;

    // The File menu's Open Image, Find Image(s) and Search For Duplicate Files; Open does
    // nothing while another command runs. Each asks first when the unsaved image would go.
    void mnuOpen_Click();
    void mnuFindImage_Click();
    void mnuSearchDuplicate_Click();
    // Options, Topmost Window: the window stays above the others, or no longer does.
    void mnuTopmost_Click();
    // File, Exit, and the Escape key: closes the window unless a command runs.
    void mnuExit_Click();
    // The window's keys, whichever of its controls has the focus; the file browser pane hands
    // its keys on here too. A key that runs a command comes back as 0.
    void Form_KeyDown(int &KeyCode, int &Shift);

    // Shows the current image full screen and returns when that view has closed; does nothing
    // while another command runs or no image is shown.
    void mnuFullScreen_Click();
    void mnuLast_Click(int index);
    // The Browse menu: the first, previous, next and last picture of the current image's folder.
    void mnuBrowseFirst_Click();
    void mnuBrowsePrevious_Click();
    void mnuBrowseNext_Click();
    void mnuBrowseLast_Click();
    // The file browser pane (MainViewFrmBrowserPane.cpp): shows or hides it (F10, the quick
    // toolbar's button), reads its tree again, and puts its width and split back to the
    // defaults. The last does nothing while another command runs.
    void mnuFileBrowser_Click();
    void mnuRefreshFBrowser_Click();
    void mnuResizeFBrowser_Click();
    // The toolbars' buttons and button menus; a button whose command is not built yet says so.
    void Toolbar1_ButtonClick(forms::Button *button);
    void Toolbar1_ButtonMenuClick(forms::ButtonMenu *entry);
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

    // --- Life cycle: loading, the start image, the start timer and closing ---
    // What the start timer opens; loading sets it from the command-line word, and the
    // StartupDialog preference uses the same numbers 0 to 4.
    enum StartActions : int {
        StartNothing = 0,
        StartAbout = 1,
        StartSlideShowEditor = 2,
        StartOpenImage = 3,
        StartThumbnails = 4,
        StartLanguage = 5,
    };
    int StartAction = StartNothing;
    // Loading found that the program must end before the window is shown (a help word, a
    // start image on a floppy that cannot be reached): start-up ends instead of showing it.
    bool loadEndsProgram() const { return m_loadEndsProgram; }
    // Any request to close the window: asks before the unsaved image goes; cancel keeps it.
    void Form_QueryUnload(bool &cancel);
    // Options, Select Language: the language dialog (the item is hidden; the LANGUAGE word
    // opens it at start).
    void mnuSelectLanguage_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Layout: a window restored from the task bar is laid out again (MainViewFrmLayout.cpp).
    void changeEvent(QEvent *event) override;
    // Layout: notes where the frame stands while the window has a whole size.
    void moveEvent(QMoveEvent *event) override;
    // Layout: a size below the least snaps back, also where the picture area keeps its size.
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void buildMenus();
    void buildMainToolbar();
    void buildQuickToolbar();
    void buildStatusBar();
    void buildPictureArea();
    // The window's key preview: the key table sees a key before the control with the focus.
    bool previewKey(QObject *watched, QEvent *event);
    void setTopmostState(bool on);

    // Life cycle (MainViewFrmLifeCycle.cpp): the steps of loading, and what the window lets go
    // of however it goes.
    void applyLoadOptions();
    void applyEditorItems();
    void applyMainViewBackground();
    // Paints the window's own background: the button face and over it the texture.
    void paintBackground();
    void placeWindow();
    bool showStartImage();
    // `named`: the picture was named on the command line, so it gets the floppy checks and,
    // when it cannot be opened, the Open command's message; the remembered one fails silently.
    bool openStartImage(bool named);
    void enterFolderAfterFailedStart(const QString &failed, const QString &remembered);
    void readCommandWord();
    void runStartAction();
    void releaseWindow();

    static MainViewFrm *s_loading;

    // Enables the start timer once the window is on the screen with its picture.
    void startWhenOnScreen();

    QWidget *m_client = nullptr;
    bool m_activated = false;
    // Whether the window has been on the screen with its picture since it was first shown
    // (watched from then on), and what waits for that.
    bool m_watchingScreen = false;
    bool m_onScreen = false;
    std::function<void()> m_whenOnScreen;
    bool m_unloaded = false;
    bool m_loadEndsProgram = false;
    // The texture tiled over the window's own background, behind the picture frame; none for
    // no texture.
    QPixmap m_backgroundTexture;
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
    enum class FullScreenKind { Plain, Tiled, AnimatedGif };
    void showFullScreen(FullScreenKind kind);

    Selection m_selection;
    // CmdFullScreen_Click is running mnuAnimatedGIF_Click: the file's version is not checked.
    bool FromFullScreenButton = false;

    // Layout and fitting (MainViewFrmLayout.cpp, MainViewFrmStatus.cpp).
    // The help topic of the picture area, its scroll bars and most of the status bar.
    static constexpr int pictureAreaTopic = 510;
    bool enforceMinimumSize();
    // Where the frame stood when the window last had at least its least size, in pixels: the
    // place the snap back to the least size keeps.
    void noteWholePlace();
    std::optional<QPoint> m_wholeFramePlace;
    // A snap back to the least size is on its way.
    bool m_snapQueued = false;
    int fileBrowserWidth() const;
    int toolbarBand() const;
    void placeCornerButton(int paneWidth, int band, int statusHeight);
    // The height of the toolbar band at the last fitting.
    qint32 ToolbarBandHeight = 0;
    // Counts the layouts, so that a fitting that left the window's size alone still lays out.
    int m_layoutRuns = 0;
    // The status bar's designed height, for putting it back when the option is on again.
    int m_statusBarHeight = 0;

    // --- Current image, recent and favourite lists, deferred dialogs, Slide Show menu and the
    // dialog commands (MainViewFrmCurrentImage.cpp, MainViewFrmRecent.cpp,
    // MainViewFrmDeferred.cpp, MainViewFrmSlideShow.cpp, MainViewFrmDialogs.cpp) ---
public:
    // Edit, Clear Screen: the window without an image (asking first for the unsaved one); the
    // file stays on disk and in the lists. The desktop capture calls it too.
    void mnuClear_Click();
    // Edit, Reload Image: reads the current file again; does nothing while another command runs.
    void mnuReloadImage_Click();
    // File Utilities, Delete, Current Image: the file goes as the settings say (to the
    // desktop's trash by default), after the desktop's own question.
    void mnuDeleteCurrentImage_Click();
    // File Utilities, Rename, Current Image: a new name in the same folder; never replaces
    // another file.
    void mnuRenameCurrentImg_Click();
    // The extension a new name of `fileName` keeps: the text from its last dot on,
    // upper-cased (".JPEG" for "clip.jpeg"); empty for a name without a dot.
    static QString keptExtension(const QString &fileName);

    // File, More... (and Shift+F10): the Open Image dialog on its recent files.
    void mnuMoreRecent_Click();
    // The Favorites menu.
    void mnuFavoritesAdd_Click();
    void mnuFavoritesRemove_Click();
    void mnuFavoritesClear_Click();
    void mnuArrangeList_Click();
    void mnuFavoritesList_Click(int index);
    // The Open Image dialog on its favourite files.
    void OpenFaveFile();
    // Opens the Open Image dialog on a tab, once an unsaved picture may be left: `ready`
    // (when given) may still refuse, and `pick` chooses the line the dialog starts on.
    void openOnList(int tab, const std::function<bool()> &ready,
                    const std::function<void(OpenFrm &)> &pick);
    void mnuFavoriteFolder_Click();
    void mnuQuickFolders_Click();

    // The File Utilities commands that open their dialog once the menu has closed: each
    // stores its code in PopupCode and starts TimerPopup, whose tick opens the dialog.
    enum PopupCodes : qint16 {
        PopupSaveCopy = 0,
        PopupCopyImages = 1,
        PopupCopyFromFloppy = 2,
        PopupCopyToFloppy = 3,
        PopupDiskcopyFloppy = 4,
        PopupDeleteImages = 5,
        PopupDeleteOnFloppy = 6,
        PopupDeleteEmptyFolder = 7,
        PopupMoveCurrentImage = 8,
        PopupMoveImages = 9,
        PopupRenameImages = 10,
        PopupZipFolder = 11,
    };
    // One shot, 1 ms, disabled until a command starts it.
    forms::Timer *TimerPopup = nullptr;
    void TimerPopup_Timer();
    void mnuSaveCopy_Click();
    void mnuFileCopyImages_Click();
    void mnuCopyFromFloppy_Click();
    void mnuCopyImgToFloppy_Click();
    void mnuDiskcopyFloppy_Click();
    void mnuDeleteImages_Click();
    void mnuDelImgOnFloppy_Click();
    void mnuDelEmptyFolder_Click();
    void mnuMoveCurrentImg_Click();
    void mnuMoveImages_Click();
    void mnuRenameImg_Click();
    void mnuZipFolder_Click();
    // Removable media and zip tools: the zip program chooser.
    void mnuZipSelProgram_Click();

    // The slide show editor: opening it, and opening it on the Load Slide Show dialog.
    void mnuSlideShow_Click();
    void mnuOpenSlideShow_Click();

    // The Slide Show menu, and the two commands that start another copy of the program.
    void mnuLoadFavoriteShow_Click();
    void mnuLoadRecentShow_Click();
    void mnuViewFavorites_Click();
    void mnuSaveFavoritesAsShow_Click();
    void mnuFindSlideShow_Click();
    void mnuRenameShow_Click();
    void mnuDeleteSlideShow_Click();
    void mnuDeletePackage_Click();
    void mnuUtilityModule_Click();
    void mnuSSaverSettings_Click();
    void mnuDemo_Click();

    // Options, Description Options: the description dialog on the current image's folder.
    void mnuDescOptions_Click();
    // The thumbnail browser on a chosen folder, or on files picked one by one.
    void mnuThumbnailBrowse_Click();
    void mnuThumbnailSelect_Click();

    // Before a dialog that browses folders: a drive without a disk in it (a floppy or CD
    // drive) gives way to the program's own drive.
    static void probeCurrentDrive();
    // The window without an image, as Clear, Delete and a failed recent file leave it.
    void showNoImage();

private:
    void buildPopupTimer();
    // Opens the slide show editor on its Load Slide Show dialog, showing one of the dialog's
    // tabs.
    void loadShowFromList(int tab);
    // Code 8: moves the current image to the folder frmMoveCurrentImg hands back.
    void moveCurrentImage();
    // The window names the file it shows under a new path (after a rename or a move).
    void renameShownImage(const QString &oldPath, const QString &newPath);

    // --- Toolbars, quick-folder actions, system, companion, editor and zip commands ---
    // (MainViewFrmToolbars.cpp, MainViewFrmSystem.cpp, MainViewFrmEditors.cpp)
public:
    // The pictures of the main and the quick toolbar's buttons.
    forms::ImageList *ImageList1 = nullptr;
    forms::ImageList *ImageList2 = nullptr;
    // The user rearranged the main toolbar: its layout goes to the settings area.
    void Toolbar1_Change();
    // Runs quick-folder action `action` (0 to 7, -1 as 7) on quick folder `folder` (1 to 12,
    // anything else 12); an undefined or missing folder opens the quick folders dialog on it.
    void ClickQuickToolbar(int folder, int action);
    void ComboFAction_Click();
    void ComboFAction_GotFocus();
    // Runs a menu item's command as a click on the item does; false for a name that is no
    // item of the window (reported in the log, as a misspelt name is a fault).
    bool runMenuItem(const char *name);

    // The wallpaper, the desktop's settings programs, the file manager and the media player.
    void mnuLoadWallpaper_Click();
    void mnuClearWallpaper_Click();
    void mnuMediaPlayer_Click();
    void mnuSetScreenSaver_Click();
    void mnuDisplayProperties_Click();
    void mnuMultimediaProperties_Click();
    void mnuExploreFolder_Click();
    void mnuExplorer_Click();
    void mnuWinFolder_Click();
    void mnuExploreMyDocuments_Click();
    void mnuExploreFavFolder_Click();
    // Companion programs, help topics and web pages.
    void mnuNewWindow_Click();
    void mnuExitToLauncher_Click();
    void mnuRunThumbnailer_Click();
    void mnuWebSite_Click();
    void mnuOnlineHelp_Click();
    void mnuWebFaq_Click();
    void mnuCheckForUpgrade_Click();
    void mnuWebLanguages_Click();
    void mnuMainWebSite_Click();
    void mnuReadmeHtm_Click();
    void mnuHelpSearch_Click();
    void mnuGettingStarted_Click();
    void mnuHelpCreateShow_Click();
    void mnuFaq_Click();
    void mnuReadmeTxt_Click();
    void mnuHelpContents_Click();
    // The external editors (slots 1 to 5) and the zip, floppy and disk commands.
    void mnuOpenEditor_Click(int slot);
    void mnuZipStartProgram_Click();
    void mnuZipCurImage_Click();
    void mnuZipImgFolder_Click();
    void mnuExploreFloppy_Click();
    void mnuShellDiskcopy_Click();
    void mnuFormatFloppy_Click();

private:
    void applyToolbarPictures();
    void quickFolderOnFavorite(int action);
    void minimiseWhenTopmost();
    void restoreAfterFailure();

    // --- Image editing: the edit frame, turns, flips, resizes, copy, crop, paste, Undo, the
    // Temporary File command, desktop capture (MainViewFrmImageEdit.cpp); the rotate and resize
    // dialogs, printing, export, import and the wallpaper (MainViewFrmImageCommands.cpp) ---
public:
    void mnuUndo_Click();
    void mnuTempFile_Click();
    void mnu90CW_Click();
    void mnu90CCW_Click();
    void mnu180Degrees_Click();
    void mnuArbitrary_Click();
    void mnuFlipHorizontal_Click();
    void mnuFlipVertically_Click();
    void mnu25Smaller_Click();
    void mnu25Larger_Click();
    void mnu50Smaller_Click();
    void mnu50Larger_Click();
    void mnuEditImageSize_Click();
    void mnuCopy_Click();
    void mnuCrop_Click();
    void mnuPaste_Click();
    void mnuCaptureDesktop_Click();
    void mnuPrintImage_Click();
    void mnuPrinterSetup_Click();
    void mnuPrintOptions_Click();
    void mnuExportJPG_Click();
    void mnuExportBMP_Click();
    void mnuImportPCX_Click();
    void mnuImportTGA_Click();
    void mnuSetWallpaper_Click();

    // The edit frame: nothing while busy or without an image; else `change` makes the new
    // picture from the one shown (a null picture ends the edit with nothing changed), the undo
    // copy is taken under `undoCaption`, and the picture is shown and written as the edited
    // image. `sameSize` keeps the layout and scroll position (the flips). True once written.
    bool runEdit(const QString &undoCaption, const std::function<QImage(const QImage &)> &change,
                 bool sameSize = false);
    // Resizes the picture to `size` pixels within the limits (a refusal says which and changes
    // nothing, Undo included).
    bool resizeTo(QSize size, const QString &undoCaption);
    // The picture of the whole screen for Capture Entire Desktop; null where the display gives
    // none. Tests put their own screen in place.
    std::function<QImage()> desktopGrabber = &MainViewFrm::grabWholeDesktop;
    static QImage grabWholeDesktop();

private:
    void setUndoState(const QString &caption, bool enabled);
    bool takeUndoCopy(const QString &caption);
    void nameEditedImage();
    bool writeEditedImage(const QString &failure);
    void showEditedPicture(const QImage &picture, bool sameSize);
    void resizeByPercent(double factor, const QString &undoCaption);
    // The selection's piece (Copy, Crop) or its inside (Paste), in pixels of the picture.
    QRect selectedPiece(bool inside) const;
    void importImage(const QString &pattern, const QString &caption, int helpContext);
    // Opens an editing dialog as the rotate and resize commands do.
    void openEditDialog(const std::function<void()> &show);
    void exportImage(bool jpeg);

    // --- Preferences, settings and information dialogs (MainViewFrmSettingsDialogs.cpp) ---
public:
    void mnuPref_Click();
    void mnuAdvancedSettings_Click();
    void mnuAbout_Click();
    void mnuSysInfo_Click();
    void mnuTipOfDay_Click();
    // Select Program 1 to 5: the editor chooser for that editor.
    void mnuSelectProgram_Click(int editor);
    // Paints MainViewBackground behind the picture area again (none, the built-in texture or
    // a file), at the screen's size so that any later size of the window shows it, and puts
    // the window back where it was.
    void showBackgroundTexture();
};
