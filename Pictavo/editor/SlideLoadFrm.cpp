/*
 * Builds the slide show editor window, fills it from the loaded show and takes it down again. The
 * constructor creates the controls and menus, then connects them and runs Form_Load last, because
 * the later steps use pointers the earlier ones set. The show itself lives in the shared
 * ModuleSlides and MainModule state; the View List mirrors its SlideFile entries row by row, and
 * the text of lblFilename is the show's path, from which showFolder takes the folder. Other
 * windows reach the editor through hooks that Form_Unload releases. A close first asks
 * Form_QueryUnload, which can refuse it.
 */
#include "SlideLoadFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileDrop.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "Help.h"
#include "ImageCombo.h"
#include "MainModule.h"
#include "MainModuleEditDescription.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "MainModuleTexture.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "ShowWindowState.h"
#include "SlideEntries.h"
#include "SlideShowReader.h"
#include "TextFile.h"
#include "Timer.h"
#include "Twips.h"
#include "ViewListLines.h"
#include "WaitFrm.h"
#include "WindowPlace.h"
#include "frmToolbar.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

// One string of wildcards separated by semicolons. It is handed to the folder kit as the source
// list's filter, so a type that is not named here does not appear in File1.
const QString SlideLoadFrm::SourcePattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;"
                   "*.avi;*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");
const QString SlideLoadFrm::UntitledMarker = MainModule::UntitledShow;

namespace {

// Resource numbers: the first is the window icon, the second the bitmap that tileBackground
// repeats behind the panes.
constexpr int editorIcon = 102;
constexpr int tileBitmap = 127;

// A white box the buttons stand in.
QLabel *whiteBox(QWidget &parent, const char *name, const QRect &twips)
{
    QLabel *box = forms::label(parent, name, QString(), twips);
    // A child widget lets its parent's background show through unless it fills its own, so without
    // this the white set below would not be painted and the window's tile would be seen instead.
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    return box;
}

// A grey caption bar over a list.
forms::Label *captionBar(QWidget &parent, const char *name, const QString &text, const QRect &twips)
{
    forms::Label *bar = forms::label(parent, name, text, twips);
    bar->setAutoFillBackground(true);
    QPalette grey = bar->palette();
    // Window is the bar's fill and WindowText its lettering. Both are set on a copy of the
    // palette, which takes effect when it is handed back to the bar.
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    grey.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(grey);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return bar;
}

// A picture button: the theme's icon, else its short caption, so it is never blank.
QPushButton *pictureButton(QWidget &parent, const char *name, const QRect &twips,
                           const char *themeIcon, const QString &caption, const QString &toolTip)
{
    QPushButton *button = forms::button(parent, name, QString(), twips, toolTip);
    FolderDialogKit::setButtonPicture(*button, 0, themeIcon, caption);
    return button;
}

} // namespace

SlideLoadFrm::SlideLoadFrm()
{
    setObjectName(QStringLiteral("SlideLoadFrm"));
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Pictavo - [Slide Show Editor]"));
    forms::setHelpContextId(*this, HelpContextID);
    // The window is still hidden, so Qt holds the resize event back until it is shown. That keeps
    // Form_Resize from running before the controls it arranges exist.
    resize(forms::pixelsFromTwips(DesignClientWidth), forms::pixelsFromTwips(DesignClientHeight));

    createControls();
    createPopupMenus();
    connectControls();
    // The hook is held in a member so that Form_Unload can release it. While it is installed, the
    // show toolbar's description opens the slide description editor.
    m_descriptionEditor = frmToolbar::descriptionEditor.install(&MainModule::EditSlideDescription);
    Form_Load();
}

// After a normal close, Form_Unload has already disconnected the show library. Doing it again
// here, possibly much later, could cut off an editor that has connected since, which is why
// m_unloaded is checked.
SlideLoadFrm::~SlideLoadFrm()
{
    // A window destroyed without its unload (the end of a test, the program's end) leaves no
    // routine of its own behind in the show library.
    if (!m_unloaded)
        SlideEntries::disconnectEditor();
}

