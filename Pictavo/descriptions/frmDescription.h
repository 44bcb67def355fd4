#pragma once

// The slide description editor, "Edit Slide Descriptions": the description text of every slide
// of the loaded show (Description tab, frmDescription.cpp) and how each slide's description is
// drawn in the show (Properties, Background and Drop Shadow tabs, frmDescriptionOptions.cpp).
//
// The callers fill SlideFile(0 .. SlideCount - 1) and SlideCount first; the dialog opens on the
// slide selected in the slide show editor's View List (slide 0 when none is), edits the loaded
// show's SlideDescription and SlideDescOptions in place while it is open, and on Cancel (or any
// closing other than OK) puts every slide back as it was. OK keeps the changes, stores the
// "show descriptions" choice (or hands it back to the options dialog that opened it) and marks the
// show modified; DialogResult is 1 after OK and 0 after Cancel. After either, the display settings
// the dialog showed last become the program's defaults ([Viewer] keys of PICTAVO.INI). The dialog
// leaves the hourglass on; callers reset it.

#include "Controls.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace forms {
class CommonDialog;
class TabControl;
} // namespace forms

class frmDescription : public QDialog
{
    Q_OBJECT

public:
    frmDescription();

    static constexpr int HelpContextID = 1470;

    // The 22 texts of ComboLocation, by location index.
    static const QStringList &locationTexts();

    forms::TabControl *SSTab1 = nullptr;

    // Outside the tabs.
    QGroupBox *FrameDesc = nullptr;
    forms::Label *lblFilename = nullptr;
    QCheckBox *CheckDescriptions = nullptr;
    QPushButton *CmdPrevious = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;

    // Description tab.
    QPlainTextEdit *Text1 = nullptr;
    QRadioButton *OptionCurrent = nullptr;
    QRadioButton *OptionAll = nullptr;
    QPushButton *CmdFilename = nullptr;
    QPushButton *CmdFileInfo = nullptr;
    QPushButton *CmdFileDesc = nullptr;
    QPushButton *CmdClear = nullptr;
    QPushButton *CmdClearAll = nullptr;

    // Properties tab.
    QRadioButton *OptionOverlay = nullptr;
    QRadioButton *OptionLocation = nullptr;
    QRadioButton *OptionScroll = nullptr;
    QLabel *lblLocation = nullptr;
    QComboBox *ComboLocation = nullptr;
    QLabel *lblSpeed = nullptr;
    QSlider *SliderSpeed = nullptr;
    QLabel *lblSlow = nullptr;
    QLabel *lblFast = nullptr;
    QPushButton *CmdFont = nullptr;
    QPushButton *CmdColor = nullptr;
    QLabel *lblBackColor = nullptr;
    forms::Label *lblFontName = nullptr;
    QPushButton *CmdSetAll = nullptr;

    // Background tab.
    QCheckBox *CheckFontBack = nullptr;
    QRadioButton *OptionSBack = nullptr;
    QRadioButton *OptionCBack = nullptr;
    QPushButton *CmdBackground = nullptr;
    QCheckBox *CheckBorder = nullptr;
    QCheckBox *Check3DBox = nullptr;
    QPushButton *CmdSetBack = nullptr;
    QLabel *lblBox = nullptr;
    QLabel *lblTextBack = nullptr;
    QLabel *lblSquare = nullptr;
    QLabel *lbl3DBorder = nullptr;
    QLabel *lblNote1 = nullptr;

    // Drop Shadow tab.
    QCheckBox *CheckShadow = nullptr;
    QLabel *lblDMsg = nullptr;
    QComboBox *ComboDistance = nullptr;
    QLabel *lblPixels = nullptr;
    QPushButton *Cmd1 = nullptr;
    QPushButton *CmdPlus = nullptr;
    QPushButton *CmdMinus = nullptr;
    QGroupBox *FrameDirection = nullptr;
    QRadioButton *OptionTL = nullptr;
    QRadioButton *OptionTR = nullptr;
    QRadioButton *OptionBL = nullptr;
    QRadioButton *OptionBR = nullptr;
    QPushButton *CmdDropColor = nullptr;
    QPushButton *CmdAllShadow = nullptr;
    QLabel *lblBox2 = nullptr;
    QLabel *lblDropShadow = nullptr;
    QLabel *lblDropFont = nullptr;
    QLabel *lblNote2 = nullptr;

