// The editor's seven option tabs: their controls, the lists that fill them at load, the
// thumbnails-per-page label and the preset and default buttons.

#include "frmMain.h"

#include "Controls.h"
#include "EditorControls.h"
#include "Pointer.h"
#include "RuntimeFormat.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace EditorControls;
using Pagemint::ColorNames;

namespace {

// The width of the tab control at the window's smallest size; the layout stretches from it.
constexpr int W = 8800;

// The captions of the default buttons begin with two "«" and three blanks.
QString arrowCaption(const char *word)
{
    // The quotation marks are written as escapes, so the caption does not depend on the encoding
    // in which the source is saved or compiled.
    return QStringLiteral("\u00AB\u00AB   ") + QString::fromUtf8(word);
}

} // namespace

// Creates all the controls of the tabs but leaves the lists empty; FillOptionLists fills them and
// has to run afterwards, since it uses the pointers set here. The tab control goes into the parent
// of lblBack, so that label must exist already.
void frmMain::buildTabs()
{
    // The 7 must agree with the number of captions below and with the loop that sets them.
    SSTab1 = new forms::TabControl(lblBack->parentWidget(), 7);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The ampersand marks the letter used with Alt. The seven letters d, e, i, t, u, g and m are
    // all different, and a changed caption should keep them so.
    const char *captions[] = {"Hea&der",     "Foot&er", "&Images",   "&Thumbnails",
                              "F&ullscreen", "&Global", "&Meta Tags"};
    for (int tab = 0; tab < 7; ++tab)
        SSTab1->setTabCaption(tab, QString::fromUtf8(captions[tab]));
    // Each builder receives its page as the parent for its controls. The tab constants choose the
    // page, so their values must match the order of the captions.
    buildHeaderTab(*SSTab1->page(HeaderTab));
    buildFooterTab(*SSTab1->page(FooterTab));
    buildImagesTab(*SSTab1->page(ImagesTab));
    buildThumbnailsTab(*SSTab1->page(ThumbnailsTab));
    buildFullscreenTab(*SSTab1->page(FullscreenTab));
    buildGlobalTab(*SSTab1->page(GlobalTab));
    buildMetaTab(*SSTab1->page(MetaTab));
    // Checked at design: the start values of these options.
    for (QCheckBox *on :
         {CheckCreatedWith, CheckShowLogo, CheckAspect, CheckLinkNextImg, CheckFullLinkBack})
        on->setChecked(true);
    // The first tab is chosen before Click is connected, so this selection does not run
    // SSTab1_Click while the window is still being built.
    SSTab1->setTab(HeaderTab);
    connect(SSTab1, &forms::TabControl::Click, this, [this](int) { SSTab1_Click(); });
}

