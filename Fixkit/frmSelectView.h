#pragma once

// The file-name listing: the user picks which files of the loaded show to list (slides,
// textures, sounds, play list), whether to number them and which viewer to use. OK writes the
// listing as a text file, Fixkit.tmp in the utility's folder, and opens it in the desktop's
// text editor; the file is handed over as a file, never typed into another program.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

class frmSelectView : public QDialog
{
    Q_OBJECT

public:
    frmSelectView();
    ~frmSelectView() override;

    static constexpr int HelpContextID = 460;

    // The listing file: AppPath followed by this name.
    static QString listingPath();

    QCheckBox *CheckSlide = nullptr;
    QCheckBox *CheckTexture = nullptr;
    QCheckBox *CheckSound = nullptr;
    QCheckBox *CheckPlayList = nullptr;
    QRadioButton *OptionWordpad = nullptr;
    QRadioButton *OptionNotepad = nullptr;
    QCheckBox *CheckSlideNumbers = nullptr;
    QPushButton *CmdDefaults = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdDefaults_Click();

public Q_SLOTS:
    // Escape sets the defaults and leaves the window open, as the Defaults button is the
    // window's cancel button. The close box is not Escape: it unloads the window, as every
    // form's does.
    void reject() override;

private:
    void Form_Load();
    void UpdateOKButton();
    // Writes the listing; false (after the message) when it could not be written.
    bool WriteFileListing();
};
