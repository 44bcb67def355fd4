#pragma once

// The Slide Show Wizard: six steps to a new slide show of every image and movie file of one
// folder (the show's name; the image folder; interval, random order and toolbar; where the
// show file goes; that folder; a summary with the favourite-shows choice). Finish has the
// slide show editor add the folder's files and save them under the chosen name, and leaves the
// editor on the screen with the new show. The wizard is modeless and takes the main window's
// place; cancelling or closing it shows the main window again. The name typed last is
// remembered (LastWizardName).
//
// The editor never appends the new show to one it holds: a changed show there is offered to
// be kept first, and the editor starts empty for the new one.

#include <QString>
#include <QWidget>

class FolderDialogKit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace forms {
class DirListBox;
class DriveListBox;
class FileListBox;
} // namespace forms

class frmSlideWizard : public QWidget
{
    Q_OBJECT

public:
    frmSlideWizard();
    ~frmSlideWizard() override;

    static constexpr int HelpContextID = 1440;
    static constexpr int NameLength = 60;
    static const QString ImagesAndMovies;

    qint16 CurrentStep = 1;
    QString ImageFolder;
    QString ShowFilePath;

    QLabel *Picture1 = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *CmdHelp = nullptr;
    QGroupBox *FrameBorder = nullptr;
    QFrame *FrameStep[6] = {};
    QLineEdit *txtName = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image3 = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QLabel *lblFound = nullptr;
    QComboBox *ComboInterval = nullptr;
    QCheckBox *CheckRandom = nullptr;
    QCheckBox *CheckToolbar = nullptr;
    QRadioButton *optSave1 = nullptr;
    QRadioButton *optSave2 = nullptr;
    forms::DriveListBox *Drive2 = nullptr;
    forms::DirListBox *Dir2 = nullptr;
    QLabel *lblImageDir = nullptr;
    QLabel *lblShowFile = nullptr;
    QCheckBox *CheckFavShows = nullptr;
    QWidget *picButtons = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdBack = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdFinish = nullptr;

    void CmdNext_Click();
    void CmdBack_Click();
    void CmdFinish_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    // The final step's paths in full (their headings show them too).
    void lblImageDir_Click();
    void lblShowFile_Click();
    void File1_PathChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The step frame stays centred and the buttons stay in the bottom right corner.
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void showStep(int step);
    // Puts the keyboard into a step that has just been shown.
    void keyboardIntoStep(QWidget &step);
    void resetLoadedShow();
    void tell(const QString &text);

    FolderDialogKit *m_imagePane = nullptr;
    FolderDialogKit *m_savePane = nullptr;
    bool m_unloaded = false;
};
