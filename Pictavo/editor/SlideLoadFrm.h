#pragma once

// The slide show editor window, one program-wide instance, modeless. The left pane is the
// source pane (folder picker, folder list and the multi-select list of the folder's pictures and
// movies), the right pane the View List: the loaded show's slides in show order, each line kept
// in step with the same index of every per-slide array of the loaded show. Between them stand
// the add and remove buttons, below the View List the show buttons.
//
// The window's work is split over files by topic: SlideLoadFrm.cpp (construction, load and
// unload, the count label), SlideLoadFrmShowFile.cpp (save, load, close), SlideLoadFrmSlides.cpp
// (add, remove, reorder), SlideLoadFrmSelect.cpp, SlideLoadFrmDuplicates.cpp,
// SlideLoadFrmSource.cpp, SlideLoadFrmLayout.cpp, and the command files named in the block
// below. While the editor is loaded, the description on the show toolbar of a show it started
// opens the slide description editor.

#include "Hook.h"
#include "SlideEditorKeys.h"

#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <array>

class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QuickFolderPopup;
class FolderDialogKit;

namespace forms {
class DataObject;
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
class MenuItem;
class PictureBox;
class Timer;
} // namespace forms

class SlideLoadFrm : public QWidget
{
    Q_OBJECT

public:
    SlideLoadFrm();
    ~SlideLoadFrm() override;

    static constexpr int HelpContextID = 220;
    // The View List never holds more lines than the per-slide arrays have slides.
    static constexpr int MaxViewListLines = 30000;
    // The designed client area, in twips.
    static constexpr int DesignClientWidth = 9375;
    static constexpr int DesignClientHeight = 6735;
    // The source list's pattern: the picture loader's still images and the movie types.
    static const QString SourcePattern;
    // lblFilename of a show that has no file yet; commands compare it exactly.
    static const QString UntitledMarker;

    // --- Public members other windows call ---
    void CmdAddAll_Click();
    void CmdLoad_Click();
    void CmdSave_Click();
    // Rewrites the file count line; also the first touch by which other windows load the editor.
    void File1_PathChange();
    void mnuSlideShowInfo_Click();

    // The slide the per-slide dialogs (descriptions, transitions, sounds, properties) open on:
    // the View List's current line, the one with the caret, or 0 when there is none.
    int selectedSlide() const;

    // The count rule of the slide count label, for `lines` lines.
    static QString slideCountText(int lines);
    // Rewrites lblNumSlides from the View List.
    void updateSlideCount();
    // The show folder: the folder of the path in lblFilename, with its backslash.
    QString showFolder() const;

    // --- Source pane ---
    QLabel *lblBox = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdThumbnails = nullptr;
    QLabel *Label3 = nullptr; // "Select Drive:"
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    // The quick-folder popup of CmdFF and Dir1 (mnuPopup, mnuCloseMenu, mnuFolder1 to 12).
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    QLabel *Label4 = nullptr; // "Select Directory:"
    forms::DirListBox *Dir1 = nullptr;
    QPushButton *CmdMenu1 = nullptr;
    QLabel *Label5 = nullptr; // "Select File(s)"
    forms::FileListBox *File1 = nullptr;
    forms::Label *lblSourceMsg = nullptr;

    // --- Middle column ---
    QPushButton *CmdUp1 = nullptr;
    QPushButton *CmdDown1 = nullptr;
    QPushButton *CmdAll2 = nullptr;
    QPushButton *CmdNone2 = nullptr;
    QPushButton *CmdPreview2 = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *CmdAddAll = nullptr;
    QPushButton *CmdAdd = nullptr;
    QPushButton *CmdRemove = nullptr;
    QPushButton *CmdRemoveAll = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdPreview = nullptr;

    // --- Right pane ---
    QPushButton *CmdMenu2 = nullptr;
    forms::Label *Label2 = nullptr; // "[View List]  ---  Slide Show Images:"
    // The View List: one line per slide in show order, the slide's path as text. Several lines
    // may be selected; a click toggles one line. Its current row is the line with the caret.
    QListWidget *ListView = nullptr;
    forms::Label *lblFilename = nullptr;
    forms::Label *lblNumSlides = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *CmdOptions = nullptr;
    QPushButton *CmdLoad = nullptr;
    QPushButton *CmdSave = nullptr;
    QPushButton *CmdSaveAs = nullptr;
    QPushButton *CmdRename = nullptr;
    QPushButton *CmdDelete = nullptr;
    QPushButton *CmdAddToList = nullptr;
    QPushButton *CmdArrangeList = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    QLabel *lblBack = nullptr;
    forms::PictureBox *picTile = nullptr;
    // The one-shot timer of the deferred dialogs.
    forms::Timer *TimerPopup = nullptr;

