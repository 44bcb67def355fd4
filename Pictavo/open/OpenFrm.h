#pragma once

// The Open Image dialog: the user picks an image from a folder (Browse), the favourite files or
// the recent files, one tab each, and opens it in the main window. A small preview shows the
// selected picture on request, or a moment after each change of selection while "Always show
// preview." is ticked; files dropped on the dialog are found in their folder and previewed.
// The main window's Open command shows it modally:
//
//     forms::Form<OpenFrm>::showModal(forms::AfterModal::Unload);
//
// Callers may load it first (Form<OpenFrm>::get()) and point it elsewhere (CmdFF_Click, a tab,
// a list selection) before showing it. The dialog keeps its size and the preview choice in
// OpenDlgX, OpenDlgY and OpenShowPreview; closed without opening a file it leaves the folder
// it showed as the current folder.
//
// Delete in the file list and in the recent files list deletes the file itself (the image open
// in the main window is refused in the file list); Delete in the favourite list only removes
// the entry.

#include "Hook.h"
#include "Keys.h"
#include "PictureLoader.h"

#include <QDialog>
#include <QSize>
#include <QString>

class FolderDialogKit;
class QuickFolderPopup;

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSizeGrip;

namespace forms {
class DataObject;
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageControl;
class ImageList;
class Label;
class ListBox;
class TabControl;
class Timer;
} // namespace forms

class OpenFrm : public QDialog
{
    Q_OBJECT

public:
    OpenFrm();
    ~OpenFrm() override;

    // F1's page; the dialog has no Help button.
    static constexpr int HelpContextID = 300;

    static constexpr int DeleteKey = forms::VK_DELETE;
    // The tabs, in the order they stand.
    enum Tab : int { BrowseTab = 0, FavoriteTab = 1, RecentTab = 2 };
    // The image files the Browse tab lists.
    static const QString Pattern;
    // The box the preview fits a picture into, in pixels.
    static constexpr int PreviewWidth = 160;
    static constexpr int PreviewHeight = 120;

    // The size a picture of `picture` pixels is shown at in the preview: reduced to fit
    // 160 x 120 with its proportions kept, never enlarged; `stretched` tells whether it was
    // reduced. A picture of no size keeps it (and is not shown).
    static QSize previewSize(QSize picture, bool *stretched = nullptr);

    // The job that makes a preview's picture: the file at a Windows path decoded no larger than
    // the bound, on a worker thread, ending soon once the stop is raised. Optional: with nothing
    // installed the dialog makes it with platform::pictures::thumbnailJob; a test installs its
    // own to see what is asked for and to hold a preview back.
    using PreviewJob = platform::pictures::ThumbnailJob(const QString &windowsPath, QSize bound,
                                                        platform::pictures::JobStop stop);
    static inline platform::Hook<PreviewJob> PreviewJobHook{platform::HookPolicy::Optional,
                                                            "OpenFrm::PreviewJobHook"};
    // How many previews are being made on worker threads, those no longer wanted included. A
    // preview is made off the dialog's thread, so that a photo of many seconds never holds the
    // dialog: it is shown when it is ready, if its file is still the one asked for.
    int previewsBeingMade() const { return m_previewsOut; }

    forms::TabControl *SSTab1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    // The right-click menu of CmdFF and Dir1 (mnuPopup, mnuFolder1 to 12, mnuCloseMenu).
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    forms::ListBox *ListFavorite = nullptr;
    QLabel *lblFavorite = nullptr;
    forms::ListBox *ListRecent = nullptr;
    QLabel *lblRecent = nullptr;
    QFrame *PicHoldButtons = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *CmdOpen = nullptr;
    QPushButton *CmdCancel = nullptr;
    QFrame *picHoldPreview = nullptr;
    forms::ImageControl *picPreview = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *CmdPrevious = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdDetails = nullptr;
    QCheckBox *ChkPreview = nullptr;
    QCheckBox *CheckAddFavorite = nullptr;
    forms::Label *lblStatus = nullptr;
    QSizeGrip *ImgResize = nullptr;
    QLabel *lblBack = nullptr;
    forms::Timer *TimerPreview = nullptr;

    // True from the load until a file has been opened (or failed to open) through the Open
    // command; while it holds, closing makes the dialog's folder the current folder.
    bool RestoreFolderOnClose = true;
    bool ActivatedOnce = false;

    // Opening (OpenFrm.cpp).
    void CmdOpen_Click();
    void CmdCancel_Click();
    void CmdDetails_Click();
    void CmdFF_Click();
    void ImageCombo1_Click();
    void ImageCombo1_GotFocus();
    void Form_Activate();
    void SSTab1_Click(int previousTab);

    // The favourite and recent lists (OpenFrmLists.cpp).
    void ListFavorite_MouseDown();
    void ListRecent_MouseDown();
    void ListFavorite_KeyUp(int keyCode);
    void ListRecent_KeyUp(int keyCode);

    // The preview and the Browse tab's lists (OpenFrmPreview.cpp).
    void CmdPreview_Click();
    void CmdNext_Click();
    void CmdPrevious_Click();
    void ChkPreview_Click();
    void File1_MouseDown();
    void File1_KeyUp(int keyCode);
    void File1_PathChange();
    // After the kit has moved the picker and File1 to the new folder: selects the first file.
    void Dir1_Change();
    void TimerPreview_Timer();
    void picPreview_MouseUp();
    // Files dropped on the preview, its frame, the folder picker, the folder list or the file
    // list.
    void picPreview_OLEDragDrop(const forms::DataObject &data, int effect, int button, int shift,
                                double x, double y);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBrowseTab();
    void buildListTabs();
    void buildButtonPanel();
    void connectEvents();
    void Form_Load();
    void Form_Unload();
    void Form_Resize();

    // The path of the selected entry of the active tab, or empty after the tab's message: for
    // Open and Details the two-paragraph message ending in `unable`.
    QString chosenFile(const QString &unable);
    // The active tab's list: how many entries, which is selected, and its mouse-press handler.
    int activeListCount() const;
    // The path of entry `index` of the active tab's list.
    QString activeEntry(int index) const;
    int activeListIndex() const;
    void setActiveListIndex(int index);
    void activeListMouseDown();
    // "There are no ... to preview..." for the active tab.
    QString nothingToPreview() const;
    // Next (+1) and Previous (-1).
    void stepPreview(int step);
    void clearPreview();
    // The selection moved on, a folder or the dialog went: the preview being made is not
    // wanted any more. It is stopped and never shown, and the message over the box goes.
    void dropPreview();
    // Shows the picture made for `path`, or says why there is none.
    void showPreview(const QString &path, const platform::pictures::Thumbnail &made);
    void restartPreviewTimer();
    void fillRecentList();
    // Deletes a file as the settings say (DeleteFileOrRecycle). A file still there that the
    // user did not keep at the shell's question was not deleted: that is reported, and false.
    bool deleteFile(const QString &path, bool shellConfirmation);
    void showSelectedEntry(forms::ListBox &list, QLabel &name);

    FolderDialogKit *m_folderKit = nullptr;
    // Each preview asked for takes the next ticket; a picture made for an older one is dropped.
    quint64 m_previewTicket = 0;
    platform::pictures::JobStop m_previewStop;
    int m_previewsOut = 0;
};
