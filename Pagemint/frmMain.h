#pragma once

// The web album editor: the one main window of Pagemint. The user collects image files in the
// image list and sets the page options on seven tabs; the controls are the options themselves
// (readOptions() and applyOptions() carry them to and from the page writer's value).
//
// The window is split along its commands: frmMain.cpp (the window, menus, toolbar, status bar,
// keys, load and unload, the lock while the wizard runs), frmMainTabs.cpp (the seven tabs and
// their lists, the presets), frmMainOptions.cpp (colours, copy, browse and clear buttons, the
// check boxes' dependent controls, the text boxes, the options' value), frmMainImages.cpp (the
// image list), frmMainChecks.cpp (the option checks before a publish), frmMainPublish.cpp
// (create, preview, source, import, explore), frmMainLaunch.cpp (programs, web pages, help,
// About, preferences), frmMainLayout.cpp (resize), frmMainReset.cpp (New HTML Document).

#include "PageOptions.h"

#include <QColor>
#include <QMainWindow>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace EditorControls {
class FileNameLabel;
}

namespace forms {
class Button;
class CommonDialog;
class ButtonMenu;
class ImageList;
class Label;
class MenuItem;
class StatusBar;
class TabControl;
class Toolbar;
} // namespace forms

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // Outer size at design, which is also the smallest the window may be, in twips.
    static constexpr int MinWidth = 9135;
    static constexpr int MinHeight = 7065;
    static constexpr int HelpContextID = 10;

    enum Tab {
        HeaderTab = 0,
        FooterTab,
        ImagesTab,
        ThumbnailsTab,
        FullscreenTab,
        GlobalTab,
        MetaTab
    };

    // --- controls outside the tabs -----------------------------------------------------------
    forms::Toolbar *Toolbar1 = nullptr;
    forms::ImageList *imlToolbarIcons = nullptr;
    forms::StatusBar *StatusBar1 = nullptr;
    QFrame *lblBack = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;
    forms::TabControl *SSTab1 = nullptr;
    // The header background colour, which the thumbnail maker draws behind a picture.
    QColor picThumbBackColor() const { return m_thumbBack; }

    // --- Header tab ------------------------------------------------------------------------
    QLineEdit *txtPageName = nullptr;
    QPushButton *CmdXName = nullptr;
    forms::Label *lblPageName = nullptr;
    QLineEdit *txtLogoFile = nullptr;
    QPushButton *CmdLogoGraphic = nullptr, *CmdXLogoFile = nullptr;
    QComboBox *txtPageFilename = nullptr;
    QPushButton *CmdDefaultIndex = nullptr, *CmdDefaultHtm = nullptr;
    QComboBox *ComboHeadBack = nullptr, *ComboHeadText = nullptr;
    QPushButton *CmdHeadBackColor = nullptr, *CmdHeadTextColor = nullptr;
    QComboBox *ComboFontSize = nullptr;
    QPushButton *CmdHeadNormal = nullptr;
    QLineEdit *txtHeadTexture = nullptr;
    QPushButton *CmdHeadTexture = nullptr, *CmdXHeadTexture = nullptr;
    QPlainTextEdit *txtHeaderHTML = nullptr;

    // --- Footer tab ------------------------------------------------------------------------
    QLineEdit *txtEmail = nullptr;
    QPushButton *CmdXEmail = nullptr;
    QLineEdit *txtEmailGraphic = nullptr;
    QPushButton *CmdEmailGraphic = nullptr, *CmdXEmailPic = nullptr;
    QLineEdit *txtHomeURL = nullptr;
    QPushButton *CmdXHomeURL = nullptr;
    QLineEdit *txtHomeGraphic = nullptr;
    QPushButton *CmdHomeGraphic = nullptr, *CmdXHomePic = nullptr;
    QPlainTextEdit *txtFooterHTML = nullptr;
    QCheckBox *CheckCreatedWith = nullptr, *CheckShowLogo = nullptr;
    forms::Label *lblLogoArrow = nullptr;

    // --- Images tab ------------------------------------------------------------------------
    QListWidget *ListImages = nullptr;
    forms::Label *lblImageList = nullptr;
    EditorControls::FileNameLabel *lblImageFile = nullptr;
    QPushButton *CmdAll = nullptr, *CmdNone = nullptr, *CmdInvert = nullptr, *CmdRemove = nullptr,
                *CmdClear = nullptr, *CmdAddFiles = nullptr;

    // --- Thumbnails tab --------------------------------------------------------------------
    QComboBox *ComboThumbX = nullptr, *ComboThumbY = nullptr;
    QPushButton *Cmd4 = nullptr, *Cmd9 = nullptr, *Cmd16 = nullptr, *Cmd25 = nullptr,
                *Cmd36 = nullptr, *Cmd49 = nullptr, *Cmd64 = nullptr, *Cmd81 = nullptr,
                *Cmd100 = nullptr;
    QComboBox *ComboPixelsX = nullptr, *ComboPixelsY = nullptr;
    QPushButton *CmdS1 = nullptr, *CmdS2 = nullptr, *CmdS3 = nullptr, *CmdS4 = nullptr,
                *CmdS5 = nullptr;
    QComboBox *ComboQuality = nullptr;
    QPushButton *CmdDefQuality = nullptr;
    QCheckBox *CheckAspect = nullptr, *CheckThumShowFile = nullptr, *CheckThumbSize = nullptr,
              *CheckThumbImgXY = nullptr, *CheckNoThumbs = nullptr, *CheckThumBorder = nullptr,
              *CheckHideExtension = nullptr;
    QComboBox *ComboThumBorder = nullptr;
    QLineEdit *txtThumbChar = nullptr;
    QPushButton *CmdThumbChar = nullptr;
    forms::Label *lblNumThumb = nullptr, *lblTWide = nullptr, *lblTTall = nullptr,
                 *lblThumb = nullptr, *lblTPreset = nullptr, *lblHideExt = nullptr,
                 *lblImgQ = nullptr, *lblMaxSize = nullptr, *lblMaxSize2 = nullptr,
                 *lblPixelsX = nullptr, *lblPixelsY = nullptr, *lblSizePresets = nullptr,
                 *lblFileChar = nullptr, *lblThumBorderSize = nullptr;
    std::array<QFrame *, 4> LineT{}; // LineT1 to LineT4

    // --- Fullscreen tab --------------------------------------------------------------------
    QComboBox *ComboFullBack = nullptr, *ComboFullText = nullptr;
    QPushButton *CmdFullBackColor = nullptr, *CmdFullTextColor = nullptr,
                *CmdHeaderColors = nullptr;
    QComboBox *ComboFullFontSize = nullptr;
    QPushButton *CmdFullNormal = nullptr, *CmdFullTextSize = nullptr;
    QLineEdit *txtFullBackTexture = nullptr;
    QPushButton *CmdFullTexture = nullptr, *CmdXFullTexture = nullptr;
    QCheckBox *CheckFullHeader = nullptr, *CheckFullFooter = nullptr, *CheckFullShowFile = nullptr,
              *CheckFullFileSize = nullptr, *CheckFullImgXY = nullptr, *CheckLinkNextImg = nullptr,
              *CheckFullLinkBack = nullptr, *CheckFullLinkHome = nullptr,
              *CheckFullBorder = nullptr;
    QComboBox *ComboFullBorder = nullptr;
    forms::Label *lblFullBorderSize = nullptr;

    // --- Global tab --------------------------------------------------------------------------
    QComboBox *ComboLinkColor = nullptr, *ComboVLinkColor = nullptr, *ComboALinkColor = nullptr;
    QPushButton *CmdLinkColor = nullptr, *CmdVLinkColor = nullptr, *CmdALinkColor = nullptr,
                *CmdUseLinkColor = nullptr, *CmdDefLinkColors = nullptr, *CmdGetLinkColor = nullptr;
    QCheckBox *CheckShowStats = nullptr;

    // --- Meta Tags tab ---------------------------------------------------------------------
    QPlainTextEdit *txtDescription = nullptr, *txtKeywords = nullptr;
    QLineEdit *txtAuthorName = nullptr, *txtCopyright = nullptr;
    QPushButton *CmdXAuthor = nullptr, *CmdXCopyright = nullptr;
    QComboBox *ComboMetaLang = nullptr, *ComboMetaCharset = nullptr;

    // --- menus -------------------------------------------------------------------------------
    QMenu *mnuFile = nullptr, *mnuImport = nullptr, *mnuImages = nullptr, *mnuSelect = nullptr,
          *mnuPublish = nullptr, *mnuOptions = nullptr, *mnuHelp = nullptr, *mnuWWW = nullptr,
          *mnuHelpTopic = nullptr;
    forms::MenuItem *mnuNewHTML = nullptr, *mnuNewPictavoWin = nullptr, *mnuImportHTML = nullptr,
                    *mnuImportShow = nullptr, *mnuExplore = nullptr, *mnuExit = nullptr;
    forms::MenuItem *mnuSelectFolder = nullptr, *mnuSelectAll = nullptr, *mnuSelectNone = nullptr,
                    *mnuInvertSelection = nullptr, *mnuRemoveFiles = nullptr,
                    *mnuClearList = nullptr, *mnuThumbnail = nullptr, *mnuPreview = nullptr;
    forms::MenuItem *mnuCreate = nullptr, *mnuWebPageWizard = nullptr, *mnuPreviewWeb = nullptr,
                    *mnuViewHTML = nullptr, *mnuPreferences = nullptr;
    forms::MenuItem *mnuAbout = nullptr, *mnuAboutPT = nullptr, *mnuWebPT = nullptr,
                    *mnuWebCheckUpgrade = nullptr, *mnuWebZarvexCom = nullptr,
                    *mnuReadmeHtm = nullptr, *mnuHelpSearch = nullptr, *mnuHelpSymbols = nullptr,
                    *mnuHelpColors = nullptr, *mnuReadmeTxt = nullptr, *mnuHelpContents = nullptr;

    // --- the window (frmMain.cpp) ------------------------------------------------------------
    // The wizard locks and unlocks the commands that would start other work.
    void DisableButtons();
    void EnableButtons();
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    void txtPageName_Change();
    void txtPageFilename_Change();
    // "1,234 File(s)" into the second status panel and its tool tip.
    void showFileCount();
    void setPanel(int panel, const QString &text);
    static QString versionText();
    void mnuExit_Click();
    bool wasMinimized() const { return m_wasMinimized; }

    // --- tabs and presets (frmMainTabs.cpp) --------------------------------------------------
    void FillOptionLists();
    void FillColorCombos();
    void ComboThumbX_Click();
    void ComboThumbY_Click();
    void setCounts(int perSide);          // the count presets
    void setSizes(int width, int height); // the size presets
    void CmdDefQuality_Click();
    void CmdThumbChar_Click();
    void CmdDefaultIndex_Click();
    void CmdDefaultHtm_Click();
    void CmdHeadNormal_Click();
    void CmdFullNormal_Click();
    void CmdDefLinkColors_Click();
    void Cmd25_Click() { setCounts(5); }
    void CmdS3_Click() { setSizes(128, 96); }

    // --- option controls (frmMainOptions.cpp) ------------------------------------------------
    void UpdateColorCombo(QComboBox &combo);
    void chooseColor(QComboBox &combo); // the seven colour buttons
    void CmdHeaderColors_Click();
    void CmdFullTextSize_Click();
    void CmdGetLinkColor_Click();
    void CmdUseLinkColor_Click();
    void browseGraphic(int mode);   // the five browse buttons
    void clearText(QLineEdit &box); // the ten clear buttons
    void CheckCreatedWith_Click();
    void CheckFullBorder_Click();
    void CheckThumBorder_Click();
    void CheckNoThumbs_Click();
    // The text box of a graphic mode of the picker (0 to 4); nullptr for other modes.
    QLineEdit *graphicBox(int mode) const;
    // The options as the page writer takes them, and back (the settings reader, the importer).
    Pagemint::PageOptions readOptions() const;
    void applyOptions(const Pagemint::PageOptions &options);
    void setHeaderBackColor(const QColor &color) { m_thumbBack = color; }

    // --- image list (frmMainImages.cpp) ------------------------------------------------------
    QStringList images() const;
    void addImages(const QStringList &paths);
    void CmdAll_Click();
    void CmdNone_Click();
    void CmdInvert_Click();
    void CmdRemove_Click();
    void CmdClear_Click();
    void mnuSelectFolder_Click();
    void mnuSelectAll_Click();
    void mnuSelectNone_Click();
    void mnuInvertSelection_Click();
    void mnuRemoveFiles_Click();
    void mnuClearList_Click();
    void ListImages_Click();
    void ListImages_MouseUp(int button);
    void mnuPreview_Click();
    void resetImageFileLabel();
    // The image file that applies to the tab in front (empty when none, with the reason told
    // when `tell` is set).
    QString GetPreviewFile(bool tell);

    // --- checks (frmMainChecks.cpp) ------------------------------------------------------------
    bool ValidatePageOptions();
    bool RemoveDuplicateImages();

    // --- publish (frmMainPublish.cpp) ----------------------------------------------------------
    void mnuCreate_Click();
    void mnuPreviewWeb_Click();
    void mnuViewHTML_Click();
    void mnuImportHTML_Click();
    void mnuImportShow_Click();
    void mnuExplore_Click();
    // Runs the page writer with the progress window in the editor's place: -1 when the pages
    // were written, 0 when the write failed (after its message) or was cancelled. An empty
    // path writes the preview page.
    int CreateWebPage(const QString &indexPath);
    void importWebPage(const QString &path);
    void importSlideShow(const QString &path);

    // --- launches, help, dialogs (frmMainLaunch.cpp) ------------------------------------------
    void mnuNewPictavoWin_Click();
    void mnuAboutPT_Click();
    void mnuThumbnail_Click();
    void mnuReadmeTxt_Click();
    void mnuReadmeHtm_Click();
    void mnuWebPT_Click();
    void mnuWebZarvexCom_Click();
    void mnuWebCheckUpgrade_Click();
    void mnuAbout_Click();
    void mnuPreferences_Click();
    void mnuWebPageWizard_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();
    void mnuHelpSymbols_Click();
    void mnuHelpColors_Click();
    static QString productAddress(const QString &path);

    // --- layout (frmMainLayout.cpp) -------------------------------------------------------------
    void Form_Resize();
    // The window's outer place and size, frame and caption included, in twips.
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect &outerTwips);
    void SSTab1_Click();

    // --- reset (frmMainReset.cpp) ---------------------------------------------------------------
    void mnuNewHTML_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildTabs();
    void buildHeaderTab(QWidget &page);
    void buildFooterTab(QWidget &page);
    void buildImagesTab(QWidget &page);
    void buildThumbnailsTab(QWidget &page);
    void buildFullscreenTab(QWidget &page);
    void buildGlobalTab(QWidget &page);
    void buildMetaTab(QWidget &page);
    void connectOptionControls();
    void connectImageControls();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void setLocked(bool locked);
    void arrangeShownTab(int width, int height);
    bool startProgram(const QString &program, const QStringList &arguments, const QString &failure,
                      bool showPath);
    void openWeb(const QString &document, const QString &failure);
    // Opens a document or web address with the shell's "open"; false after the failure text.
    bool ApiResultOfOpen(const QString &document, const QString &folder, const QString &failure);
    void importFile(int mode);
    static QSize frameSizeAllowance();
    // Writes the preview page; false when the writer failed or was cancelled.
    bool writePreview();
    void selectionCommand(int rule);

    QColor m_thumbBack = Qt::black;
    // The colour normaliser's text under examination and saved caret, shared with its nested run.
    QString m_colorText;
    int m_colorCaret = 0;
    bool m_wasMinimized = false;
    bool m_resizing = false;
    bool m_unloaded = false;
    // Set while the program has lost the focus to another program.
    bool m_awayFromProgram = false;
};
