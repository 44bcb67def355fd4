/*
 * Exercises the main window's layout on a faked 1024 by 768 screen: where the picture frame,
 * scroll bars, corner button, toolbars, status bar and file browser pane end up, how the picture
 * scrolls, and how the window fits itself to a picture. Tests set options on MainModule, show the
 * window, and then put a picture in, which makes the window lay itself out; where nothing else
 * triggers that, they call Form_Resize. Widget positions are mostly checked in pixels, while
 * scroll bars, options and outer sizes count in twips, 15 to the pixel. The later fixtures add
 * help mode with recorded launches, status bar clicks and the tables of fitted sizes. Options and
 * pointer are shared state, so they must be set before the step that reads them.
 */
#include "MainWindowTest.h"

#include "ControlEvents.h"
#include "FakeWindowManager.h"
#include "FileListBox.h"
#include "LaunchRecorder.h"
#include "MainModuleChecks.h"
#include "MainModuleCommandStates.h"
#include "MainModuleOpen.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "StatusBar.h"
#include "SystemInfo.h"
#include "Toolbar.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "frmFileBrowser.h"
#include "frmImageInfo.h"
#include "system/Process.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>
#include <limits>

namespace {

using forms::pixelsFromTwips;
using forms::twipsGeometry;

} // namespace

// Common ground for the layout tests: a fixed machine, known window frames and fitting switched
// off, so the expected numbers do not depend on where the tests run. Tests of the fitting switch
// it on themselves.
class MainViewFrmLayoutTest : public MainWindowTest
{
protected:
    // The base class sets up first, and its values are then replaced. Both frame options become 2
    // * 4 * 15 = 120 twips, the figure that the expected outer sizes further down are added up
    // from.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::machine::Facts facts = platform::machine::Facts::windows98();
        facts.screenSize = QSize(1024, 768);
        platform::machine::setFacts(facts);
        MainModule::FrameWidth = 2 * 4 * forms::TwipsPerPixel;
        MainModule::FrameHeight = 2 * 4 * forms::TwipsPerPixel;
        MainModule::AutosizeWindow = false;
    }

    // The pointer's shape doubles as the help mode and belongs to no single window, so a test that
    // stops halfway would hand the mode to the next one if it were not put back here.
    void TearDown() override
    {
        forms::setMousePointer(forms::vbDefault);
        MainWindowTest::TearDown();
    }

    // The window shown with its client area `width` by `height` pixels.
    MainViewFrm &shown(int width = 400, int height = 300)
    {
        MainViewFrm &w = window();
        w.show();
        setClient(width, height);
        return w;
    }

    // Resizes the outer window by the difference between the wanted and the present client area,
    // so the menu bar's height need not be known. From 400 by 300 to 400 by 500, the window grows
    // by 200 pixels in height. The central widget must already have its size, which is why shown()
    // calls this after show().
    static void setClient(int width, int height)
    {
        MainViewFrm &w = window();
        const QSize client = w.centralWidget()->size();
        w.resize(w.size() + QSize(width, height) - client);
    }

    // Sets the options and hides the widgets as well, because the two are kept apart: the layout
    // tests for a bare window need both to agree. With no toolbar band, the picture's frame starts
    // at y = 0.
    static void hideToolbars()
    {
        MainModule::ShowMainToolbar = false;
        MainModule::ShowQuickToolbar = false;
        window().Toolbar1->hide();
        window().Toolbar2->hide();
    }

    // Menus that need less than the least width, as those of the classic font do, so that the
    // classic least size holds the window.
    static void narrowMenus()
    {
        // The font goes down to 6 pixels, and the row must then be under 4565 / 15 - 10 = 294
        // pixels. A failing ASSERT in this helper leaves the helper but not the test that called
        // it, so later size failures may have their cause here.
        QMenuBar &menus = *window().menuBar();
        QFont small = menus.font();
        small.setPixelSize(6);
        menus.setFont(small);
        ASSERT_LT(forms::menuBarRowWidth(menus), 4565 / forms::TwipsPerPixel - 10);
    }

    // Replaces the pixels in MainImage without opening a file, so MainModule's record of the
    // current image and the menus stay as they were. Tests check the layout straight after this
    // call, so the change of picture must itself lead to a layout.
    static void showPicture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        window().MainImage->setPicture(image);
    }

    static QRect pixels(const QWidget &widget) { return widget.geometry(); }
    // Panels give their place in twips, while the mouse helpers want pixels within the bar, so the
    // horizontal middle is worked out in twips and converted once.
    static QPoint middleOf(forms::Panel &panel)
    {
        return {pixelsFromTwips(panel.left() + panel.width() / 2),
                window().StatusBar1->height() / 2};
    }
    static int statusHeight() { return window().StatusBar1->height(); }
};

// The client area is 400 by 300 pixels (6000 by 4500 twips) with no toolbars; the status bar
// takes 17 of them, leaving 283 for the picture. Bars are 228 twips (15 pixels) thick.
struct LayoutCase
{
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P. It has to be unique in its table and made of letters, digits or
    // underscores, or GoogleTest refuses it.
    const char *name;
    QSize picture;
    bool across; // hsbPict shown
    bool down;   // vsbPict shown
    QSize frame;
    QPoint corner; // CmdFullScreen's top left corner
};

class LayoutCases : public MainViewFrmLayoutTest, public testing::WithParamInterface<LayoutCase>
{
};

// The 390 by 500 case shows the path through the layout: 500 is more than the 283 pixels of room,
// so the vertical bar comes and leaves 400 - 15 = 385 across. That is less than 390, so the
// horizontal bar comes too and leaves 283 - 15 = 268 down.
TEST_P(LayoutCases, FrameBarsAndCornerButton)
{
    const LayoutCase &c = GetParam();
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(c.picture.width(), c.picture.height());

    // isHidden() tells whether the bar itself was hidden, whatever the state of its parents, which
    // isVisible() would mix in.
    EXPECT_EQ(!w.hsbPict->isHidden(), c.across);
    EXPECT_EQ(!w.vsbPict->isHidden(), c.down);
    EXPECT_EQ(pixels(*w.picFrame), QRect(QPoint(0, 0), c.frame));
    EXPECT_EQ(w.MainImage->pos(), QPoint(0, 0)) << "the picture stands at the frame's corner";
    EXPECT_EQ(pixels(*w.CmdFullScreen), QRect(c.corner, QSize(15, 15)));
    EXPECT_EQ(w.CmdFullScreen->text(), QStringLiteral("F"));
}

