/*
 * Drives the picture's mouse handling by emitting the mouse signals of MainImage and picFrame with
 * chosen buttons, keys and positions, then reads back pixels, selection state and the windows that
 * opened. A selection outline is drawn by inverting pixels, so drawing it a second time erases it;
 * many tests take a snapshot before the drag and expect exactly that picture afterwards. A gesture
 * is always sent as press, moves and release, in that order. The mouse pointer is shared state
 * that tells the handlers whether a command is busy or context help is on.
 */
#include "MainWindowTest.h"

#include "ControlEvents.h"
#include "LaunchRecorder.h"
#include "MsgBox.h"
#include "MainModuleBrowse.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "ModuleHelp.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <array>

namespace {

// An inch has 1440 twips, which at 96 pixels to the inch makes 15 for each pixel. Pixel 8 is thus
// sent as 120.
constexpr double px = 15; // twips per pixel: MainImage measures in twips

enum Button { Left = 1, Right = 2 };
// The keys are bits: Shift is 1 and Ctrl is 2, so both together give 3.
enum Shift { None = 0, ShiftKey = 1, ShiftCtrl = 3 };

} // namespace

class MainViewFrmMouseTest : public MainWindowTest
{
protected:
    // Opens a red picture of that size in pixels.
    MainViewFrm &openPicture(int width = 20, int height = 10)
    {
        // The window is fetched before the file is opened, so it is there to receive the picture.
        // The check below is an EXPECT because an ASSERT cannot be used in a function that returns
        // a value.
        MainViewFrm &w = window();
        MainModule::OpenImageFile(picture(QStringLiteral("a.bmp"), width, height));
        EXPECT_FALSE(MainModule::CurrentImageFile.isEmpty());
        return w;
    }

    // What MainImage shows, pixel by pixel.
    static QList<long> screen(MainViewFrm &w)
    {
        // The colours are listed row by row, so pixel (x, y) stands at y * width + x. Pictures
        // with different numbers of pixels never compare equal.
        QList<long> colours;
        const QSize size = w.MainImage->pixelSize();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                colours.append(w.MainImage->Point(x * px, y * px));
        return colours;
    }

    static long at(MainViewFrm &w, int x, int y) { return w.MainImage->Point(x * px, y * px); }

    // Positions in pixels of the picture.
    static void down(MainViewFrm &w, int button, int shift, double x, double y)
    {
        Q_EMIT w.MainImage->MouseDown(button, shift, x * px, y * px);
    }
    static void move(MainViewFrm &w, int button, int shift, double x, double y)
    {
        Q_EMIT w.MainImage->MouseMove(button, shift, x * px, y * px);
    }
    static void up(MainViewFrm &w, int button, int shift, double x, double y)
    {
        Q_EMIT w.MainImage->MouseUp(button, shift, x * px, y * px);
    }
    // Press and release fall on the same point with no move between them, so with Shift held this
    // makes a selection of zero size.
    static void click(MainViewFrm &w, int button, int shift, double x, double y)
    {
        down(w, button, shift, x, y);
        up(w, button, shift, x, y);
    }
    // A Shift+left drag from one point to another.
    static void drag(MainViewFrm &w, double x1, double y1, double x2, double y2)
    {
        // A single move goes straight to the end point, and the release repeats that point, so the
        // corner is already in place when the button comes up.
        down(w, Left, ShiftKey, x1, y1);
        move(w, Left, ShiftKey, x2, y2);
        up(w, Left, ShiftKey, x2, y2);
    }

    // How often the Open command showed its dialog (each one cancelled by the test).
    qsizetype opens()
    {
        // The driver's list grows through the whole test, so callers compare running totals, not
        // the number of dialogs since the last call.
        return std::count_if(driver().shown().begin(), driver().shown().end(),
                             [](const forms::ShownWindow &shown) {
                                 return shown.name == QStringLiteral("OpenFrm");
                             });
    }
};

namespace {

// A Windows colour keeps red in its lowest byte. Inverting all 24 bits of 0x0000FF gives 0xFFFF00.
constexpr long red = 0x0000FF;  // RGB(255, 0, 0) as a Windows colour
constexpr long cyan = 0xFFFF00; // its inversion

} // namespace

