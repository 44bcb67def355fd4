// The main window's picture area and its layout: the main toolbar, picFrame with MainImage, the
// two scroll bars and the corner button; Form_Resize, which lays them out in twips between the
// docked bars; MainImage_Resize, which fits the window to a new picture; and the scroll bar
// events that move the picture inside its frame.

#include "MainViewFrm.h"

#include "Align.h"
#include "Forms.h"
#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "StatusBar.h"
#include "Toolbar.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "frmFileBrowser.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The smallest outer size of the window is MainModule::LeastMainSizeX/Y; its menus, toolbars
// and pane may ask for more (leastSize).
// The thickness of the scroll bars, and the size of the corner button.
constexpr int barThickness = 228;
// The room below or beside the picture that the corner button needs to sit in the window's
// corner rather than over the picture: two bar thicknesses.
constexpr int cornerMargin = 2 * barThickness;
// The scroll bars' arrows (and the arrow keys) move the picture by this much.
constexpr int smallChange = 90;
// Where the hidden focus box stands before anything gives it a size.
constexpr int pictureTempDesignPosition = -3000;

// Neither minimum falls on a whole pixel; a window set to the minimum itself would come out a
// pixel smaller, still below it, and every layout would try the same snap again without ever
// laying the window out. The snap therefore goes to the first whole pixel at or above it.
int atLeastWholePixels(int twips)
{
    const int pixels = (twips + forms::TwipsPerPixel - 1) / forms::TwipsPerPixel;
    return forms::twipsFromPixels(pixels);
}

int twipsWidth(const QWidget &widget)
{
    return forms::twipsGeometry(widget).width();
}

int twipsHeight(const QWidget &widget)
{
    return forms::twipsGeometry(widget).height();
}

int whole(double twips)
{
    return int(std::lround(twips));
}

// The least outer size, in twips, at which the window's layout stays whole: every top menu on
// the menu bar's one row, each shown toolbar on one row, and the docked pane's file list; never
// below the classic minimum.
QSize leastSize(const MainViewFrm &window)
{
    // Below its one-row width the menu bar hides its last menus behind an extension button,
    // and a toolbar wraps into rows that push the picture and the pane down until the pane
    // has no room left for its file list.
    int across = forms::menuBarRowWidth(*window.menuBar());
    int down = window.menuBar()->height();
    const std::pair<bool, const forms::Toolbar *> toolbars[] = {
        {MainModule::ShowQuickToolbar, window.Toolbar2},
        {MainModule::ShowMainToolbar, window.Toolbar1}};
    for (const auto &[shown, toolbar] : toolbars) {
        if (!shown)
            continue;
        const QSize row = toolbar->sizeHint();
        across = std::max(across, row.width());
        down += row.height();
    }
    down += window.StatusBar1->height();
    int paneHeight = 0;
    if (MainModule::ShowFileBrowser) {
        if (const frmFileBrowser *pane = forms::Form<frmFileBrowser>::find())
            paneHeight = pane->leastHeight();
    }
    // A toolbar customised wider than the screen cannot hold the window wider still.
    const forms::WindowFrame frame = forms::windowFrame();
    const int wholeWidth =
        std::min(forms::twipsFromPixels(across) + frame.width, forms::Screen::Width());
    const int wholeHeight =
        std::min(forms::twipsFromPixels(down) + paneHeight + frame.height + frame.caption,
                 forms::Screen::Height());
    return {std::max(atLeastWholePixels(MainModule::LeastMainSizeX), wholeWidth),
            std::max(atLeastWholePixels(MainModule::LeastMainSizeY), wholeHeight)};
}

} // namespace

