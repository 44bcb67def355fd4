#pragma once

// The Package Slide Show dialog: on the left the slide show file to package, on the right the
// folder the package goes into, and on three tabs the package's name, its size and its
// options. Package builds the package (a player package or the whole suite) through the
// package writers (ModuleIOPackage.h); the sum button estimates the size of the show's files.
// The dialog is modeless and takes the main window's place while it is open; closing it stores
// the package choices of the last build, or those it loaded, and shows the main window again.

#include <QString>
#include <QStringList>
#include <QWidget>

class FolderDialogKit;
class MainViewFrm;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QuickFolderPopup;

namespace forms {
class DataObject;
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class TabControl;
} // namespace forms

class PackageFrm : public QWidget
{
    Q_OBJECT

public:
    PackageFrm();
    ~PackageFrm() override;

    static constexpr int HelpContextID = 860;
    static constexpr int DesignWidth = 9375; // client area, twips
    static constexpr int DesignHeight = 6735;
    static const QString Caption;

    // Source side.
    QFrame *Frame1 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    // Destination side.
    QFrame *Frame2 = nullptr;
    forms::DriveListBox *Drive2 = nullptr;
    forms::ImageCombo *ImageCombo2 = nullptr;
    QPushButton *CmdFF2 = nullptr;
    forms::DirListBox *Dir2 = nullptr;
    forms::TabControl *SSTab1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *lblReqSize = nullptr;
    QLineEdit *txtSize = nullptr;
    QPushButton *CmdSize = nullptr;
    QLabel *lblTotSize = nullptr;
    QCheckBox *CheckRuntime = nullptr;
    QCheckBox *CheckScreenSaver = nullptr;
    QCheckBox *CheckMakeDefault = nullptr;
    QCheckBox *CheckShortcut = nullptr;
    QCheckBox *CheckAutorun = nullptr;
    // The button bar and the hint.
    QWidget *picButtons = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdNewFolder = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdPackage = nullptr;
    QLabel *lblMsg = nullptr;
    QLabel *Image1 = nullptr;

    // The main window's command Slide Show Package > Save: the dialog takes the main window's
    // place, behind the please-wait window while it loads.
    static void mnuPackage_Click(MainViewFrm &main);

    // The bare name of the program file being copied, for the copy failure message.
    QString CurrentCopyFile;

    void CmdPackage_Click();
    void CmdSize_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void CmdNewFolder_Click();
    void CheckRuntime_Click();
    void CheckScreenSaver_Click();
    void Dir1_Change();
    void Dir2_Change();
    void File1_Click();
    void File1_KeyUp(int keyCode, int shift);
    void File1_OLEDragDrop(const forms::DataObject &data);
    void txtSize_Change();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void openSource();
    void openDestination();
    QString kindWord() const;

    // The build's steps (PackageFrmBuild.cpp).
    bool checkFolders(const QString &package, const QString &source, const QString &showName);
    bool settleSlidesFolder(const QString &package, const QString &showName);
    void runCopyPhase(const QString &package, const QString &source, const QString &showName,
                      const QString &sizeText);

    FolderDialogKit *m_source = nullptr;
    FolderDialogKit *m_destination = nullptr;
    int m_minWidth = 0;
    int m_minHeight = 0;
    bool m_resizing = false;
    bool m_unloaded = false;
    bool m_loading = false;
    QString m_workFolder; // the package being built, until it is in place
};
