/*
 * Builds the settings window: its frame, the five tab pages, the row of labels and buttons below
 * them, and the wiring of clicks to handlers. Small helpers each create one kind of control and
 * place it in twips relative to its parent, which then owns it. The constructor makes the tab
 * control first, as each page builder fetches its page from it by index, and calls Form_Load last,
 * when all the controls that loading fills exist. Text and selections set here are mostly
 * placeholders until then.
 */
#include "SaverSetup.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Help.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Used for the window's icon and for Image1, so the title bar and the Screen Saver tab show the
// same picture.
constexpr int programIcon = 101;

// The design's inner size, in twips.
constexpr int innerWidth = 8880;
// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the design of 8880 by 5250 comes
// to 592 by 350 pixels. The tab control (120 + 8640) and CmdOK (7350 + 1410) both end at 8760,
// which leaves the same margin of 120 on the right as on the left.
constexpr int innerHeight = 5250;

// Shared by lblNameOnly and lblCurrentFile, whose clicks run the same handler.
const QString FileTip =
    QStringLiteral("Click here to view full name and description of screen saver file.");
// Shared by lblVersion, Image1 and the two product name labels, which all lead to Image1_Click.
const QString AboutTip = QStringLiteral("Click here to show the \"About\" box.");

// The parent matters beyond ownership: Qt keeps radio buttons with the same parent mutually
// exclusive, so the options of one choice must be created in one frame, and those of another
// choice in a different one.
QRadioButton *option(QWidget &parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *button = new QRadioButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*button, twips.x(), twips.y(), twips.width(), twips.height());
    return button;
}

// The group box becomes the parent of its options, so their positions count from the box's corner
// and not from the page's.
QGroupBox *frame(QWidget &parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *box = new QGroupBox(caption, &parent);
    box->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*box, twips.x(), twips.y(), twips.width(), twips.height());
    return box;
}

// The list is created empty, and its current index is -1 until Form_Load adds the entries. It is
// not editable, so the index alone tells what was chosen.
QComboBox *dropDownList(QWidget &parent, const char *name, const QRect &twips,
                        const QString &toolTip)
{
    auto *list = new QComboBox(&parent);
    list->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*list, twips.x(), twips.y(), twips.width(), twips.height());
    list->setToolTip(toolTip);
    return list;
}

