#pragma once

// The Export JPG and Export BMP dialogs: one design with the format as its parameter. The user
// picks a folder (the folder dialog kit: picker, favourite and quick folders, new folder) and a
// name; Export writes the main window's image there, as a JPEG file at the chosen quality (made
// from the current image file) or as a Windows bitmap (the picture shown), and the new file
// becomes the current image. A write that fails is reported and leaves the current image as it
// was. The main window's File > Export commands open them modally.

#include <QDialog>
#include <QString>

class FolderDialogKit;
class QuickFolderPopup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
} // namespace forms

class ExportImageFrm : public QDialog
{
    Q_OBJECT

public:
    ~ExportImageFrm() override;

    static constexpr int MaxNameLength = 60;

    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdNew = nullptr;
    QLineEdit *txtFilename = nullptr;
    QComboBox *ComboQuality = nullptr; // the JPEG dialog's only
    forms::Label *lblCurMsg = nullptr;
    forms::Label *lblCurrent = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdExport = nullptr;

    void CmdExport_Click();
    void CmdCancel_Click();
    void File1_Click();
    void lblCurrent_Click();

    // The name as Export completes it: the format's extension appended unless the name's last
    // four characters already are it (in any case).
    static QString completedName(const QString &typed, bool jpeg);

public Q_SLOTS:
    void reject() override;

protected:
    explicit ExportImageFrm(bool jpeg);
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();

    bool m_jpeg;
    FolderDialogKit *m_folderKit = nullptr;
};

class ExportJpgFrm : public ExportImageFrm
{
    Q_OBJECT

public:
    ExportJpgFrm() : ExportImageFrm(true) {}
};

class ExportBmpFrm : public ExportImageFrm
{
    Q_OBJECT

public:
    ExportBmpFrm() : ExportImageFrm(false) {}
};