    // --- Popup menus (built with the commands' menus) ---
    QMenu *mnuMenu1 = nullptr; // the source list's popup
    forms::MenuItem *mnuCloseMenu1 = nullptr;
    forms::MenuItem *mnuRefresh = nullptr;
    forms::MenuItem *mnuSSFolder = nullptr;
    forms::MenuItem *mnuSlideFolder = nullptr;
    QMenu *mnuSelect1 = nullptr;
    forms::MenuItem *mnuSelectAll = nullptr;
    forms::MenuItem *mnuSelectNone = nullptr;
    forms::MenuItem *mnuInverse1 = nullptr;
    forms::MenuItem *mnuSelectRange = nullptr;
    forms::MenuItem *mnuSelectSome1 = nullptr;
    forms::MenuItem *mnuAddAll = nullptr;
    forms::MenuItem *mnuAddSelected = nullptr;
    QMenu *mnuFileUtilities = nullptr;
    forms::MenuItem *mnuMediaPlayer1 = nullptr;
    forms::MenuItem *mnuSourceThumbnails = nullptr;
    forms::MenuItem *mnuExploreFolder = nullptr;
    forms::MenuItem *mnuCopyFiles = nullptr;
    forms::MenuItem *mnuMoveFiles = nullptr;
    forms::MenuItem *mnuRenameFile = nullptr;
    forms::MenuItem *mnuZipFiles = nullptr;
    forms::MenuItem *mnuDeleteFile = nullptr;
    forms::MenuItem *mnuSourceInfo = nullptr;
    forms::MenuItem *mnuShowFileInfo = nullptr;
    forms::MenuItem *mnuViewMovie = nullptr;
    forms::MenuItem *mnuViewAnimatedGIF1 = nullptr;
    forms::MenuItem *mnuViewImage = nullptr;

    QMenu *mnuMenu2 = nullptr; // the View List's popup
    forms::MenuItem *mnuCloseMenu2 = nullptr;
    QMenu *mnuSelect2 = nullptr;
    forms::MenuItem *mnuListSelectAll = nullptr;
    forms::MenuItem *mnuListSelectNone = nullptr;
    forms::MenuItem *mnuInverse2 = nullptr;
    forms::MenuItem *mnuSelectRange2 = nullptr;
    forms::MenuItem *mnuSelectSome2 = nullptr;
    forms::MenuItem *mnuRemoveAll = nullptr;
    forms::MenuItem *mnuRemoveSelected = nullptr;
    forms::MenuItem *mnuRemoveUnSel = nullptr;
    QMenu *mnuOrder = nullptr;
    forms::MenuItem *mnuStartAtSelected = nullptr;
    forms::MenuItem *mnuStartLastShown = nullptr;
    forms::MenuItem *mnuMoveFileUp = nullptr;
    forms::MenuItem *mnuMoveFileDown = nullptr;
    forms::MenuItem *mnuMoveToTop = nullptr;
    forms::MenuItem *mnuMoveToBottom = nullptr;
    forms::MenuItem *mnuReverseOrder = nullptr;
    forms::MenuItem *mnuRandomizeOrder = nullptr;
    QMenu *mnuUtilities = nullptr;
    forms::MenuItem *mnuCheckDuplicate = nullptr;
    forms::MenuItem *mnuSelectMissing = nullptr;
    forms::MenuItem *mnuRemoveMissing = nullptr;
    QMenu *mnuSlideDescriptions = nullptr;
    forms::MenuItem *mnuEditDescription = nullptr;
    forms::MenuItem *mnuClearDescriptions = nullptr;
    QMenu *mnuSlideTransitions = nullptr;
    forms::MenuItem *mnuEditTransitions = nullptr;
    forms::MenuItem *mnuClearTransitions = nullptr;
    QMenu *mnuSlideSounds = nullptr;
    forms::MenuItem *mnuEditSounds = nullptr;
    forms::MenuItem *mnuClearSounds = nullptr;
    forms::MenuItem *mnuSlideProperties = nullptr;
    QMenu *mnuFavoriteShows = nullptr;
    forms::MenuItem *mnuAddToShowList = nullptr;
    forms::MenuItem *mnuArrangeList = nullptr;
    forms::MenuItem *mnuRemoveFromList = nullptr;
    forms::MenuItem *mnuClearShowList = nullptr;
    forms::MenuItem *mnuLoadFavoriteShow = nullptr;
    QMenu *mnuFileUtil = nullptr;
    forms::MenuItem *mnuMediaPlayer2 = nullptr;
    forms::MenuItem *mnuSlideThumbnails = nullptr;
    forms::MenuItem *mnuExploreShowFolder = nullptr;
    forms::MenuItem *mnuExploreSlideFolder = nullptr;
    forms::MenuItem *mnuCopyImages = nullptr;
    forms::MenuItem *mnuZipFiles2 = nullptr;
    forms::MenuItem *mnuRenameShow = nullptr;
    forms::MenuItem *mnuDeleteShow = nullptr;
    forms::MenuItem *mnuListFilenames = nullptr;
    forms::MenuItem *mnuSlideShowInfo = nullptr;
    forms::MenuItem *mnuShowImagePath = nullptr;
    forms::MenuItem *mnuViewMovie2 = nullptr;
    forms::MenuItem *mnuViewAnimatedGIF2 = nullptr;
    forms::MenuItem *mnuViewImage2 = nullptr;