// With plenty of room the button keeps to the bottom right of the picture area, 400 - 15 = 385 and
// 283 - 15 = 268. With a bar next to a narrow gap it moves onto the picture's corner: a frame 260
// high gives 260 - 15 = 245, and one 370 wide gives 370 - 15 = 355. The 340 wide frame leaves 60
// pixels beside it, and the button stays in the window's corner.
INSTANTIATE_TEST_SUITE_P(
    MainViewFrmLayout, LayoutCases,
    testing::Values(
        LayoutCase{"SmallPicture", {100, 50}, false, false, {100, 50}, {385, 268}},
        LayoutCase{"ExactlyAsWide", {400, 100}, false, false, {400, 100}, {385, 268}},
        LayoutCase{"ExactlyAsLarge", {400, 283}, false, false, {400, 283}, {385, 268}},
        // The vertical bar narrows the frame, which still holds the picture's width.
        LayoutCase{"TallerOnly", {300, 500}, false, true, {300, 283}, {385, 268}},
        // The narrowed frame is now too narrow: the second pass adds the horizontal bar.
        LayoutCase{"TallerMakesWider", {390, 500}, true, true, {385, 268}, {385, 268}},
        LayoutCase{"WiderWithRoomBelow", {500, 200}, true, false, {400, 200}, {385, 268}},
        // Less than two bar thicknesses below the picture: the button sits over its corner.
        LayoutCase{"WiderWithLittleRoomBelow", {500, 260}, true, false, {400, 260}, {385, 245}},
        LayoutCase{"TallerWithLittleRoomBeside", {370, 500}, false, true, {370, 283}, {355, 268}},
        LayoutCase{"TallerWithRoomBeside", {340, 500}, false, true, {340, 283}, {385, 268}}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST_F(MainViewFrmLayoutTest, BarsSpanTheFrameWithRangesOfTheHiddenPart)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(390, 500);

    EXPECT_EQ(pixels(*w.hsbPict), QRect(0, 268, 385, 15));
    EXPECT_EQ(pixels(*w.vsbPict), QRect(385, 0, 15, 268));
    // In twips: the picture is 5850 by 7500, the frame 5775 by 4020.
    EXPECT_EQ(w.hsbPict->minimum(), 0);
    // A bar's range is the part of the picture that does not show: 75 twips, or 5 pixels, across
    // and 3480 twips, or 232 pixels, down. The page step is one frame's worth, so a page moves on
    // by what was in view.
    EXPECT_EQ(w.hsbPict->maximum(), 5850 - 5775);
    EXPECT_EQ(w.hsbPict->pageStep(), 5775);
    EXPECT_EQ(w.vsbPict->maximum(), 7500 - 4020);
    EXPECT_EQ(w.vsbPict->pageStep(), 4020);
    // 90 twips is a step of 6 pixels, the same for both bars and not dependent on the picture.
    EXPECT_EQ(w.hsbPict->singleStep(), 90);
    EXPECT_EQ(w.vsbPict->singleStep(), 90);
}

// Growing the window shrinks the hidden part, so a value at the old end lies outside the new
// range. Here the maximum falls from 15000 - 4245 = 10755 to 15000 - 7245 = 7755, and the picture
// must move down with the value, or a blank strip would show below it.
TEST_F(MainViewFrmLayoutTest, ValuePastTheNewMaximumComesDownAndThePictureFollows)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(300, 1000);
    w.vsbPict->setValue(w.vsbPict->maximum());
    ASSERT_EQ(w.MainImage->y(), 283 - 1000);

    setClient(400, 500);

    EXPECT_EQ(w.vsbPict->value(), w.vsbPict->maximum());
    EXPECT_EQ(w.vsbPict->maximum(), 15000 - 483 * 15);
    EXPECT_EQ(w.MainImage->y(), 483 - 1000) << "the picture's bottom stays at the frame's bottom";

    // 1200 pixels less the status bar's 17 hold the whole 1000, so the bar goes. Its value has to
    // return to 0 with it, since a picture left scrolled could no longer be brought back by hand.
    setClient(400, 1200);
    EXPECT_TRUE(w.vsbPict->isHidden());
    EXPECT_EQ(w.vsbPict->value(), 0);
    EXPECT_EQ(w.MainImage->y(), 0);
}

TEST_F(MainViewFrmLayoutTest, TinyClientHeightLeavesNoFrameBelowTheBars)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(1000, 1000);
    // A screen no taller than the window keeps it from growing to hold its bars, and a menu
    // bar that takes nearly all the window's height leaves 10 pixels (150 twips).
    platform::machine::Facts facts = platform::machine::facts();
    // The limit is taken from the window as it stands now, so it must be set after the window is
    // shown and has the picture, and before the menu bar grows.
    facts.screenSize.setHeight(w.frameGeometry().height());
    platform::machine::setFacts(facts);
    w.menuBar()->setFixedHeight(w.menuBar()->height() + w.centralWidget()->height() - 10);
    forms::DoEvents();
    ASSERT_EQ(w.centralWidget()->height(), 10);
    w.Form_Resize();

    EXPECT_FALSE(w.hsbPict->isHidden());
    // Ten pixels less 17 for the status bar and 15 for the horizontal bar come to -22. The frame's
    // height must stop at 0 rather than take a negative size.
    EXPECT_EQ(w.picFrame->height(), 0);
}

struct ToolbarCase
{
    const char *name;
    bool quick;
    bool main;
};

class ToolbarBand : public MainViewFrmLayoutTest, public testing::WithParamInterface<ToolbarCase>
{
};