// Rectangles are left, top, width and height in twips, placed for the designed client area; at 96
// dpi, 15 twips make a pixel, so 9375 by 6735 is 625 by 449 pixels. The order of creation matters
// twice: Qt stacks a later sibling above an earlier one, and it takes the Tab order from it, with
// CmdHelp as the first button.
void SlideLoadFrm::createControls()
{
    lblBack =
        forms::label(*this, "lblBack", QString(), {0, 0, DesignClientWidth, DesignClientHeight});
    picTile = new forms::PictureBox(this);
    picTile->setObjectName(QStringLiteral("picTile"));
    picTile->hide();

    // Source pane.
    lblBox = whiteBox(*this, "lblBox", {180, 165, 555, 945});
    CmdHelp =
        pictureButton(*this, "CmdHelp", {285, 270, 360, 360}, "help-contents", QStringLiteral("?"),
                      QStringLiteral("Press \"F1\" for help on any dialog."));
    CmdThumbnails = pictureButton(*this, "CmdThumbnails", {285, 660, 360, 360}, "view-grid",
                                  QStringLiteral("T"), QStringLiteral("Thumbnail browser."));
    Label3 = captionBar(*this, "Label3", QStringLiteral("Select Drive:"), {765, 165, 3690, 300});
    // The kit builds the drive box, favourite folder button, folder list and file list from these
    // rectangles. They are fitted to each other: Drive1 ends at 765 + 2475 = 3240, exactly where
    // CmdFF begins, so a change to one usually means moving its neighbour.
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(765, 480, 2475, 315);
    setup.CmdFF = QRect(3240, 465, 1185, 345);
    setup.Dir1 = QRect(165, 1125, 4290, 1440);
    setup.File1 = QRect(165, 2880, 3360, 3405);
    setup.pattern = SourcePattern;
    m_folderKit = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    // Fills in this window's own pointers to the controls the kit made. Drive1, CmdFF, Dir1 and
    // File1 are null before this call, and the lines below use them.
    m_folderKit->shareControls(*this);
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    CmdFF->setToolTip(QStringLiteral("Change directory to your Favorite Folder."));
    Label4 =
        captionBar(*this, "Label4", QStringLiteral("Select Directory:"), {765, 810, 3690, 300});
    CmdMenu1 =
        pictureButton(*this, "CmdMenu1", {165, 2580, 315, 285}, "open-menu",
                      QStringLiteral("\u25BE"), QStringLiteral("Click here to show popup menu."));
    Label5 = captionBar(*this, "Label5", QStringLiteral("Select File(s)"), {450, 2580, 3060, 300});
    Label5->setToolTip(QStringLiteral("Click button to the left of this caption for menu."));
    File1->setMultiSelect(forms::vbMultiSelectExtended);
    File1->setToolTip(
        QStringLiteral("Double-click filename to preview, click right mouse button for menu."));
    lblSourceMsg = forms::label(*this, "lblSourceMsg", QString(), {165, 6285, 3345, 300});
    lblSourceMsg->setToolTip(
        QStringLiteral("Click here to show detailed source folder information.  (Alt+F2)"));
    lblSourceMsg->setCursor(Qt::PointingHandCursor);

    // Middle column: the five extra buttons are shown by the layout when there is room.
    const auto extra = [this](const char *name, const char *caption, int top, const char *toolTip) {
        // Left edge and size are the same for the whole group; only the name, caption, top and
        // tool tip vary.
        QPushButton *b = forms::button(*this, name, QString::fromUtf8(caption),
                                       {3600, top, 855, 375}, QString::fromUtf8(toolTip));
        b->hide();
        return b;
    };
    CmdUp1 = extra("CmdUp1", "Up ->", 720, "Move file up list 1 position.");
    CmdDown1 = extra("CmdDown1", "Down ->", 1080, "Move file down list 1 position.");
    CmdAll2 = extra("CmdAll2", "All ->", 1440, "Select all files.");
    CmdNone2 = extra("CmdNone2", "None ->", 1830, "Deselect all files.");
    CmdPreview2 = extra("CmdPreview2", "V&iew...->", 2220, "Preview the current slide.");
    // The box comes before its four buttons so that they are stacked above it; created after them,
    // it would cover them.
    Label6 = whiteBox(*this, "Label6", {3630, 2670, 825, 2610});
    CmdAddAll = pictureButton(*this, "CmdAddAll", {3735, 2775, 615, 615}, "go-last",
                              QStringLiteral(">>"), QStringLiteral("Add all files to view list."));
    CmdAdd = pictureButton(*this, "CmdAdd", {3735, 3375, 615, 615}, "go-next", QStringLiteral(">"),
                           QStringLiteral("Add selected files to view list."));
    CmdRemove =
        pictureButton(*this, "CmdRemove", {3735, 3975, 615, 615}, "go-previous",
                      QStringLiteral("<"), QStringLiteral("Remove selected files from view list."));
    CmdRemoveAll =
        pictureButton(*this, "CmdRemoveAll", {3735, 4575, 615, 615}, "go-first",
                      QStringLiteral("<<"), QStringLiteral("Remove all files from view list."));
    CmdAll = forms::button(*this, "CmdAll", QStringLiteral("<- &All"), {3630, 5400, 855, 375},
                           QStringLiteral("Select all files.  (Alt+A)"));
    CmdNone = forms::button(*this, "CmdNone", QStringLiteral("<- &None"), {3630, 5790, 855, 375},
                            QStringLiteral("Deselect all files.  (Alt+N)"));
    CmdPreview =
        forms::button(*this, "CmdPreview", QStringLiteral("<- Vie&w..."), {3630, 6180, 855, 375},
                      QStringLiteral("Preview the current source file."));

    // Right pane.
    CmdMenu2 =
        pictureButton(*this, "CmdMenu2", {4620, 165, 315, 285}, "open-menu",
                      QStringLiteral("\u25BE"), QStringLiteral("Click here to show popup menu."));
    Label2 = captionBar(*this, "Label2", QStringLiteral("[View List]  ---  Slide Show Images:"),
                        {4905, 165, 4290, 300});
    ListView = new QListWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    // A click turns one line on or off and leaves the others; there is no range selection.
    ListView->setSelectionMode(QAbstractItemView::MultiSelection);
    // Lets Qt measure one line and use that height for the rest, which matters in a list of up to
    // 30000 lines. It holds as long as the lines are plain text of one height.
    ListView->setUniformItemSizes(true);
    ListView->setToolTip(
        QStringLiteral("Double-click filename to preview, click right mouse button for menu."));
    forms::moveInTwips(*ListView, 4620, 480, 4575, 4155);
    lblFilename = forms::label(*this, "lblFilename", QString(), {4620, 4665, 4575, 285});
    lblFilename->setToolTip(
        QStringLiteral("Click here to show detailed slide show information.  (Alt+F2)"));
    lblFilename->setCursor(Qt::PointingHandCursor);
    lblNumSlides = forms::label(*this, "lblNumSlides", QString(), {4620, 4980, 4575, 300});
    lblNumSlides->setToolTip(QStringLiteral("Current number of images in slide show."));
    lblNumSlides->setCursor(Qt::PointingHandCursor);
    Label7 = whiteBox(*this, "Label7", {4620, 5340, 4575, 1215});
    // The show buttons share one size, 1335 by 495, so only their position and texts are passed.
    const auto showButton = [this](const char *name, const char *caption, int left, int top,
                                   const char *toolTip) {
        return forms::button(*this, name, QString::fromUtf8(caption), {left, top, 1335, 495},
                             QString::fromUtf8(toolTip));
    };
    CmdOptions =
        showButton("CmdOptions", "&Options...", 4740, 5445, "Slide show options.  (Alt+O)");
    CmdLoad = showButton("CmdLoad", "&Load...", 4740, 5970, "Load slide show.  (Alt+L)");
    CmdSave = showButton("CmdSave", "&Save", 6105, 5445, "Save slide show.  (Alt+S)");
    CmdSaveAs =
        showButton("CmdSaveAs", "Sa&ve As...", 6105, 5970, "Name and save slide show.  (Alt+V)");
    // This button and the next three are placed inside the View List's own area, which reaches
    // down to 480 + 4155 = 4635. They are therefore hidden below, or they would lie on top of the
    // list at the designed size.
    CmdRename = showButton("CmdRename", "R&ename", 6000, 3360, "Rename slide show.  (Alt+E)");
    CmdDelete = showButton("CmdDelete", "&Delete", 6000, 3885, "Delete slide show.  (Alt+D)");
    CmdAddToList = showButton("CmdAddToList", "Add &To List", 7440, 3360,
                              "Add slide show to your favorite shows.  (Alt+T)");
    CmdArrangeList = showButton("CmdArrangeList", "A&rrange List...", 7440, 3885,
                                "Arrange your favorite shows.  (Alt+R)");
    for (QPushButton *b : {CmdRename, CmdDelete, CmdAddToList, CmdArrangeList})
        b->hide();
    CmdOK =
        pictureButton(*this, "CmdOK", {7560, 5445, 1545, 495}, "media-playback-start",
                      QStringLiteral("Start"), QStringLiteral("Start slide show.  (Enter Key)"));
    // pictureButton uses its caption only in place of a missing icon. Setting the text again makes
    // the word appear beside the icon as well.
    CmdOK->setText(QStringLiteral("Start"));
    // This window is a QWidget and not a QDialog, so Qt does not press the default button when
    // Enter is typed in another control; the flag tells the form kit's key handling which button
    // is meant.
    CmdOK->setDefault(true);
    CmdCancel = pictureButton(*this, "CmdCancel", {7560, 5970, 1545, 495}, "window-close",
                              QStringLiteral("Close"),
                              QStringLiteral("Click here to close the Slide Show Editor.  "
                                             "(Escape Key)"));
    CmdCancel->setText(QStringLiteral("Close"));

    TimerPopup = new forms::Timer(this);
    TimerPopup->setObjectName(QStringLiteral("TimerPopup"));
    // The timer rests until deferDialog stores a popup code and enables it. The short interval
    // opens the dialog almost at once, but after the menu or button handler that asked for it has
    // returned.
    TimerPopup->setEnabled(false);
    TimerPopup->setInterval(1);

    // Sends the window-sized label beneath its siblings, so that it neither covers the controls
    // nor takes their mouse clicks.
    lblBack->lower();
}

