/*
 * Builds the editor's main window, ties its menus and toolbar to the command methods, and looks
 * after the status bar, the keyboard, the lock and the close. The constructor makes the menus,
 * toolbar, tabs, status bar and file dialog first, because Form_Load() at its end already works on
 * them. A toolbar click arrives as a text key and is turned into the same mnu..._Click() method
 * that the menu item runs, so both routes share one body. Edits to the page name and page file
 * name pass through their Change methods into the status panels. On closing, closeEvent() runs
 * Form_Unload() at most once.
 */
#include "frmMain.h"

#include "CommonDialog.h"
#include "EditorStartup.h"
#include "EditorState.h"
#include "Forms.h"
#include "Help.h"
#include "ImageList.h"
#include "Keys.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "Pointer.h"
#include "Process.h"
#include "RuntimeFormat.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Toolbar.h"
#include "Twips.h"
#include "frmWebWizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

using EditorStartup::Title;

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    // A provisional title: Form_Load() replaces it with Title at the end of the constructor.
    setWindowTitle(QStringLiteral("Thumbnailer"));
    setWindowIcon(forms::themeIcon("applications-internet", "pictavo-thumbnails", u"Thumbnailer"));
    forms::setHelpContextId(*this, HelpContextID);

    // The central widget has to be in place before buildToolbar(), which takes centralWidget() as
    // the toolbar's parent.
    auto *central = new QWidget(this);
    setCentralWidget(central);
    buildMenus();
    buildToolbar();
    lblBack = new QFrame(central);
    lblBack->setObjectName(QStringLiteral("lblBack"));
    lblBack->setFrameShape(QFrame::Box);
    lblBack->setFrameShadow(QFrame::Plain);
    buildTabs();
    StatusBar1 = new forms::StatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // These become panels 1 to 3 of setPanel(): the page name or title, the version and later the
    // file count, and the page file name. The spring panel takes up the width that the two fixed
    // ones leave.
    StatusBar1->panels().add(0, QString(), QString()).setAutoSize(forms::sbrSpring);
    StatusBar1->panels().add(0, QString(), QString()).setWidth(2200);
    StatusBar1->panels().add(0, QString(), QString()).setWidth(2600);
    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    connectOptionControls();
    connectImageControls();
    // Some menu keys are also editing keys in Qt's text boxes, for example Ctrl+A, which is About
    // here and Select All in a box, so the two compete while a box has the focus.
    forms::letMenuShortcutsWin(*this);
    // Leaving the program for another one sets the flag; Form_Activate() reads and clears it.
    // Moving between windows of this program keeps the application active and so leaves the flag
    // alone.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_awayFromProgram = true;
            });

    // Outer sizes count the window frame and caption, which Qt's size leaves out.
    const QSize smallest(forms::pixelsFromTwips(MinWidth) - frameSizeAllowance().width(),
                         forms::pixelsFromTwips(MinHeight) - frameSizeAllowance().height());
    // At 15 twips to the pixel, 9135 by 7065 twips is 609 by 471 pixels outside; with a frame
    // allowance of, say, 16 by 39, the inner minimum becomes 593 by 432. The window also opens at
    // this size unless something later resizes it.
    setMinimumSize(smallest);
    resize(smallest);
    Form_Load();
}

// Qt deletes child objects together with their parent, so the central widget and its children need
// no delete here.
frmMain::~frmMain() = default;