// The options and the toolbars' own visibility are set as pairs before the picture goes in,
// because the picture starts the layout that reads them.
TEST_P(ToolbarBand, FrameStartsBelowTheLowerToolbar)
{
    const ToolbarCase &c = GetParam();
    MainViewFrm &w = shown();
    MainModule::ShowQuickToolbar = c.quick;
    MainModule::ShowMainToolbar = c.main;
    w.Toolbar2->setVisible(c.quick);
    w.Toolbar1->setVisible(c.main);
    showPicture(1000, 1000);

    int expectedTop = 0;
    // With both shown, the main toolbar is the lower row, so its bottom edge decides.
    // QRect::bottom() is the last row of pixels inside the widget, hence the 1 added to reach the
    // first free one.
    if (c.main)
        expectedTop = w.Toolbar1->geometry().bottom() + 1;
    else if (c.quick)
        expectedTop = w.Toolbar2->geometry().bottom() + 1;
    if (c.main && c.quick) {
        EXPECT_EQ(w.Toolbar2->y(), 0) << "the quick toolbar is the top row";
        EXPECT_EQ(w.Toolbar1->y(), w.Toolbar2->height());
    }
    EXPECT_EQ(w.picFrame->y(), expectedTop);
    EXPECT_EQ(w.vsbPict->y(), expectedTop);
    // The picture of 1000 by 1000 needs both bars, so the 15 is the horizontal bar's thickness
    // between the frame and the status bar.
    EXPECT_EQ(w.picFrame->height() + 15, 300 - statusHeight() - expectedTop);
}

INSTANTIATE_TEST_SUITE_P(
    MainViewFrmLayout, ToolbarBand,
    testing::Values(ToolbarCase{"Both", true, true}, ToolbarCase{"QuickOnly", true, false},
                    ToolbarCase{"MainOnly", false, true}, ToolbarCase{"None", false, false}),
    [](const testing::TestParamInfo<ToolbarCase> &info) { return std::string(info.param.name); });

// 2550 twips are 170 pixels, which the pane takes from the left of the 400 wide client area. With
// the vertical bar also taken off, the frame is 400 - 170 - 15 = 215 wide.
TEST_F(MainViewFrmLayoutTest, FileBrowserPaneKeepsTheLeftStripWhileItsOptionIsOn)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(1000, 1000);
    MainModule::ShowFileBrowser = true;
    MainModule::FileBrowserWidth = 2550;
    // The option is on and no pane is made yet: the layout makes it to read its width, and it
    // waits hidden for the command that shows it.
    w.Form_Resize();
    // find() can come back with null, so the assertion that follows shows that the layout really
    // made the pane.
    frmFileBrowser *pane = forms::Form<frmFileBrowser>::find();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isHidden());
    EXPECT_EQ(pane->width(), 170);
    EXPECT_EQ(w.picFrame->x(), 170);
    EXPECT_EQ(w.picFrame->width(), 400 - 170 - 15);
    EXPECT_EQ(w.hsbPict->x(), 170);
    EXPECT_EQ(w.vsbPict->x(), 400 - 15);

    MainModule::ShowFileBrowser = false;
    w.Form_Resize();
    EXPECT_EQ(w.picFrame->x(), 0);
    // Switching the option off gives the strip back to the picture but leaves the pane loaded, so
    // it is unloaded here.
    forms::unload(*pane);
}

// The strip stays 30 twips, or 2 pixels, high, so the picture gains 15 of the bar's 17 pixels and
// not the whole height. The order matters: the option is applied first, and the new picture then
// brings the layout.
TEST_F(MainViewFrmLayoutTest, StatusBarOffIsADisabledStripStillTakenOffThePicture)
{
    hideToolbars();
    MainViewFrm &w = shown();
    MainModule::ShowStatusBar = false;
    w.applyStatusBarOption();
    showPicture(300, 1000);

    EXPECT_FALSE(w.StatusBar1->isEnabled());
    EXPECT_EQ(twipsGeometry(*w.StatusBar1).height(), 30);
    EXPECT_EQ(w.picFrame->height(), 300 - 2);

    MainModule::ShowStatusBar = true;
    w.applyStatusBarOption();
    // No new picture is set this time, so the layout is run by hand before the sizes are checked.
    w.Form_Resize();
    EXPECT_TRUE(w.StatusBar1->isEnabled());
    EXPECT_EQ(w.StatusBar1->height(), 17);
    EXPECT_EQ(w.picFrame->height(), 300 - 17);
}

// Outer sizes in twips; the window stays where it is and the snap lands on whole pixels.
struct MinimumCase
{
    const char *name;
    QSize before;
    QSize after;
};

class MinimumSize : public MainViewFrmLayoutTest, public testing::WithParamInterface<MinimumCase>
{
};

// The least outer size is 4565 by 4645 twips, which is not a whole number of pixels: 304.3 by
// 309.7. It goes up to 305 by 310 pixels, or 4575 by 4650 twips. So a window of 4560 twips, 304
// pixels, is still too narrow and gains one pixel.
TEST_P(MinimumSize, SnapsBackAndLaysTheNewSizeOut)
{
    const MinimumCase &c = GetParam();
    hideToolbars();
    MainViewFrm &w = shown();
    narrowMenus();
    showPicture(2000, 2000);
    w.move(30, 20);

    forms::resizeInTwips(w, c.before.width(), c.before.height());
    forms::DoEvents();

    EXPECT_EQ(twipsGeometry(w), QRect(QPoint(450, 300), c.after));
    // The picture is larger than the window both ways, so frame, bars and status bar together must
    // fill the client area exactly. A frame laid out for the size before the snap would leave
    // these sums short.
    EXPECT_EQ(w.picFrame->width() + 15, w.centralWidget()->width())
        << "the snapped size is laid out";
    EXPECT_EQ(w.picFrame->height() + 15 + statusHeight(), w.centralWidget()->height());
}

INSTANTIATE_TEST_SUITE_P(MainViewFrmLayout, MinimumSize,
                         testing::Values(MinimumCase{"Narrow", {3000, 6000}, {4575, 6000}},
                                         MinimumCase{"Low", {6000, 3000}, {6000, 4650}},
                                         MinimumCase{"Both", {3000, 3000}, {4575, 4650}},
                                         MinimumCase{"OnePixelNarrow", {4560, 6000}, {4575, 6000}}),
                         [](const testing::TestParamInfo<MinimumCase> &info) {
                             return std::string(info.param.name);
                         });

// A drag of the window's corner to a size below its least, in pixels of the client area.
struct DragCase
{
    const char *name;
    QSize dragged;
};

class DragBelowLeastSize : public MainViewFrmLayoutTest,
                           public testing::WithParamInterface<DragCase>
{
protected:
    void SetUp() override
    {
        MainViewFrmLayoutTest::SetUp();
        // The clock is taken over so that a test can let time pass by adding to m_now. The lambda
        // holds a pointer to this fixture, so it must be taken out again before the fixture goes
        // away.
        platform::process::setTickSource([this] { return m_now; });
    }
    void TearDown() override
    {
        // Taken out before the base class tears the window down, so that no later call reads m_now
        // through a fixture that is gone.
        platform::process::setTickSource({});
        MainViewFrmLayoutTest::TearDown();
    }
    win::DWORD m_now = 1000;
};

