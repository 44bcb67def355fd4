#pragma once

// The common base of the file management dialogs (delete images, rename an image, move the
// current image, delete a folder): one pane of folder controls from the folder dialog kit
// (the folder picker ImageCombo1 over the hidden drive list Drive1, the favourite-folder button
// with its quick-folder popup, the folder list Dir1 and the file list File1), the Cancel and
// Help buttons, and the commands they share: Cancel and Escape, Help, Select All / Select None
// / Invert on the file list, dragging over the file list to select, the start in the folder
// of the image open in the main window, activation and unloading.
//
// A dialog describes itself once and adds its own controls and commands:
//
//     FileManagementDialog::Design design;
//     design.caption = QStringLiteral("Delete Image(s)");
//     design.helpTopic = 690;
//     ...
//     DeleteImgFrm::DeleteImgFrm() : FileManagementDialog(design()) { ... }
//
// Every way of closing the dialog (Cancel, Escape, the close box, a command that unloads it)
// runs Form_Unload, which leaves the process's current drive and folder on the folder the
// dialog showed last.

#include <QDialog>
#include <QString>

class FolderDialogKit;
class QLabel;
class QPushButton;
class QuickFolderPopup;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class FileManagementDialog : public QDialog
{
    Q_OBJECT

public:
    ~FileManagementDialog() override;

    // What a dialog says of itself once.
    struct Design
    {
        QString caption;
        int helpTopic = 0;       // the window's topic for F1; 0: none
        bool helpButton = false; // a Help button showing that topic
        int picture = 0;         // the icon resource in Image1
        QString pictureTip;
        int paneTop = 120;            // where the pane begins, in twips
        int paneBottom = innerHeight; // where it ends
        int width = innerWidth;
        int height = innerHeight;
        QString folderHeading = QStringLiteral("Select Directory:");
        QString fileHeading; // empty: the file list is not shown
        QString pattern = QStringLiteral("*.*");
        bool newFolder = false; // a New Folder button under the folder list
        bool activation = true; // the dialog shows the normal pointer when it becomes active
        QString cancelTip;
        const char *favoriteName = "CmdFF";
    };

    // Design sizes in twips: the pane on the left, the buttons in a column on the right.
    static constexpr int innerWidth = 7155;
    static constexpr int innerHeight = 5955;
    static constexpr int buttonLeft = 5400;
    static constexpr int buttonWidth = 1635;
    static constexpr int buttonHeight = 375;

    // The unsaved new or pasted image is this name in the temporary folder.
    static QString untitledImagePath();
    // Is the path the image open in the main window (compared in upper case, as every
    // refusal of the open image compares)?
    static bool isCurrentImage(const QString &path);

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdNew = nullptr; // only where the dialog makes new folders
    QLabel *Image1 = nullptr;
    QLabel *Label2 = nullptr; // "Select Drive:"
    QLabel *Label3 = nullptr; // over the folder list
    QLabel *Label4 = nullptr; // over the file list, where it is shown
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr; // only where the dialog has a help topic button

    void CmdCancel_Click();
    void CmdHelp_Click();
    void ImageCombo1_Click();
    // A right button press opens the quick-folder popup of the pane.
    void Dir1_MouseDown(int button, int shift, double x, double y);
    // While the left button alone is held over the file list, the entry under it is selected;
    // dragging never clears a selection.
    void File1_MouseMove(int button, int shift, double x, double y);

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    explicit FileManagementDialog(const Design &design);

    // A button of the right-hand column, in row 0, 1, ...
    QPushButton *addButton(const char *name, const QString &caption, int row,
                           const QString &toolTip);
    // Puts a button (Cancel, Help) in a row of the right-hand column.
    static void placeButton(QPushButton &button, int row);
    // Makes a button the default one, drawn bold, as every confirming button is.
    static void makeDefault(QPushButton &button);

    // The loading step every dialog shares: unless the unsaved new image is open, the drive
    // and folder lists go to the folder of the image open in the main window. False when no
    // image is open or its folder cannot be opened; the lists then stay where they are.
    bool openCurrentImageFolder();
    // Fills the folder picker, before the lists move to their start folder.
    void fillFolderCombo();
    // Selects the picker's entry of the folder Dir1 shows.
    void selectFolderComboItem();
    // The folder Dir1 shows, with a trailing backslash.
    QString folderPath() const;
    // Makes the drive and folder of the lists current.
    void keepCurrentFolder() const;

    // Select All, Select None and Invert on the file list. The list is hidden while the flags
    // change, so that it is drawn once.
    void selectAll(const QString &emptyMessage);
    void selectNone();
    void invertSelection();

    // The dialog's own part of a change of Dir1, after File1 and the picker have followed.
    virtual void Dir1_Change() {}
    // The normal pointer returns when the dialog becomes active.
    virtual void Form_Activate();
    // The busy pointer, then the lists' folder becomes the current one.
    virtual void Form_Unload();

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    FolderDialogKit *m_kit = nullptr;

private:
    int m_helpTopic = 0;
    bool m_activation = true;
};