// Fills the menu bar through a builder that makes an item from its object name, label and command
// method, and returns it so that a shortcut can be added. The items are kept in members because
// setLocked() greys some of them later. An & in a label marks the access key.
void frmMain::buildMenus()
{
    using Menu = forms::MenuBuilder<frmMain>;
    QMenuBar *bar = menuBar();

    mnuFile = forms::addMenu(*bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    Menu file(*this, *mnuFile);
    mnuNewHTML =
        file.item("mnuNewHTML", QStringLiteral("New &HTML Document"), &frmMain::mnuNewHTML_Click);
    mnuNewHTML->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuNewPictavoWin = file.item("mnuNewPictavoWin", QStringLiteral("New Pictavo &Window"),
                                 &frmMain::mnuNewPictavoWin_Click);
    mnuNewPictavoWin->setShortcut(Qt::Key_F2);
    file.separator("mnuFileLine1");
    mnuImport = file.sub("mnuImport", "Import");
    mnuImportHTML = file.in(mnuImport).item("mnuImportHTML", QStringLiteral("&HTML Document"),
                                            &frmMain::mnuImportHTML_Click);
    mnuImportHTML->setShortcut(Qt::Key_F11);
    mnuImportShow = file.in(mnuImport).item("mnuImportShow", QStringLiteral("&Pictavo Slide Show"),
                                            &frmMain::mnuImportShow_Click);
    mnuImportShow->setShortcut(Qt::Key_F12);
    mnuExplore = file.item("mnuExplore", QStringLiteral("&Explore Selected Folder"),
                           &frmMain::mnuExplore_Click);
    mnuExplore->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    file.separator("mnuFileLine4");
    // The Esc in the label is plain text and no shortcut is set for it: keyPressEvent() handles
    // that key, so that it can be ignored while a command is at work.
    mnuExit = file.item("mnuExit", QStringLiteral("E&xit          (Esc)"), &frmMain::mnuExit_Click);

    mnuImages = forms::addMenu(*bar, QStringLiteral("mnuImages"), QStringLiteral("I&mages"));
    Menu images(*this, *mnuImages);
    mnuSelectFolder = images.item("mnuSelectFolder", QStringLiteral("&Add Image File(s)"),
                                  &frmMain::mnuSelectFolder_Click);
    mnuSelectFolder->setShortcut(Qt::Key_F9);
    mnuSelect = images.sub("mnuSelect", "Select");
    Menu select = images.in(mnuSelect);
    mnuSelectAll =
        select.item("mnuSelectAll", QStringLiteral("&Select ALL"), &frmMain::mnuSelectAll_Click);
    mnuSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSelectNone =
        select.item("mnuSelectNone", QStringLiteral("Select &NONE"), &frmMain::mnuSelectNone_Click);
    mnuSelectNone->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    select.separator("mnuSelLine1");
    mnuInvertSelection = select.item("mnuInvertSelection", QStringLiteral("&Invert Selection"),
                                     &frmMain::mnuInvertSelection_Click);
    mnuInvertSelection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    images.separator("mnuImagesLine1");
    mnuRemoveFiles = images.item("mnuRemoveFiles", QStringLiteral("&Remove File(s)"),
                                 &frmMain::mnuRemoveFiles_Click);
    mnuRemoveFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuClearList =
        images.item("mnuClearList", QStringLiteral("Clear &List"), &frmMain::mnuClearList_Click);
    mnuClearList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    images.separator("mnuImagesLine2");
    mnuThumbnail = images.item("mnuThumbnail", QStringLiteral("Open &Thumbnail Browser"),
                               &frmMain::mnuThumbnail_Click);
    mnuThumbnail->setShortcut(Qt::Key_F8);
    mnuPreview = images.item("mnuPreview", QStringLiteral("&Preview Selected File"),
                             &frmMain::mnuPreview_Click);
    mnuPreview->setShortcut(Qt::Key_F7);

    mnuPublish = forms::addMenu(*bar, QStringLiteral("mnuPublish"), QStringLiteral("&Publish"));
    Menu publish(*this, *mnuPublish);
    mnuCreate =
        publish.item("mnuCreate", QStringLiteral("&Create Web Page"), &frmMain::mnuCreate_Click);
    mnuCreate->setShortcut(Qt::Key_F4);
    mnuWebPageWizard = publish.item("mnuWebPageWizard", QStringLiteral("Web Page Wi&zard"),
                                    &frmMain::mnuWebPageWizard_Click);
    mnuWebPageWizard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    publish.separator("mnuWebLine1");
    mnuPreviewWeb = publish.item("mnuPreviewWeb", QStringLiteral("Preview &Web Page"),
                                 &frmMain::mnuPreviewWeb_Click);
    mnuPreviewWeb->setShortcut(Qt::Key_F5);
    mnuViewHTML = publish.item("mnuViewHTML", QStringLiteral("Preview &HTML Source"),
                               &frmMain::mnuViewHTML_Click);
    mnuViewHTML->setShortcut(Qt::Key_F6);

    mnuOptions = forms::addMenu(*bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    // A temporary builder is enough, as this menu has a single item.
    mnuPreferences =
        Menu(*this, *mnuOptions)
            .item("mnuPreferences", QStringLiteral("&Preferences"), &frmMain::mnuPreferences_Click);
    mnuPreferences->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));

    mnuHelp = forms::addMenu(*bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    Menu help(*this, *mnuHelp);
    mnuAbout =
        help.item("mnuAbout", QStringLiteral("&About Thumbnailer"), &frmMain::mnuAbout_Click);
    mnuAbout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAboutPT =
        help.item("mnuAboutPT", QStringLiteral("About &Pictavo"), &frmMain::mnuAboutPT_Click);
    mnuAboutPT->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    help.separator("mnuHelpLine1");
    mnuWWW = help.sub("mnuWWW", "World Wide Web");
    Menu www = help.in(mnuWWW);
    mnuWebPT = www.item("mnuWebPT", QStringLiteral("&Pictavo Web Site"), &frmMain::mnuWebPT_Click);
    mnuWebCheckUpgrade = www.item("mnuWebCheckUpgrade", QStringLiteral("Check for &Upgrade"),
                                  &frmMain::mnuWebCheckUpgrade_Click);
    www.separator("mnuWWWLine1");
    // prepend() changes the string it is called on, so it works on a QString made from the host
    // constant. The added & makes the first character of the host name the access key.
    mnuWebZarvexCom = www.item("mnuWebZarvexCom", QString(EditorStartup::MakerHost).prepend(u'&'),
                               &frmMain::mnuWebZarvexCom_Click);
    mnuReadmeHtm =
        help.item("mnuReadmeHtm", QStringLiteral("&README.HTM"), &frmMain::mnuReadmeHtm_Click);
    help.separator("mnuHelpLine2");
    mnuHelpTopic = help.sub("mnuHelpTopic", "Help Topic...");
    Menu topic = help.in(mnuHelpTopic);
    mnuHelpSearch =
        topic.item("mnuHelpSearch", QStringLiteral("&Search..."), &frmMain::mnuHelpSearch_Click);
    mnuHelpSearch->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    topic.separator("mnuHelpTopicLine3");
    mnuHelpSymbols = topic.item("mnuHelpSymbols", QStringLiteral("Sp&ecial Characters and Symbols"),
                                &frmMain::mnuHelpSymbols_Click);
    mnuHelpColors = topic.item("mnuHelpColors", QStringLiteral("Specifying &Colors"),
                               &frmMain::mnuHelpColors_Click);
    topic.separator("mnuHelpTopicLine1");
    mnuReadmeTxt =
        topic.item("mnuReadmeTxt", QStringLiteral("README.TXT"), &frmMain::mnuReadmeTxt_Click);
    mnuHelpContents = help.item("mnuHelpContents", QStringLiteral("Help &Contents"),
                                &frmMain::mnuHelpContents_Click);
    mnuHelpContents->setShortcut(Qt::Key_F1);
}

// Makes the toolbar from one table in two passes: first the icons go into the image list, then the
// buttons are added and refer to their icons by key. The key of a row therefore serves three
// times: as the image's name, as the button's name, and as the text that Toolbar1_ButtonClick()
// looks up.
void frmMain::buildToolbar()
{
    imlToolbarIcons = new forms::ImageList(this);
    imlToolbarIcons->setObjectName(QStringLiteral("imlToolbarIcons"));
    struct Tool
    {
        // Null marks a separator row; the other text fields of such a row are null too and must
        // not be read.
        const char *key;
        const char *tip;
        const char *theme;
        const char *own;
        int style;
    };
    const Tool tools[] = {
        {"New", "New HTML Document  (Ctrl+N)", "document-new", "pictavo-new", forms::tbrDropdown},
        {"SelFolder", "Add Image Files  (F9)", "list-add", "pictavo-image-open", forms::tbrDefault},
        {"Explore", "Explore Selected Folder  (Ctrl+E)", "folder-open", "pictavo-open",
         forms::tbrDefault},
        {nullptr, nullptr, nullptr, nullptr, forms::tbrSeparator},
        {"Create", "Create Web Page  (F4)", "document-save", "pictavo-copy", forms::tbrDefault},
        {"Wizard", "Web Page Wizard  (Ctrl+F4)", "", "pictavo-show-wizard", forms::tbrDefault},
        {"PreviewPage", "Preview Web Page  (F5)", "applications-internet", "pictavo-fullscreen",
         forms::tbrDefault},
        {"ViewHTML", "Preview HTML Source  (F6)", "text-html", "pictavo-description",
         forms::tbrDefault},
        {nullptr, nullptr, nullptr, nullptr, forms::tbrSeparator},
        {"Preview", "Preview Selected File  (F7)", "image-x-generic", "pictavo-find",
         forms::tbrDefault},
        {"Thumbnail", "Open Thumbnail Browser  (F8)", "", "pictavo-thumbnails", forms::tbrDefault},
        {"Preferences", "Preferences  (Shift+F12)", "", "pictavo-preferences", forms::tbrDefault},
        {nullptr, nullptr, nullptr, nullptr, forms::tbrSeparator},
        {"About", "About  (Ctrl+A)", "", "pictavo-about", forms::tbrDefault},
        {"Help", "Help Contents  (F1)", "", "pictavo-help", forms::tbrDefault},
    };
    for (const Tool &t : tools) {
        // Separators have no picture, and their null theme and icon names must not reach
        // themeIcon().
        if (t.key)
            imlToolbarIcons->add(forms::themeIcon(t.theme, t.own, QString::fromLatin1(t.key)),
                                 QString::fromLatin1(t.key));
    }
    Toolbar1 = new forms::Toolbar(centralWidget());
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setImageList(imlToolbarIcons);
    for (const Tool &t : tools) {
        if (!t.key) {
            Toolbar1->buttons().add(0, QString(), QString(), forms::tbrSeparator);
            continue;
        }
        const QString key = QString::fromLatin1(t.key);
        // The button gets an empty caption, so the tool tip is where the user reads what it does.
        Toolbar1->buttons()
            .add(0, key, QString(), t.style, key)
            .setToolTipText(QString::fromLatin1(t.tip));
    }
    // The drop-down list belongs to the button of style tbrDropdown. Clicking the button itself
    // raises ButtonClick, while choosing an entry raises ButtonMenuClick with that entry's own
    // key.
    forms::ButtonMenus &menu = Toolbar1->button("New").buttonMenus();
    menu.add(0, QStringLiteral("bmNewHTML"), QStringLiteral("New HTML Document     (Ctrl+N)"));
    menu.add(0, QStringLiteral("bmNewPictavoWin"), QStringLiteral("New Pictavo Window     (F2)"));
    // This entry has an empty key, which matches no command in Toolbar1_ButtonMenuClick().
    menu.add(0, QString(), QStringLiteral("-"));
    menu.add(0, QStringLiteral("bmImportHTML"), QStringLiteral("Import HTML Document     (F11)"));
    menu.add(0, QStringLiteral("bmImportShow"), QStringLiteral("Import Slide Show     (F12)"));
    connect(Toolbar1, &forms::Toolbar::ButtonClick, this,
            [this](forms::Button *button) { Toolbar1_ButtonClick(button->key()); });
    connect(Toolbar1, &forms::Toolbar::ButtonMenuClick, this,
            [this](forms::ButtonMenu *entry) { Toolbar1_ButtonMenuClick(entry->key()); });
}

// Sets the starting state once the controls exist. It must come last in the constructor, since it
// writes to the status panels, the dialog and the option lists.
void frmMain::Form_Load()
{
    setWindowTitle(Title);
    // winId() makes Qt create the native window if there is none yet, so a valid handle is
    // available here although the window has not been shown.
    ModuleHelp::InitHelp(win::HWND(winId()));
    CommonDialog1->setHelpFile(ModuleHelp::HelpFile);
    m_wasMinimized = false;
    setPanel(1, Title);
    setPanel(2, versionText());
    setPanel(3, QStringLiteral("(No File)"));
    // This is state shared beyond the window, so it is set back explicitly and not left to a
    // member's initial value.
    EditorState::GraphicFieldFocus = EditorState::GraphicNone;
    // The current folder stays the one the program started in, never the program folder, so
    // that the browse dialog without a remembered folder opens among the user's folders.
    FillOptionLists();
}

// Puts the keyboard in the page name box on activation, unless the user has just come back from
// another program. std::exchange() reads the flag and clears it in one step, so one absence
// suppresses the focus change once and the next activation behaves normally.
void frmMain::Form_Activate()
{
    // Only a return from another window of this program puts the focus back in the name box;
    // coming back from another program leaves the focus where the user left it.
    if (std::exchange(m_awayFromProgram, false))
        return;
    // The box is not visible while another tab covers it, and taking the focus then would pull the
    // keyboard away from the tab in use.
    if (txtPageName->isVisible() && txtPageName->isEnabled())
        txtPageName->setFocus(Qt::ActiveWindowFocusReason);
}

// Joins the two numbers with a point and no padding: major 3 and minor 5 give "Version 3.5".
QString frmMain::versionText()
{
    const rt::AppObject &app = rt::App();
    return QStringLiteral("Version %1.%2").arg(app.Major).arg(app.Minor);
}

// Panels are counted from 1, and the constructor makes three of them. The text is also the tool
// tip, so a name too long for its panel can still be read in full.
void frmMain::setPanel(int panel, const QString &text)
{
    forms::Panel &shown = StatusBar1->panel(panel);
    shown.setText(text);
    shown.setToolTipText(text);
}

// The last place of the pattern is a 0, so an empty list shows "0 File(s)" and not a blank number.
// This uses panel 2 and so replaces the version text that Form_Load() put there.
void frmMain::showFileCount()
{
    setPanel(2, rt::Format(ListImages->count(), QStringLiteral("###,##0")) +
                    QStringLiteral(" File(s)"));
}

// An emptied name box brings the program title back, so the panel does not go blank.
void frmMain::txtPageName_Change()
{
    const QString name = txtPageName->text();
    setPanel(1, name.isEmpty() ? Title : name);
    showFileCount();
}

void frmMain::txtPageFilename_Change()
{
    // The box is a combo box; currentText() gives the text in it whether it was typed or picked
    // from the list.
    const QString name = txtPageFilename->currentText();
    setPanel(3, name.isEmpty() ? QStringLiteral("(No File)") : name);
    showFileCount();
}

// Looks the key up in a table of method pointers and runs the first match on this window. The
// names must stay equal to the keys in buildToolbar(): a key without an entry here is ignored
// silently, so a new button needs a row in both tables.
void frmMain::Toolbar1_ButtonClick(const QString &key)
{
    using Command = void (frmMain::*)();
    static const std::pair<const char *, Command> commands[] = {
        {"New", &frmMain::mnuNewHTML_Click},
        {"SelFolder", &frmMain::mnuSelectFolder_Click},
        {"Explore", &frmMain::mnuExplore_Click},
        {"Create", &frmMain::mnuCreate_Click},
        {"Wizard", &frmMain::mnuWebPageWizard_Click},
        {"PreviewPage", &frmMain::mnuPreviewWeb_Click},
        {"ViewHTML", &frmMain::mnuViewHTML_Click},
        {"Preview", &frmMain::mnuPreview_Click},
        {"Thumbnail", &frmMain::mnuThumbnail_Click},
        {"Preferences", &frmMain::mnuPreferences_Click},
        {"About", &frmMain::mnuAbout_Click},
        {"Help", &frmMain::mnuHelpContents_Click},
    };
    for (const auto &[name, command] : commands) {
        if (key == QLatin1String(name)) {
            (this->*command)();
            // The command may have run for a long time or changed the window, so nothing further
            // is done after it.
            return;
        }
    }
}

// Runs the command of an entry in the drop-down list of the New button. The keys are those given
// to the entries in buildToolbar(); others do nothing.
void frmMain::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QStringLiteral("bmNewHTML"))
        mnuNewHTML_Click();
    else if (key == QStringLiteral("bmNewPictavoWin"))
        mnuNewPictavoWin_Click();
    else if (key == QStringLiteral("bmImportHTML"))
        mnuImportHTML_Click();
    else if (key == QStringLiteral("bmImportShow"))
        mnuImportShow_Click();
}