// The user drags the window's corner below its least size, long after the window appeared. While
// the border is still held, the window manager answers the snap back with the drag's size and
// the frame's place given as the client area's, as openbox does. The window snaps back with its
// frame where it stood, title bar on the screen.
TEST_P(DragBelowLeastSize, SnapsBackWithTheFrameWhereItStood)
{
    const QSize dragged = GetParam().dragged;
    hideToolbars();
    FakeWindowManager manager;
    MainViewFrm &w = shown(600, 450);
    narrowMenus();
    const QPoint frameAt(100, 80);
    forms::placeWindow(w, frameAt);
    manager.frame(w);
    forms::DoEvents();
    ASSERT_EQ(forms::frameRect(w).topLeft(), frameAt);
    // Moves the faked clock on by 5000 ticks without any real waiting, so that the window no
    // longer counts as just shown.
    m_now += 5000;

    // The first report is the drag itself: the place is unchanged and the size is smaller. The
    // second gives frameAt, the corner of the frame, as the place of the client area. A window
    // that took it at its word would have its frame shifted up and left by the thickness of its
    // borders and title bar.
    FakeWindowManager::reportGeometry(w, QRect(w.geometry().topLeft(), dragged));
    FakeWindowManager::reportGeometry(w, QRect(frameAt, dragged));
    // Resizes and moves can post further events, so several rounds are run before the final place
    // is read.
    for (int turn = 0; turn < 4; ++turn)
        forms::DoEvents();

    const QRect frame = forms::frameRect(w);
    EXPECT_EQ(frame.topLeft(), frameAt) << "frame at " << frame.x() << "," << frame.y();
    const QRect outer = twipsGeometry(w);
    EXPECT_GE(outer.width(), 4575);
    EXPECT_GE(outer.height(), 4650);
}

INSTANTIATE_TEST_SUITE_P(
    MainViewFrmLayout, DragBelowLeastSize,
    testing::Values(DragCase{"Both", {200, 150}}, DragCase{"Narrow", {200, 400}},
                    DragCase{"Low", {500, 150}},
                    // Past the window's own top: the window manager
                    // leaves the menu bar alone, then a sliver of it.
                    DragCase{"DownToTheMenuBar", {500, 18}}, DragCase{"PastTheTop", {1, 1}}),
    [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

// A picture set while the window is minimised must not touch the frame, which keeps 100 by 50. The
// pending layout is made up for on restoring, when the 1000 by 1000 picture gives both bars and a
// frame of 385 by 268.
TEST_F(MainViewFrmLayoutTest, MinimisedWindowIsLeftAloneAndLaidOutWhenRestored)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(100, 50);
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());

    showPicture(1000, 1000);
    EXPECT_EQ(w.picFrame->size(), QSize(100, 50)) << "untouched while minimised";

    w.showNormal();
    forms::DoEvents();
    EXPECT_FALSE(w.hsbPict->isHidden());
    EXPECT_FALSE(w.vsbPict->isHidden());
    EXPECT_EQ(w.picFrame->size(), QSize(385, 268));
}

// PictureTemp holds the keyboard focus for the window. It is kept outside the visible area instead
// of being hidden, because Qt gives no focus to a hidden widget. The scroll bars pass on the focus
// they are given.
TEST_F(MainViewFrmLayoutTest, FocusGoesToTheHiddenPictureAfterALayoutAndFromTheBars)
{
    MainViewFrm &w = shown();
    w.activateWindow();
    forms::DoEvents();
    ASSERT_TRUE(w.isActiveWindow());
    showPicture(1000, 1000);
    EXPECT_EQ(w.focusWidget(), w.PictureTemp);

    w.hsbPict->setFocus();
    EXPECT_EQ(w.focusWidget(), w.PictureTemp);
    w.vsbPict->setFocus();
    EXPECT_EQ(w.focusWidget(), w.PictureTemp);
    EXPECT_FALSE(w.PictureTemp->isHidden()) << "a hidden control could not hold the focus";
}

// The left edge is minus the width, so a picture 40 pixels wide stands at -600 twips. Its last
// column is then at -40 + 40 - 1 = -1, just outside the client area.
TEST_F(MainViewFrmLayoutTest, HiddenPictureStaysLeftOfTheClientAreaWhateverItsSize)
{
    MainViewFrm &w = shown();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    w.PictureTemp->setPicture(picture);
    EXPECT_EQ(w.PictureTemp->geometry().right(), -1);
    EXPECT_EQ(w.PictureTemp->Left(), -600);

    // The asked-for left of 0 is overruled: only the new width counts, and 3000 twips of it put
    // the left edge at -3000.
    w.PictureTemp->Move(0, 0, 3000, 15);
    EXPECT_EQ(w.PictureTemp->Left(), -3000);
}

// --- Scrolling ----------------------------------------------------------------------------

struct StepCase
{
    const char *name;
    int delta;
    int expected;
};

class ScrollBarSteps : public MainViewFrmLayoutTest, public testing::WithParamInterface<StepCase>
{
};

// The picture is 15000 twips wide in a frame of 6000, so the range ends at 9000, and the steps
// start from 1500. The picture's left edge must be the bar's value with its sign turned, also when
// the step is cut short.
TEST_P(ScrollBarSteps, StopAtTheEnds)
{
    const StepCase &c = GetParam();
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(1000, 200);
    ASSERT_EQ(w.hsbPict->maximum(), 15000 - 6000);
    w.hsbPict->setValue(1500);

    w.ScrollBarStep(*w.hsbPict, c.delta);

    EXPECT_EQ(w.hsbPict->value(), c.expected);
    EXPECT_EQ(w.MainImage->Left(), -c.expected);
}

