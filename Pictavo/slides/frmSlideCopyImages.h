#pragma once

// The Copy Selected File(s) dialog of the slide show editor: copies the files selected in the
// editor's source list, or the slides selected in its View List, into a folder the user picks;
// from the source list it can move them instead (the editor's Move File(s)). After a moved
// file the show, the main window and the favourite files name it where it is now.
//
// Every copy is written beside its target and renamed over it, and a move never leaves a file
// twice or lost (platform::files::moveFile). A file that is already in the destination, hidden
// or not, is replaced only when the user agrees. A run that rewrote View List lines marks the
// show changed on every way it ends.

#include <QDialog>
#include <QString>

class FolderDialogKit;
class QGroupBox;
class QLabel;
class QPushButton;
class QuickFolderPopup;
class SlideLoadFrm;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
} // namespace forms

class frmSlideCopyImages : public QDialog
{
    Q_OBJECT

public:
    // Loads the dialog for the editor's SlideCopySource and SlideCopyMove, counts the selected
    // entries into lblNumSelected and shows it modally.
    static void showFor(SlideLoadFrm &editor);

    frmSlideCopyImages();
    ~frmSlideCopyImages() override;

    static constexpr int HelpContextID = 220;

    QGroupBox *Frame1 = nullptr;
    forms::Label *lblSourcePath = nullptr;
    QLabel *lblMsg = nullptr;
    QLabel *lblNumSelected = nullptr;
    QPushButton *CmdExplore = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr; // the kit's, never shown
    QPushButton *CmdFF = nullptr;        // named CmdFF2, as the favourite button of this dialog
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    QPushButton *CmdNew = nullptr; // named CmdNewFolder
    QLabel *Image1 = nullptr;
    QPushButton *CmdCopy = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    void CmdCopy_Click();
    void CmdCancel_Click();
    void CmdExplore_Click();
    void CmdHelp_Click();
    void lblSourcePath_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load(SlideLoadFrm &editor);
    // The title of the run's messages: the editor's caption.
    QString runTitle() const;
    bool moving() const;
    // Copies or moves one file; false when the run must end (the failure was reported).
    bool transferOne(const QString &from, const QString &to, bool replace, bool &skipped);
    // A run ends: the progress window goes, the show is marked when lines changed, the dialog
    // unloads.
    void endRun(bool entriesUpdated, bool normalEnd, const QString &destination);

    SlideLoadFrm *m_editor = nullptr;
    FolderDialogKit *m_kit = nullptr;
    qint16 m_source = 0;
};
