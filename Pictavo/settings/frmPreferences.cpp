/*
 * Shows the program's settings on six tabs and writes them back as one set. The constructor builds
 * and connects the controls, then Form_Load copies the MainModule globals into them; CmdOK_Click
 * copies the boxes and options back, applies them to the main window if there is one, and saves.
 * The clear buttons, the custom colour and the two background dialogs act at once, so Cancel does
 * not take them back. DialogResult is shared: it carries message box answers and also the mode of
 * the background dialog.
 */
#include "frmPreferences.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "InfoDialogPictures.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "ShellServices.h"
#include "TabControl.h"
#include "Toolbar.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "frmMainTexture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {

using namespace MainModule;

const QString Title = QStringLiteral("Pictavo");

// Wide enough for the six tabs in this machine's fonts.
constexpr int DialogWidth = 8700;
// All sizes are in twips. The tabs span 120 to 5040, which leaves the lowest 720 for the button
// row.
constexpr int DialogHeight = 5760;
constexpr int TabTop = 120;
constexpr int TabHeight = 4920;

QLabel *heading(QWidget &page, const QString &text, const QRect &twips)
{
    QLabel *label = forms::label(page, nullptr, text, twips);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The parent decides the grouping: Qt makes radio buttons with the same parent exclusive. The
// startup options and the colour options therefore each need a frame of their own, and a new
// option must be created in the frame of its group.
QRadioButton *option(QWidget &parent, const char *name, const QString &caption, const QRect &twips)
{
    auto *button = new QRadioButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*button, twips.x(), twips.y(), twips.width(), twips.height());
    return button;
}

QGroupBox *frame(QWidget &page, const char *name, const QRect &twips)
{
    auto *box = new QGroupBox(&page);
    box->setObjectName(QString::fromLatin1(name));
    forms::moveInTwips(*box, twips.x(), twips.y(), twips.width(), twips.height());
    return box;
}

// Tells whether an entry at or after `from` holds text. RecentFiles is searched from 1, because
// its list starts at that slot, and RecentShows from 0.
bool anyFilled(const auto &entries, std::size_t from)
{
    return std::any_of(entries.begin() + qsizetype(from), entries.end(),
                       [](const QString &entry) { return !entry.isEmpty(); });
}

} // namespace

// Turns a stored background choice into a colour. Choices count from 0 while the option buttons
// count from 1, so Option[4], Dark Blue, is choice 3 and gives RGB(0, 0, 64). A value outside 0 to
// 5, such as the 6 that stands for the custom colour, gives PreviewBackRGB.
long frmPreferences::choiceColour(int choice)
{
    switch (choice) {
    case 0:
        return forms::RGB(0, 0, 0);
    case 1:
        return forms::RGB(255, 255, 255);
    case 2:
        // This is a code for a system colour and not a red, green and blue value. Cutting it to 24
        // bits would leave 0x00000F, a nearly black red, so it has to reach the colour conversion
        // whole.
        return 0x8000000F; // the system colour of button faces
    case 3:
        return forms::RGB(0, 0, 64);
    case 4:
        return forms::RGB(64, 0, 0);
    case 5:
        // A dark grey, although its caption says brown: the colour the full-screen view and the
        // slides have always had for this choice.
        return forms::RGB(64, 64, 64);
    default:
        return PreviewBackRGB;
    }
}

