#pragma once

// The slide properties dialog "Slide Properties": where each slide's picture stands on the
// screen (with a custom X and Y), whether it is enlarged or shrunk to fit, how long the slide
// stays, its background colour and its background texture, one slide at a time, with Previous
// and Next, and buttons that give one value to every slide of the show.
//
// The dialog works on the loaded show's per-slide arrays in place (ModuleSlides): every store
// and every whole-show command writes into them at once. It copies the nine arrays it can
// change when it loads and puts them back on Cancel or the close box; OK keeps them and marks
// the show modified. The caller copies the editor's View List into SlideFile and SlideCount
// first (showFor does the rest).
//
// The window's code is split by topic: frmSlideProperties.cpp (layout, load, showing and
// storing a slide, OK, Cancel, Preview), frmSlidePropertiesPlace.cpp (the position box and the
// colour choice), frmSlidePropertiesAll.cpp (the whole-show buttons) and
// frmSlidePropertiesTexture.cpp (the texture page).

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class FolderDialogKit;
class QCheckBox;
class QCursor;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QuickFolderPopup;

namespace forms {
class CommonDialog;
class DirListBox;
class DriveListBox;
class FileListBox;
class ImageCombo;
class ImageList;
class Label;
class TabControl;
} // namespace forms

class frmSlideProperties : public QDialog
{
    Q_OBJECT

public:
    struct Opener
    {
        int selectedSlide = -1;   // the View List's selected entry, -1 for none
        QString showPath;         // the editor's lblFilename ("Untitled.PXS" for a new show)
        bool fromOptions = false; // the show options dialog opens it (SlidePropsFromOptions)
    };

    // Shows the dialog modally over its caller and puts the default pointer back when it has
    // closed. True when OK left the per-slide intervals in use (the interval box unchecked):
    // the show options dialog then selects "Slide Properties" in its interval list.
    static bool showFor(const Opener &opener);

    frmSlideProperties();
    ~frmSlideProperties() override;

    static constexpr int HelpContextID = 1550;
    static constexpr int ColorHelpContextID = 960;
    static constexpr int CustomPosition = 10;
    static constexpr int RandomPosition = 9;
    static constexpr int CustomColorIndex = 6;
    static const QString TexturePattern;
    static const QString RangeCaption;

    // The pointer over the clickable labels and cells (cursor resource 101).
    static QCursor clickPointer();
    // The colour each of Option1 to Option6 stands for (Windows colour values).
    static long optionColor(int index);

    QGroupBox *FrameDesc = nullptr;
    forms::Label *lblFilename = nullptr;
    forms::TabControl *SSTab1 = nullptr;

    // Page 0, "&Position".
    QFrame *Picture1 = nullptr;
    // The nine cells, by position number 0 to 8: lblCenter, lblTop, lblBottom, lblLeft,
    // lblRight, lblTopLeft, lblTopRight, lblBottomLeft, lblBottomRight.
    std::array<forms::Label *, 9> cells{};
    QComboBox *ComboPos = nullptr;
    QPushButton *CmdXY = nullptr;
    QLineEdit *txtX = nullptr;
    QLineEdit *txtY = nullptr;
    QLabel *lblX = nullptr;
    QLabel *lblY = nullptr;
    QLabel *lblXYMsg = nullptr;
    QPushButton *CmdCenterAll = nullptr;
    QPushButton *CmdRandomAll = nullptr;
    QPushButton *CmdRandomize = nullptr;
    QPushButton *CmdSetAllPos = nullptr;

    // Page 1, "&Size".
    QCheckBox *CheckEnlarge = nullptr;
    QCheckBox *CheckShrink = nullptr;
    QPushButton *CmdEnlargeAll = nullptr;
    QPushButton *CmdEnlargeNone = nullptr;
    QPushButton *CmdShrinkAll = nullptr;
    QPushButton *CmdShrinkNone = nullptr;

    // Page 2, "In&terval".
    QLabel *lblIntMsg = nullptr;
    QComboBox *ComboInterval = nullptr;
    QPushButton *CmdNoTimer = nullptr;
    QLabel *Image3 = nullptr;
    QCheckBox *CheckUseOptInt = nullptr;
    QPushButton *CmdSetAllInt = nullptr;

