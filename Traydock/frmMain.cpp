/*
 * Runs the launcher's main window, where menu items, buttons and the tray menu share handlers for
 * the same commands. The constructor builds the controls, lends LauncherModule two callbacks into
 * the window and ends in Form_Load, which restores the last selection, loads both rotation lists
 * and resumes the rotation. Closing has two meanings: while a tray icon exists it hides the
 * window, and otherwise it ends the program. The Close button's enabled state and m_exiting tell
 * closeEvent which of the two is wanted, so exitProgram must set both before it unloads the
 * window.
 */
#include "frmMain.h"

#include "Application.h"
#include "Controls.h"
#include "FileListBox.h"
#include "Forms.h"
#include "LauncherModule.h"
#include "LauncherStartup.h"
#include "MainModule.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "ModuleRotate.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "TabControl.h"
#include "ThemeIcon.h"
#include "Timer.h"
#include "Toolbar.h"
#include "TrayIcon.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>

using namespace LauncherModule;

frmMain::frmMain()
{
    // A fixed dialog: a close box and no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setWindowTitle(QStringLiteral("Launcher"));
    setWindowIcon(forms::themeIcon("preferences-desktop", "pictavo-quick-folder", u"Launcher"));

    // Must be in place before buildToolbar, which makes the toolbar a child of centralWidget().
    auto *central = new QWidget(this);
    setCentralWidget(central);
    buildMenus();
    buildToolbar();
    buildTabs();

    CmdStart = forms::button(*central, "CmdStart", QStringLiteral("&Start"), {120, 3840, 1860, 420},
                             QStringLiteral("Click here to start Pictavo.  (F2)"));
    CmdOpen = forms::button(*central, "CmdOpen", QStringLiteral("&Open"), {2160, 3840, 1860, 420},
                            QStringLiteral("Click here to open the selected file.  (F3)"));
    CmdPreview =
        forms::button(*central, "CmdPreview", QStringLiteral("Pre&view"), {4200, 3840, 1860, 420},
                      QStringLiteral("Click here to preview the selected file.  (F4)"));
    CmdPreview->setDefault(true);
    CmdClose =
        forms::button(*central, "CmdClose", QStringLiteral("&Close"), {6240, 3840, 1860, 420},
                      QStringLiteral("Click here to close this program.  (Escape Key)"));
    // Starts empty and hidden, so the first fitToControls measures down to the Close button and
    // leaves no gap for the note.
    lblNoTray = forms::label(*central, "lblNoTray", QString(), {120, 4380, 8000, 255});
    lblNoTray->setVisible(false);
    connect(CmdStart, &QPushButton::clicked, this, &frmMain::CmdStart_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &frmMain::CmdOpen_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmMain::CmdPreview_Click);
    connect(CmdClose, &QPushButton::clicked, this, &frmMain::CmdClose_Click);

    TimerRotate = new forms::Timer(this);
    TimerRotate->setObjectName(QStringLiteral("TimerRotate"));
    TimerRotate->setInterval(5000);
    // Starts disabled because the lists it steps through are not read until Form_Load.
    TimerRotate->setEnabled(false);
    connect(TimerRotate, &forms::Timer::Tick, this, &frmMain::TimerRotate_Timer);
    TimerPopup = new forms::Timer(this);
    TimerPopup->setObjectName(QStringLiteral("TimerPopup"));
    TimerPopup->setInterval(1);
    TimerPopup->setEnabled(false);
    connect(TimerPopup, &forms::Timer::Tick, this, &frmMain::TimerPopup_Timer);

    // Needs the menu bar, the Close button and the note to exist, because it reads the size or
    // place of each.
    fitToControls();

    // Both callbacks capture this window, so they may stay set only while it lives; the destructor
    // takes them back. The position is given in twips, the unit in which Form_Load reads MainPosX
    // and MainPosY. They are set before Form_Load so that code it calls can already ask for them.
    LauncherModule::setWindowState(
        {[this] { return GetTheFilename(); },
         [this] { return QPoint(forms::twipsFromPixels(x()), forms::twipsFromPixels(y())); }});
    Form_Load();
}

