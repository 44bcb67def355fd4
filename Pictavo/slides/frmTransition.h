#pragma once

// The Edit Slide Transitions dialog: walks through the slides of the loaded show one at a time
// and gives each the transition (0 to 57, the list index) with which the show window brings it
// on screen. It writes SlideTransition in place while the user works; Cancel, Escape and the
// close box put back the numbers it found when it opened. A small preview plays the chosen
// effect on the slide's picture; View plays it full screen.
//
// The caller copies the View List into SlideFile and SlideCount first (at least one slide) and
// opens it through showFor(), which returns true when the dialog was left by OK.

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class ImageControl;
class Label;
class ListBox;
class PictureBox;
class Timer;
} // namespace forms

class frmTransition : public QDialog
{
    Q_OBJECT

public:
    // What the slide show editor hands over.
    struct Opening
    {
        QString showPath;      // the editor's lblFilename ("Untitled.PXS" for a new show)
        int selectedSlide = 0; // the View List's selected entry, -1 when none
    };

    // Loads the dialog for the slides of SlideFile, shows it modally and returns whether it
    // was left by OK (false: Cancel, Escape or the close box, and the transitions are back).
    static bool showFor(const Opening &opening);

    frmTransition();
    ~frmTransition() override;

    static constexpr int HelpContextID = 1540;
    // The preview fits pictures into this box of the preview area.
    static constexpr int PreviewWidth = 160;
    static constexpr int PreviewHeight = 120;

    QGroupBox *FrameFilename = nullptr;
    forms::Label *lblFilename = nullptr;
    QPushButton *CmdPrevious = nullptr;
    QPushButton *CmdNext = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::ListBox *ListTrans = nullptr;
    QPushButton *CmdNoTrans = nullptr;
    QPushButton *CmdRandomSelect = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::PictureBox *picHoldPreview = nullptr;
    forms::ImageControl *picPreview = nullptr;
    QCheckBox *CheckPreview = nullptr;
    QLabel *lblPreviewMsg = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdView = nullptr;
    QPushButton *CmdSetAll = nullptr;
    QPushButton *CmdClearAll = nullptr;
    QPushButton *CmdRandomize = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    forms::PictureBox *picSource = nullptr;
    forms::Timer *TimerPreview = nullptr;

    int currentSlide() const { return CurrentSlide; }

    // Appends the 58 transition names, so that a list index is a transition number.
    void ListAllTransitions();
    // Shows CurrentSlide: its transition, the frame caption and the file label.
    void InitTrans();

    void CmdPrevious_Click();
    void CmdNext_Click();
    void CmdNoTrans_Click();
    void CmdRandomSelect_Click();
    void CmdRandomize_Click();
    void CmdSetAll_Click();
    void CmdClearAll_Click();
    void CmdPreview_Click();
    void CmdView_Click();
    void CmdHelp_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CheckPreview_Click();
    void ListTrans_Click();
    void ListTrans_DblClick();
    void TimerPreview_Timer();
    void lblFilename_Click();

public Q_SLOTS:
    // Escape cancels, as the Cancel button does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load(const Opening &opening);
    void Form_Activate();
    void runPreview();
    void clearPreview();
    void moveTo(int slide);
    // The list's choice becomes the current slide's transition; a movie slide, whose list is
    // locked while its notice shows, keeps the number it has.
    void storeCurrent();
    // Puts the numbers found at opening back and reports the dialog as cancelled.
    void restoreTransitions();
    void setChoiceControlsEnabled(bool enabled);
    // A random effect, 1 to 57 (never 0).
    int randomTransition() const;

    QString m_showPath;
    qint16 CurrentSlide = 0;
    std::vector<qint16> SavedTransitions;
    bool ClosingByButton = false;
    bool ActivatedOnce = false;
};
