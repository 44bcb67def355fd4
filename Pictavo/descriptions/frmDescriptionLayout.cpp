// The slide description editor's controls: the four tabs, the slide frame and the buttons,
// placed in twips as the other dialogs are.

#include "frmDescription.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "FolderDialogKit.h"
#include "Help.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Builds the dialog's widgets in code, with fixed twip positions and no layout manager. The
// constructor makes the tab control, lets one build function fill each page, then adds the slide
// frame and the bottom buttons. Only after that are pictures set and signals connected, because
// both work on pointers the build functions fill in. Form_Load runs last, on a finished and
// connected dialog. The Description tab connects its own buttons; the controls of the other three
// tabs are connected in connectOptions.
QRadioButton *option(QWidget &parent, const char *name, const QString &caption, const QRect &at)
{
    auto *button = new QRadioButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*button, at.x(), at.y(), at.width(), at.height());
    return button;
}

// The box comes back empty. Code that fills it must keep the row order, since handlers work with
// row numbers: row 0 of ComboDistance counts as one pixel, and the row of ComboLocation is the
// location value that gets saved.
QComboBox *combo(QWidget &parent, const char *name, const QRect &at)
{
    auto *box = new QComboBox(&parent);
    box->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*box, at.x(), at.y(), at.width(), at.height());
    return box;
}

// A sample box: a label filled with one colour, or a frame drawn around nothing.
QLabel *sampleBox(QWidget &parent, const char *name, const QRect &at, QFrame::Shape shape,
                  QFrame::Shadow shadow = QFrame::Plain)
{
    // The label has no text; the sample consists of its frame and, where auto fill is switched on,
    // its palette colour.
    QLabel *box = forms::label(parent, name, QString(), at);
    box->setFrameShape(shape);
    box->setFrameShadow(shadow);
    // A plain frame is one pixel wide. A raised or sunken one gets two, so that its light and dark
    // edges show: lblSquare is drawn with 1, lbl3DBorder with 2.
    box->setLineWidth(shadow == QFrame::Plain ? 1 : 2);
    return box;
}

// Widgets placed inside the box are positioned from its own corner, not from the page's. OptionTL
// at 120, 300 in FrameDirection at 120, 1320 thus stands at 240, 1620 on the page. The box also
// separates radio buttons: Qt makes those with the same parent exclude each other.
QGroupBox *frame(QWidget &parent, const char *name, const QString &caption, const QRect &at)
{
    auto *box = new QGroupBox(caption, &parent);
    box->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*box, at.x(), at.y(), at.width(), at.height());
    return box;
}

// Shared by the notes of the Background and Drop Shadow tabs. OptionOverlay_Click shows both notes
// and showMode hides them again.
const QString NoteText = QStringLiteral(
    "Click the \"Properties\" tab and then select another option to enable these features.");

} // namespace

// The order is part of the saved data, because SaveDescOptions stores the row number as
// SlideDescLoc. Rows 0 to 9 are places where a text can stand still; rows 10 ("Top-Left Down") to
// 21 ("<Bouncing>") are movements and need the scroll mode. showMode and ComboLocation_Click both
// test for a row above 9, so an entry added or moved across that border means changing them too.
const QStringList &frmDescription::locationTexts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList texts = {
        QStringLiteral("<Center>"),
        QStringLiteral("<Random>"),
        QStringLiteral("Left"),
        QStringLiteral("Right"),
        QStringLiteral("Top"),
        QStringLiteral("Bottom"),
        QStringLiteral("Top-Left"),
        QStringLiteral("Top-Right"),
        QStringLiteral("Bottom-Left"),
        QStringLiteral("Bottom-Right"),
        QStringLiteral("Top-Left Down"),
        QStringLiteral("Top-Right Down"),
        QStringLiteral("Bottom-Left Up"),
        QStringLiteral("Bottom-Right Up"),
        QStringLiteral("Top-Left Diagonal"),
        QStringLiteral("Top-Right Diagonal"),
        QStringLiteral("Bottom-Left Diagonal"),
        QStringLiteral("Bottom-Right Diagonal"),
        QStringLiteral("Top to Bottom"),
        QStringLiteral("Bottom to Top"),
        QStringLiteral("<Jumping>"),
        QStringLiteral("<Bouncing>"),
    };
    return texts;
}

