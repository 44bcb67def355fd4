/*
 * Opens popup menus and checks what was chosen, which handlers ran and what state the menu is left
 * in. PopupMenu does not return until the menu has closed, so whatever is to happen inside it must
 * be arranged before the call. Most tests queue work or an answer with the driver, which deals
 * with each window as it opens and keeps a record of those shown. The last two switch the driver
 * off and use a zero timer to act on the real menu.
 */
#include "KitFixture.h"

#include "ControlEvents.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PopupMenu.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using namespace forms;
using namespace controls_test;

namespace {

// A dialog's quick-folder popup: a close item, a line and twelve folders, in a menu that is not
// shown in the menu bar.
class PopupMenuTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        form.resize(400, 300);
        mnuPopup = addMenu(bar, QStringLiteral("mnuPopup"), QStringLiteral("Popup"), false);
        mnuCloseMenu = addMenuItem(*mnuPopup, QStringLiteral("mnuCloseMenu"),
                                   QStringLiteral(">>  Close Menu  <<          (Esc)"));
        addMenuItem(*mnuPopup, QStringLiteral("mnuLine1"), QStringLiteral("-"));
        for (int n = 1; n <= 12; ++n) {
            MenuItem *folder = addMenuItem(*mnuPopup, QStringLiteral("mnuFolder%1").arg(n),
                                           QStringLiteral("Folder %1").arg(n));
            // The loop number is captured by value, so each folder's handler records its own
            // number and not the last one.
            QObject::connect(folder, &MenuItem::Click, [this, n] { chosen << n; });
        }
    }

    QWidget form;
    QMenuBar bar;
    QMenu *mnuPopup = nullptr;
    MenuItem *mnuCloseMenu = nullptr;
    QList<int> chosen;
};

TEST_F(PopupMenuTest, TheChosenItemsHandlerHasRunWhenPopupMenuReturns)
{
    // Queued ahead of the call, because the next line blocks until the menu is closed. The job
    // chooses an item, which closes the menu and lets the call return.
    driver().work<QMenu>(
        [](QMenu &menu) { EXPECT_TRUE(choose(menu, QStringLiteral("mnuFolder3"))); });
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    EXPECT_EQ(chosen, QList<int>{3});
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("mnuPopup"));
    EXPECT_FALSE(mnuPopup->isVisible());
}

TEST_F(PopupMenuTest, TheDefaultItemIsBoldForThisPopupOnly)
{
    // Both values are collected while the menu is open, since the popup's details and its default
    // item are gone once it closes. The optional also shows whether the job ran at all.
    std::optional<PopupInfo> info;
    QAction *defaultWhileOpen = nullptr;
    driver().work<QMenu>([&](QMenu &menu) {
        info = popupInfo(menu);
        defaultWhileOpen = menu.defaultAction();
        // Items can be picked by caption as well as by object name.
        EXPECT_TRUE(choose(menu, QStringLiteral(">>  Close Menu  <<          (Esc)")));
    });
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);

    EXPECT_EQ(defaultWhileOpen, mnuCloseMenu);
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->atPointer);
    EXPECT_EQ(info->defaultItem, QStringLiteral("mnuCloseMenu"));
    EXPECT_EQ(info->flags, vbPopupMenuRightButton);
    EXPECT_EQ(mnuPopup->defaultAction(), nullptr) << "put back after the popup";
    EXPECT_FALSE(popupInfo(*mnuPopup).has_value());
    EXPECT_TRUE(chosen.isEmpty()) << "the close item has no command";
}

TEST_F(PopupMenuTest, APointOfTheWindowIsGivenInTwips)
{
    form.show();
    std::optional<PopupInfo> info;
    driver().work<QMenu>([&info](QMenu &menu) { info = popupInfo(menu); });
    // At 15 twips to the pixel, 195 becomes 13 and 345 becomes 23. The given point is relative to
    // the form, so it is compared with that pixel position mapped to the screen.
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, 45 + 150, 45 + 300, mnuCloseMenu);
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->atPointer);
    EXPECT_EQ(info->x, 195);
    EXPECT_EQ(info->y, 345);
    EXPECT_EQ(info->globalPosition, form.mapToGlobal(QPoint(13, 23)));
}

TEST_F(PopupMenuTest, HiddenDisabledAndSeparatorItemsCannotBeChosen)
{
    for (int n = 4; n <= 12; ++n)
        findMenuItem(*mnuPopup, QStringLiteral("mnuFolder%1").arg(n))->setVisible(false);
    findMenuItem(*mnuPopup, QStringLiteral("mnuFolder2"))->setEnabled(false);
    // Each refused pick returns false and leaves the menu open, so several can be tried in one
    // job. The last pick must succeed, as it is the one that closes the menu; only its handler
    // leaves a number in the list.
    driver().work<QMenu>([](QMenu &menu) {
        EXPECT_FALSE(choose(menu, QStringLiteral("mnuFolder5")));
        EXPECT_FALSE(choose(menu, QStringLiteral("mnuFolder2")));
        EXPECT_FALSE(choose(menu, QStringLiteral("mnuLine1")));
        EXPECT_FALSE(choose(menu, QStringLiteral("mnuNoSuchItem")));
        EXPECT_TRUE(menu.isVisible()) << "a refused pick leaves the menu open";
        EXPECT_TRUE(choose(menu, QStringLiteral("Folder 1")));
    });
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    EXPECT_EQ(chosen, QList<int>{1});
}

