#pragma once

// The editor's one picker: images to add to the image list, the destination folder of Create
// Web Page, a graphic for one of the five graphic boxes, or a page or slide show to import. The
// caller sets EditorState::BrowseMode and shows it with showModal(); the mode decides what it
// shows and what OK does. Each group of modes opens where it was last closed: the images and
// graphics, the destination and the imports each have their remembered folder.

#include <QDialog>

class QLabel;
class QPushButton;
class QuickFolderPopup;
class FolderDialogKit;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
} // namespace forms

class frmBrowse : public QDialog
{
    Q_OBJECT

public:
    frmBrowse();
    ~frmBrowse() override;

    // Loads the picker in the mode of EditorState::BrowseMode and shows it modally; it is
    // unloaded when it closes.
    static void showModal();

    static inline const QString ImagePattern = QStringLiteral("*.jpeg;*.jpe;*.jpg;*.gif");
    static inline const QString HtmlPattern = QStringLiteral("*.html;*.htm;*.shtml");
    static inline const QString ShowPattern = QStringLiteral("*.pxs");

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    // The file list of every mode; in the add-images mode it takes several files.
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdNew = nullptr; // the new-folder button, in the destination mode
    QLabel *lblSelFile = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInvert = nullptr;
    QLabel *lblBox = nullptr;
    QLabel *lblPageMsg = nullptr, *lblFileMsg = nullptr;
    forms::Label *lblPageName = nullptr, *lblPageFile = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void selectionCommand(int rule); // CmdAll, CmdNone, CmdInvert

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Dir1_Change();
    // The folder the list shows, with a trailing backslash.
    QString folder() const;

    FolderDialogKit *m_folderKit = nullptr;
    int m_mode = 0;
    bool m_unloaded = false;
};
