#pragma once

// The import dialog of File > Import > Import PCX and Import TGA: the folder dialog kit with a
// file list of the command's pattern. Import hands the chosen file's path back in ImportFile
// (empty after Cancel); the command loads it through the image library.

#include <QDialog>
#include <QString>

class FolderDialogKit;
class QuickFolderPopup;
class QPushButton;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class frmImportImage : public QDialog
{
    Q_OBJECT

public:
    frmImportImage();
    ~frmImportImage() override;

    // The chosen file's full path; empty while none was chosen.
    static QString ImportFile;

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdImport = nullptr;

    // The command's pattern ("*.pcx") for the file list.
    void setPattern(const QString &pattern);
    void CmdImport_Click();
    void CmdCancel_Click();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    FolderDialogKit *m_folderKit = nullptr;
};
