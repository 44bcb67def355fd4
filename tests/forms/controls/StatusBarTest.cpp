/*
 * Checks a status bar made of panels: how they are numbered and found, how they divide the width,
 * and which events, tooltips and texts they give. Panel positions and widths are in twips while
 * the widget and the mouse work in pixels, so the tests convert between the two at 15 twips to the
 * pixel. Clicks are logged as strings in one list, which makes the order of panel events and bar
 * events part of what is compared. Layout tests show the form first and then change sizes or
 * texts.
 */
#include "KitFixture.h"

#include "Clock.h"
#include "ControlEvents.h"
#include "RuntimeFormat.h"
#include "StatusBar.h"
#include "Twips.h"

#include <QPixmap>

using namespace forms;
using namespace controls_test;

namespace {

class StatusBarTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        form.resize(600, 400);
        bar = new StatusBar(&form);
        QObject::connect(bar, &StatusBar::PanelClick, [this](Panel *panel) {
            events << QStringLiteral("PanelClick %1").arg(panel->index());
        });
        QObject::connect(bar, &StatusBar::Click, [this] { events << QStringLiteral("Click"); });
        QObject::connect(bar, &StatusBar::PanelDblClick, [this](Panel *panel) {
            events << QStringLiteral("PanelDblClick %1").arg(panel->index());
        });
        QObject::connect(bar, &StatusBar::DblClick,
                         [this] { events << QStringLiteral("DblClick"); });
    }

    // The main window's four panels: a picture panel and three texts.
    void addMainPanels()
    {
        QPixmap info(16, 16);
        info.fill(Qt::blue);
        Panels &panels = bar->panels();
        // The four panels cover the three ways of sizing: this one has a fixed width, the second
        // is a spring that takes spare room, and the last two fit their contents.
        panels.add(0, QStringLiteral("info"), QString(), sbrText, QIcon(info)).setWidth(420);
        panels.add(0, QStringLiteral("name"), QStringLiteral("Pictavo")).setAutoSize(sbrSpring);
        panels.add(0, QStringLiteral("size"), QStringLiteral("Version 3.1"))
            .setAutoSize(sbrContents);
        panels.add(0, QStringLiteral("dims"), QStringLiteral("(No File)")).setAutoSize(sbrContents);
        for (int i = 1; i <= 4; ++i)
            bar->panel(i).setMinWidth(600);
    }

    QPoint middleOf(const Panel &panel) const
    {
        // Finds the centre in twips first and converts it once, giving a pixel point that suits
        // both the mouse helpers and panelAt.
        return {pixelsFromTwips(panel.left() + panel.width() / 2), bar->height() / 2};
    }

    QWidget form;
    StatusBar *bar = nullptr;
    QStringList events;
};

TEST_F(StatusBarTest, PanelsAreNumberedFromOneAndFoundByKey)
{
    addMainPanels();
    EXPECT_EQ(bar->panels().count(), 4);
    EXPECT_EQ(bar->panel(QStringLiteral("size")).index(), 3);
    EXPECT_EQ(bar->panel(2).text(), QStringLiteral("Pictavo"));
    EXPECT_TRUE(bar->panels().add(0, QStringLiteral("name")).isNull()) << "key taken";
    EXPECT_TRUE(bar->panels().add(7).isNull()) << "position out of range";
    // Inserting at 1 moves "size" from 3 to 4, while its key still finds it.
    EXPECT_EQ(bar->panels().add(1, QStringLiteral("first")).index(), 1);
    EXPECT_EQ(bar->panel(QStringLiteral("size")).index(), 4);
    EXPECT_TRUE(bar->panels().remove(QStringLiteral("first")));
    EXPECT_FALSE(bar->panels().remove(9));
}

TEST_F(StatusBarTest, AMissingPanelIsInertAndStaysEmpty)
{
    addMainPanels();
    // A lookup that fails still returns a reference, so callers can write to it without a check.
    // What is written must not stick, or the next failed lookup would show the text "lost".
    Panel &missing = bar->panel(12);
    EXPECT_TRUE(missing.isNull());
    missing.setText(QStringLiteral("lost"));
    missing.setToolTipText(QStringLiteral("lost"));
    EXPECT_EQ(bar->panel(QStringLiteral("nope")).text(), QString());
    EXPECT_EQ(bar->panel(QStringLiteral("nope")).toolTipText(), QString());
    EXPECT_EQ(missing.index(), 0);
}