frmDescription::frmDescription()
{
    setObjectName(QStringLiteral("frmDescription"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Edit Slide Descriptions"));
    forms::setHelpContextId(*this, HelpContextID);
    // The size is fixed because nothing would move the controls on a resize. The width is the 6990
    // of the tab control plus a margin of 120 on either side, which gives 7230.
    setFixedSize(forms::pixelsFromTwips(7230), forms::pixelsFromTwips(6660));
    // One dialog object serves both the font and the colour commands. Each command therefore sets
    // its flags and start values anew before showing it.
    CommonDialog1 = new forms::CommonDialog(this);

    SSTab1 = new forms::TabControl(this, 4);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 120, 6990, 3900);
    SSTab1->setTabCaption(0, QStringLiteral("De&scription"));
    SSTab1->setTabCaption(1, QStringLiteral("&Properties"));
    SSTab1->setTabCaption(2, QStringLiteral("&Background"));
    SSTab1->setTabCaption(3, QStringLiteral("Drop S&hadow"));
    // The page numbers must match the captions set above, as the builders know nothing of their
    // place in the tab control.
    buildDescriptionTab(*SSTab1->page(0));
    buildPropertiesTab(*SSTab1->page(1));
    buildBackgroundTab(*SSTab1->page(2));
    buildShadowTab(*SSTab1->page(3));

    FrameDesc = frame(*this, "FrameDesc", QStringLiteral("Editing description for slide:"),
                      {120, 4080, 6990, 1425});
    // The text is a placeholder until a slide's path is put here. CmdPreview_Click takes the
    // label's text as the file to show, so the label must hold the path alone, without any
    // decoration.
    lblFilename = forms::label(*FrameDesc, "lblFilename",
                               QStringLiteral("Error getting filename..."), {120, 300, 5640, 255});
    lblFilename->setToolTip(QStringLiteral("Click here if full path is not visible..."));
    lblFilename->setCursor(Qt::PointingHandCursor);
    CheckDescriptions = forms::checkBox(*FrameDesc, "CheckDescriptions",
                                        QStringLiteral("Sho&w descriptions during slide show."),
                                        {120, 900, 4800, 300});
    // This button and the next have no caption yet; setButtonPicture receives their texts further
    // down.
    CmdPrevious = forms::button(*FrameDesc, "CmdPrevious", QString(), {5880, 240, 480, 420},
                                QStringLiteral("Edit the previous image description."));
    CmdNext = forms::button(*FrameDesc, "CmdNext", QString(), {6360, 240, 480, 420},
                            QStringLiteral("Edit the next image description."));

    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, 5700, 1215, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdPreview = forms::button(*this, "CmdPreview", QString(), {1440, 5700, 1215, 420},
                               QStringLiteral("Preview this slide."));
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4560, 5700, 1215, 420},
                      QStringLiteral("Don't save description changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {5895, 5700, 1215, 420},
                          QStringLiteral("Keep image description changes."));
    // Enter presses OK unless the focused control uses the key itself.
    CmdOK->setDefault(true);

    setWindowIcon(ResPictures::windowIcon(101));
    FolderDialogKit::setButtonPicture(*CmdHelp, 109, "help-contents", QStringLiteral("&Help"));
    FolderDialogKit::setButtonPicture(*CmdPreview, 112, "zoom-fit-best",
                                      QStringLiteral("Pre&view"));
    FolderDialogKit::setButtonPicture(*CmdPrevious, -1, "go-previous", QStringLiteral("<"));
    FolderDialogKit::setButtonPicture(*CmdNext, -1, "go-next", QStringLiteral(">"));
    // CmdBackground is made by buildBackgroundTab, so this line has to stay below that call;
    // before it the pointer is still null.
    FolderDialogKit::setButtonPicture(*CmdBackground, -1, "color-select-symbolic",
                                      QStringLiteral("..."));

    // The connections need the controls of all four tabs. Made any earlier, connect would get null
    // senders, which Qt answers with a warning and no connection.
    connectOptions();
    connect(CmdPrevious, &QPushButton::clicked, this, &frmDescription::CmdPrevious_Click);
    connect(CmdNext, &QPushButton::clicked, this, &frmDescription::CmdNext_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmDescription::CmdHelp_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmDescription::CmdPreview_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDescription::CmdCancel_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmDescription::CmdOK_Click);
    connect(lblFilename, &forms::Label::Click, this, &frmDescription::lblFilename_Click);
    // Connected to clicked and not to toggled, so the tick that showMode sets in code does not run
    // CheckDescriptions_Click.
    connect(CheckDescriptions, &QCheckBox::clicked, this, &frmDescription::CheckDescriptions_Click);
    connect(SSTab1, &forms::TabControl::Click, this, &frmDescription::SSTab1_Click);

    // Loading changes controls whose signals are already connected, so the samples can follow the
    // values as they are set. Moved above the connections, those signals would be lost.
    Form_Load();
}