    // Page 3, "&Background Color": Option1 to Option6 are colourOptions[0] to [5].
    std::array<QRadioButton *, 6> colourOptions{};
    QRadioButton *OptionCustomColor = nullptr;
    forms::Label *lblColor = nullptr;
    QPushButton *CmdBackground = nullptr;
    QPushButton *CmdSetAllColors = nullptr;
    QPushButton *CmdColorDefault = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    // Page 4, "&Background Te&xture".
    QCheckBox *CheckUseTexture = nullptr;
    forms::DriveListBox *Drive1 = nullptr;
    forms::ImageCombo *ImageCombo1 = nullptr;
    forms::ImageList *ImageListDrv = nullptr;
    QPushButton *CmdFF = nullptr;
    ::QuickFolderPopup *QuickFolderPopup = nullptr;
    forms::DirListBox *Dir1 = nullptr;
    forms::FileListBox *File1 = nullptr;
    QPushButton *CmdTextureFolder = nullptr;
    QPushButton *CmdViewTexture = nullptr;
    QPushButton *CmdSetTextures = nullptr;
    QPushButton *CmdClrTextures = nullptr;
    QPushButton *CmdSetRange = nullptr;

    QPushButton *CmdPrevious = nullptr;
    QPushButton *CmdNext = nullptr;
    QPushButton *CmdPreview = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;

    qint16 CurrentSlide = 0;

    // The colour the swatch shows (a Windows colour value).
    long swatchColor() const { return m_swatch; }
    // The cell painted as hovered, -1 for none; the cell of the list's position, -1 for none.
    int hoveredCell() const { return m_hovered; }
    int markedCell() const;

    void ShowFormData();
    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdNext_Click();
    void CmdPrevious_Click();
    void CmdPreview_Click();
    void CmdNoTimer_Click();
    void CmdHelp_Click();
    void CheckUseOptInt_Click();
    void CheckUseTexture_Click();

    // Position box and colours.
    void cell_Click(int position);
    void cell_MouseMove(int position);
    void Picture1_MouseMove();
    void ComboPos_Click();
    void CmdXY_Click();
    void option_Click(int index);
    void OptionCustomColor_Click();
    void CmdBackground_Click();
    void lblFilename_Click();

    // Whole-show buttons.
    void CmdCenterAll_Click();
    void CmdRandomAll_Click();
    void CmdRandomize_Click();
    void CmdSetAllPos_Click();
    void CmdEnlargeAll_Click();
    void CmdEnlargeNone_Click();
    void CmdShrinkAll_Click();
    void CmdShrinkNone_Click();
    void CmdSetAllInt_Click();
    void CmdSetAllColors_Click();
    void CmdColorDefault_Click();

    // Texture page.
    void CmdSetTextures_Click();
    void CmdClrTextures_Click();
    void CmdSetRange_Click();
    void CmdViewTexture_Click();
    void CmdTextureFolder_Click();
    void Dir1_Change();
    void File1_Click();
    void File1_KeyUp(int keyCode, int shift);

    // The selected texture path: Dir1's folder and File1's selected entry; empty when the box
    // is unchecked, the list is empty or nothing is selected.
    QString chosenTexture() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class AllOrNone { CenterAll, RandomAll, EnlargeAll, EnlargeNone, ShrinkAll, ShrinkNone };

    void buildPositionPage();
    void buildSizePage();
    void buildIntervalPage();
    void buildColourPage();
    void buildTexturePage();
    void Form_Load();
    void Form_Unload();
    void putBackupsBack();
    void storeSlide();
    void step(int direction);
    void paintCells(int hovered);
    void setSwatch(long color);
    // The colour index of the chosen option: 0 to 5, else 6 (custom).
    int chosenColourIndex() const;
    void selectColourIndex(int index);
    void allOrNone(AllOrNone member);
    void clearCustomPlace();
    void openTextureOf(const QString &texture);
    QString textureFolder() const;
    int slideListCount() const;
    // The custom X or Y field as a whole number; `ok` is false when the text is not one.
    static qint16 fieldNumber(const QLineEdit &field, bool &ok);

    Opener m_opener;
    bool m_exitHandled = false;
    long m_swatch = 0;
    int m_hovered = -1;
    FolderDialogKit *m_folderKit = nullptr;
    // The nine arrays as they were when the dialog loaded, for Cancel.
    struct Backup
    {
        std::vector<qint16> position, x, y, enlarge, shrink, time, colorIndex;
        std::vector<qint32> color;
        std::vector<QString> texture;
    };
    Backup m_backup;
};