// Greys or frees the commands that would start other work. Exit stays available in the File menu,
// as do the help topics, the readme files and Help Contents. Only menu entries and buttons are
// disabled: a direct call of a command method still runs it.
void frmMain::setLocked(bool locked)
{
    // Import and World Wide Web are submenus of File and Help, and are listed by themselves
    // because their parent menus stay open to the user.
    for (QMenu *menu : {mnuImages, mnuPublish, mnuImport, mnuWWW, mnuOptions})
        menu->menuAction()->setEnabled(!locked);
    for (QAction *item : std::initializer_list<QAction *>{mnuNewHTML, mnuExplore, mnuAbout,
                                                          mnuAboutPT, mnuNewPictavoWin})
        item->setEnabled(!locked);
    for (QPushButton *button : {CmdLogoGraphic, CmdHeadBackColor, CmdHeadTextColor, CmdHeadTexture,
                                CmdEmailGraphic, CmdHomeGraphic, CmdAddFiles, CmdAll, CmdNone,
                                CmdInvert, CmdRemove, CmdClear, CmdFullBackColor, CmdFullTextColor,
                                CmdFullTexture, CmdLinkColor, CmdVLinkColor, CmdALinkColor})
        button->setEnabled(!locked);
    // Disabling the toolbar disables its child widgets with it, so its buttons need no list of
    // their own.
    Toolbar1->setEnabled(!locked);
}

