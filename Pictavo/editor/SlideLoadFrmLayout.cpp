// The slide show editor's layout: the window never becomes smaller than its design; extra
// width goes half to the source pane and half to the View List, extra height to the View List
// (twice) and to the folder and source lists (once each), and the nine extra buttons show
// where there is room for them.

#include "SlideLoadFrm.h"

#include "Controls.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "Pointer.h"
#include "Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace {

// Half of an extra size, rounded to the nearest twip with a half going to the even neighbour.
int halfOf(int extra)
{
    // An extra of 5 gives 2.5 and becomes 2, an extra of 7 gives 3.5 and becomes 4. This relies on
    // the default floating-point rounding mode.
    return int(std::nearbyint(double(extra) / 2.0));
}

QRect twips(const QWidget &w)
{
    return forms::twipsGeometry(w);
}

void place(QWidget &w, int left, int top, int width, int height)
{
    forms::moveInTwips(w, left, top, width, height);
}

// Keeps the control's present size by reading it back in twips, so callers give just the new
// corner.
void moveTo(QWidget &w, int left, int top)
{
    const QRect r = twips(w);
    place(w, left, top, r.width(), r.height());
}

} // namespace

// Controls are placed in order of dependence: the bottom panel Label7 first, then what hangs on
// it, then Label6 and the source pane. Moving a step ahead of the one it reads from would use the
// position of the previous layout.
void SlideLoadFrm::Form_Resize()
{
    // Resize events can arrive before the controls exist or before the design size is known, and
    // again from DoEvents below while a layout is running. Each of these cases is left alone.
    if (!Label7 || isMinimized() || ResizeBusy || MinFormWidth == 0)
        return;
    const QRect outer = forms::twipsGeometry(*this);
    const int w = outer.width();
    const int h = outer.height();
    const forms::WindowFrame frame = forms::windowFrame();
    if (w < MinFormWidth || h < MinFormHeight) {
        // The size change raises a new resize event, which lays the window out.
        const int clientWidth = std::max(w, MinFormWidth) - frame.width;
        // Qt's resize() takes the size without the window frame, so frame and caption are taken
        // off the outer minimum. A dimension that is large enough keeps its value.
        const int clientHeight = std::max(h, MinFormHeight) - frame.height - frame.caption;
        resize(forms::pixelsFromTwips(clientWidth), forms::pixelsFromTwips(clientHeight));
        return;
    }
    ResizeBusy = true;
    forms::DoEvents();
    // Measured again because the events just handled may have changed the size. The lower bounds
    // below keep both extras from going negative.
    const QRect now = forms::twipsGeometry(*this);
    const int W = std::max(now.width(), MinFormWidth);
    const int H = std::max(now.height(), MinFormHeight);
    place(*lblBack, 0, 0, W - frame.width, H - frame.height - frame.caption);
    HalfExtraWidth = halfOf(W - MinFormWidth);
    HalfExtraHeight = halfOf(H - MinFormHeight);
    const int gx = HalfExtraWidth;
    const int gy = HalfExtraHeight;

    // With 1000 twips of extra width gx is 500, so the panel starts at 5120 and is 5075 wide. With
    // 600 of extra height gy is 300 and the top moves down by the full 600, to 5940.
    place(*Label7, gx + 4620, 2 * gy + 5340, gx + 4575, 1215);
    const QRect l7 = twips(*Label7);
    moveTo(*CmdOptions, l7.left() + 120, l7.top() + 115);
    moveTo(*CmdLoad, l7.left() + 120, l7.top() + 630);
    moveTo(*CmdSave, l7.left() + 1485, l7.top() + 115);
    moveTo(*CmdSaveAs, l7.left() + 1485, l7.top() + 630);
    moveTo(*CmdOK, l7.left() + l7.width() - 120 - twips(*CmdOK).width(), l7.top() + 115);
    moveTo(*CmdCancel, twips(*CmdOK).left(), l7.top() + 630);
    place(*lblNumSlides, l7.left(), l7.top() - 360, l7.width(), twips(*lblNumSlides).height());
    place(*lblFilename, l7.left(), l7.top() - 675, l7.width(), twips(*lblFilename).height());
    // Uses the label's new top, so lblFilename goes first. At design size that top is 4665: the
    // list starts at 480, is 4170 high and ends at 4650, 15 above the label.
    place(*ListView, l7.left(), 480, l7.width(), twips(*lblFilename).top() - 495);
    moveTo(*CmdMenu2, l7.left(), twips(*CmdMenu2).top());
    place(*Label2, l7.left() + twips(*CmdMenu2).width(), 165, l7.width() - twips(*CmdMenu2).width(),
          twips(*Label2).height());
    moveTo(*CmdPreview, l7.left() - 990, l7.top() + 840);
    moveTo(*CmdNone, l7.left() - 990, l7.top() + 450);
    moveTo(*CmdAll, l7.left() - 990, l7.top() + 60);
    moveTo(*Label6, twips(*CmdAll).left(), twips(*CmdAll).top() - 2730);
    const QRect l6 = twips(*Label6);
    moveTo(*CmdRemoveAll, l6.left() + 105, l6.top() + 1905);
    moveTo(*CmdRemove, l6.left() + 105, l6.top() + 1305);
    moveTo(*CmdAdd, l6.left() + 105, l6.top() + 705);
    moveTo(*CmdAddAll, l6.left() + 105, l6.top() + 105);
    QWidget &file1 = *File1;
    // Both this top and the bottom of Dir1 move down by gy, which keeps the gap between them at
    // 315 twips: 2880 against 1125 + 1440.
    place(file1, 165, gy + 2880, l6.left() - 270, gy + 3400);
    const QRect f1 = twips(file1);
    moveTo(*CmdMenu1, 165, f1.top() - twips(*CmdMenu1).height());
    place(*Label5, twips(*CmdMenu1).width() + 165, twips(*CmdMenu1).top(),
          f1.width() - twips(*CmdMenu1).width(), twips(*Label5).height());
    place(*lblSourceMsg, f1.left(), f1.top() + f1.height() + 10, f1.width(),
          twips(*lblSourceMsg).height());
    QWidget &dir1 = *Dir1;
    place(dir1, 165, 1125, l6.left() + l6.width() - 165, gy + 1440);
    const int dirWidth = twips(dir1).width();
    const int boxWidth = twips(*lblBox).width();
    const QRect l4 = twips(*Label4);
    place(*Label4, l4.left(), l4.top(), dirWidth - boxWidth - 40, l4.height());
    const QRect ff = twips(*CmdFF);
    moveTo(*CmdFF, dirWidth + 165 - ff.width(), ff.top());
    QWidget &combo = *ImageCombo1;
    const QRect ic = twips(combo);
    place(combo, ic.left(), ic.top(), dirWidth - ff.width() - boxWidth - 40, ic.height());
    const QRect l3 = twips(*Label3);
    place(*Label3, l3.left(), l3.top(), dirWidth - boxWidth - 40, l3.height());

    // The middle column's extra buttons, by height.
    if (H > MinFormHeight + 800) {
        // Stacked upwards, each button 375 above the one before, so the order of these moves
        // matters. Hidden buttons are placed too. With 2000 of extra height CmdPreview2 and
        // CmdNone2 show and the other three stay hidden.
        moveTo(*CmdPreview2, l6.left(), l6.top() - 475);
        moveTo(*CmdNone2, l6.left(), twips(*CmdPreview2).top() - 375);
        moveTo(*CmdAll2, l6.left(), twips(*CmdNone2).top() - 375);
        moveTo(*CmdDown1, l6.left(), twips(*CmdAll2).top() - 375);
        moveTo(*CmdUp1, l6.left(), twips(*CmdDown1).top() - 375);
        CmdPreview2->show();
        CmdNone2->setVisible(H > MinFormHeight + 1550);
        CmdAll2->setVisible(H > MinFormHeight + 2300);
        CmdDown1->setVisible(H > MinFormHeight + 3825);
        CmdUp1->setVisible(H > MinFormHeight + 3825);
    } else {
        for (QPushButton *b : {CmdPreview2, CmdNone2, CmdAll2, CmdDown1, CmdUp1})
            b->hide();
    }
    // The bottom panel's extra buttons, by width.
    if (W > MinFormWidth + 2550) {
        moveTo(*CmdRename, l7.left() + 2850, l7.top() + 115);
        moveTo(*CmdDelete, l7.left() + 2850, l7.top() + 630);
        CmdRename->show();
        CmdDelete->show();
        const bool more = W > MinFormWidth + 5300;
        if (more) {
            moveTo(*CmdAddToList, l7.left() + 4215, l7.top() + 115);
            moveTo(*CmdArrangeList, l7.left() + 4215, l7.top() + 630);
        }
        // Form_KeyUp passes this button's visibility to the window's key table, so the threshold
        // reaches beyond the layout.
        CmdAddToList->setVisible(more);
        CmdArrangeList->setVisible(more);
    } else {
        for (QPushButton *b : {CmdAddToList, CmdArrangeList, CmdRename, CmdDelete})
            b->hide();
    }
    // Must be reached on each path that set the flag; otherwise later resize events would be
    // ignored.
    ResizeBusy = false;
}