void MainViewFrm::buildPictureArea()
{
    // A top menu shown again (Edit, once a picture is open) may need a wider window for every
    // menu to stay on the bar's row.
    for (QAction *menu : menuBar()->actions()) {
        connect(menu, &QAction::visibleChanged, this, [this] {
            if (isVisible() && !isMinimized())
                enforceMinimumSize();
        });
    }

    picFrame = new forms::PictureBox(m_client);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setBorderStyle(forms::vbBSNone);

    MainImage = new forms::PictureBox(picFrame);
    MainImage->setObjectName(QStringLiteral("MainImage"));
    MainImage->setBorderStyle(forms::vbBSNone);
    MainImage->setAutoSize(true);
    // A photo opened for viewing is held in three bytes a pixel until it is edited.
    MainImage->setCompactPicture(true);
    connect(MainImage, &forms::PictureBox::Resize, this, &MainViewFrm::MainImage_Resize);

    // The bars count in twips; a picture many times larger than the screen still scrolls to
    // its far edge, as their ranges hold 32 bits.
    hsbPict = new QScrollBar(Qt::Horizontal, m_client);
    hsbPict->setObjectName(QStringLiteral("hsbPict"));
    vsbPict = new QScrollBar(Qt::Vertical, m_client);
    vsbPict->setObjectName(QStringLiteral("vsbPict"));
    for (QScrollBar *bar : {hsbPict, vsbPict}) {
        bar->setSingleStep(smallChange);
        bar->hide();
        bar->installEventFilter(this);
    }
    forms::moveInTwips(*hsbPict, 0, 0, barThickness, barThickness);
    forms::moveInTwips(*vsbPict, 0, 0, barThickness, barThickness);
    // With tracking on, a drag of the thumb changes the value as it goes: that is the Scroll
    // event; any other change is the Change event.
    connect(hsbPict, &QScrollBar::valueChanged, this, [this] {
        if (hsbPict->isSliderDown())
            hsbPict_Scroll();
        else
            hsbPict_Change();
    });
    connect(vsbPict, &QScrollBar::valueChanged, this, [this] {
        if (vsbPict->isSliderDown())
            vsbPict_Scroll();
        else
            vsbPict_Change();
    });

    CmdFullScreen = new QPushButton(QStringLiteral("F"), m_client);
    CmdFullScreen->setObjectName(QStringLiteral("CmdFullScreen"));
    CmdFullScreen->setToolTip(QStringLiteral("Full Screen View"));
    CmdFullScreen->setFocusPolicy(Qt::NoFocus);
    forms::moveInTwips(*CmdFullScreen, 0, 0, barThickness, barThickness);
    connect(CmdFullScreen, &QPushButton::clicked, this, &MainViewFrm::CmdFullScreen_Click);

    // Never seen, yet shown: a hidden control could not hold the focus, so it stands outside
    // the client area instead.
    PictureTemp = new forms::PictureBox(m_client);
    PictureTemp->setObjectName(QStringLiteral("PictureTemp"));
    PictureTemp->setBorderStyle(forms::vbBSNone);
    PictureTemp->setAutoSize(true);
    PictureTemp->setAutoRedraw(true);
    PictureTemp->setBackColor(0x000000);
    PictureTemp->Move(pictureTempDesignPosition, pictureTempDesignPosition, 0, 0);
    connect(PictureTemp, &forms::PictureBox::Resize, this, &MainViewFrm::PictureTemp_Resize);
}

int MainViewFrm::fileBrowserWidth() const
{
    if (!MainModule::ShowFileBrowser)
        return 0;
    if (const QWidget *pane = forms::loadedForm(QStringLiteral("frmFileBrowser")))
        return twipsWidth(*pane);
    // The pane that the option asks for is made here when it is not made yet: the start
    // picture is fitted while the window loads, before the start timer shows the pane, and the
    // window makes room for the width the pane will take. It waits hidden until it is shown. A
    // window on its way out makes none: the option stays on while the program ends, for the
    // next start.
    if (MainModule::MainUnloading || forms::unloadingAll() || !forms::stands(*this))
        return 0;
    return twipsWidth(forms::Form<frmFileBrowser>::get());
}

