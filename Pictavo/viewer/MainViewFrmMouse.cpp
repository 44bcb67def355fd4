// The mouse on the main window's picture: the selection rectangle dragged with Shift and the
// left button (the picture scrolls while the rectangle passes the frame's edge), and the plain
// clicks on the picture and the window: context help, the right-button menus and the Open
// command.

#include "MainViewFrm.h"

#include "Keys.h"
#include "MainModule.h"
#include "MainModuleBrowse.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "Twips.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// The File menu's submenu that the right button pops up over an open picture, found by name
// so that it is found wherever the menu tree puts it.
QMenu *fileUtilitiesMenu(QMenuBar &bar)
{
    if (auto *file = bar.findChild<QMenu *>(QStringLiteral("mnuFile"))) {
        if (QAction *item = forms::findMenuItem(*file, QStringLiteral("mnuFileUtilities")))
            return item->menu();
    }
    return bar.findChild<QMenu *>(QStringLiteral("mnuFileUtilities"));
}

// One small step of a scroll bar towards its end or its start, stopping there.
void stepBar(QScrollBar &bar, bool forward)
{
    const int value = bar.value();
    const int step = bar.singleStep();
    if (forward)
        bar.setValue(value > bar.maximum() - step ? bar.maximum() : value + step);
    else
        bar.setValue(value < bar.minimum() + step ? bar.minimum() : value - step);
}