// Positions are given as left, top, width and height in twips. Widths written as W minus a number
// follow the right edge, so a change to W moves them along with it.
void frmMain::buildHeaderTab(QWidget &page)
{
    lblPageName = forms::label(page, "lblPageName", QStringLiteral("Name of Web Page to Create:"),
                               {240, 420, W - 720, 255});
    CmdXName = clearButton(page, "CmdXName", 660, QStringLiteral("Clear web page name."));
    // The clear button sits at the left of the row and the box starts at 600 to leave room for it.
    // With W at 8800 the box is 7770 wide and ends at 8370.
    txtPageName = textBox(page, "txtPageName", {600, 660, W - 1030, 315}, 256);

    forms::label(page, "lblLogo", QStringLiteral("*** Logo Graphic:"), {240, 1020, 4000, 255});
    CmdXLogoFile =
        clearButton(page, "CmdXLogoFile", 1260, QStringLiteral("Clear logo graphic filename."));
    // Rows with a graphic follow one pattern: clear button, box, browse button. The browse
    // button's top is 30 less than that of the box, 1230 against 1260.
    txtLogoFile = graphicTextBox(page, "txtLogoFile", 1260, W);
    CmdLogoGraphic =
        browseButton(page, "CmdLogoGraphic", 1230, W, QStringLiteral("Browse for logo graphic."));

    forms::label(page, "lblPageFilename", QStringLiteral("Filename of Main Thumbnail Page:"),
                 {240, 1620, 4000, 255});
    txtPageFilename = editCombo(page, "txtPageFilename", {240, 1860, W - 3880, 315});
    // Buttons are 375 high and boxes 315, so a button starts 30 higher to share the box's middle:
    // 1830 + 187.5 and 1860 + 157.5 both give 2017.5. The same offset recurs on the other tabs and
    // should be kept when a row moves.
    CmdDefaultIndex = forms::button(
        page, "CmdDefaultIndex", arrowCaption("index.html"), {W - 3460, 1830, 1500, 375},
        QStringLiteral("Use index.html for main thumbnail page filename."));
    // It starts 100 to the right of the index.html button: that one runs from W - 3460 to W -
    // 1960, and this one begins at W - 1860.
    CmdDefaultHtm = forms::button(
        page, "CmdDefaultHtm", arrowCaption("default.htm"), {W - 1860, 1830, 1500, 375},
        QStringLiteral("Use default.htm for main thumbnail page filename."));

    forms::label(page, "lblHeadBack", QStringLiteral("Background:"), {240, 2220, 1400, 255});
    ComboHeadBack = colorCombo(page, "ComboHeadBack", {240, 2460, 1400, 315});
    CmdHeadBackColor = chooseButton(page, "CmdHeadBackColor", {1700, 2430, 1000, 375},
                                    QStringLiteral("Choose background color."));
    forms::label(page, "lblHeadText", QStringLiteral("Text Color:"), {2850, 2220, 1400, 255});
    ComboHeadText = colorCombo(page, "ComboHeadText", {2850, 2460, 1400, 315});
    CmdHeadTextColor = chooseButton(page, "CmdHeadTextColor", {4310, 2430, 1000, 375},
                                    QStringLiteral("Choose text color."));
    forms::label(page, "lblFontSize", QStringLiteral("Text Size:"), {5460, 2220, 1400, 255});
    ComboFontSize = dropList(page, "ComboFontSize", {5460, 2460, 1400, 315});
    CmdHeadNormal =
        forms::button(page, "CmdHeadNormal", arrowCaption("Normal"), {6920, 2430, 1300, 375},
                      QStringLiteral("Select the default text size."));

    forms::label(page, "lblHeadTexture", QStringLiteral("*** Background Texture:"),
                 {240, 2820, 4000, 255});
    CmdXHeadTexture = clearButton(page, "CmdXHeadTexture", 3060,
                                  QStringLiteral("Clear background texture filename."));
    txtHeadTexture = graphicTextBox(page, "txtHeadTexture", 3060, W);
    CmdHeadTexture = browseButton(page, "CmdHeadTexture", 3030, W,
                                  QStringLiteral("Browse for background texture."));

    forms::label(page, "lblHeaderHTML", QStringLiteral("*** Additional Text and/or HTML:"),
                 {240, 3420, 4000, 255});
    // The memo takes the rest of the page's width, from 360 to 8440 at the smallest size.
    txtHeaderHTML = memo(page, "txtHeaderHTML", {360, 3660, W - 720, 1000}, 0, true);
}

// The address rows repeat the Header tab's pattern, with 600 from one row to the next: boxes at
// 660, 1260, 1860 and 2460.
void frmMain::buildFooterTab(QWidget &page)
{
    forms::label(page, "lblEmail", QStringLiteral("*** Your e-mail Address:"),
                 {240, 420, 4000, 255});
    CmdXEmail = clearButton(page, "CmdXEmail", 660, QStringLiteral("Clear e-mail address."));
    txtEmail = textBox(page, "txtEmail", {600, 660, W - 1030, 315}, 256);

    forms::label(page, "lblEmailGraphic", QStringLiteral("*** Graphic for e-mail Address Link:"),
                 {240, 1020, 4000, 255});
    CmdXEmailPic =
        clearButton(page, "CmdXEmailPic", 1260, QStringLiteral("Clear e-mail graphic filename."));
    txtEmailGraphic = graphicTextBox(page, "txtEmailGraphic", 1260, W);
    CmdEmailGraphic = browseButton(page, "CmdEmailGraphic", 1230, W,
                                   QStringLiteral("Browse for e-mail graphic."));

    forms::label(page, "lblHomeURL", QStringLiteral("*** Your Home Page URL:  ( Include http:// )"),
                 {240, 1620, 5000, 255});
    CmdXHomeURL = clearButton(page, "CmdXHomeURL", 1860, QStringLiteral("Clear Home Page URL."));
    txtHomeURL = textBox(page, "txtHomeURL", {600, 1860, W - 1030, 315}, 256);

    forms::label(page, "lblHomeGraphic", QStringLiteral("*** Graphic for Home Page Link:"),
                 {240, 2220, 4000, 255});
    CmdXHomePic =
        clearButton(page, "CmdXHomePic", 2460, QStringLiteral("Clear Home Page graphic filename."));
    txtHomeGraphic = graphicTextBox(page, "txtHomeGraphic", 2460, W);
    CmdHomeGraphic = browseButton(page, "CmdHomeGraphic", 2430, W,
                                  QStringLiteral("Browse for home page graphic."));

    CheckCreatedWith =
        forms::checkBox(page, "CheckCreatedWith",
                        QStringLiteral("Show \"Created with Pictavo\" link on bottom of pages."),
                        {240, 2850, 6000, 285});
    // The arrow and the indent from 240 to 900 show that the logo box below belongs to the
    // "Created with" option above it.
    lblLogoArrow = forms::label(page, "lblLogoArrow", QStringLiteral("-->"), {480, 3150, 400, 255});
    CheckShowLogo = forms::checkBox(
        page, "CheckShowLogo", QStringLiteral("Include Thumbnailer logo."), {900, 3135, 4000, 285});

    forms::label(page, "lblFooterHTML", QStringLiteral("*** Additional Text and/or HTML:"),
                 {240, 3480, 4000, 255});
    txtFooterHTML = memo(page, "txtFooterHTML", {360, 3720, W - 720, 1000}, 0, true);
}