// A tab's heading: bold, as every page of the dialog starts.
forms::Label *heading(QWidget &page, const char *name, const QString &caption)
{
    forms::Label *label = forms::label(page, name, caption, {240, 480, 8160, 255});
    // A widget's font can't be changed in place: it is copied, altered and set again.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A picture the user can click (the product picture) or only look at.
forms::Label *picture(QWidget &page, const char *name, const QIcon &icon, const QRect &twips,
                      const QString &toolTip)
{
    forms::Label *label = forms::label(page, name, QString(), twips);
    // 32 pixels fill the 480 twips the callers give a picture, at 15 twips to the pixel. No hand
    // cursor is set here; the caller adds one where a click is connected, as for Image1.
    label->setPixmap(icon.pixmap(32, 32));
    label->setToolTip(toolTip);
    return label;
}

// A framed label that shows a file's name.
forms::Label *fileLabel(QWidget &page, const char *name, const QRect &twips, const QString &toolTip)
{
    forms::Label *label = forms::label(page, name, QString(), twips);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setWordWrap(true);
    label->setToolTip(toolTip);
    // The hand cursor belongs here because both labels made this way get a Click connection from
    // their page builder.
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// Links must be installed before the dialog is constructed, since Form_Load asks Links.program at
// the end of this constructor. The current show is also read from disk here, before the dialog is
// first shown.
SaverSetup::SaverSetup()
{
    setObjectName(QStringLiteral("SaverSetup"));
    // CustomizeWindowHint switches off the window system's default decorations, so only the hints
    // named here remain: a title and a close button, without minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(Caption);
    // The title bar and the registration take the same constant. If they differed, a search for
    // the open dialog by its caption would miss it.
    m_caption = platform::windowfinder::registerCaption(Caption);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    // The size is fixed because every control has an absolute position: there is no layout that
    // would move or stretch them in a larger window.
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    // The page count must match the captions below and the page numbers 0 to 4 that the build
    // functions use.
    SSTab1 = new forms::TabControl(this, 5);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, 120, 8640, 4335);
    SSTab1->setTabCaption(0, QStringLiteral("Screen Sa&ver"));
    SSTab1->setTabCaption(1, QStringLiteral("Slide Op&tions"));
    SSTab1->setTabCaption(2, QStringLiteral("So&und"));
    SSTab1->setTabCaption(3, QStringLiteral("Bac&kground Color"));
    SSTab1->setTabCaption(4, QStringLiteral("&Password"));
    // All five tabs stay in sight: a caption gives way before a tab scrolls out of the row.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideRight);

    // Each builder needs only SSTab1 and the controls it creates itself. Qt's default Tab key
    // order follows the creation of the widgets, so moving these calls, or lines within them, also
    // changes the way through the dialog by keyboard.
    buildSaverTab();
    buildSlideTab();
    buildSoundTab();
    buildColorTab();
    buildPasswordTab();

    // A child of the dialog and not of a page, so the show's name stays in sight on every tab.
    lblNameOnly = forms::label(*this, "lblNameOnly", QString(), {120, 4560, 4900, 255});
    lblNameOnly->setToolTip(FileTip);
    lblNameOnly->setCursor(Qt::PointingHandCursor);
    QFont bold = lblNameOnly->font();
    bold.setBold(true);
    lblNameOnly->setFont(bold);
    // This text stands only until Form_Load replaces it with the version number.
    lblVersion =
        forms::label(*this, "lblVersion", QStringLiteral("Error getting version number..."),
                     {120, 4860, 4900, 255});
    lblVersion->setToolTip(AboutTip);
    lblVersion->setCursor(Qt::PointingHandCursor);
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {5190, 4620, 615, 420},
                            QStringLiteral("Press \"F1\" for help."));
    CmdHelp->setIcon(forms::themeIcon("help-contents", "pictavo-help", u"?"));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {5910, 4620, 1335, 420}, QStringLiteral("Don't save changes."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {7350, 4620, 1410, 420},
                          QStringLiteral("Save configuration changes."));
    // Enter presses OK while no other button takes it; Escape goes through reject().
    CmdOK->setDefault(true);
    QFont boldButton = CmdOK->font();
    boldButton.setBold(true);
    CmdOK->setFont(boldButton);
    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // Both labels reuse the handlers of controls on the first tab: the name shows the file's
    // details, the version opens the About box.
    connect(lblNameOnly, &forms::Label::Click, this, &SaverSetup::lblCurrentFile_Click);
    connect(lblVersion, &forms::Label::Click, this, &SaverSetup::Image1_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &SaverSetup::CmdHelp_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SaverSetup::CmdCancel_Click);
    connect(CmdOK, &QPushButton::clicked, this, &SaverSetup::CmdOK_Click);

    // Last, because it fills the lists, sets the labels and selects options in controls of every
    // tab. The connections are in place by then, so signals that loading causes, such as
    // CheckKeepInt's toggled, reach their handlers.
    Form_Load();
}

// The control pointers need no delete: each control has a parent within the dialog, and Qt
// destroys children with their parent.
SaverSetup::~SaverSetup() = default;

void SaverSetup::buildSaverTab()
{
    QWidget &page = *SSTab1->page(0);
    heading(page, "Label1", QStringLiteral("Screen Saver"));
    forms::label(page, "Label3", QStringLiteral("Current Screen Saver File:"),
                 {240, 900, 8160, 255});
    lblCurrentFile = fileLabel(page, "lblCurrentFile", {240, 1170, 8160, 555}, FileTip);
    // Kept in a local variable, as its text stays the same after this; the page owns it.
    auto *choose =
        forms::label(page, "Label6", QStringLiteral("Click button to choose a screen saver."),
                     {240, 1920, 5310, 495});
    choose->setWordWrap(true);
    CmdSelectFile = forms::button(
        page, "CmdSelectFile", QStringLiteral("Select Screen Saver &File"), {5670, 1890, 2730, 420},
        QStringLiteral("Click here to select a screen saver file."));

    Image1 = picture(page, "Image1", ResPictures::windowIcon(programIcon), {240, 2760, 480, 480},
                     AboutTip);
    Image1->setCursor(Qt::PointingHandCursor);
    // The product name, drawn twice: a shadow under the name.
    Label5 = forms::label(page, "Label5", QStringLiteral("Pictavo"), {885, 2805, 3000, 480});
    // Label4 must be created after Label5, since later siblings are drawn on top. The shadow lies
    // 45 twips further right and down (885 against 840, 2805 against 2760), 3 pixels at 96 dpi.
    Label4 = forms::label(page, "Label4", QStringLiteral("Pictavo"), {840, 2760, 3000, 480});
    // Both labels get the same font, so that name and shadow match, and the same tip, cursor and
    // click, as the pointer can meet either of them.
    for (forms::Label *name : {Label5, Label4}) {
        QFont large = name->font();
        large.setBold(true);
        large.setPointSize(18);
        name->setFont(large);
        name->setToolTip(AboutTip);
        name->setCursor(Qt::PointingHandCursor);
        connect(name, &forms::Label::Click, this, &SaverSetup::Image1_Click);
    }
    Label5->setStyleSheet(QStringLiteral("color: grey"));
    Label4->setStyleSheet(QStringLiteral("color: navy"));

    connect(lblCurrentFile, &forms::Label::Click, this, &SaverSetup::lblCurrentFile_Click);
    connect(CmdSelectFile, &QPushButton::clicked, this, &SaverSetup::CmdSelectFile_Click);
    connect(Image1, &forms::Label::Click, this, &SaverSetup::Image1_Click);
}