TEST_F(PopupMenuTest, ADismissedPopupChoosesNothing)
{
    driver().closeWindow();
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(driver().shown().size(), 1);
}

TEST_F(PopupMenuTest, AMenuWithoutVisibleItemsDoesNotOpen)
{
    // Separators stay visible on purpose. A line alone does not count as something to show, so the
    // menu must not open and the driver records nothing.
    for (QAction *action : mnuPopup->actions()) {
        if (!action->isSeparator())
            action->setVisible(false);
    }
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(PopupMenuTest, ItemsOfSubmenusCanBeChosenUnlessTheSubmenuIsOff)
{
    QMenu *utilities =
        addSubMenu(*mnuPopup, QStringLiteral("mnuFileUtilities"), QStringLiteral("File Utilities"));
    MenuItem *player = addMenuItem(*utilities, QStringLiteral("mnuMediaPlayer1"),
                                   QStringLiteral("Media &Player          [Ctrl+M]"));
    int played = 0;
    QObject::connect(player, &MenuItem::Click, [&played] { ++played; });

    driver().work<QMenu>(
        [](QMenu &menu) { EXPECT_TRUE(choose(menu, QStringLiteral("mnuMediaPlayer1"))); });
    PopupMenu(form, *mnuPopup);
    // Disabling the submenu's action blocks the items inside it even though the player item itself
    // is still enabled. The count therefore stays at the 1 from the first popup.
    utilities->menuAction()->setEnabled(false);
    driver().work<QMenu>([](QMenu &menu) {
        EXPECT_FALSE(choose(menu, QStringLiteral("Media Player          [Ctrl+M]")));
    });
    PopupMenu(form, *mnuPopup);
    EXPECT_EQ(played, 1);
}

TEST_F(PopupMenuTest, AHandlerMayAskItsQuestionWhileThePopupIsClosing)
{
    // The message box opens from inside the choice, so two windows come up during one PopupMenu
    // call. The answers are queued in that same order: first the menu's job, then OK for the box.
    QObject::connect(findMenuItem(*mnuPopup, QStringLiteral("mnuFolder7")), &QAction::triggered,
                     [] { MsgBox(QStringLiteral("Unable to change directory to Quick Path 7.")); });
    driver().work<QMenu>([](QMenu &menu) { choose(menu, QStringLiteral("mnuFolder7")); });
    driver().answer(vbOK);
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("Unable to change directory to Quick Path 7."));
}

TEST_F(PopupMenuTest, OnlyOnePopupIsOpenAtATimeButAHandlerMayOpenTheNext)
{
    QMenu other;
    other.setObjectName(QStringLiteral("mnuMenu1"));
    addMenuItem(other, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh List"));
    QObject::connect(findMenuItem(*mnuPopup, QStringLiteral("mnuFolder1")), &QAction::triggered,
                     [&] { PopupMenu(form, other); });
    driver().work<QMenu>([&](QMenu &menu) {
        // A second popup is refused while one is open: the call returns at once and opens nothing.
        // The queued close is therefore still there for the popup that the handler opens, and the
        // record holds two windows and not three.
        PopupMenu(form, other); // while this one is open: nothing
        EXPECT_TRUE(choose(menu, QStringLiteral("mnuFolder1")));
    });
    driver().closeWindow();
    PopupMenu(form, *mnuPopup);
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(1).name, QStringLiteral("mnuMenu1"));
}

TEST_F(PopupMenuTest, TheRealMenuReturnsWhatTheUserChose)
{
    withoutDriver();
    // A zero timer fires only when an event loop runs, which here is the loop of the open menu. It
    // has to be started before PopupMenu, which would otherwise wait with nobody to choose.
    QTimer::singleShot(0, [] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(open->defaultAction() != nullptr);
        EXPECT_TRUE(choose(*open, QStringLiteral("mnuFolder12")));
    });
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    EXPECT_EQ(chosen, QList<int>{12});
}

TEST_F(PopupMenuTest, WithoutTheFlagTheRightButtonChoosesNothing)
{
    withoutDriver();
    QAction *third = findMenuItem(*mnuPopup, QStringLiteral("mnuFolder3"));
    // Moves the pointer over the item first, so that the menu has it highlighted when the button
    // goes down and up. If the click chose nothing the menu is still open, and closing it here is
    // what lets PopupMenu return.
    const auto pressOn = [third](Qt::MouseButton button) {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        const QPoint at = open->actionGeometry(third).center();
        mouse(*open, QEvent::MouseMove, at);
        click(*open, at, button);
        if (open->isVisible())
            open->close();
    };
    QTimer::singleShot(0, [&] { pressOn(Qt::RightButton); });
    PopupMenu(form, *mnuPopup, vbPopupMenuLeftButton, mnuCloseMenu);
    EXPECT_TRUE(chosen.isEmpty());

    // The same right click, now with the flag that lets the right button choose, so the difference
    // in outcome comes from the flag alone.
    QTimer::singleShot(0, [&] { pressOn(Qt::RightButton); });
    PopupMenu(form, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
    EXPECT_EQ(chosen, QList<int>{3});
}

} // namespace