void frmMain::buildImagesTab(QWidget &page)
{
    lblImageList =
        forms::label(page, "lblImageList", QStringLiteral("Image List:"), {360, 420, W - 720, 255});
    // The page is the list's parent, so Qt deletes the list together with the page and nothing
    // here has to free it.
    ListImages = new QListWidget(&page);
    ListImages->setObjectName(QStringLiteral("ListImages"));
    // Extended selection lets Ctrl and Shift pick several files, which the removal and selection
    // buttons below rely on for their plural captions.
    ListImages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListImages->setToolTip(QStringLiteral("Double-click file to preview, right-click for menu."));
    forms::moveInTwips(*ListImages, 360, 660, W - 720, 2600);
    lblImageFile = fileNameLabel(page, "lblImageFile", {360, 3360, W - 4000, 255});
    lblImageFile->setToolTip(QStringLiteral("Shows filename of selected file."));
    // Can only be called once lblImageFile exists, since it writes that label's start text.
    resetImageFileLabel();
    // Made in the order the Tab key visits them: the selection row from the left, then the
    // removal buttons beside it, then the add button above them.
    CmdAll = forms::button(page, "CmdAll", QStringLiteral("Select All"), {360, 3720, 1500, 375},
                           QStringLiteral("Select all files."));
    CmdNone = forms::button(page, "CmdNone", QStringLiteral("Select None"), {1920, 3720, 1500, 375},
                            QStringLiteral("De-select all files."));
    CmdInvert =
        forms::button(page, "CmdInvert", QStringLiteral("Invert Selection"),
                      {3480, 3720, 1500, 375}, QStringLiteral("Invert current selections."));
    CmdRemove = pictureButton(page, "CmdRemove", QStringLiteral("Remove File(s)"), "list-remove",
                              "pictavo-favorite-remove", {W - 3660, 3720, 1640, 375},
                              QStringLiteral("Remove selected file(s) from list."));
    // Replaces the icon that pictureButton was given just above. The theme name stays the same and
    // only the fallbacks differ, so this later call decides what the button shows.
    CmdRemove->setIcon(forms::themeIcon("list-remove", "pictavo-cross", u"X"));
    CmdClear =
        pictureButton(page, "CmdClear", QStringLiteral("Clear List"), "edit-clear", "pictavo-new",
                      {W - 2000, 3720, 1640, 375}, QStringLiteral("Clear the entire image list."));
    // As wide as the two removal buttons below it together: 1640 + 20 + 1640 = 3300, with both the
    // row and this button ending at W - 360.
    CmdAddFiles = pictureButton(page, "CmdAddFiles", QStringLiteral("Add Image File(s)"),
                                "list-add", "pictavo-image-open", {W - 3660, 3330, 3300, 375},
                                QStringLiteral("Add files to image list."));
}

