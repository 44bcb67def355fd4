#pragma once

// The slide show information dialog: the show file's properties (tab 0), the show's comment
// (tab 1) and the totals of the loaded show (tab 2). Its own load selects tab 0 and puts the
// loaded show's comment into txtComments; the slide show editor fills the labels and check
// boxes before it shows the dialog. The Details button of the Load Slide Show dialog fills it
// for a show file that is not loaded: the totals tab is switched off and the comment locked.
//
// OK gives the file named by lblLocation and the caption of FrameComments the attributes of
// the three check boxes and, while the comment box is not locked, stores a changed comment in
// the loaded show; OK and Cancel unload the dialog.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class Label;
class TabControl;
} // namespace forms

namespace MainModule {
struct ShowDetails;
}

class frmSlideInfo : public QDialog
{
    Q_OBJECT

public:
    frmSlideInfo();

    forms::TabControl *SSTab1 = nullptr;

    // Tab 0, "&Properties".
    QLabel *lblFilename = nullptr;       // the show name without its extension
    forms::Label *lblLocation = nullptr; // the folder with its trailing backslash
    QLabel *lblSize = nullptr;
    forms::Label *lblMSDOS = nullptr;
    QLabel *lblCreated = nullptr;
    QLabel *lblModified = nullptr;
    QLabel *lblAccessed = nullptr;
    QCheckBox *CheckReadOnly = nullptr;
    QCheckBox *CheckHidden = nullptr;
    QCheckBox *CheckArchive = nullptr;

    // Tab 1, "&Description": the frame's caption is the file name.
    QGroupBox *FrameComments = nullptr;
    QLineEdit *txtComments = nullptr;
    QPushButton *CmdClear = nullptr;
    QLabel *lblDescMsg = nullptr;

    // Tab 2, "De&tails": the totals of the loaded show.
    QLabel *lblNumSlides = nullptr;
    QLabel *lblTotalSlide = nullptr;
    forms::Label *lblSoundFile = nullptr;
    QLabel *lblSoundSize = nullptr;
    QLabel *lblTextureFiles = nullptr;
    QLabel *lblTextureSize = nullptr;
    QLabel *lblTotalSize = nullptr;
    QLabel *lblEstTime = nullptr;

    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    static constexpr int HelpContextID = 1520;
    static const QString UnsavedLocation;

    // The file the dialog shows, rebuilt from its labels.
    QString filePath() const;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdClear_Click();
    void CmdHelp_Click();
    // The value labels whose text may be cut off show it whole.
    void lblLocation_Click();
    void lblMSDOS_Click();
    void lblSoundFile_Click();

    // Loads the dialog, fills it with the facts of a show file that is not the loaded one and
    // shows it modally; returns when it closes.
    static void showDetails(const MainModule::ShowDetails &details);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    QString m_loadedComment;
};
