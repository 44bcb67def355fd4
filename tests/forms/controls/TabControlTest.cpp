/*
 * Exercises a tabbed container through its calls and through simulated mouse and key events. The
 * fixture puts a three-tab control on a form and records Click events as pairs, so a test acts and
 * then compares the pairs with the state read back. The fixture does not show the form; tests that
 * check visibility or send input do so first. The last test builds a dialog of its own, because it
 * follows the keyboard focus and the buttons outside the control.
 */
#include "KitFixture.h"

#include "ControlEvents.h"
#include "Controls.h"
#include "TabControl.h"
#include "Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace forms;
using namespace controls_test;

namespace {

class TabControlTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        form.resize(600, 400);
        tabs = new TabControl(&form, 3);
        moveInTwips(*tabs, 240, 240, 7455, 4695);
        tabs->setTabCaption(0, QStringLiteral("&Browse"));
        tabs->setTabCaption(1, QStringLiteral("Favorite &Shows"));
        tabs->setTabCaption(2, QStringLiteral("&Recent Shows"));
        // The signal hands over just the previous tab. The current one is read inside the handler,
        // so the second number of a pair proves that the change was made before the event came.
        QObject::connect(tabs, &TabControl::Click, [this](int previous) {
            clicks.append({previous, tabs->tab()});
        });
    }

    void clickTab(int index)
    {
        // The point comes from the bar's own rectangle for that tab, so it stays right when a
        // caption changes the tab widths.
        QTabBar *bar = tabs->tabBar();
        click(*bar, bar->tabRect(index).center());
    }

    QWidget form;
    TabControl *tabs = nullptr;
    QList<QPair<int, int>> clicks; // (previous tab, tab at the time of the event)
};

TEST_F(TabControlTest, ControlsOnAPageKeepTheControlsCoordinatesAndShowWithTheirTab)
{
    auto *label = new QLabel(QStringLiteral("Select Drive:"), tabs->page(0));
    moveInTwips(*label, 120, 480, 1500, 255);
    auto *list = new QLabel(QStringLiteral("favourites"), tabs->page(1));
    form.show();

    // At 15 twips per pixel, 120 and 480 become 8 and 32. Mapping to the control gives the same
    // point, so a page's origin is the control's own corner, above the tab row.
    EXPECT_EQ(label->mapTo(tabs, QPoint(0, 0)), QPoint(8, 32)) << "the tab row counts";
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(list->isVisible());
    tabs->setTab(1);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(tabs->page(3), nullptr);
}

TEST_F(TabControlTest, ClickComesWithThePreviousTabForCodeAndMouseAlike)
{
    form.show();
    tabs->setTab(2);
    clickTab(1);
    tabs->setTab(1);  // already current: nothing
    tabs->setTab(7);  // no such tab: nothing
    tabs->setTab(-1); // nor this
    // Five calls leave two entries: setTab(2) from the starting tab 0, then the mouse click from 2
    // to 1.
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0], qMakePair(0, 2)) << "the new tab is current when Click comes";
    EXPECT_EQ(clicks[1], qMakePair(2, 1));
    EXPECT_EQ(tabs->caption(), QStringLiteral("Favorite &Shows"));
}

TEST_F(TabControlTest, ADisabledTabCannotBeChosenButCodeMayStillShowIt)
{
    form.show();
    tabs->setTabEnabled(2, false);
    clickTab(2);
    EXPECT_EQ(tabs->tab(), 0);

    // The keys go to the page on show, so the control has to handle keys that arrive there.
    // Backwards from 0 the wrap meets disabled tab 2 first and goes on to 1.
    key(*tabs->page(0), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->tab(), 1);
    key(*tabs->page(1), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->tab(), 0) << "Ctrl+Tab passes over the disabled tab and wraps round";
    key(*tabs->page(0), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->tab(), 1) << "backwards, again over the disabled tab";

    auto *button = new QPushButton(QStringLiteral("Details"), tabs->page(2));
    tabs->setTab(2);
    EXPECT_EQ(tabs->tab(), 2);
    EXPECT_FALSE(button->isEnabled()) << "a disabled tab's controls are disabled with it";
    // The button was added while its tab was disabled and is not touched itself; its state follows
    // the page's.
    tabs->setTabEnabled(2, true);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(TabControlTest, HidingTheCurrentTabMovesToTheNextShownOne)
{
    form.show();
    tabs->setTab(1);
    // Drops the pair recorded by setTab(1), so the count below covers the hiding alone.
    clicks.clear();
    tabs->setTabVisible(1, false);
    EXPECT_FALSE(tabs->tabVisible(1));
    EXPECT_EQ(tabs->tab(), 2);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0].first, 1);
    key(*tabs->page(2), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->tab(), 0);
    key(*tabs->page(0), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->tab(), 2) << "the hidden tab is passed over";
}