// Locks are not counted: after two calls, a single EnableButtons() unlocks everything again.
void frmMain::DisableButtons()
{
    setLocked(true);
}

// Enables everything that setLocked() lists, whatever state it had before the lock, so none of
// those controls should be kept disabled for a different reason.
void frmMain::EnableButtons()
{
    setLocked(false);
}

void frmMain::mnuExit_Click()
{
    forms::unload(*this);
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window only while no command is at work (the pointer is the normal one).
    if (event->key() == Qt::Key_Escape && !forms::isBusy()) {
        forms::unload(*this);
        // The key is used up here; other keys, and Esc during a command, go on to the base class.
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A test's tear-down unloads every window without the program ending: nothing is saved.
    if (!forms::unloadingAll() && !m_unloaded) {
        // Set before the unload work starts, so that a second close event, even one that arrives
        // during Form_Unload(), does not save the settings again.
        m_unloaded = true;
        Form_Unload();
    }
    // The close is accepted in every case, so nothing here can keep the window open.
    event->accept();
}

// Runs while the controls still exist, because the save calls at its end are handed the window
// itself to read from.
void frmMain::Form_Unload()
{
    ModuleHelp::CloseHelp();
    // The wizard goes first; its own unload unlocks the editor before the options are written.
    frmWebWizard::unloadIfLoaded();
    EditorStartup::rememberWindow(*this);
    EditorStartup::SaveThumbnailerSettings(*this);
}