void SaverSetup::buildSlideTab()
{
    QWidget &page = *SSTab1->page(1);
    heading(page, "Label7", QStringLiteral("Slide Options"));
    Label2 = forms::label(page, "Label2", QStringLiteral("&Interval:"), {240, 960, 900, 255});
    ComboInterval = dropDownList(page, "ComboInterval", {1200, 915, 1800, 315},
                                 QStringLiteral("Click to select the timer interval."));
    Label2->setBuddy(ComboInterval);
    Image3 =
        picture(page, "Image3", forms::buttonPicture("appointment-soon", u"T"),
                {3120, 840, 480, 480}, QStringLiteral("Select the amount of time between slides."));
    // Form_Load hides this box at first. Whether it is shown is itself a value: choices() passes
    // it on as keepIntervalsShown.
    CheckKeepInt =
        forms::checkBox(page, "CheckKeepInt",
                        QStringLiteral("Keep interv&al settings stored in screen saver file."),
                        {240, 1440, 8160, 285});
    CheckRandom = forms::checkBox(
        page, "CheckRandom", QStringLiteral("Choose &random image order."), {240, 1800, 8160, 285});
    CheckRandom->setToolTip(QStringLiteral("Displays images in a random order."));
    CheckStartLast =
        forms::checkBox(page, "CheckStartLast", QStringLiteral("Start at last i&mage displayed."),
                        {240, 2160, 8160, 285});
    CheckStartLast->setToolTip(
        QStringLiteral("Place check here and slide show will continue where it left off."));
    auto *edit = forms::label(
        page, "Label8", QStringLiteral("Click this button to edit the current screen saver file."),
        {240, 2880, 5310, 495});
    edit->setWordWrap(true);
    CmdEditShow = forms::button(
        page, "CmdEditShow", QStringLiteral("&Edit Screen Saver"), {5670, 2880, 2730, 420},
        QStringLiteral("Click here to edit the current screen saver file."));

    // toggled also fires when code changes the tick, so the handler runs for a show being loaded
    // as well as for the user's click.
    connect(CheckKeepInt, &QCheckBox::toggled, this, &SaverSetup::CheckKeepInt_Click);
    connect(CmdEditShow, &QPushButton::clicked, this, &SaverSetup::CmdEditShow_Click);
}

void SaverSetup::buildSoundTab()
{
    QWidget &page = *SSTab1->page(2);
    lblSoundTab = heading(page, "lblSoundTab", QStringLiteral("Sound"));
    ImageCDROM = picture(page, "ImageCDROM", forms::buttonPicture("audio-volume-high", u"S"),
                         {240, 900, 480, 480}, QStringLiteral("You can turn the sound ON or OFF."));
    forms::label(page, "Label9", QStringLiteral("Current Sound File(s):"), {840, 900, 7560, 255});
    lblSoundFile = fileLabel(page, "lblSoundFile", {840, 1170, 7560, 795},
                             QStringLiteral("Click here to view full name of sound file."));
    // The frame has no caption; it groups the two sound options, so that selecting one clears the
    // other.
    FrameSound = frame(page, "FrameSound", QString(), {840, 2160, 7560, 1095});
    OptionYesSound = option(*FrameSound, "OptionYesSound", QStringLiteral("Enable &Sound."),
                            {240, 240, 7000, 285});
    OptionYesSound->setToolTip(QStringLiteral("Use the sound settings in screen saver file."));
    OptionNoSound =
        option(*FrameSound, "OptionNoSound", QStringLiteral("&No sound."), {240, 600, 7000, 285});
    OptionNoSound->setToolTip(QStringLiteral("Don't play any sound."));

    connect(lblSoundFile, &forms::Label::Click, this, &SaverSetup::lblSoundFile_Click);
}