    // --- Window fields ---
    bool StayOpen = false;
    bool ResizeBusy = false;
    int MinFormWidth = 0;  // twips, outer
    int MinFormHeight = 0; // twips, outer
    int HalfExtraWidth = 0;
    int HalfExtraHeight = 0;
    int InfoTabRequest = 0;
    bool DoubleClicked = false;
    // The mouse button that started the drag from the source list: 0 left, 1 right, 2 middle.
    int SourceDragKind = 0;

    // --- Adding (SlideLoadFrmSlides.cpp) ---
    void CmdAdd_Click();
    void File1_MouseDown(int button, int shift, double x, double y);
    void File1_MouseMove(int button, int shift, double x, double y);
    void File1_DblClick();
    // A drag from the source list dropped on the View List (SourceDragKind says what it adds).
    void ListView_DragDrop();
    void ListView_MouseMove(int button, int shift);
    void ListView_DblClick();
    // Files dropped from other programs on the View List, Label2, lblFilename or lblNumSlides.
    void ListView_OLEDragDrop(const forms::DataObject &data);

    // --- Removing (SlideLoadFrmSlides.cpp) ---
    void CmdRemove_Click();
    void CmdRemoveAll_Click();
    void mnuRemoveUnSel_Click();
    void mnuRemoveMissing_Click();

    // --- Reordering (SlideLoadFrmSlides.cpp) ---
    void mnuMoveFileUp_Click();
    void mnuMoveFileDown_Click();
    void mnuMoveToTop_Click();
    void mnuMoveToBottom_Click();
    void mnuReverseOrder_Click();
    void mnuRandomizeOrder_Click();
    void CmdUp1_Click();
    void CmdDown1_Click();

    // --- Selection (SlideLoadFrmSelect.cpp) ---
    void CmdAll_Click();
    void CmdNone_Click();
    void mnuSelectAll_Click();
    void mnuSelectNone_Click();
    void mnuInverse1_Click();
    void mnuSelectRange_Click();
    void mnuSelectSome1_Click();
    void mnuListSelectAll_Click();
    void mnuListSelectNone_Click();
    void mnuInverse2_Click();
    void mnuSelectRange2_Click();
    void mnuSelectSome2_Click();
    void mnuSelectMissing_Click();
    void CmdAll2_Click();
    void CmdNone2_Click();

    // --- Duplicates and the file-name list (SlideLoadFrmDuplicates.cpp) ---
    void mnuCheckDuplicate_Click();
    void mnuListFilenames_Click();
    // The files used more than once by the View List `lines` of the show `filename`: each as
    // its upper-case full path (a relative line under the show's folder), once, in the order
    // of its second use.
    static QStringList duplicateKeys(const QStringList &lines, const QString &filename);

    // --- Show files (SlideLoadFrmShowFile.cpp) ---
    void CmdSaveAs_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();

