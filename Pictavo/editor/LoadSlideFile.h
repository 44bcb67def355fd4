#pragma once

// The Load Slide Show dialog: the show file to load is picked from a folder (Browse), the
// favourite shows or the recent shows, one tab each. Load reads it into the loaded show and
// fills the slide show editor, or, in screen saver mode, names it in the screen saver settings
// and reads it there. The Delete key deletes show files and removes favourites, Details shows
// a file's facts, and the dialog keeps its size from one use to the next.
//
// A show that the reader refuses, or reads only in part, never becomes the file a later save
// overwrites: the editor gets "Untitled.PXS" as its file name, and the screen saver settings
// keep (and read again) the show they had.

#include "Keys.h"

#include <QDialog>

class FolderDialogKit;
class QuickFolderPopup;

class QCheckBox;
class QLabel;
class QPushButton;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class ListBox;
class TabControl;
} // namespace forms

class LoadSlideFile : public QDialog
{
    Q_OBJECT

public:
    LoadSlideFile();
    ~LoadSlideFile() override;

    static constexpr int HelpContextID = 830;
    static constexpr int DeleteKey = forms::VK_DELETE;
    // The tabs of SSTab1 that list the favourite and the recent shows.
    static constexpr int FavoriteShowsTab = 1;
    static constexpr int RecentShowsTab = 2;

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
    QCheckBox *CheckAddFavorite = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdDetails = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblBack = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdDetails_Click();
    void CmdFF_Click();
    void ImageCombo1_Click();
    void SSTab1_Click();
    // After the kit has moved the picker and File1 to the new folder: selects the first file.
    void Dir1_Change();
    void File1_MouseDown();
    void ListFavorite_MouseDown();
    void ListRecent_MouseDown();
    void File1_KeyUp(int keyCode);
    void ListFavorite_KeyUp(int keyCode);
    void ListRecent_KeyUp(int keyCode);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void layOut();
    // The path of the show selected in the current tab; empty when a message ended the command.
    QString selectedShow(bool forDetails);

    // Creates and wires the drive, folder and file lists, the picker and CmdFF.
    FolderDialogKit *m_folderKit = nullptr;
    QSize m_designSize;
};
