// The editor's arrangement: the backdrop and the tab control fill the space between toolbar and
// status bar, the controls of the tab shown stretch with it, the window keeps its smallest
// size, and the wizard follows the window (hidden while it is minimized, placed again after a
// resize or a change of tab).

#include "frmMain.h"

#include "Controls.h"
#include "EditorControls.h"
#include "EditorState.h"
#include "StatusBar.h"
#include "SystemInfo.h"
#include "TabControl.h"
#include "Toolbar.h"
#include "Twips.h"
#include "frmWebWizard.h"
#include "WindowPlace.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindowStateChangeEvent>

namespace {

// These distances are in twips, and px() turns them into pixels. At 96 dots per inch a pixel is 15
// twips, so a tab margin of 360 is 24 pixels. The full width allowance of 720 is that margin
// twice: a control starting at 360 then ends 360 short of the right edge.
constexpr int BackdropMargin = 100;
constexpr int TabMargin = 360;
constexpr int FullWidthAllowance = 720;
constexpr int TextBoxAllowance = 1030;
constexpr int BrowseRowAllowance = 1130;
constexpr int FileNameRowAllowance = 920;
constexpr int PresetGap = 100;
constexpr int LabelAllowance = 540;

int twips(int pixels)
{
    return forms::twipsFromPixels(pixels);
}

int px(int twipsValue)
{
    return forms::pixelsFromTwips(twipsValue);
}

// Sets some of a control's left, top, width and height, in twips; -1 keeps one.
void place(QWidget *control, int left, int top, int width, int height)
{
    const QRect now = control->geometry();
    // Every negative number means keep, not just -1, and that includes a computed one. With W at
    // 900, a width of W - 1030 is -130, so the control keeps its present width. A size of zero or
    // more becomes at least one pixel.
    control->setGeometry(left < 0 ? now.x() : px(left), top < 0 ? now.y() : px(top),
                         width < 0 ? now.width() : std::max(px(width), 1),
                         height < 0 ? now.height() : std::max(px(height), 1));
}

int leftOf(const QWidget *c)
{
    // Read from the live geometry, so the value already includes a place() call made earlier in
    // the same pass. The arrangement of the tabs relies on this.
    return twips(c->x());
}
int topOf(const QWidget *c)
{
    return twips(c->y());
}
int widthOf(const QWidget *c)
{
    return twips(c->width());
}
int heightOf(const QWidget *c)
{
    return twips(c->height());
}

int captionTwips()
{
    // The system gives the caption height in pixels; the factor brings it to twips, the unit of
    // the frame sizes it is added to.
    return win::GetSystemMetrics(win::SM_CYCAPTION) * platform::machine::twipsPerPixelY();
}

} // namespace

// The difference between the window's outer and inner size, in pixels. It is reckoned from fixed
// frame sizes and the caption height, not measured, and both geometry methods below use it so that
// one undoes the other.
QSize frmMain::frameSizeAllowance()
{
    return {px(EditorState::FrameWidth), px(EditorState::FrameHeight + captionTwips())};
}

// Position and size in twips. The position comes from the real frame, the size from the inner size
// plus the reckoned allowance.
QRect frmMain::outerGeometry() const
{
    const QSize allowance = frameSizeAllowance();
    return {twips(frameGeometry().x()), twips(frameGeometry().y()),
            twips(width() + allowance.width()), twips(height() + allowance.height())};
}