TEST_F(StatusBarTest, SpringsShareTheRoomTheOthersLeave)
{
    addMainPanels();
    // 2400 twips are 160 pixels, wide enough that the short version text does not reach the
    // minimum.
    bar->panel(3).setMinWidth(2400);
    form.show();
    // These are references, so the later reads see each new layout without looking the panels up
    // again.
    const Panel &info = bar->panel(1);
    const Panel &name = bar->panel(2);
    const Panel &size = bar->panel(3);
    const Panel &dims = bar->panel(4);
    // The common minimum of 600 does not widen this panel: a fixed width of 420 is kept as given.
    EXPECT_EQ(info.width(), 420);
    EXPECT_EQ(size.width(), 2400) << "short contents keep the minimum width";
    EXPECT_EQ(dims.left() + dims.width(), twipsFromPixels(600))
        << "the last panel ends at the edge";

    // With a single spring, the full 200 extra pixels, 3000 twips, go to it and the other panels
    // keep their widths.
    const int springBefore = name.width();
    form.resize(800, 400);
    EXPECT_EQ(name.width(), springBefore + twipsFromPixels(200)) << "the spring takes new room";

    const int springWide = name.width();
    bar->panel(3).setText(QStringLiteral("123,456,789 bytes, a text longer than the minimum"));
    EXPECT_GT(size.width(), 2400) << "contents panels grow with their text";
    // What the contents panel gains beyond its minimum is taken from the spring twip for twip, so
    // the total still fills the bar.
    EXPECT_EQ(name.width(), springWide - (size.width() - 2400)) << "and the spring gives way";

    // A hidden panel gives up its room, and the last panel must still end at the right edge, 800
    // pixels.
    bar->panel(3).setVisible(false);
    EXPECT_EQ(dims.left() + dims.width(), twipsFromPixels(800));
}

TEST_F(StatusBarTest, APanelClickComesBeforeTheBarsClick)
{
    addMainPanels();
    form.show();
    click(*bar, middleOf(bar->panel(1)));
    click(*bar, middleOf(bar->panel(3)));
    // The right button adds nothing to the log, so three clicks leave only two pairs of events.
    click(*bar, middleOf(bar->panel(1)), Qt::RightButton);
    EXPECT_EQ(events, (QStringList{QStringLiteral("PanelClick 1"), QStringLiteral("Click"),
                                   QStringLiteral("PanelClick 3"), QStringLiteral("Click")}));
}

TEST_F(StatusBarTest, ADoubleClickIsOneClickAndThenTheDoubleClick)
{
    addMainPanels();
    form.show();
    // The second press raises the double-click pair instead of another click pair. As with single
    // clicks, the panel's event comes before the bar's.
    doubleClick(*bar, middleOf(bar->panel(2)));
    EXPECT_EQ(events, (QStringList{QStringLiteral("PanelClick 2"), QStringLiteral("Click"),
                                   QStringLiteral("PanelDblClick 2"), QStringLiteral("DblClick")}));
}

TEST_F(StatusBarTest, ADisabledBarRaisesNothing)
{
    addMainPanels();
    form.show();
    // The main window's way of switching the bar off: a disabled strip 30 twips high.
    bar->setEnabled(false);
    // The width goes in as twips and comes out unchanged; 30 twips in height make 2 pixels.
    resizeInTwips(*bar, bar->width() * TwipsPerPixel, 30);
    EXPECT_EQ(bar->height(), 2);
    // QRect's bottom is the last row inside the rectangle, hence the form's height minus one.
    EXPECT_EQ(bar->geometry().bottom(), form.height() - 1) << "still docked at the bottom";
    // With only rows 0 and 1 left, y = 1 is still inside the bar, so the silence comes from the
    // disabled state and not from a miss.
    click(*bar, QPoint(5, 1));
    doubleClick(*bar, QPoint(5, 1));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(StatusBarTest, EachPanelHasItsOwnToolTip)
{
    addMainPanels();
    form.show();
    bar->panel(1).setToolTipText(QStringLiteral("Click here to show Image Information dialog."));
    bar->panel(2).setText(QStringLiteral("a.jpg"));
    bar->panel(2).setToolTipText(QStringLiteral("a.jpg"));
    Panel *under = bar->panelAt(middleOf(bar->panel(2)));
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->toolTipText(), QStringLiteral("a.jpg"));
    EXPECT_EQ(bar->panelAt(middleOf(bar->panel(1)))->toolTipText(),
              QStringLiteral("Click here to show Image Information dialog."));
    bar->setBarStyle(sbrSimple);
    EXPECT_EQ(bar->panelAt(middleOf(bar->panel(2))), nullptr) << "a simple bar has no panels";
}

TEST_F(StatusBarTest, TimeAndDatePanelsShowTheClock)
{
    const QDateTime moment(QDate(2001, 3, 4), QTime(17, 5, 9));
    // A fixed clock keeps the expected texts the same on every run.
    platform::clock::set([moment] { return moment; });
    // The first panel is read again after the second is added, so adding must leave earlier
    // references valid. A time panel shows the clock but keeps its own text, which is why
    // displayText and text differ.
    Panel &time = bar->panels().add(0, QStringLiteral("time"), QStringLiteral("ignored"), sbrTime);
    Panel &date = bar->panels().add(0, QStringLiteral("date"), QString(), sbrDate);
    EXPECT_EQ(time.displayText(), rt::Format(moment.time(), QStringLiteral("Short Time")));
    EXPECT_EQ(date.displayText(), rt::Format(moment.date(), QStringLiteral("Short Date")));
    EXPECT_EQ(time.text(), QStringLiteral("ignored"));
}

} // namespace