// Works before the window is first shown: isVisibleTo tells whether the note would appear together
// with the window, where isVisible would still be false. When the note is shown or hidden later,
// the height is right again only after another call.
void frmMain::fitToControls()
{
    // The window ends a margin below its buttons, or below the note on the missing tray while
    // that shows.
    const QWidget *lowest =
        lblNoTray->isVisibleTo(this) ? static_cast<QWidget *>(lblNoTray) : CmdClose;
    // The button and the note are measured inside the central widget, which begins below the menu
    // bar, so the bar's height is added. QRect's bottom is the last row inside the rectangle,
    // hence the + 1: a control at y 292 that is 17 pixels high has its bottom at 308 and needs 309
    // rows.
    setFixedSize(forms::pixelsFromTwips(DesignWidth), menuBar()->sizeHint().height() +
                                                          lowest->geometry().bottom() + 1 +
                                                          forms::pixelsFromTwips(ControlMargin));
}

frmMain::~frmMain()
{
    // Clears the callbacks first, since they hold a pointer to this window and a later call would
    // reach a destroyed object.
    LauncherModule::setWindowState({});
    if (m_trayIcon)
        m_trayIcon->hide();
}

// Builds the menus from top to bottom, keeping the commands in members, and connects them in one
// block at the end. Items captioned with a lone hyphen are dividing lines and are neither kept nor
// connected. A key given here also appears as plain text in button and toolbar tips, so changing
// one means changing both.
void frmMain::buildMenus()
{
    using forms::addMenuItem;
    QMenuBar *bar = menuBar();
    mnuFile = forms::addMenu(*bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuStartViewer = addMenuItem(*mnuFile, QStringLiteral("mnuStartViewer"),
                                 QStringLiteral("&Start Pictavo"), Qt::Key_F2);
    addMenuItem(*mnuFile, QStringLiteral("mnuFileLine2"), QStringLiteral("-"));
    mnuSlideShowEditor =
        addMenuItem(*mnuFile, QStringLiteral("mnuSlideShowEditor"),
                    QStringLiteral("Slide Show &Editor"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    mnuThumbnail =
        addMenuItem(*mnuFile, QStringLiteral("mnuThumbnail"), QStringLiteral("&Thumbnail Browser"),
                    QKeySequence(Qt::SHIFT | Qt::Key_F2));
    mnuThumbnailer =
        addMenuItem(*mnuFile, QStringLiteral("mnuThumbnailer"), QStringLiteral("Thumb&nailer"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    mnuUtilityModule =
        addMenuItem(*mnuFile, QStringLiteral("mnuUtilityModule"), QStringLiteral("&Utility Module"),
                    QKeySequence(Qt::CTRL | Qt::Key_U));
    addMenuItem(*mnuFile, QStringLiteral("mnuExitLine1"), QStringLiteral("-"));
    mnuOpen = addMenuItem(*mnuFile, QStringLiteral("mnuOpen"), QStringLiteral("&Open"), Qt::Key_F3);
    mnuPreview =
        addMenuItem(*mnuFile, QStringLiteral("mnuPreview"), QStringLiteral("&Preview"), Qt::Key_F4);
    addMenuItem(*mnuFile, QStringLiteral("mnuExitLine2"), QStringLiteral("-"));
    // Escape is written into the caption and not given as a shortcut, because keyPressEvent
    // handles that key.
    mnuClose = addMenuItem(*mnuFile, QStringLiteral("mnuClose"),
                           QStringLiteral("&Close          (Escape Key)"));
    mnuExit = addMenuItem(*mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"),
                          QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuOptions = forms::addMenu(*bar, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    mnuRefresh = addMenuItem(*mnuOptions, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh"),
                             QKeySequence(Qt::CTRL | Qt::Key_R));
    addMenuItem(*mnuOptions, QStringLiteral("mnuOptionsLine3"), QStringLiteral("-"));
    mnuScreenSaver = forms::addSubMenu(*mnuOptions, QStringLiteral("mnuScreenSaver"),
                                       QStringLiteral("Screen Saver"));
    mnuSetSaver = addMenuItem(*mnuScreenSaver, QStringLiteral("mnuSetSaver"),
                              QStringLiteral("S&et Screen Saver"), Qt::Key_F7);
    mnuNone = addMenuItem(*mnuScreenSaver, QStringLiteral("mnuNone"), QStringLiteral("&None"),
                          Qt::Key_F8);
    addMenuItem(*mnuScreenSaver, QStringLiteral("mnuSSLine1"), QStringLiteral("-"));
    mnuRotateSS = addMenuItem(*mnuScreenSaver, QStringLiteral("mnuRotateSS"),
                              QStringLiteral("&Rotate Screen Savers"), Qt::Key_F9);
    addMenuItem(*mnuScreenSaver, QStringLiteral("mnuSSLine2"), QStringLiteral("-"));
    mnuSSProperties = addMenuItem(*mnuScreenSaver, QStringLiteral("mnuSSProperties"),
                                  QStringLiteral("Screen Saver &Properties"), Qt::Key_F5);
    mnuSSSettings = addMenuItem(*mnuScreenSaver, QStringLiteral("mnuSSSettings"),
                                QStringLiteral("&Pictavo Settings"), Qt::Key_F6);
    mnuWallpaper =
        forms::addSubMenu(*mnuOptions, QStringLiteral("mnuWallpaper"), QStringLiteral("Wallpaper"));
    mnuWallpaperSet =
        addMenuItem(*mnuWallpaper, QStringLiteral("mnuWallpaperSet"),
                    QStringLiteral("&Set Wallpaper"), QKeySequence(Qt::SHIFT | Qt::Key_F7));
    mnuWallpaperClear = addMenuItem(*mnuWallpaper, QStringLiteral("mnuWallpaperClear"),
                                    QStringLiteral("&None"), QKeySequence(Qt::SHIFT | Qt::Key_F8));
    addMenuItem(*mnuWallpaper, QStringLiteral("mnuWPLine1"), QStringLiteral("-"));
    mnuRotate =
        addMenuItem(*mnuWallpaper, QStringLiteral("mnuRotate"),
                    QStringLiteral("&Rotate Wallpapers"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    addMenuItem(*mnuWallpaper, QStringLiteral("mnuWPLine2"), QStringLiteral("-"));
    mnuWallProperties =
        addMenuItem(*mnuWallpaper, QStringLiteral("mnuWallProperties"),
                    QStringLiteral("Wallpaper &Properties"), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    mnuDisplayProperties =
        addMenuItem(*mnuOptions, QStringLiteral("mnuDisplayProperties"),
                    QStringLiteral("&Display Properties"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    addMenuItem(*mnuOptions, QStringLiteral("mnuOptionsLine1"), QStringLiteral("-"));
    mnuPreferences = addMenuItem(*mnuOptions, QStringLiteral("mnuPreferences"),
                                 QStringLiteral("Launcher &Preferences"), Qt::Key_F12);

    mnuHelp = forms::addMenu(*bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuAbout = addMenuItem(*mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Launcher"),
                           QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAboutPT =
        addMenuItem(*mnuHelp, QStringLiteral("mnuAboutPT"), QStringLiteral("About &Pictavo"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    addMenuItem(*mnuHelp, QStringLiteral("mnuHelpLine2"), QStringLiteral("-"));
    mnuWWW =
        forms::addSubMenu(*mnuHelp, QStringLiteral("mnuWWW"), QStringLiteral("World Wide Web"));
    mnuPictavoSite =
        addMenuItem(*mnuWWW, QStringLiteral("mnuPictavoSite"), QStringLiteral("&Pictavo Web Site"));
    mnuCheckUpgrade = addMenuItem(*mnuWWW, QStringLiteral("mnuCheckUpgrade"),
                                  QStringLiteral("Check For &Upgrade"));
    addMenuItem(*mnuWWW, QStringLiteral("mnuWWWLine1"), QStringLiteral("-"));
    mnuZarvexCom = addMenuItem(*mnuWWW, QStringLiteral("mnuZarvexCom"),
                               QStringLiteral("&pictavo.example.org"));
    mnuReadmeHtm =
        addMenuItem(*mnuHelp, QStringLiteral("mnuReadmeHtm"), QStringLiteral("&README.HTM"));
    addMenuItem(*mnuHelp, QStringLiteral("mnuHelpLine1"), QStringLiteral("-"));
    QMenu *mnuHelpTopic = forms::addSubMenu(*mnuHelp, QStringLiteral("mnuHelpTopic"),
                                            QStringLiteral("Help Topic..."));
    mnuHelpSearch = addMenuItem(*mnuHelpTopic, QStringLiteral("mnuHelpSearch"),
                                QStringLiteral("&Search"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addMenuItem(*mnuHelpTopic, QStringLiteral("mnuHelpTopicLine1"), QStringLiteral("-"));
    mnuReadmeTxt =
        addMenuItem(*mnuHelpTopic, QStringLiteral("mnuReadmeTxt"), QStringLiteral("&README.TXT"));
    mnuHelpContents = addMenuItem(*mnuHelp, QStringLiteral("mnuHelpContents"),
                                  QStringLiteral("&Help Contents"), Qt::Key_F1);

    // These commands have no keys of their own: F2, for example, already belongs to
    // mnuStartViewer. Start, Preferences and Exit repeat main menu commands and share their
    // handlers, while Show and Hide have handlers found only here.
    mnuSystemTray =
        forms::addMenu(*bar, QStringLiteral("mnuSystemTray"), QStringLiteral("SystemTray"), false);
    mnuSysTrayStart = addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayStart"),
                                  QStringLiteral("Start &Pictavo"));
    mnuSysTrayPref = addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayPref"),
                                 QStringLiteral("&Preferences"));
    addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayLine2"), QStringLiteral("-"));
    mnuSysTrayShow =
        addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayShow"), QStringLiteral("&Show"));
    mnuSysTrayHide =
        addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayHide"), QStringLiteral("&Hide"));
    addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayLine1"), QStringLiteral("-"));
    mnuSysTrayExit = addMenuItem(*mnuSystemTray, QStringLiteral("mnuSysTrayExit"),
                                 QStringLiteral("E&xit Launcher"));

    using forms::MenuItem;
    // Takes handlers of this class without arguments. The item must have been created above, as Qt
    // refuses a connection from a null sender and the command would then do nothing.
    const auto on = [this](MenuItem *item, void (frmMain::*handler)()) {
        connect(item, &MenuItem::Click, this, handler);
    };
    // The same handler serves the Start button, this item and the tray menu's Start, so a change
    // in it reaches all three. Open, Preview and Close are likewise shared between a button and a
    // File menu item.
    on(mnuStartViewer, &frmMain::CmdStart_Click);
    on(mnuSlideShowEditor, &frmMain::mnuSlideShowEditor_Click);
    on(mnuThumbnail, &frmMain::mnuThumbnail_Click);
    on(mnuThumbnailer, &frmMain::mnuThumbnailer_Click);
    on(mnuUtilityModule, &frmMain::mnuUtilityModule_Click);
    on(mnuOpen, &frmMain::CmdOpen_Click);
    on(mnuPreview, &frmMain::CmdPreview_Click);
    on(mnuClose, &frmMain::CmdClose_Click);
    on(mnuExit, &frmMain::mnuExit_Click);
    on(mnuRefresh, &frmMain::mnuRefresh_Click);
    on(mnuSetSaver, &frmMain::mnuSetSaver_Click);
    on(mnuNone, &frmMain::mnuNone_Click);
    on(mnuRotateSS, &frmMain::mnuRotateSS_Click);
    on(mnuSSProperties, &frmMain::mnuSSProperties_Click);
    on(mnuSSSettings, &frmMain::mnuSSSettings_Click);
    on(mnuWallpaperSet, &frmMain::mnuWallpaperSet_Click);
    on(mnuWallpaperClear, &frmMain::mnuWallpaperClear_Click);
    on(mnuRotate, &frmMain::mnuRotate_Click);
    on(mnuWallProperties, &frmMain::mnuWallProperties_Click);
    on(mnuDisplayProperties, &frmMain::mnuDisplayProperties_Click);
    on(mnuPreferences, &frmMain::mnuPreferences_Click);
    on(mnuAbout, &frmMain::mnuAbout_Click);
    on(mnuAboutPT, &frmMain::mnuAboutPT_Click);
    on(mnuPictavoSite, &frmMain::mnuPictavoSite_Click);
    on(mnuCheckUpgrade, &frmMain::mnuCheckUpgrade_Click);
    on(mnuZarvexCom, &frmMain::mnuZarvexCom_Click);
    on(mnuReadmeHtm, &frmMain::mnuReadmeHtm_Click);
    on(mnuHelpSearch, &frmMain::mnuHelpSearch_Click);
    on(mnuReadmeTxt, &frmMain::mnuReadmeTxt_Click);
    on(mnuHelpContents, &frmMain::mnuHelpContents_Click);
    on(mnuSysTrayStart, &frmMain::CmdStart_Click);
    on(mnuSysTrayPref, &frmMain::mnuPreferences_Click);
    on(mnuSysTrayShow, &frmMain::mnuSysTrayShow_Click);
    on(mnuSysTrayHide, &frmMain::mnuSysTrayHide_Click);
    on(mnuSysTrayExit, &frmMain::mnuExit_Click);
}

// Fills the image list before adding buttons, because a button refers to its picture by key. One
// key string names the picture and the button and is also what the click handler receives, so a
// renamed key has to change in both tables and in the handler.
void frmMain::buildToolbar()
{
    imlToolbarIcons = new forms::ImageList(this);
    // An empty theme is given where there is no desktop theme name to try and only the picture's
    // own name is supplied.
    struct Picture
    {
        const char *key, *theme, *own;
    };
    for (const Picture &p :
         {Picture{"SlideEditor", "", "pictavo-show-editor"},
          Picture{"Thumbnail", "", "pictavo-thumbnails"},
          Picture{"Refresh", "view-refresh", "pictavo-file-browser"},
          Picture{"Saver", "preferences-desktop-screensaver", "pictavo-show-load"},
          Picture{"Wallpaper", "preferences-desktop-wallpaper", "pictavo-image-open"},
          Picture{"Preferences", "", "pictavo-preferences"}, Picture{"About", "", "pictavo-about"},
          Picture{"Help", "", "pictavo-help"}}) {
        imlToolbarIcons->add(forms::themeIcon(p.theme, p.own, QString::fromLatin1(p.key)),
                             QString::fromLatin1(p.key));
    }
    Toolbar1 = new forms::Toolbar(centralWidget());
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setImageList(imlToolbarIcons);
    struct Tool
    {
        const char *key;
        const char *tip;
        int style;
    };
    // The table's order is the order in which the buttons are added. The keys named in the tips
    // are only text and must be kept in step with the shortcuts set in buildMenus.
    for (const Tool &t : {Tool{"SlideEditor", "Slide Show Editor  (Ctrl+F2)", forms::tbrDefault},
                          Tool{"Thumbnail", "Thumbnail Browser  (Shift+F2)", forms::tbrDropdown},
                          Tool{"Refresh", "Refresh  (Ctrl+R)", forms::tbrDefault},
                          Tool{"Saver", "Screen Saver Menu", forms::tbrDefault},
                          Tool{"Wallpaper", "Wallpaper Menu", forms::tbrDefault},
                          Tool{"Preferences", "Launcher Preferences  (F12)", forms::tbrDropdown},
                          Tool{"About", "About  (Ctrl+A)", forms::tbrDefault},
                          Tool{"Help", "Help Contents  (F1)", forms::tbrDefault}}) {
        const QString key = QString::fromLatin1(t.key);
        Toolbar1->buttons()
            .add(0, key, QString(), t.style, key)
            .setToolTipText(QString::fromLatin1(t.tip));
    }
    // Looked up by key, so this has to follow the loop that adds the buttons. Thumbnail and
    // Preferences are the two entries with the tbrDropdown style, and they are the two that get
    // menus here.
    auto &thumbnail = Toolbar1->button("Thumbnail");
    thumbnail.buttonMenus().add(0, QStringLiteral("bmThumbnail"),
                                QStringLiteral("Thumbnail Browser  (Shift+F2)"));
    thumbnail.buttonMenus().add(0, QStringLiteral("bmThumbnailer"),
                                QStringLiteral("Thumbnailer  (Shift+Ctrl+F2)"));
    auto &preferences = Toolbar1->button("Preferences");
    preferences.buttonMenus().add(0, QStringLiteral("bmPreferences"),
                                  QStringLiteral("Launcher Preferences  (F12)"));
    preferences.buttonMenus().add(0, QStringLiteral("bmProperties"),
                                  QStringLiteral("Display Properties  (Ctrl+F5)"));
    // Passes on only the button's key, so the handler chooses its command by text and needs no
    // pointer to a button. The menu entries below work the same way, with keys that begin with bm.
    connect(Toolbar1, &forms::Toolbar::ButtonClick, this,
            [this](forms::Button *button) { Toolbar1_ButtonClick(button->key()); });
    connect(Toolbar1, &forms::Toolbar::ButtonMenuClick, this,
            [this](forms::ButtonMenu *menu) { Toolbar1_ButtonMenuClick(menu->key()); });
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Close button's key. (Enter presses Preview, the window's default button.)
    if (event->key() == Qt::Key_Escape) {
        // With a tray icon this hides the window; without one it ends the program. The event goes
        // no further either way.
        CmdClose_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Brings the window to its starting state in an order that matters: place and tray first, then the
// file lists and the selection within them, and the rotation last, once its lists are loaded.
void frmMain::Form_Load()
{
    setWindowTitle(LauncherTitle);
    // The stored position is in twips and is turned into pixels here, the reverse of what the
    // position callback in the constructor does.
    forms::placeWindow(*this, QPoint(forms::pixelsFromTwips(MainPosX),
                                     forms::pixelsFromTwips(MainPosY)));
    forms::DoEvents();
    // Without the tray, Close already ends the program, so a separate Exit item would only repeat
    // it. With the tray, Close merely hides the window and Exit is needed as the way out.
    if (SystemTray)
        GoSystemTray();
    else
        mnuExit->setVisible(false);
    // Asking for winId makes Qt create the native window if there is none yet, so help gets a
    // usable handle even before the window is shown.
    ModuleHelp::InitHelp(win::HWND(winId()));
    // The lists have to be filled before RestoreLastSelection, which could not find the last file
    // in an empty list.
    FillAllLists();
    SetQuickFolders();
    RestoreLastSelection();
    // Both lists are read before ResumeRotation, since a place in a list can be found again only
    // when its names are there.
    ModuleRotate::LoadWallpaperRotation();
    ModuleRotate::LoadSaverRotation();
    forms::DoEvents();
    ResumeRotation();
    // The current folder stays the one the launcher started in, never the program folder, so
    // that a folder dialog without a chosen folder opens among the user's folders.
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Runs only on the path of closeEvent that ends the program, not when the window hides or a test
// tears it down. The window still exists and its callbacks are still set, because the destructor
// clears them later, so the settings code can ask for the selected file and the position.
void frmMain::Form_Unload()
{
    ModuleHelp::CloseHelp();
    // Has to come before SaveLauncherSettings, or the tab open at the last save would be written
    // again.
    LastOpenTab = qint16(SSTab1->tab());
    // Stopped before saving, so that no further step is due while the program closes.
    StopRotateTimer();
    SaveLauncherSettings();
}

// Ends in one of three ways: a tear-down accepts the close without saving, a close with the tray
// icon present is refused and hides the window, and any other close saves and ends. The m_exiting
// test in the first branch matters when the program is really leaving: exitProgram has set the
// flag by then, so the settings are saved even if all windows are being unloaded.
void frmMain::closeEvent(QCloseEvent *event)
{
    // A test's tear-down unloads every window without the program ending: nothing is saved.
    if (forms::unloadingAll() && !m_exiting) {
        RemoveFromTray();
        event->accept();
        return;
    }
    // The program's own Close and Exit, the Preferences dialog and the end of the desktop
    // session disable CmdClose before they unload. Any other close (the close box) is the
    // Close command: it hides the window while the tray icon is there, and otherwise ends the
    // program. Asked to end by a signal, the launcher ends as at the session's end.
    if (CmdClose->isEnabled()) {
        if (m_trayIcon && !forms::closingToEnd()) {
            // Refusing the event keeps the window object alive. Only its display goes away, while
            // the tray icon and the rotation timer carry on.
            event->ignore();
            hide();
            return;
        }
        // Puts the button in the state exitProgram would have left it in, so that a further close
        // event also takes the ending path and does not hide the window.
        CmdClose->setEnabled(false);
    }
    m_exiting = true;
    // The icon is removed before the settings are saved, on this path as well as in the tear-down
    // above.
    RemoveFromTray();
    Form_Unload();
    event->accept();
}

// Makes the same choice as closeEvent, but by itself: hide sends no close event, so closeEvent is
// not involved while the tray icon exists. Without the icon, exitProgram leads there through the
// unload.
void frmMain::CmdClose_Click()
{
    if (m_trayIcon) {
        hide();
        return;
    }
    exitProgram();
}

// Ends the program without asking. Both marks are set before DoEvents, so a close event handled
// during that call already counts as the end. If the button were still enabled at the unload,
// closeEvent would find the tray icon, refuse the close and hide the window, and the launcher
// would go on running.
void frmMain::exitProgram()
{
    m_exiting = true;
    CmdClose->setEnabled(false);
    forms::DoEvents();
    forms::unload(*this);
}

// Asks before leaving, with a question that depends on whether the launcher loads at startup. Both
// the main menu's Exit and the tray menu's Exit Launcher come here, and exitProgram is reached
// only when the user has not backed out.
void frmMain::mnuExit_Click()
{
    const QString name = u'"' + LauncherTitle + u'"';
    // Here the question is about the next start, not about leaving: Yes keeps the startup entry
    // and exits, No removes the entry and exits, and only Cancel keeps the launcher running. In
    // the other question No is the answer that stays, so the two must not be handled alike.
    if (LauncherStartup::IsLoadedAtStartup()) {
        const int answer = forms::MsgBox(QStringLiteral("Do you want to load ") + name +
                                             QStringLiteral(" the next time your computer starts?"),
                                         forms::vbQuestion | forms::vbYesNoCancel);
        if (answer == forms::vbCancel)
            return;
        if (answer == forms::vbNo)
            LauncherStartup::SetLoadAtStartup(false);
    } else if (forms::MsgBox(QStringLiteral("Remove ") + name +
                                 QStringLiteral(" from the System Tray on your Taskbar?"),
                             forms::vbQuestion | forms::vbYesNo) == forms::vbNo) {
        return;
    }
    exitProgram();
}

// Skips the questions of mnuExit_Click, because a session that is ending should not wait for an
// answer. The settings are still saved, since exitProgram leads to the ending path of closeEvent.
void frmMain::sessionEnding()
{
    exitProgram();
}