void frmMain::setOuterGeometry(const QRect &outerTwips)
{
    const QSize allowance = frameSizeAllowance();
    // The allowance comes off first because resize() takes the inner size. A stored size that is
    // too small is raised to the window's minimum.
    resize(std::max(px(outerTwips.width()) - allowance.width(), minimumWidth()),
           std::max(px(outerTwips.height()) - allowance.height(), minimumHeight()));
    // The window is placed after the resize, so placeWindow deals with a window that already has
    // its new size.
    forms::placeWindow(*this, QPoint(px(outerTwips.x()), px(outerTwips.y())));
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Minimizing and restoring are changes of state, and Form_Resize has to hear of them to hide
    // or show the wizard. ActivationChange also comes when the window loses activation, hence the
    // test for the active window.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
    else if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmMain::SSTab1_Click()
{
    // Only the tab shown is arranged on a resize, so a tab that was hidden at the time still has
    // its old sizes and must be laid out when it appears.
    Form_Resize();
}

void frmMain::Form_Resize()
{
    // Resize events can arrive while the form is still being built. The toolbar, the backdrop and
    // the central widget are used below without a test, so they must exist by the time these two
    // do.
    if (!SSTab1 || !StatusBar1)
        return;
    if (isMinimized()) {
        m_wasMinimized = true;
        frmWebWizard::hideIfLoaded();
        return;
    }
    // The flag makes the wizard reappear once after a restore and not at each ordinary resize.
    if (m_wasMinimized) {
        m_wasMinimized = false;
        frmWebWizard::showIfLoaded();
    }
    // Moving the controls can lead back into this method; the nested call returns here and leaves
    // the arranging to the outer one.
    if (m_resizing)
        return;
    m_resizing = true;
    QWidget *central = centralWidget();
    // A hidden toolbar takes no space. A shown one may need more height in a narrow window, so its
    // height is asked for the present width.
    const int toolbar = Toolbar1->isHidden() ? 0 : Toolbar1->heightForWidth(central->width());
    const int status = StatusBar1->height();
    // With a toolbar of 30 pixels, a status bar of 20 and a central height of 400, the backdrop
    // starts at 31 and is 349 high, so it ends where the status bar's space begins at 380.
    lblBack->setGeometry(0, toolbar + 1, central->width(),
                         std::max(central->height() - toolbar - status - 1, 1));
    const int margin = px(BackdropMargin);
    SSTab1->setGeometry(lblBack->geometry().adjusted(margin, margin, -margin, -margin));
    // Comes after SSTab1 has its new geometry, because the tab's contents are measured from that
    // size.
    arrangeShownTab(twips(SSTab1->width()), twips(SSTab1->height()));
    m_resizing = false;
    frmWebWizard::replaceIfLoaded();
}

void frmMain::arrangeShownTab(int W, int H)
{
    // Puts the button at the right margin and gives the box the rest of the row. With W at 9000
    // and a button 1200 wide, the button's left is 7440 and the box is 6670 wide.
    const auto browseRow = [W](QPushButton *button, QLineEdit *box) {
        place(button, W - widthOf(button) - TabMargin, -1, -1, -1);
        place(box, -1, -1, W - BrowseRowAllowance - widthOf(button), -1);
    };
    switch (SSTab1->tab()) {
    case HeaderTab:
        place(txtPageName, -1, -1, W - TextBoxAllowance, -1);
        place(lblPageName, -1, -1, W - FullWidthAllowance, -1);
        browseRow(CmdLogoGraphic, txtLogoFile);
        place(CmdDefaultHtm, W - widthOf(CmdDefaultHtm) - TabMargin, -1, -1, -1);
        // Placed from the left edge of CmdDefaultHtm, which must therefore be moved first. If that
        // edge is 7740 and this button is 900 wide, its left becomes 6740.
        place(CmdDefaultIndex, leftOf(CmdDefaultHtm) - widthOf(CmdDefaultIndex) - PresetGap, -1, -1,
              -1);
        place(txtPageFilename, -1, -1,
              W - FileNameRowAllowance - widthOf(CmdDefaultHtm) - widthOf(CmdDefaultIndex), -1);
        browseRow(CmdHeadTexture, txtHeadTexture);
        // The box grows downward from its present top and ends one tab margin above the bottom.
        place(txtHeaderHTML, -1, -1, W - FullWidthAllowance, H - topOf(txtHeaderHTML) - TabMargin);
        break;
    case FooterTab:
        place(txtEmail, -1, -1, W - TextBoxAllowance, -1);
        browseRow(CmdEmailGraphic, txtEmailGraphic);
        place(txtHomeURL, -1, -1, W - TextBoxAllowance, -1);
        browseRow(CmdHomeGraphic, txtHomeGraphic);
        place(txtFooterHTML, 360, -1, W - FullWidthAllowance, H - topOf(txtFooterHTML) - TabMargin);
        break;
    case ImagesTab: {
        const int pixelX = twips(1);
        // This tab is built from its lower right corner: Clear, Remove to its left, Add Files
        // above Remove, then the label and the list. Each step reads the position set by the one
        // before, so the order must stay.
        place(CmdClear, W - widthOf(CmdClear) - TabMargin, H - heightOf(CmdClear) - TabMargin, -1,
              -1);
        place(CmdRemove, leftOf(CmdClear) - widthOf(CmdRemove) - pixelX, topOf(CmdClear), -1, -1);
        place(CmdAddFiles, leftOf(CmdRemove), topOf(CmdRemove) - heightOf(CmdAddFiles) - pixelX, -1,
              -1);
        for (QPushButton *button : {CmdAll, CmdNone, CmdInvert})
            place(button, -1, topOf(CmdRemove), -1, -1);
        place(lblImageFile, 360, topOf(CmdAddFiles), leftOf(CmdAddFiles) - LabelAllowance, -1);
        // The list fills the height down to a small gap above lblImageFile, so the label has to be
        // in place already.
        place(ListImages, 360, -1, W - FullWidthAllowance,
              topOf(lblImageFile) - topOf(ListImages) - PresetGap);
        place(lblImageList, -1, -1, widthOf(ListImages), -1);
        break;
    }
    case FullscreenTab:
        browseRow(CmdFullTexture, txtFullBackTexture);
        break;
    case MetaTab:
        place(txtDescription, -1, -1, W - FullWidthAllowance, -1);
        place(txtKeywords, -1, -1, W - FullWidthAllowance, -1);
        place(txtAuthorName, -1, -1, W - TextBoxAllowance, -1);
        place(txtCopyright, -1, -1, W - TextBoxAllowance, -1);
        break;
    default:
        // The Thumbnails and Global tabs keep their arrangement.
        break;
    }
}
