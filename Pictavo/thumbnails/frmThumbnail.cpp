/*
 * Builds the thumbnail browser window, lays it out, and swaps it with the window that opened it.
 * From the main window, a modal dialog leaves the user's choice in ThumbFolder; showBrowser() then
 * hides the opener and creates the form, whose constructor builds controls and menus before
 * Form_Load() sets the starting state. The first activation runs the layout, which chooses the
 * page size, and then draws the page from file 0. LayoutBusy holds the layout back until that
 * activation, and ThumbnailsLoaded must be false beforehand or no page is drawn. Closing uses
 * ThumbOpener to bring back the same window that showBrowser() hid.
 */
#include "frmThumbnail.h"

#include "Controls.h"
#include "FileDrop.h"
#include "Forms.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleThumbnails.h"
#include "MainViewFrm.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "SlideLoadFrm.h"
#include "Timer.h"
#include "Twips.h"
#include "WaitFrm.h"
#include "frmThumbFolder.h"
#include "frmThumbSelect.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

using namespace MainModule;

namespace {

const QString Title = QStringLiteral("Pictavo");

QLabel *frameLabel(QWidget &parent, const char *name, const QRect &twips, bool white)
{
    // The label starts without text; its rectangle is in twips, as is every position in
    // buildControls().
    auto *label = forms::label(parent, name, QString(), twips);
    label->setFrameShape(QFrame::Box);
    // A label that is not white stays unfilled, so the window's own background shows through
    // inside the box.
    label->setAutoFillBackground(white);
    if (white) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        label->setPalette(palette);
    }
    // The plain box and the white panel differ in the fill alone, so callers may move both in the
    // same way.
    return label;
}