    // --- Source pane (SlideLoadFrmSource.cpp) ---
    void Dir1_Change();
    void ImageCombo1_Click();
    void CmdFF_Click();
    void CmdFF_MouseDown(int button);
    void Dir1_MouseDown(int button);
    void mnuFolder_Click(int slot); // mnuFolder1_Click to mnuFolder12_Click
    void mnuRefresh_Click();

    // --- Layout (SlideLoadFrmLayout.cpp) ---
    void Form_Resize();

    // Commands built in their own files
    // Per-slide attributes (SlideLoadFrmAttributes.cpp)
    void CmdOptions_Click();
    void mnuEditDescription_Click();
    void mnuClearDescriptions_Click();
    void mnuEditTransitions_Click();
    void mnuClearTransitions_Click();
    void mnuEditSounds_Click();
    void mnuClearSounds_Click();
    void mnuSlideProperties_Click();
    // Start and previews (SlideLoadFrmShow.cpp)
    void CmdOK_Click();
    void CmdPreview_Click();
    void CmdPreview2_Click();
    void mnuViewImage_Click();
    void mnuViewImage2_Click();
    void mnuViewMovie_Click();
    void mnuViewMovie2_Click();
    void mnuViewAnimatedGIF1_Click();
    void mnuViewAnimatedGIF2_Click();
    void mnuMediaPlayer1_Click();
    void mnuMediaPlayer2_Click();
    void mnuStartAtSelected_Click();
    void mnuStartLastShown_Click();
    // Thumbnails and image information (SlideLoadFrmInfo.cpp)
    void CmdThumbnails_Click();
    void mnuSlideThumbnails_Click();
    void mnuSourceThumbnails_Click();
    void mnuShowImagePath_Click();
    void mnuShowFileInfo_Click();
    // Source file commands (SlideLoadFrmSourceFiles.cpp)
    void mnuDeleteFile_Click();
    void mnuRenameFile_Click();
    void mnuCopyFiles_Click();
    void mnuMoveFiles_Click();
    void mnuZipFiles_Click();
    void mnuExploreFolder_Click();
    void mnuSourceInfo_Click();
    // Popup menus and keys (SlideLoadFrmMenus.cpp, SlideLoadFrmKeys.cpp)
    void createPopupMenus(); // builds mnuMenu1, mnuMenu2 and their items
    void ListView_MouseUp(int button, int shift, double x, double y);
    void File1_MouseUp(int button, int shift, double x, double y);
    void CmdMenu1_Click();
    void CmdMenu2_Click();
    void CmdMenu1_MouseUp();
    void CmdMenu2_MouseUp();
    void Form_KeyUp(int keyCode, int shift);
    void ListView_KeyUp(int keyCode, int shift);
    void File1_KeyUp(int keyCode, int shift);
    void lblFilename_Click();
    void lblNumSlides_Click();
    void lblSourceMsg_Click();
    // Favourite shows (SlideLoadFrmFavourites.cpp)
    void mnuAddToShowList_Click();
    void mnuArrangeList_Click();
    void mnuRemoveFromList_Click();
    void mnuClearShowList_Click();
    void mnuLoadFavoriteShow_Click();
    void CmdAddToList_Click();
    void CmdArrangeList_Click();
    // Show file and show folder commands (SlideLoadFrmShowFiles.cpp)
    void mnuRenameShow_Click();
    void mnuDeleteShow_Click();
    void mnuCopyImages_Click();
    void mnuZipFiles2_Click();
    void mnuExploreShowFolder_Click();
    void mnuExploreSlideFolder_Click();
    void mnuSSFolder_Click();
    void mnuSlideFolder_Click();
    void CmdRename_Click();
    void CmdDelete_Click();
    // The deferred-dialog timer (SlideLoadFrmDeferred.cpp)
    void TimerPopup_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectControls();
    void Form_Load();
    // Paints bitmap 127 side by side over the window's background.
    void tileBackground();
    // The source pane's folder at start-up, from the last show (its first slide's folder).
    void chooseStartFolder();
    // Fills the View List from the loaded show's SlideFile, up to its first empty entry.
    void fillViewListFromSlides();
    // The close command decided; false refuses the unload (StayOpen).
    bool Form_QueryUnload();
    void Form_Unload();
    // Writes the View List's show into the file named in lblFilename, asking nothing.
    void SaveSlideShow();
    // Before a file dialog: a current drive that cannot be read gives way to the program's.
    void driveProbe();
    // Move Up (-1) and Move Down (+1).
    void moveSelectedOneStep(int step);
    // Move To Top and Move To Bottom.
    void moveSelectedToEnd(bool toTop);
    // Starts dragging the source list's selection (SourceDragKind says how it lands).
    void startSourceDrag();
    // The source folder with exactly one backslash at its end.
    QString sourceFolder() const;