TEST_F(MainViewFrmMouseTest, ShiftDragDrawsAnInvertedOutlineThatAPlainClickTakesAwayWhole)
{
    MainViewFrm &w = openPicture();
    const QList<long> before = screen(w);

    // The edges run along x = 2 and 8 and y = 2 and 6. A corner belongs to two edges, and
    // inverting it twice would turn it red again, so the corners are the pixels that show whether
    // each one was inverted an odd number of times.
    drag(w, 2, 2, 8, 6);

    const MainViewFrm::Selection &s = w.selection();
    // Both flags stay set after the release: the selection remains in force until a later click
    // removes it.
    EXPECT_TRUE(s.SelectionShown);
    EXPECT_TRUE(s.Selecting);
    EXPECT_FLOAT_EQ(s.SelAnchorX, 2 * px);
    EXPECT_FLOAT_EQ(s.SelAnchorY, 2 * px);
    EXPECT_FLOAT_EQ(s.SelCornerX, 8 * px);
    EXPECT_FLOAT_EQ(s.SelCornerY, 6 * px);
    // The whole outline is inverted, the anchor's corner as well; the inside is untouched.
    for (const QPoint p : {QPoint(2, 2), QPoint(8, 2), QPoint(2, 6), QPoint(8, 6), QPoint(5, 2)})
        EXPECT_EQ(at(w, p.x(), p.y()), cyan) << p.x() << "," << p.y();
    // Pixel (5, 4) lies between all four edges and must keep its colour, as the rectangle is not
    // filled.
    EXPECT_EQ(at(w, 5, 4), red);

    // Removing the outline means inverting the same pixels again, so the full snapshot must match,
    // not just the sampled points.
    click(w, Left, None, 4, 4);
    EXPECT_FALSE(w.selection().SelectionShown);
    EXPECT_EQ(screen(w), before);
}

TEST_F(MainViewFrmMouseTest, EveryMoveOfTheDragLeavesOnlyTheLatestRectangle)
{
    MainViewFrm &w = openPicture();
    const QList<long> before = screen(w);
    // From the anchor at (10, 5) the moves go to the lower right, to the upper left, back onto the
    // anchor itself and to the upper right, so the rectangle flips over both axes and once shrinks
    // to a point.
    down(w, Left, ShiftKey, 10, 5);
    for (const QPointF p : {QPointF(15, 8), QPointF(3, 1), QPointF(10, 5), QPointF(19, 0)})
        move(w, Left, ShiftKey, p.x(), p.y());
    up(w, Left, ShiftKey, 19, 0);

    // One more inversion of the last rectangle takes it off. Had an earlier rectangle been left
    // behind, its pixels would still differ from the snapshot.
    w.DrawLine(10 * px, 5 * px, 19 * px, 0);
    EXPECT_EQ(screen(w), before);
}

TEST_F(MainViewFrmMouseTest, OnlyShiftWithTheLeftButtonOnAnOpenPictureStartsASelection)
{
    struct Case
    {
        const char *name;
        bool open;
        int button;
        int shift;
        forms::MousePointer pointer;
    };
    // Each row breaks one condition and leaves the others fulfilled, so a failure points to the
    // condition that was not tested for.
    const Case cases[] = {
        {"shift and ctrl", true, Left, ShiftCtrl, forms::vbDefault},
        {"shift and the right button", true, Right, ShiftKey, forms::vbDefault},
        {"no shift", true, Left, None, forms::vbDefault},
        {"no picture open", false, Left, ShiftKey, forms::vbDefault},
        {"context help", true, Left, ShiftKey, forms::vbArrowQuestion},
    };
    for (const Case &c : cases) {
        MainViewFrm &w = c.open ? openPicture() : window();
        if (!c.open)
            MainModule::CurrentImageFile.clear();
        const QList<long> before = screen(w);
        // The pointer matters only during the press. It is set back before the move, so that the
        // move is not refused because of the pointer and really shows that no drag has begun.
        forms::setMousePointer(c.pointer);

        down(w, c.button, c.shift, 2, 2);
        forms::setMousePointer(forms::vbDefault);
        // The move carries the left button in every row, even after a press of the right one. Only
        // the press decides whether a selection starts.
        move(w, Left, c.shift, 8, 6);

        EXPECT_FALSE(w.selection().Selecting) << c.name;
        EXPECT_FALSE(w.selection().SelectionShown) << c.name;
        EXPECT_EQ(screen(w), before) << c.name;
        // The window is unloaded so that neither selection nor picture state of one row reaches
        // the next.
        forms::Form<MainViewFrm>::unload();
    }
}