QLabel *centred(QLabel *label)
{
    // Word wrap lets a caption such as "Total Size (Bytes)" break over two lines in its narrow
    // column. The label is returned so that the call can wrap its creation.
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmThumbnail::frmThumbnail()
{
    setObjectName(QStringLiteral("frmThumbnail"));
    // An accepted close deletes the object, so a pointer to the browser must not be used after it.
    // A close that closeEvent() ignores leaves the window alive.
    setAttribute(Qt::WA_DeleteOnClose);
    forms::setHelpContextId(*this, HelpContextID);
    buildControls();
    buildMenus();
    // This has to come last: Form_Load() enables and disables menu entries that buildMenus()
    // creates, and measures the size that buildControls() sets.
    Form_Load();
}

// The controls, menus and timer are Qt children of the window and are destroyed with it, so
// nothing is left to free here.
frmThumbnail::~frmThumbnail() = default;

void frmThumbnail::buildControls()
{
    // This size is the window's designed client area. Form_Load() measures the window with this
    // size to get the smallest size Form_Resize() accepts, so changing it moves that limit too.
    resize(forms::pixelsFromTwips(9375), forms::pixelsFromTwips(6735));
    QPalette palette = this->palette();
    // This grey is a base colour: Form_Load() later puts the texture into the same palette role.
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);
    setAutoFillBackground(true);

    lblBack = frameLabel(*this, "lblBack", {0, 0, 9375, 6735}, false);
    lblButtonFrame = frameLabel(*this, "lblButtonFrame", {7680, 120, 1590, 6510}, true);
    lblMsgFrame = frameLabel(*this, "lblMsgFrame", {120, 5880, 7515, 750}, true);

    CmdPrevious = forms::button(*this, "CmdPrevious", QStringLiteral("<<"), {7800, 240, 630, 615},
                                QStringLiteral("Show the previous 9 images.  (F5)"));
    CmdNext = forms::button(*this, "CmdNext", QStringLiteral(">>"), {8520, 240, 630, 615},
                            QStringLiteral("Show the next 9 images.  (F6)"));
    CmdBack1 = forms::button(*this, "CmdBack1", QStringLiteral("<"), {7800, 945, 630, 495},
                             QStringLiteral("Show the previous image.  (F7)"));
    CmdFwd1 = forms::button(*this, "CmdFwd1", QStringLiteral(">"), {8520, 945, 630, 495},
                            QStringLiteral("Show the next image.  (F8)"));
    CmdStop = forms::button(*this, "CmdStop", QStringLiteral("&Stop"), {7800, 1515, 1350, 615},
                            QStringLiteral("Stop loading thumbnails.  (Esc)"));
    // The button shares the column with the paging buttons but stays hidden until a page load has
    // something to stop.
    CmdStop->setVisible(false);
    lblNumMsg = centred(forms::label(*this, "lblNumMsg", QStringLiteral("Number of Files:"),
                                     {7800, 2205, 1335, 495}));
    lblNumFiles = centred(forms::label(*this, "lblNumFiles", QString(), {7680, 2640, 1575, 255}));
    lblShow = centred(
        forms::label(*this, "lblShow", QStringLiteral("Showing Files:"), {7920, 2955, 1095, 495}));
    lblShowing = centred(forms::label(*this, "lblShowing", QStringLiteral("Please wait..."),
                                      {7680, 3390, 1575, 255}));
    lblSizeMsg = centred(forms::label(*this, "lblSizeMsg", QStringLiteral("Total Size (Bytes)"),
                                      {7920, 3705, 1095, 495}));
    lblTotalSize = centred(forms::label(*this, "lblTotalSize", QString(), {7680, 4140, 1575, 255}));
    CmdHelp = forms::button(*this, "CmdHelp", QStringLiteral("&Help"), {7800, 4440, 1350, 450},
                            QStringLiteral("Learn how to use the Thumbnail Browser."));
    CmdSelect =
        forms::button(*this, "CmdSelect", QStringLiteral("S&elect"), {7800, 4980, 1350, 450},
                      QStringLiteral("Show thumbnails of selected files.  (F3)"));
    CmdBrowse =
        forms::button(*this, "CmdBrowse", QStringLiteral("&Browse"), {7800, 5520, 1350, 450},
                      QStringLiteral("Select a folder to browse.  (F4)"));
    CmdClose = forms::button(*this, "CmdClose", QStringLiteral("&Close"), {7800, 6060, 1350, 450},
                             QStringLiteral("Close the Thumbnail Browser."));
    lblHotspotMsg = forms::label(*this, "lblHotspotMsg", QString(), {120, 6000, 7500, 375});
    lblHotspotMsg->setAlignment(Qt::AlignCenter);
    // Form_Activate() shows this label just before the first page, so no hint appears on a window
    // that is still being set up.
    lblHotspotMsg->setVisible(false);
    lblInfo = forms::label(*this, "lblInfo", QStringLiteral("Getting thumbnail info..."),
                           {120, 6360, 7500, 255});
    lblInfo->setAlignment(Qt::AlignCenter);

    picHolder = new QWidget(this);
    picHolder->setObjectName(QStringLiteral("picHolder"));
    picHolder->setAutoFillBackground(true);
    QPalette white = picHolder->palette();
    white.setColor(QPalette::Window, Qt::white);
    picHolder->setPalette(white);
    forms::moveInTwips(*picHolder, 120, 120, 7545, 5760);
    // All 25 cells are created once, enough for the largest page. The layout later moves and shows
    // them but creates none, so the arrays hold valid pointers for the life of the window.
    for (int i = 0; i < Cells; ++i) {
        auto *box = new forms::PictureBox(picHolder);
        box->setObjectName(QStringLiteral("picHoldPreview%1").arg(i));
        box->setScaleMode(forms::vbPixels);
        box->setAutoRedraw(true);
        box->setBackColor(0x808080); // the desktop's workspace grey
        // Provisional places in a grid of three columns: cell 5 is in column 2, row 1, at x = 45 +
        // 5040 = 5085 and y = 45 + 1920 = 1965. The second modulo wraps cells from 9 up onto the
        // first nine, where they stay hidden until Form_Resize() gives them places of their own.
        forms::moveInTwips(*box, 45 + 2520 * (i % 3), 45 + 1920 * (i / 3 % 3), 2475, 1875);
        box->setVisible(i < 9);
        picHoldPreview[size_t(i)] = box;
        auto *picture = new forms::ImageControl(box);
        picture->setObjectName(QStringLiteral("picPreview%1").arg(i));
        // With stretching on, the picture is scaled to the control, so the control's size decides
        // how large the thumbnail appears and whether its proportions are kept.
        picture->setStretch(true);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setGeometry(0, 0, 160, 120);
        picture->setVisible(false);
        picPreview[size_t(i)] = picture;
        // The signals carry no cell number, so every connection captures its own copy of i. A
        // capture by reference would dangle once the loop has ended.
        connect(
            picture, &forms::ImageControl::MouseDown, this,
            [this, i](int b, int s, double x, double y) { picPreview_MouseDown(i, b, s, x, y); });
        connect(
            picture, &forms::ImageControl::MouseMove, this,
            [this, i](int b, int s, double x, double y) { picPreview_MouseMove(i, b, s, x, y); });
        connect(box, &forms::PictureBox::MouseDown, this,
                [this, i](int b, int s, double x, double y) {
                    picHoldPreview_MouseDown(i, b, s, x, y);
                });
        // The hint is the same for every cell, so neither the position nor the index is used.
        // While the program is busy the label keeps the text it has.
        connect(box, &forms::PictureBox::MouseMove, this, [this](int, int, double, double) {
            if (!forms::isBusy())
                hotspot(QStringLiteral("Left-click thumbnail to preview file, right-click "
                                       "thumbnail for popup menu..."));
        });
        // The cell and the picture lying on it both accept drops, so it makes no difference which
        // of the two is hit. The handler receives the data without a cell number.
        for (QWidget *target : {static_cast<QWidget *>(box), static_cast<QWidget *>(picture)})
            connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                    [this](const forms::DataObject &data) { picHoldPreview_OLEDragDrop(data); });
    }
    PicLoad = new forms::PictureBox(this);
    PicLoad->setObjectName(QStringLiteral("PicLoad"));
    PicLoad->setVisible(false);
    TimerPopup = new forms::Timer(this);
    TimerPopup->setObjectName(QStringLiteral("TimerPopup"));
    TimerPopup->setInterval(1);
    // The timer waits until something enables it. While it is enabled Form_Activate() leaves the
    // mouse pointer alone, and Form_Unload() switches it off so that no tick arrives for a closing
    // window.
    TimerPopup->setEnabled(false);
    connect(TimerPopup, &forms::Timer::Tick, this, &frmThumbnail::TimerPopup_Timer);

    connect(CmdPrevious, &QPushButton::clicked, this, &frmThumbnail::CmdPrevious_Click);
    connect(CmdNext, &QPushButton::clicked, this, &frmThumbnail::CmdNext_Click);
    connect(CmdBack1, &QPushButton::clicked, this, &frmThumbnail::CmdBack1_Click);
    connect(CmdFwd1, &QPushButton::clicked, this, &frmThumbnail::CmdFwd1_Click);
    connect(CmdStop, &QPushButton::clicked, this, &frmThumbnail::CmdStop_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmThumbnail::CmdHelp_Click);
    connect(CmdSelect, &QPushButton::clicked, this, &frmThumbnail::CmdSelect_Click);
    connect(CmdBrowse, &QPushButton::clicked, this, &frmThumbnail::CmdBrowse_Click);
    // lblInfo is declared as a QLabel, but the Click signal belongs to forms::Label. The cast is
    // not checked at run time, so lblInfo has to remain a label made by forms::label().
    connect(CmdClose, &QPushButton::clicked, this, &frmThumbnail::CmdClose_Click);
    connect(static_cast<forms::Label *>(lblInfo), &forms::Label::Click, this,
            &frmThumbnail::lblInfo_Click);

    // Every label and button reports the pointer over it and opens the navigation popup on a
    // right button release.
    for (QWidget *w : {static_cast<QWidget *>(lblBack),      static_cast<QWidget *>(lblButtonFrame),
                       static_cast<QWidget *>(lblMsgFrame),  static_cast<QWidget *>(CmdPrevious),
                       static_cast<QWidget *>(CmdNext),      static_cast<QWidget *>(CmdBack1),
                       static_cast<QWidget *>(CmdFwd1),      static_cast<QWidget *>(CmdHelp),
                       static_cast<QWidget *>(CmdSelect),    static_cast<QWidget *>(CmdBrowse),
                       static_cast<QWidget *>(CmdClose),     static_cast<QWidget *>(lblNumMsg),
                       static_cast<QWidget *>(lblNumFiles),  static_cast<QWidget *>(lblShow),
                       static_cast<QWidget *>(lblShowing),   static_cast<QWidget *>(lblSizeMsg),
                       static_cast<QWidget *>(lblTotalSize), static_cast<QWidget *>(lblHotspotMsg),
                       static_cast<QWidget *>(lblInfo),      picHolder}) {
        // Without tracking, Qt reports pointer moves over a widget just while a mouse button is
        // held, and the hints would not follow the pointer.
        w->setMouseTracking(true);
        // The events of these widgets pass through eventFilter() of this window first, so they
        // need no handlers of their own.
        w->installEventFilter(this);
    }
    // This label covers the whole client area, so it must lie beneath its siblings; above them it
    // would hide them from the mouse.
    lblBack->lower();
}