// The left column holds the counts, sizes, quality and file characters, and the right column, from
// 4450 on, the check boxes. The preset buttons are made in loops and connected here, each to a
// call with its own numbers.
void frmMain::buildThumbnailsTab(QWidget &page)
{
    lblThumb = forms::label(page, "lblThumb", QStringLiteral("Thumbnails:"), {240, 420, 1200, 255});
    ComboThumbX = dropList(page, "ComboThumbX", {1560, 390, 900, 315});
    lblTWide =
        forms::label(page, "lblTWide", QStringLiteral("-- Pictures Wide"), {2560, 420, 1500, 255});
    ComboThumbY = dropList(page, "ComboThumbY", {1560, 750, 900, 315});
    lblTTall =
        forms::label(page, "lblTTall", QStringLiteral("-- Pictures Tall"), {2560, 780, 1500, 255});
    // The bracket that joins the two counts to the per-page label.
    const QRect lines[] = {
        {4080, 540, 200, 15}, {4080, 900, 200, 15}, {4280, 540, 15, 375}, {4280, 720, 150, 15}};
    // QRect only carries four numbers in twips here. Two short lines at 540 and 900 start beside
    // the lists, a vertical one at 4280 joins them, and the last leaves from the middle, (540 +
    // 900) / 2 = 720, towards the label.
    for (int i = 0; i < 4; ++i) {
        LineT[i] = new QFrame(&page);
        LineT[i]->setObjectName(QStringLiteral("LineT%1").arg(i + 1));
        LineT[i]->setFrameShape(QFrame::Box);
        forms::moveInTwips(*LineT[i], lines[i].x(), lines[i].y(), lines[i].width(),
                           lines[i].height());
    }
    // The text has no number yet; ComboThumbX_Click writes it in front once both counts are
    // selected.
    lblNumThumb =
        forms::label(page, "lblNumThumb", QStringLiteral("Each Page"), {4480, 600, 2400, 255});

    lblTPreset = forms::label(page, "lblTPreset", QStringLiteral("Thumbnail Presets:"),
                              {240, 1140, 3000, 255});
    // The table holds the addresses of the member pointers, so the loop can create each button and
    // store it in its member. The second value is the side of a square grid, not the number of
    // thumbnails: 5 belongs to Cmd25.
    const std::pair<QPushButton **, int> counts[] = {{&Cmd4, 2},  {&Cmd9, 3},  {&Cmd16, 4},
                                                     {&Cmd25, 5}, {&Cmd36, 6}, {&Cmd49, 7},
                                                     {&Cmd64, 8}, {&Cmd81, 9}, {&Cmd100, 10}};
    int left = 240;
    for (const auto &[member, side] : counts) {
        // The name, caption and tooltip all come from the square of the side: 3 gives "Cmd9", "9"
        // and "9 Thumbnails".
        const QString n = QString::number(side * side);
        *member = forms::button(page, qPrintable(QStringLiteral("Cmd") + n), n,
                                {left, 1380, 430, 375}, n + QStringLiteral(" Thumbnails"));
        // The side is copied into the lambda under its own name, because C++17 does not allow a
        // structured binding to be captured directly. The copy also keeps each button's value
        // after the loop has ended.
        connect(*member, &QPushButton::clicked, this, [this, side = side] { setCounts(side); });
        left += 450;
    }

    lblMaxSize =
        forms::label(page, "lblMaxSize", QStringLiteral("Maximum Size:"), {240, 1800, 1300, 255});
    lblMaxSize2 =
        forms::label(page, "lblMaxSize2", QStringLiteral("Each Image"), {240, 2100, 1200, 255});
    ComboPixelsX = dropList(page, "ComboPixelsX", {1560, 1770, 900, 315});
    lblPixelsX =
        forms::label(page, "lblPixelsX", QStringLiteral("-- Pixels Wide"), {2560, 1800, 1500, 255});
    ComboPixelsY = dropList(page, "ComboPixelsY", {1560, 2130, 900, 315});
    lblPixelsY =
        forms::label(page, "lblPixelsY", QStringLiteral("-- Pixels Tall"), {2560, 2160, 1500, 255});
    lblSizePresets = forms::label(page, "lblSizePresets", QStringLiteral("Size Presets:"),
                                  {240, 2520, 3000, 255});
    // Every preset has the proportion 4 to 3 and lies within the lists that FillOptionLists
    // builds, 32 to 320 wide and 24 to 240 tall. A preset outside those ranges would have no entry
    // to select.
    const std::tuple<QPushButton **, const char *, int, int> sizes[] = {
        {&CmdS1, "CmdS1", 32, 24},
        {&CmdS2, "CmdS2", 64, 48},
        {&CmdS3, "CmdS3", 128, 96},
        {&CmdS4, "CmdS4", 256, 192},
        {&CmdS5, "CmdS5", 320, 240}};
    left = 240;
    for (const auto &[member, name, x, y] : sizes) {
        const QString text = QStringLiteral("%1x%2").arg(x).arg(y);
        *member = forms::button(page, name, text, {left, 2760, 820, 375},
                                text + QStringLiteral(" Pixels"));
        connect(*member, &QPushButton::clicked, this, [this, x = x, y = y] { setSizes(x, y); });
        // Buttons are 820 wide and 830 apart, so the fifth starts at 3560 and ends at 4380, just
        // short of the check box column at 4450.
        left += 830;
    }

    lblImgQ = forms::label(page, "lblImgQ", QStringLiteral("JPEG Image Quality:"),
                           {240, 3180, 3000, 255});
    ComboQuality = dropList(page, "ComboQuality", {240, 3420, 1800, 315});
    CmdDefQuality =
        forms::button(page, "CmdDefQuality", arrowCaption("Default"), {2160, 3390, 1400, 375},
                      QStringLiteral("Select the default image quality."));
    lblFileChar = forms::label(page, "lblFileChar", QStringLiteral("*** File Character(s):"),
                               {240, 3840, 3000, 255});
    txtThumbChar = textBox(page, "txtThumbChar", {240, 4080, 1800, 315}, 25);
    txtThumbChar->setToolTip(QStringLiteral("See the help file for details on this option."));
    CmdThumbChar = forms::button(
        page, "CmdThumbChar", arrowCaption("Default"), {2160, 4050, 1400, 375},
        QStringLiteral("Place the default character in front of all thumbnail filenames."));

    // Fixes the left edge and width for the right-hand column, so that a call gives only the top.
    // The column ends at 4450 + 4300 = 8750, inside the 8800 of W.
    const auto check = [&page](const char *name, const char *caption, int top) {
        return forms::checkBox(page, name, QString::fromUtf8(caption), {4450, top, 4300, 285});
    };
    CheckAspect = check("CheckAspect", "Preserve original aspect ratio on thumbnails.", 1140);
    CheckThumShowFile = check("CheckThumShowFile", "Show filename of fullscreen image.", 1440);
    CheckThumbSize = check("CheckThumbSize", "Show file size of fullscreen image.", 1740);
    CheckThumbImgXY = check("CheckThumbImgXY", "Show image dimensions.", 2040);
    CheckThumBorder = check("CheckThumBorder", "Show border around thumbnails.", 2340);
    lblThumBorderSize = forms::label(page, "lblThumBorderSize",
                                     QStringLiteral("-->   Border Size:"), {4690, 2670, 1500, 255});
    ComboThumBorder = dropList(page, "ComboThumBorder", {6250, 2640, 700, 315});
    CheckNoThumbs =
        forms::checkBox(page, "CheckNoThumbs",
                        QStringLiteral("Don't show thumbnails, just link to fullscreen images."),
                        {240, 4560, 8300, 285});
    lblHideExt = forms::label(page, "lblHideExt", QStringLiteral("-->"), {4450, 3075, 400, 255});
    CheckHideExtension = forms::checkBox(
        page, "CheckHideExtension", QStringLiteral("Don't include filename extension with link."),
        {4850, 3060, 3900, 285});
    // These four go with the border and no-thumbnails options, which are off at the start, so they
    // begin hidden. The list type is spelled out because the pointers have different classes and a
    // common type could not be deduced.
    for (QWidget *hidden : std::initializer_list<QWidget *>{lblThumBorderSize, ComboThumBorder,
                                                            lblHideExt, CheckHideExtension})
        hidden->setVisible(false);
}