int MainViewFrm::toolbarBand() const
{
    if (MainModule::ShowQuickToolbar && !MainModule::ShowMainToolbar)
        return twipsHeight(*Toolbar2);
    if (MainModule::ShowMainToolbar) {
        const QRect toolbar = forms::twipsGeometry(*Toolbar1);
        return toolbar.y() + toolbar.height();
    }
    return 0;
}

bool MainViewFrm::enforceMinimumSize()
{
    const QRect outer = forms::twipsGeometry(*this);
    const QSize least = leastSize(*this);
    if (outer.width() >= least.width() && outer.height() >= least.height()) {
        noteWholePlace();
        return false;
    }
    // The new size raises the resize event again, and that run lays the window out. The
    // window is resized once the resize event that brought us here is over: resizing it from
    // inside its own layout pass re-enters Qt's main window layout, which does not survive it.
    // Its frame stays where it stood at the window's last whole size: while the user still
    // drags the border, a window manager may answer the new size with the frame's place given
    // as the client area's (openbox does), and the window would climb by its frame each time.
    // One snap is enough for every size that comes before it: it takes the size of its moment.
    if (m_snapQueued)
        return true;
    m_snapQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_snapQueued = false;
            const QRect now = forms::twipsGeometry(*this);
            const QSize least = leastSize(*this);
            if (isMinimized() || (now.width() >= least.width() && now.height() >= least.height()))
                return;
            const QPoint place = m_wholeFramePlace.value_or(forms::frameRect(*this).topLeft());
            forms::resizeInTwips(*this, std::max(now.width(), least.width()),
                                 std::max(now.height(), least.height()));
            forms::placeWindow(*this, place);
        },
        Qt::QueuedConnection);
    return true;
}

void MainViewFrm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The picture area's own resize lays the window out and snaps it back; a window dragged
    // down to its menu bar, or past its own top, has no picture area left to resize, and every
    // size of such a drag must snap back all the same.
    if (isVisible() && !isMinimized())
        enforceMinimumSize();
}

void MainViewFrm::noteWholePlace()
{
    const Qt::WindowStates notPlaced =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (isVisible() && !(windowState() & notPlaced))
        m_wholeFramePlace = forms::frameRect(*this).topLeft();
}

void MainViewFrm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    const QRect outer = forms::twipsGeometry(*this);
    const QSize least = leastSize(*this);
    if (outer.width() >= least.width() && outer.height() >= least.height())
        noteWholePlace();
}

void MainViewFrm::Form_Resize()
{
    ++m_layoutRuns;
    if (forms::mousePointer() == forms::vbArrowQuestion) {
        PictureTemp->setFocus();
        ShowContextHelp(pictureAreaTopic);
    }
    if (isMinimized())
        return;
    if (enforceMinimumSize())
        return;

    // The docked bars take their places first, so that their sizes below are the new ones.
    forms::realign(*m_client);
    const int paneWidth = fileBrowserWidth();
    const int band = toolbarBand();
    const int statusHeight = twipsHeight(*StatusBar1);
    const int clientWidth = forms::twipsFromPixels(m_client->width());
    const int clientHeight = forms::twipsFromPixels(m_client->height());
    picFrame->Move(paneWidth, band, clientWidth - paneWidth, clientHeight - statusHeight - band);

    const double imageWidth = MainImage->Width();
    const double imageHeight = MainImage->Height();
    // Showing one bar takes room from the other direction; the second pass shows the other
    // bar when that room was what the picture needed.
    for (int pass = 0; pass < 2; ++pass) {
        vsbPict->setVisible(picFrame->Height() < imageHeight);
        hsbPict->setVisible(picFrame->Width() < imageWidth);
        if (!vsbPict->isHidden())
            picFrame->setWidth(clientWidth - barThickness - paneWidth);
        if (!hsbPict->isHidden())
            picFrame->setHeight(clientHeight > barThickness
                                    ? clientHeight - barThickness - statusHeight - band
                                    : 0);
    }
    // The frame hugs a smaller picture, which stands at its top left corner.
    if (picFrame->Width() > imageWidth)
        picFrame->setWidth(imageWidth);
    if (picFrame->Height() > imageHeight)
        picFrame->setHeight(imageHeight);

    const int frameWidth = whole(picFrame->Width());
    const int frameHeight = whole(picFrame->Height());
    // A bar that stays keeps its value; a value past the new maximum comes down to it, and the
    // picture follows through the bar's change event.
    if (!hsbPict->isHidden()) {
        forms::moveInTwips(*hsbPict, paneWidth, band + frameHeight, frameWidth,
                           twipsHeight(*hsbPict));
        hsbPict->setMaximum(whole(imageWidth) - frameWidth);
        if (frameWidth > 0)
            hsbPict->setPageStep(frameWidth);
    } else {
        MainImage->setLeft(0);
        hsbPict->setValue(0);
    }
    if (!vsbPict->isHidden()) {
        forms::moveInTwips(*vsbPict, frameWidth + paneWidth, band, barThickness, frameHeight);
        vsbPict->setMaximum(whole(imageHeight) - frameHeight);
        if (frameHeight > 0)
            vsbPict->setPageStep(frameHeight);
    } else {
        MainImage->setTop(0);
        vsbPict->setValue(0);
    }
    placeCornerButton(paneWidth, band, statusHeight);
    if (MainModule::ShowFileBrowser) {
        if (frmFileBrowser *pane = forms::Form<frmFileBrowser>::find())
            pane->PositionForm();
    }

    // No DoEvents here, unlike the other steps that wait for the screen: this runs inside
    // the window's resize event, and letting Qt's main window layout run again from there
    // re-enters it while it is still placing the client area.
    PictureTemp->setFocus();
}

