#pragma once

// The frame that the Favorite Folder dialog and the quick folder browse dialog share: the
// folder picker over the hidden drive list, the favourite-folder button with the quick-folder
// popup, the folder list, and a column of buttons on the right (Help, New Folder, Explore, My
// Documents, Desktop, Slides, Bonus, Cancel, OK). The fixed-folder buttons, New Folder and
// Explore work the same in both; each dialog adds its own load and OK. Whatever closes the
// dialog makes the browsed drive and folder the program's current ones.

#include <QDialog>

class FolderDialogKit;
class QLabel;
class QPushButton;
class QuickFolderPopup;

namespace forms {
class DirListBox;
class DriveListBox;
class ImageCombo;
class ImageList;
} // namespace forms

class FolderChooserDialog : public QDialog
{
    Q_OBJECT

public:
    ~FolderChooserDialog() override;

    QLabel *Label2 = nullptr; // "Select Drive:"
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    QPushButton *CmdFF2 = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    QLabel *Label3 = nullptr; // "Select Directory:"
    forms::DirListBox *Dir1 = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdNewFolder = nullptr;
    QPushButton *CmdExplore = nullptr;
    QPushButton *CmdMyDocuments = nullptr;
    QPushButton *CmdDesktop = nullptr;
    QPushButton *CmdSlides = nullptr;
    QPushButton *CmdBonus = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    QLabel *lblBack = nullptr;

    void CmdFF2_Click();
    void ImageCombo1_Click();
    void CmdSlides_Click();
    void CmdBonus_Click();
    void CmdDesktop_Click();
    void CmdMyDocuments_Click();
    void CmdNewFolder_Click();
    void CmdExplore_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    virtual void CmdOK_Click() = 0;

    // The folder Dir1 has open, with a trailing backslash.
    QString folderPath() const;

public Q_SLOTS:
    void reject() override;

protected:
    struct Design
    {
        QString caption;
        int helpTopic = 0;
        int paneTop = 0; // twips from the top of the window to the "Select Drive:" bar
        int height = 0;  // the window's inner height, twips
        QString cancelTip;
        QString okTip;
    };
    explicit FolderChooserDialog(const Design &design);

    // Moves the drive list, then the folder list, to a folder; false on the first failure.
    bool moveTo(const QString &folder);
    // The folder picker is filled and shows the entry of Dir1's folder.
    void fillFolderCombo();
    void selectFolderComboItem();
    // The Bonus button shows when the add-on set's name and version are both known.
    void showBonusWhenInstalled();
    virtual void Dir1_Change();

    void closeEvent(QCloseEvent *event) override;

    FolderDialogKit *m_kit = nullptr;

private:
    int m_helpTopic = 0;
};