// Fills page 0 and connects its five command buttons here. The text check on Text1 is the
// exception: it is connected in connectOptions.
void frmDescription::buildDescriptionTab(QWidget &page)
{
    forms::label(page, "Label4", QStringLiteral("Current Slide's Description:"),
                 {120, 480, 4000, 255});
    Text1 = new QPlainTextEdit(&page);
    Text1->setObjectName(QStringLiteral("Text1"));
    forms::moveInTwips(*Text1, 120, 750, 6720, 1500);
    // The show file has no escape for a double quote, so the key is refused where it is typed.
    forms::refuseTyped(*Text1, QStringLiteral("\""));
    // The dialog's eventFilter sees the events of Text1 before the box does, and returning true
    // there keeps an event from it.
    Text1->installEventFilter(this);

    forms::label(page, "Label3",
                 QStringLiteral("Insert filename, file information or description into:"),
                 {120, 2400, 6000, 255});
    // A local variable is enough: the page owns the frame, and its purpose is to make
    // OptionCurrent and OptionAll a pair of their own.
    QGroupBox *Frame1 = frame(page, "Frame1", QString(), {120, 2640, 1500, 1080});
    OptionCurrent =
        option(*Frame1, "OptionCurrent", QStringLiteral("C&urrent"), {120, 200, 1300, 300});
    OptionAll = option(*Frame1, "OptionAll", QStringLiteral("Al&l"), {120, 600, 1300, 300});
    // Radio buttons start with none checked, so one of the pair is chosen here; the narrower
    // choice is the one that stands at the start.
    OptionCurrent->setChecked(true);

    CmdFilename =
        forms::button(page, "CmdFilename", QStringLiteral("Filena&me"), {1740, 2760, 1215, 375},
                      QStringLiteral("Insert filename into description."));
    CmdFileInfo =
        forms::button(page, "CmdFileInfo", QStringLiteral("&File Info"), {3000, 2760, 1215, 375},
                      QStringLiteral("Insert file information into description."));
    CmdFileDesc =
        forms::button(page, "CmdFileDesc", QStringLiteral("Descrip&tion"), {4260, 2760, 1215, 375},
                      QStringLiteral("Insert description specified for image file."));
    CmdClear = forms::button(page, "CmdClear", QStringLiteral("Clea&r"), {1740, 3240, 1215, 375},
                             QStringLiteral("Clear this description."));
    CmdClearAll =
        forms::button(page, "CmdClearAll", QStringLiteral("Clear &All"), {3000, 3240, 1215, 375},
                      QStringLiteral("Clear all of the descriptions."));
    connect(CmdFilename, &QPushButton::clicked, this, &frmDescription::CmdFilename_Click);
    connect(CmdFileInfo, &QPushButton::clicked, this, &frmDescription::CmdFileInfo_Click);
    connect(CmdFileDesc, &QPushButton::clicked, this, &frmDescription::CmdFileDesc_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmDescription::CmdClear_Click);
    connect(CmdClearAll, &QPushButton::clicked, this, &frmDescription::CmdClearAll_Click);
}