// The order matters: the controls are built first, then connected, then given their starting
// options, and Form_Load runs last. Loading relies on the connections, since checking a colour
// option is what paints the preview.
frmPreferences::frmPreferences()
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(forms::pixelsFromTwips(DialogWidth), forms::pixelsFromTwips(DialogHeight));
    forms::setHelpContextId(*this, HelpContextID);

    SSTab1 = new forms::TabControl(this, 6);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 120, TabTop, DialogWidth - 240, TabHeight);
    // The position of a caption is its page number. The same numbers are used to fill the pages
    // below and to test the current tab in the two focus handlers, so moving a tab means changing
    // them all.
    const std::array<const char *, 6> captions = {"Open I&mage",   "Startup Optio&ns",
                                                  "&Exit Options", "B&ackground Color",
                                                  "Recent &Files", "App&earance"};
    for (int t = 0; t < 6; ++t)
        SSTab1->setTabCaption(t, QString::fromUtf8(captions[std::size_t(t)]));
    // 8700 - 480 gives 8220. A heading at 240 then ends at 8460, exactly the width of the tab
    // control, and a check box at 360 with w - 240 ends at 8340.
    const int w = DialogWidth - 480;

    // Tab 0: opening images.
    QWidget &open = *SSTab1->page(0);
    heading(open, QStringLiteral("Open Image"), {120, 480, w, 255});
    heading(open, QStringLiteral("Full Screen View"), {240, 840, w, 255});
    CheckViewFull = forms::checkBox(open, "CheckViewFull",
                                    QStringLiteral("&View images full screen by default."),
                                    {360, 1110, w - 240, 285});
    CheckClickOpen = forms::checkBox(open, "CheckClickOpen",
                                     QStringLiteral("Clic&k screen to display \"Open\" dialog."),
                                     {360, 1410, w - 240, 285});
    heading(open, QStringLiteral("Main Viewing Window"), {240, 1800, w, 255});
    CheckResizeForm = forms::checkBox(open, "CheckResizeForm",
                                      QStringLiteral("Resi&ze Main Viewing Window to fit image."),
                                      {360, 2070, w - 240, 285});
    heading(open, QStringLiteral("Display Attributes"), {240, 2460, w, 255});
    CheckStretch = forms::checkBox(open, "CheckStretch",
                                   QStringLiteral("&Shrink images, if too big for full screen."),
                                   {360, 2730, w - 240, 285});
    CheckEnlarge = forms::checkBox(open, "CheckEnlarge",
                                   QStringLiteral("En&large images, if too small for full screen."),
                                   {360, 3030, w - 240, 285});
    CheckHalfTone =
        forms::checkBox(open, "CheckHalfTone", QStringLiteral("Use &half-tone color mode."),
                        {360, 3330, w - 240, 285});

    // Tab 1: start-up.
    QWidget &startup = *SSTab1->page(1);
    heading(startup, QStringLiteral("Startup Options"), {120, 480, w, 255});
    heading(startup, QStringLiteral("Startup Dialog"), {240, 780, w, 255});
    QGroupBox *FrameStartup = frame(startup, "FrameStartup", {240, 1020, w - 120, 1560});
    const std::array<const char *, 5> startupCaptions = {
        "&Don't show any dialogs at startup.", "Display \"&About Pictavo\" dialog.",
        "Display \"&Slide Show Editor\" dialog.", "Display \"Open &Image\" dialog.",
        "Display \"Thumbnail &Browser\" dialog."};
    // Rows are 285 apart: option 4 starts at 60 + 4 * 285 = 1200 and ends at 1485, inside the
    // frame's 1560. The index n is also the value stored in StartupDialog, so the order of the
    // captions is part of the saved setting.
    for (int n = 0; n < 5; ++n) {
        const QByteArray name = "OptionStartup" + QByteArray::number(n);
        OptionStartup[std::size_t(n)] = option(*FrameStartup, name.constData(),
                                               QString::fromUtf8(startupCaptions[std::size_t(n)]),
                                               {120, 60 + n * 285, w - 480, 285});
    }
    heading(startup, QStringLiteral("Main Viewing Window"), {240, 2640, w, 255});
    CheckDisplayLast = forms::checkBox(startup, "CheckDisplayLast",
                                       QStringLiteral("&Try to display image that was last "
                                                      "opened."),
                                       {360, 2900, w - 240, 285});
    CheckMaximize =
        forms::checkBox(startup, "CheckMaximize", QStringLiteral("&Maximize main viewing window."),
                        {360, 3180, w - 240, 285});
    heading(startup, QStringLiteral("Command Line Parameters"), {240, 3540, w, 255});
    CheckStartFull = forms::checkBox(startup, "CheckStartFull",
                                     QStringLiteral("S&how passed image full screen."),
                                     {360, 3800, w - 240, 285});
    CheckCmdLineExit =
        forms::checkBox(startup, "CheckCmdLineExit", QStringLiteral("E&xit after showing image."),
                        {720, 4080, 3000, 285});
    CheckCmdLineAnimate =
        forms::checkBox(startup, "CheckCmdLineAnimate", QStringLiteral("Animate &GIF89a files."),
                        {3840, 4080, 2700, 285});
    // Both boxes have a meaning only with CheckStartFull on. Form_Load runs the reaction of that
    // box only when its setting is on, so the disabled state for the off case has to be set here.
    CheckCmdLineExit->setEnabled(false);
    CheckCmdLineAnimate->setEnabled(false);

    // Tab 2: exit.
    QWidget &exit = *SSTab1->page(2);
    heading(exit, QStringLiteral("Exit Options"), {120, 480, w, 255});
    heading(exit, QStringLiteral("Main Viewing Window"), {240, 840, w, 255});
    CheckSaveSize = forms::checkBox(exit, "CheckSaveSize",
                                    QStringLiteral("&Save current window position and size."),
                                    {360, 1110, w - 240, 285});
    heading(exit, QStringLiteral("Image Data Options"), {240, 1560, w, 255});
    CheckDelUntitled = forms::checkBox(
        exit, "CheckDelUntitled", QStringLiteral("&Delete temporary file(s) when program exits."),
        {360, 1830, w - 240, 285});
    CheckClipboard = forms::checkBox(exit, "CheckClipboard",
                                     QStringLiteral("&Ask to clear image from clipboard on exit."),
                                     {360, 2130, w - 240, 285});

    // Tab 3: background colour.
    QWidget &colour = *SSTab1->page(3);
    heading(colour, QStringLiteral("Background Color"), {120, 480, w, 255});
    heading(colour, QStringLiteral("Full Screen View"), {240, 780, w, 255});
    QGroupBox *FrameBackColor = frame(colour, "FrameBackColor", {240, 1020, 3720, 2400});
    // The empty first caption keeps captions and buttons on the same index, 1 to 6. The loop
    // leaves Option[0] alone, so code that walks the array has to start at 1.
    const std::array<const char *, 7> colourCaptions = {
        "", "B&lack", "&White", "S&ystem", "Da&rk Blue", "&Dark Red", "Dar&k Brown"};
    for (int n = 1; n <= 6; ++n) {
        const QByteArray name = "Option" + QByteArray::number(n);
        Option[std::size_t(n)] = option(*FrameBackColor, name.constData(),
                                        QString::fromUtf8(colourCaptions[std::size_t(n)]),
                                        {120, 60 + (n - 1) * 285, 3360, 285});
    }
    OptionCustomColor =
        option(*FrameBackColor, "OptionCustomColor",
               QStringLiteral("&Use a custom background color."), {120, 60 + 6 * 285, 3480, 285});
    lblColor = forms::label(colour, "lblColor", QString(), {4200, 1140, 1800, 1200});
    // The preview is painted through the Window colour of the label's palette, which a label fills
    // in only with this switched on.
    lblColor->setAutoFillBackground(true);
    lblColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblColor->setToolTip(QStringLiteral("Select a color to preview it here."));
    lblColor->setCursor(Qt::PointingHandCursor);
    CmdBackground =
        forms::button(colour, "CmdBackground", QStringLiteral("C&olor..."), {4200, 2520, 1800, 420},
                      QStringLiteral("Click here to select a background color."));

    // Tab 4: recent lists.
    QWidget &recent = *SSTab1->page(4);
    heading(recent, QStringLiteral("Recent Files"), {120, 480, w, 255});
    heading(recent, QStringLiteral("Recent Files Lists"), {240, 840, w, 255});
    CheckRecent =
        forms::checkBox(recent, "CheckRecent", QStringLiteral("Don't keep rece&nt files lists."),
                        {360, 1110, w - 240, 285});
    CmdClearList =
        forms::button(recent, "CmdClearList", QStringLiteral("Clear &Recent Files List..."),
                      {600, 1470, 3000, 375});
    CmdClearRecentShow =
        forms::button(recent, "CmdClearRecentShow",
                      QStringLiteral("Clear Recent Slide S&how List..."), {600, 1920, 3000, 375});
    heading(recent, QStringLiteral("Recent Documents Menu"), {240, 2520, w, 255});
    CheckRecentDocs = forms::checkBox(recent, "CheckRecentDocs",
                                      QStringLiteral("Don't add files &to Recent Documents Menu."),
                                      {360, 2790, w - 240, 285});
    CmdRecentDocs =
        forms::button(recent, "CmdRecentDocs", QStringLiteral("Clear Recent Documents Men&u..."),
                      {600, 3150, 3000, 375});

    // Tab 5: appearance.
    QWidget &look = *SSTab1->page(5);
    heading(look, QStringLiteral("Appearance"), {120, 480, w, 255});
    heading(look, QStringLiteral("Main Viewing Window"), {240, 780, w, 255});
    QGroupBox *FrameAppearance = frame(look, "FrameAppearance", {240, 1020, w - 120, 1800});
    CheckToolbar = forms::checkBox(*FrameAppearance, "CheckToolbar",
                                   QStringLiteral("Show \"Main &Toolbar\" below menus."),
                                   {120, 60, w - 480, 285});
    CheckStatusBar = forms::checkBox(*FrameAppearance, "CheckStatusBar",
                                     QStringLiteral("Show \"Status &Bar\" at bottom of window."),
                                     {120, 345, w - 480, 285});
    CheckQuickToolbar = forms::checkBox(*FrameAppearance, "CheckQuickToolbar",
                                        QStringLiteral("Show \"&Quick Folders\" Toolbar."),
                                        {120, 630, w - 480, 285});
    CheckFBrowser = forms::checkBox(*FrameAppearance, "CheckFBrowser",
                                    QStringLiteral("Show \"File Browser\" at left of window."),
                                    {120, 915, w - 480, 285});
    CmdTexture = forms::button(*FrameAppearance, "CmdTexture",
                               QStringLiteral("Select Background Te&xture"), {120, 1260, 3000, 375},
                               QStringLiteral("Click here to select a background texture."));
    heading(look, QStringLiteral("Default Image"), {240, 3000, w, 255});
    CmdDefaultImg = forms::button(look, "CmdDefaultImg", QStringLiteral("Select &Default Image"),
                                  {360, 3300, 3000, 375},
                                  QStringLiteral("Click here to select the default image to be "
                                                 "shown in the Main Viewing Window."));

    // 120 + 4920 + 180 puts the row at 5220; with a height of 420 it ends at 5640, 120 above the
    // dialog's lower edge.
    const int buttonTop = TabTop + TabHeight + 180;
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {120, buttonTop, 1200, 420},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    InfoDialogPictures::helpButton(*CmdHelp);
    CmdOK =
        forms::button(*this, "CmdOK", QStringLiteral("&OK"),
                      {DialogWidth - 2880, buttonTop, 1260, 420}, QStringLiteral("Save changes."));
    CmdOK->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"),
                              {DialogWidth - 1500, buttonTop, 1260, 420},
                              QStringLiteral("Don't save changes."));
    CommonDialog1 = new forms::CommonDialog(this);

    connect(CmdOK, &QPushButton::clicked, this, &frmPreferences::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmPreferences::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmPreferences::CmdHelp_Click);
    connect(CmdBackground, &QPushButton::clicked, this, &frmPreferences::CmdBackground_Click);
    connect(lblColor, &forms::Label::Click, this, &frmPreferences::CmdBackground_Click);
    // clicked is sent for a user's click but not for setChecked, so check() has to call these two
    // reactions itself while loading.
    connect(CheckRecent, &QCheckBox::clicked, this, &frmPreferences::CheckRecent_Click);
    connect(CheckStartFull, &QCheckBox::clicked, this, &frmPreferences::CheckStartFull_Click);
    connect(CmdClearList, &QPushButton::clicked, this, &frmPreferences::CmdClearList_Click);
    connect(CmdClearRecentShow, &QPushButton::clicked, this,
            &frmPreferences::CmdClearRecentShow_Click);
    connect(CmdRecentDocs, &QPushButton::clicked, this, &frmPreferences::CmdRecentDocs_Click);
    connect(CmdTexture, &QPushButton::clicked, this, &frmPreferences::CmdTexture_Click);
    connect(CmdDefaultImg, &QPushButton::clicked, this, &frmPreferences::CmdDefaultImg_Click);
    // toggled, unlike clicked, is also sent when code checks a button, so Form_Load gets its
    // preview from here. A change of option sends it twice, once for the button going off and once
    // for the one going on; only the latter may paint. The filter lets eventFilter see the focus
    // reach these buttons.
    for (int n = 1; n <= 6; ++n) {
        connect(Option[std::size_t(n)], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                setPreview(choiceColour(n - 1));
        });
        Option[std::size_t(n)]->installEventFilter(this);
    }
    connect(OptionCustomColor, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setPreview(PreviewBackRGB);
    });
    OptionCustomColor->installEventFilter(this);
    for (QRadioButton *button : OptionStartup)
        button->installEventFilter(this);

    // Gives each group a checked button before the settings are read. As Option[1] is on from
    // here, checking it again in Form_Load sends no signal.
    Option[1]->setChecked(true);
    OptionStartup[0]->setChecked(true);
    Form_Load();
}