void SaverSetup::buildColorTab()
{
    QWidget &page = *SSTab1->page(3);
    heading(page, "Label10", QStringLiteral("Background Color"));
    lblColor = forms::label(page, "lblColor", QString(), {240, 900, 1215, 1095});
    lblColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label normally lets its parent show through. Without this, a background colour set in the
    // label's palette would not be painted and the preview would stay blank.
    lblColor->setAutoFillBackground(true);
    lblColor->setToolTip(QStringLiteral("Select a color to preview it here."));
    lblColor->setCursor(Qt::PointingHandCursor);
    CmdBackground = forms::button(page, "CmdBackground", QString(), {240, 2160, 1215, 420},
                                  QStringLiteral("Click here to select a background color."));
    CmdBackground->setIcon(forms::buttonPicture("color-select", u"C"));
    // All eight colour options are children of this frame and so exclude each other, although they
    // stand in two columns.
    FrameBackColor = frame(page, "FrameBackColor", QString(), {1680, 840, 6720, 2655});
    // Form_Load hides this option at first, and choices() reports whether it is shown as
    // keepColorsShown.
    OptionKeepBC = option(*FrameBackColor, "OptionKeepBC",
                          QStringLiteral("Keep the colors stored in screen sa&ver file."),
                          {240, 240, 4400, 285});
    OptionCustomColor =
        option(*FrameBackColor, "OptionCustomColor",
               QStringLiteral("&Use a custom background color."), {240, 600, 4400, 285});
    Option1 = option(*FrameBackColor, "Option1", QStringLiteral("&Black"), {240, 1080, 2000, 285});
    Option2 = option(*FrameBackColor, "Option2", QStringLiteral("&White"), {240, 1440, 2000, 285});
    Option3 = option(*FrameBackColor, "Option3", QStringLiteral("S&ystem"), {240, 1800, 2000, 285});
    Option4 =
        option(*FrameBackColor, "Option4", QStringLiteral("Dark B&lue"), {2400, 1080, 2200, 285});
    Option5 =
        option(*FrameBackColor, "Option5", QStringLiteral("Dark R&ed"), {2400, 1440, 2200, 285});
    Option6 =
        option(*FrameBackColor, "Option6", QStringLiteral("Dark Bro&wn"), {2400, 1800, 2200, 285});

    // A click on the preview does the same as the button below it.
    connect(lblColor, &forms::Label::Click, this, &SaverSetup::CmdBackground_Click);
    connect(CmdBackground, &QPushButton::clicked, this, &SaverSetup::CmdBackground_Click);
    // clicked comes only from the user, not from setChecked. Code that selects a colour therefore
    // has to bring the preview along itself, as chooseColorOption does.
    connect(Option1, &QRadioButton::clicked, this, &SaverSetup::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &SaverSetup::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &SaverSetup::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &SaverSetup::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &SaverSetup::Option5_Click);
    connect(Option6, &QRadioButton::clicked, this, &SaverSetup::Option6_Click);
    connect(OptionCustomColor, &QRadioButton::clicked, this, &SaverSetup::OptionCustomColor_Click);
}

void SaverSetup::buildPasswordTab()
{
    QWidget &page = *SSTab1->page(4);
    // Kept in a member, as are the controls below, because Form_Load changes the tip and disables
    // the delay and the Change button on Windows NT.
    lblPasswordTab = heading(page, "lblPasswordTab", QStringLiteral("Password"));
    Image2 = picture(page, "Image2", forms::buttonPicture("dialog-password", u"P"),
                     {240, 900, 480, 480}, QStringLiteral("Click button to change password."));
    lblPassMsg = forms::label(page, "lblPassMsg", QStringLiteral("Pass&word Delay:"),
                              {840, 1020, 1500, 255});
    lblPassMsg->setToolTip(
        QStringLiteral("Allow screen saver to run a set time before password is required."));
    // The entries come from Form_Load, and their positions 0 to 4 are the values stored as the
    // password delay.
    ComboPassDelay = dropDownList(page, "ComboPassDelay", {2400, 975, 1500, 315},
                                  QStringLiteral("Click to select delay time."));
    lblPassMsg->setBuddy(ComboPassDelay);
    CmdPassChange =
        forms::button(page, "CmdPassChange", QStringLiteral("C&hange"), {4080, 930, 1335, 420},
                      QStringLiteral("Click here to change your current password."));

    connect(CmdPassChange, &QPushButton::clicked, this, &SaverSetup::CmdPassChange_Click);
}