// The color and size row repeats the one on the Header tab, 1800 higher and in the same columns:
// the lists stand at 660 here and at 2460 there. A change to one row should be made to the other
// to keep the tabs alike.
void frmMain::buildFullscreenTab(QWidget &page)
{
    forms::label(page, "lblFullBack", QStringLiteral("Background:"), {240, 420, 1400, 255});
    ComboFullBack = colorCombo(page, "ComboFullBack", {240, 660, 1400, 315});
    CmdFullBackColor = chooseButton(page, "CmdFullBackColor", {1700, 630, 1000, 375},
                                    QStringLiteral("Choose background color."));
    forms::label(page, "lblFullText", QStringLiteral("Text Color:"), {2850, 420, 1400, 255});
    ComboFullText = colorCombo(page, "ComboFullText", {2850, 660, 1400, 315});
    CmdFullTextColor = chooseButton(page, "CmdFullTextColor", {4310, 630, 1000, 375},
                                    QStringLiteral("Choose text color."));
    forms::label(page, "lblFullFontSize", QStringLiteral("Text Size:"), {5460, 420, 1400, 255});
    ComboFullFontSize = dropList(page, "ComboFullFontSize", {5460, 660, 1400, 315});
    CmdFullNormal =
        forms::button(page, "CmdFullNormal", arrowCaption("Normal"), {6920, 630, 1300, 375},
                      QStringLiteral("Select the default text size."));
    CmdHeaderColors = forms::button(page, "CmdHeaderColors", arrowCaption("Get Header Colors"),
                                    {240, 1080, 3000, 375},
                                    QStringLiteral("Insert color selections from header."));
    CmdFullTextSize = forms::button(page, "CmdFullTextSize", arrowCaption("Get Header Text Size"),
                                    {5460, 1080, 2760, 375},
                                    QStringLiteral("Insert text size specified in header."));

    forms::label(page, "lblFullTexture", QStringLiteral("*** Background Texture:"),
                 {240, 1560, 4000, 255});
    CmdXFullTexture = clearButton(page, "CmdXFullTexture", 1800,
                                  QStringLiteral("Clear background texture filename."));
    txtFullBackTexture = graphicTextBox(page, "txtFullBackTexture", 1800, W);
    CmdFullTexture = browseButton(page, "CmdFullTexture", 1770, W,
                                  QStringLiteral("Browse for background texture."));

    // Unlike its counterpart on the Thumbnails tab, this helper also takes the left edge, because
    // the boxes stand in two columns. At 4000 wide, the first column ends at 4240 and stays clear
    // of the second at 4500.
    const auto check = [&page](const char *name, const char *caption, int left, int top) {
        return forms::checkBox(page, name, QString::fromUtf8(caption), {left, top, 4000, 285});
    };
    CheckFullHeader = check("CheckFullHeader", "Include Header.", 240, 2280);
    CheckFullFooter = check("CheckFullFooter", "Include Footer.", 240, 2580);
    CheckFullShowFile = check("CheckFullShowFile", "Show filename of image.", 240, 2880);
    CheckFullFileSize = check("CheckFullFileSize", "Show file size of image.", 240, 3180);
    CheckFullImgXY = check("CheckFullImgXY", "Show image dimensions.", 240, 3480);
    CheckLinkNextImg = check("CheckLinkNextImg", "Include link to next image.", 4500, 2280);
    CheckFullLinkBack =
        check("CheckFullLinkBack", "Include link back to thumbnail page.", 4500, 2580);
    CheckFullLinkHome = check("CheckFullLinkHome", "Include link to home page.", 4500, 2880);
    CheckFullBorder = check("CheckFullBorder", "Show border around image.", 4500, 3180);
    lblFullBorderSize = forms::label(page, "lblFullBorderSize",
                                     QStringLiteral("-->   Border Size:"), {4740, 3510, 1500, 255});
    ComboFullBorder = dropList(page, "ComboFullBorder", {6300, 3480, 700, 315});
    // The border option above starts unchecked, so its size label and list begin hidden.
    lblFullBorderSize->setVisible(false);
    ComboFullBorder->setVisible(false);
}