    forms::CommonDialog *CommonDialog1 = nullptr;

    int currentSlide() const { return CurrentSlide; }
    // Kept for the callers that ask which slide the dialog opened on.
    int slideIndex() const { return CurrentSlide; }

    // Shows slide CurrentSlide in every control.
    void ShowFormData();
    // The display-option controls into the fourteen working option values.
    void SaveDescOptions();
    // The working option values other than the mode into the [Viewer] defaults.
    void WriteDescOptions();
    // Moves the shadow sample to its distance and direction from the text sample.
    void ShowDropShadow();

    // The sample's font name: the slide's font as stored, whatever face draws it here.
    QString sampleFontName() const { return m_fontName; }
    double sampleFontSize() const { return m_fontSize; }
    QColor sampleForeColor() const { return m_foreColor; }
    QColor textBackFill() const { return m_textBackFill; }
    QColor shadowColor() const { return m_shadowColor; }

    // Opened from the show options dialog: "Show image descriptions" starts as that dialog's
    // own box stands and OK hands the choice back to it; the program's setting stays that
    // dialog's to decide, on its own OK. Set after loading, before the dialog is shown.
    void takeDescriptionsChoiceFrom(QCheckBox &ownerBox);

    // Description tab and life cycle (frmDescription.cpp).
    void CmdNext_Click();
    void CmdPrevious_Click();
    void CmdClear_Click();
    void CmdClearAll_Click();
    void CmdFilename_Click();
    void CmdFileInfo_Click();
    void CmdFileDesc_Click();
    void CmdSetAll_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void Cmd1_Click();
    void lblFilename_Click();
    void SSTab1_Click(int previousTab);
    void CheckDescriptions_Click();

    // Display options (frmDescriptionOptions.cpp).
    void OptionOverlay_Click();
    void OptionLocation_Click();
    void OptionScroll_Click();
    void ComboLocation_Click();
    void CmdFont_Click();
    void CmdColor_Click();
    void lblFontName_Click();
    void CheckFontBack_Click();
    void OptionSBack_Click();
    void OptionCBack_Click();
    void CmdBackground_Click();
    void CheckBorder_Click();
    void Check3DBox_Click();
    void CmdSetBack_Click();
    void CheckShadow_Click();
    void CmdPlus_Click();
    void CmdMinus_Click();
    void CmdDropColor_Click();
    void CmdAllShadow_Click();
    void CmdPreview_Click();

    // The text of a file for the insert commands; `current` for the Current variant (a
    // missing file then gives its notice).
    static QString fileInformation(const QString &path, bool current);

    // Escape and the close box are Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDescriptionTab(QWidget &page);
    void buildPropertiesTab(QWidget &page);
    void buildBackgroundTab(QWidget &page);
    void buildShadowTab(QWidget &page);
    void connectOptions();

    void Form_Load();
    void Form_Unload();
    void storeCurrentSlide();
    void setModeControls(int mode);
    void showMode(int mode, bool byUser);
    void applySampleFont(const QString &name, double size, bool bold, bool italic);
    void setForeColor(const QColor &colour);
    void setTextBackFill(const QColor &colour);
    void setShadowColor(const QColor &colour);
    void setSampleBacks(const QColor &colour);
    void updateDropCaptions();
    void selectAllText();
    QString showFolder() const;
    QString slidePath(int slide) const;
    // Shared frame of the three insert commands.
    enum class Insert { Filename, FileInfo, FileDesc };
    void insert(Insert what);
    QString insertText(Insert what, int slide, const QString &path, bool current) const;
    // Copies one group of the current settings to every slide that has settings of its own.
    enum class Group { Background, Shadow };
    void setAllSlides(Group group);
    bool chooseColour(QColor &colour);

    int CurrentSlide = 0;
    std::vector<QString> BackupSlideDescription;
    std::vector<QString> BackupSlideDescOptions;
    qint16 SavedDescUseBack = 0;
    qint16 SavedDescShadow = 0;
    bool ClosedByButton = false;
    QPointer<QCheckBox> m_ownerDescriptionsBox;
    bool m_unloaded = false;
    // True while the dialog itself sets the controls for a slide: the mode buttons then do not
    // bring back the remembered back box and shadow, as they do for the user's click.
    bool m_showingSlide = false;

    QString m_fontName;
    double m_fontSize = 12;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    QColor m_foreColor;
    QColor m_textBackFill;
    QColor m_shadowColor;
};