frmPreferences::~frmPreferences() = default;

// Only switches a box on. The boxes start unchecked, so a setting that is off needs no call. A new
// box with a click reaction needs its own branch here, or its dependent controls will be in the
// wrong state after loading.
void frmPreferences::check(QCheckBox &box)
{
    // A box set while loading runs its click reaction, as a user's click does.
    box.setChecked(true);
    if (&box == CheckRecent)
        CheckRecent_Click();
    else if (&box == CheckStartFull)
        CheckStartFull_Click();
}

void frmPreferences::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(101));
    SSTab1->setTab(0);
    if (WindowMaximized)
        check(*CheckMaximize);
    if (SaveWindowSize)
        check(*CheckSaveSize);

    // Choice 3 checks Option[4]. Everything outside 0 to 5 selects the custom colour, which
    // matches the fallback in choiceColour.
    if (BackgroundColor >= 0 && BackgroundColor <= 5)
        Option[std::size_t(BackgroundColor + 1)]->setChecked(true);
    else
        OptionCustomColor->setChecked(true);
    // The checked option's reaction coloured the preview; Option1 was already checked.
    if (BackgroundColor == 0)
        setPreview(choiceColour(0));

    // Values out of range end at option 4 on both sides: 9 is clamped to 4, while -1 is clamped to
    // 0 here and then moved to 4 by the next test.
    OptionStartup[std::size_t(std::clamp<int>(StartupDialog, 0, 4))]->setChecked(true);
    if (StartupDialog < 0)
        OptionStartup[4]->setChecked(true);

    // Pairs each box with its setting. CheckRecent and CheckRecentDocs are worded as "Don't", so
    // their settings are negated here and again in CmdOK_Click; the two places must stay in step.
    // A new box needs a pair here, a larger array size and a line in CmdOK_Click.
    const std::array<std::pair<QCheckBox *, bool>, 18> boxes = {{
        {CheckDelUntitled, DeleteUntitled},
        {CheckClipboard, ClearClipboard},
        {CheckResizeForm, AutosizeWindow},
        {CheckViewFull, ViewFullScreen},
        {CheckStartFull, StartFullScreen},
        {CheckCmdLineExit, CmdLineExit},
        {CheckCmdLineAnimate, CmdLineAnimate},
        {CheckStretch, StretchImages},
        {CheckEnlarge, EnlargeImages},
        {CheckClickOpen, ClickScreenOpen},
        {CheckToolbar, ShowMainToolbar},
        {CheckQuickToolbar, ShowQuickToolbar},
        {CheckStatusBar, ShowStatusBar},
        {CheckFBrowser, ShowFileBrowser},
        {CheckDisplayLast, DisplayLastOpened},
        {CheckRecent, !KeepRecent},
        {CheckRecentDocs, !UseRecentDocuments},
        {CheckHalfTone, UseHalftoneMode},
    }};
    for (const auto &[box, on] : boxes) {
        if (on)
            check(*box);
    }
    // In 256 colours half-tone is forced on and locked. A disabled box still reports its tick, so
    // OK then stores UseHalftoneMode as true even if it was off before.
    if (Mode256Colors) {
        check(*CheckHalfTone);
        CheckHalfTone->setEnabled(false);
    }
}

