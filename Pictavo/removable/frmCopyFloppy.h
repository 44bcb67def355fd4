#pragma once

// The Copy Image(s) From Floppy Drive dialog: the image and movie files of the floppy's root
// folder (DefaultFloppy) on the left, a destination folder on the right (the remembered
// LastCopyToPath, else the folder of the image open in the main window, else the program
// folder). Copy confirms, checks the disk, copies each selected file under the progress window,
// asks before replacing one and carries its description along; the dialog then closes. The
// Delete key deletes the file at the list's caret; New Folder makes a folder in the destination.

#include "FloppyDialog.h"

class FolderDialogKit;
namespace FolderTransfer {
class Drag;
}
class QLabel;
class QPushButton;
class QuickFolderPopup;

namespace forms {
class DirListBox;
class DriveListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class frmCopyFloppy : public FloppyDialog
{
    Q_OBJECT

public:
    frmCopyFloppy();
    ~frmCopyFloppy() override;

    static constexpr int HelpContextID = 650;

    forms::DriveListBox *Drive2 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    forms::DirListBox *Dir2 = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    QPushButton *CmdNewFolder = nullptr;
    QPushButton *CmdAll = nullptr;
    QPushButton *CmdNone = nullptr;
    QPushButton *CmdInverse = nullptr;
    QPushButton *CmdNewDisk = nullptr;
    QPushButton *CmdCopy = nullptr;
    QPushButton *CmdCancel = nullptr;

    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInverse_Click();
    void CmdNewDisk_Click();
    void CmdCopy_Click();
    void CmdNewFolder_Click();
    void CmdFF_Click();
    void File1_KeyUp(int keyCode, int shift);

    // Dragging from the file list onto the destination folder list (FolderTransfer::Drag):
    // dropped on Dir2, the files are copied as Copy does.
    void File1_MouseDown(int button, int shift, double x, double y);
    void Dir2_DragDrop();
    // The button was let go over `target` (null: outside the program's windows).
    void endDrag(QWidget *target);
    bool dragging() const;

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    // The destination as the messages show it: capitals and a trailing backslash.
    QString shownDestination() const;

    FolderDialogKit *m_destination = nullptr;
    FolderTransfer::Drag *m_drag = nullptr;
};
