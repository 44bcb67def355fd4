/*
 * Builds the utility's main window in code, ties its controls to their commands and looks after
 * its position on the screen. The constructor makes the frame, the tab pages and the menus, then
 * calls Form_Load, which needs those controls in place to fill in the title, help, paths and
 * position. UtilWinPosX and UtilWinPosY carry the position between runs: placeWindow fits the
 * stored values to the screen, and Form_Unload takes them from the window again and saves them.
 * The Close button, Escape and the Exit menu item all lead to mnuExit_Click.
 */
#include "frmMain.h"

#include "UtilityModule.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Twips.h"

#include "Registry.h"
#include "RuntimeFiles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace {

using namespace UtilityModule;

constexpr int programIcon = 101;
// The help topic of the main window, which the search opens first.
constexpr int mainHelpTopic = 10;

// The value column starts at 3000, clear of the captions, which end at 360 + 2415 = 2775. A
// caption and its value must be given the same top to stand on one line.
forms::Label *valueLabel(QWidget &page, const char *name, int top)
{
    return forms::label(page, name, QString(), {3000, top, 5655, 240});
}

void captionLabel(QWidget &page, const char *caption, int top)
{
    forms::label(page, nullptr, QString::fromUtf8(caption), {360, top, 2415, 240});
}

// A section title in the heading look of the suite's dialogs.
void sectionTitle(QWidget &page, const char *caption, const QRect &twips)
{
    forms::Label *title = forms::label(page, nullptr, QString::fromUtf8(caption), twips);
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Needed for the Window colour below to be painted, as a label leaves its background unfilled
    // by default.
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    // Reads the highlight colours of the inactive group and stores them for all groups, so the
    // title does not change its look when the window loses the focus.
    palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::Highlight));
    palette.setColor(QPalette::WindowText,
                     palette.color(QPalette::Inactive, QPalette::HighlightedText));
    title->setPalette(palette);
}

} // namespace

// The text that resetAppendList puts into ComboAppend as entry 0.
QString frmMain::appendPrompt()
{
    return QStringLiteral("-- Choose .PXS slide show file to append to opened .PXS file.");
}