void MainViewFrm::placeCornerButton(int paneWidth, int band, int statusHeight)
{
    const int clientWidth = forms::twipsFromPixels(m_client->width());
    const int clientHeight = forms::twipsFromPixels(m_client->height());
    const int innerWidth = whole(picFrame->ScaleWidth());
    const int innerHeight = whole(picFrame->ScaleHeight());
    const QPoint windowCorner(clientWidth - barThickness,
                              clientHeight - barThickness - statusHeight);
    const QPoint pictureCorner(innerWidth + paneWidth - barThickness,
                               band + innerHeight - barThickness);
    const bool across = !hsbPict->isHidden();
    const bool down = !vsbPict->isHidden();
    QPoint corner = windowCorner;
    if (across && !down && clientHeight - statusHeight - band <= innerHeight + cornerMargin)
        corner = pictureCorner;
    else if (down && !across && innerWidth + paneWidth + cornerMargin >= clientWidth)
        corner = pictureCorner;
    forms::moveInTwips(*CmdFullScreen, corner.x(), corner.y(), barThickness, barThickness);
}

void MainViewFrm::MainImage_Resize()
{
    if (isMinimized() || isMaximized() || isFullScreen() || !MainModule::AutosizeWindow) {
        Form_Resize();
        forms::DoEvents();
        return;
    }
    const int layoutsBefore = m_layoutRuns;
    forms::DoEvents();

    // A small picture first takes the window to the corner at the minimum size in that
    // direction; the fitting below moves it again.
    int width = whole(MainImage->Width());
    int height = whole(MainImage->Height());
    const QSize least = leastSize(*this);
    if (width < least.width() || height < least.height())
        forms::moveInTwips(*this, 0, 0, std::max(width, least.width()),
                           std::max(height, least.height()));

    forms::DoEvents();
    // Before the window is first shown its bars have not taken their places and sizes yet.
    forms::realign(*m_client);
    ToolbarBandHeight = toolbarBand();

    const int screenWidth = forms::Screen::Width();
    const int screenHeight = forms::Screen::Height();
    const int menuCaption = MainModule::GetMenuCaptionHeight();
    const int statusHeight = twipsHeight(*StatusBar1);
    width = whole(MainImage->Width());
    height = whole(MainImage->Height());
    // The docked file browser pane stands beside the picture: the window makes room for both,
    // so that a picture that fits the screen is seen whole with the pane open.
    const int pane = fileBrowserWidth();
    const int needWidth = width + MainModule::FrameWidth + pane;
    const int needHeight =
        height + MainModule::FrameHeight + menuCaption + statusHeight + ToolbarBandHeight;
    const int pixelAcross = forms::Screen::TwipsPerPixelX();
    const int pixelDown = forms::Screen::TwipsPerPixelY();

    int newWidth = screenWidth;
    int newHeight = screenHeight;
    if (needWidth > screenWidth && needHeight > screenHeight) {
        // Larger than the screen both ways: the window covers it, without being maximised.
    } else if (needWidth > screenWidth) {
        // Too wide only: room for the horizontal bar; the toolbars are not counted here, so a
        // vertical bar may come too.
        const int withBar = height + MainModule::FrameHeight + menuCaption + barThickness +
                            statusHeight + pixelAcross;
        if (withBar <= screenHeight)
            newHeight = withBar;
    } else if (needHeight > screenHeight) {
        const int withBar = width + MainModule::FrameWidth + pane + barThickness + pixelDown;
        if (withBar <= screenWidth)
            newWidth = withBar;
    } else {
        newWidth = width + MainModule::FrameWidth + pane + pixelAcross;
        newHeight = needHeight + pixelDown;
    }
    // The fitted size is the window's last: one below the least size that keeps the layout
    // whole would be raised by the layout afterwards, a change of size that goes out once the
    // window is on its way to the screen, before the window manager has framed it, and whose
    // late answer puts the client area where the frame was to go.
    const QSize leastFitted = leastSize(*this);
    newWidth = std::max(newWidth, leastFitted.width());
    newHeight = std::max(newHeight, leastFitted.height());
    forms::moveInTwips(*this, 0, 0, newWidth, newHeight);
    forms::DoEvents();

    // A window already at the fitted size raises no resize event, yet the picture has another
    // size and the bars need its ranges (a picture larger than the screen replaced by another
    // one).
    if (m_layoutRuns == layoutsBefore)
        Form_Resize();
}