void frmPreferences::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ends an hourglass set before the dialog came up, once it is being shown.
    forms::setMousePointer(forms::vbDefault);
}

// Besides painting the label this remembers the colour in m_preview, from which the colour dialog
// starts. The value may be the system colour code of choice 2, hence the conversion before it goes
// into the palette.
void frmPreferences::setPreview(long colour)
{
    m_preview = colour;
    QPalette palette = lblColor->palette();
    palette.setColor(QPalette::Window, forms::qColor(colour));
    lblColor->setPalette(palette);
}

void frmPreferences::CheckRecent_Click()
{
    const bool keep = !CheckRecent->isChecked();
    CmdClearList->setEnabled(keep);
    CmdClearRecentShow->setEnabled(keep);
}

// Changes only whether the two boxes can be used. Their ticks survive, so switching the option off
// and on again brings the old choices back, and OK stores them even while they are disabled.
void frmPreferences::CheckStartFull_Click()
{
    const bool on = CheckStartFull->isChecked();
    CheckCmdLineExit->setEnabled(on);
    CheckCmdLineAnimate->setEnabled(on);
}

// Takes the dialog off the screen first and lets pending events run, so that the main window
// changes without it in front. Each use of `main` is guarded: without a main window the settings
// are still stored and saved, just not applied.
void frmPreferences::CmdOK_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    hide();
    forms::DoEvents();
    MainViewFrm *main = MainViewFrm::current();

    if (CheckMaximize->isChecked()) {
        WindowMaximized = true;
        // The minimized flag is taken out as the maximized one goes in, because a window with both
        // would stay minimized.
        if (main)
            main->setWindowState((main->windowState() & ~Qt::WindowMinimized) |
                                 Qt::WindowMaximized);
    } else {
        WindowMaximized = false;
        // Only a maximized or minimized window is restored and moved to the top left corner. One
        // that is already normal keeps its place, so pressing OK does not make it jump.
        if (main && (main->isMaximized() || main->isMinimized())) {
            main->setWindowState(main->windowState() &
                                 ~(Qt::WindowMaximized | Qt::WindowMinimized));
            forms::placeWindow(*main, QPoint(0, 0));
            forms::DoEvents();
        }
    }
    SaveWindowSize = CheckSaveSize->isChecked();

    // 6 stands for the custom colour and remains when none of the six fixed options is checked.
    // With Option[3] checked the loop stops at n = 3 and stores 2, the system colour.
    int colourChoice = 6;
    for (int n = 1; n <= 6; ++n) {
        if (Option[std::size_t(n)]->isChecked()) {
            colourChoice = n - 1;
            break;
        }
    }
    BackgroundColor = qint16(colourChoice);
    if (colourChoice < 6 && main)
        main->picFrame->setBackColor(choiceColour(colourChoice));

    // The last option is the default result, so only 0 to 3 have to be tested.
    StartupDialog = 4;
    for (int n = 0; n < 4; ++n) {
        if (OptionStartup[std::size_t(n)]->isChecked()) {
            StartupDialog = qint16(n);
            break;
        }
    }

    DeleteUntitled = CheckDelUntitled->isChecked();
    ClearClipboard = CheckClipboard->isChecked();
    AutosizeWindow = CheckResizeForm->isChecked();
    ViewFullScreen = CheckViewFull->isChecked();
    StartFullScreen = CheckStartFull->isChecked();
    CmdLineExit = CheckCmdLineExit->isChecked();
    CmdLineAnimate = CheckCmdLineAnimate->isChecked();
    StretchImages = CheckStretch->isChecked();
    EnlargeImages = CheckEnlarge->isChecked();
    ClickScreenOpen = CheckClickOpen->isChecked();

    ShowMainToolbar = CheckToolbar->isChecked();
    ShowQuickToolbar = CheckQuickToolbar->isChecked();
    ShowStatusBar = CheckStatusBar->isChecked();
    if (main) {
        main->Toolbar1->setVisible(ShowMainToolbar);
        main->Toolbar2->setVisible(ShowQuickToolbar);
        main->applyStatusBarOption();
        // mnuFileBrowser_Click is used as a toggle, so it may run only when the box differs from
        // what is on screen; calling it regardless would close a pane the user wants to keep.
        // Whether the refresh command is enabled tells if the pane is shown.
        const bool paneShown = main->mnuRefreshFBrowser->isEnabled();
        if (CheckFBrowser->isChecked() != paneShown)
            main->mnuFileBrowser_Click();
    }
    DisplayLastOpened = CheckDisplayLast->isChecked();

    if (CheckRecent->isChecked()) {
        KeepRecent = false;
        // The list lives in slots 1 to 7. They are emptied before the menu is updated, so that the
        // menu is not built from the old names. The slide show list has its own save call, apart
        // from SavePreferences below.
        for (std::size_t n = 1; n <= 7; ++n)
            RecentFiles[n].clear();
        UpdateRecentFilesMenu();
        RecentShows.fill(QString());
        ModuleIO::SaveRecentShows();
    } else {
        KeepRecent = true;
    }
    UseRecentDocuments = !CheckRecentDocs->isChecked();
    // Pictures are always scaled in true colour here; the choice is kept for the scaling mode.
    UseHalftoneMode = CheckHalfTone->isChecked();

    // Takes no arguments, so the globals have to be set before this call; an assignment added
    // after it would not be saved by this OK. The resize follows because toolbars, status bar or
    // file pane may have come or gone.
    ModuleIO::SavePreferences();
    if (main)
        main->Form_Resize();
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    // Stays last, so that nothing here uses the dialog after it has been unloaded.
    forms::unload(*this);
}