void frmMain::buildGlobalTab(QWidget &page)
{
    // Each row pairs the addresses of two member pointers with the names and texts of their
    // controls. The loop stores the new controls through those addresses, so another link color
    // would need only one more row here.
    const std::tuple<QComboBox **, QPushButton **, const char *, const char *, const char *,
                     const char *>
        rows[] = {
            {&ComboLinkColor, &CmdLinkColor, "ComboLinkColor", "CmdLinkColor",
             "Link Color:", "Choose link color."},
            {&ComboVLinkColor, &CmdVLinkColor, "ComboVLinkColor", "CmdVLinkColor",
             "Visited Link:", "Choose visited link color."},
            {&ComboALinkColor, &CmdALinkColor, "ComboALinkColor", "CmdALinkColor",
             "Active Link:", "Choose active link color."},
        };
    // Rows are 660 apart, which puts the Choose buttons at 630, 1290 and 1950. The three buttons
    // on the right use the same tops as fixed numbers, so changing the step means changing them
    // too.
    int top = 420;
    for (const auto &[combo, button, comboName, buttonName, caption, tip] : rows) {
        // The labels get no object name, and their pointers are not kept, since nothing here needs
        // to reach them again.
        forms::label(page, nullptr, QString::fromUtf8(caption), {240, top, 1800, 255});
        *combo = colorCombo(page, comboName, {240, top + 240, 1800, 315});
        *button =
            chooseButton(page, buttonName, {2160, top + 210, 1000, 375}, QString::fromUtf8(tip));
        top += 660;
    }
    CmdUseLinkColor =
        forms::button(page, "CmdUseLinkColor", arrowCaption("Use Link Color For All Three"),
                      {3600, 630, 3800, 375},
                      QStringLiteral("Use specified link color for all three link types."));
    CmdDefLinkColors = forms::button(
        page, "CmdDefLinkColors", arrowCaption("Use Default Link Colors"), {3600, 1290, 3800, 375},
        QStringLiteral("Set all three link colors to defaults."));
    CmdGetLinkColor = forms::button(
        page, "CmdGetLinkColor", arrowCaption("Get Header Text Color"), {3600, 1950, 3800, 375},
        QStringLiteral("Set link color to the one specified for the header text."));
    CheckShowStats =
        forms::checkBox(page, "CheckShowStats",
                        QStringLiteral("Add image statistics to footer on main index page."),
                        {240, 2640, 6000, 285});
}