void MainViewFrm::hsbPict_Change()
{
    MainImage->setLeft(-hsbPict->value());
    PictureTemp->setFocus();
    if (forms::mousePointer() == forms::vbArrowQuestion)
        ShowContextHelp(pictureAreaTopic);
}

void MainViewFrm::hsbPict_Scroll()
{
    hsbPict_Change();
}

void MainViewFrm::vsbPict_Change()
{
    MainImage->setTop(-vsbPict->value());
    PictureTemp->setFocus();
    if (forms::mousePointer() == forms::vbArrowQuestion)
        ShowContextHelp(pictureAreaTopic);
}

void MainViewFrm::vsbPict_Scroll()
{
    vsbPict_Change();
}

void MainViewFrm::hsbPict_GotFocus()
{
    PictureTemp->setFocus();
}

void MainViewFrm::vsbPict_GotFocus()
{
    PictureTemp->setFocus();
}

void MainViewFrm::ScrollBarStep(QScrollBar &bar, int delta)
{
    // In 64 bits, so that a step near the ends of the int range cannot wrap around.
    const qint64 wanted = qint64(bar.value()) + delta;
    if (delta > 0)
        bar.setValue(int(std::min<qint64>(wanted, bar.maximum())));
    else
        bar.setValue(int(std::max<qint64>(wanted, bar.minimum())));
}

void MainViewFrm::PictureTemp_Resize()
{
    PictureTemp->setLeft(-PictureTemp->Width());
}

void MainViewFrm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A restore changes no size here, so no resize event would lay out what changed while
    // the window was minimised.
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
        Form_Resize();
}

bool MainViewFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    else if (watched == m_client && event->type() == QEvent::Paint)
        paintBackground();
    else if (watched == hsbPict && event->type() == QEvent::FocusIn)
        hsbPict_GotFocus();
    else if (watched == vsbPict && event->type() == QEvent::FocusIn)
        vsbPict_GotFocus();
    if (previewKey(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