void SlideLoadFrm::connectControls()
{
    // The inner lambda drops the checked flag that clicked carries, since the handlers take no
    // arguments. The handler is captured by value because it must outlive this function, and
    // naming this as the receiver ends the connection when the window is destroyed.
    const auto click = [this](QPushButton *button, void (SlideLoadFrm::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(CmdAddAll, &SlideLoadFrm::CmdAddAll_Click);
    click(CmdAdd, &SlideLoadFrm::CmdAdd_Click);
    click(CmdRemove, &SlideLoadFrm::CmdRemove_Click);
    click(CmdRemoveAll, &SlideLoadFrm::CmdRemoveAll_Click);
    click(CmdAll, &SlideLoadFrm::CmdAll_Click);
    click(CmdNone, &SlideLoadFrm::CmdNone_Click);
    click(CmdAll2, &SlideLoadFrm::CmdAll2_Click);
    click(CmdNone2, &SlideLoadFrm::CmdNone2_Click);
    click(CmdUp1, &SlideLoadFrm::CmdUp1_Click);
    click(CmdDown1, &SlideLoadFrm::CmdDown1_Click);
    click(CmdPreview, &SlideLoadFrm::CmdPreview_Click);
    click(CmdPreview2, &SlideLoadFrm::CmdPreview2_Click);
    click(CmdSave, &SlideLoadFrm::CmdSave_Click);
    click(CmdSaveAs, &SlideLoadFrm::CmdSaveAs_Click);
    click(CmdLoad, &SlideLoadFrm::CmdLoad_Click);
    click(CmdCancel, &SlideLoadFrm::CmdCancel_Click);
    click(CmdHelp, &SlideLoadFrm::CmdHelp_Click);
    click(CmdOK, &SlideLoadFrm::CmdOK_Click);
    click(CmdOptions, &SlideLoadFrm::CmdOptions_Click);
    click(CmdThumbnails, &SlideLoadFrm::CmdThumbnails_Click);
    click(CmdRename, &SlideLoadFrm::CmdRename_Click);
    click(CmdDelete, &SlideLoadFrm::CmdDelete_Click);
    click(CmdAddToList, &SlideLoadFrm::CmdAddToList_Click);
    click(CmdArrangeList, &SlideLoadFrm::CmdArrangeList_Click);
    click(CmdMenu1, &SlideLoadFrm::CmdMenu1_Click);
    click(CmdMenu2, &SlideLoadFrm::CmdMenu2_Click);
    connect(TimerPopup, &forms::Timer::Tick, this, &SlideLoadFrm::TimerPopup_Timer);

    // The source pane reports in two steps: the kit tells of a change of folder, and File1 tells
    // when its own path has changed. File1 offers its mouse and key events as signals, while
    // ListView is a plain QListWidget and needs the event filters installed below.
    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &SlideLoadFrm::Dir1_Change);
    connect(File1, &forms::FileListBox::PathChange, this, &SlideLoadFrm::File1_PathChange);
    connect(File1, &forms::FileListBox::MouseDown, this, &SlideLoadFrm::File1_MouseDown);
    connect(File1, &forms::FileListBox::MouseMove, this, &SlideLoadFrm::File1_MouseMove);
    connect(File1, &forms::FileListBox::MouseUp, this, &SlideLoadFrm::File1_MouseUp);
    connect(File1, &forms::FileListBox::DblClick, this, &SlideLoadFrm::File1_DblClick);
    connect(File1, &forms::FileListBox::KeyUp, this, &SlideLoadFrm::File1_KeyUp);
    connect(ListView, &QListWidget::itemDoubleClicked, this, &SlideLoadFrm::ListView_DblClick);
    connect(lblFilename, &forms::Label::Click, this, &SlideLoadFrm::lblFilename_Click);
    connect(lblNumSlides, &forms::Label::Click, this, &SlideLoadFrm::lblNumSlides_Click);
    connect(lblSourceMsg, &forms::Label::Click, this, &SlideLoadFrm::lblSourceMsg_Click);

    // Files from other programs land on the View List, its caption bar and its two labels.
    for (QWidget *target :
         std::initializer_list<QWidget *>{ListView, Label2, lblFilename, lblNumSlides}) {
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                [this](const forms::DataObject &data) { ListView_OLEDragDrop(data); });
    }
    // The View List's own mouse and key events, and a drag from the source list dropped on
    // it; a drag dropped anywhere else simply ends.
    ListView->viewport()->installEventFilter(this);
    // A list widget gets key events itself but mouse events on its viewport, so one filter would
    // miss half of them.
    ListView->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Loading the window

void SlideLoadFrm::Form_Load()
{
    using namespace MainModule;
    // A please-wait window while the editor builds itself.
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    // The text is set before the window is shown, so that it never appears with another message.
    wait.lblMsg->setText(QStringLiteral("Loading slide show editor, please wait..."));
    forms::DoEvents();
    wait.show();
    // Lets the wait window paint itself before the loading below keeps the thread busy. Other
    // waiting events are handled here too, while the constructor is still running.
    forms::DoEvents();

    ResizeBusy = false;
    // The show state and its options belong to the program and outlive the window. What an earlier
    // editor left is reset here, before the load further down can set it for the show being
    // opened.
    ModuleSlides::ShowModified = false;
    ModuleSlides::Options.ShowComment.clear();
    ModuleSlides::Options.UseSlideIntervals = false;
    InfoTabRequest = 0;
    ShowWindow::LastShownSlide.clear();
    DoubleClicked = false;

    setWindowIcon(ResPictures::windowIcon(editorIcon));
    tileBackground();
    m_folderKit->fillFolderCombo();
    setWindowTitle(QStringLiteral("Pictavo - [Slide Show Editor]"));
    // With no zip program set, the zip command is greyed in both popup menus. The item pointers
    // are tested because they start as null and are set when the menus are built, which must have
    // happened by now for this to have an effect.
    if (ZipProgram.isEmpty()) {
        for (forms::MenuItem *item : {mnuZipFiles, mnuZipFiles2}) {
            if (item)
                item->setEnabled(false);
        }
    }
    // The state of an empty, unsaved show. Both labels are rewritten below if there is a show file
    // to edit.
    lblNumSlides->setText(slideCountText(0));
    lblFilename->setText(UntitledMarker);

    // The designed outer size is the smallest the window may become.
    const forms::WindowFrame frame = forms::windowFrame();
    // The minimum is an outer size, so the frame is added to the client area, and the caption to
    // the height alone. For example, with a frame of 120 twips each way and a caption of 300, it
    // is 9375 + 120 = 9495 by 6735 + 120 + 300 = 7155.
    MinFormWidth = DesignClientWidth + frame.width;
    MinFormHeight = DesignClientHeight + frame.height + frame.caption;

    // The editor opens over the main window, or maximised with it.
    if (MainViewFrm *main = forms::Form<MainViewFrm>::find()) {
        if (main->isMaximized()) {
            showMaximized();
            // The maximised size arrives as an event, so it is let through before the folders and
            // lists are filled.
            forms::DoEvents();
        } else {
            forms::takePlaceOf(*this, *main);
        }
    }

    // The program's SLIDES folder is opened first as the fallback. chooseStartFolder then moves on
    // to the last show's folder, and leaves this one in place when no last show is recorded.
    m_folderKit->openAppFolder(QStringLiteral("SLIDES\\"));
    forms::DoEvents();
    chooseStartFolder();

    // The show library is tied to this window before any show is loaded. Form_Unload undoes it, or
    // the destructor when the window was never unloaded.
    SlideEntries::connectEditor(*this);
    if (!EditShowFile.isEmpty()) {
        // The order counts: loading fills SlideFile, the View List is filled from SlideFile, and
        // the count is then taken from the View List, not from the show.
        MainModule::prepareShowFiles();
        ModuleSlides::LoadSlideShowFile(EditShowFile);
        MainModule::takeShowOptions();
        fillViewListFromSlides();
        lblFilename->setText(EditShowFile);
        updateSlideCount();
    }

    // Answers with the label's text at the moment of asking, so a later save or load under another
    // name is seen without reinstalling the hook. The function holds a pointer to this window and
    // must not outlast it.
    m_editorFilename = Editor.filename.install([this] { return lblFilename->text(); });
    // Lets other code replace the displayed show in one step: lines, file name and count text all
    // come from the update, and the count is shown as given, not recounted. An empty source folder
    // means the source pane stays where it is.
    m_editorShow = Editor.show.install([this](const EditorUpdate &update) {
        {
            // The inner block ends this object's life as soon as the lines are replaced, before
            // the labels are updated.
            forms::HiddenWhileChanged hidden(*ListView);
            ViewListLines::replaceAll(*ListView, update.slides);
        }
        lblFilename->setText(update.filename);
        lblNumSlides->setText(update.numSlides);
        if (!update.sourceFolder.isEmpty())
            m_folderKit->moveTo(update.sourceFolder);
    });

    // The keyboard starts where a show is built, in the source files: Enter there starts the
    // show, where the first button in the tab order (Help) would take Enter for itself.
    File1->setFocus();

    forms::DoEvents();
    // Form_Load has no early return, so the wait window is taken down on the way out. A return
    // added above this point would leave it on the screen.
    forms::Form<WaitFrm>::unload();
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::tileBackground()
{
    // The window's tile, side by side behind the panes at whatever size the window takes; the
    // panes' white boxes and caption bars keep their own colours.
    const QImage tile = rt::LoadResPicture(tileBitmap, rt::vbResBitmap).toImage();
    // Without the bitmap the window keeps its ordinary background.
    if (tile.isNull())
        return;
    QPalette tiled = palette();
    // A brush made from an image repeats it as a texture, so nothing has to be redone when the
    // window grows. Child widgets inherit this palette except for the colours they have set
    // themselves.
    tiled.setBrush(QPalette::Window, QBrush(tile));
    setPalette(tiled);
    setAutoFillBackground(true);
}

void SlideLoadFrm::chooseStartFolder()
{
    const QString last = MainModule::LastSlideShow;
    if (last.isEmpty())
        return;
    // Cuts the file name off and keeps the final backslash: "C:\Pics\a.jpg" has 13 characters and
    // its name 5, so the first 8, "C:\Pics\", remain.
    const auto folderOf = [](const QString &path) {
        return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
    };
    // The 24th value of a version 2.0 or 3.0 show file is its first slide.
    QString first;
    bool read = false;
    // Only the first 24 values are asked for, since the folder depends on nothing after them. A
    // file that gives no values, or fewer than 24, leaves read false, and the show's own folder is
    // used.
    if (const std::optional<QStringList> values = SlideEntries::leadingValues(last, 24);
        values && values->size() >= 24) {
        // The list counts from zero, so index 23 is the 24th value.
        first = values->at(23);
        read = true;
    }
    // The slide's folder is taken only from a path with both a drive colon and a backslash. A bare
    // name, or a network path such as "\\server\pics\a.jpg" with no colon, falls through to the
    // show's folder, and so does a folder the kit cannot move to.
    if (read && first.contains(u'\\') && first.contains(u':') &&
        m_folderKit->moveTo(folderOf(first)))
        return;
    m_folderKit->moveTo(folderOf(last));
}

void SlideLoadFrm::fillViewListFromSlides()
{
    // One past the last slide to list, capped at MaxViewListLines. An end of 12 gives rows 0 to
    // 11, and an empty show gives an empty list.
    const int end = std::min(ModuleSlides::slideEnd(), int(MaxViewListLines));
    QStringList lines;
    lines.reserve(end);
    for (int i = 0; i < end; ++i)
        lines << ModuleSlides::SlideFile[size_t(i)];
    // Row i must hold slide i, because the commands use a row number as the index into the
    // per-slide arrays. The list is therefore replaced whole and not appended to.
    forms::HiddenWhileChanged hidden(*ListView);
    ViewListLines::replaceAll(*ListView, lines);
}

QString SlideLoadFrm::slideCountText(int lines)
{
    if (lines == 0)
        return QStringLiteral("Zero slides (images) total...");
    if (lines == 1)
        return QStringLiteral("One slide (image) total...");
    // The format groups thousands and prints at least one digit, so 1500 lines read "1,500 slides
    // (images) total..." where the comma is the separator.
    return rt::Format(double(lines), QStringLiteral("###,##0")) +
           QStringLiteral(" slides (images) total...");
}

int SlideLoadFrm::selectedSlide() const
{
    // Qt reports row -1 when no line is current, and that becomes 0. A caller thus cannot tell an
    // empty list from the first slide, and must check the count itself if that matters. Selected
    // lines play no part here, only the current one.
    return std::max(ListView->currentRow(), 0);
}

void SlideLoadFrm::updateSlideCount()
{
    // The count is read from the list, so call this after lines have been added or removed, not
    // before.
    lblNumSlides->setText(slideCountText(ListView->count()));
}

QString SlideLoadFrm::showFolder() const
{
    // Worked out from the label on each call and not stored, so it follows whatever show name is
    // displayed.
    const QString path = lblFilename->text();
    return path.left(path.size() - ModuleIO::GetFileNamePart(path).size());
}

QString SlideLoadFrm::sourceFolder() const
{
    return m_folderKit->folder();
}

// ---------------------------------------------------------------------------------------------
// Closing

void SlideLoadFrm::closeEvent(QCloseEvent *event)
{
    // Every way of closing runs the close command, which decides whether the editor goes; a
    // close it has already decided (or the program's end) goes through at once.
    if (!forms::unloadingAll() && !m_unloading && !Form_QueryUnload()) {
        // Form_QueryUnload has refused, so the window stays open and nothing has been released
        // yet.
        event->ignore();
        return;
    }
    // Set before the unload starts, so that another close event arriving meanwhile does not ask
    // the user a second time.
    m_unloading = true;
    Form_Unload();
    event->accept();
}

void SlideLoadFrm::Form_Unload()
{
    // Reads the flag and sets it in one step, so a second call returns at once, even one that
    // comes while the first is still at work. The destructor reads the same flag.
    if (std::exchange(m_unloaded, true))
        return;
    // A show started here plays the slides this unload empties, and would come back to an
    // editor that is gone: it ends first, storing the slide it shows, and the main window
    // takes over from both.
    if (FullViewFrm *show = forms::Form<FullViewFrm>::find();
        show && MainModule::SlideShowMode && !MainModule::StandaloneShow &&
        !MainModule::ScreenSaverMode && !forms::unload(*show))
        show->deleteLater();
    // Unloaded now, destroyed later: from here on a show has no editor to go back to.
    m_descriptionEditor.release();
    // Both functions use this window's labels and lists. Once released, they can no longer be
    // called on a window that is on its way out.
    m_editorFilename.release();
    m_editorShow.release();
    m_folderKit->keepCurrentFolder();
    // Empties the shared slide data, which is why the closing of a running show has to come
    // earlier in this function.
    SlideEntries::clearAll();
    SlideEntries::disconnectEditor();
    forms::setMousePointer(forms::vbDefault);
    // When the whole program is closing, the main window must not be brought back to the screen.
    if (forms::unloadingAll())
        return;
    // find gives null when there is no main window, so closing the editor does not create one.
    if (MainViewFrm *main = forms::Form<MainViewFrm>::find()) {
        main->SetTopmost();
        main->show();
    }
}

void SlideLoadFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs for the first showing as well as for later changes of size, so Form_Resize also makes
    // the initial arrangement of the panes.
    Form_Resize();
}