// The rows follow the pattern of the other tabs, with the clear button left of a box that starts
// at 600. The two memos have no clear button and start at 360.
void frmMain::buildMetaTab(QWidget &page)
{
    forms::label(page, "lblDescription", QStringLiteral("*** Search Engine Description:"),
                 {240, 420, 5000, 255});
    txtDescription = memo(page, "txtDescription", {360, 660, W - 720, 900}, 1024, false);
    forms::label(page, "lblKeywords",
                 QStringLiteral("*** Search Engine Keywords:  ( Seperate each keyword with a "
                                "space and/or a comma. )"),
                 {240, 1620, W - 480, 255});
    txtKeywords = memo(page, "txtKeywords", {360, 1860, W - 720, 900}, 1024, false);
    forms::label(page, "lblAuthor", QStringLiteral("*** Author Name:"), {240, 2820, 4000, 255});
    CmdXAuthor = clearButton(page, "CmdXAuthor", 3060, QStringLiteral("Clear author name."));
    txtAuthorName = textBox(page, "txtAuthorName", {600, 3060, W - 1030, 315}, 256);
    forms::label(page, "lblCopyright", QStringLiteral("*** Copyright Information:"),
                 {240, 3450, 4000, 255});
    CmdXCopyright =
        clearButton(page, "CmdXCopyright", 3690, QStringLiteral("Clear copyright information."));
    txtCopyright = textBox(page, "txtCopyright", {600, 3690, W - 1030, 315}, 256);
    forms::label(page, "lblMetaLang", QStringLiteral("*** Language:"), {240, 4080, 3000, 255});
    // Both lists on this row are editable, so a language or character set that is not among the
    // suggestions can be typed in.
    ComboMetaLang = editCombo(page, "ComboMetaLang", {240, 4320, 3000, 315});
    forms::label(page, "lblMetaCharset",
                 QStringLiteral("*** Character Set:  ( Default: ISO-8859-1 )"),
                 {3600, 4080, 4500, 255});
    ComboMetaCharset = editCombo(page, "ComboMetaCharset", {3600, 4320, 3000, 315});
}

// Has to run after buildTabs and on empty lists, because it appends entries and then selects by
// position. A second run would double the entries. The positions chosen here recur in the preset
// and default handlers, so a changed list means changing those as well.
void frmMain::FillOptionLists()
{
    txtPageFilename->setEditText(QStringLiteral("index.html"));
    for (int n = 1; n <= 50; ++n) {
        ComboThumbX->addItem(QString::number(n));
        ComboThumbY->addItem(QString::number(n));
    }
    // Entry 0 is "1", so index 4 selects "5" in both lists: 5 by 5, or 25 thumbnails on a page,
    // the same as the Cmd25 button.
    ComboThumbX->setCurrentIndex(4);
    ComboThumbY->setCurrentIndex(4);
    for (int n = 1; n <= 10; ++n) {
        ComboThumBorder->addItem(QString::number(n));
        ComboFullBorder->addItem(QString::number(n));
    }
    ComboThumBorder->setCurrentIndex(0);
    ComboFullBorder->setCurrentIndex(0);
    // The entry for a width stands at that width minus 32, and the entry for a height at that
    // height minus 24. setSizes relies on both offsets, so the first value of either list cannot
    // change alone.
    for (int n = 32; n <= 320; ++n)
        ComboPixelsX->addItem(QString::number(n));
    for (int n = 24; n <= 240; ++n)
        ComboPixelsY->addItem(QString::number(n));
    // With the lists starting at 32 and 24, these indexes select 32 + 32 = 64 wide and 24 + 24 =
    // 48 tall, the same as the CmdS2 preset.
    ComboPixelsX->setCurrentIndex(32);
    ComboPixelsY->setCurrentIndex(24);
    ComboQuality->addItems(Pagemint::JpegQualities);
    // The ninth entry is the default quality. CmdDefQuality_Click selects it by the same number,
    // so the order of the quality list matters.
    ComboQuality->setCurrentIndex(8);
    ComboFontSize->addItems(Pagemint::TextSizes);
    ComboFontSize->setCurrentIndex(2);
    ComboFullFontSize->addItems(Pagemint::TextSizes);
    ComboFullFontSize->setCurrentIndex(2);
    // Suggestions only: adding them leaves the typed name as it is.
    const QString typed = txtPageFilename->currentText();
    txtPageFilename->addItems(Pagemint::PageFileNames);
    // A QComboBox selects its first entry when items are added to an empty list, which would put
    // that entry in place of the typed name. Writing the saved text back undoes this.
    txtPageFilename->setEditText(typed);
    ComboMetaCharset->addItems(Pagemint::CharacterSets);
    ComboMetaLang->addItems(Pagemint::Languages);
    // Adding the items has selected the first of them, so the selection is taken back and the text
    // emptied. Both fields then start blank, and a page gets no language or character set that the
    // user did not enter.
    ComboMetaCharset->setCurrentIndex(-1);
    ComboMetaLang->setCurrentIndex(-1);
    ComboMetaCharset->setEditText(QString());
    ComboMetaLang->setEditText(QString());
    FillColorCombos();
}