// Scrolls one small step, with the short-wait pointer while the picture moves.
void scrollStep(QScrollBar &bar, bool forward)
{
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    stepBar(bar, forward);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

void MainViewFrm::connectMouseEvents()
{
    connect(MainImage, &forms::PictureBox::MouseDown, this, &MainViewFrm::MainImage_MouseDown);
    connect(MainImage, &forms::PictureBox::MouseMove, this, &MainViewFrm::MainImage_MouseMove);
    connect(MainImage, &forms::PictureBox::MouseUp, this, &MainViewFrm::MainImage_MouseUp);
    connect(MainImage, &forms::PictureBox::Change, this, &MainViewFrm::MainImage_Change);
    connect(picFrame, &forms::PictureBox::MouseUp, this, &MainViewFrm::picFrame_MouseUp);
    connect(CmdFullScreen, &QPushButton::released, this, &MainViewFrm::CmdFullScreen_MouseUp);
}

void MainViewFrm::DrawLine(float x1, float y1, float x2, float y2)
{
    const int mode = MainImage->DrawMode();
    MainImage->setDrawMode(forms::vbInvert);
    MainImage->Line(x1, y1, x2, y2, forms::DefaultColor, forms::Box::B);
    MainImage->setDrawMode(mode);
}

void MainViewFrm::EraseSelection()
{
    Selection &s = m_selection;
    if (!s.SelectionShown)
        return;
    DrawLine(s.SelAnchorX, s.SelAnchorY, s.SelCornerX, s.SelCornerY);
    s.SelectionShown = false;
}

void MainViewFrm::MainImage_MouseDown(int button, int shift, double x, double y)
{
    Selection &s = m_selection;
    if (MainModule::CurrentImageFile.isEmpty() || button != forms::vbLeftButton ||
        shift != forms::vbShiftMask || forms::mousePointer() == forms::vbArrowQuestion) {
        s.Selecting = false;
        return;
    }
    if (s.SelectionShown)
        DrawLine(s.SelAnchorX, s.SelAnchorY, s.SelCornerX, s.SelCornerY);
    s.Selecting = true;
    s.SelAnchorX = s.SelCornerX = float(x);
    s.SelAnchorY = s.SelCornerY = float(y);
    // The rectangle of zero size is drawn at once: every later step erases what it finds at the
    // stored corners, and erasing a rectangle that was never drawn would leave its anchor
    // point inverted on the picture.
    DrawLine(s.SelAnchorX, s.SelAnchorY, s.SelCornerX, s.SelCornerY);
}

void MainViewFrm::MainImage_MouseMove(int button, int, double x, double y)
{
    Selection &s = m_selection;
    if (forms::mousePointer() != forms::vbDefault || button != forms::vbLeftButton || !s.Selecting)
        return;
    DrawLine(s.SelAnchorX, s.SelAnchorY, s.SelCornerX, s.SelCornerY);
    const double cornerX = std::max(std::min(x, MainImage->ScaleWidth()), 0.0);
    const double cornerY = std::max(std::min(y, MainImage->ScaleHeight()), 0.0);
    s.SelCornerX = float(cornerX);
    s.SelCornerY = float(cornerY);
    DrawLine(s.SelAnchorX, s.SelAnchorY, s.SelCornerX, s.SelCornerY);
    scrollToSelectionCorner();
}

// The bars' value is how far the picture is scrolled and their large change the frame's
// extent, so the part of the picture in view is what the frame shows of MainImage; it is
// measured on the controls themselves, which holds whatever unit the bars count in. The
// rectangle moves with the picture, as it is drawn on it.
void MainViewFrm::scrollToSelectionCorner()
{
    const Selection &s = m_selection;
    const QRect frame = picFrame->contentsRect();
    const QPoint inner = MainImage->pos() + MainImage->contentsRect().topLeft();
    if (!hsbPict->isHidden()) {
        const int left = frame.left() - inner.x();
        const double viewLeft = MainImage->unitX(left);
        const double viewRight = MainImage->unitX(left + frame.width());
        if (s.SelCornerX > viewRight)
            scrollStep(*hsbPict, true);
        else if (s.SelCornerX < viewLeft)
            scrollStep(*hsbPict, false);
    }
    if (!vsbPict->isHidden()) {
        const int top = frame.top() - inner.y();
        const double viewTop = MainImage->unitY(top);
        const double viewBottom = MainImage->unitY(top + frame.height());
        if (s.SelCornerY > viewBottom)
            scrollStep(*vsbPict, true);
        else if (s.SelCornerY < viewTop)
            scrollStep(*vsbPict, false);
    }
}

void MainViewFrm::MainImage_MouseUp(int button, int shift, double x, double y)
{
    Selection &s = m_selection;
    if (forms::mousePointer() == forms::vbArrowQuestion) {
        ShowContextHelp(510);
        return;
    }
    if (button == forms::vbLeftButton && s.Selecting) {
        s.SelectionShown = true;
        return;
    }
    if (s.SelectionShown)
        DrawLine(s.SelAnchorX, s.SelAnchorY, s.SelCornerX, s.SelCornerY);
    // Still shown while the click is passed on: the click that takes a selection away opens
    // nothing.
    Form_MouseUp(button, shift, x, y);
    s.SelectionShown = false;
}

void MainViewFrm::Form_MouseUp(int button, int shift, double, double)
{
    if (forms::mousePointer() == forms::vbArrowQuestion) {
        ShowContextHelp(510);
        return;
    }
    if (forms::mousePointer() != forms::vbDefault)
        return;
    if (button == forms::vbRightButton) {
        if (mnuEdit->menuAction()->isVisible()) {
            if (QMenu *utilities = fileUtilitiesMenu(*menuBar()))
                forms::PopupMenu(*this, *utilities, forms::vbPopupMenuRightButton);
        } else if (auto *file = menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile"))) {
            // As Alt+F does: the File menu drops down from the menu bar.
            menuBar()->setActiveAction(file->menuAction());
        }
        return;
    }
    if (button == forms::vbLeftButton && !m_selection.SelectionShown &&
        MainModule::ClickScreenOpen && shift != forms::vbShiftMask)
        mnuOpen_Click();
}

void MainViewFrm::MainImage_Change()
{
    // A new or changed picture carries no rectangle.
    m_selection.SelectionShown = false;
}

void MainViewFrm::picFrame_MouseUp(int button, int shift, double x, double y)
{
    Form_MouseUp(button, shift, x, y);
}

void MainViewFrm::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
    // Only the window's own background counts; a control that lets a release through is not
    // the window.
    const QPoint at = event->position().toPoint();
    QWidget *under = childAt(at);
    if (under && under != m_client)
        return;
    const QPoint client = m_client->mapFrom(this, at);
    Form_MouseUp(forms::mouseButton(event->button()), forms::shiftState(event->modifiers()),
                 forms::twipsFromPixels(client.x()), forms::twipsFromPixels(client.y()));
}