void frmPreferences::CmdCancel_Click()
{
    forms::unload(*this);
}

// Escape comes in here and is treated as Cancel: the boxes are dropped unread.
void frmPreferences::reject()
{
    CmdCancel_Click();
}

void frmPreferences::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

// Starts the colour dialog at the previewed colour, whether that came from a fixed option or an
// earlier pick. CancelError is switched on for this one call so that cancelling returns a nonzero
// result, and its former value is put back before the result is tested.
void frmPreferences::CmdBackground_Click()
{
    CommonDialog1->setFlags(forms::cdlCCRGBInit | forms::cdlCCHelpButton);
    CommonDialog1->setColor(m_preview);
    CommonDialog1->setHelpContext(960);
    CommonDialog1->setHelpCommand(1);
    // Cancelling the colour dialog changes nothing.
    const bool cancelError = CommonDialog1->CancelError();
    CommonDialog1->setCancelError(true);
    const int result = CommonDialog1->ShowColor();
    CommonDialog1->setCancelError(cancelError);
    if (result != 0)
        return;
    // The mask keeps the three colour bytes and drops the high byte that marks system colours. The
    // global must be set before the option is checked, since that button's reaction reads it. The
    // direct setPreview call covers the case where the custom option was already on and sends no
    // signal.
    PreviewBackRGB = qint32(CommonDialog1->Color() & 0xFFFFFF);
    setPreview(PreviewBackRGB);
    OptionCustomColor->setChecked(true);
}