    FolderDialogKit *m_folderKit = nullptr;
    platform::HookInstallation m_descriptionEditor;
    platform::HookInstallation m_editorFilename;
    platform::HookInstallation m_editorShow;
    // The close command has decided that the window goes (or the program takes it down).
    bool m_unloading = false;
    bool m_unloaded = false;
    // Where and with which button a press on the source list went down (twips), for the drag.
    QPointF m_dragStart;
    int m_dragButton = 0;

    // Added for the editor's commands
public:
    // The codes of the dialogs that TimerPopup opens.
    enum PopupCodes : qint16 {
        PopupCopyFiles = 0,
        PopupImageInfo = 1,
        PopupEditSounds = 2,
        PopupSlideProperties = 3,
        PopupLoadFavoriteShow = 4,
        PopupDeleteShow = 5,
        PopupStart = 6,
        PopupZip = 7,
    };
    // The GIF89a message's help topic.
    static constexpr int GifFormatHelpTopic = 1330;
    // Which list a key event's receiver belongs to, for the key tables.
    SlideEditorKeys::Focus keyFocusOf(const QObject *receiver) const;
    // Escape, which runs the window's cancel button (Close) as it goes down, wherever the focus
    // is; false for any other key. Enter is the kit's: a control with an Enter of its own (the
    // folder list) keeps it, and elsewhere it presses the focused button or Start, the default.
    bool cancelKey(const QWidget &receiver, const QKeyEvent &key);
    // A bound key let go: the window's table, then the table of the list it was let go in.
    void keyReleased(SlideEditorKeys::Focus focus, int keyCode, int shift);

    // Show management: the slide show wizard starts a new, empty, untitled show here before it
    // adds its slides, so that they are never appended to a show the editor already holds.
    void startEmptyShow();

private:
    // Stores a popup code and enables TimerPopup.
    void deferDialog(qint16 code);
    // After the delete dialog: an editor whose show file has gone becomes an empty, untitled one.
    void emptyWhenShowFileGone();
    // A source list entry's full path.
    QString sourcePath(const QString &name) const;
    QStringList viewListLines() const;
    QStringList selectedSourceFiles() const;
    // SlideFile and SlideCount from the View List, before a per-slide dialog.
    void refreshSlideFiles();
    // A file a slide or a slide's texture of the loaded show names.
    bool usedByShow(const QString &path) const;
    void rereadSourceList();
    void viewAnimatedGif(const QString &file);
    void startMediaPlayer(const QString &movie);
    // Hands full paths to the thumbnail browser; false (after its message) when it refuses.
    bool openThumbnails(const QStringList &paths, const QString &noneText);
    void copyOrMoveSourceFiles(bool move);
    // Makes a folder the source folder; false after the failure message.
    bool showSourceFolder(const QString &folder, const QString &failure);
    void setViewListMenuStates();
    void setSourceMenuStates();
    void installKeyPreview();
    void runKeyCommand(SlideEditorKeys::Command command);
    // Whether the window's table consumed the last key released (and forget it).
    bool takeKeyConsumed();

    bool m_keyConsumed = false;

    // The slide editing dialogs: copying the show's files and Select SOME
public:
    // A file moved or renamed from oldPath to newPath is followed by the View List lines and
    // the slide textures that name it, the main window's image, and the recent and favourite
    // files; true when a line or a texture of the show changed.
    bool followMovedFile(const QString &oldPath, const QString &newPath);
    // What the copy dialog works on: the source list's selection (0) or the View List's (1),
    // and whether it moves the files (the source list only).
    qint16 SlideCopySource = 0;
    bool SlideCopyMove = false;

private:
    void openSelectSome(bool onSourceFiles);
    // The file-name list of the View List ("Slide Show Filenames").
    void showFilenameList();
};
