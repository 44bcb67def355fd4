#pragma once

// "Description Options", the manager of the folder description files ("!Description"):
//  - "&Perform Search" (frmAdvDescriptionSearch.cpp): finds the description files of a drive,
//    and with a search text the files whose descriptions hold it; selects and deletes them;
//  - "&Select Folder" (frmAdvDescription.cpp): a folder, and the creation or deletion of its
//    description file;
//  - "&Description Contents": the folder's descriptions, added, edited and removed one by one
//    (frmAdvDescription.cpp, with frmAddDesc and frmAdvDescEdit), verified against the folder,
//    previewed and opened (frmAdvDescriptionContents.cpp).
// Every change is written to the folder's file at once, and every change first reads that
// file again: the search loads other folders' files into the one program-wide description
// list, and another program may have written the file meanwhile. The dialog opens on the
// program's current folder; closing is refused while a drive search runs.

#include "Controls.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class FolderDialogKit;
class QuickFolderPopup;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class TabControl;
} // namespace forms

class frmAdvDescription : public QDialog
{
    Q_OBJECT

public:
    frmAdvDescription();

    // The help topic of this window and of its Add and Edit dialogs.
    static constexpr int HelpContextID = 1560;

    forms::TabControl *SSTab1 = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdHelp = nullptr;

    // Search tab.
    forms::DriveListBox *Drive1 = nullptr;
    QLabel *lblTextBox = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *CmdSearchDrive = nullptr;
    QPushButton *CmdClearSearch = nullptr;
    QListWidget *ListFound = nullptr;
    QLabel *lblFoundMsg = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInvert = nullptr;
    QPushButton *CmdClearSelected = nullptr;

    // Folder tab.
    forms::DriveListBox *Drive2 = nullptr; // hidden under the folder picker
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    forms::DirListBox *Dir2 = nullptr;
    forms::FileListBox *File2 = nullptr; // hidden
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    QLabel *lblFoundFile = nullptr;
    QPushButton *CmdCreateFile = nullptr;
    QPushButton *CmdDelFile = nullptr;

    // Contents tab.
    forms::Label *lblFoundFile2 = nullptr;
    QListWidget *ListContents = nullptr;
    QPushButton *CmdAddDesc = nullptr;
    QPushButton *CmdEditDesc = nullptr;
    QPushButton *CmdRemoveDesc = nullptr;
    QPushButton *CmdVerify = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdOpenFile = nullptr;
    // How frmAddDesc and frmAdvDescEdit hand back their answers; empty: cancelled.
    QLabel *lblAddFile = nullptr;
    QLabel *lblAddText = nullptr;

    // The files of a folder that can be given a description.
    static const QStringList SupportedMasks;

    // The entry of ListContents for a description, and the file name an entry names.
    static QString contentsEntry(const QString &fileName, const QString &text);
    static QString entryFileName(const QString &entry);

    // The current folder, with its trailing backslash.
    QString folder() const;

    void ShowDescriptions();
    void HideDescriptions();
    void AddToFoundList(const QString &path);
    void RemoveFromFoundList(const QString &path);
    bool searchRunning() const;
    // A search stops at its next step.
    void cancelSearch() { SearchCancelled = true; }
    // The search's test after each step: Cancel Search, or the program's end (a signal's request
    // waits while the search runs), which cancels the search as Cancel Search does.
    bool searchCancelled();

    void Dir2_Change();
    void SSTab1_Click(int previousTab);
    void CmdOK_Click();
    void CmdHelp_Click();
    void CmdCreateFile_Click();
    void CmdDelFile_Click();
    void CmdAddDesc_Click();
    void CmdEditDesc_Click();
    void CmdRemoveDesc_Click();

    // Search tab (frmAdvDescriptionSearch.cpp).
    void CmdSearchDrive_Click();
    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInvert_Click();
    void CmdClearSelected_Click();
    void CmdClearSearch_Click();
    void ListFound_DblClick();
    void Drive1_Change();

    // Contents commands (frmAdvDescriptionContents.cpp).
    void CmdVerify_Click();
    void CmdPreview_Click();
    void CmdOpenFile_Click();
    void lblFoundFile2_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchTab(QWidget &page);
    void buildFolderTab(QWidget &page);
    void buildContentsTab(QWidget &page);
    void Form_Load();
    void updateFoundCaption();
    void SearchDriveForDescFiles(const QString &root);
    void textSearch(const QString &text);
    void setSearchControlsEnabled(bool enabled);
    bool hasDescriptionFile() const;
    // Reads the folder's description file again before a change; false (with nothing
    // changed) when the file is not a description file any more.
    bool reloadFolder();
    QString selectedFileName() const;
    void selectContentsEntry(const QString &entry);
    void setFolder(const QString &folder);

    // The controls of hidden tabs stay in the tab order: the folder picker hands the focus on.
    void ImageCombo1_GotFocus();

    FolderDialogKit *m_folderKit = nullptr;
    bool SkipFolderChange = false;
    bool SearchCancelled = false;
};