void frmThumbnail::buildMenus()
{
    // Adds one entry and returns it for its member. The handler is a method without parameters,
    // which lets an entry share the click method of a button, as "Next 9" does with CmdNext. With
    // a null handler nothing is connected.
    const auto item = [this](QMenu &menu, const char *name, const QString &caption,
                             void (frmThumbnail::*handler)()) {
        QAction *action = menu.addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // No handler is needed: choosing an entry closes a Qt menu by itself.
    mnuCloseMenu = item(*mnuPopup, "mnuCloseMenu",
                        QStringLiteral(">>  Close Menu  <<          [Esc]"), nullptr);
    mnuPopup->addSeparator();
    mnuOpenImage = item(*mnuPopup, "mnuOpenImage", QStringLiteral("&Open Image"),
                        &frmThumbnail::mnuOpenImage_Click);
    mnuAddSlideShow =
        item(*mnuPopup, "mnuAddSlideShow", QStringLiteral("Add to &Current Slide Show"),
             &frmThumbnail::mnuAddSlideShow_Click);
    mnuAddFavorite =
        item(*mnuPopup, "mnuAddFavorite", QStringLiteral("Add to &Favorite Files List"),
             &frmThumbnail::mnuAddFavorite_Click);
    mnuPopup->addSeparator();
    mnuThumbnails = mnuPopup->addMenu(QStringLiteral("Thumbnails"));
    mnuThumbnails->setObjectName(QStringLiteral("mnuThumbnails"));
    // Qt shows the text after the tab in the shortcut column but does not create a shortcut from
    // it. The key itself has to be handled by the window's key code.
    mnuGotoThumbnail =
        item(*mnuThumbnails, "mnuGotoThumbnail", QStringLiteral("&Go to Thumbnail\tF2"),
             &frmThumbnail::mnuGotoThumbnail_Click);
    mnuThumbnails->addSeparator();
    // The number in this caption and in the other "9" entries is a starting value. Form_Resize()
    // writes the real page size into both menus.
    mnuNext9 =
        item(*mnuThumbnails, "mnuNext9", QStringLiteral("&Next 9"), &frmThumbnail::CmdNext_Click);
    mnuPrevious9 = item(*mnuThumbnails, "mnuPrevious9", QStringLiteral("&Previous 9"),
                        &frmThumbnail::CmdPrevious_Click);
    mnuThumbnails->addSeparator();
    mnuNext1 = item(*mnuThumbnails, "mnuNext1", QStringLiteral("Ne&xt One\tF7"),
                    &frmThumbnail::CmdFwd1_Click);
    mnuPrevious1 = item(*mnuThumbnails, "mnuPrevious1", QStringLiteral("Pre&vious One\tF8"),
                        &frmThumbnail::CmdBack1_Click);
    mnuThumbnails->addSeparator();
    mnuFirst9 = item(*mnuThumbnails, "mnuFirst9", QStringLiteral("&First 9"),
                     &frmThumbnail::mnuFirst9_Click);
    mnuLast9 =
        item(*mnuThumbnails, "mnuLast9", QStringLiteral("&Last 9"), &frmThumbnail::mnuLast9_Click);
    mnuThumbnails->addSeparator();
    mnuReload = item(*mnuThumbnails, "mnuReload", QStringLiteral("&Reload\tCtrl+R"),
                     &frmThumbnail::mnuReload_Click);
    mnuFileUtilities = mnuPopup->addMenu(QStringLiteral("File Utilities"));
    mnuFileUtilities->setObjectName(QStringLiteral("mnuFileUtilities"));
    mnuCopySelected =
        item(*mnuFileUtilities, "mnuCopySelected", QStringLiteral("Copy &Selected File"),
             &frmThumbnail::mnuCopySelected_Click);
    mnuCopyFiles = item(*mnuFileUtilities, "mnuCopyFiles", QStringLiteral("&Copy File(s)"),
                        &frmThumbnail::mnuCopyFiles_Click);
    mnuRenameFile =
        item(*mnuFileUtilities, "mnuRenameFile", QStringLiteral("&Rename Selected File"),
             &frmThumbnail::mnuRenameFile_Click);
    mnuFileUtilities->addSeparator();
    mnuDeleteFile =
        item(*mnuFileUtilities, "mnuDeleteFile", QStringLiteral("&Delete Selected File"),
             &frmThumbnail::mnuDeleteFile_Click);
    mnuFileUtilities->addSeparator();
    mnuExploreFolder =
        item(*mnuFileUtilities, "mnuExploreFolder", QStringLiteral("&Explore Folder"),
             &frmThumbnail::mnuExploreFolder_Click);
    mnuFileUtilities->addSeparator();
    mnuZipFiles = item(*mnuFileUtilities, "mnuZipFiles", QStringLiteral("&Zip File(s)"),
                       &frmThumbnail::mnuZipFiles_Click);
    mnuPopup->addSeparator();
    mnuSelectFiles = item(*mnuPopup, "mnuSelectFiles", QStringLiteral("&Select Files\tF3"),
                          &frmThumbnail::CmdSelect_Click);
    mnuBrowseFolder = item(*mnuPopup, "mnuBrowseFolder", QStringLiteral("&Browse Folder\tF4"),
                           &frmThumbnail::CmdBrowse_Click);
    mnuPopup->addSeparator();
    mnuShowInfo = item(*mnuPopup, "mnuShowInfo", QStringLiteral("Show &Image Information"),
                       &frmThumbnail::mnuShowInfo_Click);
    mnuPopup->addSeparator();
    mnuTileImage = item(*mnuPopup, "mnuTileImage", QStringLiteral("»»  &Tile Image  ««"),
                        &frmThumbnail::mnuTileImage_Click);
    mnuViewAnimatedGIF =
        item(*mnuPopup, "mnuViewAnimatedGIF", QStringLiteral("»»  &View Animated GIF  ««"),
             &frmThumbnail::mnuViewAnimatedGIF_Click);
    mnuPreviewImg = item(*mnuPopup, "mnuPreviewImg", QStringLiteral("»»  Vie&w Image  ««"),
                         &frmThumbnail::mnuPreviewImg_Click);

    // The second menu repeats the navigation entries as separate actions with handlers shared with
    // the first menu. A change to the caption or enabled state of one has to be made to its twin
    // as well.
    mnuPopup2 = new QMenu(QStringLiteral("Popup2"), this);
    mnuPopup2->setObjectName(QStringLiteral("mnuPopup2"));
    mnuCloseMenu2 = item(*mnuPopup2, "mnuCloseMenu2",
                         QStringLiteral(">>  Close Menu  <<          [Esc]"), nullptr);
    mnuPopup2->addSeparator();
    // Here the key name is an ordinary part of the caption, set off by spaces rather than by a
    // tab.
    mnuGotoThumbnail2 =
        item(*mnuPopup2, "mnuGotoThumbnail2", QStringLiteral("&Go to Thumbnail          [F2]"),
             &frmThumbnail::mnuGotoThumbnail_Click);
    mnuPopup2->addSeparator();
    mnuNext92 = item(*mnuPopup2, "mnuNext92", QStringLiteral("&Next 9          [F5]"),
                     &frmThumbnail::CmdNext_Click);
    mnuPrevious92 = item(*mnuPopup2, "mnuPrevious92", QStringLiteral("&Previous 9          [F6]"),
                         &frmThumbnail::CmdPrevious_Click);
    mnuPopup2->addSeparator();
    mnuNext12 = item(*mnuPopup2, "mnuNext12", QStringLiteral("Ne&xt One          [F7]"),
                     &frmThumbnail::CmdFwd1_Click);
    mnuPrevious12 = item(*mnuPopup2, "mnuPrevious12", QStringLiteral("Pre&vious One          [F8]"),
                         &frmThumbnail::CmdBack1_Click);
    mnuPopup2->addSeparator();
    mnuFirst92 = item(*mnuPopup2, "mnuFirst92", QStringLiteral("&First 9          [F11]"),
                      &frmThumbnail::mnuFirst9_Click);
    mnuLast92 = item(*mnuPopup2, "mnuLast92", QStringLiteral("&Last 9          [F12]"),
                     &frmThumbnail::mnuLast9_Click);
    mnuPopup2->addSeparator();
    mnuReload2 = item(*mnuPopup2, "mnuReload2", QStringLiteral("&Reload          [Ctrl+R]"),
                      &frmThumbnail::mnuReload_Click);
}

void frmThumbnail::Form_Load()
{
    // Resize events that arrive before the first activation must not start a layout;
    // Form_Activate() clears the flag.
    LayoutBusy = true;
    setWindowTitle(QStringLiteral("Pictavo - [Thumbnail Browser]"));
    ThumbsPerPage = 9;
    // ThumbOpener is read once, while the window is created, so an opener has to set it before
    // calling showBrowser(). Zero stands for the main window, which has no open show to add to.
    mnuAddSlideShow->setEnabled(ThumbOpener != 0);
    mnuZipFiles->setEnabled(!ZipProgram.isEmpty());
    // The suite's texture, tiled over the whole background.
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(rt::LoadResPicture(127, rt::vbResBitmap)));
    setPalette(background);
    setAutoFillBackground(true);
    // The smallest size is taken from the designed window, before the main window's size is
    // adopted below. In the other order a large main window would keep the browser from ever being
    // made smaller.
    const QRect outer = forms::twipsGeometry(*this);
    MinWindowWidth = outer.width();
    MinWindowHeight = outer.height();
    // The browser takes the place of the main window, also when the editor opened it.
    if (MainViewFrm *main = MainViewFrm::current()) {
        // Just the state is taken over from a maximised main window, so the designed size stays as
        // the one to return to.
        if (main->isMaximized()) {
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            const QRect place = forms::twipsGeometry(*main);
            // The browser takes the main window's corner but is never made smaller than its
            // design: a main window narrower than MinWindowWidth still gives a browser of that
            // width.
            forms::moveInTwips(*this, place.left(), place.top(),
                               std::max(place.width(), MinWindowWidth),
                               std::max(place.height(), MinWindowHeight));
        }
    }
    // The window is now ready to be shown, so the wait message can go. showBrowser() tests for it
    // again because this may already have removed it.
    if (forms::isLoaded(QStringLiteral("WaitFrm")))
        forms::Form<WaitFrm>::unload();
}