TEST_F(TabControlTest, TheNumberOfTabsCanChange)
{
    tabs->setTab(2);
    tabs->setTabs(5);
    EXPECT_EQ(tabs->tabs(), 5);
    // A new tab's default caption carries its zero-based index.
    EXPECT_EQ(tabs->tabCaption(4), QStringLiteral("Tab 4"));
    ASSERT_NE(tabs->page(4), nullptr);
    clicks.clear();
    // Tabs 2 to 4 go, the current one among them. The check accepts either remaining tab as the
    // new current one.
    tabs->setTabs(2);
    EXPECT_EQ(tabs->tabs(), 2);
    EXPECT_LT(tabs->tab(), 2) << "the current tab went with the others";
    EXPECT_EQ(tabs->page(2), nullptr);
    tabs->setTabs(0);
    EXPECT_EQ(tabs->tabs(), 1) << "one tab always stays";
}

TEST_F(TabControlTest, MouseMovesOverTheControlComeInTwips)
{
    form.show();
    QList<QPointF> moves;
    QObject::connect(tabs, &TabControl::MouseMove, [&moves](int, int, double x, double y) {
        moves.append({x, y});
    });
    // Both events land on children of the control, which reports them itself: 100 and 200 pixels
    // times 15 give 1500 and 3000, and 5 and 6 give 75 and 90.
    mouse(*tabs->page(0), QEvent::MouseMove, QPoint(100, 200));
    mouse(*tabs->tabBar(), QEvent::MouseMove, QPoint(5, 6));
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0], QPointF(1500, 3000));
    EXPECT_EQ(moves[1], QPointF(75, 90));
}

} // namespace

// A tab chosen from the keyboard while a control of the page that goes has the focus: the focus
// goes to the tab row, not on along the tab order past the hidden pages to the Help button
// below them, so the next Enter presses the dialog's default button.
TEST_F(TabControlTest, ATabChosenByKeyTakesTheFocusToTheTabRowNotToTheHelpButton)
{
    struct Case
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    const Case cases[] = {
        {"access key", Qt::Key_S, Qt::AltModifier, 1},
        {"access key of the last tab", Qt::Key_R, Qt::AltModifier, 2},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        dialog.resize(600, 400);
        auto *pages = new TabControl(&dialog, 3);
        moveInTwips(*pages, 240, 240, 7455, 3000);
        pages->setTabCaption(0, QStringLiteral("&Browse"));
        pages->setTabCaption(1, QStringLiteral("Favorite &Shows"));
        pages->setTabCaption(2, QStringLiteral("&Recent Shows"));
        QList<QCheckBox *> boxes;
        for (int i = 0; i < 3; ++i) {
            boxes << checkBox(*pages->page(i), "Check", QStringLiteral("Option"),
                              {240, 600, 2000, 285});
        }
        // Help is made before OK, so it comes first in Qt's tab order after the boxes. Focus that
        // moved on from a hidden box would stop there, and Enter would press Help instead of the
        // default button.
        QPushButton *help =
            button(dialog, "CmdHelp", QStringLiteral("Help"), {240, 3500, 1215, 420});
        QPushButton *ok = button(dialog, "CmdOK", QStringLiteral("OK"), {1600, 3500, 1215, 420});
        ok->setDefault(true);
        int helpPressed = 0;
        int okPressed = 0;
        QObject::connect(help, &QPushButton::clicked, [&helpPressed] { ++helpPressed; });
        QObject::connect(ok, &QPushButton::clicked, [&okPressed] { ++okPressed; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        boxes[0]->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), boxes[0]);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key), c.modifiers);
        ASSERT_EQ(pages->tab(), c.tab);
        EXPECT_EQ(QApplication::focusWidget(), pages->tabBar());
        // The tab row has no use for Enter, so the key passes up to the dialog, which clicks its
        // default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(helpPressed, 0);
        EXPECT_EQ(okPressed, 1);
    }
}