TEST_F(MainViewFrmMouseTest, TheMovingCornerStaysOnThePicture)
{
    struct Case
    {
        QPointF pointer;
        QPointF corner;
    };
    // Each axis is limited on its own to the range from 0 to the picture's size, which is
    // included. On a picture 20 wide, pointer 45 gives corner 20, one past the last pixel column
    // at 19.
    const Case cases[] = {
        {{-30, 4}, {0, 4}}, {{5, -7}, {5, 0}},  {{-1, -1}, {0, 0}},
        {{45, 3}, {20, 3}}, {{6, 99}, {6, 10}}, {{100, 100}, {20, 10}},
    };
    MainViewFrm &w = openPicture(20, 10);
    const QList<long> before = screen(w);
    for (const Case &c : cases) {
        down(w, Left, ShiftKey, 4, 4);
        move(w, Left, ShiftKey, c.pointer.x(), c.pointer.y());
        up(w, Left, ShiftKey, c.pointer.x(), c.pointer.y());
        EXPECT_FLOAT_EQ(w.selection().SelCornerX, c.corner.x() * px) << c.pointer.x();
        EXPECT_FLOAT_EQ(w.selection().SelCornerY, c.corner.y() * px) << c.pointer.y();
        // The plain click removes the outline, so the next row starts from a clean picture. It
        // also shows that an outline partly outside the picture comes off completely.
        click(w, Left, None, 1, 1);
        EXPECT_EQ(screen(w), before) << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST_F(MainViewFrmMouseTest, AShiftClickWithoutMovingShowsASelectionOfZeroSize)
{
    MainViewFrm &w = openPicture();
    const QList<long> before = screen(w);
    // Anchor and corner coincide, and the outline shrinks to a single inverted pixel. It still
    // counts as shown and has to be removed like any other.
    click(w, Left, ShiftKey, 7, 3);

    const MainViewFrm::Selection &s = w.selection();
    EXPECT_TRUE(s.SelectionShown);
    EXPECT_EQ(s.SelAnchorX, s.SelCornerX);
    EXPECT_EQ(s.SelAnchorY, s.SelCornerY);
    EXPECT_EQ(at(w, 7, 3), cyan);

    // A new selection takes the old one away first.
    drag(w, 1, 1, 4, 4);
    // The press of the second drag erased the single pixel at (7, 3), which lies outside the new
    // rectangle from (1, 1) to (4, 4).
    EXPECT_EQ(at(w, 7, 3), red);
    click(w, Left, None, 1, 1);
    EXPECT_EQ(screen(w), before);
}

TEST_F(MainViewFrmMouseTest, APlainClickOnAShownSelectionOpensNothingTheNextOneOpens)
{
    // The option makes a plain click run the Open command, so each click here has two possible
    // meanings and the shown selection decides between them.
    MainModule::ClickScreenOpen = true;
    MainViewFrm &w = openPicture();
    drag(w, 2, 2, 6, 6);

    // This click is used up by removing the selection. The dialog's reaction is queued only
    // afterwards, for the click that opens it.
    click(w, Left, None, 3, 3);
    EXPECT_EQ(opens(), 0);
    EXPECT_FALSE(w.selection().SelectionShown);
    driver().closeWindow();
    click(w, Left, None, 3, 3);
    EXPECT_EQ(opens(), 1);
    // A Shift+click is a selection, never the Open command.
    click(w, Left, ShiftKey, 3, 3);
    EXPECT_EQ(opens(), 1);
    click(w, Left, None, 3, 3); // takes the zero-size selection away
    driver().closeWindow();
    click(w, Left, None, 3, 3);
    EXPECT_EQ(opens(), 2);

    MainModule::ClickScreenOpen = false;
    click(w, Left, None, 3, 3);
    EXPECT_EQ(opens(), 2);
}

TEST_F(MainViewFrmMouseTest, AClickOnTheFrameAroundThePictureActsAsOnTheWindow)
{
    MainModule::ClickScreenOpen = true;
    MainViewFrm &w = openPicture();

    driver().closeWindow();
    // A release alone is enough, without a press before it. Position 600 is pixel 40, well outside
    // the picture of 20 by 10.
    Q_EMIT w.picFrame->MouseUp(Left, None, 600, 600);
    EXPECT_EQ(opens(), 1);
    driver().closeWindow();
    w.Form_MouseUp(Left, None, 0, 0);
    EXPECT_EQ(opens(), 2);
}

TEST_F(MainViewFrmMouseTest, AReleaseOnTheWindowsOwnBackgroundRunsItsMouseUp)
{
    MainModule::ClickScreenOpen = true;
    MainViewFrm &w = openPicture();
    w.show();
    forms::DoEvents(); // the window fitted to the small picture takes its least size
    // While the frame is hidden (a picture is being loaded) the window's own background lies
    // under the pointer.
    w.picFrame->hide();
    QWidget &client = *w.centralWidget();
    // The frame's centre is given in the coordinates of its parent and used as a point of the
    // central widget. The check that follows makes sure no other child covers that point, as the
    // click would go there instead.
    const QPoint where = w.picFrame->geometry().center();
    ASSERT_EQ(w.childAt(client.mapTo(&w, where)), &client);

    driver().closeWindow();
    // This is a real mouse click on the widget, not an emitted signal, so the way from the event
    // to the window's handler is tested too.
    controls_test::click(client, where);
    EXPECT_EQ(opens(), 1);
    // A release over a control is the control's: the status bar's picture panel shows the
    // image information.
    driver().closeWindow();
    controls_test::click(*w.StatusBar1, QPoint(5, 5));
    ASSERT_FALSE(driver().shown().isEmpty());
    EXPECT_EQ(driver().shown().last().name, QStringLiteral("frmImageInfo"));
    EXPECT_EQ(opens(), 1);
}

TEST_F(MainViewFrmMouseTest, TheRightButtonShowsFileUtilitiesOverAPictureAndTheFileMenuWithout)
{
    MainViewFrm &w = window();
    w.show();
    QString popped;
    // The reaction is queued for a pop-up menu and waits until one appears. It writes to popped by
    // reference, so the string tells later which menu came, or stays empty if none did.
    driver().work<QMenu>([&](QMenu &menu) {
        popped = menu.objectName();
        const std::optional<forms::PopupInfo> info = forms::popupInfo(menu);
        ASSERT_TRUE(info.has_value());
        EXPECT_TRUE(info->atPointer);
        EXPECT_TRUE(info->flags & forms::vbPopupMenuRightButton);
    });

    // No picture open: the File menu drops down from the menu bar.
    click(w, Right, None, 3, 3);
    auto *file = w.menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isVisible());
    // The open menu is put away before the second half. That popped is still empty shows that the
    // File menu did not come as a pop-up at the pointer.
    file->hide();
    EXPECT_TRUE(popped.isEmpty());

    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp")));
    ASSERT_TRUE(w.mnuEdit->menuAction()->isVisible());
    // The same click at the same place now meets an open picture, and the waiting reaction is used
    // up by the utilities menu.
    click(w, Right, None, 3, 3);
    EXPECT_EQ(popped, QStringLiteral("mnuFileUtilities"));
}

TEST_F(MainViewFrmMouseTest, WhileACommandIsBusyTheMouseChangesNothing)
{
    MainModule::ClickScreenOpen = true;
    MainViewFrm &w = openPicture();
    w.show();
    // The drag is left unfinished: the press has drawn a single pixel, and the snapshot is taken
    // with it in place.
    down(w, Left, ShiftKey, 2, 2);
    const QList<long> drawn = screen(w);
    forms::setMousePointer(forms::vbHourglass);

    move(w, Left, ShiftKey, 9, 9);
    // The corner still lies on the anchor at (2, 2), so the move was ignored and not merely left
    // undrawn.
    EXPECT_FLOAT_EQ(w.selection().SelCornerX, 2 * px);
    EXPECT_EQ(screen(w), drawn);
    click(w, Left, None, 3, 3);
    click(w, Right, None, 3, 3); // neither menu: the driver fails an unexpected popup
    EXPECT_EQ(opens(), 0);
    auto *file = w.menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile"));
    EXPECT_FALSE(file->isVisible());
    // The ignored gestures must leave the hourglass alone, since it belongs to the command that is
    // still running.
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
}

TEST_F(MainViewFrmMouseTest, InContextHelpAClickOnThePictureOnlyShowsItsTopic)
{
    makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/510.html"), "<html></html>");
    LaunchRecorder recorder;
    MainModule::ClickScreenOpen = true;
    MainViewFrm &w = openPicture();

    for (const int button : {Left, Right}) {
        // Showing a topic ends help mode, so the pointer has to be set again for each click.
        forms::setMousePointer(forms::vbArrowQuestion);
        click(w, button, None, 3, 3);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    forms::setMousePointer(forms::vbArrowQuestion);
    Q_EMIT w.picFrame->MouseUp(Left, None, 0, 0);

    // Two buttons on the picture and one release on the frame make three starts. A click sends
    // both press and release, yet it may start its topic only once.
    ASSERT_EQ(recorder.starts().size(), 3);
    for (const auto &start : recorder.starts())
        EXPECT_EQ(start.arguments,
                  QStringList{hostApp() + QStringLiteral("/help/PICTAVO/510.html")});
    EXPECT_EQ(opens(), 0);
}

TEST_F(MainViewFrmMouseTest, ANewPictureCarriesNoSelection)
{
    MainViewFrm &w = openPicture();
    drag(w, 2, 2, 6, 6);
    // The old outline went with the old picture. A selection still marked as shown would make the
    // next click invert pixels of the new one.
    MainModule::OpenImageFile(picture(QStringLiteral("b.bmp"), 12, 12));
    EXPECT_FALSE(w.selection().SelectionShown);
    // Nothing is erased on the new picture by the next click.
    const QList<long> before = screen(w);
    click(w, Left, None, 3, 3);
    EXPECT_EQ(screen(w), before);
}

TEST_F(MainViewFrmMouseTest, DrawLineTwiceRestoresThePictureAndItsDrawMode)
{
    // x1, y1, x2, y2 in pixels.
    const QList<std::array<float, 4>> cases = {
        {1, 1, 10, 8},    {10, 8, 1, 1}, // either corner first
        {4, 2, 4, 9},     {3, 5, 12, 5}, // no width, no height
        {6, 6, 6, 6},                    // a point
        {-5, -5, 30, 30},                // past the picture's edges
    };
    MainViewFrm &w = openPicture();
    // The mode is set to a value that can be recognised afterwards. DrawLine needs a mode of its
    // own for inverting and must put this one back after each call.
    w.MainImage->setDrawMode(forms::vbMergePen);
    const QList<long> before = screen(w);
    for (const auto &c : cases) {
        w.DrawLine(c[0] * px, c[1] * px, c[2] * px, c[3] * px);
        // The rectangle from -5 to 30 has all four edges outside the picture of 20 by 10, so
        // nothing changes on screen. The other rows must show a difference, or the second call
        // would prove nothing.
        if (c[0] >= 0) {
            EXPECT_NE(screen(w), before) << c[0] << "," << c[1];
        }
        EXPECT_EQ(w.MainImage->DrawMode(), forms::vbMergePen);
        w.DrawLine(c[0] * px, c[1] * px, c[2] * px, c[3] * px);
        EXPECT_EQ(screen(w), before) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
}

TEST_F(MainViewFrmMouseTest, DraggingPastTheFramesEdgeScrollsOneSmallStepPerMove)
{
    // The picture is much wider than the frame but low, so only the horizontal bar is needed and
    // the vertical one stays out of the way.
    MainViewFrm &w = openPicture(3000, 40);
    w.show();
    // The window fitted to the wide picture is lower than its least height, which the
    // layout restores once the events of the fitting have run.
    forms::DoEvents();
    ASSERT_FALSE(w.hsbPict->isHidden());
    ASSERT_TRUE(w.vsbPict->isHidden());
    QScrollBar &bar = *w.hsbPict;
    const int maximum = bar.maximum();
    ASSERT_GT(maximum, 0);
    // Steps that do not divide the range: the last one stops at the maximum.
    const int step = maximum / 3 + 1;
    bar.setSingleStep(step);
    ASSERT_EQ(bar.value(), 0);

    down(w, Left, ShiftKey, 10, 10);
    QList<int> values;
    for (int n = 0; n < 5; ++n) {
        // The pointer stays on the same point past the right edge. Each move event scrolls by one
        // step even so, until the bar reaches its end.
        move(w, Left, ShiftKey, 4000, 100);
        values.append(bar.value());
    }
    EXPECT_EQ(values, (QList<int>{step, 2 * step, maximum, maximum, maximum}));
    // Scrolling does not loosen the limit: pointer 4000 still gives the picture's width of 3000.
    EXPECT_FLOAT_EQ(w.selection().SelCornerX, 3000 * px);
    // Moving back within the view scrolls nothing; past its left edge, one step back.
    const double viewLeft = -w.MainImage->x();
    // Scrolling shifts MainImage to the left, so the negative of its x is the first picture column
    // in view. Five pixels to the right of it lie inside the view, five to the left outside.
    move(w, Left, ShiftKey, viewLeft + 5, 20);
    EXPECT_EQ(bar.value(), maximum);
    move(w, Left, ShiftKey, viewLeft - 5, 20);
    EXPECT_EQ(bar.value(), maximum - step);
    // The earlier moves also went to y = 100, below the picture. The hidden vertical bar must not
    // have followed them.
    EXPECT_EQ(w.vsbPict->value(), 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // The rectangle went with the picture and comes off whole.
    up(w, Left, ShiftKey, viewLeft - 5, 20);
    click(w, Left, None, 20, 20);
    // Row 10 is the anchor's own row, along which an edge was drawn and erased at each scroll
    // position. The samples reach from the anchor's column to the last one, 2999.
    for (const int x : {10, 500, 1500, 2999})
        EXPECT_EQ(at(w, x, 10), red) << x;
}