bool frmThumbnail::event(QEvent *event)
{
    // The base class handles the event first, so Qt's own activation work is finished before a
    // page load that can take a long time begins.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void frmThumbnail::Form_Activate()
{
    // Activation also happens whenever the user returns from another window. The list is then
    // already on screen or being drawn, and a second pass would start the page over from file 0.
    if (ThumbnailsLoaded || m_pageLoading) {
        // An activation during a page load or with the popup timer pending must not clear the busy
        // pointer, because the pointer is also what keeps other commands out.
        if (!m_pageLoading && !TimerPopup->isEnabled())
            forms::setMousePointer(forms::vbDefault);
        return;
    }
    forms::setMousePointer(forms::vbArrowHourglass);
    // The flag is cleared first, since Form_Resize() does nothing while it is set. The layout in
    // turn must precede the drawing, because it chooses ThumbsPerPage.
    LayoutBusy = false;
    Form_Resize();
    // Paging makes sense from one file more than a page holds: with pages of 9, nine files hide
    // the four buttons and ten show them.
    const bool paging = ThumbFileCount >= ThumbsPerPage + 1;
    for (QPushButton *b : {CmdPrevious, CmdNext, CmdFwd1, CmdBack1})
        b->setVisible(paging);
    // An empty ThumbFolder means the list came from picked files, so there is no path to show and
    // nothing to click.
    if (ThumbFolder.isEmpty()) {
        lblInfo->setText(QStringLiteral("Pictavo is showing thumbnails of selected files..."));
        lblInfo->setToolTip(QString());
        lblInfo->unsetCursor();
    } else {
        lblInfo->setText(ThumbFolder);
        lblInfo->setToolTip(QStringLiteral("Click here to show full path."));
        lblInfo->setCursor(Qt::PointingHandCursor);
    }
    lblNumFiles->setText(rt::Format(ThumbFileCount, QStringLiteral("###,###")));
    // The sum is a double, which counts whole bytes exactly up to 2^53, far beyond a 32-bit total.
    double total = 0;
    // ThumbFileList must hold at least ThumbFileCount entries, because the index is not checked
    // here.
    for (int i = 0; i < ThumbFileCount; ++i) {
        const QString &entry = ThumbFileList[size_t(i)];
        // Empty entries and those marked as deleted keep their place in the list but name no file,
        // so they add nothing to the size. They are still included in the file count shown above.
        if (entry.isEmpty() || entry == DeletedThumbnail)
            continue;
        rt::Error error;
        const qint64 length = rt::FileLen(entry, &error);
        // A file whose length cannot be read is left out and the loop goes on: lengths of 1000, a
        // failure and 2500 give 3500.
        if (!error.failed())
            total += double(length);
    }
    lblTotalSize->setText(rt::Format(total, QStringLiteral("###,###,###")));
    lblHotspotMsg->setVisible(true);
    // The last position is set to the end of a full first page before that page is drawn.
    LastShown = ThumbsPerPage;
    ShowThumbnails(0);
    forms::setMousePointer(forms::vbDefault);
}

// The disabled Close button serves as the sign that a page is being drawn. When the whole program
// is unloading the close goes through even then.
void frmThumbnail::closeEvent(QCloseEvent *event)
{
    // A page being drawn holds the list position and the cells: the window stays until it ends.
    if (!CmdClose->isEnabled() && !forms::unloadingAll()) {
        event->ignore();
        return;
    }
    // The opener is brought back before the base class accepts the close, while this object is
    // certain to exist.
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmThumbnail::Form_Unload()
{
    // A second close request finds the flag set and does not show the opener again.
    if (m_unloading)
        return;
    m_unloading = true;
    CmdStop->setEnabled(false);
    TimerPopup->setEnabled(false);
    // When every window is going away, showing the opener would bring back one that is about to be
    // unloaded.
    if (forms::unloadingAll())
        return;
    forms::setMousePointer(forms::vbHourglass);
    hide();
    // This mirrors the choice in showBrowser(): ThumbOpener must not change while the browser is
    // open, or a different window would return and the hidden one would stay hidden.
    if (ThumbOpener != 0) {
        if (SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find())
            editor->show();
    } else if (MainViewFrm *main = MainViewFrm::current()) {
        main->show();
        // The main window gave up its top-most state before the dialog in openFromMainWindow(),
        // and gets it back here after a completed choice.
        main->SetTopmost();
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmThumbnail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Lays out the window from its outer size in twips: the button column sticks to the right edge,
// the message panel to the bottom, and the thumbnail grid is centred in what remains. It also
// chooses the page size and renames the paging controls to match.
void frmThumbnail::Form_Resize()
{
    // LayoutBusy keeps the layout from being entered again while it runs, and from running at all
    // before the first activation.
    if (isMinimized() || LayoutBusy)
        return;
    const QRect outer = forms::twipsGeometry(*this);
    const int W = outer.width();
    const int H = outer.height();
    // LayoutBusy is still false here, so the resize caused by the move comes back into this method
    // with a size that passes the test.
    if (W < MinWindowWidth || H < MinWindowHeight) {
        // The window never gets smaller than it was designed; the resize that follows lays
        // it out.
        forms::moveInTwips(*this, outer.left(), outer.top(), std::max(W, MinWindowWidth),
                           std::max(H, MinWindowHeight));
        return;
    }
    LayoutBusy = true;
    const forms::WindowFrame frame = forms::windowFrame();
    // The outer size includes borders and caption, while child controls are placed inside the
    // client area, so the frame is taken off first.
    const int clientW = W - frame.width;
    const int clientH = H - frame.height - frame.caption;
    forms::moveInTwips(*lblBack, 0, 0, clientW, clientH);
    // L is the left edge of the button column and F its height. A window 9495 twips wide gives L =
    // 7680, the column's designed place.
    const int L = W - 1815;
    const int F = clientH - 220;
    forms::moveInTwips(*lblButtonFrame, L, 120, 1590, F);
    // Moves a control sideways and keeps its top and size, so the upper part of the column retains
    // its designed heights.
    const auto left = [](QWidget &w, int x) {
        const QRect r = forms::twipsGeometry(w);
        forms::moveInTwips(w, x, r.top(), r.width(), r.height());
    };
    const auto place = [](QWidget &w, int x, int y) {
        const QRect r = forms::twipsGeometry(w);
        forms::moveInTwips(w, x, y, r.width(), r.height());
    };
    left(*CmdPrevious, L + 120);
    left(*CmdNext, L + 840);
    left(*CmdBack1, L + 120);
    left(*CmdFwd1, L + 840);
    left(*CmdStop, L + 120);
    left(*lblNumMsg, L + 120);
    left(*lblNumFiles, L);
    left(*lblShow, L + 240);
    left(*lblShowing, L);
    left(*lblSizeMsg, L + 240);
    left(*lblTotalSize, L);
    // These four are measured from the bottom of the column, 540 twips apart, so they stay with
    // the lower edge as the window grows. With F = 6510 they land at 6060, 5520, 4980 and 4440,
    // their designed tops.
    place(*CmdClose, L + 120, F - 450);
    place(*CmdBrowse, L + 120, F - 990);
    place(*CmdSelect, L + 120, F - 1530);
    place(*CmdHelp, L + 120, F - 2070);
    // M is the top of the message panel. A client height of 6735 gives 5885, with the hint at 6005
    // and the folder line at 6365.
    const int M = clientH - 850;
    const int MW = L - 180;
    forms::moveInTwips(*lblMsgFrame, 120, M, MW, 750);
    forms::moveInTwips(*lblHotspotMsg, 120, M + 120, MW, 375);
    forms::moveInTwips(*lblInfo, 120, M + 480, MW, 255);

    // The old size is kept so that the end of the method can tell whether the page on screen still
    // fits the layout.
    const int before = ThumbsPerPage;
    ThumbsPerPage =
        thumbnailsPerPage(double(W) / forms::TwipsPerPixel, double(H) / forms::TwipsPerPixel);
    // Pages are square, so the column count is also the row count: 9 gives 3 by 3, 16 gives 4 by 4
    // and 25 gives 5 by 5.
    const int columns = ThumbsPerPage == 25 ? 5 : ThumbsPerPage == 16 ? 4 : 3;
    // The first nine cells belong to every page size and are never hidden here; the rest are shown
    // up to the new size.
    for (int i = 9; i < Cells; ++i)
        picHoldPreview[size_t(i)]->setVisible(i < ThumbsPerPage);
    // The row now follows from the column count: with 16 cells, cell 6 is in column 2, row 1,
    // while with 9 it is in column 0, row 2.
    for (int i = 0; i < ThumbsPerPage; ++i)
        forms::moveInTwips(*picHoldPreview[size_t(i)], 45 + 2520 * (i % columns),
                           45 + 1920 * (i / columns), 2475, 1875);
    // The column count serves for the height as well, because the grid is square. Four columns
    // give 10200 by 7800 twips.
    const int GW = 2520 * columns + 120;
    const int GH = 1920 * columns + 120;
    // Centres the grid left of the buttons, at least two pixels from the edge. With L = 12000 and
    // GW = 10200 it starts at 900; with L = 7680 and GW = 7680 the difference is 0 and the two
    // pixels apply.
    const int X = std::max<int>(std::nearbyint((L - GW) / 2.0), 2 * forms::TwipsPerPixel);
    const int Y = std::max<int>(std::nearbyint((M - GH) / 2.0), 2 * forms::TwipsPerPixel);
    forms::moveInTwips(*picHolder, X, Y, GW - 4 * forms::TwipsPerPixel,
                       GH - 6 * forms::TwipsPerPixel);

    const QString n = QString::number(ThumbsPerPage);
    CmdNext->setToolTip(QStringLiteral("Show the next %1 images.  (F6)").arg(n));
    CmdPrevious->setToolTip(QStringLiteral("Show the previous %1 images.  (F5)").arg(n));
    CmdNext->setText(QStringLiteral(">> %1").arg(n));
    CmdPrevious->setText(QStringLiteral("%1 <<").arg(n));
    mnuPrevious9->setText(QStringLiteral("&Previous %1").arg(n));
    mnuNext9->setText(QStringLiteral("&Next %1").arg(n));
    mnuFirst9->setText(QStringLiteral("&First %1").arg(n));
    mnuLast9->setText(QStringLiteral("&Last %1").arg(n));
    mnuPrevious92->setText(QStringLiteral("&Previous %1          [F6]").arg(n));
    mnuNext92->setText(QStringLiteral("&Next %1          [F5]").arg(n));
    mnuFirst92->setText(QStringLiteral("&First %1          [F11]").arg(n));
    mnuLast92->setText(QStringLiteral("&Last %1          [F12]").arg(n));
    // Repeated from Form_Activate() because the page size may just have changed: 20 files need
    // paging at 16 to a page but not at 25.
    const bool paging = ThumbFileCount >= ThumbsPerPage + 1;
    for (QPushButton *b : {CmdPrevious, CmdNext, CmdFwd1, CmdBack1})
        b->setVisible(paging);
    LayoutBusy = false;
    // A window grown or shrunk across a page size shows a whole page of the new size from the
    // same first file, rather than empty cells or a cut page, once the resize has settled. A
    // page being drawn keeps the size it started with and is drawn again when it ends: a
    // window opened maximised gets its full size from the window manager only after the first
    // page has begun.
    if (before != ThumbsPerPage) {
        // Before the first page there is nothing to redraw, as Form_Activate() draws with the new
        // size right after its layout.
        if (m_pageLoading)
            m_pageSizeChanged = true;
        else if (ThumbnailsLoaded)
            redrawAtPageSize();
    }
}

void frmThumbnail::redrawAtPageSize()
{
    if (!isVisible())
        return;
    // A delay of 0 runs the redraw from the event loop after the current resize has returned.
    // Because the window is the context object, Qt drops the call if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // The state is tested when the call runs, not when it is queued, since a page load or
        // another command may have begun in between.
        if (m_pageLoading || forms::isBusy() || windowEmpty() || ThumbFileCount < 1)
            return;
        // The page starts at the file now in cell 0: a page of 9 that began at index 18 becomes a
        // page of 16 from 18. A negative index is raised to 0.
        page(std::max(0, GetCellFileIndex(0)));
    });
}

// The caller must already have filled the list, set ThumbOpener and cleared ThumbnailsLoaded; with
// that flag still true, activation would leave the window without a page.
void frmThumbnail::showBrowser()
{
    forms::setMousePointer(forms::vbHourglass);
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading thumbnail browser, please wait..."));
    if (ThumbOpener != 0) {
        if (SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find())
            editor->hide();
    } else if (MainViewFrm *main = MainViewFrm::current()) {
        main->hide();
    }
    wait.show();
    // Processing events here lets the wait message be painted before the creation of the browser
    // occupies the program.
    forms::DoEvents();
    // Creating the form runs Form_Load(), which may unload WaitFrm, so the reference taken above
    // must not be used from here on.
    frmThumbnail &browser = forms::Form<frmThumbnail>::get();
    if (forms::isLoaded(QStringLiteral("WaitFrm")))
        forms::Form<WaitFrm>::unload();
    browser.show();
    browser.raise();
    browser.activateWindow();
    // Offscreen and on some window managers no activation arrives for a window shown while
    // another of the program's windows was active: the page must not wait for it.
    if (!ThumbnailsLoaded)
        browser.Form_Activate();
}

namespace {

// The opening steps the main window's two Thumbnails commands share: the dialog shown modally
// over the main window, which gives up its top-most state meanwhile.
template <class Dialog> void openFromMainWindow(bool (*chosen)())
{
    if (forms::isBusy())
        return;
    // Set directly after the busy test, so that another command asking isBusy() is turned away
    // until the dialog has ended.
    forms::setMousePointer(forms::vbHourglass);
    MainViewFrm *main = MainViewFrm::current();
    if (main)
        main->SetNoTopmost();
    // Cleared before the dialog so that a value left from an earlier folder cannot pass for a new
    // choice.
    ThumbFolder.clear();
    forms::Form<Dialog>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
    // After a cancelled dialog the main window stays in view and gets its top-most state back at
    // once. Otherwise that waits until the browser closes.
    if (!chosen()) {
        if (main)
            main->SetTopmost();
        return;
    }
    ThumbOpener = 0;
    // Makes the next activation draw the new list instead of taking it for one already on screen.
    ThumbnailsLoaded = false;
    frmThumbnail::showBrowser();
}

} // namespace

void frmThumbnail::browseFolder()
{
    // The folder dialog reports its choice through ThumbFolder, which stays empty when nothing was
    // chosen. The test is passed as a plain function pointer, so the lambda cannot capture
    // anything.
    openFromMainWindow<frmThumbFolder>([] { return !ThumbFolder.isEmpty(); });
}

void frmThumbnail::selectFiles()
{
    openFromMainWindow<frmThumbSelect>([] {
        // The selection dialog reports success with a marker in ThumbFolder, not with a path, so
        // any other value counts as cancelled.
        if (ThumbFolder != frmThumbSelect::SelectedMarker)
            return false;
        // The marker is removed so that Form_Activate() sees an empty folder and announces
        // selected files instead of showing the marker as a path.
        ThumbFolder.clear();
        return true;
    });
}