// An empty list gets only a message and then takes the same path as a confirmed clear, which ends
// with the button disabled. Answering No returns before anything has changed.
void frmPreferences::CmdClearList_Click()
{
    if (!anyFilled(RecentFiles, 1)) {
        forms::MsgBox(QStringLiteral("The recent files list is already empty..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    } else {
        DialogResult = qint16(forms::MsgBox(QStringLiteral("Clear the recent files list?"),
                                            forms::vbYesNo | forms::vbQuestion, Title));
        if (DialogResult == forms::vbNo)
            return;
    }
    CmdClearList->setEnabled(false);
    for (std::size_t n = 1; n <= 7; ++n)
        RecentFiles[n].clear();
    MoreRecentFiles.fill(QString());
    UpdateRecentFilesMenu();
}

// Works like the clearing of the files list, but also saves the emptied list straight away,
// without waiting for OK.
void frmPreferences::CmdClearRecentShow_Click()
{
    if (anyFilled(RecentShows, 0)) {
        DialogResult = qint16(forms::MsgBox(QStringLiteral("Clear the recent slide show list?"),
                                            forms::vbYesNo | forms::vbQuestion, Title));
        if (DialogResult == forms::vbNo)
            return;
    } else {
        forms::MsgBox(QStringLiteral("The recent slide show list is already empty..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
    }
    CmdClearRecentShow->setEnabled(false);
    RecentShows.fill(QString());
    ModuleIO::SaveRecentShows();
}

void frmPreferences::CmdRecentDocs_Click()
{
    if (OldWindowsNT) {
        forms::MsgBox(QStringLiteral("You must have at least version 4 of Windows NT to use the "
                                     "Recent Documents feature..."),
                      forms::vbOKOnly | forms::vbInformation, Title);
        return;
    }
    DialogResult = qint16(
        forms::MsgBox(QStringLiteral("Clear the Recent Documents located in your Start menu?"),
                      forms::vbYesNo | forms::vbQuestion, Title));
    if (DialogResult == forms::vbNo)
        return;
    // Called without a file name, this shell function clears the list and adds nothing to it.
    win::SHAddToRecentDocs(win::SHARD_PATH, QString());
    forms::DoEvents();
    // Shows that the clearing is done and prevents a second run while this dialog is open.
    CmdRecentDocs->setEnabled(false);
}

// Hands the mode to frmMainTexture through DialogResult, 0 for the texture and 1 for the default
// image. It is set after DoEvents and right before the dialog opens, because the clear buttons
// write their message box answers to the same variable and could otherwise replace the mode.
void frmPreferences::openBackgroundDialog(int mode)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    DialogResult = qint16(mode);
    forms::Form<frmMainTexture>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

void frmPreferences::CmdTexture_Click()
{
    openBackgroundDialog(0);
}

void frmPreferences::CmdDefaultImg_Click()
{
    openBackgroundDialog(1);
}

// Focus that reaches a colour option while one of the first three tabs is in front goes on to
// Help, so it does not rest on a button of another page. On tab 3, the options' own page, they
// keep it.
void frmPreferences::colourOptionGotFocus()
{
    if (SSTab1->tab() <= 2)
        CmdHelp->setFocus();
}

// The same for the startup options, whose own page is tab 1 and falls under default. Each other
// tab sends the focus to a control of its own, except tab 0, which uses Help.
void frmPreferences::startupOptionGotFocus()
{
    switch (SSTab1->tab()) {
    case 0:
        CmdHelp->setFocus();
        break;
    case 2:
        CheckClipboard->setFocus();
        break;
    case 3:
        CmdBackground->setFocus();
        break;
    case 4:
        CmdClearList->setFocus();
        break;
    case 5:
        CmdTexture->setFocus();
        break;
    default:
        break;
    }
}

// Sees events only from the buttons the constructor registered. The colour search starts at slot
// 1, as the first slot holds no button made here. The event is passed on and not swallowed, so the
// button still handles its own focus change even when the focus is being sent elsewhere.
bool frmPreferences::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == OptionCustomColor ||
            std::find(Option.begin() + 1, Option.end(), watched) != Option.end())
            colourOptionGotFocus();
        else if (std::find(OptionStartup.begin(), OptionStartup.end(), watched) !=
                 OptionStartup.end())
            startupOptionGotFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// Accepts the event itself and does not call the base class, whose version answers a close with
// reject(); here that would lead to Cancel and another unload.
void frmPreferences::closeEvent(QCloseEvent *event)
{
    // The main window puts the normal pointer back once the dialog has returned.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    event->accept();
}