// From 1500, a step of 7500 lands exactly on the end and 7501 is cut to it. The largest int added
// to 1500 does not fit an int, so a plain sum would overflow before any limit could be applied;
// the smallest one must simply stop at 0.
INSTANTIATE_TEST_SUITE_P(
    MainViewFrmLayout, ScrollBarSteps,
    testing::Values(StepCase{"SmallForward", 90, 1590}, StepCase{"SmallBack", -90, 1410},
                    StepCase{"Zero", 0, 1500}, StepCase{"ExactlyToTheEnd", 7500, 9000},
                    StepCase{"PastTheEnd", 7501, 9000}, StepCase{"PastTheStart", -1501, 0},
                    StepCase{"LargestDelta", std::numeric_limits<int>::max(), 9000},
                    StepCase{"SmallestDelta", std::numeric_limits<int>::min(), 0}),
    [](const testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

// Ranges of 16 bits stopped 32,767 twips short: a picture more than about 2,000 pixels larger
// than the window could not be scrolled to its end.
struct HugeCase
{
    const char *name;
    QSize picture;
    bool across;
};

class HugePicture : public MainViewFrmLayoutTest, public testing::WithParamInterface<HugeCase>
{
};

// 12000 pixels are 180000 twips. The tall picture leaves a range of 180000 - 4245 = 175755, and
// the wide one, which at 300 high also needs the vertical bar, 180000 - 5775 = 174225. Both are
// far past what 16 bits hold.
TEST_P(HugePicture, ScrollsToItsFarEdge)
{
    const HugeCase &c = GetParam();
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(c.picture.width(), c.picture.height());
    QScrollBar &bar = c.across ? *w.hsbPict : *w.vsbPict;
    ASSERT_FALSE(bar.isHidden());
    EXPECT_GT(bar.maximum(), 32767);

    w.ScrollBarStep(bar, std::numeric_limits<int>::max());

    const QRect image = w.MainImage->geometry();
    // QRect::right() and bottom() name the last pixel inside the rectangle, so the picture's far
    // edge meets the frame's at its size less 1.
    if (c.across)
        EXPECT_EQ(image.right(), w.picFrame->width() - 1);
    else
        EXPECT_EQ(image.bottom(), w.picFrame->height() - 1);
}

INSTANTIATE_TEST_SUITE_P(MainViewFrmLayout, HugePicture,
                         testing::Values(HugeCase{"Wide", {12000, 300}, true},
                                         HugeCase{"Tall", {300, 12000}, false}),
                         [](const testing::TestParamInfo<HugeCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainViewFrmLayoutTest, DraggingTheThumbMovesThePictureBeforeTheRelease)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(2000, 200);
    QScrollBar &bar = *w.hsbPict;
    // The thumb's rectangle comes from the style, which needs the bar's state. QScrollBar fills
    // such an option in a protected method, so the test copies range, position and steps by hand.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                    QStyle::SC_ScrollBarSlider, &bar);
    const QPoint from = thumb.center();
    const QPoint to = from + QPoint(60, 0);

    controls_test::mouse(bar, QEvent::MouseButtonPress, from);
    // A move event names no button as its cause but lists the left one as held, which is how Qt
    // describes a drag. The event is sent directly, so the position can be checked while the
    // button is still down.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(bar.mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &move);

    EXPECT_TRUE(bar.isSliderDown());
    EXPECT_GT(bar.value(), 0);
    EXPECT_EQ(w.MainImage->x(), -pixelsFromTwips(bar.value())) << "the picture follows the thumb";
    controls_test::mouse(bar, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(w.MainImage->x(), -pixelsFromTwips(bar.value()));
}

// --- Context help -------------------------------------------------------------------------

class MainViewFrmHelpTest : public MainViewFrmLayoutTest
{
protected:
    // The pages for the two topics are made before any help is asked for, and the recorder starts
    // last, so that launches during the base class's setup are not counted.
    void SetUp() override
    {
        MainViewFrmLayoutTest::SetUp();
        for (const char *topic : {"280", "510"})
            makeFile(QStringLiteral("c/Pictavo/help/pictavo/%1.html").arg(QLatin1String(topic)),
                     "<html></html>");
        recorder.emplace();
    }

    // The recorder goes before the base class tears down, the reverse of the order in which they
    // were set up.
    void TearDown() override
    {
        recorder.reset();
        MainViewFrmLayoutTest::TearDown();
    }

    // The topics shown, in order.
    QStringList topics() const
    {
        QStringList shown;
        // Takes the topic from the first argument of each launch: one that ends in /510.html gives
        // 510.html after the last slash and 510 before the first dot. value(0) gives an empty
        // string for a launch without arguments, so that would show up as an empty topic.
        for (const auto &start : recorder->starts())
            shown << start.arguments.value(0).section(u'/', -1).section(u'.', 0, 0);
        return shown;
    }

    // Optional so that recording can begin and end inside SetUp and TearDown and not with the
    // fixture object itself.
    std::optional<LaunchRecorder> recorder;
};

TEST_F(MainViewFrmHelpTest, ClickOnAScrollBarScrollsAndThenShowsItsTopic)
{
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(1000, 200);
    forms::setMousePointer(forms::vbArrowQuestion);

    // Moves the bar by a page as a click beside its thumb would, without needing a point to click
    // on. The scroll must still happen in help mode, with the topic coming on top of it.
    w.hsbPict->triggerAction(QAbstractSlider::SliderPageStepAdd);

    EXPECT_EQ(w.MainImage->Left(), -w.hsbPict->value());
    EXPECT_GT(w.hsbPict->value(), 0);
    EXPECT_EQ(topics(), QStringList{QStringLiteral("510")});
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault) << "the help mode ends";
    EXPECT_EQ(w.focusWidget(), w.PictureTemp);
}

TEST_F(MainViewFrmHelpTest, LayoutInHelpModeShowsThePictureAreaTopic)
{
    MainViewFrm &w = shown();
    // Set after the window is shown. A layout in help mode shows a topic and ends the mode, so one
    // during the showing would use it up too early.
    forms::setMousePointer(forms::vbArrowQuestion);
    w.Form_Resize();
    EXPECT_EQ(topics(), QStringList{QStringLiteral("510")});
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainViewFrmHelpTest, ShowContextHelpLetsTheHelpButtonUp)
{
    MainViewFrm &w = shown();
    // Called with the ordinary pointer: the topic is shown even when no help mode is on.
    w.ShowContextHelp(510);
    EXPECT_EQ(topics(), QStringList{QStringLiteral("510")});

    forms::Button &help2 = w.Toolbar1->button("Help2");
    ASSERT_FALSE(help2.isNull());
    // Pressed by hand so that the next call has something to let go of. Without the release, the
    // button would look pressed after the help mode had ended.
    help2.setValue(forms::tbrPressed);
    forms::setMousePointer(forms::vbArrowQuestion);
    w.ShowContextHelp(280);

    EXPECT_EQ(help2.value(), forms::tbrUnpressed);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_EQ(topics(), (QStringList{QStringLiteral("510"), QStringLiteral("280")}));
}

// --- Status bar ---------------------------------------------------------------------------

TEST_F(MainViewFrmHelpTest, StatusBarClicksInHelpModeShowTheirTopicsOnce)
{
    MainViewFrm &w = shown();
    forms::StatusBar &bar = *w.StatusBar1;

    // The mode is switched on again before each of the three clicks, because showing a topic ends
    // it.
    forms::setMousePointer(forms::vbArrowQuestion);
    controls_test::click(bar, middleOf(bar.panel(1)));
    forms::setMousePointer(forms::vbArrowQuestion);
    controls_test::click(bar, middleOf(bar.panel(3)));
    forms::setMousePointer(forms::vbArrowQuestion);
    w.StatusBar1_Click(); // a place of the bar that no panel covers

    // Three entries for three clicks: if a click on a panel were also answered as a click on the
    // bar itself, the list would be longer.
    EXPECT_EQ(topics(),
              (QStringList{QStringLiteral("280"), QStringLiteral("510"), QStringLiteral("510")}));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainViewFrmLayoutTest, FirstPanelWithoutAnImageSaysSo)
{
    forms::setAppTitle(QStringLiteral("Pictavo"));
    MainViewFrm &w = shown();
    forms::StatusBar &bar = *w.StatusBar1;
    // Makes sure that the test starts without an image, the case in which the first panel answers
    // with a message in place of the dialog.
    ASSERT_FALSE(w.mnuImageSize->isEnabled());
    EXPECT_FALSE(bar.panel(1).picture().isNull());
    EXPECT_EQ(bar.panel(1).toolTipText(),
              QStringLiteral("Click here to show Image Information dialog."));

    controls_test::click(bar, middleOf(bar.panel(3)));
    EXPECT_TRUE(driver().shown().isEmpty()) << "the other panels do nothing";

    // The answer is handed over before the click, because the click itself brings up the box.
    driver().answer(forms::vbOK);
    controls_test::click(bar, middleOf(bar.panel(1)));
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().at(0);
    EXPECT_EQ(box.text,
              QStringLiteral("An image is not open, unable to show Image Information dialog."));
    EXPECT_EQ(box.icon, forms::vbInformation);
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
}

TEST_F(MainViewFrmLayoutTest, FirstPanelWithAnImageOpensImageInformation)
{
    MainViewFrm &w = shown();
    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp"), 10, 7));
    ASSERT_TRUE(w.mnuImageSize->isEnabled());
    QString size;
    // The work runs while the dialog is up: it copies the label's text out, since the dialog may
    // be gone after the click, and then presses OK to close it.
    driver().work<frmImageInfo>([&size](frmImageInfo &d) {
        size = d.lblSize->text();
        d.CmdOK->click();
    });

    controls_test::click(*w.StatusBar1, middleOf(w.StatusBar1->panel(1)));

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("frmImageInfo"));
    EXPECT_TRUE(size.endsWith(QStringLiteral("(10x7 pixels)"))) << size.toStdString();
}

TEST_F(MainViewFrmLayoutTest, ImageInformationOfAPictureTooWideForItsSizeFieldLeavesTheSizeOut)
{
    // 70,000 pixels do not fit the dialog's 16-bit size; cut to 16 bits they would read 4,464.
    MainViewFrm &w = shown();
    // An ordinary file is opened first so that the window counts as having an image; the oversized
    // pixels then replace the opened ones without touching that state.
    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp")));
    showPicture(70000, 2);
    QString size;
    driver().work<frmImageInfo>([&size](frmImageInfo &d) {
        size = d.lblSize->text();
        d.CmdOK->click();
    });

    w.mnuImageSize_Click();

    EXPECT_FALSE(size.contains(QStringLiteral("pixels"))) << size.toStdString();
}

TEST_F(MainViewFrmLayoutTest, ImageInformationWithNoImageSaysSo)
{
    forms::setAppTitle(QStringLiteral("Pictavo"));
    MainViewFrm &w = shown();
    driver().answer(forms::vbOK);
    // The handler is called directly, and its wording differs from the message that the status
    // bar's first panel gives.
    w.mnuImageSize_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("An image has not been opened yet, unable to view image "
                             "information..."));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbInformation);
}