frmMain::frmMain()
{
    // With CustomizeWindowHint only the buttons named here appear. There is no maximise button, in
    // keeping with the fixed size set through the layout below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ResPictures::windowIcon(programIcon));

    auto *inside = new QWidget(this);
    setCentralWidget(inside);
    // The fixed size applies to the area inside the frame; the menu bar and title bar come on top
    // of it.
    inside->setFixedSize(forms::pixelsFromTwips(InnerWidth), forms::pixelsFromTwips(InnerHeight));

    // The three pages are numbered 0 to 2, and the build functions below fetch them by that
    // number, so the tab control has to be made first.
    SSTab1 = new forms::TabControl(inside, 3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    forms::moveInTwips(*SSTab1, 165, 165, 9015, 5415);
    SSTab1->setTabCaption(0, QStringLiteral("&Slide Show File Management"));
    SSTab1->setTabCaption(1, QStringLiteral("Program &Configuration"));
    SSTab1->setTabCaption(2, QStringLiteral("S&hortcuts"));

    CmdHelp = forms::button(*inside, "CmdHelp", QStringLiteral("Help"), {5880, 5760, 1575, 495},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdHelp->setIcon(forms::themeIcon("help-browser", "pictavo-help", u"Help"));
    CmdOK = forms::button(*inside, "CmdOK", QStringLiteral("Close"), {7560, 5760, 1575, 495},
                          QStringLiteral("Close this utility."));
    CmdOK->setIcon(forms::themeIcon("window-close", "pictavo-close", u"Close"));
    Image1 = forms::label(*inside, "Image1", QString(), {240, 5760, 495, 495});
    // Uses the icon given to the window above, so setWindowIcon must already have run.
    Image1->setPixmap(windowIcon().pixmap(32, 32));

    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    CommonDialog1->setDefaultExt(QStringLiteral("pxs"));
    // In each pair the text before the bar is what the user reads, and the text after it is the
    // pattern.
    CommonDialog1->setFilter(QStringLiteral("Slide Show Files (*.pxs)|*.pxs"));

    buildShowTab();
    buildConfigurationTab();
    buildShortcutsTab();
    buildMenus();
    // The window now takes its size from its contents, the fixed inner area and the menu bar, and
    // cannot be resized by the user. Set once the menus exist, so that their bar is counted.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(CmdOK, &QPushButton::clicked, this, &frmMain::CmdOK_Click);
    // The Close button is the window's cancel button: Escape presses it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Goes through click(), so Escape takes the same path as the button. Giving the same key to
    // another shortcut in this window, such as the Exit item, would make it ambiguous, and Qt
    // would then activate neither.
    connect(escape, &QShortcut::activated, CmdOK, &QPushButton::click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmMain::CmdHelp_Click);

    // Last, because it writes into labels, the list and the file dialog created above.
    Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::buildShowTab()
{
    QWidget &page = *SSTab1->page(0);
    // The five buttons share their left edge and size; the tops are 555 twips apart (600, 1155,
    // 1710, 2265, 2820), which leaves 60 between buttons 495 high.
    const auto commandButton = [&page](const char *name, const char *caption, int top,
                                       const char *tip) {
        return forms::button(page, name, QString::fromUtf8(caption), {240, top, 1935, 495},
                             QString::fromUtf8(tip));
    };
    CmdOpenSS = commandButton("CmdOpenSS", "&Open Slide Show", 600,
                              "Select an .PXS slide show file to edit.");
    CmdAppendSS = commandButton("CmdAppendSS", "&Append Slide Show(s)", 1155,
                                "Choose .PXS slide show file to append to opened .PXS file.");
    CmdEditSSPaths = commandButton("CmdEditSSPaths", "&Edit File Path(s)", 1710,
                                   "Edit path to files stored in .PXS file(s).");
    CmdFilenames = commandButton("CmdFilenames", "Slide Show File&names", 2265,
                                 "Shows filenames contained in slide show file to create.");
    CmdCreateSS = commandButton("CmdCreateSS", "Create Slide Show &File", 2820,
                                "Select path and name of new .PXS slide show file to create.");
    // These commands work on an opened show, and none is open while the window is being built;
    // Open alone starts out enabled.
    for (QPushButton *button : {CmdAppendSS, CmdEditSSPaths, CmdFilenames, CmdCreateSS})
        button->setEnabled(false);

    lblSourceSS = forms::label(page, "lblSourceSS",
                               QStringLiteral("-- Select an .PXS slide show file to edit."),
                               {2280, 720, 6495, 255});
    // The list stands beside the Append button and is disabled along with it.
    ComboAppend = new QComboBox(&page);
    ComboAppend->setObjectName(QStringLiteral("ComboAppend"));
    forms::moveInTwips(*ComboAppend, 2235, 1230, 6540, 315);
    ComboAppend->setEnabled(false);
    forms::label(page, "Label3", QStringLiteral("-- Edit path to files stored in .PXS file(s)."),
                 {2280, 1830, 6495, 255});
    forms::label(page, "Label27",
                 QStringLiteral("-- Show all of the filenames in the slide show(s)."),
                 {2280, 2385, 6495, 255});
    lblCreateSS = forms::label(
        page, "lblCreateSS",
        QStringLiteral("-- Select path and name of new .PXS slide show file to create."),
        {2280, 2940, 6495, 255});

    sectionTitle(page, "Slide Show Information", {240, 3480, 8535, 300});
    // The five rows are 240 twips apart, exactly the height of a label, so they touch without
    // overlapping.
    captionLabel(page, "Total Number of Slides:", 3870);
    captionLabel(page, "Modify Stored File Paths:", 4110);
    captionLabel(page, "Source .PXS File:", 4350);
    captionLabel(page, "Append .PXS File:", 4590);
    captionLabel(page, "Destination .PXS File:", 4830);
    lblSlides = valueLabel(page, "lblSlides", 3870);
    lblSlides->setText(QStringLiteral("A file has not been opened yet."));
    lblFilePaths = valueLabel(page, "lblFilePaths", 4110);
    lblFilePaths->setText(QStringLiteral("No"));
    lblSourceVer = valueLabel(page, "lblSourceVer", 4350);
    lblSourceVer->setText(QStringLiteral("None"));
    lblAppendVer = valueLabel(page, "lblAppendVer", 4590);
    lblAppendVer->setText(QStringLiteral("None"));
    // Left empty here; ShowProgramPaths gives it its text.
    lblDestVer = valueLabel(page, "lblDestVer", 4830);

    connect(CmdOpenSS, &QPushButton::clicked, this, &frmMain::CmdOpenSS_Click);
    connect(CmdAppendSS, &QPushButton::clicked, this, &frmMain::CmdAppendSS_Click);
    connect(CmdEditSSPaths, &QPushButton::clicked, this, &frmMain::CmdEditSSPaths_Click);
    connect(CmdFilenames, &QPushButton::clicked, this, &frmMain::CmdFilenames_Click);
    connect(CmdCreateSS, &QPushButton::clicked, this, &frmMain::CmdCreateSS_Click);
    // Qt sends activated only when the user picks an entry, even the current one again. Filling
    // the list in resetAppendList therefore does not call ComboAppend_Click.
    connect(ComboAppend, &QComboBox::activated, this, &frmMain::ComboAppend_Click);
}

void frmMain::buildConfigurationTab()
{
    QWidget &page = *SSTab1->page(1);
    CmdDefaults = forms::button(page, "CmdDefaults", QStringLiteral("&Reset To Defaults"),
                                {240, 600, 1935, 495},
                                QStringLiteral("Reset all program settings back to the defaults."));
    CmdEditINI =
        forms::button(page, "CmdEditINI", QStringLiteral("E&dit .INI File"), {240, 1155, 1935, 495},
                      QStringLiteral("Edit program's .INI file with notepad."));
    forms::label(page, "Label17",
                 QStringLiteral("-- Reset all program settings back to the defaults."),
                 {2280, 600, 5055, 495});
    forms::label(page, "Label25", QStringLiteral("-- Edit program's .INI file with notepad."),
                 {2280, 1155, 5055, 495});
    sectionTitle(page, "Program Paths", {240, 1800, 8535, 300});
    // The three arrays run in parallel: entry n of each belongs to the same row, so a new row
    // needs an entry at the same place in all of them and a higher limit in the loop.
    const char *captions[] = {
        "Utility Module Folder:", "Program .EXE Files:", "Runtime Module Package:",
        "Screen Saver Handler:",  "Add-on Set Folder:",  "Windows Folder:",
        "Windows System Folder:", "Windows Temp Folder:"};
    // Holds the addresses of the member pointers, so that the loop can set the members themselves.
    forms::Label **values[] = {&lblUtilModPath, &lblProgEXE, &lblRuntimeEXE, &lblSCRPath,
                               &lblBonusPath,   &lblWinPath, &lblSystemPath, &lblTempPath};
    const char *names[] = {"lblUtilModPath", "lblProgEXE", "lblRuntimeEXE", "lblSCRPath",
                           "lblBonusPath",   "lblWinPath", "lblSystemPath", "lblTempPath"};
    for (int line = 0; line < 8; ++line) {
        // The first row lies at 2190 and the eighth at 2190 + 240 * 7 = 3870.
        const int top = 2190 + 240 * line;
        captionLabel(page, captions[line], top);
        *values[line] = valueLabel(page, names[line], top);
    }
    connect(CmdDefaults, &QPushButton::clicked, this, &frmMain::CmdDefaults_Click);
    connect(CmdEditINI, &QPushButton::clicked, this, &frmMain::CmdEditINI_Click);
}

void frmMain::buildShortcutsTab()
{
    QWidget &page = *SSTab1->page(2);
    sectionTitle(page, "Shortcuts", {240, 480, 8535, 300});
    forms::label(page, nullptr, QStringLiteral("Desktop Shortcuts:"), {720, 930, 3000, 255});
    // The index names the shortcut and is not the place on the tab: the fifth row from the top, at
    // 1560 + 4 * 405 = 3180, has index 2. It serves as the place in CmdCreate, the number in the
    // object name and the argument of CmdCreate_Click, so reordering the rows is harmless but
    // renumbering them is not.
    struct Row
    {
        int index;
        const char *description;
    };
    // Top to bottom, as the tab shows them.
    const Row rows[] = {
        {1, "-- add a shortcut to \"Pictavo\" on your Desktop."},
        {3, "-- add a shortcut to the \"Pictavo Launcher\" on your Desktop."},
        {5, "-- add a shortcut to the \"Pictavo Thumbnailer\" on your Desktop."},
        {6, "-- add a shortcut to the \"Pictavo Utility Module\" on your Desktop."},
        {2, "-- add a shortcut to the last opened \"Image\" on your Desktop."},
        {4, "-- add a shortcut to the last opened \"Slide Show\" on your Desktop."},
    };
    int top = 1560;
    for (const Row &row : rows) {
        // Kept in a variable because constData() points into it; the bytes have to last until the
        // button has been made.
        const QByteArray name = "CmdCreate" + QByteArray::number(row.index);
        QPushButton *button =
            forms::button(page, name.constData(), QStringLiteral("Create..."), {600, top, 975, 345},
                          QStringLiteral("Create this shortcut."));
        // The indexes run from 1 to 6, so place 0 is not filled here and CmdCreate must reach as
        // far as 6.
        CmdCreate[row.index] = button;
        forms::label(page, nullptr, QString::fromUtf8(row.description),
                     {1680, top + 75, 6975, 255});
        // A copy for the lambda to hold: row refers into a local array that is gone by the time
        // the button is clicked.
        const int index = row.index;
        connect(button, &QPushButton::clicked, this, [this, index] { CmdCreate_Click(index); });
        top += 405;
    }
}

void frmMain::buildMenus()
{
    // Adds one entry and ties its Click to a member function of this window. Without a key
    // sequence the entry gets no shortcut, only the access key in its caption.
    const auto item = [this](QMenu &menu, const char *name, const char *caption,
                             void (frmMain::*command)(), const QKeySequence &keys = {}) {
        forms::MenuItem *added =
            forms::addMenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption), keys);
        connect(added, &forms::MenuItem::Click, this, command);
        return added;
    };
    const auto line = [](QMenu &menu, const char *name) {
        // A caption of a single dash asks for a separating line instead of a command.
        forms::addMenuItem(menu, QString::fromLatin1(name), QStringLiteral("-"));
    };

    QMenu &file = *forms::addMenu(*menuBar(), QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuOpenPictavo = item(file, "mnuOpenPictavo", "&Pictavo", &frmMain::mnuOpenPictavo_Click);
    line(file, "mnuFileLine1");
    mnuOpenSSEditor =
        item(file, "mnuOpenSSEditor", "Slide Show &Editor", &frmMain::mnuOpenSSEditor_Click);
    mnuOpenThumbBrowser = item(file, "mnuOpenThumbBrowser", "Thumbnail &Browser",
                               &frmMain::mnuOpenThumbBrowser_Click);
    mnuOpenThumbnailer =
        item(file, "mnuOpenThumbnailer", "&Thumbnailer", &frmMain::mnuOpenThumbnailer_Click);
    mnuOpenLauncher = item(file, "mnuOpenLauncher", "&Launcher", &frmMain::mnuOpenLauncher_Click);
    line(file, "mnuFileLine2");
    // The caption only names the key of the Close button, which is the window's Escape.
    mnuExit = item(file, "mnuExit", "E&xit          [Esc]", &frmMain::mnuExit_Click);

    QMenu &help = *forms::addMenu(*menuBar(), QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    // The help keys are spread over this menu: F1 opens the contents, Shift+F1 the search and
    // Ctrl+Shift+F1 the About box of the main program.
    mnuAbout = item(help, "mnuAbout", "&About Utility Module", &frmMain::mnuAbout_Click,
                    QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAboutPictavo =
        item(help, "mnuAboutPictavo", "About &Pictavo", &frmMain::mnuAboutPictavo_Click,
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    line(help, "mnuHelpLine1");
    QMenu &web =
        *forms::addSubMenu(help, QStringLiteral("mnuWWW"), QStringLiteral("World Wide Web"));
    mnuWebPictavo = item(web, "mnuWebPictavo", "&Pictavo Web Site", &frmMain::mnuWebPictavo_Click);
    mnuWebUpgrade = item(web, "mnuWebUpgrade", "Check For &Upgrade", &frmMain::mnuWebUpgrade_Click);
    line(web, "mnuWebLine1");
    // The temporary bytes live until the end of this statement, and item turns them into a QString
    // before that, so the pointer stays valid for as long as it is used.
    mnuWebZarvex = item(web, "mnuWebZarvex", MakerWebAddress.toUtf8().constData(),
                        &frmMain::mnuWebZarvex_Click);
    mnuReadmeHtm = item(help, "mnuReadmeHtm", "&README.HTM", &frmMain::mnuReadmeHtm_Click);
    line(help, "mnuHelpLine2");
    QMenu &topic =
        *forms::addSubMenu(help, QStringLiteral("mnuHelpTopic"), QStringLiteral("Help Topic..."));
    mnuHelpSearch = item(topic, "mnuHelpSearch", "&Search", &frmMain::mnuHelpSearch_Click,
                         QKeySequence(Qt::SHIFT | Qt::Key_F1));
    line(topic, "mnuTopicLine1");
    mnuReadmeTxt = item(topic, "mnuReadmeTxt", "&README.TXT", &frmMain::mnuReadmeTxt_Click);
    mnuHelpContents = item(help, "mnuHelpContents", "Help &Contents",
                           &frmMain::mnuHelpContents_Click, QKeySequence(Qt::Key_F1));
}

void frmMain::Form_Load()
{
    setWindowTitle(Title);
    Image1->setToolTip(Title);
    // winId() creates the native window if there is none yet, so the handle can be passed on
    // before the window is shown.
    ModuleHelp::InitHelp(win::HWND(winId()));
    CommonDialog1->setHelpFile(ModuleHelp::HelpFile);
    // Asks for help by topic number; prepareFileDialog supplies the number before a dialog is
    // used.
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    ShowProgramPaths();
    placeWindow();
    resetAppendList();
    ComboAppend->setEnabled(false);
    forms::DoEvents();
    // Ends the hourglass that Main switched on before building the window.
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::ShowProgramPaths()
{
    // The tooltip repeats the text because a long path may not fit into the label's 5655 twips.
    const auto show = [](forms::Label *label, const QString &text) {
        label->setText(text);
        label->setToolTip(text);
    };
    lblDestVer->setText(QStringLiteral("Version 3.0"));
    // Shown in capitals, while the tooltip keeps the path as it is written.
    lblUtilModPath->setText(MainModule::AppPath.toUpper());
    lblUtilModPath->setToolTip(MainModule::AppPath);
    // "BONUS\" is added straight to this folder below, so it has to end in a backslash. The same
    // goes for the system folder, to which the screen saver's file name is added.
    const QString suite = suiteFolder();
    show(lblProgEXE, suite);
    show(lblRuntimeEXE, rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Runtime"),
                                       QStringLiteral("EXEPath")));
    const QString system = ModuleIO::GetSystemFolder();
    // A plain file search: a hidden or system file does not count as installed. A search that
    // fails (a drive without its disk) ends the filling here, leaving the lines below empty.
    rt::Error error;
    const QString saver =
        rt::Dir(system + QStringLiteral("Pictavo Screen Saver.SCR"), rt::vbNormal, &error);
    if (error.number != rt::errNone)
        return;
    // When the file is not found the label is left as it was, which on the first call means empty.
    if (!saver.isEmpty())
        show(lblSCRPath, system);
    const QString bonus = suite + QStringLiteral("BONUS\\");
    // Since the path ends in a backslash, the search asks for an entry inside the folder; an empty
    // result leaves the label untouched.
    const QString bonusEntry = rt::Dir(bonus, rt::vbDirectory, &error);
    if (error.number != rt::errNone)
        return;
    if (!bonusEntry.isEmpty())
        show(lblBonusPath, bonus);
    // These three come last and are reached only if both searches ran without an error.
    show(lblWinPath, ModuleIO::GetWindowsFolder());
    show(lblSystemPath, system);
    show(lblTempPath, ModuleIO::GetTempFolder());
}

void frmMain::placeWindow()
{
    // The size has to be settled first, as the limits below depend on the outer width and height.
    adjustSize();
    const QRect outer = forms::twipsGeometry(*this);
    // Negative values are raised to 0 before the far edge is checked. With a screen 15360 twips
    // wide and a window of 9400, a stored left edge of 7000 becomes 15360 - 9400 = 5960. On a
    // screen smaller than the window the second limit decides, and the value falls below 0.
    UtilWinPosX = qMax(UtilWinPosX, 0);
    UtilWinPosY = qMax(UtilWinPosY, 0);
    if (forms::Screen::Width() - outer.width() < UtilWinPosX)
        UtilWinPosX = forms::Screen::Width() - outer.width();
    if (forms::Screen::Height() - outer.height() < UtilWinPosY)
        UtilWinPosY = forms::Screen::Height() - outer.height();
    forms::moveInTwips(*this, UtilWinPosX, UtilWinPosY, outer.width(), outer.height());
}

// Leaves the prompt as the only entry, selected at index 0. Whether the list is enabled is not
// touched here; Form_Load sets that separately.
void frmMain::resetAppendList()
{
    ComboAppend->clear();
    ComboAppend->addItem(appendPrompt());
    ComboAppend->setCurrentIndex(0);
}

// CommonDialog1 is shared, so the title and help topic are set anew for each use, while the filter
// and default extension stay as the constructor set them.
void frmMain::prepareFileDialog(const QString &title, int helpContext)
{
    CommonDialog1->setDialogTitle(title);
    CommonDialog1->setHelpContext(helpContext);
}

void frmMain::CmdOK_Click()
{
    mnuExit_Click();
}

void frmMain::mnuExit_Click()
{
    forms::unload(*this);
}

void frmMain::CmdHelp_Click()
{
    ModuleHelp::ShowHelpContents();
}

void frmMain::mnuHelpContents_Click()
{
    ModuleHelp::ShowHelpContents();
}

void frmMain::mnuHelpSearch_Click()
{
    ModuleHelp::ShowHelpSearch(mainHelpTopic);
}

void frmMain::Form_Unload()
{
    ModuleHelp::CloseHelp();
    // Measured while the window still exists, in the same twips that placeWindow reads. Both
    // values must be stored before SaveUtilitySettings is called.
    const QRect outer = forms::twipsGeometry(*this);
    UtilWinPosX = outer.left();
    UtilWinPosY = outer.top();
    SaveUtilitySettings();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // When the program is over for another reason, the place and options are not the user's
    // to keep.
    if (!forms::unloadingAll())
        Form_Unload();
    // Reached on both paths, so closing the window is not refused.
    event->accept();
}