// The three mode buttons have the page itself as parent and so exclude one another.
// SaveDescOptions reads them as mode 0, 1 and 2 from top to bottom. In mode 0 the controls below
// them are hidden, except CmdSetAll.
void frmDescription::buildPropertiesTab(QWidget &page)
{
    OptionOverlay =
        option(page, "OptionOverlay",
               QStringLiteral("Use simple te&xt overlay and/or show at bottom of toolbar."),
               {120, 480, 6600, 300});
    OptionLocation = option(page, "OptionLocation",
                            QStringLiteral("D&isplay description text at selected location."),
                            {120, 780, 6600, 300});
    OptionScroll = option(page, "OptionScroll",
                          QStringLiteral("Scroll &description text starting at selected location."),
                          {120, 1080, 6600, 300});
    lblLocation = forms::label(page, "lblLocation", QStringLiteral("Select &Location:"),
                               {120, 1500, 1500, 255});
    ComboLocation = combo(page, "ComboLocation", {1680, 1440, 2400, 330});
    // The ampersand in a label's text works as a shortcut only with a buddy: Alt+L now moves the
    // focus to ComboLocation.
    lblLocation->setBuddy(ComboLocation);
    lblSpeed =
        forms::label(page, "lblSpeed", QStringLiteral("Scroll Speed:"), {4200, 1500, 1200, 255});
    lblSlow = forms::label(page, "lblSlow", QStringLiteral("Slow"), {4200, 2160, 600, 255});
    lblFast = forms::label(page, "lblFast", QStringLiteral("Fast"), {6240, 2160, 600, 255});
    SliderSpeed = new QSlider(Qt::Horizontal, &page);
    SliderSpeed->setObjectName(QStringLiteral("SliderSpeed"));
    // The position is saved unchanged as SlideDescSpeed, so a speed set here lies between 1 and 10
    // and is never zero.
    SliderSpeed->setRange(1, 10);
    // Qt's default page step is 10, which would jump across the whole range at one click beside
    // the handle.
    SliderSpeed->setPageStep(1);
    SliderSpeed->setTickPosition(QSlider::TicksBelow);
    forms::moveInTwips(*SliderSpeed, 4200, 1800, 2640, 360);
    CmdFont =
        forms::button(page, "CmdFont", QStringLiteral("Choose &Font"), {120, 2040, 1575, 375});
    CmdColor =
        forms::button(page, "CmdColor", QStringLiteral("Fo&nt Color"), {120, 2520, 1575, 375});
    // Made before lblFontName because later siblings lie on top. The name label sits 60 twips
    // inside this box on every side, so the frame and the fill stay visible around it.
    lblBackColor = sampleBox(page, "lblBackColor", {1800, 2040, 4920, 900}, QFrame::Box);
    lblBackColor->setAutoFillBackground(true);
    lblFontName = forms::label(page, "lblFontName", QString(), {1860, 2100, 4800, 780});
    lblFontName->setAlignment(Qt::AlignCenter);
    // The hand cursor marks the sample as clickable: lblFontName_Click then lists the font's full
    // details.
    lblFontName->setCursor(Qt::PointingHandCursor);
    CmdSetAll =
        forms::button(page, "CmdSetAll", QStringLiteral("Se&t All Slides"), {5280, 3300, 1575, 375},
                      QStringLiteral("Set all slides to the selected properties."));
}

// The sample on this page is a stack of labels of which the handlers show a few at a time. The two
// colour options share the page as parent and exclude each other.
void frmDescription::buildBackgroundTab(QWidget &page)
{
    CheckFontBack = forms::checkBox(page, "CheckFontBack",
                                    QStringLiteral("Show selected background color be&hind font."),
                                    {120, 480, 5000, 300});
    OptionSBack = option(page, "OptionSBack", QStringLiteral("Us&e slide's background color."),
                         {360, 840, 3600, 300});
    OptionCBack = option(page, "OptionCBack", QStringLiteral("Use custom backgro&und color."),
                         {360, 1140, 3600, 300});
    CmdBackground = forms::button(page, "CmdBackground", QString(), {4080, 1080, 480, 420},
                                  QStringLiteral("Click here to select a background color."));
    CheckBorder = forms::checkBox(page, "CheckBorder",
                                  QStringLiteral("&Display border around font background."),
                                  {120, 1620, 5000, 300});
    Check3DBox = forms::checkBox(page, "Check3DBox", QStringLiteral("Use &3D border."),
                                 {360, 1920, 3600, 300});
    // The outer box leaves a margin of 240 twips at the sides and 180 above and below. The three
    // labels that follow share one rectangle, so the fill, the thin frame and the raised frame
    // cover each other exactly, and the order in which they are made puts the frames above the
    // fill.
    lblBox = sampleBox(page, "lblBox", {4800, 2400, 1920, 1020}, QFrame::StyledPanel);
    lblTextBack = sampleBox(page, "lblTextBack", {5040, 2580, 1440, 660}, QFrame::NoFrame);
    lblTextBack->setAutoFillBackground(true);
    // This frame stands for a plain border without a font background. With a background,
    // lblTextBack draws the border itself.
    lblSquare = sampleBox(page, "lblSquare", {5040, 2580, 1440, 660}, QFrame::Box);
    lbl3DBorder =
        sampleBox(page, "lbl3DBorder", {5040, 2580, 1440, 660}, QFrame::Panel, QFrame::Raised);
    lblNote1 = forms::label(page, "lblNote1", NoteText, {120, 2400, 4500, 600});
    lblNote1->setWordWrap(true);
    CmdSetBack = forms::button(page, "CmdSetBack", QStringLiteral("Se&t All Slides"),
                               {120, 3300, 1575, 375});
}