// --- Fitting the window to the picture ----------------------------------------------------

// The screen is 1024 by 768 pixels (15360 by 11520 twips); frames 120 twips both ways, menu
// and caption 570, status bar 255, no toolbars. Outer sizes in twips.
struct FitCase
{
    const char *name;
    QSize picture;
    QSize window;
    bool across;
    bool down;
};

class Fitting : public MainViewFrmLayoutTest, public testing::WithParamInterface<FitCase>
{
};

// The window is moved off the corner before the picture comes, so that finding it at 0, 0
// afterwards shows that the fitting moved it.
TEST_P(Fitting, WindowGoesToTheCornerAtTheFittedSize)
{
    const FitCase &c = GetParam();
    MainModule::AutosizeWindow = true;
    hideToolbars();
    narrowMenus();
    MainViewFrm &w = shown();
    w.move(100, 80);

    showPicture(c.picture.width(), c.picture.height());

    EXPECT_EQ(twipsGeometry(w), QRect(QPoint(0, 0), c.window));
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(!w.hsbPict->isHidden(), c.across);
    EXPECT_EQ(!w.vsbPict->isHidden(), c.down);
}

// A picture of 600 by 400 gives 9000 + 120 + 15 = 9135 across and 6000 + 120 + 570 + 255 + 15 =
// 6960 down. One too wide is held to 15360 and needs a horizontal bar, which adds 225: 6960 + 225
// = 7185. At 700 high that bar brings the sum to 11685, over the screen's 11520, so the height is
// cut too and both bars show. The 1016 wide case may pass the screen by the one spare pixel.
INSTANTIATE_TEST_SUITE_P(
    MainViewFrmLayout, Fitting,
    testing::Values(
        // Fitted to 1635 by 1725, raised to the minimum by the layout.
        FitCase{"SmallPicture", {100, 50}, {4575, 4650}, false, false},
        // The picture, the frames, the bars and one pixel more each way: it shows whole.
        FitCase{"FitsTheScreen", {600, 400}, {9135, 6960}, false, false},
        FitCase{"ExactlyAsWideAsTheScreen", {1016, 700}, {15375, 11460}, false, false},
        FitCase{"TooWide", {1500, 400}, {15360, 7185}, true, false},
        FitCase{"TooWideAndNearlyAsTall", {1500, 700}, {15360, 11520}, true, true},
        FitCase{"TooTall", {400, 1500}, {6360, 11520}, false, true},
        FitCase{"TooTallAndNearlyAsWide", {1010, 1500}, {15360, 11520}, true, true},
        FitCase{"LargerThanTheScreen", {1500, 1000}, {15360, 11520}, true, true}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// Without a picture the window is fitted to its small background, and the layout holds it where
// nothing is lost: every top menu on the menu bar's row (none behind its extension button), each
// toolbar on one row, and the docked pane's file list. Each way the window comes to have no
// picture is tried, and a drag to a smaller size after it.
TEST_F(MainViewFrmLayoutTest, TheWindowWithNoPictureKeepsItsLayoutWhole)
{
    MainModule::AutosizeWindow = true;
    MainModule::ShowMainToolbar = true;
    MainModule::ShowQuickToolbar = true;
    MainModule::FileBrowserWidth = 2550;
    MainModule::FileBrowserBar = 1935;
    MainViewFrm &w = shown(900, 600);
    // The pane is opened by its command, so it is visible; a pane made by the layout alone would
    // wait hidden and its file list could not be checked.
    w.mnuFileBrowser_Click();
    const frmFileBrowser *pane = forms::Form<frmFileBrowser>::find();
    ASSERT_TRUE(pane);
    const QString shown = picture(QStringLiteral("shown.bmp"), 700, 500);
    struct Step
    {
        const char *name;
        std::function<void()> run;
    };
    // The steps run in this order on the same window. Each of the first two opens the picture
    // again before losing it, and the drag relies on the second having left no picture.
    const QList<Step> steps = {
        {"a recent file that cannot be opened",
         [&] {
             MainModule::OpenImageFile(shown);
             driver().answer(forms::vbOK);
             MainModule::OpenRecentFile(QStringLiteral("C:\\Pictures\\gone.jpg"));
         }},
        {"the picture closed",
         [&] {
             MainModule::OpenImageFile(shown);
             w.mnuClear_Click();
         }},
        {"a drag to a smaller size", [&] { w.resize(80, 60); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // The size the layout asks for comes once its own resize event is over.
        forms::DoEvents();
        forms::DoEvents();

        // Confirms that the step really ended without an image, since the checks that follow are
        // about that state.
        ASSERT_TRUE(MainModule::CurrentImageFile.isEmpty());
        const QRect outer = twipsGeometry(w);
        EXPECT_GE(outer.width(), 4565);
        EXPECT_GE(outer.height(), 4645);
        const QMenuBar &menus = *w.menuBar();
        for (QAction *menu : menus.actions()) {
            // Menus that are hidden without an image have no place on the row and are passed over.
            if (!menu->isVisible())
                continue;
            const QRect place = menus.actionGeometry(menu);
            EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
            EXPECT_TRUE(menus.rect().contains(place)) << menu->text().toStdString();
        }
        // A toolbar as high as its size hint has one row; buttons wrapped to a second would make
        // it higher.
        for (const forms::Toolbar *toolbar : {w.Toolbar2, w.Toolbar1})
            EXPECT_EQ(toolbar->height(), toolbar->sizeHint().height())
                << toolbar->objectName().toStdString() << " keeps one row";
        EXPECT_TRUE(pane->File1->isVisible());
        EXPECT_GE(pane->File1->height(), pixelsFromTwips(frmFileBrowser::MinTreeHeight));
        EXPECT_LT(pane->File1->geometry().bottom(), pane->Text1->y());
        EXPECT_LE(pane->geometry().bottom(), w.StatusBar1->y());
    }
    EXPECT_TRUE(driver().problems().isEmpty()) << driver().problems().join(u'\n').toStdString();
}

// The Edit menu comes back with a picture; a window that was as narrow as the menus without
// it grows so that Help does not go behind the extension button, though nothing is fitted.
TEST_F(MainViewFrmLayoutTest, AMenuShownAgainWidensANarrowWindowToKeepTheRowWhole)
{
    hideToolbars();
    MainViewFrm &w = shown();
    // Takes the Edit menu off the row, so that the least width found below is that of a shorter
    // row.
    MainModule::SetNoImageState();
    // Menus wider than the classic least width, so that they decide the window's.
    QFont large = w.menuBar()->font();
    large.setPixelSize(16);
    w.menuBar()->setFont(large);
    ASSERT_GT(forms::menuBarRowWidth(*w.menuBar()), 4565 / forms::TwipsPerPixel);
    // 80 pixels is far below the least width, so the window comes back to the narrowest it accepts
    // without the Edit menu. That width is what the later one is compared with.
    w.resize(80, w.height());
    forms::DoEvents();
    forms::DoEvents();
    const int narrow = w.width();
    ASSERT_FALSE(w.mnuEdit->menuAction()->isVisible());

    // The picture is only 50 by 40 and fitting is off from SetUp, so the wider window can be put
    // down to the returning menu.
    MainModule::OpenImageFile(picture(QStringLiteral("shown.bmp"), 50, 40));
    forms::DoEvents();
    forms::DoEvents();

    ASSERT_TRUE(w.mnuEdit->menuAction()->isVisible());
    EXPECT_GT(w.width(), narrow);
    const QMenuBar &menus = *w.menuBar();
    for (QAction *menu : menus.actions()) {
        if (!menu->isVisible())
            continue;
        EXPECT_TRUE(menus.rect().contains(menus.actionGeometry(menu)))
            << menu->text().toStdString();
    }
}

TEST_F(MainViewFrmLayoutTest, FittingCountsTheToolbarBand)
{
    MainModule::AutosizeWindow = true;
    // Wide enough that the toolbars keep one row each, before and after the fitting.
    MainViewFrm &w = shown(900, 300);
    // The main toolbar is the lower row, so its bottom edge measures both rows. The next check
    // would fail if it stood alone at the top.
    const int band = w.Toolbar1->geometry().bottom() + 1;
    ASSERT_GT(band, w.Toolbar1->height()) << "both toolbars are shown";

    showPicture(800, 400);

    // The width is 800 * 15 + 120 + 15 = 12135. The height is the 6960 of a 400 high picture with
    // the band added, so a fitting that forgot the toolbars would be short by exactly the band.
    EXPECT_EQ(twipsGeometry(w), QRect(0, 0, 12135, 6960 + forms::twipsFromPixels(band)));
    EXPECT_TRUE(w.hsbPict->isHidden());
    EXPECT_TRUE(w.vsbPict->isHidden());
    EXPECT_EQ(w.picFrame->geometry(), QRect(0, band, 800, 400));
    // The window has become narrower than it was; the band must not have wrapped, or the height
    // worked out from it would no longer be right.
    EXPECT_EQ(w.Toolbar1->geometry().bottom() + 1, band);
}

TEST_F(MainViewFrmLayoutTest, FittingMakesRoomForTheFileBrowserPane)
{
    MainModule::AutosizeWindow = true;
    hideToolbars();
    MainViewFrm &w = shown();
    MainModule::ShowFileBrowser = true;
    // A plain widget is registered under the pane's name, so the layout takes its width of 170
    // pixels without the real pane's contents having a say.
    QWidget *pane = new QWidget(w.centralWidget());
    forms::detail::adopt(*pane, QStringLiteral("frmFileBrowser"));
    pane->setGeometry(0, 0, 170, 200);

    // As the plain fitting (9135 by 6960 twips), with the pane's 170 pixels beside the picture.
    showPicture(600, 400);
    EXPECT_EQ(twipsGeometry(w), QRect(0, 0, 9135 + forms::twipsFromPixels(170), 6960));
    EXPECT_EQ(w.picFrame->geometry(), QRect(170, 0, 600, 400));
    EXPECT_TRUE(w.hsbPict->isHidden());

    // A picture that fits the screen only without the pane gets the horizontal bar.
    showPicture(1000, 400);
    // Without the pane, 1000 * 15 + 135 = 15135 would fit the screen's 15360. The pane's 2550
    // bring it to 17685, so the window is held to the screen and the picture has to scroll.
    EXPECT_EQ(twipsGeometry(w).width(), 15360);
    EXPECT_FALSE(w.hsbPict->isHidden());

    // The option goes off first: while it is on, a layout that finds no pane makes one, which
    // would follow the unloading.
    MainModule::ShowFileBrowser = false;
    forms::unload(*pane);
}

// The same picture size as in the fitting table, this time through a real file, so opening must
// lead to the same 9135 by 6960 window.
TEST_F(MainViewFrmLayoutTest, OpeningAPictureFitsTheWindow)
{
    MainModule::AutosizeWindow = true;
    hideToolbars();
    MainViewFrm &w = shown();
    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp"), 600, 400));
    EXPECT_EQ(twipsGeometry(w), QRect(0, 0, 9135, 6960));
    EXPECT_EQ(w.picFrame->size(), QSize(600, 400));
}

TEST_F(MainViewFrmLayoutTest, AnotherPictureLargerThanTheScreenGetsItsOwnRanges)
{
    // The window already covers the screen, so the second fitting changes no size and raises
    // no resize event; the bars must still take the new picture's ranges.
    MainModule::AutosizeWindow = true;
    hideToolbars();
    MainViewFrm &w = shown();
    showPicture(1500, 1000);
    ASSERT_EQ(twipsGeometry(w), QRect(0, 0, 15360, 11520));

    showPicture(1600, 1100);

    const int frameWidth = forms::twipsFromPixels(w.picFrame->width());
    const int frameHeight = forms::twipsFromPixels(w.picFrame->height());
    // Ranges left over from the first picture would be 100 pixels, or 1500 twips, too small each
    // way, and the new picture's far edges could not be reached.
    EXPECT_EQ(w.hsbPict->maximum(), 1600 * 15 - frameWidth);
    EXPECT_EQ(w.vsbPict->maximum(), 1100 * 15 - frameHeight);
}

struct StayCase
{
    const char *name;
    bool maximised;
};

class NoFitting : public MainViewFrmLayoutTest, public testing::WithParamInterface<StayCase>
{
};

// Two separate reasons to leave the window's size alone: the option is off, as SetUp leaves it, or
// the option is on but the window is maximised. The picture's frame must still take its new size.
TEST_P(NoFitting, OnlyLaysTheWindowOut)
{
    hideToolbars();
    MainViewFrm &w = shown();
    w.move(100, 80);
    if (GetParam().maximised) {
        MainModule::AutosizeWindow = true;
        w.showMaximized();
        forms::DoEvents();
        ASSERT_TRUE(w.isMaximized());
    }
    // Read after any maximising has been carried out, so that the comparison covers just the
    // change of picture.
    const QRect before = w.geometry();

    showPicture(120, 90);

    EXPECT_EQ(w.geometry(), before);
    EXPECT_EQ(w.isMaximized(), GetParam().maximised);
    EXPECT_EQ(w.picFrame->size(), QSize(120, 90));
}

INSTANTIATE_TEST_SUITE_P(MainViewFrmLayout, NoFitting,
                         testing::Values(StayCase{"AutosizeOff", false},
                                         StayCase{"Maximised", true}),
                         [](const testing::TestParamInfo<StayCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainViewFrmLayoutTest, APictureOpenedBeforeTheWindowIsShownFitsAsOneOpenedLater)
{
    // The start image is opened while the window loads, before its bars have their sizes.
    MainModule::AutosizeWindow = true;
    MainViewFrm &w = window();
    // Wide enough that both toolbars keep one row each.
    MainModule::OpenImageFile(picture(QStringLiteral("start.bmp"), 800, 400));
    w.show();
    forms::DoEvents();
    const QSize atStart = w.size();

    MainModule::OpenImageFile(picture(QStringLiteral("later.bmp"), 810, 400));
    forms::DoEvents();
    // The second picture is 10 pixels wider and just as high, so the window may differ by that
    // alone. Any other difference would mean that the first fitting counted on heights the
    // toolbars or status bar did not have yet.
    EXPECT_EQ(w.size(), atStart + QSize(10, 0));
    EXPECT_EQ(w.picFrame->height(), 400) << "no room is left below the picture";
}