// All seven lists share the same color names in the same order, so an index means the same color
// in each of them.
void frmMain::FillColorCombos()
{
    for (QComboBox *combo : {ComboHeadBack, ComboHeadText, ComboFullBack, ComboFullText,
                             ComboLinkColor, ComboVLinkColor, ComboALinkColor})
        combo->addItems(ColorNames);
    // On both the header and the fullscreen pages the background starts as the second color and
    // the text as the first, so the two tabs agree at the start.
    ComboHeadBack->setCurrentIndex(1);
    ComboHeadText->setCurrentIndex(0);
    ComboFullBack->setCurrentIndex(1);
    ComboFullText->setCurrentIndex(0);
    // Only the text is set here. In a QComboBox that leaves the current index where it was, on the
    // first entry after the filling above, so the color must be read from the text and not from
    // the index.
    ComboLinkColor->setEditText(QStringLiteral("Blue"));
    ComboVLinkColor->setEditText(QStringLiteral("Purple"));
    ComboALinkColor->setEditText(QStringLiteral("Maroon"));
}

// Works out the per-page label from both counts, whichever of them changed.
void frmMain::ComboThumbX_Click()
{
    // A list without a selection has the index -1, as happens while the lists are still being
    // filled. Its empty text would convert to 0 and the label would show a wrong product.
    if (ComboThumbX->currentIndex() < 0 || ComboThumbY->currentIndex() < 0)
        return;
    const int product = ComboThumbX->currentText().toInt() * ComboThumbY->currentText().toInt();
    // The pattern groups thousands: 5 by 5 gives "25 Each Page", and the largest choice, 50 by 50,
    // gives 2500, shown with a separator.
    lblNumThumb->setText(rt::Format(product, QStringLiteral("###,###")) +
                         QStringLiteral(" Each Page"));
}

// The product needs both lists anyway, so a change of the height runs the same calculation.
void frmMain::ComboThumbY_Click()
{
    ComboThumbX_Click();
}

// Takes the side of the square and selects that number in both lists. The entries start at 1, so
// the index is one less: a side of 10 selects index 9, which reads "10". The side has to lie
// between 1 and 50.
void frmMain::setCounts(int perSide)
{
    ComboThumbX->setCurrentIndex(perSide - 1);
    ComboThumbY->setCurrentIndex(perSide - 1);
    setFocusIfPossible(ComboThumbX);
}

// Turns pixels into list positions by taking off the first value of each list: 128 by 96 becomes
// the indexes 96 and 72. The width must be from 32 to 320 and the height from 24 to 240.
void frmMain::setSizes(int width, int height)
{
    ComboPixelsX->setCurrentIndex(width - 32);
    ComboPixelsY->setCurrentIndex(height - 24);
    setFocusIfPossible(ComboPixelsX);
}

// Selects the same entry as FillOptionLists does at the start, then moves the focus to the list so
// that the keyboard can adjust the choice at once.
void frmMain::CmdDefQuality_Click()
{
    ComboQuality->setCurrentIndex(8);
    setFocusIfPossible(ComboQuality);
}

// Replaces whatever was typed with the single underscore that New HTML Document also writes; the
// two should stay alike.
void frmMain::CmdThumbChar_Click()
{
    txtThumbChar->setText(QStringLiteral("_"));
    setFocusIfPossible(txtThumbChar);
}

// New HTML Document calls this as well, after switching to the Header tab, so the focus moves to
// the filename then too. Anything added here also takes effect on a reset.
void frmMain::CmdDefaultIndex_Click()
{
    txtPageFilename->setEditText(QStringLiteral("index.html"));
    setFocusIfPossible(txtPageFilename);
}

// Writes the name as text, so it works whether or not the name is among the suggestions in the
// list.
void frmMain::CmdDefaultHtm_Click()
{
    txtPageFilename->setEditText(QStringLiteral("default.htm"));
    setFocusIfPossible(txtPageFilename);
}

// Index 2 is the normal size in the shared list of text sizes. FillOptionLists and the fullscreen
// counterpart use the same number.
void frmMain::CmdHeadNormal_Click()
{
    ComboFontSize->setCurrentIndex(2);
    setFocusIfPossible(ComboFontSize);
}

// Sets the normal size for the fullscreen pages only; the header's text size keeps its own value.
void frmMain::CmdFullNormal_Click()
{
    ComboFullFontSize->setCurrentIndex(2);
    setFocusIfPossible(ComboFullFontSize);
}

// Writes the same three names that FillColorCombos sets at the start, so a new default has to be
// entered in both places. As there, only the text changes and not the selected index.
void frmMain::CmdDefLinkColors_Click()
{
    ComboLinkColor->setEditText(QStringLiteral("Blue"));
    ComboVLinkColor->setEditText(QStringLiteral("Purple"));
    ComboALinkColor->setEditText(QStringLiteral("Maroon"));
    setFocusIfPossible(ComboLinkColor);
}