// Everything that describes the shadow is hidden while CheckShadow is off, except CmdAllShadow,
// which then applies "no shadow" to the slides.
void frmDescription::buildShadowTab(QWidget &page)
{
    CheckShadow = forms::checkBox(page, "CheckShadow",
                                  QStringLiteral("Show drop shadow &under description text."),
                                  {120, 480, 5000, 300});
    lblDMsg = forms::label(page, "lblDMsg", QStringLiteral("Distance:"), {120, 900, 900, 255});
    ComboDistance = combo(page, "ComboDistance", {1020, 840, 840, 330});
    lblPixels = forms::label(page, "lblPixels", QStringLiteral("pixel(s)."), {1920, 900, 900, 255});
    Cmd1 = forms::button(page, "Cmd1", QStringLiteral("1"), {2880, 840, 375, 330},
                         QStringLiteral("One pixel."));
    CmdPlus = forms::button(page, "CmdPlus", QStringLiteral("+"), {3300, 840, 375, 330},
                            QStringLiteral("One more pixel."));
    CmdMinus = forms::button(page, "CmdMinus", QStringLiteral("-"), {3720, 840, 375, 330},
                             QStringLiteral("One less pixel."));
    // The four buttons are saved as 0 to 3 in the order they are made here: top-left, top-right,
    // bottom-left, bottom-right.
    FrameDirection =
        frame(page, "FrameDirection", QStringLiteral("Direction:"), {120, 1320, 3000, 1080});
    OptionTL =
        option(*FrameDirection, "OptionTL", QStringLiteral("Top-Left"), {120, 300, 1400, 300});
    OptionTR =
        option(*FrameDirection, "OptionTR", QStringLiteral("Top-Right"), {1560, 300, 1400, 300});
    OptionBL =
        option(*FrameDirection, "OptionBL", QStringLiteral("Bottom-Left"), {120, 660, 1400, 300});
    OptionBR =
        option(*FrameDirection, "OptionBR", QStringLiteral("Bottom-Right"), {1560, 660, 1400, 300});
    CmdDropColor = forms::button(page, "CmdDropColor", QStringLiteral("D&rop Shadow Color"),
                                 {120, 2520, 1980, 375});
    CmdAllShadow = forms::button(page, "CmdAllShadow", QStringLiteral("Se&t All Slides"),
                                 {120, 3300, 1575, 375});
    // The two text samples are children of this box, so they are hidden with it and a far shadow
    // is cut off at its edge.
    lblBox2 = sampleBox(page, "lblBox2", {3360, 1320, 3480, 1560}, QFrame::Box);
    lblBox2->setAutoFillBackground(true);
    // The shadow lies behind the text: it is made first.
    lblDropShadow = forms::label(*lblBox2, "lblDropShadow", QString(), {240, 420, 3000, 660});
    // It starts in the same rectangle as the shadow. ShowDropShadow leaves this label where it is
    // and moves the shadow relative to it.
    lblDropFont = forms::label(*lblBox2, "lblDropFont", QString(), {240, 420, 3000, 660});
    // Both texts need the same alignment in rectangles of equal size; otherwise the distance seen
    // between them would differ from the one chosen.
    for (QLabel *sample : {lblDropShadow, lblDropFont})
        sample->setAlignment(Qt::AlignCenter);
    // The note takes up the place of FrameDirection and part of lblBox2. That works because the
    // note is visible only in overlay mode, where CheckShadow_Click has hidden the others.
    lblNote2 = forms::label(page, "lblNote2", NoteText, {120, 1320, 4500, 600});
    lblNote2->setWordWrap(true);
}
